#include "engine/core/ReadContext.h"

namespace engine {

void ReadContext::Report(const DataError& error) {
  ++reported_;
  Collect(error);
}

FieldScope::FieldScope(ReadContext& context, std::string_view member)
    : context_(context), previousLength_(context.Location().field.size()) {
  std::string& field = context_.Location().field;
  if (!field.empty()) field += '.';
  field += member;
}

FieldScope::FieldScope(ReadContext& context, std::size_t index)
    : context_(context), previousLength_(context.Location().field.size()) {
  context_.Location().field += "[" + std::to_string(index) + "]";
}

FieldScope::~FieldScope() { context_.Location().field.resize(previousLength_); }

}  // namespace engine
