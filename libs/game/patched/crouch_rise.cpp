// The crouch's release test under the replay's rim-threshold code: on the
// frame the stick's X leaves the neutral zone, a stick outside the circle of
// radius 80 (in integer stick coordinates converted by the code's own scale
// and offset) is tested against the code's own threshold instead of the
// common data's.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_SquatRv/stand_up_test.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 ftCo_SquatRv_CheckInput = 0x800D65D8;
}  // namespace at

namespace squat = tu::u_vantor_ft_kinds_ftCommon_ftCo_SquatRv;

constexpr u32 self = at::ftCo_SquatRv_CheckInput;
constexpr u32 kSite = 0x800D65EC;
constexpr u32 kOwnWord = 0xC0040094;  // lfs f0, 0x94(r4)
constexpr u32 kCodeWords = 0x20;
// The code's bl over its constants, its subroutine and its main path; the
// constants and scratch (+0x04 to +0x14) and the branch back are not listed.
constexpr CodeWord kRimThreshold[] = {
    {0x00, 0x4800003D}, {0x18, 0xFC200A10}, {0x1C, 0xC0440004}, {0x20, 0xC0640008}, {0x24, 0xEC2118B8},
    {0x28, 0xFC20081E}, {0x2C, 0xD824000C}, {0x30, 0x80C40010}, {0x34, 0x38C60002}, {0x38, 0x4E800020},
    {0x3C, 0xC0040094}, {0x40, 0x7C8802A6}, {0x44, 0x88050670}, {0x48, 0x2C000000}, {0x4C, 0x4082002C},
    {0x50, 0xC0250620}, {0x54, 0x4BFFFFC5}, {0x58, 0x7C0631D6}, {0x5C, 0xC0250624}, {0x60, 0x4BFFFFB9},
    {0x64, 0x7CC631D6}, {0x68, 0x7C003214}, {0x6C, 0x2C001900}, {0x70, 0x40810008}, {0x74, 0xC0040000},
    {0x78, 0x60000000},
};
constexpr VariantForm kForm{"ftCo_SquatRv_CheckInput", self, 72, {{{kSite, kCodeWords}}}, 1};

constexpr u32 kFrame = 8;
constexpr u32 kStickXFrames = 0x670, kStickX = 0x620, kStickY = 0x624;
constexpr u32 kRim = 80 * 80;

void ftCo_SquatRv_CheckInput(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  constexpr u32 w = window(0);
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, kFrame);
        r[4] = rt::read32(cpu, r[13] - 0x514C);
        r[5] = rt::read32(cpu, r[3] + 0x2C);
        v.pc = kSite;
        break;
      case kSite:
        if (v.inserted(0, kOwnWord)) break;
        lfs(cpu, 0, r[4] + 0x94);
        v.pc = kSite + 4;
        break;
      case kSite + 4:
        squat::stand_up_past(cpu, r[3], f[0].ps0);
        leave_frame(cpu, kFrame);
        return v.own_return();
      case w + 0x00: v.local_call(0, 0x04, 0x3C); break;
      case w + 0x18:  // the stick value in f1 as an integer coordinate, in r6
        r[6] = stick_coordinate(cpu, r[4]);
        if (v.exit_to(regs.lr)) return;
        break;
      case w + 0x3C:
        lfs(cpu, 0, r[4] + 0x94);
        r[4] = regs.lr;
        r[0] = rt::read8(cpu, r[5] + kStickXFrames);
        cmpw0(regs, r[0], 0);
        v.pc = r[0] != 0 ? w + 0x78 : w + 0x50;
        break;
      case w + 0x50:
        lfs(cpu, 1, r[5] + kStickX);
        v.local_call(0, 0x58, 0x18);
        break;
      case w + 0x58:
        r[0] = r[6] * r[6];
        lfs(cpu, 1, r[5] + kStickY);
        v.local_call(0, 0x64, 0x18);
        break;
      case w + 0x64:
        r[6] *= r[6];
        r[0] += r[6];
        cmpw0(regs, r[0], kRim);
        v.pc = i32(r[0]) > i32(kRim) ? w + 0x74 : w + 0x78;
        break;
      case w + 0x74:  // outside the rim: the code's own threshold
        lfs(cpu, 0, r[4]);
        v.pc = w + 0x78;
        break;
      case w + 0x78: v.pc = kSite + 4; break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kRimThreshold)};

}  // namespace

namespace rows {
const PatchedFunction ftCo_SquatRv_CheckInput{"ftCo_SquatRv_CheckInput", kSites, patched::ftCo_SquatRv_CheckInput,
                                              self};
}  // namespace rows

}  // namespace korv::game::patched
