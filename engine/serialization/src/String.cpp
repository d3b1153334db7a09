/*
 * Holds text as shared immutable strings and compares them in two ways: operator== by content,
 * with null equal only to null, and SameInstance by identity.
 */
#include "engine/serialization/String.h"

namespace engine::nrbf {

String::String(const char* text)
    : m_text(text ? std::make_shared<const std::string>(text) : nullptr), m_interned(text != nullptr) {}

String::String(std::string text) : m_text(std::make_shared<const std::string>(std::move(text))), m_interned(true) {}

String String::Instance(std::string text) {
  return String(std::make_shared<const std::string>(std::move(text)), false);
}

bool String::SameInstance(const String& other) const noexcept {
  if (IsNull() || other.IsNull()) {
    return IsNull() && other.IsNull();
  }
  // Equal text is enough only when both sides are interned. Otherwise the pointers decide, so two
  // separate Instance("a") results are equal by == but are not the same instance.
  if (m_interned && other.m_interned) {
    return *m_text == *other.m_text;
  }
  return m_text == other.m_text;
}

bool operator==(const String& a, const String& b) noexcept {
  if (a.IsNull() || b.IsNull()) {
    return a.IsNull() && b.IsNull();
  }
  return *a.m_text == *b.m_text;
}

bool operator==(const String& a, std::string_view text) noexcept {
  return !a.IsNull() && std::string_view(*a.m_text) == text;
}

bool operator==(const String& a, const char* text) noexcept {
  return text ? a == std::string_view(text) : a.IsNull();
}

}  // namespace engine::nrbf
