// The vehicle descriptions a car template is built from: sizes in the ranges the physics expects,
// every sprite present, every tag one of the game's save strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks the JSON descriptions of cars, motorbike, wheels, paint and icons against each other and
// against the files on disk. One routine goes through a whole vehicle and hands each panel and
// slot sprite to a second one, which checks file, tags and scale. The named tests choose the
// vehicles and add what is particular to them. The last one crosses over to the game's car
// templates and compares their engine clips with the descriptions.
const std::filesystem::path kAssets = DR_ASSETS_DIR;

// Tags outside this set fail the sprite and slot checks. The icon test also compares its list with
// the size of this set, so a new tag here needs an icon there too.
const std::set<std::string> kSaveStrings = {
    "body", "glasses", "front_bumper", "back_bumper", "side_skirt", "spoiler", "roof_scoop", "hood_scoop",
    "wheel_rim", "wheel_spinning_rim", "lights", "neon", "wheels", "suspensions", "primary_color",
    "secondary_color", "speakers", "details_01", "details_02", "motorbike_color", "trunk", "suspensions_angle",
    "details_03", "details_04", "rim_size", "fusca_trunk", "fusca_hood", "fusca_front_fender",
    "fusca_back_fender"};

// Throws on a missing or malformed file, which fails the test that asked for it.
nlohmann::json Load(const std::filesystem::path& rel) {
    std::ifstream f(kAssets / rel);
    if (!f) throw std::runtime_error("missing " + rel.string());
    return nlohmann::json::parse(f);
}

// `folder` is the vehicle's own folder, since sprite files are named relative to it; `where` only
// labels failures. The main tag is required, while the colour and paint tags are checked only if
// present.
void CheckSprite(const nlohmann::json& s, const std::filesystem::path& folder, double ppu, const std::string& where) {
    const std::string file = s.at("file");
    EXPECT_TRUE(std::filesystem::exists(kAssets / folder / file)) << where << ": " << file;
    EXPECT_TRUE(kSaveStrings.count(s.at("tag"))) << where << ": tag " << s.at("tag");
    if (s.contains("colorTag")) {
        EXPECT_TRUE(kSaveStrings.count(s.at("colorTag"))) << where << ": " << file;
    }
    if (s.contains("paintTag")) {
        EXPECT_TRUE(kSaveStrings.count(s.at("paintTag"))) << where << ": " << file;
        EXPECT_EQ(s.at("pivot"), nlohmann::json::array({0.5, 0.5})) << "the painter expects centred paintable panels";
    }
    // the world size and the pixel size agree with the pixels per unit
    EXPECT_NEAR(s.at("size")[0].get<double>() * ppu, s.at("pixels")[0].get<double>(), 1.0) << where << ": " << file;
    // One pixel of tolerance leaves room for rounding: at 100 pixels per unit a height of 0.254
    // gives 25.4 and agrees with a picture 25 pixels high.
    EXPECT_NEAR(s.at("size")[1].get<double>() * ppu, s.at("pixels")[1].get<double>(), 1.0) << where << ": " << file;
}

