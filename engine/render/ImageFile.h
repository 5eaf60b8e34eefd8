#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace engine {

// PNG files (through stb). Loading converts any PNG to 8-bit RGBA; a file that is missing, is no
// PNG or has a side longer than kMaxImageSide gives no image and says why in `error`.
std::optional<Image> LoadPng(const std::filesystem::path& path, std::string& error);
bool SavePng(const Image& image, const std::filesystem::path& path);

}  // namespace engine
