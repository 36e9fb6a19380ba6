#pragma once
// The item kinds' spawns on the port fixture: a creation stand-in that
// keeps the spawn descriptor's bytes as it found them and answers a GObj, a
// collision-box stand-in that writes a recognisable centre, and the order
// of a call's stores among chosen offsets.
#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "mem/journal.h"
#include "rt/access.h"

namespace korv::game::item_spawn_desc_capture {

inline constexpr u32 kCreate = 0x80268B18, kBoxCentre = 0x8026BB68;
// The centre's words as the box stand-in writes them.
inline constexpr u32 kCentre[] = {0x41000000, 0x41000001, 0x41000002};

struct SpawnCapture {
  void install(testing::PortFixture& f) {
    f.stub(kCreate, [this](rt::Cpu& c) {
      at = c.regs.gpr[3];
      bytes.clear();
      for (u32 i = 0; i < 0x48; ++i) bytes.push_back(rt::read8(c, at + i));
      c.regs.gpr[3] = made;
    });
    f.stub(kBoxCentre, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, kCentre[i]);
    });
  }
  u32 word(u32 off) const {
    return u32(bytes[off]) << 24 | u32(bytes[off + 1]) << 16 | u32(bytes[off + 2]) << 8 | bytes[off + 3];
  }
  f32 f32_at(u32 off) const { return std::bit_cast<f32>(word(off)); }

  u32 made = 0;  // the GObj the creation answers
  u32 at = 0;    // where the descriptor lay
  std::vector<u8> bytes;
};

// The offsets from base of the stores among offsets, in the order made.
inline std::vector<u32> stores_among(const mem::WriteLog& log, u32 base, const std::vector<u32>& offsets) {
  std::vector<u32> out;
  for (const mem::WriteLogEntry& e : log)
    for (const u32 off : offsets)
      if (e.addr == base + off) out.push_back(off);
  return out;
}

}  // namespace korv::game::item_spawn_desc_capture
