#include "game/app/GameFlags.h"

namespace Brenvik {

const engine::GameValueFlag<int> kLevelFlag("--level", "N",
                                            "start at level N (counted from 0; saved like any change of level)", 0);
const engine::GameSwitch kAutoplayFlag("--autoplay", "let the built-in player play (not in this build yet)");

const engine::GameValueFlag<std::filesystem::path> kRecordFlag(
    "--record", "FILE", "write the run's input (pointer, keys, controller, frame times) to FILE (docs/input.md)");
const engine::GameValueFlag<std::filesystem::path> kInputFlag(
    "--input", "FILE", "replay the input recorded in FILE instead of the devices' (headless: as long as it lasts)");

std::vector<const engine::GameFlag*> GameFlagList() { return {&kLevelFlag, &kAutoplayFlag, &kRecordFlag, &kInputFlag}; }

}  // namespace Brenvik
