/*
 * Tests an object that counts hits and then explodes, in small worlds built from JSON text. The
 * fixture's tests write their objects with Barrel, BarrelData puts them under one Props root, and
 * Start loads and starts that world; Explosive then finds a component by its object's name. Those
 * tests call the explosion directly, so they can read results before a frame is stepped, while the
 * object still exists. The contact test lets a falling body set it off instead. Stepping frames is
 * what carries out the removal and gives the debris its speed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/core/Event.h"
#include "game/vehicles/ExplosiveObject.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::ExplosiveObject;
using Brenvik::Systems::Core::Events::Vector3Event;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestData;
using testing_support::TestWorld;

// A barrel template whose debris has a piece thrown straight up (centre of mass on its pivot), one
// thrown out along its local x, and a piece without a body (an effect) that nothing pushes.
TestData BarrelData(const std::string& objects) {
  // The text in `objects` is pasted unchanged into the child array of Props, so it must be JSON
  // objects separated by commas, with none at the end. Props stands at z = 10, which is added to
  // the local positions given there.
  TestData data;
  // Debris ignores Debris because the two solid pieces start at the same place with overlapping
  // boxes: along x, Up covers -0.1 to 0.1 and Out -0.1 to 0.7. Pushing each other apart would
  // spoil the speeds measured later.
  data.Project(R"({"tags": ["Boss"], "layers": {"8": "Player", "14": "Debris"},
                   "physics": {"ignore": [["Debris", "Debris"]]}})")
      .Shared("shared/combat.json", R"([{"name": "CameraShake", "type": "Vector3Event"},
          {"name": "Shake", "type": "CameraShakeConfig", "_duration": 0.3, "_strength": 0.5, "_vibrato": 12}])")
      .Template("Debris", R"({"name": "Debris", "children": [
          {"name": "Up", "layer": "Debris", "components": [{"type": "Rigidbody", "mass": 2, "useGravity": false},
                                          {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}]},
          {"name": "Out", "layer": "Debris", "components": [{"type": "Rigidbody", "mass": 1, "useGravity": false},
                                           {"type": "BoxCollider", "center": [0.3, 0, 0], "size": [0.8, 0.2, 0.2]}]},
          {"name": "Flash"}]})")
      .Template("Barrel", R"({"name": "Barrel", "components": [
          {"type": "BoxCollider", "center": [0, 0.5, 0]},
          {"type": "ExplosiveObject", "_parts": "Debris", "_cameraShakeConfig": "Shake", "_onCameraShake": "CameraShake",
           "_force": 100, "_noHits": 1}]})")
      .Scene("Game", R"({"objects": [{"name": "Props", "transform": {"position": [0, 0, 10]}, "children": [)" +
                         objects + "]}]}");
  return data;
}

// `more` lands inside the braces of the ExplosiveObject, straight after the hit count, so it must
// be empty or begin with a comma. Fields written here replace those of the template, and the rest
// keep the template's values.
std::string Barrel(const std::string& name, float noHits, const std::string& more = "") {
  return R"({"template": "Barrel", "name": ")" + name + R"(", "components": [{"type": "ExplosiveObject", "_noHits": )" +
         std::to_string(noHits) + more + "}]}";
}

class ExplosiveObjects : public testing::Test {
 protected:
  void Start(const std::string& objects) { world.Load(BarrelData(objects)).Start(); }
  SceneObject& Props() { return world.Scenes().ActiveScene().Root(0); }
  ExplosiveObject& Explosive(const std::string& name) {
    // Nothing is checked on the way, so the name must be that of a child of Props that still
    // exists. The reference must not be used once a stepped frame has removed the object.
    return *Props().GetTransform().Find(name)->Owner().GetComponent<ExplosiveObject>();
  }
  // Recognises debris by the "(Clone)" added to the template's name, and looks among the direct
  // children of Props, where an explosion is expected to put it.
  int DebrisCount() {
    int count = 0;
    for (std::size_t i = 0; i < Props().ChildCount(); ++i) count += Props().Child(i).Name() == "Debris(Clone)" ? 1 : 0;
    return count;
  }

  TestWorld world;
};

struct HitCase {
  const char* name;
  float noHits;
  // A weighted hit for each value; a negative value stands for a plain hit.
  std::vector<float> hits;
  bool exploded;
  // The count expected after the last hit. It can go below zero, since a plain hit on an exploded
  // object still lowers it.
  float left;
};

// No frame is stepped between the hits and the checks, so exploded objects can still take a fourth
// hit and be asked for their count. A weight of 2 is expected to cost three: 5 ends at 2, and 3
// ends at 0. A weight of 0 brings 5 straight to 0.
TEST_F(ExplosiveObjects, CountHitsAndWeightedHits) {
  constexpr float kHit = -1.0f;
  const std::vector<HitCase> cases = {
      {"one hit explodes a single-hit object", 1, {kHit}, true, 0},
      {"two of three hits leave it intact", 3, {kHit, kHit}, false, 1},
      {"the third hit explodes it", 3, {kHit, kHit, kHit}, true, 0},
      {"a fourth hit only lowers the count", 3, {kHit, kHit, kHit, kHit}, true, -1},
      {"a hit worth 0 explodes any intact object", 5, {0}, true, 0},
      {"a hit worth 2 explodes a three-hit object", 3, {2}, true, 0},
      {"a hit worth 2 leaves a five-hit object with 2", 5, {2}, false, 2},
  };
  std::string objects;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    objects += (i > 0 ? "," : "") + Barrel("Case " + std::to_string(i), cases[i].noHits);
  }
  Start(objects);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ExplosiveObject& explosive = Explosive("Case " + std::to_string(i));
    for (const float hit : cases[i].hits) {
      if (hit < 0.0f) {
        explosive.Explode(Vec3(0.0f));
      } else {
        explosive.ExplodeImmediate(hit);
      }
    }
    EXPECT_EQ(explosive.Exploded(), cases[i].exploded) << cases[i].name;
    EXPECT_EQ(explosive.Owner().IsDestroying(), cases[i].exploded) << cases[i].name;
    EXPECT_FLOAT_EQ(explosive.NoHits(), cases[i].left) << cases[i].name;
  }
}

TEST_F(ExplosiveObjects, ExplodingMakesDebrisGivesAHapticAndTellsItsListenersOnce) {
  Start(R"({"template": "Barrel", "name": "Barrel",
            "transform": {"position": [1, 0, 0], "rotation": [0, 90, 0], "scale": [1.5, 1.5, 1.5]}})");
  ExplosiveObject& explosive = Explosive("Barrel");
  int told = 0;
  explosive.onDestroy.AddListener(engine::Callback<>::Function([&] { ++told; }));
  // The counter is read through a static function and not from this world, so the test compares it
  // with its value beforehand and not with a fixed total.
  const int haptics = engine::Haptics::MediumImpactCount();

  // The template's count is 1, so the first call explodes the barrel. The second comes in the same
  // frame, before the removal, and must add no debris, haptic or listener call.
  explosive.Explode(Vec3(0.0f));
  explosive.Explode(Vec3(0.0f));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(DebrisCount(), 1);
  EXPECT_EQ(engine::Haptics::MediumImpactCount(), haptics + 1);
  EXPECT_TRUE(explosive.Owner().IsDestroying()) << "it still exists until the end of the frame";

  engine::Transform* found = Props().GetTransform().Find("Debris(Clone)");
  ASSERT_NE(found, nullptr);
  SceneObject& debris = found->Owner();
  EXPECT_EQ(debris.GetTransform().Parent(), &Props().GetTransform()) << "beside the object, under its parent";
  const engine::Transform& pose = debris.GetTransform();
  // The debris takes over the barrel's pose: local (1, 0, 0) under Props at z = 10 gives (1, 0,
  // 10), and the turn of 90 degrees about y points its forward along +x.
  EXPECT_NEAR(glm::distance(pose.Position(), Vec3(1, 0, 10)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(pose.Forward(), Vec3(1, 0, 0)), 1.0f, 1e-5f);
  EXPECT_EQ(pose.LocalScale(), Vec3(1.5f));

  // The frames remove the barrel and let a physics step turn the force into velocity. `pose`
  // belongs to the debris, which stays, but `explosive` must not be used from here on.
  world.StepFrames(3);
  EXPECT_EQ(Props().GetTransform().Find("Barrel"), nullptr);
  // _force × mass for one physics step: every piece leaves at _force × step, whatever its mass.
  const Vec3 up = pose.Find("Up")->Owner().GetComponent<engine::Rigidbody>()->Velocity();
  const Vec3 out = pose.Find("Out")->Owner().GetComponent<engine::Rigidbody>()->Velocity();
  // With a _force of 100 and a step of 0.02 s the speed is 100 × 0.02 = 2, for the piece of mass 2
  // as for the one of mass 1.
  EXPECT_NEAR(glm::distance(up, Vec3(0, 2, 0)), 0.0f, 1e-3f) << "straight up from its own centre";
  // The expected direction is local to the debris, so it has to be turned into world space first;
  // after the 90 degree turn, local +x points along world -z.
  EXPECT_NEAR(glm::distance(out, pose.TransformDirection(Vec3(2, 0, 0))), 0.0f, 1e-3f) << "out along the piece";
}

TEST_F(ExplosiveObjects, WithoutDebrisItStillGivesItsHapticTellsItsListenersAndGoes) {
  // The null replaces the template's "Debris", so the explosion has no pieces to make. The child
  // count of zero at the end then shows both that the barrel went and that nothing took its place.
  Start(Barrel("Bare", 1, R"(, "_parts": null)"));
  ExplosiveObject& explosive = Explosive("Bare");
  int told = 0;
  explosive.onDestroy.AddListener(engine::Callback<>::Function([&] { ++told; }));
  const int haptics = engine::Haptics::MediumImpactCount();
  explosive.Explode(Vec3(0.0f));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(engine::Haptics::MediumImpactCount(), haptics + 1);
  world.StepFrames(1);
  EXPECT_EQ(Props().ChildCount(), 0u);
}

TEST(ExplosiveObjectContacts, TheTankOrABossBlowsItUpWhateverItsCountWithAShakeFirst) {
  struct ContactCase {
    const char* tag;
    bool explodes;
  };
  for (const ContactCase& contact :
       {ContactCase{"Player", true}, ContactCase{"Boss", true}, ContactCase{"Untagged", false}}) {
    // A new world for each tag keeps an exploded barrel and its listeners out of the next case.
    TestWorld local;
    local
        .Load(BarrelData(Barrel("Barrel", 5) + R"(, {"name": "Tank", "tag": ")" + contact.tag + R"(",
        "transform": {"position": [0, 3, 0]},
        "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})"))
        .Start();
    SceneObject& props = local.Scenes().ActiveScene().Root(0);
    auto& explosive = *props.GetTransform().Find("Barrel")->Owner().GetComponent<ExplosiveObject>();
    std::vector<std::string> order;
    local.Assets().Find<Vector3Event>("CameraShake")->Subscribe(Vector3Event::Handler::Function([&](Vec3 shake) {
      // The event carries the shake's settings packed in one vector: duration in x, strength in y
      // and vibrato in z.
      EXPECT_EQ(shake, Vec3(0.3f, 0.5f, 12.0f));
      order.emplace_back("shake");
    }));
    explosive.onDestroy.AddListener(engine::Callback<>::Function([&] { order.emplace_back("destroyed"); }));
    // The tank starts above the barrel and falls on it within this second, so the contact comes
    // from the physics and not from a direct call.
    local.StepSeconds(1.0);
    const std::vector<std::string> expected =
        contact.explodes ? std::vector<std::string>{"shake", "destroyed"} : std::vector<std::string>{};
    // Comparing the whole list checks the order and also that both events came exactly once,
    // although the barrel had five hits left.
    EXPECT_EQ(order, expected) << contact.tag;
    EXPECT_EQ(props.GetTransform().Find("Barrel") == nullptr, contact.explodes) << contact.tag;
  }
}

TEST_F(ExplosiveObjects, AHitCountThatIsNotAWholeNumberOfAtLeastOneIsReportedAndRoundedUp) {
  struct CountCase {
    float noHits;
    float counted;
    const char* line;
  };
  // Fractions go up to the next whole number, 2.5 to 3, and anything below one becomes 1. A null
  // `line` marks a valid count, which must not be reported.
  const std::vector<CountCase> cases = {
      {2, 2, nullptr},
      {2.5f, 3,
       "ExplosiveObject on \"Props/Case 1\": _noHits must be a whole number of at least 1, got 2.5; it counts as 3"},
      {0, 1,
       "ExplosiveObject on \"Props/Case 2\": _noHits must be a whole number of at least 1, got 0; it counts as 1"},
      {-2, 1,
       "ExplosiveObject on \"Props/Case 3\": _noHits must be a whole number of at least 1, got -2; it counts as 1"},
  };
  std::string objects;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    objects += (i > 0 ? "," : "") + Barrel("Case " + std::to_string(i), cases[i].noHits);
  }
  Start(objects);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_FLOAT_EQ(Explosive("Case " + std::to_string(i)).NoHits(), cases[i].counted);
    if (cases[i].line != nullptr) {
      EXPECT_TRUE(world.Log().Contains(cases[i].line)) << cases[i].line;
    }
  }
  // Searching for the quoted path alone catches any message about the valid object, whatever its
  // wording.
  EXPECT_FALSE(world.Log().Contains("\"Props/Case 0\""));
}

}  // namespace
