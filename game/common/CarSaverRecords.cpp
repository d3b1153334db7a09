/*
 * Converts records to bytes and back through an intermediate graph: CarRecordGraphBuilder then
 * WriteGraph on the way out, ReadGraph then CarRecordGraphReader on the way in. Loading failures
 * travel as Result messages, and the typed loaders narrow what DeserializeObject returns to the
 * record they want.
 */
#include "common/CarSaverRecords.h"

#include <new>

#include <engine/serialization/Reader.h>
#include <engine/serialization/Writer.h>

#include "common/CarRecordGraphBuilder.h"
#include "common/CarRecordGraphReader.h"

namespace {

template <class Record>
std::vector<std::uint8_t> Serialize(const Record& record) {
  // A fresh builder per call keeps the element addresses of one record from being matched against
  // those of another.
  CarRecordGraphBuilder builder;
  builder.Graph().SetRoot(builder.Add(record));
  return engine::nrbf::WriteGraph(builder.Graph());
}

template <class Record>
CarSaverRecords::Result<Record> Load(std::span<const std::uint8_t> bytes) {
  auto record = CarSaverRecords::DeserializeObject(bytes);
  if (!record) {
    return CarSaverRecords::Result<Record>::Fail(record.Error());
  }
  // The value is moved out because the local variant is discarded anyway. LoadCarData on
  // performance data falls through to "the stream holds a CarSaver+CarPerformanceData, not a
  // CarSaver+CarData".
  if (Record* wanted = std::get_if<Record>(&record.Value())) {
    return CarSaverRecords::Result<Record>::Ok(std::move(*wanted));
  }
  return CarSaverRecords::Result<Record>::Fail("the stream holds a " + std::string(CarSaverRecords::ClassName(*record)) +
                                               ", not a " + std::string(CarSaverRecords::ClassName(Record{})));
}

}  // namespace

std::vector<std::uint8_t> CarSaverRecords::SerializeObject(const CarData& record) { return Serialize(record); }

std::vector<std::uint8_t> CarSaverRecords::SerializeObject(const CarPerformanceData& record) {
  return Serialize(record);
}

std::vector<std::uint8_t> CarSaverRecords::SerializeObject(const AnyRecord& record) {
  // The visitor instantiates Serialize for the alternative held, so the three element records can
  // be written as roots too, although they have no overload of their own.
  return std::visit([](const auto& r) { return Serialize(r); }, record);
}

CarSaverRecords::Result<CarSaverRecords::AnyRecord> CarSaverRecords::DeserializeObject(
    std::span<const std::uint8_t> bytes) {
  auto graph = engine::nrbf::ReadGraph(bytes, RecordSchema());
  if (!graph) {
    return Result<AnyRecord>::Fail(graph.Error());
  }
  try {
    // The records share ownership of their texture blocks, so they can outlive the graph, which
    // ends with this function.
    return Result<AnyRecord>::Ok(CarRecordGraphReader(*graph).Root());
  } catch (const std::bad_alloc&) {  // the records take memory in proportion to the bytes read
    return Result<AnyRecord>::Fail("not enough memory for the records");
  }
}

CarSaverRecords::Result<CarSaverRecords::CarData> CarSaverRecords::LoadCarData(std::span<const std::uint8_t> bytes) {
  return Load<CarData>(bytes);
}

CarSaverRecords::Result<CarSaverRecords::CarPerformanceData> CarSaverRecords::LoadCarPerformanceData(
    std::span<const std::uint8_t> bytes) {
  return Load<CarPerformanceData>(bytes);
}

const engine::nrbf::Schema& CarSaverRecords::RecordSchema() { return CarRecordSchema::Get().schema; }

std::string_view CarSaverRecords::ClassName(const AnyRecord& record) {
  const CarRecordSchema& schema = CarRecordSchema::Get();
  // The table must follow the order of AnyRecord's alternatives: index 1 is CarPerformanceData,
  // hence performanceData in second place. The returned view refers to the static schema, not to
  // the record passed in.
  const engine::nrbf::ClassDef* const classes[] = {schema.carData, schema.performanceData, schema.customPart,
                                                   schema.colorableObject, schema.paintableObject};
  return classes[record.index()]->name;
}
