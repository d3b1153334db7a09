#pragma once

namespace game {

/// Registers the shared asset types (the buyable item collections) by the names data files use.
void RegisterCommonTypes();

}  // namespace game
