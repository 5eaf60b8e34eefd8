/*
 * Checks that callbacks and the two handler lists, Multicast and ListenerList, notice when the
 * object they would call has been destroyed. The fixture owns two Listener objects through
 * unique_ptr, so a test ends a lifetime with reset() while handlers for it are still registered.
 * Handlers that do run write into one shared journal, and comparing it shows who was called and in
 * what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ListenerList.h"
#include "engine/core/Callback.h"
#include "engine/core/Multicast.h"
#include "engine/core/Object.h"

namespace {

using engine::Callback;

// Has no link to engine::Object, so a callback made from a Greeter pointer has to find the owning
// object behind the interface.
class Greeter {
 public:
  virtual ~Greeter() = default;
  virtual void Greet() = 0;
};

// An engine object that writes what it hears into a shared journal; it greets through an
// interface that is not itself an engine object.
class Listener final : public engine::Object, public Greeter {
 public:
  Listener(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void Heard() { journal_.push_back(name_); }
  void Greet() override { journal_.push_back("hello " + name_); }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
};

class CallbackOwnerTest : public testing::Test {
 protected:
  // Declared before the listeners, which hold a reference to it, so it is destroyed after them.
  std::vector<std::string> journal;
  std::unique_ptr<Listener> first = std::make_unique<Listener>(journal, "first");
  std::unique_ptr<Listener> second = std::make_unique<Listener>(journal, "second");
};

TEST_F(CallbackOwnerTest, ACallbackOfADestroyedObjectDoesNothing) {
  const Callback<> direct = Callback<>::Of(first.get(), &Listener::Heard);
  Greeter* greeter = second.get();
  const Callback<> throughInterface = Callback<>::Of(greeter, &Greeter::Greet);
  EXPECT_TRUE(direct.TryInvoke());
  throughInterface();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "hello second"}));

  first.reset();
  second.reset();
  // Emptied so that the final check sees just the calls made after both owners were gone.
  journal.clear();
  EXPECT_FALSE(direct.TryInvoke());
  throughInterface();
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(direct.OwnerExists());
  EXPECT_FALSE(throughInterface.OwnerExists()) << "an interface owner is traced to its object";
}

TEST_F(CallbackOwnerTest, ListsSkipAndDropHandlersWhoseOwnerIsGone) {
  engine::Multicast<> multicast;
  engine::ListenerList<> listenerList;
  multicast.Add(first.get(), &Listener::Heard);
  multicast.Add(second.get(), &Listener::Heard);
  listenerList.AddListener(Callback<>::Of(first.get(), &Listener::Heard));
  listenerList.AddListener(Callback<>::Of(second.get(), &Listener::Heard));

  first.reset();
  multicast.Invoke();
  listenerList.Invoke();
  // One entry comes from each list, as both still hold a handler for the surviving object.
  EXPECT_EQ(journal, (std::vector<std::string>{"second", "second"}));
  EXPECT_EQ(multicast.Count(), 1u) << "dropped after the run that found it gone";
  EXPECT_EQ(listenerList.ListenerCount(), 1u);
}

TEST_F(CallbackOwnerTest, AnOwnerDestroyedByAnEarlierHandlerIsSkippedInTheSameRun) {
  // A plain struct that is not an engine object; it destroys its target while the list is being
  // run.
  struct Destroyer {
    std::unique_ptr<Listener>* target;
    void Run() { target->reset(); }
  } destroyer{&second};
  engine::Multicast<> multicast;
  // Order matters: the destroyer must come before the handler whose owner it removes, and the
  // handler after that one shows that the run carries on.
  multicast.Add(&destroyer, &Destroyer::Run);
  multicast.Add(second.get(), &Listener::Heard);
  multicast.Add(first.get(), &Listener::Heard);
  multicast.Invoke();
  EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
  // Of three handlers, the destroyer and the one for first remain.
  EXPECT_EQ(multicast.Count(), 2u);
}

TEST_F(CallbackOwnerTest, ChangingAListForgetsTheDeadButKeepsTheRemovalRules) {
  engine::Multicast<> multicast;
  multicast.Add(first.get(), &Listener::Heard);
  multicast.Add(second.get(), &Listener::Heard);
  multicast.Add(second.get(), &Listener::Heard);
  first.reset();
  // Three registrations become one: Remove takes one of the two for second, and the dead one for
  // first goes along with it. The count is read before Invoke, so a run cannot be what dropped it.
  multicast.Remove(second.get(), &Listener::Heard);
  EXPECT_EQ(multicast.Count(), 1u) << "the dead one and the most recent registration went";
  multicast.Invoke();
  EXPECT_EQ(journal, (std::vector<std::string>{"second"}));
}

}  // namespace
