#pragma once

namespace engine {

/// Registers the render module's types for data files and resources; call once at start-up
/// (the application and the tests do). Components: "SpriteRenderer", "Camera", "Light",
/// "ParticleSystem", "ParticleSystemRenderer". Assets: "Material" (JSON), Texture2D (PNG files,
/// loaded by path with or without ".png"), Sprite (a PNG with an optional sidecar
/// "<path>.json": {"pivot": [x, y], "pixelsPerUnit": 100, "border": [l, b, r, t],
/// "rect": [x, y, w, h], "filter": "point"|"bilinear"}; rect and border in pixels from the
/// bottom-left, pivot normalised in the rect).
void RegisterRenderTypes();

}  // namespace engine
