#pragma once
// The UI components of one object, sorted by kind once and kept until the object's component list
// changes, so the per-frame passes never search an object's components by type.

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class ICanvasElement;
class RectMask2D;
class RectTransform;
class Selectable;

struct UIParts {
  std::uint64_t signature = ~std::uint64_t{0};
  RectTransform* rect = nullptr;
  RectMask2D* mask = nullptr;
  std::vector<CanvasGroup*> groups;
  std::vector<Graphic*> graphics;
  std::vector<Selectable*> selectables;
  std::vector<std::pair<Component*, ICanvasElement*>> elements;

  /// Sorts the object's components again when they changed since the last call.
  void Refresh(const GameObject& go);
};

/// The parts of `go`: cached on its RectTransform, or sorted into `scratch` for objects without one.
const UIParts& PartsOf(GameObject& go, UIParts& scratch);

}  // namespace engine
