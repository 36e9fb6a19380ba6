#pragma once
// The images made at build time for the disc tests, and scratch files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "disc/testing/synthetic_disc.h"
#include "base/ints.h"
#include "testing/temp_path.h"

namespace korv::disc_tests {

inline std::filesystem::path image_path(const std::string& name) {
  return std::filesystem::path(KORV_DISC_TEST_IMAGES) / name;
}

// wit writes CISO, GCZ, WIA and WBFS images at build time when it is installed.
inline bool have_image(const std::string& name) { return std::filesystem::exists(image_path(name)); }

// A fresh directory for one test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    path_ = korv::testing::temp_path("korv-disc");
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace korv::disc_tests
