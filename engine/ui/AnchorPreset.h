#pragma once

#include <optional>

#include "engine/core/Codec.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace engine::ui {

// The usual anchors of a UI rectangle by name: a point of the parent's rectangle (TopLeft ...
// BottomRight), a line along one side or through the middle (VertStretch…, HorStretch…), or the
// whole of it (StretchAll).
enum class AnchorPreset {
  TopLeft,
  TopCenter,
  TopRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
  VertStretchLeft,
  VertStretchCenter,
  VertStretchRight,
  HorStretchTop,
  HorStretchMiddle,
  HorStretchBottom,
  StretchAll
};
IRONCOURSE_ENUM(AnchorPreset, TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft,
                BottomCenter, BottomRight, VertStretchLeft, VertStretchCenter, VertStretchRight, HorStretchTop,
                HorStretchMiddle, HorStretchBottom, StretchAll)

// A rectangle's lower and upper anchors, as fractions of the parent's rectangle.
struct AnchorRange {
  Vec2 min{0.5f};
  Vec2 max{0.5f};

  bool operator==(const AnchorRange&) const = default;
};

AnchorRange AnchorsOf(AnchorPreset preset);
// The preset that gives exactly these anchors, if one does.
std::optional<AnchorPreset> PresetOf(const AnchorRange& anchors);

}  // namespace engine::ui

namespace engine {

// In data anchors are a preset's name ("StretchAll"); they write as the name, or null when no
// preset gives them.
template <>
struct Codec<ui::AnchorRange> : PlainCopy<ui::AnchorRange> {
  static void Read(ui::AnchorRange& value, const Json& json, ReadContext& context);
  static Json Write(const ui::AnchorRange& value);
  static Json Schema() { return Codec<ui::AnchorPreset>::Schema(); }
};

}  // namespace engine
