#include "scenes/demo/RingProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace scenes::demo {

using engine::Vector3;

void RingProgress::SetProgress(float p) {
  m_progress = engine::Mathf::Clamp01(p);
  SetVerticesDirty();
}

void RingProgress::Deserialize(const engine::FieldReader& reader) {
  Graphic::Deserialize(reader);
  reader.Read("radius", radius);
  reader.Read("width", width);
  reader.Read("points", points);
  reader.Read("animationSpeed", animationSpeed);
  float progress = m_progress;
  reader.Read("progress", progress);
  SetProgress(progress);
}

void RingProgress::Update() {
  if (animationSpeed != 0.0f) SetProgress(std::fmod(engine::Time::time() * animationSpeed, 1.0f));
}

void RingProgress::OnPopulateMesh(engine::VertexHelper& vh) {
  const int segments = std::max(points, 3);
  const int n = int(std::lround(m_progress * float(segments)));
  if (n <= 0) return;
  const float inner = radius - width * 0.5f, outer = radius + width * 0.5f;
  for (int i = 0; i <= n; ++i) {
    const float f = i == n ? m_progress : float(i) / float(segments);
    // Clockwise from up: the angle from +y grows towards +x.
    const float a = f * 2.0f * engine::Mathf::PI;
    const Vector3 d{std::sin(a), std::cos(a), 0.0f};
    vh.AddVert(d * inner, color);
    vh.AddVert(d * outer, color);
    if (i > 0) {
      const int k = 2 * i;
      vh.AddTriangle(k - 2, k, k - 1);
      vh.AddTriangle(k + 1, k - 1, k);
    }
  }
}

}  // namespace scenes::demo
