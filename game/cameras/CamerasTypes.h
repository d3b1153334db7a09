#pragma once

namespace Cameras {

/// Registers the camera components by name for data files: "TargetFocus", "VehicleFollow".
void RegisterCamerasTypes();

}  // namespace Cameras
