#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/schedule/Routine.h"

namespace Brenvik {

// The hit flash: a struck body is drawn plain white for 0.05 s, then with its material's own
// values again. The two property blocks (and the flash's 5 × 5 white texture) are made on the
// first hit and kept for the rest of the run.
class PropertyBlockChanger {
 public:
  // For the caller to start, tied to its own scene object. Takes plain and skinned renderers
  // alike (a SkinnedMeshRenderer is a MeshRenderer). Overlapping flashes of one renderer just
  // repeat the two writes: it is back to its material 0.05 s after the first.
  static engine::Routine DoHitAnimation(engine::MeshRenderer& renderer);
};

}  // namespace Brenvik
