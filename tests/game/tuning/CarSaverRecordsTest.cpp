// The car records read from and written to the reference streams a .NET BinaryFormatter wrote:
// every value, every byte, and the sharing of objects and strings.

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>

#include "NrbfVectors.h"
#include "tuning/CarSaver.h"

namespace {

using nlohmann::json;
using Car = CarSaver::CarData;
using Part = CarSaver::SCustomPart;
using Colour = CarSaver::SColorableObject;
using Paint = CarSaver::SPaintableObject;
using Parts = std::vector<std::shared_ptr<Part>>;
using Colours = std::vector<std::shared_ptr<Colour>>;
using Paints = std::vector<std::shared_ptr<Paint>>;

// Compares car records with reference streams in both directions. The parameterised test reads a
// named vector, checks its values against the expected JSON and requires the serializer to give
// the same bytes back. The FromGameCode tests build records by hand and must arrive at the same
// vectors, which pins down how shared objects, repeated strings and nulls are written. Identity
// matters as much as value here: two slots holding one shared_ptr make a different stream from two
// equal objects. Bits turns a hexadecimal string into the 32-bit pattern that a float is compared
// with.
std::uint32_t Bits(const json& value) { return static_cast<std::uint32_t>(std::stoul(value["bits"].get<std::string>(), nullptr, 16)); }

// Gives two lower-case digits per byte and stops at count or at the end of the data, whichever
// comes first, so asking for 32 bytes of a shorter array is fine.
std::string Hex(const std::vector<std::uint8_t>& bytes, std::size_t count) {
  std::string hex;
  // Two digits and the terminating zero that snprintf writes.
  char digits[3];
  for (std::size_t i = 0; i < count && i < bytes.size(); ++i) {
    std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
    hex += digits;
  }
  return hex;
}

void ExpectTag(const CarSaver::String& tag, const json& expected) {
  // A null tag is a state of its own, different from an empty string, so it is checked before any
  // text is compared.
  if (expected.is_null()) {
    EXPECT_TRUE(tag.IsNull());
  } else {
    EXPECT_EQ(tag, expected.get<std::string>());
  }
}

void ExpectPart(const Part& part, const json& expected) {
  ExpectTag(part.tag, expected["tag"]);
  EXPECT_EQ(part.selected, expected["selected"].get<std::int32_t>());
}

void ExpectColour(const Colour& colour, const json& expected) {
  ExpectTag(colour.tag, expected["tag"]);
  // Compares bit patterns instead of float values, so that 0.0 and -0.0 count as different and a
  // NaN can equal itself.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(colour.r), Bits(expected["r"]));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(colour.g), Bits(expected["g"]));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(colour.b), Bits(expected["b"]));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(colour.a), Bits(expected["a"]));
}

void ExpectPaint(const Paint& paint, const json& expected) {
  ExpectTag(paint.tag, expected["tag"]);
  const json& bytes = expected["textureBytes"];
  // A null byte array is not the same as an empty one: the first has no array object at all, the
  // second has one of length 0.
  if (bytes.is_null()) {
    EXPECT_EQ(paint.textureBytes, nullptr);
    return;
  }
  ASSERT_NE(paint.textureBytes, nullptr);
  EXPECT_EQ(paint.textureBytes->size(), bytes["length"].get<std::size_t>());
  // The expected JSON gives either the whole content under "hex" or just the first 32 bytes under
  // "head". In the second case the length check above and the byte-for-byte round trip cover the
  // rest.
  if (bytes.contains("hex")) {
    EXPECT_EQ(Hex(*paint.textureBytes, paint.textureBytes->size()), bytes["hex"].get<std::string>());
  } else {
    EXPECT_EQ(Hex(*paint.textureBytes, 32), bytes["head"].get<std::string>());
  }
}

// Handles the three states of an array: null, holding null elements, and holding objects. Objects
// are passed to check together with the JSON at the same index.
template <class T, class Check>
void ExpectArray(const CarSaver::Array<T>& array, const json& expected, Check check) {
  if (expected.is_null()) {
    EXPECT_FALSE(array.has_value());
    return;
  }
  ASSERT_TRUE(array.has_value());
  // Fatal, because the loop indexes both sides by the same i. It leaves this helper only; the
  // caller goes on with its remaining arrays.
  ASSERT_EQ(array->size(), expected.size());
  for (std::size_t i = 0; i < array->size(); ++i) {
    // Adds the index to failures reported from inside check, which does not know its position.
    SCOPED_TRACE("element " + std::to_string(i));
    if (expected[i].is_null()) {
      EXPECT_EQ((*array)[i], nullptr);
    } else {
      ASSERT_NE((*array)[i], nullptr);
      check(*(*array)[i], expected[i]);
    }
  }
}

// Checks the class name first, then picks the comparison by the type the variant really holds.
void ExpectRecord(const CarSaver::AnyRecord& record, const json& expected) {
  const json& value = expected["value"];
  EXPECT_EQ(CarSaver::ClassName(record), expected["type"].get<std::string>());
  if (const Car* car = std::get_if<Car>(&record)) {
    ExpectArray(car->customParts, value["customParts"], ExpectPart);
    ExpectArray(car->colors, value["colors"], ExpectColour);
    ExpectArray(car->textures, value["textures"], ExpectPaint);
  } else if (const auto* performance = std::get_if<CarSaver::CarPerformanceData>(&record)) {
    EXPECT_EQ(performance->selectedMotor, value["selectedMotor"].get<std::int32_t>());
    EXPECT_EQ(performance->selectedTransmission, value["selectedTransmission"].get<std::int32_t>());
    EXPECT_EQ(performance->selectedTurbo, value["selectedTurbo"].get<std::int32_t>());
    EXPECT_EQ(performance->selectedNitro, value["selectedNitro"].get<std::int32_t>());
    EXPECT_EQ(performance->selectedTire, value["selectedTire"].get<std::int32_t>());
  } else if (const Part* part = std::get_if<Part>(&record)) {
    ExpectPart(*part, value);
  } else {
    // A root of another type fails here, so a new vector cannot pass without its values being
    // compared.
    ADD_FAILURE() << "unexpected root " << CarSaver::ClassName(record);
  }
}

class CarRecordVectors : public testing::TestWithParam<std::string> {};

TEST_P(CarRecordVectors, ReadWithTheExpectedValuesAndWriteBackByteForByte) {
  const std::vector<std::uint8_t> bytes = nrbf_vectors::Bytes(GetParam());
  auto record = CarSaver::DeserializeObject(bytes);
  // Stops before the record is dereferenced and shows the reader's own message.
  ASSERT_TRUE(record) << record.Error();
  ExpectRecord(*record, nrbf_vectors::Expected(GetParam()));
  // Writing the record just read must give back the input, so reading has to keep whatever the
  // bytes depend on, sharing and nulls included.
  EXPECT_EQ(CarSaver::SerializeObject(*record), bytes);
}

// The vector's name becomes part of the test's name, so names must be unique and made of letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Vectors, CarRecordVectors, testing::ValuesIn(nrbf_vectors::Names()),
                         [](const auto& info) { return info.param; });

