// A car's data on its way to the other phone: the payload's layout and its refusals, the cutting
// into chunks and the receiver's reassembly with its bounds and its cap.
#include <gtest/gtest.h>

#include <limits>

#include "network/CarDataAssembler.h"
#include "network/CarDataChunk.h"
#include "network/CarDataPayload.h"

using Game::Network::CarDataAssembler;
using Game::Network::CarDataChunk;
using Game::Network::CarDataPayload;
using Records = CarSaverRecords;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A painted car: a part, a colour and a panel texture of `textureBytes` bytes.
CarDataPayload PaintedCar(std::size_t textureBytes) {
  // The car has one part, one colour and one texture, so each of the three lists in the visual
  // record holds an entry. `textureBytes` drives the size of the written payload, and with it the
  // number of chunks.
  CarDataPayload p;
  p.selectedCar = 3;
  p.carData = std::make_shared<Records::CarData>();
  p.carData->customParts = std::vector{std::make_shared<Records::SCustomPart>("front_bumper", 2)};
  p.carData->colors = std::vector{std::make_shared<Records::SColorableObject>("body", 0.5f, 0.25f, 1.0f, 1.0f)};
  Bytes texture(textureBytes);
  // Because 31 is odd, the pattern runs through all 256 byte values before it repeats: 7, 38, 69
  // and so on, wrapping to 30 at i = 9. Neighbouring bytes that are lost, doubled or swapped
  // therefore change the texture.
  for (std::size_t i = 0; i < texture.size(); ++i) texture[i] = static_cast<std::uint8_t>(i * 31 + 7);
  p.carData->textures =
      std::vector{std::make_shared<Records::SPaintableObject>("hood", std::make_shared<const Bytes>(std::move(texture)))};
  // Five different levels, so values read back into the wrong field can be told apart.
  p.performance = std::make_shared<Records::CarPerformanceData>(Records::CarPerformanceData{1, 2, 3, 4, 5});
  return p;
}

// Sends `payload` through chunks of `size` into a fresh assembler of the same size.
std::optional<CarDataPayload> Transfer(const Bytes& payload, std::size_t size, std::size_t* chunks = nullptr) {
  CarDataAssembler in(size);
  const std::size_t count = CarDataChunk::Count(payload.size(), size);
  if (chunks) *chunks = count;
  for (std::size_t i = 0; i < count; ++i) {
    // Each chunk is written and read again instead of being handed over directly, so its wire form
    // is exercised along with the cutting and the reassembly.
    engine::net::NetWriter wire;
    CarDataChunk::Cut(payload, i, size).Write(wire);
    engine::net::NetReader read(wire.bytes());
    auto chunk = CarDataChunk::Read(read);
    EXPECT_TRUE(chunk) << chunk.Error();
    // The answer has two layers: a failed result is a refusal, while a good result that holds
    // nothing means more chunks are awaited. Only a result holding a payload goes back to the
    // caller.
    auto got = in.Receive(*chunk);
    EXPECT_TRUE(got) << got.Error();
    if (!got) return std::nullopt;
    if (*got) {
      EXPECT_EQ(i + 1, count) << "decoded before the last chunk";
      return **got;
    }
  }
  ADD_FAILURE() << "never decoded";
  return std::nullopt;
}

}  // namespace

