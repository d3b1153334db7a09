#pragma once
// The sound manager's component types by the names scene files use.

namespace GameAudio {

/// Registers "GameSoundsManager" and "AudioMuter"; safe to call more than once.
void RegisterAudioAdsTypes();

}  // namespace GameAudio
