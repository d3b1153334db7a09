// Our own advert provider: loads answer after a delay of real time, a shown advert pays its
// configured reward only once its countdown has run, and the failure settings fail where asked.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/ads/LocalAdScreen.h"
#include "engine/ads/LocalAdsProvider.h"
#include "engine/ads/LocalRewardedAd.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Answers from the provider land in members shared by the tests: `ad` holds the advert (null when
// the load failed), `error` the message and `answers` the number of callbacks. The engine moves
// only when a test runs frames, so delays are measured in simulated seconds: the 0.5 s load takes
// about 30 frames, the 2 s countdown about 120.
class LocalAdsProviderTest : public ::testing::Test {
 protected:
  LocalAdsProviderTest() {
    EngineSetup setup;
    setup.ui = true;
    SetUpEngine(engine, std::move(setup));
    settings.loadSeconds = 0.5f;
    settings.watchSeconds = 2.0f;
    settings.rewardType = "money";
    settings.rewardAmount = 300.0;
  }

  // Loads one advert and runs frames until the answer came (or `limit` frames passed).
  void Load(int limit = 120) {
    // The provider is gone when Load returns, so the advert in `ad` has to work without it.
    LocalAdsProvider provider(settings);
    provider.LoadRewardedAd("unit", {}, [this](std::shared_ptr<RewardedAd> a, const AdError* e) {
      ++answers;
      ad = std::move(a);
      if (e) error = e->message;
    });
    // `answers` must be 0 on entry, or no frame runs. The default of 120 frames is two seconds,
    // four times the load delay.
    for (int i = 0; i < limit && answers == 0; ++i) engine.Frame(kFrame);
  }
  LocalAdScreen* Screen() const { return engine.FindObjectOfType<LocalAdScreen>(); }
  void Frames(float seconds) {
    // The float sum may round to one frame more than seconds * 60, so expectations keep clear of
    // exact boundaries.
    for (float t = 0.0f; t < seconds; t += kFrame) engine.Frame(kFrame);
  }

  // Declared before `ad`, so the engine is destroyed after the fixture's hold on the advert is
  // released.
  Engine engine;
  LocalAdsSettings settings;
  std::shared_ptr<RewardedAd> ad;
  std::optional<std::string> error;
  int answers = 0;
};

TEST_F(LocalAdsProviderTest, ALoadIsAnsweredOnceAfterItsDelayEvenWithTheGameClockStopped) {
  Time::SetTimeScale(0.0f);
  LocalAdsProvider provider(settings);
  provider.LoadRewardedAd("unit", {}, [this](std::shared_ptr<RewardedAd> a, const AdError*) {
    ++answers;
    ad = std::move(a);
  });
  // 0.4 s falls short of the 0.5 s delay; the next 0.2 s carries the total past it.
  Frames(0.4f);
  EXPECT_EQ(answers, 0);
  Frames(0.2f);
  // The time scale is static, so it is restored before the ASSERTs, which could leave the test
  // with the clock still stopped.
  Time::SetTimeScale(1.0f);
  ASSERT_EQ(answers, 1);
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(ad->CanShowAd());
  Frames(1.0f);
  EXPECT_EQ(answers, 1);
}

TEST_F(LocalAdsProviderTest, TheFailureSettingFailsWhereItIsAsked) {
  struct Case {
    LocalAdsSettings::Failure failure;
    bool loads, shows;
  };
  const Case cases[] = {{LocalAdsSettings::Failure::None, true, true},
                        {LocalAdsSettings::Failure::OnLoad, false, false},
                        {LocalAdsSettings::Failure::OnShow, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.failure));
    settings.failure = c.failure;
    // Cleared for each case: a leftover answer would keep Load from running frames, and a leftover
    // error would look like a failed load.
    answers = 0;
    ad.reset();
    error.reset();
    Load();
    ASSERT_EQ(answers, 1);
    EXPECT_EQ(ad != nullptr, c.loads);
    EXPECT_EQ(error.has_value(), !c.loads);
    if (!ad) continue;
    int failures = 0, rewards = 0;
    // Subscribed before Show, so a failure raised inside the call would be counted too.
    ad->onAdFullScreenContentFailed.Subscribe([&](Object*, const AdError&) { ++failures; });
    ad->Show([&](const AdReward&) { ++rewards; });
    EXPECT_FALSE(ad->CanShowAd());  // shown at most once
    engine.Frame(kFrame);
    EXPECT_EQ(Screen() != nullptr, c.shows);
    EXPECT_EQ(failures, c.shows ? 0 : 1);
    // Taking the advert down a frame or so into its two seconds must remove the screen without
    // paying.
    ad->Destroy();
    engine.Frame(kFrame);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(rewards, 0);
  }
}

