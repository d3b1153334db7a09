// Subtree versions: a change inside an object's subtree changes its version and its ancestors',
// while objects beside it keep theirs, so a cache kept for one subtree outlives changes elsewhere.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Probe : Component {};

// root ── a ── a1
//      └─ b
// beside (another root)
struct Tree {
  Engine engine;
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", &root->transform());
  GameObject* a1 = GameObject::Create("a1", &a->transform());
  GameObject* b = GameObject::Create("b", &root->transform());
  GameObject* beside = GameObject::Create("beside");
};

struct Change {
  const char* name;
  std::function<void(Tree&)> apply;
  // For root, a, a1, b and beside: 1 when it must see a new version, 0 when it keeps its own,
  // -1 when the change destroyed it.
  std::vector<int> changed;
};

TEST(SubtreeVersionTest, AChangeReachesTheChangedSubtreeAndItsAncestorsOnly) {
  const std::vector<Change> changes = {
      {"component added deep", [](Tree& t) { t.a1->AddComponent<Probe>(); }, {1, 1, 1, 0, 0}},
      {"component destroyed", [](Tree& t) { Object::Destroy(t.b->AddComponent<Probe>()); }, {1, 0, 0, 1, 0}},
      {"child created", [](Tree& t) { GameObject::Create("b1", &t.b->transform()); }, {1, 0, 0, 1, 0}},
      {"child destroyed", [](Tree& t) { Object::Destroy(t.a1); }, {1, 1, -1, 0, 0}},
      // A hidden ancestor hides the whole subtree below it.
      {"ancestor hidden", [](Tree& t) { t.a->SetActive(false); }, {1, 1, 1, 0, 0}},
      {"siblings reordered", [](Tree& t) { t.b->transform().SetSiblingIndex(0); }, {1, 0, 0, 1, 0}},
      // Both the old and the new parent's lines change; the moved object's too.
      {"moved to another root", [](Tree& t) { t.a1->transform().SetParent(&t.beside->transform()); },
       {1, 1, 1, 0, 1}},
      {"moved in from another root", [](Tree& t) { t.beside->transform().SetParent(&t.b->transform()); },
       {1, 0, 0, 1, 1}},
      {"only moved in space", [](Tree& t) { t.a1->transform().SetPosition({5, 0, 0}); }, {0, 0, 0, 0, 0}},
      {"another root changed", [](Tree& t) { t.beside->AddComponent<Probe>(); }, {0, 0, 0, 0, 1}},
  };
  for (const Change& c : changes) {
    Tree t;
    const std::vector<GameObject*> objects = {t.root, t.a, t.a1, t.b, t.beside};
    std::vector<std::uint64_t> before;
    for (GameObject* g : objects) before.push_back(g->subtreeVersion());
    c.apply(t);
    for (std::size_t i = 0; i < objects.size(); ++i) {
      if (c.changed[i] < 0) continue;
      EXPECT_EQ(objects[i]->subtreeVersion() != before[i], c.changed[i] == 1) << c.name << ": " << objects[i]->name();
    }
  }
}

TEST(SubtreeVersionTest, AnObjectMadeWhereAnotherWasNeverTakesItsVersion) {
  Engine engine;
  std::vector<std::uint64_t> seen;
  for (int i = 0; i < 8; ++i) {
    GameObject* g = GameObject::Create("short-lived");
    for (std::uint64_t v : seen) EXPECT_NE(g->subtreeVersion(), v);
    seen.push_back(g->subtreeVersion());
    Object::Destroy(g);
  }
}

}  // namespace
