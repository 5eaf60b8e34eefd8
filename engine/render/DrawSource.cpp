/*
 * Keeps the list of live draw sources: construction appends, destruction erases, and the
 * function-local static exists before the first registration.
 */
#include "engine/render/DrawSource.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<DrawSource*>& Sources() {
  static std::vector<DrawSource*> sources;
  return sources;
}

}  // namespace

const std::vector<DrawSource*>& DrawSource::All() { return Sources(); }

DrawSource::DrawSource() { Sources().push_back(this); }

DrawSource::~DrawSource() { std::erase(Sources(), this); }

}  // namespace engine
