#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in a row (horizontal) or a column (vertical, top to bottom), `spacing` apart. Along
// the row each child takes its preferred size when the group controls that size
// (`childControlWidth` / `childControlHeight`), otherwise keeps its own; room left over goes to
// the children by their flexible sizes, at least 1 each with `childForceExpand…` — a controlled
// child grows into its share, another sits in it by the alignment. Across the row a controlled
// child fills the room with force-expand and takes its preferred size without; the alignment
// places it.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  bool ChildControlWidth() const { return controlWidth_; }
  void SetChildControlWidth(bool control) { controlWidth_ = control; }
  bool ChildControlHeight() const { return controlHeight_; }
  void SetChildControlHeight(bool control) { controlHeight_ = control; }
  bool ChildForceExpandWidth() const { return expandWidth_; }
  void SetChildForceExpandWidth(bool expand) { expandWidth_ = expand; }
  bool ChildForceExpandHeight() const { return expandHeight_; }
  void SetChildForceExpandHeight(bool expand) { expandHeight_ = expand; }

  void ApplyLayout() override;

  static void Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& type);

 protected:
  // 0: children along x, 1: along y.
  virtual int MainAxis() const = 0;

 private:
  bool Controls(int axis) const { return axis == 0 ? controlWidth_ : controlHeight_; }
  bool Expands(int axis) const { return axis == 0 ? expandWidth_ : expandHeight_; }
  float CrossSize(const LayoutChild& child, int axis, float room) const;

  float spacing_ = 0.0f;
  bool controlWidth_ = false;
  bool controlHeight_ = false;
  bool expandWidth_ = true;
  bool expandHeight_ = true;
};

}  // namespace engine::ui
