#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/assets/SharedAsset.h"
#include "engine/core/Enum.h"
#include "engine/render/Image.h"

namespace engine {

template <class C>
class TypeBuilder;

enum class FilterMode { Point, Bilinear };
IRONCOURSE_ENUM(FilterMode, Point, Bilinear)

enum class TextureWrapMode { Repeat, Clamp };
IRONCOURSE_ENUM(TextureWrapMode, Repeat, Clamp)

// What a texture in the data is made of when it names no file.
enum class TextureGenerator { Solid, Checker, Noise, Gradient, Light };
IRONCOURSE_ENUM(TextureGenerator, Solid, Checker, Noise, Gradient, Light)

// A picture that materials sample. In the data it is either a PNG file ("file", relative to
// the data folder) or generated ("generator" with its colours, `width` × `height` pixels of at
// most kMaxImageSide, `cells` of at most kMaxCells); code may create and paint textures at run
// time. The GPU copy follows every change.
class Texture final : public SharedAsset {
 public:
  // Most cells of a checker or noise texture along a side: finer than that is single pixels.
  static constexpr int kMaxCells = 1024;

  // One white pixel until the data (or code) gives it a picture.
  Texture();
  Texture(int width, int height, const Color& fill = Color::White());
  explicit Texture(Image image);
  ~Texture() override;

  int Width() const { return image_.Width(); }
  int Height() const { return image_.Height(); }
  Color GetPixel(int x, int y) const { return image_.Pixel(x, y); }
  void SetPixel(int x, int y, const Color& color);
  const Image& GetImage() const { return image_; }
  void SetImage(Image image);
  // Reads a PNG file; on failure the picture is unchanged and `error` says why.
  bool LoadFile(const std::filesystem::path& path, std::string& error);
  // Reads the PNG file that the data's field "file" names, relative to the data folder; failing
  // names the file.
  void LoadDataFile(ReadContext& context, const std::filesystem::path& dataFolder, const std::string& file);

  FilterMode Filter() const { return filter_; }
  void SetFilter(FilterMode filter);
  TextureWrapMode Wrap() const { return wrap_; }
  void SetWrap(TextureWrapMode wrap);
  // Grows with every change of pixels or sampling.
  std::uint64_t Version() const { return version_; }

  // Builds the picture the data describes; a file that cannot be read, or a size or cell count
  // out of range, is an error of the data.
  void OnLoaded(ReadContext& context, const std::filesystem::path& dataFolder) override;

  static void Describe(TypeBuilder<Texture>& type);

 private:
  void Generate();
  void Changed() { ++version_; }

  Image image_;
  FilterMode filter_ = FilterMode::Bilinear;
  TextureWrapMode wrap_ = TextureWrapMode::Repeat;
  std::uint64_t version_ = 1;

  // Settings from the data.
  std::string file_;
  TextureGenerator generator_ = TextureGenerator::Solid;
  int width_ = 64;
  int height_ = 64;
  Color color_ = Color::White();
  Color colorB_ = Color::Black();
  int cells_ = 8;
  std::uint32_t seed_ = 1;
};

}  // namespace engine
