/*
 * Runs one game from construction to teardown. The constructor claims the global slot and resets
 * the shared clock, random numbers and tags; Start enables the assets before it loads the first
 * scene; RunFrame then alternates scene callbacks with module steps. Modules are called in the
 * order they were added and destroyed in reverse.
 */
#include "engine/app/World.h"

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/core/Random.h"
#include "engine/scene/TagsAndLayers.h"

namespace engine {
namespace {

World* gWorld = nullptr;

}  // namespace

World::World(std::uint32_t seed) {
  // Throws before gWorld is changed; the destructor does not run for a constructor that threw, so
  // the first world stays current.
  if (gWorld != nullptr) throw std::logic_error("only one world may exist at a time");
  gWorld = this;
  FrameClock::Reset();
  Random::Seed(seed);
  TagsAndLayers::Instance().ResetToBuiltIn();
  // The builder holds this world's address, which stays valid because a world cannot be copied.
  scenes_.SetSceneBuilder([this](int buildIndex) { return assets_.BuildScene(buildIndex); });
}

World::~World() {
  // Components go first, while the modules they use still exist; shared assets go last.
  scenes_.DestroyAll();
  while (!modules_.empty()) modules_.pop_back();
  assets_.DisableAssets();
  gWorld = nullptr;
}

World& World::Current() {
  if (gWorld == nullptr) throw std::logic_error("no world is running");
  return *gWorld;
}

World* World::CurrentOrNull() { return gWorld; }

void World::Start(int buildIndex) {
  assets_.EnableAssets();
  scenes_.LoadSceneNow(buildIndex);
}

template <class Call>
void World::ForEachModule(Call call) {
  for (const auto& module : modules_) call(*module);
}

void World::RunFrame(float unscaledDeltaTime, double realTime) {
  const int fixedSteps = FrameClock::BeginFrame(unscaledDeltaTime, realTime);
  ForEachModule([](EngineModule& module) { module.BeginFrame(); });
  for (int step = 0; step < fixedSteps; ++step) {
    // Repeated in each step, so components made during one fixed step are started before the next
    // FixedUpdate.
    scenes_.RunStarts();
    FrameClock::BeginFixedStep();
    scenes_.RunFixedUpdate();
    ForEachModule([](EngineModule& module) { module.FixedStep(); });
    FrameClock::EndFixedStep();
  }
  scenes_.RunStarts();
  scenes_.RunUpdate();
  ForEachModule([](EngineModule& module) { module.Update(); });
  scenes_.RunLateUpdate();
  ForEachModule([](EngineModule& module) { module.LateUpdate(); });
  ForEachModule([](EngineModule& module) { module.Render(); });
  ForEachModule([](EngineModule& module) { module.EndFrame(); });
  scenes_.EndOfFrame();
}

void World::Pause(bool paused) {
  scenes_.SendApplicationPause(paused);
  ForEachModule([paused](EngineModule& module) { module.ApplicationPause(paused); });
}

void World::Quit() {
  scenes_.SendApplicationQuit();
  ForEachModule([](EngineModule& module) { module.ApplicationQuit(); });
}

}  // namespace engine
