#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include <engine/core/Color.h>
#include <engine/serialization/Result.h>
#include <engine/serialization/Schema.h>
#include <engine/serialization/String.h>

/// The car tuning records and their byte form, a .NET BinaryFormatter stream of the classes
/// CarSaver+CarData and the rest. CarSaver derives from this holder, so the records are
/// CarSaver::CarData and so on.
///
/// The records mirror C# reference semantics because the byte form records them: arrays and
/// strings may be null (std::nullopt, nullptr, a null String), elements are shared pointers so
/// that one part referred to twice stays one object, and textures are shared byte blocks.
/// Strings from game code are interned (equal tags are written once); records read from bytes
/// keep the stream's sharing, so they write back byte for byte.
class CarSaverRecords {
 public:
  using String = engine::nrbf::String;
  /// A byte[]: null or a shared, immutable block.
  using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;
  /// An array of records: nullopt for a null array, nullptr for a null element.
  template <class T>
  using Array = std::optional<std::vector<std::shared_ptr<T>>>;
  template <class T>
  using Result = engine::nrbf::Result<T>;

  /// One fitted part: the slot's save string and the selection in that slot.
  struct SCustomPart {
    String tag;
    std::int32_t selected = 0;

    SCustomPart() = default;
    SCustomPart(String tag, std::int32_t selected) : tag(std::move(tag)), selected(selected) {}
  };

  /// One colour slot, channels 0 to 1.
  struct SColorableObject {
    String tag;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    SColorableObject() = default;
    SColorableObject(String tag, float r, float g, float b, float a)
        : tag(std::move(tag)), r(r), g(g), b(b), a(a) {}
    SColorableObject(String tag, const engine::Color& color)
        : SColorableObject(std::move(tag), color.r, color.g, color.b, color.a) {}

    engine::Color ToColor() const { return {r, g, b, a}; }
  };

  /// One painted panel: its paint tag and the texture as PNG bytes.
  struct SPaintableObject {
    String tag;
    Bytes textureBytes;

    SPaintableObject() = default;
    SPaintableObject(String tag, Bytes textureBytes) : tag(std::move(tag)), textureBytes(std::move(textureBytes)) {}
  };

  /// A car's visual tuning.
  struct CarData {
    Array<SCustomPart> customParts;
    Array<SColorableObject> colors;
    Array<SPaintableObject> textures;
  };

  /// The chosen level of each of the five performance parts.
  struct CarPerformanceData {
    std::int32_t selectedMotor = 0;
    std::int32_t selectedTransmission = 0;
    std::int32_t selectedTurbo = 0;
    std::int32_t selectedNitro = 0;
    std::int32_t selectedTire = 0;
  };

  /// Whatever record a stream's root is.
  using AnyRecord = std::variant<CarData, CarPerformanceData, SCustomPart, SColorableObject, SPaintableObject>;

  /// The record as the bytes a BinaryFormatter writes for it. Cannot fail.
  static std::vector<std::uint8_t> SerializeObject(const CarData& record);
  static std::vector<std::uint8_t> SerializeObject(const CarPerformanceData& record);
  static std::vector<std::uint8_t> SerializeObject(const AnyRecord& record);
  /// The record at the root of bytes; a message when the bytes are not a stream of these
  /// classes. Never throws.
  static Result<AnyRecord> DeserializeObject(std::span<const std::uint8_t> bytes);
  /// A CarData from bytes; a stream whose root is another record fails with a message saying
  /// so (use DeserializeObject to tell that apart from unreadable bytes).
  static Result<CarData> LoadCarData(std::span<const std::uint8_t> bytes);
  static Result<CarPerformanceData> LoadCarPerformanceData(std::span<const std::uint8_t> bytes);

  /// The five classes as the stream names them, for readers of these streams.
  static const engine::nrbf::Schema& RecordSchema();
  /// Class name of the record a variant holds ("CarSaver+CarData" ...).
  static std::string_view ClassName(const AnyRecord& record);
};
