/*
 * Parses JSON text into a JsonValue tree through nlohmann's event interface. The parser calls the
 * builder for each value, key and bracket; the builder keeps a stack of open containers and puts
 * each new value into the innermost one. A callback that returns false stops the parse, and Parse
 * then returns the recorded error in place of the tree.
 */
#include "records/JsonValue.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace {

/// Builds JsonValues from the parser's events, with numbers kept as text.
class Builder : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return Add(JsonValue{}); }
  bool boolean(bool value) override {
    JsonValue v;
    v.kind = JsonValue::Kind::Bool;
    v.boolean = value;
    return Add(std::move(v));
  }
  bool number_integer(number_integer_t value) override { return Number(value); }
  bool number_unsigned(number_unsigned_t value) override { return Number(value); }
  // Takes the digits as written and ignores the parsed double, which may already be rounded.
  bool number_float(number_float_t, const string_t& text) override {
    JsonValue v;
    v.kind = JsonValue::Kind::Number;
    v.text = text;
    return Add(std::move(v));
  }
  bool string(string_t& value) override {
    JsonValue v;
    v.kind = JsonValue::Kind::String;
    v.text = std::move(value);
    return Add(std::move(v));
  }
  bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) override { return Open(JsonValue::Kind::Object); }
  bool key(string_t& name) override {
    // The parser reports keys just inside an object, so the stack is not empty and its top is that
    // object.
    JsonValue& object = *m_open.back();
    for (const auto& [existing, value] : object.members) {
      if (existing == name) {
        return Fail("key \"" + name + "\" appears twice");
      }
    }
    // A null holds the key's place until the value's event comes and Place overwrites it.
    object.members.emplace_back(std::move(name), JsonValue{});
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(JsonValue::Kind::Array); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    return Fail(error.what());
  }

  JsonValue root;
  std::string error;

 private:
  template <class Integer>
  bool Number(Integer value) {
    // A 64-bit integer needs at most 20 characters with its sign, so std::to_chars always has
    // room.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    JsonValue v;
    v.kind = JsonValue::Kind::Number;
    v.text.assign(buffer, end);
    return Add(std::move(v));
  }
  /// Puts a value where the parser is: the root, the next array item, or the last key's value.
  JsonValue* Place(JsonValue value) {
    // For {"a":[1,2]} the object becomes the root, the array replaces the null under "a", and 1
    // and 2 are appended to the array.
    if (m_open.empty()) {
      root = std::move(value);
      return &root;
    }
    JsonValue& container = *m_open.back();
    if (container.kind == JsonValue::Kind::Array) {
      container.items.push_back(std::move(value));
      return &container.items.back();
    }
    container.members.back().second = std::move(value);
    return &container.members.back().second;
  }
  bool Add(JsonValue value) {
    Place(std::move(value));
    return true;
  }
  bool Open(JsonValue::Kind kind) {
    // Tested before the container is added: the 32nd nested level is accepted, the 33rd fails.
    if (m_open.size() >= JsonValue::kMaxDepth) {
      return Fail("nested deeper than " + std::to_string(JsonValue::kMaxDepth) + " levels");
    }
    JsonValue v;
    v.kind = kind;
    // The stack must point at the value inside the tree, not at the local one, so that later
    // children land in the document.
    m_open.push_back(Place(std::move(v)));
    return true;
  }
  bool Close() {
    m_open.pop_back();
    return true;
  }
  bool Fail(std::string message) {
    // The first message is kept, as it is the nearest to the cause.
    if (error.empty()) {
      error = std::move(message);
    }
    return false;
  }

  // Open containers, outermost first. Pointers stay valid: only the innermost grows.
  std::vector<JsonValue*> m_open;
};

}  // namespace

// Parsed objects have no repeated keys, so the first match is the sole one; a value that is not an
// object has no members and gives nullptr.
const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const auto& [name, value] : members) {
    if (name == key) {
      return &value;
    }
  }
  return nullptr;
}

engine::nrbf::Result<JsonValue> JsonValue::Parse(std::string_view document) {
  Builder builder;
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(document, &builder);
  } catch (const std::exception& e) {
    // An exception during the parse becomes a failed result too, as ok is still false.
    builder.error = e.what();
  }
  if (!ok) {
    return engine::nrbf::Result<JsonValue>::Fail(builder.error.empty() ? "not valid JSON" : builder.error);
  }
  return engine::nrbf::Result<JsonValue>::Ok(std::move(builder.root));
}
