#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

// A row of children, left to right (see HorizontalOrVerticalLayoutGroup).
//
// Data: {"type": "HorizontalLayoutGroup", "padding": {"left": 10, "right": 10, "top": 0, "bottom": 0},
//        "spacing": 12, "childAlignment": "MiddleCenter", "childControlWidth": false,
//        "childControlHeight": false, "childForceExpandWidth": true, "childForceExpandHeight": true}
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 protected:
  int MainAxis() const override { return 0; }
};

}  // namespace engine::ui
