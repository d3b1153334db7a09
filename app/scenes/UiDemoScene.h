#pragma once
// "ui_demo": every UI widget on one screen over a small world scene (a turning wheel, sparks) with
// a looping hum whose pitch follows the pointer across the screen. Escape ends it.

#include "engine/core/Color.h"

/// Registers the scene "ui_demo"; safe to call more than once.
void RegisterUiDemoScene();

namespace demo::palette {

inline constexpr engine::Color32 kBackground{22, 27, 40, 255};
inline constexpr engine::Color32 kPanelEdge{120, 140, 170, 255};
inline constexpr engine::Color32 kPanelFill{40, 48, 66, 255};
inline constexpr engine::Color32 kButton{230, 120, 40, 255};
inline constexpr engine::Color32 kRing{255, 190, 60, 255};
inline constexpr engine::Color32 kRingTrack{70, 78, 96, 255};
inline constexpr engine::Color32 kHub{220, 50, 40, 255};
inline constexpr engine::Color32 kSliderFill{90, 200, 120, 255};
/// The first cell of the scrolling strip; the others run round the hue circle.
inline constexpr engine::Color32 kFirstCell{70, 130, 230, 255};

}  // namespace demo::palette
