#pragma once
// Keyframed curve: cubic Hermite between neighbouring keys, the end key's value outside them.

#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  /// Keys given as (time, value) with flat tangents.
  static AnimationCurve Flat(std::initializer_list<std::pair<float, float>> points);

  float Evaluate(float t) const;
  const std::vector<Keyframe>& keys() const { return m_keys; }
  int length() const { return static_cast<int>(m_keys.size()); }
  void AddKey(const Keyframe& k);

  /// Reads either {"keys": [...]} or a bare array; each key is [time, value] or
  /// [time, value, in, out] or {"time", "value", "inTangent", "outTangent"}. Returns false and
  /// leaves the curve empty on malformed data.
  bool FromJson(const nlohmann::json& j);

 private:
  std::vector<Keyframe> m_keys;  // sorted by time
};

}  // namespace engine
