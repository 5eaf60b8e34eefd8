/*
 * Keeps a mixer's groups as a flat list built from nested settings, and finds them by matching
 * runs of whole names in their paths. Loading and code both go through SetGroups, which checks the
 * settings before it builds anything. The codec uses the same search to turn text into a group
 * pointer, and writes a group with its full path.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

// "SFX/Weapons" gives "SFX" and "Weapons". Because the loop also runs when `begin` equals the
// size, "SFX/" ends in an empty name and an empty path gives one empty name. The results are views
// into `path`.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> names;
  std::size_t begin = 0;
  while (begin <= path.size()) {
    const std::size_t end = std::min(path.find('/', begin), path.size());
    names.push_back(path.substr(begin, end - begin));
    begin = end + 1;
  }
  return names;
}

bool HoldsRun(const std::vector<std::string_view>& names, const std::vector<std::string_view>& run) {
  return std::search(names.begin(), names.end(), run.begin(), run.end()) != names.end();
}

void CheckGroups(const AudioMixerGroupSettings& settings) {
  // Split would take a name containing "/" for two groups.
  if (settings.name.empty() || settings.name.find('/') != std::string::npos) {
    throw std::invalid_argument("a mixer group needs a name without \"/\", got \"" + settings.name + "\"");
  }
  if (settings.volume < 0.0f) throw std::invalid_argument("the group \"" + settings.name + "\" has a negative volume");
  // Only siblings must differ, as two with the same name would share one path.
  std::set<std::string_view> names;
  for (const AudioMixerGroupSettings& child : settings.children) {
    if (!names.insert(child.name).second) {
      throw std::invalid_argument("the group \"" + settings.name + "\" has two groups named \"" + child.name + "\"");
    }
    CheckGroups(child);
  }
}

}  // namespace

IRONCOURSE_TYPE(AudioMixer, SharedAsset);

void AudioMixerGroupSettings::Describe(TypeBuilder<AudioMixerGroupSettings>& type) {
  type.Field("name", &AudioMixerGroupSettings::name)
      .Field("volume", &AudioMixerGroupSettings::volume)
      .Field("children", &AudioMixerGroupSettings::children);
}

// The default settings give a single "Master" group, so Master() has something to return before
// any data is loaded.
AudioMixer::AudioMixer() { SetGroups(master_); }

AudioMixer::~AudioMixer() = default;

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<AudioMixerGroup*> found;
  // An empty run is found in every path, whereas Split's single empty name would match no group.
  const std::vector<std::string_view> run = subPath.empty() ? std::vector<std::string_view>{} : Split(subPath);
  for (const auto& group : groups_) {
    if (HoldsRun(Split(group->Path()), run)) found.push_back(group.get());
  }
  return found;
}

void AudioMixer::SetGroups(const AudioMixerGroupSettings& master) {
  // Checking comes first, so settings that are refused leave the old groups in place. Once they
  // are cleared, pointers to them are no longer valid.
  CheckGroups(master);
  groups_.clear();
  AddGroups(master, nullptr);
}

void AudioMixer::AddGroups(const AudioMixerGroupSettings& settings, AudioMixerGroup* parent) {
  groups_.push_back(std::make_unique<AudioMixerGroup>(*this, parent, settings.name, settings.volume));
  // The group itself is on the heap, so this pointer holds while the recursion grows the list.
  AudioMixerGroup* added = groups_.back().get();
  for (const AudioMixerGroupSettings& child : settings.children) AddGroups(child, added);
}

void AudioMixer::OnLoaded(ReadContext& context, const std::filesystem::path& /*dataFolder*/) {
  const FieldScope scope(context, "master");
  try {
    SetGroups(master_);
  } catch (const std::invalid_argument& problem) {
    context.Fail(problem.what());
  }
}

void AudioMixer::Describe(TypeBuilder<AudioMixer>& type) { type.Field("master", &AudioMixer::master_); }

void Codec<AudioMixerGroup*>::Read(AudioMixerGroup*& value, const Json& json, ReadContext& context) {
  if (json.is_null()) {
    value = nullptr;
    return;
  }
  const std::string text = json.is_string() ? json.get<std::string>() : std::string();
  // The first colon ends the mixer's name. A value that is not a string became empty text above,
  // so it fails here too.
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) {
    context.Fail("expected a mixer group as \"MixerName:Group/Path\", got " +
                 (json.is_string() ? "\"" + text + "\"" : DescribeJsonType(json)));
  }
  AudioMixer* mixer = nullptr;
  Codec<AudioMixer*>::Read(mixer, Json(text.substr(0, colon)), context);
  const std::vector<AudioMixerGroup*> groups = mixer->FindMatchingGroups(text.substr(colon + 1));
  if (groups.empty())
    context.Fail("the mixer \"" + mixer->Name() + "\" has no group matching \"" + text.substr(colon + 1) + "\"");
  // Parents come first in the list: "GameMixer:SFX" gives "Master/SFX" before
  // "Master/SFX/Weapons", and "GameMixer:" gives the master.
  value = groups.front();
}

Json Codec<AudioMixerGroup*>::Write(AudioMixerGroup* const& value) {
  return value != nullptr ? Json(value->Mixer().Name() + ":" + value->Path()) : Json(nullptr);
}

}  // namespace engine
