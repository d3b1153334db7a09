#include "engine/core/Random.h"

namespace engine {

namespace {
Random::State g_state = {0x8fd3a1c5u, 0x1b873593u, 0x9e3779b9u, 0x5bd1e995u};
}

void Random::InitState(std::int32_t seed) {
  // Same seeding as the usual Mersenne initialiser: each word derived from the previous one.
  std::uint32_t s = static_cast<std::uint32_t>(seed);
  g_state.s0 = s;
  g_state.s1 = g_state.s0 * 1812433253u + 1u;
  g_state.s2 = g_state.s1 * 1812433253u + 1u;
  g_state.s3 = g_state.s2 * 1812433253u + 1u;
  if ((g_state.s0 | g_state.s1 | g_state.s2 | g_state.s3) == 0) g_state.s3 = 1;  // all-zero state never moves
}

Random::State Random::state() { return g_state; }

void Random::SetState(const State& s) {
  g_state = s;
  if ((g_state.s0 | g_state.s1 | g_state.s2 | g_state.s3) == 0) g_state.s3 = 1;
}

std::uint32_t Random::Next() {
  std::uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
  g_state.s0 = g_state.s1;
  g_state.s1 = g_state.s2;
  g_state.s2 = g_state.s3;
  g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
  return g_state.s3;
}

float Random::value() {
  // 23 random bits over 2^23 - 1 so both 0 and 1 can come out.
  return static_cast<float>(Next() & 0x7fffffu) / static_cast<float>(0x7fffffu);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + Next() % span);
}

}  // namespace engine
