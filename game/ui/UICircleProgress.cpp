/*
 * Builds a ring mesh as pairs of inner and outer vertices joined by two triangles per segment.
 * SetProgress stores the value unclamped and marks the mesh dirty; OnPopulateMesh then rebuilds it
 * from scratch.
 */
#include "ui/UICircleProgress.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"

namespace GameUI {

void UICircleProgress::Deserialize(const engine::FieldReader& reader) {
  Graphic::Deserialize(reader);
  reader.Read("radius", radius);
  reader.Read("width", width);
  reader.Read("points", points);
  float value = m_progress;
  reader.Read("progress", value);
  SetProgress(value);
}

void UICircleProgress::SetProgress(float value) {
  m_progress = value;
  SetVerticesDirty();
}

void UICircleProgress::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  const int segments = std::max(points, 3);
  const int n = engine::Mathf::RoundToInt(m_progress * static_cast<float>(segments));
  if (n < 0) return;
  const float inner = radius - width / 2.0f;
  const float outer = radius + width / 2.0f;
  for (int i = 0; i <= n; ++i) {
    // The last pair uses the exact progress: with 100 points, 0.254 rounds to 25 segments, and
    // pair 25 lands at 0.254 instead of 0.25.
    const float f = i == n ? m_progress : static_cast<float>(i) / static_cast<float>(segments);
    // Up, turned clockwise by a full turn times f.
    const float a = 2.0f * std::numbers::pi_v<float> * f;
    const engine::Vector3 d{std::sin(a), std::cos(a), 0.0f};
    vh.AddVert(d * inner, color);
    vh.AddVert(d * outer, color);
    if (i > 0) {
      // Pair i occupies indices 2i and 2i + 1, so both vertices must be added on every pass,
      // including the first, which draws no triangle.
      const int innerNow = 2 * i, outerNow = 2 * i + 1, innerBefore = 2 * i - 2, outerBefore = 2 * i - 1;
      vh.AddTriangle(innerBefore, innerNow, outerBefore);
      vh.AddTriangle(outerNow, outerBefore, innerNow);
    }
  }
}

}  // namespace GameUI
