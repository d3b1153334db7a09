/*
 * Reads typed values from JSON records into variables that already hold their defaults: a missing
 * key changes nothing and a value of the wrong kind draws a warning. Lookups go through Find,
 * which notes each value it hands out in a KeyLog shared with the readers made by Child.
 * WarnUnknownKeys reports the values nobody asked for, so it has to be called after all reading is
 * done.
 */
#include "engine/core/FieldReader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// The length must match exactly, which lets callers try one size after another.
bool IsNumberArray(const nlohmann::json& j, std::size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (const auto& v : j)
    if (!v.is_number()) return false;
  return true;
}
}  // namespace

// The records a reader family opened, and the values of theirs that someone looked at.
struct FieldReader::KeyLog {
  struct Record {
    // Points into the caller's document, as do the entries of used. The document must outlive the
    // readers and stay unchanged, because values are recognised by address.
    const nlohmann::json* node;
    std::string where;
  };
  std::vector<Record> records;
  std::vector<const nlohmann::json*> used;
};

// Starts a new log, so this reader is the root of its own family; the constructor below joins an
// existing one.
FieldReader::FieldReader(const nlohmann::json& node, const ReadContext& context, std::string where)
    : FieldReader(node, context, std::move(where), std::make_shared<KeyLog>()) {}

FieldReader::FieldReader(const nlohmann::json& node, const ReadContext& context, std::string where,
                         std::shared_ptr<KeyLog> keys)
    : m_node(&node), m_context(&context), m_where(std::move(where)), m_keys(std::move(keys)) {
  // Only objects have keys to check, and WarnUnknownKeys relies on that when it asks each entry
  // for its key.
  if (m_node->is_object()) m_keys->records.push_back({m_node, m_where});
}

const nlohmann::json* FieldReader::Find(std::string_view key) const {
  // An empty key means the node itself, which is how list elements that are plain values get read.
  if (key.empty()) return m_node;
  if (!m_node->is_object()) return nullptr;
  auto it = m_node->find(key);
  if (it == m_node->end()) return nullptr;
  m_keys->used.push_back(&*it);
  return &*it;
}

std::vector<std::string> FieldReader::Keys() const {
  std::vector<std::string> keys;
  if (!m_node->is_object()) return keys;
  for (auto it = m_node->begin(); it != m_node->end(); ++it) {
    keys.push_back(it.key());
    // Listing the keys counts as using all of them, so a record with free-form names draws no
    // unknown key warnings.
    m_keys->used.push_back(&*it);
  }
  return keys;
}

void FieldReader::WarnUnknownKeys(std::initializer_list<std::string_view> expected) const {
  // Warning through a reader adds records, so the list is walked by index over what was there.
  const std::size_t count = m_keys->records.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, because the reader made below appends to records and may move its storage.
    const KeyLog::Record record = m_keys->records[i];
    for (auto it = record.node->begin(); it != record.node->end(); ++it) {
      const auto& used = m_keys->used;
      if (std::find(used.begin(), used.end(), &*it) != used.end()) continue;
      // The expected names excuse keys of this reader's own record only; nested records are judged
      // by what was read.
      if (record.node == m_node && std::find(expected.begin(), expected.end(), it.key()) != expected.end()) continue;
      FieldReader(*record.node, *m_context, record.where, m_keys).Warn(it.key(), "unknown key, ignored");
    }
  }
}

bool FieldReader::ReadName(std::string_view key, std::string& out) const {
  auto* j = Find(key);
  if (!j) return false;
  if (j->is_string()) {
    out = j->get<std::string>();
    return true;
  }
  // The text is the value's JSON form, so the number 5 comes back as "5". A true result means the
  // key is present, not that it held a string.
  out = j->dump();  // a number or anything else: reported as an unknown name
  return true;
}

void FieldReader::WarnUnknownName(std::string_view key, std::string_view name,
                                  const std::vector<std::string_view>& known) const {
  std::string message = "unknown name \"" + std::string(name) + "\", expected one of";
  for (std::size_t i = 0; i < known.size(); ++i) message.append(i ? ", " : " ").append(known[i]);
  Warn(key, message);
}

