/*
 * Loads the game's stored variables at start-up and saves them whenever one of the configured
 * event channels fires. Initialize calls Load, which sorts out what lies at the save path, applies
 * a regular file through LoadSaveFile and moves it aside if that fails. Save writes the whole
 * state again each time and logs failures instead of throwing. Both use the plain read and write
 * of the storage utility, not the encrypted pair.
 */
#include "game/progress/StorageSystem.h"

#include <filesystem>

#include "engine/assets/AssetCodecs.h"
#include "game/core/Event.h"
#include "game/core/Log.h"
#include "game/core/SimpleEvent.h"
#include "game/progress/DataFiles.h"

namespace fs = std::filesystem;

namespace {

using Brenvik::Systems::Core::Events::BoolEvent;
using Brenvik::Systems::Core::Events::FloatEvent;
using Brenvik::Systems::Core::Events::IntEvent;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::Events::StringEvent;
using Brenvik::Systems::Utility::Log;

// A save of the game's few variables is well under a kilobyte; anything past a megabyte is not one
// of ours, and is not read into memory.
constexpr std::size_t kMaxSaveFileBytes = std::size_t{1} << 20;

// Subscribes (or unsubscribes) Save to a save channel of whichever kind it is.
template <class Change>
bool ForSaveChannel(engine::SharedAsset* channel, Change&& change) {
  // Passes the channel on in its concrete type and tells whether the cast matched. The chain below
  // stops at the first match, so the change runs at most once; a null channel matches nothing and
  // gives false.
  const auto apply = [&](auto* event) {
    if (event != nullptr) change(*event);
    return event != nullptr;
  };
  return apply(dynamic_cast<SimpleEvent*>(channel)) || apply(dynamic_cast<BoolEvent*>(channel)) ||
         apply(dynamic_cast<IntEvent*>(channel)) || apply(dynamic_cast<FloatEvent*>(channel)) ||
         apply(dynamic_cast<StringEvent*>(channel));
}

}  // namespace

void StorageSystem::Describe(engine::TypeBuilder<StorageSystem>& type) {
  type.Field("_gameData", &StorageSystem::_gameData)
      .Field("onSaveEvents", &StorageSystem::onSaveEvents)
      .RequiredField("fileName", &StorageSystem::fileName)
      .RequiredField("_encryption", &StorageSystem::_encryption);
  type.Method("Save", &StorageSystem::Save).Method("Load", &StorageSystem::Load);
}

void StorageSystem::OnLoaded(engine::ReadContext& context, const std::filesystem::path& /*dataFolder*/) {
  // The name is joined to the data directory later, where an absolute path would replace the
  // directory; a name such as "saves/a" is refused as well.
  if (fs::path(fileName).has_parent_path() || fs::path(fileName).is_absolute()) {
    context.Fail("\"fileName\" must be a plain file name in the data directory");
  }
  for (engine::SharedAsset* channel : onSaveEvents) {
    // The empty change makes this a pure type test; a null entry fails it too.
    if (!ForSaveChannel(channel, [](auto&) {})) context.Fail("every save channel must be an event channel");
  }
}

void StorageSystem::OnEnable() {
  BrenvikSystem::OnEnable();
  for (engine::SharedAsset* channel : onSaveEvents) {
    ForSaveChannel(channel, [this](auto& event) { event.Subscribe(this, &StorageSystem::Save); });
  }
}

void StorageSystem::OnDisable() {
  BrenvikSystem::OnDisable();
  // Walks the same list as OnEnable, so the channels must not be swapped while the system is
  // enabled.
  for (engine::SharedAsset* channel : onSaveEvents) {
    ForSaveChannel(channel, [this](auto& event) { event.Unsubscribe(this, &StorageSystem::Save); });
  }
}

void StorageSystem::Initialize() {
  BrenvikSystem::Initialize();
  Load();
}

