/*
 * Loads the scene numbered `kShowroomScene` through the current world's scene list on each click.
 */
#include "game/screens/UI_CPIButton.h"

#include "engine/app/World.h"

namespace Brenvik {

void UI_CPIButton::OnButtonClick() { engine::World::Current().Scenes().LoadScene(kShowroomScene); }

IRONCOURSE_TYPE(UI_CPIButton, Systems::Core::UIElements::ButtonElement);

}  // namespace Brenvik
