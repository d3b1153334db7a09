/*
 * Runs the two record commands, one printing a car file as JSON and the other turning JSON into a
 * car file. RunRecordsTool picks the command by its first word and the number of words. Each
 * step's result is checked before the next begins, so in the write command the output path is not
 * touched until the JSON has been read completely.
 */
#include "records/RecordsTool.h"

#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <engine/serialization/FileIO.h>

#include "records/RecordJson.h"

namespace {

constexpr const char* kUsage = "usage: records show FILE | records write JSON OUT";

using Bytes = std::vector<std::uint8_t>;

engine::Result<Bytes> ReadInput(const std::string& path) {
  if (path != "-") {
    return engine::ReadFileBytes(path);
  }
  Bytes bytes;
  char buffer[64 * 1024];
  // The last block is usually short, which makes read report failure although bytes arrived, so
  // gcount decides. 100000 bytes come as 65536, then 34464, then 0, which ends the loop.
  while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + std::cin.gcount());
    // Checked after each block, so memory passes the limit by one buffer at most.
    if (bytes.size() > engine::kDefaultMaxFileBytes) {
      return engine::Result<Bytes>::Fail("standard input is larger than " +
                                         std::to_string(engine::kDefaultMaxFileBytes) + " bytes");
    }
  }
  return engine::Result<Bytes>::Ok(std::move(bytes));
}

int Show(const std::string& path, std::ostream& out, std::ostream& err) {
  const auto bytes = engine::ReadFileBytes(path);
  if (!bytes) {
    err << "records show: " << bytes.Error() << "\n";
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
  const auto text = ReadInput(jsonPath);
  if (!text) {
    err << "records write: " << text.Error() << "\n";
    return 1;
  }
  const auto record = RecordJson::Read(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
  if (!record) {
    err << "records write: " << jsonPath << ": " << record.Error() << "\n";
    return 1;
  }
  const auto written = engine::WriteFileAtomically(outPath, CarSaverRecords::SerializeObject(*record));
  if (!written) {
    err << "records write: " << written.Error() << "\n";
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
  // Reached by an unknown command or a wrong number of words, such as "show" without a file.
  err << kUsage << "\n";
  return 2;
}
