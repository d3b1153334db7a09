/*
 * Checks textures and the sprites cut from them, from single pixels up to files on disk. The
 * texture tests edit pixels in memory, where Apply marks a finished edit by raising the version.
 * The sprite tests work out geometry from rect, pivot and pixels per unit, then load PNG files
 * with optional JSON sidecars through the engine's resources. There a sprite keeps its texture
 * alive, and the tests follow the pixels as they are decoded, shared, released and read back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

TEST(Texture2D, PixelAccessByPointAndBlock) {
  Texture2D t(4, 3);
  EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
  t.SetPixel(1, 2, Color(1, 0.5f, 0, 1));
  // 0.5 becomes 128, since 0.5 * 255 = 127.5 is rounded up.
  EXPECT_EQ(t.GetPixel32(1, 2), (Color32{255, 128, 0, 255}));
  EXPECT_EQ(t.GetPixels32()[2 * 4 + 1], t.GetPixel32(1, 2));  // bottom row first
  EXPECT_EQ(t.GetPixel32(9, 9), t.GetPixel32(3, 2));           // clamped
  t.SetPixel32(-1, 0, Color32{1, 1, 1, 1});                    // ignored
  t.SetPixel32(4, 0, Color32{1, 1, 1, 1});

  std::vector<Color32> block = {{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}};
  // The block is row by row from its lower left: entries 0 and 1 go to (3, 1) and (4, 1), entries
  // 2 and 3 to (3, 2) and (4, 2). Column 4 does not exist, so 1 and 3 are dropped.
  t.SetPixels32(3, 1, 2, 2, block);  // half of it hangs off the right edge
  EXPECT_EQ(t.GetPixel32(3, 1), block[0]);
  EXPECT_EQ(t.GetPixel32(3, 2), block[2]);
  auto read = t.GetPixels32(2, 1, 2, 2);
  ASSERT_EQ(read.size(), 4u);
  // This block starts at column 2, so texture column 3 is its second column, entries 1 and 3.
  EXPECT_EQ(read[1], block[0]);
  EXPECT_EQ(read[3], block[2]);
  EXPECT_TRUE(t.GetPixels32(10, 10, 2, 2).empty());

  LogCapture log;
  t.SetPixels32(0, 0, 2, 2, std::vector<Color32>(3));  // wrong count: refused
  // The whole texture takes 4 * 3 = 12 pixels, so 5 are refused too.
  t.SetPixels32(std::vector<Color32>(5));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(t.GetPixel32(3, 1), block[0]);

  std::vector<Color> floats = t.GetPixels();
  floats[0] = Color(0, 0, 1, 1);
  t.SetPixels(floats);
  EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
}

TEST(Texture2D, ApplyBumpsTheVersionAndSizesAreBounded) {
  Texture2D t(2, 2);
  auto v = t.version();
  t.SetPixel32(0, 0, Color32{1, 2, 3, 4});
  // A write alone leaves the version as it was; the change counts once Apply is called.
  EXPECT_EQ(t.version(), v);
  t.Apply();
  EXPECT_GT(t.version(), v);

  LogCapture log;
  // Each bad side is clamped and logged on its own: the width to kMaxSize, the height from -3 to
  // 0, which leaves no pixels.
  Texture2D huge(Texture2D::kMaxSize + 1, -3);
  EXPECT_EQ(huge.width(), Texture2D::kMaxSize);
  EXPECT_EQ(huge.height(), 0);
  EXPECT_TRUE(huge.GetPixels32().empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 2);

  // A copy has its own pixels and its own id, so editing it leaves the source alone.
  Texture2D copy(t);
  EXPECT_EQ(copy.GetPixels32(), t.GetPixels32());
  EXPECT_NE(copy.instanceId(), t.instanceId());
  copy.SetPixel32(0, 0, Color32{9, 9, 9, 9});
  EXPECT_EQ(t.GetPixel32(0, 0), (Color32{1, 2, 3, 4}));
}

TEST(Sprite, GeometryFollowsRectPivotAndPixelsPerUnit) {
  auto tex = std::make_shared<Texture2D>(200, 100);
  auto s = Sprite::Create(tex, Rect{0, 0, 100, 50}, {0.0f, 0.5f}, 50.0f);
  EXPECT_EQ(s->size(), (Vector2{2, 1}));
  // 100 x 50 pixels at 50 per unit are 2 x 1 units. The pivot (0, 0.5) puts the origin at the
  // middle of the left edge, so y runs from -0.5 to 0.5.
  EXPECT_EQ(s->localRect(), (Rect{0, -0.5f, 2, 1}));
  // A quarter turn takes (x, y) to (-y, x), giving x -0.5..0.5 and y 0..2; the move by (1, 1)
  // makes that x 0.5..1.5 and y 1..3.
  Bounds b = s->WorldBounds(Matrix4x4::TRS({1, 1, 0}, Quaternion::Euler(0, 0, 90), Vector3::one()));
  EXPECT_NEAR(b.min().x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.max().x, 1.5f, 1e-5f);
  EXPECT_NEAR(b.max().y, 3.0f, 1e-5f);
  auto clipped = Sprite::Create(tex, Rect{150, 80, 100, 100});
  // The texture ends at 200 x 100, which leaves 200 - 150 = 50 by 100 - 80 = 20 pixels.
  EXPECT_EQ(clipped->rect(), (Rect{150, 80, 50, 20}));
}

TEST(Sprite, LoadsFromAPngAndItsSidecarAndLogsBadOnes) {
  const test::TempFolder tmp("sprite");
  const std::filesystem::path& dir = tmp.path();
  std::filesystem::create_directories(dir / "Sprites");
  Texture2D t(8, 4);
  t.Fill(Color32{10, 20, 30, 255});
  auto png = t.EncodeToPNG();
  std::ofstream(dir / "Sprites" / "panel.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                       std::streamsize(png.size()));
  std::ofstream(dir / "Sprites" / "panel.json")
      << R"({"pivot": [0, 1], "pixelsPerUnit": 4, "border": [1, 1, 2, 2], "filter": "point", "rect": "x"})";
  std::ofstream(dir / "Sprites" / "plain.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  std::ofstream(dir / "Sprites" / "broken.png") << "not a png";

  Engine engine;
  RegisterRenderTypes();
  engine.resources().SetRoot(dir);
  LogCapture log;
  auto panel = Sprite::Load("Sprites/panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->pivot(), (Vector2{0, 1}));
  EXPECT_FLOAT_EQ(panel->pixelsPerUnit(), 4.0f);
  EXPECT_EQ(panel->border(), (SpriteBorder{1, 1, 2, 2}));
  EXPECT_EQ(panel->rect(), (Rect{0, 0, 8, 4}));  // the bad rect was skipped
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "rect"));
  EXPECT_EQ(panel->texture()->filterMode, FilterMode::Point);
  EXPECT_EQ(panel->texture()->GetPixel32(3, 3), (Color32{10, 20, 30, 255}));
  EXPECT_EQ(Sprite::Load("Sprites/panel"), panel);  // shared
  // The texture alone is the same shared asset.
  EXPECT_EQ(engine.resources().Load<Texture2D>("Sprites/panel.png"), panel->texture());

  auto plain = Sprite::Load("Sprites/plain.png");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->texture()->width(), 8);  // known from the file's header...
  EXPECT_FALSE(plain->texture()->pixelsResident());  // ...the pixels wait for their first use
  // With no sidecar the pivot is the centre.
  EXPECT_EQ(plain->pivot(), (Vector2{0.5f, 0.5f}));

  EXPECT_EQ(Sprite::Load("Sprites/broken"), nullptr);
  EXPECT_EQ(Sprite::Load("Sprites/missing"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "missing"));

  // Pictures live while something holds them: the last holder gone, the decoded pixels go too,
  // and the next use decodes the file again.
  const std::uint64_t firstTexture = panel->texture()->instanceId();
  plain.reset();
  EXPECT_FALSE(engine.resources().IsLoaded("Sprites/plain.png"));
  // The panel sprite still holds its texture, so that file stays loaded until panel is reset
  // below.
  EXPECT_TRUE(engine.resources().IsLoaded("Sprites/panel.png"));
  panel.reset();
  EXPECT_FALSE(engine.resources().IsLoaded("Sprites/panel"));
  EXPECT_FALSE(engine.resources().IsLoaded("Sprites/panel.png"));
  auto again = Sprite::Load("Sprites/panel");
  ASSERT_NE(again, nullptr);
  // A new id shows that the file was decoded again, not found in a cache.
  EXPECT_NE(again->texture()->instanceId(), firstTexture);
  EXPECT_EQ(again->texture()->GetPixel32(3, 3), (Color32{10, 20, 30, 255}));

  // A picture's pixels may go once a backend holds its copies and come back from the file when
  // read; pixels made or edited in code never go.
  const Texture2D& loaded = *again->texture();
  ASSERT_TRUE(loaded.ReleasePixels());
  EXPECT_FALSE(loaded.pixelsResident());
  EXPECT_EQ(loaded.GetPixel32(7, 0), (Color32{10, 20, 30, 255}));
  EXPECT_TRUE(loaded.pixelsResident());
  again->texture()->SetPixel32(0, 0, Color32{1, 2, 3, 255});
  again->texture()->Apply();
  // The edit exists in memory alone; reading the file again would bring back the old colour, so
  // the release is refused.
  EXPECT_FALSE(loaded.ReleasePixels());
  EXPECT_EQ(loaded.GetPixel32(0, 0), (Color32{1, 2, 3, 255}));
  EXPECT_FALSE(t.ReleasePixels());
}

}  // namespace
}  // namespace engine