TEST_F(LocalAdsProviderTest, TheAdvertPaysItsRewardWhenTheCountdownEndsAndClosesOnlyThen) {
  Load();
  ASSERT_NE(ad, nullptr);
  std::optional<AdReward> paid;
  int closed = 0;
  ad->onAdFullScreenContentClosed.Subscribe([&](Object*, const EventArgs&) { ++closed; });
  ad->Show([&](const AdReward& r) { paid = r; });
  engine.Frame(kFrame);
  LocalAdScreen* screen = Screen();
  ASSERT_NE(screen, nullptr);
  // At most one frame has gone, so about 1.98 s still reads as 2; after another second about 0.98
  // s reads as 1.
  EXPECT_EQ(screen->secondsLeft(), 2);
  EXPECT_FALSE(screen->closeButton()->gameObject().activeInHierarchy());
  screen->Close();  // too early: nothing happens
  Frames(1.0f);
  EXPECT_EQ(Screen(), screen);
  EXPECT_FALSE(paid.has_value());
  EXPECT_EQ(screen->secondsLeft(), 1);
  // Brings the total to just over 2.1 s, past the countdown's end.
  Frames(1.1f);
  ASSERT_TRUE(paid.has_value());
  EXPECT_EQ(paid->type, "money");
  EXPECT_DOUBLE_EQ(paid->amount, 300.0);
  EXPECT_TRUE(screen->closeButton()->gameObject().activeInHierarchy());
  // The reward comes first; the advert stays up until its close button is pressed.
  EXPECT_EQ(closed, 0);
  screen->closeButton()->Press();
  engine.Frame(kFrame);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Screen(), nullptr);
}

TEST_F(LocalAdsProviderTest, TheAdvertCoversTheGameAndTakesEveryTap) {
  // A button filling the game's screen, below the advert.
  GameObject* game = GameObject::Create("Game UI");
  auto* canvas = game->AddComponent<Canvas>();
  game->AddComponent<GraphicRaycaster>();
  RectTransform* rt = RectTransform::Create("Button", &canvas->rectTransform());
  // Anchors at opposite corners with a zero size delta stretch the button over its whole parent.
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt->SetSizeDelta({0.0f, 0.0f});
  rt->gameObject().AddComponent<Image>();
  int clicks = 0;
  rt->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  auto* input = engine.FindService<InputSystem>();
  auto tap = [&](Vector2 p) {
    input->InjectTouchDown(0, p);
    // Press and release get a frame each, so the UI handles them as separate events.
    engine.Frame(kFrame);
    input->InjectTouchUp(0, p);
    engine.Frame(kFrame);
  };
  tap({100, 600});
  // Proves the button reacts at this point, so a count that stays at 1 later means the advert took
  // the tap.
  ASSERT_EQ(clicks, 1);

  Load();
  ASSERT_NE(ad, nullptr);
  ad->Show({});
  engine.Frame(kFrame);
  ASSERT_NE(Screen(), nullptr);
  bool countdownShown = false;
  for (Text* t : engine.FindObjectsOfType<Text>()) countdownShown = countdownShown || t->text() == "Reward in 2";
  EXPECT_TRUE(countdownShown);
  tap({100, 600});
  tap({640, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(Screen(), nullptr);
}

}  // namespace
}  // namespace engine
