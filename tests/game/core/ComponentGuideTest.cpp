// The worked example of docs/components.md, kept here so that the page's code compiles and does
// what the page says.

#include <gtest/gtest.h>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/core/SimpleEvent.h"
#include "support/TestWorld.h"

namespace Brenvik {

// Pulses `_target` at every raise of `_event`, while enabled: a punch of its scale, then
// `_blinks` blinks (off and on again, `_interval` seconds each).
class PulseOnEvent final : public engine::Component {
 public:
  // The strings given here are the keys that scene data uses, so LampData has to spell them the
  // same way.
  static void Describe(engine::TypeBuilder<PulseOnEvent>& type);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Pulse();
  engine::Routine Blink();

  // Null when the data names no channel, which is why both OnEnable and OnDisable check it.
  Systems::Core::Events::SimpleEvent* _event = nullptr;
  engine::Ref<engine::SceneObject> _target;
  int _blinks = 2;
  float _interval = 0.1f;
  // Refers to the latest blink, so that a new pulse or a disable can stop it part-way.
  engine::RoutineHandle blinking_;
};

void PulseOnEvent::Describe(engine::TypeBuilder<PulseOnEvent>& type) {
  type.Field("_event", &PulseOnEvent::_event)
      .Field("_target", &PulseOnEvent::_target)
      .Field("_blinks", &PulseOnEvent::_blinks)
      .Field("_interval", &PulseOnEvent::_interval);
}

void PulseOnEvent::OnEnable() {
  if (_event != nullptr) _event->Subscribe(this, &PulseOnEvent::Pulse);
}

// Undoes OnEnable with the same owner and method, then clears up a blink that may be half done. A
// killed routine never reaches its own SetActive(true), so the target is switched on here.
void PulseOnEvent::OnDisable() {
  if (_event != nullptr) _event->Unsubscribe(this, &PulseOnEvent::Pulse);
  blinking_.Kill();
  if (_target) _target->SetActive(true);
}

void PulseOnEvent::Pulse() {
  if (!_target) return;
  engine::Tweens::PunchScale(_target->GetTransform(), engine::Vec3(0.2f), 0.3f);
  // A raise during a blink replaces it; two routines running together would switch the same target
  // against each other.
  blinking_.Kill();
  blinking_ = engine::Scheduler::Start(Blink(), *this);
}

// Each round is one off half and one on half, so 2 blinks at 0.1 s take about 0.4 s and end with
// the target on. With `_blinks` at 0 the loop body never runs and the target is left alone.
engine::Routine PulseOnEvent::Blink() {
  for (int i = 0; i < _blinks; ++i) {
    _target->SetActive(false);
    co_await engine::WaitForSeconds(_interval);
    _target->SetActive(true);
    co_await engine::WaitForSeconds(_interval);
  }
}

IRONCOURSE_TYPE(PulseOnEvent, engine::Component);

}  // namespace Brenvik

namespace {

using Brenvik::Systems::Core::Events::SimpleEvent;
using testing_support::TestData;
using testing_support::TestWorld;

// The target is the lamp's child, not the lamp itself: switching off the object that carries the
// component would disable the component in the middle of its own blink.
TestData LampData() {
  TestData data;
  data.Shared("shared/channels.json", R"([{"name": "Hit", "type": "SimpleEvent"}])").Scene("Game", R"({"objects": [
          {"name": "Lamp",
           "components": [{"type": "PulseOnEvent", "_event": "Hit", "_target": "Lamp/Bulb",
                           "_blinks": 2, "_interval": 0.1}],
           "children": [{"name": "Bulb"}]}
        ]})");
  return data;
}

TEST(ComponentGuide, ThePulseBlinksOnEveryRaiseWhileEnabled) {
  TestWorld world;
  world.Load(LampData()).Start();
  engine::SceneObject& lamp = world.Scenes().ActiveScene().Root(0);
  engine::SceneObject& bulb = lamp.Child(0);
  SimpleEvent* hit = world.Assets().Find<SimpleEvent>("Hit");

  hit->Invoke();
  EXPECT_FALSE(bulb.ActiveSelf()) << "the first blink starts at once";
  // The raise has already switched the bulb off once, so the count starts at 1 and the loop adds
  // only later changes from on to off.
  int blinks = 1;
  for (int frame = 0; frame < 60; ++frame) {
    const bool wasOn = bulb.ActiveSelf();
    world.StepFrames(1);
    if (wasOn && !bulb.ActiveSelf()) ++blinks;
  }
  EXPECT_EQ(blinks, 2);
  EXPECT_TRUE(bulb.ActiveSelf()) << "and then it stays on";

  hit->Invoke();
  // The raise has just left the bulb off, so only the restore in OnDisable can turn it on again
  // here.
  lamp.GetComponent<Brenvik::PulseOnEvent>()->SetEnabled(false);
  EXPECT_TRUE(bulb.ActiveSelf()) << "disabling it mid-blink leaves the bulb on";
  hit->Invoke();
  world.StepFrames(1);
  EXPECT_TRUE(bulb.ActiveSelf()) << "and a disabled component hears nothing";
}

}  // namespace
