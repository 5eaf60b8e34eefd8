/*
 * Pins down which components the lookups return, and in what order, on one object, down its
 * children, up its parents and across the loaded scenes. The fixture builds a small tree: a car
 * with an engine, an active front with a wheel, and an inactive back with a wheel and a derived
 * engine. The inactive branch separates plain lookups from those that pass true.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/ObjectLifetime.h"
#include "support/TestWorld.h"

namespace {

using engine::SceneObject;
using testing_support::TestWorld;

// Not a component and not registered below, so finding it shows that lookups accept plain
// interfaces.
class Wakeable {
 public:
  virtual ~Wakeable() = default;
  virtual void Wake() = 0;
};

class Engine : public engine::Component, public Wakeable {
 public:
  void Wake() override {}
};
class TurboEngine final : public Engine {};
class Wheel final : public engine::Component {};
IRONCOURSE_TYPE(Engine, engine::Component);
// Naming Engine as the base, not Component, records the step that lets a derived engine answer for
// Engine.
IRONCOURSE_TYPE(TurboEngine, Engine);
IRONCOURSE_TYPE(Wheel, engine::Component);

class ComponentLookup : public testing::Test {
 protected:
  // The members below are initialised before this body runs, so the tree already exists when the
  // world starts. Their order matters too: the world comes first, and the car before the children
  // that take its transform.
  ComponentLookup() {
    world.Start();
    car.AddComponent<Engine>();
    front.AddComponent<Wheel>();
    back.AddComponent<Wheel>();
    back.AddComponent<TurboEngine>();
    back.SetActive(false);
  }

  TestWorld world;
  SceneObject& car = SceneObject::Create("Car");
  SceneObject& front = SceneObject::Create("Front", &car.GetTransform());
  SceneObject& back = SceneObject::Create("Back", &car.GetTransform());
};

TEST_F(ComponentLookup, OnTheObjectBySubclassAndInterface) {
  EXPECT_NE(car.GetComponent<Engine>(), nullptr);
  EXPECT_EQ(car.GetComponent<Wheel>(), nullptr);
  EXPECT_EQ(back.GetComponents<Engine>().size(), 1u) << "a subclass answers for its base";
  EXPECT_EQ(car.GetComponents<Wakeable>().size(), 1u) << "interfaces are found too";
  EXPECT_EQ(car.GetComponent<engine::Transform>(), &car.GetTransform());
}

TEST_F(ComponentLookup, InChildrenSkipsInactiveObjectsUnlessAsked) {
  EXPECT_EQ(car.GetComponentsInChildren<Wheel>().size(), 1u);
  EXPECT_EQ(car.GetComponentsInChildren<Wheel>(true).size(), 2u);
  // The car's engine and the turbo engine on the inactive back, both through the interface.
  EXPECT_EQ(car.GetComponentsInChildren<Wakeable>(true).size(), 2u);
  EXPECT_EQ(car.GetComponentInChildren<TurboEngine>(), nullptr);
  EXPECT_NE(car.GetComponentInChildren<TurboEngine>(true), nullptr);
}

TEST_F(ComponentLookup, InChildrenTheFirstMatchIsTheFirstInHierarchyOrder) {
  // Spare sits below Front, one level deeper than Back, which also has a turbo engine. A search
  // level by level would return Back's; depth first returns Spare's.
  SceneObject& spare = SceneObject::Create("Spare", &front.GetTransform());
  spare.AddComponent<TurboEngine>();
  spare.AddComponent<Wheel>();
  EXPECT_EQ(car.GetComponentInChildren<Engine>(), car.GetComponent<Engine>()) << "the object itself first";
  EXPECT_EQ(car.GetComponentInChildren<Wheel>(true), front.GetComponent<Wheel>()) << "then a child before its children";
  EXPECT_EQ(car.GetComponentInChildren<TurboEngine>(true), spare.GetComponent<TurboEngine>())
      << "and a child's whole branch before the next child";
  EXPECT_EQ(car.GetComponentInChildren<Wheel>(true), car.GetComponentsInChildren<Wheel>(true).front());
}

TEST_F(ComponentLookup, InParentsStartsWithTheObjectItself) {
  EXPECT_EQ(front.GetComponentInParent<Engine>(), car.GetComponent<Engine>());
  EXPECT_EQ(back.GetComponentInParent<Engine>(), back.GetComponent<TurboEngine>());
  // The derived engine on Back itself and the plain one on the car. Back's being inactive does not
  // hide its own component.
  EXPECT_EQ(back.GetComponentsInParent<Engine>().size(), 2u);
}

TEST_F(ComponentLookup, FindObjectsOfTypeSearchesTheLoadedScenes) {
  EXPECT_EQ(engine::FindObjectsOfType<Engine>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<Engine>(true).size(), 2u);
  // Keeping the car across loads must not take its tree, including the inactive wheel, out of the
  // search.
  engine::DontDestroyOnLoad(car);
  EXPECT_EQ(engine::FindObjectsOfType<Wheel>(true).size(), 2u) << "survivors of scene loads count";
}

}  // namespace
