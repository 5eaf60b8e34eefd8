/*
 * Handles a click on one selection button in three independent steps, each skipped when its
 * reference is not set while the others still run.
 */
#include "game/player/CharacterSelectClick.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {
namespace {

constexpr float kCameraTurn = 0.5f;

}  // namespace

void CharacterSelectClick::Describe(engine::TypeBuilder<CharacterSelectClick>& type) {
  type.RequiredField("_selectedPlayer", &CharacterSelectClick::_selectedPlayer)
      .Field("_character", &CharacterSelectClick::_character)
      .Field("_camera", &CharacterSelectClick::_camera)
      .RequiredField("_onCharacterSelected", &CharacterSelectClick::_onCharacterSelected)
      .Field("name", &CharacterSelectClick::name)
      .Field("value", &CharacterSelectClick::value);
}

void CharacterSelectClick::OnButtonClick() {
  // Written before the event is raised, so a listener that reads the variable sees the new tank.
  if (_selectedPlayer != nullptr) _selectedPlayer->SetValue(value);
  if (_onCharacterSelected != nullptr) _onCharacterSelected->Invoke(name);
  // The turn needs both the camera and the character; a button without either still selects.
  if (_camera && _character) engine::Tweens::LookAt(*_camera, _character->Position(), kCameraTurn);
}

IRONCOURSE_TYPE(CharacterSelectClick, Systems::Core::UIElements::ButtonElement);

}  // namespace Brenvik
