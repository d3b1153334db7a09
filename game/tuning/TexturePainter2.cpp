/*
 * Paints decals and flat fills into a panel's texture under the first touch, with undo and redo.
 * SetPaintableObject binds a panel and copies its texture into working pixels. Update turns the
 * touch into texture coordinates, StampAlong fills the gap since the last stamp, and PaintDecal
 * blends into the working pixels and uploads the changed rows. The working pixels must match the
 * texture, so its version is noted after each upload and compared before a stamp. Both history
 * stacks hold whole-panel snapshots, and Restore moves an entry from one to the other.
 */
#include "tuning/TexturePainter2.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tuning/DecalStamp.h"
#include "tuning/PaintableObject.h"

namespace {

using engine::Color32;

// Stamps along a stroke sit at most this share of the decal's smaller side apart, so the stroke
// reads as one line.
constexpr float kStrokeSpacing = 0.25f;
// A bound on the stamps of one frame, however far the finger jumped.
constexpr int kMaxStrokeStamps = 256;

// The first touch in screen pixels, (-1, -1) when nothing touches.
engine::Vector2 TouchPosition() {
  if (engine::Input::touchCount() <= 0) return {-1.0f, -1.0f};
  return engine::Input::GetTouch(0).position;
}

// Uses the same rounding as the decal blend, so fills and stamps agree on a colour's bytes.
Color32 ToBytes(const engine::Color& c) {
  using B = PreparedDecal;
  return {B::ToByte(c.r), B::ToByte(c.g), B::ToByte(c.b), B::ToByte(c.a)};
}

}  // namespace

void TexturePainter2::SetUndoLimit(int limit) {
  // PushSnapshot erases the oldest entry once the limit is reached; a limit of 0 would make it
  // erase from an empty stack.
  if (limit < 1) {
    engine::Log::Warning("TexturePainter2: undo limit " + std::to_string(limit) + " is below 1; using 1");
    limit = 1;
  }
  m_undoLimit = limit;
}

void TexturePainter2::Deserialize(const engine::FieldReader& r) {
  r.ReadComponent("paintableObject", paintableObject);
  r.ReadAsset("decal", decal);
  r.Read("constant", constant);
  r.Read("intensity", intensity);
  r.Read("color", color);
  r.Read("frequency", frequency);
  // Read through a local so that the stored value also passes the check in SetUndoLimit.
  int limit = m_undoLimit;
  r.Read("undoLimit", limit);
  SetUndoLimit(limit);
}

void TexturePainter2::Start() {
  // The decal goes first because SetPaintableObject refuses a panel while there is none.
  if (decal) SetDecal(decal);
  if (paintableObject) SetPaintableObject(paintableObject.get());
}

void TexturePainter2::SetDecal(std::shared_ptr<engine::Texture2D> newDecal) {
  decal = std::move(newDecal);
  m_prepared = PreparedDecal{};  // a new picture of the same size must be worked out again
  if (!decal) {
    m_decalPixels.clear();
    m_decalWidth = m_decalHeight = 0;
    return;
  }
  m_decalPixels = decal->GetPixels32();
  m_decalWidth = decal->width();
  m_decalHeight = decal->height();
}

void TexturePainter2::SetPaintableObject(PaintableObject* obj) {
  if (!obj) {
    // Without a texture, Update, PaintDecal and FillColor all do nothing, so this alone switches
    // painting off.
    m_texture.reset();
    return;
  }
  if (!decal) {
    engine::Log::Error("TexturePainter2: a panel was chosen before any decal; painting stays off");
    m_texture.reset();
    return;
  }
  engine::SpriteRenderer* renderer = obj->spriteRenderer();
  std::shared_ptr<engine::Sprite> sprite = renderer ? renderer->sprite : nullptr;
  if (!sprite || !sprite->texture()) {
    engine::Log::Error("TexturePainter2: panel \"" + obj->gameObject().name() + "\" has no sprite to paint on");
    m_texture.reset();
    return;
  }
  paintableObject = obj;
  m_sprite = std::move(sprite);
  bool needsFill = true;
  if (obj->texture()) {
    m_texture = obj->texture();
    // A texture already on show keeps its picture. One that is hidden is filled with the panel's
    // colour below, so painting starts from what the player sees.
    needsFill = !obj->paintedTexture();
  } else {
    const engine::Texture2D& base = *m_sprite->texture();
    m_texture = std::make_shared<engine::Texture2D>(base.width(), base.height());
    // Republished with every stamp: smaller copies would be made again each time for nothing.
    m_texture->useMipMaps = false;
    obj->SetTexture(m_texture);
  }
  m_texturePixels = m_texture->GetPixels32();
  m_textureVersion = m_texture->version();
  SetDecal(decal);
  // This fill makes no history entry, but it does mark the panel as painted.
  if (needsFill) InternalFillColor(obj->color());
}

