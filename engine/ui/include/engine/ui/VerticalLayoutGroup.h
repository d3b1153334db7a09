#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children in a column, top to bottom (see LayoutGroup).
class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
