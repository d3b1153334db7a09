#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Named shader-style values (floats, colours, matrices, textures), the storage behind
/// Material and MaterialPropertyBlock. Setting a name replaces its value whatever its kind.
/// Textures are shared, not copied; copies are otherwise independent.
class MaterialProperties {
 public:
  using Value = std::variant<float, Color, Matrix4x4, std::shared_ptr<Texture2D>>;

  void SetFloat(std::string_view name, float v) { Set(name, v); }
  void SetColor(std::string_view name, const Color& v) { Set(name, v); }
  void SetMatrix(std::string_view name, const Matrix4x4& v) { Set(name, v); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture2D> v) { Set(name, std::move(v)); }

  /// The value, or `fallback` when absent or of another kind.
  float GetFloat(std::string_view name, float fallback = 0.0f) const { return Get(name, fallback); }
  Color GetColor(std::string_view name, Color fallback = Color::white()) const { return Get(name, fallback); }
  Matrix4x4 GetMatrix(std::string_view name, Matrix4x4 fallback = Matrix4x4::identity()) const {
    return Get(name, fallback);
  }
  /// Null when absent.
  std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
  /// Borrowed pointer for the render loop; null when absent.
  const Texture2D* FindTexture(std::string_view name) const;
  const Matrix4x4* FindMatrix(std::string_view name) const;

  bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
  bool Remove(std::string_view name);
  void Clear() { m_values.clear(); }
  bool isEmpty() const { return m_values.empty(); }
  std::size_t size() const { return m_values.size(); }

  /// Copies every value of `other` over this one, keeping names only this one has.
  void MergeFrom(const MaterialProperties& other);

 private:
  // Few names per material, so a flat list beats a map on lookups.
  std::vector<std::pair<std::string, Value>> m_values;

  const Value* Find(std::string_view name) const;
  void Set(std::string_view name, Value v);
  template <class T>
  T Get(std::string_view name, T fallback) const {
    const Value* v = Find(name);
    if (v && std::holds_alternative<T>(*v)) return std::get<T>(*v);
    return fallback;
  }
};

}  // namespace engine
