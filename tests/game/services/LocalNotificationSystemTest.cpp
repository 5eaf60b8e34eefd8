// The return notifications on given UTC clocks: when they fire, what they say, that every start
// leaves one set, and that no message pattern can leave the player without them.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/platform/WallClock.h"
#include "game/services/notifications/LocalNotificationSystem.h"
#include "support/ScratchDataDirectory.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

using Brenvik::Systems::LocalNotifications::LocalNotificationSystem;
using engine::WallClock;
using std::chrono::hours;
using std::chrono::seconds;
using testing_support::TestData;
using testing_support::TestWorld;

// Fixes the UTC clock at a given time, starts the notification asset and reads back what its
// service holds pending. The asset schedules while the world starts, so the clock must be fixed
// before Start is called. The pending set outlives a world through the scratch directory, and that
// is how a second start within one test meets the set of the first. The result of the parse is
// dereferenced directly, so At takes only well-formed times.
WallClock::TimePoint At(const char* iso) { return *WallClock::FromIso8601(iso); }

class LocalNotificationSystemTest : public testing::Test {
 protected:
  // A start of the game with these settings: the asset schedules its set when it is enabled.
  LocalNotificationSystem& Start(TestWorld& world, const std::string& intervals = "[10, 34]",
                                 const std::string& pattern = "{0} columns wait beyond level {1}") {
    TestData data;
    // The intervals go in as a raw JSON array, the pattern inside a JSON string, so quotes or
    // backslashes in it would have to be escaped. The value 7 of LastLevel is what {1} turns into.
    data.Shared("shared/notifications.json",
                R"([{"name": "LastLevel", "type": "IntVariable", "val": 7},
                    {"name": "Notifications", "type": "LocalNotificationSystem", "_hrsIntervals": )" +
                    intervals + R"(, "_titleKey": "Iron Course", "_messageKey": ")" + pattern +
                    R"(", "_lastLevel": "LastLevel"}])");
    world.Load(data).Start();
    return *world.Assets().Find<LocalNotificationSystem>("Notifications");
  }
  // Keeps the order of the service's list, so comparisons with the result depend on order as well.
  static std::vector<WallClock::TimePoint> FireTimes(LocalNotificationSystem& system) {
    std::vector<WallClock::TimePoint> times;
    for (const engine::LocalNotification& notification : system.Service()->Pending()) {
      times.push_back(notification.fireTime);
    }
    return times;
  }

  // Must stay above dataDir, which is a reference to its path.
  const testing_support::ScratchDataDirectory scratch{"notify"};
  const fs::path& dataDir = scratch.path;
};

TEST_F(LocalNotificationSystemTest, EachIntervalFiresThatLongAfterTheNextUtcMidnight) {
  // The wait to midnight counts whole hours, 24 minus the current hour, and the minutes carry
  // over. At 23:40 that is 1 h, so interval 10 fires 11 h later at 10:40. At exactly 00:00 it is a
  // full 24 h, not 0. The log line gives the interval alone in seconds: 10 h is 36000, 34 h is
  // 122400.
  const struct Case {
    const char* now;
    std::vector<const char*> fireTimes;
    const char* logLine;
  } cases[] = {
      {"2025-01-31T23:40:00Z", {"2025-02-01T10:40:00Z", "2025-02-02T10:40:00Z"}, "hrsToMorningUTC: 1 added: 36000"},
      {"2025-01-31T00:00:00Z", {"2025-02-01T10:00:00Z", "2025-02-02T10:00:00Z"}, "hrsToMorningUTC: 24 added: 36000"},
      {"2025-01-31T18:25:10Z", {"2025-02-01T10:25:10Z", "2025-02-02T10:25:10Z"}, "hrsToMorningUTC: 6 added: 122400"},
  };
  for (const Case& clock : cases) {
    SCOPED_TRACE(clock.now);
    const WallClock::Fixed fixed(At(clock.now));
    TestWorld world;
    LocalNotificationSystem& system = Start(world);
    std::vector<WallClock::TimePoint> expected;
    for (const char* time : clock.fireTimes) expected.push_back(At(time));
    EXPECT_EQ(FireTimes(system), expected);
    EXPECT_TRUE(system.Scheduled());
    EXPECT_TRUE(world.Log().Contains(clock.logLine));
  }
  // Only the hour of the day is passed in: (24 - 23 + 10) hours for the first interval.
  EXPECT_EQ(LocalNotificationSystem::DelaySeconds(10.0f, 23), 11 * 3600) << "[10, 34] at 23:40: 11 h and 35 h";
  EXPECT_EQ(LocalNotificationSystem::DelaySeconds(34.0f, 23), 35 * 3600);
}

