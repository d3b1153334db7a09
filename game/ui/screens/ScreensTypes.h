#pragma once

namespace UI::Screens {

/// Registers the race's screens by name for data files: "GameOver".
void RegisterScreensTypes();

}  // namespace UI::Screens
