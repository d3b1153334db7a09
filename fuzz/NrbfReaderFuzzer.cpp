// Arbitrary bytes into the car record reader. Whatever it accepts must be a sound record:
// the records keep the stream's sharing (they write out as the graph does), and what they
// write reads back and writes out again to the same bytes.

#include <cstddef>
#include <cstdint>
#include <span>

#include <engine/serialization/Reader.h>
#include <engine/serialization/Writer.h>

#include "tuning/CarSaver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  auto record = CarSaver::DeserializeObject(bytes);
  auto graph = engine::nrbf::ReadGraph(bytes, CarSaver::RecordSchema());
  if (record.IsOk() != graph.IsOk()) {
    __builtin_trap();
  }
  if (!record) {
    if (record.Error().empty()) {
      __builtin_trap();
    }
    return 0;
  }
  const std::vector<std::uint8_t> written = CarSaver::SerializeObject(*record);
  if (written != engine::nrbf::WriteGraph(*graph)) {
    __builtin_trap();
  }
  auto again = CarSaver::DeserializeObject(written);
  if (!again || CarSaver::SerializeObject(*again) != written) {
    __builtin_trap();
  }
  return 0;
}
