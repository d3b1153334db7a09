#pragma once
// A headless engine with input and UI systems and one 1280x720 screen canvas, plus helpers that
// build widgets and drive the pointer through the input system's injection, frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::testing {

class UiFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  UiFixture() {
    EngineSetup setup;
    setup.ui = true;
    SetUpEngine(engine, std::move(setup));
    input = engine.FindService<InputSystem>();
    ui = engine.FindService<UISystem>();
    canvas = MakeCanvas("Canvas", 0);
  }

  Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    Canvas* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    go->AddComponent<GraphicRaycaster>();
    return c;
  }

  /// An object under `parent` with its centre `centre` (canvas units from the parent's centre).
  RectTransform* Node(const std::string& name, RectTransform* parent, Vector2 centre, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
  }
  RectTransform* root() { return &canvas->rectTransform(); }

  template <class T>
  T* Widget(const std::string& name, RectTransform* parent, Vector2 centre, Vector2 size) {
    RectTransform* rt = Node(name, parent, centre, size);
    rt->gameObject().AddComponent<Image>();
    return rt->gameObject().AddComponent<T>();
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  void Down(Vector2 p) {
    input->InjectTouchDown(0, p);
    Frame();
  }
  void Move(Vector2 p) {
    input->InjectTouchMove(0, p);
    Frame();
  }
  void Up(Vector2 p) {
    input->InjectTouchUp(0, p);
    Frame();
  }
  void Tap(Vector2 p) {
    Down(p);
    Up(p);
  }
  /// Press at `from`, move to `to` in `steps` frames, and release there.
  void DragTo(Vector2 from, Vector2 to, int steps) {
    Down(from);
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (float(i) / float(steps)));
    Up(to);
  }

  Engine engine;
  InputSystem* input = nullptr;
  UISystem* ui = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace engine::testing
