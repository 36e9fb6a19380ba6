// The damage-fall interrupt check under the replay's wiggle-timing insert:
// a wiggle counts on the frame the stick leaves the neutral zone, or on the
// next one after a fast raw stick movement (the input proc's stick
// history), and the data file's window no longer matters.
#include <cmath>

#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/guest_calls.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 ftCo_AttackAir_CheckItemThrowInput = 0x8008CD68;
constexpr u32 ftCo_DamageFall_IASA = 0x80090828;
constexpr u32 ftCo_80095328 = 0x80095328;
constexpr u32 ftCo_SpecialAir_CheckInput = 0x8009665C;
constexpr u32 ftCo_800C3B10 = 0x800C3B10;
constexpr u32 ftCo_800C5240 = 0x800C5240;
constexpr u32 ftCo_800C5CD4 = 0x800C5CD4;
constexpr u32 ftCo_800C5DDC = 0x800C5DDC;
constexpr u32 ftCo_800CB870 = 0x800CB870;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftCo_800D705C = 0x800D705C;
constexpr u32 ftCo_800D7100 = 0x800D7100;
}  // namespace at

constexpr u32 self = at::ftCo_DamageFall_IASA;
constexpr u32 kSite = 0x800908F4;
constexpr u32 kOwnWord = 0x7C030000;  // cmpw r3, r0
constexpr u32 kCodeWords = 38;
// DamageFallWiggleTiming: 37 words before the branch back.
constexpr CodeWord kWiggleTiming[] = {
    {0x00, 0x2C030001}, {0x04, 0x4082008C}, {0x08, 0xC19F0628}, {0x0C, 0x3D406000}, {0x10, 0xFD806210},
    {0x14, 0xFC0C0000}, {0x18, 0x40800074}, {0x1C, 0x3D008007}, {0x20, 0x895F0618}, {0x24, 0x3908AD10},
    {0x28, 0x85280750}, {0x2C, 0x55293032}, {0x30, 0x7D293670}, {0x34, 0x39290004}, {0x38, 0x7D294214},
    {0x3C, 0x1D0A000C}, {0x40, 0x1D4A0006}, {0x44, 0x7D094214}, {0x48, 0x89080008}, {0x4C, 0x7CEA4214},
    {0x50, 0x3908FFFE}, {0x54, 0x550807BE}, {0x58, 0x54E7083C}, {0x5C, 0x7D4A4214}, {0x60, 0x7CE938AE},
    {0x64, 0x554A083C}, {0x68, 0x7D2950AE}, {0x6C, 0x7CE70774}, {0x70, 0x3D406000}, {0x74, 0x7D290774},
    {0x78, 0x7D293850}, {0x7C, 0x7D2949D6}, {0x80, 0x2C0915F9}, {0x84, 0x40810008}, {0x88, 0x3D408000},
    {0x8C, 0x7D580120}, {0x90, 0x60000000},
};
constexpr VariantForm kForm{"ftCo_DamageFall_IASA", self, 276, {{{kSite, kCodeWords}}}, 1};

// A check with r3 = the GObj: whether it took the fighter out of the fall.
template <u32 Target>
bool takes_over(Cpu& cpu) {
  // Each check returns its answer in r3, so the GObj is loaded again from r30 before every call.
  auto& r = cpu.regs.gpr;
  r[3] = r[30];
  if constexpr (Target == at::ftCo_80095328) r[4] = 0;
  call_guest_at_bl<self, Target>(cpu);
  cmpw0(cpu.regs, r[3], 0);
  return r[3] != 0;
}

// The checks before the wiggle test: the first to take over ends the call
// (true), the state check skips them and the wiggle (the closing checks).
enum class Before { ended, closing, wiggle };
// The order of the checks matters, since the first one that takes over stops the rest. On wiggle
// it leaves the byte at +0x670 in r3, the data file's window in r0 and the stick threshold in f0,
// and the site's code works with these.
Before before_wiggle(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  if (takes_over<at::ftCo_800C5240>(cpu)) return Before::closing;
  if (takes_over<at::ftCo_SpecialAir_CheckInput>(cpu) || takes_over<at::ftCo_80095328>(cpu) ||
      takes_over<at::ftCo_800D7100>(cpu) || takes_over<at::ftCo_800C3B10>(cpu) ||
      takes_over<at::ftCo_AttackAir_CheckItemThrowInput>(cpu) || takes_over<at::ftCo_800D705C>(cpu) ||
      takes_over<at::ftCo_800CB870>(cpu))
    return Before::ended;
  r[3] = rt::read32(cpu, r[13] - 0x514C);
  lfs(cpu, 1, r[31] + 0x620);
  regs.fpr[1].ps0 = std::fabs(regs.fpr[1].ps0);
  lfs(cpu, 0, r[3] + 0x210);
  fcmp(cpu, 0, 1, 0);
  // Joins greater and equal into one bit, so a stick exactly at the threshold counts as a wiggle
  // candidate. An unordered comparison sets neither and goes to the closing checks.
  cror0(regs, kEq, kGt, kEq);
  if (!cr(regs, 0, kEq)) return Before::closing;
  r[0] = rt::read32(cpu, r[3] + 0x214);
  r[3] = rt::read8(cpu, r[31] + 0x670);
  return Before::wiggle;
}

