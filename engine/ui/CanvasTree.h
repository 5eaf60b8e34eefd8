#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

// Visits `object` and its active descendants in drawing order (parents before children, siblings
// in order), each with the state of the canvas groups on it and above it (`above` being the state
// above `object`).
template <class Visit>
void VisitCanvasTree(SceneObject& object, Visit& visit, const GroupState& above = {}) {
  if (!object.ActiveInHierarchy()) return;
  const CanvasGroup* group = object.GetComponent<CanvasGroup>();
  const GroupState state = group != nullptr ? group->Below(above) : above;
  visit(object, state);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) VisitCanvasTree(object.Child(i), visit, state);
}

// Calls `call(component)` for each component of `object` that is a T.
template <class T, class Call>
void ForEachComponentOf(const SceneObject& object, Call call) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    if (auto* match = dynamic_cast<T*>(&object.ComponentAt(i))) call(*match);
  }
}

}  // namespace engine::ui
