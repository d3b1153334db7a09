// Text widgets expose their text to the localisation pass through one interface.
#include "UiFixture.h"
#include "engine/ui/ITextElement.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// Sets up a screen holding one active text, one inactive text and one plain image. The child
// search must return the texts alone, and rewriting through ITextElement must reach the Text
// components themselves.
class TextElements : public UiFixture {};

TEST_F(TextElements, EveryTextBelowAScreenIsFoundInactiveOnesIncludedAndCanBeRewritten) {
  RectTransform* screen = Node("Screen", root(), {0, 0}, {400, 400});
  Text* title = Node("Title", screen, {0, 100}, {300, 50})->gameObject().AddComponent<Text>();
  title->SetText("options_title");
  RectTransform* hidden = Node("Hidden", screen, {0, 0}, {300, 50});
  Text* hint = hidden->gameObject().AddComponent<Text>();
  hint->SetText("tap_to_continue");
  hidden->gameObject().SetActive(false);
  Node("NoText", screen, {0, -100}, {300, 50})->gameObject().AddComponent<Image>();

  // The hint's object is inactive by now, so this search finds only the title. Passing true raises
  // the count to 2, and the Image node adds nothing either way.
  EXPECT_EQ(GetTextElementsInChildren(screen->gameObject(), false).size(), 1u);
  auto all = GetTextElementsInChildren(screen->gameObject(), true);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->text(), "options_title");
  for (ITextElement* t : all) t->SetText("[" + t->text() + "]");
  EXPECT_EQ(title->text(), "[options_title]");
  EXPECT_EQ(hint->text(), "[tap_to_continue]");
}

}  // namespace
}  // namespace engine::testing
