/*
 * These tests pin down the edge cases of the utility library: limits of the number types, rounding
 * of halves, malformed text, absent items and null arguments. Most call a helper on local values
 * and compare the result or the exception. Those that need a log or a scene create a TestWorld
 * first, since warnings are read back from its log and destroyed objects disappear only when its
 * frame is stepped. The log's own formatting is checked last.
 */
#include <chrono>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Multicast.h"
#include "engine/scene/SceneRuntime.h"
#include "game/core/Log.h"
#include "game/core/utility/ActionExtensions.h"
#include "game/core/utility/ArrayExtensions.h"
#include "game/core/utility/ColorExtensions.h"
#include "game/core/utility/DictionaryExtensions.h"
#include "game/core/utility/DoubleExtensions.h"
#include "game/core/utility/EnumExtensions.h"
#include "game/core/utility/EnumerableExtensions.h"
#include "game/core/utility/FloatExtensions.h"
#include "game/core/utility/GenericExtensions.h"
#include "game/core/utility/IConvertibleExtensions.h"
#include "game/core/utility/IntExtensions.h"
#include "game/core/utility/ListExtensions.h"
#include "game/core/utility/PlacementExtensions.h"
#include "game/core/utility/SceneObjectExtensions.h"
#include "game/core/utility/StringExtensions.h"
#include "support/TestWorld.h"

namespace {

namespace utility = Brenvik::Systems::Utility;
using testing_support::TestWorld;

// Leaves a gap between 0 and 4, so that a number inside the range but without an enumerator can be
// tried.
enum class Gear { Low, High = 4 };
IRONCOURSE_ENUM(Gear, Low, High)

TEST(Utility, FireRunsOnlyWhenThereIsAHandler) {
  engine::Multicast<int> callback;
  utility::ActionExtensions::Fire(callback, 1);
  int heard = 0;
  callback.Add(engine::Callback<int>::Function([&](int value) { heard = value; }));
  utility::ActionExtensions::Fire(callback, 5);
  EXPECT_EQ(heard, 5);
  // A default-constructed Callback has no target; firing it must do nothing, as with the empty
  // multicast above.
  engine::Callback<> empty;
  utility::ActionExtensions::Fire(empty);
}

TEST(Utility, SwapWithAnIndexAtTheEndWarnsAndKeepsTheContainer) {
  // Declared first because it collects the warning that is checked below.
  TestWorld world;
  std::vector<int> items{1, 2, 3};
  // Index 3 equals the size, the first value out of range.
  utility::ArrayExtensions::SwapObjectsAtIndexes(items, 0, 3);
  EXPECT_EQ(items, (std::vector<int>{1, 2, 3}));
  // The line starts with a colon because no prefix comes before it.
  EXPECT_TRUE(world.Log().Contains(": Could not swap indexes: [0, 3]. List count too low: [3]."));
  // The indexes may come in either order, and the result is the caller's container itself, not a
  // copy.
  EXPECT_EQ(&utility::ArrayExtensions::SwapObjectsAtIndexes(items, 2, 0), &items);
  EXPECT_EQ(items, (std::vector<int>{3, 2, 1}));
}

TEST(Utility, SwapWithANegativeIndexWarnsAndKeepsTheContainer) {
  TestWorld world;
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {1, -1}, {std::numeric_limits<int>::min(), 2}}) {
    // Without this, the warning from an earlier pair would still be in the log when the next pair
    // is checked.
    world.Log().Clear();
    std::vector<int> items{1, 2, 3};
    EXPECT_EQ(&utility::ArrayExtensions::SwapObjectsAtIndexes(items, x, y), &items);
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3})) << x << ", " << y;
    EXPECT_TRUE(world.Log().Contains(": Could not swap indexes: [" + std::to_string(x) + ", " + std::to_string(y) +
                                     "]. List count too low: [3]."));
  }
}

TEST(Utility, ResultsBeyondTheIntRangeAreErrors) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  EXPECT_EQ(utility::IntExtensions::roundUp5(2147483645), 2147483645) << "the largest multiple of 5";
  EXPECT_EQ(utility::IntExtensions::roundUp5(kMin), -2147483640);
  // The largest magnitude that can change sign in either direction.
  EXPECT_EQ(utility::IntExtensions::Abs(-kMax), kMax);
  // From 2147483646 on, the next multiple of 5 is 2147483650, above the int maximum of 2147483647.
  for (int n : {2147483646, kMax}) EXPECT_THROW(utility::IntExtensions::roundUp5(n), std::overflow_error) << n;
  // Negating the minimum would give 2147483648, one more than an int can hold.
  EXPECT_THROW(utility::IntExtensions::Abs(kMin), std::overflow_error);
}

