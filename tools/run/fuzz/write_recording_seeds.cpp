// Seeds of the input-recording fuzz target: a header alone, and recordings
// of changed and repeated reads with each header flag.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "run/inputs_file.h"

namespace {

// With `reads` 0 the file is the header alone. The pads depend only on i, so each run writes the
// same bytes.
void write_recording(const std::string& path, int reads, std::uint64_t rate, std::uint8_t flags) {
  std::vector<std::uint8_t> bytes = korv::run::recording_header(rate, flags);
  std::optional<korv::sdk::Pads> previous;
  for (int i = 0; i < reads; ++i) {
    korv::sdk::Pads pads{};
    // Changes at each third read: reads 0 to 2 give 0, reads 3 to 5 give 0x0100, and read 11 gives
    // 0x0300.
    pads[0].buttons = std::uint16_t(0x0100 * (i / 3));
    pads[1].stick_x = std::int8_t(-i);
    pads[3].connected = i % 2 == 0;
    korv::run::append_read_entry(bytes, pads, previous);
    // Set after the entry is appended, so each entry is given the read before it and the first is
    // given none.
    previous = pads;
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_recording_seeds <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  write_recording(folder + "/header.inputs", 0, 0, 0);
  write_recording(folder + "/reads.inputs", 12, 3'000'000, korv::run::kFlagAudioMixing);
  write_recording(folder + "/with_card.inputs", 5, 0, korv::run::kFlagCardFile);
  return 0;
}
