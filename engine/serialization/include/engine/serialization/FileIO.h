#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

/// Replaces the file at path with bytes, so that a crash or power loss at any moment leaves
/// either the old file or the new one, never a mix: writes a temporary file in the same
/// folder, flushes it to the disk, renames it over path and flushes the folder.
/// On a failure the message names the path and what failed, and the old file is untouched.
/// The folder must exist.
Result<void> WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

/// Largest file ReadFileBytes reads unless told otherwise; car files are far smaller.
inline constexpr std::uintmax_t kDefaultMaxFileBytes = 64u * 1024u * 1024u;

/// The whole file, or the reason when it cannot be opened or read or is larger than maxBytes
/// (so a huge or endless file cannot exhaust memory).
Result<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                std::uintmax_t maxBytes = kDefaultMaxFileBytes);

}  // namespace engine