TEST(Utility, NaNColourChannelsReadAsZero) {
  // Comparisons with NaN are false, so a clamp by comparison can let it through, and converting it
  // to an integer is undefined in C++. It has to be handled before the conversion.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(utility::ColorExtensions::AsByte(nan), 0);
  EXPECT_EQ(utility::ColorExtensions::ToRGBHex({nan, 1.0f, nan, nan}), "#00FF00");
  EXPECT_EQ(utility::ColorExtensions::AsByte(std::numeric_limits<float>::infinity()), 255);
}

TEST(Utility, NumberParseTriesIntThenFloatThenDouble) {
  namespace text = utility::StringExtensions;
  // Blanks around the number are ignored.
  EXPECT_EQ(text::NumberParse<int>(" 12 "), 12);
  EXPECT_EQ(text::NumberParse<int>("2.5"), 2) << "through the float, halves to even";
  // The float step on the way loses nothing here: floats of this size are 256 apart, and
  // 3000000000 is 11718750 × 256. A neighbouring number would come back changed.
  EXPECT_EQ(text::NumberParse<long long>("3000000000"), 3000000000LL) << "beyond int: a float, then converted";
  EXPECT_EQ(text::NumberParse<double>("1e300"), 1e300) << "beyond float: a double";
  // The text parses as a double, but the value does not fit the requested type, so the error is an
  // overflow and not an invalid argument.
  EXPECT_THROW(text::NumberParse<int>("1e300"), std::overflow_error);
  // Caught by hand because the wording, which quotes the rejected text, is part of the check.
  try {
    text::NumberParse<int>("ten");
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(),
                 "The passed in string: [ten] is not an int, float, or even double and you are trying to parse it. "
                 "Use TryParse instead.");
  }
}

TEST(Utility, NumbersRoundAsSpecified) {
  struct Case {
    float value;
    int nearest;
  };
  // The ties tell the rounding rule: 2.5 and 3.5 go to 2 and 4, where rounding halves away from
  // zero would give 3 and 4.
  for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{1.49f, 1}, Case{-0.6f, -1}}) {
    EXPECT_EQ(utility::FloatExtensions::ToInt(c.value), c.nearest) << c.value;
    // A float widens to double without loss, so the ties are still exact ties.
    EXPECT_EQ(utility::DoubleExtensions::ToInt(c.value), c.nearest) << c.value;
  }
  EXPECT_THROW(utility::DoubleExtensions::ToInt(3e10), std::overflow_error);
  EXPECT_FLOAT_EQ(utility::FloatExtensions::RoundToDigit(1.2345f, 2), 1.23f);
  // 0.125 is exact in binary, so two digits make a true tie at 12.5, which goes to the even 12.
  EXPECT_FLOAT_EQ(utility::FloatExtensions::RoundToDigit(0.125f, 2), 0.12f) << "halves to even";
  // A multiple of 5 stays as it is, while 6 already goes on to 10.
  for (const auto& [n, rounded] : std::vector<std::pair<int, int>>{{0, 0}, {1, 5}, {5, 5}, {6, 10}, {11, 15}, {-3, 0}}) {
    EXPECT_EQ(utility::IntExtensions::roundUp5(n), rounded) << n;
  }
}

