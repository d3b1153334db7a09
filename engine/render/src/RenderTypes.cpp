#include "engine/render/RenderTypes.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

std::string WithoutPng(const std::string& path) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0 ? path.substr(0, path.size() - 4) : path;
}

std::shared_ptr<Object> LoadTexture(Resources& resources, const std::string& path) {
  const std::string file = WithoutPng(path) + ".png";
  auto bytes = resources.LoadBytes(file);
  if (!bytes) {
    Log::Error("Texture not found: " + file);
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>();
  if (!texture->LoadImage(*bytes)) {
    Log::Error("Texture is not a readable PNG: " + file);
    return nullptr;
  }
  texture->SetName(file.substr(file.find_last_of('/') + 1));
  // Once a backend holds its copies the pixels may go; a later pixel access reads the file again.
  if (auto found = resources.Resolve(file)) {
    texture->SetRedecoder([found = *found]() -> std::vector<Color32> {
      std::ifstream in(found, std::ios::binary);
      const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      PngCodec::Image image = PngCodec::Decode(bytes, PngCodec::RowOrder::BottomFirst);
      if (!image.ok()) Log::Error("Texture " + found.filename().string() + " cannot be read again: " + image.error);
      return std::move(image.pixels);
    });
  }
  return texture;
}

// Reads [a, b, ...] of `n` numbers; false (with a warning naming the file) when malformed.
bool ReadNumbers(const nlohmann::json& j, const char* key, std::size_t n, float* out, const std::string& file) {
  if (!j.contains(key)) return false;
  const auto& v = j[key];
  bool ok = v.is_array() && v.size() == n;
  for (std::size_t i = 0; ok && i < n; ++i) ok = v[i].is_number();
  if (!ok) {
    Log::Warning(file + ": \"" + key + "\" skipped, expected " + std::to_string(n) + " numbers");
    return false;
  }
  for (std::size_t i = 0; i < n; ++i) out[i] = v[i].get<float>();
  return true;
}

std::shared_ptr<Object> LoadSprite(Resources& resources, const std::string& path) {
  const std::string base = WithoutPng(path);
  auto texture = resources.Load<Texture2D>(base + ".png");
  if (!texture) return nullptr;
  Rect rect = texture->rect();
  Vector2 pivot{0.5f, 0.5f};
  float ppu = 100.0f;
  SpriteBorder border;
  const std::string sidecar = base + ".json";
  if (resources.Exists(sidecar)) {
    auto j = resources.LoadJson(sidecar);
    if (j && j->is_object()) {
      float v[4];
      if (ReadNumbers(*j, "pivot", 2, v, sidecar)) pivot = {v[0], v[1]};
      if (ReadNumbers(*j, "rect", 4, v, sidecar)) rect = {v[0], v[1], v[2], v[3]};
      if (ReadNumbers(*j, "border", 4, v, sidecar)) border = {v[0], v[1], v[2], v[3]};
      if (j->contains("pixelsPerUnit")) {
        const auto& p = (*j)["pixelsPerUnit"];
        if (p.is_number() && p.get<float>() > 0.0f) {
          ppu = p.get<float>();
        } else {
          Log::Warning(sidecar + ": \"pixelsPerUnit\" skipped, expected a positive number");
        }
      }
      if (j->contains("filter")) {
        const auto& f = (*j)["filter"];
        if (f == "point") {
          texture->filterMode = FilterMode::Point;
        } else if (f == "bilinear") {
          texture->filterMode = FilterMode::Bilinear;
        } else {
          Log::Warning(sidecar + ": \"filter\" skipped, expected \"point\" or \"bilinear\"");
        }
      }
    } else if (j) {
      Log::Warning(sidecar + ": expected a JSON object; sprite defaults used");
    }
  }
  auto sprite = Sprite::Create(texture, rect, pivot, ppu, border);
  sprite->SetName(base.substr(base.find_last_of('/') + 1));
  return sprite;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
  Engine* engine = Engine::TryCurrent();
  if (!engine) {
    Log::Error("Sprite.Load needs an engine: " + path);
    return nullptr;
  }
  return engine->resources().Load<Sprite>(path);
}

void RegisterRenderTypes() {
  TypeRegistry::AddComponent<SpriteRenderer>("SpriteRenderer");
  TypeRegistry::AddComponent<Camera>("Camera");
  TypeRegistry::AddComponent<Light>("Light");
  TypeRegistry::AddComponent<ParticleSystem>("ParticleSystem");
  TypeRegistry::AddComponent<ParticleSystemRenderer>("ParticleSystemRenderer");
  TypeRegistry::AddAsset<Material>("Material");
  // Pictures are the heavy assets: decoded on first use, one copy per file, let go with the
  // last scene that shows them.
  Resources::RegisterLoader<Texture2D>(LoadTexture, Resources::Keep::WhileUsed);
  Resources::RegisterLoader<Sprite>(LoadSprite, Resources::Keep::WhileUsed);
}

}  // namespace engine
