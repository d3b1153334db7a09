/*
 * Walks a tuning record and turns it, its arrays, their elements, tags and texture blocks into
 * nodes of one graph, linked by node index. Each Add returns the index of the new object, which
 * the caller links to a parent or makes the root. The elements of a CarData go through AddArray,
 * which remembers their nodes by address, so the records must stay alive and unchanged while the
 * builder is in use.
 */
#include "common/CarRecordGraphBuilder.h"

using engine::nrbf::kNullNode;
using engine::nrbf::NodeIndex;
using engine::nrbf::PrimitiveType;
using S = CarRecordSchema;

CarRecordGraphBuilder::CarRecordGraphBuilder() : m_schema(CarRecordSchema::Get()) {}

NodeIndex CarRecordGraphBuilder::Add(const CarSaverRecords::CarData& record) {
  // Each element brings at most a string and a byte block: reserve for that at once.
  const std::size_t elements = (record.customParts ? record.customParts->size() : 0) +
                               (record.colors ? record.colors->size() : 0) +
                               (record.textures ? record.textures->size() : 0);
  // Four covers the record and its three arrays, three covers an element with its tag and byte
  // block: two parts, one colour and one texture reserve 4 + 3 * 4 = 16. Parts and colours have no
  // byte block, so this is an upper bound.
  m_graph.Reserve(4 + 3 * elements);
  m_elements.reserve(elements);
  const NodeIndex node = m_graph.AddObject(*m_schema.carData);
  m_graph.SetRef(node, S::kCustomParts, AddArray(record.customParts, *m_schema.customPart));
  m_graph.SetRef(node, S::kColors, AddArray(record.colors, *m_schema.colorableObject));
  m_graph.SetRef(node, S::kTextures, AddArray(record.textures, *m_schema.paintableObject));
  return node;
}

NodeIndex CarRecordGraphBuilder::Add(const CarSaverRecords::CarPerformanceData& record) {
  const NodeIndex node = m_graph.AddObject(*m_schema.performanceData);
  m_graph.SetInt32(node, S::kSelectedMotor, record.selectedMotor);
  m_graph.SetInt32(node, S::kSelectedTransmission, record.selectedTransmission);
  m_graph.SetInt32(node, S::kSelectedTurbo, record.selectedTurbo);
  m_graph.SetInt32(node, S::kSelectedNitro, record.selectedNitro);
  m_graph.SetInt32(node, S::kSelectedTire, record.selectedTire);
  return node;
}

NodeIndex CarRecordGraphBuilder::Add(const CarSaverRecords::SCustomPart& record) {
  const NodeIndex node = m_graph.AddObject(*m_schema.customPart);
  m_graph.SetRef(node, S::kTag, m_graph.AddString(record.tag));
  // kSelected, kR and kTextureBytes are all 1, so a constant meant for another class would compile
  // and address the wrong member.
  m_graph.SetInt32(node, S::kSelected, record.selected);
  return node;
}

NodeIndex CarRecordGraphBuilder::Add(const CarSaverRecords::SColorableObject& record) {
  const NodeIndex node = m_graph.AddObject(*m_schema.colorableObject);
  m_graph.SetRef(node, S::kTag, m_graph.AddString(record.tag));
  m_graph.SetSingle(node, S::kR, record.r);
  m_graph.SetSingle(node, S::kG, record.g);
  m_graph.SetSingle(node, S::kB, record.b);
  m_graph.SetSingle(node, S::kA, record.a);
  return node;
}

NodeIndex CarRecordGraphBuilder::Add(const CarSaverRecords::SPaintableObject& record) {
  const NodeIndex node = m_graph.AddObject(*m_schema.paintableObject);
  m_graph.SetRef(node, S::kTag, m_graph.AddString(record.tag));
  m_graph.SetRef(node, S::kTextureBytes, m_graph.AddPrimitiveArray(PrimitiveType::Byte, record.textureBytes));
  return node;
}

template <class T>
NodeIndex CarRecordGraphBuilder::AddArray(const CarSaverRecords::Array<T>& array,
                                          const engine::nrbf::ClassDef& element) {
  // A null array becomes a null reference, whereas an empty one still gets a node with zero
  // elements.
  if (!array) {
    return kNullNode;
  }
  const NodeIndex node = m_graph.AddObjectArray(element, array->size());
  for (std::size_t i = 0; i < array->size(); ++i) {
    const std::shared_ptr<T>& item = (*array)[i];
    NodeIndex target = kNullNode;
    if (item) {
      // The first sighting inserts a placeholder that is filled once Add returns; the element
      // overloads never touch m_elements, so the iterator stays valid. With slots {p, null, p},
      // Add runs once and slots 0 and 2 get the same index.
      auto [it, isNew] = m_elements.try_emplace(item.get(), kNullNode);
      if (isNew) {
        it->second = Add(*item);
      }
      target = it->second;
    }
    m_graph.Elements(node)[i] = target;  // after Add, which may move the elements
  }
  return node;
}
