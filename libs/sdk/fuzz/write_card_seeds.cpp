// Seeds of the memory-card fuzz target: a freshly formatted card and one cut
// after its directory.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "sdk/card_format.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_card_seeds <folder>\n");
    return 2;
  }
  const std::vector<std::uint8_t> card = korv::sdk::format_memory_card();
  const std::string folder = argv[1];
  std::ofstream(folder + "/formatted.raw", std::ios::binary)
      .write(reinterpret_cast<const char*>(card.data()), std::streamsize(card.size()));
  std::ofstream(folder + "/cut.raw", std::ios::binary).write(reinterpret_cast<const char*>(card.data()), 0x6000);
  return 0;
}
