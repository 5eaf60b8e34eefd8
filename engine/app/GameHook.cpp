/*
 * Keeps the one hook pointer, set by the constructor and read through Registered.
 */
#include "engine/app/GameHook.h"

#include <stdexcept>

namespace engine {
namespace {

// A function-local static works whatever order global objects are constructed in.
GameHook*& RegisteredHook() {
  static GameHook* hook = nullptr;
  return hook;
}

}  // namespace

GameHook::GameHook() {
  if (RegisteredHook() != nullptr) throw std::logic_error("a program has one game hook");
  RegisteredHook() = this;
}

GameHook* GameHook::Registered() { return RegisteredHook(); }

}  // namespace engine
