/*
 * Turns named UI anchors into numbers and back through one table, and reads and writes them in
 * data by name. AnchorsOf picks a row by the enumerator's value, while PresetOf searches the rows
 * for an exact match. The codec uses the first to read and the second to write, so a change to a
 * row affects loaded and saved data alike.
 */
#include "engine/ui/AnchorPreset.h"

namespace engine::ui {
namespace {

// The preset is stored beside its anchors for the search from anchors to name; the lookup by
// preset goes by position.
struct PresetAnchors {
  AnchorPreset preset;
  AnchorRange anchors;
};

// In the order of the enumeration.
const PresetAnchors kPresets[] = {
    {AnchorPreset::TopLeft, {{0.0f, 1.0f}, {0.0f, 1.0f}}},
    {AnchorPreset::TopCenter, {{0.5f, 1.0f}, {0.5f, 1.0f}}},
    {AnchorPreset::TopRight, {{1.0f, 1.0f}, {1.0f, 1.0f}}},
    {AnchorPreset::MiddleLeft, {{0.0f, 0.5f}, {0.0f, 0.5f}}},
    {AnchorPreset::MiddleCenter, {{0.5f, 0.5f}, {0.5f, 0.5f}}},
    {AnchorPreset::MiddleRight, {{1.0f, 0.5f}, {1.0f, 0.5f}}},
    {AnchorPreset::BottomLeft, {{0.0f, 0.0f}, {0.0f, 0.0f}}},
    {AnchorPreset::BottomCenter, {{0.5f, 0.0f}, {0.5f, 0.0f}}},
    {AnchorPreset::BottomRight, {{1.0f, 0.0f}, {1.0f, 0.0f}}},
    {AnchorPreset::VertStretchLeft, {{0.0f, 0.0f}, {0.0f, 1.0f}}},
    {AnchorPreset::VertStretchCenter, {{0.5f, 0.0f}, {0.5f, 1.0f}}},
    {AnchorPreset::VertStretchRight, {{1.0f, 0.0f}, {1.0f, 1.0f}}},
    {AnchorPreset::HorStretchTop, {{0.0f, 1.0f}, {1.0f, 1.0f}}},
    {AnchorPreset::HorStretchMiddle, {{0.0f, 0.5f}, {1.0f, 0.5f}}},
    {AnchorPreset::HorStretchBottom, {{0.0f, 0.0f}, {1.0f, 0.0f}}},
    {AnchorPreset::StretchAll, {{0.0f, 0.0f}, {1.0f, 1.0f}}},
};

}  // namespace

// There is no range check, and the rows must keep the enumeration's order: TopRight has value 2
// and takes the third row. A new enumerator needs its row at the same place.
AnchorRange AnchorsOf(AnchorPreset preset) { return kPresets[static_cast<std::size_t>(preset)].anchors; }

// The floats are compared exactly, so a minimum of 0.49 in place of 0.5 matches no preset.
std::optional<AnchorPreset> PresetOf(const AnchorRange& anchors) {
  for (const PresetAnchors& entry : kPresets) {
    if (entry.anchors == anchors) return entry.preset;
  }
  return std::nullopt;
}

}  // namespace engine::ui

namespace engine {

void Codec<ui::AnchorRange>::Read(ui::AnchorRange& value, const Json& json, ReadContext& context) {
  // The anchors already in `value` are not a fallback: if the enum codec leaves `preset`
  // untouched, the centre is used.
  ui::AnchorPreset preset = ui::AnchorPreset::MiddleCenter;
  Codec<ui::AnchorPreset>::Read(preset, json, context);
  value = ui::AnchorsOf(preset);
}

Json Codec<ui::AnchorRange>::Write(const ui::AnchorRange& value) {
  const auto preset = ui::PresetOf(value);
  return preset ? Json(EnumName(*preset)) : Json(nullptr);
}

}  // namespace engine
