// The texture painter: choosing panels, stamps at the edges, bounded undo and redo across panels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PainterFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/render/GpuTexture.h"

namespace {

using engine::Color;
using engine::Color32;

// Drives a painter over panels made in code and checks pixels and history after each step.
// SetPaintableObject gives a panel its paint texture, PaintDecal stamps into it, and a frame
// without paint ends the stroke, so the next stamp opens a new undo step. Undo and Redo move steps
// between two collections and switch the painter to the panel concerned. The painter also keeps
// pixels of its own, which have to agree with the panel's texture.
class TexturePainterTest : public PainterFixture {};

TEST_F(TexturePainterTest, ChoosingAnUnpaintedPanelTurnsItsColourIntoATextureWithoutAnUndoStep) {
  PaintableObject* panel = MakePanel(*car, "hood", {0.2f, 0.4f, 0.6f, 1.0f});
  painter->SetPaintableObject(panel);

  ASSERT_NE(panel->texture(), nullptr);
  EXPECT_EQ(painter->texture(), panel->texture());
  EXPECT_EQ(panel->texture()->width(), kPanelSize);
  EXPECT_EQ(panel->texture()->height(), kPanelSize);
  EXPECT_FALSE(panel->texture()->useMipMaps);
  // The colour times 255 gives the bytes: 0.2 is 51, 0.4 is 102 and 0.6 is 153.
  EXPECT_EQ(PixelsOf(*panel), std::vector<Color32>(kPanelSize * kPanelSize, Color32{51, 102, 153, 255}));
  EXPECT_EQ(painter->texturePixels(), PixelsOf(*panel));
  EXPECT_TRUE(panel->paintedTexture());
  // The colour now sits in the texture, so the renderer must go white or the panel would be tinted
  // twice.
  EXPECT_EQ(panel->spriteRenderer()->color, Color::white());
  EXPECT_TRUE(painter->undoCollection().empty());
}

TEST_F(TexturePainterTest, ChoosingAPanelBeforeAnyDecalIsLoggedAndPaintsNothing) {
  PaintableObject* panel = MakePanel(*car, "hood", Color::white());
  // The fixture has already set a decal, so it is taken away to reach the state without one.
  painter->SetDecal(nullptr);
  engine::LogCapture log;
  painter->SetPaintableObject(panel);
  EXPECT_EQ(painter->texture(), nullptr);
  EXPECT_EQ(panel->texture(), nullptr);
  // Counted before PaintDecal, so the single error belongs to choosing the panel.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  painter->PaintDecal({0.5f, 0.5f});
  EXPECT_TRUE(painter->undoCollection().empty());
}

// `destX` is the first panel column painted, `srcX` the decal column that lands there and `width`
// the number of columns left after clipping.
struct EdgeCase {
  const char* name;
  float u;
  int destX, srcX, width;  // rows are always 47..51, the whole decal's height
};

class PainterEdgeTest : public TexturePainterTest, public ::testing::WithParamInterface<EdgeCase> {};

// The fixture's white tint and full intensity let the opaque decal replace the panel's pixels
// unchanged, so each painted pixel can be compared with DecalPixel directly.
TEST_P(PainterEdgeTest, PaintsOnlyTheClippedPartOfTheDecal) {
  const EdgeCase& c = GetParam();
  PaintableObject* panel = MakePanel(*car, "door", Color::white());
  painter->SetPaintableObject(panel);
  painter->PaintDecal({c.u, 0.5f});

  const std::vector<Color32> pixels = PixelsOf(*panel);
  EXPECT_EQ(painter->texturePixels(), pixels);
  for (int y = 0; y < kPanelSize; ++y) {
    for (int x = 0; x < kPanelSize; ++x) {
      const bool covered = x >= c.destX && x < c.destX + c.width && y >= 47 && y < 47 + kDecalSize;
      // At the left edge destX is 0 and srcX 3, so panel columns 0 and 1 show decal columns 3 and
      // 4.
      const Color32 expected = covered ? DecalPixel(c.srcX + x - c.destX, y - 47) : Color32{255, 255, 255, 255};
      // Stops at the first wrong pixel; a non-fatal check could report thousands.
      ASSERT_EQ(pixels[std::size_t(y * kPanelSize + x)], expected) << "pixel " << x << ", " << y;
    }
  }
  EXPECT_EQ(painter->undoCollection().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PainterEdgeTest,
                         ::testing::Values(EdgeCase{"Centre", 0.5f, 47, 0, 5}, EdgeCase{"LeftEdge", 0.0f, 0, 3, 2},
                                           EdgeCase{"RightEdge", 1.0f, 98, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Records what the texture uploads to a render backend.
class RecordingGpuTexture : public engine::GpuTexture {
 public:
  explicit RecordingGpuTexture(std::vector<engine::Rect>& uploads) : m_uploads(uploads) {}
  const void* owner() const override { return this; }
  void Upload(const engine::Texture2D&, int x, int y, int w, int h) override {
    m_uploads.push_back({float(x), float(y), float(w), float(h)});
  }

 private:
  // Refers to the test's own vector, because the recorder is given away to the texture and the
  // test reads the uploads without it.
  std::vector<engine::Rect>& m_uploads;
};

TEST_F(TexturePainterTest, AStampUploadsOnlyItsRectangle) {
  PaintableObject* panel = MakePanel(*car, "door", Color::white());
  painter->SetPaintableObject(panel);
  std::vector<engine::Rect> uploads;
  // Attached after the panel is chosen, since before that the panel has no texture.
  panel->texture()->SetGpuTexture(std::make_unique<RecordingGpuTexture>(uploads));
  painter->PaintDecal({0.5f, 0.5f});
  painter->PaintDecal({0.0f, 0.5f});
  // The second stamp is clipped at the left edge, so its upload is 2 pixels wide, not 5.
  EXPECT_EQ(uploads, (std::vector<engine::Rect>{{47, 47, 5, 5}, {0, 47, 2, 5}}));
}

TEST_F(TexturePainterTest, AStampWhollyOffTheTexturePaintsNothingAndTakesNoSnapshot) {
  PaintableObject* panel = MakePanel(*car, "door", Color::white());
  painter->SetPaintableObject(panel);
  const std::vector<Color32> before = PixelsOf(*panel);
  // At u = -0.2 the stamp's centre is 20 pixels left of the panel and the decal is only 5 wide, so
  // no column of it reaches the texture.
  painter->PaintDecal({-0.2f, 0.5f});
  EXPECT_EQ(PixelsOf(*panel), before);
  EXPECT_TRUE(painter->undoCollection().empty());
  EXPECT_FALSE(painter->painting());
}

TEST_F(TexturePainterTest, ElevenStrokesKeepTenUndoStepsAndTheEleventhUndoDoesNothing) {
  PaintableObject* panel = MakePanel(*car, "roof", Color::white());
  painter->SetPaintableObject(panel);
  // states[0] is the panel before any stroke and states[k] the panel after k strokes.
  std::vector<std::vector<Color32>> states{PixelsOf(*panel)};
  for (int k = 0; k < 11; ++k) {
    Stroke(0.05f + 0.08f * float(k), 0.5f);
    states.push_back(PixelsOf(*panel));
  }
  // The eleventh stroke pushed out the oldest step, the one leading back to states[0], so undo can
  // go no further than states[1].
  ASSERT_EQ(painter->undoCollection().size(), 10u);
  for (int k = 10; k >= 1; --k) {
    ASSERT_EQ(painter->Undo(), panel) << "undo back to state " << k;
    EXPECT_EQ(PixelsOf(*panel), states[std::size_t(k)]);
  }
  // Starts as true so that the check sees Undo clear it.
  bool painted = true;
  EXPECT_EQ(painter->Undo(painted), nullptr);
  EXPECT_FALSE(painted);
  EXPECT_EQ(PixelsOf(*panel), states[1]);
  EXPECT_EQ(painter->redoCollection().size(), 10u);
}

TEST_F(TexturePainterTest, UndoAndRedoCrossPanelsSwitchingThePainterToEach) {
  PaintableObject* a = MakePanel(*car, "a", Color::red());
  PaintableObject* b = MakePanel(*car, "b", Color::blue());
  painter->SetPaintableObject(a);
  const auto a0 = PixelsOf(*a);
  Stroke(0.5f, 0.5f);
  const auto a1 = PixelsOf(*a);
  painter->SetPaintableObject(b);
  const auto b0 = PixelsOf(*b);
  Stroke(0.3f, 0.3f);
  const auto b1 = PixelsOf(*b);

  struct Step {
    bool undo;
    PaintableObject* panel;
    std::vector<Color32> pixels;
  };
  // The painter is on b at the start, so the second undo has to switch it to a and the last redo
  // back to b. Redo replays in the reverse order of undo: a first, then b.
  const std::vector<Step> steps{{true, b, b0}, {true, a, a0}, {false, a, a1}, {false, b, b1}};
  for (const Step& s : steps) {
    bool painted = false;
    PaintableObject* restored = s.undo ? painter->Undo(painted) : painter->Redo(painted);
    ASSERT_EQ(restored, s.panel);
    EXPECT_TRUE(painted);
    EXPECT_EQ(painter->paintableObject.get(), s.panel);
    EXPECT_EQ(painter->texture(), s.panel->texture());
    EXPECT_EQ(PixelsOf(*s.panel), s.pixels);
    EXPECT_EQ(painter->texturePixels(), s.pixels);
  }
  EXPECT_EQ(painter->Redo(), nullptr);
  EXPECT_EQ(PixelsOf(*a), a1);
}

// Undo and redo counts run 2 and 0 after the strokes, 0 and 2 after both undos, 1 and 1 after the
// redo, then 2 and 0 after the new stroke.
TEST_F(TexturePainterTest, AStrokeAfterAnUndoEmptiesRedoButUndoAndRedoNeverDo) {
  PaintableObject* panel = MakePanel(*car, "trunk", Color::white());
  painter->SetPaintableObject(panel);
  Stroke(0.2f, 0.2f);
  Stroke(0.4f, 0.4f);
  painter->Undo();
  painter->Undo();
  painter->Redo();
  EXPECT_EQ(painter->redoCollection().size(), 1u);
  EXPECT_EQ(painter->undoCollection().size(), 1u);
  Stroke(0.6f, 0.6f);
  EXPECT_TRUE(painter->redoCollection().empty());
  EXPECT_EQ(painter->undoCollection().size(), 2u);
}

TEST_F(TexturePainterTest, FillColorIsOneUndoStepThatEmptiesRedo) {
  PaintableObject* panel = MakePanel(*car, "hood", Color::white());
  painter->SetPaintableObject(panel);
  Stroke(0.5f, 0.5f);
  // Leaves one step in redo, so that there is something for the fill to empty.
  painter->Undo();
  painter->FillColor({0.0f, 1.0f, 0.0f, 1.0f});
  EXPECT_TRUE(painter->redoCollection().empty());
  EXPECT_EQ(PixelsOf(*panel), std::vector<Color32>(kPanelSize * kPanelSize, Color32{0, 255, 0, 255}));
  painter->Undo();
  EXPECT_EQ(PixelsOf(*panel), std::vector<Color32>(kPanelSize * kPanelSize, Color32{255, 255, 255, 255}));
}

TEST_F(TexturePainterTest, HistoryOfAGonePanelIsDroppedByAnyGonePanelAndBlocksNothing) {
  PaintableObject* a = MakePanel(*car, "a", Color::white());
  PaintableObject* b = MakePanel(*car, "b", Color::white());
  painter->SetPaintableObject(a);
  Stroke(0.5f, 0.5f);
  painter->SetPaintableObject(b);
  Stroke(0.5f, 0.5f);
  // The reference outlives the panel and compares equal to null once the panel is destroyed; it is
  // what RemoveDirtyData gets below.
  const engine::Ref<PaintableObject> gone = b;
  engine::Object::Destroy(&b->gameObject());
  engine.Frame(0.02f);
  ASSERT_EQ(gone, nullptr);

  // The newest entry's panel is gone: undo reports nothing and keeps the stack.
  EXPECT_EQ(painter->Undo(), nullptr);
  EXPECT_EQ(painter->undoCollection().size(), 2u);

  // A reference to a gone panel matches the steps of panels that no longer exist, so a's step
  // stays and can be undone again.
  painter->RemoveDirtyData(gone);
  ASSERT_EQ(painter->undoCollection().size(), 1u);
  EXPECT_EQ(painter->undoCollection()[0].paintableObject.get(), a);
  EXPECT_EQ(painter->Undo(), a);
  // The undo has just moved a's step to redo, so this shows that removal clears that collection
  // too.
  painter->RemoveDirtyData(a);
  EXPECT_TRUE(painter->redoCollection().empty());
}

// No frame runs between the stamps, so colour, intensity and decal must be read at each PaintDecal
// call and not once at the start of a stroke.
TEST_F(TexturePainterTest, EachStampTakesTheColourIntensityAndDecalOfItsMoment) {
  PaintableObject* panel = MakePanel(*car, "hood", Color::white());
  painter->SetPaintableObject(panel);
  auto centreOfStampAt = [&](float u) {
    return painter->texturePixels()[std::size_t(50 * kPanelSize + int(u * kPanelSize))];
  };
  // The stamp's centre pixel shows decal pixel (3, 3), (130, 130, 0): tinted white it stays so, and
  // tinted blue nothing but black is left of it.
  painter->PaintDecal({0.2f, 0.5f});
  painter->color = Color::blue();
  painter->PaintDecal({0.4f, 0.5f});
  painter->intensity = 0.5f;
  painter->PaintDecal({0.6f, 0.5f});
  auto solid = std::make_shared<engine::Texture2D>(kDecalSize, kDecalSize);
  solid->Fill({255, 255, 255, 255});
  painter->SetDecal(solid);
  painter->intensity = 1.0f;
  painter->PaintDecal({0.8f, 0.5f});

  EXPECT_EQ(centreOfStampAt(0.2f), (Color32{130, 130, 0, 255}));
  EXPECT_EQ(centreOfStampAt(0.4f), (Color32{0, 0, 0, 255}));
  // Blue tint turns the decal pixel black, and black at half intensity over white is 127.5, which
  // rounds to the even 128.
  EXPECT_EQ(centreOfStampAt(0.6f), (Color32{128, 128, 128, 255}));
  EXPECT_EQ(centreOfStampAt(0.8f), (Color32{0, 0, 255, 255}));
}

TEST_F(TexturePainterTest, PixelsChangedBehindThePaintersBackAreWhatTheNextStrokeStartsFrom) {
  PaintableObject* panel = MakePanel(*car, "hood", Color::white());
  painter->SetPaintableObject(panel);
  panel->texture()->Fill({0, 255, 0, 255});  // as a decoded record would
  panel->texture()->Apply();
  const auto restored = PixelsOf(*panel);
  // The stroke has to pick up the green first; starting from the painter's older white pixels, it
  // would wipe the change and undo would return to white.
  Stroke(0.5f, 0.5f);
  EXPECT_EQ(painter->texturePixels(), PixelsOf(*panel));
  painter->Undo();
  EXPECT_EQ(PixelsOf(*panel), restored);
}

TEST_F(TexturePainterTest, AnUndoLimitBelowOneIsLoggedAndBecomesOne) {
  engine::LogCapture log;
  painter->SetUndoLimit(0);
  EXPECT_EQ(painter->undoLimit(), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  PaintableObject* panel = MakePanel(*car, "hood", Color::white());
  painter->SetPaintableObject(panel);
  Stroke(0.2f, 0.2f);
  Stroke(0.4f, 0.4f);
  // Two strokes under a limit of one: the second step replaces the first.
  EXPECT_EQ(painter->undoCollection().size(), 1u);
}

}  // namespace
