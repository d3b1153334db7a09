// The tuning manager on the shipped hatch and on cars built in code: parts lists, rim size,
// suspension, swapping parts, performance components, colour slots, and the errors of bad indices.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "TuningFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "vehicles/ObjectLayers.h"
#include "vehicles/WheelsBehavior.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Nitro.h"
#include "vehicles/car/Tire.h"
#include "vehicles/car/Transmission.h"
#include "vehicles/car/Turbo.h"

namespace {

using engine::Color;
using engine::Vector2;
using Part = TuningManager::PerformancePart;

// Compared with the whole what() text, so the quotes and the final full stop belong to the
// expected message.
const char* const kPartOutOfLength = "\"part\" is out of length.";
const char* const kNewObjOutOfLength = "\"newObj\" is out of length.";

/// The message of what `call` throws, or "no error".
std::string ErrorOf(const std::function<void()>& call) {
  // Anything thrown that does not derive from std::exception passes through and fails the test on
  // its own.
  try {
    call();
  } catch (const std::exception& e) {
    // The text is copied into the returned string here, because the pointer from what() need not
    // outlive the exception.
    return e.what();
  }
  return "no error";
}

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is never scanned. "spoiler_2" at the start of a longer name matches, and an empty prefix matches
// everything.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Slot indices of the hatch's part slots, in its template's order.
constexpr int kSpoilerPart = 3 + 3;
// Parts 0, 1 and 2 are suspension, wheel set and rim size, so customParts[i] is addressed as part
// 3 + i. The hood scoop is customParts[4], hence part 7, and the spoiler customParts[3], hence
// part 6.
constexpr int kHoodScoopPart = 3 + 4;

// Spawns the shipped hatch before each test and keeps direct pointers to its manager, its wheels
// and its "Body" object. The pointers are borrowed: the car lives in the fixture's engine and
// nothing here deletes it.
class HatchTuningTest : public TuningFixture {
 protected:
  // The base SetUp has to come first, since it prepares the engine that SpawnCar loads the
  // template from. A failed ASSERT here is fatal, so GoogleTest skips the test body and no test
  // runs with a null manager or null wheels.
  void SetUp() override {
    TuningFixture::SetUp();
    tuning = SpawnCar("hatch");
    ASSERT_NE(tuning, nullptr);
    wheels = tuning->wheelsBehavior();
    ASSERT_NE(wheels, nullptr);
    body = &tuning->transform().Find("Body")->gameObject();
  }
  engine::GameObject& car() { return tuning->gameObject(); }
  TuningManager* tuning = nullptr;
  Vehicles::WheelsBehavior* wheels = nullptr;
  engine::GameObject* body = nullptr;
};

// Checks the list against the shipped assets rather than fixed numbers where it can, so adding an
// entry to a rim or part list does not break the test. The order of the slots is checked too,
// because part indices depend on it.
TEST_F(HatchTuningTest, PartsListCountsEverySlotsChoices) {
  const auto list = tuning->GetPartsList();
  ASSERT_EQ(list.size(), 3 + tuning->customParts.size());
  ASSERT_EQ(tuning->customParts.size(), 6u);
  auto rims = engine.resources().Load<BuyableAssetsCollection>("Cars/hatch/Wheels/Rims");
  ASSERT_NE(rims, nullptr);
  EXPECT_EQ(list[0].tag, Tags::Suspensions);
  // Suspension has a fixed set of choices, selections 0 to 10, that comes from no asset list.
  EXPECT_EQ(list[0].count, 11);
  EXPECT_EQ(list[1].tag, Tags::Wheels);
  EXPECT_EQ(list[1].count, static_cast<int>(rims->assets().size()));
  EXPECT_EQ(list[2].tag, Tags::RimSize);
  // Seven choices cover the rim sizes 14 to 20. A new car starts on selection 2, which is size 14
  // + 2 = 16.
  EXPECT_EQ(list[2].count, 7);
  EXPECT_EQ(list[2].selected, 2);
  const struct {
    Tags tag;
    const char* listPath;
  } slots[] = {{Tags::FrontBumper, "front_bumper"}, {Tags::BackBumper, "back_bumper"}, {Tags::SideSkirt, "side_skirt"},
               {Tags::Spoiler, "spoiler"},          {Tags::HoodScoop, "hood_scoop"},   {Tags::RoofScoop, "roof_scoop"}};
  for (std::size_t i = 0; i < 6; ++i) {
    auto parts = engine.resources().Load<BuyableAssetsCollection>(std::string("Cars/hatch/Parts/") + slots[i].listPath);
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(list[3 + i].tag, slots[i].tag);
    // The extra one is the stock part at selection 0, so entry k of the asset list is selection k
    // + 1. Wheel sets have no such extra choice and their count is the plain list size.
    EXPECT_EQ(list[3 + i].count, static_cast<int>(parts->assets().size()) + 1) << slots[i].listPath;
    EXPECT_EQ(list[3 + i].selected, 0);
  }
  // Each price vector must hold one value per choice, the stock part included, and on the hatch
  // they are all zero.
  for (const auto& info : list) EXPECT_EQ(info.prices, std::vector<std::int32_t>(static_cast<std::size_t>(info.count), 0));
}

// The lists are assigned before the first frame, so they are in place when the manager prepares
// itself. The trunk list has no entries, yet its slot must still be listed.
TEST_F(TuningFixture, PartsListOfACodeCarWithAnEmptySlot) {
  TuningManager* tuning = CodeCar();
  tuning->wheels.customWheels = PartList("rims", 2, Tags::WheelRim);
  tuning->customParts.resize(2);
  tuning->customParts[0].tag = Tags::Spoiler;
  tuning->customParts[0].customObjects = PartList("spoilers", 3, Tags::SecondaryColor);
  tuning->customParts[1].tag = Tags::Trunk;
  tuning->customParts[1].customObjects = PartList("trunks", 0, Tags::PrimaryColor);
  Frames(1);
  const auto list = tuning->GetPartsList();
  ASSERT_EQ(list.size(), 5u);
  // Suspension and rim size keep their fixed 11 and 7, the two wheel sets count as 2, three
  // spoilers plus the stock part give 4, and the empty trunk list leaves only the stock part,
  // giving 1.
  const int counts[] = {11, 2, 7, 4, 1};
  const Tags tags[] = {Tags::Suspensions, Tags::Wheels, Tags::RimSize, Tags::Spoiler, Tags::Trunk};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(list[i].count, counts[i]) << i;
    EXPECT_EQ(list[i].tag, tags[i]) << i;
    EXPECT_EQ(list[i].prices.size(), static_cast<std::size_t>(counts[i]));
  }
}

