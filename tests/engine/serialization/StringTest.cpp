// String identity: interned text is one instance per value, other instances stay apart, and
// the writer follows that when it decides what to write once.

#include <gtest/gtest.h>

#include <engine/serialization/Graph.h>
#include <engine/serialization/Reader.h>
#include <engine/serialization/String.h>
#include <engine/serialization/Writer.h>

#include "TestStreams.h"

namespace {

using engine::nrbf::Graph;
using engine::nrbf::kNullNode;
using engine::nrbf::String;

// Text from a literal and text from a std::string must meet in the same instance, so it does not
// matter how the caller came by the characters.
TEST(String, InternedTextIsOneInstancePerValue) {
  const String a = "wheels";
  const String b = std::string("wheels");
  EXPECT_TRUE(a.SameInstance(b));
  EXPECT_FALSE(a.SameInstance(String("spoiler")));
  EXPECT_TRUE(a.IsInterned());
}

// Each call of Instance makes a new identity, even for text that is already interned; only copying
// passes that identity on.
TEST(String, InstancesAreSharedOnlyByTheirCopies) {
  const String made = String::Instance("wheels");
  const String copy = made;
  EXPECT_TRUE(copy.SameInstance(made));
  EXPECT_FALSE(made.SameInstance(String::Instance("wheels")));
  EXPECT_FALSE(made.SameInstance(String("wheels")));
  EXPECT_EQ(made, String("wheels"));  // comparison is by value
}

TEST(String, NullIsNeitherEmptyNorEqualToText) {
  const String none;
  const String empty = "";
  EXPECT_TRUE(none.IsNull());
  EXPECT_FALSE(empty.IsNull());
  EXPECT_NE(none, empty);
  EXPECT_NE(none, "");
  EXPECT_EQ(none, String(nullptr));
  EXPECT_EQ(none, static_cast<const char*>(nullptr));
  EXPECT_TRUE(none.SameInstance(String()));
  // A null string views as empty text, so View cannot tell null from empty; IsNull has to be
  // asked.
  EXPECT_EQ(none.View(), "");
}

// AddString returns the existing node when it meets an instance again. Equal text in another
// instance gets a second node, and a null string gets none, only kNullNode.
TEST(GraphStrings, NodesFollowInstancesNotValues) {
  Graph graph;
  const String instance = String::Instance("wheels");
  const auto interned = graph.AddString("wheels");
  EXPECT_EQ(graph.AddString(String("wheels")), interned);
  const auto separate = graph.AddString(instance);
  EXPECT_NE(separate, interned);
  EXPECT_EQ(graph.AddString(instance), separate);
  EXPECT_EQ(graph.AddString(String()), kNullNode);
}

TEST(WriterStrings, BrokenUtf8IsWrittenWithReplacementCharacters) {
  const auto& schema = test_streams::CarSchema();
  Graph graph;
  const auto part = graph.AddObject(*schema.Find(test_streams::kPart));
  // The literal is split because the hex escape would otherwise take in the following c as another
  // digit. The text holds one stray byte and one three-byte sequence that stops after two bytes.
  graph.SetRef(part, 0, graph.AddString(String("ab\xFF" "c\xE2\x82")));
  graph.SetRoot(part);
  auto read = engine::nrbf::ReadGraph(engine::nrbf::WriteGraph(graph), schema);
  // The reader refuses invalid UTF-8, so a successful read already shows that the writer repaired
  // the text.
  ASSERT_TRUE(read) << read.Error();
  // Each broken spot becomes one U+FFFD (EF BF BD): the two bytes of the cut sequence are replaced
  // together, not one by one.
  EXPECT_EQ(read->operator[](read->Ref(read->Root(), 0)).text, "ab\xEF\xBF\xBD" "c\xEF\xBF\xBD");
}

}  // namespace
