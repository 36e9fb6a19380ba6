#pragma once
// Host file operations on memory-card files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korv::sdk {

// The first `limit` bytes of a file (all of a shorter one), or the system's
// error text.
struct CardFileRead {
  std::vector<std::uint8_t> bytes;
  std::optional<std::string> error;
};
CardFileRead read_card_file(const std::filesystem::path& path, std::size_t limit);

// Writes `bytes` to `temporary` (created or truncated, flushed to the disk)
// and renames it over `path`, replacing it in one step. Returns the system's
// error text of the step that failed.
std::optional<std::string> replace_card_file(const std::filesystem::path& path,
                                             const std::filesystem::path& temporary,
                                             std::span<const std::uint8_t> bytes);

}  // namespace korv::sdk
