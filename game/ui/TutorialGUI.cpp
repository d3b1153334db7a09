/*
 * Runs a tutorial step by step, framing one target at a time. Awake builds four panels and a frame
 * once, and LayOut moves them for each step. A step's tap listener lives on the target's own
 * trigger: Attach adds it, and NextStep detaches it before moving currentPart on. Taps elsewhere
 * arrive through ScreenTouch, which checks the step's tap type. Running out of steps, or reaching
 * one without a target, leads to Close.
 */
#include "ui/TutorialGUI.h"

#include <algorithm>
#include <string>

#include "common/PlayerPrefs.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "settings/Language.h"

namespace GameUI {

namespace {

void Place(engine::RectTransform& rt, engine::Vector2 size, engine::Vector2 screenPosition) {
  // An element at or past a screen edge leaves no room on that side, and its panel's size would
  // come out negative; it is held at zero.
  rt.SetSizeDelta({std::max(0.0f, size.x), std::max(0.0f, size.y)});
  rt.SetPosition({screenPosition.x, screenPosition.y, 0.0f});
}

}  // namespace

void TutorialGUI::Deserialize(const engine::FieldReader& reader) {
  reader.Read("uniqueID", uniqueID);
  reader.Read("backgroundColor", backgroundColor);
  reader.ReadComponent("bakcgroundsParent", bakcgroundsParent);
  reader.ReadComponent("text", text);
  reader.ReadComponent("tapToContinueText", tapToContinueText);
  reader.ReadAsset("bordesSprite", bordesSprite);
  reader.Read("borderColor", borderColor);
  reader.ReadObject("screenTouchEvent", screenTouchEvent);
  reader.Read("enabled", enabled);
  reader.ForEach("parts", [&](const engine::FieldReader& r, std::size_t) {
    Part& part = parts.emplace_back();
    r.Read("messageTextTag", part.messageTextTag);
    r.Read("messageTextPosition", part.messageTextPosition);
    r.ReadEnum("tapType", part.tapType, Part::kTapTypeNames);
    r.ReadComponent("target", part.target);
    // The step is kept despite the warning; LayOut closes the tutorial on reaching it.
    if (!part.target) r.Warn("target", "a step needs a target to highlight");
  });
}

void TutorialGUI::Awake() {
  if (!enabled) {
    gameObject().SetActive(false);
    return;
  }
  if (!bakcgroundsParent) {
    engine::Log::Error("TutorialGUI on \"" + gameObject().name() + "\": no bakcgroundsParent set.");
    gameObject().SetActive(false);
    return;
  }
  bl = MakePanel();
  br = MakePanel();
  bu = MakePanel();
  bd = MakePanel();
  border = MakePanel();
  centerImage = border->GetComponent<engine::Image>();
  centerImage->sprite = bordesSprite;
  centerImage->color = borderColor;
  centerImage->type = engine::Image::Type::Sliced;
  centerImage->fillCenter = false;  // the element shows through its frame
  const engine::Ref<TutorialGUI> self(this);
  // One listener serves both the frame and screenTouchEvent for the whole tutorial; ScreenTouch
  // filters by step, so it needs no rewiring.
  auto screenTouch = [self](engine::PointerEventData&) {
    if (self) self->ScreenTouch();
  };
  border->gameObject().AddComponent<engine::EventTrigger>()->AddListener(engine::EventTriggerType::PointerClick,
                                                                         screenTouch);
  if (screenTouchEvent) {
    auto* trigger = screenTouchEvent->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = screenTouchEvent->AddComponent<engine::EventTrigger>();
    trigger->AddListener(engine::EventTriggerType::PointerClick, screenTouch);
  }
  if (Part* part = current()) {
    Attach(*part);
    LayOut();
  } else {
    // An empty step list counts as finished at once, and 0 is stored.
    Close();
  }
}

engine::RectTransform* TutorialGUI::MakePanel() {
  engine::RectTransform* rt = engine::RectTransform::Create(kBackgroundName, bakcgroundsParent.get());
  // Both anchors sit at the same point, so the size delta Place sets is the panel's full size, not
  // an offset from its parent's.
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetLocalScale({1.0f, 1.0f, 1.0f});
  rt->gameObject().AddComponent<engine::Image>()->color = backgroundColor;
  return rt;
}

TutorialGUI::Part* TutorialGUI::current() {
  return currentPart >= 0 && currentPart < static_cast<int>(parts.size()) ? &parts[currentPart] : nullptr;
}

void TutorialGUI::Attach(Part& part) {
  if (!part.target) return;
  auto* trigger = part.target->GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = part.target->gameObject().AddComponent<engine::EventTrigger>();
  const engine::Ref<TutorialGUI> self(this);
  // The trigger and listener id are kept so that Detach removes this listener alone and leaves
  // others on the same element in place.
  part.eventTrigger = trigger;
  part.listener = trigger->AddListener(engine::EventTriggerType::PointerClick, [self](engine::PointerEventData&) {
    if (self) self->NextStep();
  });
}

void TutorialGUI::Detach(Part& part) {
  if (part.eventTrigger) part.eventTrigger->RemoveListener(engine::EventTriggerType::PointerClick, part.listener);
  part.eventTrigger = nullptr;
}

void TutorialGUI::NextStep() {
  Part* part = current();
  if (!part) return;
  // Must come before the increment, while current() is still the old step; otherwise a later tap
  // on the old element would advance the tutorial again.
  Detach(*part);
  ++currentPart;
  if (Part* next = current()) {
    Attach(*next);
    LayOut();
  } else {
    Close();
  }
}

void TutorialGUI::ScreenTouch() {
  if (Part* part = current(); part && part->tapType == Part::TapTypes::ScreenTap) NextStep();
}

void TutorialGUI::Close() {
  // Matters when closing in the middle of a step; after the last one current() is null and
  // NextStep has already detached.
  if (Part* part = current()) Detach(*part);
  GameSettings::PlayerPrefs::SetInt(uniqueID, 0);
  gameObject().SetActive(false);
}

void TutorialGUI::LateUpdate() {
  engine::Canvas* canvas = bakcgroundsParent ? bakcgroundsParent->GetComponentInParent<engine::Canvas>() : nullptr;
  // LayOut records the size it used, so an unchanged screen costs only this comparison.
  if (canvas && canvas->rootCanvas()->screenSize() != m_laidOutScreen) LayOut();
}

void TutorialGUI::LayOut() {
  Part* part = current();
  engine::Canvas* canvas = bakcgroundsParent ? bakcgroundsParent->GetComponentInParent<engine::Canvas>() : nullptr;
  if (!part || !border || !canvas) return;
  if (!part->target) {
    engine::Log::Warning("TutorialGUI: step " + std::to_string(currentPart) + " has no target; the tutorial closes.");
    Close();
    return;
  }
  // Pending layout is applied first, or the target's rectangle read below could be out of date.
  engine::Canvas::ForceUpdateCanvases();
  canvas = canvas->rootCanvas();
  m_laidOutScreen = canvas->screenSize();
  const engine::Vector3 scale = canvas->rectTransform().localScale();
  const float sx = scale.x, sy = scale.y;
  const float W = m_laidOutScreen.x, H = m_laidOutScreen.y;
  // The centre is in screen pixels while the rect is in canvas units; dividing by the root canvas
  // scale brings them together, and Place gets its positions back in pixels.
  const engine::Vector2 p = part->target->worldRect().center();
  const engine::Rect r = part->target->rect();
  const float w = r.width, h = r.height;
  const float cx = p.x / sx, ch = H / sy;
  const float m = kMargin, b = kBleed;

  Place(*border, {w + 2 * m, h + 2 * m}, p);
  // The left panel runs from kBleed outside the screen to the frame's edge. With cx 200 and w 100
  // its width is 200 - 50 - 5 + 10 = 155 and its centre 67.5, so it spans -10 to 145, where the
  // frame begins.
  const float blw = cx - w / 2 - m + b;
  Place(*bl, {blw, ch + 2 * b}, {sx * (blw / 2 - b), sy * ch / 2});
  const float brw = W / sx - (cx + w / 2 + m) + b;
  Place(*br, {brw, ch + 2 * b}, {sx * (W / sx - brw / 2 + b), sy * ch / 2});
  // The side panels already take the full height, so the upper and lower ones are only as wide as
  // the frame; overlapping translucent panels would look darker.
  const float buh = ch - (p.y / sy + h / 2 + m) + b;
  Place(*bu, {w + 2 * m, buh}, {sx * cx, sy * (ch - buh / 2 + b)});
  const float bdh = p.y / sy - h / 2 - m + b;
  Place(*bd, {w + 2 * m, bdh}, {sx * cx, sy * (bdh / 2 - b)});

  if (text) {
    // A tag with no translation is shown as it is.
    text->SetText(GameSettings::Language::GetString(part->messageTextTag).value_or(part->messageTextTag));
    text->rectTransform().SetAnchoredPosition(part->messageTextPosition);
  }
  const bool screenTap = part->tapType == Part::TapTypes::ScreenTap;
  // On screen-tap steps the frame takes the tap over the element; on target steps it lets it
  // through.
  centerImage->raycastTarget = screenTap;
  if (tapToContinueText) tapToContinueText->gameObject().SetActive(screenTap);
  if (screenTouchEvent) screenTouchEvent->SetActive(screenTap);
  engine::Log::Info("TutorialGUI: target size " + std::to_string(w) + " x " + std::to_string(h));
}

}  // namespace GameUI
