// The UI passes read each canvas' objects from a cached order: every change to the tree (order,
// active flags, parents, components, destruction) must show in the very next pass, and a layout
// step that adds objects mid-walk must still have them laid out in the same pass, once.
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ICanvasElement.h"

namespace engine::testing {
namespace {

class Counter : public Component, public ICanvasElement {
 public:
  int rebuilds = 0;
  void Rebuild() override { ++rebuilds; }
};

// Adds a child with a Counter under its own object on its first layout.
class Spawner : public Component, public ICanvasElement {
 public:
  void Rebuild() override {
    if (spawned) return;
    spawned = RectTransform::Create("Spawned", &gameObject().transform())->gameObject().AddComponent<Counter>();
  }
  Counter* spawned = nullptr;
};

// Raycasts as soon as it is enabled, while the rest of its parent may not be active yet.
class EagerRaycast : public Component {
 protected:
  void OnEnable() override {
    std::vector<RaycastResult> hits;
    UISystem::Find()->eventSystem().RaycastAll({640, 360}, hits);
  }
};

class WalkOrder : public UiFixture {
 protected:
  // A full-size "Menu" holding three full-size images over one point: later ones are on top.
  void Build() {
    if (GameObject* old = GameObject::Find("Menu")) Object::Destroy(old);
    RectTransform* menu = Node("Menu", root(), {0, 0}, {400, 400});
    for (const char* name : {"A", "B", "C"}) Node(name, menu, {0, 0}, {200, 200})->gameObject().AddComponent<Image>();
    ui->UpdateLayout();
    Hits();  // caches the order before the change
  }
  static GameObject& Named(const std::string& name) { return *GameObject::Find(name); }

  /// Names under the screen's centre, top-most first.
  std::vector<std::string> Hits() {
    std::vector<RaycastResult> hits;
    ui->eventSystem().RaycastAll({640, 360}, hits);
    std::vector<std::string> names;
    for (const RaycastResult& h : hits) names.push_back(h.gameObject->name());
    return names;
  }
};

TEST_F(WalkOrder, ChangesToTheTreeShowInTheNextRaycast) {
  struct Case {
    const char* what;
    std::function<void(WalkOrder&)> change;
    std::vector<std::string> hits;
  };
  const std::vector<Case> cases = {
      {"nothing", [](WalkOrder&) {}, {"C", "B", "A"}},
      {"C moved first", [](WalkOrder&) { Named("C").transform().SetSiblingIndex(0); }, {"B", "A", "C"}},
      {"B hidden", [](WalkOrder&) { Named("B").SetActive(false); }, {"C", "A"}},
      {"A put under C", [](WalkOrder&) { Named("A").transform().SetParent(&Named("C").transform(), false); },
       {"A", "C", "B"}},
      {"image on a new child of B",
       [](WalkOrder&) {
         RectTransform::Create("D", Named("B").GetComponent<RectTransform>())->gameObject().AddComponent<Image>();
       },
       {"C", "D", "B", "A"}},
      {"image added to the menu", [](WalkOrder&) { Named("Menu").AddComponent<Image>(); }, {"C", "B", "A", "Menu"}},
      {"C destroyed", [](WalkOrder&) { Object::Destroy(&Named("C")); }, {"B", "A"}},
      {"menu shown again while A raycasts",
       [](WalkOrder&) {
         Named("A").AddComponent<EagerRaycast>();
         GameObject& menu = Named("Menu");
         menu.SetActive(false);
         menu.SetActive(true);
       },
       {"C", "B", "A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    c.change(*this);
    EXPECT_EQ(Hits(), c.hits);
  }
}

TEST_F(WalkOrder, ObjectsAddedDuringLayoutAreLaidOutInTheSamePassOnce) {
  RectTransform* first = Node("First", root(), {0, 0}, {10, 10});
  auto* spawner = first->gameObject().AddComponent<Spawner>();
  auto* after = Node("After", root(), {0, 0}, {10, 10})->gameObject().AddComponent<Counter>();
  ui->UpdateLayout();  // caches the order, then spawns mid-walk
  ASSERT_NE(spawner->spawned, nullptr);
  EXPECT_EQ(spawner->spawned->rebuilds, 1);
  EXPECT_EQ(after->rebuilds, 1);
  ui->UpdateLayout();  // the rebuilt order holds the new child
  EXPECT_EQ(spawner->spawned->rebuilds, 2);
  EXPECT_EQ(after->rebuilds, 2);
}

}  // namespace
}  // namespace engine::testing
