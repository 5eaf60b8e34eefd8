#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

using namespace engine;

constexpr int kEnemyLayer = 9;

std::vector<std::string> NamesIn(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (const Collider* collider : colliders) names.push_back(collider->Owner().Name());
  return names;
}

// Around the origin, a sphere of radius 2 and colliders created in this order: a box whose centre
// is outside the sphere but whose face reaches in, a ball close by, a trigger, a box whose corner
// stays just outside (its bounds overlap the sphere's), a body on the enemy layer, and one far away.
class OverlapSphereTest : public PhysicsTest {
 protected:
  OverlapSphereTest() {
    Box(Object("Edge", {2.4f, 0, 0}));
    Sphere(Object("Near", {-1, 0, 0}));
    Box(Object("Volume", {0, 1, 0})).SetIsTrigger(true);
    Box(Object("Corner", {2.0f, 2.0f, 0}));
    SceneObject& crate = Object("Crate", {0, 0, 1.5f});
    crate.SetLayer(kEnemyLayer);
    Box(crate);
    Body(crate, false, false);
    Box(Object("Far", {10, 0, 0}));
  }
};

TEST_F(OverlapSphereTest, FindsWhatReachesIntoTheSphereInCreationOrder) {
  struct Case {
    const char* name;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"everything", LayerMask::Everything(), QueryTriggerInteraction::Collide, {"Edge", "Near", "Volume", "Crate"}},
      {"no triggers", LayerMask::Everything(), QueryTriggerInteraction::Ignore, {"Edge", "Near", "Crate"}},
      {"enemy layer", LayerMask::Of(kEnemyLayer), QueryTriggerInteraction::Collide, {"Crate"}},
      {"no layer", LayerMask::Nothing(), QueryTriggerInteraction::Collide, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NamesIn(Physics::OverlapSphere({0, 0, 0}, 2.0f, c.mask, c.triggers)), c.expected);
  }
}

TEST_F(OverlapSphereTest, EveryColliderOfABodyIsFoundOnItsOwn) {
  SceneObject& body = Object("Dumbbell", {0, 5, 0});
  Body(body, false, false);
  Sphere(Object("Left", {-1, 5, 0}, &body.GetTransform()));
  Sphere(Object("Right", {1, 5, 0}, &body.GetTransform()));
  EXPECT_EQ(NamesIn(Physics::OverlapSphere({1.2f, 5, 0}, 0.5f)), (std::vector<std::string>{"Right"}));
  EXPECT_EQ(NamesIn(Physics::OverlapSphere({0, 5, 0}, 1.0f)), (std::vector<std::string>{"Left", "Right"}));
}

}  // namespace
}  // namespace physics_test
