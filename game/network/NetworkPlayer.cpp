/*
 * Keeps each player's car in step between the phones and exchanges the car data needed before the
 * race. The owning phone sends commands to the host, whose handlers update a copy or relay the
 * call as an RPC for the other copies to apply. State reports build a history that FixedUpdate
 * reads at this phone's race time, while gear shifts are replayed one by one. Car data travels in
 * chunks from StepTransfer to ReceiveChunk, and both ends finish in TakeOwnData. Handlers find
 * their object by id, so an object must be bound before calls can reach it.
 */
#include "network/NetworkPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/net/CallId.h"
#include "engine/net/NetWriter.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "network/CarDataPayload.h"
#include "race/GameplayManager.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/HeldInput.h"

namespace Game::Network {

namespace {

using engine::net::Channel;
using engine::net::ConnectionId;
using engine::net::NetReader;
using engine::net::NetWriter;
using engine::net::CallId;

// Each id is computed from the whole signature text, so both phones need the same strings.
// Changing a name or a parameter type here changes the id, and a phone with the old text no longer
// matches.
constexpr std::uint32_t kCmdUpdateMoneyBet = CallId("CmdUpdateMoneyBet(Int32)");
constexpr std::uint32_t kCmdUpdateRaceSeconds = CallId("CmdUpdateRaceSeconds(Single)");
constexpr std::uint32_t kCmdShiftGear = CallId("CmdShiftGear(Byte,Byte)");
constexpr std::uint32_t kCmdStateUpdate = CallId("CmdStateUpdate(Vector2,Vector2,Single,Single,Single)");
constexpr std::uint32_t kCmdSendCarData = CallId("CmdSendCarData(Int32,UInt16,Byte[],Int32)");
constexpr std::uint32_t kRpcUpdateMoneyBet = CallId("RpcUpdateMoneyBet(Int32)");
constexpr std::uint32_t kRpcUpdateRaceSeconds = CallId("RpcUpdateRaceSeconds(Single)");
constexpr std::uint32_t kRpcShiftGear = CallId("RpcShiftGear(Byte,Byte)");
constexpr std::uint32_t kRpcStateUpdate = CallId("RpcStateUpdate(Vector2,Vector2,Single,Single,Single)");
constexpr std::uint32_t kTargetReceiveData = CallId("TargetReceiveData(NetworkConnection,Int32,UInt16,Byte[],Int32)");

// Seconds of state reports kept for drawing the opponent at this phone's race time.
constexpr float kReportHistory = 5.0f;

// Bound players by object id. The table does not own them: Bind enters an object and OnDestroy
// takes it out. As a function-local static it is built on first use, whatever the order in which
// other statics are initialised.
std::unordered_map<std::uint32_t, NetworkPlayer*>& Players() {
  static std::unordered_map<std::uint32_t, NetworkPlayer*> players;
  return players;
}

// One state report as it travels. Write and Read must take the fields in the same order; a field
// added to one has to be added to the other at the same place.
struct State {
  engine::Vector2 pos, vel;
  float accel = 0.0f, clutch = 0.0f;
  float raceSeconds = -1.0f;  // the sender's race clock when it was taken; -1 before the start

