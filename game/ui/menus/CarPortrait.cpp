/*
 * Puts a copy of the car far off the scene, applies its stored tuning and draws its sprites with a
 * temporary camera into a software surface that becomes a sprite. Render gathers the renderers
 * through SpritesOf and hands them to Draw, whose null result makes it fall back to the shop
 * picture. The figures are measured on the same copy, so they reflect the same tuning.
 */
#include "ui/menus/CarPortrait.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackends.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneView.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tuning/CarSaver.h"

namespace UI::Menus {

namespace {

// Far below every map and menu, so no scene camera ever sees the copy.
constexpr engine::Vector3 kStudio{0.0f, -100000.0f, 0.0f};
// Room around the car, as a fraction of its size.
constexpr float kMargin = 1.08f;

// Walks up the parents from t; the root counts as below itself, so a sprite on the car's own
// object is included.
bool Below(const engine::Transform& t, const engine::Transform& root) {
  for (const engine::Transform* p = &t; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

// The car's sprites in the render system's drawing order.
std::vector<engine::SpriteRenderer*> SpritesOf(engine::GameObject& car) {
  std::vector<engine::SpriteRenderer*> out;
  engine::RenderSystem* render = engine::RenderSystem::Current();
  // The empty list makes Draw return null, since there are no bounds to frame.
  if (!render) return out;
  for (engine::Renderer* r : render->CollectRenderers())
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(r); sprite && sprite->sprite && Below(r->transform(), car.transform()))
      out.push_back(sprite);
  return out;
}

// The SDL surface keeps colours multiplied by their coverage; a texture wants them straight.
engine::Color32 Straight(engine::Color32 c) {
  // Zero coverage would divide by zero, and full coverage needs no change. In between, a stored 64
  // at alpha 128 becomes 64 * 255 / 128 = 127; the cap at 255 handles a value larger than its
  // alpha.
  if (c.a == 0 || c.a == 255) return c;
  auto channel = [&](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, v * 255 / c.a)); };
  return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

std::shared_ptr<engine::Sprite> Draw(const std::vector<engine::SpriteRenderer*>& sprites, int width, int height) {
  std::optional<engine::Bounds> all;
  for (engine::SpriteRenderer* s : sprites) {
    if (all)
      all->Encapsulate(s->bounds());
    else
      all = s->bounds();
  }
  if (!all || all->extents.x <= 0.0f || all->extents.y <= 0.0f) return nullptr;
  auto backend = engine::CreateSoftwareBackend(width, height);
  if (!backend) return nullptr;

  engine::GameObject* eye = engine::GameObject::Create("Car Portrait Camera");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetEnabled(false);  // draws only here, never in the scene's frames
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  camera->SetAspect(aspect);
  // The larger of the two needs decides, so the car fits both ways: for a 200 x 100 picture and
  // extents of 3 by 1 it is max(1, 3 / 2) * 1.08 = 1.62, which shows 3.24 to each side.
  camera->orthographicSize = std::max(all->extents.y, all->extents.x / aspect) * kMargin;
  eye->transform().SetPosition({all->center.x, all->center.y, all->center.z - 10.0f});

  backend->BeginFrame();
  backend->Clear(engine::Color(0, 0, 0, 0));
  engine::SceneView view(*backend, *camera, engine::Color::white());
  for (engine::SpriteRenderer* s : sprites) s->Render(view);
  backend->Present();
  auto pixels = backend->ReadPixels(0, 0, width, height);
  // Destroyed before the pixels are checked, so a failed read leaves no camera behind.
  engine::Object::Destroy(eye);
  if (!pixels) return nullptr;

  // The surface's rows come top first; a texture's bottom first.
  std::vector<engine::Color32> upright(pixels->size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      upright[static_cast<std::size_t>((height - 1 - y) * width + x)] = Straight((*pixels)[static_cast<std::size_t>(y * width + x)]);
  auto texture = std::make_shared<engine::Texture2D>(width, height);
  texture->SetPixels32(upright);
  texture->Apply();
  return engine::Sprite::Create(texture);
}

}  // namespace

CarPortrait::Result CarPortrait::Render(GameSettings::MainSettings::Car& car, int width, int height) {
  Result result;
  if (auto tpl = car.vehicleTemplate()) {
    engine::GameObject* copy = engine::Instantiate(*tpl, kStudio);
    // Both kinds of tuning go on before the drawing and measuring; a car without stored data keeps
    // the template's state.
    if (auto data = car.carData()) CarSaver::ApplyDataToCar(copy, data.get());
    if (auto levels = car.carPerformanceData()) CarSaver::ApplyPerformanceDataToCar(copy, levels.get());
    result.picture = Draw(SpritesOf(*copy), width, height);
    result.figures = CarFigures::Of(*copy);
    // Destroy takes effect at the end of the frame, so the copy is switched off at once.
    copy->SetActive(false);
    engine::Object::Destroy(copy);
  }
  // Without a render system (a headless run) nothing is drawn, and no one looks either.
  const bool drawing = engine::RenderSystem::Current() != nullptr;
  if (!result.picture && drawing)
    engine::Log::Warning("CarPortrait: car " + car.tag + " could not be drawn; its shop picture is shown.");
  // The figures stay at 0 when there was no template, even if the shop picture loads.
  if (!result.picture && !car.defaultImage.empty()) result.picture = engine::Sprite::Load(car.defaultImage);
  return result;
}

}  // namespace UI::Menus
