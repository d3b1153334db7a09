#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class SceneView;

/// Anything the render system draws in the scene. Drawing order: sorting layer (by the render
/// system's SortingLayers), then `sortingOrder`, then creation order.
class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  /// May be null: the default sprite look (alpha blend, no extra properties).
  std::shared_ptr<Material> sharedMaterial;

  /// This renderer's own copy of the shared material, made on first use, so changing it
  /// changes no other renderer.
  Material& material();

  /// Copies this renderer's block into `out` (cleared first).
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = m_block; }
  /// Replaces this renderer's block (an empty block removes the overrides).
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  /// Sets one matrix of this renderer's block, keeping its other properties; the version grows
  /// only when the value changes.
  void SetPropertyMatrix(std::string_view name, const Matrix4x4& value);
  bool HasPropertyBlock() const { return !m_block.isEmpty(); }
  const MaterialPropertyBlock& propertyBlock() const { return m_block; }
  /// Grows with every SetPropertyBlock(); renderers cache work on it.
  std::uint64_t propertyBlockVersion() const { return m_blockVersion; }

  /// The blend of the material, alpha without one.
  BlendMode blendMode() const { return sharedMaterial ? sharedMaterial->blendMode : BlendMode::Alpha; }
  /// World-space box of what this renderer draws, for culling and framing.
  virtual Bounds bounds() const = 0;
  /// Draws into the current camera's view; called by the render system in drawing order.
  virtual void Render(SceneView& view) = 0;

  /// Reads "sortingLayerName", "sortingOrder" and "material" (a material asset path).
  void Deserialize(const FieldReader& reader) override;

 private:
  MaterialPropertyBlock m_block;
  std::uint64_t m_blockVersion = 0;
  std::shared_ptr<Material> m_ownMaterial;
};

}  // namespace engine
