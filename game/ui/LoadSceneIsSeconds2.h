#pragma once
// A timed scene change through the loader scene: `m_sceneName` after `m_seconds` on the game clock.

#include <string>

#include "engine/core/Component.h"

namespace GameUI {

class LoadSceneIsSeconds2 : public engine::Component {
 public:
  std::string m_sceneName = "main_menu";
  float m_seconds = 1.0f;

  /// Goes to `m_sceneName` through the loader scene now.
  void LoadScene();

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Start() override;
};

}  // namespace GameUI
