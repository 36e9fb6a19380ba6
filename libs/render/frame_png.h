#pragma once
// Frame dumps: a picture written as an 8-bit RGB PNG file.
#include <filesystem>
#include <optional>
#include <string>

#include "render/rgba_image.h"

namespace korv::render {

// Writes the image's pixels, alpha dropped, to a new or truncated file.
// Returns the error of the file or the encoder, if any.
std::optional<std::string> save_frame_png(const RgbaImage& frame, const std::filesystem::path& path);

}  // namespace korv::render
