#pragma once

#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "game/enemies/SoldierDie.h"
#include "game/helicopters/HelicopterLeave.h"
#include "game/level/IStartableTransform.h"

namespace Brenvik {

// One side's rope of a hovering helicopter: it throws the rope out, its soldier steps out of the
// door (1 s, then 0.4 s), slides down in `_climbDuration` seconds and joins the fight; then the
// rope is reeled in (0.5 s) and the helicopter is told (two ropes in, it leaves).
//
// The rope is cleared once per drop, after the slide or at the soldier's death, whichever comes
// first: a soldier that lands and dies later does not count the rope again. A drop that goes
// stops hearing its soldier, and a rope already removed (the helicopter shot down) counts as
// never drawn: nothing is reeled in and nothing is told. When the drop goes with its helicopter, a
// soldier still hanging falls and one still in the cabin dies.
class HelicopterRopeDrop final : public engine::Component, public IStartableTransform {
 public:
  static void Describe(engine::TypeBuilder<HelicopterRopeDrop>& type);

  void Awake() override;
  void OnDestroy() override;

  void Activate(engine::Transform& target) override { SetupRope(target); }
  void SetupRope(engine::Transform& target);
  // Removes the drawn rope at once (the helicopter is shot down).
  void DestroyRope();

  bool RopeReleased() const { return _ropeReleased; }
  const engine::LineRenderer* Rope() const { return _rope.Get(); }

 private:
  SoldierDie* SoldierDeath() const;
  // The drop goes: a soldier still hanging falls, one still aboard a helicopter shot down dies;
  // nothing when the soldier goes too (the level).
  void ReleaseSoldier();
  engine::Routine DrawRope();
  engine::Routine Lower(engine::Ref<engine::Transform> target);
  void Slide(const engine::Ref<engine::Transform>& target);
  void ClearRope();
  void ReelIn();

  engine::Material* _material = nullptr;
  float _climbDuration = 0.0f;
  engine::Ref<engine::SceneObject> _soldier;
  bool _rightSide = false;
  engine::Ref<engine::SceneObject> _ropePosition0;
  engine::Ref<engine::SceneObject> _ropePosition1;

  engine::Ref<engine::LineRenderer> _rope;
  bool _ropeReleased = false;
  bool ropeCleared_ = false;
  bool shotDown_ = false;
  engine::RoutineHandle _move;
  engine::RoutineHandle lowering_;
  engine::Tween _soldierMove;
  engine::Tween _ropeMove;
  engine::Ref<engine::SceneObject> _ropeParent;
  engine::Ref<HelicopterLeave> _helicopterLeave;
  engine::Ref<SoldierDie> heardSoldier_;
};

}  // namespace Brenvik
