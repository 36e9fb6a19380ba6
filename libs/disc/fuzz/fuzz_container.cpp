// libFuzzer target for one container parser (chosen by KORV_FUZZ_OPEN):
// the input is an image file; opening it and reading from it must end in
// a FormatError or in bytes, never in a crash.
#include <algorithm>
#include <string>
#include <vector>

#include "disc/container.h"
#include "testing/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = korv::fuzz::scratch_file_with(data, size, ".img");
  try {
    auto container = korv::disc::KORV_FUZZ_OPEN(korv::disc::ImageFile::open(path));
    korv::u64 disc_size = container->disc_size();
    std::vector<korv::u8> buffer(0x4000);
    // The start of the disc, then a few places the input chooses.
    for (korv::u64 offset = 0; offset < std::min<korv::u64>(disc_size, 0x10000);
         offset += buffer.size()) {
      std::size_t n = static_cast<std::size_t>(std::min<korv::u64>(buffer.size(), disc_size - offset));
      container->read(offset, std::span(buffer).first(n));
    }
    for (std::size_t i = 0; i + 8 <= std::min<std::size_t>(size, 64); i += 8) {
      korv::u64 pick = 0;
      for (int k = 0; k < 8; ++k) pick = pick << 8 | data[size - 1 - i - k];
      if (disc_size == 0) break;
      korv::u64 offset = pick % disc_size;
      std::size_t n = static_cast<std::size_t>(std::min<korv::u64>(buffer.size(), disc_size - offset));
      container->read(offset, std::span(buffer).first(n));
    }
  } catch (const korv::disc::FormatError&) {
  } catch (const std::bad_alloc&) {
  }
  return 0;
}
