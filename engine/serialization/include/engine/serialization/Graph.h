#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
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

/// One object of the graph. Which fields are used depends on kind.
struct Node {
  NodeKind kind = NodeKind::Object;
  const ClassDef* classDef = nullptr;  ///< Object: its class; ObjectArray: the element class
  String text;  ///< String
  PrimitiveType elementType = PrimitiveType::Byte;  ///< PrimitiveArray
  SharedBytes data;  ///< PrimitiveArray: the elements' little-endian bytes (never null)
  std::vector<Value> members;  ///< Object: one per classDef->members, in that order
  std::vector<NodeIndex> elements;  ///< ObjectArray: the elements, kNullNode for null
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
  /// A node taken as it is, with no de-duplication (readers keep every stream object apart).
  NodeIndex AddNode(Node node);

  void SetRoot(NodeIndex root) noexcept { m_root = root; }
  NodeIndex Root() const noexcept { return m_root; }

  std::size_t NodeCount() const noexcept { return m_nodes.size(); }
  Node& operator[](NodeIndex index) { return m_nodes[index]; }
  const Node& operator[](NodeIndex index) const { return m_nodes[index]; }

  /// Member access by index into the class's members; the node must be an Object.
  void SetInt32(NodeIndex object, std::size_t member, std::int32_t value);
  void SetSingle(NodeIndex object, std::size_t member, float value);
  void SetRef(NodeIndex object, std::size_t member, NodeIndex target);
  std::int32_t Int32(NodeIndex object, std::size_t member) const;
  float Single(NodeIndex object, std::size_t member) const;
  NodeIndex Ref(NodeIndex object, std::size_t member) const;

 private:
  std::vector<Node> m_nodes;
  NodeIndex m_root = kNullNode;
  std::unordered_map<std::string_view, NodeIndex> m_internedStrings;
  std::unordered_map<const void*, NodeIndex> m_instances;
};

}  // namespace engine::nrbf
