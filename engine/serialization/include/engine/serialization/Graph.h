#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/serialization/Schema.h"
#include "engine/serialization/String.h"

namespace engine::nrbf {

/// Index of a node in its graph.
using NodeIndex = std::uint32_t;
/// The null reference.
inline constexpr NodeIndex kNullNode = std::numeric_limits<NodeIndex>::max();

/// Raw element bytes of a primitive array, shared so that a byte[] met twice stays one instance
/// and a texture is never copied between the record and the graph.
using SharedBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

enum class NodeKind : std::uint8_t { String, PrimitiveArray, Object, ObjectArray };

/// One member value of an object.
struct Value {
  std::uint64_t bits = 0;  ///< a primitive member: its little-endian bytes, zero-extended
  NodeIndex ref = kNullNode;  ///< a string, class or array member: the node, or kNullNode
};

/// One object of the graph. Which fields are used depends on kind. Members and elements live
/// in the graph's shared pools (see Graph::Members and Graph::Elements), so that a record of a
/// few dozen objects costs a few allocations, not one per object.
struct Node {
  NodeKind kind = NodeKind::Object;
  PrimitiveType elementType = PrimitiveType::Byte;  ///< PrimitiveArray
  const ClassDef* classDef = nullptr;  ///< Object: its class; ObjectArray: the element class
  String text;  ///< String
  SharedBytes data;  ///< PrimitiveArray: the elements' little-endian bytes (never null)
  std::uint32_t first = 0;  ///< Object, ObjectArray: where its members or elements start
  std::uint32_t count = 0;  ///< Object, ObjectArray: how many members or elements it has
};

/// An object graph as the format stores it: nodes referring to each other by index, so that
/// sharing (one node referred to twice) and equal copies (two nodes) are both expressed.
/// Class pointers point into a Schema that must outlive the graph.
class Graph {
 public:
  /// A new object with all members 0 or null.
  NodeIndex AddObject(const ClassDef& classDef);
  /// A new single-dimension array of length null elements of elementClass.
  NodeIndex AddObjectArray(const ClassDef& elementClass, std::size_t length);
  /// The node of this string instance, made on first use: equal interned strings share one
  /// node, distinct instances get one each. kNullNode for the null string.
  NodeIndex AddString(const String& text);
  /// The node of this byte block instance (one node per shared pointer); kNullNode for null.
  NodeIndex AddPrimitiveArray(PrimitiveType elementType, const SharedBytes& data);
  /// A string or primitive array node taken as it is, with no de-duplication (readers keep
  /// every stream object apart).
  NodeIndex AddNode(Node node);
  /// Room for this many more nodes, to spare regrowth when the count is known.
  void Reserve(std::size_t nodes);

  void SetRoot(NodeIndex root) noexcept { m_root = root; }
  NodeIndex Root() const noexcept { return m_root; }

  std::size_t NodeCount() const noexcept { return m_nodes.size(); }
  Node& operator[](NodeIndex index) { return m_nodes[index]; }
  const Node& operator[](NodeIndex index) const { return m_nodes[index]; }

  /// An object's members, one per classDef->members, in that order. Spans of members and
  /// elements stay valid until the next Add.
  std::span<Value> Members(NodeIndex object);
  std::span<const Value> Members(NodeIndex object) const;
  /// An object array's elements, kNullNode for null.
  std::span<NodeIndex> Elements(NodeIndex array);
  std::span<const NodeIndex> Elements(NodeIndex array) const;

  /// Member access by index into the class's members; the node must be an Object.
  void SetInt32(NodeIndex object, std::size_t member, std::int32_t value);
  void SetSingle(NodeIndex object, std::size_t member, float value);
  void SetRef(NodeIndex object, std::size_t member, NodeIndex target);
  std::int32_t Int32(NodeIndex object, std::size_t member) const;
  float Single(NodeIndex object, std::size_t member) const;
  NodeIndex Ref(NodeIndex object, std::size_t member) const;

 private:
  NodeIndex Push(Node node);

  std::vector<Node> m_nodes;
  std::vector<Value> m_values;
  std::vector<NodeIndex> m_elements;
  NodeIndex m_root = kNullNode;
  std::unordered_map<std::string_view, NodeIndex> m_internedStrings;
  std::unordered_map<const void*, NodeIndex> m_instances;
};

}  // namespace engine::nrbf
