#pragma once

#include <cstddef>

#include <engine/serialization/Schema.h>

/// The five record classes as the byte form names them: full type names with a plus between
/// CarSaver and the nested class, members in declaration order. Member indices below follow
/// that order.
struct CarRecordSchema {
  /// The one schema, built on first use.
  static const CarRecordSchema& Get();

  engine::nrbf::Schema schema;
  const engine::nrbf::ClassDef* carData = nullptr;
  const engine::nrbf::ClassDef* performanceData = nullptr;
  const engine::nrbf::ClassDef* customPart = nullptr;
  const engine::nrbf::ClassDef* colorableObject = nullptr;
  const engine::nrbf::ClassDef* paintableObject = nullptr;

  // CarData
  static constexpr std::size_t kCustomParts = 0;
  static constexpr std::size_t kColors = 1;
  static constexpr std::size_t kTextures = 2;
  // CarPerformanceData
  static constexpr std::size_t kSelectedMotor = 0;
  static constexpr std::size_t kSelectedTransmission = 1;
  static constexpr std::size_t kSelectedTurbo = 2;
  static constexpr std::size_t kSelectedNitro = 3;
  static constexpr std::size_t kSelectedTire = 4;
  // SCustomPart, SColorableObject and SPaintableObject all start with the tag
  static constexpr std::size_t kTag = 0;
  static constexpr std::size_t kSelected = 1;
  static constexpr std::size_t kR = 1;
  static constexpr std::size_t kG = 2;
  static constexpr std::size_t kB = 3;
  static constexpr std::size_t kA = 4;
  static constexpr std::size_t kTextureBytes = 1;

 private:
  CarRecordSchema();
};
