#pragma once
// Base of everything the UI pass draws. `color` is the designer's colour; the renderer colour on
// top of it belongs to widget transitions and cross fades (a button's pressed tint), so code that
// changes `color` (dimming a panel) and a transition never undo each other. The final colour is
// color x renderer colour x the canvas groups' alpha.
//
// Custom shapes: derive and override OnPopulateMesh, filling the vertex helper in local UI units
// around the pivot; call SetVerticesDirty when a field the mesh depends on changes (the rect and
// `color` are watched for you).

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture2D;
class UIDrawContext;

class Graphic : public Component {
 public:
  Color color = Color::white();
  /// Whether pointer events may land on this graphic (also when it is fully transparent).
  bool raycastTarget = true;

  RectTransform& rectTransform();
  /// The nearest canvas above, or null.
  Canvas* canvas() const;

  /// Asks for OnPopulateMesh before the next draw.
  void SetVerticesDirty() { m_meshDirty = true; }

  Color canvasRendererColor() const { return m_rendererColor; }
  /// Sets the renderer colour at once, ending a running fade.
  void SetCanvasRendererColor(const Color& c);
  /// Fades the renderer colour to `target` over `duration` seconds of the game clock, or of real
  /// time with ignoreTimeScale; `useAlpha`/`useRGB` pick the channels that change.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  /// Moves a running fade on; the UI pass calls it once per frame.
  void UpdateCrossFade(float deltaTime, float unscaledDeltaTime);

  /// Whether `screenPoint` (pixels, y down) lies on the graphic: inside its rect and accepted by
  /// IsRaycastLocationValid.
  bool Raycast(Vector2 screenPoint);
  /// The same for a point already in canvas space, with the rects laid out (the raycaster's path).
  bool RaycastLaidOut(Vector2 canvasPoint, Vector2 screenPoint);
  /// Override to narrow hits to a shape inside the rect (a ring, a round button).
  virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/) { return true; }
  /// Draws the graphic; the default draws the populated mesh with mainTexture().
  virtual void Draw(UIDrawContext& context);
  /// The texture the mesh's uv refer to; null draws plain colours.
  virtual const Texture2D* mainTexture() const { return nullptr; }

  void Deserialize(const FieldReader& reader) override;

 protected:
  void Awake() override;
  /// Builds the mesh; the default is the rect in `color`.
  virtual void OnPopulateMesh(VertexHelper& vh);
  /// The tint on top of `color`: the renderer colour times the context's alpha.
  Color DrawColor(const UIDrawContext& context) const;

 private:
  Ref<RectTransform> m_rect;
  VertexHelper m_mesh;
  bool m_meshDirty = true;
  Rect m_meshRect;
  Color m_meshColor;

  Color m_rendererColor = Color::white();
  Color m_fadeFrom, m_fadeTo;
  float m_fadeDuration = 0.0f;
  float m_fadeElapsed = 0.0f;
  bool m_fadeUnscaled = false;
  bool m_fading = false;
};

}  // namespace engine