// Makes a new part at each call, so two calls with equal arguments give equal but separate
// objects. To share a part, keep the returned pointer and use it twice.
std::shared_ptr<Part> P(CarSaver::String tag, std::int32_t selected) { return std::make_shared<Part>(std::move(tag), selected); }
std::shared_ptr<Colour> C(CarSaver::String tag, float r, float g, float b, float a) {
  return std::make_shared<Colour>(std::move(tag), r, g, b, a);
}
std::shared_ptr<Paint> T(CarSaver::String tag, CarSaver::Bytes bytes) {
  return std::make_shared<Paint>(std::move(tag), std::move(bytes));
}
// Count and seed have to be those used for the reference stream, or the texture bytes will not
// match it. The result is one shared array, which can be given to several textures.
CarSaver::Bytes Noise(std::size_t count, std::uint32_t seed) {
  return std::make_shared<const std::vector<std::uint8_t>>(nrbf_vectors::Noise(count, seed));
}

TEST(CarRecordsFromGameCode, ATypicalCarIsWrittenAsTheFormatterWritesIt) {
  Car car;
  // Order, tags and numbers all end up in the stream, so none of these entries can be moved or
  // changed without a new reference stream.
  car.customParts = Parts{P("suspensions", 2), P("wheels", 5), P("rim_size", 1), P("front_bumper", 3),
                           P("rear_bumper", 0), P("spoiler", 4), P("side_skirts", 1), P("hood", 2), P("exhaust", 3),
                           P("headlights", 0), P("taillights", 1), P("mirrors", 0), P("roof_scoop", 1),
                           P("window_tint", 2)};
  car.colors = Colours{C("body", 0.8f, 0.1f, 0.1f, 1.0f), C("rims", 0.2f, 0.2f, 0.2f, 1.0f),
                      C("calipers", 1.0f, 0.84f, 0.0f, 1.0f), C("interior", 0.05f, 0.05f, 0.05f, 1.0f),
                      C("lights", 1.0f, 1.0f, 0.9f, 1.0f), C("windows", 0.1f, 0.1f, 0.12f, 0.6f)};
  car.textures = Paints{T("body_livery", Noise(320, 1)), T("hood_decal", Noise(480, 2))};
  EXPECT_EQ(CarSaver::SerializeObject(car), nrbf_vectors::Bytes("car_typical"));
}

