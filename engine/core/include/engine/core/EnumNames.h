#pragma once
// The names designer data uses for the values of an enumeration: one table per enumeration,
// next to it, read by FieldReader::ReadEnum.

#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

/// The name of `value` in `names`; empty when the table does not list it.
template <class E>
std::string_view NameOf(E value, std::type_identity_t<std::span<const EnumName<E>>> names) {
  for (const auto& n : names)
    if (n.value == value) return n.name;
  return {};
}

}  // namespace engine
