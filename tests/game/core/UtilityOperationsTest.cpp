// One call of every operation of the utility library, so that an operation that no longer compiles
// or answers wrongly shows up by name. The UI rectangle and text operations, which need a canvas,
// are called in UiUtilityTest; the finer cases of the others sit in UtilityTest.

#include <algorithm>
#include <chrono>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Multicast.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/SceneObject.h"
#include "game/core/utility/ActionExtensions.h"
#include "game/core/utility/ArrayExtensions.h"
#include "game/core/utility/ColorExtensions.h"
#include "game/core/utility/CompExtensions.h"
#include "game/core/utility/CustomExtensions.h"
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
#include "game/core/utility/RendererExtensions.h"
#include "game/core/utility/SceneObjectExtensions.h"
#include "game/core/utility/StringExtensions.h"
#include "game/core/utility/Vector2Extensions.h"
#include "game/core/utility/Vector3Extensions.h"
#include "game/core/utility/Vector3IntExtensions.h"
#include "support/TestWorld.h"

namespace {

namespace utility = Brenvik::Systems::Utility;
namespace arrays = utility::ArrayExtensions;
namespace lists = utility::ListExtensions;
namespace convert = utility::IConvertibleExtensions;
namespace text = utility::StringExtensions;
namespace colours = utility::ColorExtensions;
namespace placement = utility::PlacementExtensions;
namespace objects = utility::SceneObjectExtensions;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// High is 4 and not 1, so that a conversion returning the enumerator's position instead of its
// value is noticed.
enum class Gear { Low, High = 4 };
IRONCOURSE_ENUM(Gear, Low, High)

class Marker : public engine::Component {};

// One row of the table: a check and the name to report it under.
struct Call {
  const char* operation;
  // A std::function lets lambdas with and without captures, each a type of its own, share one
  // array.
  std::function<bool()> answers;
};

// Both ends count as inside, so a random pick that lands exactly on a bound passes.
bool Within(float value, float low, float high) { return value >= low && value <= high; }

class UtilityOperations : public testing::Test {
 protected:
  // The world is started before any row creates scene objects. The fixed seed makes the random
  // rows draw the same values on each run, so a failure can be repeated.
  UtilityOperations() {
    world.Start();
    engine::Random::Seed(11);
  }

  // A root "Root" with children "A" (holding "A1") and "B".
  SceneObject& Tree() {
    // Each call builds a new tree, so a row may destroy or shuffle its own without touching
    // another row's.
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& a = SceneObject::Create("A", &root.GetTransform());
    SceneObject::Create("A1", &a.GetTransform());
    SceneObject::Create("B", &root.GetTransform());
    return root;
  }
  // Whether every child of `root` is still alive after the end of the frame.
  bool ChildrenSurviveTheFrame(SceneObject& root) {
    // The references are gathered before the frame is stepped, because afterwards the root may no
    // longer list its children. With no children the answer is true, since all_of over nothing
    // holds; a false answer therefore also proves that children were still attached when this was
    // called.
    std::vector<engine::Ref<SceneObject>> children;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) children.emplace_back(&root.Child(i));
    // Destruction takes effect at the end of the frame, so one step is enough to see it.
    world.StepFrames(1);
    return std::all_of(children.begin(), children.end(), [](const auto& child) { return static_cast<bool>(child); });
  }

  // Whether an object destroyed this way still exists until the end of the frame, and not after.
  bool GoesAtTheEndOfTheFrame(void (*destroy)(SceneObject*)) {
    // A Ref turns false once its object is gone, which a raw pointer could not tell.
    const engine::Ref<SceneObject> gone(&SceneObject::Create("Gone"));
    destroy(gone.Get());
    // Has to be read before the step, as the reference is expected to be empty after it.
    const bool tillTheFrameEnds = static_cast<bool>(gone);
    world.StepFrames(1);
    return tillTheFrameEnds && !gone;
  }

  testing_support::TestWorld world;
};

