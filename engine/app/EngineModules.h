#pragma once

#include <filesystem>
#include <optional>

namespace engine {

class World;

// How the engine's modules are set up for a run.
struct EngineOptions {
  // No window, no audio device; a fixed 1/60 s frame clock.
  bool headless = true;
  // Mix the sound into this WAV file instead of playing it (--audio-out).
  std::optional<std::filesystem::path> audioOut = std::nullopt;
  // Headless, but with an offscreen OpenGL context for pictures (screenshots, tests, benchmarks).
  bool offscreenRendering = false;
};

// Adds the engine's modules to a world, in frame order. The executable and the test worlds both
// go through here, so tests run the same engine as the game.
void AddEngineModules(World& world, const EngineOptions& options);

}  // namespace engine