BVUtility_PersistentStorage& StorageSystem::Storage() {
  // Built on first use, since _encryption is filled from data and must be set before it is
  // dereferenced here.
  if (_storageUtility == nullptr) _storageUtility = std::make_unique<BVUtility_PersistentStorage>(*_encryption);
  return *_storageUtility;
}

void StorageSystem::Load() {
  const fs::path path = Brenvik::DataFiles::FullPath(fileName);
  // Done before the save is examined, so leftovers go even when there is no save file.
  if (const int removed = Brenvik::DataFiles::RemoveAbandonedWrites(fileName); removed > 0) {
    Log::Message("Removed " + std::to_string(removed) + " unfinished save(s) that a crash left beside " +
                 path.string());
  }
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // Tested before the error code, which may also be set for a file that is merely missing; a first
  // start is not an error.
  if (status.type() == fs::file_type::not_found) {
    Log::Message("File does not exist");
  } else if (error) {
    Log::Error("The save file " + path.string() + " cannot be examined (" + error.message() +
               "); the game starts with the authored values");
  } else if (status.type() == fs::file_type::directory) {
    Log::Error("The save file " + path.string() +
               " is a directory; the game starts with the authored values and cannot save until it is moved away");
  } else if (status.type() != fs::file_type::regular) {
    Log::Error("The save file " + path.string() + " is not a regular file; the game starts with the authored values");
  } else if (!LoadSaveFile()) {
    // Reached just for a regular file that failed to load; the other cases leave what is at the
    // path where it is.
    KeepAside(path);
  }
  // Runs after each of the outcomes above, so a missing or unreadable save still lets
  // initialization be reported.
  ReportInitialized();
}

bool StorageSystem::LoadSaveFile() {
  std::string text;
  try {
    // The limit turns an oversized file into an exception, and so into a failed load.
    text = Storage().ReadFile(fileName, kMaxSaveFileBytes);
  } catch (const std::exception& error) {
    Log::Error("The save file cannot be read: " + std::string(error.what()));
    return false;
  }
  std::string problem;
  const StoredGameData::LoadResult result = _gameData.Load(text, &problem);
  if (!problem.empty()) Log::Error("The save file cannot be read as a whole: " + problem);
  // The logged problem does not decide the result: a load may report trouble and still count as
  // applied. Any result but these two makes Load move the file aside.
  return result == StoredGameData::LoadResult::Applied || result == StoredGameData::LoadResult::NoData;
}

void StorageSystem::Save() {
  try {
    // The state is turned into text inside the try as well, so a failure there is handled like a
    // failed write.
    Storage().WriteFile(fileName, _gameData.Save());
  } catch (const std::exception& error) {
    // A full or read-only disk fails every save alike: it is said once, not at every save channel,
    // until a save gets through again.
    if (!_saveFailing) Log::Error("The game was not saved (the last save stays): " + std::string(error.what()));
    _saveFailing = true;
    return;
  }
  // Said once, on the first success after a failure; clearing the flag lets a later failure be
  // logged again.
  if (_saveFailing) Log::Message("The game is saved again");
  _saveFailing = false;
}

void StorageSystem::KeepAside(const fs::path& source) {
  fs::path kept = source;
  kept += ".unreadable";
  // Looks for a free name, because a rename can replace an existing file: "x.unreadable" comes
  // first, then "x.unreadable-2", "x.unreadable-3" and so on.
  for (int copy = 2; fs::exists(kept); ++copy) {
    kept = source;
    kept += ".unreadable-" + std::to_string(copy);
  }
  // Moved rather than copied: a file the game cannot open can still be renamed, and the next save
  // then writes a fresh file instead of replacing the kept bytes.
  std::error_code error;
  // With an error code a failed rename does not throw, so Load still goes on to report
  // initialization.
  fs::rename(source, kept, error);
  if (error) {
    Log::Error("The save file " + source.string() + " could not be kept aside: " + error.message());
  } else {
    Log::Warning("The save file " + source.string() + " could not be loaded; it is kept as " + kept.string());
  }
}

IRONCOURSE_TYPE(StorageSystem, Brenvik::Systems::Core::BrenvikSystem);
