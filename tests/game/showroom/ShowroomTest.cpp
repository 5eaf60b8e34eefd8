// The showroom as shipped: every exhibit comes up without a word in the log, stands inert, the
// arrows step through the row and BACK TO GAME returns to the game.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/platform/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/showroom/Showroom.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Showroom::Showroom;
using engine::SceneObject;
using testing_support::TestWorld;

// The build index passed to Start(); the game that BACK TO GAME leads to has index 0.
constexpr int kShowroomScene = 1;

// Runs on the shipped asset folder instead of inline JSON, so a change of content or layout there
// can fail these tests without any change of code.
class ShippedShowroom : public testing::Test {
 protected:
  ShippedShowroom() {
    // Each load error becomes a failure of its own, so one run lists them all. ADD_FAILURE does
    // not stop the constructor: the world is started even after errors.
    for (const auto& error : world.Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
    world.Start(kShowroomScene);
    world.StepFrames(1);
  }

  // Resolves a path whose first part names a root of the active scene. A path equal to a root's
  // name returns that root; otherwise the root's name and slash are cut off and the rest is
  // searched below it, so "Canvas/Header/Name" is looked up as "Header/Name" under "Canvas". If
  // several roots share a name, the first hit is kept. A missing object throws, so callers never
  // receive a null.
  SceneObject& Find(const std::string& path) {
    engine::Transform* found = nullptr;
    for (SceneObject* root : world.Scenes().ActiveScene().Roots()) {
      if (root->Name() == path) return *root;
      const std::string prefix = root->Name() + "/";
      if (path.starts_with(prefix) && found == nullptr) found = root->GetTransform().Find(path.substr(prefix.size()));
    }
    if (found == nullptr) throw std::runtime_error("no object " + path);
    return found->Owner();
  }
  Showroom& Stage() { return *Find("Showroom").GetComponent<Showroom>(); }
  std::string Shown() { return Find("Canvas/Header/Name").GetComponent<engine::ui::Text>()->GetText(); }
  std::string Counter() { return Find("Canvas/Steps/Counter/Text").GetComponent<engine::ui::Text>()->GetText(); }
  engine::Transform& Stand() { return Find("Stage/Turntable/Exhibit Stand").GetTransform(); }

  // A tap at a pixel of the 540 × 960 screen, from its lower left corner.
  void Tap(float x, float y) {
    // Both phases are queued before the single frame is stepped, so that one frame receives the
    // press together with its release.
    engine::Input::QueuePointer(0, engine::PointerPhase::Down, {x, y});
    engine::Input::QueuePointer(0, engine::PointerPhase::Up, {x, y});
    world.StepFrames(1);
  }
  // The taps aim at fixed pixels, so moving these buttons in the layout means changing the numbers
  // here. The two arrows mirror each other about the middle of the screen: 540 − 478 = 62.
  void TapNext() { Tap(478.0f, 208.0f); }
  void TapPrevious() { Tap(62.0f, 208.0f); }
  void TapBack() { Tap(270.0f, 88.0f); }

  TestWorld world;
};

// Only meshes are copied: any other component would be gameplay running on the stage.
void ExpectOnlyMeshes(const SceneObject& object) {
  // The transform is listed among an object's components, hence the exemption by address. The cast
  // also accepts classes derived from MeshRenderer, and the recursion below covers the whole
  // subtree.
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    const engine::Component& component = object.ComponentAt(i);
    EXPECT_TRUE(&component == &object.GetTransform() || dynamic_cast<const engine::MeshRenderer*>(&component))
        << object.Name() << " carries a " << typeid(component).name();
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) ExpectOnlyMeshes(object.Child(i));
}

// Counts the objects in the subtree that have a mesh renderer; an object with several still counts
// once.
int CountMeshes(const SceneObject& object) {
  int count = object.GetComponent<engine::MeshRenderer>() != nullptr ? 1 : 0;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) count += CountMeshes(object.Child(i));
  return count;
}

TEST_F(ShippedShowroom, ShowsEveryExhibitInTurnInertAndWithoutAWordInTheLog) {
  const int count = Stage().ExhibitCount();
  // 3 + 4 + 2 + 1 + 3 = 13. It is a lower bound, so exhibits can be added without touching the
  // test.
  ASSERT_GE(count, 13) << "three tanks, four soldiers, two vehicles, the helicopter, three bosses";
  std::set<std::string> names;
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(Stage().Current(), i);
    EXPECT_EQ(Counter(), std::to_string(i + 1) + " / " + std::to_string(count));
    // A set drops duplicates, so its size equals the exhibit count at the end only if no two
    // exhibits share a name.
    names.insert(Shown());
    ASSERT_EQ(Stand().ChildCount(), 1u) << Shown() << ": one exhibit at a time";
    const SceneObject& exhibit = Stand().GetChild(0).Owner();
    // At least four meshes are required, so an exhibit that was copied empty or only in part does
    // not pass unnoticed.
    EXPECT_GT(CountMeshes(exhibit), 3) << Shown();
    ExpectOnlyMeshes(exhibit);
    // One frame more than the 4 s wait, so that rounding in the summed frame times cannot leave
    // the step just short of it.
    world.StepSeconds(4.0 + TestWorld::kFrameTime);  // the auto-advance
  }
  EXPECT_EQ(static_cast<int>(names.size()), count) << "every exhibit has a name of its own";
  EXPECT_EQ(Stage().Current(), 0) << "the row wraps round";
  for (const auto& line : world.Log().Lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

TEST_F(ShippedShowroom, TheTurntableTurns) {
  const engine::Quat before = Stand().Rotation();
  world.StepSeconds(1.0);
  const engine::Quat after = Stand().Rotation();
  // For unit quaternions the dot product is the cosine of half the angle between them, and q and
  // −q are the same rotation, hence the absolute value. Below 0.999 the half angle exceeds about
  // 2.6°, so the stand must turn by more than about 5° in the second.
  EXPECT_LT(std::abs(before.w * after.w + before.x * after.x + before.y * after.y + before.z * after.z), 0.999f);
}

TEST_F(ShippedShowroom, TheArrowsStepBothWaysAndWrapRound) {
  const std::string first = Shown();
  TapNext();
  EXPECT_EQ(Stage().Current(), 1);
  EXPECT_NE(Shown(), first);
  // The first tap goes from 1 back to 0, the second from 0 round to the last exhibit.
  TapPrevious();
  TapPrevious();
  EXPECT_EQ(Stage().Current(), Stage().ExhibitCount() - 1);
  // 3 s stays under the 4 s after which the row moves on by itself, so the exhibit chosen by the
  // last tap must still be shown.
  world.StepSeconds(3.0);
  EXPECT_EQ(Stage().Current(), Stage().ExhibitCount() - 1) << "a step starts the auto-advance's wait again";
  for (const auto& line : world.Log().Lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

TEST_F(ShippedShowroom, BackToGameLoadsTheGame) {
  TapBack();
  // The scene is read only after two further frames, which gives the load requested by the tap
  // time to take effect.
  world.StepFrames(2);
  EXPECT_EQ(world.Scenes().ActiveScene().BuildIndex(), 0);
}

}  // namespace
