#include "engine/ui/AnchorPreset.h"

namespace engine::ui {

AnchorRange AnchorsOf(AnchorPreset preset) {
  switch (preset) {
    case AnchorPreset::TopLeft: return {{0.0f, 1.0f}, {0.0f, 1.0f}};
    case AnchorPreset::TopCenter: return {{0.5f, 1.0f}, {0.5f, 1.0f}};
    case AnchorPreset::TopRight: return {{1.0f, 1.0f}, {1.0f, 1.0f}};
    case AnchorPreset::MiddleLeft: return {{0.0f, 0.5f}, {0.0f, 0.5f}};
    case AnchorPreset::MiddleCenter: return {{0.5f, 0.5f}, {0.5f, 0.5f}};
    case AnchorPreset::MiddleRight: return {{1.0f, 0.5f}, {1.0f, 0.5f}};
    case AnchorPreset::BottomLeft: return {{0.0f, 0.0f}, {0.0f, 0.0f}};
    case AnchorPreset::BottomCenter: return {{0.5f, 0.0f}, {0.5f, 0.0f}};
    case AnchorPreset::BottomRight: return {{1.0f, 0.0f}, {1.0f, 0.0f}};
    case AnchorPreset::VertStretchLeft: return {{0.0f, 0.0f}, {0.0f, 1.0f}};
    case AnchorPreset::VertStretchCenter: return {{0.5f, 0.0f}, {0.5f, 1.0f}};
    case AnchorPreset::VertStretchRight: return {{1.0f, 0.0f}, {1.0f, 1.0f}};
    case AnchorPreset::HorStretchTop: return {{0.0f, 1.0f}, {1.0f, 1.0f}};
    case AnchorPreset::HorStretchMiddle: return {{0.0f, 0.5f}, {1.0f, 0.5f}};
    case AnchorPreset::HorStretchBottom: return {{0.0f, 0.0f}, {1.0f, 0.0f}};
    case AnchorPreset::StretchAll: return {{0.0f, 0.0f}, {1.0f, 1.0f}};
  }
  return {};
}

std::optional<AnchorPreset> PresetOf(const AnchorRange& anchors) {
  for (const auto& entry : EnumEntries<AnchorPreset>()) {
    if (AnchorsOf(entry.value) == anchors) return entry.value;
  }
  return std::nullopt;
}

}  // namespace engine::ui

namespace engine {

void Codec<ui::AnchorRange>::Read(ui::AnchorRange& value, const Json& json, ReadContext& context) {
  ui::AnchorPreset preset = ui::AnchorPreset::MiddleCenter;
  Codec<ui::AnchorPreset>::Read(preset, json, context);
  value = ui::AnchorsOf(preset);
}

Json Codec<ui::AnchorRange>::Write(const ui::AnchorRange& value) {
  const auto preset = ui::PresetOf(value);
  return preset ? Json(EnumName(*preset)) : Json(nullptr);
}

}  // namespace engine
