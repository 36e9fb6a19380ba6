#pragma once
// A temporary path of this test alone: tests run side by side in processes
// of their own, so the name carries the process and the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace korv::testing {

inline std::filesystem::path temp_path(std::string_view stem) {
#ifdef _WIN32
  const int pid = _getpid();
#else
  const int pid = getpid();
#endif
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::filesystem::temp_directory_path() /
         (std::string(stem) + "_" + std::to_string(pid) + "_" + (test ? test->name() : "none"));
}

}  // namespace korv::testing
