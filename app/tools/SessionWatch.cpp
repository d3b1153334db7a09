/*
 * Turns the network manager's connection events, and one state polled each frame, into stamped log
 * lines. The constructor's four listeners capture this, so the destructor must remove them. Both
 * disconnect events go through Ended, which also keeps the newest end, replacing an earlier one,
 * until Forget.
 */
#include "tools/SessionWatch.h"

#include <chrono>
#include <cstdio>

#include "engine/net/NetworkManager.h"

namespace tools {

using engine::net::ConnectionEventArgs;
using engine::net::DisconnectReason;

SessionWatch::SessionWatch(engine::net::NetworkManager& net, std::string role, std::ostream& log)
    : m_net(net), m_role(std::move(role)), m_log(log) {
  m_clientConnect = net.onClientConnect.Subscribe([this](engine::Object*, const ConnectionEventArgs& a) {
    m_joining = false;
    Note("joined the host as connection " + std::to_string(a.connection));
  });
  m_clientDisconnect = net.onClientDisconnect.Subscribe(
      [this](engine::Object*, const ConnectionEventArgs& a) { Ended(a.reason, "the link to the host"); });
  m_serverConnect = net.onServerConnect.Subscribe([this](engine::Object*, const ConnectionEventArgs& a) {
    Note("a phone joined as connection " + std::to_string(a.connection));
  });
  m_serverDisconnect = net.onServerDisconnect.Subscribe(
      [this](engine::Object*, const ConnectionEventArgs& a) { Ended(a.reason, "the other phone's link"); });
}

SessionWatch::~SessionWatch() {
  m_net.onClientConnect.Unsubscribe(m_clientConnect);
  m_net.onClientDisconnect.Unsubscribe(m_clientDisconnect);
  m_net.onServerConnect.Unsubscribe(m_serverConnect);
  m_net.onServerDisconnect.Unsubscribe(m_serverDisconnect);
}

// The start of a join is seen as an edge, joining now but not on the last frame, so a long attempt
// is noted once.
void SessionWatch::Frame(std::string_view address) {
  // A host's local client is never a join attempt.
  const bool joining = m_net.clientActive() && !m_net.serverActive() && !m_net.clientConnected();
  if (joining && !m_joining) {
    m_address = address;
    Note("joining the host at " + m_address);
  }
  m_joining = joining;
}

void SessionWatch::Note(std::string_view text) {
  char stamp[32];
  // Seconds since the epoch now have ten digits, so with the point and three decimals the stamp
  // takes 14 characters.
  std::snprintf(stamp, sizeof stamp, "%.3f", WallSeconds());
  m_log << m_role << ": at " << stamp << ": " << text << "\n" << std::flush;
}

void SessionWatch::Ended(DisconnectReason reason, std::string_view whose) {
  // Cleared at once, not on the next Frame, so a new attempt begun before then is still noted as a
  // fresh join.
  m_joining = false;
  m_lastEnd = LinkEnd{WallSeconds(), reason};
  Note(std::string(whose) + " ended: " + std::string(engine::net::DisconnectReasonText(reason)));
}

double SessionWatch::WallSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace tools
