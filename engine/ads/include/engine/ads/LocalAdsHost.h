#pragma once
// The scene object our local provider keeps its timers on: calls that run after some seconds of
// real time (a frozen game clock does not hold an advert back). It survives scene changes.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class LocalAdsHost : public Component {
 public:
  /// The run's host, made (and kept across scene loads) on first use. Needs a current engine.
  static LocalAdsHost& Get();

  /// Runs `call` on the main thread once `seconds` of real time have passed (0: next frame).
  void After(float seconds, std::function<void()> call);
  std::size_t pendingCount() const { return m_pending.size(); }

 protected:
  void Update() override;

 private:
  struct Pending {
    float remaining;
    std::function<void()> call;
  };
  std::vector<Pending> m_pending;
};

}  // namespace engine
