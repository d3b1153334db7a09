/*
 * Ties UI component classes to the names under which the type registry knows them.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CameraZoomPan.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// A new component needs its include and a line here before it can be looked up by name. The name
// is a string of its own: renaming a class leaves it as it is, while changing the string breaks
// data that still uses the old one. Graphic and Selectable, the bases that Text and Toggle build
// on, are not registered here.
void RegisterUiTypes() {
  TypeRegistry::AddComponent<RectTransform>("RectTransform");
  TypeRegistry::AddComponent<Canvas>("Canvas");
  TypeRegistry::AddComponent<GraphicRaycaster>("GraphicRaycaster");
  TypeRegistry::AddComponent<CanvasGroup>("CanvasGroup");
  TypeRegistry::AddComponent<RectMask2D>("RectMask2D");
  TypeRegistry::AddComponent<Image>("Image");
  TypeRegistry::AddComponent<Text>("Text");
  TypeRegistry::AddComponent<Button>("Button");
  TypeRegistry::AddComponent<Toggle>("Toggle");
  TypeRegistry::AddComponent<ToggleGroup>("ToggleGroup");
  TypeRegistry::AddComponent<Slider>("Slider");
  TypeRegistry::AddComponent<ScrollRect>("ScrollRect");
  TypeRegistry::AddComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  TypeRegistry::AddComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
  TypeRegistry::AddComponent<EventTrigger>("EventTrigger");
  TypeRegistry::AddComponent<CameraZoomPan>("CameraZoomPan");
}

}  // namespace engine
