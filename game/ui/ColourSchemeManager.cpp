/*
 * Picks the colour scheme when the component awakes, from the player's stored index or else the
 * default, and paints the graphics below this object with it.
 */
#include "ui/ColourSchemeManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "common/PlayerPrefs.h"
#include "common/PreferenceKeys.h"
#include "settings/MainSettings.h"

namespace GameUI {

void ColourSchemeManager::Awake() {
  using GameSettings::MainSettings;
  using GameSettings::PlayerPrefs;
  std::shared_ptr<engine::Asset> chosen;
  if (PlayerPrefs::HasKey(GameSettings::PreferenceKeys::kCurrentColourScheme)) {
    const int index = PlayerPrefs::GetInt(GameSettings::PreferenceKeys::kCurrentColourScheme);
    const auto& schemes = MainSettings::colourSchemes();
    // With 3 schemes the stored index may be 0 to 2.
    if (index >= 0 && index < static_cast<int>(schemes.size()))
      chosen = schemes[static_cast<std::size_t>(index)];
    else
      engine::Log::Warning("ColourSchemeManager: there is no colour scheme " + std::to_string(index) +
                           "; the default scheme is used.");
  }
  if (!chosen) chosen = MainSettings::defaultColourScheme();
  // The cast gives null for an asset of another type, and UpdateColors then leaves the colours
  // alone.
  colourScheme = std::dynamic_pointer_cast<ColourScheme>(chosen);
  UpdateColors();
}

void ColourSchemeManager::UpdateColors() {
  if (!colourScheme) return;
  // A graphic whose tag has no group keeps its own colour.
  for (engine::Graphic* g : GetComponentsInChildren<engine::Graphic>(true))
    if (const ColourScheme::ColorGroup* group = colourScheme->Find(g->tag())) g->color = group->color;
}

}  // namespace GameUI
