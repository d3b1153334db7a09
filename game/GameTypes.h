#pragma once

namespace game {

/// Registers every game type that data files name. The application and the tests call it once
/// at start-up; each subsystem adds its own register function here.
void RegisterGameTypes();

}  // namespace game
