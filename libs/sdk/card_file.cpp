/*
 * Reads a card file, or replaces one, through C stdio, with the calls that differ on Windows kept
 * in small helpers. A replacement goes to a second file first, is forced to disk and closed, and
 * only then renamed, so a failure before the rename leaves the old file untouched. Failures come
 * back as text.
 */
#include "sdk/card_file.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace korv::sdk {
namespace {

std::string errno_text(int code) { return std::system_category().message(code); }

std::FILE* open_file(const std::filesystem::path& path, bool for_writing) {
#ifdef _WIN32
  return _wfopen(path.c_str(), for_writing ? L"wb" : L"rb");
#else
  return std::fopen(path.c_str(), for_writing ? "wb" : "rb");
#endif
}

// Pushes the file's bytes to the disk, so that the rename never makes a card
// file whose contents are still only in the system's cache.
bool sync_file(std::FILE* file) {
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

// MoveFileExW refuses an existing target unless told to replace it; rename on POSIX replaces it by
// itself.
std::optional<std::string> rename_over(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef _WIN32
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return std::system_category().message(static_cast<int>(GetLastError()));
#else
  if (std::rename(from.c_str(), to.c_str()) != 0) return errno_text(errno);
#endif
  return std::nullopt;
}

}  // namespace

CardFileRead read_card_file(const std::filesystem::path& path, std::size_t limit) {
  CardFileRead result;
  std::FILE* file = open_file(path, false);
  if (!file) {
    result.error = errno_text(errno);
    return result;
  }
  // Sized for the most that may be read, then cut to what arrived; after a read error the bytes
  // read so far stay beside the error text.
  result.bytes.resize(limit);
  errno = 0;
  const std::size_t got = std::fread(result.bytes.data(), 1, limit, file);
  if (std::ferror(file)) result.error = errno_text(errno != 0 ? errno : EIO);
  std::fclose(file);
  result.bytes.resize(got);
  return result;
}

std::optional<std::string> replace_card_file(const std::filesystem::path& path,
                                             const std::filesystem::path& temporary,
                                             std::span<const std::uint8_t> bytes) {
  std::FILE* file = open_file(temporary, true);
  if (!file) return errno_text(errno);
  errno = 0;
  const bool stored = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                      std::fflush(file) == 0 && sync_file(file);
  // Taken before fclose, which may change errno; EIO stands in when a step failed without setting
  // it.
  const int code = errno != 0 ? errno : EIO;
  const bool closed = std::fclose(file) == 0;
  if (!stored) return errno_text(code);
  if (!closed) return errno_text(errno);
  return rename_over(temporary, path);
}

}  // namespace korv::sdk
