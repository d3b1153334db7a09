#include "ui/PopupMenu.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "common/FieldRefs.h"

namespace GameUI {

void PopupMenu::Deserialize(const engine::FieldReader& reader) {
  game::ReadRef(reader, "name", name);
  game::ReadRef(reader, "corfirmDescription", corfirmDescription);
  game::ReadRef(reader, "messageDescription", messageDescription);
  game::ReadRef(reader, "iconLeft", iconLeft);
  game::ReadRef(reader, "iconRight", iconRight);
  game::ReadObjectRef(reader, "confirmationSetup", confirmationSetup);
  game::ReadObjectRef(reader, "MessageSetup", MessageSetup);
  game::ReadObjectRef(reader, "background", background);
  game::ReadRef(reader, "confirmButton", confirmButton);
  game::ReadRef(reader, "cancelButton", cancelButton);
  game::ReadRef(reader, "messageButton", messageButton);
}

void PopupMenu::Awake() {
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
  if (confirmationSetup) confirmationSetup->SetActive(!message);
  if (MessageSetup) MessageSetup->SetActive(message);
  gameObject().SetActive(true);
  if (background) background->SetActive(true);
}

void PopupMenu::Corfirm() { Close(true); }

void PopupMenu::Cancel() { Close(false); }

void PopupMenu::Close(bool value) {
  gameObject().SetActive(false);
  if (background) background->SetActive(false);
  // A copy: the handler may reopen the popup with a handler of its own.
  const ResultHandler handler = resultHandler;
  if (handler) handler(value);
}

}  // namespace GameUI
