#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/Json.h"

namespace Brenvik::Systems::Core::ReactiveVariables {

// What every reactive variable offers whatever its value type: the value as JSON, as data writes
// it, which the run report lists per variable and folds into its state hash.
class ReactiveVariableBase : public engine::SharedAsset {
 public:
  virtual engine::Json ValueAsJson() const = 0;

 protected:
  ReactiveVariableBase() = default;
};

}  // namespace Brenvik::Systems::Core::ReactiveVariables
