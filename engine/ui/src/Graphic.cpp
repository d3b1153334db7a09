/*
 * Gives a UI element its rect, cached mesh, fade tint and hit test. Draw refills the mesh through
 * OnPopulateMesh only when it is marked dirty or the rect or color changed. The renderer color and
 * group alpha are applied at draw time, so fades leave the mesh alone.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

// Called for its side effect: the object has a RectTransform from here on.
void Graphic::Awake() { rectTransform(); }

RectTransform& Graphic::rectTransform() {
  if (!m_rect) m_rect = GetComponent<RectTransform>();
  if (!m_rect) m_rect = gameObject().AddComponent<RectTransform>();
  return *m_rect.get();
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::SetCanvasRendererColor(const Color& c) {
  m_rendererColor = c;
  // Stops a running fade, which would otherwise overwrite the color on its next update.
  m_fading = false;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  Color to = target;
  // Channels left out keep their current value: fading only alpha to 0 from (1, 0.5, 0.5, 1) aims
  // at (1, 0.5, 0.5, 0).
  if (!useRGB) to = {m_rendererColor.r, m_rendererColor.g, m_rendererColor.b, to.a};
  if (!useAlpha) to.a = m_rendererColor.a;
  if (duration <= 0.0f) {
    SetCanvasRendererColor(to);
    return;
  }
  // Starting from the color shown now lets a new fade replace a running one without a jump.
  m_fadeFrom = m_rendererColor;
  m_fadeTo = to;
  m_fadeDuration = duration;
  m_fadeElapsed = 0.0f;
  m_fadeUnscaled = ignoreTimeScale;
  m_fading = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::UpdateCrossFade(float deltaTime, float unscaledDeltaTime) {
  if (!m_fading) return;
  m_fadeElapsed += m_fadeUnscaled ? unscaledDeltaTime : deltaTime;
  // The duration is above zero, since CrossFadeColor applies shorter ones at once. Half a second
  // into a 2 second fade gives 0.25.
  const float k = m_fadeElapsed >= m_fadeDuration ? 1.0f : m_fadeElapsed / m_fadeDuration;
  m_rendererColor = Color::Lerp(m_fadeFrom, m_fadeTo, k);
  if (k >= 1.0f) m_fading = false;
}

bool Graphic::Raycast(Vector2 screenPoint) {
  // Brings the layout up to date first; callers of RaycastLaidOut must have done so themselves.
  rectTransform().ForceUpdateRectTransforms();
  const Vector3 canvasPoint = UISystem::ScreenToCanvas(screenPoint);
  return RaycastLaidOut({canvasPoint.x, canvasPoint.y}, screenPoint);
}

bool Graphic::RaycastLaidOut(Vector2 canvasPoint, Vector2 screenPoint) {
  const Transform& t = transform();
  const Matrix4x4& m = t.localToWorldMatrix();
  Vector2 local;
  if (m.m[0][2] == 0.0f && m.m[1][2] == 0.0f && m.m[2][0] == 0.0f && m.m[2][1] == 0.0f) {
    // Turned about the screen axis only, as UI nearly always is: a 2D inverse is enough.
    const float det = m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0];
    // A zero scale on either axis leaves no area to hit and no inverse.
    if (std::fabs(det) < 1e-12f) return false;
    const float dx = canvasPoint.x - m.m[0][3], dy = canvasPoint.y - m.m[1][3];
    // Inverts the 2x2 part by its determinant. With scale 2 and an offset of 10, canvas x 30 gives
    // dx 20, det 4 and local x 2 * 20 / 4 = 10.
    local = {(m.m[1][1] * dx - m.m[0][1] * dy) / det, (m.m[0][0] * dy - m.m[1][0] * dx) / det};
  } else {
    const Vector3 s = t.lossyScale();
    if (s.x == 0.0f || s.y == 0.0f) return false;
    const Vector3 p = t.InverseTransformPoint({canvasPoint.x, canvasPoint.y, t.position().z});
    local = {p.x, p.y};
  }
  const Rect r = rectTransform().rect();
  // Points exactly on an edge count as inside.
  if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) return false;
  return IsRaycastLocationValid(screenPoint);
}

Color Graphic::DrawColor(const UIDrawContext& context) const {
  Color c = m_rendererColor;
  c.a *= context.alpha;
  return c;
}

void Graphic::Draw(UIDrawContext& context) {
  const Rect r = rectTransform().rect();
  if (m_meshDirty || r != m_meshRect || color != m_meshColor) {
    m_mesh.Clear();
    OnPopulateMesh(m_mesh);
    m_meshDirty = false;
    m_meshRect = r;
    m_meshColor = color;
  }
  context.DrawMesh(m_mesh, mainTexture(), transform(), DrawColor(context));
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = rectTransform().rect();
  vh.AddVert({r.xMin(), r.yMin(), 0.0f}, color, {0, 0});
  vh.AddVert({r.xMin(), r.yMax(), 0.0f}, color, {0, 1});
  vh.AddVert({r.xMax(), r.yMax(), 0.0f}, color, {1, 1});
  vh.AddVert({r.xMax(), r.yMin(), 0.0f}, color, {1, 0});
  // The corners run clockwise from the bottom left, and both triangles share the diagonal from 0
  // to 2.
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

void Graphic::Deserialize(const FieldReader& reader) {
  reader.Read("color", color);
  reader.Read("raycastTarget", raycastTarget);
}

}  // namespace engine
