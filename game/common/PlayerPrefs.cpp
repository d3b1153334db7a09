/*
 * Forwards each call to the engine's PreferenceStore. Store() looks the service up afresh on every
 * call and nothing is cached here, so a store that is installed or removed later takes effect with
 * the next access. Each accessor has to test the pointer it gets before using it.
 */
#include "common/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace GameSettings {

namespace {
engine::PreferenceStore* Store() {
  engine::Engine* e = engine::Engine::TryCurrent();
  engine::PreferenceStore* store = e ? e->FindService<engine::PreferenceStore>() : nullptr;
  // Static, so the error is logged once per process instead of on every access.
  static bool reported = false;
  if (!store && !reported) {
    engine::Log::Error("No preference store is installed: the player's state is neither read nor kept.");
    reported = true;
  }
  return store;
}
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (auto* s = Store()) s->SetInt(key, value);
}

int PlayerPrefs::GetInt(std::string_view key) {
  auto* s = Store();
  return s ? s->GetInt(key) : 0;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (auto* s = Store()) s->SetFloat(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key) {
  auto* s = Store();
  return s ? s->GetFloat(key) : 0.0f;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (auto* s = Store()) s->SetString(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key) {
  auto* s = Store();
  return s ? s->GetString(key) : std::string();
}

bool PlayerPrefs::HasKey(std::string_view key) {
  auto* s = Store();
  // False without a store, so callers that ask first, as PersonalBests::Read does, take their
  // absent-key path.
  return s && s->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (auto* s = Store()) s->DeleteKey(key);
}

}  // namespace GameSettings
