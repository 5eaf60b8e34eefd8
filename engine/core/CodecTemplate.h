#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class Ref;
template <class C>
class TypeBuilder;

namespace codec_kinds {

template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

template <class T>
inline constexpr bool kIsContainer = false;
template <class T, class A>
inline constexpr bool kIsContainer<std::vector<T, A>> = true;
template <class T, std::size_t N>
inline constexpr bool kIsContainer<std::array<T, N>> = true;
template <class K, class T, class C, class A>
inline constexpr bool kIsContainer<std::map<K, T, C, A>> = true;

template <class T>
inline constexpr bool kIsDescribed = requires {
  T::Describe(std::declval<TypeBuilder<T>&>());
};

template <class T>
inline constexpr bool kIsMath =
    std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> || std::is_same_v<T, Vec2Int> ||
    std::is_same_v<T, Vec3Int> || std::is_same_v<T, Quat> || std::is_same_v<T, Color>;

// The kinds engine/core/Codec.h reads.
template <class T>
inline constexpr bool kIsPlain =
    std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || kIsMath<T> || kIsContainer<T> || kIsDescribed<T>;

}  // namespace codec_kinds

// How a value of type T is read from data, written as JSON and copied into a clone. Every kind of
// field value has a specialisation, in the header that goes with the kind; this general template
// is reached only when that header is missing from the file describing the field (or the type has
// no codec at all), and it stops the build naming what to include.
template <class T>
struct Codec {
  static_assert(!codec_kinds::kIsPlain<T>,
                "numbers, strings, vectors, rotations, colours, lists, maps and described records: "
                "#include \"engine/core/Codec.h\"");
  static_assert(!codec_kinds::kIsRef<T>,
                "Ref<T> fields (paths in the same tree): #include \"engine/scene/SceneCodecs.h\"");
  static_assert(!std::is_pointer_v<T>,
                "pointer fields name shared assets or templates: #include \"engine/assets/AssetCodecs.h\" (or the "
                "header declaring that pointer's codec); scene objects and components are Ref<T> fields");
  static_assert(!std::is_enum_v<T>,
                "enum fields: name the values with IRONCOURSE_ENUM beside the enum (engine/core/Enum.h)");
  static_assert(codec_kinds::kIsPlain<T> || codec_kinds::kIsRef<T> || std::is_pointer_v<T> || std::is_enum_v<T>,
                "no codec for this field type: give a settings record a static Describe(TypeBuilder<T>&), or write a "
                "Codec<T> specialisation beside the type (see docs/components.md)");
};

}  // namespace engine
