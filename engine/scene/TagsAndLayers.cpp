/*
 * Keeps one process-wide table of tag names and one of layer names, where a name's position is its
 * index. Configure starts again from the built-in entries and adds the project's own, checking
 * each against what is already there. Lookups are linear searches, and LayerMask turns the layer
 * indices into bits.
 */
#include "engine/scene/TagsAndLayers.h"

#include <algorithm>

namespace engine {
namespace {

// "Untagged" must stay first: a new object has tag index 0, and TagName falls back to the first
// entry for an index out of range.
const std::vector<std::string>& BuiltInTags() {
  static const std::vector<std::string> tags{"Untagged", "Respawn",    "Finish",        "EditorOnly",
                                             "MainCamera", "Player", "GameController"};
  return tags;
}

}  // namespace

TagsAndLayers& TagsAndLayers::Instance() {
  static TagsAndLayers instance;
  return instance;
}

TagsAndLayers::TagsAndLayers() { ResetToBuiltIn(); }

void TagsAndLayers::ResetToBuiltIn() {
  tags_ = BuiltInTags();
  layers_ = {};
  layers_[0] = "Default";
  layers_[1] = "TransparentFX";
  layers_[2] = "Ignore Raycast";
  layers_[4] = "Water";
  layers_[5] = "UI";
}

// Entries are added one by one, so after an error the tables hold the built-in ones and those
// accepted before it. Listing a built-in tag again is allowed.
std::optional<std::string> TagsAndLayers::Configure(const std::vector<std::string>& tags,
                                                    const std::vector<std::pair<int, std::string>>& layers) {
  ResetToBuiltIn();
  for (const std::string& tag : tags) {
    if (tag.empty()) return "a tag must have a name";
    if (TagIndex(tag)) {
      if (std::find(BuiltInTags().begin(), BuiltInTags().end(), tag) != BuiltInTags().end()) continue;
      return "the tag \"" + tag + "\" is listed twice";
    }
    tags_.push_back(tag);
  }
  for (const auto& [index, name] : layers) {
    if (index < 0 || index >= kLayerCount) return "layer " + std::to_string(index) + " is outside 0..31";
    if (name.empty()) return "layer " + std::to_string(index) + " must have a name";
    // Repeating a layer's present name is accepted: 4 as "Water" passes, any other name for 4
    // fails. "UI" for layer 8 fails below, because it is found at 5.
    if (!layers_[index].empty() && layers_[index] != name) {
      return "layer " + std::to_string(index) + " is already \"" + layers_[index] + "\"";
    }
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != index) return "the layer name \"" + name + "\" is used twice";
    layers_[index] = name;
  }
  return std::nullopt;
}

std::optional<int> TagsAndLayers::TagIndex(std::string_view tag) const {
  const auto found = std::find(tags_.begin(), tags_.end(), tag);
  if (found == tags_.end()) return std::nullopt;
  return static_cast<int>(found - tags_.begin());
}

const std::string& TagsAndLayers::TagName(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < tags_.size() ? tags_[static_cast<std::size_t>(index)]
                                                                        : tags_.front();
}

int TagsAndLayers::NameToLayer(std::string_view name) const {
  // Unnamed layers are stored as empty strings, so searching for one would wrongly match a free
  // layer such as 3.
  if (name.empty()) return -1;
  const auto found = std::find(layers_.begin(), layers_.end(), name);
  return found == layers_.end() ? -1 : static_cast<int>(found - layers_.begin());
}

const std::string& TagsAndLayers::LayerToName(int layer) const {
  static const std::string kUnnamed;
  return layer >= 0 && layer < kLayerCount ? layers_[static_cast<std::size_t>(layer)] : kUnnamed;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  LayerMask mask;
  for (std::string_view name : layerNames) {
    const int layer = TagsAndLayers::Instance().NameToLayer(name);
    // "Default" and "UI" are layers 0 and 5, giving 1 | 32 = 33.
    if (layer >= 0) mask.value |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
