// Hostile lengths must not make the reader allocate what the input cannot back. This binary's
// operator new records the largest single request, so the tests can see every allocation.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <engine/serialization/Reader.h>

#include "NrbfVectors.h"
#include "TestStreams.h"

namespace {
// Atomic because operator new may be called from several threads at once.
std::atomic<std::size_t> g_largestAllocation{0};

void* Allocate(std::size_t size) {
  std::size_t seen = g_largestAllocation.load();
  // A failed exchange loads the current value into seen, so the loop ends once this size is stored
  // or one at least as large is already there.
  while (size > seen && !g_largestAllocation.compare_exchange_weak(seen, size)) {
  }
  // malloc(0) may return null, which would look like a failure, so an empty request takes one
  // byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::nrbf::ReadGraph;
using namespace test_streams;

// The reset comes after the caller has built its bytes, so building the input does not count, only
// what happens while reading it.
std::size_t LargestAllocationWhileReading(const std::vector<std::uint8_t>& bytes, bool& accepted) {
  g_largestAllocation = 0;
  accepted = ReadGraph(bytes, CarSchema()).IsOk();
  return g_largestAllocation.load();
}

TEST(ReaderAllocation, HostileLengthsAllocateNothingLarge) {
  StreamBuilder longString;
  longString.PartRoot().U8(6).I32(3).Raw({0xff, 0xff, 0xff, 0xff, 0x07}).Raw({'w', 'h', 'e', 'e', 'l', 's'});
  StreamBuilder longBytes;
  longBytes.Header(3).Library().U8(15).I32(3).I32(0x7fffffff).U8(2).Raw({1, 2, 3}).End();
  StreamBuilder longArray;
  longArray.CarDataRoot().Ref(3).Null().Null().ClassArray(3, 0x7fffffff, kPart).ManyNulls(0x7fffffff).End();
  StreamBuilder manyMembers;
  manyMembers.Header().Library().U8(5).I32(1).Text(kPart).I32(0x7fffffff);
  // Each stream declares far more than it holds, such as 0x7fffffff bytes with three behind them,
  // and must be refused without a large request.
  for (const StreamBuilder* stream : {&longString, &longBytes, &longArray, &manyMembers}) {
    bool accepted = true;
    EXPECT_LT(LargestAllocationWhileReading(stream->bytes, accepted), 64u * 1024u);
    EXPECT_FALSE(accepted);
  }
}

// The counterpart to the test above: a large request does show up in the count when the input
// backs it.
TEST(ReaderAllocation, ALargeTextureIsAllocatedWhenTheBytesAreThere) {
  bool accepted = false;
  EXPECT_GE(LargestAllocationWhileReading(nrbf_vectors::Bytes("car_texture_300k"), accepted), 307200u);
  EXPECT_TRUE(accepted);
}

}  // namespace
