#pragma once
// A modal message: a title, a text and one OK button. It hides itself before it calls back, so the
// handler may open it again; opening it while shown replaces the texts and the handler.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace GameUI {

class MessageMenu : public engine::Component {
 public:
  using OnOk = std::function<void()>;

  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> description;
  OnOk onOkHandle;
  /// The OK button, wired to Ok() on waking; optional (code may call Ok()).
  engine::Ref<engine::Button> okButton;

  /// Shows the dialog with a handler that does nothing.
  void Enable(const std::string& titleText, const std::string& descriptionText);
  /// Shows the dialog with these texts; `onOk` runs after the dialog hid on OK. An empty handler is
  /// a caller's mistake: logged, and treated as one that does nothing.
  void Enable(const std::string& titleText, const std::string& descriptionText, OnOk onOk);
  /// Hides the dialog, then calls the handler.
  void Ok();

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Awake() override;
};

}  // namespace GameUI
