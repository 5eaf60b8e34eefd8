#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/SimpleEvent.h"
#include "game/core/SystemsHandler.h"
#include "game/core/Variables.h"
#include "game/feedback/TimeScalingSystem.h"
#include "game/services/audio/AudioData.h"
#include "game/services/audio/AudioSystem.h"

namespace Brenvik {

// Runs the level: at the game's start, on restart (the same level) and on continue (the next one).
// Each run first clears what the spawning systems made, then runs the level sequence, puts the time
// scale and the sound back to their start, plays the level music, and 0.1 s later starts the
// online services sequence.
class LevelHandler : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<LevelHandler>& type);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleSystems();
  void Clear();
  void OnRestart();
  void OnContinue();

  Systems::Core::Events::SimpleEvent* _whenToHandle = nullptr;
  Systems::Core::Events::SimpleEvent* _onContinue = nullptr;
  Systems::Core::Events::SimpleEvent* _onRestart = nullptr;
  Systems::Audio::AudioData* _backgroundMusic = nullptr;
  Tumbix3D::Systems::Audio::AudioSystem* _audioSystem = nullptr;
  Systems::Core::Handler::SystemsHandler* _systems = nullptr;
  Systems::Core::Handler::SystemsHandler* _systems_cloud = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _currentLevel = nullptr;
  Systems::Core::Handler::SystemsHandlingSequence* _sequence = nullptr;
  TimeScalingSystem* _timeScalingSystem = nullptr;
};

}  // namespace Brenvik
