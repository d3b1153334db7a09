#pragma once
// Plane geometry for building Box2D shapes from designer point lists: welding near points,
// orientation, convexity, and splitting a simple polygon into convex pieces.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine::geometry {

/// Drops every point closer than `minDistance` to the last kept one; with `closed` also the last
/// point when it comes back onto the first.
std::vector<Vector2> WeldPoints(std::span<const Vector2> points, float minDistance, bool closed);

/// Area of a closed polygon, positive for counter-clockwise order.
float SignedArea(std::span<const Vector2> polygon);

/// True for a counter-clockwise polygon whose every corner turns left (straight corners allowed).
bool IsConvex(std::span<const Vector2> polygon);

/// Splits a simple polygon (either winding) into convex counter-clockwise pieces of at most
/// `maxVertices` points: the polygon itself when it is convex and small enough, else triangles.
/// Returns no pieces when the polygon is degenerate or crosses itself.
std::vector<std::vector<Vector2>> ConvexPieces(std::vector<Vector2> polygon, std::size_t maxVertices);

}  // namespace engine::geometry
