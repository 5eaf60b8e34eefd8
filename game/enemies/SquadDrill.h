#pragma once

#include <cstddef>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/TagsAndLayers.h"

namespace Brenvik {

// One scripted bullet volley of a drill: `hits` bullets into `target` at `time` seconds.
struct DrillShot {
  float time = 0.0f;
  engine::Ref<engine::Transform> target;
  int hits = 1;

  static void Describe(engine::TypeBuilder<DrillShot>& type);
};

// Squads at drill where soldiers are tried out without the game (the combat sandbox): after
// `_startDelay` seconds it wakes everything under `_squads` at `_target` as a platform does when
// the tank stops there (health bars, waypoint runs, `StartShooting`, the startable props and
// parts), then puts bullets into the soldiers its `_shots` name, so a run without input sees them
// fire, take hits and die. A click on a soldier is one bullet in him.
class SquadDrill final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SquadDrill>& type);

  void Awake() override;
  void Update() override;

 private:
  void WakeSquads();
  void Wake(engine::SceneObject& member);
  void Shoot(engine::SceneObject& soldier, int hits);
  void Click();

  // Where projectiles, effects and bodies go.
  engine::Ref<engine::Transform> _level;
  engine::Ref<engine::Transform> _target;
  std::vector<engine::Ref<engine::SceneObject>> _squads;
  float _startDelay = 0.0f;
  std::vector<DrillShot> _shots;
  // Made where a bullet strikes a soldier.
  const engine::Template* _impact = nullptr;
  // What a click's ray may strike first (a soldier behind a crate is not hit).
  engine::LayerMask _clickMask;

  float clock_ = 0.0f;
  bool woken_ = false;
  std::size_t nextShot_ = 0;
};

}  // namespace Brenvik
