#include "game/app/GameFlags.h"

namespace Brenvik {

const engine::GameValueFlag<int> kLevelFlag("--level", "N",
                                            "start at level N (counted from 0; saved like any change of level)", 0);
const engine::GameSwitch kAutoplayFlag("--autoplay", "let the built-in player play (not in this build yet)");

std::vector<const engine::GameFlag*> GameFlagList() { return {&kLevelFlag, &kAutoplayFlag}; }

}  // namespace Brenvik
