/*
 * Loads templates, shared assets and scenes from JSON text and checks what the references in them
 * point at. TurretData supplies the common data: a turret template, and a tank that nests two
 * turrets. The tests look first at the loaded templates, then at copies made by Instantiate or by
 * loading a scene. The rule behind most checks is that paths lead to objects inside the same copy,
 * while shared assets stay one object for everybody.
 */
#include <gtest/gtest.h>

#include "DataTypes.h"
#include "engine/scene/ObjectLifetime.h"
#include "support/TestWorld.h"

namespace {

using asset_test::Gun;
using asset_test::Signal;
using asset_test::Turret;
using engine::SceneObject;
using testing_support::TestData;
using testing_support::TestWorld;

// Alarm names Siren before Siren is defined, and names a template as well, so references have to
// work whatever the order of definition.
const char* kShared = R"([
  {"name": "Alarm", "type": "Signal", "_count": 2, "_next": "Siren", "_spawn": "Shell"},
  {"name": "Siren", "type": "Signal"}
])";

// Paths start at the template's root, and "." is the root itself. The field's type decides what a
// path yields: "Barrel/Muzzle" gives a Transform for _target, "Barrel" gives its Gun for _gun and
// the object for _parts. _onFire wires two calls, one to a component of the template and one to a
// shared asset with the fixed argument 3.
const char* kTurretTemplate = R"({
  "name": "Turret",
  "layer": "Default",
  "components": [{
    "type": "Turret", "_speed": 4, "_limits": {"max": 80},
    "_target": "Barrel/Muzzle", "_gun": "Barrel", "_parts": [".", "Barrel"],
    "_signal": "Alarm", "_shell": "Shell",
    "_onFire": [{"object": "Barrel:Gun", "method": "Fire"}, {"asset": "Siren", "method": "Add", "arg": 3}]
  }],
  "children": [
    {"name": "Barrel", "transform": {"position": [0, 1, 2]}, "components": [{"type": "Gun"}],
     "children": [{"name": "Muzzle", "transform": {"position": [0, 0, 1]}}]}
  ]
})";

// Returned by value, so a test can chain further templates or scenes onto its own copy. In Tank,
// Left changes just name and position. Right also edits the Turret component it inherits, and
// "add": true gives it a Gun that the turret's root does not have. The "overrides" keys are paths
// below the nested root.
TestData TurretData() {
  TestData data;
  data.Shared("shared/signals.json", kShared)
      .Template("Shell", R"({"name": "Shell"})")
      .Template("Turret", kTurretTemplate)
      .Template("Tank", R"({
        "name": "Tank",
        "children": [
          {"template": "Turret", "name": "Left", "transform": {"position": [-1, 0, 0]}},
          {"template": "Turret", "name": "Right", "active": false,
           "components": [{"type": "Turret", "_speed": 9}, {"type": "Gun", "add": true}],
           "overrides": {"Barrel": {"transform": {"position": [0, 2, 0]}},
                         "Barrel/Muzzle": {"active": false}},
           "children": [{"name": "Flag"}]}
        ]
      })");
  return data;
}

TEST(Templates, SettingsAndReferencesAreReadIntoTheTemplate) {
  TestWorld world;
  world.Load(TurretData()).Start();
  const SceneObject& root = world.Assets().FindTemplate("Turret")->Root();
  const Turret* turret = root.GetComponent<Turret>();
  // Stops the test here instead of dereferencing null below.
  ASSERT_NE(turret, nullptr);
  EXPECT_FLOAT_EQ(turret->_speed, 4.0f);
  EXPECT_FLOAT_EQ(turret->_limits.max, 80.0f);
  EXPECT_FLOAT_EQ(turret->_limits.min, 0.0f) << "unset record members keep their defaults";
  // Child(0) is Barrel and its Child(0) is Muzzle.
  EXPECT_EQ(turret->_target.Get(), &root.Child(0).Child(0).GetTransform());
  EXPECT_EQ(turret->_gun.Get(), root.Child(0).GetComponent<Gun>());
  ASSERT_EQ(turret->_parts.size(), 2u);
  EXPECT_EQ(turret->_parts[0].Get(), &root);
  EXPECT_EQ(turret->_signal, world.Assets().Find<Signal>("Alarm"));
  EXPECT_EQ(turret->_shell, world.Assets().FindTemplate("Shell"));
  EXPECT_EQ(world.Assets().Find<Signal>("Alarm")->_next, world.Assets().Find<Signal>("Siren"));
}

