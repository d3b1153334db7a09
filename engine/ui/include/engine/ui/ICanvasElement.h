#pragma once
// A component the UI layout pass calls before the children of its object are placed: layout groups
// place their children here, sliders move their fill and handle.

namespace engine {

class ICanvasElement {
 public:
  virtual ~ICanvasElement() = default;
  virtual void Rebuild() = 0;
};

}  // namespace engine
