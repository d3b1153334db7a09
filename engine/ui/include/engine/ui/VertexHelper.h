#pragma once
// The mesh a graphic builds in OnPopulateMesh: vertices in the graphic's local space (UI units,
// y up, around its pivot) and triangles by vertex index.

#include <cstddef>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

struct UIVertex {
  Vector3 position;
  Color color = Color::white();
  /// Normalised texture coordinates, (0, 0) at the texture's bottom-left.
  Vector2 uv0;
};

class VertexHelper {
 public:
  void Clear() {
    m_vertices.clear();
    m_indices.clear();
  }
  int currentVertCount() const { return static_cast<int>(m_vertices.size()); }
  int currentIndexCount() const { return static_cast<int>(m_indices.size()); }

  void AddVert(Vector3 position, Color color, Vector2 uv0 = {}) { m_vertices.push_back({position, color, uv0}); }
  void AddVert(const UIVertex& v) { m_vertices.push_back(v); }
  /// Indices into the vertices added so far; a triangle naming a missing vertex is dropped when drawn.
  void AddTriangle(int i0, int i1, int i2) {
    m_indices.push_back(i0);
    m_indices.push_back(i1);
    m_indices.push_back(i2);
  }
  /// Four vertices as two triangles (0, 1, 2) and (2, 3, 0).
  void AddUIVertexQuad(const UIVertex (&quad)[4]) {
    const int start = currentVertCount();
    for (const UIVertex& v : quad) AddVert(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
  }

  const std::vector<UIVertex>& vertices() const { return m_vertices; }
  const std::vector<int>& indices() const { return m_indices; }
  UIVertex& vertex(std::size_t i) { return m_vertices[i]; }

 private:
  std::vector<UIVertex> m_vertices;
  std::vector<int> m_indices;
};

}  // namespace engine
