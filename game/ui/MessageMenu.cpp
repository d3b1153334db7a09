/*
 * Shows a message and keeps a callback until OK is pressed. Both Enable forms end in the
 * three-argument one, and the button's click and direct callers share Ok().
 */
#include "ui/MessageMenu.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace GameUI {

namespace {
const MessageMenu::OnOk& NoOp() {
  // One shared do-nothing handler, so a missing callback needs no special case later.
  static const MessageMenu::OnOk none = [] {};
  return none;
}
}  // namespace

void MessageMenu::Deserialize(const engine::FieldReader& reader) {
  reader.ReadComponent("title", title);
  reader.ReadComponent("description", description);
  reader.ReadComponent("okButton", okButton);
}

void MessageMenu::Awake() {
  // The click holds a Ref and tests it, since the button may outlive the dialog.
  if (okButton) okButton->onClick.AddListener([menu = engine::Ref<MessageMenu>(this)] {
    if (menu) menu->Ok();
  });
}

void MessageMenu::Enable(const std::string& titleText, const std::string& descriptionText) {
  Enable(titleText, descriptionText, NoOp());
}

void MessageMenu::Enable(const std::string& titleText, const std::string& descriptionText, OnOk onOk) {
  if (!onOk) {
    engine::Log::Error("MessageMenu.Enable: the OK handler must be present.");
    onOk = NoOp();
  }
  gameObject().SetActive(true);
  if (title) title->SetText(titleText);
  if (description) description->SetText(descriptionText);
  onOkHandle = std::move(onOk);
}

// The handler stays stored after it runs, so a second call to Ok() runs it again.
void MessageMenu::Ok() {
  gameObject().SetActive(false);
  // A copy: the handler may reopen the dialog and replace its own handler while running.
  const OnOk handler = onOkHandle;
  if (handler) handler();
}

}  // namespace GameUI
