// The run's rewarded video: its states, the reward button that offers it, who pays and how much,
// the game muted around it, and the one manager of the run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameSetup.h"
#include "audio_ads/AdsManager.h"
#include "audio_ads/AudioMuter.h"
#include "audio_ads/VideoRewardButton.h"
#include "engine/ads/LocalAdScreen.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Button.h"
#include "settings/MainSettings.h"

using GameAudio::AdsManager;
using GameSettings::MainSettings;

namespace {

// Takes a rewarded video from request to payment on a local advert screen, stepping the engine by
// hand at 60 frames a second. The reward button's press opens the advert and the screen's own
// button closes it. The tests read the outcome from the manager's static status, the money setting
// and the mixer's master gain. MakeManager hands the fixture's advert settings to the manager, so
// a test that needs other values changes them before that call.
constexpr float kFrame = 1.0f / 60.0f;

class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineSetup setup;
    setup.ui = true;
    setup.store = engine::StoreChoice::InMemory;
    setup.audio = engine::AudioChoice::Silent;
    game::SetUpGame(engine, std::move(setup), game::Languages::Unloaded);
    engine::SceneManager::Register("ads_next", [](engine::Scene&) {});
    mixer = engine.resources().Load<engine::AudioMixer>("Audio/GameMixer");
    // A fatal failure in SetUp makes gtest skip the test body, so the helpers can use mixer
    // without checking it.
    ASSERT_NE(mixer, nullptr);
    // At kFrame per step, loading takes about 15 frames and watching about 30.
    ads.loadSeconds = 0.25f;
    ads.watchSeconds = 0.5f;
    ads.rewardAmount = 250.0;
    MainSettings::SetMoney(1000);
  }

  // Activation is not deferred here: the muter and the advert settings are filled in after
  // AddComponent, before the caller steps the next frame.
  AdsManager* MakeManager(const char* name = "Adverts") {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* muter = go->AddComponent<GameAudio::AudioMuter>();
    muter->_audioMixer = mixer;
    muter->_muteSnapshot = mixer->FindSnapshot("Muted");
    muter->_unmuteSnapshot = mixer->FindSnapshot("Normal");
    auto* manager = go->AddComponent<AdsManager>();
    manager->_audioMuter = muter;
    manager->localAds = ads;
    return manager;
  }
  // Activation is deferred until videoRewardButton is assigned, so the component already has its
  // button when it wakes.
  GameAudio::VideoRewardButton* MakeButton() {
    engine::Engine::Current().BeginDeferActivation();
    engine::GameObject* go = engine::GameObject::Create("Reward");
    engine::GameObject* button = engine::GameObject::Create("Button", &go->transform());
    button->AddComponent<engine::Button>();
    auto* reward = go->AddComponent<GameAudio::VideoRewardButton>();
    reward->videoRewardButton = button;
    engine::Engine::Current().EndDeferActivation();
    return reward;
  }
  // Rounds up to whole frames: Seconds(0.01f) still runs one, while zero runs none. Callers add a
  // margin of a tenth of a second or more, so a wait never ends right on a load or watch time.
  void Seconds(float s) {
    for (float t = 0.0f; t < s; t += kFrame) engine.Frame(kFrame);
  }
  // Looked up afresh on each call, so null means that no advert is open at that moment.
  engine::LocalAdScreen* Screen() const { return engine.FindObjectOfType<engine::LocalAdScreen>(); }
  bool ButtonShown(GameAudio::VideoRewardButton* b) const { return b->videoRewardButton->activeSelf(); }
  float MasterGain() const { return mixer->masterGroup()->gain(); }
  // Taps the reward button, lets the advert run out and closes it.
  void WatchAdvert(GameAudio::VideoRewardButton* b) {
    b->videoRewardButton->GetComponent<engine::Button>()->Press();
    engine.Frame(kFrame);
    // A failed ASSERT returns from this helper only; the calling test goes on to its own checks.
    ASSERT_NE(Screen(), nullptr);
    Seconds(ads.watchSeconds + 0.1f);
    ASSERT_TRUE(Screen()->earned());
    Screen()->closeButton()->Press();
    engine.Frame(kFrame);
  }

  engine::Engine engine;
  std::shared_ptr<engine::AudioMixer> mixer;
  engine::LocalAdsSettings ads;
};

TEST_F(AdsManagerTest, TheButtonIsHiddenUntilAVideoIsLoadedAndNothingShowsUntilItIsTapped) {
  MakeManager();
  GameAudio::VideoRewardButton* button = MakeButton();
  engine.Frame(kFrame);
  engine.Frame(kFrame);
  EXPECT_EQ(AdsManager::videoRewardStatus(), AdsManager::kLoading);
  EXPECT_FALSE(ButtonShown(button));
  Seconds(ads.loadSeconds + 0.1f);
  EXPECT_EQ(AdsManager::videoRewardStatus(), AdsManager::kLoaded);
  EXPECT_TRUE(ButtonShown(button));
  Seconds(3.0f);  // opt-in only: a loaded video waits for the player
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_EQ(AdsManager::videoRewardStatus(), AdsManager::kLoaded);
}

