#pragma once
// A 16:9 camera and a target of a given drawn width, for the camera controllers' tests.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

template <class Controller>
class CameraFixture : public ::testing::Test {
 protected:
  static constexpr float kAspect = 16.0f / 9.0f;
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    auto* go = engine::GameObject::Create("camera");
    camera = go->AddComponent<engine::Camera>();
    camera->SetAspect(kAspect);
    controller = go->AddComponent<Controller>();
  }

  /// A target `width` units wide (one sprite), with a body when `withBody`.
  engine::GameObject* MakeTarget(float width, bool withBody = false) {
    auto* go = engine::GameObject::Create("target");
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(static_cast<int>(width * 100.0f), 50), 100.0f);
    if (withBody) {
      body = go->AddComponent<engine::Rigidbody2D>();
      body->SetGravityScale(0.0f);
    }
    return go;
  }

  engine::Engine engine;
  engine::Camera* camera = nullptr;
  Controller* controller = nullptr;
  engine::Rigidbody2D* body = nullptr;
};
