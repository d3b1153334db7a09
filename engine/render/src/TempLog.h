#pragma once
// Stand-in until the engine log lands on main.
#include <cstdio>
#include <string>
namespace engine::Log {
inline void Info(const std::string& m) { std::fprintf(stderr, "[info] %s\n", m.c_str()); }
inline void Warning(const std::string& m) { std::fprintf(stderr, "[warning] %s\n", m.c_str()); }
inline void Error(const std::string& m) { std::fprintf(stderr, "[error] %s\n", m.c_str()); }
}  // namespace engine::Log
