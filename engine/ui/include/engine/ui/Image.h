#pragma once
// A sprite on the UI, tinted by `color`; without a sprite, a plain rectangle of that colour.
// Simple stretches the sprite over the rect (optionally keeping its aspect), Sliced draws it as a
// nine-slice by the sprite's border (corners keep their size), Filled shows `fillAmount` of it
// horizontally, vertically or as a pie around the centre.

#include <memory>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  static constexpr EnumName<Type> kTypeNames[] = {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}};
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  static constexpr EnumName<FillMethod> kFillMethodNames[] = {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}};
  /// Where a fill starts. Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1.
  /// Radial360: Bottom 0, Right 1, Top 2, Left 3.
  using FillOrigin = int;

  std::shared_ptr<Sprite> sprite;
  /// Shown instead of `sprite` while set (a button's pressed look).
  std::shared_ptr<Sprite> overrideSprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  /// Sliced: draw the centre piece.
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = 0;
  /// 0 to 1; values outside are limited when drawn.
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  /// Sliced: border size factor on top of the sprite's pixels per unit.
  float pixelsPerUnitMultiplier = 1.0f;

  /// The sprite's size in canvas units (its pixels at the canvas' reference pixels per unit), or
  /// (0, 0) without a sprite.
  Vector2 nativeSize() const;
  /// Makes the rect the sprite's native size.
  void SetNativeSize();

  void Draw(UIDrawContext& context) override;
  const Texture2D* mainTexture() const override;
  void Deserialize(const FieldReader& reader) override;

 protected:
  /// The filled shapes.
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  float PixelsPerCanvasUnit() const;
  Rect AspectRect(const Rect& r) const;
  void FillLinear(VertexHelper& vh, const Rect& r, float amount) const;
  void FillRadial(VertexHelper& vh, const Rect& r, float amount) const;
  Vector2 UvAt(Vector2 normalized) const;
  const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
};

}  // namespace engine
