#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children in a row, left to right (see LayoutGroup).
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
