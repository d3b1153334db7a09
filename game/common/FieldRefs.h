#pragma once
// Reading a list of references to components of the scene by path ("UI/Panel/OK"), as handles
// that read as none once their object is gone (one object or component: FieldReader's own
// ReadObject and ReadComponent). A path that leads nowhere, or to an object without the wanted
// component, is logged with the file and field and left out.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

/// Every path of the array `key`; entries that lead nowhere are logged and left out.
template <class T>
void ReadRefArray(const engine::FieldReader& reader, std::string_view key, std::vector<engine::Ref<T>>& out) {
  reader.ForEach(key, [&](const engine::FieldReader& r, std::size_t) {
    const std::string path = r.node().is_string() ? r.node().template get<std::string>() : std::string();
    engine::GameObject* go = r.node().is_string() ? r.ResolveObject(path) : nullptr;
    T* found = go ? go->GetComponent<T>() : nullptr;
    if (found)
      out.emplace_back(found);
    else
      r.Warn("", "no object with the expected component at \"" + path + "\"");
  });
}

}  // namespace game
