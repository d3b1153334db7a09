#pragma once
// The ghost of the player's best run on this car and map, raced against: a see-through copy of the
// player's car that retraces the kept run on the race clock, waiting at the start line until the
// start word. Without a kept run, while a replay plays or against another phone there is no ghost.
// On the race scene's root with the recorder, which keeps the run when the player sets a best.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "race/records/GhostRun.h"

namespace Records {

class GhostCar : public engine::Component {
 public:
  /// How opaque the ghost is drawn, 0 to 1.
  float alpha = 0.35f;

  /// The ghost's body; null while there is none.
  engine::GameObject* ghost() const { return m_ghost.get(); }

  void LateUpdate() override;
  void Deserialize(const engine::FieldReader& reader) override;

 private:
  void Build();

  bool m_tried = false;
  std::optional<GhostRun> m_run;
  engine::Ref<engine::GameObject> m_ghost;
};

}  // namespace Records
