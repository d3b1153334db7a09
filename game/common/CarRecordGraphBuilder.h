#pragma once

#include <unordered_map>

#include <engine/serialization/Graph.h>

#include "common/CarRecordSchema.h"
#include "common/CarSaverRecords.h"

/// Turns one record into the object graph the byte form is written from. An element shared
/// by two array slots becomes one node, and strings and byte blocks keep their instances.
class CarRecordGraphBuilder {
 public:
  CarRecordGraphBuilder();

  /// Each adds the record as a new object and returns its node; call SetRoot on the result.
  engine::nrbf::NodeIndex Add(const CarSaverRecords::CarData& record);
  engine::nrbf::NodeIndex Add(const CarSaverRecords::CarPerformanceData& record);
  engine::nrbf::NodeIndex Add(const CarSaverRecords::SCustomPart& record);
  engine::nrbf::NodeIndex Add(const CarSaverRecords::SColorableObject& record);
  engine::nrbf::NodeIndex Add(const CarSaverRecords::SPaintableObject& record);

  engine::nrbf::Graph& Graph() noexcept { return m_graph; }

 private:
  template <class T>
  engine::nrbf::NodeIndex AddArray(const CarSaverRecords::Array<T>& array, const engine::nrbf::ClassDef& element);

  const CarRecordSchema& m_schema;
  engine::nrbf::Graph m_graph;
  std::unordered_map<const void*, engine::nrbf::NodeIndex> m_elements;
};
