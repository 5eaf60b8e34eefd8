/*
 * Works out what size a child asks for in a layout, looking at its own settings first and its
 * graphic second. A layout group fetches the element through Of and passes it back into the size
 * functions, which take null for a child that has none.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

IRONCOURSE_TYPE(LayoutElement, Component);

const LayoutElement* LayoutElement::Of(const SceneObject& object) {
  const LayoutElement* element = object.GetComponent<LayoutElement>();
  // A disabled element counts as none, so its `ignoreLayout` has no effect either.
  return element != nullptr && element->IsActiveAndEnabled() ? element : nullptr;
}

float LayoutElement::PreferredSizeOf(const SceneObject& object, const LayoutElement* element, int axis) {
  const float set = element != nullptr ? (axis == 0 ? element->preferredWidth_ : element->preferredHeight_) : -1.0f;
  // A missing element and an unset size both arrive as −1 and go on to the graphic. Zero counts as
  // set and hides the graphic's size.
  if (set >= 0.0f) return set;
  const Graphic* graphic = object.GetComponent<Graphic>();
  return graphic != nullptr ? graphic->PreferredSize()[axis] : 0.0f;
}

float LayoutElement::FlexibleSizeOf(const LayoutElement* element, int axis) {
  const float set = element != nullptr ? (axis == 0 ? element->flexibleWidth_ : element->flexibleHeight_) : -1.0f;
  // Unset turns into 0, so the child gets no share of the spare room unless the group
  // force-expands.
  return std::max(set, 0.0f);
}

void LayoutElement::Describe(TypeBuilder<LayoutElement>& type) {
  type.Field("ignoreLayout", &LayoutElement::ignoreLayout_)
      .Field("preferredWidth", &LayoutElement::preferredWidth_)
      .Field("preferredHeight", &LayoutElement::preferredHeight_)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth_)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight_);
}

}  // namespace engine::ui