// Used for cars and motorbike alike, so everything but the length limits applies to both. A failed
// ASSERT leaves only this function; the calling test carries on.
void CheckVehicle(const std::filesystem::path& rel, double minLength, double maxLength) {
    const auto m = Load(rel);
    const auto folder = rel.parent_path();
    const std::string id = m.at("id");
    const double length = m.at("length");
    EXPECT_GE(length, minLength) << id;
    EXPECT_LE(length, maxLength) << id;
    const double ppu = m.at("pixelsPerUnit");
    const auto& w = m.at("wheels");
    const double r = w.at("radius");
    EXPECT_GE(r, 0.3) << id;
    EXPECT_LE(r, 0.36) << id;
    ASSERT_EQ(w.at("positions").size(), 2u) << id;
    EXPECT_LT(w.at("positions")[0][0].get<double>(), w.at("positions")[1][0].get<double>()) << id << ": rear first";
    // a wide rear tyre makes its wheel larger, modestly: the physics radius follows it
    const auto radii = w.value("radii", nlohmann::json::array({r, r}));
    ASSERT_EQ(radii.size(), 2u) << id;
    EXPECT_NEAR(radii[1].get<double>(), r, 1e-6) << id << ": the front wheel has the pictures' radius";
    EXPECT_GE(radii[0].get<double>(), r) << id;
    EXPECT_LE(radii[0].get<double>(), r * 1.1) << id;
    for (std::size_t i = 0; i < 2; ++i) {
        // The ground line is y = 0, so a wheel's centre must be exactly its own radius high, and a
        // larger rear wheel has to sit higher than the front one.
        EXPECT_NEAR(w.at("positions")[i][1].get<double>(), radii[i].get<double>(), 1e-6)
            << id << ": wheel " << i << " touches the ground line";
    }
    const auto& collider = m.at("collider").at("points");
    // Three points are the fewest that enclose an area.
    EXPECT_GE(collider.size(), 3u) << id;
    EXPECT_LE(collider.size(), 8u) << id;
    EXPECT_TRUE(std::filesystem::exists(kAssets / std::string(m.at("engineSound")))) << id;
    for (const auto& s : m.at("panels")) CheckSprite(s, folder, ppu, id);
    for (const auto& slot : m.at("slots")) {
        const std::string tag = slot.at("tag");
        EXPECT_TRUE(kSaveStrings.count(tag)) << id << ": slot " << tag;
        // The added one is the stock choice, counted even if stock is null, so a slot must list
        // between one and four options.
        const std::size_t choices = slot.at("options").size() + 1;
        EXPECT_GE(choices, 2u) << id << ": " << tag;
        EXPECT_LE(choices, 5u) << id << ": " << tag;
        // Null stock means the slot starts with no sprites of its own, so there is nothing to
        // check.
        if (!slot.at("stock").is_null()) {
            for (const auto& s : slot.at("stock").at("sprites")) CheckSprite(s, folder, ppu, id + "/" + tag);
        }
        for (const auto& o : slot.at("options")) {
            for (const auto& s : o.at("sprites")) CheckSprite(s, folder, ppu, id + "/" + tag);
        }
    }
}

TEST(VehicleManifest, SixCarsWithTheirSwappableParts) {
    const char* cars[] = {"hatch", "coupe", "sedan", "tuner", "muscle", "supercar"};
    // A set drops equal values, so six entries at the end prove that no two cars share a length.
    std::set<double> lengths;
    for (const char* car : cars) {
        const auto rel = std::filesystem::path("Sprites/Cars") / car / "car.json";
        CheckVehicle(rel, 3.7, 4.6);
        const auto m = Load(rel);
        std::set<std::string> slots;
        for (const auto& slot : m.at("slots")) slots.insert(slot.at("tag"));
        // These slots are the minimum for each car; further ones are allowed as long as their tags
        // are known.
        for (const char* needed : {"front_bumper", "back_bumper", "side_skirt", "spoiler", "hood_scoop"}) {
            EXPECT_TRUE(slots.count(needed)) << car << " has no " << needed << " slot";
        }
        lengths.insert(m.at("length").get<double>());
    }
    EXPECT_EQ(lengths.size(), 6u) << "each car has its own size";
}

TEST(VehicleManifest, Motorbike) {
    // The bike gets a shorter length range but the same wheel radius limits as the cars.
    CheckVehicle("Sprites/Motorbike/bike.json", 1.8, 2.4);
}

