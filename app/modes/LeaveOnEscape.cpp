#include "modes/LeaveOnEscape.h"

#include "engine/input/InputSystem.h"
#include "race/CarController.h"

namespace app {

LeaveOnEscape& LeaveOnEscape::Install(engine::Engine& engine) {
  return engine.InstallSystem(std::shared_ptr<LeaveOnEscape>(new LeaveOnEscape(engine)), engine::LoopSlot::App);
}

void LeaveOnEscape::OnUpdate() {
  engine::InputSystem* input = m_engine.FindService<engine::InputSystem>();
  if (!input || !input->GetKeyDown(engine::KeyCode::Escape)) return;
  // In a race Escape (the phone's back button) pauses, as the race's controls say; the pause
  // screen's own button leaves the race.
  if (m_engine.FindObjectOfType<CarController>()) return;
  m_engine.RequestQuit();
}

}  // namespace app