TEST_F(AdsManagerTest, OnlyAMoneyRewardPaysItsAmountTruncated) {
  struct Case {
    const char* type;
    double amount;
    int paid;
  };
  // The 99.9 case tells truncation from rounding, as it must pay 99 and not 100. The type is
  // matched with its case, so "Money" pays nothing.
  const Case cases[] = {{"money", 250.0, 250}, {"money", 99.9, 99}, {"gems", 500.0, 0}, {"Money", 500.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.amount));
    ads.rewardType = c.type;
    ads.rewardAmount = c.amount;
    AdsManager* manager = MakeManager();
    GameAudio::VideoRewardButton* button = MakeButton();
    Seconds(ads.loadSeconds + 0.2f);
    ASSERT_EQ(AdsManager::videoRewardStatus(), AdsManager::kLoaded);
    // The balance carries over between the cases, going 1000, 1250, 1349 and then staying there,
    // so each one is measured from its own start.
    const int before = MainSettings::money();
    WatchAdvert(button);
    EXPECT_EQ(MainSettings::money(), before + c.paid);
    EXPECT_EQ(AdsManager::videoRewardStatus(), AdsManager::kLoading);  // done, and the button asked again
    // Both objects must be gone before the next case: a manager made while another still lives
    // would destroy itself, and the new settings would not be used.
    engine::Object::Destroy(&manager->gameObject());
    engine::Object::Destroy(&button->gameObject());
    engine.Frame(kFrame);
  }
}

TEST_F(AdsManagerTest, TheGameIsMutedFromTheRewardUntilTheAdvertCloses) {
  MakeManager();
  GameAudio::VideoRewardButton* button = MakeButton();
  Seconds(ads.loadSeconds + 0.2f);
  button->videoRewardButton->GetComponent<engine::Button>()->Press();
  Seconds(ads.watchSeconds + 0.1f);
  ASSERT_TRUE(Screen()->earned());
  // Muting goes through a mixer snapshot, so the gain is held against a small bound and not
  // against exact zero.
  EXPECT_LT(MasterGain(), 0.01f);
  Screen()->closeButton()->Press();
  // These frames let the screen go away and the unmute transition run to its end before the gain
  // is compared with 1.
  Seconds(0.1f);
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_FLOAT_EQ(MasterGain(), 1.0f);
}

TEST_F(AdsManagerTest, FailuresSetFailedUnmuteAndTheButtonAsksAgain) {
  struct Case {
    engine::LocalAdsSettings::Failure failure;
    bool loads;
  };
  // The flag tells whether the video reaches kLoaded before it fails. OnLoad fails during the
  // wait, while OnShow needs the extra show step below.
  const Case cases[] = {{engine::LocalAdsSettings::Failure::OnLoad, false},
                        {engine::LocalAdsSettings::Failure::OnShow, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.failure));
    ads.failure = c.failure;
    AdsManager* manager = MakeManager();
    engine.Frame(kFrame);
    const int before = MainSettings::money();
    AdsManager::RequestVideoReward();
    EXPECT_EQ(AdsManager::videoRewardStatus(), AdsManager::kLoading);
    Seconds(ads.loadSeconds + 0.1f);
    if (c.loads) {
      ASSERT_EQ(AdsManager::videoRewardStatus(), AdsManager::kLoaded);
      // The call returns true even though this show is going to fail; the failure appears in the
      // status after the next frame.
      EXPECT_TRUE(AdsManager::ShowVideoReward());
      engine.Frame(kFrame);
    }
    EXPECT_EQ(AdsManager::videoRewardStatus(), AdsManager::kFailed);
    EXPECT_EQ(AdsManager::videoReward(), nullptr);
    // A failed video is dropped, so there is nothing left to show and the call reports false
    // without opening a screen.
    EXPECT_FALSE(AdsManager::ShowVideoReward());
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_FLOAT_EQ(MasterGain(), 1.0f);
    EXPECT_EQ(MainSettings::money(), before);
    GameAudio::VideoRewardButton* button = MakeButton();
    engine.Frame(kFrame);
    EXPECT_EQ(AdsManager::videoRewardStatus(), AdsManager::kLoading);  // a new load, at once
    EXPECT_FALSE(ButtonShown(button));
    engine::Object::Destroy(&manager->gameObject());
    engine::Object::Destroy(&button->gameObject());
    engine.Frame(kFrame);
  }
}

TEST_F(AdsManagerTest, ASecondManagerDestroysItselfAndTheFirstKeepsItsVideo) {
  AdsManager* first = MakeManager("First");
  // The button is needed only for its request, which starts the load that the first manager then
  // holds.
  MakeButton();
  Seconds(ads.loadSeconds + 0.2f);
  ASSERT_EQ(AdsManager::videoRewardStatus(), AdsManager::kLoaded);
  engine::RewardedAd* video = AdsManager::videoReward();
  engine.scenes().LoadScene("ads_next");
  AdsManager* second = MakeManager("Second");
  // The Ref compares equal to null once its object is destroyed, which the raw pointer could not
  // tell.
  const engine::Ref<AdsManager> secondRef(second);
  Seconds(0.1f);
  EXPECT_EQ(secondRef, nullptr);
  EXPECT_EQ(AdsManager::Singleton(), first);
  // The same pointer as before the scene change shows that the video was kept, not loaded again.
  EXPECT_EQ(AdsManager::videoReward(), video);
  EXPECT_EQ(AdsManager::videoRewardStatus(), AdsManager::kLoaded);
}

}  // namespace
