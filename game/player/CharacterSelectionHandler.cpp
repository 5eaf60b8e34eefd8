/*
 * Stores a tank index and then raises the restart channel, through a method registered by name.
 */
#include "game/player/CharacterSelectionHandler.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void CharacterSelectionHandler::Describe(engine::TypeBuilder<CharacterSelectionHandler>& type) {
  type.RequiredField("_selectedPlayer", &CharacterSelectionHandler::_selectedPlayer)
      .RequiredField("_onRestart", &CharacterSelectionHandler::_onRestart)
      .Method("SelectPlayer", &CharacterSelectionHandler::SelectPlayer);
}

void CharacterSelectionHandler::SelectPlayer(int value) {
  // Written before the restart is raised, so whatever answers it already reads the new index.
  if (_selectedPlayer != nullptr) _selectedPlayer->SetValue(value);
  if (_onRestart != nullptr) _onRestart->Invoke();
}

IRONCOURSE_TYPE(CharacterSelectionHandler, engine::SharedAsset);

}  // namespace Brenvik
