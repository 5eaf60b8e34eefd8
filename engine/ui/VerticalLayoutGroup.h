#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

// A column of children, top to bottom (see HorizontalOrVerticalLayoutGroup).
//
// Data: {"type": "VerticalLayoutGroup", "padding": {"left": 10, "right": 10, "top": 0, "bottom": 0},
//        "spacing": 12, "childAlignment": "MiddleCenter", "childControlWidth": false,
//        "childControlHeight": false, "childForceExpandWidth": true, "childForceExpandHeight": true}
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 protected:
  int MainAxis() const override { return 1; }
};

}  // namespace engine::ui
