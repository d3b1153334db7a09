/*
 * Connects the render types to the engine: component and asset types go to the TypeRegistry, and
 * textures and sprites get loaders in Resources. Sprite::Load() asks the current engine's
 * Resources, which reach LoadSprite(); that in turn loads the texture through Resources and
 * LoadTexture(). LoadTexture() reads just the PNG header for the size and leaves the pixels to a
 * deferred callback. An optional JSON file beside the picture adjusts the sprite, and bad entries
 * in it are skipped with a warning rather than failing the load.
 */
#include "engine/render/RenderTypes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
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
  // "ui/icon.png" becomes "ui/icon", and a path without the ending passes unchanged, so callers
  // may use either form. The length test leaves a bare ".png" as it is.
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0 ? path.substr(0, path.size() - 4) : path;
}

// The size a PNG file declares (its IHDR chunk), read without decoding the pixels; nullopt when
// the file is not a PNG or declares a size outside what textures take.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
  std::uint8_t head[24] = {};
  std::ifstream in(file, std::ios::binary);
  // 24 bytes cover the 8-byte signature, the chunk length and type at 8 and 12, and the width and
  // height at 16 and 20. A shorter file fails the read.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), head) || std::string(head + 12, head + 16) != "IHDR")
    return std::nullopt;
  // PNG stores numbers with the high byte first: bytes 0, 0, 1, 0 give 256. Building the value by
  // shifts works on hosts of either byte order.
  auto be32 = [&](int at) {
    return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) | (std::uint32_t(head[at + 2]) << 8) |
           std::uint32_t(head[at + 3]);
  };
  const std::uint32_t w = be32(16), h = be32(20);
  // Compared while still unsigned, so a value too big for int is rejected before the casts below.
  if (w == 0 || h == 0 || w > std::uint32_t(Texture2D::kMaxSize) || h > std::uint32_t(Texture2D::kMaxSize))
    return std::nullopt;
  return std::pair{int(w), int(h)};
}

// A picture is decoded on its first use (usually its first draw), not when a scene is built, and
// lets its pixels go once the backend holds its copies; each use after that reads the file again.
std::shared_ptr<Object> LoadTexture(Resources& resources, const std::string& path) {
  const std::string file = WithoutPng(path) + ".png";
  auto found = resources.Resolve(file);
  if (!found) {
    Log::Error("Texture not found: " + file);
    return nullptr;
  }
  auto size = PngSize(*found);
  if (!size) {
    Log::Error("Texture is not a readable PNG: " + file);
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>();
  // Without a slash find_last_of() returns npos, and npos + 1 wraps to 0, so the whole name is
  // kept. The texture's name keeps its ".png", while a sprite's name drops it.
  texture->SetName(file.substr(file.find_last_of('/') + 1));
  // The callback runs after this function has returned, so it captures the resolved path and the
  // name by value. If decoding fails it logs the error and returns no pixels, as Decode() empties
  // the image on failure.
  texture->Defer(size->first, size->second, [found = *found, file]() -> std::vector<Color32> {
    std::ifstream in(found, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PngCodec::Image image = PngCodec::Decode(bytes, PngCodec::RowOrder::BottomFirst);
    if (!image.ok()) Log::Error("Texture " + file + " cannot be decoded: " + image.error);
    return std::move(image.pixels);
  });
  return texture;
}

// Reads [a, b, ...] of `n` numbers; false (with a warning naming the file) when malformed.
bool ReadNumbers(const nlohmann::json& j, const char* key, std::size_t n, float* out, const std::string& file) {
  // A missing key is normal and gives no warning, so the caller keeps its default.
  if (!j.contains(key)) return false;
  const auto& v = j[key];
  bool ok = v.is_array() && v.size() == n;
  // The whole array is checked before the first write, so out is untouched on failure. Testing ok
  // first stops the loop from indexing a value that is not an array.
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
  // These defaults stand unless the sidecar replaces them: the whole texture, a centred pivot, 100
  // pixels per unit and an empty border.
  Rect rect = texture->rect();
  Vector2 pivot{0.5f, 0.5f};
  float ppu = 100.0f;
  SpriteBorder border;
  const std::string sidecar = base + ".json";
  if (resources.Exists(sidecar)) {
    auto j = resources.LoadJson(sidecar);
    if (j && j->is_object()) {
      // One buffer serves the three reads, which is sound because it is used only after a read
      // succeeds; 4 is the largest count requested.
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
          // The filter is set on the texture, not on the sprite, so it applies wherever this
          // texture object is used.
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
  // Passes through Resources rather than calling LoadSprite() directly, so the registered Keep
  // policy applies.
  return engine->resources().Load<Sprite>(path);
}

// Needed before sprites or textures are loaded; LoadSprite() itself relies on the Texture2D loader
// registered here.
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
