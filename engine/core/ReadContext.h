#pragma once

#include <string>
#include <string_view>

#include "engine/core/DataError.h"

namespace engine {

class Object;

// What a field needs while it is read from data: the names of shared assets and templates, the
// objects of the tree being built, and the place to name in an error.
class ReadContext {
 public:
  virtual ~ReadContext() = default;

  // The shared asset or template of that name, or nullptr.
  virtual Object* FindAsset(std::string_view name) = 0;
  virtual Object* FindTemplate(std::string_view name) = 0;
  // The scene object or component that `path` names inside the tree being built, or nullptr.
  // Fails when the data being read is not part of a tree.
  virtual Object* FindInTree(std::string_view path) = 0;

  DataLocation& Location() { return location_; }
  const DataLocation& Location() const { return location_; }
  [[noreturn]] void Fail(const std::string& problem) const { throw DataError(location_, problem); }

  // An error that need not stop the read: a reader that collects errors (--validate wants every
  // one) records it and reading goes on with the next value; any other reader stops as on Fail.
  void Report(const DataError& error);
  void ReportProblem(const std::string& problem) { Report(DataError(location_, problem)); }
  // How many errors were reported so far; a value whose read reported one holds nothing usable.
  std::size_t ReportedErrors() const { return reported_; }

 protected:
  // Records a reported error; the default stops the read.
  virtual void Collect(const DataError& error) { throw error; }

 private:
  DataLocation location_;
  std::size_t reported_ = 0;
};

// Runs one part of a read (a field, an element, a member); an error it raises is reported, so a
// collecting reader goes on with the next part.
template <class Read>
void ReadPart(ReadContext& context, Read&& read) {
  try {
    read();
  } catch (const DataError& error) {
    context.Report(error);
  }
}

// Reports `field` unless `min` <= `value` <= `max`; true when it is in range.
bool CheckInRange(ReadContext& context, std::string_view field, long long value, long long min, long long max);

// Extends the field part of the location while a nested value is read ("levels[2].boss").
class FieldScope {
 public:
  FieldScope(ReadContext& context, std::string_view member);
  FieldScope(ReadContext& context, std::size_t index);
  ~FieldScope();
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  ReadContext& context_;
  std::size_t previousLength_;
};

// What a field needs while an object is cloned: references to objects inside the cloned tree
// are redirected to their copies; references outside it stay as they are.
class CloneContext {
 public:
  virtual ~CloneContext() = default;
  virtual Object* Remap(Object* original) const = 0;
};

// A clone context that keeps every reference (copies of records and shared assets).
class IdentityCloneContext final : public CloneContext {
 public:
  Object* Remap(Object* original) const override { return original; }
};

}  // namespace engine
