#pragma once
// A modal popup with two layouts in one panel: a confirmation (confirm and cancel) and a message
// (one button), a heading with the same icon on both sides, and an optional dimming backdrop that
// catches the taps behind it. It hides itself before it reports the answer, so the handler may
// open it again (as a message after a refused confirmation).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace GameUI {

class PopupMenu : public engine::Component {
 public:
  enum class MenuTypes { Corfirmation = 0, Message = 1 };
  /// true = confirmed, false = cancelled.
  using ResultHandler = std::function<void(bool value)>;

  engine::Ref<engine::Text> name;
  engine::Ref<engine::Text> corfirmDescription;
  engine::Ref<engine::Text> messageDescription;
  engine::Ref<engine::Image> iconLeft;
  engine::Ref<engine::Image> iconRight;
  engine::Ref<engine::GameObject> confirmationSetup;
  engine::Ref<engine::GameObject> MessageSetup;
  /// May be absent: the popup then works the same without dimming.
  engine::Ref<engine::GameObject> background;
  ResultHandler resultHandler;
  /// The layouts' buttons, wired on waking; each optional.
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::Button> cancelButton;
  engine::Ref<engine::Button> messageButton;

  /// Shows the popup in `menuType`'s layout with these texts and icon; `handler` may be empty.
  void EnableMenu(const std::string& nameText, const std::string& description, std::shared_ptr<engine::Sprite> icon,
                  ResultHandler handler, MenuTypes menuType);
  /// Hide the popup and the backdrop, then report true or false to the handler when one is set.
  void Corfirm();
  void Cancel();

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Awake() override;

 private:
  void Close(bool value);
};

}  // namespace GameUI
