// Streams the reader must refuse, each with the reason it gives; and truncation or corruption
// anywhere in a stream gives a message, never a crash.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include <engine/serialization/Reader.h>
#include <engine/serialization/Writer.h>

#include "NrbfVectors.h"
#include "TestStreams.h"

namespace {

using engine::nrbf::PrimitiveType;
using engine::nrbf::ReadGraph;
using namespace test_streams;

// One row of the table: build writes into an empty StreamBuilder, the resulting bytes go to
// ReadGraph, and the read must fail with a message that contains error. The row is also the gtest
// parameter, so every row runs as a test of its own.
struct Hostile {
  // Becomes the test's name once every character that is not a letter or digit is turned into an
  // underscore, so two rows must still differ after that: "id 0" runs as id_0.
  const char* name;
  // May stop straight after the offending bytes, without member values or End(). Such a row passes
  // only if the reader reports the fault before it notices that the bytes have run out.
  std::function<void(StreamBuilder&)> build;
  // Matched as a substring, so a row quotes just the telling part, including the ids, counts or
  // names that show the reader stopped at the intended place and not at some other fault.
  const char* error;  // part of the message
};

// Sizes sit on the edges of integer ranges. The int64 array claims 0x20000000 elements of 8 bytes,
// which is 4294967296 bytes; a 32-bit product would wrap to 0 and seem to fit. The length prefix
// ff ff ff ff 07 decodes to exactly 2^31 - 1, so it is refused for running past the end, while a
// last byte of 08 is refused for its size alone. In the overshooting run, one null has already
// filled an element of a 3-element array, so 2 are left for a run of 3.
const Hostile kHostile[] = {
    {"no header", [](StreamBuilder& s) { s.Library().End(); }, "does not start with a header"},
    {"empty stream", [](StreamBuilder&) {}, "does not start with a header"},
    {"version 2.0", [](StreamBuilder& s) { s.Header(1, 2, 0).Library().End(); }, "format version 2.0"},
    {"no end record", [](StreamBuilder& s) { s.PartRoot().Null().I32(1); }, "ends before its end record"},
    {"unknown record type", [](StreamBuilder& s) { s.Header().Library().U8(99); }, "unknown record type 99"},
    {"members without types", [](StreamBuilder& s) { s.Header().Library().U8(3).I32(1).Text(kPart).I32(0).I32(2); },
     "ClassWithMembers (3) is not allowed"},
    {"object array for a class array",
     [](StreamBuilder& s) { s.CarDataRoot().Ref(3).Null().Null().U8(16).I32(3).I32(0).End(); },
     "ArraySingleObject (16) is not allowed"},
    {"class named by the stream", [](StreamBuilder& s) { s.Header().Library().Class(1, "System.Diagnostics.Process", {}); },
     "unknown class \"System.Diagnostics.Process\""},
    {"class name with a dot", [](StreamBuilder& s) { s.Header().Library().Class(1, "CarSaver.SCustomPart", {}); },
     "unknown class"},
    {"unknown member",
     [](StreamBuilder& s) { s.Header().Library().Class(1, kPart, {StringMember("tag"), IntMember("price")}); },
     "has no member \"price\""},
    {"member twice",
     [](StreamBuilder& s) { s.Header().Library().Class(1, kPart, {IntMember("selected"), IntMember("selected")}); },
     "appears twice"},
    {"more members than the class has",
     [](StreamBuilder& s) { s.Header().Library().U8(5).I32(1).Text(kPart).I32(3); }, "declared with 3 members"},
    {"string declared for an int",
     [](StreamBuilder& s) { s.Header().Library().Class(1, kPart, {StringMember("selected")}); },
     "selected is declared String"},
    {"double declared for a float",
     [](StreamBuilder& s) { s.Header().Library().Class(1, kColor, {IntMember("r", PrimitiveType::Double)}); },
     "r is declared Primitive Double"},
    {"char, which has no fixed size",
     [](StreamBuilder& s) { s.Header().Library().Class(1, kPart, {IntMember("selected", PrimitiveType::Char)}); },
     "unsupported primitive type 3"},
    {"class declared for a string",
     [](StreamBuilder& s) { s.Header().Library().Class(1, kPart, {ClassMember("tag", kPart)}); },
     "tag is declared Class CarSaver+SCustomPart"},
    {"wrong array class declared",
     [](StreamBuilder& s) {
       // CarSchema gives customParts as an array of kPart, so only the element class differs here.
       // The row shows that the full array name is compared, not merely that some class array was
       // declared.
       s.Header().Library().Class(1, kCar, {ClassMember("customParts", std::string(kColor) + "[]")});
     },
     "customParts is declared Class CarSaver+SColorableObject[]"},
    {"int64 out of range",
     [](StreamBuilder& s) {
       // The two I32 calls form one 8-byte little-endian value with low half 0 and high half 1,
       // which is 4294967296. The expected message is about range, so declaring Int64 for an int
       // member has to pass the type check and only the value be refused, unlike Double for a
       // float.
       s.Header().Library().Class(1, kPerformance, {IntMember("selectedMotor", PrimitiveType::Int64)}).I32(0).I32(1);
     },
     "out of range for Int32"},
    {"library used before it is defined",
     [](StreamBuilder& s) { s.Header().Class(1, kPart, {StringMember("tag"), IntMember("selected")}); },
     "library 2 is used before it is defined"},
    {"library defined twice", [](StreamBuilder& s) { s.Header().Library().Library(); }, "library id 2 is defined twice"},
    {"metadata of no earlier object", [](StreamBuilder& s) { s.PartRoot().Null().I32(0).ClassWithId(4, 3); },
     "metadata id 3 names no earlier class object"},
    {"inline array in a member's place",
     [](StreamBuilder& s) { s.CarDataRoot().ClassArray(3, 0, kPart); },
     "customParts: expected a reference or null, found BinaryArray (7)"},
    {"inline object in an element's place",
     [](StreamBuilder& s) { s.CarDataRoot().Ref(3).Null().Null().ClassArray(3, 1, kPart).U8(5); },
     "element 0 of array 3: expected a reference or null, found ClassWithMembersAndTypes (5)"},
    {"class where the string tag goes",
     [](StreamBuilder& s) {
       // Declaring tag as Object says nothing about strings, so the declaration alone cannot be
       // refused. Its value is a reference to object 7, which comes later in the stream; only when
       // 7 turns out to be another SCustomPart can the mismatch be seen. ClassWithId(7, 6) borrows
       // the member list of object 6, hence the string and the int that follow it.
       s.CarDataRoot().Ref(3).Null().Null().ClassArray(3, 2, kPart).Ref(6).Ref(7)
           .Class(6, kPart, {{"tag", BinaryType::Object}, IntMember("selected")}).Ref(7).I32(1)
           .ClassWithId(7, 6).String(8, "wheels").I32(2).End();
     },
     "member CarSaver+SCustomPart.tag refers to object 7, which is an object of class CarSaver+SCustomPart"},
    {"array of the wrong class behind a reference",
     [](StreamBuilder& s) { s.CarDataRoot().Ref(3).Ref(3).Null().ClassArray(3, 0, kPart).End(); },
     "colors refers to object 3, which is an array of CarSaver+SCustomPart"},
    {"string as an array element",
     [](StreamBuilder& s) { s.CarDataRoot().Ref(3).Null().Null().ClassArray(3, 1, kPart).Ref(4).String(4, "x").End(); },
     "element 0 of an array of CarSaver+SCustomPart refers to object 4, which is a string"},
    {"dangling reference", [](StreamBuilder& s) { s.PartRoot().Ref(99).I32(1).End(); },
     "reference to object 99, which the stream does not hold"},
    {"id used twice", [](StreamBuilder& s) { s.PartRoot().String(1, "wheels").I32(1).End(); },
     "object id 1 is used twice"},
    {"id 0", [](StreamBuilder& s) { s.Header(0).Library().Class(0, kPart, {}).End(); }, "object id 0"},
    {"missing root", [](StreamBuilder& s) { s.Header(5).Library().Class(1, kPart, {}).End(); },
     "root object 5 is not in the stream"},
    {"string as the root", [](StreamBuilder& s) { s.Header(3).Library().String(3, "wheels").End(); },
     "root object is a string, not a class object"},
    {"self reference",
     [](StreamBuilder& s) { s.Header().Library().Class(1, "Chain", {ClassMember("next", "Chain")}).Ref(1).End(); },
     "cycle"},
    {"two objects referring to each other",
     [](StreamBuilder& s) {
       // Object 1 points forward to 3, and 3 points back to 1, so the loop closes only through the
       // second record. ClassWithId repeats the single declared member, so one Ref completes
       // object 3. The schema's other Chain member, value, is not declared here, and the row still
       // expects the cycle to be what is reported.
       s.Header().Library().Class(1, "Chain", {ClassMember("next", "Chain")}).Ref(3).ClassWithId(3, 1).Ref(1).End();
     },
     "cycle"},
    {"null run overshooting the array",
     [](StreamBuilder& s) { s.CarDataRoot().Ref(3).Null().Null().ClassArray(3, 3, kPart).Null().Nulls(3).End(); },
     "a run of 3 nulls does not fit array 3 (2 elements left)"},
    {"huge null run",
     [](StreamBuilder& s) { s.CarDataRoot().Ref(3).Null().Null().ClassArray(3, 3, kPart).ManyNulls(0x7fffffff).End(); },
     "a run of 2147483647 nulls does not fit"},
    {"negative null run",
     [](StreamBuilder& s) { s.CarDataRoot().Ref(3).Null().Null().ClassArray(3, 3, kPart).ManyNulls(-1).End(); },
     "a run of 0 nulls"},
    {"empty null run",
     [](StreamBuilder& s) { s.CarDataRoot().Ref(3).Null().Null().ClassArray(3, 3, kPart).Nulls(0).End(); },
     "a run of 0 nulls"},
    {"array longer than the stream can hold",
     [](StreamBuilder& s) { s.CarDataRoot().Ref(3).Null().Null().ClassArray(3, 0x7fffffff, kPart).ManyNulls(0x7fffffff).End(); },
     "longer than a stream of this size can describe"},
    {"negative array length",
     [](StreamBuilder& s) { s.CarDataRoot().Ref(3).Null().Null().ClassArray(3, -1, kPart).End(); },
     "negative length -1"},
    {"two-dimensional array",
     [](StreamBuilder& s) { s.CarDataRoot().Ref(3).Null().Null().U8(7).I32(3).U8(2).I32(2); },
     "only single-dimension arrays"},
    {"array of strings",
     [](StreamBuilder& s) { s.CarDataRoot().Ref(3).Null().Null().U8(7).I32(3).U8(0).I32(1).I32(0).U8(1); },
     "only arrays of record classes"},
    {"byte array longer than the stream",
     [](StreamBuilder& s) { s.Header(3).Library().U8(15).I32(3).I32(0x7fffffff).U8(2).End(); },
     "needs 2147483647 bytes, only 1 are left"},
    {"int64 array longer than the stream",
     [](StreamBuilder& s) { s.Header(3).Library().U8(15).I32(3).I32(0x20000000).U8(9).End(); },
     "needs 4294967296 bytes"},
    {"string longer than the stream",
     [](StreamBuilder& s) { s.PartRoot().U8(6).I32(3).Raw({0xff, 0xff, 0xff, 0xff, 0x07}).Raw({'w'}); },
     "a string of 2147483647 bytes runs past the end"},
    {"length prefix above 2^31 - 1", [](StreamBuilder& s) { s.PartRoot().U8(6).I32(3).Raw({0xff, 0xff, 0xff, 0xff, 0x08}); },
     "larger than 2^31 - 1"},
    {"length prefix of six bytes",
     [](StreamBuilder& s) { s.PartRoot().U8(6).I32(3).Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}); },
     "larger than 2^31 - 1"},
    {"overlong UTF-8", [](StreamBuilder& s) { s.PartRoot().String(3, "\xC0\xAF").I32(0).End(); }, "not valid UTF-8"},
    {"UTF-8 surrogate", [](StreamBuilder& s) { s.PartRoot().String(3, "\xED\xA0\x80").I32(0).End(); },
     "not valid UTF-8"},
    {"UTF-8 above U+10FFFF", [](StreamBuilder& s) { s.PartRoot().String(3, "\xF4\x90\x80\x80").I32(0).End(); },
     "not valid UTF-8"},
    {"UTF-8 cut short", [](StreamBuilder& s) { s.PartRoot().String(3, "ab\xE2\x82").I32(0).End(); },
     "not valid UTF-8"},
    {"invalid UTF-8 in a class name", [](StreamBuilder& s) { s.Header().Library().Class(1, "Car\xFF", {}); },
     "not valid UTF-8"},
    {"multiple nulls in a member", [](StreamBuilder& s) { s.PartRoot().Nulls(2).I32(0).End(); },
     "expected a string, a reference or null, found ObjectNullMultiple256 (13)"},
};

