/*
 * Stores the three numbers of a camera shake and sends them over an event channel packed into one
 * vector, read from the config at the moment of raising: x is the duration, y the strength, z the
 * vibrato.
 */
#include "game/vehicles/CameraShakeConfig.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void CameraShakeConfig::Describe(engine::TypeBuilder<CameraShakeConfig>& type) {
  type.Field("_duration", &CameraShakeConfig::_duration)
      .Field("_strength", &CameraShakeConfig::_strength)
      .Field("_vibrato", &CameraShakeConfig::_vibrato);
}

engine::Vec3 CameraShakeConfig::GetConfig() const { return {_duration, _strength, static_cast<float>(_vibrato)}; }

void RaiseCameraShake(Systems::Core::Events::Vector3Event* channel, const CameraShakeConfig* config) {
  if (channel != nullptr && config != nullptr) channel->Invoke(config->GetConfig());
}

IRONCOURSE_TYPE(CameraShakeConfig, engine::SharedAsset);

}  // namespace Brenvik
