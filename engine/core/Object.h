#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Identity of an engine object inside the handle table: a slot and the generation that owned it.
// A handle whose generation no longer matches its slot names an object that has been destroyed.
struct ObjectHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;

  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

// Base of everything the engine keeps track of: scene objects, components, shared assets,
// templates. Every object has a name and a unique id, and can be referred to through Ref<T>.
class Object {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& Name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }

  // Unique over the run, increasing in creation order.
  std::int64_t InstanceId() const { return id_; }
  ObjectHandle Handle() const { return handle_; }

  // Whether the object owning `handle` still exists: one bounds check and one array read, inline,
  // because every Ref test and every callback of an object pays it.
  static bool IsAlive(ObjectHandle handle);

 private:
  std::string name_;
  std::int64_t id_;
  ObjectHandle handle_;
};

namespace detail {

// The handle table's generations per slot, as the liveness test reads them. Plain data, so it is
// valid (empty) before any object exists, whatever the order of static initialisation.
struct HandleGenerations {
  const std::uint32_t* data = nullptr;
  std::size_t size = 0;
};
extern constinit HandleGenerations gHandleGenerations;

}  // namespace detail

inline bool Object::IsAlive(ObjectHandle handle) {
  const detail::HandleGenerations& table = detail::gHandleGenerations;
  return handle.slot != 0 && handle.slot < table.size && table.data[handle.slot] == handle.generation;
}

}  // namespace engine
