#pragma once
// The run's own file operations. Failures are given back as the system's
// error text, for the callers' "{}: {}" messages.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace korv::run {

struct FileError {
  std::string text;      // the system's error text
  bool missing = false;  // there is no such file
};

// The whole file.
std::variant<std::vector<std::uint8_t>, FileError> read_file_bytes(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside `path` and renames it over
// `path`, so that the file is never seen half written; the system's error
// text when a step fails.
std::optional<std::string> replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Copies `from` over `to` (replacing it).
std::variant<std::monostate, FileError> copy_file_over(const std::filesystem::path& from,
                                                       const std::filesystem::path& to);

// Creates (or truncates) the file and writes `bytes` into it.
std::variant<std::monostate, FileError> write_file_bytes(const std::filesystem::path& path,
                                                         std::span<const std::uint8_t> bytes);

// True when the file's metadata can be read.
bool file_exists(const std::filesystem::path& path);

// Creates (or truncates) the file named by UTF-8 `path` for writing bytes;
// null when it cannot, with errno telling why.
std::FILE* create_binary_file(const std::string& path);

// The system's error text of the current errno.
std::string system_error_text();

}  // namespace korv::run
