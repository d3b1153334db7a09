/*
 * Switches on each message's object once the game clock reaches its delay, and stores a 1 under
 * its tag so that a later Start marks it as shown and Update passes it by.
 */
#include "race/TimedMessages.h"

#include "common/PlayerPrefs.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"

using GameSettings::PlayerPrefs;

void TimedMessages::Start() {
  for (auto& m : messages)
    if (PlayerPrefs::HasKey(m.messageTag)) m.shown = PlayerPrefs::GetInt(m.messageTag) == 1;
}

void TimedMessages::Update() {
  for (auto& m : messages) {
    if (m.shown || m.delay > engine::Time::time()) continue;
    // A message without an object is still recorded as shown.
    if (m.messageObject) m.messageObject->SetActive(true);
    PlayerPrefs::SetInt(m.messageTag, 1);
    m.shown = true;
  }
}

void TimedMessages::Deserialize(const engine::FieldReader& r) {
  messages.clear();
  r.ForEach("messages", [&](const engine::FieldReader& item, std::size_t) {
    TimedMessage m;
    item.Read("messageTag", m.messageTag);
    item.Read("delay", m.delay);
    item.ReadObject("messageObject", m.messageObject);
    messages.push_back(m);
  });
}
