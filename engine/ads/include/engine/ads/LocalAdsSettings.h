#pragma once
// How our own advert provider behaves: how long a load takes, how long the advert runs before it
// pays, what it pays, what it says, and whether it fails on purpose (so the failure paths can be
// seen and tested without a network).

#include <string>

#include "engine/core/EnumNames.h"

namespace engine {

struct LocalAdsSettings {
  enum class Failure { None, OnLoad, OnShow };
  static constexpr EnumName<Failure> kFailureNames[] = {
      {"None", Failure::None}, {"OnLoad", Failure::OnLoad}, {"OnShow", Failure::OnShow}};

  /// Seconds of real time before a load is answered.
  float loadSeconds = 1.5f;
  /// Seconds of real time the advert runs before it pays and offers its close button.
  float watchSeconds = 5.0f;
  std::string rewardType = "money";
  double rewardAmount = 250.0;
  Failure failure = Failure::None;

  /// The card's texts. "{0}" in countdownFormat is replaced by the whole seconds left.
  std::string headline = "DRAG RACE";
  std::string tagline = "Tune it. Launch it. Shift it perfectly.";
  std::string countdownFormat = "Reward in {0}";
  std::string rewardReadyText = "Reward earned!";
  /// What the advert offers, under its picture ("+250 R$"); empty shows nothing.
  std::string offerText;
  /// Resource paths of the card's nine-slice panel, its picture, the close button and the close
  /// button's icon; each may be empty (plain shapes and a text cross are drawn instead).
  std::string cardSprite;
  std::string pictureSprite;
  std::string closeSprite;
  std::string closeIcon;
};

}  // namespace engine
