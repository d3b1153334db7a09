// The UI pass draws canvases over the world through the render system: colours, drawing order,
// custom meshes, fills, masks, group opacity and immediate-mode labels, checked pixel by pixel on
// the software surface.
#include <cstdlib>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBackends.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIBehaviour.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

bool Near(Color32 a, Color32 b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A triangle pointing up, filling the lower half of the rect's width at the bottom.
class Triangle : public Graphic {
 protected:
  void OnPopulateMesh(VertexHelper& vh) override {
    const auto r = rectTransform().rect();
    vh.AddVert({r.xMin(), r.yMin(), 0}, color);
    vh.AddVert({r.center().x, r.yMax(), 0}, color);
    vh.AddVert({r.xMax(), r.yMin(), 0}, color);
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(0, 1, 7);  // a bad index: skipped, not drawn out of bounds
  }
};

class Label : public GUIBehaviour {
 public:
  int calls = 0;
  void OnGUI() override {
    ++calls;
    GUI::Box({0, GUI::screenSize().y - 30, 100, 30}, Color(0, 0, 1, 1));
    GUI::Label({0, GUI::screenSize().y - 30, 100, 30}, "60 fps");
  }
};

class UiDrawing : public UiFixture {
 protected:
  // A 640x360 surface: the canvas is scaled by 0.5, so canvas units are twice the pixels.
  void SetUp() override { render = &RenderSystem::Install(engine, CreateSoftwareBackend(640, 360)); }

  Color32 At(int x, int y) {
    auto c = render->ReadPixel(x, y);
    return c ? Color32::From(*c) : Color32{1, 2, 3, 4};
  }
  Image* Panel(const char* name, RectTransform* parent, Vector2 centre, Vector2 size, Color color) {
    Image* image = Node(name, parent, centre, size)->gameObject().AddComponent<Image>();
    image->color = color;
    return image;
  }

  RenderSystem* render = nullptr;
};

TEST_F(UiDrawing, LaterSiblingsAndHigherCanvasesDrawOnTop) {
  Panel("Red", root(), {0, 0}, {400, 200}, Color::red());
  Image* green = Panel("Green", root(), {200, 0}, {400, 200}, Color::green());
  Frame();
  EXPECT_TRUE(Near(At(250, 180), kRed));    // canvas x -140: red only
  EXPECT_TRUE(Near(At(340, 180), kGreen));  // where both are, the later one
  EXPECT_TRUE(Near(At(320, 20), kBlack));   // outside both: the clear colour without a camera

  Canvas* top = MakeCanvas("Top", 1);
  Panel("Blue", &top->rectTransform(), {0, 0}, {100, 100}, Color::blue());
  green->transform().SetAsLastSibling();
  Frame();
  EXPECT_TRUE(Near(At(320, 180), kBlue));
}

TEST_F(UiDrawing, CustomMeshesDrawInLocalSpaceWithTheirColour) {
  RectTransform* rt = Node("Tri", root(), {0, 0}, {200, 200});
  auto* tri = rt->gameObject().AddComponent<Triangle>();
  tri->color = Color::green();
  LogCapture log;
  Frame();
  EXPECT_TRUE(Near(At(320, 225), kGreen));  // just above the base, in the middle
  EXPECT_TRUE(Near(At(275, 140), kBlack));  // upper left corner of the rect: outside the triangle
  // Turned a quarter left, the tip points left on the screen.
  rt->transform().SetLocalEulerAngles({0, 0, 90});
  Frame();
  EXPECT_TRUE(Near(At(275, 180), kGreen));
  EXPECT_TRUE(Near(At(275, 140), kBlack));
  EXPECT_TRUE(Near(At(365, 140), kGreen)) << "the base is now the right edge";
}

TEST_F(UiDrawing, ARadialFillFromTheBottomClockwiseCoversTheLeftHalfAtOneHalf) {
  Image* ring = Panel("Fill", root(), {0, 0}, {200, 200}, Color::red());
  ring->type = Image::Type::Filled;
  ring->fillMethod = Image::FillMethod::Radial360;
  ring->fillAmount = 0.5f;
  Frame();
  EXPECT_TRUE(Near(At(290, 180), kRed));
  EXPECT_TRUE(Near(At(350, 180), kBlack));
  ring->fillAmount = 0.25f;  // bottom-left quarter only
  Frame();
  EXPECT_TRUE(Near(At(290, 200), kRed));
  EXPECT_TRUE(Near(At(290, 160), kBlack));
  ring->fillAmount = 0.0f;
  Frame();
  EXPECT_TRUE(Near(At(290, 200), kBlack));
}

TEST_F(UiDrawing, AMaskClipsWhatIsBelowItBothDrawnAndTouched) {
  Image* view = Panel("View", root(), {0, 0}, {200, 100}, Color::blue());
  view->gameObject().AddComponent<RectMask2D>();
  Image* wide = Panel("Wide", view->GetComponent<RectTransform>(), {0, 0}, {600, 60}, Color::red());
  Frame();
  EXPECT_TRUE(Near(At(320, 180), kRed));
  EXPECT_TRUE(Near(At(410, 180), kBlack)) << "outside the mask";
  // The part outside the mask takes no touches either.
  Image* clicked = nullptr;
  auto* trigger = wide->gameObject().AddComponent<EventTrigger>();
  trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData&) { clicked = wide; });
  Tap({410, 180});
  EXPECT_EQ(clicked, nullptr);
  Tap({330, 180});
  EXPECT_EQ(clicked, wide);
}

