#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's tag and layer tables (names ↔ indices). They come from the project settings in
// the data; until then the engine's built-in tags and layers are known.
class TagsAndLayers {
 public:
  static constexpr int kLayerCount = 32;

  static TagsAndLayers& Instance();

  // Built-in tags and layers, plus the project's own. Fails (returns an error text) on a
  // duplicate tag or a layer index outside 0..31 or already named.
  std::optional<std::string> Configure(const std::vector<std::string>& tags,
                                       const std::vector<std::pair<int, std::string>>& layers);
  void ResetToBuiltIn();

  std::optional<int> TagIndex(std::string_view tag) const;
  const std::string& TagName(int index) const;
  // -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  // The empty string for an unnamed layer.
  const std::string& LayerToName(int layer) const;

 private:
  TagsAndLayers();

  std::vector<std::string> tags_;
  std::array<std::string, kLayerCount> layers_;
};

// A set of layers, one bit each.
struct LayerMask {
  std::uint32_t value = 0;

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < TagsAndLayers::kLayerCount && (value & (1u << layer)) != 0;
  }
  static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask Nothing() { return {0u}; }
  static constexpr LayerMask Of(int layer) { return {1u << layer}; }
  // The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> layerNames);

  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace engine
