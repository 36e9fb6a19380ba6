// The direction of a point's opponents under the playback code that leaves
// out of the count every opponent in an action state of 11 or lower (the
// dead states and the one entered on a rebirth).
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/guest_calls.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 ftLib_GetOpponentsDir = 0x800864A8;
constexpr u32 ftLib_GetCameraBonePos = 0x800866DC;
constexpr u32 ftLib_IsSamePlayer = 0x80086FD4;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

constexpr u32 self = at::ftLib_GetOpponentsDir;
constexpr u32 kSite = 0x8008653C;
constexpr u32 kOwnWord = 0xC0210020;  // lfs f1, 0x20(r1)
constexpr u32 kCodeWords = 12;
constexpr CodeWord kSkipInactive[] = {
    {0x00, 0x819D002C}, {0x04, 0x806C0010}, {0x08, 0x2C03000B}, {0x0C, 0x41810018},
    {0x10, 0x38000000}, {0x14, 0x3D808008}, {0x18, 0x618C655C}, {0x1C, 0x7D8903A6},
    {0x20, 0x4E800420}, {0x24, 0xC0210020}, {0x28, 0x60000000},
};
constexpr VariantForm kForm{"ftLib_GetOpponentsDir", self, 280, {{{kSite, kCodeWords}}}, 1};

constexpr u32 kFrame = 0x50;
constexpr u32 kZero = 0x804D83D4, kPlus = 0x804D83D0, kMinus = 0x804D83CC;
// Block entry points by guest address. kAdd must equal the address that the code's words at 0x14
// and 0x18 build, 0x8008 over 0x655C, because the code jumps there.
constexpr u32 kLoop = 0x800864E8, kBone = 0x80086530, kAdd = 0x8008655C, kNext = 0x80086560;
constexpr u32 kTest = 0x80086564, kSign = 0x8008658C;
constexpr u32 kPosition = 0x20;  // the opponent's position in the frame
constexpr u32 kLastInactiveState = 11;

// Each counted opponent adds -1 or +1 to r28, and the sign of the sum picks the constant returned
// in f1. Votes of -1, +1 and +1 give 1 and so kPlus; if one of the +1 opponents is in state 11
// under the code, it adds 0, the sum is 0 and TUL_Randi decides. The point, the second argument,
// the sum and the list entry stay in r26 to r29, which are callee-saved and so survive the guest
// calls.
void ftLib_GetOpponentsDir(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  constexpr u32 w = window(0);
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, kFrame);
        save_fpr(cpu, 31, 0x48);
        save_gprs(cpu, 26, 0x30);
        r[26] = r[3];
        r[27] = r[4];
        r[28] = 0;
        r[30] = 0;
        cmplw0(regs, r[4], 0);
        // The second argument may be null: r30 then stays 0, which turns off the comparison of the
        // 0x61B bytes in kLoop.
        if (r[4] != 0) r[30] = rt::read32(cpu, r[4] + 0x2C);
        r[3] = rt::read32(cpu, r[13] - 0x3E74);
        lfs(cpu, 31, sda2_address(cpu, kZero));
        r[29] = rt::read32(cpu, r[3] + 0x20);
        // Testing before the first pass lets an empty list through with a sum of 0.
        v.pc = kTest;
        break;
      case kLoop:
        r[3] = r[27];
        r[4] = r[29];
        call_guest_at_bl<self, at::ftLib_IsSamePlayer>(cpu);
        cmpw0(regs, r[3], 0);
        // Set ahead of the checks, so that a break before the gm_8016B168 call leaves the opponent
        // out. After that call the preset becomes kBone, which goes on to the vote.
        v.pc = kNext;
        if (r[3] != 0) break;
        r[31] = rt::read32(cpu, r[29] + 0x2C);
        r[0] = ppc::record(regs, rt::read8(cpu, r[31] + 0x221F) & 0x10);
        if (r[0] != 0) break;
        call_guest_at_bl<self, at::gm_8016B168>(cpu);
        cmpw0(regs, r[3], 0);
        v.pc = kBone;
        if (r[3] == 0) break;
        cmplw0(regs, r[30], 0);
        if (r[30] == 0) break;
        r[3] = rt::read8(cpu, r[31] + 0x61B);
        r[0] = rt::read8(cpu, r[30] + 0x61B);
        cmplw0(regs, r[3], r[0]);
        if (r[3] == r[0]) v.pc = kNext;
        break;
      case kBone:
        r[3] = r[29];
        r[4] = r[1] + kPosition;
        call_guest_at_bl<self, at::ftLib_GetCameraBonePos>(cpu);
        v.pc = kSite;
        break;
      case kSite:
        if (v.inserted(0, kOwnWord)) break;
        lfs(cpu, 1, r[1] + kPosition);
        v.pc = kSite + 4;
        break;
      case kSite + 4:
        lfs(cpu, 0, r[26]);
        set_fpr(regs, 0, ppc::fsubs(f[1].ps0, f[0].ps0));
        fcmp(cpu, 0, 0, 31);
        // Only a less-than result votes -1; a difference equal to f31, or an unordered one, votes
        // +1.
        r[0] = cr(regs, 0, kLt) ? u32(-1) : 1;
        v.pc = kAdd;
        break;
      case kAdd:
        r[28] += r[0];
        v.pc = kNext;
        break;
      case kNext:
        r[29] = rt::read32(cpu, r[29] + 8);
        v.pc = kTest;
        break;
      case kTest:
        cmplw0(regs, r[29], 0);
        v.pc = r[29] != 0 ? kLoop : 0x8008656C;
        break;
      case 0x8008656C:
        cmpw0(regs, r[28], 0);
        v.pc = kSign;
        if (r[28] != 0) break;
        r[3] = 2;
        call_guest_at_bl<self, at::TUL_Randi>(cpu);
        cmpw0(regs, r[3], 0);
        // A drawn 0 becomes -1 and anything else +1, so the sum is never 0 at kSign.
        r[28] = r[3] == 0 ? u32(-1) : 1;
        break;
      case kSign:
        cmpw0(regs, r[28], 0);
        lfs(cpu, 1, sda2_address(cpu, i32(r[28]) < 0 ? kMinus : kPlus));
        restore_gprs(cpu, 26, 0x30);
        restore_gpr(cpu, 0, kFrame + 4);
        restore_fpr(cpu, 31, 0x48);
        regs.lr = r[0];
        r[1] += kFrame;
        return v.own_return();
      case w + 0x00:
        r[12] = rt::read32(cpu, r[29] + 0x2C);
        r[3] = rt::read32(cpu, r[12] + 0x10);
        cmpw0(regs, r[3], kLastInactiveState);
        // The comparison is signed: state 11 goes to the exit without a vote, state 12 to the
        // usual position test.
        v.pc = i32(r[3]) > i32(kLastInactiveState) ? w + 0x24 : w + 0x10;
        break;
      case w + 0x10:
        // A vote of 0 has to join at kAdd, past the position test, which would overwrite r0 with
        // -1 or +1.
        r[0] = 0;
        r[12] = kAdd;
        regs.ctr = r[12];
        if (v.exit_to(regs.ctr)) return;
        break;
      case w + 0x24:
        // Does the load that the branch displaced, since the block at kSite + 4 subtracts from f1.
        lfs(cpu, 1, r[1] + kPosition);
        v.pc = kSite + 4;
        break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kSkipInactive)};

}  // namespace

namespace rows {
const PatchedFunction ftLib_GetOpponentsDir{"ftLib_GetOpponentsDir", kSites, patched::ftLib_GetOpponentsDir, self};
}  // namespace rows

}  // namespace korv::game::patched
