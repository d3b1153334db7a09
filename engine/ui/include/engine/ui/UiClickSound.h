#pragma once

#include <functional>
#include <utility>

namespace engine {

/// What a widget tap sounds like: a callback the application installs as an engine service
/// (Engine::SetService), so the UI module plays nothing itself and knows nothing of the game.
/// Buttons and toggles call Play with their `clickSound` when a tap acts on them.
class UiClickSound {
 public:
  /// Plays click sound number `sound` (0 and up); the application decides what each number is.
  using Player = std::function<void(int sound)>;

  explicit UiClickSound(Player player) : m_player(std::move(player)) {}

  /// Plays `sound` through the current engine's service; nothing without an engine, a service
  /// or a player, or for a negative sound.
  static void Play(int sound);

 private:
  Player m_player;
};

}  // namespace engine
