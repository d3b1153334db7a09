// The colour picker: opening on a colour, the wheel, the sliders and the screen pick, driven through
// the pointer in a small dialog laid out in code (wheel 200 pixels wide in the middle of the screen).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../engine/ui/UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackends.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tuning/HSLColor.h"
#include "ui/menus/ColorSelection.h"

namespace {

using engine::Color;
using engine::Vector2;
using UI::Menus::ColorSelection;

// Drives a colour picker by injected touches and slider values and checks the colours it reports.
// The base fixture lays out the dialog, wires the wheel's press and release to the picker, and
// gathers reports and closings through the handlers passed by Open. Parameterised fixtures cover
// opening colours, wheel drags and pick points near the border. The pick fixture adds a software
// renderer, because picking reads pixels of a drawn frame. Wheel positions have y up around the
// centre, screen positions y down, and OnWheel converts between them.
constexpr float kWheelRadius = 100.0f;
// Half of the 1280 by 720 screen, and the wheel's centre too, since dialog and wheel sit at offset
// zero. The wheel's top, (0, 100), is screen point (640, 260).
const Vector2 kScreenCentre{640.0f, 360.0f};

// The screen point (y down) of a point in the wheel's space (y up, around its centre).
Vector2 OnWheel(Vector2 local) { return {kScreenCentre.x + local.x, kScreenCentre.y - local.y}; }

class ColorSelectionTest : public engine::testing::UiFixture {
 protected:
  void SetUp() override {
    engine::RectTransform* dialog = Node("picker", root(), {0, 0}, {400, 400});
    engine::Image* wheel = Widget<engine::Image>("wheel", dialog, {0, 0}, {2 * kWheelRadius, 2 * kWheelRadius});
    // Starts as the wheel's sibling, to be moved under it when the picker wakes.
    engine::RectTransform* indicator = Node("indicator", dialog, {30, 30}, {10, 10});
    auto* press = wheel->gameObject().AddComponent<engine::EventTrigger>();
    engine::Image* preview = Widget<engine::Image>("preview", dialog, {150, 150}, {40, 40});
    engine::Image* pickPreview = Widget<engine::Image>("pick preview", dialog, {-150, 150}, {44, 44});
    auto* lightness = Widget<engine::Slider>("lightness", dialog, {0, -150}, {200, 20});
    auto* alpha = Widget<engine::Slider>("alpha", dialog, {0, -180}, {200, 20});
    engine::RectTransform* locker = Node("locker", root(), {0, 0}, {1280, 720});

    // The picker must not wake until its references are set, because waking already reparents the
    // indicator.
    engine.BeginDeferActivation();
    picker = dialog->gameObject().AddComponent<ColorSelection>();
    picker->colorsWheel = &wheel->rectTransform();
    picker->indicator = indicator;
    picker->colorPreview = preview;
    picker->colorPickPreview = pickPreview;
    picker->lightnessSlider = lightness;
    picker->alphaSlider = alpha;
    picker->screenLocker = locker;
    engine.EndDeferActivation();
    using engine::EventTriggerType;
    // The press starts a drag and the release ends it, so tests only need to move the pointer.
    press->AddListener(EventTriggerType::PointerDown, [this](engine::PointerEventData&) { picker->DragIndicator(); });
    press->AddListener(EventTriggerType::PointerUp, [this](engine::PointerEventData&) { picker->ReleaseIndicator(); });
  }

  void Open(const Color& begin, bool useLightness = true, bool useAlpha = true) {
    // Reports are kept in order, so reported.back() is the newest colour.
    picker->EnableMenu(begin, [this](const Color& c) { reported.push_back(c); }, [this] { ++closed; }, useLightness,
                       useAlpha);
  }

  Vector2 IndicatorOnWheel() const {
    // Local to the parent, so this is a wheel position only because the indicator has become the
    // wheel's child.
    const engine::Vector3 p = picker->indicator->localPosition();
    return {p.x, p.y};
  }