TEST_F(UtilityOperations, EveryOperationAnswersOneCall) {
  // Shared by many rows, and const so that no row can change what a later one sees. The four
  // values differ, which lets rows judge distinct picks by value.
  const std::vector<int> items{1, 2, 3, 4};
  // Rows of unequal length, so a pick must use the length of the row it chose.
  const std::vector<std::vector<int>> grid{{1, 2}, {3}, {4, 5, 6}};
  const std::map<std::string, int> ranks{{"a", 1}, {"b", 2}};
  // Building the table runs none of the checks; they run in the loop at the end. The captures by
  // reference stay valid because that loop is in the same scope as the locals they refer to.
  const Call calls[] = {
      // Callbacks.
      {"ActionExtensions::Fire (no arguments to four)",
       [] {
         // The calls add up to 11: nothing from the empty multicast, 1 from its handler once
         // added, 1 + 2 + 3 + 4 = 10 from the four arguments, and nothing from the empty function.
         int heard = 0;
         engine::Multicast<> none;
         engine::Multicast<int, int, int, int> four;
         utility::ActionExtensions::Fire(none);
         none.Add(engine::Callback<>::Function([&] { ++heard; }));
         four.Add(engine::Callback<int, int, int, int>::Function(
             [&](int a, int b, int c, int d) { heard += a + b + c + d; }));
         utility::ActionExtensions::Fire(none);
         utility::ActionExtensions::Fire(four, 1, 2, 3, 4);
         // Calling an empty std::function directly would throw std::bad_function_call, so Fire has
         // to check it first.
         std::function<void(int)> plain;
         utility::ActionExtensions::Fire(plain, 1);
         return heard == 11;
       }},
      // Arrays and lists.
      {"ArrayExtensions::Contains", [&] { return arrays::Contains(items, 3) && !arrays::Contains(items, 9); }},
      {"ArrayExtensions::Find", [&] { return arrays::Find(items, 4) == 4 && arrays::Find(items, 9) == 0; }},
      {"ArrayExtensions::ForEach",
       [&] {
         // Starts at zero and reaches 1 + 2 + 3 + 4 = 10 only if each item is visited once.
         int sum = 0;
         arrays::ForEach(items, [&](int item) { sum += item; });
         return sum == 10;
       }},
      {"ArrayExtensions::Random (array)", [&] { return arrays::Contains(items, arrays::Random(items)); }},
      {"ArrayExtensions::Random (rows)", [&] { return Within(static_cast<float>(arrays::Random(grid)), 1, 6); }},
      {"ArrayExtensions::Random (array, n)",
       [&] {
         // A set drops repeats, so a size of 3 means three different items were picked.
         const std::vector<int> picked = arrays::Random(items, 3);
         return std::set<int>(picked.begin(), picked.end()).size() == 3;
       }},
      {"ArrayExtensions::RemoveAt",
       [&] {
         // The input is const, so the shortened array has to come back as a new one.
         return arrays::RemoveAt(items, 0) == std::vector<int>{2, 3, 4};
       }},
      {"ArrayExtensions::SwapObjectsAtIndexes",
       [] {
         // Unlike RemoveAt this works on the container it is given, hence the local copy instead
         // of `items`.
         std::vector<int> swapped{1, 2, 3};
         return arrays::SwapObjectsAtIndexes(swapped, 0, 2) == std::vector<int>{3, 2, 1};
       }},
      {"ListExtensions::Random (any sequence)",
       [] {
         // A std::list has no access by index, so this compiles only if the pick walks the
         // sequence.
         const std::list<int> sequence{7, 8};
         const int picked = lists::Random(sequence);
         return picked == 7 || picked == 8;
       }},
      {"ListExtensions::Random (predicate)",
       [&] { return lists::Random(items, [](int n) { return n % 2 == 1; }) % 2 == 1; }},
      {"ListExtensions::Random (list, n) with an int literal",
       [&] {
         // The items are distinct, so unequal values show that two different positions were
         // picked.
         const std::vector<int> picked = lists::Random(items, 2);
         return picked.size() == 2 && picked[0] != picked[1];
       }},
      {"ListExtensions::WithItems",
       [] {
         // The new items go behind the existing ones, in the order given.
         std::vector<int> list{1};
         return lists::WithItems(list, {2, 3}) == std::vector<int>{1, 2, 3};
       }},
      {"ListExtensions::AddUnique",
       [] {
         // Adding the 1 again must change nothing, while the 2 is new and goes to the end.
         std::vector<int> list{1};
         lists::AddUnique(list, 1);
         lists::AddUnique(list, 2);
         return list == std::vector<int>{1, 2};
       }},
      {"ListExtensions::RemoveExisting",
       [] {
         // Only the first match goes: {1, 2, 1} without 1 is {2, 1}. Removing the absent 9 is
         // allowed and changes nothing.
         std::vector<int> list{1, 2, 1};
         lists::RemoveExisting(list, 1);
         lists::RemoveExisting(list, 9);
         return list == std::vector<int>{2, 1};
       }},
      {"ListExtensions::RemoveExistings",
       [] {
         std::vector<int> list{1, 2, 3};
         lists::RemoveExistings(list, {1, 3});
         return list == std::vector<int>{2};
       }},
      {"ListExtensions::HasAny",
       [&] {
         // One match is enough: 9 is absent but 2 is present. The second call has no match left.
         return lists::HasAny(items, {9, 2}) && !lists::HasAny(items, {9});
       }},
      {"ListExtensions::HasAll",
       [&] {
         // A single absent item, here 9, makes the answer false even though 1 is present.
         return lists::HasAll(items, {1, 4}) && !lists::HasAll(items, {1, 9});
       }},
      {"ListExtensions::HasItems",
       [&] {
         // A null list counts as having no items, just as an empty one does. The null call spells
         // out <int> because nullptr gives the compiler no element type to deduce.
         const std::vector<int> none;
         return lists::HasItems(&items) && !lists::HasItems(&none) && !lists::HasItems<int>(nullptr);
       }},
      {"ListExtensions::GetAndRemoveFirst",
       [] {
         // The first item is both returned and taken out of the caller's list.
         std::vector<int> list{5, 6};
         return lists::GetAndRemoveFirst(list) == 5 && list == std::vector<int>{6};
       }},
      // Sequences and dictionaries.
      {"EnumerableExtensions::Shuffle",
       [&] {
         // Only the contents are compared, as a shuffle may by chance return the original order.
         const std::vector<int> shuffled = utility::EnumerableExtensions::Shuffle(items);
         return std::is_permutation(shuffled.begin(), shuffled.end(), items.begin());
       }},
      {"DictionaryExtensions::AddRange",
       [&] {
         // The keys do not overlap, so the one existing entry and the two added ones make three.
         std::map<std::string, int> target{{"c", 3}};
         utility::DictionaryExtensions::AddRange(&target, &ranks);
         return target.size() == 3;
       }},
      {"DictionaryExtensions::Jsonize",
       [&] { return utility::DictionaryExtensions::Jsonize(ranks) == "{\"a\": [1]\n\"b\": [2]}"; }},
      {"DictionaryExtensions::Print", [&] { return utility::DictionaryExtensions::Print(ranks) == "a: 1\nb: 2"; }},
      // Generic values.
      {"GenericExtensions::InArray", [] { return utility::GenericExtensions::InArray(5) == std::vector<int>{5}; }},
      {"GenericExtensions::InList", [] { return utility::GenericExtensions::InList(std::string("x")).size() == 1; }},
      {"GenericExtensions::Has",
       [&] {
         // Has takes a pointer to the value, so the numbers need names whose address can be
         // passed.
         const int three = 3;
         const int nine = 9;
         return utility::GenericExtensions::Has(&three, items) && !utility::GenericExtensions::Has(&nine, items);
       }},
      {"GenericExtensions::IsBetween", [] { return utility::GenericExtensions::IsBetween(2.5f, 1.0f, 2.5f); }},
      // Conversions.
      {"IConvertibleExtensions::To",
       [] { return convert::To<int>(std::string("12")) == 12 && convert::To<double>(3) == 3.0; }},
      {"IConvertibleExtensions::ToOrDefault", [] { return convert::ToOrDefault<int>(std::string("x")) == 0; }},
      {"IConvertibleExtensions::ToOrNull", [] { return convert::ToOrNull<int>(2.0) == 2; }},
      {"IConvertibleExtensions::ToOrDefault (out)",
       [] {
         // Starts at 7 so that a final 0 proves the failed conversion wrote the default into it.
         int result = 7;
         return !convert::ToOrDefault(std::string("x"), result) && result == 0;
       }},
      {"IConvertibleExtensions::ToOrNull (out)",
       [] {
         // Empty at first, so the 8 can come only from the conversion.
         std::optional<int> result;
         return convert::ToOrNull(std::string("8"), result) && result == 8;
       }},
      {"IConvertibleExtensions::ToOrOther",
       [] {
         // On failure the caller's own fallback, 9, is written instead of the type's default, and
         // the call still returns false.
         int result = 0;
         return !convert::ToOrOther(std::string("x"), result, 9) && result == 9;
       }},
      {"EnumExtensions::EnumToInt", [] { return utility::EnumExtensions::EnumToInt(Gear::High) == 4; }},
      {"DoubleExtensions::ToInt", [] { return utility::DoubleExtensions::ToInt(2.5) == 2; }},
      {"FloatExtensions::ToInt", [] { return utility::FloatExtensions::ToInt(3.5f) == 4; }},
      {"FloatExtensions::Abs", [] { return utility::FloatExtensions::Abs(-1.5f) == 1.5f; }},
      {"FloatExtensions::RoundToDigit", [] { return utility::FloatExtensions::RoundToDigit(2.345f, 1) == 2.3f; }},
      {"IntExtensions::roundUp5", [] { return utility::IntExtensions::roundUp5(11) == 15; }},
      {"IntExtensions::Abs", [] { return utility::IntExtensions::Abs(-7) == 7; }},
      {"Vector3IntExtensions::ToVector3Int",
       [] {
         // Halves go to the even neighbour, so 0.5 becomes 0 and 1.5 becomes 2; -2.6 goes to the
         // nearest, -3.
         return utility::Vector3IntExtensions::ToVector3Int({0.5f, 1.5f, -2.6f}) == engine::Vec3Int(0, 2, -3);
       }},
      // Strings.
      {"StringExtensions::EmptyOrNull",
       [] { return text::EmptyOrNull(std::optional<std::string>()) && !text::EmptyOrNull(std::string("a")); }},
      {"StringExtensions::TryIntParse", [] { return text::TryIntParse("-3") == -3; }},
      {"StringExtensions::TryLongParse", [] { return text::TryLongParse("5000000000") == 5000000000LL; }},
      {"StringExtensions::TryFloatParse",
       [] { return text::TryFloatParse("0.25") == 0.25f && !text::TryFloatParse("1e39"); }},
      {"StringExtensions::TryDoubleParse", [] { return text::TryDoubleParse("1e39") == 1e39; }},
      {"StringExtensions::TryDateTimeParse",
       [] {
         // A date without a time means midnight, one day or 24 hours after the epoch. The result
         // is optional, so it is tested before it is read.
         const auto day = text::TryDateTimeParse("1970-01-02");
         return day && std::chrono::duration_cast<std::chrono::hours>(day->time_since_epoch()).count() == 24;
       }},
      {"StringExtensions::TryParse (double, float, int)",
       [] {
         // The type of the output variable picks the overload. The order of the calls matters for
         // `i`: it first receives 3, and the failed parse of "x" then sets it back to 0, which the
         // last comparison expects.
         double d = 0;
         float f = 0;
         int i = 0;
         return text::TryParse("1.5", d) && text::TryParse("2.5", f) && text::TryParse("3", i) &&
                !text::TryParse("x", i) && d == 1.5 && f == 2.5f && i == 0;
       }},
      {"StringExtensions::IntParse, FloatParse, DoubleParse",
       [] { return text::IntParse("4") == 4 && text::FloatParse("x") == 0.0f && text::DoubleParse("0.5") == 0.5; }},
      {"StringExtensions::NumberParse",
       [] {
         // The value 1e39 is above the largest float, about 3.4e38, so the last call succeeds only
         // by going on to double.
         return text::NumberParse<int>("7") == 7 && text::NumberParse<float>("0.5") == 0.5f &&
                text::NumberParse<double>("1e39") == 1e39;
       }},
      {"StringExtensions::TryParse (enumeration)",
       [] {
         // Starts at the other enumerator, so a parse that reports success without writing is
         // caught.
         Gear gear = Gear::Low;
         return text::TryParse("High", gear) && gear == Gear::High;
       }},
      {"StringExtensions::ReversedWords", [] { return text::ReversedWords("a b c") == "c b a"; }},
      {"StringExtensions::FirstLetterToUpperCase", [] { return text::FirstLetterToUpperCase("go") == "Go"; }},
      // Colours.
      {"ColorExtensions::WithAlpha",
       [] {
         // The alpha is replaced, not multiplied.
         return colours::WithAlpha({1, 0, 0, 1}, 0.5f).a == 0.5f;
       }},
      {"ColorExtensions::IncreaseAlpha",
       [] {
         // Both numbers and their sum 0.75 are exact in binary, so comparing with == is sound
         // here.
         return colours::IncreaseAlpha({1, 0, 0, 0.5f}, 0.25f).a == 0.75f;
       }},
      {"ColorExtensions::DecreaseAlpha",
       [] {
         // The result is not clamped: 0.5 - 1 stays at -0.5, and a caller that needs a valid alpha
         // has to limit it.
         return colours::DecreaseAlpha({1, 0, 0, 0.5f}, 1.0f).a == -0.5f;
       }},
      {"ColorExtensions::HexStringToColor", [] { return colours::HexStringToColor("#0000FF").b == 1.0f; }},
      {"ColorExtensions::ToRGBHex",
       [] {
         // Two upper-case digits per channel behind a #; the alpha of 1 does not appear.
         return colours::ToRGBHex({0, 1, 0, 1}) == "#00FF00";
       }},
      {"ColorExtensions::AsByte", [] { return colours::AsByte(0.5f) == 127; }},
      {"ColorExtensions::AsHexColoredText",
       [] { return colours::AsHexColoredText("x", "#FFF") == "<color=#FFF>x</color>"; }},
      {"CustomExtensions::AsHexColoredText",
       [] { return utility::CustomExtensions::AsHexColoredText("x", "red") == "<color=red>x</color>"; }},
      // Vectors.
      {"Vector2Extensions::SetX, SetY",
       [] {
         // The setters return a changed copy, which is why they can be nested: (1, 2) becomes (5,
         // 2) and then (5, 6).
         return utility::Vector2Extensions::SetY(utility::Vector2Extensions::SetX({1, 2}, 5), 6) == Vec2(5, 6);
       }},
      {"Vector2Extensions::Random",
       [] {
         // The vector is read as a range, with x as its lower and y as its upper end.
         return Within(utility::Vector2Extensions::Random({2, 3}), 2, 3);
       }},
      {"Vector2Extensions::TextureCoordToLocalPosition",
       [] {
         // Texture coordinates count from a corner and local positions from the centre, so half
         // the size is subtracted: 10 - 20 / 2 = 0 and 10 - 40 / 2 = -10.
         return utility::Vector2Extensions::TextureCoordToLocalPosition({10, 10}, {20, 40}) == Vec2(0, -10);
       }},
      {"Vector2Extensions::LocalPositionToTextureCoord",
       [] {
         // The reverse of the row above, adding half the size: 0 + 10 = 10 and -10 + 20 = 10.
         return utility::Vector2Extensions::LocalPositionToTextureCoord({0, -10}, {20, 40}) == Vec2(10, 10);
       }},
      {"Vector3Extensions::SetX, SetY, SetZ",
       [] {
         namespace v3 = utility::Vector3Extensions;
         // Works from the inside out, each setter passing its copy to the next, until the three
         // components are replaced.
         return v3::SetZ(v3::SetY(v3::SetX({}, 1), 2), 3) == Vec3(1, 2, 3);
       }},
      {"Vector3Extensions::Random",
       [] {
         // Each component has a range of its own, taken from the same component of the two
         // vectors, so swapped components would fall outside.
         const Vec3 v = utility::Vector3Extensions::Random({0, 1, 2}, {1, 2, 3});
         return Within(v.x, 0, 1) && Within(v.y, 1, 2) && Within(v.z, 2, 3);
       }},
      // Scene objects.
      {"SceneObjectExtensions::Destroy", [&] { return GoesAtTheEndOfTheFrame(objects::Destroy); }},
      {"SceneObjectExtensions::DestroyImmediate", [&] { return GoesAtTheEndOfTheFrame(objects::DestroyImmediate); }},
      {"SceneObjectExtensions::DestroyAllChildren",
       [&] {
         SceneObject& root = Tree();
         objects::DestroyAllChildren(root);
         // The order of the two operands matters: ChildrenSurviveTheFrame steps the frame, and
         // only then can the child count be zero.
         return !ChildrenSurviveTheFrame(root) && root.ChildCount() == 0;
       }},
      {"SceneObjectExtensions::DestroyImmediateAllChildren",
       [&] {
         // The immediate form is held to the same timing: had the children left the root at once,
         // ChildrenSurviveTheFrame would find none, answer true and fail this row.
         SceneObject& root = Tree();
         objects::DestroyImmediateAllChildren(root);
         return !ChildrenSurviveTheFrame(root) && root.ChildCount() == 0;
       }},
      {"SceneObjectExtensions::ShuffleChildren",
       [&] {
         SceneObject& root = Tree();
         objects::ShuffleChildren(root);
         // Names are collected in a set because any order is a valid shuffle. A1 must not appear,
         // as it is a child of A and not of the root.
         std::set<std::string> names;
         for (std::size_t i = 0; i < root.ChildCount(); ++i) names.insert(root.Child(i).Name());
         return names == std::set<std::string>{"A", "B"};
       }},
      {"SceneObjectExtensions::Hierarchy",
       [&] { return objects::Hierarchy(Tree().Child(0).Child(0)) == "Root -> A -> A1"; }},
      {"CompExtensions::GetOrAddComponent",
       [] {
         // The first call finds no Marker and adds one. The second starts from that Marker itself
         // and must return the same object, so the addresses are compared.
         SceneObject& holder = SceneObject::Create("Holder");
         Marker& first = utility::CompExtensions::GetOrAddComponent<Marker>(holder.GetTransform());
         return &utility::CompExtensions::GetOrAddComponent<Marker>(first) == &first;
       }},
      {"CompExtensions::Destroy",
       [] {
         SceneObject& holder = SceneObject::Create("Holder");
         Marker& marker = holder.AddComponent<Marker>();
         utility::CompExtensions::Destroy(marker);
         // No frame has passed since Destroy, so the marker must still be attached to its object.
         return holder.GetComponent<Marker>() == &marker;
       }},
      {"PlacementExtensions::SetX, SetY, SetZ, GetX, GetY, GetZ",
       [] {
         // The object has no parent, so its local and world coordinates agree.
         engine::Transform& t = SceneObject::Create("Placed").GetTransform();
         placement::SetX(t, 1);
         placement::SetY(t, 2);
         placement::SetZ(t, 3);
         return placement::GetX(t) == 1 && placement::GetY(t) == 2 && placement::GetZ(t) == 3;
       }},
      {"PlacementExtensions::IncreaseX, IncreaseY, IncreaseZ",
       [] {
         engine::Transform& t = SceneObject::Create("Placed").GetTransform();
         placement::IncreaseX(t, 1);
         placement::IncreaseY(t, 2);
         placement::IncreaseZ(t, 3);
         // The second step brings z to 3 + 3 = 6; an operation that set the value instead of
         // adding to it would leave 3.
         placement::IncreaseZ(t, 3);
         return t.Position() == Vec3(1, 2, 6);
       }},
      {"PlacementExtensions::GetAllChildren (into a list)",
       [&] {
         // Starts with one entry to show that the children are appended and the list is not
         // cleared: 1 + 3 = 4.
         std::vector<engine::Transform*> list{nullptr};
         return placement::GetAllChildren(Tree().GetTransform(), list).size() == 4;
       }},
      {"PlacementExtensions::GetAllChildren",
       [&] { return placement::GetAllChildren(Tree().GetTransform()).size() == 3; }},
      {"PlacementExtensions::GetRandomChild",
       [&] {
         // The pick is made among all descendants, so A1 is a valid answer, but the root itself is
         // not.
         SceneObject& root = Tree();
         const std::string name = placement::GetRandomChild(root.GetTransform()).Owner().Name();
         return name == "A" || name == "A1" || name == "B";
       }},
      // Renderers.
      {"RendererExtensions::IsVisibleFrom",
       [] {
         // The camera keeps its starting pose, from which it looks along +z: the cube at 10 is in
         // front of it and the one at -10 behind.
         const engine::Camera& camera = SceneObject::Create("Camera").AddComponent<engine::Camera>();
         // Returns a reference to a component that the scene keeps alive, so it outlasts the
         // lambda call.
         const auto cube = [](float z) -> engine::MeshRenderer& {
           SceneObject& object = SceneObject::Create("Cube");
           object.GetTransform().SetPosition({0, 0, z});
           engine::MeshRenderer& renderer = object.AddComponent<engine::MeshRenderer>();
           renderer.SetMesh(engine::Primitive(engine::PrimitiveType::Cube));
           return renderer;
         };
         return utility::RendererExtensions::IsVisibleFrom(cube(10), camera) &&
                !utility::RendererExtensions::IsVisibleFrom(cube(-10), camera);
       }},
  };
  // EXPECT and not ASSERT, so one wrong answer does not keep the remaining rows from running, and
  // each failure prints the name of its operation.
  for (const Call& call : calls) EXPECT_TRUE(call.answers()) << call.operation;
}

}  // namespace
