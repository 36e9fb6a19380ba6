#include "game/shared/guest_frame_size.h"

#include "rt/access.h"

namespace korv::game {

namespace {
constexpr u32 kPrologueWords = 8;
constexpr u32 kStwuR1R1 = 0x94210000;  // stwu r1, d(r1)
constexpr u32 kOpcodeRegsMask = 0xFFFF0000;
}  // namespace

u32 find_frame_size(rt::Cpu& cpu, FrameSizeSite& site, u32 function, u32 fallback) {
  u32 size = fallback;
  for (u32 i = 0; i < kPrologueWords; ++i) {
    const u32 insn = rt::read32(cpu, function + 4 * i);
    if ((insn & kOpcodeRegsMask) == kStwuR1R1) {
      size = u32(-i32(i16(insn & 0xFFFF)));
      break;
    }
  }
  site = {cpu.serial, size};
  return size;
}

}  // namespace korv::game
