#pragma once
// A one-off gift for players of the first versions: 46,000 money for every car they had
// released, given once on the first start of this version.

#include "engine/core/Component.h"

namespace GameSettings {

class Compensation01Checker : public engine::Component {
 public:
  static constexpr int kMoneyPerReleasedCar = 46000;

  void Start() override;
};

}  // namespace GameSettings
