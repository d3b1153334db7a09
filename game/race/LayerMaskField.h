#pragma once

#include <string_view>

#include "engine/core/FieldReader.h"

/// Reads a list of layer names under `key` into a bit mask; an unknown name is warned about and
/// left out. Without the key `mask` keeps its value.
void ReadLayerMask(const engine::FieldReader& reader, std::string_view key, int& mask);
