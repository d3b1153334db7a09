#pragma once

#include <string>
#include <string_view>

namespace engine::nrbf {

/// Strict UTF-8 check: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) noexcept;

/// The text with every invalid sequence replaced by U+FFFD, as an encoder from UTF-16 does
/// with a lone surrogate.
std::string SanitizeUtf8(std::string_view text);

}  // namespace engine::nrbf
