#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Brenvik {

class BulletsLauncher;
class MissileLauncher;

// Shared assets that hold one reference each, for wiring; the game's code never reads them, and
// data cannot fill them (a shared asset cannot refer to a scene's objects), so they are set from code.
class SceneObjectReference : public engine::SharedAsset {
 public:
  engine::Ref<engine::SceneObject> ThisSceneObject;
};

class BulletsLauncherReference : public engine::SharedAsset {
 public:
  engine::Ref<BulletsLauncher> ThisBulletsLauncher;
};

class MissileLauncherReference : public engine::SharedAsset {
 public:
  engine::Ref<MissileLauncher> ThisMissileLauncher;
};

}  // namespace Brenvik
