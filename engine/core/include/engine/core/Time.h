#pragma once
// Clocks of the frame loop. The game clock advances by the frame time times the time scale;
// inside a physics step it reads the physics clock and the step length.

namespace engine {

struct TimeState {
  double time = 0.0;
  double fixedTime = 0.0;
  double unscaledTime = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float fixedTime();
  static float timeScale();
  /// 0 stops the game clock, the physics steps and the delayed calls.
  static void SetTimeScale(float scale);
  static int frameCount();
  static bool inFixedTimeStep();
};

}  // namespace engine
