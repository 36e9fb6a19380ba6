// Common/Patch/ProcessCodeList: the routine at 0x800055FC that measures a
// patch code list in guest memory up to its end code and hands each code,
// in list order, to a callback when it is given one.
#include "game/patched/rows.h"
#include "game/patched/stub_frame.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 stub_800055FC = 0x800055FC;
}  // namespace at

constexpr CodeWord kWords[] = {
    {0x0, 0x7C0802A6},  {0x4, 0x90010004},  {0x8, 0x9421FF20},  {0xC, 0xBE8100B0},  {0x10, 0x7C7D1B78},
    {0x14, 0x7C7A1B78}, {0x18, 0x7C9E2378}, {0x1C, 0x60000000}, {0x20, 0x807D0000}, {0x24, 0x5463463C},
    {0x28, 0x3B600008}, {0x2C, 0x3B200000}, {0x30, 0x2C0300C0}, {0x34, 0x41820044}, {0x38, 0x2C0300C2},
    {0x3C, 0x4182004C}, {0x40, 0x2C030004}, {0x44, 0x41820058}, {0x48, 0x2C030006}, {0x4C, 0x41820058},
    {0x50, 0x2C030008}, {0x54, 0x41820068}, {0x58, 0x807D0000}, {0x5C, 0x5463213E}, {0x60, 0x2C03000F},
    {0x64, 0x4082005C}, {0x68, 0x807D0004}, {0x6C, 0x2C030000}, {0x70, 0x4182007C}, {0x74, 0x4800004C},
    {0x78, 0x807D0004}, {0x7C, 0x54631838}, {0x80, 0x3B630008}, {0x84, 0x4800003C}, {0x88, 0x807D0004},
    {0x8C, 0x54631838}, {0x90, 0x3B630008}, {0x94, 0x3B200004}, {0x98, 0x48000028}, {0x9C, 0x3B200004},
    {0xA0, 0x48000020}, {0xA4, 0x807D0004}, {0xA8, 0x38030007}, {0xAC, 0x541B0038}, {0xB0, 0x3B7B0008},
    {0xB4, 0x7C791B78}, {0xB8, 0x48000008}, {0xBC, 0x3B600010}, {0xC0, 0x2C1E0000}, {0xC4, 0x41820020},
    {0xC8, 0x807D0000}, {0xCC, 0x5463463E}, {0xD0, 0x5463003C}, {0xD4, 0x7FA4EB78}, {0xD8, 0x7F25CB78},
    {0xDC, 0x7FC903A6}, {0xE0, 0x4E800421}, {0xE4, 0x7FBDDA14}, {0xE8, 0x4BFFFF38}, {0xEC, 0x7C7AE850},
    {0xF0, 0xBA8100B0}, {0xF4, 0x800100E4}, {0xF8, 0x382100E0}, {0xFC, 0x7C0803A6}, {0x100, 0x4E800020}};
constexpr PatchSite kSites[] = {insert_site(at::stub_800055FC, 66, kWords)};
constexpr VariantForm kForm{"stub_800055FC", at::stub_800055FC, 4, {{{at::stub_800055FC, 66}}}, 1};

constexpr u32 at_code(u32 offset) { return window(0) + offset; }

// The code's type byte as the walker compares it: bit 0 cleared, so that
// 0xC1, 0xC3, 0x05, 0x07 and 0x09 count as their even neighbours.
u32 type_of(u32 first) { return ppc::rlwinm(first, 8, 24, 30); }

void stub_800055FC(Cpu& cpu) {
  Variant v(cpu, kForm);
  auto& r = cpu.regs.gpr;
  for (;;) {
    switch (v.pc) {
      case at::stub_800055FC: v.enter_code(0); break;
      case at_code(0x0):
        open_stub_frame(cpu);
        r[29] = r[3];
        r[26] = r[3];
        r[30] = r[4];
        v.pc = at_code(0x20);
        break;
      case at_code(0x20): {
        r[3] = type_of(rt::read32(cpu, r[29]));
        r[27] = 8;
        r[25] = 0;
        // The types with a length or size of their own, compared in order.
        constexpr std::pair<u32, u32> kTypes[] = {{0xC0, at_code(0x78)},
                                                  {0xC2, at_code(0x88)},
                                                  {0x04, at_code(0x9C)},
                                                  {0x06, at_code(0xA4)},
                                                  {0x08, at_code(0xBC)}};
        v.pc = at_code(0x58);
        for (const auto& [type, block] : kTypes) {
          ppc::cmpw(cpu.regs, 0, r[3], type);
          if (r[3] == type) {
            v.pc = block;
            break;
          }
        }
        break;
      }
      case at_code(0x58):
        r[3] = ppc::rlwinm(rt::read32(cpu, r[29]), 4, 4, 31);
        ppc::cmpw(cpu.regs, 0, r[3], 0xF);
        v.pc = r[3] != 0xF ? at_code(0xC0) : at_code(0x68);
        break;
      case at_code(0x68):
        r[3] = rt::read32(cpu, r[29] + 4);
        ppc::cmpw(cpu.regs, 0, r[3], 0);
        v.pc = r[3] == 0 ? at_code(0xEC) : at_code(0xC0);
        break;
      case at_code(0x78):  // 0xC0: 8 + 8 lines, nothing written
        r[3] = rt::read32(cpu, r[29] + 4) << 3;
        r[27] = r[3] + 8;
        v.pc = at_code(0xC0);
        break;
      case at_code(0x88):  // 0xC2: 8 + 8 lines, the branch at the site
        r[3] = rt::read32(cpu, r[29] + 4) << 3;
        r[27] = r[3] + 8;
        r[25] = 4;
        v.pc = at_code(0xC0);
        break;
      case at_code(0x9C):  // 0x04
        r[25] = 4;
        v.pc = at_code(0xC0);
        break;
      case at_code(0xA4):  // 0x06: its bytes, in lines of 8
        r[3] = rt::read32(cpu, r[29] + 4);
        r[0] = r[3] + 7;
        r[27] = (r[0] & ~7u) + 8;
        r[25] = r[3];
        v.pc = at_code(0xC0);
        break;
      case at_code(0xBC):  // 0x08: two lines
        r[27] = 16;
        v.pc = at_code(0xC0);
        break;
      case at_code(0xC0):
        ppc::cmpw(cpu.regs, 0, r[30], 0);
        if (r[30] == 0) {
          v.pc = at_code(0xE4);
          break;
        }
        r[3] = type_of(rt::read32(cpu, r[29]));
        r[4] = r[29];
        r[5] = r[25];
        cpu.regs.ctr = r[30];
        v.call(cpu.regs.ctr, 0, 0xE4);
        break;
      case at_code(0xE4):
        r[29] += r[27];
        v.pc = at_code(0x20);
        break;
      case at_code(0xEC):
        r[3] = r[29] - r[26];
        close_stub_frame(cpu);
        if (v.exit_to(cpu.regs.lr)) return;
        break;
      default: v.no_block();
    }
  }
}

}  // namespace

namespace rows {
const PatchedFunction stub_800055FC{"stub_800055FC", kSites, patched::stub_800055FC, at::stub_800055FC};
}  // namespace rows

}  // namespace korv::game::patched
