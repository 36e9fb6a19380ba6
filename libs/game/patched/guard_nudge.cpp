// The guard hitlag nudge under the playback code: once the tilt counter has
// passed its frame limit, a fast raw stick movement (the stick-history table
// of the input proc's insert) still nudges the fighter along its floor.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 ftCo_80093240 = 0x80093240;
}  // namespace at

// The size is in bytes: 156 is 39 instructions, so the function ends just before 0x800932DC.
constexpr u32 kSize = 156;
constexpr u32 kSite = 0x80093294;
constexpr u32 kOwnWord = 0x7C030000;  // cmpw r3, r0
// One more than the 39 words of kHistoryNudge, because the count also covers the branch back to
// the instruction after the site.
constexpr u32 kCodeWords = 40;

// The nudge by the raw stick history: the 39 words before the branch back.
constexpr CodeWord kHistoryNudge[] = {
    {0x00, 0x7C030000}, {0x04, 0x41800094}, {0x08, 0x89240673}, {0x0C, 0x3CC06000}, {0x10, 0x28090001},
    {0x14, 0x41810080}, {0x18, 0xC1840628}, {0x1C, 0xC00504B0}, {0x20, 0xFC0C0000}, {0x24, 0x40800070},
    {0x28, 0x3D008007}, {0x2C, 0x89440618}, {0x30, 0x3908AD10}, {0x34, 0x85280750}, {0x38, 0x55293032},
    {0x3C, 0x7D293670}, {0x40, 0x39290004}, {0x44, 0x7D294214}, {0x48, 0x1D0A000C}, {0x4C, 0x1D4A0006},
    {0x50, 0x7D094214}, {0x54, 0x89080008}, {0x58, 0x7CEA4214}, {0x5C, 0x3908FFFE}, {0x60, 0x550807BE},
    {0x64, 0x54E7083C}, {0x68, 0x7D4A4214}, {0x6C, 0x7CE938AE}, {0x70, 0x554A083C}, {0x74, 0x7D2950AE},
    {0x78, 0x7CE70774}, {0x7C, 0x7D290774}, {0x80, 0x7D293850}, {0x84, 0x7D2949D6}, {0x88, 0x2C090F04},
    {0x8C, 0x40810008}, {0x90, 0x3CC08000}, {0x94, 0x7CD80120}, {0x98, 0x60000000},
};

constexpr VariantForm kForm{"ftCo_80093240", at::ftCo_80093240, kSize, {{{kSite, kCodeWords}}}, 1};