TEST(VehicleManifest, WheelsCoverEveryRimSize) {
    const auto w = Load("Sprites/Wheels/wheels.json");
    const auto& tires = w.at("tires");
    ASSERT_EQ(tires.size(), 7u);
    // Starting from zero also makes the first opening positive.
    double last = 0;
    for (std::size_t i = 0; i < tires.size(); ++i) {
        // The index fixes the rim size: seven tires run from 14 to 20 without a gap.
        EXPECT_EQ(tires[i].at("rimSize").get<int>(), static_cast<int>(14 + i));
        const double opening = tires[i].at("openingRadius");
        EXPECT_GT(opening, last) << "the opening grows with the rim";
        EXPECT_LT(opening, w.at("tireRadius").get<double>());
        last = opening;
        EXPECT_TRUE(std::filesystem::exists(kAssets / "Sprites/Wheels" / std::string(tires[i].at("sprite").at("file"))));
    }
    // Index 4 is size 18 (14 + 4), the size at which the rim radius is stated, so tire opening and
    // rim must meet there.
    EXPECT_NEAR(tires[4].at("openingRadius").get<double>(), w.at("rimRadiusAtSize18").get<double>(), 1e-6);
    const auto& rims = w.at("rims");
    EXPECT_GE(rims.size(), 5u);
    EXPECT_TRUE(std::any_of(rims.begin(), rims.end(), [](const auto& r) { return r.contains("spinner"); }));
}

TEST(VehicleManifest, PaintStampsAndIcons) {
    const auto p = Load("UI/Paint/paint.json");
    EXPECT_GE(p.at("decals").size(), 12u);
    EXPECT_GE(p.at("stickers").size(), 12u);
    EXPECT_GE(p.at("brushes").size(), 2u);
    const auto icons = Load("UI/Icons/icons.json");
    const auto& byTag = icons.at("groups").at("parts_by_tag_value");
    // Only the number of icons is compared with the tags; which icon belongs to which tag is not
    // checked.
    ASSERT_EQ(byTag.size(), kSaveStrings.size());
    for (const auto& f : byTag) EXPECT_TRUE(std::filesystem::exists(kAssets / "UI/Icons" / std::string(f))) << f;
}

// Every engine clip anywhere under a template's object tree.
void CollectEngineClips(const nlohmann::json& node, std::vector<std::string>& out) {
    // Both lists are optional in a node, and a missing one counts as empty, which also ends the
    // recursion at the leaves. Results are appended to `out`, so the caller passes an empty
    // vector.
    for (const auto& c : node.value("components", nlohmann::json::array())) {
        const std::string clip = c.value("clip", "");
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        if (clip.rfind("Sounds/Engines/", 0) == 0) out.push_back(clip);
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) CollectEngineClips(child, out);
}

// A car sounds like the engine its description names (the coupe once played the tuner's four).
TEST(VehicleManifest, EachCarTemplatePlaysTheEngineItsDescriptionNames) {
    // Each pair is the template's folder and the art folder; they differ only for the last car,
    // `super` and `supercar`.
    const std::pair<const char*, const char*> cars[] = {{"hatch", "hatch"}, {"coupe", "coupe"},   {"sedan", "sedan"},
                                                        {"tuner", "tuner"}, {"muscle", "muscle"}, {"super", "supercar"}};
    for (const auto& [tag, art] : cars) {
        const std::string named = Load(std::filesystem::path("Sprites/Cars") / art / "car.json").at("engineSound");
        // The stem of the named sound is the set's name: `Sounds/Engines/x.ogg` gives `x`, and the
        // template's clips must then begin with `Sounds/Engines/x_`. The underscore keeps a set
        // `xy` from passing as `x`.
        const std::string set = std::filesystem::path(named).stem().string();
        std::vector<std::string> clips;
        CollectEngineClips(Load(std::filesystem::path("Cars") / tag / "Car.json").at("root"), clips);
        // A template with no engine clips would pass the loop below unchecked, so an empty list is
        // a failure in itself.
        EXPECT_FALSE(clips.empty()) << tag;
        for (const auto& clip : clips) EXPECT_EQ(clip.rfind("Sounds/Engines/" + set + "_", 0), 0u) << tag << ": " << clip;
    }
}

}  // namespace
