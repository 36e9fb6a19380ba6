#include "disc/image_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korv::disc {
namespace {

std::string display_name(const std::filesystem::path& path) {
  auto text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string system_text(int code) { return std::system_category().message(code); }

}  // namespace

ImageFile::ImageFile(std::string name, std::intptr_t handle, u64 size)
    : name_(std::move(name)), handle_(handle), size_(size) {}

ImageFile::ImageFile(ImageFile&& other) noexcept
    : name_(std::move(other.name_)), handle_(std::exchange(other.handle_, -1)), size_(other.size_) {}

void ImageFile::fail(std::string_view message) const {
  throw FormatError{std::string(message)};
}

void ImageFile::require_range(u64 offset, u64 length, std::string_view what) const {
  if (length > size_ || offset > size_ - length) {
    fail(fmt::format("truncated: {} ({} bytes at offset {}) lies beyond the end of the {}-byte file",
                     what, length, offset, size_));
  }
}

std::vector<u8> ImageFile::read_vector(u64 offset, u64 size, std::string_view what) const {
  require_range(offset, size, what);
  std::vector<u8> bytes(size);
  read(offset, bytes, what);
  return bytes;
}

#ifdef _WIN32

ImageFile ImageFile::open(const std::filesystem::path& path) {
  std::string name = display_name(path);
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw FormatError{system_text(static_cast<int>(GetLastError()))};
  }
  LARGE_INTEGER size;
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
    CloseHandle(handle);
    throw FormatError{"not a regular file"};
  }
  return ImageFile(std::move(name), reinterpret_cast<std::intptr_t>(handle),
                   static_cast<u64>(size.QuadPart));
}

ImageFile::~ImageFile() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

void ImageFile::read(u64 offset, std::span<u8> out, std::string_view what) const {
  require_range(offset, out.size(), what);
  std::size_t done = 0;
  while (done < out.size()) {
    OVERLAPPED at{};
    u64 position = offset + done;
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD want = static_cast<DWORD>(std::min<std::size_t>(out.size() - done, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(handle_), out.data() + done, want, &got, &at)) {
      fail(system_text(static_cast<int>(GetLastError())));
    }
    if (got == 0) fail(fmt::format("the file ended early while reading {}", what));
    done += got;
  }
}

#else

ImageFile ImageFile::open(const std::filesystem::path& path) {
  std::string name = display_name(path);
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw FormatError{system_text(errno)};
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw FormatError{"not a regular file"};
  }
  return ImageFile(std::move(name), fd, static_cast<u64>(info.st_size));
}

ImageFile::~ImageFile() {
  if (handle_ != -1) ::close(static_cast<int>(handle_));
}

void ImageFile::read(u64 offset, std::span<u8> out, std::string_view what) const {
  require_range(offset, out.size(), what);
  std::size_t done = 0;
  while (done < out.size()) {
    ssize_t got = ::pread(static_cast<int>(handle_), out.data() + done, out.size() - done,
                          static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      fail(system_text(errno));
    }
    // The file shrank after it was opened.
    if (got == 0) fail(fmt::format("the file ended early while reading {}", what));
    done += static_cast<std::size_t>(got);
  }
}

#endif

}  // namespace korv::disc
