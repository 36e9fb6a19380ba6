#pragma once
// For ports whose conversions use no stack slot: the guest compiler's two
// conversion idioms planted in a function's code (so that a port which took
// its slots from the guest code would find them there), and the stores a
// call made into the frame below the stack pointer it was entered with, the
// back chain aside.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "mem/journal.h"

namespace korv::game::frame_stores_test {

// At `at`: the integer-to-float idiom through the double at r1 + slot (stw
// of both words, lfd), then fctiwz's image through the same double (stfd,
// lwz of its low word).
inline void plant_conversion_idioms(testing::PortFixture& f, u32 at, u16 slot) {
  const u32 words[] = {0x6C008000,        0x90010000 | (slot + 4u), 0x3C004330,
                       0x90010000 | slot, 0xC8010000 | slot,        0xFC00001E,
                       0xD8010000 | slot, 0x80010000 | (slot + 4u)};
  for (u32 i = 0; i < 8; ++i) f.set_u32(at + 4 * i, words[i]);
}

// The stores of `log` into the `depth` bytes below entry_sp (and the
// `above` bytes from it: where a fixture's code gives a port that reads its
// frame size from the guest code no frame, the frame's slots lie there), but
// for the back chain (the word entry_sp), as store_texts gives them.
inline std::vector<std::string> frame_stores(const mem::WriteLog& log, u32 entry_sp, u32 depth, u32 above = 0) {
  std::vector<std::string> out;
  const std::string back_chain = fmt::format("{:08X}", entry_sp);
  for (const std::string& s : testing::store_texts(log)) {
    const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    if (addr >= entry_sp - depth && addr < entry_sp + above && s.substr(10) != back_chain) out.push_back(s);
  }
  return out;
}

}  // namespace korv::game::frame_stores_test
