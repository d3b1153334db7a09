// The drivetrain assets: defaults, gear ratios and reading them from data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "GameSetup.h"
#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "vehicles/car/Clutch.h"
#include "vehicles/car/Differencial.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Nitro.h"
#include "vehicles/car/Tire.h"
#include "vehicles/car/Transmission.h"
#include "vehicles/car/Turbo.h"

using namespace Vehicles::Car;

namespace {

// Checks the drivetrain parts on their own, without a car or physics: first the values they hold
// when default-constructed, then the same types read from JSON. The plain tests build a part
// directly and call its lookup methods, so gear ratios and torque can be worked out by hand. The
// data tests write small JSON files to a temporary folder, load them by name through the engine's
// resources and compare the fields. Their second half feeds in unusable values, which must lead to
// warnings and usable parts, not to errors.
std::string GearError(const Transmission& t, int gear) {
  try {
    t.GetGearRelation(gear);
  } catch (const std::out_of_range& e) {
    // Only out_of_range is caught, so another exception type escapes and fails the calling test.
    return e.what();
  }
  // Reached when the lookup accepts the gear; the text can't equal the expected message, so the
  // comparison fails readably.
  return "no error";
}

TEST(TransmissionTest, GearRelations) {
  const Transmission t;
  ASSERT_EQ(t.gearsCount(), 5);
  // Gear -1 reads the reverse ratio, 0 is neutral with ratio 0, and gear n from 1 up reads entry n
  // - 1 of the relations.
  const std::pair<int, float> cases[] = {{-1, 3.17f}, {0, 0.0f}, {1, 3.45f}, {2, 1.94f}, {5, 0.80f}};
  for (auto [gear, ratio] : cases) EXPECT_FLOAT_EQ(t.GetGearRelation(gear), ratio) << "gear " << gear;
  // 6 and -2 lie just outside the valid range -1..5; the quotes are part of the message.
  for (int bad : {6, -2, 100, -100}) EXPECT_EQ(GearError(t, bad), "\"gear\" is out of length.") << bad;

  // The upper limit follows the list's length: with six relations gear 6 is valid and 7 is the
  // first refused.
  Transmission six;
  six.relations = {3.1f, 2.1f, 1.5f, 1.2f, 1.0f, 0.8f};
  six.reverseRelation = 2.9f;
  EXPECT_EQ(six.gearsCount(), 6);
  EXPECT_FLOAT_EQ(six.GetGearRelation(six.gearsCount()), 0.8f);
  EXPECT_FLOAT_EQ(six.GetGearRelation(-1), 2.9f);
  EXPECT_EQ(GearError(six, 7), "\"gear\" is out of length.");
}

TEST(MotorTest, DefaultMotorAt2600RpmGives320) {
  const Motor m;
  EXPECT_NEAR(m.torqueCurve.Evaluate(0.4f), 0.8f, 1e-6f);
  // Torque is the curve at rpm / maxRpm times maxTorque: 2600 / 6500 = 0.4, the curve gives 0.8,
  // and 0.8 * 400 = 320.
  EXPECT_NEAR(m.GetCurveTorque(2600.0f), 320.0f, 1e-3f);
  EXPECT_NEAR(m.GetCurveTorque(5200.0f), 400.0f, 1e-3f);
  EXPECT_NEAR(m.GetCurveTorque(0.0f), 40.0f, 1e-3f);
  EXPECT_NEAR(m.GetCurveTorque(9000.0f), 240.0f, 1e-3f);  // beyond maxRpm the curve's end
}

TEST(DrivetrainDefaults, EveryComponentStartsWithItsDesignerDefaults) {
  const Motor m;
  EXPECT_EQ(m.minRpm, 1000);
  EXPECT_EQ(m.maxRpm, 6500);
  EXPECT_FLOAT_EQ(m.rpmLerp, 0.3f);
  EXPECT_FLOAT_EQ(m.idlingTorque, 10.0f);
  EXPECT_FLOAT_EQ(m.maxTorque, 400.0f);
  EXPECT_TRUE(m.electronicInjection);
  EXPECT_FLOAT_EQ(m.randomFactor, 0.05f);
  EXPECT_FLOAT_EQ(m.crankshaftMass, 2.0f);
  EXPECT_FLOAT_EQ(m.angularDrag, 3.0f);
  EXPECT_EQ(m.levelPoints, 0);
  ASSERT_EQ(m.brakeCurve.length(), 2);
  for (const auto& k : m.brakeCurve.keys()) {
    EXPECT_FLOAT_EQ(k.inTangent, 1.0471976f);
    EXPECT_FLOAT_EQ(k.outTangent, -1.0471976f);
  }
  EXPECT_FLOAT_EQ(m.brakeCurve.keys()[1].value, 0.5f);

  const Clutch c;
  EXPECT_FLOAT_EQ(c.lerp, 0.3f);
  EXPECT_FLOAT_EQ(c.frictionCurve.Evaluate(0.8f), 0.9f);
  EXPECT_FLOAT_EQ(c.frictionCurve.Evaluate(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(c.frictionCurve.Evaluate(0.0f), 0.0f);

  const Transmission t;
  EXPECT_FLOAT_EQ(t.shiftingDuration, 1.0f);
  EXPECT_FLOAT_EQ(Differencial().relation, 4.11f);

  const Turbo turbo;
  EXPECT_FLOAT_EQ(turbo.maxTorque, 100.0f);
  ASSERT_EQ(turbo.torqueCurve.length(), 2);
  EXPECT_FLOAT_EQ(turbo.torqueCurve.Evaluate(1.0f), 0.5f);
  EXPECT_FLOAT_EQ(turbo.torqueCurve.keys()[0].outTangent, -1.0471976f);
  EXPECT_FLOAT_EQ(turbo.torqueCurve.keys()[1].inTangent, 1.0471976f);

  EXPECT_FLOAT_EQ(Nitro().extraTorque, 0.15f);
  EXPECT_FLOAT_EQ(Nitro().duration, 4.0f);
  EXPECT_FLOAT_EQ(Tire().friction, 0.8f);
}

class DrivetrainDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::SetUpGame(engine, {}, game::Languages::Unloaded);
    engine.resources().SetRoot(dir);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before a Load
  // reads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".json")) << text; }

  const test::TempFolder tmp{"drivetrain"};
  // Initialised from tmp, so it must stay declared after it.
  const std::filesystem::path dir = tmp.path();
  engine::Engine engine;
};

TEST_F(DrivetrainDataTest, EachTypeNameMakesItsComponent) {
  Write("m", R"({"type": "Motor", "maxRpm": 7000, "torqueCurve": [[0, 0.2], [1, 1]], "levelPoints": 3})");
  Write("c", R"({"type": "Clutch", "lerp": 0.2})");
  Write("t", R"({"type": "Transmission", "relations": [3, 2, 1], "reverseRelation": 3.3, "shiftingDuration": 0.5})");
  Write("d", R"({"type": "Differencial", "relation": 3.7})");
  Write("b", R"({"type": "Turbo", "maxTorque": 150, "torqueCurve": [[0, 0, 0, 0], [1, 1, 0, 0]]})");
  Write("n", R"({"type": "Nitro", "extraTorque": 0.3, "duration": 6})");
  Write("y", R"({"type": "Tire", "friction": 1.1})");
  auto& r = engine.resources();
  auto m = r.Load<Motor>("m");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->maxRpm, 7000);
  EXPECT_EQ(m->levelPoints, 3);
  // Halfway through the rev range, 3500 / 7000 = 0.5, the curve from 0.2 to 1 gives 0.6; maxTorque
  // isn't in the file and keeps its default of 400.
  EXPECT_NEAR(m->GetCurveTorque(3500.0f), 0.6f * 400.0f, 1e-3f);
  EXPECT_FLOAT_EQ(r.Load<Clutch>("c")->lerp, 0.2f);
  auto t = r.Load<Transmission>("t");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->gearsCount(), 3);
  EXPECT_FLOAT_EQ(t->GetGearRelation(-1), 3.3f);
  EXPECT_FLOAT_EQ(t->shiftingDuration, 0.5f);
  EXPECT_FLOAT_EQ(r.Load<Differencial>("d")->relation, 3.7f);
  EXPECT_FLOAT_EQ(r.Load<Turbo>("b")->torqueCurve.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(r.Load<Nitro>("n")->duration, 6.0f);
  EXPECT_FLOAT_EQ(r.Load<Tire>("y")->friction, 1.1f);
  // Asking for an existing asset as the wrong type gives null rather than an exception.
  EXPECT_EQ(r.Load<Tire>("m"), nullptr);  // an engine is not a tyre
}

TEST_F(DrivetrainDataTest, ValuesTheSimulationCannotUseAreLoggedAndTheDefaultsKept) {
  Write("t", R"({"type": "Transmission", "relations": [], "shiftingDuration": 0})");
  // One negative ratio rejects the whole list: three are given, yet the default five gears remain.
  Write("t2", R"({"type": "Transmission", "relations": [3.2, -1, 1]})");
  Write("m", R"({"type": "Motor", "maxRpm": 0, "rpmLerp": -1, "maxTorque": "lots"})");
  Write("c", R"({"type": "Clutch", "lerp": 0, "frictionCurve": {"keys": "none"}})");
  Write("y", R"({"type": "Tire", "friction": -0.5})");
  // Must exist before the first Load, since the warnings counted below are raised while loading.
  engine::LogCapture log;
  auto& r = engine.resources();
  auto t = r.Load<Transmission>("t");
  EXPECT_EQ(t->gearsCount(), 5);
  EXPECT_FLOAT_EQ(t->shiftingDuration, 1.0f);
  EXPECT_EQ(r.Load<Transmission>("t2")->gearsCount(), 5);
  auto m = r.Load<Motor>("m");
  EXPECT_EQ(m->maxRpm, 6500);
  EXPECT_FLOAT_EQ(m->rpmLerp, 0.3f);
  EXPECT_FLOAT_EQ(m->maxTorque, 400.0f);
  auto c = r.Load<Clutch>("c");
  EXPECT_FLOAT_EQ(c->lerp, 0.3f);
  EXPECT_FLOAT_EQ(c->frictionCurve.Evaluate(0.8f), 0.9f);
  // Friction differs from the other fields: -0.5 ends up as 0, not as the default 0.8.
  EXPECT_FLOAT_EQ(r.Load<Tire>("y")->friction, 0.0f);
  EXPECT_GE(log.Count(engine::LogLevel::Warning), 8);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