TEST(Templates, InstancesPointAtTheirOwnCopies) {
  TestWorld world;
  world.Load(TurretData()).Start();
  SceneObject& first = engine::Instantiate(*world.Assets().FindTemplate("Turret"));
  // The second copy gets its own position, so the checks below can tell it from one placed by
  // default.
  SceneObject& second = engine::Instantiate(*world.Assets().FindTemplate("Turret"), {5, 0, 0}, engine::kIdentityRotation);
  const Turret* turret = second.GetComponent<Turret>();
  EXPECT_EQ(turret->_target.Get(), &second.Child(0).Child(0).GetTransform());
  EXPECT_EQ(turret->_parts[0].Get(), &second);
  // Both copies have a gun on Barrel; sharing one would make the shot counts below wrong.
  EXPECT_NE(turret->_gun.Get(), first.Child(0).GetComponent<Gun>());
  EXPECT_EQ(turret->_signal, world.Assets().Find<Signal>("Alarm")) << "shared assets are shared, not copied";
  EXPECT_EQ(second.GetTransform().Position(), engine::Vec3(5, 0, 0));
  EXPECT_EQ(second.Name(), "Turret(Clone)");

  // Runs both wired calls: Fire on this copy's gun, then Add(3) on Siren, whose total goes from 0
  // to 3.
  turret->_onFire.Invoke();
  EXPECT_EQ(second.Child(0).GetComponent<Gun>()->shots, 1) << "the wired call reaches the copy's gun";
  EXPECT_EQ(first.Child(0).GetComponent<Gun>()->shots, 0);
  EXPECT_EQ(world.Assets().Find<Signal>("Siren")->total, 3) << "a fixed argument from the data";
}

TEST(Templates, NestedInstancesTakeTheirOverrides) {
  TestWorld world;
  world.Load(TurretData()).Start();
  const SceneObject& tank = world.Assets().FindTemplate("Tank")->Root();
  ASSERT_EQ(tank.ChildCount(), 2u);
  const SceneObject& left = tank.Child(0);
  const SceneObject& right = tank.Child(1);
  EXPECT_EQ(left.Name(), "Left");
  // The position comes from the entry in Tank, as the turret's root sets none.
  EXPECT_EQ(left.GetTransform().LocalPosition(), engine::Vec3(-1, 0, 0));
  EXPECT_FLOAT_EQ(left.GetComponent<Turret>()->_speed, 4.0f) << "no override: the template's value";
  EXPECT_FLOAT_EQ(right.GetComponent<Turret>()->_speed, 9.0f);
  EXPECT_FALSE(right.ActiveSelf());
  EXPECT_NE(right.GetComponent<Gun>(), nullptr) << "an added component";
  // The override replaces the Barrel's position of (0, 1, 2) as a whole.
  EXPECT_EQ(right.Child(0).GetTransform().LocalPosition(), engine::Vec3(0, 2, 0));
  EXPECT_FALSE(right.Child(0).Child(0).ActiveSelf());
  // Barrel keeps index 0, so paths and indexes into the template's own children still hold.
  EXPECT_EQ(right.Child(1).Name(), "Flag") << "extra children come after the template's";
  EXPECT_EQ(right.GetComponent<Turret>()->_target.Get(), &right.Child(0).Child(0).GetTransform())
      << "a nested instance's own references point inside it";

  // Checked after Tank was built from it: Right is inactive with speed 9, yet the source stays
  // active with speed 4.
  const SceneObject& turretTemplate = world.Assets().FindTemplate("Turret")->Root();
  EXPECT_TRUE(turretTemplate.ActiveSelf()) << "overrides never touch the template they copy";
  EXPECT_FLOAT_EQ(turretTemplate.GetComponent<Turret>()->_speed, 4.0f);
}

