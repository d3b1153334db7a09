// The record tools: show prints a car file's values as JSON, write turns that JSON back into
// the very bytes, and bad files or documents end with a message and a non-zero result.

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <cstring>
#include <sstream>

#include <engine/serialization/FileIO.h>

#include "NrbfVectors.h"
#include "TempFolder.h"
#include "records/Base64.h"
#include "records/RecordsTool.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Calls RunRecordsTool in process, with string streams standing in for its output and error
// channels, and judges it by status and text. Each reference vector goes through two checks: its
// shown JSON is compared with the expected values, and that JSON is then written back to a file
// and compared with the original bytes. The other tests pin down the exact text, floats that JSON
// numbers cannot hold, failing files and documents, wrong arguments, and the Base64 codec. Files
// are written only inside a test::TempFolder.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

ToolRun RunTool(std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunRecordsTool(args, out, err);
  return {status, out.str(), err.str()};
}

std::string VectorPath(const std::string& name) { return (nrbf_vectors::Dir() / (name + ".bin")).string(); }

// The reference keeps a float as its bit pattern in hex. Comparing bits tells -0.0 from 0 and lets
// a NaN equal itself, which comparing float values would not.
std::uint32_t ExpectedBits(const json& value) {
  return static_cast<std::uint32_t>(std::stoul(value["bits"].get<std::string>(), nullptr, 16));
}

std::uint32_t ShownBits(const json& value) {
  if (value.is_object()) {
    return static_cast<std::uint32_t>(std::stoul(value["bits"].get<std::string>(), nullptr, 16));
  }
  // A plain number is read as a double and narrowed, so the printed text must lead back to the
  // very same float: 0.1 gives 0x3dcccccd.
  return std::bit_cast<std::uint32_t>(static_cast<float>(value.get<double>()));
}

// Lowercase, two digits to a byte, high half first: 0xfb becomes "fb". The result is compared as
// text with the reference, so the letter case matters.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t b : bytes) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

/// The shown element against the reference's expected element, field by field.
void ExpectElement(const json& shown, const json& expected) {
  for (const auto& [field, value] : expected.items()) {
    SCOPED_TRACE(field);
    // Stops here because indexing a const json with an absent key is not allowed. The assertion
    // leaves only this function; the calling test goes on with its next element.
    ASSERT_TRUE(shown.contains(field));
    // A null texture skips this branch and is compared as a plain value at the end of the chain.
    if (field == "textureBytes" && !value.is_null()) {
      auto bytes = Base64::Decode(shown[field].get<std::string>());
      ASSERT_TRUE(bytes);
      EXPECT_EQ(bytes->size(), value["length"].get<std::size_t>());
      const std::string hex = Hex(*bytes);
      // The reference holds either all bytes as "hex" or just the opening ones as "head". With
      // "head" only the first 64 digits, 32 bytes, are compared, and the length check above covers
      // the rest of the size.
      EXPECT_EQ(value.contains("hex") ? hex : hex.substr(0, 64), value.value("hex", value.value("head", "")));
    } else if (value.is_object()) {
      // Any other object in the reference is a float given by its bits.
      EXPECT_EQ(ShownBits(shown[field]), ExpectedBits(value));
    } else {
      EXPECT_EQ(shown[field], value);
    }
  }
  // The loop walks the expected fields only, so an extra field in the shown element is caught by
  // this count.
  EXPECT_EQ(shown.size(), expected.size());
}

class RecordsToolVectors : public testing::TestWithParam<std::string> {};

TEST_P(RecordsToolVectors, ShowPrintsTheReferenceValues) {
  const ToolRun run = RunTool({"show", VectorPath(GetParam())});
  ASSERT_EQ(run.status, 0) << run.err;
  const json shown = json::parse(run.out);
  const json expected = nrbf_vectors::Expected(GetParam());
  // The reference type carries the "CarSaver+" prefix and the tool prints the name without it, so
  // "CarData" is matched with "CarSaver+CarData".
  EXPECT_EQ("CarSaver+" + shown["type"].get<std::string>(), expected["type"].get<std::string>());
  const json& value = expected["value"];
  if (value.contains("customParts")) {
    for (const char* array : {"customParts", "colors", "textures"}) {
      SCOPED_TRACE(array);
      // Null and empty arrays are different records, yet a null json also reports size 0, so the
      // size check below could not tell them apart.
      ASSERT_EQ(shown[array].is_null(), value[array].is_null());
      if (value[array].is_null()) {
        continue;
      }
      ASSERT_EQ(shown[array].size(), value[array].size());
      for (std::size_t i = 0; i < value[array].size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(shown[array][i].is_null(), value[array][i].is_null());
        if (!value[array][i].is_null()) {
          ExpectElement(shown[array][i], value[array][i]);
        }
      }
    }
    // The type and the three arrays, nothing else.
    EXPECT_EQ(shown.size(), 4u);
  } else {
    json element = shown;
    // A single record shows "type" beside its own fields. Left in, it would make the field count
    // in ExpectElement one too many.
    element.erase("type");
    ExpectElement(element, value);
  }
}

