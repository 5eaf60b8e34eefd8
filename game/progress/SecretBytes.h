#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/Codec.h"

namespace Brenvik {

// Key material read from data as hexadecimal text of exactly N bytes. It is never written back
// and errors never repeat it.
template <std::size_t N>
struct SecretBytes {
  std::array<std::uint8_t, N> bytes{};
};

bool ReadHexBytes(const std::string& text, std::uint8_t* bytes, std::size_t count);

}  // namespace Brenvik

template <std::size_t N>
struct engine::Codec<Brenvik::SecretBytes<N>> : engine::PlainCopy<Brenvik::SecretBytes<N>> {
  static void Read(Brenvik::SecretBytes<N>& value, const Json& json, ReadContext& context) {
    if (!json.is_string() || !Brenvik::ReadHexBytes(json.get<std::string>(), value.bytes.data(), N)) {
      context.Fail("expected " + std::to_string(N * 2) + " hexadecimal digits");
    }
  }
  static Json Write(const Brenvik::SecretBytes<N>&) { return nullptr; }
  static Json Schema() { return std::to_string(N * 2) + " hexadecimal digits"; }
};