// Builds a chain of three: HeavierTurret on HeavyTurret on Turret. Each level sets its own _speed,
// 1 over 2 over 4, and the nearest setting wins.
TEST(Templates, AVariantIsATemplateWhoseRootIsAnInstanceOfAnother) {
  TestWorld world;
  world
      .Load(TurretData()
                .Template("HeavyTurret", R"({
                   "template": "Turret", "name": "HeavyTurret",
                   "components": [{"type": "Turret", "_speed": 2, "_target": "Barrel"}],
                   "overrides": {"Barrel/Muzzle": {"transform": {"position": [0, 0, 3]}}},
                   "children": [{"name": "Armour"}]
                 })")
                .Template("HeavierTurret",
                          R"({"template": "HeavyTurret", "components": [{"type": "Turret", "_speed": 1}]})"))
      .Start();
  const SceneObject& heavy = world.Assets().FindTemplate("HeavyTurret")->Root();
  const Turret* turret = heavy.GetComponent<Turret>();
  EXPECT_EQ(heavy.Name(), "HeavyTurret");
  EXPECT_FLOAT_EQ(turret->_speed, 2.0f);
  EXPECT_FLOAT_EQ(turret->_limits.max, 80.0f) << "what the variant leaves alone comes from its base";
  // The variant's "Barrel" takes the place of the base's "Barrel/Muzzle", so _target is now one
  // level higher.
  EXPECT_EQ(turret->_target.Get(), &heavy.Child(0).GetTransform()) << "the variant's paths name its own objects";
  EXPECT_EQ(turret->_gun.Get(), heavy.Child(0).GetComponent<Gun>()) << "the base's references point into the variant";
  // The override moves the Muzzle from z 1 to z 3 in the variant; the base is checked for 1 below.
  EXPECT_EQ(heavy.Child(0).Child(0).GetTransform().LocalPosition(), engine::Vec3(0, 0, 3));
  ASSERT_EQ(heavy.ChildCount(), 2u);
  EXPECT_EQ(heavy.Child(1).Name(), "Armour");

  const SceneObject& base = world.Assets().FindTemplate("Turret")->Root();
  EXPECT_FLOAT_EQ(base.GetComponent<Turret>()->_speed, 4.0f) << "a variant never changes its base";
  EXPECT_EQ(base.Child(0).Child(0).GetTransform().LocalPosition(), engine::Vec3(0, 0, 1));
  EXPECT_EQ(base.ChildCount(), 1u);

  const SceneObject& heavier = world.Assets().FindTemplate("HeavierTurret")->Root();
  // The template is found as "HeavierTurret", but its root object keeps the inherited name.
  EXPECT_EQ(heavier.Name(), "HeavyTurret") << "a variant is named after its base's root unless it says otherwise";
  EXPECT_FLOAT_EQ(heavier.GetComponent<Turret>()->_speed, 1.0f);
  // Sets no _target itself, so it takes HeavyTurret's "Barrel", resolved to its own Barrel.
  EXPECT_EQ(heavier.GetComponent<Turret>()->_target.Get(), &heavier.Child(0).GetTransform());
  // Instantiating the end of the chain must redirect references that came from two levels up.
  SceneObject& copy = engine::Instantiate(*world.Assets().FindTemplate("HeavierTurret"));
  EXPECT_EQ(copy.GetComponent<Turret>()->_gun.Get(), copy.Child(0).GetComponent<Gun>());
  EXPECT_EQ(copy.Child(1).Name(), "Armour");
}

