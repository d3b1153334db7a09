/*
 * Passes a click sound to the current engine's player; a negative number, or no service or player,
 * means silence.
 */
#include "engine/ui/UiClickSound.h"

#include "engine/core/Engine.h"

namespace engine {

void UiClickSound::Play(int sound) {
  if (sound < 0) return;
  Engine* engine = Engine::TryCurrent();
  UiClickSound* service = engine ? engine->FindService<UiClickSound>() : nullptr;
  if (service && service->m_player) service->m_player(sound);
}

}  // namespace engine
