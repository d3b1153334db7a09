#pragma once
// The behaviour of "ui_demo" (assets/Scenes/ui_demo.json): the widgets are data, this binds them
// by path. "Press me" counts clicks, the toggle mutes the hum, the slider sets its volume and
// "Dim panel" halves and restores every graphic of the panel. The hum is the shipped engine loop
// when there is one, else a hum made in code.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class Button;
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace scenes::demo {

class UiDemoController : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> hum;
  /// Resource path of the sound tried first.
  std::string engineSound;
  /// The hum's volume at a full slider.
  float volumeScale = 0.6f;
  engine::Ref<engine::Button> pressButton;
  engine::Ref<engine::Text> counter;
  engine::Ref<engine::Toggle> soundToggle;
  engine::Ref<engine::Slider> volumeSlider;
  engine::Ref<engine::Button> dimButton;
  engine::Ref<engine::RectTransform> panel;

  void Deserialize(const engine::FieldReader& reader) override;
  int clicks() const { return m_clicks; }

 protected:
  /// Runs before the widgets wake (the controller sits on the scene's root), so the hum has its
  /// clip before it starts playing.
  void Awake() override;

 private:
  void Count();
  void ToggleDim();

  int m_clicks = 0;
  bool m_dimmed = false;
};

}  // namespace scenes::demo
