#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Brenvik {

// A helicopter's departure: when both of its ropes are in it climbs 10 units along its own up in
// 2 s and is removed, without debris. A shot-down helicopter (`destroyed`) does not leave, and one
// with a single rope never does.
class HelicopterLeave final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<HelicopterLeave>& type);

  void OnDestroy() override;

  // Called by each rope drop once its rope is in.
  void Leave();
  void StopMove();

  int RopesIn() const { return _soldierDropped; }
  bool Leaving() const { return _move.IsActive(); }

  bool destroyed = false;

 private:
  int _soldierDropped = 0;
  engine::Tween _move;
};

}  // namespace Brenvik
