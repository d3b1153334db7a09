/*
 * Copies materials and loads them from a data node. A material joins a shader name and a blend
 * mode with the named values of its MaterialProperties base. On loading, the form of each JSON
 * value decides its kind: a number is a float, a string a texture path, 3 or 4 elements a colour
 * and 16 a matrix.
 */
#include "engine/render/Material.h"

#include "engine/core/FieldReader.h"

namespace engine {

// The Asset base is built fresh instead of copied; of the other asset's own state only the name is
// taken over.
Material::Material(const Material& other)
    : Asset(), MaterialProperties(other), shader(other.shader), blendMode(other.blendMode) {
  SetName(other.name());
}

Material& Material::operator=(const Material& other) {
  if (this == &other) return *this;
  // The Asset base is not assigned, so the target keeps its own asset state apart from the name
  // set below.
  MaterialProperties::operator=(other);
  shader = other.shader;
  blendMode = other.blendMode;
  SetName(other.name());
  return *this;
}

void Material::Deserialize(const FieldReader& reader) {
  reader.Read("shader", shader);
  std::string blend;
  reader.Read("blend", blend);
  if (blend == "additive") {
    blendMode = BlendMode::Additive;
  } else if (blend == "opaque") {
    blendMode = BlendMode::Opaque;
  } else if (blend == "alpha") {
    blendMode = BlendMode::Alpha;
  } else if (!blend.empty()) {
    reader.Warn("blend", "unknown blend mode \"" + blend + "\", keeping alpha");
  }
  if (!reader.Has("properties")) return;
  const nlohmann::json& props = reader.node()["properties"];
  if (!props.is_object()) {
    reader.Warn("properties", "expected an object of named values");
    return;
  }
  FieldReader inner = reader.Child("properties");
  inner.Keys();  // the property names are the shader's, any name is fine
  for (auto it = props.begin(); it != props.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    if (v.is_number()) {
      SetFloat(key, v.get<float>());
    } else if (v.is_string()) {
      std::shared_ptr<Texture2D> texture;
      inner.ReadAsset(key, texture);
      // A texture that could not be read adds no property, so a value already held under that name
      // stays.
      if (texture) SetTexture(key, texture);
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
      Color c;
      inner.Read(key, c);
      SetColor(key, c);
    } else if (v.is_array() && v.size() == 16) {
      std::vector<float> values;
      inner.Read(key, values);
      // The loop below indexes 16 values, so a shorter result must not reach it.
      if (values.size() != 16) continue;
      Matrix4x4 m;
      // Values fill the matrix by its first index: value 7 goes to m[1][3].
      for (int i = 0; i < 16; ++i) m.m[i / 4][i % 4] = values[std::size_t(i)];
      SetMatrix(key, m);
    } else {
      inner.Warn(key, "not a float, colour, matrix or texture path; skipped");
    }
  }
}

}  // namespace engine
