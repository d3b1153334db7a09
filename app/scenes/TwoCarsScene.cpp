/*
 * Builds a fixed picture of two car templates under one camera: each is loaded as a resource,
 * instantiated at its place and has its bodies made static. The builder runs only when the scene
 * manager builds the registered scene.
 */
#include "scenes/TwoCarsScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

namespace app {

namespace {

void BuildTwoCars(engine::Scene& scene) {
  engine::GameObject* go = scene.CreateGameObject("Main Camera");
  go->SetTag("MainCamera");
  auto* camera = go->AddComponent<engine::Camera>();
  camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
  // This is half the height of the view: with the camera at y 1 it shows y from -1.5 to 3.5.
  camera->orthographicSize = 2.5f;
  go->transform().SetPosition({0.0f, 1.0f, -10.0f});
  const char* tags[] = {"hatch", "super"};
  float x = -2.6f;
  for (const char* tag : tags) {
    const std::string path = std::string("Cars/") + tag + "/Car";
    auto prefab = engine::Engine::Current().resources().Load<engine::ObjectTemplate>(path);
    if (!prefab) continue;  // logged by the loader
    engine::GameObject* car = engine::Instantiate(*prefab, {x, 0.0f, 0.0f}, engine::Quaternion::identity());
    // Standing still: the measurement is of what the cars hold, not of where they roll.
    if (car)
      for (auto* body : car->GetComponentsInChildren<engine::Rigidbody2D>(true))
        body->SetBodyType(engine::RigidbodyType2D::Static);
    // Takes x from -2.6 to 2.6, so the pair stands evenly about the camera's middle.
    x += 5.2f;
  }
}

}  // namespace

void RegisterTwoCarsScene() { engine::SceneManager::Register("two_cars", BuildTwoCars); }

}  // namespace app
