#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SharedAsset.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Codec.h"

namespace engine {

// A group as data describes it: a name, a volume and the groups below it.
struct AudioMixerGroupSettings {
  std::string name = "Master";
  float volume = 1.0f;
  std::vector<AudioMixerGroupSettings> children;

  static void Describe(TypeBuilder<AudioMixerGroupSettings>& type);
};

// A tree of groups that sources are routed to. In data:
//   {"name": "GameMixer", "type": "AudioMixer",
//    "master": {"name": "Master", "children": [{"name": "Music", "volume": 0.6}, {"name": "SFX"}]}}
class AudioMixer final : public SharedAsset {
 public:
  AudioMixer();
  ~AudioMixer() override;

  AudioMixerGroup& Master() const { return *groups_.front(); }
  // Every group whose path holds `subPath` as a run of whole names ("SFX" and "Master/SFX" both
  // match "Master/SFX" and "Master/SFX/Weapons"; "FX" matches neither), parents before
  // children, siblings in data order. An empty sub-path matches every group.
  std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
  // Replaces the groups (mixers made by code, tests).
  void SetGroups(const AudioMixerGroupSettings& master);

  void OnLoaded(ReadContext& context, const std::filesystem::path& dataFolder) override;

  static void Describe(TypeBuilder<AudioMixer>& type);

 private:
  void AddGroups(const AudioMixerGroupSettings& settings, AudioMixerGroup* parent);

  AudioMixerGroupSettings master_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // depth first, the master first
};

// A source's output group in data: the mixer's name and a sub-path, "GameMixer:SFX/Weapons"; it
// names the first group FindMatchingGroups gives.
template <>
struct Codec<AudioMixerGroup*> : PlainCopy<AudioMixerGroup*> {
  static void Read(AudioMixerGroup*& value, const Json& json, ReadContext& context);
  static Json Write(AudioMixerGroup* const& value);
  static Json Schema() { return "mixer group \"Mixer:Group/Sub\""; }
};

}  // namespace engine
