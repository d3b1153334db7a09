#pragma once

namespace engine {

/// Registers the UI components for object templates by their class names ("RectTransform",
/// "Canvas", "GraphicRaycaster", "CanvasGroup", "RectMask2D", "Image", "Text", "Button", "Toggle",
/// "ToggleGroup", "Slider", "ScrollRect", "HorizontalLayoutGroup", "VerticalLayoutGroup",
/// "EventTrigger"). Call once at start-up.
void RegisterUiTypes();

}  // namespace engine
