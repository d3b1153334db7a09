#pragma once
// Reads designer fields of a component or asset from its JSON node. A field that is absent keeps
// its default; a field of the wrong kind is logged with the file and field name and keeps its
// default too, so one bad value never stops a whole car from loading.
//
// References inside an object template are paths from the template's root ("" is the root,
// "Body/Lights" a descendant); references to assets are resource paths ("Cars/Engines/i4").
//
// A reader remembers which keys it and the readers made from it (Child, ForEach) looked at, so
// WarnUnknownKeys can name the keys nobody read: a misspelt field is reported, not silently kept
// at its default. Warnings go out once per file, field and message for one set of resources.

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Resources.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

struct ReadContext {
  std::string source;              // file name for messages
  GameObject* root = nullptr;      // template instance root, for object references
  Resources* resources = nullptr;  // for asset references
};

class FieldReader {
 public:
  FieldReader(const nlohmann::json& node, const ReadContext& context, std::string where);

  const nlohmann::json& node() const { return *m_node; }
  const ReadContext& context() const { return *m_context; }
  bool Has(std::string_view key) const;

  void Read(std::string_view key, float& out) const;
  void Read(std::string_view key, double& out) const;
  void Read(std::string_view key, int& out) const;
  void Read(std::string_view key, bool& out) const;
  void Read(std::string_view key, std::string& out) const;
  void Read(std::string_view key, Vector2& out) const;
  void Read(std::string_view key, Vector3& out) const;
  void Read(std::string_view key, Color& out) const;
  /// A rotation is written as Euler angles in degrees [x, y, z].
  void Read(std::string_view key, Quaternion& out) const;
  void Read(std::string_view key, AnimationCurve& out) const;
  void Read(std::string_view key, std::vector<float>& out) const;
  void Read(std::string_view key, std::vector<int>& out) const;
  void Read(std::string_view key, std::vector<std::string>& out) const;
  void Read(std::string_view key, std::vector<Vector2>& out) const;
  void Read(std::string_view key, std::vector<AnimationCurve>& out) const;

  /// Enumerations are stored by name, one of `names`; an unknown name or a number is logged with
  /// the known names and the value kept.
  template <class E>
  void ReadEnum(std::string_view key, E& out, std::type_identity_t<std::span<const EnumName<E>>> names) const {
    std::string text;
    if (!ReadName(key, text)) return;
    for (const auto& n : names)
      if (n.name == text) {
        out = n.value;
        return;
      }
    std::vector<std::string_view> known;
    for (const auto& n : names) known.push_back(n.name);
    WarnUnknownName(key, text, known);
  }

  template <class T>
  void ReadAsset(std::string_view key, std::shared_ptr<T>& out) const {
    std::string path;
    if (!ReadPath(key, path)) return;
    if (path.empty()) {
      out.reset();
      return;
    }
    auto asset = m_context->resources->Load<T>(path);
    if (!asset) Warn(key, "asset \"" + path + "\" could not be loaded");
    out = std::move(asset);
  }
  template <class T>
  void ReadAssetArray(std::string_view key, std::vector<std::shared_ptr<T>>& out) const {
    ForEach(key, [&](const FieldReader& r, std::size_t) {
      std::shared_ptr<T> a;
      if (r.node().is_string()) {
        const std::string path = r.node().get<std::string>();
        if (!path.empty()) a = m_context->resources->Load<T>(path);
        if (!a && !path.empty()) r.Warn("", "asset \"" + path + "\" could not be loaded");
      }
      out.push_back(std::move(a));
    });
  }

  /// Object references are handles: an object destroyed before its holder then reads as none.
  /// A null value clears the handle; a path that leads nowhere warns and clears it too.
  void ReadObject(std::string_view key, Ref<GameObject>& out) const;
  /// The first component of type T on the object at the path, read as ReadObject reads objects.
  template <class T>
  void ReadComponent(std::string_view key, Ref<T>& out) const {
    GameObject* go = nullptr;
    if (!ResolvePathField(key, go)) return;
    out = go ? go->GetComponent<T>() : nullptr;
    if (go && !out) Warn(key, "the object has no component of the expected type");
  }

  /// A nested record.
  FieldReader Child(std::string_view key) const;
  /// The keys of a free-form record (names chosen by the designer), all counted as read.
  std::vector<std::string> Keys() const;
  /// Calls `each` with a reader for every element of an array field.
  template <class Fn>
  void ForEach(std::string_view key, Fn each) const {
    auto it = Find(key);
    if (!it) return;
    if (!it->is_array()) {
      Warn(key, "expected an array");
      return;
    }
    for (std::size_t i = 0; i < it->size(); ++i)
      each(FieldReader((*it)[i], *m_context, m_where + "." + std::string(key) + "[" + std::to_string(i) + "]", m_keys),
           i);
  }

  /// Logs "source: where.key: message" as a warning, once for these resources.
  void Warn(std::string_view key, std::string_view message) const;
  /// Warns about every key of the records read so far that no one read, except `expected`
  /// (e.g. "type"). Call once, after the whole object was read.
  void WarnUnknownKeys(std::initializer_list<std::string_view> expected = {}) const;
  /// Resolves a path from the template root; nullptr when there is no such object.
  GameObject* ResolveObject(std::string_view path) const;

 private:
  struct KeyLog;
  FieldReader(const nlohmann::json& node, const ReadContext& context, std::string where,
              std::shared_ptr<KeyLog> keys);
  const nlohmann::json* Find(std::string_view key) const;
  bool ReadPath(std::string_view key, std::string& out) const;
  /// The object a path field names (nullptr for null or nowhere); false when the field is absent
  /// or not a path, so the caller keeps what it had.
  bool ResolvePathField(std::string_view key, GameObject*& out) const;
  bool ReadName(std::string_view key, std::string& out) const;
  void WarnUnknownName(std::string_view key, std::string_view name, const std::vector<std::string_view>& known) const;

  const nlohmann::json* m_node;
  const ReadContext* m_context;
  std::string m_where;
  std::shared_ptr<KeyLog> m_keys;  // shared with the readers made from this one
};

}  // namespace engine
