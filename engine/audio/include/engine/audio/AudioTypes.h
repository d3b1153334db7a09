#pragma once

namespace engine {

/// Registers the audio components ("AudioSource", "AudioListener") for object templates, and the
/// resource loaders: clips from .wav/.ogg ("Sounds/horn"), mixers from JSON ("Mixers/Main"), and a
/// mixer's groups and snapshots as "Mixers/Main#Music", "Mixers/Main#Muted". Call once at start-up.
void RegisterAudioTypes();

}  // namespace engine
