/*
 * Keeps a rectangle's anchored position in step with its Transform's local position, which equals
 * a reference point in the parent's rectangle plus the anchored position. Place writes the local
 * position and records it together with the parent; Sync compares against that record to notice
 * moves made directly on the Transform, or a new parent, and reads them back. Sizes are not stored
 * but worked out up the chain of parents, so a change of geometry has to sync the whole subtree
 * before and place it again after.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/AnchorPreset.h"

namespace engine::ui {

IRONCOURSE_TYPE(RectTransform, Component);

RectTransform& RectTransform::Create(std::string name, RectTransform* parent) {
  SceneObject& object = SceneObject::Create(std::move(name), parent != nullptr ? &parent->GetTransform() : nullptr);
  return object.AddComponent<RectTransform>();
}

// An object without a RectTransform ends the walk down its branch. This matches
// ParentRectTransform, which looks no further than the direct parent.
template <class Visit>
void RectTransform::ForEachChild(Visit visit) const {
  const SceneObject& owner = Owner();
  for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
    if (RectTransform* child = owner.Child(i).GetComponent<RectTransform>()) visit(*child);
  }
}

// Children are placed against this rectangle: their outside moves are read against it before it
// changes, and they are placed again after.
template <class Change>
void RectTransform::ChangeGeometry(Change change) {
  SyncTree();
  change();
  PlaceTree();
}

void RectTransform::SetAnchorMin(const Vec2& anchor) {
  if (anchor != anchorMin_) ChangeGeometry([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(const Vec2& anchor) {
  if (anchor != anchorMax_) ChangeGeometry([&] { anchorMax_ = anchor; });
}

void RectTransform::SetPivot(const Vec2& pivot) {
  if (pivot != pivot_) ChangeGeometry([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(const Vec2& sizeDelta) {
  if (sizeDelta != sizeDelta_) ChangeGeometry([&] { sizeDelta_ = sizeDelta; });
}

Vec2 RectTransform::AnchoredPosition() const {
  Sync();
  return placement_.anchored;
}

void RectTransform::SetAnchoredPosition(const Vec2& position) {
  // No Sync is needed, as the new value replaces any outside move. Children need no placing
  // either: the rectangle is measured from its own pivot, so their references do not depend on
  // where it sits.
  placement_.anchored = position;
  Place();
}

Vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }

void RectTransform::SetOffsetMin(const Vec2& offset) {
  // The opposite edge is read first and held still while the size changes. With a centred pivot
  // and offsets (0, 0) and (100, 100), a new minimum of (20, 0) gives a size delta of (80, 100)
  // and an anchored position of (60, 50).
  const Vec2 offsetMax = OffsetMax();
  const Vec2 sizeDelta = offsetMax - offset;
  SetLayout(anchorMin_, anchorMax_, offset + sizeDelta * pivot_, sizeDelta);
}

Vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (Vec2(1.0f) - pivot_); }

void RectTransform::SetOffsetMax(const Vec2& offset) {
  const Vec2 offsetMin = OffsetMin();
  const Vec2 sizeDelta = offset - offsetMin;
  SetLayout(anchorMin_, anchorMax_, offsetMin + sizeDelta * pivot_, sizeDelta);
}

void RectTransform::SetLayout(const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& anchoredPosition,
                              const Vec2& sizeDelta) {
  // Layouts that repeat the same result stop here without walking the subtree. AnchoredPosition
  // syncs before the comparison, so a child moved from outside in the meantime is still put back.
  if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && sizeDelta == sizeDelta_) {
    if (anchoredPosition != AnchoredPosition()) SetAnchoredPosition(anchoredPosition);
    return;
  }
  ChangeGeometry([&] {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    sizeDelta_ = sizeDelta;
    // Has to be set inside the change: the sync that runs before it may overwrite the anchored
    // position.
    placement_.anchored = anchoredPosition;
  });
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const int i = axis == RectAxis::Horizontal ? 0 : 1;
  Vec2 sizeDelta = sizeDelta_;
  // GetRect solved for the size delta: in a parent 400 wide with anchors at 0.25 and 0.75, a width
  // of 300 needs a delta of 100.
  sizeDelta[i] = size - ParentRect().size[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(sizeDelta);
}

Rect RectTransform::GetRect() const {
  // Asks the parent, which asks its own parent in turn, so the cost grows with depth. Without a
  // parent rectangle the size is the size delta alone.
  const Vec2 size = ParentRect().size * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_ * size, size};
}

RectTransform* RectTransform::ParentRectTransform() const {
  const SceneObject* parent = Owner().Parent();
  if (parent == nullptr) return nullptr;
  RectTransform* known = parentRect_.Get();
  // The owner check discards the remembered rectangle once the object has moved to another parent.
  // A parent without a rectangle is remembered as null and therefore searched again on the next
  // call.
  if (known != nullptr && &known->Owner() == parent) return known;
  RectTransform* found = parent->GetComponent<RectTransform>();
  parentRect_ = found;
  return found;
}

Rect RectTransform::ParentRect() const {
  const RectTransform* parent = ParentRectTransform();
  return parent != nullptr ? parent->GetRect() : Rect{};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  // The corners go lower left, upper left, upper right, lower right.
  const Rect rect = GetRect();
  const Transform& transform = GetTransform();
  return {transform.TransformPoint(Vec3(rect.Min(), 0.0f)),
          transform.TransformPoint(Vec3(rect.position.x, rect.Max().y, 0.0f)),
          transform.TransformPoint(Vec3(rect.Max(), 0.0f)),
          transform.TransformPoint(Vec3(rect.Max().x, rect.position.y, 0.0f))};
}

std::optional<Vec2> RectTransform::ScreenToLocalPoint(const Vec2& screenPoint) const {
  // The canvas lies in the screen's plane: a local point (x, y, 0) lands at the x and y of its
  // world position, an affine map of the plane that is inverted here.
  const Mat4& toWorld = GetTransform().LocalToWorldMatrix();
  // GLM stores matrices by column: the first two columns say where the x and y axes go, and the
  // fourth holds the translation.
  const glm::mat2 linear{Vec2(toWorld[0]), Vec2(toWorld[1])};
  // A scale of zero flattens the plane to a line or a point, which has no inverse;
  // ContainsScreenPoint then answers false.
  if (std::abs(glm::determinant(linear)) < 1e-12f) return std::nullopt;
  return glm::inverse(linear) * (screenPoint - Vec2(toWorld[3]));
}

bool RectTransform::ContainsScreenPoint(const Vec2& screenPoint) const {
  const std::optional<Vec2> local = ScreenToLocalPoint(screenPoint);
  return local && GetRect().Contains(*local);
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRectTransform();
  if (parent == nullptr) return Vec2(0.0f);
  // The pivot picks the point between the two anchors: anchors (0, 0) and (1, 1) with a centred
  // pivot refer to the parent's centre.
  const Vec2 between = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parent->GetRect().PointAt(between);
}

void RectTransform::Sync() const {
  // Before the first Place there is no record to compare with, so the anchored position stands as
  // it is.
  if (!placement_.placed) return;
  // A record without a parent adopts the current one, so that it does not pass for a change of
  // parent.
  if (!placement_.parent) placement_.parent = Owner().Parent();
  const Vec2 local(GetTransform().LocalPosition());
  if (local == *placement_.placed && Owner().Parent() == *placement_.parent) return;
  // The local position wins over the anchored one: at (30, 0) with the reference at (50, 0), the
  // anchored position becomes (−20, 0).
  placement_.anchored = local - AnchorReference();
  placement_.placed = local;
  placement_.parent = Owner().Parent();
}

void RectTransform::Place() {
  Transform& transform = GetTransform();
  const Vec3 local = transform.LocalPosition();
  const Vec2 target = AnchorReference() + placement_.anchored;
  // Depth is not part of the layout, so z is carried over.
  if (Vec2(local) != target) transform.SetLocalPosition(Vec3(target, local.z));
  // Without this record the next Sync would take the write above for an outside move.
  placement_.placed = target;
  placement_.parent = Owner().Parent();
}

void RectTransform::SyncTree() const {
  Sync();
  ForEachChild([](const RectTransform& child) { child.SyncTree(); });
}

void RectTransform::PlaceTree() {
  // References depend on the parents' sizes and pivots and not on their positions, so placing a
  // parent does not shift what its children compute.
  Place();
  ForEachChild([](RectTransform& child) { child.PlaceTree(); });
}

void RectTransform::Awake() {
  // For a rectangle already placed, this picks up a move made since; otherwise it does nothing and
  // Place applies the anchored position.
  Sync();
  Place();
}

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
  type.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Property<AnchorRange>(
          "anchors",
          [](const RectTransform& self) {
            return AnchorRange{self.anchorMin_, self.anchorMax_};
          },
          [](RectTransform& self, const AnchorRange& anchors) {
            // Writes the members without placing anything; the Transform follows at the next
            // Place, such as the one in Awake.
            self.anchorMin_ = anchors.min;
            self.anchorMax_ = anchors.max;
          })
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::placement_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

}  // namespace engine::ui
