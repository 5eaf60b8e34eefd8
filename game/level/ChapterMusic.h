#pragma once

#include <filesystem>

#include "engine/core/TypeRegistry.h"
#include "game/core/Variables.h"
#include "game/level/LevelsData.h"
#include "game/services/audio/AudioData.h"

namespace Brenvik {

// A music cue that plays the piece of the chapter the current level belongs to. Its variants are
// named after the chapters (`langKey` "ChapterSands" plays in the levels whose table entry names
// ChapterSands); a level whose chapter has no variant plays variant 0. Stop silences every variant,
// so whoever stops the music stops it whichever chapter started it.
class ChapterMusic final : public Systems::Audio::AudioData {
 public:
  static void Describe(engine::TypeBuilder<ChapterMusic>& type);

  void Play() override;
  void Stop() override;

  // A variant named neither "default" nor after a chapter is a data error (a typo would play the
  // wrong music without a word).
  void OnLoaded(engine::ReadContext& context, const std::filesystem::path& dataFolder) override;

  // The variant that level number `level` plays.
  int VariantFor(int level) const;

 private:
  LevelsData* _levelsData = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _currentLevel = nullptr;
};

}  // namespace Brenvik