TEST(Utility, ColoursToAndFromHex) {
  // The fourth pair of digits is the alpha: hexadecimal 80 is 128, out of 255.
  const engine::Color withAlpha = utility::ColorExtensions::HexStringToColor("#FF000080");
  EXPECT_FLOAT_EQ(withAlpha.a, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(utility::ColorExtensions::HexStringToColor("##00FF00").a, 1.0f) << "every # is removed";
  // Channels are clamped and then cut off, not rounded: 1.5 gives FF, 0.5 × 255 = 127.5 gives 127
  // or 7F, and -1 gives 00. The alpha is left out.
  EXPECT_EQ(utility::ColorExtensions::ToRGBHex({1.5f, 0.5f, -1.0f, 0.2f}), "#FF7F00");
  // 0.999 × 255 is about 254.7, so only a full 1.0 reaches 255.
  EXPECT_EQ(utility::ColorExtensions::AsByte(0.999f), 254);
  EXPECT_EQ(utility::ColorExtensions::AsHexColoredText("hi", "#00FF00"), "<color=#00FF00>hi</color>");
  EXPECT_FLOAT_EQ(utility::ColorExtensions::IncreaseAlpha({0, 0, 0, 0.9f}, 0.5f).a, 1.4f) << "not clamped";
  EXPECT_THROW(utility::ColorExtensions::HexStringToColor("#GG0000"), std::invalid_argument);
}

TEST(Utility, TextParsing) {
  namespace text = utility::StringExtensions;
  EXPECT_EQ(text::TryIntParse(" 42 "), 42);
  EXPECT_EQ(text::TryIntParse("+7"), 7);
  // The whole text has to be an integer; the leading 4 is not accepted on its own.
  EXPECT_EQ(text::TryIntParse("4.2"), std::nullopt);
  // Too large for an int gives no value, whereas the long version on the next line accepts the
  // same digits.
  EXPECT_EQ(text::TryIntParse("99999999999"), std::nullopt);
  EXPECT_EQ(text::TryLongParse("99999999999"), 99999999999LL);
  EXPECT_EQ(text::TryFloatParse("1.5e2"), 150.0f);
  // Refused although the C library's strtod would read it as infinity.
  EXPECT_EQ(text::TryDoubleParse("inf"), std::nullopt);
  EXPECT_EQ(text::IntParse("x"), 0);
  // The cast gives the null a type, which selects the overload for C strings.
  EXPECT_TRUE(text::EmptyOrNull(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(text::EmptyOrNull(std::string()));
  Gear gear = Gear::Low;
  EXPECT_TRUE(text::TryParse("High", gear));
  EXPECT_EQ(gear, Gear::High);
  EXPECT_FALSE(text::TryParse("Medium", gear));
  const auto when = text::TryDateTimeParse("2026-12-23T10:00:00Z");
  // ASSERT ends the test here if parsing failed, because the next line dereferences the result.
  ASSERT_TRUE(when);
  // The Z marks UTC. The year 2026 starts at 1767225600; 356 days and 10 hours later is
  // 1798020000.
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(when->time_since_epoch()).count(), 1798020000);
  // Two blanks enclose an empty word, which is kept and moved with the others, so the double blank
  // ends up behind "three".
  EXPECT_EQ(text::ReversedWords("one two  three"), "three  two one");
  EXPECT_EQ(text::FirstLetterToUpperCase("tank"), "Tank");
  try {
    text::FirstLetterToUpperCase("");
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "There is no first letter");
  }
}

TEST(Utility, Conversions) {
  namespace convert = utility::IConvertibleExtensions;
  EXPECT_EQ(convert::To<int>(std::string("12")), 12);
  // Conversions to int round like ToInt above, with halves going to even, and do not cut off.
  EXPECT_EQ(convert::To<int>(3.5), 4);
  EXPECT_EQ(convert::To<bool>(std::string(" True ")), true);
  EXPECT_EQ(convert::To<std::string>(true), "True");
  // The largest std::uint8_t is 255; a value above it is refused instead of wrapping to 44.
  EXPECT_THROW(convert::To<std::uint8_t>(300), std::overflow_error);
  EXPECT_EQ(convert::ToOrNull<int>(std::string("x")), std::nullopt);
  // Starts at neither 0 nor 9, so the final value must have been written by the failed conversion.
  int result = 1;
  EXPECT_FALSE(convert::ToOrOther(std::string("x"), result, 9));
  EXPECT_EQ(result, 9);
  EXPECT_EQ(utility::EnumExtensions::EnumToInt(Gear::High), 4);
  // 2 lies between the two values but belongs to no enumerator, so there is no result.
  EXPECT_EQ(utility::EnumExtensions::EnumToInt(static_cast<Gear>(2)), std::nullopt);
}

TEST(Utility, CollectionsAndRandomPicks) {
  engine::Random::Seed(5);
  const std::vector<int> items{1, 2, 3, 4};
  // Asking for as many picks as there are items forces each one to be taken once.
  const std::vector<int> picked = utility::ArrayExtensions::Random(items, 4);
  EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 4u) << "distinct picks";
  // Picks must differ in value, and two equal items offer only one value, so the request cannot be
  // met and throws.
  EXPECT_THROW(utility::ArrayExtensions::Random(std::vector<int>{1, 1}, 2), std::invalid_argument);
  EXPECT_EQ(utility::ArrayExtensions::RemoveAt(items, 1), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(utility::ArrayExtensions::Find(items, 7), 0) << "the empty value when absent";
  const auto shuffled = utility::EnumerableExtensions::Shuffle(items);
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), items.begin()));
  // Only 4 passes the predicate, so the random pick has a single possible outcome.
  EXPECT_EQ(utility::ListExtensions::Random(items, [](int n) { return n > 3; }), 4);

  std::vector<int> list{1, 2, 2, 3};
  // Each listed value removes one match: the first 2 goes, the second stays, and the absent 5 is
  // ignored.
  utility::ListExtensions::RemoveExistings(list, {2, 5});
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  utility::ListExtensions::AddUnique(list, 3);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_TRUE(utility::ListExtensions::HasAny(list, {9, 3}));
  EXPECT_FALSE(utility::ListExtensions::HasAll(list, {9, 3}));
  EXPECT_FALSE(utility::ListExtensions::HasItems<int>(nullptr));
  EXPECT_EQ(utility::ListExtensions::GetAndRemoveFirst(list), 1);
  // Both bounds count as between unless the fourth argument is true, as in the next line, which
  // shuts them out.
  EXPECT_TRUE(utility::GenericExtensions::IsBetween(5, 1, 5));
  EXPECT_FALSE(utility::GenericExtensions::IsBetween(5, 1, 5, true));
  EXPECT_THROW(utility::GenericExtensions::Has<int>(nullptr, items), std::invalid_argument);
}

