#pragma once

#include "engine/render/PropertyAccess.h"

namespace engine {

// Values that one renderer draws with instead of its material's, property by property; the
// material itself stays shared and unchanged. A renderer given an empty block draws with the
// material's own values again.
class MaterialPropertyBlock final : public PropertyAccess {
 public:
  bool IsEmpty() const { return properties_.Empty(); }
  void Clear() { properties_.Clear(); }

  friend bool operator==(const MaterialPropertyBlock& a, const MaterialPropertyBlock& b) {
    return a.properties_ == b.properties_;
  }
};

}  // namespace engine
