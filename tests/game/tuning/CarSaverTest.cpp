// The car records on the scene: reading them from a car, applying them to one, the deferred
// application of the component, and the car's two files in the settings folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TuningFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Texture2D.h"
#include "vehicles/WheelsBehavior.h"
#include "vehicles/car/CarBehavior.h"

namespace {

using engine::Color;
using engine::LogCapture;
using engine::LogLevel;
using CarData = CarSaver::CarData;
using PerfData = CarSaver::CarPerformanceData;
using SPart = CarSaver::SCustomPart;
using SColour = CarSaver::SColorableObject;
using SPaint = CarSaver::SPaintableObject;
using Bytes = std::vector<std::uint8_t>;

// Makes one part entry. The tag can be null, as in P(nullptr, 3), which lets a test build an entry
// that names no slot.
std::shared_ptr<SPart> P(CarSaver::String tag, int selected) { return std::make_shared<SPart>(std::move(tag), selected); }

// Replaces the whole file. Truncation matters when the new content is shorter than the old, as in
// the damage cases: without it the old tail would stay behind the cut. Binary mode keeps byte
// values unchanged on platforms that translate line ends.
void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// A small picture with a different colour in every pixel, as PNG bytes.
Bytes Picture(std::uint8_t seed) {
  // Red steps by 40 per column and green by 90 per row. Seed 10 gives reds 10, 50, 90 and greens
  // 10, 100, so a flipped or shifted picture does not compare equal. Seeds above 165 would wrap
  // the green of the second row in its 8 bits.
  engine::Texture2D t(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      t.SetPixel32(x, y, {static_cast<std::uint8_t>(seed + 40 * x), static_cast<std::uint8_t>(seed + 90 * y), 200, 255});
  return t.EncodeToPNG();
}

// Compares two records entry by entry, in order. The arrays must be present in both records; an
// empty array passes but an absent one fails. The fatal assertions on presence and size come
// before the indexing, because they leave this helper at once and so keep the loops inside both
// arrays. They do not end the calling test. Textures are compared as stored bytes, not as decoded
// pixels.
void ExpectSameRecord(const CarData& a, const CarData& b) {
  ASSERT_TRUE(a.customParts && b.customParts);
  ASSERT_EQ(a.customParts->size(), b.customParts->size());
  for (std::size_t i = 0; i < a.customParts->size(); ++i) {
    EXPECT_EQ((*a.customParts)[i]->tag, (*b.customParts)[i]->tag) << i;
    EXPECT_EQ((*a.customParts)[i]->selected, (*b.customParts)[i]->selected) << i;
  }
  ASSERT_TRUE(a.colors && b.colors);
  ASSERT_EQ(a.colors->size(), b.colors->size());
  for (std::size_t i = 0; i < a.colors->size(); ++i) {
    EXPECT_EQ((*a.colors)[i]->tag, (*b.colors)[i]->tag) << i;
    EXPECT_EQ((*a.colors)[i]->ToColor(), (*b.colors)[i]->ToColor()) << i;
  }
  ASSERT_TRUE(a.textures && b.textures);
  ASSERT_EQ(a.textures->size(), b.textures->size());
  for (std::size_t i = 0; i < a.textures->size(); ++i) {
    EXPECT_EQ((*a.textures)[i]->tag, (*b.textures)[i]->tag) << i;
    ASSERT_TRUE((*a.textures)[i]->textureBytes && (*b.textures)[i]->textureBytes);
    EXPECT_EQ(*(*a.textures)[i]->textureBytes, *(*b.textures)[i]->textureBytes) << i;
  }
}

// Gives a test a spawned "hatch" car. The tests change it through TuningManager and read the
// result back through CarSaver's static functions, or apply a hand-made record and look at the
// manager. A fatal failure in SetUp keeps the test body from running, so the bodies use the
// pointer without checking it.
class CarSaverTest : public TuningFixture {
 protected:
  void SetUp() override {
    TuningFixture::SetUp();
    tuning = SpawnCar("hatch");
    ASSERT_NE(tuning, nullptr);
  }
  engine::GameObject& car() { return tuning->gameObject(); }
  TuningManager* tuning = nullptr;
};

// Separates an empty array from an absent one: with nothing painted, textures still holds a value,
// and that value has no entries. Parts and colours are written in the order of the manager's own
// lists, so index i means the same entry on both sides.
TEST_F(CarSaverTest, ARecordOfAnUnpaintedCarHasAnEmptyTexturesArray) {
  CarData data = CarSaver::GetCarData(car());
  ASSERT_TRUE(data.textures.has_value());
  EXPECT_TRUE(data.textures->empty());
  ASSERT_TRUE(data.customParts.has_value());
  const auto parts = tuning->GetPartsList();
  ASSERT_EQ(data.customParts->size(), parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ((*data.customParts)[i]->tag, VehicleTags::ToSaveString(parts[i].tag));
    EXPECT_EQ((*data.customParts)[i]->selected, parts[i].selected);
  }
  // Fixed values beside the loop above, which takes its expectations from the manager itself.
  // Entry 2 is the rim size, and the car starts with selection 2 there.
  EXPECT_EQ((*data.customParts)[2]->tag, "rim_size");
  EXPECT_EQ((*data.customParts)[2]->selected, 2);
  ASSERT_TRUE(data.colors.has_value());
  ASSERT_EQ(data.colors->size(), tuning->colors.size());
  EXPECT_EQ((*data.colors)[2]->tag, "glasses");
  EXPECT_EQ((*data.colors)[2]->ToColor(), tuning->colors[2].currentColor);
}

// Saves twice under one name and loads after each save. The suspension, index 0, goes from 6 to 2
// in between, so reading 2 at the end shows that the second save replaced the file's content.
TEST_F(CarSaverTest, SavedRecordsLoadBackAndTheLastSaveWins) {
  tuning->SetCustomPart(0, 6);
  tuning->SetCustomPart(3 + 3, 1);
  CarData first = CarSaver::GetCarData(car());
  // Capturing starts after the part changes and the reading of the record, so the single line
  // expected below belongs to the save.
  LogCapture log;
  EXPECT_TRUE(CarSaver::SaveCarData(first, "hatch"));
  const std::string path = (dataDir / "vehicle_hatch.veh").string();
  EXPECT_EQ(CarSaver::CarDataPath("hatch"), path);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
  EXPECT_EQ(log.lines()[0].message, "Car Data saved to: " + path);
  auto loaded = CarSaver::LoadCarData("hatch");
  ASSERT_NE(loaded, nullptr);
  ExpectSameRecord(*loaded, first);

  tuning->SetCustomPart(0, 2);
  CarData second = CarSaver::GetCarData(car());
  EXPECT_TRUE(CarSaver::SaveCarData(second, "hatch"));
  loaded = CarSaver::LoadCarData("hatch");
  ASSERT_NE(loaded, nullptr);
  ExpectSameRecord(*loaded, second);
  EXPECT_EQ((*loaded->customParts)[0]->selected, 2);

  // The performance file sits beside it and answers true.
  log.Clear();
  tuning->SetPerformancePart(TuningManager::PerformancePart::Turbo, 3);
  PerfData perf = CarSaver::GetCarPerformanceData(car());
  EXPECT_TRUE(CarSaver::SaveCarPerformanceData(perf, "hatch"));
  const std::string perfPath = (dataDir / "vehicle_hatch.pfm").string();
  // The count of one relies on the log having been cleared after the car saves above.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].message, "Car Performance Data saved to: " + perfPath);
  auto perfLoaded = CarSaver::LoadCarPerformanceData("hatch");
  ASSERT_NE(perfLoaded, nullptr);
  // Turbo was set to 3 and the motor was left alone, so the pair shows that the levels keep their
  // own places through the file.
  EXPECT_EQ(perfLoaded->selectedTurbo, 3);
  EXPECT_EQ(perfLoaded->selectedMotor, 0);
}

// Blocks the settings folder by putting a regular file at its path, so a save can neither create
// the folder nor write into it. The save reports this through its result, which tests as false and
// carries an error text, and writes nothing to the log.
TEST_F(CarSaverTest, ASaveIntoAFolderThatIsAFileFailsQuietly) {
  const std::string folder = GameSettings::Utils::settingsFolderPath();
  // Must hold before the next step: the folder deleted and blocked below has to be the one the
  // saver writes to.
  ASSERT_EQ(folder, dataDir.string());
  std::filesystem::remove_all(dataDir);
  WriteFile(dataDir.string(), {'x'});
  CarData data = CarSaver::GetCarData(car());
  PerfData perf = CarSaver::GetCarPerformanceData(car());
  LogCapture log;
  const auto saved = CarSaver::SaveCarData(data, "hatch");
  EXPECT_FALSE(saved);
  EXPECT_NE(saved.Error(), "");
  EXPECT_FALSE(CarSaver::SaveCarPerformanceData(perf, "hatch"));
  // The streamed message is evaluated when the check fails, and then there is at least one line,
  // so the index is valid.
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0].message;
  // The failed saves left the blocking file in place instead of clearing it away.
  EXPECT_TRUE(std::filesystem::is_regular_file(dataDir));

  // Once the folder can be made again, saving works.
  std::filesystem::remove(dataDir);
  // At this point nothing exists at the path, so the save has to create the folder itself before
  // writing the file.
  EXPECT_TRUE(CarSaver::SaveCarData(data, "hatch"));
  EXPECT_TRUE(CarSaver::SaveCarPerformanceData(perf, "hatch"));
}

// Puts the entries that match nothing in front of the good ones: an unknown tag, a tag in the
// wrong case, a null tag, a null entry and an empty tag. If one of them ended the loop, the
// suspension, spoiler and rim size after them would keep their old selections. Skipping also logs
// no error, unlike a known tag with a bad selection.
TEST_F(CarSaverTest, UnknownTagsAreSkippedAndTheRestApplies) {
  CarData data;
  data.customParts = std::vector<std::shared_ptr<SPart>>{
      P("not_a_slot", 1), P("Spoiler", 2), P(nullptr, 3), nullptr, P("", 1),
      P("suspensions", 4), P("spoiler", 1), P("rim_size", 6)};
  data.colors = std::vector<std::shared_ptr<SColour>>{std::make_shared<SColour>("PRIMARY_COLOR", Color(0, 0, 0, 1)),
                                                      std::make_shared<SColour>("secondary_color", Color(0.5f, 0.1f, 0.1f, 1))};
  LogCapture log;
  CarSaver::ApplyDataToCar(&car(), &data);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(tuning->selectedSuspension, 4);
  EXPECT_EQ(tuning->customParts[3].selected, 1);
  EXPECT_EQ(tuning->selectedRimSize, 6);
  // Selection 6 has to reach the wheels as well as the manager's own field; for this car it means
  // a rim size of 20.
  EXPECT_EQ(tuning->wheelsBehavior()->rimSize(), 20);
  // "PRIMARY_COLOR" in capitals matches no colour, so its black is dropped; tags are compared with
  // case.
  EXPECT_EQ(tuning->colors[0].currentColor, Color(0.95f, 0.78f, 0.16f, 1));  // designer colour kept
  EXPECT_EQ(tuning->colors[1].currentColor, Color(0.5f, 0.1f, 0.1f, 1));
  // The spoiler instance belongs to the part selected by this same record, so its colourable
  // pieces must end up with the record's secondary colour, not the one the car had before.
  for (auto* p : tuning->customParts[3].currentInstance->GetComponentsInChildren<ColorableObject>())
    EXPECT_EQ(p->spriteRenderer()->color, Color(0.5f, 0.1f, 0.1f, 1));
}

// One stored selection that its slot cannot accept. The name becomes the test's suffix, and the
// message is the text looked for among the logged errors.
struct BadEntry {
  const char* name;
  const char* tag;
  int selected;
  const char* message;
};

class BadStoredSelectionTest : public CarSaverTest, public ::testing::WithParamInterface<BadEntry> {};

// The bad entry stands between two good ones. The suspension before it is applied and stays at 3.
// The rim size after it keeps its starting 2, not 5, and the colours are not reached either. A bad
// selection thus leaves a partly applied record: nothing is rolled back, and the exception or
// failure does not reach the caller.
TEST_P(BadStoredSelectionTest, StopsTheRecordThereWithTheErrorLogged) {
  CarData data;
  data.customParts = std::vector<std::shared_ptr<SPart>>{P("suspensions", 3), P(GetParam().tag, GetParam().selected), P("rim_size", 5)};
  data.colors = std::vector<std::shared_ptr<SColour>>{std::make_shared<SColour>("primary_color", Color(1, 0, 0, 1))};
  // Read before the record is applied, since the check at the end needs the car's earlier colour
  // and not the red in the record.
  const Color primary = tuning->colors[0].currentColor;
  LogCapture log;
  CarSaver::ApplyDataToCar(&car(), &data);
  EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().message)) << log.lines().size();
  EXPECT_EQ(tuning->selectedSuspension, 3);
  EXPECT_EQ(tuning->customParts[3].selected, 0);
  EXPECT_EQ(tuning->wheels.selected, 0);
  EXPECT_EQ(tuning->selectedRimSize, 2);
  EXPECT_EQ(tuning->colors[0].currentColor, primary);
}

