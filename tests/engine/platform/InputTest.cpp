/*
 * Queues pointer and key events, steps a world by a frame, and reads the outcome back both by
 * polling Input and through registered sinks. Queued events have no visible effect until a frame
 * is stepped, so the tests queue, then step, then check. The state behind Input is reached through
 * static calls and a TestWorld opens every test, so that nothing held or queued earlier is left
 * over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Input.h"
#include "support/TestWorld.h"

namespace {

using engine::Input;
using engine::Key;
using engine::PointerEvent;
using engine::PointerPhase;
using engine::Vec2;

class Recorder final : public engine::PointerEventSink {
 public:
  void OnPointerEvent(const PointerEvent& event) override { heard.push_back(event); }
  std::vector<PointerEvent> heard;
};

TEST(Input, QueuedPointerEventsBecomeTheNextFramesInput) {
  testing_support::TestWorld world;
  Recorder sink;
  Input::AddPointerSink(sink);
  // A delta is measured from the same pointer's previous event. The Down at (100, 200) has none
  // and reads zero; the Move to (110, 195) reads (10, -5).
  Input::QueuePointer(0, PointerPhase::Down, {100.0f, 200.0f});
  Input::QueuePointer(0, PointerPhase::Move, {110.0f, 195.0f});
  EXPECT_TRUE(sink.heard.empty()) << "nothing before the frame starts";
  EXPECT_FALSE(Input::PointerHeld());

  world.StepFrames(1);
  ASSERT_EQ(sink.heard.size(), 2u);
  EXPECT_EQ(sink.heard[0].phase, PointerPhase::Down);
  EXPECT_EQ(sink.heard[0].delta, Vec2(0.0f));
  EXPECT_EQ(sink.heard[1].delta, Vec2(10.0f, -5.0f));
  EXPECT_TRUE(Input::PointerDown());
  EXPECT_TRUE(Input::PointerHeld());
  EXPECT_EQ(Input::PointerPosition(), Vec2(110.0f, 195.0f));
  EXPECT_EQ(Input::PointerDelta(), Vec2(10.0f, -5.0f));
  EXPECT_EQ(Input::FrameEvents().size(), 2u);

  world.StepFrames(1);
  EXPECT_FALSE(Input::PointerDown()) << "down only in the frame it happened";
  EXPECT_TRUE(Input::PointerHeld()) << "still held";
  EXPECT_EQ(Input::PointerDelta(), Vec2(0.0f));

  // Each event carries its own step while PointerDelta sums the frame: (10, 0) for the Move plus
  // (5, -5) for the Up gives (15, -5).
  Input::QueuePointer(0, PointerPhase::Move, {120.0f, 195.0f});
  Input::QueuePointer(0, PointerPhase::Up, {125.0f, 190.0f});
  world.StepFrames(1);
  EXPECT_EQ(sink.heard.back().delta, Vec2(5.0f, -5.0f));
  EXPECT_EQ(Input::PointerDelta(), Vec2(15.0f, -5.0f));
  EXPECT_TRUE(Input::PointerUp());
  EXPECT_FALSE(Input::PointerHeld());
}

TEST(Input, TouchesAreTrackedApart) {
  testing_support::TestWorld world;
  Input::QueuePointer(1, PointerPhase::Down, {10.0f, 10.0f});
  Input::QueuePointer(2, PointerPhase::Down, {300.0f, 300.0f});
  Input::QueuePointer(2, PointerPhase::Move, {310.0f, 300.0f});
  // Pointer 1 goes from x 10 to 12, so its delta is (2, 0). Measuring from the event queued just
  // before it, pointer 2 at 310, would give a large negative step.
  Input::QueuePointer(1, PointerPhase::Up, {12.0f, 10.0f});
  world.StepFrames(1);
  const auto events = Input::FrameEvents();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[2].delta, Vec2(10.0f, 0.0f));
  EXPECT_EQ(events[3].delta, Vec2(2.0f, 0.0f));
  EXPECT_TRUE(Input::PointerHeld()) << "the second finger is still down";
}

// A sink that takes itself out (a UI screen closing) and adds another in the middle of a frame.
class Handover final : public engine::PointerEventSink {
 public:
  explicit Handover(engine::PointerEventSink& next) : next_(next) {}
  void OnPointerEvent(const PointerEvent&) override {
    ++heard;
    // Both calls change the set of sinks while an event is being handed out, so the dispatch must
    // cope with an entry leaving and another arriving under it.
    Input::RemovePointerSink(*this);
    Input::AddPointerSink(next_);
  }
  int heard = 0;

 private:
  engine::PointerEventSink& next_;
};

TEST(Input, SinksMayComeAndGoWhileEventsAreHandedOut) {
  testing_support::TestWorld world;
  Recorder later;
  Handover first(later);
  Input::AddPointerSink(first);
  Input::AddPointerSink(first);
  // The Down reaches only the first sink, which then swaps itself for the second. The newcomer
  // does not get the event during which it was added, so it hears just the Up.
  Input::QueuePointer(0, PointerPhase::Down, {1.0f, 1.0f});
  Input::QueuePointer(0, PointerPhase::Up, {1.0f, 1.0f});
  world.StepFrames(1);
  EXPECT_EQ(first.heard, 1) << "added twice, heard once, then gone";
  ASSERT_EQ(later.heard.size(), 1u);
  EXPECT_EQ(later.heard[0].phase, PointerPhase::Up);
  Input::RemovePointerSink(later);
}

TEST(Input, KeysAreDownForOneFrameAndHeldUntilReleased) {
  testing_support::TestWorld world;
  Input::QueueKey(Key::Escape, true);
  world.StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  EXPECT_FALSE(Input::GetKeyDown(Key::F3));
  world.StepFrames(1);
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  Input::QueueKey(Key::Escape, false);
  world.StepFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::GetKey(Key::Escape));
}

TEST(Input, ANewWorldStartsWithNoInput) {
  {
    testing_support::TestWorld world;
    Input::QueuePointer(0, PointerPhase::Down, {1.0f, 1.0f});
    world.StepFrames(1);
    // This Move is still queued when the world ends, and the pointer is still held. Neither may
    // reach the next world.
    Input::QueuePointer(0, PointerPhase::Move, {5.0f, 1.0f});
  }
  testing_support::TestWorld world;
  world.StepFrames(1);
  EXPECT_FALSE(Input::PointerHeld());
  EXPECT_TRUE(Input::FrameEvents().empty());
}

}  // namespace
