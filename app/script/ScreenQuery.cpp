/*
 * Answers questions about the UI by walking the widget tree of the drawn canvases. Both public
 * functions gather texts through TextsUnder, so a text counts as shown by the same rule in each:
 * active and not empty. FindTapTarget goes on to insist on a single match and turns it into a
 * screen point.
 */
#include "script/ScreenQuery.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ITextElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace app {

namespace {

// The root canvases the UI drew (or would draw) this frame.
const std::vector<engine::Canvas*>& DrawnCanvases() {
  // Returned by reference when there is no UI system, so it has to outlive the call.
  static const std::vector<engine::Canvas*> none;
  engine::UISystem* ui = engine::UISystem::Find();
  return ui ? ui->canvases() : none;
}

bool Contains(const std::string& haystack, const std::string& needle) { return haystack.find(needle) != std::string::npos; }

// The texts of `go` and its active children.
std::vector<std::string> TextsUnder(const engine::GameObject& go) {
  std::vector<std::string> out;
  for (engine::Text* t : go.GetComponentsInChildren<engine::Text>())
    if (t->isActiveAndEnabled() && !t->text().empty()) out.push_back(t->text());
  return out;
}

}  // namespace

std::vector<std::string> VisibleTexts() {
  std::vector<std::string> out;
  for (engine::Canvas* canvas : DrawnCanvases())
    for (std::string& t : TextsUnder(canvas->gameObject())) out.push_back(std::move(t));
  return out;
}

TapTarget FindTapTarget(const std::string& text) {
  TapTarget target;
  std::vector<engine::Selectable*> matches;
  for (engine::Canvas* canvas : DrawnCanvases())
    for (engine::Selectable* s : canvas->gameObject().GetComponentsInChildren<engine::Selectable>()) {
      if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
      for (const std::string& t : TextsUnder(s->gameObject()))
        if (Contains(t, text)) {
          matches.push_back(s);
          // Counts a widget once even if several of its texts fit; otherwise it would look like an
          // ambiguous match.
          break;
        }
    }
  // Nested widgets both count, since the outer one also holds the inner one's text.
  if (matches.size() != 1) {
    target.problem = matches.empty() ? "no visible, interactable widget shows \"" + text + "\""
                                     : std::to_string(matches.size()) + " widgets show \"" + text + "\"";
    return target;
  }
  auto* rect = matches.front()->GetComponent<engine::RectTransform>();
  if (!rect) {
    target.problem = "the widget \"" + matches.front()->gameObject().name() + "\" has no rect";
    return target;
  }
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Corners 0 and 2 are diagonal, so their midpoint is the centre even of a turned rect.
  const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
  target.centre = engine::UISystem::CanvasToScreen(middle);
  return target;
}

}  // namespace app
