/*
 * Reads exact byte ranges of the host file and throws a FormatError on failure. Every read passes
 * require_range first, so a range beyond the end is reported before any bytes are fetched.
 */
#include "disc/image_file.h"

#include <fmt/format.h>

#include <utility>
#include <variant>

namespace korv::disc {
namespace {

std::string display_name(const std::filesystem::path& path) {
  auto text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

ImageFile ImageFile::open(const std::filesystem::path& path) {
  auto opened = files::ReadableFile::open(path);
  if (const files::FileError* error = std::get_if<files::FileError>(&opened)) throw FormatError{error->text};
  return ImageFile(display_name(path), std::get<files::ReadableFile>(std::move(opened)));
}

void ImageFile::fail(std::string_view message) const {
  throw FormatError{std::string(message)};
}

void ImageFile::require_range(u64 offset, u64 length, std::string_view what) const {
  // Avoids offset + length, which could wrap; the first test keeps size() - length from wrapping
  // too. For 40 bytes at 70 in a 100-byte file, 70 > 60 fails.
  if (length > size() || offset > size() - length) {
    fail(fmt::format("truncated: {} ({} bytes at offset {}) lies beyond the end of the {}-byte file",
                     what, length, offset, size()));
  }
}

std::vector<u8> ImageFile::read_vector(u64 offset, u64 size, std::string_view what) const {
  // Comes before the allocation, so a damaged length cannot ask for more memory than the file's
  // size.
  require_range(offset, size, what);
  std::vector<u8> bytes(size);
  read(offset, bytes, what);
  return bytes;
}

void ImageFile::read(u64 offset, std::span<u8> out, std::string_view what) const {
  require_range(offset, out.size(), what);
  std::size_t done = 0;
  // A read may deliver less than asked, so this repeats until out is full; a result of 0 must fail
  // or the loop would never end.
  while (done < out.size()) {
    const auto got = file_.read_at(offset + done, out.subspan(done));
    if (const files::FileError* error = std::get_if<files::FileError>(&got)) fail(error->text);
    // The file shrank after it was opened.
    if (std::get<std::size_t>(got) == 0) fail(fmt::format("the file ended early while reading {}", what));
    done += std::get<std::size_t>(got);
  }
}

}  // namespace korv::disc
