/*
 * Start fixes the fade timing, records the sprites' alphas and schedules Destruct; Update then
 * scales those recorded alphas by the elapsed game time. Fading and removal are independent, so
 * without fadeSprites the object is still removed on time.
 */
#include "race/ObjectDestructor.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

void ObjectDestructor::Start() {
  if (fadeSprites) {
    // A fade starting at or after the removal would never show, so it is moved to 90 % of the
    // lifetime: with a lifetime of 2, a start of 3 becomes 1.8.
    if (timeToDestruct <= fadeStart)
      fadeStart = std::max(0.0f, 0.9f * timeToDestruct);
    else if (fadeStart < 0.0f)
      fadeStart = 0.0f;
    if (sprites.empty())
      for (auto* s : gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) sprites.emplace_back(s);
    spritesColorAlpha.clear();
    // A sprite that is already gone still gets an entry, which keeps both lists matched by index.
    for (auto& s : sprites) spritesColorAlpha.push_back(s ? s->color.a : 0.0f);
  }
  startTime = engine::Time::time();
  Invoke([this] { Destruct(); }, timeToDestruct);
}

void ObjectDestructor::Update() {
  if (!fadeSprites) return;
  const float elapsed = engine::Time::time() - startTime;
  if (elapsed < fadeStart) return;
  // The fade ends a little before the removal: lifetime 2 and start 1 give a span of 0.9, so alpha
  // reaches 0 at 1.9 s. A zero span gives factor 0 instead of a division by zero.
  const float span = 0.9f * (timeToDestruct - fadeStart);
  // Past 90 % of the way the factor goes negative, which draws the sprite fully transparent.
  const float factor = span > 0.0f ? 1.0f - (elapsed - fadeStart) / span : 0.0f;
  // Alpha is computed from the recorded value, not the current one, so the fade does not compound
  // from frame to frame.
  for (std::size_t i = 0; i < sprites.size() && i < spritesColorAlpha.size(); ++i)
    if (engine::SpriteRenderer* s = sprites[i].get()) s->color.a = factor * spritesColorAlpha[i];
}

void ObjectDestructor::Destruct() { engine::Object::Destroy(&gameObject()); }

void ObjectDestructor::Deserialize(const engine::FieldReader& r) {
  r.ReadEnum("destructionType", destructionType, kDestructionTypesNames);
  r.Read("timeToDestruct", timeToDestruct);
  r.Read("fadeSprites", fadeSprites);
  r.Read("fadeStart", fadeStart);
  r.ForEach("sprites", [&](const engine::FieldReader& e, std::size_t) {
    if (!e.node().is_string()) return;
    engine::GameObject* go = e.ResolveObject(e.node().get<std::string>());
    auto* s = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!s) e.Warn("", "no sprite renderer at this path");
    else sprites.emplace_back(s);
  });
}
