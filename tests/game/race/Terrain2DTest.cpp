// The stored terrain: its listed objects placed in x order within reach of the car, one a frame,
// behind the ground in depth; an object out of order holds back the later ones.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "race/Terrain2D.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Terrain2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kind = std::make_shared<engine::ObjectTemplate>("kind", [this](engine::GameObject& root) { placed.push_back(&root); });
    terrain = engine::GameObject::Create("terrain")->AddComponent<Terrain2D>();
    terrain->transform().SetPosition({100.0f, 5.0f, 1.0f});
    car = engine::GameObject::Create("car");
    terrain->vehicle = car;
  }

  void List(std::initializer_list<float> xs) {
    for (float x : xs) terrain->instanceObjects.push_back({kind, {x, 1.0f}});
  }

  void DriveTo(float x) {
    car->transform().SetPosition({x, 0.0f, 0.0f});
    engine.Frame(kFrame);
  }

  engine::Engine engine;
  Terrain2D* terrain = nullptr;
  engine::GameObject* car = nullptr;
  std::shared_ptr<engine::ObjectTemplate> kind;
  std::vector<engine::GameObject*> placed;
};

TEST_F(Terrain2DTest, ObjectsComeWithinReachOfTheCarOneAFrame) {
  List({10.0f, 20.0f, 60.0f});
  struct Step {
    float carX;
    std::size_t placed;
  };
  // Object x is relative to the terrain, the car's is not: the rule compares them as stored.
  for (Step s : {Step{-25.0f, 0}, Step{-20.0f, 1}, Step{0.0f, 2}, Step{0.0f, 2}, Step{29.0f, 2}, Step{30.0f, 3}}) {
    DriveTo(s.carX);
    EXPECT_EQ(placed.size(), s.placed) << s.carX;
  }
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0]->transform().position(), (engine::Vector3{110.0f, 6.0f, 3.0f}));
}

TEST_F(Terrain2DTest, AnObjectOutOfOrderHoldsBackTheLaterOnes) {
  List({100.0f, 20.0f});
  DriveTo(0.0f);
  DriveTo(0.0f);
  EXPECT_TRUE(placed.empty());
  DriveTo(70.0f);
  DriveTo(70.0f);
  EXPECT_EQ(placed.size(), 2u);
}

TEST_F(Terrain2DTest, PiecesThatDoNotFitTheProfileAreSkipped) {
  terrain->points = {{0.0f, 0.0f}, {1.0f, 0.5f}, {2.0f, 0.0f}};
  terrain->pieces = {{nullptr, 0, 2}, {nullptr, 1, 7}, {nullptr, 2, 1}};
  engine.Frame(kFrame);
  EXPECT_TRUE(terrain->pieces[0].piece);
  EXPECT_FALSE(terrain->pieces[1].piece);
  EXPECT_FALSE(terrain->pieces[2].piece);
  EXPECT_FLOAT_EQ(terrain->HeightAt(100.5f), 5.25f);
}

}  // namespace
