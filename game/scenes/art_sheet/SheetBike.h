#pragma once
// The motorbike of the art sheet, assembled from its description (Sprites/Motorbike/bike.json)
// with stock wheels (Sprites/Wheels/wheels.json), as the game has no motorbike template yet.

#include <nlohmann/json.hpp>

#include "engine/core/Vector3.h"
#include "scenes/art_sheet/ArtSheetController.h"

namespace engine {
class Transform;
}  // namespace engine

namespace scenes {

/// The bike in `paint` standing on `ground`, under `parent`. A field of the wrong type throws
/// nlohmann::json::exception, leaving the bike as far as it got.
void PlaceBike(const nlohmann::json& bike, const nlohmann::json& wheels, const SheetPaint& paint, engine::Vector3 ground,
               engine::Transform& parent);

}  // namespace scenes
