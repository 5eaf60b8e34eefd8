#pragma once

#include <string>

#include "engine/core/Codec.h"

namespace Brenvik {

// How many hits something takes before it dies: a whole number of at least 1. Enemy code divides
// by it and waits for the count of hits left to reach exactly 0, so less is an error of the load
// (naming the file, the object and the field), and a required field left out is one too.
struct HitCount {
  int value = 0;
};

}  // namespace Brenvik

template <>
struct engine::Codec<Brenvik::HitCount> : engine::PlainCopy<Brenvik::HitCount> {
  static void Read(Brenvik::HitCount& count, const Json& json, ReadContext& context) {
    int read = 0;
    Codec<int>::Read(read, json, context);
    if (read < 1) context.Fail("must be a whole number of at least 1, got " + std::to_string(read));
    count.value = read;
  }
  static Json Write(const Brenvik::HitCount& count) { return count.value; }
  // Never read from data: a count of 0 is one the data left out.
  static bool IsEmpty(const Brenvik::HitCount& count) { return count.value == 0; }
  static Json Schema() { return "integer"; }
};