TEST(CarDataPayload, ACarWithoutRecordsIsTwelveBytesAndReadsBack) {
  CarDataPayload bare;
  bare.selectedCar = 4;
  const Bytes bytes = bare.Write();
  // Four bytes of car index, lowest first, then two four-byte lengths of zero. A missing record is
  // a zero length with nothing after it, and reads back as a null pointer.
  EXPECT_EQ(bytes, (Bytes{4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  auto read = CarDataPayload::Read(bytes);
  ASSERT_TRUE(read) << read.Error();
  EXPECT_EQ(read->selectedCar, 4);
  EXPECT_FALSE(read->carData);
  EXPECT_FALSE(read->performance);
}

TEST(CarDataPayload, APaintedCarReadsBackWithItsRecords) {
  const CarDataPayload sent = PaintedCar(3000);
  const Bytes bytes = sent.Write();
  const auto visual = Records::SerializeObject(*sent.carData);
  const auto levels = Records::SerializeObject(*sent.performance);
  // The 12 bytes are the car index and the two lengths; the rest is exactly the two serialized
  // records, with no padding.
  ASSERT_EQ(bytes.size(), 12 + visual.size() + levels.size());
  auto read = CarDataPayload::Read(bytes);
  ASSERT_TRUE(read) << read.Error();
  EXPECT_EQ(read->selectedCar, 3);
  ASSERT_TRUE(read->carData && read->performance);
  // Comparing the serialized form covers the nested parts, colours and texture bytes without
  // walking through each list.
  EXPECT_EQ(Records::SerializeObject(*read->carData), visual);
  EXPECT_EQ(read->performance->selectedTire, 5);
  EXPECT_EQ(read->performance->selectedMotor, 1);
}

TEST(CarDataPayload, BrokenPayloadsAreRefused) {
  const Bytes good = PaintedCar(100).Write();
  const auto levels = Records::SerializeObject(Records::CarPerformanceData{});
  // Builds the first eight bytes by hand: car index 1, then the first length with its lowest byte
  // first. A length of 2^31-1 becomes FF FF FF 7F.
  auto withLength = [](std::int32_t l1) {
    Bytes b{1, 0, 0, 0};
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(l1) >> (8 * i)));
    return b;
  };
  // The performance record where the visual record belongs: a stream of the wrong class.
  Bytes swapped = withLength(static_cast<std::int32_t>(levels.size()));
  // The first length matches these bytes and the second, appended next, is zero. The layout
  // therefore holds together, and only the record's class is left as a reason to refuse.
  swapped.insert(swapped.end(), levels.begin(), levels.end());
  swapped.insert(swapped.end(), {0, 0, 0, 0});
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // The huge length is followed by just 32 bytes, as the buffer is resized to 40 and eight are
  // already taken. The last-record case drops a single byte and the left-over case adds one, so
  // the lengths must account for the payload to the byte.
  const Case cases[] = {
      {"empty", {}},
      {"cut in the car index", {1, 0}},
      {"cut before the second length", withLength(0)},
      {"a length beyond the bytes", [&] { auto b = withLength(std::numeric_limits<std::int32_t>::max()); b.resize(40); return b; }()},
      {"cut in the last record", {good.begin(), good.end() - 1}},
      {"a byte left over", [&] { auto b = good; b.push_back(0); return b; }()},
      {"a record of the wrong class", swapped},
  };
  for (const auto& c : cases) EXPECT_FALSE(CarDataPayload::Read(c.bytes)) << c.name;
}

TEST(CarDataChunk, ChunksCoverThePayloadOnceAndOnlyTheFirstCarriesTheLength) {
  struct Case {
    std::size_t total, size, chunks;
  };
  // The sizes sit on the edges: an empty payload still takes one chunk, 2048 bytes fill one
  // exactly, and 2049 need a second for a single byte. An exact multiple such as 3 x 512 gets no
  // empty chunk at the end.
  const Case cases[] = {{0, 2048, 1}, {12, 2048, 1}, {2048, 2048, 1}, {2049, 2048, 2}, {3 * 512, 512, 3}, {3 * 512 + 1, 512, 4}};
  for (const auto& c : cases) {
    Bytes payload(c.total);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i);
    ASSERT_EQ(CarDataChunk::Count(c.total, c.size), c.chunks) << c.total << "/" << c.size;
    Bytes joined;
    for (std::size_t i = 0; i < c.chunks; ++i) {
      const auto chunk = CarDataChunk::Cut(payload, i, c.size);
      EXPECT_EQ(chunk.chunkIndex, static_cast<std::int32_t>(i));
      // Later chunks carry -1 here, which keeps them distinct from a first chunk whose length is
      // 0.
      EXPECT_EQ(chunk.totalLength, i == 0 ? static_cast<std::int32_t>(c.total) : -1);
      EXPECT_EQ(chunk.chunkSize, chunk.chunk.size());
      EXPECT_LE(chunk.chunk.size(), c.size);
      joined.insert(joined.end(), chunk.chunk.begin(), chunk.chunk.end());
    }
    EXPECT_EQ(joined, payload) << c.total << "/" << c.size;
  }
}

