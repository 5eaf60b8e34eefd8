/*
 * Checks paths through several points, first as pure geometry and then as tweens that move an
 * object along them. A path tween starts where the object stands and treats that place as waypoint
 * 0, so the listed points are normally numbered from 1. Progress is measured along the length of
 * the path, which gives constant speed under a linear ease whatever the spacing of the points. The
 * tests turn seconds into positions at 60 frames per second, and set Ease::Linear wherever a
 * position on the way matters.
 */
#include <algorithm>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"
#include "VectorMatchers.h"

namespace {

using engine::Ease;
using engine::PathOptions;
using engine::PathType;
using engine::SceneObject;
using engine::Transform;
using engine::Tween;
using engine::TweenPath;
using engine::Vec3;
namespace Tweens = engine::Tweens;
using tween_testing::NearVec;

// A helicopter-like sweep: up, sideways and back, in full 3D.
const std::vector<Vec3> kSweep = {
    {0.0f, 3.0f, -15.0f}, {2.0f, 3.0f, 5.0f}, {1.0f, 4.0f, 8.0f}, {-1.0f, 3.5f, 9.0f}, {-1.5f, 3.0f, 7.0f}};

TEST(TweenPathShape, ACurvePassesThroughEveryPointAndLeavesAlongItsEndSegments) {
  for (const PathType type : {PathType::Linear, PathType::CatmullRom}) {
    const TweenPath path(kSweep, type, 10);
    for (std::size_t i = 0; i < kSweep.size(); ++i) {
      // FractionAt gives a point's place as a fraction of the path, and PointAt must lead back to
      // the same point. This holds for the curve too, which has to pass through its points and not
      // just near them.
      EXPECT_THAT(path.PointAt(path.FractionAt(i)), NearVec(kSweep[i], 1e-4f)) << "point " << i;
    }
    EXPECT_THAT(path.EndDirection(), NearVec(glm::normalize(kSweep[4] - kSweep[3]), 1e-5f));
    // Beyond the end the path continues in a straight line: 1.5 is half a path length past the
    // last point, along the direction of the last segment.
    EXPECT_THAT(path.PointAhead(1.5f), NearVec(kSweep[4] + path.EndDirection() * (0.5f * path.Length()), 1e-3f));
  }
  const TweenPath curve(kSweep, PathType::CatmullRom, 10);
  const TweenPath line(kSweep, PathType::Linear, 10);
  EXPECT_GT(curve.Length(), line.Length()) << "the curve bends through the points";
}

class PathTweenTest : public ::testing::Test {
 protected:
  PathTweenTest() {
    world_.Start();
    transform_ = &SceneObject::Create("Traveller").GetTransform();
  }

