#pragma once
// The colour picker dialog of the tuning scene: a colour wheel (angle = hue, distance from the
// centre = saturation), a lightness slider, an optional alpha slider, and a screen pick mode that
// reads the colour under the finger from the rendered screen through a magnified preview. Every
// change goes to the caller's handler at once, so the car or the brush follows the finger live;
// there is no confirm step, only closing.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "tuning/HSLColor.h"

namespace engine {
class Image;
class RectTransform;
class Slider;
class Sprite;
class Texture2D;
}  // namespace engine

namespace UI::Menus {

class ColorSelection : public engine::Component {
 public:
  using ColorSelected = std::function<void(const engine::Color&)>;
  using OnMenuClosed = std::function<void()>;

  /// Side of the square sampled from the screen in pick mode, in pixels.
  static constexpr int colorPickPreviewSize = 11;

  /// The 11 x 11 point-filtered texture the screen pick copies into, and the sprite that shows
  /// it; shared by every picker, made by the first one that prepares itself (null before).
  static const std::shared_ptr<engine::Texture2D>& texture();
  static const std::shared_ptr<engine::Sprite>& sprite();

  engine::Ref<engine::RectTransform> colorsWheel;
  engine::Ref<engine::RectTransform> indicator;
  engine::Ref<engine::Image> colorPreview;
  engine::Ref<engine::Image> colorPickPreview;
  engine::Ref<engine::Slider> lightnessSlider;
  engine::Ref<engine::Slider> alphaSlider;
  engine::Ref<engine::RectTransform> screenLocker;

  /// Opens the dialog on `beginColor` without reporting it; `colorSelectedHandler` then gets every
  /// change, `onMenuClosedHandler` (may be empty) the closing.
  void EnableMenu(const engine::Color& beginColor, ColorSelected colorSelectedHandler,
                  OnMenuClosed onMenuClosedHandler, bool useLightness, bool useAlpha);
  /// Press and release on the wheel.
  void DragIndicator() { m_draggingIndicator = true; }
  void ReleaseIndicator() { m_draggingIndicator = false; }
  /// Slider values, 0..1; each reports the new colour unless updates are locked.
  void SetIntensity(float value);
  void SetAlpha(float value);
  /// Screen pick mode on (preview shown, wheel hidden) and off (wheel back on the picked colour).
  void EnableColorPick();
  void DisableColorPick();
  /// Hides the dialog and calls the closed handler, if any.
  void Close();

  const engine::Color& color() const { return m_color; }
  const HSLColor& hslColor() const { return m_hslColor; }
  float saturation() const { return m_saturation; }
  float lightness() const { return m_lightness; }
  float alpha() const { return m_alpha; }
  bool draggingIndicator() const { return m_draggingIndicator; }
  bool colorPickEnabled() const { return m_colorPickEnabled; }
  /// The screen point (pixels, y down) the pick mode samples around.
  engine::Vector2 colorPickPos() const { return m_colorPickPos; }

  /// Reads the references "colorsWheel", "indicator", "colorPreview", "colorPickPreview",
  /// "lightnessSlider", "alphaSlider" and "screenLocker" (paths in the template).
  void Deserialize(const engine::FieldReader& reader) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // A slider this picker listens to, so the listener can be removed if the slider outlives it or
  // is replaced.
  struct SliderBinding {
    engine::Ref<engine::Slider> slider;
    std::uint64_t listener = 0;  // 0 while none
  };
  // The indicator under the wheel, and the shared pick texture and sprite.
  void Prepare();
  // Lets the sliders report to SetIntensity and SetAlpha; once per slider.
  void BindSliders();
  static void Bind(const engine::Ref<engine::Slider>& slider, SliderBinding& binding,
                   std::function<void(float)> report);
  static void Unbind(SliderBinding& binding);
  void UpdateColor();
  void DragOnWheel();
  void PlaceIndicator();
  // Sets both sliders and the values they stand for, whether or not a slider moves.
  void SetSliders(float lightnessValue, float alphaValue);
  void ShowColor();
  engine::Routine SampleScreen();

  HSLColor m_hslColor{0.0f, 1.0f, 0.5f};
  engine::Color m_color;
  float m_saturation = 0.0f;
  float m_lightness = 1.0f;
  float m_alpha = 1.0f;
  bool m_draggingIndicator = false;
  bool m_colorPickEnabled = false;
  engine::Vector2 m_colorPickPos;
  ColorSelected m_colorSelectedHandler;
  OnMenuClosed m_onMenuClosed;
  bool m_updateColorsLocked = false;
  SliderBinding m_lightnessBinding;
  SliderBinding m_alphaBinding;
};

}  // namespace UI::Menus
