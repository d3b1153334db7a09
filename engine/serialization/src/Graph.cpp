/*
 * Stores an object graph as a flat list of nodes that refer to each other by index. Objects and
 * object arrays do not own their slots: each node holds an offset and a count into a pool shared
 * by all nodes of its kind, and the accessors cut spans out of that pool. Strings and primitive
 * arrays carry their content in the node itself.
 */
#include "engine/serialization/Graph.h"

#include <bit>
#include <cassert>
#include <stdexcept>

namespace engine::nrbf {
namespace {

std::uint32_t PoolOffset(std::size_t size, std::size_t added) {
  // Subtracting from the limit avoids an overflow in size + added; the check keeps offset and
  // count within the 32-bit fields of a node.
  if (added > std::numeric_limits<std::uint32_t>::max() - size) {
    throw std::length_error("object graph too large");
  }
  return static_cast<std::uint32_t>(size);
}

}  // namespace

// With 5 values in the pool, an object of 3 members gets first = 5 and count = 3, and the pool
// grows to 8. Growth may move the pool, so spans from Members taken earlier must not be used
// afterwards. The node keeps a pointer to classDef, which must outlive the graph.
NodeIndex Graph::AddObject(const ClassDef& classDef) {
  Node node;
  node.kind = NodeKind::Object;
  node.classDef = &classDef;
  node.first = PoolOffset(m_values.size(), classDef.members.size());
  node.count = static_cast<std::uint32_t>(classDef.members.size());
  m_values.resize(m_values.size() + node.count);
  return Push(std::move(node));
}

NodeIndex Graph::AddObjectArray(const ClassDef& elementClass, std::size_t length) {
  Node node;
  node.kind = NodeKind::ObjectArray;
  node.classDef = &elementClass;
  node.first = PoolOffset(m_elements.size(), length);
  node.count = static_cast<std::uint32_t>(length);
  m_elements.resize(m_elements.size() + length, kNullNode);
  return Push(std::move(node));
}

// Interned strings are matched by their text, others by instance, so two separate instances with
// equal text become two nodes. A null string adds no node.
NodeIndex Graph::AddString(const String& text) {
  if (text.IsNull()) {
    return kNullNode;
  }
  if (text.IsInterned()) {
    auto it = m_internedStrings.find(text.View());
    if (it != m_internedStrings.end()) {
      return it->second;
    }
  } else if (auto it = m_instances.find(text.Get()); it != m_instances.end()) {
    return it->second;
  }
  Node node;
  node.kind = NodeKind::String;
  node.text = text;
  const NodeIndex index = Push(std::move(node));
  // The key views the shared text, which lives as long as the node holds it.
  if (text.IsInterned()) {
    m_internedStrings.emplace(text.View(), index);
  } else {
    m_instances.emplace(text.Get(), index);
  }
  return index;
}

// Arrays sharing one buffer share one node. The node keeps the buffer alive, so its address cannot
// be reused as a key for another array. An empty but non-null array still gets a node.
NodeIndex Graph::AddPrimitiveArray(PrimitiveType elementType, const SharedBytes& data) {
  if (!data) {
    return kNullNode;
  }
  if (auto it = m_instances.find(data.get()); it != m_instances.end()) {
    return it->second;
  }
  Node node;
  node.kind = NodeKind::PrimitiveArray;
  node.elementType = elementType;
  node.data = data;
  const NodeIndex index = Push(std::move(node));
  m_instances.emplace(data.get(), index);
  return index;
}

// Adds a leaf without looking for duplicates. Zeroing first and count means that a walk over child
// slots finds none here.
NodeIndex Graph::AddNode(Node node) {
  assert(node.kind == NodeKind::String || node.kind == NodeKind::PrimitiveArray);
  node.first = 0;
  node.count = 0;
  return Push(std::move(node));
}

void Graph::Reserve(std::size_t nodes) { m_nodes.reserve(m_nodes.size() + nodes); }

NodeIndex Graph::Push(Node node) {
  m_nodes.push_back(std::move(node));
  return static_cast<NodeIndex>(m_nodes.size() - 1);
}

std::span<Value> Graph::Members(NodeIndex object) {
  const Node& node = m_nodes[object];
  assert(node.kind == NodeKind::Object);
  return std::span(m_values).subspan(node.first, node.count);
}

std::span<const Value> Graph::Members(NodeIndex object) const {
  const Node& node = m_nodes[object];
  assert(node.kind == NodeKind::Object);
  return std::span(m_values).subspan(node.first, node.count);
}

std::span<NodeIndex> Graph::Elements(NodeIndex array) {
  const Node& node = m_nodes[array];
  assert(node.kind == NodeKind::ObjectArray);
  return std::span(m_elements).subspan(node.first, node.count);
}

std::span<const NodeIndex> Graph::Elements(NodeIndex array) const {
  const Node& node = m_nodes[array];
  assert(node.kind == NodeKind::ObjectArray);
  return std::span(m_elements).subspan(node.first, node.count);
}

void Graph::SetInt32(NodeIndex object, std::size_t member, std::int32_t value) {
  // Going through uint32 prevents sign extension: -1 is stored as 0xFFFFFFFF with the upper bits
  // clear.
  Members(object)[member].bits = static_cast<std::uint32_t>(value);
}

void Graph::SetSingle(NodeIndex object, std::size_t member, float value) {
  Members(object)[member].bits = std::bit_cast<std::uint32_t>(value);
}

void Graph::SetRef(NodeIndex object, std::size_t member, NodeIndex target) { Members(object)[member].ref = target; }

std::int32_t Graph::Int32(NodeIndex object, std::size_t member) const {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(Members(object)[member].bits));
}

float Graph::Single(NodeIndex object, std::size_t member) const {
  return std::bit_cast<float>(static_cast<std::uint32_t>(Members(object)[member].bits));
}

NodeIndex Graph::Ref(NodeIndex object, std::size_t member) const { return Members(object)[member].ref; }

}  // namespace engine::nrbf
