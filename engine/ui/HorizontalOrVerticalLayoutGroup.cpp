/*
 * Places a group's children one after another along one axis and sizes them separately across it.
 * A first pass measures the children and sums their lengths and flexible sizes; the spare room is
 * known only after that, so a second pass walks the same list, hands out slots and places the
 * children through PlaceChild. Coordinates run from the rectangle's upper-left corner with y down.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

IRONCOURSE_TYPE(HorizontalOrVerticalLayoutGroup, LayoutGroup);

float HorizontalOrVerticalLayoutGroup::CrossSize(const LayoutChild& child, int axis, float room) const {
  if (!Controls(axis)) return child.rect->Size()[axis];
  return Expands(axis) ? room : LayoutElement::PreferredSizeOf(child.rect->Owner(), child.element, axis);
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
  const std::vector<LayoutChild> children = LayoutChildren();
  // This return also keeps the unsigned `children.size() - 1` below from wrapping round.
  if (children.empty()) return;
  const int along = MainAxis();
  const int across = 1 - along;
  const Vec2 room = InnerSize();
  const Vec2 alignment = AlignmentFromTopLeft();

  std::vector<float> lengths;
  std::vector<float> flexibles;
  float used = spacing_ * static_cast<float>(children.size() - 1);
  float totalFlexible = 0.0f;
  for (const LayoutChild& child : children) {
    const float length = Controls(along) ? LayoutElement::PreferredSizeOf(child.rect->Owner(), child.element, along)
                                         : child.rect->Size()[along];
    const float flexible = std::max(LayoutElement::FlexibleSizeOf(child.element, along), Expands(along) ? 1.0f : 0.0f);
    lengths.push_back(length);
    flexibles.push_back(flexible);
    used += length;
    totalFlexible += flexible;
  }
  // With room for 300, two children of 100 and a spacing of 20 leave 80; flexible sizes of 1 and 3
  // then give slots of 120 and 160. Children too long for the room leave 0: they keep their
  // lengths and run over the far end instead of shrinking.
  const float spare = std::max(room[along] - used, 0.0f);
  const bool shared = totalFlexible > 0.0f;
  Vec2 position = InnerStart();
  // Without flexible sizes the block moves as a whole; with them the slots use up the spare room
  // and the alignment acts inside the slot.
  if (!shared) position[along] += spare * alignment[along];
  for (std::size_t i = 0; i < children.size(); ++i) {
    const LayoutChild& child = children[i];
    const float slot = lengths[i] + (shared ? spare * flexibles[i] / totalFlexible : 0.0f);
    Vec2 size;
    size[along] = Controls(along) ? slot : lengths[i];
    size[across] = CrossSize(child, across, room[across]);
    Vec2 corner = position;
    corner[along] += (slot - size[along]) * alignment[along];
    // Not clamped, unlike the spare room: a centred child larger than the room sticks out on both
    // sides.
    corner[across] += (room[across] - size[across]) * alignment[across];
    PlaceChild(*child.rect, corner, size);
    position[along] += slot + spacing_;
  }
}

void HorizontalOrVerticalLayoutGroup::Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& type) {
  type.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing_)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::controlWidth_)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::controlHeight_)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::expandWidth_)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::expandHeight_);
}

}  // namespace engine::ui
