/*
 * Loads the scene with index kGameScene through the current world when the button is clicked.
 */
#include "game/showroom/ShowroomBackButton.h"

#include "engine/app/World.h"

namespace Brenvik::Showroom {

void ShowroomBackButton::OnButtonClick() { engine::World::Current().Scenes().LoadScene(kGameScene); }

IRONCOURSE_TYPE(ShowroomBackButton, Systems::Core::UIElements::ButtonElement);

}  // namespace Brenvik::Showroom
