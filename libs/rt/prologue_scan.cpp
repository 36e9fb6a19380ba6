#include "rt/prologue_scan.h"

namespace korv::rt {

namespace {

constexpr u32 kMflrR0 = 0x7C0802A6;
constexpr u32 kPrologueScanWords = 16;

// Whether the guest prologue at addr stores LR into the caller's frame
// (mflr r0, then stw r0 to the LR save word above the frame stwu opens).
bool prologue_stores_lr(const Cpu& cpu, u32 addr) {
  bool saw_mflr = false;
  i32 frame = 0;
  for (u32 i = 0; i < kPrologueScanWords; ++i) {
    u32 offset;
    if (!mem::map_access(addr + 4 * i, 4, offset)) return false;
    const u32 word = mem::load_be32(cpu.memory.ram + offset);
    const u32 upper = word >> 16;
    const i32 d = std::int16_t(word & 0xFFFF);
    if (word == kMflrR0) {
      saw_mflr = true;
    } else if (upper == 0x9421) {  // stwu r1, d(r1)
      frame = -d;
    } else if (upper == 0x9001 && saw_mflr) {  // stw r0, d(r1)
      return d - frame == 4;
    } else {
      const u32 opcode = word >> 26;
      if (opcode == 16 || opcode == 18 || opcode == 19) return false;
    }
  }
  return false;
}

}  // namespace

u8 scan_prologue(Cpu& cpu, u32 addr, u8& flag) {
  flag = u8((flag | kWordPrologueScanned) & ~kWordPrologueStoresLr);
  if (prologue_stores_lr(cpu, addr)) flag |= kWordPrologueStoresLr;
  return flag;
}

}  // namespace korv::rt