// Holds no state; it only carries the Hostile parameter. The plain TESTs further down can use the
// same suite name because gtest puts the instantiation prefix in front of this one, as
// Hostile/ReaderRejects.
class ReaderRejects : public testing::TestWithParam<Hostile> {};

// Checks the reason as well as the refusal, since a stream refused for the wrong reason would
// leave the rule named by the row untested.
TEST_P(ReaderRejects, WithAMessageSayingWhy) {
  StreamBuilder stream;
  GetParam().build(stream);
  auto graph = ReadGraph(stream.bytes, CarSchema());
  // Must be fatal: the next line asks for the error, which is there only when the read has failed.
  ASSERT_FALSE(graph);
  // On a mismatch the whole message is printed, to show which other rule refused the stream first.
  EXPECT_NE(graph.Error().find(GetParam().error), std::string::npos) << graph.Error();
}

// The lambda supplies the readable test names; without it gtest would number the rows, and a
// failure would have to be counted out in the table.
INSTANTIATE_TEST_SUITE_P(Hostile, ReaderRejects, testing::ValuesIn(kHostile), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold. Gtest takes only letters, digits and underscores in a parameter name.
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      c = '_';
    }
  }
  return name;
});

// Cuts each stream at every length from zero up to one byte short of the whole, so the cut falls
// inside headers, lengths, strings and between records alike.
TEST(ReaderRejects, EveryTruncationOfAStream) {
  for (const char* name : {"part_root", "perf_basic", "car_null_elements", "car_shared_instances", "car_null_runs"}) {
    const std::vector<std::uint8_t> bytes = nrbf_vectors::Bytes(name);
    // The full length is left out, since the whole stream is valid. The longest prefix tried lacks
    // just the final byte and must still be refused.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      auto graph = ReadGraph(std::span(bytes).first(length), CarSchema());
      ASSERT_FALSE(graph) << name << " cut to " << length << " bytes";
      ASSERT_FALSE(graph.Error().empty());
    }
  }
}

