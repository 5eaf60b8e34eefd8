/*
 * Reads picture files into engine images and writes images out as PNG, leaving the format to stb.
 * Both directions pass through a flip, because stb works top row first. LoadPng reports failure
 * through its error text, SavePng only through its result.
 */
#include "engine/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <memory>
#include <string>
#include <system_error>

namespace engine {

std::optional<Image> LoadPng(const std::filesystem::path& path, std::string& error) {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::error_code noFile;
  // The error_code overload keeps a failed lookup from throwing; it counts as a missing file.
  if (!std::filesystem::is_regular_file(path, noFile)) {
    error = "there is no such file";
    return std::nullopt;
  }
  // The header says how large the picture is before anything is allocated for it.
  if (stbi_info(path.c_str(), &width, &height, &channels) != 0 && (width > kMaxImageSide || height > kMaxImageSide)) {
    error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels; at most " +
            std::to_string(kMaxImageSide) + " on a side";
    return std::nullopt;
  }
  // Asking for 4 channels makes the buffer RGBA whatever the file holds; `channels` still gets the
  // file's own count. The deleter frees the buffer on each return below.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &width, &height, &channels, 4),
                                                         stbi_image_free);
  if (!pixels) {
    error = stbi_failure_reason() != nullptr ? stbi_failure_reason() : "unreadable";
    return std::nullopt;
  }
  // Files store the top row first; images keep the bottom row first.
  Image topDown(width, height);
  std::memcpy(topDown.Data(), pixels.get(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  return topDown.Flipped();
}

bool SavePng(const Image& image, const std::filesystem::path& path) {
  if (image.Empty()) return false;
  const Image topDown = image.Flipped();
  // The last argument is the row stride in bytes: rows are packed, 4 bytes per pixel.
  return stbi_write_png(path.c_str(), topDown.Width(), topDown.Height(), 4, topDown.Data(), topDown.Width() * 4) != 0;
}

}  // namespace engine
