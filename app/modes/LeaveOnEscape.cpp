#include "modes/LeaveOnEscape.h"

#include "engine/input/InputSystem.h"

namespace app {

LeaveOnEscape& LeaveOnEscape::Install(engine::Engine& engine) {
  return engine.InstallSystem(std::shared_ptr<LeaveOnEscape>(new LeaveOnEscape(engine)), engine::LoopSlot::App);
}

void LeaveOnEscape::OnUpdate() {
  engine::InputSystem* input = m_engine.FindService<engine::InputSystem>();
  if (input && input->GetKeyDown(engine::KeyCode::Escape)) m_engine.RequestQuit();
}

}  // namespace app