void TexturePainter2::Update() {
  if (!paintEnabled || !m_texture || !paintableObject) {
    // Ends the stroke: the next stamp that lands opens a new undo step and is not joined to the
    // old position.
    m_painting = false;
    m_lastStamp.reset();
    return;
  }
  // Time is added only on waiting frames. With frequency 0.05 and frames of 0.02, three frames
  // wait (0.02, 0.04, 0.06) and the fourth may stamp.
  if (m_lastPaintTime < frequency) {
    m_lastPaintTime += engine::Time::deltaTime();
    return;
  }
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector2 touch = TouchPosition();
  engine::Vector3 world = camera->ScreenToWorldPoint({touch.x, touch.y, 0.0f});
  // Without constant, a stroke is a single stamp until painting is switched off and on again.
  if (!constant && m_painting) return;
  world.z = 0.0f;
  const engine::Vector3 local = paintableObject->transform().InverseTransformPoint(world);
  const float ppu = m_sprite->pixelsPerUnit();
  // Local units become a share of the texture, with the panel's origin at its middle: 200 pixels
  // at 100 per unit are 2 units wide, so local x 0.5 gives u = 0.75.
  const float u = local.x / (float(m_texture->width()) / ppu) + 0.5f;
  const float v = local.y / (float(m_texture->height()) / ppu) + 0.5f;
  StampAlong({u, v});
  m_lastPaintTime = 0.0f;
}

void TexturePainter2::StampAlong(engine::Vector2 position) {
  if (m_painting && m_lastStamp && m_decalWidth > 0 && m_decalHeight > 0) {
    const engine::Vector2 from = *m_lastStamp;
    const float dx = (position.x - from.x) * float(m_texture->width());
    const float dy = (position.y - from.y) * float(m_texture->height());
    // A 64 x 32 decal gives a spacing of 8 pixels, so a move of 40 pixels makes 5 steps: four
    // stamps in the loop and the last at the touch itself. The minimum of 1 keeps tiny decals from
    // stamping more than once per pixel.
    const float spacing = std::max(1.0f, float(std::min(m_decalWidth, m_decalHeight)) * kStrokeSpacing);
    const float steps = std::ceil(std::sqrt(dx * dx + dy * dy) / spacing);
    // Compared as a float before the cast, since a huge distance would not fit an int.
    const int count = steps < float(kMaxStrokeStamps) ? int(steps) : kMaxStrokeStamps;
    for (int k = 1; k < count; ++k) {
      const float t = float(k) / float(count);
      PaintDecal({from.x + (position.x - from.x) * t, from.y + (position.y - from.y) * t});
    }
  }
  PaintDecal(position);
  m_lastStamp = position;
}

void TexturePainter2::PaintDecal(engine::Vector2 position) {
  if (!m_texture || !paintableObject || m_decalPixels.empty()) return;
  const int width = m_texture->width(), height = m_texture->height();
  // Someone else changed the texture (a decoded record): work on what it holds now.
  if (m_texture->version() != m_textureVersion) {
    m_texturePixels = m_texture->GetPixels32();
    m_textureVersion = m_texture->version();
  }
  const auto stamp = DecalStamp::Clip(position.x, position.y, width, height, m_decalWidth, m_decalHeight);
  // Leaving before the snapshot means a touch beside the panel neither starts a stroke nor clears
  // the redo history.
  if (!stamp) return;
  // Only the first stamp of a stroke takes a snapshot, so one undo removes the whole stroke. It is
  // taken before the panel is marked as painted, so undo can bring back the plain colour.
  if (!m_painting) {
    PushSnapshot(m_undoCollection);
    m_redoCollection.clear();
    paintableObject->SetPaintedTexture(true);
    m_painting = true;
  }
  if (!m_prepared.PreparedFor(m_decalWidth, m_decalHeight, color, intensity))
    m_prepared.Prepare(m_decalPixels, m_decalWidth, m_decalHeight, color, intensity);
  // Row by row in the working pixels, each row then copied into the texture: only the stamp's
  // rectangle is read, blended, written and uploaded.
  for (int row = 0; row < stamp->height; ++row) {
    const int y = stamp->destY + row;
    Color32* start = m_texturePixels.data() + std::size_t(y) * std::size_t(width) + std::size_t(stamp->destX);
    const std::span<Color32> pixels(start, std::size_t(stamp->width));
    m_prepared.BlendRow(pixels, stamp->srcX, stamp->srcY + row);
    m_texture->SetPixels32(stamp->destX, y, stamp->width, 1, pixels);
  }
  // One upload covers all rows. The version is noted afterwards, otherwise the next stamp would
  // take this change for someone else's and read the whole texture again.
  m_texture->Apply();
  m_textureVersion = m_texture->version();
}

