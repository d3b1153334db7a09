/*
 * Base for the menu tests, doing its work in two stages. SetUp starts the game, puts in the test's
 * own store, settings and texts, and creates the canvas; a derived SetUp must call it first,
 * because the building helpers hang their nodes on `canvas`. MakeSelectionMenu then builds the
 * panels and fills `menu`, `snap`, `buyMenu` and `message`, which are null until then. From there
 * a test moves time with Frame and touches the screen with Tap.
 */
#pragma once
// A new install with a UI: the game set up with input and UI on one 1280x720 screen canvas, an
// in-memory preference store, a settings asset made in code, and a small English text document.
// It builds the selection menu the way the scenes lay it out: a strip snapping one cell at a time
// in the middle of the screen, with the buy menu, the message dialog and the money display.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "settings/Language.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsManager.h"
#include "ui/MessageMenu.h"
#include "ui/MoneyGUI.h"
#include "ui/menus/BuyMenu.h"
#include "ui/menus/ItemsSnap.h"
#include "ui/menus/SelectionMenu.h"

namespace menus_testing {

// The XML declaration must be the first thing in a document, so it follows the opening parenthesis
// with no line break. Tests compare against these words, for example "Price: 2,000 coins" and
// "Track 3", so a change here must be made there too.
inline constexpr const char* kTexts = R"(<?xml version="1.0" encoding="utf-8"?>
<languages>
  <english>
    <string name="price">Price</string>
    <string name="coins">coins</string>
    <string name="select">Select</string>
    <string name="buy_new_item">Buy this?</string>
    <string name="release_previous">Locked</string>
    <string name="release_previous_description">Unlock the previous item first.</string>
    <string name="car">Car</string>
    <string name="map">Track</string>
  </english>
</languages>)";

