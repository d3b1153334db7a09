#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <engine/serialization/Result.h>

/// A parsed JSON document that keeps every number as its text, so a float is read from the
/// very digits that were written (going through a double first could round twice).
struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };

  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;  ///< Number: its text; String: the UTF-8 text
  std::vector<JsonValue> items;  ///< Array
  std::vector<std::pair<std::string, JsonValue>> members;  ///< Object, in document order

  /// The member called key, or nullptr.
  const JsonValue* Find(std::string_view key) const;

  /// Deepest nesting accepted; records need four levels.
  static constexpr int kMaxDepth = 32;
  /// The document, or what is wrong with it (also for repeated keys and deep nesting).
  static engine::nrbf::Result<JsonValue> Parse(std::string_view document);
};