// Each case is one basic block named by its guest address, and v.pc carries control between them.
// The stick tests come first and return early; both the plain comparison at kSite and the inserted
// code then deliver their verdict in the LT bit of cr0, which decides whether the push at
// 0x8009329C runs.
void ftCo_80093240(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  constexpr u32 w = window(0);
  for (;;) {
    switch (v.pc) {
      case 0x80093240:
        r[4] = rt::read32(cpu, r[3] + 0x2C);
        r[0] = rt::read8(cpu, r[4] + 0x221A);
        // Rotating left by 27 and keeping the last bit extracts mask 0x20 of the byte. When it is
        // clear the fighter is left untouched.
        r[0] = ppc::record(regs, ppc::rlwinm(r[0], 27, 31, 31));
        if (r[0] == 0) return v.own_return();
        v.pc = 0x80093250;
        break;
      case 0x80093250:
        r[0] = rt::read32(cpu, r[4] + 0xE0);
        cmpw0(regs, r[0], 0);
        if (r[0] != 0) return v.own_return();
        v.pc = 0x8009325C;
        break;
      case 0x8009325C:
        // f1 becomes the magnitude for the threshold test, while f2 keeps the sign because the
        // push needs the direction.
        lfs(cpu, 2, r[4] + 0x620);
        lfs(cpu, 0, r[2] - 0x74A8);
        fcmp(cpu, 0, 2, 0);
        v.pc = cr(regs, 0, kLt) ? 0x8009326C : 0x80093274;
        break;
      case 0x8009326C:
        f[1].ps0 = -f[2].ps0;
        v.pc = 0x80093278;
        break;
      case 0x80093274:
        f[1].ps0 = f[2].ps0;
        v.pc = 0x80093278;
        break;
      case 0x80093278:
        r[5] = rt::read32(cpu, r[13] - 0x514C);
        lfs(cpu, 0, r[5] + 0x4B0);
        fcmp(cpu, 0, 1, 0);
        // Folding GT into EQ turns the test into "at least the threshold". An unordered comparison
        // sets neither bit, so it returns.
        cror0(regs, kEq, kGt, kEq);
        if (!cr(regs, 0, kEq)) return v.own_return();
        v.pc = 0x8009328C;
        break;
      case 0x8009328C:
        r[3] = rt::read8(cpu, r[4] + 0x670);
        r[0] = rt::read32(cpu, r[5] + 0x4B4);
        v.pc = kSite;
        break;
      case kSite:
        if (v.inserted(0, kOwnWord)) break;
        cmpw0(regs, r[3], r[0]);
        v.pc = kSite + 4;
        break;
      case kSite + 4:
        // Both routes meet here and only LT matters, so the inserted code must leave its answer in
        // that bit.
        if (!cr(regs, 0, kLt)) return v.own_return();
        v.pc = 0x8009329C;
        break;
      case 0x8009329C:
        lfs(cpu, 0, r[5] + 0x4B8);
        r[0] = 254;
        lfs(cpu, 3, r[5] + 0x4C0);
        // f2 ends as the signed stick value times two common factors. The position then moves by
        // (y, -x) of the vector at 0x844, at right angles to it: for vector (0, 1) and f2 = 3,
        // 0xB0 gains 3 and 0xB4 is unchanged.
        set_fpr(regs, 2, ppc::fmuls(f[2].ps0, f[0].ps0));
        lfs(cpu, 1, r[4] + 0x848);
        lfs(cpu, 0, r[4] + 0xB0);
        set_fpr(regs, 2, ppc::fmuls(f[3].ps0, f[2].ps0));
        set_fpr(regs, 0, ppc::fmadds(f[1].ps0, f[2].ps0, f[0].ps0));
        stfs(cpu, 0, r[4] + 0xB0);
        lfs(cpu, 1, r[4] + 0x844);
        lfs(cpu, 0, r[4] + 0xB4);
        f[1].ps0 = -f[1].ps0;
        set_fpr(regs, 0, ppc::fmadds(f[1].ps0, f[2].ps0, f[0].ps0));
        stfs(cpu, 0, r[4] + 0xB4);
        // Storing 254 puts the counter past any smaller limit, so the ordinary comparison does not
        // grant the push again while it stays there.
        rt::write8(cpu, r[4] + 0x670, u8(r[0]));
        return v.own_return();
      case w + 0x00:
        // A counter still below its limit skips the history tests, with LT already set by this
        // comparison.
        cmpw0(regs, r[3], r[0]);
        v.pc = cr(regs, 0, kLt) ? w + 0x98 : w + 0x08;
        break;
      case w + 0x08:
        r[9] = rt::read8(cpu, r[4] + 0x673);
        // This is the refusing answer: its top four bits are GT and EQ without LT. It stays in r6
        // unless every later test passes.
        r[6] = 0x60000000;
        cmplw0(regs, r[9], 1);
        v.pc = r[9] > 1 ? w + 0x94 : w + 0x18;
        break;
      case w + 0x18:
        lfs(cpu, 12, r[4] + 0x628);
        lfs(cpu, 0, r[5] + 0x4B0);
        fcmp(cpu, 0, 12, 0);
        v.pc = cr(regs, 0, kLt) ? w + 0x28 : w + 0x94;
        break;
      case w + 0x28: {
        read_raw_stick_pair(cpu, r[4]);
        // Squaring drops the direction of the movement. 0xF04 is 3844, or 62 squared, so a
        // difference of 62 is refused and 63 (3969) is accepted.
        r[9] = r[7] - r[9];
        r[9] *= r[9];
        cmpw0(regs, r[9], 0xF04);
        v.pc = i32(r[9]) <= 0xF04 ? w + 0x94 : w + 0x90;
        break;
      }
      case w + 0x90:
        r[6] = 0x80000000;
        v.pc = w + 0x94;
        break;
      case w + 0x94:
        // Only the top four bits of r6 reach cr0: 0x80000000 sets LT and lets the push run,
        // 0x60000000 makes kSite + 4 return.
        mtcrf_field(regs, 0, r[6]);
        v.pc = w + 0x98;
        break;
      case w + 0x98: v.pc = kSite + 4; break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kHistoryNudge)};

}  // namespace

namespace rows {
const PatchedFunction ftCo_80093240{"ftCo_80093240", kSites, patched::ftCo_80093240, at::ftCo_80093240};
}  // namespace rows

}  // namespace korv::game::patched
