/*
 * Carries a car's tuning between the live car, plain records and two files per car. Saving
 * collects the state from the car's TuningManager into a record, serialises it and writes the
 * file; loading reads the file back into a record that is then applied through the same manager.
 * Visual tuning and performance parts travel separately, each with its own record type and file.
 * As a component it applies its `carData` once, after a set number of frames.
 */
#include "tuning/CarSaver.h"

#include <filesystem>

#include "engine/core/FieldReader.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/serialization/FileIO.h"
#include "settings/Utils.h"
#include "tuning/PaintableObject.h"
#include "tuning/ReflectionsController.h"
#include "tuning/TuningManager.h"
#include "common/VehicleTags.h"

namespace {

// Gives nullptr for a null car as well as for one without a manager; the callers then leave car
// and record untouched.
TuningManager* TuningOf(engine::GameObject* car) { return car ? car->GetComponent<TuningManager>() : nullptr; }

// Tags are saved as text and TagOf() turns them back, so changing a save string would cut existing
// files off from their slots.
CarSaver::String SaveString(VehicleTags::Tags tag) { return CarSaver::String(std::string(VehicleTags::ToSaveString(tag))); }

VehicleTags::Tags TagOf(const CarSaver::String& s) { return VehicleTags::ToEnumList(s.View()); }

engine::Result<void> SaveFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // Without a data folder the path would start at the file system's root.
  if (GameSettings::Utils::settingsFolderPath().empty())
    return engine::Result<void>::Fail("There is no data folder to keep the car in.");
  std::error_code ec;
  // An existing folder is no error here, and the error code overload reports failure without
  // throwing.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) return engine::Result<void>::Fail(ec.message());
  return engine::WriteFileAtomically(path, bytes);
}

/// Writes one of the car's files and says so in the log once it is there.
template <class Record>
engine::Result<void> SaveRecordFile(const std::string& path, const Record& record, const char* what) {
  engine::Result<void> saved = SaveFile(path, CarSaver::SerializeObject(record));
  // Only success is logged; a failure goes back to the caller, who has to report it.
  if (saved) engine::Log::Info(std::string(what) + " saved to: " + path);
  return saved;
}

}  // namespace

// --- the component ----------------------------------------------------------------------------

void CarSaver::Deserialize(const engine::FieldReader& r) { r.Read("framesBeforeLoad", framesBeforeLoad); }

void CarSaver::Start() { reflectionsController = GetComponent<ReflectionsController>(); }

void CarSaver::Update() {
  // With framesBeforeLoad at 2 and the count starting from 0, the first update only counts, the
  // second applies the data and later ones return here. `carData` must be set by then, as nothing
  // applies it afterwards.
  if (frames >= framesBeforeLoad) return;
  ++frames;
  if (frames == framesBeforeLoad && carData) {
    ApplyDataToCar(&gameObject(), carData.get());
    // The fitted parts brought new renderers.
    if (auto* reflections = reflectionsController.get(); reflections && !reflections->destroyPending())
      reflections->UpdateRenderers();
  }
}

engine::Result<void> CarSaver::SaveCarData() {
  CarData data = GetCarData(gameObject());
  // The object's name serves as the car tag in the file name, so it must equal the tag later given
  // to LoadCarData().
  return SaveCarData(data, gameObject().name());
}

// --- records from and onto a car ---------------------------------------------------------------

CarSaver::CarData CarSaver::GetCarData(engine::GameObject& car) {
  CarData data;
  UpdateCarData(&car, &data);
  return data;
}

// Replaces the record's three lists as a whole, so entries from an earlier call do not linger.
void CarSaver::UpdateCarData(engine::GameObject* car, CarData* data) {
  TuningManager* tuning = TuningOf(car);
  if (!tuning || !data) return;
  std::vector<std::shared_ptr<SCustomPart>> parts;
  for (const auto& info : tuning->GetPartsList())
    parts.push_back(std::make_shared<SCustomPart>(SaveString(info.tag), info.selected));
  data->customParts = std::move(parts);

  std::vector<std::shared_ptr<SColorableObject>> colors;
  for (const auto& slot : tuning->colors)
    colors.push_back(std::make_shared<SColorableObject>(SaveString(slot.tag), slot.currentColor));
  data->colors = std::move(colors);

  std::vector<std::shared_ptr<SPaintableObject>> textures;
  for (PaintableObject* panel : tuning->GetPaintableObjects()) {
    // Unpainted panels get no entry, and applying the record later leaves those panels as they
    // are.
    if (!panel->paintedTexture()) continue;
    Bytes png;
    // Saved as the player leaves the tuning scene: speed matters more than a few bytes.
    if (const auto& tex = panel->texture())
      png = std::make_shared<const std::vector<std::uint8_t>>(tex->EncodeToPNG(engine::PngCodec::Compression::Fast));
    else png = std::make_shared<const std::vector<std::uint8_t>>();
    // A painted panel without a texture is still saved, with an empty picture, so that its painted
    // mark survives.
    textures.push_back(std::make_shared<SPaintableObject>(SaveString(panel->paintTag), std::move(png)));
  }
  data->textures = std::move(textures);
}

CarSaver::CarPerformanceData CarSaver::GetCarPerformanceData(engine::GameObject& car) {
  CarPerformanceData data;
  UpdateCarPerformanceData(&car, &data);
  return data;
}

