/*
 * Checks the list of enabled instances that a type shares: enable order, repeated calls and the
 * space left by instances that went away. Each instance holds a slot that ties it to the list, and
 * destroying the slot takes the instance out. The list is static, so each test leaves it empty for
 * the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/EnabledInstances.h"

namespace {

struct Lamp {
  explicit Lamp(int n) : number(n) {}
  int number;
  engine::EnabledInstances<Lamp>::Slot slot;
};
using Lamps = engine::EnabledInstances<Lamp>;

std::vector<int> NumbersOfEnabledLamps() {
  std::vector<int> numbers;
  for (const Lamp* lamp : Lamps::All()) numbers.push_back(lamp->number);
  return numbers;
}

TEST(EnabledInstances, KeepEnableOrderThroughRemovalsAndReAdds) {
  std::vector<std::unique_ptr<Lamp>> lamps;
  for (int number = 1; number <= 5; ++number) {
    lamps.push_back(std::make_unique<Lamp>(number));
    Lamps::Add(*lamps.back(), lamps.back()->slot);
  }
  // The slot already knows it is in the list, so lamp 1 neither appears twice nor moves.
  Lamps::Add(*lamps[0], lamps[0]->slot);
  EXPECT_EQ(NumbersOfEnabledLamps(), (std::vector<int>{1, 2, 3, 4, 5})) << "adding twice adds once";

  Lamps::Remove(lamps[1]->slot);
  // Index 3 is lamp 4. Removing it again must not take out a neighbour.
  Lamps::Remove(lamps[3]->slot);
  Lamps::Remove(lamps[3]->slot);
  EXPECT_EQ(NumbersOfEnabledLamps(), (std::vector<int>{1, 3, 5}));

  Lamps::Add(*lamps[1], lamps[1]->slot);
  Lamps::Remove(lamps[0]->slot);
  EXPECT_EQ(NumbersOfEnabledLamps(), (std::vector<int>{3, 5, 2})) << "a re-enabled instance goes last";

  lamps[2].reset();
  EXPECT_EQ(NumbersOfEnabledLamps(), (std::vector<int>{5, 2})) << "a freed instance leaves with its slot";
  lamps.clear();
  EXPECT_TRUE(Lamps::All().empty());
}

TEST(EnabledInstances, AListNobodyReadsDoesNotGrowWithWhatLeftIt) {
  Lamp steady(1);
  Lamps::Add(steady, steady.slot);
  for (int level = 0; level < 10000; ++level) {
    // Leaves the list at the end of each round through its slot's destructor. All() is not called
    // inside the loop, so the list must close its gaps while adding or removing, not only when
    // read.
    Lamp passing(2);
    Lamps::Add(passing, passing.slot);
  }
  EXPECT_LT(Lamps::All().capacity(), 64u) << "the holes closed as instances came and went";
  EXPECT_EQ(NumbersOfEnabledLamps(), std::vector<int>{1});
  Lamps::Remove(steady.slot);
}

}  // namespace
