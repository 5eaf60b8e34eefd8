#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

// A running game: its data, its scenes, its engine modules and its clocks. Frames run in the
// order of the frame loop:
//   modules' BeginFrame (events, input)
//   as many physics steps as the scaled frame time holds: FixedUpdate, modules' FixedStep
//   Start of new components, Update, modules' Update (routines, tweens)
//   LateUpdate, modules' LateUpdate (slow-update segment)
//   modules' Render (3D, then UI), modules' EndFrame
//   end-of-frame destruction, then a pending scene load.
// One world exists at a time.
class World {
 public:
  explicit World(std::uint32_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  AssetDatabase& Assets() { return assets_; }
  SceneRuntime& Scenes() { return scenes_; }

  template <class M, class... Args>
  M& AddModule(Args&&... args) {
    static_assert(std::is_base_of_v<EngineModule, M>);
    auto module = std::make_unique<M>(std::forward<Args>(args)...);
    M& added = *module;
    modules_.push_back(std::move(module));
    return added;
  }
  template <class M>
  M* Module() const {
    for (const auto& module : modules_) {
      if (auto* match = dynamic_cast<M*>(module.get())) return match;
    }
    return nullptr;
  }

  // Enables the shared assets (once) and loads the scene of `buildIndex`.
  void Start(int buildIndex);
  void RunFrame(float unscaledDeltaTime, double realTime);
  void Pause(bool paused);
  void Quit();

  // The game has played what it was asked to (`--levels`): the run ends after this frame, as one
  // that ran its frames does, not as an interrupted one.
  void RequestEnd() { endRequested_ = true; }
  bool EndRequested() const { return endRequested_; }

 private:
  template <class Call>
  void ForEachModule(Call call);

  SceneRuntime scenes_;
  AssetDatabase assets_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  bool endRequested_ = false;
};

}  // namespace engine
