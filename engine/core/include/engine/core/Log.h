#pragma once
// Engine log: plain literal messages at information, warning or error level. Messages go to every
// installed sink; with none installed they go to standard error.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  /// Installs a sink; returns an id for RemoveSink. Sinks are called on the main thread.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// When false, the standard-error sink stays quiet even without other sinks (quiet tools).
  static void SetStderrEnabled(bool enabled);
};

/// Collects log lines while it lives; used by tests to check what was logged.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string message;
  };

  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return m_lines; }
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { m_lines.clear(); }

 private:
  std::vector<Line> m_lines;
  int m_id = -1;
};

}  // namespace engine