// Sharing the JSON cannot express: an equal tag that is a distinct instance, and objects
// shared between slots. Their JSON writes the formatter's bytes for interned, unshared values.
bool SharingBeyondValues(const std::string& name) {
  return name == "car_repeated_tags" || name == "car_shared_instances";
}

TEST_P(RecordsToolVectors, WriteOfTheShownJsonGivesTheSameBytes) {
  const test::TempFolder tmp("records");
  const ToolRun shown = RunTool({"show", VectorPath(GetParam())});
  ASSERT_EQ(shown.status, 0) << shown.err;
  const fs::path json = tmp / (GetParam() + ".json");
  const fs::path written = tmp / (GetParam() + ".out");
  ASSERT_TRUE(engine::WriteFileAtomically(json, std::span(reinterpret_cast<const std::uint8_t*>(shown.out.data()),
                                                         shown.out.size())));
  const ToolRun write = RunTool({"write", json.string(), written.string()});
  ASSERT_EQ(write.status, 0) << write.err;
  if (SharingBeyondValues(GetParam())) {
    // For these vectors the bytes must differ, while showing the written file gives the same text
    // again: only the sharing is lost, no value.
    EXPECT_NE(nrbf_vectors::ReadFile(written), nrbf_vectors::Bytes(GetParam()));
    EXPECT_EQ(RunTool({"show", written.string()}).out, shown.out);
  } else {
    EXPECT_EQ(nrbf_vectors::ReadFile(written), nrbf_vectors::Bytes(GetParam()));
  }
}

// The vector's name becomes the end of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Vectors, RecordsToolVectors, testing::ValuesIn(nrbf_vectors::Names()),
                         [](const auto& info) { return info.param; });

TEST(RecordsTool, ShowPrintsPerformanceLevelsAsFields) {
  const ToolRun run = RunTool({"show", VectorPath("perf_basic")});
  ASSERT_EQ(run.status, 0) << run.err;
  // Compared as a whole, so field order, indentation and the final newline are fixed too.
  EXPECT_EQ(run.out,
            "{\n"
            "  \"type\": \"CarPerformanceData\",\n"
            "  \"selectedMotor\": 1,\n"
            "  \"selectedTransmission\": 2,\n"
            "  \"selectedTurbo\": 3,\n"
            "  \"selectedNitro\": 0,\n"
            "  \"selectedTire\": 5\n"
            "}\n");
}

// NaN and the infinities have no JSON number and appear as bits. The finite edges need enough
// digits to stay apart: 1.1754942e-38 is the largest subnormal and 1.1754944e-38 the smallest
// normal float, direct neighbours.
TEST(RecordsTool, FloatsAreTheShortestTextOrTheirBits) {
  const ToolRun run = RunTool({"show", VectorPath("car_float_edges")});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* expected :
       {R"({"tag": "zero_one_nan_negzero", "r": 0, "g": 1, "b": {"bits": "0xffc00000"}, "a": -0.0})",
        R"({"tag": "eps_max_inf_neginf", "r": 1e-45, "g": 3.4028235e+38, "b": {"bits": "0x7f800000"}, "a": {"bits": "0xff800000"}})",
        R"({"tag": "subnormals", "r": 1.1754942e-38, "g": 1.1754944e-38, "b": -1e-45, "a": 0.1})"}) {
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\nin\n" << run.out;
  }
}

