/*
 * Keeps shader values of several types in one list, looked up by exact name with a linear scan.
 * Set is the way in for new values and keeps names unique, which Remove and MergeFrom build on.
 * The typed lookups treat a value of another type like a missing one and give null.
 */
#include "engine/render/MaterialProperties.h"

#include <algorithm>

namespace engine {

// The result points into m_values, so use it before the list is changed again.
const MaterialProperties::Value* MaterialProperties::Find(std::string_view name) const {
  for (const auto& [key, value] : m_values) {
    if (key == name) return &value;
  }
  return nullptr;
}

void MaterialProperties::Set(std::string_view name, Value v) {
  for (auto& [key, value] : m_values) {
    if (key == name) {
      // The new value may be of another type, so a float can be replaced by a texture.
      value = std::move(v);
      return;
    }
  }
  m_values.emplace_back(std::string(name), std::move(v));
}

std::shared_ptr<Texture2D> MaterialProperties::GetTexture(std::string_view name) const {
  const Value* v = Find(name);
  if (v && std::holds_alternative<std::shared_ptr<Texture2D>>(*v)) return std::get<std::shared_ptr<Texture2D>>(*v);
  return nullptr;
}

// Unlike GetTexture this shares no ownership; the pointer lasts only while some shared pointer
// still holds the texture.
const Texture2D* MaterialProperties::FindTexture(std::string_view name) const {
  const Value* v = Find(name);
  if (!v) return nullptr;
  const auto* tex = std::get_if<std::shared_ptr<Texture2D>>(v);
  return tex ? tex->get() : nullptr;
}

const Matrix4x4* MaterialProperties::FindMatrix(std::string_view name) const {
  const Value* v = Find(name);
  return v ? std::get_if<Matrix4x4>(v) : nullptr;
}

bool MaterialProperties::Remove(std::string_view name) {
  auto it = std::find_if(m_values.begin(), m_values.end(), [&](const auto& p) { return p.first == name; });
  if (it == m_values.end()) return false;
  m_values.erase(it);
  return true;
}

void MaterialProperties::MergeFrom(const MaterialProperties& other) {
  // On a name both sides have, the other's value wins; names found only here stay.
  for (const auto& [key, value] : other.m_values) Set(key, value);
}

}  // namespace engine
