#pragma once
// The file behind a disc image, read at byte positions. Failures are thrown
// as `FormatError` and become reader errors at the library's surface.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "disc/error.h"
#include "files/host_file.h"

namespace korv::disc {

// What is wrong with an image; `text` begins with the image's path.
struct FormatError {
  std::string text;
};

class ImageFile {
 public:
  static ImageFile open(const std::filesystem::path& path);
  ImageFile(ImageFile&& other) noexcept = default;
  ImageFile& operator=(ImageFile&&) = delete;
  ImageFile(const ImageFile&) = delete;

  const std::string& name() const { return name_; }
  u64 size() const { return file_.size(); }

  // Exactly out.size() bytes from `offset`; a range past the end of the file
  // means the image is truncated, and `what` names what was being read.
  void read(u64 offset, std::span<u8> out, std::string_view what) const;
  std::vector<u8> read_vector(u64 offset, u64 size, std::string_view what) const;
  // Fails with "truncated" unless the file holds [offset, offset + length).
  void require_range(u64 offset, u64 length, std::string_view what) const;

  // Throws a FormatError whose text is the path, ": " and `message`.
  [[noreturn]] void fail(std::string_view message) const;

 private:
  ImageFile(std::string name, files::ReadableFile file) : name_(std::move(name)), file_(std::move(file)) {}

  std::string name_;
  files::ReadableFile file_;
};

}  // namespace korv::disc
