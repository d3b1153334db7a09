#pragma once
// Every call into a designer's code (component callbacks, event and UI handlers, routines, delayed
// calls, field readers) goes through Guarded: what it throws is logged and the frame goes on, as
// one designer misconfiguration must not take the whole game down.

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

/// Calls fn(). A std::exception it throws is logged as an error, context() + what(), and stops
/// there; any other exception passes on. Returns false when fn threw. context, returning text,
/// runs only on a failure, so naming the caller costs nothing when all goes well.
template <class Fn, class Context>
bool Guarded(Fn&& fn, Context&& context) {
  try {
    std::forward<Fn>(fn)();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string(std::forward<Context>(context)()) + e.what());
    return false;
  }
}

/// As above, logging what() alone.
template <class Fn>
bool Guarded(Fn&& fn) {
  return Guarded(std::forward<Fn>(fn), [] { return std::string(); });
}

}  // namespace engine
