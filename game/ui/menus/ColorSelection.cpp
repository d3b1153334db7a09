/*
 * Lets the player choose a colour from a hue wheel, from lightness and alpha sliders, or by
 * sampling a pixel of the screen. Wheel drags and slider reports change the hue, m_saturation,
 * m_lightness or m_alpha, and UpdateColor combines these into m_color, refreshes the preview and
 * tells the handler. m_updateColorsLocked holds UpdateColor back while EnableMenu or SampleScreen
 * sets several of these values together. The pick preview's texture and sprite are shared between
 * pickers, so Prepare creates them once.
 */
#include "ui/menus/ColorSelection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"

namespace UI::Menus {

namespace {

// The pick square's half side; the pick point keeps two more pixels from the screen edges, so the
// square always lies on the screen.
constexpr int kPickHalf = ColorSelection::colorPickPreviewSize / 2;
constexpr float kPickMargin = float(kPickHalf + 2);
// Degrees per radian as the wheel's angle is defined.
constexpr float kDegreesPerRadian = 57.29578f;

std::shared_ptr<engine::Texture2D>& SharedTexture() {
  static std::shared_ptr<engine::Texture2D> texture;
  return texture;
}

std::shared_ptr<engine::Sprite>& SharedSprite() {
  static std::shared_ptr<engine::Sprite> sprite;
  return sprite;
}

engine::Vector2 TouchPosition() {
  if (engine::Input::touchCount() <= 0) return {-1.0f, -1.0f};
  return engine::Input::GetTouch(0).position;
}

void Show(engine::Component* c, bool shown) {
  if (c) c->gameObject().SetActive(shown);
}

}  // namespace

const std::shared_ptr<engine::Texture2D>& ColorSelection::texture() { return SharedTexture(); }

const std::shared_ptr<engine::Sprite>& ColorSelection::sprite() { return SharedSprite(); }

void ColorSelection::Deserialize(const engine::FieldReader& r) {
  r.ReadComponent("colorsWheel", colorsWheel);
  r.ReadComponent("indicator", indicator);
  r.ReadComponent("colorPreview", colorPreview);
  r.ReadComponent("colorPickPreview", colorPickPreview);
  r.ReadComponent("lightnessSlider", lightnessSlider);
  r.ReadComponent("alphaSlider", alphaSlider);
  r.ReadComponent("screenLocker", screenLocker);
}

void ColorSelection::Awake() {
  // On waking rather than before the first frame: EnableMenu may come first, right after the
  // dialog is shown, and it already places the indicator on the wheel.
  Prepare();
  BindSliders();
}

void ColorSelection::BindSliders() {
  // The callbacks capture this directly, so OnDestroy has to unbind them before the picker goes.
  Bind(lightnessSlider, m_lightnessBinding, [this](float v) { SetIntensity(v); });
  Bind(alphaSlider, m_alphaBinding, [this](float v) { SetAlpha(v); });
}

void ColorSelection::Bind(const engine::Ref<engine::Slider>& slider, SliderBinding& binding,
                          std::function<void(float)> report) {
  // Already listening to this slider, so repeated BindSliders calls change nothing. A replaced or
  // removed slider gets past this check, and Unbind drops the old listener before a new one is
  // added.
  if (slider.get() == binding.slider.get() && binding.listener) return;
  Unbind(binding);
  if (!slider) return;
  binding.slider = slider;
  binding.listener = slider->onValueChanged.AddListener(std::move(report));
}

void ColorSelection::Unbind(SliderBinding& binding) {
  if (binding.slider && binding.listener) binding.slider->onValueChanged.RemoveListener(binding.listener);
  binding = {};
}

void ColorSelection::Prepare() {
  // PlaceIndicator and DragOnWheel set the indicator's local position from the wheel's rectangle,
  // which needs the wheel as its parent.
  if (indicator && colorsWheel) indicator->transform().SetParent(&colorsWheel->transform(), true);
  if (!SharedTexture()) {
    auto texture = std::make_shared<engine::Texture2D>(colorPickPreviewSize, colorPickPreviewSize);
    texture->filterMode = engine::FilterMode::Point;
    texture->Fill(engine::Color32{255, 255, 255, 255});
    texture->Apply();
    SharedSprite() = engine::Sprite::Create(texture);
    SharedTexture() = std::move(texture);
  }
  if (colorPickPreview) colorPickPreview->sprite = SharedSprite();
}

void ColorSelection::OnDestroy() {
  Unbind(m_lightnessBinding);
  Unbind(m_alphaBinding);
}

void ColorSelection::EnableMenu(const engine::Color& beginColor, ColorSelected colorSelectedHandler,
                                OnMenuClosed onMenuClosedHandler, bool useLightness, bool useAlpha) {
  m_colorSelectedHandler = std::move(colorSelectedHandler);
  m_onMenuClosed = std::move(onMenuClosedHandler);
  gameObject().SetActive(true);
  BindSliders();  // sliders given or replaced after the picker woke
  Show(screenLocker.get(), true);
  Show(lightnessSlider.get(), useLightness);
  Show(alphaSlider.get(), useAlpha);

  // Slider reports set off by SetSliders would otherwise rebuild m_color and call the new handler
  // before the player has chosen anything.
  m_updateColorsLocked = true;
  m_hslColor.FromRGB(beginColor);
  m_saturation = m_hslColor.saturation();
  PlaceIndicator();
  SetSliders(std::max({beginColor.r, beginColor.g, beginColor.b}), beginColor.a);
  m_color = beginColor;
  ShowColor();
  m_updateColorsLocked = false;
}

void ColorSelection::SetIntensity(float value) {
  m_lightness = value;
  UpdateColor();
}

void ColorSelection::SetAlpha(float value) {
  m_alpha = value;
  UpdateColor();
}

void ColorSelection::EnableColorPick() {
  m_colorPickEnabled = true;
  Show(colorPickPreview.get(), true);
  Show(colorsWheel.get(), false);
}

void ColorSelection::DisableColorPick() {
  m_colorPickEnabled = false;
  // Sampling leaves the indicator where it was, so its place is worked out from the last colour
  // before the wheel shows again.
  m_hslColor.FromRGB(m_color);
  m_saturation = m_hslColor.saturation();
  PlaceIndicator();
  Show(colorPickPreview.get(), false);
  Show(colorsWheel.get(), true);
}

void ColorSelection::Close() {
  gameObject().SetActive(false);
  Show(screenLocker.get(), false);
  if (m_onMenuClosed) m_onMenuClosed();
}

void ColorSelection::UpdateColor() {
  if (m_updateColorsLocked) return;
  // m_hslColor serves here only for its hue. Its saturation is overwritten, which is why the
  // chosen one is kept in m_saturation.
  m_hslColor.SetSaturation(1.0f);
  m_hslColor.SetLightness(0.5f);
  const engine::Color pure = m_hslColor.ToRGB();
  const float s = engine::Mathf::Clamp01(m_saturation);
  const float l = engine::Mathf::Clamp01(m_lightness);
  // The pure hue blended towards white by 1 - s, then scaled towards black by l.
  auto channel = [s, l](float c) { return (1.0f + (c - 1.0f) * s) * l; };
  // For pure red with s = 0.5 and l = 0.8, red gives (1 + 0) * 0.8 = 0.8 and the others (1 - 0.5)
  // * 0.8 = 0.4. Alpha is passed on unchanged.
  m_color = {channel(pure.r), channel(pure.g), channel(pure.b), m_alpha};
  ShowColor();
  if (m_colorSelectedHandler) m_colorSelectedHandler(m_color);
}

void ColorSelection::Update() {
  if (m_draggingIndicator) DragOnWheel();
  if (m_colorPickEnabled) {
    const engine::Vector2 touch = TouchPosition();
    m_colorPickPos = {engine::Mathf::Clamp(touch.x, kPickMargin, float(engine::Screen::width()) - kPickMargin),
                      engine::Mathf::Clamp(touch.y, kPickMargin, float(engine::Screen::height()) - kPickMargin)};
    StartCoroutine(SampleScreen());
  }
}

void ColorSelection::DragOnWheel() {
  if (!colorsWheel) return;
  const float radius = colorsWheel->rect().width * 0.5f;
  engine::Vector2 local;
  if (radius <= 0.0f ||
      !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*colorsWheel, TouchPosition(), local)) {
    return;
  }
  const engine::Vector2 centre = colorsWheel->rect().center();
  engine::Vector2 p = local - centre;
  float distance = p.magnitude();
  // Past the rim the point is pulled back onto it, so saturation stays at 1 at most: with radius
  // 100, an offset of (0, -150) becomes (0, -100).
  if (distance > radius && distance > 0.00001f) {
    p = p * (radius / distance);
    distance = radius;
  }
  if (indicator) indicator->SetLocalPosition({centre.x + p.x, centre.y + p.y, 0.0f});
  m_saturation = distance / radius;
  float angle = 0.0f;
  // The clamp keeps rounding from pushing the ratio outside what acos accepts. At the very centre
  // there is no direction and the angle stays 0.
  if (distance > 1e-15f) angle = std::acos(engine::Mathf::Clamp(p.x / distance, -1.0f, 1.0f)) * kDegreesPerRadian;
  // acos covers 0 to 180 degrees, so the half with negative y is mirrored: (0, -100) gives 90 and
  // becomes 270.
  if (p.y < 0.0f) angle = 360.0f - angle;
  m_hslColor.SetHue(angle);
  UpdateColor();
}