TEST(CarDataAssembler, APaintedCarArrivesWholeAtEveryChunkSize) {
  const Bytes payload = PaintedCar(5000).Write();
  // A quarter of the payload's size gives four chunks, or a fifth short one when the division
  // leaves a remainder. The payload's own size gives one chunk that is exactly full.
  for (std::size_t size : {std::size_t(1024), payload.size() / 4, payload.size(), std::size_t(65535)}) {
    std::size_t chunks = 0;
    auto got = Transfer(payload, size, &chunks);
    ASSERT_TRUE(got) << size;
    EXPECT_EQ(got->Write(), payload) << size;
    EXPECT_EQ(chunks, CarDataChunk::Count(payload.size(), size));
  }
}

TEST(CarDataAssembler, AFirstChunkWithoutALengthIsTheWholePayload) {
  CarDataPayload bare;
  bare.selectedCar = 2;
  auto chunk = CarDataChunk::Cut(bare.Write(), 0, 2048);
  // Replaces the 12 that the cut filled in. With 0 the receiver sizes its buffer to this chunk
  // alone, so one call is enough to decode it.
  chunk.totalLength = 0;
  CarDataAssembler in(2048);
  auto got = in.Receive(chunk);
  ASSERT_TRUE(got && *got) << (got ? "not decoded" : got.Error());
  EXPECT_EQ((*got)->selectedCar, 2);
}

TEST(CarDataAssembler, ChunksThatDoNotFitAreRefusedAndWriteNothing) {
  const Bytes payload = PaintedCar(3000).Write();
  auto first = CarDataChunk::Cut(payload, 0, 1024);
  auto second = CarDataChunk::Cut(payload, 1, 1024);
  struct Case {
    const char* name;
    std::vector<CarDataChunk> before;  // received first: they leave a buffer being filled
    CarDataChunk refused;
  };
  CarDataChunk huge = first;
  // The three altered first chunks each break one limit: this total and the next exceed what may
  // be buffered, the next by just one byte, while the third carries 2000 bytes against a chunk
  // size of 1024.
  huge.totalLength = std::numeric_limits<std::int32_t>::max();
  CarDataChunk overCap = first;
  overCap.totalLength = CarDataAssembler::kMaxTotalLength + 1;
  CarDataChunk oversized = first;
  oversized.chunk.resize(2000);
  oversized.chunkSize = 2000;
  CarDataChunk shortOfItsSize = second;
  // `chunkSize` keeps the value from the cut, so it no longer agrees with the ten bytes left.
  shortOfItsSize.chunk.resize(10);
  CarDataChunk small = first;  // a first chunk that sizes the buffer to itself
  // The buffer then ends at byte 1024, which is where the second chunk would begin.
  small.totalLength = 0;
  const Case cases[] = {
      {"a later chunk before any first one", {}, second},
      {"a total length of 2^31-1", {}, huge},
      {"a total length above the cap", {}, overCap},
      {"a chunk above the chunk size", {}, oversized},
      {"fewer bytes than its size says", {first}, shortOfItsSize},
      {"past the end of a buffer sized to its first chunk", {small}, second},
  };
  for (const auto& c : cases) {
    CarDataAssembler in(1024);
    for (const auto& earlier : c.before) (void)in.Receive(earlier);
    // Checks the starting state before the refusal. The result of the earlier chunks is dropped
    // because the shortened one fails to decode, yet it still leaves its buffer being filled.
    ASSERT_EQ(in.filling(), !c.before.empty()) << c.name;
    EXPECT_FALSE(in.Receive(c.refused)) << c.name;
  }
}

TEST(CarDataAssembler, ACorruptPayloadKeepsItsBufferAndANewFirstChunkStartsAgain) {
  Bytes broken = PaintedCar(100).Write();
  // Byte 20 lies inside the visual record, which starts at byte 8 after the index and the first
  // length. The lengths stay intact, so the payload is complete and fails only when its record is
  // decoded.
  broken[20] ^= 0xFF;
  CarDataAssembler in(4096);
  EXPECT_FALSE(in.Receive(CarDataChunk::Cut(broken, 0, 4096)));
  EXPECT_TRUE(in.filling());
  const Bytes good = PaintedCar(100).Write();
  // No reset is called in between: chunk 0 alone starts the buffer over, and the successful decode
  // then releases it.
  auto got = in.Receive(CarDataChunk::Cut(good, 0, 4096));
  ASSERT_TRUE(got && *got);
  EXPECT_FALSE(in.filling());
  EXPECT_EQ((*got)->Write(), good);
}
