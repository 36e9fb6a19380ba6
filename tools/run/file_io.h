#pragma once
// The run's own file operations on UTF-8 paths, on top of the host file
// access (files/host_file.h). Failures are given back as the system's error
// text, for the callers' "{}: {}" messages.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "files/host_file.h"

namespace korv::run {

using files::FileError;
using files::read_file_bytes;

// Writes `bytes` to a temporary file beside `path` (its name and ".new") and
// renames it over `path`, so that the file is never seen half written; the
// system's error text when a step fails.
std::optional<std::string> replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Copies `from` over `to` (replacing it).
std::variant<std::monostate, FileError> copy_file_over(const std::filesystem::path& from,
                                                       const std::filesystem::path& to);

// Creates (or truncates) the file and writes `bytes` into it.
std::variant<std::monostate, FileError> write_file_bytes(const std::filesystem::path& path,
                                                         std::span<const std::uint8_t> bytes);

// True when the file's metadata can be read.
bool file_exists(const std::filesystem::path& path);

// Creates (or truncates) the file named by UTF-8 `path` for writing bytes,
// never waiting for the reader of a named pipe; null when it cannot, with
// errno telling why (files::errno_text).
std::FILE* create_binary_file(const std::string& path);

}  // namespace korv::run
