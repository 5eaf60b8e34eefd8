#pragma once

#include <string>
#include <vector>

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "game/services/audio/Sounds.h"

namespace Tumbix3D::Systems::Audio {
class AudioSystem;
}

namespace Brenvik::Systems::Audio {

// A sound cue: game code calls Play() and, for cues with dedicated sources, Stop(); the cue's audio
// system does the playing.
class AudioData : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<AudioData>& type);

  // Variant 0; a cue that picks its variant itself (ChapterMusic) overrides both.
  virtual void Play();
  void Play(const std::string& langKey);
  virtual void Stop();
  void Stop(const std::string& langKey);

  // Every variant needs at least one clip.
  void OnLoaded(engine::ReadContext& context, const std::filesystem::path& dataFolder) override;

  Tumbix3D::Systems::Audio::AudioSystem* audioSystem = nullptr;
  std::vector<Sounds> sounds;
  std::string mixerChannel;
  // True: one dedicated source per clip, made on the first play and reused until stopped.
  // False: a fresh source per play that goes when its clip has played.
  bool useDifferentAudioSource = false;
  bool isLoop = false;

 protected:
  void StopVariant(int element);

 private:
  int GetSoundsIndex(const std::string& langKey) const;
};

}  // namespace Brenvik::Systems::Audio
