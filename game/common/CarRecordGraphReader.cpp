/*
 * Rebuilds tuning records from a parsed graph by following node references down from the root.
 * Root picks the record kind by class, CarData converts its three arrays through ArrayOf, and the
 * small const methods each turn one node into a value. Array elements are cached for the reader's
 * lifetime, so a node met again yields the same object.
 */
#include "common/CarRecordGraphReader.h"

#include <cassert>

using engine::nrbf::kNullNode;
using engine::nrbf::NodeIndex;
using engine::nrbf::NodeKind;
using S = CarRecordSchema;

// One empty slot per node lets a node index address the cache directly; the vector is never
// resized afterwards.
CarRecordGraphReader::CarRecordGraphReader(const engine::nrbf::Graph& graph)
    : m_graph(graph), m_schema(CarRecordSchema::Get()), m_elements(graph.NodeCount()) {}

CarSaverRecords::AnyRecord CarRecordGraphReader::Root() {
  const NodeIndex root = m_graph.Root();
  // Classes are compared by address, which works because the graph was read with the same single
  // schema instance that m_schema refers to.
  const engine::nrbf::ClassDef* classDef = m_graph[root].classDef;
  if (classDef == m_schema.carData) {
    return CarData(root);
  }
  if (classDef == m_schema.performanceData) {
    return PerformanceData(root);
  }
  if (classDef == m_schema.customPart) {
    return CustomPart(root);
  }
  if (classDef == m_schema.colorableObject) {
    return ColorableObject(root);
  }
  assert(classDef == m_schema.paintableObject);
  return PaintableObject(root);
}

CarSaverRecords::CarData CarRecordGraphReader::CarData(NodeIndex node) {
  CarSaverRecords::CarData record;
  // ArrayOf stores into m_elements, which is why this method and Root are not const.
  record.customParts = ArrayOf<CarSaverRecords::SCustomPart>(m_graph.Ref(node, S::kCustomParts),
                                                             [this](NodeIndex n) { return CustomPart(n); });
  record.colors = ArrayOf<CarSaverRecords::SColorableObject>(m_graph.Ref(node, S::kColors),
                                                             [this](NodeIndex n) { return ColorableObject(n); });
  record.textures = ArrayOf<CarSaverRecords::SPaintableObject>(m_graph.Ref(node, S::kTextures),
                                                               [this](NodeIndex n) { return PaintableObject(n); });
  return record;
}

CarSaverRecords::CarPerformanceData CarRecordGraphReader::PerformanceData(NodeIndex node) const {
  CarSaverRecords::CarPerformanceData record;
  record.selectedMotor = m_graph.Int32(node, S::kSelectedMotor);
  record.selectedTransmission = m_graph.Int32(node, S::kSelectedTransmission);
  record.selectedTurbo = m_graph.Int32(node, S::kSelectedTurbo);
  record.selectedNitro = m_graph.Int32(node, S::kSelectedNitro);
  record.selectedTire = m_graph.Int32(node, S::kSelectedTire);
  return record;
}

CarSaverRecords::SCustomPart CarRecordGraphReader::CustomPart(NodeIndex node) const {
  return {Text(m_graph.Ref(node, S::kTag)), m_graph.Int32(node, S::kSelected)};
}

CarSaverRecords::SColorableObject CarRecordGraphReader::ColorableObject(NodeIndex node) const {
  return {Text(m_graph.Ref(node, S::kTag)), m_graph.Single(node, S::kR), m_graph.Single(node, S::kG),
          m_graph.Single(node, S::kB), m_graph.Single(node, S::kA)};
}

CarSaverRecords::SPaintableObject CarRecordGraphReader::PaintableObject(NodeIndex node) const {
  const NodeIndex bytes = m_graph.Ref(node, S::kTextureBytes);
  // A null reference is no index into the graph, so it is turned into a null block before any
  // lookup.
  return {Text(m_graph.Ref(node, S::kTag)), bytes == kNullNode ? nullptr : m_graph[bytes].data};
}

CarSaverRecords::String CarRecordGraphReader::Text(NodeIndex node) const {
  return node == kNullNode ? CarSaverRecords::String() : m_graph[node].text;
}

template <class T, class Make>
CarSaverRecords::Array<T> CarRecordGraphReader::ArrayOf(NodeIndex node, Make make) {
  // nullopt keeps a null array distinct from one without elements, so writing the record back
  // gives a null reference again.
  if (node == kNullNode) {
    return std::nullopt;
  }
  assert(m_graph[node].kind == NodeKind::ObjectArray);
  const std::span<const NodeIndex> elements = m_graph.Elements(node);
  std::vector<std::shared_ptr<T>> array;
  array.reserve(elements.size());
  for (const NodeIndex element : elements) {
    if (element == kNullNode) {
      // A null element still takes its slot, so the later ones keep their positions.
      array.emplace_back();
      continue;
    }
    // The slot's type is erased and the cast back is unchecked, so a node must be requested as the
    // same T each time. For elements {5, null, 5}, make runs once for node 5, and positions 0 and
    // 2 share the object.
    std::shared_ptr<void>& shared = m_elements[element];
    if (!shared) {
      shared = std::make_shared<T>(make(element));
    }
    array.push_back(std::static_pointer_cast<T>(shared));
  }
  return array;
}