bool FieldReader::Has(std::string_view key) const { return Find(key) != nullptr; }

void FieldReader::Warn(std::string_view key, std::string_view message) const {
  std::string line;
  line.append(m_context->source).append(": ").append(m_where);
  if (!key.empty()) line.append(".").append(key);
  line.append(": ").append(message);
  // With resources present the complete line decides whether it is a repeat, so the same fault in
  // another record or field is still logged.
  if (m_context->resources && !m_context->resources->FirstTime(line)) return;
  Log::Warning(line);
}

void FieldReader::Read(std::string_view key, float& out) const {
  if (auto* j = Find(key)) {
    if (j->is_number())
      out = j->get<float>();
    else
      Warn(key, "expected a number");
  }
}

void FieldReader::Read(std::string_view key, double& out) const {
  if (auto* j = Find(key)) {
    if (j->is_number())
      out = j->get<double>();
    else
      Warn(key, "expected a number");
  }
}

void FieldReader::Read(std::string_view key, int& out) const {
  if (auto* j = Find(key)) {
    // Stricter than the float overloads: 3.0 counts as a floating-point number in JSON and is
    // refused.
    if (j->is_number_integer())
      out = j->get<int>();
    else
      Warn(key, "expected an integer");
  }
}

void FieldReader::Read(std::string_view key, bool& out) const {
  if (auto* j = Find(key)) {
    if (j->is_boolean())
      out = j->get<bool>();
    else
      Warn(key, "expected true or false");
  }
}

void FieldReader::Read(std::string_view key, std::string& out) const {
  if (auto* j = Find(key)) {
    if (j->is_string())
      out = j->get<std::string>();
    else
      Warn(key, "expected a text");
  }
}

void FieldReader::Read(std::string_view key, Vector2& out) const {
  if (auto* j = Find(key)) {
    if (IsNumberArray(*j, 2))
      out = {(*j)[0].get<float>(), (*j)[1].get<float>()};
    else
      Warn(key, "expected [x, y]");
  }
}

void FieldReader::Read(std::string_view key, Vector3& out) const {
  if (auto* j = Find(key)) {
    if (IsNumberArray(*j, 3))
      out = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()};
    else if (IsNumberArray(*j, 2))
      out = {(*j)[0].get<float>(), (*j)[1].get<float>(), 0.0f};
    else
      Warn(key, "expected [x, y, z]");
  }
}

void FieldReader::Read(std::string_view key, Color& out) const {
  if (auto* j = Find(key)) {
    if (IsNumberArray(*j, 4))
      out = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>(), (*j)[3].get<float>()};
    else if (IsNumberArray(*j, 3))
      out = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>(), 1.0f};
    else
      Warn(key, "expected [r, g, b, a]");
  }
}

void FieldReader::Read(std::string_view key, Quaternion& out) const {
  // Rotations are written as Euler angles. Starting from the current ones means that a malformed
  // value, after its warning, leads back to the same rotation.
  Vector3 e = out.eulerAngles();
  if (Has(key)) {
    Read(key, e);
    out = Quaternion::Euler(e);
  }
}

void FieldReader::Read(std::string_view key, AnimationCurve& out) const {
  if (auto* j = Find(key)) {
    // Parsed into a separate curve, because FromJson empties its target even when it fails.
    AnimationCurve c;
    if (c.FromJson(*j))
      out = std::move(c);
    else
      Warn(key, "expected a curve: a list of [time, value] or [time, value, in, out] keys");
  }
}

namespace {
template <class T, class Check>
void ReadList(const FieldReader& r, std::string_view key, std::vector<T>& out, Check ok, const char* what) {
  // Has also marks the value as used. The lookup on the next line needs a key that is present,
  // since a const JSON object cannot insert a missing one.
  if (key.empty() || !r.Has(key)) return;
  const auto& j = r.node()[std::string(key)];
  if (!j.is_array()) {
    r.Warn(key, what);
    return;
  }
  std::vector<T> values;
  for (const auto& v : j) {
    // All or nothing: a list such as [1, "a", 3] warns once and leaves out as it was.
    if (!ok(v)) {
      r.Warn(key, what);
      return;
    }
    values.push_back(v.template get<T>());
  }
  out = std::move(values);
}
}  // namespace

