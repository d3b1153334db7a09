/*
 * Links the engine's discovery datagrams to the game's component. The nested Socket answers
 * requests with BuildResponse and hands decoded answers to OnResponse, which raises the events.
 * StartDiscovery and AdvertiseServer each start the socket and then attach it to the network
 * system; StopDiscovery leaves it attached, and OnDestroy takes it out.
 */
#include "network/CustomNetworkDiscovery.h"

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/net/NetworkSystem.h"

namespace Game::Network {

using engine::net::Endpoint;
using engine::net::NetReader;
using engine::net::NetWriter;

// The datagram side: hands requests and responses to the component.
class CustomNetworkDiscovery::Socket final : public engine::net::NetworkDiscoveryBase {
 public:
  explicit Socket(CustomNetworkDiscovery& owner) : m_owner(owner) {}

 protected:
  bool WriteResponse(NetWriter& body, const Endpoint&) override {
    // Built anew for each request, so a changed broadcastData or port shows in the next answer.
    m_owner.BuildResponse().Write(body);
    return true;
  }
  void HandleResponse(NetReader& body, const Endpoint& sender) override {
    auto response = CustomDiscoveryResponse::Read(body);
    // A body that does not decode ends here, so no event fires for it.
    if (!response) {
      engine::Log::Warning("Network discovery: " + response.Error() + "; ignored.");
      return;
    }
    m_owner.OnResponse(*response, sender);
  }

 private:
  CustomNetworkDiscovery& m_owner;
};

namespace {
std::optional<engine::net::DiscoverySettings>& NextSettings() {
  static std::optional<engine::net::DiscoverySettings> next;
  return next;
}
}  // namespace

// Affects only components constructed afterwards. The constructor copies the value without
// clearing it, so it applies to each of them until replaced; nullopt leaves new sockets with their
// own settings.
void CustomNetworkDiscovery::UseSettingsNext(std::optional<engine::net::DiscoverySettings> settings) {
  NextSettings() = std::move(settings);
}

std::uint16_t CustomNetworkDiscovery::PortOf(std::string_view uri) {
  const auto scheme = uri.find("://");
  const auto colon = uri.rfind(':');
  // In a uri without a port the last colon is the scheme's own, both positions are equal, and the
  // result is 0.
  if (colon == std::string_view::npos || (scheme != std::string_view::npos && colon <= scheme)) return 0;
  unsigned value = 0;
  const auto digits = uri.substr(colon + 1);
  // Five digits reach at most 99999, so value cannot overflow before the range test: "7777" gives
  // 7777, "70000" gives 0.
  if (digits.empty() || digits.size() > 5) return 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + unsigned(c - '0');
  }
  return value <= 65535 ? std::uint16_t(value) : 0;
}

CustomNetworkDiscovery::CustomNetworkDiscovery()
    : m_socket(std::make_unique<Socket>(*this)) {
  if (NextSettings()) m_socket->settings() = *NextSettings();
}

// Defined here, where Socket is a complete type, because the owning pointer needs that to delete
// it.
CustomNetworkDiscovery::~CustomNetworkDiscovery() = default;

engine::net::DiscoverySettings& CustomNetworkDiscovery::settings() { return m_socket->settings(); }

void CustomNetworkDiscovery::Attach() {
  // Keeps restarts from adding the socket twice. When no network system is found the flag stays
  // false, so the next start tries again.
  if (m_attached) return;
  auto* system = engine::net::NetworkSystem::Find();
  if (!system) {
    engine::Log::Warning("Network discovery: the engine has no network system; nothing is sent or heard.");
    return;
  }
  system->AddDiscovery(*m_socket);
  m_attached = true;
}

void CustomNetworkDiscovery::StartDiscovery() {
  if (auto started = m_socket->StartDiscovery(); !started) engine::Log::Error("Network discovery: " + started.Error() + ".");
  Attach();
  m_running = true;
}

void CustomNetworkDiscovery::StopDiscovery() {
  m_socket->StopDiscovery();
  m_running = false;
}

void CustomNetworkDiscovery::AdvertiseServer() {
  if (auto started = m_socket->AdvertiseServer(); !started) engine::Log::Error("Network discovery: " + started.Error() + ".");
  Attach();
  m_running = true;
}

CustomDiscoveryResponse CustomNetworkDiscovery::BuildResponse() const {
  auto* system = engine::net::NetworkSystem::Find();
  std::uint16_t port = 0;
  // A running server reports the port it is using, otherwise the configured one is given; without
  // a network system it stays 0.
  if (system) port = system->manager().serverActive() ? system->manager().serverPort() : system->manager().settings().port;
  char host[256] = {};
  // The zeroed array and the length one short of its size keep the name terminated even if it is
  // cut.
  if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  CustomDiscoveryResponse response;
  response.serverId = m_socket->serverId();
  response.data = broadcastData;
  response.uri = "enet://" + std::string(host[0] ? host : "localhost") + ":" + std::to_string(port);
  return response;
}

void CustomNetworkDiscovery::OnResponse(const CustomDiscoveryResponse& response, const std::optional<Endpoint>& sender) {
  // The datagram's sender comes first, and EndPoint is used only when that gives no text. The uri
  // supplies just the port.
  std::string address = sender && sender->address != 0 ? sender->AddressText() : std::string();
  if (address.empty() && response.EndPoint) address = response.EndPoint->AddressText();
  // The arguments are built only if someone listens; onServerFound is invoked either way.
  if (receivedBroadcastEvent.hasSubscribers()) receivedBroadcastEvent.Invoke(this, ReceivedBroadcastEventArgs(address, response.data, PortOf(response.uri)));
  onServerFound.Invoke(this, response);
}

// The network system was handed the socket itself, which dies with this component, so it must be
// removed before then.
void CustomNetworkDiscovery::OnDestroy() {
  m_socket->StopDiscovery();
  if (m_attached)
    if (auto* system = engine::net::NetworkSystem::Find()) system->RemoveDiscovery(*m_socket);
  m_attached = false;
}

}  // namespace Game::Network
