#pragma once
// The screen's sleep time-out: whether the display may dim and lock while the game runs. Works
// without a display: the choice is kept and applied once SDL's video is up.

#include <optional>

namespace engine {

enum class SleepTimeout {
  /// The system's own setting (the default).
  SystemSetting,
  /// The screen stays on while the game runs.
  NeverSleep,
};

class ScreenSleep {
 public:
  /// Keeps the time-out and applies it at once when SDL's video is running.
  void SetTimeout(SleepTimeout timeout);
  SleepTimeout timeout() const { return m_timeout; }

  /// Applies the kept time-out to the display. Call it after SDL's video starts: SDL turns the
  /// screen saver off when its video starts, whatever was asked before. No effect without video.
  void ApplyToDisplay() const;

  /// Whether the display may sleep, as SDL reports it; none while SDL's video is not running.
  std::optional<bool> displayMaySleep() const;

 private:
  SleepTimeout m_timeout = SleepTimeout::SystemSetting;
};

}  // namespace engine
