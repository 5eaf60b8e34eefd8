#pragma once

#include "engine/scene/SceneObject.h"

namespace engine::ui {

// What a child asks of the layout group it is in. Sizes below zero are not set. Without a set
// preferred size, a child's preferred size is that of its first graphic (an image's sprite, a
// text's lines); extra room goes to children by their flexible sizes.
//
// Data: {"type": "LayoutElement", "ignoreLayout": false, "preferredWidth": 120,
//        "preferredHeight": -1, "flexibleWidth": -1, "flexibleHeight": -1}
class LayoutElement final : public Component {
 public:
  bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore) { ignoreLayout_ = ignore; }
  float PreferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float width) { preferredWidth_ = width; }
  float PreferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float height) { preferredHeight_ = height; }
  float FlexibleWidth() const { return flexibleWidth_; }
  void SetFlexibleWidth(float width) { flexibleWidth_ = width; }
  float FlexibleHeight() const { return flexibleHeight_; }
  void SetFlexibleHeight(float height) { flexibleHeight_ = height; }

  // The enabled element of an object, or null.
  static const LayoutElement* Of(const SceneObject& object);
  // The sizes an object with `element` (or none) asks for along axis 0 (width) or 1 (height).
  static float PreferredSizeOf(const SceneObject& object, const LayoutElement* element, int axis);
  static float FlexibleSizeOf(const LayoutElement* element, int axis);

  static void Describe(TypeBuilder<LayoutElement>& type);

 private:
  bool ignoreLayout_ = false;
  float preferredWidth_ = -1.0f;
  float preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f;
  float flexibleHeight_ = -1.0f;
};

}  // namespace engine::ui
