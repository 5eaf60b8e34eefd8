/*
 * Checks how a reactive variable stores a value, tells its observers and is written out. Observers
 * append their name and the value they read to a journal, so its entries show who was called, in
 * what order and what the variable held. The last test looks at the stored JSON instead.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TypeInfo.h"
#include "game/core/Variables.h"

namespace {

using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using Brenvik::Systems::Core::ReactiveVariables::Vector3Variable;

struct Observer {
  IntVariable* variable;
  std::vector<std::string>* journal;
  std::string name;
  // Reads the variable during the call, so an entry shows whether the new value was stored before
  // observers were told.
  void Changed() { journal->push_back(name + "=" + std::to_string(variable->Value())); }
};

TEST(ReactiveVariable, EveryWriteNotifiesWithTheNewValueInPlace) {
  IntVariable level;
  std::vector<std::string> journal;
  Observer observer{&level, &journal, "ui"};
  level.onValueChanged.Add(&observer, &Observer::Changed);
  level.SetValue(3);
  level.SetValue(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"ui=3", "ui=3"})) << "the same value notifies again";
}

TEST(ReactiveVariable, SetValEventlessChangesTheValueSilently) {
  IntVariable level;
  std::vector<std::string> journal;
  Observer observer{&level, &journal, "ui"};
  level.onValueChanged.Add(&observer, &Observer::Changed);
  level.SetValEventless(8);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(level.Value(), 8);
}

// Registrations a, b, a become a, b after one removal. Taking the oldest instead would leave b, a
// and reverse the second journal.
TEST(ReactiveVariable, RemovingTakesTheMostRecentRegistration) {
  IntVariable level;
  std::vector<std::string> journal;
  Observer a{&level, &journal, "a"};
  Observer b{&level, &journal, "b"};
  level.onValueChanged.Add(&a, &Observer::Changed);
  level.onValueChanged.Add(&b, &Observer::Changed);
  level.onValueChanged.Add(&a, &Observer::Changed);
  level.SetValue(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a=1", "b=1", "a=1"})) << "a handler added twice runs twice";
  journal.clear();
  level.onValueChanged.Remove(&a, &Observer::Changed);
  level.SetValue(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a=2", "b=2"}));
}

// Only `val` is written; the observer list is no part of the stored data.
TEST(ReactiveVariable, StoredFieldsAreTheValueOnly) {
  Vector3Variable position;
  position.SetValEventless({1, 2, 3});
  EXPECT_EQ(engine::WriteObjectFields(position).dump(), R"({"val":{"x":1.0,"y":2.0,"z":3.0}})");
  IntVariable level;
  level.SetValEventless(5);
  EXPECT_EQ(engine::WriteObjectFields(level).dump(), R"({"val":5})");
}

}  // namespace