TEST_F(UiDrawing, AGroupsAlphaFadesEverythingBelowIt) {
  Image* white = Panel("White", root(), {0, 0}, {200, 200}, Color::white());
  white->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  Frame();
  const Color32 c = At(320, 180);
  EXPECT_NEAR(c.r, 128, 3);
  EXPECT_NEAR(c.g, 128, 3);
}

TEST_F(UiDrawing, SlicedImagesKeepTheirCornersWhenStretched) {
  // 8x8: a 2-pixel red border around a green centre.
  auto tex = std::make_shared<Texture2D>(8, 8);
  tex->filterMode = FilterMode::Point;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) tex->SetPixel32(x, y, (x < 2 || y < 2 || x > 5 || y > 5) ? kRed : kGreen);
  tex->Apply();
  Image* panel = Panel("Panel", root(), {0, 0}, {400, 200}, Color::white());
  panel->sprite = Sprite::Create(tex, Rect{0, 0, 8, 8}, {0.5f, 0.5f}, 100.0f, SpriteBorder{2, 2, 2, 2});
  panel->type = Image::Type::Sliced;
  panel->pixelsPerUnitMultiplier = 0.1f;  // borders of 2 texture pixels become 20 canvas units
  Frame();
  // The panel spans pixels 220..420 x 130..230 with 10-pixel borders.
  EXPECT_TRUE(Near(At(225, 180), kRed));
  EXPECT_TRUE(Near(At(235, 180), kGreen));
  EXPECT_TRUE(Near(At(320, 135), kRed));
  EXPECT_TRUE(Near(At(320, 145), kGreen));
}

TEST_F(UiDrawing, TheOnGuiPhaseDrawsOverTheCanvasesAndNowhereElse) {
  Panel("Red", root(), {0, 0}, {1280, 720}, Color::red());
  auto* label = GameObject::Create("FPS")->AddComponent<Label>();
  Frame();
  EXPECT_EQ(label->calls, 1);
  EXPECT_TRUE(Near(At(10, 350), kBlue));  // the box in the bottom-left corner
  EXPECT_TRUE(Near(At(10, 320), kRed));

  LogCapture log;
  GUI::Label({0, 0, 100, 30}, "outside");
  EXPECT_FALSE(GUI::inGUIPhase());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(UiDrawing, TextsRenderSharpAtTheScreensPixelSize) {
  if (!render->text().LineHeight(TextStyle{})) GTEST_SKIP() << "no font in the assets";
  Panel("Back", root(), {0, 0}, {600, 200}, Color::black());
  Text* text = Node("Text", root(), {0, 0}, {600, 200})->gameObject().AddComponent<Text>();
  text->SetText("HELLO");
  text->fontSize = 80;
  text->color = Color::white();
  text->alignment = TextAnchor::MiddleCenter;
  Frame();
  int lit = 0;
  for (int x = 170; x < 470; ++x) lit += At(x, 180).r > 200;
  EXPECT_GT(lit, 20);
  TextStyle style;
  style.size = 80;
  EXPECT_NEAR(text->preferredSize().y, render->text().LineHeight(style), 2.0f);
}

}  // namespace
}  // namespace engine::testing
