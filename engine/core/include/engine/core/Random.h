#pragma once
// The global random generator (xorshift128). Its state can be read and restored, so a caller can
// re-seed it for a repeatable sequence and then put the previous sequence back.

#include <cstdint>

namespace engine {

class Random {
 public:
  struct State {
    std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    bool operator==(const State&) const = default;
  };

  static void InitState(std::int32_t seed);
  static State state();
  static void SetState(const State& s);

  /// Uniform float in [min, max] (both ends included).
  static float Range(float min, float max);
  /// Uniform integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  /// Uniform float in [0, 1].
  static float value();

 private:
  static std::uint32_t Next();
};

}  // namespace engine
