#pragma once

namespace GameSettings {

/// Registers the settings subsystem's asset and component types under their type names.
void RegisterSettingsTypes();

}  // namespace GameSettings
