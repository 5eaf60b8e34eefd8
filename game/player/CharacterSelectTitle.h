#pragma once

#include <string>

#include "game/core/Event.h"
#include "game/ui/TextElement.h"

namespace Brenvik {

// Shows the name of the tank just selected.
class CharacterSelectTitle final : public Systems::Core::UIElements::TextElement {
 public:
  static void Describe(engine::TypeBuilder<CharacterSelectTitle>& type);

  void OnEnable() override;
  void OnDisable() override;

  void OnCharacterSelected(std::string text);

 private:
  Systems::Core::Events::StringEvent* _onCharacterSelected = nullptr;
};

}  // namespace Brenvik
