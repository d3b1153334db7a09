#pragma once
// A walk through a list of steps, each highlighting one UI element: four darkening panels cover
// the screen around it, a nine-slice frame borders it and a localised message stands at a set
// place. A step advances when the player taps the element, or, on screen-tap steps, anywhere.
// Closing after the last step stores 0 under `uniqueID`.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace GameUI {

class TutorialGUI : public engine::Component {
 public:
  /// The name of every panel the set-up makes.
  static constexpr const char* kBackgroundName = "Tutorial Background";
  /// Frame margin around the element, in canvas units, and the panels' overlap past the screen.
  static constexpr float kMargin = 5.0f;
  static constexpr float kBleed = 10.0f;

  struct Part {
    enum class TapTypes { TargetTap = 0, ScreenTap = 1 };
    static constexpr engine::EnumName<TapTypes> kTapTypeNames[] = {{"TargetTap", TapTypes::TargetTap},
                                                                   {"ScreenTap", TapTypes::ScreenTap}};
    std::string messageTextTag;
    engine::Vector2 messageTextPosition;
    TapTypes tapType = TapTypes::TargetTap;
    engine::Ref<engine::RectTransform> target;
    /// Run time: the trigger carrying this step's tap listener, and the listener's id.
    engine::Ref<engine::EventTrigger> eventTrigger;
    engine::EventTrigger::Id listener = 0;
  };

  std::string uniqueID = "Null";
  engine::Color backgroundColor{0.0f, 0.0f, 0.0f, 0.75f};
  engine::Ref<engine::RectTransform> bakcgroundsParent;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Text> tapToContinueText;
  std::shared_ptr<engine::Sprite> bordesSprite;
  /// The frame's tint; the panels' colour would hide it against them.
  engine::Color borderColor = engine::Color::white();
  engine::Ref<engine::GameObject> screenTouchEvent;
  std::vector<Part> parts;
  bool enabled = true;
  int currentPart = 0;
  /// Run time: the panels left, right, above and below the element, and the frame.
  engine::Ref<engine::RectTransform> bl, br, bu, bd, border;
  engine::Ref<engine::Image> centerImage;

  /// Advances to the next step; past the last one, closes.
  void NextStep();
  /// Bound to screenTouchEvent: advances on screen-tap steps only.
  void ScreenTouch();
  /// Stores 0 under uniqueID and hides the tutorial.
  void Close();
  /// Places the panels, the frame and the message around the current step's target.
  void LayOut();

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Awake() override;
  /// Lays out again when the screen changes size (a window resized, a phone turned).
  void LateUpdate() override;

 private:
  engine::RectTransform* MakePanel();
  void Attach(Part& part);
  void Detach(Part& part);
  Part* current();

  engine::Vector2 m_laidOutScreen;
};

}  // namespace GameUI
