#pragma once
// The game's access to the platform's key-value preference store, reached through the engine
// context. Absent keys read as 0, 0.0f or "". Without an installed store (a misconfigured
// tool) reads give those values, writes are dropped, and one error line says so.

#include <string>
#include <string_view>

namespace GameSettings {

class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
};

}  // namespace GameSettings
