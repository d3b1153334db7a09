#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Replaces the file at path with bytes, so that a crash or power loss at any moment leaves
/// either the old file or the new one, never a mix: writes a temporary file in the same
/// folder, flushes it to the disk, renames it over path and flushes the folder.
/// Returns the empty string on success; otherwise a message naming the path and what failed,
/// and the old file is untouched. The folder must exist.
[[nodiscard]] std::string WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

/// Largest file ReadFileBytes reads unless told otherwise; car files are far smaller.
inline constexpr std::uintmax_t kDefaultMaxFileBytes = 64u * 1024u * 1024u;

/// The whole file, or nothing with error set when it cannot be opened or read or is larger
/// than maxBytes (so a huge or endless file cannot exhaust memory).
[[nodiscard]] std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                                     std::string& error,
                                                                     std::uintmax_t maxBytes = kDefaultMaxFileBytes);

}  // namespace engine
