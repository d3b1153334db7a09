#pragma once
// Panels shown once in the game's lifetime, each from a set time of play on; a preference key
// records that a panel was shown.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TimedMessages : public engine::Component {
 public:
  struct TimedMessage {
    std::string messageTag = "timed_message_null";
    float delay = 120.0f;  // game-clock seconds from which the message is due
    engine::Ref<engine::GameObject> messageObject;
    bool shown = false;
  };

  std::vector<TimedMessage> messages;

  /// Marks the messages whose key holds 1 as shown.
  void Start() override;
  /// Shows and records every message that has come due.
  void Update() override;
  /// Reads "messages": records of "messageTag", "delay" and "messageObject" (an object path).
  void Deserialize(const engine::FieldReader& reader) override;
};
