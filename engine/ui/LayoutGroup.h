#pragma once

#include <vector>

#include "engine/render/TextAnchor.h"
#include "engine/scene/EnabledInstances.h"
#include "engine/scene/SceneObject.h"

namespace engine::ui {

class LayoutElement;
class RectTransform;

// A child a layout group places, with what it asks for (see LayoutElement).
struct LayoutChild {
  RectTransform* rect = nullptr;
  const LayoutElement* element = nullptr;
};

// Room kept free inside a layout group's rectangle, in canvas units.
struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  static void Describe(TypeBuilder<RectOffset>& type);
};

// A component that places the children of its object (those active, with a rectangle and not
// ignoring layout, see LayoutElement) inside its rectangle less the padding; the block of
// children sits in the room by `childAlignment`. Layouts run every frame before drawing, parents'
// groups before their children's (Canvas::ForceUpdateCanvases runs them at once). The children
// are anchored to the upper-left corner of the group's rectangle.
class LayoutGroup : public Component {
 public:
  const RectOffset& Padding() const { return padding_; }
  void SetPadding(const RectOffset& padding) { padding_ = padding; }
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment) { childAlignment_ = alignment; }

  virtual void ApplyLayout() = 0;

  // Canvases without an enabled group in them skip the walk for layouts.
  void OnEnable() override { EnabledInstances<LayoutGroup>::Add(*this, enabledSlot_); }
  void OnDisable() override { EnabledInstances<LayoutGroup>::Remove(enabledSlot_); }

  static void Describe(TypeBuilder<LayoutGroup>& type);

 protected:
  std::vector<LayoutChild> LayoutChildren() const;
  // The size of the room inside the padding.
  Vec2 InnerSize() const;
  // The alignment as fractions measured from the upper-left corner, y down.
  Vec2 AlignmentFromTopLeft() const;
  // Where the room's upper-left corner is, from the rectangle's (y down).
  Vec2 InnerStart() const { return {padding_.left, padding_.top}; }
  // Puts a child's upper-left corner at `position` (from the group's upper-left corner, y down)
  // and gives it `size`.
  static void PlaceChild(RectTransform& child, const Vec2& position, const Vec2& size);

 private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  EnabledInstances<LayoutGroup>::Slot enabledSlot_;
};

}  // namespace engine::ui
