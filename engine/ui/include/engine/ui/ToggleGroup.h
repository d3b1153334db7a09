#pragma once
// Makes its toggles exclusive: at most one is on, and with allowSwitchOff false a click on the one
// that is on leaves it on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  /// The members that are on (at most one after any change through the group).
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  void SetAllTogglesOff(bool sendCallback = true);

  void Deserialize(const FieldReader& reader) override;

 private:
  friend class Toggle;
  void Register(Toggle& t);
  void Unregister(Toggle& t);
  /// `t` was switched on: every other member goes off.
  void NotifyToggleOn(Toggle& t, bool sendCallback);
  void SwitchOffAllBut(const Toggle* keep, bool sendCallback);

  std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace engine