  testing_support::TestWorld world_;
  Transform* transform_ = nullptr;
};

TEST_F(PathTweenTest, ACurvedPathIsTravelledAtConstantSpeed) {
  // The object is placed on the first point and only the others are passed on, because the tween
  // adds the starting position itself.
  transform_->SetPosition(kSweep.front());
  const std::vector<Vec3> waypoints(kSweep.begin() + 1, kSweep.end());
  Tweens::Path(*transform_, waypoints, 2.0f, {.type = PathType::CatmullRom, .resolution = 10}).SetEase(Ease::Linear);
  std::vector<float> steps;
  Vec3 previous = transform_->Position();
  for (int frame = 0; frame < 120; ++frame) {
    world_.StepFrames(1);
    // The straight distance between two frames stands in for the distance travelled. The points
    // lie from about 2 to 20 units apart, so progress counted per segment would give very uneven
    // steps.
    steps.push_back(glm::length(transform_->Position() - previous));
    previous = transform_->Position();
  }
  const float mean = std::accumulate(steps.begin(), steps.end(), 0.0f) / static_cast<float>(steps.size());
  for (std::size_t frame = 0; frame < steps.size(); ++frame) {
    EXPECT_NEAR(steps[frame] / mean, 1.0f, 0.02f) << "frame " << frame + 1;
  }
  EXPECT_THAT(transform_->Position(), NearVec(kSweep.back(), 1e-4f));
}

TEST_F(PathTweenTest, TheObjectFacesThePointItsLookAheadFindsOnThePath) {
  // Ten units along x, then ten along z; a look-ahead of 0.1 is two units of path.
  Tweens::Path(*transform_, {{10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 10.0f}}, 2.0f,
               {.orientAlongPath = true, .lookAhead = 0.1f})
      .SetEase(Ease::Linear);
  // Twenty units in 2 s are 10 units per second, so frame 30 is at x = 5, and the point two units
  // ahead, at x = 7, still lies on the first leg.
  world_.StepFrames(30);
  EXPECT_THAT(transform_->Position(), NearVec(Vec3(5.0f, 0.0f, 0.0f), 1e-3f));
  EXPECT_THAT(transform_->Forward(), NearVec(Vec3(1.0f, 0.0f, 0.0f), 1e-4f));
  world_.StepFrames(24);  // at x = 9 the point two units ahead is round the corner, at (10, 0, 1)
  EXPECT_THAT(transform_->Position(), NearVec(Vec3(9.0f, 0.0f, 0.0f), 1e-3f));
  EXPECT_THAT(transform_->Forward(), NearVec(glm::normalize(Vec3(1.0f, 0.0f, 1.0f)), 1e-3f));
  // This completes the 120 frames. The point ahead now lies past the last waypoint, on the
  // straight continuation along z.
  world_.StepFrames(66);
  EXPECT_THAT(transform_->Forward(), NearVec(Vec3(0.0f, 0.0f, 1.0f), 1e-4f)) << "past the end it faces along the end";
}

TEST_F(PathTweenTest, WaypointsAreAnnouncedFromTheStartAndAFirstPointAtTheStartIsTheStart) {
  const std::vector<std::vector<Vec3>> paths = {
      {{5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 5.0f}},
      {{0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 5.0f}},
  };
  for (const std::vector<Vec3>& waypoints : paths) {
    // The path before ended at (5, 0, 5). Without this reset the second list would not begin at
    // the object's own position.
    transform_->SetPosition(Vec3(0.0f));
    std::vector<int> reached;
    Tweens::Path(*transform_, waypoints, 1.0f).OnWaypoint([&](int index) { reached.push_back(index); });
    world_.StepFrames(60);
    // The three-point list must not be announced as 0, 1, 2, 3: its first point coincides with the
    // start and is merged with it.
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2})) << waypoints.size() << " waypoints";
  }
}

TEST_F(PathTweenTest, APathPausedAtAWaypointHoldsThereAndGoesOnWhenResumed) {
  // Declared before the tween is created because the callback captures it by reference. It is used
  // there only at waypoint 1, which is reached while frames are stepped, long after the
  // assignment.
  Tween path;
  std::vector<int> reached;
  path = Tweens::Path(*transform_, {{5.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}}, 2.0f)
             .SetEase(Ease::Linear)
             .OnWaypoint([&](int index) {
               reached.push_back(index);
               if (index == 1) path.Pause();
             });
  // Ten units in 2 s put the object at x = 5 after 60 frames, just where the callback pauses it.
  world_.StepFrames(60);
  EXPECT_EQ(reached, (std::vector<int>{0, 1}));
  EXPECT_FALSE(path.IsPlaying());
  const Vec3 held = transform_->Position();
  EXPECT_THAT(held, NearVec(Vec3(5.0f, 0.0f, 0.0f), 1e-3f));
  world_.StepFrames(45);
  // Exact equality is intended: a paused tween must not move the object at all.
  EXPECT_EQ(transform_->Position(), held);
  path.Play();
  // The 45 paused frames do not count, so half a second after Play the object has gone 2.5 units
  // further, and the last 30 frames finish the path.
  world_.StepFrames(30);
  EXPECT_THAT(transform_->Position(), NearVec(Vec3(7.5f, 0.0f, 0.0f), 1e-3f));
  world_.StepFrames(30);
  EXPECT_THAT(transform_->Position(), NearVec(Vec3(10.0f, 0.0f, 0.0f), 1e-4f));
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(path.IsActive());
}

}  // namespace
