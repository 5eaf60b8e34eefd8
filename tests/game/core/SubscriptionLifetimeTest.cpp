/*
 * Checks that a component which never unsubscribes is not called once it has been destroyed. Its
 * Awake runs a hook that each test sets, so the same component can register with a channel, a
 * variable or a bare multicast. The tests then destroy the object, step a frame, raise again and
 * look at the calls and registrations that remain.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "engine/core/Multicast.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using engine::SceneObject;
using testing_support::TestWorld;

// Subscribes when it wakes and never unsubscribes: the mistake that used to leave a dangling
// handler behind when its object was destroyed.
class Forgetful : public engine::Component {
 public:
  static inline int heard = 0;
  // Static because AddComponent is given no arguments for the component. It must be set before the
  // component is added, since Awake calls it.
  static inline std::function<void(Forgetful&)> subscribe;

  void Awake() override { subscribe(*this); }
  void Hear() { ++heard; }
};

// One way to register, with the matching raise and a count of what is still registered.
struct Source {
  const char* name;
  std::function<void(Forgetful&)> subscribe;
  std::function<void()> raise;
  std::function<std::size_t()> registrations;
};

TEST(SubscriptionLifetime, ADestroyedComponentIsNotCalledAndItsRegistrationGoes) {
  SimpleEvent channel;
  IntVariable variable;
  engine::Multicast<> multicast;
  // The lambdas hold the three locals above by reference, so the table must not outlive them.
  const Source sources[] = {
      {"channel", [&](Forgetful& c) { channel.Subscribe(&c, &Forgetful::Hear); }, [&] { channel.Invoke(); },
       [&] { return channel.eventHappen.ListenerCount(); }},
      {"variable", [&](Forgetful& c) { variable.onValueChanged.Add(&c, &Forgetful::Hear); },
       [&] { variable.SetValue(1); }, [&] { return variable.onValueChanged.Count(); }},
      {"multicast", [&](Forgetful& c) { multicast.Add(&c, &Forgetful::Hear); }, [&] { multicast.Invoke(); },
       [&] { return multicast.Count(); }},
  };
  for (const Source& source : sources) {
    SCOPED_TRACE(source.name);
    TestWorld world;
    world.Start();
    Forgetful::subscribe = source.subscribe;
    SceneObject& object = SceneObject::Create("Listener");
    object.AddComponent<Forgetful>();
    // The counter is shared by all instances and rounds, so each round starts it from zero.
    Forgetful::heard = 0;
    source.raise();
    EXPECT_EQ(Forgetful::heard, 1);

    engine::Destroy(&object);
    // The destruction is given a frame to take effect before the next raise.
    world.StepFrames(1);
    source.raise();
    EXPECT_EQ(Forgetful::heard, 1) << "nothing runs on a destroyed component";
    EXPECT_EQ(source.registrations(), 0u);
  }
}

// The record still holds 2 entries after one subscriber is destroyed. Unsubscribing the other
// removes its own entry and the stale one together, which takes the record from 2 to 0.
TEST(SubscriptionLifetime, TheChannelsRecordForgetsADestroyedSubscriberAtTheNextChange) {
  TestWorld world;
  world.Start();
  SimpleEvent channel;
  Forgetful::subscribe = [&](Forgetful& c) { channel.Subscribe(&c, &Forgetful::Hear); };
  SceneObject& going = SceneObject::Create("Going");
  going.AddComponent<Forgetful>();
  Forgetful& staying = SceneObject::Create("Staying").AddComponent<Forgetful>();
  engine::Destroy(&going);
  world.StepFrames(1);
  EXPECT_EQ(channel.listeners.size(), 2u) << "the record is never read by a raise";

  channel.Unsubscribe(&staying, &Forgetful::Hear);
  EXPECT_TRUE(channel.listeners.empty());
  EXPECT_EQ(channel.eventHappen.ListenerCount(), 0u);
}

}  // namespace
