#pragma once
// An on/off switch: each click flips `isOn`; the check graphic shows while on (faded in and out
// with the Fade transition). onValueChanged fires once per actual change, with the new value. A
// tap makes the toggle's click sound (UiClickSound).

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  enum class ToggleTransition { None, Fade };
  static constexpr EnumName<ToggleTransition> kToggleTransitionNames[] = {{"None", ToggleTransition::None}, {"Fade", ToggleTransition::Fade}};

  ToggleTransition toggleTransition = ToggleTransition::Fade;
  /// The check mark.
  Ref<Graphic> graphic;
  UIEvent<bool> onValueChanged;
  /// Which click sound a tap makes (the application's numbering); -1 for none.
  int clickSound = 0;

  bool isOn() const { return m_isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  /// Changes the value and the look, but raises nothing.
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  /// Joins `group` (null leaves it): switching one member on switches the others off.
  void SetGroup(ToggleGroup* group);
  ToggleGroup* group() const { return m_group.get(); }

  void OnPointerClick(PointerEventData& eventData) override;
  void Deserialize(const FieldReader& reader) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void PlayEffect(bool instant);

  bool m_isOn = true;
  Ref<ToggleGroup> m_group;
};

}  // namespace engine
