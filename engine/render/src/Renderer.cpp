/*
 * Manages a renderer's material and property overrides; m_blockVersion rises when the overrides
 * are set.
 */
#include "engine/render/Renderer.h"

#include "engine/core/FieldReader.h"

namespace engine {

Material& Renderer::material() {
  // Copies the shared material on first use, or again once sharedMaterial has been reassigned;
  // otherwise the same copy is returned.
  if (!m_ownMaterial || sharedMaterial != m_ownMaterial) {
    m_ownMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    sharedMaterial = m_ownMaterial;
  }
  return *m_ownMaterial;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  m_block = block;
  ++m_blockVersion;
}

void Renderer::SetPropertyMatrix(std::string_view name, const Matrix4x4& value) {
  // An equal value leaves the version unchanged.
  if (const Matrix4x4* now = m_block.FindMatrix(name); now && *now == value) return;
  m_block.SetMatrix(name, value);
  ++m_blockVersion;
}

void Renderer::Deserialize(const FieldReader& reader) {
  reader.Read("sortingLayerName", sortingLayerName);
  reader.Read("sortingOrder", sortingOrder);
  reader.ReadAsset("material", sharedMaterial);
}

}  // namespace engine
