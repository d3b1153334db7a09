#pragma once
// Integer access to the preference store, 0 when a key is absent. The money goes through it;
// the other keys use PlayerPrefs directly with the same meaning.

#include <string_view>

namespace GameSettings {

class MyPlayerPrefs {
 public:
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key);
  static bool HasKey(std::string_view key);
};

}  // namespace GameSettings
