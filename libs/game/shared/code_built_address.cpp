/*
 * Reads a guest function's instruction words from its start to the first blr or a word limit, and
 * stores what the matching instruction yields in the caller's site record. The Cpu's serial is
 * stored with it, so the header's templates scan again only for another Cpu; a scan without a
 * match ends fatally.
 */
#include "game/shared/code_built_address.h"

#include "game/shared/code_address.h"
#include "rt/access.h"

namespace korv::game {

namespace {
constexpr u32 kAddi = 14;
constexpr u32 kAddis = 15;
constexpr u32 kBlr = 0x4E800020;
// Far enough for the small functions that form a table address.
constexpr u32 kScanWords = 64;
// A whole function, for the small-data form.
constexpr u32 kFunctionWords = 2048;
constexpr u32 kSmallDataBase = 13;
}  // namespace

void find_built_address(rt::Cpu& cpu, BuiltAddress& site, u32 function) {
  bool high_set = false;
  u32 high_reg = 0;
  u32 high = 0;
  for (u32 i = 0; i < kScanWords; ++i) {
    const u32 w = rt::read32(cpu, function + 4 * i);
    if (w == kBlr) break;
    const u32 op = w >> 26;
    const u32 rd = (w >> 21) & 31;
    const u32 ra = (w >> 16) & 31;
    // A later lis replaces the remembered one, so an addi pairs only with the latest lis.
    if (op == kAddis && ra == 0) {
      high_set = true;
      high_reg = rd;
      high = (w & 0xFFFF) << 16;
    } else if (high_set && op == kAddi && ra == high_reg) {
      // The low half is signed: 0x8040 with 0x8000 gives 0x80400000 - 0x8000 = 0x803F8000.
      site.address = high + u32(i32(i16(u16(w & 0xFFFF))));
      site.cpu_serial = cpu.serial;
      return;
    }
  }
  no_code_shape(cpu, function, "lis / addi pair forming a table address");
}

void find_small_data_offset(rt::Cpu& cpu, SmallDataOffset& site, u32 function) {
  for (u32 i = 0; i < kFunctionWords; ++i) {
    const u32 w = rt::read32(cpu, function + 4 * i);
    // An early return also ends the scan, so the addi must precede the first blr.
    if (w == kBlr) break;
    if (w >> 26 == kAddi && ((w >> 16) & 31) == kSmallDataBase) {
      site.offset = i32(i16(u16(w & 0xFFFF)));
      site.cpu_serial = cpu.serial;
      return;
    }
  }
  no_code_shape(cpu, function, "addi from r13 forming a small-data table address");
}

}  // namespace korv::game
