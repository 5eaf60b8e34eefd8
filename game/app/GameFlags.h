#pragma once

#include <filesystem>
#include <vector>

#include "engine/app/GameFlag.h"

namespace Brenvik {

// The flags the game adds to the ironcourse command line. One more: declare it here, define it in
// GameFlags.cpp and add it to GameFlagList, then read it where it applies (IronCourseHook.cpp).
extern const engine::GameValueFlag<int> kLevelFlag;
extern const engine::GameSwitch kAutoplayFlag;
extern const engine::GameValueFlag<float> kBotSkillFlag;
extern const engine::GameValueFlag<int> kLevelsFlag;
extern const engine::GameValueFlag<std::filesystem::path> kRecordFlag;
extern const engine::GameValueFlag<std::filesystem::path> kInputFlag;

// In the order --help lists them.
std::vector<const engine::GameFlag*> GameFlagList();

}  // namespace Brenvik
