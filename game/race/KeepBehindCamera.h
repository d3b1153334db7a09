#pragma once

#include "engine/core/Component.h"

/// Keeps its object just past the left edge of the main camera's view, at the camera's height,
/// whatever the zoom: where the destroyer zone waits for the scenery the camera has passed.
class KeepBehindCamera : public engine::Component {
 public:
  /// World units between the view's left edge and the object.
  float margin = 2.0f;

  /// Takes its place at once, so that it never stands anywhere else (a zone would remove what is
  /// in view).
  void Start() override { LateUpdate(); }
  /// Follows the camera once it has moved for the frame.
  void LateUpdate() override;
  /// Reads "margin".
  void Deserialize(const engine::FieldReader& reader) override;
};
