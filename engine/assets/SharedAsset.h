#pragma once

#include "engine/core/Object.h"

namespace engine {

// A data object that lives outside scenes for the whole run: event channels, variables, systems,
// configuration. The asset database creates them from data and enables them in load order
// before any scene component is created; they are disabled in reverse order at shutdown.
class SharedAsset : public Object {
 public:
  bool IsEnabled() const { return enabled_; }

  virtual void OnEnable() {}
  virtual void OnDisable() {}

 private:
  friend class AssetDatabase;
  bool enabled_ = false;
};

}  // namespace engine