TEST_F(LocalNotificationSystemTest, EveryNotificationCarriesTheChannelAndWhatThePhoneWouldShow) {
  const WallClock::Fixed fixed(At("2025-01-31T12:00:00Z"));
  TestWorld world;
  LocalNotificationSystem& system = Start(world);
  ASSERT_EQ(system.Service()->Channels().size(), 1u);
  const engine::NotificationChannel& channel = system.Service()->Channels()[0];
  EXPECT_EQ(channel.id, "channel_id");
  EXPECT_EQ(channel.name, "Noctra Channel");
  EXPECT_EQ(channel.description, "Noctra Notifications");
  EXPECT_EQ(channel.importance, 3);
  for (const engine::LocalNotification& notification : system.Service()->Pending()) {
    EXPECT_EQ(notification.channelId, "channel_id");
    EXPECT_EQ(notification.title, "Iron Course");
    // The number put in for {0} is not known beforehand, so only its range is checked. It must be
    // a single digit: "10 columns" would pass the range as 1 but fail the comparison of the rest.
    const int columns = notification.text[0] - '0';
    EXPECT_TRUE(columns >= 1 && columns <= 5) << notification.text;
    EXPECT_EQ(notification.text.substr(1), " columns wait beyond level 7");
    EXPECT_EQ(notification.largeIcon, "icon_large");
    EXPECT_EQ(notification.style, engine::NotificationStyle::BigText);
    EXPECT_TRUE(notification.autoCancel);
    EXPECT_EQ(notification.intentData, "open_from_notification");
  }
  EXPECT_TRUE(fs::exists(dataDir / "notifications.json"));
}

TEST_F(LocalNotificationSystemTest, EveryStartLeavesOneSetAndAnEmptyListNone) {
  const WallClock::Fixed fixed(At("2025-01-31T12:00:00Z"));
  // The three worlds share one scratch directory, so sets that added up would give 2, 4 and 6
  // pending instead of 2 each time.
  for (int start = 0; start < 3; ++start) {
    TestWorld world;
    EXPECT_EQ(Start(world).Service()->Pending().size(), 2u);
  }
  TestWorld world;
  // The third start left two notifications behind, so an empty list has to cancel them although it
  // schedules nothing new.
  LocalNotificationSystem& system = Start(world, "[]");
  EXPECT_TRUE(system.Service()->Pending().empty()) << "the old set is cancelled all the same";
  system.ClearAllNotifications();
  EXPECT_FALSE(system.Scheduled());
}

TEST_F(LocalNotificationSystemTest, AnyMessagePatternGivesAMessage) {
  // Only {0} and {1} are replaced, here by 3 and 7, as often as they occur; everything else stays
  // as written. Double braces are no escape: in {{0}} the inner placeholder becomes 3 and the
  // outer braces remain.
  const struct {
    const char* pattern;
    const char* text;
  } cases[] = {
      {"Back to level {1}!", "Back to level 7!"},
      {"no placeholders at all", "no placeholders at all"},
      {"{0}{0} and {1}{1}", "33 and 77"},
      {"unclosed {", "unclosed {"},
      {"{2} is not ours", "{2} is not ours"},
      {"{x} {} }{ {{0}}", "{x} {} }{ {3}"},
      {"{0", "{0"},
  };
  for (const auto& message : cases) {
    SCOPED_TRACE(message.pattern);
    EXPECT_EQ(LocalNotificationSystem::FormatMessage(message.pattern, 3, 7), message.text);
  }
  {
    // The block ends the first world before the second starts, so the second one meets a stored
    // set of two.
    const WallClock::Fixed fixed(At("2025-01-31T12:00:00Z"));
    TestWorld world;
    Start(world);
  }
  TestWorld world;
  LocalNotificationSystem& system = Start(world, "[10, 34]", "{ {2} {");
  ASSERT_EQ(system.Service()->Pending().size(), 2u) << "the old set went and a new one came";
  EXPECT_EQ(system.Service()->Pending()[0].text, "{ {2} {");
}

TEST_F(LocalNotificationSystemTest, ANotificationDueWhileTheGameRunsIsShownAndLeavesTheSet) {
  // At 23:59 midnight counts as 1 h away, so interval 0 fires at 00:59.
  WallClock::Fixed fixed(At("2025-01-31T23:59:00Z"));
  TestWorld world;
  LocalNotificationSystem& system = Start(world, "[0]");
  ASSERT_EQ(system.Service()->Pending().size(), 1u);
  // Set to the exact fire time. The fixed clock stands still while frames run, so a notification
  // must count as due when the times are equal.
  fixed.Set(At("2025-02-01T00:59:00Z"));
  world.StepSeconds(1.1);
  EXPECT_TRUE(system.Service()->Pending().empty());
  EXPECT_TRUE(world.Log().Contains("Notification: Iron Course: "));
}

TEST_F(LocalNotificationSystemTest, ANegativeIntervalIsAnError) {
  TestWorld world;
  TestData data;
  // The negative value stands behind a valid one, so checking only the first interval would miss
  // it.
  data.Shared("shared/notifications.json", R"([{"name": "LastLevel", "type": "IntVariable"},
      {"name": "N", "type": "LocalNotificationSystem", "_hrsIntervals": [10, -2], "_lastLevel": "LastLevel"}])");
  const auto errors = world.TryLoad(data);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(std::string(errors[0].what()).find("0 or more hours"), std::string::npos);
}

}  // namespace
