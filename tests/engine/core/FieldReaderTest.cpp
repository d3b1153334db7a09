// Designer fields: enumerations by name through one reader, and keys nobody reads reported once
// per file and key however often the template is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {

enum class Weather { Sunny, Rainy, Foggy };
// One table serves both directions: ReadEnum looks up a value by name, NameOf a name by value. Its
// order is also the order of the names in the warning.
constexpr EnumName<Weather> kWeatherNames[] = {{"sunny", Weather::Sunny}, {"rainy", Weather::Rainy}, {"foggy", Weather::Foggy}};

// Has one field of each kind under test: an enumeration, a plain number and a number inside a
// nested object. The initial values are what remains when a key is absent or refused.
struct Forecast : Component {
  Weather weather = Weather::Sunny;
  float wind = 0.0f;
  float gusts = 0.0f;
  void Deserialize(const FieldReader& r) override {
    r.ReadEnum("weather", weather, kWeatherNames);
    r.Read("wind", wind);
    // The child reader extends the path used in messages, so a stray key inside it is reported as
    // Station.Forecast.detail.gutss.
    r.Child("detail").Read("gusts", gusts);
  }
};

// Both fragments must stand in the same warning, so a path in one line and a reason in another do
// not count as a match.
int WarningsMentioning(const LogCapture& log, const std::string& a, const std::string& b) {
  return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const auto& line) {
    return line.level == LogLevel::Warning && line.message.find(a) != std::string::npos &&
           line.message.find(b) != std::string::npos;
  }));
}

TEST(FieldReaderEnumTest, ReadsNamesAndKeepsTheValueOnAnythingElse) {
  struct Case {
    const char* json;
    Weather expected;
    bool warns;
  };
  // Names are case-sensitive, so "Rainy" is refused. A missing key is silent, but a key that is
  // present with null or a number warns.
  const Case cases[] = {
      {R"({"weather": "rainy"})", Weather::Rainy, false},  {R"({"weather": "foggy"})", Weather::Foggy, false},
      {R"({})", Weather::Sunny, false},                    {R"({"weather": "Rainy"})", Weather::Sunny, true},
      {R"({"weather": 1})", Weather::Sunny, true},         {R"({"weather": null})", Weather::Sunny, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    const auto node = nlohmann::json::parse(c.json);
    const ReadContext context{"forecast.json", nullptr, nullptr};
    // Starts at Sunny, so the refused cases show that the reader left the value as it was.
    Weather w = Weather::Sunny;
    FieldReader(node, context, "Forecast").ReadEnum("weather", w, kWeatherNames);
    EXPECT_EQ(w, c.expected);
    // A refused value is named with every name that would have been understood.
    EXPECT_EQ(WarningsMentioning(log, "forecast.json: Forecast.weather", "sunny, rainy, foggy"), c.warns ? 1 : 0);
  }
  EXPECT_EQ(NameOf(Weather::Foggy, kWeatherNames), "foggy");
}

TEST(FieldReaderKeysTest, AMisspeltKeyWarnsOncePerFileAndKey) {
  // The type name has to be registered before the template is instantiated, or "Forecast" could
  // not be turned into a component.
  TypeRegistry::AddComponent<Forecast>("Forecast");
  LogCapture log;
  Engine engine;
  // Unknown keys sit at three depths: the object, the component and the nested object. "wind" is a
  // known key with a value of the wrong type.
  auto tpl = ObjectTemplate::FromJson(nlohmann::json::parse(R"({"name": "Station", "positon": [1, 0, 0], "components": [
      {"type": "Forecast", "weather": "rainy", "wnid": 3, "wind": "strong", "detail": {"gusts": 2, "gutss": 4}}]})"),
                                      "Scenes/station.json");
  // Three copies read the same JSON, yet each problem below may be reported just once. The bad
  // keys must not keep the good ones from being read.
  for (int i = 0; i < 3; ++i) {
    GameObject* go = Instantiate(*tpl);
    ASSERT_NE(go, nullptr);
    auto* f = go->GetComponent<Forecast>();
    EXPECT_EQ(f->weather, Weather::Rainy);
    EXPECT_FLOAT_EQ(f->gusts, 2.0f);
  }
  struct Expect {
    const char* key;
    const char* message;
  };
  const Expect expected[] = {{"Station.positon", "unknown key"},
                             {"Station.Forecast.wnid", "unknown key"},
                             {"Station.Forecast.detail.gutss", "unknown key"},
                             {"Station.Forecast.wind", "expected a number"}};
  for (const Expect& e : expected)
    EXPECT_EQ(WarningsMentioning(log, std::string("Scenes/station.json: ") + e.key, e.message), 1) << e.key;
  // Nothing else: the keys that were read, and "type", are not reported.
  EXPECT_EQ(WarningsMentioning(log, "Scenes/station.json", ""), 4);
}

}  // namespace
