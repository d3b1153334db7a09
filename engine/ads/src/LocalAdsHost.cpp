/*
 * Keeps delayed calls on one shared scene object: After queues them, and Update counts each down
 * in unscaled time and runs those that are due, in the order they were queued.
 */
#include "engine/ads/LocalAdsHost.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Ref<LocalAdsHost> s_host;
}  // namespace

LocalAdsHost& LocalAdsHost::Get() {
  // A host already marked for destruction is replaced, since calls queued on it could be lost.
  if (LocalAdsHost* host = s_host.get(); host && !host->destroyPending()) return *host;
  GameObject* go = GameObject::Create("Local Adverts");
  auto* host = go->AddComponent<LocalAdsHost>();
  Engine::Current().scenes().DontDestroyOnLoad(*go);
  s_host = host;
  return *host;
}

void LocalAdsHost::After(float seconds, std::function<void()> call) {
  m_pending.push_back({seconds, std::move(call)});
}

void LocalAdsHost::Update() {
  const float dt = Time::unscaledDeltaTime();
  // Calls may add new ones: run the due ones from a list of their own.
  std::vector<std::function<void()>> due;
  for (auto it = m_pending.begin(); it != m_pending.end();) {
    it->remaining -= dt;
    // A delay of 0 is due at the first Update after it was queued.
    if (it->remaining <= 0.0f) {
      due.push_back(std::move(it->call));
      it = m_pending.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& call : due) call();
}

}  // namespace engine
