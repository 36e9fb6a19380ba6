#pragma once
// The main menu archive's 83 symbol names as the scene entry walks them: one
// after another from 0x803EBB70, the last at 0x803EC59C, each filling its
// share of the span (padded to a word when `alignment` is 4, packed when 1).
#include <vector>

#include "game/testing/port_fixture.h"

namespace korv::game::menu_archive_symbol_names {

inline constexpr u32 kFirstName = 0x803EBB70, kLastName = 0x803EC59C;

// Plants the names and answers their addresses in order.
inline std::vector<u32> plant_symbol_names(testing::PortFixture& f, u32 alignment) {
  std::vector<u32> at;
  u32 addr = kFirstName;
  for (u32 i = 0; i < 82; ++i) {
    const u32 share = (kLastName - addr) / (82 - i);
    const u32 length = alignment == 4 ? (share & ~3u) - 1 : share - 1;
    std::vector<u8> name(length, u8('a' + i % 26));
    name.push_back(0);
    f.set_bytes(addr, name);
    at.push_back(addr);
    addr += u32(name.size());
  }
  f.set_bytes(kLastName, {'z', 0});
  at.push_back(kLastName);
  return at;
}

}  // namespace korv::game::menu_archive_symbol_names
