#pragma once
// What an advert pays once watched, and what a load asks for.

#include <string>

namespace engine {

/// The reward configured with an ad unit: its kind ("money") and its amount.
struct AdReward {
  std::string type;
  double amount = 0.0;
};

/// The targeting of a load; ours asks for nothing in particular.
struct AdRequest {};

/// Why a load or a showing failed, for the log.
struct AdError {
  std::string message;
};

}  // namespace engine
