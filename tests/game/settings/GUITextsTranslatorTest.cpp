// Translating a screen's text widgets, and the first-start language menu.
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "settings/GUITextsTranslator.h"
#include "settings/SetLanguageMenu.h"
#include "engine/ui/Text.h"

using GameSettings::GUITextsTranslator;
using GameSettings::Language;

namespace {

// Stands in for the UI's text component.
struct FakeText : engine::Component {
  std::string text;
};

// The order of the languages matters: the menu test picks them by index, counted from 0, so 2 is
// Spanish and 3 is past the end.
constexpr const char* kDocument = R"(<languages>
  <english><string name="play">Play</string><string name="options">Options</string></english>
  <portuguese><string name="play">Jogar</string><string name="options">Opções</string></portuguese>
  <spanish><string name="play">Jugar</string><string name="options">Opciones</string></spanish>
</languages>)";

// Loads the small document above and registers FakeText, so the translator can be tested without
// the real UI. The current language is Portuguese unless a test changes it.
class GUITextsTranslatorTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    // The registry is static and outlives each test, so it is cleared both before and after to
    // keep widget types from leaking between tests.
    GUITextsTranslator::ClearRegisteredWidgets();
    // The translator reaches a widget only through this pair, one function to read its text and
    // one to write it.
    GUITextsTranslator::RegisterTextWidget<FakeText>([](const FakeText& t) { return t.text; },
                                                     [](FakeText& t, const std::string& s) { t.text = s; });
    ASSERT_TRUE(Language::LoadDocument(kDocument));
    Language::SetLanguage("portuguese");
  }
  void TearDown() override { GUITextsTranslator::ClearRegisteredWidgets(); }

  FakeText* AddText(engine::GameObject* parent, const std::string& text) {
    auto* go = engine::GameObject::Create("Text", &parent->transform());
    auto* t = go->AddComponent<FakeText>();
    t->text = text;
    return t;
  }
};

TEST_F(GUITextsTranslatorTest, KeysAreTranslatedInactiveOnesTooAndOtherTextsStay) {
  auto* screen = engine::GameObject::Create("Screen");
  // Must be off before the translator is added, so the test can see that the texts change only
  // when the screen is shown.
  screen->SetActive(false);
  FakeText* play = AddText(screen, "play");
  FakeText* plain = AddText(screen, "R$ 1.000");
  auto* hiddenPanel = engine::GameObject::Create("Hidden", &screen->transform());
  // Stays off even when the screen is turned on, and its text must be translated all the same.
  hiddenPanel->SetActive(false);
  FakeText* options = AddText(hiddenPanel, "options");
  screen->AddComponent<GUITextsTranslator>();

  EXPECT_EQ(play->text, "play");  // nothing happens until the screen shows
  screen->SetActive(true);
  EXPECT_EQ(play->text, "Jogar");
  EXPECT_EQ(options->text, "Opções");
  EXPECT_EQ(plain->text, "R$ 1.000");
}

TEST_F(GUITextsTranslatorTest, SetLanguageMenuChoosesMarksAndGoesToTheMainMenu) {
  std::string loaded;
  // Replaces the scene change with a note of the requested name, so no scene file is needed.
  GameSettings::SetLanguageMenu::loadScene = [&](const std::string& name) { loaded = name; };
  auto* menu = engine::GameObject::Create("Menu")->AddComponent<GameSettings::SetLanguageMenu>();

  menu->SetLanguage(2);
  EXPECT_EQ(Language::currentLanguage(), "spanish");
  EXPECT_EQ(store->GetString("language"), "spanish");
  EXPECT_EQ(store->GetInt("first_time_playing"), 1);
  EXPECT_EQ(loaded, "main_menu");

  // Both traces of the first choice are wiped, so the checks after the bad index cannot pass or
  // fail on leftovers.
  loaded.clear();
  store->DeleteKey("first_time_playing");
  engine::LogCapture log;
  menu->SetLanguage(3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  // A refused index must leave everything as it was: the language, the first-start mark and the
  // scene.
  EXPECT_EQ(Language::currentLanguage(), "spanish");
  EXPECT_FALSE(store->HasKey("first_time_playing"));
  EXPECT_EQ(loaded, "");
  // The hook is static and holds a reference to a local string, so it must be cleared before the
  // test returns.
  GameSettings::SetLanguageMenu::loadScene = nullptr;
}

}  // namespace

namespace {

// The UI's own text component is translated like any registered widget.
class UiTextTranslationTest : public SettingsFixture {
 protected:
  void TearDown() override { GUITextsTranslator::ClearRegisteredWidgets(); }
};

TEST_F(UiTextTranslationTest, UiTextsUnderATranslatorAreTranslated) {
  GUITextsTranslator::ClearRegisteredWidgets();
  // Registers the real text component in place of FakeText, through the same call the game offers.
  game::RegisterUiTextTranslation();
  ASSERT_TRUE(Language::LoadDocument(kDocument));
  Language::SetLanguage("spanish");
  auto* screen = engine::GameObject::Create("screen");
  auto* label = engine::GameObject::Create("label", &screen->transform())->AddComponent<engine::Text>();
  label->SetText("options");
  auto* other = engine::GameObject::Create("other", &screen->transform())->AddComponent<engine::Text>();
  other->SetText("not a key");
  // Called directly, so the result does not depend on a frame being run.
  screen->AddComponent<GUITextsTranslator>()->Translate();
  EXPECT_EQ(label->text(), "Opciones");
  EXPECT_EQ(other->text(), "not a key");
}

}  // namespace
