#pragma once
// Environment settings for the length of one test.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

class ScopedEnv {
 public:
  // Sets each NAME to its value; every name is removed again at the end.
  explicit ScopedEnv(const std::vector<std::pair<std::string, std::string>>& settings) {
    for (const auto& [name, value] : settings) {
      names_.push_back(name);
#ifdef _WIN32
      _putenv_s(name.c_str(), value.c_str());
#else
      setenv(name.c_str(), value.c_str(), 1);
#endif
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    for (const std::string& name : names_) {
#ifdef _WIN32
      _putenv_s(name.c_str(), "");
#else
      unsetenv(name.c_str());
#endif
    }
  }

 private:
  std::vector<std::string> names_;
};
