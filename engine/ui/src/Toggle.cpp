/*
 * Holds an on/off state and shows it by fading a graphic in or out. Set stores the new state, lets
 * the group switch the other members off, then starts the fade and calls the listeners. Joining a
 * group while on goes through the same group step.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiClickSound.h"

namespace engine {

void Toggle::OnEnable() {
  Selectable::OnEnable();
  PlayEffect(true);
}

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::SetGroup(ToggleGroup* group) {
  // The old group is left before the new one is joined; a null group only leaves.
  if (ToggleGroup* old = m_group.get()) old->Unregister(*this);
  m_group = group;
  if (group) {
    group->Register(*this);
    // A toggle that joins while on switches the other members off, so the last one to join wins.
    if (m_isOn) group->NotifyToggleOn(*this, true);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (m_isOn == on) return;
  ToggleGroup* g = m_group.get();
  // The one member that is on stays on unless its group allows none.
  if (!on && g && !g->allowSwitchOff && isActiveAndEnabled()) {
    bool anotherOn = false;
    for (Toggle* t : g->ActiveToggles()) anotherOn = anotherOn || t != this;
    if (!anotherOn) return;
  }
  // Stored before the group and the listeners hear of it, so a handler that sets the same value
  // again returns at the first check.
  m_isOn = on;
  if (on && g) g->NotifyToggleOn(*this, notify);
  PlayEffect(toggleTransition == ToggleTransition::None);
  if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::PlayEffect(bool instant) {
  if (Graphic* g = graphic.get()) g->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  UiClickSound::Play(clickSound);
  SetIsOn(!m_isOn);
}

void Toggle::Deserialize(const FieldReader& reader) {
  Selectable::Deserialize(reader);
  reader.Read("isOn", m_isOn);
  reader.Read("clickSound", clickSound);
  reader.ReadEnum("toggleTransition", toggleTransition, kToggleTransitionNames);
  reader.ReadComponent("graphic", graphic);
}

}  // namespace engine
