// The aerial landing under the recording code that notes in the fighter's
// L-cancel status (+0x25FF) whether the L-cancel input came within the
// window: 1 in time, 2 not.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 ftCo_LandingAir_EnterWithLag = 0x8008D5FC;
constexpr u32 ftCo_LandingAir_EnterWithMsidLag = 0x8008D708;
constexpr u32 ftCo_Landing_Enter_Basic = 0x800D5BF8;
}  // namespace at

constexpr u32 self = at::ftCo_LandingAir_EnterWithLag;
constexpr u32 kSite = 0x8008D698;
constexpr u32 kOwnWord = 0x7C050000;  // cmpw r5, r0
// Counts the nine words listed below plus the branch back.
constexpr u32 kCodeWords = 10;
constexpr CodeWord kGetLCancelStatus[] = {
    {0x00, 0x7C050000}, {0x04, 0x4080000C}, {0x08, 0x38E00001}, {0x0C, 0x48000008}, {0x10, 0x38E00002},
    {0x14, 0x8103002C}, {0x18, 0x98E825FF}, {0x1C, 0x7C050000}, {0x20, 0x60000000},
};
constexpr VariantForm kForm{"ftCo_LandingAir_EnterWithLag", self, 268, {{{kSite, kCodeWords}}}, 1};

constexpr u32 kFrame = 0x38;
constexpr u32 kEnter = 0x8008D6E4;                 // the landing entered, basic or with the lag
// The difference is negative and wraps as an unsigned value. Adding it to r2 wraps back, so the
// address comes out right.
constexpr u32 kIntBias = 0x804D84B8 - 0x804DF9E0;  // r2 relative
constexpr u32 kFirstAerial = 65, kAerials = 5, kLandingOffset = 5;
constexpr u32 kLags = 0x1F8, kScriptFlag = 0x2200, kState = 0x10, kPressAge = 0x67F, kLCancel = 0x25FF;
constexpr u32 kWindow = 0xE4, kDivisor = 0xE8;

// r3 keeps the GObj from entry until the landing call, r4 holds the landing state or -1 for a
// basic landing, and f1 holds the lag. Blocks in between, the inserted ones included, must leave
// r3 and r4 alone.
void ftCo_LandingAir_EnterWithLag(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  constexpr u32 w = window(0);
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, kFrame);
        r[4] = u32(-1);
        r[5] = rt::read32(cpu, r[3] + 0x2C);
        r[0] = rt::read32(cpu, r[5] + kScriptFlag);
        cmplw0(regs, r[0], 0);
        if (r[0] == 0) {
          v.pc = kEnter;
          break;
        }
        r[7] = rt::read32(cpu, r[5] + kState);
        r[6] = r[7] - kFirstAerial;
        cmplw0(regs, r[6], kAerials - 1);
        // The unsigned compare covers both ends: states 65 to 69 pass, while 64 wraps to a huge
        // number and fails. State 67 gives index 2, so the lag is read from +0x200 and the landing
        // state is 72.
        if (r[6] < kAerials) {
          r[6] = r[5] + (r[6] << 2);
          lfs(cpu, 1, r[6] + kLags);
          r[4] = r[7] + kLandingOffset;
        }
        cmpw0(regs, r[4], u32(-1));
        v.pc = r[4] == u32(-1) ? kEnter : 0x8008D68C;
        break;
      case 0x8008D68C:
        r[6] = rt::read32(cpu, r[13] - 0x514C);
        // This replaces the fighter pointer in r5 with the press age, which is why the inserted
        // code has to fetch the fighter again through r3.
        r[5] = rt::read8(cpu, r[5] + kPressAge);
        r[0] = rt::read32(cpu, r[6] + kWindow);
        v.pc = kSite;
        break;
      case kSite:
        if (v.inserted(0, kOwnWord)) break;
        cmpw0(regs, r[5], r[0]);
        v.pc = kSite + 4;
        break;
      // An age below the window shortens the lag. With a window of 7, an age of 6 is in time and 7
      // is not, and a late press keeps the full lag in f1.
      case kSite + 4: v.pc = cr(regs, 0, kLt) ? 0x8008D6A0 : kEnter; break;
      case 0x8008D6A0:
        // The lag divided, truncated, at least 1, and back to a float.
        lfs(cpu, 0, r[6] + kDivisor);
        // A lag of 15 with a divisor of 2 gives 7.5 and then 7. The truncated value is stored
        // twice, one copy being tested through r5 and the other converted through r0.
        set_fpr(regs, 0, ppc::fdivs(f[1].ps0, f[0].ps0));
        f[0].ps0 = ppc::fctiwz(f[0].ps0);
        stfd(cpu, 0, r[1] + 0x28);
        stfd(cpu, 0, r[1] + 0x30);
        r[5] = rt::read32(cpu, r[1] + 0x2C);
        r[0] = rt::read32(cpu, r[1] + 0x34);
        cmpw0(regs, r[5], 0);
        // Only an exact zero is raised to 1, so a lag of 1 halved to 0.5 still costs one frame.
        if (r[5] == 0) r[0] = 1;
        r[0] ^= 0x80000000;
        lfd(cpu, 0, r[2] + kIntBias);
        rt::write32(cpu, r[1] + 0x2C, r[0]);
        r[0] = 0x43300000;
        rt::write32(cpu, r[1] + 0x28, r[0]);
        lfd(cpu, 1, r[1] + 0x28);
        set_fpr(regs, 1, ppc::fsubs(f[1].ps0, f[0].ps0));
        v.pc = kEnter;
        break;
      case kEnter:
        cmpw0(regs, r[4], u32(-1));
        v.pc = r[4] == u32(-1) ? 0x8008D6F4 : 0x8008D6EC;
        break;
      case 0x8008D6EC:
        rt::call_guest(cpu, at::ftCo_LandingAir_EnterWithMsidLag, 0x8008D6F0);
        v.pc = 0x8008D6F8;
        break;
      case 0x8008D6F4:
        rt::call_guest(cpu, at::ftCo_Landing_Enter_Basic, 0x8008D6F8);
        v.pc = 0x8008D6F8;
        break;
      case 0x8008D6F8: leave_frame(cpu, kFrame); return v.own_return();
      // Reached only by the five aerial states with the script flag set. Other landings leave the
      // status byte as it was.
      case w + 0x00:
        cmpw0(regs, r[5], r[0]);
        v.pc = cr(regs, 0, kLt) ? w + 0x08 : w + 0x10;
        break;
      case w + 0x08:
        r[7] = 1;
        v.pc = w + 0x14;
        break;
      case w + 0x10:
        r[7] = 2;
        v.pc = w + 0x14;
        break;
      case w + 0x14:
        r[8] = rt::read32(cpu, r[3] + 0x2C);
        rt::write8(cpu, r[8] + kLCancel, u8(r[7]));
        // The displaced compare runs again on unchanged r5 and r0, because the block after the
        // site takes its branch from CR0.
        cmpw0(regs, r[5], r[0]);
        v.pc = kSite + 4;
        break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kGetLCancelStatus)};

}  // namespace

namespace rows {
const PatchedFunction ftCo_LandingAir_EnterWithLag{"ftCo_LandingAir_EnterWithLag", kSites,
                                                   patched::ftCo_LandingAir_EnterWithLag, self};
}  // namespace rows

}  // namespace korv::game::patched
