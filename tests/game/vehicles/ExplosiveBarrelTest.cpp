/*
 * Sets off barrels in a yard built from JSON text and checks who is caught in the blast, which
 * hits cause one, and how the barrels pulse in colour. BarrelAt, Body and Soldier each return the
 * text of one object; a test joins them with commas and hands them to Start, which loads the yard
 * and counts camera shakes. Explosions settle within the call, so hit counts are read at once,
 * whereas removal and pushed bodies need stepped frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/core/Event.h"
#include "game/enemies/SoldierDie.h"
#include "game/vehicles/ExplosiveBarrel.h"
#include "game/vehicles/ExplosiveObject.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::ExplosiveBarrel;
using Brenvik::ExplosiveObject;
using Brenvik::Systems::Core::Events::Vector3Event;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestData;
using testing_support::TestWorld;

// Barrels with a blast radius of 2 and a debris template of one piece, on a row at z = 10. The
// blast pushes bodies with 10 × their mass.
TestData BarrelYard(const std::string& objects) {
  // The objects become children of Yard, which stands at z = 10, so the x passed to the helpers is
  // also the world x. With a radius of 2, a distance of 1.2 or 1.5 between objects is in reach and
  // 5 or 6 is not.
  TestData data;
  data.Project(R"({"layers": {"8": "Player", "14": "Debris"}})")
      .Shared("shared/combat.json", R"([{"name": "CameraShake", "type": "Vector3Event"},
          {"name": "EnemyKilled", "type": "Vector3Event"},
          {"name": "Shake", "type": "CameraShakeConfig", "_duration": 0.3, "_strength": 0.5, "_vibrato": 12},
          {"name": "Paint", "type": "Material", "properties": {"_BaseColor": "#C03020"}}])")
      .Template("BarrelDebris", R"({"name": "BarrelDebris", "children": [
          {"name": "Piece", "layer": "Debris", "components": [{"type": "Rigidbody", "useGravity": false},
                                                             {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}]}]})")
      .Template("Dead", R"({"name": "Dead"})")
      .Template("Barrel", R"({"name": "Barrel", "components": [
          {"type": "BoxCollider", "center": [0, 0.5, 0]},
          {"type": "ExplosiveBarrel", "_parts": "BarrelDebris", "_cameraShakeConfig": "Shake",
           "_onCameraShake": "CameraShake", "_force": 10, "_noHits": 1, "_radius": 2, "_explosionForce": 10}],
          "children": [{"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "Paint"}]}]})")
      .Scene("Game", R"({"objects": [{"name": "Yard", "transform": {"position": [0, 0, 10]}, "children": [)" + objects +
                         "]}]}");
  return data;
}

// Names the component again with only the hit count, which changes that field and keeps the
// template's other values. The template itself has 1.
std::string BarrelAt(const std::string& name, float x, int noHits) {
  return R"({"template": "Barrel", "name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) +
         R"(, 0, 0]}, "components": [{"type": "ExplosiveBarrel", "_noHits": )" + std::to_string(noHits) + "}]}";
}

// Gravity is off so that a velocity measured later can come only from a push. Extra components in
// more follow the box collider in the list, so the text has to start with a comma.
std::string Body(const std::string& name, float x, const std::string& tag = "Untagged", const std::string& more = "") {
  return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": {"position": [)" + std::to_string(x) +
         R"(, 0.5, 0]}, "components": [{"type": "Rigidbody", "mass": 3, "useGravity": false}, {"type": "BoxCollider"})" +
         more + "]}";
}

// Takes three bullets to kill, so a blast that counted as a single hit would leave it alive.
std::string Soldier(const std::string& name, float x) {
  return Body(name, x, "Untagged", R"(, {"type": "SoldierDie", "_ragdoll": "Dead", "_onEnemyKill": "EnemyKilled",
                                     "_noBulletsToDie": 3})");
}

class Barrels : public testing::Test {
 protected:
  void Start(const std::string& objects) {
    world.Load(BarrelYard(objects)).Start();
    world.Assets().Find<Vector3Event>("CameraShake")->Subscribe(Vector3Event::Handler::Function([this](Vec3) {
      ++shakes;
    }));
  }
  SceneObject& Yard() { return world.Scenes().ActiveScene().Root(0); }
  // Needs an existing object, as the result of Find is used at once; checks for absence call Find
  // themselves. A path with a slash reaches into children.
  SceneObject& Object(const std::string& name) { return Yard().GetTransform().Find(name)->Owner(); }
  ExplosiveBarrel& Barrel(const std::string& name) { return *Object(name).GetComponent<ExplosiveBarrel>(); }
  // Counts direct children of the yard, so debris has to appear beside the barrel it came from.
  // Each comparison adds 0 or 1.
  int Debris() {
    int count = 0;
    for (std::size_t i = 0; i < Yard().ChildCount(); ++i) count += Yard().Child(i).Name() == "BarrelDebris(Clone)";
    return count;
  }

  TestWorld world;
  int shakes = 0;
};

// The barrels stand 1.2 apart, inside the radius of 2. Left goes from 1 to 0 and blasts, Right
// does the same, and its blast takes Left to -1. Since only the step from 1 to 0 blasts, the
// exchange ends there instead of going back and forth.
TEST_F(Barrels, OneHitBlastsTwoSideBySideBothGoEachWithDebrisOnce) {
  Start(BarrelAt("Left", 0, 1) + "," + BarrelAt("Right", 1.2f, 1));
  int told = 0;
  for (const char* name : {"Left", "Right"}) {
    Barrel(name).onDestroy.AddListener(engine::Callback<>::Function([&] { ++told; }));
  }
  Barrel("Left").Explode(Vec3(0, 0, 10));
  // The right one's blast reaches back to the left one, which only counts one hit more.
  EXPECT_TRUE(Barrel("Left").Exploded());
  EXPECT_TRUE(Barrel("Right").Exploded());
  EXPECT_FLOAT_EQ(Barrel("Left").NoHits(), -1.0f);
  EXPECT_EQ(told, 2);
  EXPECT_EQ(Debris(), 2);
  EXPECT_EQ(shakes, 2) << "one shake per blast";
  // Counts and flags are read above because this frame removes both barrels.
  world.StepFrames(1);
  EXPECT_EQ(Yard().GetTransform().Find("Left"), nullptr);
  EXPECT_EQ(Yard().GetTransform().Find("Right"), nullptr);
}

// Every case starts at 3 hits. Two plain hits leave 1 and three reach 0. A weight of 2 leaves 1,
// which the hit itself then takes to 0, while a weight of 5 drops to -2 and skips past that step:
// the barrel breaks up but harms nobody.
TEST(BarrelBlasts, ABarrelBlastsOnTheHitThatTakesItFromOneToNothingAndOnlyThen) {
  struct BlastCase {
    const char* name;
    float power;  // a weighted hit; negative: plain hits
    int plainHits;
    bool debris;
    bool blast;
  };
  const std::vector<BlastCase> cases = {
      {"two plain hits are silent", -1, 2, false, false},
      {"the third plain hit blasts", -1, 3, true, true},
      {"a missile blast worth 2 finds it at 1 and blasts", 2, 0, true, true},
      {"a missile blast worth 5 overshoots: debris, no blast", 5, 0, true, false},
  };
  for (const BlastCase& blast : cases) {
    TestWorld local;
    local.Load(BarrelYard(BarrelAt("Hit", 0, 3) + "," + BarrelAt("Neighbour", 1.2f, 1))).Start();
    SceneObject& yard = local.Scenes().ActiveScene().Root(0);
    auto& hit = *yard.GetTransform().Find("Hit")->Owner().GetComponent<ExplosiveBarrel>();
    // Has one hit left and stands 1.2 away, so it works as a detector: it explodes exactly when
    // the first barrel sends out a blast.
    auto& neighbour = *yard.GetTransform().Find("Neighbour")->Owner().GetComponent<ExplosiveBarrel>();
    for (int i = 0; i < blast.plainHits; ++i) hit.Explode(Vec3(0, 0, 10));
    if (blast.power >= 0.0f) hit.ExplodeImmediate(blast.power);
    EXPECT_EQ(hit.Exploded(), blast.debris) << blast.name;
    EXPECT_EQ(neighbour.Exploded(), blast.blast) << blast.name << ": the neighbour goes only with a blast";
  }
}

// Crate and Tank stand equally far from the barrel, 1.5 to either side, so the tank's zero
// velocity comes from being spared and not from distance. Away and Far lie outside the radius.
TEST_F(Barrels, TheBlastPushesBodiesAwayFromTheirFrontKillsSoldiersAndSparesTheTank) {
  Start(BarrelAt("Barrel", 0, 1) + "," + Body("Crate", 1.5f) + "," + Soldier("Near", 0.5f) + "," + Soldier("Away", 5) +
        "," + Body("Tank", -1.5f, "Player", R"(, {"type": "ExplosiveObject", "_noHits": 3})") + "," + Body("Far", 6));
  const ExplosiveObject& tankExplosive = *Object("Tank").GetComponent<ExplosiveObject>();
  Barrel("Barrel").Explode(Vec3(0, 0, 10));
  EXPECT_TRUE(Object("Near").GetComponent<Brenvik::SoldierDie>()->IsDead()) << "whatever hits it had left";
  EXPECT_FALSE(Object("Away").GetComponent<Brenvik::SoldierDie>()->IsDead());
  // The push shows in the velocity only after physics has run. The soldiers are checked before
  // this, while their objects are still there.
  world.StepFrames(2);
  const Vec3 crate = Object("Crate").GetComponent<engine::Rigidbody>()->Velocity();
  // Centred 2 units in front of the body (+z): pushed back along −z.
  EXPECT_LT(crate.z, -0.01f);
  EXPECT_EQ(Object("Tank").GetComponent<engine::Rigidbody>()->Velocity(), Vec3(0.0f)) << "the tank is not pushed";
  EXPECT_FLOAT_EQ(tankExplosive.NoHits(), 3.0f) << "nor hit";
  EXPECT_EQ(Object("Far").GetComponent<engine::Rigidbody>()->Velocity(), Vec3(0.0f)) << "out of reach";
}

// The knocks are handed over directly, so the ball never has to move. A speed of 0.9 does nothing;
// 1.2 straight down takes one hit, which shows that the length of the velocity counts and not its
// direction.
TEST_F(Barrels, AKnockFasterThanOneUnitASecondIsAHit) {
  Start(BarrelAt("Barrel", 0, 3) + "," + Body("Ball", 3));
  ExplosiveBarrel& barrel = Barrel("Barrel");
  engine::Collision knock;
  knock.transform = &Object("Ball").GetTransform();
  knock.relativeVelocity = Vec3(0.9f, 0, 0);
  barrel.OnCollisionEnter(knock);
  EXPECT_FLOAT_EQ(barrel.NoHits(), 3.0f) << "a gentle touch";
  knock.relativeVelocity = Vec3(0, -1.2f, 0);
  barrel.OnCollisionEnter(knock);
  EXPECT_FLOAT_EQ(barrel.NoHits(), 2.0f);
  // Two hits are still left at this point, so the explosion that follows comes from the tag and
  // not from the count.
  Object("Ball").SetTag("Player");
  knock.relativeVelocity = Vec3(2, 0, 0);
  barrel.OnCollisionEnter(knock);
  EXPECT_TRUE(barrel.Exploded()) << "pushed by the tank it goes at once";
  EXPECT_EQ(shakes, 2) << "the tank's touch shakes, then the blast";
}

// The expected colour is worked out from the game time alone, so two barrels 4 units apart can
// match it only if they share that clock.
TEST_F(Barrels, AllBarrelsPulseInStepFromWhiteToYellow) {
  Start(BarrelAt("A", 0, 1) + "," + BarrelAt("B", 4, 1));
  world.StepFrames(20);
  const float t = static_cast<float>(engine::Time::GameTime());
  // Maps the sine from -1..1 to 0..1: a sine of 0 gives 0.5, halfway between the colours, where
  // blue is about 0.51.
  const float weight = (std::sin(4.0f * t) + 1.0f) * 0.5f;
  const engine::Color expected = engine::Color::Lerp(engine::Color::White(), {1.0f, 0.92f, 0.016f, 1.0f}, weight);
  for (const char* name : {"A", "B"}) {
    engine::MaterialPropertyBlock block;
    // The colour is read from the renderer's property block, not from the material, which both
    // barrels share.
    Object(std::string(name) + "/Body").GetComponent<engine::MeshRenderer>()->GetPropertyBlock(block);
    const engine::Color colour = block.GetColor(engine::ShaderProperties::kBaseColor);
    // Only blue and green are compared, because red is 1 in both white and this yellow and would
    // tell nothing.
    EXPECT_NEAR(colour.b, expected.b, 1e-4f) << name;
    EXPECT_NEAR(colour.g, expected.g, 1e-4f) << name;
  }
}

}  // namespace
