// Every reference stream reads, keeps its sharing, and writes back byte for byte.

#include <gtest/gtest.h>

#include <engine/serialization/Reader.h>
#include <engine/serialization/Writer.h>

#include "NrbfVectors.h"
#include "TestStreams.h"

namespace {

using engine::nrbf::Graph;
using engine::nrbf::kNullNode;
using engine::nrbf::NodeIndex;
using engine::nrbf::NodeKind;
using engine::nrbf::ReadGraph;
using engine::nrbf::WriteGraph;

// Lets the sharing tests work on a plain Graph. A function that returns a value cannot use ASSERT,
// so a failed read is recorded and an empty graph returned; the caller carries on with that.
Graph Read(const std::string& name) {
  auto graph = ReadGraph(nrbf_vectors::Bytes(name), test_streams::CarSchema());
  EXPECT_TRUE(graph) << name << ": " << graph.Error();
  return graph ? std::move(graph).Value() : Graph();
}

class VectorRoundTrip : public testing::TestWithParam<std::string> {};

// Byte equality covers what a comparison of values would miss: record order, object ids, the way
// null runs are split, and which objects are written once and referred to afterwards.
TEST_P(VectorRoundTrip, ReadsTheRootClassAndWritesTheSameBytes) {
  const std::vector<std::uint8_t> bytes = nrbf_vectors::Bytes(GetParam());
  auto graph = ReadGraph(bytes, test_streams::CarSchema());
  ASSERT_TRUE(graph) << graph.Error();
  EXPECT_EQ((*graph)[graph->Root()].classDef->name, nrbf_vectors::Expected(GetParam())["type"].get<std::string>());
  EXPECT_EQ(WriteGraph(*graph), bytes);
}

// The vector names serve as test names unchanged, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Vectors, VectorRoundTrip, testing::ValuesIn(nrbf_vectors::Names()),
                         [](const auto& info) { return info.param; });

// Members go by their position in CarSchema: 0 is customParts, 1 colors, 2 textures.
NodeIndex ArrayOf(const Graph& graph, std::size_t member) { return graph.Ref(graph.Root(), member); }

TEST(VectorSharing, SharedObjectsAreOneNodeAndEqualCopiesAreTwo) {
  const Graph graph = Read("car_shared_instances");
  // customParts = [P, Q, P, R, P, P, P'], P' an equal copy of P that shares P's tag string
  const std::span<const NodeIndex> parts = graph.Elements(ArrayOf(graph, 0));
  // Fatal, because the lines below index up to element 6.
  ASSERT_EQ(parts.size(), 7u);
  EXPECT_EQ(parts[2], parts[0]);
  EXPECT_EQ(parts[4], parts[0]);
  EXPECT_EQ(parts[5], parts[0]);
  EXPECT_NE(parts[1], parts[0]);
  EXPECT_NE(parts[6], parts[0]);
  // The copy is a node of its own, yet its tag is the very node that P uses: sharing is kept for
  // each object, not for whole subtrees.
  EXPECT_EQ(graph.Ref(parts[6], 0), graph.Ref(parts[0], 0));
  const std::span<const NodeIndex> colors = graph.Elements(ArrayOf(graph, 1));
  EXPECT_EQ(colors[0], colors[1]);
  const std::span<const NodeIndex> textures = graph.Elements(ArrayOf(graph, 2));
  EXPECT_NE(textures[0], textures[1]);
  // Member 1 of a texture is textureBytes. Two separate texture objects hold one and the same byte
  // array.
  EXPECT_EQ(graph.Ref(textures[0], 1), graph.Ref(textures[1], 1));
  EXPECT_EQ(graph[graph.Ref(textures[0], 1)].kind, NodeKind::PrimitiveArray);
}

// The first two parts share one "wheels" and the third has another with equal text. Merging
// strings by value while reading would lose that difference and change the bytes written back.
TEST(VectorSharing, EqualStringsThatAreDistinctInstancesStayApart) {
  const Graph graph = Read("car_repeated_tags");
  const std::span<const NodeIndex> parts = graph.Elements(ArrayOf(graph, 0));
  ASSERT_GE(parts.size(), 3u);
  const NodeIndex wheels = graph.Ref(parts[0], 0);
  EXPECT_EQ(graph[wheels].text, "wheels");
  EXPECT_EQ(graph.Ref(parts[1], 0), wheels);
  EXPECT_NE(graph.Ref(parts[2], 0), wheels);
  EXPECT_EQ(graph[graph.Ref(parts[2], 0)].text, "wheels");
  // The shared instance also reaches across arrays: the first color and the first texture use the
  // same tag node as the first part.
  EXPECT_EQ(graph.Ref(graph.Elements(ArrayOf(graph, 1))[0], 0), wheels);
  EXPECT_EQ(graph.Ref(graph.Elements(ArrayOf(graph, 2))[0], 0), wheels);
}

TEST(VectorSharing, NullArraysElementsAndTagsReadAsNull) {
  const Graph arrays = Read("car_null_arrays");
  for (std::size_t member = 0; member < 3; ++member) {
    EXPECT_EQ(ArrayOf(arrays, member), kNullNode);
  }
  const Graph runs = Read("car_null_runs");
  // [a, 2 nulls, b, 255 nulls, c, 256 nulls, d, 300 nulls]
  const std::span<const NodeIndex> parts = runs.Elements(ArrayOf(runs, 0));
  // 4 parts and 2 + 255 + 256 + 300 nulls make 817 elements.
  ASSERT_EQ(parts.size(), 817u);
  std::vector<std::size_t> present;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] != kNullNode) {
      present.push_back(i);
    }
  }
  // Each part sits just after the run before it: b at 1 + 2 = 3, c at 3 + 1 + 255 = 259, d at 259
  // + 1 + 256 = 516. A run miscounted by one would shift every later index.
  EXPECT_EQ(present, (std::vector<std::size_t>{0, 3, 259, 516}));
  const std::span<const NodeIndex> colors = runs.Elements(ArrayOf(runs, 1));
  // Copied into a vector because std::span has no equality operator.
  EXPECT_EQ(std::vector<NodeIndex>(colors.begin(), colors.end()), std::vector<NodeIndex>(3, kNullNode));
}

TEST(WriterLibrary, TheLibraryNameIsTheCallersAndReadsBackAnyway) {
  const Graph graph = Read("perf_basic");
  const std::vector<std::uint8_t> bytes = WriteGraph(graph, "Racing, Version=1.2.3.4");
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("Racing, Version=1.2.3.4"), std::string::npos);
  auto again = ReadGraph(bytes, test_streams::CarSchema());
  ASSERT_TRUE(again) << again.Error();
  // Writing again without a name gives the original bytes, so the custom library name must not
  // stay with the graph that was read.
  EXPECT_EQ(WriteGraph(*again), nrbf_vectors::Bytes("perf_basic"));
}

}  // namespace
