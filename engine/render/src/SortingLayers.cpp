/*
 * Keeps the ordered list of sorting layer names, back to front, and turns a name into its
 * position. Names are unique and "Default" is present after every SetLayers, so lookups of unknown
 * names have a layer to fall back on.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

SortingLayers::SortingLayers() { SetLayers({"Background", "Default", "Vehicle 0", "Vehicle 1", "Foreground", "UI"}); }

void SortingLayers::SetLayers(const std::vector<std::string>& backToFront) {
  m_layers.clear();
  // The first of two equal names wins: {"A", "A", "B"} becomes A, B, Default, with a default index
  // of 2.
  for (const std::string& name : backToFront) {
    if (!Contains(name)) m_layers.push_back(name);
  }
  if (!Contains("Default")) m_layers.push_back("Default");
  m_defaultIndex = int(std::find(m_layers.begin(), m_layers.end(), "Default") - m_layers.begin());
}

void SortingLayers::Register(std::string_view name) {
  // Appending puts a new layer in front of the rest and leaves existing indices, the default's
  // included, unchanged.
  if (!Contains(name)) m_layers.emplace_back(name);
}

bool SortingLayers::LoadFromJson(std::string_view json) {
  // With exceptions off, malformed text gives a discarded value, which the array check below
  // rejects; the current layers survive any failure.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_object() && doc.contains("layers")) doc = doc["layers"];
  if (!doc.is_array()) {
    Log::Error("SortingLayers: expected a JSON array of layer names");
    return false;
  }
  std::vector<std::string> names;
  for (const auto& item : doc) {
    if (!item.is_string()) {
      Log::Error("SortingLayers: layer names must be strings");
      return false;
    }
    names.push_back(item.get<std::string>());
  }
  SetLayers(names);
  return true;
}

int SortingLayers::GetLayerValueFromName(std::string_view name) const {
  for (std::size_t i = 0; i < m_layers.size(); ++i) {
    if (m_layers[i] == name) return int(i);
  }
  return m_defaultIndex;
}

bool SortingLayers::Contains(std::string_view name) const {
  return std::find(m_layers.begin(), m_layers.end(), name) != m_layers.end();
}

}  // namespace engine
