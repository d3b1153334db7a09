/*
 * Fills one panel as either a confirmation or a message and passes the answer to a stored handler.
 * EnableMenu writes the content, picks the layout and shows the panel; the buttons lead through
 * Corfirm or Cancel to Close, which hides it and calls the handler. Each scene reference is tested
 * before use, so a popup with parts left out still works.
 */
#include "ui/PopupMenu.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"

namespace GameUI {

void PopupMenu::Deserialize(const engine::FieldReader& reader) {
  reader.ReadComponent("name", name);
  reader.ReadComponent("corfirmDescription", corfirmDescription);
  reader.ReadComponent("messageDescription", messageDescription);
  reader.ReadComponent("iconLeft", iconLeft);
  reader.ReadComponent("iconRight", iconRight);
  reader.ReadObject("confirmationSetup", confirmationSetup);
  reader.ReadObject("MessageSetup", MessageSetup);
  reader.ReadObject("background", background);
  reader.ReadComponent("confirmButton", confirmButton);
  reader.ReadComponent("cancelButton", cancelButton);
  reader.ReadComponent("messageButton", messageButton);
}

void PopupMenu::Awake() {
  // The listeners test this Ref before each call instead of relying on a bare this pointer.
  const engine::Ref<PopupMenu> self(this);
  if (confirmButton) confirmButton->onClick.AddListener([self] { if (self) self->Corfirm(); });
  if (cancelButton) cancelButton->onClick.AddListener([self] { if (self) self->Cancel(); });
  // Its callers ignore the answer of a message.
  if (messageButton) messageButton->onClick.AddListener([self] { if (self) self->Cancel(); });
}

void PopupMenu::EnableMenu(const std::string& nameText, const std::string& description,
                           std::shared_ptr<engine::Sprite> icon, ResultHandler handler, MenuTypes menuType) {
  if (name) name->SetText(nameText);
  resultHandler = std::move(handler);
  if (iconLeft) iconLeft->sprite = icon;
  if (iconRight) iconRight->sprite = icon;
  const bool message = menuType == MenuTypes::Message;
  if (message && messageDescription) messageDescription->SetText(description);
  if (!message && corfirmDescription) corfirmDescription->SetText(description);
  // Exactly one layout is active at a time, so a reopened popup drops the one it showed before.
  if (confirmationSetup) confirmationSetup->SetActive(!message);
  if (MessageSetup) MessageSetup->SetActive(message);
  gameObject().SetActive(true);
  if (background) background->SetActive(true);
}

void PopupMenu::Corfirm() { Close(true); }

void PopupMenu::Cancel() { Close(false); }

void PopupMenu::Close(bool value) {
  // Hiding comes first: done after the handler, it would close a popup the handler had just
  // reopened.
  gameObject().SetActive(false);
  if (background) background->SetActive(false);
  // A copy: the handler may reopen the popup with a handler of its own.
  const ResultHandler handler = resultHandler;
  if (handler) handler(value);
}

}  // namespace GameUI
