/*
 * Turns a NetMessage into bytes and back: one byte for the kind, then the fields that kind
 * carries, in a fixed order. Nothing in the bytes names a field, so EncodeMessage and
 * DecodeMessage must change together. Decoding reads through one NetReader whose failure sticks,
 * so most errors are checked once, after the last field.
 */
#include "engine/net/NetMessage.h"

#include <limits>
#include <string>

#include "engine/net/NetReader.h"
#include "engine/net/NetWriter.h"

namespace engine::net {

namespace {

// Both helpers lean on the order of the enum: kinds from Spawn up carry an object id, and those
// from Command up a call as well.
bool HasObject(MessageKind kind) { return kind >= MessageKind::Spawn; }
bool HasCall(MessageKind kind) { return kind >= MessageKind::Command; }

}  // namespace

std::vector<std::uint8_t> EncodeMessage(const NetMessage& message) {
  NetWriter out;
  out.WriteU8(std::uint8_t(message.kind));
  switch (message.kind) {
    case MessageKind::Hello:
      out.WriteU64(message.handshake);
      out.WriteVarUInt(message.protocolVersion);
      break;
    case MessageKind::Welcome:
      out.WriteVarUInt(message.connectionId);
      break;
    case MessageKind::Ready:
    case MessageKind::Heartbeat:
      break;
    case MessageKind::Spawn:
      out.WriteVarUInt(message.objectId);
      out.WriteVarUInt(message.connectionId);
      break;
    case MessageKind::Despawn:
      out.WriteVarUInt(message.objectId);
      break;
    case MessageKind::Command:
    case MessageKind::Rpc:
    case MessageKind::TargetRpc:
      out.WriteVarUInt(message.objectId);
      out.WriteU32(message.callId);
      // No length goes before the payload; it runs to the end of the message, where ReadRest picks
      // it up.
      out.WriteRaw(message.payload);
      break;
  }
  return out.Take();
}

Result<NetMessage> DecodeMessage(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return Result<NetMessage>::Fail("empty message");
  NetReader in(bytes);
  NetMessage message;
  std::uint8_t kind = in.ReadU8();
  // Checked before the cast, so the switch below works on a kind between Hello and TargetRpc.
  if (kind < std::uint8_t(MessageKind::Hello) || kind > std::uint8_t(MessageKind::TargetRpc))
    return Result<NetMessage>::Fail("unknown message kind " + std::to_string(kind));
  message.kind = MessageKind(kind);

  bool idsFit = true;
  // An id may arrive as up to 64 bits, and 2^32 would wrap to 0 in the cast. The flag remembers
  // that, and the message is refused below.
  auto readId = [&] {
    std::uint64_t value = in.ReadVarUInt();
    if (value > std::numeric_limits<std::uint32_t>::max()) idsFit = false;
    return std::uint32_t(value);
  };
  switch (message.kind) {
    case MessageKind::Hello: {
      message.handshake = in.ReadU64();
      message.protocolVersion = readId();
      break;
    }
    case MessageKind::Welcome:
      message.connectionId = readId();
      break;
    case MessageKind::Spawn:
      message.objectId = readId();
      message.connectionId = readId();
      break;
    default:
      if (HasObject(message.kind)) message.objectId = readId();
      if (HasCall(message.kind)) {
        message.callId = in.ReadU32();
        auto rest = in.ReadRest();
        message.payload.assign(rest.begin(), rest.end());
      }
      break;
  }
  if (!in.ok()) return Result<NetMessage>::Fail("message cut short");
  if (!idsFit) return Result<NetMessage>::Fail("an id beyond 32 bits");
  if (!in.AtEnd()) return Result<NetMessage>::Fail("bytes left after the message");
  return Result<NetMessage>::Ok(std::move(message));
}

}  // namespace engine::net
