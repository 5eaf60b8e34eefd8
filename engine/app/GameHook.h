#pragma once

#include <vector>

namespace engine {

struct CommandLine;
class GameFlag;
class RunReport;
class World;

// What the game adds to a run of the ironcourse executable without the engine knowing the game:
// its own flags, a set-up step and members of the run report.
//
// The game defines one object of a subclass at namespace scope in its library; constructing it
// registers it. The game library is linked whole (ironcourse_link_whole), so the object is kept
// although nothing names it. Programs without the game (engine tools) have no hook and run the
// engine's part alone.
class GameHook {
 public:
  GameHook(const GameHook&) = delete;
  GameHook& operator=(const GameHook&) = delete;

  // The registered hook, or nullptr.
  static GameHook* Registered();

  // The game's flags, in the order --help lists them after the engine's. Called from main() on,
  // never during static initialisation.
  virtual std::vector<const GameFlag*> Flags() const { return {}; }
  // After the data has loaded, before the shared assets are enabled and the first scene loads:
  // the game applies its flags here. Throwing stops the run with exit status 1.
  virtual void SetUp(World& /*world*/, const CommandLine& /*line*/) {}
  // With --report, once the run has ended (after the quit callbacks): the game adds its members
  // and its part of the state hash.
  virtual void AddToReport(World& /*world*/, RunReport& /*report*/) {}

 protected:
  // Registers this hook; a second one is a programming error (std::logic_error).
  GameHook();
  virtual ~GameHook() = default;
};

}  // namespace engine
