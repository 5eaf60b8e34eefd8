/*
 * Names the anchor and pivot positions of a rectangle and registers both enumerations with the
 * engine's enum support, so that values and names can be matched.
 */
#pragma once

#include "engine/core/Enum.h"

namespace Brenvik::Systems::Utility {

// Where a rectangle's anchors go (the eighth name is spelt BottonCenter, as data knows it).
enum class AnchorPresets {
  TopLeft,
  TopCenter,
  TopRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  BottomLeft,
  BottonCenter,
  BottomRight,
  BottomStretch,
  VertStretchLeft,
  VertStretchRight,
  VertStretchCenter,
  HorStretchTop,
  HorStretchMiddle,
  HorStretchBottom,
  StretchAll,
};
// Repeats the enumerators in declaration order. A new one belongs in both lists, since code such
// as EnumToInt treats a value without a registered name as undefined.
IRONCOURSE_ENUM(AnchorPresets, TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft,
                BottonCenter, BottomRight, BottomStretch, VertStretchLeft, VertStretchRight, VertStretchCenter,
                HorStretchTop, HorStretchMiddle, HorStretchBottom, StretchAll)

enum class PivotPresets { TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight };
// BottomCenter has the usual spelling here, so a name from AnchorPresets does not always carry
// over.
IRONCOURSE_ENUM(PivotPresets, TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft,
                BottomCenter, BottomRight)

}  // namespace Brenvik::Systems::Utility
