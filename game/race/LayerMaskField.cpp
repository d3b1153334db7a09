/*
 * Turns layer names from data into a mask with one bit per layer, so layers 0 and 3 give 9.
 */
#include "race/LayerMaskField.h"

#include <string>
#include <vector>

#include "engine/core/Layers.h"

void ReadLayerMask(const engine::FieldReader& r, std::string_view key, int& mask) {
  const std::string k(key);
  if (!r.Has(k)) return;
  std::vector<std::string> names;
  r.Read(k, names);
  // Cleared only once the key is known to exist: a present but empty list selects no layer.
  mask = 0;
  for (const auto& name : names) {
    const int layer = engine::Layers::NameToLayer(name);
    if (layer < 0)
      r.Warn(k, "there is no layer \"" + name + "\"");
    else
      mask |= 1 << layer;
  }
}
