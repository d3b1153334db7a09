/*
 * Connects the demo's widgets to a hum and a click counter. Deserialize reads the references,
 * Awake picks the clip, subscribes to the widgets and sets the first volume, and from then on the
 * widgets' events drive the changes. A missing reference leaves out only what depends on it.
 */
#include "scenes/demo/UiDemoController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/demo/DemoArt.h"

namespace scenes::demo {

void UiDemoController::Deserialize(const engine::FieldReader& reader) {
  reader.ReadComponent("hum", hum);
  reader.Read("engineSound", engineSound);
  reader.Read("volumeScale", volumeScale);
  reader.ReadComponent("pressButton", pressButton);
  reader.ReadComponent("counter", counter);
  reader.ReadComponent("soundToggle", soundToggle);
  reader.ReadComponent("volumeSlider", volumeSlider);
  reader.ReadComponent("dimButton", dimButton);
  reader.ReadComponent("panel", panel);
}

void UiDemoController::Awake() {
  if (hum && !hum->clip) {
    auto& resources = engine::Engine::Current().resources();
    if (!engineSound.empty() && resources.Exists(engineSound)) hum->clip = resources.Load<engine::AudioClip>(engineSound);
    // Covers an empty path, an absent resource and a load that gave nothing.
    if (!hum->clip) hum->clip = MakeHumClip();
  }
  // The widgets and the hum die with the scene, as this does; the handles cover a designer
  // removing one of them (or this controller) on the way.
  const engine::Ref<UiDemoController> self = this;
  if (pressButton)
    pressButton->onClick.AddListener([self] {
      if (self) self->Count();
    });
  if (dimButton)
    dimButton->onClick.AddListener([self] {
      if (self) self->ToggleDim();
    });
  // The next two listeners hold the source, not the controller, so they go on working if the
  // controller is removed.
  const engine::Ref<engine::AudioSource> sound = hum;
  if (soundToggle)
    soundToggle->onValueChanged.AddListener([sound](bool on) {
      if (sound) sound->mute = !on;
    });
  if (volumeSlider) {
    const float scale = volumeScale;
    // The listener hears only later changes, so the starting volume is set here: a slider at 0.5
    // with a scale of 0.6 gives 0.3.
    if (hum) hum->volume = volumeSlider->value() * scale;
    volumeSlider->onValueChanged.AddListener([sound, scale](float v) {
      if (sound) sound->volume = v * scale;
    });
  }
}

void UiDemoController::Count() {
  ++m_clicks;
  if (counter) counter->SetText("Clicks: " + std::to_string(m_clicks));
}

void UiDemoController::ToggleDim() {
  if (!panel) return;
  m_dimmed = !m_dimmed;
  // Colours are scaled in place and no original is kept, so halving and doubling must alternate:
  // 0.8 becomes 0.4, then 0.8 again.
  for (engine::Graphic* g : panel->GetComponentsInChildren<engine::Graphic>()) g->color = g->color * (m_dimmed ? 0.5f : 2.0f);
}

}  // namespace scenes::demo
