#pragma once
// The root of a screen UI: it sizes its own RectTransform to the screen in canvas units and scales
// it so that one canvas unit is `scaleFactor()` screen pixels. With ScaleWithScreenSize the factor
// fits the reference resolution to the screen by width (match 0), by height (match 1) or by a
// blend of both on a logarithmic scale, so a 1280x720 layout looks the same on any phone.
//
// Canvases draw after the world, lowest `sortingOrder` first (equal orders: the one enabled first
// below), each in hierarchy order: later siblings on top. A canvas takes pointer events only with a
// GraphicRaycaster on its object. A canvas below another canvas is part of that one's drawing.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {

class CanvasWalkOrder;
class RectTransform;

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;

  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  static constexpr EnumName<ScaleMode> kScaleModeNames[] = {{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}};

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1280.0f, 720.0f};
  /// 0 matches the width, 1 the height.
  float matchWidthOrHeight = 0.0f;
  /// The factor used with ConstantPixelSize.
  float constantScaleFactor = 1.0f;
  int sortingOrder = 0;
  /// Sprite pixels per canvas unit at a sprite's own pixelsPerUnit of this value.
  float referencePixelsPerUnit = 100.0f;

  /// Screen pixels per canvas unit, as of the last layout.
  float scaleFactor() const { return m_scaleFactor; }
  /// Screen size in pixels, as of the last layout.
  Vector2 screenSize() const { return m_screenSize; }
  RectTransform& rectTransform();

  /// True when no ancestor has a canvas.
  bool isRootCanvas() const;
  /// The top-most canvas above (or this).
  Canvas* rootCanvas();

  /// Sizes and scales the root rect for a screen of `screen` pixels.
  void ApplyScreenSize(Vector2 screen);
  /// Lays out every canvas now, so rects read right after building a screen are current.
  static void ForceUpdateCanvases();
  /// The cached drawing order of this canvas' objects, for the UI passes; owned by the canvas.
  CanvasWalkOrder& walkOrder() { return *m_walkOrder; }

  void Deserialize(const FieldReader& reader) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float ComputeScale(Vector2 screen) const;

  Ref<RectTransform> m_rect;
  float m_scaleFactor = 1.0f;
  Vector2 m_screenSize;
  std::unique_ptr<CanvasWalkOrder> m_walkOrder;
};

}  // namespace engine
