#pragma once
// Paints decals (brush tips, decals, stickers) into a car panel's painted texture while the paint
// area is touched, tinted by `color` and weighted by `intensity`, once per touch or every
// `frequency` seconds. It keeps the panel's pixels in memory so a stamp reads, blends, writes and
// uploads only the rectangle under it, and keeps bounded undo and redo stacks of whole-texture
// snapshots across panels; a whole stroke is one undo step. The paint menu drives it.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "tuning/PreparedDecal.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

class PaintableObject;

class TexturePainter2 : public engine::Component {
 public:
  /// One undo or redo entry: a complete copy of a panel's pixels and its painted flag.
  struct DirtyData {
    DirtyData(engine::Ref<PaintableObject> paintableObject, bool paintedTexture, std::vector<engine::Color32> pixels)
        : paintableObject(std::move(paintableObject)), paintedTexture(paintedTexture), pixels(std::move(pixels)) {}

    engine::Ref<PaintableObject> paintableObject;
    bool paintedTexture = false;
    std::vector<engine::Color32> pixels;
  };

  /// The panel being painted (may be preset in data).
  engine::Ref<PaintableObject> paintableObject;
  /// The stamp image (may be preset in data).
  std::shared_ptr<engine::Texture2D> decal;
  /// Stamp every `frequency` seconds while the touch lasts (true) or once per touch (false).
  bool constant = true;
  /// Weight of each stamp, 0..1.
  float intensity = 0.0f;
  /// Tint multiplied into the stamp.
  engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};
  /// Seconds between two stamps.
  float frequency = 0.05f;
  /// True while the paint area is touched (EnablePaint / DisablePaint).
  bool paintEnabled = false;

  /// Most entries each of the undo and redo stacks keeps; at least 1.
  int undoLimit() const { return m_undoLimit; }
  /// Values below 1 are logged and become 1; stacks already longer shrink at their next push.
  void SetUndoLimit(int limit);

  /// Switches painting to `obj`, giving it a texture of its sprite's size on first use and filling
  /// it with the panel's colour while it is unpainted (no undo entry). Null stops painting.
  /// A decal must be set first; without one this is logged and painting stops.
  void SetPaintableObject(PaintableObject* obj);
  /// The stamp image; its pixels are read now. Null clears it.
  void SetDecal(std::shared_ptr<engine::Texture2D> newDecal);
  /// Press and release of the paint area.
  void EnablePaint() { paintEnabled = true; }
  void DisablePaint() { paintEnabled = false; }

  /// Stamps the decal centred at `position` in texture units (0..1 from the left and bottom
  /// edges); the first stamp of a stroke takes the undo snapshot. Off the texture: nothing.
  void PaintDecal(engine::Vector2 position);
  /// Fills the panel with one colour as an undo step (the redo stack is emptied).
  void FillColor(const engine::Color& fill);

  /// Restores the newest snapshot, switching to its panel; returns that panel and its restored
  /// painted flag, or null (flag false) when the stack is empty or its panel is gone.
  PaintableObject* Undo(bool& paintedTexture);
  PaintableObject* Undo();
  PaintableObject* Redo(bool& paintedTexture);
  PaintableObject* Redo();
  /// Drops every entry of `obj` from both stacks, keeping the order of the rest. A panel that is
  /// gone (or null) matches every panel that is gone.
  void RemoveDirtyData(const engine::Ref<PaintableObject>& obj);

  /// The texture being edited; null while painting is off.
  const std::shared_ptr<engine::Texture2D>& texture() const { return m_texture; }
  /// Working copy of the texture's pixels, bottom row first.
  const std::vector<engine::Color32>& texturePixels() const { return m_texturePixels; }
  const std::vector<DirtyData>& undoCollection() const { return m_undoCollection; }
  const std::vector<DirtyData>& redoCollection() const { return m_redoCollection; }
  /// A stroke is in progress (its undo snapshot has been taken).
  bool painting() const { return m_painting; }

  /// Reads "paintableObject" (path), "decal" (texture), "constant", "intensity", "color",
  /// "frequency" and "undoLimit".
  void Deserialize(const engine::FieldReader& reader) override;
  void Start() override;
  void Update() override;

 private:
  // Stamps from the stroke's previous stamp to `position`, close enough that a fast finger
  // leaves no gaps, then at `position`.
  void StampAlong(engine::Vector2 position);
  void InternalFillColor(const engine::Color& fill);
  void PushSnapshot(std::vector<DirtyData>& stack);
  PaintableObject* Restore(std::vector<DirtyData>& from, std::vector<DirtyData>& to, bool& paintedTexture);
  void UploadAll();

  int m_undoLimit = 10;
  std::shared_ptr<engine::Sprite> m_sprite;
  std::shared_ptr<engine::Texture2D> m_texture;
  std::vector<engine::Color32> m_texturePixels;
  // The texture's version when its pixels and m_texturePixels last agreed.
  std::uint64_t m_textureVersion = 0;
  std::vector<engine::Color32> m_decalPixels;
  int m_decalWidth = 0;
  int m_decalHeight = 0;
  float m_lastPaintTime = 0.0f;
  std::vector<DirtyData> m_undoCollection;
  std::vector<DirtyData> m_redoCollection;
  bool m_painting = false;
  // Where the stroke stamped last, in texture units; none before its first stamp.
  std::optional<engine::Vector2> m_lastStamp;
  // The decal worked out for the current colour and intensity; prepared again when they change.
  PreparedDecal m_prepared;
};
