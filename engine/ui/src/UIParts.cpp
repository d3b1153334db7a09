#include "UIParts.h"

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// Components are appended and instance ids never reused: an addition changes the last id, a
// removal the count, so the pair tells any change.
std::uint64_t Signature(const GameObject& go) {
  const auto& list = go.components();
  if (list.empty()) return 0;
  return (std::uint64_t(list.size()) << 48) ^ list.back()->instanceId();
}

}  // namespace

void UIParts::Refresh(const GameObject& go) {
  const std::uint64_t sig = Signature(go);
  if (sig == signature) return;
  signature = sig;
  rect = nullptr;
  mask = nullptr;
  groups.clear();
  graphics.clear();
  selectables.clear();
  elements.clear();
  for (auto& owned : go.components()) {
    Component* c = owned.get();
    if (auto* r = dynamic_cast<RectTransform*>(c); r && !rect) rect = r;
    if (auto* m = dynamic_cast<RectMask2D*>(c); m && !mask) mask = m;
    if (auto* g = dynamic_cast<CanvasGroup*>(c)) groups.push_back(g);
    if (auto* g = dynamic_cast<Graphic*>(c)) graphics.push_back(g);
    if (auto* s = dynamic_cast<Selectable*>(c)) selectables.push_back(s);
    if (auto* e = dynamic_cast<ICanvasElement*>(c)) elements.emplace_back(c, e);
  }
}

const UIParts& PartsOf(GameObject& go, UIParts& scratch) {
  UIParts* parts = &scratch;
  // RectTransform is final: comparing the type is enough, and cheaper than a cast.
  for (auto& c : go.components()) {
    if (typeid(*c) == typeid(RectTransform)) {
      parts = &static_cast<RectTransform*>(c.get())->parts();
      break;
    }
  }
  parts->Refresh(go);
  return *parts;
}

}  // namespace engine
