#pragma once

#include <filesystem>

#include "engine/core/Object.h"

namespace engine {

class ReadContext;

// A data object that lives outside scenes for the whole run: event channels, variables, systems,
// configuration. The asset database creates them from data and enables them in load order
// before any scene component is created; they are disabled in reverse order at shutdown.
class SharedAsset : public Object {
 public:
  bool IsEnabled() const { return enabled_; }

  // Runs while the data loads, right after the asset's settings are read: for checks that span
  // several settings and for reading the files they name (relative to `dataFolder`, the folder
  // the data was loaded from; empty for data given as documents). Fail through `context`.
  virtual void OnLoaded(ReadContext& /*context*/, const std::filesystem::path& /*dataFolder*/) {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}

 private:
  friend class AssetDatabase;
  bool enabled_ = false;
};

}  // namespace engine
