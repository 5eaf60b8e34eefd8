/*
 * Counts the errors of a data read and keeps the path of the field being read. Scopes nest like a
 * stack: each appends to the path and its destructor cuts it back, so they must end in reverse
 * order.
 */
#include "engine/core/ReadContext.h"

namespace engine {

void ReadContext::Report(const DataError& error) {
  // Counted first, because Collect may throw.
  ++reported_;
  Collect(error);
}

bool CheckInRange(ReadContext& context, std::string_view field, long long value, long long min, long long max) {
  if (value >= min && value <= max) return true;
  const FieldScope scope(context, field);
  context.ReportProblem("must be " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
                        std::to_string(value));
  return false;
}

FieldScope::FieldScope(ReadContext& context, std::string_view member)
    : context_(context), previousLength_(context.Location().field.size()) {
  std::string& field = context_.Location().field;
  // The first member gets no dot, so a path starts "levels", not ".levels".
  if (!field.empty()) field += '.';
  field += member;
}

FieldScope::FieldScope(ReadContext& context, std::size_t index)
    : context_(context), previousLength_(context.Location().field.size()) {
  context_.Location().field += "[" + std::to_string(index) + "]";
}

FieldScope::~FieldScope() { context_.Location().field.resize(previousLength_); }

}  // namespace engine
