/*
 * Plays the assigned audio data from OnDestroy, after checking that there is some and that the
 * scene runtime is not shutting down.
 */
#include "game/feedback/PlaySoundOnDestroy.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/SceneRuntime.h"

namespace Brenvik {

void PlaySoundOnDestroy::Describe(engine::TypeBuilder<PlaySoundOnDestroy>& type) {
  type.Field("_audioData", &PlaySoundOnDestroy::_audioData);
}

void PlaySoundOnDestroy::OnDestroy() {
  if (_audioData == nullptr || engine::SceneRuntime::Current().ShuttingDown()) return;
  _audioData->Play();
}

IRONCOURSE_TYPE(PlaySoundOnDestroy, engine::Component);

}  // namespace Brenvik
