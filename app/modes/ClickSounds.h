#pragma once
// The sounds of widget taps for the UI's click hook: click n is "Sounds/UI/button_click_<n>",
// played once through an audio source of its own in the current scene.

#include "engine/ui/UiClickSound.h"

namespace app {

/// The player the application installs as the engine's UiClickSound service.
engine::UiClickSound::Player ClickSoundPlayer();

}  // namespace app
