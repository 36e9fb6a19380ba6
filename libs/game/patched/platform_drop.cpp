// The shield platform-drop check under the playback code: a stick test that
// fails still passes while the input proc's insert counts a quick push to
// the rim of the stick range for the fighter's port (a count of 2 or more).
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 mpColl_IsOnPlatform = 0x8004CBC0;
constexpr u32 ftCo_8009A080 = 0x8009A080;
constexpr u32 ftCo_8009A228 = 0x8009A228;
}  // namespace at

constexpr u32 kSize = 0xB4;
constexpr u32 kSite = 0x8009A0B8;
constexpr u32 kOwnWord = 0x4C401382;  // cror eq, lt, eq
constexpr u32 kCodeWords = 20;

// The quick-push pass: the 19 words before the branch back.
constexpr CodeWord kQuickPush[] = {
    {0x00, 0x4C401382}, {0x04, 0x4182003C}, {0x08, 0x3D208007}, {0x0C, 0x89040618}, {0x10, 0x3929AD10},
    {0x14, 0x81490750}, {0x18, 0x1D08000C}, {0x1C, 0x39290754}, {0x20, 0x554A3032}, {0x24, 0x7D4A3670},
    {0x28, 0x7D295214}, {0x2C, 0x7D294214}, {0x30, 0x89290009}, {0x34, 0x28090001}, {0x38, 0x4081000C},
    {0x3C, 0x4C421242}, {0x40, 0x4800000C}, {0x44, 0x4C421182}, {0x48, 0x60000000},
};

constexpr VariantForm kForm{"ftCo_8009A080", at::ftCo_8009A080, kSize, {{{kSite, kCodeWords}}}, 1};

// Returns 1 in r3, after calling ftCo_8009A228, when four checks hold in turn: the top bit at
// +0x65C, the stick value at +0x624, the byte at +0x671 below its limit, and mpColl_IsOnPlatform.
// Otherwise it returns 0. The inserted code can only turn the second check into a pass, so a quick
// push still has to meet the last two.
void ftCo_8009A080(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  constexpr u32 w = window(0);
  for (;;) {
    switch (v.pc) {
      case 0x8009A080:
        enter_frame(cpu, 0x28);
        save_gpr(cpu, 31, 0x24);
        r[31] = r[3];
        r[4] = rt::read32(cpu, r[3] + 0x2C);
        r[0] = ppc::record(regs, rt::read32(cpu, r[4] + 0x65C) & 0x80000000);
        v.pc = r[0] == 0 ? 0x8009A11C : 0x8009A0A4;
        break;
      case 0x8009A0A4:
        r[5] = rt::read32(cpu, r[13] - 0x514C);
        lfs(cpu, 1, r[4] + 0x624);
        lfs(cpu, 0, r[5] + 0x464);
        f[0].ps0 = -f[0].ps0;
        fcmp(cpu, 0, 1, 0);
        v.pc = kSite;
        break;
      case kSite:
        if (v.inserted(0, kOwnWord)) break;
        // Folds lt into eq, so that eq alone tells the next block that f1 is at or below the
        // negated limit.
        cror0(regs, kEq, kLt, kEq);
        v.pc = kSite + 4;
        break;
      case kSite + 4: v.pc = cr(regs, 0, kEq) ? 0x8009A0C0 : 0x8009A100; break;
      case 0x8009A0C0:
        r[3] = rt::read8(cpu, r[4] + 0x671);
        r[0] = 0x43300000;
        lfd(cpu, 2, r[2] - 0x7340);
        rt::write32(cpu, r[1] + 0x1C, r[3]);
        lfs(cpu, 0, r[5] + 0x468);
        rt::write32(cpu, r[1] + 0x18, r[0]);
        lfd(cpu, 1, r[1] + 0x18);
        // Integer to float by way of a double: 0x43300000 in the high word and the byte in the low
        // one make 2^52 plus the byte, so a byte of 3 reads as 2^52 + 3 before the constant in f2
        // is taken off.
        set_fpr(regs, 1, ppc::fsubs(f[1].ps0, f[2].ps0));
        fcmp(cpu, 0, 1, 0);
        v.pc = cr(regs, 0, kLt) ? 0x8009A0E8 : 0x8009A100;
        break;
      case 0x8009A0E8:
        r[3] = r[4] + 0x6F0;
        rt::call_guest(cpu, at::mpColl_IsOnPlatform, 0x8009A0F0);
        cmpw0(regs, r[3], 0);
        r[0] = r[3] == 0 ? 0 : 1;
        v.pc = 0x8009A104;
        break;
      case 0x8009A100:
        r[0] = 0;
        v.pc = 0x8009A104;
        break;
      case 0x8009A104:
        cmpw0(regs, r[0], 0);
        if (r[0] == 0) {
          v.pc = 0x8009A11C;
          break;
        }
        r[3] = r[31];
        rt::call_guest(cpu, at::ftCo_8009A228, 0x8009A114);
        r[3] = 1;
        v.pc = 0x8009A120;
        break;
      case 0x8009A11C:
        r[3] = 0;
        v.pc = 0x8009A120;
        break;
      case 0x8009A120:
        restore_gpr(cpu, 0, 0x2C);
        restore_gpr(cpu, 31, 0x24);
        r[1] += 0x28;
        regs.lr = r[0];
        return v.own_return();
      case w + 0x00:
        cror0(regs, kEq, kLt, kEq);
        // A stick test that passes leaves with eq still set. The rest works in r8 to r10 and keeps
        // r4 and r5, which the block at 0x8009A0C0 reads.
        v.pc = cr(regs, 0, kEq) ? w + 0x40 : w + 0x08;
        break;
      case w + 0x08:
        r[9] = 0x80070000;
        r[8] = rt::read8(cpu, r[4] + 0x618);
        r[9] -= 0x52F0;
        r[10] = rt::read32(cpu, r[9] + 0x750);
        r[8] *= 12;
        r[9] += 0x754;
        // Treats the word at 0x8006B460 as a branch and sign-extends its low 26 bits into a
        // displacement: 0x4BFFFFF0 gives 0xFFFFFFF0, or -16.
        r[10] = ppc::srawi(regs, r[10] << 6, 6);
        r[9] += r[10];
        r[9] += r[8];
        // r9 started from the word after the branch, so the count lies 13 + 12 * port bytes past
        // the branch's target: 37 bytes for a port byte of 2.
        r[9] = rt::read8(cpu, r[9] + 9);
        cmplw0(regs, r[9], 1);
        v.pc = r[9] <= 1 ? w + 0x44 : w + 0x3C;
        break;
      case w + 0x3C:
        set_cr(regs, 0, kEq, true);
        v.pc = w + 0x40;
        break;
      case w + 0x40: v.pc = w + 0x4C; break;
      case w + 0x44:
        // Needed because the compare with 1 reuses cr0: a count of exactly 1 leaves eq set, which
        // kSite + 4 would take as a pass.
        set_cr(regs, 0, kEq, false);
        v.pc = w + 0x4C;
        break;
      case w + 0x4C: v.pc = kSite + 4; break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kQuickPush)};

}  // namespace

namespace rows {
const PatchedFunction ftCo_8009A080{"ftCo_8009A080", kSites, patched::ftCo_8009A080, at::ftCo_8009A080};
}  // namespace rows

}  // namespace korv::game::patched
