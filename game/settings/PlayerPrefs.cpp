/*
 * Forwards typed reads and writes to the preference store registered as a service of the current
 * engine. The store is looked up on every call, so a new engine's store is used at once. Without
 * an engine or a store, writes and deletions are dropped and reads give zero, an empty string or
 * false.
 */
#include "settings/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "settings/PreferenceStoreStandIn.h"

namespace GameSettings {

namespace {
engine::PreferenceStore* Store() {
  engine::Engine* e = engine::Engine::TryCurrent();
  engine::PreferenceStore* store = e ? e->FindService<engine::PreferenceStore>() : nullptr;
  // Lives as long as the program, so the missing store is logged once, not on every access, even
  // if engines change.
  static bool reported = false;
  if (!store && !reported) {
    engine::Log::Error("No preference store is installed: the player's state is neither read nor kept.");
    reported = true;
  }
  return store;
}
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (auto* s = Store()) s->SetInt(std::string(key), value);
}

int PlayerPrefs::GetInt(std::string_view key) {
  auto* s = Store();
  return s ? s->GetInt(std::string(key)) : 0;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (auto* s = Store()) s->SetFloat(std::string(key), value);
}

float PlayerPrefs::GetFloat(std::string_view key) {
  auto* s = Store();
  return s ? s->GetFloat(std::string(key)) : 0.0f;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (auto* s = Store()) s->SetString(std::string(key), std::string(value));
}

std::string PlayerPrefs::GetString(std::string_view key) {
  auto* s = Store();
  return s ? s->GetString(std::string(key)) : std::string();
}

bool PlayerPrefs::HasKey(std::string_view key) {
  auto* s = Store();
  return s && s->HasKey(std::string(key));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (auto* s = Store()) s->DeleteKey(std::string(key));
}

}  // namespace GameSettings