// Parts and wheel sets share one range message, also for a negative index. The suspension is
// looked up in a table and reports its bounds in other words, so its case looks for a different
// text.
INSTANTIATE_TEST_SUITE_P(Entries, BadStoredSelectionTest,
                         ::testing::Values(BadEntry{"PartBeyondItsList", "spoiler", 9, "\"newObj\" is out of length."},
                                           BadEntry{"WheelSetBeyondItsList", "wheels", 8, "\"newObj\" is out of length."},
                                           BadEntry{"NegativePart", "spoiler", -1, "\"newObj\" is out of length."},
                                           BadEntry{"SuspensionBeyondItsTable", "suspensions", 11, "outside the bounds"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Levels of zero and below must leave the car as it is. The addresses of the four performance
// objects are kept first, because an unchanged address shows that the object was not swapped for
// another. Tires have no such object here, so the friction of the first wheel's collider stands in
// for them.
TEST_F(CarSaverTest, PerformanceLevelsOfZeroChangeNothing) {
  auto* behaviour = tuning->carBehavior();
  const auto* motor = behaviour->motor.get();
  const auto* transmission = behaviour->transmission.get();
  const auto* turbo = behaviour->turbo.get();
  const auto* nitro = behaviour->nitro.get();
  const float friction = tuning->wheelsBehavior()->wheels[0].collider->friction();
  for (int level : {0, -2}) {
    // The values fill motor, transmission, turbo, nitro and tire in that order.
    PerfData none{level, level, level, level, level};
    CarSaver::ApplyPerformanceDataToCar(&car(), &none);
    EXPECT_EQ(behaviour->motor.get(), motor);
    EXPECT_EQ(behaviour->transmission.get(), transmission);
    EXPECT_EQ(behaviour->turbo.get(), turbo);
    EXPECT_EQ(behaviour->nitro.get(), nitro);
    EXPECT_EQ(tuning->wheelsBehavior()->wheels[0].collider->friction(), friction);
    const PerfData read = CarSaver::GetCarPerformanceData(car());
    EXPECT_EQ(read.selectedMotor + read.selectedTransmission + read.selectedTurbo + read.selectedNitro + read.selectedTire, 0);
  }
  // Mostly different levels, so that a mix-up shows: motor 2, transmission 1, turbo 3, nitro 4,
  // tire 2. Reading them back must give the same level in the same field.
  PerfData some{2, 1, 3, 4, 2};
  CarSaver::ApplyPerformanceDataToCar(&car(), &some);
  const PerfData read = CarSaver::GetCarPerformanceData(car());
  EXPECT_EQ(read.selectedMotor, 2);
  EXPECT_EQ(read.selectedTransmission, 1);
  EXPECT_EQ(read.selectedTurbo, 3);
  EXPECT_EQ(read.selectedNitro, 4);
  EXPECT_EQ(read.selectedTire, 2);
  // Level 2 installs another motor object, so a pointer to the motor taken before applying a
  // record must not be used afterwards.
  EXPECT_NE(behaviour->motor.get(), motor);
}

// The car and the record may each be null, and the calls then return without touching anything.
// The record asks for suspension 3, so the 0 read below shows that it was not applied.
TEST_F(CarSaverTest, MissingCarOrRecordIsANoOp) {
  CarData data;
  data.customParts = std::vector<std::shared_ptr<SPart>>{P("suspensions", 3)};
  CarSaver::ApplyDataToCar(nullptr, &data);
  CarSaver::ApplyDataToCar(&car(), nullptr);
  CarSaver::UpdateCarData(&car(), nullptr);
  CarSaver::ApplyPerformanceDataToCar(&car(), nullptr);
  EXPECT_EQ(tuning->selectedSuspension, 0);
  // A record with every array null applies nothing either.
  CarData empty;
  CarSaver::ApplyDataToCar(&car(), &empty);
  EXPECT_EQ(tuning->selectedSuspension, 0);
}

// --- painted panels ----------------------------------------------------------------------------

class PaintedPanelsTest : public TuningFixture, public ::testing::WithParamInterface<int> {};

// The parameter is the position at which the matching entry is inserted among two that match no
// panel, so the search must not depend on the entry being first or last. The three panels share a
// colour tag and differ in their paint tag, which is the one that decides.
TEST_P(PaintedPanelsTest, ATextureGoesToThePanelOfItsTagOnly) {
  const Color primary{0.3f, 0.6f, 0.9f, 1.0f};
  TuningManager* tuning = CodeCar({{Tags::PrimaryColor, primary}});
  PaintableObject* panels[3] = {AddPaintable(tuning->gameObject(), "hood", Tags::PrimaryColor, Tags::FuscaHood),
                                AddPaintable(tuning->gameObject(), "trunk", Tags::PrimaryColor, Tags::Trunk),
                                AddPaintable(tuning->gameObject(), "body", Tags::PrimaryColor, Tags::Body)};
  Frames(1);
  const Bytes picture = Picture(10);
  // Neither entry fits: no panel carries "spoiler", and "Trunk" differs in case. Their pictures
  // use seeds 70 and 90 against 10 for the right one, so a wrong match would show in the pixels.
  std::vector<std::shared_ptr<SPaint>> textures = {
      std::make_shared<SPaint>("spoiler", std::make_shared<const Bytes>(Picture(70))),
      std::make_shared<SPaint>("Trunk", std::make_shared<const Bytes>(Picture(90)))};
  textures.insert(textures.begin() + GetParam(), std::make_shared<SPaint>("trunk", std::make_shared<const Bytes>(picture)));
  CarData data;
  data.textures = textures;
  CarSaver::ApplyDataToCar(&tuning->gameObject(), &data);

  // The hood and the body keep the primary colour and have no texture.
  for (int i : {0, 2}) {
    EXPECT_FALSE(panels[i]->paintedTexture()) << i;
    EXPECT_EQ(panels[i]->texture(), nullptr) << i;
    EXPECT_EQ(panels[i]->spriteRenderer()->color, primary) << i;
  }
  ASSERT_TRUE(panels[1]->paintedTexture());
  const auto& texture = panels[1]->texture();
  ASSERT_NE(texture, nullptr);
  // Painting turns the sprite from the primary colour to white, and the renderer's property block
  // gets the very texture object that the panel holds.
  EXPECT_EQ(panels[1]->spriteRenderer()->color, Color::white());
  EXPECT_EQ(panels[1]->spriteRenderer()->propertyBlock().GetTexture(PaintableObject::kPaintTexProperty), texture);
  // Decoding the same bytes separately gives the pixels to expect, so the check covers the picture
  // and not just its 3 x 2 size.
  engine::Texture2D expected;
  ASSERT_TRUE(expected.LoadImage(picture));
  EXPECT_EQ(texture->width(), 3);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(texture->GetPixels32(), expected.GetPixels32());

  // Read back from the car, the record holds that one panel with the same picture.
  CarData back = CarSaver::GetCarData(tuning->gameObject());
  ASSERT_TRUE(back.textures.has_value());
  // One entry from three panels: an unpainted panel adds nothing to the record.
  ASSERT_EQ(back.textures->size(), 1u);
  EXPECT_EQ((*back.textures)[0]->tag, "trunk");
  engine::Texture2D decoded;
  // Compares decoded pixels, so the test does not need the encoder to produce the same bytes as
  // the original picture.
  ASSERT_TRUE(decoded.LoadImage(*(*back.textures)[0]->textureBytes));
  EXPECT_EQ(decoded.GetPixels32(), expected.GetPixels32());
}

// Before both entries that match nothing, between them, and after them.
INSTANTIATE_TEST_SUITE_P(EntryPositions, PaintedPanelsTest, ::testing::Values(0, 1, 2));

// Both panels carry the body tag. The one added first takes the picture and the search ends there,
// so the second stays unpainted and without a texture.
TEST_F(TuningFixture, OfTwoPanelsWithOneTagTheFirstIsPainted) {
  TuningManager* tuning = CodeCar({{Tags::PrimaryColor, {1, 0, 0, 1}}});
  AddPanel<ColorableObject>(tuning->gameObject(), "stripe", Tags::PrimaryColor);
  PaintableObject* first = AddPaintable(tuning->gameObject(), "left", Tags::PrimaryColor, Tags::Body);
  PaintableObject* second = AddPaintable(tuning->gameObject(), "right", Tags::PrimaryColor, Tags::Body);
  Frames(1);
  CarData data;
  data.textures = std::vector<std::shared_ptr<SPaint>>{std::make_shared<SPaint>("body", std::make_shared<const Bytes>(Picture(5)))};
  CarSaver::ApplyDataToCar(&tuning->gameObject(), &data);
  EXPECT_TRUE(first->paintedTexture());
  EXPECT_FALSE(second->paintedTexture());
  EXPECT_EQ(second->texture(), nullptr);
}

// Three bytes that are no picture still give the panel a texture object and the painted mark; the
// failed decode shows as a width of 0. The second entry has the same tag and null bytes, and it
// must neither crash nor undo that. Code that reads a painted panel therefore cannot assume a
// texture with pixels.
TEST_F(TuningFixture, BrokenPictureBytesStillMarkThePanelPainted) {
  TuningManager* tuning = CodeCar({{Tags::PrimaryColor, {1, 0, 0, 1}}});
  AddPanel<ColorableObject>(tuning->gameObject(), "stripe", Tags::PrimaryColor);
  PaintableObject* body = AddPaintable(tuning->gameObject(), "body", Tags::PrimaryColor, Tags::Body);
  Frames(1);
  CarData data;
  data.textures = std::vector<std::shared_ptr<SPaint>>{std::make_shared<SPaint>("body", std::make_shared<const Bytes>(Bytes{1, 2, 3})),
                                                       std::make_shared<SPaint>("body", nullptr)};
  LogCapture log;
  CarSaver::ApplyDataToCar(&tuning->gameObject(), &data);
  EXPECT_TRUE(body->paintedTexture());
  ASSERT_NE(body->texture(), nullptr);
  EXPECT_EQ(body->texture()->width(), 0);
}

// --- the component -----------------------------------------------------------------------------

struct DeferCase {
  // Number of the frame, counted from 1, on which the component applies its record.
  int framesBeforeLoad;
  int appliedOnFrame;  // 0: never
};

class DeferredApplyTest : public TuningFixture, public ::testing::WithParamInterface<DeferCase> {};

// Sets the record before the first frame, then steps one frame at a time. With a value of 2, frame
// 1 still reads 0, frame 2 reads 5 and the test changes it to 1, and frames 3 and 4 must keep the
// 1.
TEST_P(DeferredApplyTest, TheRecordIsAppliedOnItsFrameOnce) {
  const DeferCase& c = GetParam();
  engine::GameObject* go = InstantiateCar("hatch");
  ASSERT_NE(go, nullptr);
  auto* saver = go->GetComponent<CarSaver>();
  auto* tuning = go->GetComponent<TuningManager>();
  ASSERT_NE(saver, nullptr);
  EXPECT_EQ(saver->framesBeforeLoad, 2);  // as the template sets it
  // The case with 2 leaves the field alone, so it runs on the template's own value.
  if (c.framesBeforeLoad != 2) saver->framesBeforeLoad = c.framesBeforeLoad;
  auto data = std::make_shared<CarData>();
  data->customParts = std::vector<std::shared_ptr<SPart>>{P("suspensions", 5)};
  saver->carData = data;
  // Four frames go one past the latest case, which leaves room for a second application to show.
  for (int frame = 1; frame <= 4; ++frame) {
    Frames(1);
    if (frame < c.appliedOnFrame) {
      EXPECT_EQ(tuning->selectedSuspension, 0) << "frame " << frame;
    } else if (frame == c.appliedOnFrame) {
      EXPECT_EQ(tuning->selectedSuspension, 5) << "frame " << frame;
      tuning->SetCustomPart(0, 1);  // a later change must not be undone by a second application
    } else {
      EXPECT_EQ(tuning->selectedSuspension, 1) << "frame " << frame;
    }
  }
  // The counter stops at the limit: with a limit of 1 it still reads 1 after four frames.
  EXPECT_EQ(saver->frames, c.framesBeforeLoad);
}

INSTANTIATE_TEST_SUITE_P(Frames, DeferredApplyTest, ::testing::Values(DeferCase{1, 1}, DeferCase{2, 2}, DeferCase{3, 3}));

// The counter reaches 2 during the first three frames with no record present, and the chance to
// apply is then used up. A record assigned later is ignored, so carData has to be set before the
// frame given by framesBeforeLoad.
TEST_F(TuningFixture, WithoutARecordTheComponentStopsCounting) {
  engine::GameObject* go = InstantiateCar("hatch");
  ASSERT_NE(go, nullptr);
  auto* saver = go->GetComponent<CarSaver>();
  auto* tuning = go->GetComponent<TuningManager>();
  Frames(3);
  EXPECT_EQ(saver->frames, 2);
  auto data = std::make_shared<CarData>();
  data->customParts = std::vector<std::shared_ptr<SPart>>{P("suspensions", 5)};
  saver->carData = data;
  Frames(3);
  EXPECT_EQ(saver->frames, 2);
  EXPECT_EQ(tuning->selectedSuspension, 0);
}

// --- bad files ---------------------------------------------------------------------------------

TEST_F(CarSaverTest, AVehicleFileHoldingPerformanceDataIsRefusedWithALogLine) {
  // Each kind of file is well formed but sits under the other kind's name, so the refusal must
  // come from the type of the stored object and not from damage.
  PerfData perf{1, 2, 3, 4, 1};
  ASSERT_TRUE(CarSaver::SaveCarPerformanceData(perf, "hatch"));
  // copy_file throws when its target exists. No vehicle file has been saved as "hatch" here, and
  // the opposite direction uses a second name for the same reason.
  std::filesystem::copy_file(CarSaver::CarPerformanceDataPath("hatch"), CarSaver::CarDataPath("hatch"));
  ASSERT_TRUE(CarSaver::SaveCarData(CarSaver::GetCarData(car()), "hatch_other"));
  std::filesystem::copy_file(CarSaver::CarDataPath("hatch_other"), CarSaver::CarPerformanceDataPath("hatch_other"));
  LogCapture log;
  EXPECT_EQ(CarSaver::LoadCarData("hatch"), nullptr);
  // The counts run on across both loads: one error from the first and one more from the second.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(CarSaver::LoadCarPerformanceData("hatch_other"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  // The right files still load.
  EXPECT_NE(CarSaver::LoadCarPerformanceData("hatch"), nullptr);
  EXPECT_NE(CarSaver::LoadCarData("hatch_other"), nullptr);
}

// A way to spoil a file: the function gets the good bytes and returns those to write in their
// place.
struct DamageCase {
  const char* name;
  std::function<Bytes(const Bytes&)> damage;
};

class DamagedFileTest : public CarSaverTest, public ::testing::WithParamInterface<DamageCase> {};

// Applies one kind of damage to both the car file and the performance file. The loaders answer
// with null, while OpenObject, which they leave to callers wanting the detail, returns a failed
// result with a reason.
TEST_P(DamagedFileTest, GivesNoRecord) {
  tuning->SetCustomPart(0, 3);
  ASSERT_TRUE(CarSaver::SaveCarData(CarSaver::GetCarData(car()), "hatch"));
  ASSERT_TRUE(CarSaver::SaveCarPerformanceData(PerfData{1, 1, 1, 1, 1}, "hatch"));
  for (const std::string& path : {CarSaver::CarDataPath("hatch"), CarSaver::CarPerformanceDataPath("hatch")}) {
    std::ifstream in(path, std::ios::binary);
    const Bytes good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Makes sure the 17-byte cut below really removes something from the file and stays inside its
    // bytes.
    ASSERT_GT(good.size(), 20u);
    WriteFile(path, GetParam().damage(good));
  }
  EXPECT_EQ(CarSaver::LoadCarData("hatch"), nullptr);
  EXPECT_EQ(CarSaver::LoadCarPerformanceData("hatch"), nullptr);
  const auto opened = CarSaver::OpenObject(CarSaver::CarDataPath("hatch"));
  EXPECT_FALSE(opened);
  EXPECT_NE(opened.Error(), "");  // the reason is there for a caller that shows it
}

// The cuts range from nothing left to a single missing byte, so the end of the stream is needed
// for a load to succeed. The text case is readable JSON with a fitting field name and must still
// be refused, because the files are binary.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedFileTest,
    ::testing::Values(DamageCase{"Empty", [](const Bytes&) { return Bytes{}; }},
                      DamageCase{"Half", [](const Bytes& b) { return Bytes(b.begin(), b.begin() + static_cast<long>(b.size() / 2)); }},
                      DamageCase{"OneByteShort", [](const Bytes& b) { return Bytes(b.begin(), b.end() - 1); }},
                      DamageCase{"Text", [](const Bytes&) {
                                   const std::string s = "{\"customParts\": []}";
                                   return Bytes(s.begin(), s.end());
                                 }},
                      DamageCase{"HeaderOnly", [](const Bytes& b) { return Bytes(b.begin(), b.begin() + 17); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the two ends of a file's life: before a save both loaders give null, and a complete
// record followed by foreign bytes loads as if they were not there. Reading stops at the stream's
// own end, which is why an extra tail is harmless while one missing byte is not.
TEST_F(CarSaverTest, BytesAfterTheEndOfTheStreamAreIgnoredAndAbsentFilesGiveNothing) {
  EXPECT_EQ(CarSaver::LoadCarData("hatch"), nullptr);
  EXPECT_EQ(CarSaver::LoadCarPerformanceData("hatch"), nullptr);
  tuning->SetCustomPart(0, 3);
  const CarData data = CarSaver::GetCarData(car());
  ASSERT_TRUE(CarSaver::SaveCarData(data, "hatch"));
  // Four bytes are added behind the serialized record, and the result replaces the file just
  // saved.
  Bytes bytes = CarSaver::SerializeObject(data);
  bytes.insert(bytes.end(), {0xde, 0xad, 0xbe, 0xef});
  WriteFile(CarSaver::CarDataPath("hatch"), bytes);
  auto loaded = CarSaver::LoadCarData("hatch");
  ASSERT_NE(loaded, nullptr);
  ExpectSameRecord(*loaded, data);
}

}  // namespace
