/*
 * Checks the order, duplicate, removal and timing rules of event channels by letting small
 * listeners write into one journal and comparing it with the expected calls. The fixture gives
 * each of its tests a new channel, an empty journal and two listeners that share it. The last test
 * loads its channels from JSON instead, to show how responses wired in data mix with handlers
 * added in code.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/Event.h"
#include "game/core/Event_T2.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::Core::Events::IntEvent;
using Brenvik::Systems::Core::Events::SimpleEvent;
using testing_support::TestData;
using testing_support::TestWorld;

// Writes what it hears into a shared journal.
struct Listener {
  // Not owned: the journal has to outlive every raise that can reach this listener.
  std::vector<std::string>* journal;
  std::string name;
  void Heard() { journal->push_back(name); }
  void HeardValue(int value) { journal->push_back(name + ":" + std::to_string(value)); }
};

class ChannelTest : public testing::Test {
 protected:
  std::vector<std::string> journal;
  Listener first{&journal, "first"};
  Listener second{&journal, "second"};
  SimpleEvent channel;
};

TEST_F(ChannelTest, RaisingWithoutSubscribersDoesNothing) {
  channel.Invoke();
  EXPECT_TRUE(journal.empty());
}

// The listener called second subscribes first, so the expected order can only come from the order
// of subscription.
TEST_F(ChannelTest, SubscribersRunInSubscriptionOrder) {
  channel.Subscribe(&second, &Listener::Heard);
  channel.Subscribe(&first, &Listener::Heard);
  channel.Invoke();
  EXPECT_EQ(journal, (std::vector<std::string>{"second", "first"}));
}

// A channel keeps two lists: the one a raise calls and the `listeners` record. Two subscriptions
// put two entries in both; one Unsubscribe then leaves 0 to call but 1 in the record.
TEST_F(ChannelTest, DoubleSubscriptionAndTheTwoRemovalRules) {
  channel.Subscribe(&first, &Listener::Heard);
  channel.Subscribe(&first, &Listener::Heard);
  channel.Invoke();
  EXPECT_EQ(journal.size(), 2u) << "a handler subscribed twice runs twice";

  channel.Unsubscribe(&first, &Listener::Heard);
  journal.clear();
  channel.Invoke();
  EXPECT_TRUE(journal.empty()) << "one unsubscribe removes every registration from the listener list";
  EXPECT_EQ(channel.listeners.size(), 1u) << "and only the first entry of the record";
}

// Handlers match by owner and method, not by identity, so a caller need not keep the handler it
// subscribed with.
TEST_F(ChannelTest, AFreshCallbackForTheSameOwnerAndMethodUnsubscribes) {
  const SimpleEvent::Handler subscribed = SimpleEvent::Handler::Of(&first, &Listener::Heard);
  channel.Subscribe(subscribed);
  channel.Subscribe(&second, &Listener::Heard);
  channel.Unsubscribe(SimpleEvent::Handler::Of(&first, &Listener::Heard));
  channel.Invoke();
  EXPECT_EQ(journal, (std::vector<std::string>{"second"}));
  EXPECT_EQ(channel.listeners.size(), 1u);
}

// The first raise calls the remover and `first`, although the remover drops itself and adds
// `second` on the way. The second raise calls `first` and `second`, so the remover's count stays
// at 1.
TEST_F(ChannelTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
  struct SelfRemover {
    SimpleEvent* channel;
    Listener* late;
    int runs = 0;
    void Run() {
      ++runs;
      channel->Unsubscribe(this, &SelfRemover::Run);
      channel->Subscribe(late, &Listener::Heard);
    }
  } remover{&channel, &second};
  channel.Subscribe(&remover, &SelfRemover::Run);
  channel.Subscribe(&first, &Listener::Heard);
  channel.Invoke();
  EXPECT_EQ(journal, (std::vector<std::string>{"first"})) << "the late subscriber waits for the next raise";
  channel.Invoke();
  EXPECT_EQ(remover.runs, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "first", "second"}));
}

TEST_F(ChannelTest, ChannelsCarryTheirValues) {
  IntEvent numbers;
  numbers.Subscribe(&first, &Listener::HeardValue);
  // A handler without parameters may listen to a channel that carries a value; the value is simply
  // not passed on.
  numbers.Subscribe(&second, &Listener::Heard);
  numbers.Invoke(7);
  EXPECT_EQ(journal, (std::vector<std::string>{"first:7", "second"}));

  Brenvik::Event_T2<int, std::string> pairs;
  std::string heard;
  // The lambda writes to `heard` by reference, so `heard` must still exist at the raise below.
  pairs.Subscribe(decltype(pairs)::Handler::Function([&](int n, std::string s) { heard = s + std::to_string(n); }));
  pairs.Invoke(3, "x");
  EXPECT_EQ(heard, "x3");
}

// Raising Chosen with 4 first runs its wired list: SetValue has no `arg` and receives the raised
// 4, while Echo has one and receives 99. The subscriber runs after both, so it already reads 4
// from Level instead of the authored 1.
TEST(ChannelData, WiredResponsesRunBeforeSubscribers) {
  TestWorld world;
  world.Load(TestData().Shared("shared/channels.json", R"([
      {"name": "Chosen", "type": "IntEvent",
       "eventHappen": [{"asset": "Level", "method": "SetValue"}, {"asset": "Echo", "method": "Invoke", "arg": 99}]},
      {"name": "Echo", "type": "IntEvent"},
      {"name": "Level", "type": "IntVariable", "val": 1}
    ])"));
  world.Start();
  auto* chosen = world.Assets().Find<IntEvent>("Chosen");
  auto* echo = world.Assets().Find<IntEvent>("Echo");
  auto* level = world.Assets().Find<Brenvik::Systems::Core::ReactiveVariables::IntVariable>("Level");
  // Stops the test here if a lookup failed, since the pointers are dereferenced from the next line
  // on.
  ASSERT_TRUE(chosen && echo && level);
  EXPECT_EQ(level->Value(), 1) << "the authored value";

  std::vector<std::string> journal;
  echo->Subscribe(IntEvent::Handler::Function([&](int value) { journal.push_back("echo " + std::to_string(value)); }));
  chosen->Subscribe(IntEvent::Handler::Function([&](int value) {
    journal.push_back("subscriber sees level " + std::to_string(level->Value()) + " after " + std::to_string(value));
  }));
  chosen->Invoke(4);
  EXPECT_EQ(journal, (std::vector<std::string>{"echo 99", "subscriber sees level 4 after 4"}));
}

}  // namespace
