#pragma once
// For fuzz targets whose code under test reads a file by its path: the
// input written to a scratch file of this process, in the folder the runner
// names (KORV_FUZZ_SCRATCH, else /tmp).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace korv::fuzz {

inline const std::string& scratch_file_with(const std::uint8_t* data, std::size_t size, const char* extension) {
  static const std::string path = [&] {
    const char* dir = std::getenv("KORV_FUZZ_SCRATCH");
    return std::string(dir ? dir : "/tmp") + "/fuzz-" + std::to_string(getpid()) + extension;
  }();
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  return path;
}

}  // namespace korv::fuzz
