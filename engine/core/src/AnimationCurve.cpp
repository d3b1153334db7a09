/*
 * Holds keys in order of time and blends between neighbours with cubic Hermite interpolation.
 * Evaluate finds its pair of keys by binary search, so m_keys must stay sorted: the constructor
 * sorts, AddKey inserts in place, and FromJson builds its result through the constructor.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
  // Stable, so keys that share a time keep the order they were given in. Such a pair inside the
  // curve makes a jump: the earlier key ends the left segment and the later one starts the right.
  std::stable_sort(m_keys.begin(), m_keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Flat(std::initializer_list<std::pair<float, float>> points) {
  std::vector<Keyframe> keys;
  for (auto [t, v] : points) keys.push_back({t, v, 0.0f, 0.0f});
  return AnimationCurve(std::move(keys));
}

void AnimationCurve::AddKey(const Keyframe& k) {
  // Lands after any keys of equal time, which matches the order the stable sort gives.
  auto it = std::upper_bound(m_keys.begin(), m_keys.end(), k.time,
                             [](float t, const Keyframe& key) { return t < key.time; });
  m_keys.insert(it, k);
}

float AnimationCurve::Evaluate(float t) const {
  if (m_keys.empty()) return 0.0f;
  // Times at or beyond an end take that end key's value, so a time strictly between the ends has a
  // key on both sides for the search below.
  if (t <= m_keys.front().time || m_keys.size() == 1) return m_keys.front().value;
  if (t >= m_keys.back().time) return m_keys.back().value;
  auto it = std::upper_bound(m_keys.begin(), m_keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  // An infinite tangent means a step: hold the left key's value.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  // Position within the segment, from 0 at k0 to 1 at k1. For flat keys (0, 0) and (2, 10), t =
  // 0.5 gives s = 0.25 and h01 = 0.15625, so the result is 1.5625.
  float s = (t - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s covers the whole segment, hence the factor dt.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

bool AnimationCurve::FromJson(const nlohmann::json& j) {
  // Cleared before anything is checked, so a failed parse leaves an empty curve, which evaluates
  // to 0.
  m_keys.clear();
  const nlohmann::json* arr = &j;
  if (j.is_object()) {
    auto it = j.find("keys");
    if (it == j.end()) return false;
    arr = &*it;
  }
  if (!arr->is_array()) return false;
  std::vector<Keyframe> keys;
  for (const auto& k : *arr) {
    Keyframe key;
    if (k.is_array()) {
      if (k.size() != 2 && k.size() != 4) return false;
      for (const auto& n : k)
        if (!n.is_number()) return false;
      key.time = k[0].get<float>();
      key.value = k[1].get<float>();
      // A key of two numbers keeps the default tangents of Keyframe.
      if (k.size() == 4) {
        key.inTangent = k[2].get<float>();
        key.outTangent = k[3].get<float>();
      }
    } else if (k.is_object()) {
      auto num = [&](const char* name, float& out) {
        auto f = k.find(name);
        // An absent name is fine and keeps the default; only a present value that is not a number
        // fails the parse.
        if (f == k.end()) return true;
        if (!f->is_number()) return false;
        out = f->get<float>();
        return true;
      };
      if (!k.contains("time") || !k.contains("value")) return false;
      if (!num("time", key.time) || !num("value", key.value) || !num("inTangent", key.inTangent) ||
          !num("outTangent", key.outTangent))
        return false;
    } else {
      return false;
    }
    keys.push_back(key);
  }
  *this = AnimationCurve(std::move(keys));
  return true;
}

}  // namespace engine
