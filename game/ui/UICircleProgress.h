#pragma once
// A ring filled clockwise from the top by `progress` (0 empty, 1 closed), built as its own mesh of
// `points` segments per full turn; the last segment ends exactly at the progress.

#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

namespace GameUI {

class UICircleProgress : public engine::Graphic {
 public:
  /// Outer radius of the ring's centre line and its width, in UI units.
  float radius = 100.0f;
  float width = 10.0f;
  /// Segments in a full ring; fewer than 3 are taken as 3.
  int points = 100;

  float progress() const { return m_progress; }
  /// Stores the progress and asks for the mesh to be rebuilt.
  void SetProgress(float value);

  /// The ring's mesh in the graphic's local space (what the UI pass draws).
  void BuildMesh(engine::VertexHelper& vh) { OnPopulateMesh(vh); }

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  float m_progress = 0.0f;
};

}  // namespace GameUI
