// Seeds of the replay library's fuzz targets, one kind at a time: replay
// (replay files), device (transfers), text (code texts), list (code lists).
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "replay/replay_file.h"
#include "replay/tests/streams.h"

namespace {

namespace replay = korv::replay;
using replay::testing::Stream;

void write(const std::string& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

void write(const std::string& path, const std::vector<korv::u8>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Three codes in ten words, 40 bytes: a 32-bit write, an insert with one data line and a
// three-byte string padded to a full line. There is no end code, so the list ends with its bytes.
std::vector<korv::u8> code_list() {
  std::vector<korv::u8> list;
  for (const korv::u32 word : {0x04001000u, 1u, 0xC2002000u, 1u, 0x38600007u, 0u, 0x06003000u, 3u, 0x41424300u, 0u})
    replay::append_be32(list, word);
  return list;
}

Stream match() {
  const std::vector<korv::u8> list = code_list();
  Stream stream(korv::u16(list.size()));
  stream.game_start().code_list(list);
  // Frames -123 to -121. The unsigned addition wraps, so the second argument is 0x100 - 123 = 133
  // for the first frame, then 134 and 135.
  for (korv::i32 frame = -123; frame < -120; ++frame) stream.frame(frame, 0x100 + korv::u32(frame));
  // Frame -120 is left unfinished, with two pre-frame events and nothing after them.
  stream.pre_frame(-120, 0).pre_frame(-120, 0, true);
  return stream;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write_replay_seeds replay|device|text|list <folder>\n");
    return 2;
  }
  const std::string kind = argv[1];
  // The folder must exist already, since ofstream creates no directories.
  const std::string folder = std::string(argv[2]) + "/";
  if (kind == "replay") {
    write(folder + "match.replay", replay::replay_file_bytes(match().game_end().bytes));
    // The reader does not require a game end, so its absence alone does not get this file refused.
    write(folder + "cut.replay", replay::replay_file_bytes(match().bytes));
  } else if (kind == "device") {
    write(folder + "recording", match().bytes);
    write(folder + "requests",
          std::vector<korv::u8>{0x88, 0x75, 0,    0,    0, 0, 0, 0, 0, 0,    0,    0,    0, 0, 0x76, 0xFF,
                                0xFF, 0xFF, 0x85, 0x89, 0, 0, 0, 1, 2, 0x8A, 0xD3, 0xD4, 0, 0, 0,    0});
  } else if (kind == "text") {
    // The same three codes as code_list(), spread out so that one stands before the first heading
    // and the insert sits in a group with enabled = no.
    write(folder + "groups.ini",
          "; codes\n04001000 00000001\n[Recording]\nenabled = no\nC2002000 00000001\n38600007 00000000\n"
          "[Names]\n06003000 00000003\n41424300 00000000\n");
  } else if (kind == "list") {
    write(folder + "codes.list", code_list());
  } else {
    std::fprintf(stderr, "write_replay_seeds: no seeds of kind %s\n", kind.c_str());
    return 2;
  }
  return 0;
}
