/*
 * Tracks whether a control is normal, highlighted, pressed or disabled and shows that on its
 * target graphic as a tint or a swapped sprite. Pointer events set two flags, ComputeState
 * combines them with the interactable settings, and RefreshState starts a transition only when the
 * state differs from the one shown. Enabling and disabling apply the look at once, without a fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "UIParts.h"

namespace engine {

void Selectable::Awake() {
  // A graphic that is already set is kept; the object's own one is only a default.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  m_state = ComputeState(GroupsAllow());
  DoStateTransition(m_state, true);
  m_shown = true;
}

void Selectable::OnDisable() {
  // The flags are cleared so that the control does not come back pressed or highlighted when it is
  // enabled again.
  m_pointerInside = false;
  m_pointerDown = false;
  m_state = SelectionState::Normal;
  DoStateTransition(m_state, true);
}

bool Selectable::IsInteractable() const { return interactable && GroupsAllow(); }

// Walks from this object up to the root. An enabled group that is not interactable blocks the
// control at once; one that ignores its parents ends the walk, so a blocking group above it has no
// effect. Disabled groups are passed over.
bool Selectable::GroupsAllow() const {
  for (GameObject* g = &gameObject(); g; g = g->parent()) {
    UIParts scratch;
    for (CanvasGroup* group : PartsOf(*g, scratch).groups) {
      if (!group->enabled()) continue;
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) return true;
    }
  }
  return true;
}

Selectable::SelectionState Selectable::ComputeState(bool groupsAllow) const {
  // The order sets the priority: disabled beats both pointer flags, and pressed beats highlighted,
  // so a held control stays pressed when the pointer leaves it.
  if (!interactable || !groupsAllow) return SelectionState::Disabled;
  if (m_pointerDown) return SelectionState::Pressed;
  if (m_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshState(bool groupsAllow) {
  const SelectionState s = ComputeState(groupsAllow);
  if (m_shown && s == m_state) return;
  m_state = s;
  // Until a state has been shown there is nothing to fade from, so the first one is instant.
  DoStateTransition(s, !m_shown);
  m_shown = true;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (transition == Transition::ColorTint) {
    Color tint = colors.normalColor;
    switch (state) {
      case SelectionState::Highlighted: tint = colors.highlightedColor; break;
      case SelectionState::Pressed: tint = colors.pressedColor; break;
      case SelectionState::Disabled: tint = colors.disabledColor; break;
      case SelectionState::Normal: break;
    }
    g->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
  } else if (transition == Transition::SpriteSwap) {
    // Only an Image can swap sprites; another kind of graphic stays as it is. The normal state
    // removes the override instead of setting one.
    if (auto* image = dynamic_cast<Image*>(g)) {
      switch (state) {
        case SelectionState::Highlighted: image->overrideSprite = spriteState.highlightedSprite; break;
        case SelectionState::Pressed: image->overrideSprite = spriteState.pressedSprite; break;
        case SelectionState::Disabled: image->overrideSprite = spriteState.disabledSprite; break;
        case SelectionState::Normal: image->overrideSprite = nullptr; break;
      }
    }
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  m_pointerDown = true;
  RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // With the pointer still inside, the state falls back to highlighted, otherwise to normal.
  m_pointerDown = false;
  RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  m_pointerInside = true;
  RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  m_pointerInside = false;
  RefreshState();
}

// Fills the fields without starting a transition; the look follows at the next one.
void Selectable::Deserialize(const FieldReader& reader) {
  reader.Read("interactable", interactable);
  reader.ReadEnum("transition", transition, kTransitionNames);
  const FieldReader c = reader.Child("colors");
  c.Read("normalColor", colors.normalColor);
  c.Read("highlightedColor", colors.highlightedColor);
  c.Read("pressedColor", colors.pressedColor);
  c.Read("disabledColor", colors.disabledColor);
  c.Read("colorMultiplier", colors.colorMultiplier);
  c.Read("fadeDuration", colors.fadeDuration);
  const FieldReader s = reader.Child("spriteState");
  s.ReadAsset("highlightedSprite", spriteState.highlightedSprite);
  s.ReadAsset("pressedSprite", spriteState.pressedSprite);
  s.ReadAsset("disabledSprite", spriteState.disabledSprite);
  reader.ReadComponent("targetGraphic", targetGraphic);
}

}  // namespace engine
