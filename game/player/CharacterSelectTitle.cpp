/*
 * Keeps a text element in step with a string channel: while it is enabled, a string raised there
 * replaces the text.
 */
#include "game/player/CharacterSelectTitle.h"

#include <utility>

#include "engine/assets/AssetCodecs.h"
#include "game/core/ChannelPairing.h"

namespace Brenvik {

void CharacterSelectTitle::Describe(engine::TypeBuilder<CharacterSelectTitle>& type) {
  type.RequiredField("_onCharacterSelected", &CharacterSelectTitle::_onCharacterSelected);
}

void CharacterSelectTitle::OnEnable() {
  // The first argument picks the direction: true connects here, false in OnDisable disconnects the
  // same handler.
  Systems::Core::Events::Pair(true, _onCharacterSelected, this, &CharacterSelectTitle::OnCharacterSelected);
}

void CharacterSelectTitle::OnDisable() {
  Systems::Core::Events::Pair(false, _onCharacterSelected, this, &CharacterSelectTitle::OnCharacterSelected);
}

// Taken by value, so the string is this call's own and may be moved from.
void CharacterSelectTitle::OnCharacterSelected(std::string text) { SetText(std::move(text)); }

IRONCOURSE_TYPE(CharacterSelectTitle, Systems::Core::UIElements::TextElement);

}  // namespace Brenvik