class MenusFixture : public ::testing::Test {
 protected:
  // A fixed step makes frame counts into game time: Frame(90) is one and a half seconds.
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::EngineSetup setup;
    setup.ui = true;
    // The game starts without its language texts; the small document is loaded further down
    // instead.
    game::SetUpGame(engine, std::move(setup), game::Languages::Unloaded);
    // The fixture keeps its own pointer to the store, so tests can read back what the game wrote.
    engine.SetService<engine::PreferenceStore>(store);
    settings = std::make_shared<GameSettingsInternal::MainSettingsManager>();
    // The asset is registered while still empty. Derived fixtures add cars and maps to the same
    // object through `settings` afterwards.
    engine.resources().Put(GameSettingsInternal::MainSettingsManager::assetPath(), settings);
    // On failure the assertion returns from this function, leaving `input` and `canvas` null.
    ASSERT_TRUE(GameSettings::Language::LoadDocument(kTexts));
    GameSettings::Language::SetLanguage("english");
    input = engine.FindService<engine::InputSystem>();
    engine::GameObject* go = engine::GameObject::Create("UI");
    go->AddComponent<engine::Canvas>();
    go->AddComponent<engine::GraphicRaycaster>();
    canvas = go->GetComponent<engine::RectTransform>();
  }
  // The language is static state that outlives the fixture, so without this the texts would carry
  // over into the next test.
  void TearDown() override { GameSettings::Language::Unload(); }

  engine::RectTransform* Node(const std::string& name, engine::RectTransform* parent, engine::Vector2 centre,
                              engine::Vector2 size) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
  }
  engine::Text* TextNode(const std::string& name, engine::RectTransform* parent) {
    auto* text = Node(name, parent, {0, 0}, {300, 40})->gameObject().AddComponent<engine::Text>();
    // Labels lie over other graphics; as raycast targets they could catch a tap meant for what is
    // beneath them.
    text->raycastTarget = false;
    return text;
  }

  /// The buy panel, hidden, with its texts and icons.
  UI::Menus::BuyMenu* MakeBuyMenu() {
    engine::RectTransform* panel = Node("Buy Menu", canvas, {0, 0}, {600, 300});
    auto* buy = panel->gameObject().AddComponent<UI::Menus::BuyMenu>();
    buy->name = TextNode("Name", panel);
    buy->description = TextNode("Description", panel);
    buy->price = TextNode("Price", panel);
    buy->leftIcon = Node("Left", panel, {-250, 0}, {50, 50})->gameObject().AddComponent<engine::Image>();
    buy->rightIcon = Node("Right", panel, {250, 0}, {50, 50})->gameObject().AddComponent<engine::Image>();
    // Hidden last, once the texts and icons are assigned.
    panel->gameObject().SetActive(false);
    return buy;
  }

  /// The money display the buy menu flashes.
  GameUI::MoneyGUI* MakeMoneyDisplay() {
    // MakeSelectionMenu does not call this, and the fixture keeps no pointer to the result, so a
    // test that wants the display must call it and hold on to it.
    engine::RectTransform* box = Node("Money", canvas, {500, 300}, {200, 60});
    auto* money = box->gameObject().AddComponent<GameUI::MoneyGUI>();
    money->moneyText = TextNode("Text", box);
    money->moneyImage = Node("Icon", box, {-80, 0}, {40, 40})->gameObject().AddComponent<engine::Image>();
    return money;
  }

  /// The selection panel, hidden, with its strip in the middle of the screen.
  UI::Menus::SelectionMenu* MakeSelectionMenu() {
    engine::RectTransform* panel = Node("Selection Menu", canvas, {0, 0}, {1280, 720});
    engine::RectTransform* view = Node("Scroll View", panel, {0, 0}, {1280, 400});
    engine::RectTransform* viewPort = Node("View Port", view, {0, 0}, {250, 250});
    // One cell wide for now; it grows with the cells, so five of them with their gaps need 5 * 250
    // + 4 * 30 = 1370.
    engine::RectTransform* content = Node("Content", viewPort, {0, 0}, {250, 250});
    auto* layout = content->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    message = Node("Message", canvas, {0, 0}, {500, 300})->gameObject().AddComponent<GameUI::MessageMenu>();
    message->title = TextNode("Title", message->gameObject().GetComponent<engine::RectTransform>());
    message->gameObject().SetActive(false);
    buyMenu = MakeBuyMenu();

    // The scroll view, the snap and the menu refer to each other and to nodes assigned below.
    // Deferring activation keeps them from starting with those references still empty.
    engine.BeginDeferActivation();
    auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewPort;
    scroll->vertical = false;
    // Must share the object with the ScrollRect: the snap finds the scroll view and the layout by
    // itself, so neither is assigned here.
    snap = view->gameObject().AddComponent<UI::Menus::ItemsSnap>();
    menu = panel->gameObject().AddComponent<UI::Menus::SelectionMenu>();
    menu->content = content;
    menu->viewPort = viewPort;
    menu->itemsSnap = snap;
    menu->buyMenu = buyMenu;
    menu->messageMenu = message;
    menu->selectButtonText = TextNode("Select Text", panel);
    engine.EndDeferActivation();
    // Comes after the deferral has ended, so the components are activated with their references in
    // place before the panel is hidden. EnableMenu shows it again.
    panel->gameObject().SetActive(false);
    return menu;
  }

  /// A sprite over a whole new texture of `width` x `height` pixels.
  static std::shared_ptr<engine::Sprite> Picture(int width, int height) {
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(width, height));
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  void Tap(engine::Vector2 p) {
    // Press and release get a frame each, so that the UI handles them as two events in order. `p`
    // is in screen pixels, with {640, 360} the centre.
    input->InjectTouchDown(0, p);
    Frame();
    input->InjectTouchUp(0, p);
    Frame();
  }

  engine::Engine engine;
  // GoogleTest makes a new fixture object for each test, so each one begins with an empty store.
  std::shared_ptr<engine::PreferenceStore> store = std::make_shared<engine::PreferenceStore>();
  std::shared_ptr<GameSettingsInternal::MainSettingsManager> settings;
  engine::InputSystem* input = nullptr;
  engine::RectTransform* canvas = nullptr;
  UI::Menus::SelectionMenu* menu = nullptr;
  UI::Menus::ItemsSnap* snap = nullptr;
  UI::Menus::BuyMenu* buyMenu = nullptr;
  GameUI::MessageMenu* message = nullptr;
};

}  // namespace menus_testing