  ColorSelection* picker = nullptr;
  std::vector<Color> reported;
  int closed = 0;
};

TEST_F(ColorSelectionTest, TheIndicatorBecomesAChildOfTheWheelKeepingItsPlace) {
  EXPECT_EQ(picker->indicator->parentRect(), picker->colorsWheel.get());
  // Dialog and wheel share a centre, so the same place has the same coordinates, (30, 30), under
  // either parent.
  EXPECT_NEAR(IndicatorOnWheel().x, 30.0f, 1e-4f);
  EXPECT_NEAR(IndicatorOnWheel().y, 30.0f, 1e-4f);
  ASSERT_NE(ColorSelection::texture(), nullptr);
  EXPECT_EQ(ColorSelection::texture()->width(), ColorSelection::colorPickPreviewSize);
  EXPECT_EQ(ColorSelection::texture()->filterMode, engine::FilterMode::Point);
  EXPECT_EQ(picker->colorPickPreview->sprite, ColorSelection::sprite());
}

// The indicator is the expected position in wheel space; the lightness is what both slider and
// picker should show.
struct OpenCase {
  const char* name;
  Color begin;
  Vector2 indicator;
  float lightness;
};

class ColorSelectionOpenTest : public ColorSelectionTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(ColorSelectionOpenTest, PlacesTheIndicatorAndSetsTheSlidersWithoutReporting) {
  const OpenCase& c = GetParam();
  Open(c.begin);
  // Opening moves the sliders to match the colour, and those moves must not come back as reports.
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(picker->color(), c.begin);
  EXPECT_EQ(picker->colorPreview->color, c.begin);
  EXPECT_NEAR(IndicatorOnWheel().x, c.indicator.x, 1e-3f);
  EXPECT_NEAR(IndicatorOnWheel().y, c.indicator.y, 1e-3f);
  EXPECT_FLOAT_EQ(picker->lightnessSlider->value(), c.lightness);
  EXPECT_FLOAT_EQ(picker->lightness(), c.lightness);
  EXPECT_FLOAT_EQ(picker->alphaSlider->value(), c.begin.a);
  EXPECT_FLOAT_EQ(picker->alpha(), c.begin.a);
  EXPECT_TRUE(picker->screenLocker->gameObject().activeSelf());
}

// The indicator lies at radius times saturation, at the angle of the hue counterclockwise from the
// right. Green, hue 120, gives (100 cos 120, 100 sin 120) = (-50, 86.6025). Light red has
// saturation (0.8 - 0.4) / 0.8 = 0.5, hence 50 to the right. Grey has saturation 0, so it lands in
// the centre.
INSTANTIATE_TEST_SUITE_P(Cases, ColorSelectionOpenTest,
                         ::testing::Values(OpenCase{"PureRedAtTheRightEdge", Color::red(), {kWheelRadius, 0}, 1.0f},
                                           OpenCase{"GreenUpLeft", {0, 1, 0, 1}, {-50, 86.6025f}, 1.0f},
                                           // Saturation 0.5 at hue 0; the slider takes the largest channel.
                                           OpenCase{"LightRedHalfway", {0.8f, 0.4f, 0.4f, 0.5f}, {50, 0}, 0.8f},
                                           OpenCase{"GreyInTheCentre", {0.3f, 0.3f, 0.3f, 1}, {0, 0}, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hue is in degrees; the indicator is where the marker should end up, which differs from the
// touch beyond the rim.
struct DragCase {
  const char* name;
  Vector2 to;  // wheel space
  float hue;
  float saturation;
  Vector2 indicator;
};

class ColorSelectionDragTest : public ColorSelectionTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ColorSelectionDragTest, TheWheelSetsHueAndSaturationLive) {
  const DragCase& c = GetParam();
  // White has no saturation, so the indicator starts in the centre, where the press lands.
  Open(Color::white());
  Down(OnWheel({0, 0}));
  Move(OnWheel(c.to));
  Frame();
  EXPECT_TRUE(picker->draggingIndicator());
  EXPECT_NEAR(picker->hslColor().hue(), c.hue, 1e-3f);
  EXPECT_NEAR(picker->saturation(), c.saturation, 1e-5f);
  EXPECT_NEAR(IndicatorOnWheel().x, c.indicator.x, 1e-3f);
  EXPECT_NEAR(IndicatorOnWheel().y, c.indicator.y, 1e-3f);
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back(), picker->color());
  Up(OnWheel(c.to));
  EXPECT_FALSE(picker->draggingIndicator());
}

// Saturation is the distance over the radius, capped at 1. The touch (-120, -160) is 200 from the
// centre, so it is scaled by 100 / 200 to (-60, -80), while its hue stays 180 + 53.1301 =
// 233.1301.
INSTANTIATE_TEST_SUITE_P(Cases, ColorSelectionDragTest,
                         ::testing::Values(DragCase{"TopEdge", {0, kWheelRadius}, 90, 1, {0, kWheelRadius}},
                                           DragCase{"BottomEdge", {0, -kWheelRadius}, 270, 1, {0, -kWheelRadius}},
                                           DragCase{"BeyondTheRimStaysOnIt", {150, 0}, 0, 1, {kWheelRadius, 0}},
                                           DragCase{"BeyondTheRimDiagonally", {-120, -160}, 233.1301f, 1, {-60, -80}},
                                           DragCase{"HalfwayLeft", {-50, 0}, 180, 0.5f, {-50, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorSelectionTest, HueZeroHalfSaturationAndLightnessPointEightReport) {
  Open(Color::white());
  // Lightness is the largest channel here: at hue 0, red is 0.8 and the other two are 0.8 * (1 -
  // 0.5) = 0.4.
  picker->lightnessSlider->SetValue(0.8f);
  Down(OnWheel({0, 0}));
  Move(OnWheel({kWheelRadius * 0.5f, 0}));
  ASSERT_FALSE(reported.empty());
  const Color c = reported.back();
  EXPECT_NEAR(c.r, 0.8f, 1e-6f);
  EXPECT_NEAR(c.g, 0.4f, 1e-6f);
  EXPECT_NEAR(c.b, 0.4f, 1e-6f);
  EXPECT_EQ(c.a, 1.0f);
  picker->alphaSlider->SetValue(0.25f);
  EXPECT_EQ(reported.back().a, 0.25f);
  EXPECT_EQ(picker->colorPreview->color, reported.back());
}

TEST_F(ColorSelectionTest, ASliderGivenAfterThePickerWokeReportsOnceTheMenuOpens) {
  auto* late = Widget<engine::Slider>("late lightness", root(), {0, 300}, {200, 20});
  // Replaces the slider after the picker woke, so opening the menu has to attach the listener.
  picker->lightnessSlider = late;
  Open(Color::red());
  late->SetValue(0.5f);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_FLOAT_EQ(reported.back().r, 0.5f);
  Open(Color::red());  // opening again binds nothing twice
  // Reopening on red puts the slider back at 1, so 0.25 is a real change. A listener bound twice
  // would bring the total to 3 instead of 2.
  late->SetValue(0.25f);
  EXPECT_EQ(reported.size(), 2u);
}

TEST_F(ColorSelectionTest, ClosingHidesTheDialogAndCallsTheClosedHandlerOnce) {
  // The last argument turns alpha off, which hides that slider and leaves the lightness one
  // showing.
  Open(Color::red(), true, false);
  EXPECT_FALSE(picker->alphaSlider->gameObject().activeSelf());
  EXPECT_TRUE(picker->lightnessSlider->gameObject().activeSelf());
  picker->Close();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(picker->gameObject().activeSelf());
  EXPECT_FALSE(picker->screenLocker->gameObject().activeSelf());
}

// Both points are screen pixels with y down.
struct ClampCase {
  const char* name;
  Vector2 touch;
  Vector2 sampled;
};

class ColorSelectionClampTest : public ColorSelectionTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ColorSelectionClampTest, ThePickPointKeepsItsSquareOnTheScreen) {
  Open(Color::white());
  // Pick mode must be on before the press, so that the touch sets the pick point.
  picker->EnableColorPick();
  Down(GetParam().touch);
  EXPECT_EQ(picker->colorPickPos(), GetParam().sampled);
}

// The point stays 7 pixels inside each border, each axis on its own: 1279 becomes 1280 - 7 = 1273
// and 719 becomes 720 - 7 = 713.
INSTANTIATE_TEST_SUITE_P(Cases, ColorSelectionClampTest,
                         ::testing::Values(ClampCase{"LeftBorder", {3, 360}, {7, 360}},
                                           ClampCase{"RightBorder", {1277, 360}, {1273, 360}},
                                           ClampCase{"TopBorder", {640, 3}, {640, 7}},
                                           ClampCase{"BottomCorner", {1279, 719}, {1273, 713}},
                                           ClampCase{"Inside", {300, 200}, {300, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The screen pick reads the rendered frame: a software surface, a camera clearing to a colour and a
// red square 40 pixels wide around screen point (200, 200).
class ColorSelectionPickTest : public ColorSelectionTest {
 protected:
  void SetUp() override {
    // The backend and a camera clearing to a known colour go in before the dialog, so every pixel
    // around the square has a predictable value.
    engine::RenderSystem::Install(engine, engine::CreateSoftwareBackend(1280, 720));
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
    camera->backgroundColor = background;
    ColorSelectionTest::SetUp();
    // Offsets run from the screen's centre with y up, so (-440, 160) is screen point (200, 200).
    // The square covers 180 to 220 on both axes.
    Widget<engine::Image>("red square", root(), {200 - 640, 360 - 200}, {40, 40})->color = Color::red();
  }

  // The first call presses and later ones move the same finger, since the touch is never lifted
  // between picks. The frame at the end draws the scene and lets the picker sample it.
  void PickAt(Vector2 screen) {
    picker->EnableColorPick();
    if (m_down) {
      Move(screen);
    } else {
      Down(screen);
      m_down = true;
    }
    Frame();
  }
  // Rows count from the bottom, so row 9 lies above row 5; (5, 5) is the pick point itself.
  engine::Color32 Sampled(int x, int y) const { return ColorSelection::texture()->GetPixel32(x, y); }

  const Color background{0.2f, 0.6f, 0.4f, 1.0f};
  // The background in bytes: 0.2, 0.6 and 0.4 times 255.
  const engine::Color32 backgroundBytes{51, 153, 102, 255};
  const engine::Color32 redBytes{255, 0, 0, 255};

 private:
  bool m_down = false;
};

TEST_F(ColorSelectionPickTest, PicksTheColourUnderTheFingerAndReportsIt) {
  Open(Color::white());
  PickAt({200, 200});
  EXPECT_TRUE(picker->colorPickPreview->gameObject().activeSelf());
  EXPECT_FALSE(picker->colorsWheel->gameObject().activeSelf());
  EXPECT_EQ(Sampled(5, 5), redBytes);
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back().r, 1.0f, 1e-6f);
  EXPECT_NEAR(reported.back().g, 0.0f, 1e-6f);
  EXPECT_NEAR(reported.back().b, 0.0f, 1e-6f);
  EXPECT_EQ(reported.back().a, 1.0f);

  picker->DisableColorPick();
  EXPECT_TRUE(picker->colorsWheel->gameObject().activeSelf());
  EXPECT_FALSE(picker->colorPickPreview->gameObject().activeSelf());
  // Leaving pick mode puts the indicator at the picked colour: red has hue 0 and full saturation,
  // which is the right edge.
  EXPECT_NEAR(IndicatorOnWheel().x, kWheelRadius, 1e-3f);
  EXPECT_NEAR(IndicatorOnWheel().y, 0.0f, 1e-3f);
}

TEST_F(ColorSelectionPickTest, TheSampledSquareIsUprightAroundThePickPoint) {
  Open(Color::white());
  // The square's right edge is at x 220: the sample's columns 0..2 are red, the centre is not.
  PickAt({222, 200});
  // Column 1 is four pixels left of the pick point, x 218, inside the square; column 5 is x 222,
  // past its edge.
  EXPECT_EQ(Sampled(1, 5), redBytes);
  EXPECT_EQ(Sampled(5, 5), backgroundBytes);
  // Its bottom edge is at y 220 (y down): the sample's top rows are red, its bottom ones not.
  PickAt({200, 222});
  // Row 9 is four pixels above the pick point, y 218, inside the square; rows 5 and 1 are y 222
  // and 226, below it. A flipped sample would swap rows 9 and 1.
  EXPECT_EQ(Sampled(5, 9), redBytes);
  EXPECT_EQ(Sampled(5, 5), backgroundBytes);
  EXPECT_EQ(Sampled(5, 1), backgroundBytes);
  // The reported colour keeps the sample's hue.
  ASSERT_FALSE(reported.empty());
  // Compares hue alone, 150 degrees for this background.
  EXPECT_NEAR(HSLColor::HSLFromRGB(reported.back()).hue(), HSLColor::HSLFromRGB(background).hue(), 1e-3f);
}

}  // namespace
