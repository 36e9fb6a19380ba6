#pragma once
// The program's own use of host files, in one place per platform: opening
// for reading or writing without ever waiting (a named pipe with no writer
// or reader is refused at once), following symbolic links, read-only and
// identity checks, the temporary folder, and replacing a file whole.
// Failures are the system's error text.
#include <cstdio>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/ints.h"

namespace korv::files {

struct FileError {
  std::string text;      // the system's error text
  bool missing = false;  // there is no such file
};

// The text of what the reader refuses that is not a regular file.
inline constexpr const char* kNotARegularFile = "not a regular file";

// A regular file open for reading at byte positions; closed when dropped.
class ReadableFile {
 public:
  // Directories, devices and named pipes are refused with kNotARegularFile.
  static std::variant<ReadableFile, FileError> open(const std::filesystem::path& path);
  ReadableFile(ReadableFile&& other) noexcept;
  ReadableFile& operator=(ReadableFile&&) = delete;
  ReadableFile(const ReadableFile&) = delete;
  ~ReadableFile();

  u64 size() const { return size_; }
  // Up to out.size() bytes from `offset`: how many were read (0 at the end
  // of the file), or the system's error.
  std::variant<std::size_t, FileError> read_at(u64 offset, std::span<u8> out) const;

 private:
  ReadableFile(std::intptr_t handle, u64 size) : handle_(handle), size_(size) {}

  std::intptr_t handle_;  // file descriptor or Windows handle
  u64 size_;
};

// The first `limit` bytes of a regular file (all of a shorter one).
std::variant<std::vector<u8>, FileError> read_file_bytes(const std::filesystem::path& path,
                                                         std::size_t limit = std::numeric_limits<std::size_t>::max());

// Creates (or truncates) a file for writing bytes. A named pipe that no one
// reads is refused at once instead of waiting for a reader. Null when it
// cannot, with errno telling why.
std::FILE* create_for_writing(const std::filesystem::path& path);

// The system's error text of the current errno.
std::string errno_text();

// Writes `bytes` to `temporary` (created or truncated, pushed to the disk)
// and renames it over `path`, replacing it in one step. On failure the
// temporary file is removed and the error of the step that failed returned.
std::variant<std::monostate, FileError> replace_file(const std::filesystem::path& path,
                                                     const std::filesystem::path& temporary, std::span<const u8> bytes);

// The file a chain of symbolic links ends at (the path itself when it is no
// link); a dangling link gives the missing file it names.
std::filesystem::path link_target(const std::filesystem::path& path);

// True when the file exists and may not be written: it has no write
// permission at all, or this process may not write it.
bool is_read_only(const std::filesystem::path& path);

// True when both paths name the same file: the same path, or two names of
// one existing file (links included).
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

// The system's temporary folder as the environment names it, whether or not
// it exists (using a missing one then fails with the folder in its path).
std::filesystem::path temporary_folder();

}  // namespace korv::files