TEST(CarRecordsFromGameCode, EqualTagsAreWrittenOnceUnlessTheyAreDistinctInstances) {
  Car car;
  // Tags made from equal text count as one string, written in full once and referred to
  // afterwards. String::Instance makes a string with the same text but its own identity, so this
  // "wheels" is written in full again.
  car.customParts = Parts{P("wheels", 1), P("wheels", 2), P(CarSaver::String::Instance("wheels"), 3),
                           P("spoiler", 0), P("spoiler", 1)};
  // Tags are shared across the whole record, not just within one array: this "wheels" and the
  // texture's refer back to the one used by the parts.
  car.colors = Colours{C("wheels", 1, 1, 1, 1)};
  car.textures = Paints{T("wheels", Noise(16, 5))};
  EXPECT_EQ(CarSaver::SerializeObject(car), nrbf_vectors::Bytes("car_repeated_tags"));
}

TEST(CarRecordsFromGameCode, SharedObjectsAreWrittenOnceWithTheFormattersIds) {
  const auto p = P("wheels", 4);
  const auto q = P("spoiler", 1);
  const auto r = P("hood", 2);
  const auto colour = C("body", 0.25f, 0.5f, 0.75f, 1.0f);
  const auto bytes = Noise(64, 9);
  Car car;
  // Slots 0, 2, 4 and 5 hold the same part, which is written once and then referred to. Slot 6 has
  // the same values as p but is an object of its own, so it is written separately.
  car.customParts = Parts{p, q, p, r, p, p, P("wheels", 4)};
  car.colors = Colours{colour, colour};
  // Two different textures share one byte array, so the 64 bytes appear in the stream once.
  car.textures = Paints{T("left_door", bytes), T("right_door", bytes)};
  EXPECT_EQ(CarSaver::SerializeObject(car), nrbf_vectors::Bytes("car_shared_instances"));
}

TEST(CarRecordsFromGameCode, NullArraysElementsTagsAndBytes) {
  // A default record has three null arrays, not three empty ones.
  Car nulls;
  EXPECT_EQ(CarSaver::SerializeObject(nulls), nrbf_vectors::Bytes("car_null_arrays"));

  Car car;
  // Covers a single null and a run of three, because the binary format has separate records for
  // one null and for several in a row. The last part exists but has a null tag, which differs from
  // a null part.
  car.customParts = Parts{P("wheels", 1), nullptr, P("spoiler", 2), nullptr, nullptr, nullptr, P(nullptr, 7)};
  car.colors = Colours{nullptr, C("body", 0.5f, 0.25f, 0.125f, 1.0f)};
  car.textures = Paints{T("decal", nullptr), nullptr, nullptr};
  EXPECT_EQ(CarSaver::SerializeObject(car), nrbf_vectors::Bytes("car_null_elements"));
}

