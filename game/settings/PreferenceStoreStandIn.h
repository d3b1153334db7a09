/*
 * Defines a key-value interface for player preferences and an implementation that keeps its values
 * in memory. All three value types share one map, so a key holds a single value of a single type
 * at a time. Nothing is written to disk, and the values vanish with the object.
 */
#pragma once
// Stand-in for the platform module's preference store while that module is being written: the
// same interface, and an in-memory store for tests. Replaced by
// engine/platform/PreferenceStore.h when the platform lands.

#include <string>
#include <unordered_map>
#include <variant>

namespace engine {

class PreferenceStore {
 public:
  // Lets an implementation be destroyed through a pointer to this interface.
  virtual ~PreferenceStore() = default;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual int GetInt(const std::string& key) const = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual float GetFloat(const std::string& key) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual std::string GetString(const std::string& key) const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
};

class MemoryPreferenceStore : public PreferenceStore {
 public:
  // Replaces whatever the key held, including a value of another type.
  void SetInt(const std::string& key, int value) override { m_values[key] = value; }
  int GetInt(const std::string& key) const override { return Get<int>(key, 0); }
  void SetFloat(const std::string& key, float value) override { m_values[key] = value; }
  float GetFloat(const std::string& key) const override { return Get<float>(key, 0.0f); }
  void SetString(const std::string& key, const std::string& value) override { m_values[key] = value; }
  std::string GetString(const std::string& key) const override { return Get<std::string>(key, ""); }
  bool HasKey(const std::string& key) const override { return m_values.count(key) != 0; }
  void DeleteKey(const std::string& key) override { m_values.erase(key); }

 private:
  template <class T>
  T Get(const std::string& key, T absent) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return absent;
    // A value of another type counts as absent: after SetInt("a", 5), GetFloat("a") gives 0.0
    // although HasKey("a") is true.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return absent;
  }
  std::unordered_map<std::string, std::variant<int, float, std::string>> m_values;
};

}  // namespace engine
