/*
 * Passes the three integer operations straight to PlayerPrefs, keeping no state, so both classes
 * see the same stored values.
 */
#include "settings/MyPlayerPrefs.h"

#include "common/PlayerPrefs.h"

namespace GameSettings {

void MyPlayerPrefs::SetInt(std::string_view key, int value) { PlayerPrefs::SetInt(key, value); }

int MyPlayerPrefs::GetInt(std::string_view key) { return PlayerPrefs::GetInt(key); }

bool MyPlayerPrefs::HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }

}  // namespace GameSettings
