#pragma once
// The rectangle of a UI object inside its parent's rectangle. It lives beside the object's
// Transform and drives its local position: the pivot sits at `anchoredPosition` from the anchor
// reference point (the anchors' point picked by the pivot), and the size is the anchors' span of
// the parent's size plus `sizeDelta`. UI space is y up; under a screen canvas one world unit is one
// screen pixel with the origin at the screen's bottom-left corner (RectTransformUtility converts to
// screen points, which are y down).
//
// A new rect sits at its anchored position, (0, 0) from the anchors' point, unless its object had
// been placed before. Moving the Transform directly (SetLocalPosition) is fine: the anchored
// position follows it. Re-parented keeping its world place, the anchored position follows too;
// re-parented keeping its local values, it keeps its anchored position. When a rect changes size
// its children keep their anchored positions and move with their anchors at once. So a template
// instantiated and then moved under its parent with SetParent(parent, false) keeps the anchored
// position of its data; Instantiate(..., parent) keeps the world placement it is given instead.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

struct UIParts;

class RectTransform final : public Component {
 public:
  RectTransform();
  ~RectTransform() override;

  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  /// A new object with a RectTransform, under `parent` (local values kept) when given.
  static RectTransform* Create(std::string name, Transform* parent = nullptr);
  static RectTransform* Create(std::string name, RectTransform* parent);

  Vector2 anchorMin() const { return m_anchorMin; }
  Vector2 anchorMax() const { return m_anchorMax; }
  /// Normalised inside the own rect: (0.5, 0.5) is the centre, (0, 0) the bottom-left corner.
  Vector2 pivot() const { return m_pivot; }
  Vector2 sizeDelta() const { return m_sizeDelta; }
  Vector2 anchoredPosition();
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  /// Both anchors at once (a point when min equals max).
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);

  /// Corners relative to the anchors: the lower-left and upper-right edges' offsets.
  Vector2 offsetMin();
  Vector2 offsetMax();
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  /// The rectangle in local space, around the pivot.
  Rect rect() const;
  /// Size along one axis, keeping the anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors to one parent edge, `inset` from it, with the given size along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// Bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vector3 out[4]) const;
  void GetWorldCorners(Vector3 out[4]);
  /// Axis-aligned bounds of the world corners (canvas space, y up).
  Rect worldRect();

  // Shortcuts to the object's Transform.
  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 p);
  Vector3 localScale() const;
  void SetLocalScale(Vector3 s);
  Vector3 position();
  void SetPosition(Vector3 p);

  /// The parent object's RectTransform, or null.
  RectTransform* parentRect() const;

  /// Brings the Transform's local position up to date with the anchors and the parent's rect,
  /// the parents first. Called by the UI pass every frame; cheap when nothing changed.
  void ForceUpdateRectTransforms();
  /// This one only, assuming the parents are current.
  void Sync();
  /// Sync, skipped when neither this Transform nor any rect's shape changed since the last one.
  void SyncIfChanged();
  /// Every rect below, after this one changed its rect.
  void SyncChildren();

  void Deserialize(const FieldReader& reader) override;

  /// The UI components of this object, sorted by kind (for the UI passes).
  UIParts& parts() { return *m_parts; }

 protected:
  void Awake() override;

 private:
  Vector2 AnchorReference() const;
  /// Applies a change of anchors, pivot or size: this rect and the ones below follow at once.
  template <class Change>
  void ChangeShape(Change&& change);

  Vector2 m_anchorMin{0.5f, 0.5f};
  Vector2 m_anchorMax{0.5f, 0.5f};
  Vector2 m_pivot{0.5f, 0.5f};
  Vector2 m_sizeDelta{100.0f, 100.0f};
  Vector2 m_anchoredPosition;

  // What the last sync wrote, to tell our own writes from direct moves of the Transform.
  bool m_synced = false;
  Vector2 m_pushedLocal;
  Vector2 m_pushedReference;
  const Transform* m_pushedParent = nullptr;
  Vector3 m_pushedWorld;
  // The Transform version and rect epoch right after the last sync: both unchanged, it is current.
  std::uint64_t m_syncedVersion = 0;
  std::uint64_t m_syncedEpoch = 0;

  // The parent's rect, looked up again only when the parent object changes or its rect goes.
  mutable const Transform* m_parentFor = nullptr;
  mutable Ref<RectTransform> m_parentRect;
  // rect() as of the last change of any rect's shape (sRectEpoch) and of this object's placement.
  mutable Rect m_rectCache;
  mutable std::uint64_t m_rectEpoch = 0;
  mutable std::uint64_t m_rectVersion = 0;
  std::unique_ptr<UIParts> m_parts;
};

}  // namespace engine
