/*
 * Holds the steps that layout groups share: picking the children that take part, measuring the
 * room inside the padding, and turning corners measured with y down into RectTransform values. A
 * derived ApplyLayout gathers the children, works out corners and sizes, and hands them to
 * PlaceChild.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Codec.h"
#include "engine/core/Enum.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

IRONCOURSE_TYPE(LayoutGroup, Component);

void RectOffset::Describe(TypeBuilder<RectOffset>& type) {
  type.Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

std::vector<LayoutChild> LayoutGroup::LayoutChildren() const {
  std::vector<LayoutChild> children;
  const SceneObject& owner = Owner();
  for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
    SceneObject& child = owner.Child(i);
    if (!child.ActiveInHierarchy()) continue;
    RectTransform* rect = child.GetComponent<RectTransform>();
    const LayoutElement* element = LayoutElement::Of(child);
    // In the resulting list `rect` is not null, but `element` may be.
    if (rect != nullptr && (element == nullptr || !element->IgnoreLayout())) children.push_back({rect, element});
  }
  return children;
}

Vec2 LayoutGroup::InnerSize() const {
  const RectTransform* rect = GetComponent<RectTransform>();
  const Vec2 size = rect != nullptr ? rect->Size() : Vec2(0.0f);
  // Not clamped: padding larger than the rectangle gives a negative size.
  return size - Vec2(padding_.left + padding_.right, padding_.top + padding_.bottom);
}

Vec2 LayoutGroup::AlignmentFromTopLeft() const {
  const Vec2 fraction = AnchorFraction(childAlignment_);
  // The fraction counts y upwards, so an upper alignment of 1 becomes 0 here.
  return {fraction.x, 1.0f - fraction.y};
}

void LayoutGroup::PlaceChild(RectTransform& child, const Vec2& position, const Vec2& size) {
  const Vec2 pivot = child.Pivot();
  // A 40 × 20 child at (10, 5) with a centred pivot gets the anchored position (30, −15). With
  // both anchors in the same corner the parent adds nothing to the size, so the size delta is the
  // size itself.
  const Vec2 anchored(position.x + size.x * pivot.x, -(position.y + size.y * (1.0f - pivot.y)));
  child.SetLayout(Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), anchored, size);
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
  type.Field("padding", &LayoutGroup::padding_).Field("childAlignment", &LayoutGroup::childAlignment_);
}

}  // namespace engine::ui
