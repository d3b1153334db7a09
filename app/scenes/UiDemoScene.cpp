/*
 * Builds a small world, a looping sound and a canvas of widgets entirely in code, and wires the
 * widgets to the sound and to each other. BuildScene runs the steps in order: the sound comes
 * before the UI because the panel's toggle and slider act on its source. The small helpers Place,
 * Label and Solid make the rects, texts and plain images that the larger builders put together.
 * State that the listeners change lives in shared pointers they capture, and other objects are
 * reached through Ref handles, since the listeners run long after the builders have returned.
 */
#include "scenes/UiDemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/demo/BurstEmitter.h"
#include "scenes/demo/DemoArt.h"
#include "scenes/demo/FpsLabel.h"
#include "scenes/demo/PitchFollower.h"
#include "scenes/demo/RingProgress.h"
#include "scenes/demo/Spinner.h"

using namespace engine;

namespace {

Color Of(Color32 c) { return c.ToColor(); }

// A rect anchored at `anchor` of its parent (pivot the same point unless given), `pos` from there.
RectTransform* Place(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                     Vector2 pivot = {-1, -1}) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchors(anchor, anchor);
  // A negative x means no pivot was given. The anchor then serves for both, so a rect anchored at
  // its parent's top edge hangs from its own top edge.
  rt->SetPivot(pivot.x < 0 ? anchor : pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

Text* Label(RectTransform* parent, const std::string& text, int size, TextAnchor align, Color color = Color::white()) {
  RectTransform* rt = RectTransform::Create("Text", parent);
  // Anchors at opposite corners with no extra size make the text fill its parent, so the alignment
  // alone decides where the words stand.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  Text* t = rt->gameObject().AddComponent<Text>();
  t->SetText(text);
  t->fontSize = size;
  t->alignment = align;
  t->color = color;
  // The text covers its whole parent and would otherwise catch the pointer meant for the widget
  // beneath.
  t->raycastTarget = false;
  return t;
}

Image* Solid(RectTransform* rt, Color color) {
  Image* image = rt->gameObject().AddComponent<Image>();
  image->color = color;
  return image;
}

// Hue round the circle from the first cell's blue, for the strip's cells.
Color CellColor(int i) {
  const Color base = Of(demo::palette::kFirstCell);
  if (i == 0) return base;
  // Eleven steps of 0.55 make 6.05 radians, just short of a full turn of 6.28, so the twelve cells
  // do not repeat a hue. The phases below lie 2.1 apart, about a third of the circle, and each
  // channel stays within 0.1..0.9.
  const float a = float(i) * 0.55f;
  return {0.5f + 0.4f * std::cos(a + 2.6f), 0.5f + 0.4f * std::cos(a + 0.5f), 0.5f + 0.4f * std::cos(a - 1.6f), 1.0f};
}

void BuildWorld(Scene& scene) {
  GameObject* cam = scene.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->transform().SetPosition({0, 0, -10});
  camera->orthographicSize = 3.6f;  // 100 pixels per unit at 720 pixels high
  camera->clearFlags = Camera::ClearFlags::SolidColor;
  camera->backgroundColor = Of(demo::palette::kBackground);

  GameObject* wheel = scene.CreateGameObject("Wheel");
  wheel->transform().SetPosition({2.0f, 1.3f, 0});
  wheel->transform().SetLocalScale({1.2f, 1.2f, 1});
  wheel->AddComponent<SpriteRenderer>()->sprite = demo::MakeWheelSprite(demo::palette::kHub);
  // Negative turns clockwise, here once in three seconds.
  wheel->AddComponent<demo::Spinner>()->speed = -120.0f;

  GameObject* sparks = scene.CreateGameObject("Sparks");
  sparks->transform().SetPosition({2.0f, -1.0f, 0});
  // Particles leave along the object's forward axis, so facing it up makes the sparks rise.
  sparks->transform().SetForward(Vector3::up());
  auto* ps = sparks->AddComponent<ParticleSystem>();
  // Neither this nor the emission below may start particles by itself: they come only from the
  // bursts that BurstEmitter asks for.
  ps->main.playOnAwake = false;
  ps->main.startLifetime = 1.2f;
  ps->main.startSpeed = 3.0f;
  ps->main.startSize = 0.18f;
  ps->main.startColor = Color(1.0f, 0.75f, 0.3f, 1.0f);
  ps->main.gravityModifier = 0.35f;
  ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
  ps->emission.enabled = false;
  ps->shape.angle = 35.0f;
  auto glow = std::make_shared<Material>();
  glow->blendMode = BlendMode::Additive;
  // Added here rather than on waking, so the look is set while the scene is built.
  sparks->AddComponent<ParticleSystemRenderer>()->sharedMaterial = glow;
  sparks->AddComponent<demo::BurstEmitter>();
}

AudioSource* BuildSound(Scene& scene) {
  GameObject* go = scene.CreateGameObject("Hum");
  auto* source = go->AddComponent<AudioSource>();
  // The shipped engine loop when there is one, else a hum made here.
  auto clip = Engine::Current().resources().Exists("Sounds/Engines/engine_four_small")
                  ? Engine::Current().resources().Load<AudioClip>("Sounds/Engines/engine_four_small")
                  : nullptr;
  // Covers both a clip that does not exist and one that exists but fails to load.
  source->clip = clip ? clip : demo::MakeHumClip();
  source->loop = true;
  source->volume = 0.5f;
  go->AddComponent<demo::PitchFollower>();
  return source;
}

Button* MakeButton(RectTransform* parent, const std::string& text, float y, const std::shared_ptr<Sprite>& sprite) {
  // Anchor and pivot are both the parent's top centre, so y is the distance down to the button's
  // top edge: at -86 a button of height 64 ends at 150, clear of the counter at 160.
  RectTransform* rt = Place("Button", parent, {0.5f, 1}, {0, y}, {300, 64});
  Image* image = rt->gameObject().AddComponent<Image>();
  image->sprite = sprite;
  // Slicing keeps the corners at their size while the middle stretches, so one small sprite serves
  // the wide button.
  image->type = Image::Type::Sliced;
  Button* button = rt->gameObject().AddComponent<Button>();
  button->targetGraphic = image;
  Label(rt, text, 26, TextAnchor::MiddleCenter);
  return button;
}

// Places the widgets from the top down by fixed offsets from the panel's upper edge, so a change
// of one height means moving those below it. `hum` must not be null: its volume is set directly
// here, and only the listeners check their handle.
void BuildPanel(RectTransform* canvas, AudioSource* hum) {
  RectTransform* panel = Place("Panel", canvas, {0, 0.5f}, {40, 80}, {460, 480});
  Image* frame = panel->gameObject().AddComponent<Image>();
  frame->sprite = demo::MakeFrameSprite(32, 8, demo::palette::kPanelEdge, demo::palette::kPanelFill);
  frame->type = Image::Type::Sliced;

  Label(Place("Title", panel, {0.5f, 1}, {0, -20}, {400, 50}), "Widgets", 34, TextAnchor::MiddleCenter)->fontStyle =
      Text::FontStyle::Bold;

  auto buttonSprite = demo::MakeFrameSprite(24, 8, demo::palette::kButton, demo::palette::kButton);
  Button* press = MakeButton(panel, "Press me", -86, buttonSprite);
  Text* counter = Label(Place("Counter", panel, {0.5f, 1}, {0, -160}, {400, 36}), "Clicks: 0", 24,
                        TextAnchor::MiddleCenter);
  // The count has to outlive this function, and shared ownership keeps copies of the listener on
  // the same number.
  auto clicks = std::make_shared<int>(0);
  // Listeners live in another widget's event: they hold handles and check them.
  press->onClick.AddListener([counter = Ref<Text>(counter), clicks] {
    if (counter) counter->SetText("Clicks: " + std::to_string(++*clicks));
  });

  // Sound on/off: a box with a check mark, and its label.
  RectTransform* row = Place("Sound Toggle", panel, {0.5f, 1}, {0, -216}, {300, 44});
  // An invisible image gives the whole row a surface for the pointer. The label takes no pointer
  // itself, so a tap on the word still reaches the toggle.
  Solid(row, Color::clear());
  Toggle* toggle = row->gameObject().AddComponent<Toggle>();
  RectTransform* box = Place("Box", row, {0, 0.5f}, {0, 0}, {44, 44});
  Image* boxImage = box->gameObject().AddComponent<Image>();
  boxImage->sprite = demo::MakeFrameSprite(24, 6, demo::palette::kPanelEdge, {20, 24, 34, 255});
  boxImage->type = Image::Type::Sliced;
  RectTransform* check = Place("Check", box, {0.5f, 0.5f}, {0, 0}, {26, 26});
  // The toggle shows and hides this mark with its state, while the box, set as the target graphic
  // below, shows hover and press.
  toggle->graphic = Solid(check, Of(demo::palette::kSliderFill));
  toggle->targetGraphic = boxImage;
  Label(Place("Label", row, {0, 0.5f}, {60, 0}, {240, 44}), "Sound", 24, TextAnchor::MiddleLeft);
  toggle->onValueChanged.AddListener([hum = Ref<AudioSource>(hum)](bool on) {
    // Muting leaves the loop running and the volume as the slider set it, so switching back on
    // needs no restoring.
    if (hum) hum->mute = !on;
  });

  // Volume: a track, a fill that follows the value and a handle.
  Label(Place("Volume Label", panel, {0.5f, 1}, {0, -276}, {300, 30}), "Volume", 22, TextAnchor::MiddleLeft);
  RectTransform* sliderRt = Place("Volume", panel, {0.5f, 1}, {0, -316}, {300, 32});
  Solid(Place("Track", sliderRt, {0.5f, 0.5f}, {0, 0}, {300, 12}), Of(demo::palette::kRingTrack));
  RectTransform* fillArea = Place("Fill Area", sliderRt, {0.5f, 0.5f}, {0, 0}, {300, 12});
  RectTransform* fill = Place("Fill", fillArea, {0, 0}, {0, 0}, {0, 0});
  Solid(fill, Of(demo::palette::kSliderFill));
  // The area is 20 units narrower than the track, so the handle's centre stops 10 units short of
  // either end and the 22-unit handle sticks out by just 1.
  RectTransform* handleArea = Place("Handle Slide Area", sliderRt, {0.5f, 0.5f}, {0, 0}, {280, 32});
  // The slider stretches the handle over the area's height: 4 units taller than the 32-unit area.
  RectTransform* handle = Place("Handle", handleArea, {0, 0.5f}, {0, 0}, {22, 4}, {0.5f, 0.5f});
  Image* handleImage = Solid(handle, Color::white());
  Slider* slider = sliderRt->gameObject().AddComponent<Slider>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  slider->targetGraphic = handleImage;
  // Set before the listener is attached, so the listener does not hear this change; the next line
  // therefore applies it by hand. 0.8 * 0.6 gives 0.48, in place of the volume from BuildSound.
  slider->SetValue(0.8f);
  hum->volume = slider->value() * 0.6f;
  slider->onValueChanged.AddListener([hum = Ref<AudioSource>(hum)](float v) {
    // The factor makes 0.6 the loudest the slider can reach; keep it equal to the one used for the
    // starting volume.
    if (hum) hum->volume = v * 0.6f;
  });

  // Dims every graphic of the panel, then restores them: graphics found under an object.
  Button* dim = MakeButton(panel, "Dim panel", -380, buttonSprite);
  // Remembers between clicks which way the next one goes.
  auto dimmed = std::make_shared<bool>(false);
  dim->onClick.AddListener([panel = Ref<RectTransform>(panel), dimmed] {
    if (!panel) return;
    *dimmed = !*dimmed;
    // Halving and doubling undo each other, so no original colours are stored. That works only
    // while the two strictly alternate, which the flag ensures.
    for (Graphic* g : panel->GetComponentsInChildren<Graphic>()) g->color = g->color * (*dimmed ? 0.5f : 2.0f);
  });
}

void BuildRing(RectTransform* canvas) {
  // Anchored to the corner but pivoted at its centre: the centre lies 150 in from both edges,
  // which leaves a margin of 50 round the 200-unit ring.
  RectTransform* holder = Place("Ring", canvas, {1, 1}, {-150, -150}, {200, 200}, {0.5f, 0.5f});
  auto* track = holder->gameObject().AddComponent<demo::RingProgress>();
  track->color = Of(demo::palette::kRingTrack);
  track->SetProgress(1.0f);
  track->raycastTarget = false;
  // As a child of the full track, the moving ring is drawn over it, and the equal size makes the
  // two coincide.
  RectTransform* fillRt = Place("Fill", holder, {0.5f, 0.5f}, {0, 0}, {200, 200});
  auto* ring = fillRt->gameObject().AddComponent<demo::RingProgress>();
  ring->color = Of(demo::palette::kRing);
  ring->animationSpeed = 0.25f;
  ring->raycastTarget = false;
  Label(holder, "ring", 24, TextAnchor::MiddleCenter);
}

void BuildStrip(RectTransform* canvas) {
  RectTransform* view = RectTransform::Create("Scroll View", canvas);
  view->SetAnchors({0, 0}, {1, 0});
  view->SetPivot({0.5f, 0});
  // The anchors span the canvas's width, so -80 means that much narrower, 40 on each side.
  // Vertically they coincide, so 150 is the height itself.
  view->SetSizeDelta({-80, 150});
  view->SetAnchoredPosition({0, 20});
  Solid(view, Color(0, 0, 0, 0.35f));
  // Cuts off the cells that reach past the view, as the content is wider than it.
  view->gameObject().AddComponent<RectMask2D>();

  // Held by its left edge, so the content grows to the right and the strip starts at the first
  // cell.
  RectTransform* content = Place("Content", view, {0, 0.5f}, {0, 0}, {0, 120});
  auto* layout = content->gameObject().AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 20;
  layout->padding.left = layout->padding.right = 20;
  layout->childAlignment = TextAnchor::MiddleLeft;
  constexpr int kCells = 12;
  for (int i = 0; i < kCells; ++i) {
    RectTransform* cell = RectTransform::Create("Item " + std::to_string(i + 1), content);
    cell->SetSizeDelta({120, 120});
    Solid(cell, CellColor(i));
    cell->gameObject().AddComponent<Button>();
    Label(cell, std::to_string(i + 1), 40, TextAnchor::MiddleCenter);
  }
  // Must come after the loop, since the layout measures the cells it holds: twelve of 120, eleven
  // gaps of 20 and 20 at each end make 1700. The scroll range follows from this width.
  content->SetSizeDelta({layout->preferredSize().x, 120});

  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = view;
  scroll->vertical = false;
}

void BuildUi(Scene& scene, AudioSource* hum) {
  GameObject* root = scene.CreateGameObject("UI");
  Canvas* canvas = root->AddComponent<Canvas>();
  // Weighs the screen's width and height equally when the canvas is scaled.
  canvas->matchWidthOrHeight = 0.5f;
  // Finds the widget under the pointer; without it no button, toggle or slider would react.
  root->AddComponent<GraphicRaycaster>();
  root->AddComponent<demo::FpsLabel>();
  RectTransform* rt = &canvas->rectTransform();
  BuildPanel(rt, hum);
  BuildRing(rt);
  BuildStrip(rt);
}

void BuildScene(Scene& scene) {
  BuildWorld(scene);
  AudioSource* hum = BuildSound(scene);
  BuildUi(scene, hum);
}

}  // namespace

void RegisterUiDemoScene() {
  if (!SceneManager::IsRegistered("ui_demo")) SceneManager::Register("ui_demo", BuildScene);
}
