#pragma once
// A colour as hue (degrees, 0..360), saturation and lightness (0..1), converted to and from the
// engine's RGBA colour. It has no alpha: a conversion to RGB is opaque, one from RGB ignores alpha.
// The colour picker keeps its choice in this form (wheel angle = hue).

#include "engine/core/Color.h"

class HSLColor {
 public:
  /// (0, 0, 0).
  static const HSLColor clear;

  HSLColor() = default;
  /// Stores the three values normalised as the property writes do.
  HSLColor(float hue, float saturation, float lightness);

  float hue() const { return m_hue; }
  float saturation() const { return m_saturation; }
  float lightness() const { return m_lightness; }
  /// Wraps into 0..360: 400 -> 40, 720 -> 0, -30 -> 330, -360 -> 360; 360 stays 360.
  void SetHue(float value);
  /// Limited to 0..1.
  void SetSaturation(float value);
  /// Limited to 0..1.
  void SetLightness(float value);

  engine::Color ToRGB() const { return HSLToRGB(*this); }
  /// Overwrites this value from `rgb` (alpha ignored), without the property writes' limits.
  void FromRGB(const engine::Color& rgb);

  static HSLColor HSLFromRGB(const engine::Color& rgb);
  /// Opaque RGB of `hsl`.
  static engine::Color HSLToRGB(const HSLColor& hsl);

 private:
  void InitiaizerHelper();

  float m_hue = 0.0f;
  float m_saturation = 0.0f;
  float m_lightness = 0.0f;
};
