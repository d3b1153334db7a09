/*
 * Cleans, measures and splits point outlines. ConvexPieces uses SignedArea to bring the outline
 * into counter-clockwise order, returns it whole when IsConvex accepts it and it is small enough,
 * and otherwise clips it into triangles. The corner and triangle tests rest on the sign of Cross,
 * so they hold only for that order.
 */
#include "PolygonGeometry.h"

#include <algorithm>

namespace engine::geometry {

namespace {

// Twice the signed area of the triangle o, a, b, positive for a left turn: (0,0), (1,0), (0,1)
// gives 1, and swapping the last two gives -1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  // Inclusive, so a vertex touching the ear's border blocks it too.
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

std::vector<Vector2> WeldPoints(std::span<const Vector2> points, float minDistance, bool closed) {
  std::vector<Vector2> out;
  out.reserve(points.size());
  const float min2 = minDistance * minDistance;
  for (Vector2 p : points)
    if (out.empty() || (p - out.back()).sqrMagnitude() > min2) out.push_back(p);
  // Trimmed from the end, so the first point stays put; the size test keeps one point even when
  // all of them coincide.
  if (closed)
    while (out.size() > 1 && (out.back() - out.front()).sqrMagnitude() <= min2) out.pop_back();
  return out;
}

float SignedArea(std::span<const Vector2> polygon) {
  // Summed in double, since the products nearly cancel for a small outline far from the origin.
  double twice = 0.0;
  for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
    Vector2 a = polygon[i], b = polygon[(i + 1) % n];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(twice * 0.5);
}

bool IsConvex(std::span<const Vector2> polygon) {
  const std::size_t n = polygon.size();
  if (n < 3) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]) < 0.0f) return false;
  return true;
}

std::vector<std::vector<Vector2>> ConvexPieces(std::vector<Vector2> polygon, std::size_t maxVertices) {
  std::vector<std::vector<Vector2>> pieces;
  if (polygon.size() < 3) return pieces;
  const float area = SignedArea(polygon);
  if (area == 0.0f) return pieces;
  if (area < 0.0f) std::reverse(polygon.begin(), polygon.end());
  if (polygon.size() <= maxVertices && IsConvex(polygon)) {
    pieces.push_back(std::move(polygon));
    return pieces;
  }

  // Ear clipping: cut off a convex corner whose triangle holds no other point, until three remain.
  std::vector<Vector2> v = std::move(polygon);
  while (v.size() > 3) {
    const std::size_t n = v.size();
    bool cut = false;
    for (std::size_t i = 0; i < n && !cut; ++i) {
      // Adding n before taking 1 keeps the unsigned index from wrapping below zero at i = 0.
      const Vector2 a = v[(i + n - 1) % n], b = v[i], c = v[(i + 1) % n];
      const float turn = Cross(a, b, c);
      if (turn == 0.0f) {  // a straight corner adds nothing
        // Erasing shifts the indices, so the scan stops and the outer loop starts over with the
        // new size.
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        cut = true;
        break;
      }
      if (turn < 0.0f) continue;
      bool blocked = false;
      for (std::size_t j = 0; j < n && !blocked; ++j) {
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
        // A point equal to a corner would count as inside in the inclusive test and block the ear.
        if (v[j] == a || v[j] == b || v[j] == c) continue;
        blocked = InTriangle(v[j], a, b, c);
      }
      if (blocked) continue;
      pieces.push_back({a, b, c});
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    // Triangles already cut are dropped too, so the caller gets no half-covered outline.
    if (!cut) return {};  // no ear: the outline crosses itself
  }
  if (Cross(v[0], v[1], v[2]) > 0.0f) pieces.push_back(v);
  return pieces;
}

}  // namespace engine::geometry