// Goes to both ends of the range and then to size 18, the size at which a rim is drawn at scale 1.
// Each step starts from the previous one, so a scale multiplied onto the old scale instead of set
// afresh would show.
TEST_F(HatchTuningTest, RimSizeRescalesTheRimsAndFitsTheMatchingTyre) {
  EXPECT_EQ(wheels->rimSize(), 16);  // selection 2, as a new car starts
  const struct {
    int selected;
    int size;
    float scale;
  } cases[] = {{0, 14, Vehicles::WheelsBehavior::MIN_RIM_SIZE_SCALE}, {6, 20, Vehicles::WheelsBehavior::MAX_RIM_SIZE_SCALE}, {4, 18, 1.0f}};
  for (const auto& c : cases) {
    // Part 2 is the rim size, and the size is the selection plus 14: 0 gives 14, 6 gives 20 and 4
    // gives 18.
    tuning->SetCustomPart(2, c.selected);
    EXPECT_EQ(tuning->selectedRimSize, c.selected);
    EXPECT_EQ(wheels->rimSize(), c.size);
    for (const auto& w : wheels->wheels) {
      ASSERT_NE(w.rimGraphic.get(), nullptr);
      ASSERT_NE(w.tireGraphic.get(), nullptr);
      EXPECT_NEAR(w.rimGraphic->transform().localScale().x, c.scale, 1e-5) << c.size;
      // Only the start of the name is compared, so whatever follows the size in the tyre's name
      // does not matter.
      EXPECT_TRUE(StartsWith(w.tireGraphic->name(), "tire_" + std::to_string(c.size))) << w.tireGraphic->name();
    }
  }
}

// Wheel 0 carries the wide tyre and wheel 1 the normal one. A change of rim size must replace each
// with the same kind in the new size, not give both wheels the same tyre.
TEST_F(TuningFixture, AWideRearTyreFollowsTheRimSizeOnItsOwnWheel) {
  TuningManager* muscle = SpawnCar("muscle");
  ASSERT_NE(muscle, nullptr);
  Vehicles::WheelsBehavior* w = muscle->wheelsBehavior();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->wheels.size(), 2u);
  EXPECT_GT(w->wheels[0].radius(), w->wheels[1].radius()) << "the wide rear tyre is the taller one";
  for (int selected : {0, 3, 6}) {
    muscle->SetCustomPart(2, selected);
    // Selection 0 is MIN_RIM_SIZE itself, and 3 and 6 are that many sizes above it.
    const std::string size = std::to_string(selected + Vehicles::WheelsBehavior::MIN_RIM_SIZE);
    ASSERT_NE(w->wheels[0].tireGraphic.get(), nullptr);
    ASSERT_NE(w->wheels[1].tireGraphic.get(), nullptr);
    // The two prefixes cannot be confused: a wide tyre's name continues with "wide_" where the
    // normal one has its size straight after "tire_".
    EXPECT_EQ(w->wheels[0].tireGraphic->name().rfind("tire_wide_" + size, 0), 0u) << w->wheels[0].tireGraphic->name();
    EXPECT_EQ(w->wheels[1].tireGraphic->name().rfind("tire_" + size, 0), 0u) << w->wheels[1].tireGraphic->name();
  }
}

