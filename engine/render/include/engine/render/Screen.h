#pragma once

namespace engine {

/// Size of the output the current engine's render system draws to, in pixels; 1280 x 720 when
/// the engine has no render system (headless runs).
class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static int width();
  static int height();
};

}  // namespace engine
