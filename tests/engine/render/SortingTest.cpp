/*
 * Checks the order in which sprites are drawn, first on the list of layer names alone and then on
 * a scene. A layer's value is its place in that list; renderers are sorted by that value, then by
 * sortingOrder, then by creation. The scene tests add sprites through a shared fixture and read
 * the result either from CollectRenderers, which needs no frame, or from the calls a
 * NullRenderBackend recorded during Engine::Frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

TEST(SortingLayers, DefaultOrderRegistrationAndData) {
  SortingLayers layers;
  EXPECT_LT(layers.GetLayerValueFromName("Background"), layers.GetLayerValueFromName("Default"));
  EXPECT_LT(layers.GetLayerValueFromName("Vehicle 0"), layers.GetLayerValueFromName("Vehicle 1"));
  EXPECT_LT(layers.GetLayerValueFromName("Foreground"), layers.GetLayerValueFromName("UI"));
  EXPECT_EQ(layers.GetLayerValueFromName("Nope"), layers.GetLayerValueFromName("Default"));

  layers.Register("Overlay");
  EXPECT_EQ(layers.GetLayerValueFromName("Overlay"), int(layers.layers().size()) - 1);
  layers.Register("Background");  // already there: keeps its place
  EXPECT_EQ(layers.GetLayerValueFromName("Background"), 0);

  ASSERT_TRUE(layers.LoadFromJson(R"({"layers": ["Sky", "Road", "Sky"]})"));
  // The second Sky is dropped, and Default is added at the end because the data lacks it: unknown
  // names fall back on that layer.
  EXPECT_EQ(layers.layers(), (std::vector<std::string>{"Sky", "Road", "Default"}));

  LogCapture log;
  // Valid JSON of the wrong shape and text that does not parse are both refused, with one error
  // logged for each.
  EXPECT_FALSE(layers.LoadFromJson("[1, 2]"));
  EXPECT_FALSE(layers.LoadFromJson("not json"));
  EXPECT_EQ(layers.layers().size(), 3u);  // unchanged
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

class SortingScene : public ::testing::Test {
 protected:
  void SetUp() override {
    system = &RenderSystem::Install(engine, std::make_unique<NullRenderBackend>(200, 200));
    GameObject::Create("cam")->AddComponent<Camera>()->transform().SetPosition({0, 0, -10});
    texture = std::make_shared<Texture2D>(10, 10);
    sprite = Sprite::Create(texture);
  }
  SpriteRenderer* Add(const char* name, const char* layer, int order) {
    auto* r = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
  static std::vector<std::string> Names(const std::vector<Renderer*>& rs) {
    std::vector<std::string> out;
    for (Renderer* r : rs) out.push_back(r->gameObject().name());
    return out;
  }
  Engine engine;
  RenderSystem* system = nullptr;
  std::shared_ptr<Texture2D> texture;
  std::shared_ptr<Sprite> sprite;
};

TEST_F(SortingScene, LayerThenOrderThenCreation) {
  Add("fg", "Foreground", -5);
  Add("car1-body", "Vehicle 1", 0);
  Add("bg", "Background", 100);
  Add("car0-wheel", "Vehicle 0", 2);
  Add("car0-body", "Vehicle 0", 1);
  Add("unknown", "No such layer", 0);
  Add("default-a", "Default", 0);
  Add("default-b", "Default", 0);
  Add("default-neg", "Default", -1);
  // The layer outweighs the order: bg comes first despite its 100 and fg last despite its -5. An
  // unknown layer counts as Default, so "unknown" ties with default-a and default-b at order 0 and
  // leads them because it was created first.
  EXPECT_EQ(Names(system->CollectRenderers()),
            (std::vector<std::string>{"bg", "default-neg", "unknown", "default-a", "default-b", "car0-body",
                                      "car0-wheel", "car1-body", "fg"}));
}

TEST_F(SortingScene, DisabledAndInactiveRenderersAreLeftOut) {
  Add("a", "Default", 0);
  Add("b", "Default", 1)->SetEnabled(false);
  auto* parent = GameObject::Create("parent");
  // The child's own renderer stays enabled; the inactive parent alone keeps it out.
  auto* child = GameObject::Create("c", &parent->transform());
  child->AddComponent<SpriteRenderer>()->sprite = sprite;
  parent->SetActive(false);
  EXPECT_EQ(Names(system->CollectRenderers()), (std::vector<std::string>{"a"}));
  parent->SetActive(true);
  EXPECT_EQ(Names(system->CollectRenderers()), (std::vector<std::string>{"a", "c"}));
}

TEST_F(SortingScene, DrawCallsFollowTheOrderAndSkipWhatTheCameraCannotSee) {
  auto* front = Add("front", "Foreground", 0);
  auto* back = Add("back", "Background", 0);
  auto* far = Add("far", "Default", 0);
  far->transform().SetPosition({100, 0, 0});
  front->color = Color(1, 0, 0, 1);
  back->color = Color(0, 0, 1, 1);
  engine.Frame(1.0f / 60.0f);
  auto& backend = static_cast<NullRenderBackend&>(system->backend());
  std::vector<Color> quads;
  for (const auto& call : backend.calls()) {
    if (call.kind == NullRenderBackend::Kind::Quad) quads.push_back(call.quad.color);
  }
  ASSERT_EQ(quads.size(), 2u);
  // The front sprite was created first, yet blue comes before red, because Background sorts below
  // Foreground.
  EXPECT_EQ(quads[0], Color(0, 0, 1, 1));
  EXPECT_EQ(quads[1], Color(1, 0, 0, 1));
  // The far sprite is active but outside the view, so it counts as culled and adds no quad.
  EXPECT_EQ(system->lastFrameStats().culled, 1);
  EXPECT_EQ(system->lastFrameStats().draws, 2);
}

}  // namespace
}  // namespace engine