void closing_checks(Cpu& cpu) {
  // The second check runs only if the first did not take over. Its answer is dropped because
  // nothing follows it.
  if (!takes_over<at::ftCo_800C5DDC>(cpu)) takes_over<at::ftCo_800C5CD4>(cpu);
}

void ftCo_DamageFall_IASA(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  constexpr u32 w = window(0);
  constexpr u32 kEnd = 0x80090920;
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, 24);
        save_gpr(cpu, 31, 20);
        save_gpr(cpu, 30, 16);
        r[30] = r[3];
        r[31] = rt::read32(cpu, r[3] + 0x2C);
        switch (before_wiggle(cpu)) {
          // The check that took over has already changed the fighter's state, so only the epilogue
          // may run.
          case Before::ended: v.pc = kEnd; break;
          case Before::closing:
            closing_checks(cpu);
            v.pc = kEnd;
            break;
          case Before::wiggle: v.pc = kSite; break;
        }
        break;
      case kSite:
        if (v.inserted(0, kOwnWord)) break;
        cmpw0(regs, r[3], r[0]);
        v.pc = kSite + 4;
        break;
      case kSite + 4:
        // CR0 alone decides here. The own compare sets it from the window; the inserted code sets
        // it by its own rule and ends up in the same test.
        if (cr(regs, 0, kLt)) {
          r[3] = r[30];
          call_guest_at_bl<self, at::ftCo_Fall_Enter>(cpu);
        } else {
          closing_checks(cpu);
        }
        v.pc = kEnd;
        break;
      case kEnd:
        restore_gpr(cpu, 0, 28);
        restore_gpr(cpu, 31, 20);
        restore_gpr(cpu, 30, 16);
        r[1] += 24;
        regs.lr = r[0];
        return v.own_return();
      // For values other than 1 this compare is itself the result: 0 is less than 1 and starts the
      // fall, while 2 or more leaves less clear and goes to the closing checks. The window in r0
      // is not used.
      case w + 0x00:
        cmpw0(regs, r[3], 1);
        v.pc = r[3] != 1 ? w + 0x90 : w + 0x08;
        break;
      // f0 still holds the threshold loaded in before_wiggle. If the absolute value at +0x628 is
      // not below it, r10 stays 0x60000000 and the wiggle does not count.
      case w + 0x08:
        lfs(cpu, 12, r[31] + 0x628);
        r[10] = 0x60000000;
        f[12].ps0 = std::fabs(f[12].ps0);
        fcmp(cpu, 0, 12, 0);
        v.pc = cr(regs, 0, kLt) ? w + 0x1C : w + 0x8C;
        break;
      case w + 0x1C:
        read_raw_stick_pair(cpu, r[31]);
        // Set again because the raw stick read uses r10 itself.
        r[10] = 0x60000000;
        r[9] = r[7] - r[9];
        // Squaring drops the sign, so both directions count. The limit 5625 is 75 * 75: a
        // difference of 75 is not enough, while 76 or -76 gives 5776 and passes.
        r[9] *= r[9];
        cmpw0(regs, r[9], 5625);
        if (i32(r[9]) > 5625) r[10] = 0x80000000;
        v.pc = w + 0x8C;
        break;
      case w + 0x8C:
        // The top four bits of r10 become CR0 in the order less, greater, equal, overflow.
        // 0x80000000 sets less, which starts the fall; 0x60000000 sets greater and equal, which
        // does not.
        mtcrf_field(regs, 0, r[10]);
        v.pc = w + 0x90;
        break;
      case w + 0x90: v.pc = kSite + 4; break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kWiggleTiming)};

}  // namespace

namespace rows {
const PatchedFunction ftCo_DamageFall_IASA{"ftCo_DamageFall_IASA", kSites, patched::ftCo_DamageFall_IASA, self};
}  // namespace rows

}  // namespace korv::game::patched
