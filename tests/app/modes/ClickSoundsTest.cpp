// Widget taps in the application: click n plays the game's button_click_n once, and a click
// sound the game does not have is a log line, not a crash.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiClickSound.h"
#include "modes/ClickSounds.h"

namespace {

TEST(ClickSounds, EachClickPlaysItsOwnSoundOnce) {
  struct Case {
    int sound;
    const char* clip;  // nullptr: nothing plays
  };
  const Case cases[] = {{0, "button_click_0"}, {2, "button_click_2"}, {7, nullptr}};
  engine::RegisterAudioTypes();
  for (const Case& c : cases) {
    engine::Engine engine;
    auto backend = std::make_unique<engine::NullAudioBackend>();
    auto* voices = backend.get();
    engine::AudioSystem::Install(engine, std::move(backend));
    engine.SetService(std::make_shared<engine::UiClickSound>(app::ClickSoundPlayer()));
    engine.Frame(1.0f / 60.0f);
    engine::UiClickSound::Play(c.sound);
    engine.Frame(1.0f / 60.0f);
    const auto playing = voices->PlayingVoices();
    if (!c.clip) {
      EXPECT_TRUE(playing.empty()) << c.sound;
      continue;
    }
    ASSERT_EQ(playing.size(), 1u) << c.sound;
    EXPECT_NE(playing[0]->clip->name().find(c.clip), std::string::npos) << playing[0]->clip->name();
    EXPECT_FALSE(playing[0]->looping);
  }
}

}  // namespace