void CarSaver::UpdateCarPerformanceData(engine::GameObject* car, CarPerformanceData* data) {
  TuningManager* tuning = TuningOf(car);
  if (!tuning || !data) return;
  auto parts = tuning->GetPerformanceParts();
  // The positions are a contract with GetPerformanceParts(): motor, transmission, turbo, nitro,
  // tires. It must return at least these five, in this order.
  data->selectedMotor = parts[0].selected;
  data->selectedTransmission = parts[1].selected;
  data->selectedTurbo = parts[2].selected;
  data->selectedNitro = parts[3].selected;
  data->selectedTire = parts[4].selected;
}

// Fits the parts first, then sets the colours, and restores the painted panels last.
void CarSaver::ApplyDataToCar(engine::GameObject* car, const CarData* data) {
  TuningManager* tuning = TuningOf(car);
  if (!tuning || !data) return;
  // A selection beyond its slot's list throws: the log says which, and the rest is not applied.
  const bool applied = engine::Guarded([&] {
    if (data->customParts)
      for (const auto& part : *data->customParts)
        if (part) tuning->SetCustomPart(TagOf(part->tag), part->selected);
    tuning->GetColorsList();
    if (data->colors)
      for (const auto& c : *data->colors)
        if (c) tuning->SetVehicleColor(TagOf(c->tag), c->ToColor());
  });
  // What was set before the failure stays: if the third part throws, the first two remain fitted,
  // but no colour or picture is applied.
  if (!applied) return;
  if (!data->textures) return;
  // Asked for after the parts are fitted, so the list describes the car as it now stands.
  auto panels = tuning->GetPaintableObjects();
  for (const auto& entry : *data->textures) {
    if (!entry) continue;
    for (PaintableObject* panel : panels) {
      // Matched by save string, and the search stops at the first panel that fits. Should two
      // entries carry the same tag, the later one overwrites the earlier one's picture.
      if (VehicleTags::ToSaveString(panel->paintTag) != entry->tag.View()) continue;
      // A damaged picture still marks the panel painted, with an empty texture.
      auto texture = std::make_shared<engine::Texture2D>();
      if (entry->textureBytes) (void)texture->LoadImage(*entry->textureBytes);
      panel->SetPaintedTexture(true);
      panel->SetTexture(std::move(texture));
      break;
    }
  }
}

// Has no guard of its own: an exception from one part reaches the caller, and the parts after it
// keep their old selection.
void CarSaver::ApplyPerformanceDataToCar(engine::GameObject* car, const CarPerformanceData* data) {
  TuningManager* tuning = TuningOf(car);
  if (!tuning || !data) return;
  using P = TuningManager::PerformancePart;
  tuning->SetPerformancePart(P::Motor, data->selectedMotor);
  tuning->SetPerformancePart(P::Transmission, data->selectedTransmission);
  tuning->SetPerformancePart(P::Turbo, data->selectedTurbo);
  tuning->SetPerformancePart(P::Nitro, data->selectedNitro);
  tuning->SetPerformancePart(P::Tires, data->selectedTire);
}

// --- files ---------------------------------------------------------------------------------------

std::string CarSaver::CarDataPath(const std::string& carTag) {
  // For the folder "/data" and the tag "car1" this gives "/data/vehicle_car1.veh"; the performance
  // file differs only in its extension.
  return GameSettings::Utils::settingsFolderPath() + "/vehicle_" + carTag + ".veh";
}

std::string CarSaver::CarPerformanceDataPath(const std::string& carTag) {
  return GameSettings::Utils::settingsFolderPath() + "/vehicle_" + carTag + ".pfm";
}

// Accepts either kind of record; the caller finds out which one the file held.
CarSaver::Result<CarSaver::AnyRecord> CarSaver::OpenObject(const std::string& path) {
  const auto bytes = engine::ReadFileBytes(path);
  if (!bytes) return Result<AnyRecord>::Fail(bytes.Error());
  return DeserializeObject(*bytes);
}

namespace {
// Returns nullptr both for a file that cannot be read or decoded and for one holding the other
// record type; only the second case is logged here.
template <class T>
std::shared_ptr<T> LoadRecord(const std::string& path, const char* kind) {
  auto record = CarSaver::OpenObject(path);
  if (!record) return nullptr;
  // Moving is fine because the opened record is local and not used again.
  if (auto* r = std::get_if<T>(&*record)) return std::make_shared<T>(std::move(*r));
  engine::Log::Error(std::string("The file ") + path + " does not hold a " + kind + " record; it is ignored.");
  return nullptr;
}
}  // namespace

std::shared_ptr<CarSaver::CarData> CarSaver::LoadCarData(const std::string& carTag) {
  return LoadRecord<CarData>(CarDataPath(carTag), "CarData");
}

std::shared_ptr<CarSaver::CarPerformanceData> CarSaver::LoadCarPerformanceData(const std::string& carTag) {
  return LoadRecord<CarPerformanceData>(CarPerformanceDataPath(carTag), "CarPerformanceData");
}

// Writes the file only. A record already held by MainSettings::Car stays as it was until
// SetCarData() is called there.
engine::Result<void> CarSaver::SaveCarData(const CarData& data, const std::string& carTag) {
  return SaveRecordFile(CarDataPath(carTag), data, "Car Data");
}

engine::Result<void> CarSaver::SaveCarPerformanceData(const CarPerformanceData& data, const std::string& carTag) {
  return SaveRecordFile(CarPerformanceDataPath(carTag), data, "Car Performance Data");
}
