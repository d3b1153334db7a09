/*
 * Keeps a rectangle described by anchors, pivot, size delta and anchored position in step with the
 * local position of its Transform. Sync works in both directions: it first takes over a move made
 * directly on the Transform, then writes the position that the layout calls for. The m_pushed
 * fields remember the last write, which is how an outside move is told from its own. Shape setters
 * go through ChangeShape, which also updates the rects below. Sizes are computed on demand in
 * rect() and cached against a global epoch and the Transform's version.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "UIParts.h"

namespace engine {

namespace {

Vector2 LerpUnclamped(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// Grows whenever any rect changes shape (anchors, pivot, size); cached rects compare against it.
std::uint64_t g_rectEpoch = 1;

}  // namespace

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
  return Create(std::move(name), parent ? &parent->transform() : nullptr);
}

// A rect that appears or goes away changes the parent size seen by rects below it, so cached rects
// must be recomputed.
RectTransform::RectTransform() : m_parts(std::make_unique<UIParts>()) { ++g_rectEpoch; }

RectTransform::~RectTransform() { ++g_rectEpoch; }

void RectTransform::Awake() { Sync(); }

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  if (!parent) return nullptr;
  if (parent == m_parentFor) {
    // An empty handle falls through to a new lookup, so a rect added to the same parent later is
    // still found.
    if (RectTransform* cached = m_parentRect.get()) return cached;
  }
  m_parentFor = parent;
  m_parentRect = parent->gameObject().GetComponent<RectTransform>();
  return m_parentRect.get();
}

Rect RectTransform::rect() const {
  // The epoch is shared by all rects because a size depends on the parent's size, and so on up the
  // chain. One shape change anywhere therefore makes every cached rect stale.
  if (m_rectEpoch == g_rectEpoch && m_rectVersion == transform().version()) return m_rectCache;
  Vector2 parentSize;
  if (const RectTransform* p = parentRect()) parentSize = p->rect().size();
  // The anchors' share of the parent plus the size delta: anchors 0 and 1 in a parent 200 wide
  // with a delta of -20 give 180, and a pivot of 0.5 puts the left edge at -90. Without a parent
  // rect the size is the delta alone.
  Vector2 size = Vector2::Scale(m_anchorMax - m_anchorMin, parentSize) + m_sizeDelta;
  m_rectCache = {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
  m_rectEpoch = g_rectEpoch;
  m_rectVersion = transform().version();
  return m_rectCache;
}

// The point, in the parent's local space, from which the anchored position is measured. In a
// parent spanning -100 to 100, anchors 0.25 and 0.75 with a pivot of 0.5 give 0.
Vector2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return {};
  Rect r = p->rect();
  return r.min() + Vector2::Scale(LerpUnclamped(m_anchorMin, m_anchorMax, m_pivot), r.size());
}

void RectTransform::Sync() {
  Transform& t = transform();
  const Vector3 local = t.localPosition();
  const Transform* parent = t.parent();
  const Vector2 reference = AnchorReference();
  if (!m_synced) {
    // A new rect starts at its anchored position (the anchors' point by default), unless its object
    // was already placed before it had a rect.
    if (local.x != 0.0f || local.y != 0.0f) m_anchoredPosition = Vector2(local.x, local.y) - reference;
  } else if (parent != m_pushedParent) {
    // Re-parented: kept in place on the screen, the anchored position follows; otherwise (local
    // values kept) the anchored position stays, as for a new child.
    const Vector3 world = t.position();
    // An unchanged world position means that the local values were recalculated for the new
    // parent, so the anchored position has to be derived from them again.
    if (Vector3::Distance(world, m_pushedWorld) < 1e-3f) m_anchoredPosition = Vector2(local.x, local.y) - reference;
  } else if (local.x != m_pushedLocal.x || local.y != m_pushedLocal.y) {
    // Someone moved the Transform since our last write.
    m_anchoredPosition = Vector2(local.x, local.y) - m_pushedReference;
  }
  // An outside move was measured against the old reference, while the new one is applied here. If
  // the last write was 15 at reference 10 and the Transform now says 25, the anchored position is
  // 15; with the reference now at 20, the result is 35.
  const Vector2 want = reference + m_anchoredPosition;
  if (want.x != local.x || want.y != local.y) t.SetLocalPosition({want.x, want.y, local.z});
  m_pushedLocal = want;
  m_pushedReference = reference;
  m_pushedParent = parent;
  // World position and version are recorded after the write above, so that the write does not look
  // like an outside change next time.
  m_pushedWorld = t.position();
  m_synced = true;
  m_syncedVersion = t.version();
  m_syncedEpoch = g_rectEpoch;
}

void RectTransform::SyncIfChanged() {
  if (m_synced && m_syncedEpoch == g_rectEpoch && m_syncedVersion == transform().version()) return;
  Sync();
}

template <class Change>
void RectTransform::ChangeShape(Change&& change) {
  // Pending outside moves must be taken over while the old shape still holds. Then the change is
  // made, the epoch makes cached rects stale, and this rect is placed before its children, which
  // are measured against it.
  ForceUpdateRectTransforms();
  change();
  ++g_rectEpoch;
  Sync();
  SyncChildren();
}

void RectTransform::ForceUpdateRectTransforms() {
  // Ancestors go first because the world position that Sync compares and records depends on
  // theirs.
  if (RectTransform* p = parentRect()) p->ForceUpdateRectTransforms();
  Sync();
}

void RectTransform::SyncChildren() {
  for (auto& child : gameObject().children()) {
    // The descent stops at a child without a rect; rects further below it are not visited.
    if (RectTransform* rt = child->GetComponent<RectTransform>()) {
      rt->Sync();
      rt->SyncChildren();
    }
  }
}

Vector2 RectTransform::anchoredPosition() {
  ForceUpdateRectTransforms();
  return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  // Without this, the Sync below could find an outside move still pending and replace v with it.
  ForceUpdateRectTransforms();
  m_anchoredPosition = v;
  Sync();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  ChangeShape([&] {
    m_anchorMin = v;
  });
}

void RectTransform::SetAnchorMax(Vector2 v) {
  ChangeShape([&] {
    m_anchorMax = v;
  });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  ChangeShape([&] {
    m_anchorMin = min;
    m_anchorMax = max;
  });
}

void RectTransform::SetPivot(Vector2 v) {
  ChangeShape([&] {
    m_pivot = v;
  });
}

void RectTransform::SetSizeDelta(Vector2 v) {
  ChangeShape([&] {
    m_sizeDelta = v;
  });
}

// The lower left corner relative to the lower anchor: an anchored position of 0, a size delta of
// -20 and a pivot of 0.5 give 10, an inset of 10.
Vector2 RectTransform::offsetMin() {
  Vector2 ap = anchoredPosition();
  return ap - Vector2::Scale(m_sizeDelta, m_pivot);
}

Vector2 RectTransform::offsetMax() {
  Vector2 ap = anchoredPosition();
  return ap + Vector2::Scale(m_sizeDelta, Vector2::one() - m_pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - offsetMin();
  // Moves one corner and leaves offsetMax where it is. With a pivot of 0.5, raising the minimum by
  // 10 shrinks the size by 10 and shifts the anchored position by 5.
  ChangeShape([&] {
    m_sizeDelta -= offset;
    m_anchoredPosition += Vector2::Scale(offset, Vector2::one() - m_pivot);
  });
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  // The mirror case: growth goes to the upper right, and the pivot's share of it moves the
  // anchored position so that offsetMin stays.
  ChangeShape([&] {
    m_sizeDelta += offset;
    m_anchoredPosition += Vector2::Scale(offset, m_pivot);
  });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 parentSize;
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  // Solves the size formula of rect() for the delta: 150 wanted in a parent of 200 with anchors 0
  // and 1 gives -50.
  Vector2 sd = m_sizeDelta;
  if (axis == Axis::Horizontal)
    sd.x = size - parentSize.x * (m_anchorMax.x - m_anchorMin.x);
  else
    sd.y = size - parentSize.y * (m_anchorMax.y - m_anchorMin.y);
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  ChangeShape([&] {
    float& min = horizontal ? m_anchorMin.x : m_anchorMin.y;
    float& max = horizontal ? m_anchorMax.x : m_anchorMax.y;
    float& sd = horizontal ? m_sizeDelta.x : m_sizeDelta.y;
    float& ap = horizontal ? m_anchoredPosition.x : m_anchoredPosition.y;
    const float pivot = horizontal ? m_pivot.x : m_pivot.y;
    // With both anchors on the chosen edge, the delta is the whole size. For the right edge, inset
    // 10, size 40 and pivot 0.5 give an anchored x of -30. The other axis is untouched.
    min = max = anchor;
    sd = size;
    ap = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
  });
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = {r.xMin(), r.yMin(), 0.0f};
  out[1] = {r.xMin(), r.yMax(), 0.0f};
  out[2] = {r.xMax(), r.yMax(), 0.0f};
  out[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) {
  ForceUpdateRectTransforms();
  GetLocalCorners(out);
  const Transform& t = transform();
  for (int i = 0; i < 4; ++i) out[i] = t.TransformPoint(out[i]);
}

// Rotation can put any corner outermost, so the result is the upright box around all four.
Rect RectTransform::worldRect() {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vector3 RectTransform::localPosition() const { return transform().localPosition(); }

// Only the Transform is written; the next Sync finds the difference and moves the anchored
// position along.
void RectTransform::SetLocalPosition(Vector3 p) { transform().SetLocalPosition(p); }

Vector3 RectTransform::localScale() const { return transform().localScale(); }

void RectTransform::SetLocalScale(Vector3 s) { transform().SetLocalScale(s); }

Vector3 RectTransform::position() {
  ForceUpdateRectTransforms();
  return transform().position();
}

void RectTransform::SetPosition(Vector3 p) {
  // The ancestors have to be in place before a world position is turned into a local one.
  if (RectTransform* parent = parentRect()) parent->ForceUpdateRectTransforms();
  transform().SetPosition(p);
}

void RectTransform::Deserialize(const FieldReader& reader) {
  ++g_rectEpoch;
  reader.Read("anchorMin", m_anchorMin);
  reader.Read("anchorMax", m_anchorMax);
  reader.Read("pivot", m_pivot);
  reader.Read("sizeDelta", m_sizeDelta);
  if (reader.Has("anchoredPosition")) {
    reader.Read("anchoredPosition", m_anchoredPosition);
    // The data's anchored position wins over the node's position at the first sync.
    const Vector3 local = transform().localPosition();
    // Marking the rect as synced, with the current local position as the last write, keeps Sync
    // from reading the node's position as a move. The made-up reference keeps later moves right:
    // local 5 and anchored 20 give -15, so a move to 8 before the first sync yields 23.
    m_synced = true;
    m_pushedParent = transform().parent();
    m_pushedLocal = {local.x, local.y};
    m_pushedReference = m_pushedLocal - m_anchoredPosition;
    m_pushedWorld = transform().position();
  }
}

}  // namespace engine
