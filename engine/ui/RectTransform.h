#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

enum class RectAxis { Horizontal, Vertical };

// The anchored position as the data holds it, with the local position it was last written to the
// transform as, and under which parent (unknown in a copy, which takes its own parent as it finds
// it). Kept together so that a copy of a moved element keeps the move.
struct RectPlacement {
  Vec2 anchored{0.0f};
  std::optional<Vec2> placed;
  std::optional<const SceneObject*> parent;
};

// The 2D layout of a UI object inside its parent's rectangle, driving the x and y of the object's
// local position (its z, rotation and scale stay the transform's own).
//
// Anchors are fractions of the parent's rectangle (lower anchor `anchorMin`, upper `anchorMax`);
// `offsetMin` / `offsetMax` are the distances of this rectangle's lower-left and upper-right
// corners from them; the pivot is the point of the rectangle (a fraction of it) that the local
// position places; `anchoredPosition` is the pivot's distance from the point between the anchors
// at the pivot's fraction; `sizeDelta` = offsetMax − offsetMin. Changing anchors, pivot or size
// keeps the anchored position (so the pivot keeps its place relative to the anchors), and the
// children keep theirs when this rectangle changes.
//
// The transform may also be moved from outside (a tween, a world position, a new parent): the
// layout takes the local position it finds as the anchored position. An object is placed when it
// first wakes up, and whenever its layout or its parent's rectangle changes.
//
// Data: {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
//        "anchoredPosition": [40, -40], "sizeDelta": [200, 80]}
//       {"type": "RectTransform", "anchors": "StretchAll", "sizeDelta": [0, 0]}
// ("anchors" names an AnchorPreset and sets both anchors; members apply in their order.)
class RectTransform final : public Component {
 public:
  // A new object with a rectangle, under `parent` (or at the root of the active scene).
  static RectTransform& Create(std::string name, RectTransform* parent = nullptr);

  const Vec2& AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vec2& anchor);
  const Vec2& AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vec2& anchor);
  const Vec2& Pivot() const { return pivot_; }
  void SetPivot(const Vec2& pivot);
  const Vec2& SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vec2& sizeDelta);
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(const Vec2& position);
  Vec2 OffsetMin() const;
  void SetOffsetMin(const Vec2& offset);
  Vec2 OffsetMax() const;
  void SetOffsetMax(const Vec2& offset);
  // Everything at once, with one placement (layout groups).
  void SetLayout(const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& anchoredPosition, const Vec2& sizeDelta);
  // Makes the rectangle `size` long along `axis`, keeping the pivot in place.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  // The rectangle in the object's own space: its lower-left corner is −pivot × size.
  Rect GetRect() const;
  Vec2 Size() const { return GetRect().size; }
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  // The rectangle of the parent (in the parent's space); an empty one at the origin without a
  // parent rectangle.
  Rect ParentRect() const;
  RectTransform* ParentRectTransform() const;

  // Corners in world space (screen pixels under a canvas): lower left, upper left, upper right,
  // lower right.
  std::array<Vec3, 4> WorldCorners() const;
  // The point of the rectangle's plane under a screen point, in the object's space; none when
  // the rectangle is squashed to a line.
  std::optional<Vec2> ScreenToLocalPoint(const Vec2& screenPoint) const;
  bool ContainsScreenPoint(const Vec2& screenPoint) const;

  void Awake() override;

  static void Describe(TypeBuilder<RectTransform>& type);

 private:
  // The pivot's place at anchored position (0, 0), in the parent's space.
  Vec2 AnchorReference() const;
  // Takes a move of the transform made from outside into the anchored position.
  void Sync() const;
  void Place();
  void SyncTree() const;
  void PlaceTree();
  template <class Visit>
  void ForEachChild(Visit visit) const;
  template <class Change>
  void ChangeGeometry(Change change);

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 sizeDelta_{100.0f};
  mutable RectPlacement placement_;
  // The parent's rectangle as last found (looked up again when the parent changes).
  mutable Ref<RectTransform> parentRect_;
};

}  // namespace engine::ui

namespace engine {

// In data the placement is the anchored position; a copy keeps where it was last placed.
template <>
struct Codec<ui::RectPlacement> {
  static void Read(ui::RectPlacement& value, const Json& json, ReadContext& context) {
    Codec<Vec2>::Read(value.anchored, json, context);
    value.placed.reset();
  }
  static Json Write(const ui::RectPlacement& value) { return Codec<Vec2>::Write(value.anchored); }
  static Json Schema() { return Codec<Vec2>::Schema(); }
  static void Copy(const ui::RectPlacement& from, ui::RectPlacement& to, const CloneContext&) {
    to = from;
    to.parent.reset();
  }
};

}  // namespace engine
