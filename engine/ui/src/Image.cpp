/*
 * Draws a sprite, or a flat color when there is no texture, inside the element's rect. Draw sends
 * filled images through Graphic::Draw, which calls back into OnPopulateMesh for the partial quad
 * or pie; the other types go straight to the 2D drawing calls. The mesh shapes are built in 0 to 1
 * coordinates over the rect, and UvAt maps the same coordinates to the sprite's part of the
 * texture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"
#include "engine/core/Units.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

namespace {

// Where a ray from the centre of the unit square at `degrees` (counter-clockwise from +x) leaves it.
Vector2 SquareEdgePoint(float degrees) {
  const float r = Units::DegreesToRadians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  // Dividing by the larger component stretches the ray to the nearest side. At 45 degrees both are
  // about 0.707, so t is 0.707 and the point is the corner (1, 1).
  const float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
  return {0.5f + c * t, 0.5f + s * t};
}

float PositiveModulo(float v, float m) {
  float r = std::fmod(v, m);
  // fmod keeps the sign of v, so -45 modulo 360 needs 360 added to become 315.
  return r < 0.0f ? r + m : r;
}

}  // namespace

float Image::PixelsPerCanvasUnit() const {
  float reference = 100.0f;
  if (const Canvas* c = canvas()) reference = c->referencePixelsPerUnit;
  const float ppu = activeSprite() ? activeSprite()->pixelsPerUnit() : 100.0f;
  // A sprite with 200 pixels per unit on a canvas with reference 100 gives 2, and Draw then scales
  // the slice borders by 1 / 2.
  const float k = ppu / std::max(reference, 1e-6f) * pixelsPerUnitMultiplier;
  // Zero or negative results become 1, since Draw divides by this value.
  return k > 1e-6f ? k : 1.0f;
}

Vector2 Image::nativeSize() const {
  const Sprite* sp = activeSprite().get();
  if (!sp) return {};
  const float reference = canvas() ? canvas()->referencePixelsPerUnit : 100.0f;
  // A sprite 64 pixels wide with 200 pixels per unit and reference 100 comes out 32 canvas units
  // wide.
  return sp->rect().size() * (reference / sp->pixelsPerUnit());
}

void Image::SetNativeSize() {
  if (!activeSprite()) return;
  RectTransform& rt = rectTransform();
  // The anchors are brought together first, so the size delta stands for the size itself and not
  // for a difference from the parent's.
  rt.SetAnchorMax(rt.anchorMin());
  rt.SetSizeDelta(nativeSize());
}

const Texture2D* Image::mainTexture() const { return activeSprite() ? activeSprite()->texture().get() : nullptr; }

Rect Image::AspectRect(const Rect& r) const {
  const Sprite* sp = activeSprite().get();
  if (!sp || sp->rect().width <= 0.0f || sp->rect().height <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
  const float aspect = sp->rect().width / sp->rect().height;
  const RectTransform* rt = GetComponent<RectTransform>();
  const Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
  Rect out = r;
  // The rect is wider than the sprite, so the width shrinks and the pivot shares out the spare
  // room: a square sprite in a 200 by 100 rect becomes 100 wide and moves right by 50 with pivot
  // 0.5.
  if (r.width / r.height > aspect) {
    out.width = r.height * aspect;
    out.x += (r.width - out.width) * pivot.x;
  } else {
    out.height = r.width / aspect;
    out.y += (r.height - out.height) * pivot.y;
  }
  return out;
}

Vector2 Image::UvAt(Vector2 n) const {
  const Sprite* sp = activeSprite().get();
  const Texture2D* tex = sp ? sp->texture().get() : nullptr;
  // Without a usable texture the 0 to 1 position itself serves as the coordinate.
  if (!tex || tex->width() <= 0 || tex->height() <= 0) return n;
  const Rect& sr = sp->rect();
  return {(sr.x + n.x * sr.width) / float(tex->width()), (sr.y + n.y * sr.height) / float(tex->height())};
}

void Image::Draw(UIDrawContext& context) {
  const Rect r = rectTransform().rect();
  // Includes the color for the direct calls below. The mesh path doesn't use this tint, as its
  // vertices already carry the color.
  const Color tint = color * DrawColor(context);
  const Affine2D xf = context.LocalDownToScreen(transform());
  const Sprite* sp = activeSprite().get();
  const bool hasTexture = sp && sp->texture();
  if (type == Type::Filled) {
    // A pie has a handful of vertices: rebuilding it every frame is cheaper than watching the fields.
    SetVerticesDirty();
    Graphic::Draw(context);
    return;
  }
  if (!hasTexture) {
    context.draw().FillRect(UIDrawContext::FlipRect(r), tint, xf);
    return;
  }
  if (type == Type::Sliced && !sp->border().empty()) {
    context.draw().DrawNineSlice(*sp->texture(), sp->rect(), sp->border(), UIDrawContext::FlipRect(r), tint, xf,
                                 1.0f / PixelsPerCanvasUnit(), fillCenter);
    return;
  }
  // Sliced images without a border end up here too. Those with a border returned above and so
  // ignore preserveAspect.
  const Rect shown = preserveAspect ? AspectRect(r) : r;
  context.draw().DrawSprite(*sp, UIDrawContext::FlipRect(shown), tint, xf);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  Rect r = rectTransform().rect();
  if (preserveAspect) r = AspectRect(r);
  const float amount = Mathf::Clamp01(fillAmount);
  // Leaves the mesh empty, so nothing of the image shows.
  if (amount <= 0.0f) return;
  if (type != Type::Filled) {
    FillLinear(vh, r, 1.0f);
    return;
  }
  if (fillMethod == FillMethod::Radial360)
    FillRadial(vh, r, amount);
  else
    FillLinear(vh, r, amount);
}

void Image::FillLinear(VertexHelper& vh, const Rect& r, float amount) const {
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  if (type == Type::Filled && fillMethod == FillMethod::Horizontal) {
    // Origin 1 fills from the far side: an amount of 0.25 keeps u from 0.75 to 1. Position and
    // texture are cut alike, so the picture is uncovered rather than squeezed.
    if (fillOrigin == 1)
      u0 = 1.0f - amount;
    else
      u1 = amount;
  } else if (type == Type::Filled && fillMethod == FillMethod::Vertical) {
    if (fillOrigin == 1)
      v0 = 1.0f - amount;
    else
      v1 = amount;
  }
  auto at = [&](float u, float v) {
    return UIVertex{{r.x + u * r.width, r.y + v * r.height, 0.0f}, color, UvAt({u, v})};
  };
  const UIVertex quad[4] = {at(u0, v0), at(u0, v1), at(u1, v1), at(u1, v0)};
  vh.AddUIVertexQuad(quad);
}

void Image::FillRadial(VertexHelper& vh, const Rect& r, float amount) const {
  // Origins point down, right, up and left; clockwise turns with decreasing angle (y is up).
  static constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
  const float dir = fillClockwise ? -1.0f : 1.0f;
  const float sweep = 360.0f * amount;

  // The pie's outline runs along the square's edges: the start and end rays plus every corner
  // passed in between, so each fan triangle lies on one edge and the shape is exact.
  std::vector<float> offsets{0.0f};
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Angle from the start ray to the corner, measured in the turning direction. Clockwise from
    // 90, the corner at 45 lies 45 away and the one at 135 lies 315 away.
    const float d = PositiveModulo(dir > 0 ? corner - start : start - corner, 360.0f);
    // Strict bounds keep a corner that falls on the start or end ray from being added twice.
    if (d > 0.0f && d < sweep) offsets.push_back(d);
  }
  std::sort(offsets.begin(), offsets.end());
  // Stays last without another sort, as the kept corners are all below the sweep. A clockwise
  // quarter from the top has offsets 0, 45 and 90, which make two triangles.
  offsets.push_back(sweep);

  auto vertex = [&](Vector2 n) { return UIVertex{{r.x + n.x * r.width, r.y + n.y * r.height, 0.0f}, color, UvAt(n)}; };
  const int centre = vh.currentVertCount();
  vh.AddVert(vertex({0.5f, 0.5f}));
  for (float d : offsets) vh.AddVert(vertex(SquareEdgePoint(start + dir * d)));
  // Indices count from the centre vertex, because the helper may already hold others.
  for (int i = 1; i < static_cast<int>(offsets.size()); ++i) vh.AddTriangle(centre, centre + i, centre + i + 1);
}

void Image::Deserialize(const FieldReader& reader) {
  Graphic::Deserialize(reader);
  reader.ReadAsset("sprite", sprite);
  // "imageType": a template node's "type" names the component.
  reader.ReadEnum("imageType", type, kTypeNames);
  reader.Read("preserveAspect", preserveAspect);
  reader.Read("fillCenter", fillCenter);
  reader.ReadEnum("fillMethod", fillMethod, kFillMethodNames);
  // Read as a plain number: FillRadial clamps it to 0 to 3, and FillLinear treats anything but 1
  // as the near side.
  reader.Read("fillOrigin", fillOrigin);
  reader.Read("fillAmount", fillAmount);
  reader.Read("fillClockwise", fillClockwise);
  reader.Read("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

}  // namespace engine
