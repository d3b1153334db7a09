#pragma once
// A headless phone's account of its networked session: each step (the join under way, joined, a
// phone joined, a link ended and why) as one line on the log, stamped with the wall clock, so the
// moments two phones and a test saw can be compared; and why the last link ended.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/net/NetSettings.h"

namespace engine::net {
class NetworkManager;
}

namespace tools {

class SessionWatch {
 public:
  struct LinkEnd {
    double at = 0.0;  // wall-clock seconds since the epoch when this phone noticed
    engine::net::DisconnectReason reason = engine::net::DisconnectReason::None;
  };

  /// Watches `net` (which must outlive this) for the phone of `role` ("host" or "join"), writing on
  /// `log`. Made before the lobby's own listeners, so it hears each end first and with its reason.
  SessionWatch(engine::net::NetworkManager& net, std::string role, std::ostream& log);
  ~SessionWatch();
  SessionWatch(const SessionWatch&) = delete;
  SessionWatch& operator=(const SessionWatch&) = delete;

  /// Once a frame: notes what shows only as state (a join attempt that has started, to `address`).
  void Frame(std::string_view address);
  /// A stamped line: "ROLE: at SECONDS: TEXT".
  void Note(std::string_view text);
  /// The last link that ended, since the watch began or since Forget.
  const std::optional<LinkEnd>& lastEnd() const { return m_lastEnd; }
  /// Where the last join attempt went.
  const std::string& joinAddress() const { return m_address; }
  void Forget() { m_lastEnd.reset(); }

  /// Seconds since the epoch, to the microsecond.
  static double WallSeconds();

 private:
  void Ended(engine::net::DisconnectReason reason, std::string_view whose);

  engine::net::NetworkManager& m_net;
  std::string m_role;
  std::ostream& m_log;
  bool m_joining = false;
  std::string m_address;
  std::optional<LinkEnd> m_lastEnd;
  std::uint64_t m_clientConnect = 0, m_clientDisconnect = 0, m_serverConnect = 0, m_serverDisconnect = 0;
};

}  // namespace tools