void ColorSelection::PlaceIndicator() {
  if (!indicator || !colorsWheel) return;
  // The reverse of DragOnWheel, so m_hslColor and m_saturation must be set before the call. Hue 90
  // and saturation 0.5 on a wheel of radius 100 put the indicator at (0, 50) from the centre.
  const float reach = colorsWheel->rect().width * 0.5f * m_saturation;
  const float radians = m_hslColor.hue() * engine::Mathf::Deg2Rad;
  const engine::Vector2 centre = colorsWheel->rect().center();
  indicator->SetLocalPosition({centre.x + reach * std::cos(radians), centre.y + reach * std::sin(radians), 0.0f});
}

void ColorSelection::SetSliders(float lightnessValue, float alphaValue) {
  if (lightnessSlider) lightnessSlider->SetValue(lightnessValue);
  if (alphaSlider) alphaSlider->SetValue(alphaValue);
  // Stored here as well, so the values hold when a slider is missing.
  m_lightness = lightnessValue;
  m_alpha = alphaValue;
}

void ColorSelection::ShowColor() {
  if (colorPreview) colorPreview->color = m_color;
}

engine::Routine ColorSelection::SampleScreen() {
  // Waits until the frame is drawn, so the read gets its finished pixels.
  co_await engine::WaitForEndOfFrame{};
  engine::RenderSystem* render = engine::RenderSystem::Current();
  const auto& texture = SharedTexture();
  if (!render || !texture) co_return;
  const engine::Rect square{m_colorPickPos.x - float(kPickHalf), m_colorPickPos.y - float(kPickHalf),
                            float(colorPickPreviewSize), float(colorPickPreviewSize)};
  m_updateColorsLocked = true;
  if (!render->ReadPixels(square, *texture, 0, 0)) {
    // Released on this path too, or later wheel and slider changes would be ignored.
    m_updateColorsLocked = false;
    co_return;
  }
  texture->Apply();
  m_color = texture->GetPixel(kPickHalf, kPickHalf);
  m_hslColor.FromRGB(m_color);
  m_saturation = m_hslColor.saturation();
  const bool lightnessShown = lightnessSlider && lightnessSlider->gameObject().activeSelf();
  // With the lightness slider absent or hidden the brightness is taken as full, and a sampled
  // colour is treated as opaque.
  SetSliders(lightnessShown ? std::max({m_color.r, m_color.g, m_color.b}) : 1.0f, 1.0f);
  // Unlocked first, since UpdateColor returns at once while the lock is on.
  m_updateColorsLocked = false;
  UpdateColor();
}

}  // namespace UI::Menus
