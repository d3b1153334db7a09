#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector3.h"

namespace engine {

/// Orthographic 2D camera looking along its forward axis (+z by default) from its transform.
/// Screen points are pixels with (0, 0) at the top-left and y growing downward; viewport points
/// are normalised with (0, 0) at the bottom-left. The world has y up.
class Camera : public Component {
 public:
  enum class ClearFlags { Skybox, SolidColor, Nothing };
  static constexpr EnumName<ClearFlags> kClearFlagsNames[] = {{"Skybox", ClearFlags::Skybox}, {"SolidColor", ClearFlags::SolidColor}, {"Nothing", ClearFlags::Nothing}};

  /// Half the view height in world units.
  float orthographicSize = 5.0f;
  /// Only orthographic drawing exists; the flag is kept for code that switches it on.
  bool orthographic = true;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  /// Skybox draws the scene's sky (RenderSettings) and falls back to the background colour.
  ClearFlags clearFlags = ClearFlags::Skybox;
  /// Cameras draw in ascending depth; later ones draw over earlier ones.
  float depth = 0.0f;
  /// Object layers this camera draws (bit per layer).
  int cullingMask = ~0;

  /// Width over height: the output's unless set.
  float aspect() const;
  void SetAspect(float aspect) { m_aspect = aspect; }
  void ResetAspect() { m_aspect = 0.0f; }
  int pixelWidth() const;
  int pixelHeight() const;

  /// z of the result: distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// `screen.z` is the distance in front of the camera of the point returned.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  /// World-space box of what the camera sees (z extent unlimited in use).
  Bounds viewBounds() const;
  /// Whether a world box overlaps the view (x and y only).
  bool IsVisible(const Bounds& bounds) const;

  /// The enabled camera tagged "MainCamera", else the first enabled camera; may be null.
  static Camera* main();

  /// Reads "orthographicSize", "backgroundColor", "clearFlags" (0 skybox, 1 colour, 2 nothing),
  /// "depth" and "cullingMask".
  void Deserialize(const FieldReader& reader) override;

 private:
  float m_aspect = 0.0f;
};

}  // namespace engine
