#include "engine/core/Object.h"

#include <vector>

namespace engine {

constinit detail::HandleGenerations detail::gHandleGenerations;

namespace {

// Slots hold the current generation; a slot is reused with the next generation, so stale
// handles never match again. Objects live on the main thread only, so the table takes no lock.
struct HandleTable {
  std::vector<std::uint32_t> generations{0};  // slot 0 is never used: a zero handle is empty
  std::vector<std::uint32_t> freeSlots;

  ObjectHandle Acquire() {
    if (freeSlots.empty()) {
      generations.push_back(1);
      detail::gHandleGenerations = {generations.data(), generations.size()};
      return {static_cast<std::uint32_t>(generations.size() - 1), 1};
    }
    const std::uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    return {slot, generations[slot]};
  }

  void Release(ObjectHandle handle) {
    ++generations[handle.slot];
    freeSlots.push_back(handle.slot);
  }
};

// Never destroyed: objects owned by other statics may go after it at exit.
HandleTable& Table() {
  static HandleTable& table = *new HandleTable;
  return table;
}

std::int64_t NextId() {
  static std::int64_t next = 0;
  return ++next;
}

}  // namespace

Object::Object() : id_(NextId()), handle_(Table().Acquire()) {}

Object::Object(std::string name) : name_(std::move(name)), id_(NextId()), handle_(Table().Acquire()) {}

Object::~Object() { Table().Release(handle_); }

}  // namespace engine
