/*
 * Keeps the toggles that belong together and switches the others off when one goes on. It writes
 * the members' state directly instead of calling Toggle::Set, so allowSwitchOff, which Set checks,
 * does not hold back SetAllTogglesOff.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& t) {
  // Removing an earlier entry first means that joining twice leaves one entry, now at the end.
  std::erase_if(m_toggles, [&](const Ref<Toggle>& r) { return !r || r == &t; });
  m_toggles.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
  std::erase_if(m_toggles, [&](const Ref<Toggle>& r) { return !r || r == &t; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : m_toggles)
    if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool sendCallback) { SwitchOffAllBut(&on, sendCallback); }

void ToggleGroup::SetAllTogglesOff(bool sendCallback) { SwitchOffAllBut(nullptr, sendCallback); }

void ToggleGroup::SwitchOffAllBut(const Toggle* keep, bool sendCallback) {
  auto members = m_toggles;  // a listener may join or leave the group
  for (auto& r : members) {
    Toggle* t = r.get();
    // The state is read at each member's turn, so one that an earlier listener already switched
    // off is not notified again.
    if (!t || t == keep || !t->isOn()) continue;
    t->m_isOn = false;
    t->PlayEffect(t->toggleTransition == Toggle::ToggleTransition::None);
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::Deserialize(const FieldReader& reader) { reader.Read("allowSwitchOff", allowSwitchOff); }

}  // namespace engine