  void Write(NetWriter& out) const {
    out.WriteVector2(pos);
    out.WriteVector2(vel);
    out.WriteFloat(accel);
    out.WriteFloat(clutch);
    out.WriteFloat(raceSeconds);
  }
  static State Read(NetReader& in) {
    State s;
    s.pos = in.ReadVector2();
    s.vel = in.ReadVector2();
    s.accel = in.ReadFloat();
    s.clutch = in.ReadFloat();
    s.raceSeconds = in.ReadFloat();
    return s;
  }
};

// This phone's race clock at the bodies' last physics step (which trails the frame's clock by up
// to one step), or -1 before the start: the moment the body positions belong to.
float LocalRaceSeconds() {
  auto* race = GameplayManager::singleton;
  if (!race || !GameplayManager::raceStarted) return -1.0f;
  // Takes off how far the frame's clock is ahead of the last physics step. With RaceSeconds() at
  // 4.01, time() at 20.01 and fixedTime() at 20.00, the result is 4.00.
  return race->RaceSeconds() - (engine::Time::time() - engine::Time::fixedTime());
}

// A call's parameters that do not decode change nothing; the line names the call.
bool Complete(NetReader& in, const char* call) {
  // To be called after the last parameter has been read and before any is used, since bytes left
  // over count as malformed too.
  if (in.AtEnd()) return true;
  engine::Log::Warning(std::string(call) + " refused: its parameters are malformed.");
  return false;
}

NetworkPlayer* PlayerFor(std::uint32_t objectId, const char* call) {
  NetworkPlayer* player = NetworkPlayer::Find(objectId);
  // A missing player only skips the local update; the host's bet and race time commands are
  // relayed all the same.
  if (!player) engine::Log::Warning(std::string(call) + " for object " + std::to_string(objectId) + " with no player object; ignored.");
  return player;
}

bool FiniteState(const State& s) {
  // RpcStateUpdate asks this before ApplyState, which makes no such test itself: a single NaN in
  // the history would carry on into the body's position.
  return std::isfinite(s.pos.x) && std::isfinite(s.pos.y) && std::isfinite(s.vel.x) && std::isfinite(s.vel.y) &&
         std::isfinite(s.accel) && std::isfinite(s.clutch) && std::isfinite(s.raceSeconds);
}

void Relay(engine::net::NetworkManager& net, std::uint32_t objectId, std::uint32_t call, const NetWriter& params, Channel channel,
           bool includeOwner) {
  // With includeOwner the sending phone hears the RPC as well. The bet and the race time need
  // that, as the owner's copy takes its value from the RPC; shifts and state reports leave the
  // owner out, because its own car has already done them.
  if (auto sent = net.SendRpc(objectId, call, params.bytes(), channel, includeOwner); !sent) engine::Log::Warning(sent.Error());
}

// The payload of the local player's selected car, as the other phone decodes it.
CarDataPayload LocalCar() {
  auto& car = GameSettings::MainSettings::GetSelectedCar();
  CarDataPayload payload;
  payload.selectedCar = GameSettings::MainSettings::selectedCar();
  payload.carData = car.carData();
  payload.performance = car.carPerformanceData();
  return payload;
}

}  // namespace

// The handlers serve all player objects, so they capture no player and look one up by id on each
// call. Commands are handled on the host, RPCs on the phones they are sent to.
void NetworkPlayer::RegisterCalls(engine::net::NetworkManager& net) {
  auto* manager = &net;
  net.RegisterCommand(kCmdUpdateMoneyBet, "CmdUpdateMoneyBet", [manager](ConnectionId, std::uint32_t id, NetReader& in) {
    const std::int32_t bet = in.ReadVarInt32();
    if (!Complete(in, "CmdUpdateMoneyBet")) return;
    if (auto* p = PlayerFor(id, "CmdUpdateMoneyBet")) p->m_moneyBet = bet;
    NetWriter out;
    out.WriteVarInt(bet);
    Relay(*manager, id, kRpcUpdateMoneyBet, out, Channel::Reliable, true);
  });
  net.RegisterCommand(kCmdUpdateRaceSeconds, "CmdUpdateRaceSeconds", [manager](ConnectionId, std::uint32_t id, NetReader& in) {
    const float seconds = in.ReadFloat();
    if (!Complete(in, "CmdUpdateRaceSeconds")) return;
    if (auto* p = PlayerFor(id, "CmdUpdateRaceSeconds")) p->m_raceSeconds = seconds;
    NetWriter out;
    out.WriteFloat(seconds);
    Relay(*manager, id, kRpcUpdateRaceSeconds, out, Channel::Reliable, true);
  });
  // Nothing is applied here, nor is the rating checked; both happen in the RPC handler.
  net.RegisterCommand(kCmdShiftGear, "CmdShiftGear", [manager](ConnectionId, std::uint32_t id, NetReader& in) {
    const std::uint8_t gear = in.ReadU8(), quality = in.ReadU8();
    if (!Complete(in, "CmdShiftGear")) return;
    NetWriter out;
    out.WriteU8(gear);
    out.WriteU8(quality);
    Relay(*manager, id, kRpcShiftGear, out, Channel::Reliable, false);
  });
  // Sent unreliably because the next report soon replaces a lost one; a report that arrives late
  // is kept out of the history by the time test in ApplyState.
  net.RegisterCommand(kCmdStateUpdate, "CmdStateUpdate", [manager](ConnectionId, std::uint32_t id, NetReader& in) {
    const State s = State::Read(in);
    if (!Complete(in, "CmdStateUpdate")) return;
    NetWriter out;
    s.Write(out);
    Relay(*manager, id, kRpcStateUpdate, out, Channel::Unreliable, false);
  });
  // Not relayed: the chunks end at the host, whose copy of the joiner's player puts them together.
  net.RegisterCommand(kCmdSendCarData, "CmdSendCarData", [](ConnectionId, std::uint32_t id, NetReader& in) {
    auto chunk = CarDataChunk::Read(in);
    if (!chunk) {
      engine::Log::Warning("CmdSendCarData refused: " + chunk.Error() + ".");
      return;
    }
    if (auto* p = PlayerFor(id, "CmdSendCarData")) p->ReceiveChunk(*chunk);
  });

  net.RegisterRpc(kRpcUpdateMoneyBet, "RpcUpdateMoneyBet", [](std::uint32_t id, NetReader& in) {
    const std::int32_t bet = in.ReadVarInt32();
    if (!Complete(in, "RpcUpdateMoneyBet")) return;
    if (auto* p = PlayerFor(id, "RpcUpdateMoneyBet")) p->m_moneyBet = bet;
  });
  net.RegisterRpc(kRpcUpdateRaceSeconds, "RpcUpdateRaceSeconds", [](std::uint32_t id, NetReader& in) {
    const float seconds = in.ReadFloat();
    if (!Complete(in, "RpcUpdateRaceSeconds")) return;
    if (auto* p = PlayerFor(id, "RpcUpdateRaceSeconds")) p->m_raceSeconds = seconds;
  });
  net.RegisterRpc(kRpcShiftGear, "RpcShiftGear", [](std::uint32_t id, NetReader& in) {
    const std::uint8_t gear = in.ReadU8(), quality = in.ReadU8();
    if (!Complete(in, "RpcShiftGear")) return;
    // The rating arrives as a plain byte, so anything above Nice is turned down before the cast
    // can make an unknown enum value of it.
    if (quality > std::uint8_t(GearShiftQuality::Nice)) {
      engine::Log::Warning("RpcShiftGear refused: no shift rating " + std::to_string(quality) + ".");
      return;
    }
    if (auto* p = PlayerFor(id, "RpcShiftGear")) p->ReplayShift(gear, GearShiftQuality(quality));
  });
  net.RegisterRpc(kRpcStateUpdate, "RpcStateUpdate", [](std::uint32_t id, NetReader& in) {
    const State s = State::Read(in);
    if (!Complete(in, "RpcStateUpdate")) return;
    if (!FiniteState(s)) {
      engine::Log::Warning("RpcStateUpdate refused: a value is not a finite number.");
      return;
    }
    if (auto* p = PlayerFor(id, "RpcStateUpdate")) p->ApplyState(s.pos, s.vel, s.accel, s.clutch, s.raceSeconds);
  });
  // The opposite direction of CmdSendCarData, with the same chunk format: the host's car goes to
  // one joiner.
  net.RegisterTargetRpc(kTargetReceiveData, "TargetReceiveData", [](std::uint32_t id, NetReader& in) {
    auto chunk = CarDataChunk::Read(in);
    if (!chunk) {
      engine::Log::Warning("TargetReceiveData refused: " + chunk.Error() + ".");
      return;
    }
    if (auto* p = PlayerFor(id, "TargetReceiveData")) p->ReceiveChunk(*chunk);
  });
}

NetworkPlayer* NetworkPlayer::Find(std::uint32_t objectId) {
  auto it = Players().find(objectId);
  return it == Players().end() ? nullptr : it->second;
}

// Moves p towards the target by a share of the gap that grows with the distance and is capped at
// 1, so it does not overshoot. With a gap of 1, maxDistance 5, h 0.02 and lerp 0.1 the share is
// 0.2 * 0.2 = 0.04; from a gap of 5 upwards it stays at 0.2.
engine::Vector2 NetworkPlayer::CorrectedPosition(engine::Vector2 p, engine::Vector2 target, float h, float maxDistance, float lerp) {
  const engine::Vector2 gap = target - p;
  const float d = gap.magnitude();
  // Handles the divisors before they are used: without a gap p stays as it is, and a maxDistance
  // or lerp of zero or less means jumping straight to the target.
  if (d <= 0.0f || maxDistance <= 0.0f || lerp <= 0.0f) return d <= 0.0f ? p : target;
  const float k = engine::Mathf::Clamp01(engine::Mathf::Clamp01(d / maxDistance) * (h / lerp));
  return p + gap * k;
}

float NetworkPlayer::ReckoningSeconds(float sentAt, float now) {
  // A clock of -1 means its race has not started, so the two times cannot be compared and nothing
  // is reckoned. Otherwise the result may be negative, when this phone's clock is behind the
  // sender's, and the clamp limits it both ways.
  if (sentAt < 0.0f || now < 0.0f) return 0.0f;
  return std::clamp(now - sentAt, -kMaxReckoning, kMaxReckoning);
}

// Needs the reports in ascending order of time, which ApplyState keeps. A time past the newest is
// reckoned forward, one before the oldest backward, and one in between is interpolated. An empty
// history gives no value, and the caller keeps its own target.
std::optional<engine::Vector2> NetworkPlayer::PositionAt(const std::deque<Report>& reports, float at) {
  if (reports.empty()) return std::nullopt;
  const Report& first = reports.front();
  const Report& last = reports.back();
  if (at >= last.at) {
    // Reckoned on with the speed and the acceleration of the last two reports: a phone that
    // stalls for a moment leaves the other reckoning a few tenths of a second.
    const float dt = std::min(at - last.at, kMaxReckoning);
    engine::Vector2 accel{};
    // Speeds of 20 and 22 reported 0.1 s apart give an acceleration of 20; with dt 0.1 the car is
    // then 2.2 + 0.1 = 2.3 past the last report. With a single report the acceleration stays zero.
    if (reports.size() >= 2) {
      const Report& before = reports[reports.size() - 2];
      if (last.at - before.at > 0.0f) accel = (last.vel - before.vel) * (1.0f / (last.at - before.at));
    }
    return last.pos + last.vel * dt + accel * (0.5f * dt * dt);
  }
  // The time difference is zero or negative here, so the first report is run back along its own
  // speed, by kMaxReckoning at most.
  if (at <= first.at) return first.pos + first.vel * std::max(at - first.at, -kMaxReckoning);
  // The time now lies strictly between the first and the last report, so the search cannot return
  // begin or end and the entry before its result exists.
  auto after = std::lower_bound(reports.begin(), reports.end(), at, [](const Report& r, float t) { return r.at < t; });
  const Report& before = *(after - 1);
  const float span = after->at - before.at;
  // Reports at 2.0 and 2.1 asked for 2.05 give 0.5, halfway between the two positions. The test on
  // span avoids a division by zero.
  const float f = span > 0.0f ? (at - before.at) / span : 1.0f;
  return before.pos + (after->pos - before.pos) * f;
}

void NetworkPlayer::Bind(std::uint32_t objectId) {
  // An object bound again must give up its old entry, or the table would hold it under two ids. Id
  // 0 stands for not bound.
  if (m_netId != 0) Players().erase(m_netId);
  m_netId = objectId;
  Players()[objectId] = this;
}

engine::net::NetworkManager* NetworkPlayer::Manager() const {
  auto* system = engine::net::NetworkSystem::Find();
  return system ? &system->manager() : nullptr;
}

bool NetworkPlayer::hasAuthority() const {
  auto* net = Manager();
  // False without a network or before Bind, so the senders that ask this first stay quiet until
  // then.
  return net && m_netId != 0 && net->HasAuthority(m_netId);
}

void NetworkPlayer::SetCarDriverBehavior(Vehicles::Car::CarDriverBehavior* driver) {
  // Leaves the old driver's event before taking the new driver; OnDestroy passes null to do only
  // this part.
  if (m_carDriverBehavior && m_shiftSubscription) m_carDriverBehavior->onShiftGearEvent.Unsubscribe(m_shiftSubscription);
  m_shiftSubscription = 0;
  m_carDriverBehavior = driver;
  if (!driver) return;
  m_shiftSubscription = driver->onShiftGearEvent.Subscribe(this, &NetworkPlayer::OnShiftGearHandler);
  // Authority is read once, at this moment, so the object must be bound before it is given its
  // driver.
  if (!hasAuthority()) {
    // The reports become the opponent's one pilot, starting from what it was doing.
    m_remoteInput = std::make_shared<Vehicles::Car::HeldInput>();
    m_remoteInput->value = driver->input();
    // State reports update only throttle and clutch, so a shift pressed at this moment would stay
    // pressed. Shifts come through ReplayShift instead.
    m_remoteInput->value.shiftUp = m_remoteInput->value.shiftDown = false;
    driver->SetInputSource(m_remoteInput);
  }
}

// --- commands ------------------------------------------------------------------------------------

namespace {
void Send(engine::net::NetworkManager* net, std::uint32_t id, std::uint32_t call, const NetWriter& params, Channel channel) {
  if (!net) return;
  // A failed send is logged and not tried again.
  if (auto sent = net->SendCommand(id, call, params.bytes(), channel); !sent) engine::Log::Warning(sent.Error());
}
}  // namespace

void NetworkPlayer::CmdStateUpdate(engine::Vector2 pos, engine::Vector2 vel, float accel, float clutch) {
  NetWriter out;
  // The time stamp is added here, so the caller must pass the body's values from the last physics
  // step for position and time to match.
  State{pos, vel, accel, clutch, LocalRaceSeconds()}.Write(out);
  Send(Manager(), m_netId, kCmdStateUpdate, out, Channel::Unreliable);
}

void NetworkPlayer::CmdShiftGear(int gear, GearShiftQuality quality) {
  NetWriter out;
  out.WriteU8(static_cast<std::uint8_t>(gear));
  out.WriteU8(static_cast<std::uint8_t>(quality));
  Send(Manager(), m_netId, kCmdShiftGear, out, Channel::Reliable);
}

void NetworkPlayer::CmdUpdateMoneyBet(int value) {
  NetWriter out;
  out.WriteVarInt(value);
  Send(Manager(), m_netId, kCmdUpdateMoneyBet, out, Channel::Reliable);
}

void NetworkPlayer::CmdUpdateRaceSeconds(float value) {
  NetWriter out;
  out.WriteFloat(value);
  Send(Manager(), m_netId, kCmdUpdateRaceSeconds, out, Channel::Reliable);
}

// --- the state -----------------------------------------------------------------------------------

void NetworkPlayer::ApplyState(engine::Vector2 pos, engine::Vector2 vel, float accel, float clutch, float sentAt) {
  // Reports that arrive before the car and its driver are set are dropped, not stored.
  if (!m_carBehavior || !m_carDriverBehavior) return;
  // A report taken at 3.0 with a speed of 20 and applied at 3.1 is carried 0.1 s on, which puts
  // the target 2 units further. FixedUpdate falls back on this target when the history gives none.
  m_targetPosition = pos + vel * ReckoningSeconds(sentAt, LocalRaceSeconds());
  // Only newer reports join, which keeps the history sorted when unreliable ones come late or
  // twice; those from before the start, stamped -1, stay out. The trimming loop cannot empty the
  // history, because the entry just added is never older than the limit.
  if (sentAt >= 0.0f && (m_reports.empty() || sentAt > m_reports.back().at)) {
    m_reports.push_back({sentAt, pos, vel});
    while (m_reports.front().at < sentAt - kReportHistory) m_reports.pop_front();
  }
  m_targetVelocity = vel;
  // The speed is taken over at once, while the position is left for FixedUpdate to correct step by
  // step.
  if (auto* body = m_carBehavior->rigidbody()) body->SetVelocity(vel);
  if (m_remoteInput) {
    m_remoteInput->value.throttle = accel;
    m_remoteInput->value.clutch = clutch;
  }
  // Lets FixedUpdate begin; before a first report the target holds no reported position to pull
  // the car to.
  m_posRotSynced = true;
}

void NetworkPlayer::ReplayShift(int gear, GearShiftQuality quality) {
  if (!m_carDriverBehavior) return;
  // The sender's rating goes along with the gear, so both phones use the same one for this shift.
  m_carDriverBehavior->ShiftGearWithQuality(gear, quality);
  m_replayedShifts.emplace_back(gear, quality);
}

void NetworkPlayer::SendState() {
  if (!m_carBehavior || !m_carDriverBehavior) return;
  // Called every frame, but 20 packages per second space the reports 0.05 s apart. The max with 1
  // turns a setting of 0 or less into one report a second and avoids a division by zero.
  const float interval = 1.0f / static_cast<float>(std::max(1, packagesPerSecond));
  if (engine::Time::time() - m_lastSyncTime < interval || !hasAuthority()) return;
  auto* body = m_carBehavior->rigidbody();
  if (!body) return;
  CmdStateUpdate(body->position(), body->velocity(), m_carDriverBehavior->acceleration(), m_carDriverBehavior->clutchRatio());
  // Set only after a report has been passed on, so an early return does not use up the interval.
  m_lastSyncTime = engine::Time::time();
}

void NetworkPlayer::FixedUpdate() {
  // The owner's car follows its own physics; only another phone's car is corrected, and only once
  // a report has been applied.
  if (hasAuthority() || !m_carBehavior || !m_posRotSynced) return;
  auto* body = m_carBehavior->rigidbody();
  if (!body) return;
  const float h = engine::Time::fixedDeltaTime();
  // Inside the step the clock reads its end; the body still stands at its start.
  if (const float now = LocalRaceSeconds(); now >= 0.0f)
    if (auto at = PositionAt(m_reports, now - h)) m_targetPosition = *at;
  // The body is corrected towards the target of its own moment; the physics step that follows
  // moves it on by h, and the target with it (dead reckoning). Reckoning the target first would
  // draw the car one step ahead.
  body->SetPosition(CorrectedPosition(body->position(), m_targetPosition, h, PosLerpMaxDistance, PosRotSyncLerp));
  // Keeps the target moving for steps in which no position from the history replaces it, such as
  // those before the race starts.
  m_targetPosition = m_targetPosition + m_targetVelocity * h;
}

void NetworkPlayer::OnShiftGearHandler(engine::Object*, const Vehicles::Car::CarDriverBehavior::GearShiftArgs& args) {
  // If replaying a shift raises this event on the opponent's copy, the authority test keeps it
  // from going back as a new command.
  if (hasAuthority()) CmdShiftGear(args.newGear, args.quality);
}

void NetworkPlayer::OnBetDoneHandler(engine::Object*, const engine::EventArgs&) {
  if (hasAuthority()) CmdUpdateMoneyBet(GameplayManager::moneyBet);
}

// --- car data ------------------------------------------------------------------------------------

void NetworkPlayer::OnServerConnectHandler(engine::Object*, const CustomNetworkManager::ConnArgs& args) {
  auto* net = Manager();
  // Each started copy hears the event, but only the host's own player has a car to send to the
  // joiner.
  if (!net || !net->serverActive() || !hasAuthority()) return;
  engine::Log::Info("Client connected, start sync data.");
  // Starts over for the new connection: an unfinished transfer is dropped, and StepTransfer builds
  // a fresh one when this client is ready.
  m_sendTo = args.conn;
  m_transfer.reset();
  m_transferStarted = false;
}

void NetworkPlayer::BeginTransfer() {
  const CarDataPayload own = LocalCar();
  // ReceiveChunk clamps the same setting in the same way, so both ends arrive at the same chunk
  // size if their settings agree.
  m_transfer.emplace(own.Write(), static_cast<std::size_t>(std::clamp(packagesSize, 1, 65535)));
  m_transferStarted = true;
}

void NetworkPlayer::StepTransfer() {
  auto* net = Manager();
  // Called every frame. It waits until the other side can take data, begins the transfer once and
  // then advances it by one Step per call, which spreads the payload over frames.
  if (!net || !hasAuthority()) return;
  const bool onHost = net->serverActive();
  if (!m_transferStarted) {
    // The host sends to a client once it has loaded; a joiner sends to the host once joined.
    if (onHost ? !(m_sendTo && net->IsReady(*m_sendTo)) : !net->clientConnected()) return;
    BeginTransfer();
  }
  if (!m_transfer || m_transfer->done()) return;
  const std::uint32_t id = m_netId;
  const std::optional<ConnectionId> to = m_sendTo;
  const bool last = m_transfer->Step([&](const CarDataChunk& chunk) {
    NetWriter out;
    chunk.Write(out);
    // On the host the transfer begins only after m_sendTo is set, so `to` holds a connection here;
    // the joiner's branch does not use it.
    auto sent = onHost ? net->SendTargetRpc(*to, id, kTargetReceiveData, out.bytes())
                       : net->SendCommand(id, kCmdSendCarData, out.bytes(), Channel::Reliable);
    if (!sent) engine::Log::Warning(sent.Error());
    return bool(sent);
  });
  if (!last) return;
  // Its own car is known here from the start; the object counts as synchronised once the whole
  // payload has gone, so each phone waits for its own transfer as well as the other's.
  auto own = CarDataPayload::Read(m_transfer->payload());
  // Read back from the bytes that were sent and not from the settings, so this copy matches what
  // the other phone receives even if the selected car has changed since.
  if (own) TakeOwnData(*own);
}

// Both directions end here, the sender's copy after its last chunk and the receiver's after
// assembly. Parts missing from the payload keep their earlier value, yet the object still counts
// as synchronised, which NetworkController::Update waits for on both players.
void NetworkPlayer::TakeOwnData(const CarDataPayload& payload) {
  m_selectedCar = payload.selectedCar;
  if (payload.carData) m_carData = payload.carData;
  if (payload.performance) m_carPerformanceData = payload.performance;
  m_dataSyncronized = true;
}

void NetworkPlayer::ReceiveChunk(const CarDataChunk& chunk) {
  // Created with the first chunk and kept for the following ones, as it collects the pieces
  // between calls.
  if (!m_assembler) m_assembler.emplace(static_cast<std::size_t>(std::clamp(packagesSize, 1, 65535)));
  auto received = m_assembler->Receive(chunk);
  // A refused chunk does not mark the object as synchronised, so an object still waiting for its
  // data goes on holding back the race.
  if (!received) {
    engine::Log::Error("NetworkPlayer: the car data of object " + std::to_string(m_netId) + " is refused: " + received.Error() + ".");
    return;
  }
  // Success with an empty inner value means that chunks are still missing; only a complete payload
  // is taken over.
  if (*received) TakeOwnData(**received);
}

// --- life ----------------------------------------------------------------------------------------

void NetworkPlayer::Start() {
  // Players exist before the race scene is loaded and have to outlast that scene change.
  engine::Engine::Current().scenes().DontDestroyOnLoad(transform().root().gameObject());
  m_connectSubscription = CustomNetworkManager::OnServerConnectEvent.Subscribe(this, &NetworkPlayer::OnServerConnectHandler);
  // Every copy listens; only the local player's object (the one with authority) sends the bet.
  m_betSubscription = GameplayManager::onBetDoneEvent.Subscribe(this, &NetworkPlayer::OnBetDoneHandler);
}

void NetworkPlayer::Update() {
  SendState();
  StepTransfer();
}

void NetworkPlayer::OnDestroy() {
  if (m_connectSubscription) CustomNetworkManager::OnServerConnectEvent.Unsubscribe(m_connectSubscription);
  if (m_betSubscription) GameplayManager::onBetDoneEvent.Unsubscribe(m_betSubscription);
  // Leaves the driver's shift event, which could otherwise call into a destroyed object.
  SetCarDriverBehavior(nullptr);
  // Another object may have been bound to this id in the meantime, and its entry must stay.
  if (m_netId != 0 && Find(m_netId) == this) Players().erase(m_netId);
}

void NetworkPlayer::Deserialize(const engine::FieldReader& r) {
  r.Read("packagesPerSecond", packagesPerSecond);
  r.Read("PosLerpMaxDistance", PosLerpMaxDistance);
  r.Read("PosRotSyncLerp", PosRotSyncLerp);
  r.Read("packagesSize", packagesSize);
}

}  // namespace Game::Network