// An index counts among siblings of the same name, from 0. In a scene the first part of a path
// names a root object, so "Pad[1]" is the second Pad and "Cart/Wheel[1]" goes through the Cart
// instance, which keeps its template's name.
TEST(Templates, AnIndexPicksOneOfTheSiblingsThatShareAName) {
  TestWorld world;
  world
      .Load(TestData()
                .Template("Cart", R"({
                   "name": "Cart",
                   "components": [{"type": "Turret", "_parts": ["Wheel[0]", "Wheel[1]", "Axle/Wheel"]}],
                   "children": [{"name": "Wheel"}, {"name": "Wheel"}, {"name": "Axle", "children": [{"name": "Wheel"}]}]
                 })")
                .Scene("Game", R"({"objects": [
                   {"name": "Pad"}, {"name": "Pad"},
                   {"template": "Cart", "overrides": {"Wheel[1]": {"active": false}}},
                   {"name": "Gun", "components": [{"type": "Turret", "_parts": ["Pad[1]", "Cart/Wheel[1]"]}]}
                 ]})"))
      .Start(0);
  const SceneObject& cart = world.Assets().FindTemplate("Cart")->Root();
  const Turret* turret = cart.GetComponent<Turret>();
  ASSERT_EQ(turret->_parts.size(), 3u);
  EXPECT_EQ(turret->_parts[0].Get(), &cart.Child(0));
  EXPECT_EQ(turret->_parts[1].Get(), &cart.Child(1));
  EXPECT_EQ(turret->_parts[2].Get(), &cart.Child(2).Child(0)) << "a name one sibling has needs no index";

  // Roots come in the order of the scene file: Pad, Pad, Cart, Gun.
  const auto roots = world.Scenes().ActiveScene().Roots();
  ASSERT_EQ(roots.size(), 4u);
  EXPECT_TRUE(roots[2]->Child(0).ActiveSelf());
  // The first Wheel stays active, so the override reached one sibling and not both.
  EXPECT_FALSE(roots[2]->Child(1).ActiveSelf()) << "an override takes the index too";
  const Turret* gun = roots[3]->GetComponent<Turret>();
  EXPECT_EQ(gun->_parts[0].Get(), roots[1]);
  EXPECT_EQ(gun->_parts[1].Get(), &roots[2]->Child(1));
}

TEST(SharedAssets, EnableInLoadOrderAndDisableInReverse) {
  // The journal outlives each world, and other tests that start signals write to it too.
  Signal::Journal().clear();
  {
    // The inner block destroys the world before the comparison; its end is what produces the
    // "disable" entries.
    TestWorld world;
    world.Load(TestData()
                   .Shared("shared/a.json", R"([{"name": "First", "type": "Signal"}, {"name": "Second", "type": "Signal"}])")
                   .Shared("shared/b.json", R"([{"name": "Third", "type": "Signal"}])"));
    EXPECT_TRUE(Signal::Journal().empty()) << "loading enables nothing";
    world.Start();
  }
  // The order runs through a.json and then b.json, and within a file from first entry to last.
  EXPECT_EQ(Signal::Journal(), (std::vector<std::string>{"enable First", "enable Second", "enable Third",
                                                         "disable Third", "disable Second", "disable First"}));
}

TEST(Scenes, ReferencesAcrossRootsAreCopiedWithTheScene) {
  TestWorld world;
  world.Load(TurretData().Scene("Game", R"({"objects": [
      {"name": "Target"},
      {"name": "Tower", "components": [{"type": "Turret", "_target": "Target", "_parts": ["Tower", "Target"]}]}
    ]})")).Start(0);
  // Start(0) has already opened this scene, so this is a second load of the same data. The
  // references must lead into the new copy, not the stored scene or the earlier one.
  world.Scenes().LoadSceneNow(0);
  const auto roots = world.Scenes().ActiveScene().Roots();
  ASSERT_EQ(roots.size(), 2u);
  const Turret* turret = roots[1]->GetComponent<Turret>();
  EXPECT_EQ(turret->_target.Get(), &roots[0]->GetTransform()) << "the reloaded scene points at its own objects";
  // Entry 0 names the Tower itself; entry 1 crosses to the other root.
  EXPECT_EQ(turret->_parts[1].Get(), roots[0]);
}

}  // namespace
