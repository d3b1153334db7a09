#pragma once

// The reference streams in tests/data/nrbf: each NAME.bin was written by the .NET
// BinaryFormatter, NAME.json holds its expected values, manifest.json lists them all.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace nrbf_vectors {

inline std::filesystem::path Dir() { return std::filesystem::path(DR_TESTDATA_DIR) / "nrbf"; }

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("missing test file " + path.string());
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> Bytes(const std::string& name) { return ReadFile(Dir() / (name + ".bin")); }

inline nlohmann::json Expected(const std::string& name) {
  const std::vector<std::uint8_t> text = ReadFile(Dir() / (name + ".json"));
  return nlohmann::json::parse(text.begin(), text.end());
}

inline nlohmann::json Manifest() {
  const std::vector<std::uint8_t> text = ReadFile(Dir() / "manifest.json");
  return nlohmann::json::parse(text.begin(), text.end());
}

inline std::vector<std::string> Names() {
  std::vector<std::string> names;
  const nlohmann::json manifest = Manifest();
  for (const auto& entry : manifest["vectors"]) {
    names.push_back(entry["name"].get<std::string>());
  }
  return names;
}

/// The generator of the vectors' texture bytes: a 32-bit LCG, byte i the top 8 bits after
/// step i + 1.
inline std::vector<std::uint8_t> Noise(std::size_t count, std::uint32_t seed) {
  std::vector<std::uint8_t> bytes(count);
  std::uint32_t x = seed;
  for (auto& byte : bytes) {
    x = x * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(x >> 24);
  }
  return bytes;
}

}  // namespace nrbf_vectors
