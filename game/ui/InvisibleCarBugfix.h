#pragma once
// Swaps the shaders that draw cars invisible on some devices for ones that work: every sprite
// renderer whose material uses a listed shader gets the fixed one, a few times a second. One copy
// lives for the whole run; later copies remove themselves.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace GameUI {

class InvisibleCarBugfix : public engine::Component {
 public:
  struct ShaderTrade {
    std::string targetShader;
    std::string fixedShader;
  };

  /// The run's copy; none before the first one woke.
  static inline engine::Ref<InvisibleCarBugfix> instance;

  std::vector<ShaderTrade> shaderTrades;
  float updateInterval = 0.1f;
  bool startEnabled = true;
  int m_fixEnabled = -1;
  float lastUpdateTime = 0.0f;

  /// The swap always runs, so this reads true.
  bool fixEnabled() const { return true; }
  /// Stores the switch under "invisible_cars_bugfix_enabled".
  void SetFixEnabled(bool enabled);
  /// Applies the trades to every sprite renderer of the loaded scenes now.
  void SwapShaders();

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace GameUI
