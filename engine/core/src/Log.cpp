/*
 * Sends each message to the registered sinks, or to stderr when there are none. LogCapture is a
 * sink tied to an object's lifetime that stores the lines so they can be searched and counted.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  bool stderrEnabled = true;
};

LogState& State() {
  // Built on first use, so logging also works from static initialisers that run early.
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "log";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  // Any sink takes the place of stderr output, so a LogCapture without echo keeps messages off the
  // console.
  if (s.sinks.empty()) {
    if (s.stderrEnabled)
      std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    return;
  }
  // A sink may remove itself while we iterate, so walk a copy.
  auto sinks = s.sinks;
  for (auto& e : sinks) e.sink(level, message);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  // Ids count up and are not reused after a removal, so an old id cannot remove a newer sink.
  int id = s.nextId++;
  s.sinks.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

LogCapture::LogCapture(bool echo) {
  // The sink holds this, so the capture must stay at the same address until its destructor removes
  // the sink.
  m_id = Log::AddSink([this, echo](LogLevel level, std::string_view message) {
    m_lines.push_back({level, std::string(message)});
    if (echo) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(m_id); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  // Matches any part of a message, but only at exactly the given level.
  for (const auto& l : m_lines)
    if (l.level == level && l.message.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& l : m_lines) n += l.level == level ? 1 : 0;
  return n;
}

}  // namespace engine
