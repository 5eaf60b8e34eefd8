/*
 * Runs the small components that connect channels to scene objects, with scenes and channels
 * written as JSON. Two tests share one scene, where a Switches object shows and hides a separate
 * Panel, raises a channel at start and offers an invoker. They raise channels and look at the
 * panel, or count raises with a subscriber. The third test drops physics bodies through a trigger
 * volume to see which of them raise its channels.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneRuntime.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::Core::Events::SimpleEvent;
using engine::SceneObject;
using testing_support::TestData;
using testing_support::TestWorld;

struct Counter {
  int raises = 0;
  void Heard() { ++raises; }
};

// The tests reach the objects by index, Panel as root 0 and Switches as root 1, so the order in
// this JSON matters. Panel starts inactive so that the first Show has a visible effect.
TestData GlueData() {
  TestData data;
  data.Shared("shared/channels.json", R"([{"name": "Show", "type": "SimpleEvent"},
                                          {"name": "Hide", "type": "SimpleEvent"},
                                          {"name": "Ready", "type": "SimpleEvent"}])")
      .Scene("Game", R"({"objects": [
          {"name": "Panel", "active": false},
          {"name": "Switches", "components": [
             {"type": "ActivateOnEvent", "_event": "Show", "_content": "Panel"},
             {"type": "DeactivateOnEvent", "_event": "Hide", "_content": "Panel"},
             {"type": "TriggerSimpleEventOnStart", "_event": "Ready"},
             {"type": "EventInvoker", "_event": "Hide"}]}
        ]})");
  return data;
}

TEST(GlueComponents, ChannelsSwitchContentWhileTheSwitchesAreEnabled) {
  TestWorld world;
  world.Load(GlueData()).Start(0);
  auto& scene = world.Scenes().ActiveScene();
  SceneObject& panel = scene.Root(0);
  SceneObject& switches = scene.Root(1);
  auto* show = world.Assets().Find<SimpleEvent>("Show");
  auto* hide = world.Assets().Find<SimpleEvent>("Hide");

  show->Invoke();
  EXPECT_TRUE(panel.ActiveSelf());
  hide->Invoke();
  EXPECT_FALSE(panel.ActiveSelf());

  // Only the object holding the components is switched off. Panel is a separate root that Hide has
  // just turned off, so a Show that still got through would be seen as the panel turning on.
  switches.SetActive(false);
  show->Invoke();
  EXPECT_FALSE(panel.ActiveSelf()) << "a disabled component hears nothing";
}

TEST(GlueComponents, StartRaisesOnceAndTheInvokerRaisesOnRequest) {
  TestWorld world;
  world.Load(GlueData());
  Counter ready;
  Counter hidden;
  // Subscribed between Load and Start, so that a raise made too early, during start-up, would be
  // counted as well.
  world.Assets().Find<SimpleEvent>("Ready")->Subscribe(&ready, &Counter::Heard);
  world.Assets().Find<SimpleEvent>("Hide")->Subscribe(&hidden, &Counter::Heard);
  world.Start(0);
  EXPECT_EQ(ready.raises, 0) << "before the first frame";
  // Three frames rather than one, to show that the raise does not repeat on later frames.
  world.StepFrames(3);
  EXPECT_EQ(ready.raises, 1);

  SceneObject& switches = world.Scenes().ActiveScene().Root(1);
  // The component is found by its registered type name and called through reflection, so the test
  // needs no header for its class.
  const engine::TypeInfo* invokerType = engine::TypeRegistry::Instance().Find("EventInvoker");
  for (std::size_t i = 0; i < switches.ComponentCount(); ++i) {
    engine::Component& component = switches.ComponentAt(i);
    if (engine::TypeRegistry::Instance().Of(component) == invokerType) {
      engine::InvokeMethod(component, invokerType->FindMethod("InvokeEvent"), {});
    }
  }
  EXPECT_EQ(hidden.raises, 1);
}

// Tank and Crate both fall from height 3, at x -1 and 1, inside the zone's 4 by 4 footprint. Both
// therefore pass through it, and only the tag decides which one raises the channels.
TEST(GlueComponents, TriggerVolumesRaiseTheirChannelForTheirTagOnly) {
  TestWorld world;
  world.Load(TestData()
                 .Shared("shared/channels.json", R"([{"name": "Arrived", "type": "BoolEvent"}, {"name": "Entered", "type": "SimpleEvent"}])")
                 .Scene("Game", R"({"objects": [
                     {"name": "Zone", "components": [
                        {"type": "BoxCollider", "isTrigger": true, "size": [4, 1, 4]},
                        {"type": "BoolEventTrigger", "_tag": "Player", "_value": true, "_event": "Arrived"},
                        {"type": "SimpleEventTrigger", "_tag": "Player", "_event": "Entered"}]},
                     {"name": "Tank", "tag": "Player", "transform": {"position": [-1, 3, 0]},
                      "components": [{"type": "SphereCollider", "radius": 0.3}, {"type": "Rigidbody"}]},
                     {"name": "Crate", "transform": {"position": [1, 3, 0]},
                      "components": [{"type": "SphereCollider", "radius": 0.3}, {"type": "Rigidbody"}]}
                   ]})"))
      .Start(0);
  std::vector<bool> arrivals;
  int entries = 0;
  using Brenvik::Systems::Core::Events::BoolEvent;
  // The handlers write to the locals above by reference, so those must outlive the stepping that
  // follows.
  world.Assets().Find<BoolEvent>("Arrived")->Subscribe(BoolEvent::Handler::Function([&](bool value) { arrivals.push_back(value); }));
  world.Assets().Find<SimpleEvent>("Entered")->Subscribe(SimpleEvent::Handler::Function([&] { ++entries; }));
  world.StepSeconds(1.5);
  // One entry shows a single raise for the whole passage, and its value is the `_value` authored
  // on the trigger.
  EXPECT_EQ(arrivals, std::vector<bool>{true}) << "the tank falls through once; the crate has no tag";
  EXPECT_EQ(entries, 1);
}

}  // namespace
