#pragma once

#include <string_view>

#include "engine/core/FieldReader.h"
#include "engine/core/Object.h"

namespace engine {

/// Reads a component reference of a template ("Body/Image") into a handle; absent keeps it.
template <class T>
void ReadRef(const FieldReader& reader, std::string_view key, Ref<T>& out) {
  reader.ReadComponent(key, out);
}

}  // namespace engine
