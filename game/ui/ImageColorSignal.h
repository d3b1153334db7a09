#pragma once
// A blinking image: every `exchangeTime` seconds it cross-fades, on real time, between
// `signalColor` and white.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace GameUI {

class ImageColorSignal : public engine::Component {
 public:
  engine::Ref<engine::Graphic> image;
  engine::Color signalColor{0.5f, 0.5f, 0.5f, 1.0f};
  /// Seconds per fade.
  float exchangeTime = 0.0f;
  bool enabled = false;
  /// The next fade goes to `signalColor` (else to white).
  bool colorTime = true;
  float lastUpdateTime = 0.0f;

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Update() override;
};

}  // namespace GameUI
