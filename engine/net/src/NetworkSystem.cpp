#include "engine/net/NetworkSystem.h"

#include <algorithm>
#include <chrono>

#include "engine/net/NetworkDiscoveryBase.h"

namespace engine::net {

NetworkSystem& NetworkSystem::Install(Engine& engine, NetSettings settings) {
  return engine.InstallSystem(std::make_shared<NetworkSystem>(settings), LoopSlot::Network);
}

NetworkSystem* NetworkSystem::Find() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->FindService<NetworkSystem>() : nullptr;
}

void NetworkSystem::AddDiscovery(NetworkDiscoveryBase& discovery) {
  if (std::find(m_discoveries.begin(), m_discoveries.end(), &discovery) == m_discoveries.end())
    m_discoveries.push_back(&discovery);
}

void NetworkSystem::RemoveDiscovery(NetworkDiscoveryBase& discovery) { std::erase(m_discoveries, &discovery); }

void NetworkSystem::Poll(double now) {
  m_manager.Poll(now);
  // A copy: a response's handler may remove its discovery.
  auto discoveries = m_discoveries;
  for (NetworkDiscoveryBase* discovery : discoveries)
    if (std::find(m_discoveries.begin(), m_discoveries.end(), discovery) != m_discoveries.end()) discovery->Poll(now);
}

void NetworkSystem::OnFrameEnd() { m_manager.Flush(); }

void NetworkSystem::OnFrameBegin() {
  // Real seconds: link time-outs and request intervals run on the wall clock, not the game clock,
  // which stands still while the race is paused.
  using namespace std::chrono;
  Poll(duration<double>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace engine::net
