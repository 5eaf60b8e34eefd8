/*
 * Checks brief feedback effects: a white hit flash, shakes and sounds raised by destruction,
 * delayed particle switches and an effect that removes itself. EffectsData describes the assets,
 * templates and two scenes; the fixture loads them afresh for each test and records camera shakes
 * through an event handler. Sounds are counted by a component placed on the audio source template,
 * whose static total outlives a world and so has to be zeroed before each use. The tests then
 * raise events or destroy objects, step time and compare the state on either side of each
 * deadline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/schedule/Scheduler.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/feedback/PlayParticleOnEvent.h"
#include "game/feedback/PropertyBlockChanger.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::Events::Vector3Event;
using engine::SceneObject;
using testing_support::TestData;
using testing_support::TestWorld;

// Counts the audio sources made from the test's source template.
class SourceCounter final : public engine::Component {
 public:
  // Static because the world creates the instances itself and a test has none to ask; it also lets
  // the total be read after the world is gone.
  static inline int made = 0;
  void Awake() override { ++made; }
};
IRONCOURSE_TYPE(SourceCounter, engine::Component);

TestData EffectsData() {
  // Quiet has no `_audioData`, to cover a sound component with nothing to play. The source and the
  // smoke have `playOnAwake` off, so neither plays without a cause. Game is scene 0 and Next,
  // which is empty, is scene 1; the scene change test relies on that order.
  TestData data;
  data.Shared("shared/effects.json", R"([
          {"name": "Go", "type": "SimpleEvent"}, {"name": "Halt", "type": "SimpleEvent"},
          {"name": "CameraShake", "type": "Vector3Event"},
          {"name": "Small", "type": "CameraShakeConfig", "_duration": 0.2, "_strength": 0.15, "_vibrato": 10},
          {"name": "Paint", "type": "Material", "properties": {"_BaseColor": "#C03020"}},
          {"name": "Boom", "type": "AudioClip", "recipe": {"layers": [{"wave": "Noise", "volume": 0.5, "duration": 0.2}]}},
          {"name": "Sound", "type": "AudioSystem", "audioSourceTemplate": "Source"},
          {"name": "BoomSound", "type": "AudioData", "audioSystem": "Sound",
           "sounds": [{"clips": [{"clip": "Boom", "volumeRange": [1, 1], "pitchRange": [1, 1]}]}]}])")
      .Template("Source", R"({"name": "Source", "components": [{"type": "AudioSource", "playOnAwake": false},
                                                              {"type": "SourceCounter"}]})")
      .Template("Spark", R"({"name": "Spark", "components": [{"type": "TimedDestroy", "_lifetime": 0.5}]})")
      .Scene("Game", R"({"objects": [
          {"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "Paint"}]},
          {"name": "Props", "children": [
            {"name": "Shaker", "components": [{"type": "ShakeOnDestroy", "_onCameraShake": "CameraShake", "_cameraShakeConfig": "Small"}]},
            {"name": "Loud", "components": [{"type": "PlaySoundOnDestroy", "_audioData": "BoomSound"}]},
            {"name": "Quiet", "components": [{"type": "PlaySoundOnDestroy"}]}]},
          {"name": "Smoke", "components": [
            {"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 60, "startLifetime": 2},
            {"type": "PlayParticleOnEvent", "_event": "Go", "_delay": 0.2},
            {"type": "StopParticleOnEvent", "_event": "Halt", "_delay": 0.1}]}
        ]})")
      .Scene("Next", R"({"objects": []})");
  return data;
}

class HitEffects : public testing::Test {
 protected:
  HitEffects() {
    SourceCounter::made = 0;
    world.Load(EffectsData()).Start();
    world.Assets()
        .Find<Vector3Event>("CameraShake")
        ->Subscribe(Vector3Event::Handler::Function([this](engine::Vec3 shake) { shakes.push_back(shake); }));
  }
  // Sees root objects only and throws on an unknown name, since a reference cannot stand for a
  // missing object.
  SceneObject& Root(const std::string& name) {
    for (SceneObject* root : world.Scenes().ActiveScene().Roots()) {
      if (root->Name() == name) return *root;
    }
    throw std::runtime_error("no root " + name);
  }
  // Shaker, Loud and Quiet are children of Props, so they are reached through its transform.
  SceneObject& Prop(const std::string& name) { return Root("Props").GetTransform().Find(name)->Owner(); }
  engine::MeshRenderer& Body() { return *Root("Body").GetComponent<engine::MeshRenderer>(); }
  // Runs the animation on the scheduler with Body as its owner. The flash is already in the
  // property block when this returns, so a test can read it without stepping.
  void Flash() { engine::Scheduler::Start(Brenvik::PropertyBlockChanger::DoHitAnimation(Body()), Root("Body")); }
  engine::ParticleSystem& Smoke() { return *Root("Smoke").GetComponent<engine::ParticleSystem>(); }

  // Before the world: objects going with it still shake into it.
  std::vector<engine::Vec3> shakes;
  // Members are destroyed in reverse order, so the world goes first and its handler can still push
  // into `shakes`.
  TestWorld world;
};

TEST_F(HitEffects, AHitFlashDrawsTheBodyWhiteFor50Milliseconds) {
  world.StepFrames(1);
  Flash();
  engine::MaterialPropertyBlock block;
  Body().GetPropertyBlock(block);
  // The Paint material sets no `_BaseMap`, so a texture found here was put there by the flash.
  const engine::Texture* flash = block.GetTexture("_BaseMap");
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->Width(), 5);
  EXPECT_EQ(flash->Height(), 5);
  EXPECT_EQ(block.GetColor("_BaseColor"), engine::Color::White());
  // Two frames of 1/60 s make 0.033 s, short of 0.05; the third reaches it.
  world.StepFrames(2);
  EXPECT_TRUE(Body().HasPropertyBlock()) << "0.033 s";
  world.StepFrames(1);
  EXPECT_FALSE(Body().HasPropertyBlock()) << "0.05 s: the material's own values again";
}

TEST_F(HitEffects, ABodyHitTwiceWithin50MillisecondsIsBackToItsMaterial50MillisecondsAfterTheFirst) {
  world.StepFrames(1);
  Flash();
  world.StepFrames(2);
  Flash();
  // Third frame after the first flash: its end at 0.05 s clears the block although the second
  // flash is only one frame old.
  world.StepFrames(1);
  EXPECT_FALSE(Body().HasPropertyBlock());
  // Passes the second flash's own end, at about 0.083 s, to show that it does not bring the block
  // back.
  world.StepFrames(3);
  EXPECT_FALSE(Body().HasPropertyBlock());
}

TEST_F(HitEffects, ShakesAndSoundsGoOffWhenTheirObjectIsDestroyedAndWithTheScene) {
  engine::Destroy(&Prop("Shaker"));
  engine::Destroy(&Prop("Loud"));
  engine::Destroy(&Prop("Quiet"));
  world.StepFrames(1);
  // The event carries the config as (duration, strength, vibrato), here 0.2, 0.15 and 10, and was
  // raised once.
  EXPECT_EQ(shakes, std::vector<engine::Vec3>{engine::Vec3(0.2f, 0.15f, 10.0f)});
  EXPECT_EQ(SourceCounter::made, 1) << "the sound played; the object without one played nothing";

  // Loading scene 0 again brings back fresh props; the three old ones are already gone, so this
  // adds nothing. Leaving for scene 1 then destroys the new ones, which takes both totals from 1
  // to 2.
  world.Scenes().LoadSceneNow(0);
  world.Scenes().LoadSceneNow(1);
  EXPECT_EQ(shakes.size(), 2u) << "again when the scene goes";
  EXPECT_EQ(SourceCounter::made, 2);
}

// Does without the fixture because the world has to be torn down inside the test, before the count
// is read; the inner block does that.
TEST(SoundOnDestroy, IsNotPlayedWhileTheApplicationShutsDown) {
  SourceCounter::made = 0;
  {
    TestWorld world;
    world.Load(EffectsData()).Start();
  }
  EXPECT_EQ(SourceCounter::made, 0) << "no audio source made during the teardown";
}

TEST_F(HitEffects, ParticlesStartAndStopAfterTheirDelay) {
  world.Assets().Find<SimpleEvent>("Go")->Invoke();
  world.StepSeconds(0.15);
  EXPECT_FALSE(Smoke().IsPlaying());
  // 0.25 s after the event, past the 0.2 s delay.
  world.StepSeconds(0.1);
  EXPECT_TRUE(Smoke().IsPlaying());
  world.StepSeconds(0.5);
  EXPECT_GT(Smoke().ParticleCount(), 0);

  world.Assets().Find<SimpleEvent>("Halt")->Invoke();
  world.StepSeconds(0.05);
  EXPECT_TRUE(Smoke().IsPlaying());
  world.StepSeconds(0.1);
  EXPECT_FALSE(Smoke().IsPlaying());
  // Particles live 2 s and the oldest is well under that, so a count of 0 means they were cleared
  // and did not run out.
  EXPECT_EQ(Smoke().ParticleCount(), 0) << "what was emitted is cleared";
}

TEST_F(HitEffects, ASwitchDestroyedBeforeItsDelayNeverHappens) {
  world.Assets().Find<SimpleEvent>("Go")->Invoke();
  world.StepSeconds(0.1);
  // Removes just the switch component; the object and its particle system stay, so Smoke() still
  // has something to read after the 0.2 s delay has passed.
  engine::Destroy(Root("Smoke").GetComponent<Brenvik::PlayParticleOnEvent>());
  world.StepSeconds(0.5);
  EXPECT_FALSE(Smoke().IsPlaying());
}

TEST_F(HitEffects, AnEffectRemovesItselfAfterItsLifetime) {
  // A Ref turns false once its object is destroyed, which makes the removal testable where a plain
  // pointer would dangle.
  const engine::Ref<SceneObject> spark(&engine::Instantiate(*world.Assets().FindTemplate("Spark")));
  world.StepSeconds(0.45);
  EXPECT_TRUE(spark);
  world.StepSeconds(0.1);
  EXPECT_FALSE(spark);
}

}  // namespace
