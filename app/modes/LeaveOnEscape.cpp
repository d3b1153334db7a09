#include "modes/LeaveOnEscape.h"

#include "engine/input/InputSystem.h"

namespace app {

std::shared_ptr<LeaveOnEscape> LeaveOnEscape::Install(engine::Engine& engine) {
  std::shared_ptr<LeaveOnEscape> rule(new LeaveOnEscape(engine));
  engine.SetService(rule);
  engine.AddSystem(rule.get());
  return rule;
}

void LeaveOnEscape::OnUpdate() {
  engine::InputSystem* input = m_engine.FindService<engine::InputSystem>();
  if (input && input->GetKeyDown(engine::KeyCode::Escape)) m_engine.RequestQuit();
}

}  // namespace app
