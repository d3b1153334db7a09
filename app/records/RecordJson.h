#pragma once

#include <string>
#include <string_view>

#include "common/CarSaverRecords.h"

/// Car records as JSON for people and tests: an object with "type" ("CarData",
/// "CarPerformanceData", or one of the element records) and the record's fields by name.
/// Null arrays, elements and strings are null; byte arrays are base64 text; finite floats are
/// the shortest number that reads back to the same 32-bit value (negative zero as -0.0), other
/// floats {"bits": "0x7fc00000"} (also accepted for any float when reading).
/// Reading interns every string, so equal tags are written once, as game code writes them.
class RecordJson {
 public:
  static std::string Write(const CarSaverRecords::AnyRecord& record);
  /// The record, or a message naming the field that is wrong. Every field must be present.
  static engine::nrbf::Result<CarSaverRecords::AnyRecord> Read(std::string_view document);
};