// Each suspension choice sets the anchor height as an offset from the anchor the car started with.
// Only y moves; x must stay exactly as it was.
TEST_F(HatchTuningTest, SuspensionRaisesTheJointsFromTheirStartAnchors) {
  ASSERT_NE(tuning->wheel0Joint, nullptr);
  ASSERT_NE(tuning->wheel1Joint, nullptr);
  // Kept as values, so they still hold the starting anchors after the joints have been moved.
  const Vector2 start0 = tuning->wheel0Joint->anchor();
  const Vector2 start1 = tuning->wheel1Joint->anchor();
  EXPECT_EQ(start0, Vector2(-1.225f, 0.3f));
  EXPECT_EQ(start1, Vector2(1.225f, 0.3f));
  // Twice the same choice, with physics between: never accumulated.
  for (int round = 0; round < 2; ++round) {
    // If the offset were added to the current anchor, the second round would read 0.2664 and 0.32
    // instead of 0.1332 and 0.16.
    tuning->SetCustomPart(0, 7);
    Frames(2);
    EXPECT_EQ(tuning->selectedSuspension, 7);
    EXPECT_NEAR(tuning->wheel0Joint->anchor().y - start0.y, 0.1332f, 1e-6);
    EXPECT_NEAR(tuning->wheel1Joint->anchor().y - start1.y, 0.16f, 1e-6);
    EXPECT_EQ(tuning->wheel0Joint->anchor().x, start0.x);
    EXPECT_EQ(tuning->wheel1Joint->anchor().x, start1.x);
  }
  tuning->SetCustomPart(0, 4);  // x 0.333 moves the second joint, y 1 the first
  // The full lift is 0.16, scaled for each joint by its own factor: the first rises by 1 * 0.16,
  // the second by 0.333 * 0.16, about 0.0533.
  EXPECT_NEAR(tuning->wheel0Joint->anchor().y - start0.y, 0.16f, 1e-6);
  EXPECT_NEAR(tuning->wheel1Joint->anchor().y - start1.y, 0.333f * 0.16f, 1e-6);
  // Compared exactly, without a tolerance: selection 0 has to restore the stored anchors, and
  // rounding left over from earlier choices would fail here.
  tuning->SetCustomPart(0, 0);
  EXPECT_EQ(tuning->wheel0Joint->anchor(), start0);
  EXPECT_EQ(tuning->wheel1Joint->anchor(), start1);
}

// New rims are new objects, so the colour and the size chosen earlier have to be applied to them
// again. The rim size is therefore set before the wheel set is changed.
TEST_F(HatchTuningTest, AnotherWheelSetTakesTheRimColour) {
  auto rims = engine.resources().Load<BuyableAssetsCollection>("Cars/hatch/Wheels/Rims");
  ASSERT_GE(rims->assets().size(), 4u);
  tuning->SetCustomPart(2, 5);
  tuning->SetCustomPart(1, 3);
  EXPECT_EQ(tuning->wheels.selected, 3);
  // Wheel selections index the asset list directly, as there is no stock entry in front: selection
  // 3 is assets()[3].
  const auto* rimTemplate = rims->assets()[3].As<engine::ObjectTemplate>().get();
  ASSERT_NE(rimTemplate, nullptr);
  const Color rimColour = tuning->colors[5].currentColor;
  ASSERT_EQ(tuning->colors[5].tag, Tags::WheelRim);
  for (const auto& w : wheels->wheels) {
    ASSERT_NE(w.rimGraphic.get(), nullptr);
    EXPECT_EQ(w.rimGraphic->name().rfind(rimTemplate->rootNode()["name"].get<std::string>(), 0), 0u) << w.rimGraphic->name();
    // Selection 5 is size 19, and the scale is relative to size 18: 19 / 18, about 1.0556.
    EXPECT_NEAR(w.rimGraphic->transform().localScale().x, 1.0f + 1.0f / 18.0f, 1e-5);  // size 19 kept
    auto panels = w.rimGraphic->GetComponentsInChildren<ColorableObject>();
    ASSERT_FALSE(panels.empty());
    for (ColorableObject* p : panels) EXPECT_EQ(p->spriteRenderer()->color, rimColour);
  }
  // The old rims go at the end of the frame: two rims per wheel never stay.
  Frames(1);
  for (const auto& w : wheels->wheels) {
    int rims = 0;
    // A child of the wheel's object counts as a rim when the colourable component found in it has
    // the rim colour tag. Two would mean the old rim stayed, none that the new one was put
    // somewhere else.
    for (const auto& child : w.collider->gameObject().children())
      if (child->GetComponentInChildren<ColorableObject>(true) && child->GetComponentInChildren<ColorableObject>(true)->colorTag == Tags::WheelRim)
        ++rims;
    EXPECT_EQ(rims, 1);
  }
}

