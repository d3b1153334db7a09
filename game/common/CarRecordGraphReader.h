#pragma once

#include <memory>
#include <vector>

#include <engine/serialization/Graph.h>

#include "common/CarRecordSchema.h"
#include "common/CarSaverRecords.h"

/// Takes records out of a graph read from bytes: one shared element per node, so objects the
/// stream shares stay shared, and strings and byte blocks keep the stream's instances.
class CarRecordGraphReader {
 public:
  /// The graph must come from ReadGraph with CarRecordSchema's schema and outlive the reader.
  explicit CarRecordGraphReader(const engine::nrbf::Graph& graph);

  /// The root as whichever record it is.
  CarSaverRecords::AnyRecord Root();

 private:
  CarSaverRecords::CarData CarData(engine::nrbf::NodeIndex node);
  CarSaverRecords::CarPerformanceData PerformanceData(engine::nrbf::NodeIndex node) const;
  CarSaverRecords::SCustomPart CustomPart(engine::nrbf::NodeIndex node) const;
  CarSaverRecords::SColorableObject ColorableObject(engine::nrbf::NodeIndex node) const;
  CarSaverRecords::SPaintableObject PaintableObject(engine::nrbf::NodeIndex node) const;
  CarSaverRecords::String Text(engine::nrbf::NodeIndex node) const;

  template <class T, class Make>
  CarSaverRecords::Array<T> ArrayOf(engine::nrbf::NodeIndex node, Make make);

  const engine::nrbf::Graph& m_graph;
  const CarRecordSchema& m_schema;
  std::vector<std::shared_ptr<void>> m_elements;  // by node index, filled on first use
};
