#include "files/host_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korv::files {
namespace {

namespace fs = std::filesystem;

// Links are followed at most this many times, as the system does.
constexpr int kMostLinks = 40;

std::string code_text(int code) { return std::generic_category().message(code); }

#ifdef _WIN32
std::string last_error_text() { return std::system_category().message(static_cast<int>(GetLastError())); }
#endif

// Pushes the file's bytes to the disk, so that a rename never makes a file
// whose contents are still only in the system's cache.
bool sync_file(std::FILE* file) {
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

std::optional<FileError> rename_over(const fs::path& from, const fs::path& to) {
#ifdef _WIN32
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return FileError{last_error_text()};
#else
  if (std::rename(from.c_str(), to.c_str()) != 0) return FileError{code_text(errno)};
#endif
  return std::nullopt;
}

}  // namespace

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), size_(other.size_) {}

#ifdef _WIN32

// Opening a named pipe never waits on Windows: without a free instance of
// the pipe it fails at once, and a connected one is no disk file.
std::variant<ReadableFile, FileError> ReadableFile::open(const fs::path& path) {
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    return FileError{std::system_category().message(static_cast<int>(code)),
                     code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND};
  }
  LARGE_INTEGER size;
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
    CloseHandle(handle);
    return FileError{kNotARegularFile};
  }
  return ReadableFile(reinterpret_cast<std::intptr_t>(handle), static_cast<u64>(size.QuadPart));
}

ReadableFile::~ReadableFile() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::variant<std::size_t, FileError> ReadableFile::read_at(u64 offset, std::span<u8> out) const {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  const DWORD want = static_cast<DWORD>(std::min<std::size_t>(out.size(), 1u << 30));
  DWORD got = 0;
  if (!ReadFile(reinterpret_cast<HANDLE>(handle_), out.data(), want, &got, &at)) {
    if (GetLastError() == ERROR_HANDLE_EOF) return std::size_t{0};
    return FileError{last_error_text()};
  }
  return std::size_t{got};
}

// A named pipe opened for writing never waits on Windows either.
std::FILE* create_for_writing(const fs::path& path) { return _wfopen(path.c_str(), L"wb"); }

bool is_read_only(const fs::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

fs::path temporary_folder() {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) return fs::path(L"C:\\Windows\\Temp");
  return fs::path(std::wstring(folder, length));
}

#else

// O_NONBLOCK: a named pipe opens at once instead of waiting for a writer,
// and is then refused like every other file that is not a regular one.
std::variant<ReadableFile, FileError> ReadableFile::open(const fs::path& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return FileError{code_text(errno), errno == ENOENT};
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return FileError{kNotARegularFile};
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return ReadableFile(fd, static_cast<u64>(info.st_size));
}

ReadableFile::~ReadableFile() {
  if (handle_ != -1) ::close(static_cast<int>(handle_));
}

std::variant<std::size_t, FileError> ReadableFile::read_at(u64 offset, std::span<u8> out) const {
  for (;;) {
    const ssize_t got = ::pread(static_cast<int>(handle_), out.data(), out.size(), static_cast<off_t>(offset));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return FileError{code_text(errno)};
  }
}

// O_NONBLOCK: a named pipe that no one reads fails at once (ENXIO) instead of
// waiting for a reader; one that is read is written normally.
std::FILE* create_for_writing(const fs::path& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    const int code = errno;
    ::close(fd);
    errno = code;
  }
  return file;
}

// No write permission for anyone counts even for a process that could write
// it all the same (one run by the superuser).
bool is_read_only(const fs::path& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

fs::path temporary_folder() {
  for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
    const char* value = std::getenv(name);
    if (value && *value) return fs::path(value);
  }
  return fs::path("/tmp");
}

#endif

std::variant<std::vector<u8>, FileError> read_file_bytes(const fs::path& path, std::size_t limit) {
  auto opened = ReadableFile::open(path);
  if (FileError* error = std::get_if<FileError>(&opened)) return std::move(*error);
  const ReadableFile& file = std::get<ReadableFile>(opened);
  std::vector<u8> bytes(static_cast<std::size_t>(std::min<u64>(file.size(), limit)));
  std::size_t done = 0;
  while (done < bytes.size()) {
    auto got = file.read_at(done, std::span(bytes).subspan(done));
    if (FileError* error = std::get_if<FileError>(&got)) return std::move(*error);
    if (std::get<std::size_t>(got) == 0) break;  // the file shrank while it was read
    done += std::get<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

std::string errno_text() { return code_text(errno); }

std::variant<std::monostate, FileError> replace_file(const fs::path& path, const fs::path& temporary,
                                                     std::span<const u8> bytes) {
  std::FILE* file = create_for_writing(temporary);
  if (!file) return FileError{code_text(errno)};
  errno = 0;
  const bool stored =
      std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 && sync_file(file);
  std::optional<FileError> error;
  if (!stored) error = FileError{code_text(errno != 0 ? errno : EIO)};
  if (std::fclose(file) != 0 && !error) error = FileError{code_text(errno)};
  if (!error) error = rename_over(temporary, path);
  if (!error) return std::monostate{};
  std::error_code ignored;
  fs::remove(temporary, ignored);
  return std::move(*error);
}

fs::path link_target(const fs::path& path) {
  fs::path at = path;
  for (int links = 0; links < kMostLinks; ++links) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(at, error))) return at;
    const fs::path target = fs::read_symlink(at, error);
    if (error) return at;
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return at;
}

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  const fs::path absolute_a = fs::absolute(a, error);
  if (error) return a.lexically_normal() == b.lexically_normal();
  const fs::path absolute_b = fs::absolute(b, error);
  if (error) return a.lexically_normal() == b.lexically_normal();
  return absolute_a.lexically_normal() == absolute_b.lexically_normal();
}

}  // namespace korv::files
