/*
 * Resolves a level number to a sound index: the level gives a table entry, the entry a chapter,
 * and the chapter's name is compared with the langKey of each sound. Play passes the result to the
 * audio system, and a missing link on the way gives variant 0.
 */
#include "game/level/ChapterMusic.h"

#include <optional>

#include "engine/assets/AssetCodecs.h"
#include "game/level/LevelGenerator.h"
#include "game/services/audio/AudioSystem.h"

namespace Brenvik {
namespace {

// The key a variant has when none is given.
constexpr const char* kDefaultVariant = "default";

}  // namespace

void ChapterMusic::Describe(engine::TypeBuilder<ChapterMusic>& type) {
  type.RequiredField("_levelsData", &ChapterMusic::_levelsData)
      .RequiredField("_currentLevel", &ChapterMusic::_currentLevel);
}

void ChapterMusic::OnLoaded(engine::ReadContext& context, const std::filesystem::path& dataFolder) {
  AudioData::OnLoaded(context, dataFolder);
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    if (sounds[i].langKey == kDefaultVariant) continue;
    // The cast also turns an asset of another type into null, so a name that exists but is no
    // chapter is rejected too.
    if (dynamic_cast<UIChapterConfig*>(context.FindAsset(sounds[i].langKey)) == nullptr) {
      context.Fail("sounds[" + std::to_string(i) + "] is named \"" + sounds[i].langKey + "\", which is no chapter");
    }
  }
}

int ChapterMusic::VariantFor(int level) const {
  if (_levelsData == nullptr) return 0;
  const std::optional<int> index = LevelGenerator::TableIndex(level, static_cast<int>(_levelsData->levels.size()));
  if (!index) return 0;
  const UIChapterConfig* chapter = _levelsData->levels[static_cast<std::size_t>(*index)].chapter;
  if (chapter == nullptr) return 0;
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    if (sounds[i].langKey == chapter->Name()) return static_cast<int>(i);
  }
  return 0;
}

void ChapterMusic::Play() {
  if (audioSystem == nullptr) return;
  audioSystem->PlayAudioData(this, VariantFor(_currentLevel != nullptr ? _currentLevel->Value() : 0));
}

void ChapterMusic::Stop() {
  // The level may have moved on since Play, so asking VariantFor again could name another piece
  // than the one playing.
  for (std::size_t i = 0; i < sounds.size(); ++i) StopVariant(static_cast<int>(i));
}

IRONCOURSE_TYPE(ChapterMusic, Systems::Audio::AudioData);

}  // namespace Brenvik
