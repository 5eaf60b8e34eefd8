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

// Subscribes (or unsubscribes) Save to a save channel of whichever kind it is.
template <class Change>
bool ForSaveChannel(engine::SharedAsset* channel, Change&& change) {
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
  if (_encryption == nullptr) context.Fail("the storage system needs its \"_encryption\" secrets");
  if (fileName.empty() || fs::path(fileName).has_parent_path() || fs::path(fileName).is_absolute()) {
    context.Fail("\"fileName\" must be a plain file name in the data directory");
  }
  for (engine::SharedAsset* channel : onSaveEvents) {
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
  for (engine::SharedAsset* channel : onSaveEvents) {
    ForSaveChannel(channel, [this](auto& event) { event.Unsubscribe(this, &StorageSystem::Save); });
  }
}

void StorageSystem::Initialize() {
  BrenvikSystem::Initialize();
  Load();
}

BVUtility_PersistentStorage& StorageSystem::Storage() {
  if (_storageUtility == nullptr) _storageUtility = std::make_unique<BVUtility_PersistentStorage>(*_encryption);
  return *_storageUtility;
}

void StorageSystem::Load() {
  if (!Storage().FileExists(fileName)) {
    Log::Message("File does not exist");
  } else {
    try {
      if (_gameData.Load(Storage().ReadFile(fileName)) == StoredGameData::LoadResult::NotJson) KeepUnreadableFile();
    } catch (const std::exception& error) {
      Log::Error("The save file cannot be read: " + std::string(error.what()));
    }
  }
  ReportInitialized();
}

void StorageSystem::Save() {
  try {
    Storage().WriteFile(fileName, _gameData.Save());
  } catch (const std::exception& error) {
    Log::Error("The game was not saved: " + std::string(error.what()));
  }
}

void StorageSystem::KeepUnreadableFile() {
  const fs::path source = Brenvik::DataFiles::FullPath(fileName);
  fs::path kept = source;
  kept += ".unreadable";
  for (int copy = 2; fs::exists(kept); ++copy) {
    kept = source;
    kept += ".unreadable-" + std::to_string(copy);
  }
  std::error_code error;
  fs::copy_file(source, kept, error);
  if (error) {
    Log::Error("The unreadable save file " + source.string() + " could not be kept aside: " + error.message());
  } else {
    Log::Warning("The save file " + source.string() + " is not readable; it is kept as " + kept.string());
  }
}

IRONCOURSE_TYPE(StorageSystem, Brenvik::Systems::Core::BrenvikSystem);
