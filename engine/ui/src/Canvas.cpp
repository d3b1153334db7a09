/*
 * Fits a root canvas to the screen by setting its scale and rect, so that its children lay out in
 * canvas units rather than pixels. Awake applies the size once, and OnEnable and OnDisable sign
 * the canvas in and out of the UI system. ApplyScreenSize gets the factor from ComputeScale and
 * writes it to the RectTransform; a canvas below another one keeps only the screen size.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "CanvasWalkOrder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

Canvas::Canvas() : m_walkOrder(std::make_unique<CanvasWalkOrder>()) {}

Canvas::~Canvas() = default;

void Canvas::Awake() {
  UISystem* ui = UISystem::Find();
  ApplyScreenSize(ui ? ui->screenSize() : UISystem::CurrentScreenSize());
}

void Canvas::OnEnable() {
  if (UISystem* ui = UISystem::Find()) ui->Register(this);
}

void Canvas::OnDisable() {
  if (UISystem* ui = UISystem::Find()) ui->Unregister(this);
}

RectTransform& Canvas::rectTransform() {
  // Looked up on first use and then cached; an object without a RectTransform is given one.
  if (!m_rect) m_rect = GetComponent<RectTransform>();
  if (!m_rect) m_rect = gameObject().AddComponent<RectTransform>();
  return *m_rect.get();
}

bool Canvas::isRootCanvas() const {
  for (GameObject* g = gameObject().parent(); g; g = g->parent())
    if (g->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* top = this;
  for (GameObject* g = gameObject().parent(); g; g = g->parent())
    if (Canvas* c = g->GetComponent<Canvas>()) top = c;
  return top;
}

float Canvas::ComputeScale(Vector2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
    return 1.0f;
  // Blending the logarithms keeps a match of 0.5 fair: a screen twice as wide and half as high scales by 1.
  const float logWidth = std::log2(screen.x / referenceResolution.x);
  const float logHeight = std::log2(screen.y / referenceResolution.y);
  // For a 1280x720 reference on a 2560x720 screen the logarithms are 1 and 0, so a match of 0
  // scales by 2, 0.5 by about 1.41 and 1 by 1.
  return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

void Canvas::ApplyScreenSize(Vector2 screen) {
  m_screenSize = screen;
  // A nested canvas already inherits the root's scale through its parents; scaling it here too
  // would apply the factor twice.
  if (!isRootCanvas()) return;
  m_scaleFactor = ComputeScale(screen);
  // Only what changed is written: every write moves the Transform and everything below it.
  RectTransform& rt = rectTransform();
  const Vector3 scale{m_scaleFactor, m_scaleFactor, 1.0f};
  const Vector2 centre{0.5f, 0.5f};
  if (rt.localScale() != scale) rt.SetLocalScale(scale);
  if (rt.anchorMin() != centre || rt.anchorMax() != centre) rt.SetAnchors(centre, centre);
  if (rt.pivot() != centre) rt.SetPivot(centre);
  // Dividing by the scale makes the scaled rect cover the screen exactly: 2560x1440 pixels at
  // scale 2 is 1280x720 units.
  if (rt.sizeDelta() != screen / m_scaleFactor) rt.SetSizeDelta(screen / m_scaleFactor);
  if (rt.anchoredPosition() != screen * 0.5f) rt.SetAnchoredPosition(screen * 0.5f);
}

void Canvas::ForceUpdateCanvases() {
  if (UISystem* ui = UISystem::Find()) ui->UpdateLayout();
}

void Canvas::Deserialize(const FieldReader& reader) {
  reader.ReadEnum("uiScaleMode", uiScaleMode, kScaleModeNames);
  reader.Read("referenceResolution", referenceResolution);
  reader.Read("matchWidthOrHeight", matchWidthOrHeight);
  reader.Read("constantScaleFactor", constantScaleFactor);
  reader.Read("sortingOrder", sortingOrder);
  reader.Read("referencePixelsPerUnit", referencePixelsPerUnit);
}

}  // namespace engine