TEST(CarRecordsFromGameCode, PerformanceLevels) {
  CarSaver::CarPerformanceData data;
  data.selectedMotor = -1;
  data.selectedTransmission = -2;
  // The two ends of the 32-bit range, to show that sign and full width survive both writing and
  // reading.
  data.selectedTurbo = std::numeric_limits<std::int32_t>::min();
  data.selectedNitro = std::numeric_limits<std::int32_t>::max();
  data.selectedTire = -100000;
  EXPECT_EQ(CarSaver::SerializeObject(data), nrbf_vectors::Bytes("perf_negative"));
  auto back = CarSaver::LoadCarPerformanceData(CarSaver::SerializeObject(data));
  ASSERT_TRUE(back) << back.Error();
  EXPECT_EQ(back->selectedTurbo, data.selectedTurbo);
  EXPECT_EQ(back->selectedNitro, data.selectedNitro);
}

TEST(CarRecordsRead, KeepTheStreamsSharingSoTheyWriteBackTheSame) {
  auto car = CarSaver::LoadCarData(nrbf_vectors::Bytes("car_shared_instances"));
  ASSERT_TRUE(car) << car.Error();
  const auto& parts = *car->customParts;
  // These compare pointers: slots 0, 2 and 5 are one object, while slot 6 is another one with
  // equal values.
  EXPECT_EQ(parts[0], parts[2]);
  EXPECT_EQ(parts[0], parts[5]);
  EXPECT_NE(parts[0], parts[6]);
  // Slot 6 is a separate part, yet its tag is the same string instance as slot 0's. Without this,
  // the tag would be written in full twice and the bytes would differ.
  EXPECT_TRUE(parts[6]->tag.SameInstance(parts[0]->tag));
  EXPECT_EQ((*car->colors)[0], (*car->colors)[1]);
  // Compares the shared pointers, so both doors must hold the very same array, not two equal
  // copies.
  EXPECT_EQ((*car->textures)[0]->textureBytes, (*car->textures)[1]->textureBytes);

  // A change through one slot shows in every slot that shares the part, as in C#.
  parts[0]->selected = 9;
  EXPECT_EQ(parts[4]->selected, 9);
  // Slot 6 keeps its 4, since it only looked equal to slot 0 and shares nothing but the tag.
  EXPECT_EQ(parts[6]->selected, 4);
}

TEST(CarRecordsRead, TheOtherRecordOrBrokenBytesGiveAMessage) {
  auto car = CarSaver::LoadCarData(nrbf_vectors::Bytes("perf_basic"));
  ASSERT_FALSE(car);
  // The stream itself is valid but holds the other record; the message names the class found first
  // and the class asked for second.
  EXPECT_EQ(car.Error(), "the stream holds a CarSaver+CarPerformanceData, not a CarSaver+CarData");
  auto performance = CarSaver::LoadCarPerformanceData(nrbf_vectors::Bytes("car_typical"));
  ASSERT_FALSE(performance);
  EXPECT_EQ(performance.Error(), "the stream holds a CarSaver+CarData, not a CarSaver+CarPerformanceData");

  std::vector<std::uint8_t> cut = nrbf_vectors::Bytes("car_typical");
  // Half of a valid stream begins correctly and then breaks off, so the reader has to notice the
  // end and report it as an error.
  cut.resize(cut.size() / 2);
  auto broken = CarSaver::LoadCarData(cut);
  ASSERT_FALSE(broken);
  EXPECT_NE(broken.Error().find("runs past the end of the stream"), std::string::npos) << broken.Error();
}

TEST(CarRecords, AColourSlotTakesAndGivesAColour) {
  const Colour colour("body", engine::Color(0.25f, 0.5f, 0.75f, 0.125f));
  // Exact comparison works because 0.25, 0.5, 0.75 and 0.125 have exact binary float values and
  // are passed through unchanged.
  EXPECT_EQ(colour.r, 0.25f);
  EXPECT_EQ(colour.a, 0.125f);
  EXPECT_EQ(colour.ToColor(), engine::Color(0.25f, 0.5f, 0.75f, 0.125f));
}

}  // namespace
