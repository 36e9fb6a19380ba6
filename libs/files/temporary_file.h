#pragma once
// A file the program made for a while: removed when its owner is dropped,
// also while a failure unwinds past it, or earlier with remove().
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace korv::files {

class TemporaryFile {
 public:
  TemporaryFile() = default;
  explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
  TemporaryFile(TemporaryFile&& other) noexcept : path_(std::exchange(other.path_, std::nullopt)) {}
  TemporaryFile& operator=(TemporaryFile&& other) noexcept {
    if (this != &other) {
      remove();
      path_ = std::exchange(other.path_, std::nullopt);
    }
    return *this;
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { remove(); }

  const std::optional<std::filesystem::path>& path() const { return path_; }

  // Removes the file now (a missing one is no failure).
  void remove() {
    if (!path_) return;
    std::error_code ignored;
    std::filesystem::remove(*path_, ignored);
    path_.reset();
  }

 private:
  std::optional<std::filesystem::path> path_;
};

}  // namespace korv::files