// Single-byte corruption may leave a stream the format allows; what matters is that whatever
// is accepted is a sound graph, which writes out and reads back to the same bytes.
TEST(ReaderRejects, CorruptBytesGiveAMessageOrASoundGraph) {
  for (const char* name : {"part_root", "car_shared_instances", "car_null_elements"}) {
    const std::vector<std::uint8_t> original = nrbf_vectors::Bytes(name);
    // Counts the altered streams that the reader accepted, so that the writing checks below cannot
    // be skipped without notice.
    int accepted = 0;
    for (std::size_t at = 0; at < original.size(); ++at) {
      // Beside the extremes, 0x07, 0x0a and 0x0d equal the tags that StreamBuilder writes for a
      // class array, a null and a short null run, so they can turn one record into another. 0x80
      // has just the bit that continues a text length.
      for (const std::uint8_t value : {0x00, 0x01, 0x07, 0x0a, 0x0d, 0x7f, 0x80, 0xff}) {
        // Starts from a fresh copy each time, so exactly one byte differs from the original
        // stream.
        std::vector<std::uint8_t> bytes = original;
        // Without this skip the untouched stream would be read too, would be accepted, and would
        // make the final count positive whether or not any altered stream got through.
        if (bytes[at] == value) {
          continue;
        }
        bytes[at] = value;
        auto graph = ReadGraph(bytes, CarSchema());
        if (!graph) {
          // A refusal is a good outcome here, provided that it gives a reason.
          ASSERT_FALSE(graph.Error().empty());
          continue;
        }
        ++accepted;
        // The output is compared with a second writing and not with the altered input, because an
        // accepted stream need not be laid out the way the writer would lay it out.
        const std::vector<std::uint8_t> written = engine::nrbf::WriteGraph(*graph);
        auto again = ReadGraph(written, CarSchema());
        // The value is widened to int for the message; a uint8_t would be printed as a character.
        ASSERT_TRUE(again) << name << " byte " << at << " = " << int{value} << ": " << again.Error();
        ASSERT_EQ(engine::nrbf::WriteGraph(*again), written);
      }
    }
    EXPECT_GT(accepted, 0) << name;  // changed values inside strings and ints are still streams
  }
}

}  // namespace
