#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

/// Draws one stretch of a ground profile: the fill texture tiled from the profile down to the
/// ground's depth, and the road band (cap) along its top edge, both tiling with world x so pieces
/// join without seams. Textures are the materials' "_MainTex", tinted by their "_Color" and the
/// scene light.
class TerrainPieceRenderer : public engine::Renderer {
 public:
  std::shared_ptr<engine::Material> fillMaterial;
  /// Null: no cap.
  std::shared_ptr<engine::Material> capMaterial;
  /// World units the cap's rolling line sits above the profile.
  float capOffset = 0.0f;
  /// World size of one fill tile and one cap tile (the cap's height spans the whole picture);
  /// the rolling line's share of the cap height from its bottom.
  float fillTileSize = 2.56f;
  engine::Vector2 capTileSize{5.12f, 1.02f};
  float capRollingLine = 0.39216f;

  /// `profile`: points relative to this object, ascending in x; `depth`: how far below the lowest
  /// point the fill reaches.
  void SetProfile(std::vector<engine::Vector2> profile, float depth);

  engine::Bounds bounds() const override;
  void Render(engine::SceneView& view) override;

 private:
  void DrawFill(engine::SceneView& view);
  void DrawCap(engine::SceneView& view);

  std::vector<engine::Vector2> m_profile;
  float m_bottom = 0.0f;
  std::vector<engine::Vertex2D> m_vertices;
  std::vector<int> m_indices;
};
