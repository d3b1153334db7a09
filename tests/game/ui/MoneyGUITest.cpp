// The money display: how fast the shown value runs, the coin sound, the flash, and the format.
#include <gtest/gtest.h>

#include <cmath>

#include "../settings/SettingsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/DisplayFormats.h"

using GameSettings::Language;
#include "ui/MoneyGUI.h"

using GameSettings::MainSettings;
using GameUI::MoneyGUI;

namespace {

// Drives a MoneyGUI through an engine stepped by hand and checks how its shown amount follows the
// stored one. The fixture builds the display with its text and icon, stores 1000 and runs a frame,
// so tests begin from a settled amount. They then change the money, or raise a flash, and step
// frames of this fixed length, which makes durations a matter of counting frames rather than of
// real time.
constexpr float kFrame = 1.0f / 60.0f;

class MoneyGUITest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    settings->startMoney = 0;
    engine::GameObject* go = &engine::RectTransform::Create("Money")->gameObject();
    money = go->AddComponent<MoneyGUI>();
    money->moneyText = engine::RectTransform::Create("Text", &go->transform())->gameObject().AddComponent<engine::Text>();
    money->moneyImage = engine::RectTransform::Create("Icon", &go->transform())->gameObject().AddComponent<engine::Image>();
    MainSettings::SetMoney(1000);
    engine.Frame(kFrame);
  }
  /// Seconds of frames until the shown money reaches the stored one (capped at `limit`).
  float SecondsToCatchUp(float limit) {
    // The test comes before the step, so an amount that already matches gives 0 without running a
    // frame. A display that never arrives ends the loop near `limit`, which then fails the
    // caller's upper bound instead of hanging.
    float t = 0.0f;
    while (money->currentMoney != MainSettings::money() && t < limit) {
      engine.Frame(kFrame);
      t += kFrame;
    }
    return t;
  }
  MoneyGUI* money = nullptr;
};

TEST_F(MoneyGUITest, CountsAHundredThousandASecondAndSmallChangesLandAtOnce) {
  ASSERT_EQ(money->currentMoney, 1000);
  struct Case {
    int change;
    float minSeconds, maxSeconds;
  };
  // At 100,000 a second a frame covers about 1,667, so a million takes 10 seconds while 50 fits
  // inside one frame. The changes cancel in pairs, bringing the money back to 1000.
  for (const Case c : {Case{1000000, 10.0f - kFrame, 10.0f + 2 * kFrame}, Case{-1000000, 10.0f - kFrame, 10.0f + 2 * kFrame},
                       Case{50, 0.0f, kFrame}, Case{-50, 0.0f, kFrame}}) {
    SCOPED_TRACE(c.change);
    MainSettings::SetMoney(MainSettings::money() + c.change);
    const float took = SecondsToCatchUp(20.0f);
    EXPECT_GE(took, c.minSeconds);
    EXPECT_LE(took, c.maxSeconds);
    EXPECT_EQ(money->currentMoney, MainSettings::money());
  }
  // Halfway through a long count the shown value is about halfway.
  MainSettings::SetMoney(MainSettings::money() + 1000000);
  const int from = money->currentMoney;
  engine.RunFrames(300, kFrame);
  // 300 frames are 5 seconds, hence 500,000; the tolerance is a little over one frame's 1,667.
  EXPECT_NEAR(money->currentMoney - from, 500000, 2000);
}

TEST_F(MoneyGUITest, TheTextShowsGroupedThousandsAndTheSuffixInEveryLanguage) {
  ASSERT_TRUE(Language::LoadDocument("<languages><english/><portuguese/><spanish/></languages>"));
  for (std::string_view language : Language::kNames) {
    SCOPED_TRACE(std::string(language));
    Language::SetLanguage(language);
    MainSettings::SetMoney(1234567);
    SecondsToCatchUp(20.0f);
    // From the second language on the amount already matches and the wait above runs no frames, so
    // this is the frame in which the text can follow the language.
    engine.Frame(kFrame);
    EXPECT_EQ(money->moneyText->text(), "1,234,567 R$");
  }
  EXPECT_EQ(GameUI::FormatTime(3.5f), "03.50");
  EXPECT_EQ(GameUI::FormatTime(12.345f), "12.35");
  EXPECT_EQ(GameUI::FormatMoney(0), "0 R$");
}

TEST_F(MoneyGUITest, AFlashPulsesFiveTimesInTwoSecondsThenTheIconIsWhite) {
  MoneyGUI::MoneySignal(engine::Color(1, 0, 0, 1));
  int pulses = 0;
  bool red = false;
  for (float t = 0.0f; t < 2.5f; t += kFrame) {
    engine.Frame(kFrame);
    const bool nowRed = money->moneyImage->color.g < 0.1f;
    // Counts the change into red, not the red frames, so a pulse lasting several frames adds one.
    pulses += nowRed && !red ? 1 : 0;
    red = nowRed;
  }
  EXPECT_EQ(pulses, 5);
  EXPECT_EQ(money->moneyImage->color, engine::Color::white());
}

}  // namespace
