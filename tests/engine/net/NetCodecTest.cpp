// The wire encodings: what is written reads back, and bytes that are not a value are refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/net/NetMessage.h"
#include "engine/net/NetReader.h"
#include "engine/net/NetWriter.h"

using namespace engine::net;
using Bytes = std::vector<std::uint8_t>;

TEST(NetCodec, VarIntsRoundTripAtTheirEdges) {
  // The small values sit at the edges of the encoded length. Zig-zag turns 63 into 126 and -64
  // into 127, which fit in one byte's 7 bits, while 64 becomes 128 and -65 becomes 129, which need
  // two.
  const std::int64_t values[] = {0, 1, -1, 63, -64, 64, -65, 8191, 1 << 20, std::numeric_limits<std::int64_t>::max(),
                                 std::numeric_limits<std::int64_t>::min()};
  for (std::int64_t v : values) {
    NetWriter out;
    out.WriteVarInt(v);
    // The same bits as an unsigned number: -1 turns into 2^64 - 1, which takes the full ten bytes.
    out.WriteVarUInt(std::uint64_t(v));
    NetReader in(out.bytes());
    EXPECT_EQ(in.ReadVarInt(), v);
    EXPECT_EQ(in.ReadVarUInt(), std::uint64_t(v));
    EXPECT_TRUE(in.AtEnd()) << v;
  }
  NetWriter small;
  small.WriteVarInt(-1);
  EXPECT_EQ(small.size(), 1u) << "zig-zag keeps small negatives short";
}

// The reads have to follow the order of the writes, and AtEnd at the close shows that no field
// took too few bytes.
TEST(NetCodec, MixedFieldsRoundTrip) {
  NetWriter out;
  out.WriteU8(200);
  out.WriteU16(0xBEEF);
  out.WriteFloat(-3.25f);
  out.WriteVector2({1.5f, -2.0f});
  out.WriteString("KVX v0.1.0");
  out.WriteBytes(Bytes{1, 2, 3});
  out.WriteBool(true);
  NetReader in(out.bytes());
  EXPECT_EQ(in.ReadU8(), 200);
  EXPECT_EQ(in.ReadU16(), 0xBEEF);
  EXPECT_EQ(in.ReadFloat(), -3.25f);
  EXPECT_EQ(in.ReadVector2(), (engine::Vector2{1.5f, -2.0f}));
  EXPECT_EQ(in.ReadString(), "KVX v0.1.0");
  EXPECT_EQ(in.ReadBytes(), (Bytes{1, 2, 3}));
  EXPECT_TRUE(in.ReadBool());
  EXPECT_TRUE(in.AtEnd());
}

struct BadRead {
  const char* name;
  Bytes bytes;
  // Picks the read that the bytes are given to in the switch below.
  int field;  // 0 var-int, 1 string, 2 bytes capped at 4, 3 int32 var-int, 4 bool, 5 u32
};

TEST(NetCodec, ReaderRefusesWhatIsNotAValue) {
  // Some worked values: ten bytes of 7 bits leave one bit for the tenth, so its 0x02 would be bit
  // 64. The int32 case holds 2^32, which zig-zag turns into 2^31, one above the largest int32. In
  // the case over the cap all five bytes are there, so the limit of 4 alone refuses them.
  const BadRead cases[] = {
      {"empty var-int", {}, 0},
      {"var-int without its last byte", {0x80, 0x80}, 0},
      {"var-int of 11 bytes", Bytes(11, 0x80), 0},
      {"var-int overflowing 64 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}, 0},
      {"string longer than the bytes", {5, 'a', 'b'}, 1},
      {"string claiming 2^62 bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x40}, 1},
      {"bytes over the cap", {5, 1, 2, 3, 4, 5}, 2},
      {"int32 out of range", {0x80, 0x80, 0x80, 0x80, 0x10}, 3},
      {"bool of 2", {2}, 4},
      {"u32 cut short", {1, 2, 3}, 5},
  };
  for (const auto& c : cases) {
    NetReader in(c.bytes);
    switch (c.field) {
      case 0: (void)in.ReadVarUInt(); break;
      case 1: (void)in.ReadString(); break;
      case 2: (void)in.ReadBytes(4); break;
      case 3: (void)in.ReadVarInt32(); break;
      case 4: (void)in.ReadBool(); break;
      case 5: (void)in.ReadU32(); break;
    }
    EXPECT_FALSE(in.ok()) << c.name;
    // A failure sticks: later reads give zero and nothing remains, even where bytes were left
    // over. A caller can therefore read several fields and check ok() once.
    EXPECT_EQ(in.ReadU8(), 0) << c.name << ": reads after a failure give zero";
    EXPECT_EQ(in.remaining(), 0u) << c.name;
  }
}

TEST(NetMessageCodec, EveryKindRoundTrips) {
  // Fields not named here keep their defaults and are compared as well, so decoding must not leave
  // stray values in fields a kind does not use.
  const NetMessage messages[] = {
      {.kind = MessageKind::Hello, .handshake = 0x0123456789ABCDEFull, .protocolVersion = 7},
      {.kind = MessageKind::Welcome, .connectionId = 3},
      {.kind = MessageKind::Ready},
      {.kind = MessageKind::Heartbeat},
      {.kind = MessageKind::Spawn, .connectionId = 1, .objectId = 900},
      {.kind = MessageKind::Despawn, .objectId = 900},
      {.kind = MessageKind::Command, .objectId = 2, .callId = 0xDEADBEEF, .payload = {9, 8, 7}},
      {.kind = MessageKind::Rpc, .objectId = 2, .callId = 5, .payload = {}},
      {.kind = MessageKind::TargetRpc, .objectId = 1, .callId = 6, .payload = {1}},
  };
  for (const auto& m : messages) {
    auto decoded = DecodeMessage(EncodeMessage(m));
    ASSERT_TRUE(decoded) << int(m.kind) << ": " << decoded.Error();
    EXPECT_EQ(decoded->kind, m.kind);
    EXPECT_EQ(decoded->handshake, m.handshake);
    EXPECT_EQ(decoded->protocolVersion, m.protocolVersion);
    EXPECT_EQ(decoded->connectionId, m.connectionId);
    EXPECT_EQ(decoded->objectId, m.objectId);
    EXPECT_EQ(decoded->callId, m.callId);
    EXPECT_EQ(decoded->payload, m.payload);
  }
}

TEST(NetMessageCodec, MalformedMessagesAreRefused) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Kinds 0 and 10 lie just outside the range in use, 1 to 9. The object id is 2^32, one more than
  // 32 bits hold. A message must also be used up exactly: ready has no fields, so one extra byte
  // is enough to refuse it.
  const Case cases[] = {
      {"empty", {}},
      {"unknown kind 0", {0}},
      {"unknown kind 10", {10}},
      {"hello cut in its handshake", {1, 1, 2, 3}},
      {"welcome without its id", {2}},
      {"ready with trailing bytes", {3, 0}},
      {"spawn without its owner", {5, 1}},
      {"object id beyond 32 bits", {6, 0x80, 0x80, 0x80, 0x80, 0x10}},
      {"command without its call id", {7, 1, 0xAA}},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodeMessage(c.bytes)) << c.name;
}
