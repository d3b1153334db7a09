#include "records/RecordsTool.h"

#include <iostream>
#include <iterator>
#include <optional>
#include <vector>

#include <engine/serialization/FileIO.h>

#include "records/RecordJson.h"

namespace {

constexpr const char* kUsage = "usage: records show FILE | records write JSON OUT";

std::optional<std::vector<std::uint8_t>> ReadInput(const std::string& path, std::string& error) {
  if (path != "-") {
    return engine::ReadFileBytes(path, error);
  }
  std::vector<std::uint8_t> bytes;
  char buffer[64 * 1024];
  while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + std::cin.gcount());
    if (bytes.size() > engine::kDefaultMaxFileBytes) {
      error = "standard input is larger than " + std::to_string(engine::kDefaultMaxFileBytes) + " bytes";
      return std::nullopt;
    }
  }
  return bytes;
}

int Show(const std::string& path, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto bytes = engine::ReadFileBytes(path, error);
  if (!bytes) {
    err << "records show: " << error << "\n";
    return 1;
  }
  const auto record = CarSaverRecords::DeserializeObject(*bytes);
  if (!record) {
    err << "records show: " << path << " is not a car record: " << record.Error() << "\n";
    return 1;
  }
  out << RecordJson::Write(*record);
  return 0;
}

int Write(const std::string& jsonPath, const std::string& outPath, std::ostream& err) {
  std::string error;
  const auto text = ReadInput(jsonPath, error);
  if (!text) {
    err << "records write: " << error << "\n";
    return 1;
  }
  const auto record = RecordJson::Read(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
  if (!record) {
    err << "records write: " << jsonPath << ": " << record.Error() << "\n";
    return 1;
  }
  error = engine::WriteFileAtomically(outPath, CarSaverRecords::SerializeObject(*record));
  if (!error.empty()) {
    err << "records write: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunRecordsTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  try {
    if (args.size() == 2 && args[0] == "show") {
      return Show(args[1], out, err);
    }
    if (args.size() == 3 && args[0] == "write") {
      return Write(args[1], args[2], err);
    }
  } catch (const std::exception& e) {  // out of memory, mostly: a message, not an abort
    err << "records: " << e.what() << "\n";
    return 1;
  }
  err << kUsage << "\n";
  return 2;
}
