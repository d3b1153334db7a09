#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/serialization/Graph.h"

namespace engine::nrbf {

/// The library record of the game's own records: simple name, then the version, culture and
/// key token a module without them gets. Every build that reads another's files must agree.
inline constexpr std::string_view kDefaultLibraryName =
    "GameCode, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// Writes the graph from its root as a .NET BinaryFormatter writes the same object graph, byte
/// for byte: breadth-first, ids handed out when an object is first met (a repeated reference
/// to anything but the object looked up just before uses up an id), the first object of each
/// class with its full metadata and later ones pointing back to it, strings once per instance.
/// Every class gets the one library record, id 2.
/// The root must be an Object node and every reference must match its member's declared type;
/// text that is not valid UTF-8 is written with U+FFFD in place of the broken sequences.
std::vector<std::uint8_t> WriteGraph(const Graph& graph, std::string_view libraryName = kDefaultLibraryName);

}  // namespace engine::nrbf
