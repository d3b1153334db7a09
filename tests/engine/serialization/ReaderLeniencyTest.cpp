// What the reader accepts although the formatter would never write it, because a formatter
// reads it too and nothing can go wrong.

#include <gtest/gtest.h>

#include <engine/serialization/Reader.h>
#include <engine/serialization/Writer.h>

#include "NrbfVectors.h"
#include "TestStreams.h"

namespace {

using engine::nrbf::Graph;
using engine::nrbf::kNullNode;
using engine::nrbf::NodeIndex;
using engine::nrbf::PrimitiveType;
using engine::nrbf::ReadGraph;
using namespace test_streams;

Graph Accept(const StreamBuilder& stream) {
  auto graph = ReadGraph(stream.bytes, CarSchema());
  EXPECT_TRUE(graph) << graph.Error();
  return graph ? std::move(graph).Value() : Graph();
}

TEST(ReaderLeniency, MembersAreMatchedByNameInAnyOrderAndMissingOnesStayZero) {
  StreamBuilder stream;
  stream.Header(1).Library()
      .Class(1, kPerformance, {IntMember("selectedTire"), IntMember("selectedMotor")})
      .I32(5).I32(1)
      .End();
  const Graph graph = Accept(stream);
  ASSERT_NE(graph.Root(), kNullNode);
  EXPECT_EQ(graph.Int32(graph.Root(), 0), 1);  // selectedMotor
  EXPECT_EQ(graph.Int32(graph.Root(), 1), 0);
  EXPECT_EQ(graph.Int32(graph.Root(), 4), 5);  // selectedTire
}

TEST(ReaderLeniency, OtherIntegerWidthsAreConvertedWhenTheValueFits) {
  StreamBuilder stream;
  stream.Header().Library()
      .Class(1, kPerformance,
             {IntMember("selectedMotor", PrimitiveType::Int64), IntMember("selectedTurbo", PrimitiveType::Int16),
              IntMember("selectedNitro", PrimitiveType::UInt32)})
      .I32(-5).I32(-1)  // Int64 -5
      .Raw({0x00, 0x80})  // Int16 -32768
      .I32(2147483647)  // UInt32
      .End();
  const Graph graph = Accept(stream);
  ASSERT_NE(graph.Root(), kNullNode);
  EXPECT_EQ(graph.Int32(graph.Root(), 0), -5);
  EXPECT_EQ(graph.Int32(graph.Root(), 2), -32768);
  EXPECT_EQ(graph.Int32(graph.Root(), 3), 2147483647);
}

TEST(ReaderLeniency, AnyLibraryNameAndIdsOtherThanTheFormattersAreRead) {
  StreamBuilder stream;
  stream.Header(-3).Library(7, "Another, Version=1.2.3.4")
      .Class(-3, kPart, {StringMember("tag"), IntMember("selected")}, 7)
      .Ref(0x7ffffff0).I32(3)
      .String(0x7ffffff0, "wheels")  // far beyond the ids a formatter hands out
      .End();
  const Graph graph = Accept(stream);
  ASSERT_NE(graph.Root(), kNullNode);
  EXPECT_EQ(graph[graph.Ref(graph.Root(), 0)].text, "wheels");
  // Written back, it is the formatter's own numbering and library again.
  EXPECT_EQ(engine::nrbf::WriteGraph(graph), nrbf_vectors::Bytes("part_root"));
}

TEST(ReaderLeniency, NonMinimalLengthPrefixesAndAStringDeclaredObjectAreRead) {
  StreamBuilder stream;
  stream.PartRoot();
  stream.bytes[0x81] = static_cast<std::uint8_t>(BinaryType::Object);  // the tag's declared type
  stream.U8(6).I32(3).Raw({0x86, 0x80, 0x00}).Raw({'w', 'h', 'e', 'e', 'l', 's'}).I32(3).End();
  const Graph graph = Accept(stream);
  ASSERT_NE(graph.Root(), kNullNode);
  EXPECT_EQ(graph[graph.Ref(graph.Root(), 0)].text, "wheels");
}

TEST(ReaderLeniency, NullRunsOfAnyEncodingAndForwardReferencesAreRead) {
  StreamBuilder stream;
  stream.CarDataRoot().Ref(3).Ref(4).Ref(5)
      .ClassArray(5, 0, kPaint)  // the arrays' records in reverse order
      .ClassArray(4, 0, kColor)
      .ClassArray(3, 9, kPart).Null().Null().Null().Nulls(1).ManyNulls(3).Ref(6).Nulls(1)
      .Class(6, kPart, {StringMember("tag"), IntMember("selected")}).Ref(7).I32(2)
      .String(7, "spoiler")  // a string met first through a reference, then at the top level
      .End()
      .Raw({0xde, 0xad});  // ignored: reading stops at the end record
  const Graph graph = Accept(stream);
  ASSERT_NE(graph.Root(), kNullNode);
  const NodeIndex parts = graph.Ref(graph.Root(), 0);
  ASSERT_NE(parts, kNullNode);
  ASSERT_EQ(graph.Elements(parts).size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(graph.Elements(parts)[i] == kNullNode, i != 7) << i;
  }
  EXPECT_EQ(graph[graph.Ref(graph.Elements(parts)[7], 0)].text, "spoiler");
}

}  // namespace
