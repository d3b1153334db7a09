// The message and popup dialogs: hidden before the handler runs, reopened from a handler, the
// backdrop shown and hidden with the popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/MessageMenu.h"
#include "ui/PopupMenu.h"

using GameUI::MessageMenu;
using GameUI::PopupMenu;

namespace {

// Adds a text on a new child rectangle of `parent`. The scene object holds the component; the
// caller only gets a pointer to it.
engine::Text* TextUnder(engine::GameObject* parent, const char* name) {
  return engine::RectTransform::Create(name, &parent->transform())->gameObject().AddComponent<engine::Text>();
}

// Builds the dialogs by hand in a bare engine, without a scene file, wiring just the fields that
// the tests read.
class DialogsTest : public ::testing::Test {
 protected:
  // The menu is handed over hidden with its texts wired, so a test that finds it shown knows that
  // Enable did it.
  MessageMenu* MakeMessage() {
    engine::GameObject* go = &engine::RectTransform::Create("Message")->gameObject();
    auto* menu = go->AddComponent<MessageMenu>();
    menu->title = TextUnder(go, "Title");
    menu->description = TextUnder(go, "Description");
    go->SetActive(false);
    return menu;
  }
  // Both descriptions are called "Text" but hang under different setups, so showing one setup
  // shows only its own text. Without a backdrop the `background` field stays unset, which the
  // popup has to accept.
  PopupMenu* MakePopup(bool withBackground) {
    engine::GameObject* go = &engine::RectTransform::Create("Popup")->gameObject();
    auto* popup = go->AddComponent<PopupMenu>();
    popup->name = TextUnder(go, "Name");
    popup->confirmationSetup = &engine::RectTransform::Create("Confirmation", &go->transform())->gameObject();
    popup->MessageSetup = &engine::RectTransform::Create("MessageSetup", &go->transform())->gameObject();
    popup->corfirmDescription = TextUnder(popup->confirmationSetup.get(), "Text");
    popup->messageDescription = TextUnder(popup->MessageSetup.get(), "Text");
    if (withBackground) {
      // Created without a parent, so hiding the popup's object doesn't hide the backdrop; the
      // popup has to switch it separately.
      popup->background = &engine::RectTransform::Create("Dim")->gameObject();
      popup->background->SetActive(false);
    }
    go->SetActive(false);
    return popup;
  }
  engine::Engine engine;
};

// Enables twice, then accepts twice. The first Ok must run only the second handler, which reopens
// the dialog; the second Ok must run the handler given during that reopening. The calls therefore
// read "hidden", then "second".
TEST_F(DialogsTest, MessageHidesBeforeItsHandlerAndAHandlerMayReopenIt) {
  MessageMenu* menu = MakeMessage();
  std::vector<std::string> calls;
  menu->Enable("Old", "never called", [&] { calls.push_back("old"); });
  menu->Enable("No money", "Not enough", [&] {
    // Records the state at the moment of the call. Were the dialog hidden after its handler, this
    // would say "shown" and the reopening below would be undone.
    calls.push_back(menu->gameObject().activeSelf() ? "shown" : "hidden");
    // Replaces the handler while the old one is still running, so Ok must neither clear the new
    // one afterwards nor call it at once.
    menu->Enable("Again", "reopened", [&] { calls.push_back("second"); });
  });
  EXPECT_TRUE(menu->gameObject().activeSelf());
  EXPECT_EQ(menu->title->text(), "No money");
  menu->Ok();
  EXPECT_EQ(calls, std::vector<std::string>{"hidden"});  // the replaced handler is never called
  EXPECT_TRUE(menu->gameObject().activeSelf());
  EXPECT_EQ(menu->description->text(), "reopened");
  menu->Ok();
  EXPECT_EQ(calls, (std::vector<std::string>{"hidden", "second"}));
  EXPECT_FALSE(menu->gameObject().activeSelf());

  engine::LogCapture log;
  menu->Enable("T", "D", nullptr);  // a missing handler is a caller's mistake, not a crash
  menu->Ok();
  // The count covers Enable and Ok together: the missing handler is reported once, not once by
  // each.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// Tries both answers with and without a backdrop. Every round makes a new popup, and the handler's
// captured locals stay alive because the answer is given within the same round.
TEST_F(DialogsTest, PopupAnswersAfterHidingWithOrWithoutBackdrop) {
  struct Case {
    bool background;
    bool confirm;
  };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(std::to_string(c.background) + std::to_string(c.confirm));
    PopupMenu* popup = MakePopup(c.background);
    std::vector<bool> answers;
    bool hiddenWhenCalled = false;
    popup->EnableMenu("Turbo", "Buy it?", nullptr, [&](bool v) {
      answers.push_back(v);
      // Without a backdrop the second half is true by itself, and the popup's own state decides.
      hiddenWhenCalled = !popup->gameObject().activeSelf() && (!popup->background || !popup->background->activeSelf());
    }, PopupMenu::MenuTypes::Corfirmation);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_TRUE(popup->confirmationSetup->activeSelf());
    EXPECT_FALSE(popup->MessageSetup->activeSelf());
    EXPECT_EQ(popup->corfirmDescription->text(), "Buy it?");
    if (c.background) {
      EXPECT_TRUE(popup->background->activeSelf());
    }
    // Confirming must pass true to the handler and cancelling false; comparing the whole list
    // below also catches a handler called twice.
    c.confirm ? popup->Corfirm() : popup->Cancel();
    EXPECT_EQ(answers, std::vector<bool>{c.confirm});
    EXPECT_TRUE(hiddenWhenCalled);
  }
}

// Turns a confirmation into a message from inside its own handler, as a purchase without enough
// money would.
TEST_F(DialogsTest, PopupHandlerReopensAsAMessageAndNoHandlerOnlyHides) {
  PopupMenu* popup = MakePopup(true);
  popup->EnableMenu("Turbo", "Buy it?", nullptr, [&](bool confirmed) {
    if (confirmed) popup->EnableMenu("No money", "Earn more", nullptr, nullptr, PopupMenu::MenuTypes::Message);
  }, PopupMenu::MenuTypes::Corfirmation);
  // The popup and backdrop are hidden first and the handler then shows both again; in the opposite
  // order the checks below would find them hidden.
  popup->Corfirm();
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_TRUE(popup->background->activeSelf());
  EXPECT_TRUE(popup->MessageSetup->activeSelf());
  EXPECT_FALSE(popup->confirmationSetup->activeSelf());
  EXPECT_EQ(popup->name->text(), "No money");
  EXPECT_EQ(popup->messageDescription->text(), "Earn more");
  popup->Cancel();  // the message's handler is empty: only hides
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_FALSE(popup->background->activeSelf());
}

}  // namespace