TEST(Utility, Dictionaries) {
  std::map<std::string, int> target{{"a", 1}};
  const std::map<std::string, int> source{{"b", 2}};
  utility::DictionaryExtensions::AddRange(&target, &source);
  // Entries follow the key order of the std::map and are separated by a line break without a
  // comma.
  EXPECT_EQ(utility::DictionaryExtensions::Jsonize(target), "{\"a\": [1]\n\"b\": [2]}");
  EXPECT_EQ(utility::DictionaryExtensions::Print(target), "a: 1\nb: 2");
  try {
    // The template arguments are spelled out because nullptr has no type to deduce them from. The
    // message names the parameter that was null.
    utility::DictionaryExtensions::AddRange<std::string, int>(nullptr, &source);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "target");
  }
}

TEST(Utility, SceneObjects) {
  TestWorld world;
  world.Start();
  engine::SceneObject& root = engine::SceneObject::Create("Level");
  engine::SceneObject& first = engine::SceneObject::Create("A", &root.GetTransform());
  engine::SceneObject::Create("A1", &first.GetTransform());
  engine::SceneObject::Create("B", &root.GetTransform());

  EXPECT_EQ(utility::SceneObjectExtensions::Hierarchy(first.Child(0)), "Level -> A -> A1");
  std::vector<std::string> order;
  for (engine::Transform* child : utility::PlacementExtensions::GetAllChildren(root.GetTransform())) {
    order.push_back(child->Owner().Name());
  }
  // Depth first: A1 follows its parent A before the sibling B.
  EXPECT_EQ(order, (std::vector<std::string>{"A", "A1", "B"}));
  utility::PlacementExtensions::GetRandomChild(root.GetTransform());
  EXPECT_TRUE(world.Log().Contains("3"));
  utility::PlacementExtensions::IncreaseY(root.GetTransform(), 2.0f);
  // Only the root was raised, so the child reading 2 shows that GetY returns the world position.
  EXPECT_FLOAT_EQ(utility::PlacementExtensions::GetY(first.GetTransform()), 2.0f);

  utility::SceneObjectExtensions::ShuffleChildren(root);
  EXPECT_EQ(root.ChildCount(), 2u);
  utility::SceneObjectExtensions::DestroyImmediateAllChildren(root);
  // The count must not drop before the frame is stepped, so code that runs in the same frame still
  // sees the children.
  EXPECT_EQ(root.ChildCount(), 2u) << "gone only at the end of the frame";
  world.StepFrames(1);
  EXPECT_EQ(root.ChildCount(), 0u);
}

TEST(Log, LinesStartWithThePrefixAndAColon) {
  TestWorld world;
  // The boolean replaces {0} as "True", with a capital letter.
  utility::Log::Message("Pause event invoked with value: {0}", "", 0, true);
  utility::Log::Warning("careful", "Tank");
  // A third argument of -1 keeps the line out of the log, whereas 0 above lets it through.
  utility::Log::Message("hidden", "", -1);
  EXPECT_EQ(world.Log().Texts(), (std::vector<std::string>{": Pause event invoked with value: True", "Tank: careful"}));
  // Doubled braces stand for single literal ones, and Format itself adds neither prefix nor colon.
  EXPECT_EQ(utility::Log::Format(" Dependency{0} - {1} {{x}}", {"Storage", "False"}), " DependencyStorage - False {x}");
}

TEST(Log, MalformedFormatsAreRefused) {
  // Covers braces left open, an index that is no number, one past the single argument, a negative
  // one and one followed by a blank.
  for (const char* format : {"{0", "level {", "{", "{x}", "{1}", "{-1}", "{0 }"}) {
    EXPECT_THROW(utility::Log::Format(format, {"a"}), std::invalid_argument) << format;
  }
}

}  // namespace
