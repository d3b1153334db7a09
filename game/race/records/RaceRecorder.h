#pragma once
// Keeps the records of the race it runs in, on the race scene's root next to the race manager: both
// cars' traces from the start word on (for the time slip, its chart and the shift coach), the
// player's personal best once the player finishes, and the replay of the race (the random state at
// the scene's load and every input the player's driver takes), written to the data folder when a
// race against the computer is over, and the path of a new personal best as the ghost to race next
// time. A replay handed to PlayNext before the scene loads drives the player's car instead.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "common/PersonalBests.h"
#include "engine/core/Object.h"
#include "race/records/RaceTrace.h"
#include "race/records/Replay.h"

namespace Vehicles::Car {
class InputRecorder;
class RecordedInput;
}  // namespace Vehicles::Car

namespace Records {

class RaceRecorder : public engine::Component {
 public:
  /// The recorder of the race scene now running, or null.
  static inline RaceRecorder* instance = nullptr;

  /// The next race scene replays `replay`: its random state is set before the scene's objects
  /// wake, and its inputs drive the player's car. Taken by the next recorder that wakes.
  static void PlayNext(Replay replay);
  /// The seed the run's random generator was started from, kept in the replays of the races that
  /// follow; none when the run never seeded it (the window).
  static inline std::optional<std::int32_t> runSeed;
  /// File name of the last race's replay in the data folder's "replays" folder.
  static constexpr const char* kLastReplayFile = "last.replay";

  const RaceTrace& playerTrace() const { return m_player; }
  const RaceTrace& opponentTrace() const { return m_opponent; }
  /// True while this race is a replay.
  bool replaying() const { return m_replaying; }
  /// Set once the player finished: whether the run beat the stored personal best.
  std::optional<bool> newBest() const { return m_newBest; }
  /// The stored personal best of this race's car on this map (after OfferBest, this run's if it
  /// beat it); none when there is none yet.
  std::optional<GameSettings::PersonalBests::Best> storedBest() const;
  /// Seconds the race's next frame lasts when this race is a replay: as long as it lasted when it
  /// was recorded. 1/60 s otherwise, and past the recorded frames.
  float NextFrameSeconds() const;
  /// The replay of this race so far: its header and the player's inputs up to now.
  Replay replay() const;
  /// Where the ghost of this car's best run on this map is kept ("ghosts/<car tag>_<map index>.ghost"
  /// in the data folder); empty when the race keeps nothing (preferences in memory) or has no car.
  std::filesystem::path GhostFile() const;
  /// Writes replay() to `file` atomically; false, logged, when it cannot be written.
  bool SaveReplay(const std::filesystem::path& file) const;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void TakeThePlayersInput();
  /// A replay's bet, placed on the bet screen when the recorded race placed it.
  void PlaceTheBet();
  void Subscribe();
  void SaveLastReplay();
  void OfferBest();
  /// The data folder when this race keeps files there: replays and ghosts are kept where the
  /// preferences are, so a race with its preferences in memory keeps none.
  static std::filesystem::path KeptFolder();
  /// The car tag and map index bests are kept under; false before the race has a car.
  bool BestKey(std::string& carTag, int& mapIndex) const;

  RaceTrace m_player;
  RaceTrace m_opponent;
  Replay m_header;
  bool m_replaying = false;
  bool m_inputTaken = false;
  bool m_subscribed = false;
  bool m_saved = false;
  bool m_savedOpponent = false;
  bool m_betPlaced = false;
  /// Frames whose LateUpdate has run.
  std::uint32_t m_frames = 0;
  engine::Event<engine::EventArgs>::Id m_betSubscription = 0;
  std::optional<bool> m_newBest;
  std::shared_ptr<Vehicles::Car::InputRecorder> m_recorder;
  struct Subscription {
    engine::Ref<Vehicles::Car::CarDriverBehavior> driver;
    std::uint64_t id = 0;
  };
  std::vector<Subscription> m_subscriptions;
};

}  // namespace Records
