#pragma once
// Base of the widgets a player presses: it tracks hover and press and shows the state on its
// target graphic, tinting it (ColorTint) or swapping its image's sprite (SpriteSwap). A widget
// reacts only while `interactable` and every canvas group above it allow it.

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;
class Sprite;

/// Tints per state, multiplied by colorMultiplier, faded over fadeDuration real seconds.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

struct SpriteState {
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };
  static constexpr EnumName<Transition> kTransitionNames[] = {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}, {"SpriteSwap", Transition::SpriteSwap}};
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  /// Shows the state; the graphic on the same object when not set.
  Ref<Graphic> targetGraphic;

  /// `interactable`, and no canvas group above turns interaction off.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const { return m_state; }
  bool isPointerInside() const { return m_pointerInside; }
  bool isPointerDown() const { return m_pointerDown; }

  /// Shows the current state when it changed (the UI pass calls it every frame with what the
  /// canvas groups above allow, so changes of `interactable` and of groups show without a call).
  void RefreshState(bool groupsAllow);
  void RefreshState() { RefreshState(GroupsAllow()); }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

  void Deserialize(const FieldReader& reader) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Shows `state` on the target graphic; `instant` skips the fade.
  virtual void DoStateTransition(SelectionState state, bool instant);

 private:
  SelectionState ComputeState(bool groupsAllow) const;
  bool GroupsAllow() const;

  SelectionState m_state = SelectionState::Normal;
  bool m_pointerInside = false;
  bool m_pointerDown = false;
  bool m_shown = false;
};

}  // namespace engine
