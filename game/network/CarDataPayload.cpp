/*
 * Frames a car's index and its two optional records as one flat run of bytes, and takes it apart
 * again. Read walks the order Write used through a Cursor and stops at the first part that does
 * not fit, with a message naming it. The contents of the records are encoded and decoded by
 * CarSaverRecords, so a change to the framing has to be made in both Write and Read here.
 */
#include "network/CarDataPayload.h"

#include <string>

namespace Game::Network {

namespace {

using Records = CarSaverRecords;

// Emits the low byte first whatever the machine's own byte order: 300 becomes 2C 01 00 00, and -1
// becomes four FF bytes.
void WriteInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void WriteStream(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& stream) {
  WriteInt32(out, static_cast<std::int32_t>(stream.size()));
  out.insert(out.end(), stream.begin(), stream.end());
}

// Reads from the front of the bytes left; every read checks what is left first.
struct Cursor {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;

  bool Int32(std::int32_t& value) {
    // pos never passes the end, so the subtraction cannot wrap. A failed read leaves pos and value
    // as they were.
    if (bytes.size() - pos < 4) return false;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(bytes[pos + std::size_t(i)]) << (8 * i);
    pos += 4;
    value = static_cast<std::int32_t>(v);
    return true;
  }
  // Does not check count itself, and a subspan beyond the end is undefined, so callers compare
  // with left() first.
  std::span<const std::uint8_t> Take(std::size_t count) {
    auto part = bytes.subspan(pos, count);
    pos += count;
    return part;
  }
  std::size_t left() const { return bytes.size() - pos; }
};

}  // namespace

std::vector<std::uint8_t> CarDataPayload::Write() const {
  std::vector<std::uint8_t> out;
  WriteInt32(out, selectedCar);
  // A missing record becomes an empty stream, of which only the length 0 is written; Read then
  // leaves the pointer null.
  WriteStream(out, carData ? Records::SerializeObject(*carData) : std::vector<std::uint8_t>{});
  WriteStream(out, performance ? Records::SerializeObject(*performance) : std::vector<std::uint8_t>{});
  return out;
}

engine::Result<CarDataPayload> CarDataPayload::Read(std::span<const std::uint8_t> bytes) {
  using R = engine::Result<CarDataPayload>;
  Cursor in{bytes};
  CarDataPayload payload;
  std::int32_t length = 0;
  if (!in.Int32(payload.selectedCar)) return R::Fail("the car data ends before the car index");
  if (!in.Int32(length)) return R::Fail("the car data ends before the visual record's length");
  // Only a positive length is followed by record bytes, which also makes the cast to an unsigned
  // size below keep its value.
  if (length > 0) {
    if (std::size_t(length) > in.left())
      return R::Fail("the visual record claims " + std::to_string(length) + " bytes, " + std::to_string(in.left()) + " are left");
    auto data = Records::LoadCarData(in.Take(std::size_t(length)));
    if (!data) return R::Fail("the visual record is unreadable: " + data.Error());
    payload.carData = std::make_shared<Records::CarData>(std::move(*data));
  }
  if (!in.Int32(length)) return R::Fail("the car data ends before the performance record's length");
  if (length > 0) {
    if (std::size_t(length) > in.left())
      return R::Fail("the performance record claims " + std::to_string(length) + " bytes, " + std::to_string(in.left()) + " are left");
    auto levels = Records::LoadCarPerformanceData(in.Take(std::size_t(length)));
    if (!levels) return R::Fail("the performance record is unreadable: " + levels.Error());
    payload.performance = std::make_shared<Records::CarPerformanceData>(*levels);
  }
  // Index 3 without records is exactly 12 bytes, 03 00 00 00 and eight zeros; a 13th byte fails
  // here.
  if (in.left() != 0) return R::Fail(std::to_string(in.left()) + " bytes follow the car data");
  return R::Ok(std::move(payload));
}

}  // namespace Game::Network