// Children of `parent` that are not marked for destruction.
std::vector<engine::GameObject*> LiveChildren(const engine::GameObject& parent) {
  // Destroyed objects stay among the children until the end of the frame, so they are filtered out
  // here. Inactive children are kept, and so is the order, which lets callers check the last
  // child.
  std::vector<engine::GameObject*> out;
  for (const auto& c : parent.children())
    if (!c->destroyPending()) out.push_back(c.get());
  return out;
}

// Follows one slot through several swaps: two parts in the same frame, back to an earlier part,
// then back to the stock part. At each stage there may be at most one fitted instance, and the
// stock part is hidden, not destroyed.
TEST_F(HatchTuningTest, OnePartFittedAtATimeAndTheStockPartComesBack) {
  ASSERT_EQ(tuning->customParts[3].tag, Tags::Spoiler);
  TuningManager::CustomPart& slot = tuning->customParts[3];
  ASSERT_NE(slot.defaultObject, nullptr);
  // The reference stays usable through the whole test because fitting a part only deactivates the
  // stock object.
  engine::GameObject& stock = *slot.defaultObject;
  // Counted before any swap. The hidden stock part still counts, so one fitted part must give
  // exactly one child more.
  const std::size_t stockChildren = LiveChildren(*body).size();
  // The second car of a race is on the other vehicle layer; a fitted part follows its car.
  Vehicles::SetObjectLayers(car(), "Vehicle 1", true);

  // No frame runs between these two calls, so the first instance is replaced in the same frame it
  // was made. Only the second may be left afterwards.
  tuning->SetCustomPart(kSpoilerPart, 1);
  tuning->SetCustomPart(kSpoilerPart, 2);
  EXPECT_EQ(slot.selected, 2);
  Frames(1);
  auto children = LiveChildren(*body);
  ASSERT_EQ(children.size(), stockChildren + 1);
  engine::GameObject* fitted = slot.currentInstance.get();
  ASSERT_NE(fitted, nullptr);
  EXPECT_EQ(children.back(), fitted);
  EXPECT_TRUE(StartsWith(fitted->name(), "spoiler_2")) << fitted->name();
  EXPECT_FALSE(stock.activeSelf());

  // Back to the first entry (the second is the designer's "no spoiler"): still one instance.
  tuning->SetCustomPart(kSpoilerPart, 1);
  Frames(1);
  children = LiveChildren(*body);
  ASSERT_EQ(children.size(), stockChildren + 1);
  fitted = slot.currentInstance.get();
  ASSERT_NE(fitted, nullptr);
  EXPECT_EQ(children.back(), fitted);
  EXPECT_TRUE(StartsWith(fitted->name(), "spoiler_1")) << fitted->name();
  EXPECT_FALSE(stock.activeSelf());
  // A part put under a scaled or moved parent could pick up a compensating scale; the fitted part
  // must keep a local scale of one.
  EXPECT_EQ(fitted->transform().localScale(), engine::Vector3::one());
  const int vehicle1 = engine::Layers::NameToLayer("Vehicle 1");
  // The new instance has to take the car's current secondary colour as well as its layer, since
  // its template knows neither.
  const Color secondary = tuning->colors[1].currentColor;
  ASSERT_EQ(tuning->colors[1].tag, Tags::SecondaryColor);
  for (auto* r : fitted->GetComponentsInChildren<engine::SpriteRenderer>()) {
    EXPECT_EQ(r->gameObject().layer(), vehicle1) << r->gameObject().name();
    EXPECT_EQ(r->sortingLayerName, "Vehicle 1");
  }
  auto panels = fitted->GetComponentsInChildren<ColorableObject>();
  ASSERT_FALSE(panels.empty());
  for (ColorableObject* p : panels) EXPECT_EQ(p->spriteRenderer()->color, secondary);

  tuning->SetCustomPart(kSpoilerPart, 0);
  Frames(1);
  EXPECT_EQ(LiveChildren(*body).size(), stockChildren);
  EXPECT_EQ(slot.currentInstance.get(), nullptr);
  // Checks the whole parent chain, not just the object's own flag, so the stock part is really
  // shown again.
  EXPECT_TRUE(stock.activeInHierarchy());
  EXPECT_EQ(slot.selected, 0);
}

