#pragma once

#include "engine/core/Result.h"

namespace engine::nrbf {

/// Readers of untrusted bytes return this instead of throwing, so a bad file or datagram can never
/// unwind through game code.
template <class T>
using Result = engine::Result<T>;

}  // namespace engine::nrbf
