/*
 * Shows a stored run as a moving copy of the player's car. The first LateUpdate with a manager and
 * a player's car builds the copy from the ghost file that RaceRecorder names; later ones look up
 * the pose for the current race second and place the body relative to the start line. The copied
 * sprites are children of that body, so moving it moves them.
 */
#include "race/records/GhostCar.h"

#include <filesystem>

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serialization/FileIO.h"
#include "race/GameplayManager.h"
#include "race/records/RaceRecorder.h"

namespace Records {

namespace {
// Drawn just behind the player's own car on its layer.
constexpr int kBehindThePlayer = 50;
// An encoded run takes 8 bytes of magic, 4 of count and 4 of checksum, plus 16 per frame: 576,016
// bytes at 36,000 frames.
constexpr std::uintmax_t kMaxGhostBytes = 16u + 16u * GhostRun::kMaxFrames;
}  // namespace

void GhostCar::LateUpdate() {
  const GameplayManager* manager = GameplayManager::singleton;
  if (!manager || !GameplayManager::player.carObject) return;
  // Marked before building, so a missing or refused file is looked for once and not again each
  // frame.
  if (!m_tried) {
    m_tried = true;
    Build();
  }
  if (!m_ghost || !m_run || !manager->vehicleLimitPosition) return;
  const GhostRun::Pose pose = m_run->At(manager->RaceSeconds());
  const auto line = manager->vehicleLimitPosition->transform().position();
  const float z = GameplayManager::player.carObject->transform().position().z;
  m_ghost->transform().SetPositionAndRotation({line.x + pose.distance, line.y + pose.height, z},
                                             engine::Quaternion::Euler({0.0f, 0.0f, pose.angle}));
}

void GhostCar::Build() {
  const RaceRecorder* recorder = RaceRecorder::instance;
  // Against another phone the second car on the strip is a real one.
  if (!recorder || recorder->replaying() || GameplayManager::multiplayerMode) return;
  const auto file = recorder->GhostFile();
  if (file.empty() || !std::filesystem::exists(file)) return;
  auto bytes = engine::ReadFileBytes(file, kMaxGhostBytes);
  auto run = bytes.IsOk() ? GhostRun::Decode(bytes.Value()) : engine::Result<GhostRun>::Fail(bytes.Error());
  if (!run.IsOk()) {
    engine::Log::Warning("GhostCar: no ghost from " + file.filename().string() + ": " + run.Error());
    return;
  }
  if (run.Value().poses.empty()) return;
  m_run = std::move(run).Value();
  // A copy of what the player's car shows, posed as it stands now, with no physics of its own.
  auto& car = GameplayManager::player.carObject->transform();
  m_ghost = engine::GameObject::Create("Ghost");
  // The body must stand where the car stands before the parts are added at their world positions;
  // that fixes their offsets from it.
  m_ghost->transform().SetPositionAndRotation(car.position(), car.rotation());
  for (auto* source : GameplayManager::player.carObject->GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (!source->sprite || !source->enabled()) continue;
    engine::GameObject* part = engine::GameObject::Create("Ghost Part", &m_ghost->transform());
    auto& from = source->transform();
    part->transform().SetPositionAndRotation(from.position(), from.rotation());
    part->transform().SetLocalScale(from.lossyScale());
    part->SetLayer(source->gameObject().layer());
    auto* r = part->AddComponent<engine::SpriteRenderer>();
    r->sprite = source->sprite;
    r->flipX = source->flipX;
    r->flipY = source->flipY;
    r->color = source->color;
    // The sprite's own transparency is kept: 0.5 at an alpha of 0.35 gives 0.175.
    r->color.a *= engine::Mathf::Clamp01(alpha);
    r->sortingLayerName = source->sortingLayerName;
    r->sortingOrder = source->sortingOrder - kBehindThePlayer;
  }
}

void GhostCar::Deserialize(const engine::FieldReader& r) { r.Read("alpha", alpha); }

}  // namespace Records
