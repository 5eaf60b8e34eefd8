/*
 * Defines the game's command-line flags as constants that live for the whole run, and gathers
 * their addresses into the list that the hook hands to the engine. The hook later reads each flag
 * from the parsed command line.
 */
#include "game/app/GameFlags.h"

namespace Brenvik {

const engine::GameValueFlag<int> kLevelFlag("--level", "N",
                                            "start at level N (counted from 0; saved like any change of level)", 0);
const engine::GameSwitch kAutoplayFlag("--autoplay",
                                       "let the built-in player play with its own finger (docs/autoplay.md)");
// The default named in the help text is applied by the hook, not here, so the two must change
// together.
const engine::GameValueFlag<float> kBotSkillFlag("--bot-skill", "X",
                                                 "how well the built-in player plays, 0 to 1 (default 1)", 0.0f, 1.0f);
const engine::GameValueFlag<int> kLevelsFlag("--levels", "K", "end the run once K levels have been won or failed", 1);

const engine::GameValueFlag<std::filesystem::path> kRecordFlag(
    "--record", "FILE", "write the run's input (pointer, keys, controller, frame times) to FILE (docs/input.md)");
const engine::GameValueFlag<std::filesystem::path> kInputFlag(
    "--input", "FILE", "replay the input recorded in FILE instead of the devices' (headless: as long as it lasts)");

std::vector<const engine::GameFlag*> GameFlagList() {
  return {&kLevelFlag, &kLevelsFlag, &kAutoplayFlag, &kBotSkillFlag, &kRecordFlag, &kInputFlag};
}

}  // namespace Brenvik