void TexturePainter2::FillColor(const engine::Color& fill) {
  if (!m_texture || !paintableObject) return;
  PushSnapshot(m_undoCollection);
  m_redoCollection.clear();
  InternalFillColor(fill);
}

// Shared by FillColor, which records history first, and SetPaintableObject, which does not. Both
// make sure a texture and a panel are set.
void TexturePainter2::InternalFillColor(const engine::Color& fill) {
  paintableObject->SetPaintedTexture(true);
  std::fill(m_texturePixels.begin(), m_texturePixels.end(), ToBytes(fill));
  UploadAll();
}

void TexturePainter2::UploadAll() {
  m_texture->SetPixels32(m_texturePixels);
  m_texture->Apply();
  m_textureVersion = m_texture->version();
}

void TexturePainter2::PushSnapshot(std::vector<DirtyData>& stack) {
  // The oldest entry goes first: at a limit of 3, a fourth push leaves the second, third and new
  // ones.
  if (int(stack.size()) >= m_undoLimit) stack.erase(stack.begin());
  stack.emplace_back(paintableObject, paintableObject->paintedTexture(), m_texturePixels);
}

PaintableObject* TexturePainter2::Restore(std::vector<DirtyData>& from, std::vector<DirtyData>& to,
                                          bool& paintedTexture) {
  paintedTexture = false;
  if (from.empty() || !from.back().paintableObject) return nullptr;
  PaintableObject* panel = from.back().paintableObject.get();
  // The entry may belong to another panel than the current one, so the painter moves there first
  // and the working pixels become that panel's.
  SetPaintableObject(panel);
  if (!m_texture) return nullptr;  // logged by SetPaintableObject; the entry stays for a later try
  // The pixels are put back as one block, so the counts must be equal.
  if (m_texturePixels.size() != from.back().pixels.size()) {
    engine::Log::Error("TexturePainter2: a history entry of panel \"" + panel->gameObject().name() +
                       "\" no longer fits its texture; it is dropped");
    from.pop_back();
    return nullptr;
  }
  // Saves the present pixels on the opposite stack before they are overwritten, which lets Undo
  // and Redo share this code with the stacks swapped.
  PushSnapshot(to);
  // Moved out before pop_back destroys the element, which also avoids copying the pixels.
  DirtyData entry = std::move(from.back());
  from.pop_back();
  panel->SetPaintedTexture(entry.paintedTexture);
  m_texturePixels = std::move(entry.pixels);
  UploadAll();
  paintedTexture = entry.paintedTexture;
  return panel;
}

PaintableObject* TexturePainter2::Undo(bool& paintedTexture) {
  return Restore(m_undoCollection, m_redoCollection, paintedTexture);
}

PaintableObject* TexturePainter2::Undo() {
  bool unused = false;
  return Undo(unused);
}

PaintableObject* TexturePainter2::Redo(bool& paintedTexture) {
  return Restore(m_redoCollection, m_undoCollection, paintedTexture);
}

PaintableObject* TexturePainter2::Redo() {
  bool unused = false;
  return Redo(unused);
}

void TexturePainter2::RemoveDirtyData(const engine::Ref<PaintableObject>& obj) {
  const PaintableObject* target = obj.get();
  // Compares the panels themselves; an empty handle matches entries whose own handle is empty.
  auto belongs = [target](const DirtyData& d) { return d.paintableObject.get() == target; };
  std::erase_if(m_undoCollection, belongs);
  std::erase_if(m_redoCollection, belongs);
}
