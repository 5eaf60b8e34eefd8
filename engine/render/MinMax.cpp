/*
 * Reads and writes ranges of numbers and colours as JSON. Each has a short form for a constant,
 * which Write picks when both bounds are equal, so constants keep that form through a save.
 */
#include "engine/render/MinMax.h"

namespace engine {

void Codec<MinMaxFloat>::Read(MinMaxFloat& value, const Json& json, ReadContext& context) {
  if (json.is_number()) {
    value = MinMaxFloat(json.get<float>());
    return;
  }
  if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number()) {
    // The line after this block indexes both elements, so Fail must not return.
    context.Fail("expected a number or [min, max], got " + DescribeJsonType(json));
  }
  value = MinMaxFloat(json[0].get<float>(), json[1].get<float>());
}

Json Codec<MinMaxFloat>::Write(const MinMaxFloat& value) {
  return value.min == value.max ? Json(value.min) : Json::array({value.min, value.max});
}

void Codec<MinMaxColor>::Read(MinMaxColor& value, const Json& json, ReadContext& context) {
  // Anything without a "min" is taken for a single colour, and the colour codec judges it.
  if (!json.is_object() || !json.contains("min")) {
    Color color;
    Codec<Color>::Read(color, json, context);
    value = MinMaxColor(color);
    return;
  }
  if (json.size() != 2 || !json.contains("max")) context.Fail("a colour range is {\"min\": colour, \"max\": colour}");
  // Filled on the side, so `value` changes only after both colours were read.
  MinMaxColor read;
  {
    const FieldScope scope(context, "min");
    Codec<Color>::Read(read.min, json["min"], context);
  }
  const FieldScope scope(context, "max");
  Codec<Color>::Read(read.max, json["max"], context);
  value = read;
}

Json Codec<MinMaxColor>::Write(const MinMaxColor& value) {
  if (value.min == value.max) return Codec<Color>::Write(value.min);
  return Json{{"min", Codec<Color>::Write(value.min)}, {"max", Codec<Color>::Write(value.max)}};
}

}  // namespace engine