TEST(RecordsTool, ShowOfABadFileSaysWhatIsWrong) {
  const test::TempFolder tmp("records");
  const fs::path garbage = tmp / "garbage.veh";
  ASSERT_TRUE(engine::WriteFileAtomically(garbage, std::vector<std::uint8_t>{0x00, 0x01, 0x02, 0xff, 0x13}));
  std::vector<std::uint8_t> cut = nrbf_vectors::Bytes("car_typical");
  // The vector has to be longer than 700 bytes for this to cut it; resize would pad a shorter one
  // with zeros.
  cut.resize(700);
  const fs::path truncated = tmp / "truncated.veh";
  ASSERT_TRUE(engine::WriteFileAtomically(truncated, cut));

  for (const auto& [path, reason] : std::vector<std::pair<std::string, std::string>>{
           {garbage.string(), "is not a car record"},
           {truncated.string(), "is not a car record"},
           {(tmp / "absent.veh").string(), "cannot open"},
           {tmp.string(), "cannot read"}}) {
    const ToolRun run = RunTool({"show", path});
    EXPECT_EQ(run.status, 1) << path;
    EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
    // A failed show prints no partial JSON.
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(RecordsTool, WriteOfABadDocumentNamesTheFieldAndWritesNothing) {
  const test::TempFolder tmp("records");
  const fs::path out = tmp / "never.veh";
  // Each document is paired with a piece of the message it must cause. Several sit just past a
  // limit: 2147483648 is one more than the largest 32-bit integer, 1e39 exceeds the largest float
  // of about 3.4e38, and ten hex digits do not fit 32 bits.
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "not valid JSON"},
      {R"({"type": "Garage"})", "type: \"Garage\" is not a record type"},
      {R"({"type": "CarData", "customParts": null, "colors": null})", "the field \"textures\" is missing"},
      {R"({"type": "CarData", "customParts": null, "colors": null, "textures": null, "extra": 1})",
       "unknown field \"extra\""},
      {R"({"type": "CarData", "customParts": [{"tag": "x", "selected": 1.5}], "colors": null, "textures": null})",
       "customParts[0].selected: expected a 32-bit integer"},
      {R"({"type": "CarData", "customParts": [{"tag": "x", "selected": 2147483648}], "colors": null, "textures": null})",
       "customParts[0].selected: expected a 32-bit integer"},
      {R"({"type": "CarData", "customParts": [{"tag": 5, "selected": 1}], "colors": null, "textures": null})",
       "customParts[0].tag: expected a string or null"},
      {R"({"type": "SColorableObject", "tag": "x", "r": 1e39, "g": 0, "b": 0, "a": 0})", "r: expected a number"},
      {R"({"type": "SColorableObject", "tag": "x", "r": {"bits": "0x1234567890"}, "g": 0, "b": 0, "a": 0})",
       "r.bits: expected"},
      {R"({"type": "SPaintableObject", "tag": "x", "textureBytes": "abc"})", "textureBytes: expected base64"},
      {R"({"type": "CarPerformanceData", "selectedMotor": 1, "selectedMotor": 2})", "appears twice"},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
       "nested deeper than"},
  };
  for (const auto& [document, reason] : cases) {
    const fs::path json = tmp / "bad.json";
    ASSERT_TRUE(engine::WriteFileAtomically(json, std::span(reinterpret_cast<const std::uint8_t*>(document),
                                                           std::strlen(document))));
    const ToolRun run = RunTool({"write", json.string(), out.string()});
    EXPECT_EQ(run.status, 1) << document;
    EXPECT_NE(run.err.find(reason), std::string::npos) << document << "\n" << run.err;
    // All cases share this output path, so a file left by one would fail the later ones as well.
    EXPECT_FALSE(fs::exists(out));
    }
}

// The bits form keeps a NaN's payload: 0x7fc12345 comes back unchanged through write and show, as
// does the sign of -0.0.
TEST(RecordsTool, FloatsMayBeGivenAsBitsAndNumbersAnyway) {
  const test::TempFolder tmp("records");
  const fs::path json = tmp / "bits.json";
  const fs::path out = tmp / "bits.veh";
  const std::string document =
      R"({"type": "SColorableObject", "tag": "body", "r": {"bits": "0x7fc12345"}, "g": 0.5, "b": -0.0, "a": 1})";
  ASSERT_TRUE(engine::WriteFileAtomically(json, std::span(reinterpret_cast<const std::uint8_t*>(document.data()),
                                                         document.size())));
  ASSERT_EQ(RunTool({"write", json.string(), out.string()}).status, 0);
  EXPECT_EQ(RunTool({"show", out.string()}).out,
            "{\"type\": \"SColorableObject\", \"tag\": \"body\", \"r\": {\"bits\": \"0x7fc12345\"}, \"g\": 0.5, "
            "\"b\": -0.0, \"a\": 1}\n");
}

// Status 2 is for wrong arguments, apart from the 1 given for bad files and documents. The cases
// are no command, show without a file, write without an output, and an unknown command.
TEST(RecordsTool, UsageErrorsExitWithTwo) {
  for (const auto& args : std::vector<std::vector<std::string>>{{}, {"show"}, {"write", "a"}, {"list", "a"}}) {
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage:"), std::string::npos);
  }
}

TEST(Base64, KnownTextsBothWays) {
  const std::pair<const char*, const char*> cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                                                        {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : cases) {
    const std::vector<std::uint8_t> bytes(plain, plain + std::strlen(plain));
    EXPECT_EQ(Base64::Encode(bytes), encoded);
    EXPECT_EQ(Base64::Decode(encoded), bytes);
  }
  // The bits split into 62, 63 and 60, which reaches both "+" and "/", the two characters the
  // texts above never produce.
  EXPECT_EQ(Base64::Encode(std::vector<std::uint8_t>{0xfb, 0xff}), "+/8=");
  // Decoding accepts one spelling per byte sequence. "Zh==" is refused because h is 33, binary
  // 100001, and its low four bits belong to no byte; "Zg==" leaves them zero. The others have
  // missing or misplaced padding, a line break, or "-" from the URL alphabet.
  for (const char* bad : {"Zg=", "Zg", "Zh==", "Z===", "====", "Zm9v\n", "Zm-v", "Zg==Zg=="}) {
    EXPECT_FALSE(Base64::Decode(bad)) << bad;
  }
}

}  // namespace
