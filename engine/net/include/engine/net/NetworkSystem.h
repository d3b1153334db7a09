#pragma once
// The network's place in the frame loop: at each frame's beginning it polls the network manager
// and every running discovery on the main thread, so messages, calls and discovery responses are
// all delivered there, before the components' updates of that frame; at its end it sends what
// those updates queued.

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/NetworkManager.h"

namespace engine::net {

class NetworkDiscoveryBase;

class NetworkSystem final : public ISystem {
 public:
  /// Installs a system with a manager of `settings` into the engine, in the Network slot.
  static NetworkSystem& Install(Engine& engine, NetSettings settings = {});
  /// The current engine's system, or none.
  static NetworkSystem* Find();

  explicit NetworkSystem(NetSettings settings) : m_manager(settings) {}

  NetworkManager& manager() { return m_manager; }

  /// Polls `discovery` every frame until removed; the caller keeps it alive until then.
  void AddDiscovery(NetworkDiscoveryBase& discovery);
  void RemoveDiscovery(NetworkDiscoveryBase& discovery);

  /// Polls everything with `now` in seconds of the steady clock (the frame hook calls it).
  void Poll(double now);
  void OnFrameBegin() override;
  /// Sends what the frame's components queued, so a report leaves in the frame it was made.
  void OnFrameEnd() override;

 private:
  NetworkManager m_manager;
  std::vector<NetworkDiscoveryBase*> m_discoveries;
};

}  // namespace engine::net
