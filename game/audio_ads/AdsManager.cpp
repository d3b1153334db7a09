#include "audio_ads/AdsManager.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/ads/AdsProvider.h"
#include "engine/ads/LocalAdsProvider.h"
#include "engine/ads/LocalRewardedAd.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "settings/Language.h"
#include "settings/MainSettings.h"

namespace GameAudio {

namespace {

// Our own advert's texts are localisation keys; one the document lacks is shown as it stands.
engine::LocalAdsSettings Localised(engine::LocalAdsSettings settings) {
  for (std::string* text : {&settings.headline, &settings.tagline, &settings.countdownFormat, &settings.rewardReadyText})
    *text = GameSettings::Language::GetString(*text).value_or(*text);
  if (settings.offerText.empty() && settings.rewardType == AdsManager::kMoneyReward && settings.rewardAmount >= 1.0 &&
      settings.rewardAmount < 1e9) {
    const auto amount = static_cast<long long>(settings.rewardAmount);
    settings.offerText = std::string("+").append(std::to_string(amount)).append(" R$");
  }
  return settings;
}

}  // namespace

void AdsManager::Deserialize(const engine::FieldReader& reader) {
  const engine::FieldReader ids = reader.Child("_videoRewardIds");
  ids.Read("android", _videoRewardIds.android);
  ids.Read("ios", _videoRewardIds.ios);
  reader.ReadComponent("_audioMuter", _audioMuter);
  const engine::FieldReader local = reader.Child("localAds");
  local.Read("loadSeconds", localAds.loadSeconds);
  local.Read("watchSeconds", localAds.watchSeconds);
  local.Read("rewardType", localAds.rewardType);
  local.Read("rewardAmount", localAds.rewardAmount);
  local.ReadEnum("failure", localAds.failure, engine::LocalAdsSettings::kFailureNames);
  local.Read("headline", localAds.headline);
  local.Read("tagline", localAds.tagline);
  local.Read("countdownFormat", localAds.countdownFormat);
  local.Read("rewardReadyText", localAds.rewardReadyText);
  local.Read("offerText", localAds.offerText);
  local.Read("cardSprite", localAds.cardSprite);
  local.Read("pictureSprite", localAds.pictureSprite);
  local.Read("closeSprite", localAds.closeSprite);
  local.Read("closeIcon", localAds.closeIcon);
  // Bad timings would leave the button hidden for ever or the advert without a countdown.
  if (!(localAds.loadSeconds >= 0.0f && localAds.loadSeconds <= 60.0f)) {
    local.Warn("loadSeconds", "must be between 0 and 60 seconds; 1.5 is used");
    localAds.loadSeconds = 1.5f;
  }
  if (!(localAds.watchSeconds >= 0.0f && localAds.watchSeconds <= 60.0f)) {
    local.Warn("watchSeconds", "must be between 0 and 60 seconds; 5 is used");
    localAds.watchSeconds = 5.0f;
  }
}

void AdsManager::Start() {
  if (AdsManager* current = Singleton(); current && current != this && !current->destroyPending()) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  s_singleton = this;
  engine::Engine& engine = engine::Engine::Current();
  engine.scenes().DontDestroyOnLoad(transform().root().gameObject());
  if (!engine.FindService<engine::AdsProvider>()) {
    s_localProvider = std::make_shared<engine::LocalAdsProvider>(localAds);
    engine.SetService<engine::AdsProvider>(s_localProvider);
  }
  Provider()->Initialize([] {});
}

void AdsManager::OnDestroy() {
  if (s_singleton.get() != this) return;
  // The run's manager is gone (the engine is closing): its advert and state go with it.
  if (m_videoReward) m_videoReward->Destroy();
  m_videoReward.reset();
  s_status.clear();
  s_singleton = nullptr;
  // Our provider follows its manager; a later manager installs its own with its own settings.
  if (engine::Engine* engine = engine::Engine::TryCurrent();
      engine && s_localProvider && engine->FindService<engine::AdsProvider>() == s_localProvider.get())
    engine->SetService<engine::AdsProvider>(nullptr);
  s_localProvider.reset();
}

engine::AdsProvider* AdsManager::Provider() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  return engine ? engine->FindService<engine::AdsProvider>() : nullptr;
}

void AdsManager::RequestVideoReward() {
  AdsManager* manager = Singleton();
  engine::AdsProvider* provider = Provider();
  if (!manager || !provider) {
    engine::Log::Warning("AdsManager: no advert manager is running; no rewarded video is loaded.");
    return;
  }
  // In the language of the moment: it may have changed since the last load.
  if (provider == s_localProvider.get()) s_localProvider->SetSettings(Localised(manager->localAds));
  s_status = kLoading;
  provider->LoadRewardedAd(manager->_videoRewardIds.GetId(), GetAdRequest(), &AdsManager::OnLoaded);
}

void AdsManager::OnLoaded(std::shared_ptr<engine::RewardedAd> ad, const engine::AdError* error) {
  if (!ad) {
    engine::Log::Warning("AdsManager: the rewarded video failed to load: " + (error ? error->message : std::string("no advert")));
    s_status = kFailed;
    m_videoReward.reset();
    return;
  }
  m_videoReward = std::move(ad);
  s_status = kLoaded;
  m_videoReward->onAdFullScreenContentClosed.Subscribe([](engine::Object*, const engine::EventArgs&) { Finish(kDone); });
  m_videoReward->onAdFullScreenContentFailed.Subscribe([](engine::Object*, const engine::AdError& e) {
    engine::Log::Warning("AdsManager: the rewarded video failed to show: " + e.message);
    Finish(kFailed);
  });
}

bool AdsManager::ShowVideoReward() {
  if (!m_videoReward || !m_videoReward->CanShowAd()) return false;
  // Our own advert speaks the language of the moment, which may have changed since it loaded.
  if (auto* local = dynamic_cast<engine::LocalRewardedAd*>(m_videoReward.get()); local && Singleton())
    local->SetLook(Localised(Singleton()->localAds));
  m_videoReward->Show(&AdsManager::OnReward);
  return true;
}

void AdsManager::OnReward(const engine::AdReward& reward) {
  Mute(true);
  if (reward.type != kMoneyReward) return;
  // The amount comes from outside the game: a broken one pays nothing rather than wrapping.
  const double amount = std::trunc(reward.amount);
  const double money = GameSettings::MainSettings::money();
  if (!std::isfinite(amount) || money + amount > std::numeric_limits<int>::max() || money + amount < 0.0) {
    engine::Log::Warning("AdsManager: a reward of " + std::to_string(reward.amount) + " was not paid.");
    return;
  }
  GameSettings::MainSettings::SetMoney(static_cast<int>(money + amount));
}

void AdsManager::Finish(std::string_view status) {
  Mute(false);
  s_status = status;
  // Our handle goes first, so a handler that loads a new video never sees this one.
  std::shared_ptr<engine::RewardedAd> ad = std::move(m_videoReward);
  if (ad) ad->Destroy();
}

void AdsManager::Mute(bool mute) {
  AdsManager* manager = Singleton();
  if (manager && manager->_audioMuter)
    manager->_audioMuter->MuteAudio(mute);
  else
    engine::Log::Warning("AdsManager: no AudioMuter set; the game's sound is left as it is.");
}

}  // namespace GameAudio
