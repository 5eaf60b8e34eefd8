// The local notifications of the desktop: channels and the pending set, kept in their file and
// read back, and what comes due while the game runs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/Json.h"
#include "engine/platform/LocalNotificationService.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/WholeFile.h"
#include "support/FileFaults.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

using engine::LocalNotification;
using engine::LocalNotificationService;
using engine::WallClock;
using std::chrono::hours;

// The parse result is dereferenced without a check, so pass only well-formed times.
WallClock::TimePoint At(const char* iso) { return *WallClock::FromIso8601(iso); }

// The channel id is fixed, so a test must register "channel_id" before it schedules one of these;
// otherwise Schedule throws.
LocalNotification Due(WallClock::TimePoint time, std::string text) {
  LocalNotification notification;
  notification.channelId = "channel_id";
  notification.title = "Iron Course";
  notification.text = std::move(text);
  notification.fireTime = time;
  notification.style = engine::NotificationStyle::BigText;
  notification.autoCancel = true;
  notification.intentData = "open_from_notification";
  return notification;
}

class LocalNotificationServiceTest : public testing::Test {
 protected:
  // The process id in the name keeps test processes running side by side from sharing a file.
  // Removing it first means that every test starts without saved channels or notifications, even
  // after a run that was cut short.
  LocalNotificationServiceTest()
      : file(fs::temp_directory_path() / ("ironcourse-notes-" + std::to_string(::getpid()))) {
    fs::remove(file);
  }
  ~LocalNotificationServiceTest() override { fs::remove(file); }
  // Each call builds a separate service on the same path, so opening a second one shows what the
  // first really saved rather than what it holds in memory.
  std::unique_ptr<LocalNotificationService> Open() { return std::make_unique<LocalNotificationService>(file, nullptr); }

  fs::path file;
  testing_support::TestWorld world;  // the log capture
};

TEST_F(LocalNotificationServiceTest, ThePendingSetIsKeptInItsFileAndReadBack) {
  {
    auto service = Open();
    EXPECT_THROW(service->Schedule(Due(At("2025-01-02T10:00:00Z"), "a")), std::invalid_argument)
        << "no channel registered yet";
    service->RegisterChannel({"channel_id", "Noctra Channel", "Noctra Notifications", 3});
    service->RegisterChannel({"channel_id", "Noctra Channel", "Updated", 3});
    // The refused call above used up no id: the first notification that is accepted gets 1.
    EXPECT_EQ(service->Schedule(Due(At("2025-01-02T10:00:00Z"), "a")), 1);
    EXPECT_EQ(service->Schedule(Due(At("2025-01-03T10:00:00Z"), "b")), 2);
  }
  const engine::Json saved = engine::Json::parse(engine::ReadWholeFile(file));
  EXPECT_EQ(saved["pending"].size(), 2u);
  EXPECT_EQ(saved["pending"][0]["fireTime"], "2025-01-02T10:00:00Z");
  EXPECT_EQ(saved["pending"][0]["style"], "BigText");
  EXPECT_EQ(saved["pending"][0]["intentData"], "open_from_notification");
  EXPECT_EQ(saved["channels"].size(), 1u) << "registering again updates the channel";
  EXPECT_EQ(saved["channels"][0]["description"], "Updated");

  auto again = Open();
  ASSERT_EQ(again->Pending().size(), 2u);
  EXPECT_EQ(again->Pending()[1].text, "b");
  EXPECT_EQ(again->Pending()[1].fireTime, At("2025-01-03T10:00:00Z"));
  EXPECT_TRUE(again->Pending()[1].autoCancel);
  // Cancelling empties the set but must leave the id counter alone. After ids 1 and 2 were read
  // back and cancelled, the next one is 3.
  again->CancelAll();
  EXPECT_TRUE(again->Pending().empty());
  EXPECT_EQ(again->Schedule(Due(At("2025-01-04T10:00:00Z"), "c")), 3) << "ids are not used twice";
  EXPECT_EQ(Open()->Pending().size(), 1u);
}

TEST_F(LocalNotificationServiceTest, WhatComesDueLeavesTheSetAndIsShown) {
  auto service = Open();
  service->RegisterChannel({"channel_id", "Noctra Channel", "Noctra Notifications", 3});
  const WallClock::TimePoint now = At("2025-01-02T09:00:00Z");
  service->Schedule(Due(now + hours(1), "later"));
  service->Schedule(Due(now, "now"));
  // An hour early nothing is due. At the exact fire time the notification counts as due, so the
  // comparison includes equality, and the one an hour later stays pending.
  EXPECT_EQ(service->PresentDue(now - hours(1)), 0);
  EXPECT_EQ(service->PresentDue(now), 1);
  EXPECT_TRUE(world.Log().Contains("Notification: Iron Course: now")) << "no desktop here: the log shows it";
  // A newly opened service sees one entry, so PresentDue also saves the set after taking something
  // out. Otherwise a restart would show the same notification again.
  ASSERT_EQ(Open()->Pending().size(), 1u);
  EXPECT_EQ(Open()->Pending()[0].text, "later");
}

TEST_F(LocalNotificationServiceTest, AFileThatCannotBeReadIsReplacedAtTheNextChange) {
  // Three ways to be unreadable: text that is not JSON, a pending entry with nothing but an id,
  // and a counter of the wrong type. The last one has valid lists, and still the file as a whole
  // is rejected.
  for (const char* broken : {"{not json", R"({"channels": [], "pending": [{"id": 1}], "nextId": 2})",
                             R"({"channels": [], "pending": [], "nextId": "x"})"}) {
    SCOPED_TRACE(broken);
    // The temporary stream closes at the end of the statement, so the text is on disk before Open
    // reads it.
    std::ofstream(file) << broken;
    // Without this, the message from the previous round would satisfy the check below.
    world.Log().Clear();
    auto service = Open();
    EXPECT_TRUE(service->Pending().empty());
    EXPECT_TRUE(world.Log().Contains("cannot be read"));
    service->RegisterChannel({"channel_id", "Noctra Channel", "Noctra Notifications", 3});
    service->Schedule(Due(At("2025-01-02T10:00:00Z"), "fresh"));
    EXPECT_EQ(Open()->Pending().size(), 1u);
  }
}

TEST_F(LocalNotificationServiceTest, ADiskThatTakesNoWritesIsReportedOnceAndTheSetStillWorks) {
  auto service = Open();
  {
    // No save gets through while this limit is alive. One registration and three schedules fail to
    // be written inside the block, yet only a single report is expected.
    const testing_support::FileSizeLimit full(4);
    service->RegisterChannel({"channel_id", "Noctra Channel", "Noctra Notifications", 3});
    for (const char* text : {"a", "b", "c"}) service->Schedule(Due(At("2025-01-02T10:00:00Z"), text));
  }
  std::size_t reports = 0;
  for (const std::string& line : world.Log().Texts()) reports += line.find("cannot be saved") != std::string::npos;
  EXPECT_EQ(reports, 1u);
  EXPECT_EQ(service->Pending().size(), 3u) << "the game goes on with the set it has";
  // The limit is gone, and this save writes the whole set instead of just the change: the three
  // unsaved entries plus this one make four.
  service->Schedule(Due(At("2025-01-02T10:00:00Z"), "d"));
  EXPECT_EQ(Open()->Pending().size(), 4u) << "the next write that gets through keeps all of them";
}

}  // namespace
