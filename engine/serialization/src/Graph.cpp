#include "engine/serialization/Graph.h"

#include <bit>
#include <cassert>

namespace engine::nrbf {

NodeIndex Graph::AddObject(const ClassDef& classDef) {
  Node node;
  node.kind = NodeKind::Object;
  node.classDef = &classDef;
  node.members.resize(classDef.members.size());
  return AddNode(std::move(node));
}

NodeIndex Graph::AddObjectArray(const ClassDef& elementClass, std::size_t length) {
  Node node;
  node.kind = NodeKind::ObjectArray;
  node.classDef = &elementClass;
  node.elements.assign(length, kNullNode);
  return AddNode(std::move(node));
}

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
  const NodeIndex index = AddNode(std::move(node));
  // The key views the shared text, which lives as long as the node holds it.
  if (text.IsInterned()) {
    m_internedStrings.emplace(text.View(), index);
  } else {
    m_instances.emplace(text.Get(), index);
  }
  return index;
}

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
  const NodeIndex index = AddNode(std::move(node));
  m_instances.emplace(data.get(), index);
  return index;
}

NodeIndex Graph::AddNode(Node node) {
  m_nodes.push_back(std::move(node));
  return static_cast<NodeIndex>(m_nodes.size() - 1);
}

void Graph::SetInt32(NodeIndex object, std::size_t member, std::int32_t value) {
  assert(m_nodes[object].kind == NodeKind::Object);
  m_nodes[object].members[member].bits = static_cast<std::uint32_t>(value);
}

void Graph::SetSingle(NodeIndex object, std::size_t member, float value) {
  assert(m_nodes[object].kind == NodeKind::Object);
  m_nodes[object].members[member].bits = std::bit_cast<std::uint32_t>(value);
}

void Graph::SetRef(NodeIndex object, std::size_t member, NodeIndex target) {
  assert(m_nodes[object].kind == NodeKind::Object);
  m_nodes[object].members[member].ref = target;
}

std::int32_t Graph::Int32(NodeIndex object, std::size_t member) const {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(m_nodes[object].members[member].bits));
}

float Graph::Single(NodeIndex object, std::size_t member) const {
  return std::bit_cast<float>(static_cast<std::uint32_t>(m_nodes[object].members[member].bits));
}

NodeIndex Graph::Ref(NodeIndex object, std::size_t member) const { return m_nodes[object].members[member].ref; }

}  // namespace engine::nrbf
