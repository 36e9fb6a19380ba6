#pragma once
// An opened disc image: plain (ISO/GCM) or one of the container formats
// CISO, GCZ, WIA, RVZ and WBFS, read as one random-access disc. Discs of
// this console have no partition table, so the whole disc is the data
// partition; images of partitioned discs are refused when opened.
//
// Single-threaded: reads share a cache of decoded groups.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "disc/error.h"

namespace korv::disc {

class Container;

// Bytes 0x000-0x43F of the disc: game id, revision, name, executable and
// file-table offsets.
inline constexpr u32 kDiscHeaderSize = 0x440;

class DiscImage {
 public:
  DiscImage(DiscImage&&) noexcept;
  DiscImage& operator=(DiscImage&&) noexcept;
  ~DiscImage();

  // The path as given to `open_disc_image`, for messages.
  const std::string& path() const { return path_; }
  // Size of the decoded disc in bytes.
  u64 size() const;
  const std::vector<u8>& header() const { return header_; }
  // How many groups or blocks have been decompressed since the image was
  // opened (a measure of how well the cache of decoded groups serves).
  u64 groups_decoded() const;

 private:
  friend Result<DiscImage> open_disc_image(const std::filesystem::path& path);
  friend std::optional<IoError> read_disc_at(DiscImage& disc, u64 offset, std::span<u8> buffer);
  DiscImage(std::string path, std::unique_ptr<Container> container, std::vector<u8> header);

  std::string path_;
  std::unique_ptr<Container> container_;
  std::vector<u8> header_;
};

// Opens the image at `path`, recognising its format by its first bytes. The
// error is `DiscError::Disc` with a text that names the file.
Result<DiscImage> open_disc_image(const std::filesystem::path& path);

// Fills the whole buffer with the decoded disc's bytes from `offset`. When
// the disc ends first, the bytes up to its end are filled and the error is
// `unexpected_eof` with the text "failed to fill whole buffer".
[[nodiscard]] std::optional<IoError> read_disc_at(DiscImage& disc, u64 offset, std::span<u8> buffer);

// The main executable's bytes, located through the disc header: the file
// runs from its offset to the furthest end of its sections.
Result<std::vector<u8>> read_main_executable(DiscImage& disc);

}  // namespace korv::disc
