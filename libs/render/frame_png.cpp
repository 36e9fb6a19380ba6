/*
 * Writes a frame through libpng's simplified API. The pixels are packed to RGB and counted first,
 * then the file is opened, written, flushed and closed, and a failure at any of these steps comes
 * back as text that begins with the path.
 */
#include "render/frame_png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fmt/format.h>

#include "files/host_file.h"

namespace korv::render {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File create_file(const std::filesystem::path& path) { return File(files::create_for_writing(path)); }

}  // namespace

std::optional<std::string> save_frame_png(const RgbaImage& frame, const std::filesystem::path& path) {
  const std::string name = path.string();
  // Red, green and blue of every whole pixel; a trailing piece of a pixel
  // does not count.
  std::vector<u8> rgb;
  rgb.reserve(frame.pixels.size() / 4 * 3);
  for (size_t i = 0; i + 4 <= frame.pixels.size(); i += 4)
    rgb.insert(rgb.end(), frame.pixels.begin() + i, frame.pixels.begin() + i + 3);
  // Computed in 64 bits so that large dimensions do not wrap. A 2x2 frame needs 12 bytes here,
  // reported as 16 with alpha. Failing at this point leaves an existing file untouched, because
  // nothing has been opened yet.
  const u64 needed = u64(frame.width) * frame.height * 3;
  if (rgb.size() < needed)
    return fmt::format("{}: a {}x{} frame needs {} bytes of pixels, it has {}", name, frame.width, frame.height,
                       needed / 3 * 4, frame.pixels.size());

  std::vector<char> buffer(8192);  // outlives the file, which is closed first
  File file = create_file(path);
  if (!file) return fmt::format("{}: {}", name, std::strerror(errno));
  std::setvbuf(file.get(), buffer.data(), _IOFBF, buffer.size());

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = frame.width;
  image.height = frame.height;
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 tells libpng that the rows are tightly packed.
  if (!png_image_write_to_stdio(&image, file.get(), 0, rgb.data(), 0, nullptr)) {
    std::string error = fmt::format("{}: {}", name, image.message);
    png_image_free(&image);
    return error;
  }
  if (std::fflush(file.get()) != 0 || std::ferror(file.get())) return fmt::format("{}: {}", name, std::strerror(errno));
  // release() hands the file over so that FileCloser does not close it again. Closing by hand is
  // what lets a late write error be reported; the deleter ignores the result.
  if (std::fclose(file.release()) != 0) return fmt::format("{}: {}", name, std::strerror(errno));
  return std::nullopt;
}

}  // namespace korv::render