void FieldReader::Read(std::string_view key, std::vector<float>& out) const {
  ReadList<float>(*this, key, out, [](const nlohmann::json& v) { return v.is_number(); }, "expected a list of numbers");
}

void FieldReader::Read(std::string_view key, std::vector<int>& out) const {
  ReadList<int>(*this, key, out, [](const nlohmann::json& v) { return v.is_number_integer(); },
                "expected a list of integers");
}

void FieldReader::Read(std::string_view key, std::vector<std::string>& out) const {
  ReadList<std::string>(*this, key, out, [](const nlohmann::json& v) { return v.is_string(); },
                        "expected a list of texts");
}

void FieldReader::Read(std::string_view key, std::vector<Vector2>& out) const {
  if (!Has(key)) return;
  std::vector<Vector2> values;
  bool ok = true;
  ForEach(key, [&](const FieldReader& r, std::size_t) {
    Vector2 v;
    // One malformed pair rejects the entire list, but the loop goes on so that each bad element
    // gets its own warning.
    if (!IsNumberArray(r.node(), 2)) ok = false;
    r.Read("", v);
    values.push_back(v);
  });
  if (ok) out = std::move(values);
}

void FieldReader::Read(std::string_view key, std::vector<AnimationCurve>& out) const {
  if (!Has(key)) return;
  std::vector<AnimationCurve> values;
  ForEach(key, [&](const FieldReader& r, std::size_t) {
    AnimationCurve c;
    // A malformed curve stays in the list as an empty one, so the curves after it keep their
    // positions.
    r.Read("", c);
    values.push_back(std::move(c));
  });
  out = std::move(values);
}

bool FieldReader::ReadPath(std::string_view key, std::string& out) const {
  auto* j = Find(key);
  if (!j) return false;
  // An explicit null is a valid answer meaning no path, unlike a missing key, which returns false
  // and leaves out alone.
  if (j->is_null()) {
    out.clear();
    return true;
  }
  if (!j->is_string()) {
    Warn(key, "expected a path");
    return false;
  }
  out = j->get<std::string>();
  return true;
}

GameObject* FieldReader::ResolveObject(std::string_view path) const {
  // Paths are looked up from the context's root object; without a root nothing resolves.
  if (!m_context->root) return nullptr;
  Transform* t = m_context->root->transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

bool FieldReader::ResolvePathField(std::string_view key, GameObject*& out) const {
  std::string path;
  if (!ReadPath(key, path)) return false;
  out = nullptr;
  // Null asks for no object and passes silently. A path that leads nowhere also returns true with
  // a null result, but warns, so ReadObject clears its reference in both cases.
  if (Find(key)->is_null()) return true;
  out = ResolveObject(path);
  if (!out) Warn(key, "no object at \"" + path + "\"");
  return true;
}

void FieldReader::ReadObject(std::string_view key, Ref<GameObject>& out) const {
  GameObject* go = nullptr;
  if (ResolvePathField(key, go)) out = go;
}

FieldReader FieldReader::Child(std::string_view key) const {
  // Stands in for a missing or malformed record, so reads from the child simply keep their
  // defaults. Static because the reader keeps a pointer to its node.
  static const nlohmann::json empty = nlohmann::json::object();
  auto* j = Find(key);
  if (j && !j->is_object()) {
    Warn(key, "expected a record");
    j = nullptr;
  }
  std::string where = m_where;
  where.append(".").append(key);
  // Sharing m_keys lets a single WarnUnknownKeys on the parent cover the child's record too.
  return FieldReader(j ? *j : empty, *m_context, std::move(where), m_keys);
}

}  // namespace engine
