#pragma once
// The tunable slots of a vehicle and their fixed lower-case save strings. The save strings are
// what car records store in place of the numbers, and they double as the localisation keys of
// the parts' names, so neither the order nor the texts may ever change.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/EnumNames.h"

class VehicleTags {
 public:
  enum class Tags : std::int32_t {
    Body = 0,
    Glasses = 1,
    FrontBumper = 2,
    BackBumper = 3,
    SideSkirt = 4,
    Spoiler = 5,
    RoofScoop = 6,
    HoodScoop = 7,
    WheelRim = 8,
    WheelSpinningRim = 9,
    Lights = 10,
    Neon = 11,
    Wheels = 12,
    Suspensions = 13,
    PrimaryColor = 14,
    SecondaryColor = 15,
    Speakers = 16,
    Details01 = 17,
    Details02 = 18,
    MotorbikeColor = 19,
    Trunk = 20,
    SuspensionsAngle = 21,
    Details03 = 22,
    Details04 = 23,
    RimSize = 24,
    FuscaTrunk = 25,
    FuscaHood = 26,
    FuscaFrontFender = 27,
    FuscaBackFender = 28,
  };

  /// Indexed by the tag's value.
  static constexpr std::array<std::string_view, 29> saveStrings{
      "body",         "glasses",         "front_bumper",      "back_bumper",        "side_skirt",
      "spoiler",      "roof_scoop",      "hood_scoop",        "wheel_rim",          "wheel_spinning_rim",
      "lights",       "neon",            "wheels",            "suspensions",        "primary_color",
      "secondary_color", "speakers",     "details_01",        "details_02",         "motorbike_color",
      "trunk",        "suspensions_angle", "details_03",      "details_04",         "rim_size",
      "fusca_trunk",  "fusca_hood",      "fusca_front_fender", "fusca_back_fender"};

  /// The number of tags, 29.
  static constexpr int count = static_cast<int>(saveStrings.size());

  /// The save string of `tag`; a value outside 0..28 is a caller error and throws std::out_of_range.
  static std::string_view ToSaveString(Tags tag);
  /// The tag whose save string equals `saveTag` exactly (case-sensitive); Tags(-1) when none does.
  static Tags ToEnumList(std::string_view saveTag);
  /// Every tag under its save string: designer data names tags the way car records do.
  static std::span<const engine::EnumName<Tags>> Names();
};
