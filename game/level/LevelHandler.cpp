/*
 * Runs a level in answer to three shared events: start, restart and continue. Each path ends in
 * HandleSystems, which starts the systems and resets time and sound. Restart and continue call
 * Clear before it, so that spawned content is gone when the systems run again, and continue raises
 * the level number between the two.
 */
#include "game/level/LevelHandler.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "game/level/ISpawnable.h"

namespace Brenvik {

void LevelHandler::Describe(engine::TypeBuilder<LevelHandler>& type) {
  type.RequiredField("_whenToHandle", &LevelHandler::_whenToHandle)
      .RequiredField("_onContinue", &LevelHandler::_onContinue)
      .RequiredField("_onRestart", &LevelHandler::_onRestart)
      .Field("_backgroundMusic", &LevelHandler::_backgroundMusic)
      .Field("_audioSystem", &LevelHandler::_audioSystem)
      .RequiredField("_systems", &LevelHandler::_systems)
      .Field("_systems_cloud", &LevelHandler::_systems_cloud)
      .RequiredField("_currentLevel", &LevelHandler::_currentLevel)
      .RequiredField("_sequence", &LevelHandler::_sequence)
      .Field("_timeScalingSystem", &LevelHandler::_timeScalingSystem);
}

void LevelHandler::OnEnable() {
  if (_whenToHandle != nullptr) _whenToHandle->Subscribe(this, &LevelHandler::HandleSystems);
  if (_onContinue != nullptr) _onContinue->Subscribe(this, &LevelHandler::OnContinue);
  if (_onRestart != nullptr) _onRestart->Subscribe(this, &LevelHandler::OnRestart);
}

void LevelHandler::OnDisable() {
  if (_whenToHandle != nullptr) _whenToHandle->Unsubscribe(this, &LevelHandler::HandleSystems);
  if (_onContinue != nullptr) _onContinue->Unsubscribe(this, &LevelHandler::OnContinue);
  if (_onRestart != nullptr) _onRestart->Unsubscribe(this, &LevelHandler::OnRestart);
}

void LevelHandler::HandleSystems() {
  if (_systems != nullptr) _systems->Handle();
  if (_timeScalingSystem != nullptr) _timeScalingSystem->Reset(0.0f);
  // Must come before the music starts, or it would stop the new track as well.
  if (_audioSystem != nullptr) _audioSystem->StopAll();
  if (_backgroundMusic != nullptr) _backgroundMusic->Play();
  // Not tied to anything and not cancelled by a later run.
  engine::Scheduler::CallDelayed(0.1f, [this] {
    if (_systems_cloud != nullptr) _systems_cloud->Handle();
  });
}

// Goes through the entries of _sequence, not through _systems, and clears those that also
// implement ISpawnable. The cast gives null for other systems and for an empty entry, which are
// passed over.
void LevelHandler::Clear() {
  if (_sequence == nullptr) return;
  for (const Systems::Core::Handler::SystemData& entry : _sequence->systemsToHandle) {
    if (auto* spawnable = dynamic_cast<ISpawnable*>(entry.system)) spawnable->Clear();
  }
}

void LevelHandler::OnRestart() {
  Clear();
  HandleSystems();
}

void LevelHandler::OnContinue() {
  Clear();
  // The number has to change before the systems run, because a level generator reads it in
  // Initialize: after level 4 it becomes 5, and the build then looks up 5.
  if (_currentLevel != nullptr) _currentLevel->SetValue(_currentLevel->Value() + 1);
  HandleSystems();
}

IRONCOURSE_TYPE(LevelHandler, engine::SharedAsset);

}  // namespace Brenvik
