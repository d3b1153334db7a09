/*
 * Repeatedly replaces listed shader names on the materials of live sprite renderers. Start settles
 * which copy survives, and Update then calls SwapShaders at the set interval, which also catches
 * renderers created later.
 */
#include "ui/InvisibleCarBugfix.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "common/PlayerPrefs.h"
#include "common/PreferenceKeys.h"

namespace GameUI {

void InvisibleCarBugfix::Deserialize(const engine::FieldReader& reader) {
  reader.ForEach("shaderTrades", [&](const engine::FieldReader& r, std::size_t) {
    ShaderTrade& t = shaderTrades.emplace_back();
    r.Read("targetShader", t.targetShader);
    r.Read("fixedShader", t.fixedShader);
  });
  reader.Read("updateInterval", updateInterval);
  reader.Read("startEnabled", startEnabled);
}

void InvisibleCarBugfix::Start() {
  // A copy arriving with a later scene removes its own object and leaves the first one in charge.
  if (instance && instance.get() != this) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  instance = this;
  // The root is kept, so everything else under it survives scene changes too.
  engine::Engine::Current().scenes().DontDestroyOnLoad(transform().root().gameObject());
}

void InvisibleCarBugfix::Update() {
  const float now = engine::Time::time();
  // A copy that Start has marked for removal must not swap in the meantime.
  if (destroyPending() || now < lastUpdateTime + updateInterval) return;
  lastUpdateTime = now;
  SwapShaders();
}

void InvisibleCarBugfix::SwapShaders() {
  for (engine::SpriteRenderer* r : engine::Engine::Current().FindObjectsOfType<engine::SpriteRenderer>()) {
    if (!r->sharedMaterial) continue;
    // The material is shared, so one change reaches its other users. Trades run in list order and
    // can chain: A to B followed by B to C ends at C.
    for (const ShaderTrade& t : shaderTrades)
      if (r->sharedMaterial->shader == t.targetShader) r->sharedMaterial->shader = t.fixedShader;
  }
}

void InvisibleCarBugfix::SetFixEnabled(bool enabled) {
  m_fixEnabled = enabled ? 1 : 0;
  GameSettings::PlayerPrefs::SetInt(GameSettings::PreferenceKeys::kInvisibleCarsBugfixEnabled, m_fixEnabled);
}

}  // namespace GameUI