// With no stock object to take a parent from, the part goes under the car's root instead of
// "Body".
TEST_F(HatchTuningTest, APartWithoutStockPartGoesUnderTheCarAtItsPlace) {
  // Moved away from the origin so that local and world placement differ. A part left at the world
  // origin would have the local position (-7, -2) and fail below.
  car().transform().SetPosition({7.0f, 2.0f, 0.0f});
  ASSERT_EQ(tuning->customParts[4].defaultObject, nullptr);
  tuning->SetCustomPart(kHoodScoopPart, 1);
  engine::GameObject* fitted = tuning->customParts[4].currentInstance.get();
  ASSERT_NE(fitted, nullptr);
  EXPECT_EQ(fitted->parent(), &car());
  EXPECT_NEAR(fitted->transform().localPosition().x, 0.0f, 1e-5);
  EXPECT_NEAR(fitted->transform().localPosition().y, 0.0f, 1e-5);
  tuning->SetCustomPart(kHoodScoopPart, 0);
  Frames(1);
  EXPECT_EQ(tuning->customParts[4].currentInstance.get(), nullptr);
  for (auto* child : LiveChildren(car())) EXPECT_FALSE(StartsWith(child->name(), "hood_scoop")) << child->name();
}

// Selection 2 is assets()[1], whose asset is cleared. Choosing it is a valid choice of "nothing":
// the earlier part goes, the stock part stays hidden and the selection is still recorded.
TEST_F(TuningFixture, AnEntryWithoutAnAssetLeavesTheSlotEmpty) {
  TuningManager* tuning = CodeCar();
  auto* stock = engine::GameObject::Create("stock_trunk", &tuning->transform());
  tuning->customParts.resize(1);
  tuning->customParts[0].tag = Tags::Trunk;
  tuning->customParts[0].defaultObject = stock;
  tuning->customParts[0].customObjects = PartList("trunks", 2, Tags::PrimaryColor);
  tuning->customParts[0].customObjects->assets()[1].asset = nullptr;
  Frames(1);
  // Fits a real part first, so the empty entry has something to remove.
  tuning->SetCustomPart(3, 1);
  tuning->SetCustomPart(3, 2);
  Frames(1);
  EXPECT_EQ(tuning->customParts[0].selected, 2);
  EXPECT_EQ(tuning->customParts[0].currentInstance.get(), nullptr);
  EXPECT_FALSE(stock->activeSelf());
  // The one child left is the hidden stock trunk, which shows that the first part is gone and
  // nothing replaced it.
  EXPECT_EQ(LiveChildren(tuning->gameObject()).size(), 1u);
}

// --- performance -----------------------------------------------------------------------------

struct PerformanceCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  Part part;
  // Last element of the upgrade list's path under the hatch's upgrades folder.
  const char* list;
  // Returns the component as a plain object pointer, so that one test body can compare identities
  // for every kind of component.
  std::function<const engine::Object*(Vehicles::Car::CarBehavior&)> fitted;
  std::function<int(const TuningManager::Performance&)> level;
};

// HatchTuningTest is already a GoogleTest fixture, so only the parameter interface is added.
class PerformanceTest : public HatchTuningTest, public ::testing::WithParamInterface<PerformanceCase> {};

// Levels count from 1: level k fits assets()[k - 1]. Levels above the list are clamped to the last
// entry, while zero and negative levels change nothing.
TEST_P(PerformanceTest, ALevelSwapsTheWholeComponentAndZeroKeepsIt) {
  const PerformanceCase& c = GetParam();
  auto list = engine.resources().Load<BuyableAssetsCollection>(std::string("Cars/Components/Upgrades/hatch/") + c.list);
  ASSERT_NE(list, nullptr);
  const int count = static_cast<int>(list->assets().size());
  // With three or more entries level 2 is not the last one, so the clamped call further down has
  // to change the component.
  ASSERT_GE(count, 3);
  Vehicles::Car::CarBehavior* carBehavior = tuning->carBehavior();
  ASSERT_NE(carBehavior, nullptr);
  const engine::Object* stock = c.fitted(*carBehavior);

  tuning->SetPerformancePart(c.part, 2);
  EXPECT_EQ(c.level(tuning->performance), 2);
  // The same pointer as in the list is expected: the car uses the shared asset itself, not a copy.
  EXPECT_EQ(c.fitted(*carBehavior), list->assets()[1].asset.get());
  EXPECT_NE(c.fitted(*carBehavior), stock);

  // Clamped to the list's length, so with 3 entries level 9 is stored as 3 and fits assets()[2].
  // The check needs a list of at most 9 entries.
  tuning->SetPerformancePart(c.part, 9);
  EXPECT_EQ(c.level(tuning->performance), count);
  const engine::Object* last = list->assets()[static_cast<std::size_t>(count - 1)].asset.get();
  EXPECT_EQ(c.fitted(*carBehavior), last);

  for (int keep : {0, -3}) {
    tuning->SetPerformancePart(c.part, keep);
    EXPECT_EQ(c.level(tuning->performance), count);
    EXPECT_EQ(c.fitted(*carBehavior), last);
  }
  const auto infos = tuning->GetPerformanceParts();
  // The infos are indexed by the enum's value, and the part stored in the entry is checked to
  // confirm it.
  const auto& info = infos[static_cast<std::size_t>(c.part)];
  EXPECT_EQ(info.part, c.part);
  EXPECT_EQ(info.count, count);
  EXPECT_EQ(info.selected, count);
  EXPECT_EQ(info.prices, list->GetPrices());
}

