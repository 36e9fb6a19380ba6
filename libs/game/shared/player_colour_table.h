#pragma once
// A player's colour from one of the fighter code's colour tables (4-byte
// entries, the table's address in a small-data global): the first three
// bytes as 0xRRGGBB, the form the effect spawns take it in.
#include "game/guest_data.h"

namespace korv::game {

inline u32 packed_colour(rt::Cpu& cpu, u32 table_global, u32 index) {
  const u32 entry = rt::read32(cpu, sda_address(cpu, table_global)) + 4 * index;
  return (u32(rt::read8(cpu, entry)) << 16) | (u32(rt::read8(cpu, entry + 1)) << 8) | rt::read8(cpu, entry + 2);
}

}  // namespace korv::game