// Tyres are not among the cases because their effect is read from the wheels' friction, not from a
// component pointer on the car; the next test covers them.
INSTANTIATE_TEST_SUITE_P(
    Parts, PerformanceTest,
    ::testing::Values(
        PerformanceCase{"Motor", Part::Motor, "Motors", [](Vehicles::Car::CarBehavior& b) -> const engine::Object* { return b.motor.get(); },
                        [](const TuningManager::Performance& p) { return p.selectedMotor; }},
        PerformanceCase{"Transmission", Part::Transmission, "Transmissions",
                        [](Vehicles::Car::CarBehavior& b) -> const engine::Object* { return b.transmission.get(); },
                        [](const TuningManager::Performance& p) { return p.selectedTransmission; }},
        PerformanceCase{"Turbo", Part::Turbo, "Turbos", [](Vehicles::Car::CarBehavior& b) -> const engine::Object* { return b.turbo.get(); },
                        [](const TuningManager::Performance& p) { return p.selectedTurbo; }},
        PerformanceCase{"Nitro", Part::Nitro, "Nitros", [](Vehicles::Car::CarBehavior& b) -> const engine::Object* { return b.nitro.get(); },
                        [](const TuningManager::Performance& p) { return p.selectedNitro; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 99 is clamped to the last tyre, and the following level 0 must leave that tyre fitted. The
// motor must be the same object afterwards.
TEST_F(HatchTuningTest, TyreLevelsSetTheWheelsFriction) {
  auto list = engine.resources().Load<BuyableAssetsCollection>("Cars/Components/Upgrades/hatch/Tires");
  ASSERT_NE(list, nullptr);
  const auto tyres = list->assets();
  ASSERT_GE(tyres.size(), 2u);
  const std::size_t last = tyres.size() - 1;
  auto* motorBefore = tuning->carBehavior()->motor.get();
  tuning->SetPerformancePart(Part::Tires, 99);
  tuning->SetPerformancePart(Part::Tires, 0);
  EXPECT_EQ(tuning->performance.selectedTire, static_cast<int>(tyres.size()));
  const float friction = tyres[last].As<Vehicles::Car::Tire>()->friction;
  // Guards the test itself: if the first and last tyres had equal friction, fitting the wrong one
  // could go unnoticed.
  ASSERT_NE(friction, tyres[0].As<Vehicles::Car::Tire>()->friction);
  for (const auto& w : wheels->wheels) {
    ASSERT_NE(w.collider, nullptr);
    EXPECT_FLOAT_EQ(w.collider->friction(), friction);
  }
  EXPECT_EQ(tuning->carBehavior()->motor.get(), motorBefore);
}

// The list holds a motor and then a transmission, so level 1 is valid and level 2 has the wrong
// type for the slot. The failing call must throw before it stores the level or replaces the motor.
TEST_F(HatchTuningTest, AComponentOfTheWrongKindIsRefusedAndChangesNothing) {
  auto motors = ListOf("motors", {std::make_shared<Vehicles::Car::Motor>(), std::make_shared<Vehicles::Car::Transmission>()});
  tuning->performance.motors = motors;
  tuning->SetPerformancePart(Part::Motor, 1);
  const auto* first = tuning->carBehavior()->motor.get();
  EXPECT_EQ(first, motors->assets()[0].asset.get());
  EXPECT_NE(ErrorOf([&] { tuning->SetPerformancePart(Part::Motor, 2); }), "no error");
  EXPECT_EQ(tuning->performance.selectedMotor, 1);
  EXPECT_EQ(tuning->carBehavior()->motor.get(), first);
}

// --- colour slots ------------------------------------------------------------------------------

std::vector<Tags> TagsOf(const std::vector<TuningManager::VehicleColor*>& slots) {
  // Keeps the slots' order, so a comparison also checks the order in which active colours are
  // offered.
  std::vector<Tags> out;
  for (const auto* s : slots) out.push_back(s->tag);
  return out;
}

// A car with three colour slots, a painted body panel for the primary colour and a plain stripe
// for the secondary. The glass slot starts with no panel at all.
class ColourSlotsTest : public TuningFixture {
 protected:
  void SetUp() override {
    TuningFixture::SetUp();
    tuning = CodeCar({{Tags::PrimaryColor, {1, 0, 0, 1}}, {Tags::SecondaryColor, {0, 1, 0, 1}}, {Tags::Glasses, {0, 0, 1, 0.5f}}});
    painted = AddPaintable(tuning->gameObject(), "body", Tags::PrimaryColor, Tags::Body);
    secondary = AddPanel<ColorableObject>(tuning->gameObject(), "stripe", Tags::SecondaryColor);
    // The manager prepares itself in this frame while the body is still unpainted; the paint is
    // put on afterwards.
    Frames(1);
    painted->SetPaintedTexture(true);
  }
  TuningManager* tuning = nullptr;
  PaintableObject* painted = nullptr;
  ColorableObject* secondary = nullptr;
};

// A slot is active when at least one panel of its tag is not painted. The primary slot has only
// the painted body and the glass slot has no panel, which leaves the secondary slot alone.
TEST_F(ColourSlotsTest, ASlotWithOnlyPaintedPanelsIsNotActive) {
  EXPECT_EQ(TagsOf(tuning->GetColorsList()), std::vector<Tags>{Tags::SecondaryColor});
  // colorableObjects runs parallel to the active slots, not to colors, so its entry 0 is the
  // secondary slot here.
  ASSERT_EQ(tuning->colorableObjects.size(), 1u);
  EXPECT_EQ(tuning->colorableObjects[0], std::vector<ColorableObject*>{secondary});

  // A plain panel of the same tag keeps the slot; the painted panel still belongs to it.
  auto* plain = AddPanel<ColorableObject>(tuning->gameObject(), "bumper", Tags::PrimaryColor);
  // No frame runs after the panel is added: calling GetColorsList is what gathers the panels again
  // and refreshes colorableObjects.
  EXPECT_EQ(TagsOf(tuning->GetColorsList()), (std::vector<Tags>{Tags::PrimaryColor, Tags::SecondaryColor}));
  ASSERT_EQ(tuning->colorableObjects.size(), 2u);
  EXPECT_EQ(tuning->colorableObjects[0], (std::vector<ColorableObject*>{painted, plain}));

  // Colouring the slot colours the plain panel and only remembers the colour on the painted one.
  const Color blue{0.1f, 0.2f, 0.9f, 1.0f};
  // The index counts active slots. Index 0 is the primary colour only because the list was just
  // rebuilt; before that it was the secondary.
  tuning->SetVehicleColor(0, blue);
  EXPECT_EQ(tuning->colors[0].currentColor, blue);
  EXPECT_EQ(plain->spriteRenderer()->color, blue);
  // The sprite stays white so that the colour does not tint the painted texture.
  EXPECT_EQ(painted->spriteRenderer()->color, Color::white());
  EXPECT_EQ(painted->color(), blue);
}

// A hidden panel still keeps its slot, and removing the paint from the body brings the primary
// slot back, so all three slots become active.
TEST_F(ColourSlotsTest, AnInactiveOrUnpaintedPanelCounts) {
  auto* glass = AddPanel<ColorableObject>(tuning->gameObject(), "glass", Tags::Glasses);
  glass->gameObject().SetActive(false);
  painted->SetPaintedTexture(false);
  EXPECT_EQ(TagsOf(tuning->GetColorsList()), (std::vector<Tags>{Tags::PrimaryColor, Tags::SecondaryColor, Tags::Glasses}));
  EXPECT_EQ(tuning->colorableObjects[2], std::vector<ColorableObject*>{glass});
}

TEST_F(ColourSlotsTest, ColourIndicesOutOfTheActiveSlotsAreRefused) {
  // Builds the active list that the indices below are checked against. It holds one slot, so 0 is
  // the only valid index; 1 is refused although colors has an element 1.
  tuning->GetColorsList();
  for (int index : {-1, 1, 5}) {
    EXPECT_EQ(ErrorOf([&] { tuning->SetVehicleColor(index, Color(0.5f, 0.5f, 0.5f, 1)); }),
              "The \"colorIndex\" variable is out of length.")
        << index;
  }
  // The single active slot is the secondary one, so this is the colour a wrongly accepted index
  // would most likely have changed.
  EXPECT_EQ(tuning->colors[1].currentColor, Color(0, 1, 0, 1));
  // By tag, a slot that is not active is left alone without an error.
  tuning->SetVehicleColor(Tags::PrimaryColor, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(tuning->colors[0].currentColor, Color(1, 0, 0, 1));
}

// Both cars end up with no active slot, one because its panel's tag has no slot and one because it
// has no panels. GetColorsList then throws instead of returning an empty list.
TEST_F(TuningFixture, ACarWithoutColourablePanelsHasNoColoursList) {
  TuningManager* tuning = CodeCar({{Tags::PrimaryColor, {1, 0, 0, 1}}});
  AddPanel<ColorableObject>(tuning->gameObject(), "neon", Tags::Neon);  // no slot of its tag
  Frames(1);
  EXPECT_EQ(ErrorOf([&] { tuning->GetColorsList(); }), "Update the active colors before calling this method.");
  TuningManager* bare = CodeCar({{Tags::PrimaryColor, {1, 0, 0, 1}}});
  Frames(1);
  EXPECT_EQ(ErrorOf([&] { bare->GetColorsList(); }), "Update the active colors before calling this method.");
}

// --- bad indices -------------------------------------------------------------------------------

struct BadCall {
  const char* name;
  // Part index and selection, relative to the hatch's lists: `beyond` adds the list's length.
  int part;
  // Passed as it stands, or added to the part's number of choices when beyond is set.
  int selected;
  // Needs a part that is a real index into the parts list, since that entry's count is read.
  bool beyond;
  const char* message;
};

// Runs each bad call on a hatch that already has other choices made, then checks both the message
// and that nothing moved.
class BadIndexTest : public HatchTuningTest, public ::testing::WithParamInterface<BadCall> {};

TEST_P(BadIndexTest, FailsWithTheMessageAndChangesNoSelection) {
  const BadCall& c = GetParam();
  // Selections away from the defaults, so a change would show.
  tuning->SetCustomPart(0, 4);
  tuning->SetCustomPart(1, 2);
  tuning->SetCustomPart(2, 5);
  tuning->SetCustomPart(kSpoilerPart, 1);
  // A snapshot of every selection, compared entry by entry after the failing call.
  const auto before = tuning->GetPartsList();
  const Vector2 anchor0 = tuning->wheel0Joint->anchor();
  const int rimSize = wheels->rimSize();

  int part = c.part;
  // -2 stands for the first index after the last slot, which is known only once the car exists: 6
  // slots + 3 = 9. The value -1 is passed on unchanged.
  if (part == -2) part = static_cast<int>(tuning->customParts.size()) + 3;
  int selected = c.selected;
  // With k parts in the list the count is k + 1 and the valid selections are 0 to k, so an offset
  // of 0 already gives the first bad value.
  if (c.beyond) selected += before[static_cast<std::size_t>(part)].count;
  EXPECT_EQ(ErrorOf([&] { tuning->SetCustomPart(part, selected); }), c.message);

  const auto after = tuning->GetPartsList();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].selected, before[i].selected) << i;
  // The selections alone would not show a change applied before the error, so the joint anchor and
  // the rim size are checked as well.
  EXPECT_EQ(tuning->wheel0Joint->anchor(), anchor0);
  EXPECT_EQ(wheels->rimSize(), rimSize);
}

// The names given here appear in the test output; each row is one call that must be refused.
INSTANTIATE_TEST_SUITE_P(
    Calls, BadIndexTest,
    ::testing::Values(BadCall{"PartAfterTheLastSlot", -2, 0, false, kPartOutOfLength},
                      BadCall{"NegativePart", -1, 0, false, kPartOutOfLength},
                      BadCall{"NegativeSuspension", 0, -1, false, kNewObjOutOfLength},
                      BadCall{"NegativeWheelSet", 1, -1, false, kNewObjOutOfLength},
                      BadCall{"NegativeRimSize", 2, -1, false, kNewObjOutOfLength},
                      BadCall{"NegativePartChoice", kSpoilerPart, -1, false, kNewObjOutOfLength},
                      // Wheel sets count 0..n-1 (n itself is the no-change value), parts 0..n-1
                      // with the stock part included in n: one past is the first bad value.
                      BadCall{"WheelSetBeyondTheList", 1, 1, true, kNewObjOutOfLength},
                      BadCall{"PartBeyondTheList", kSpoilerPart, 0, true, kNewObjOutOfLength},
                      BadCall{"FirstSlotBeyondTheList", 3, 5, true, kNewObjOutOfLength}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A panel whose colour tag has no slot keeps the white of its picture: a shipped car must give
// every colourable panel (mirrors, handles, glass, rims) a colour of its own.
class ShippedCarColoursTest : public TuningFixture, public ::testing::WithParamInterface<const char*> {};

// Looks at the slots the car declares, not at the active ones, so a panel that happens to be
// painted is held to the same rule.
TEST_P(ShippedCarColoursTest, EveryColourablePanelHasASlotColour) {
  TuningManager* car = SpawnCar(GetParam());
  ASSERT_NE(car, nullptr);
  const auto panels = car->GetComponentsInChildren<ColorableObject>(true);
  // Without this a car with no panels found would pass, as the loop would check nothing.
  ASSERT_FALSE(panels.empty());
  for (ColorableObject* panel : panels) {
    const bool slot = std::any_of(car->colors.begin(), car->colors.end(),
                                  [&](const TuningManager::VehicleColor& c) { return c.tag == panel->colorTag; });
    EXPECT_TRUE(slot) << GetParam() << ": " << panel->gameObject().name() << " has colour tag "
                      << static_cast<int>(panel->colorTag) << " with no slot";
  }
}

// Each value is the folder name in the template path "Cars/<name>/Car". The cases have no name
// generator and are numbered from 0, which is why the failure text prints the car's name.
INSTANTIATE_TEST_SUITE_P(Cars, ShippedCarColoursTest,
                         ::testing::Values("hatch", "coupe", "sedan", "tuner", "muscle", "super"));

}  // namespace
