// The in-place dodge entry under the replay's platform stick-radius code:
// on a platform, a stick outside the radius-80 circle refuses the dodge by
// returning to the caller past its "dodge started" instructions. The two
// checks that call the entry take that return as their own stick test
// failing.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCo_80099794 = 0x80099794;
constexpr u32 ftCo_8009980C = 0x8009980C;
constexpr u32 ftCo_80099894 = 0x80099894;
constexpr u32 ftCo_800998EC = 0x800998EC;
constexpr u32 ftCo_80099954 = 0x80099954;
constexpr u32 ftCo_800DF8E8 = 0x800DF8E8;
}  // namespace at

constexpr u32 kSite = 0x800998A4;
constexpr u32 kOwnWord = 0x8083002C;  // lwz r4, 0x2C(r3)
// The words up to 0xC0, with the constants and scratch counted in, make 49; the branch back at
// 0xC4 is the fiftieth.
constexpr u32 kCodeWords = 50;
constexpr u32 kUmvari = 14;

// The platform stick-radius code: its instructions (the words at 0x04 to
// 0x14 are its constants and scratch).
constexpr CodeWord kStickRadius[] = {
    {0x00, 0x4800003D}, {0x18, 0xFC200A10}, {0x1C, 0xC0460004}, {0x20, 0xC0660008}, {0x24, 0xEC2118B8},
    {0x28, 0xFC20081E}, {0x2C, 0xD826000C}, {0x30, 0x80E60010}, {0x34, 0x38E70002}, {0x38, 0x4E800020},
    {0x3C, 0x8083002C}, {0x40, 0x7CC802A6}, {0x44, 0x80ADAEB4}, {0x48, 0xC004063C}, {0x4C, 0xC0250314},
    {0x50, 0xFC000840}, {0x54, 0x40810070}, {0x58, 0x88040670}, {0x5C, 0x80E50320}, {0x60, 0x7C003800},
    {0x64, 0x41800060}, {0x68, 0xC0240624}, {0x6C, 0xC0060000}, {0x70, 0xFC010040}, {0x74, 0x40810050},
    {0x78, 0x8004083C}, {0x7C, 0x2C00FFFF}, {0x80, 0x41820044}, {0x84, 0x80040840}, {0x88, 0x540005EF},
    {0x8C, 0x41820038}, {0x90, 0x4BFFFF89}, {0x94, 0x7C0739D6}, {0x98, 0xC0240620}, {0x9C, 0x4BFFFF7D},
    {0xA0, 0x7CE739D6}, {0xA4, 0x7C003A14}, {0xA8, 0x2C001900}, {0xAC, 0x40810018}, {0xB0, 0x80E1001C},
    {0xB4, 0x38210018}, {0xB8, 0x38E70008}, {0xBC, 0x7CE803A6}, {0xC0, 0x4E800020},
};

constexpr VariantForm kEntryForm{"ftCo_80099894", at::ftCo_80099894, 88, {{{kSite, kCodeWords}}}, 1};
// The two checks have no patch site of their own. They stand here because a refusal in the entry
// comes back to them at a different address.
constexpr VariantForm kCheckForm{"ftCo_80099794", at::ftCo_80099794, 120, {}, 0};
constexpr VariantForm kGuardCheckForm{"ftCo_8009980C", at::ftCo_8009980C, 136, {}, 0};

u32 common_data(Cpu& cpu) { return rt::read32(cpu, cpu.regs.gpr[13] - 0x514C); }

// The entry's call: the block after it, or the block a refusal jumped to.
u32 resumed(Cpu& cpu, u32 ret) {
  // A normal return continues at ret, while a refusal reports the address it jumped to.
  // Instructions are 4 bytes and aligned, hence the cleared low two bits.
  const rt::ResumePoint p = rt::call_guest_resumable(cpu, at::ftCo_80099894, ret);
  return p.jumped ? p.resume & ~3u : ret;
}

// The stick is pushed down (at or below the threshold) and its y counter
// is inside the frame window: r0 = 1, else 0 (r4: the y counter's value).
void stick_down(Cpu& cpu, u32 fp, u32 common) {
  // The caller has to load the stick's y into f1 and the threshold into f0 beforehand.
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  fcmp(cpu, 0, 1, 0);
  cror0(regs, kEq, kLt, kEq);
  // r0 is the answer, so it is cleared before the early return. r4 changes only when the stick is
  // down far enough.
  r[0] = 0;
  if (!cr(regs, 0, kEq)) return;
  r[4] = rt::read8(cpu, fp + 0x671);
  r[0] = rt::read32(cpu, common + 0x318);
  cmpw0(regs, r[4], r[0]);
  // The window is exclusive: with a limit of 4, counter values 0 to 3 pass and 4 fails.
  r[0] = cr(regs, 0, kLt) ? 1 : 0;
}

void ftCo_80099794(Cpu& cpu) {
  Variant v(cpu, kCheckForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  for (;;) {
    switch (v.pc) {
      case 0x80099794:
        enter_frame(cpu, 8);
        r[4] = rt::read32(cpu, r[3] + 0x2C);
        // Without the top bit of the word at +0x65C the stick is not looked at and the check
        // answers 0.
        r[0] = ppc::record(regs, rt::read32(cpu, r[4] + 0x65C) & 0x80000000);
        if (r[0] == 0) {
          v.pc = 0x800997F8;
          break;
        }
        r[5] = common_data(cpu);
        lfs(cpu, 1, r[4] + 0x624);
        lfs(cpu, 0, r[5] + 0x314);
        stick_down(cpu, r[4], r[5]);
        cmpw0(regs, r[0], 0);
        v.pc = r[0] == 0 ? 0x800997F8 : 0x800997EC;
        break;
      // A refusal resumes 8 bytes past the normal return, at 0x800997F0 + 8 = 0x800997F8, the
      // block that answers 0. It skips the two instructions that set r3 to 1 and branch.
      case 0x800997EC: v.pc = resumed(cpu, 0x800997F0); break;
      case 0x800997F0:
        r[3] = 1;
        v.pc = 0x800997FC;
        break;
      case 0x800997F8:
        r[3] = 0;
        v.pc = 0x800997FC;
        break;
      case 0x800997FC: leave_frame(cpu, 8); return v.own_return();
      default: v.no_block();
    }
  }
}

void ftCo_8009980C(Cpu& cpu) {
  Variant v(cpu, kGuardCheckForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  for (;;) {
    switch (v.pc) {
      case 0x8009980C:
        enter_frame(cpu, 0x18);
        save_gpr(cpu, 31, 0x14);
        // r3 is overwritten with the fighter data below, so the object is kept in r31 for the
        // entry's call.
        r[31] = r[3];
        r[5] = common_data(cpu);
        r[3] = rt::read32(cpu, r[3] + 0x2C);
        lfs(cpu, 0, r[5] + 0x314);
        lfs(cpu, 1, r[3] + 0x624);
        stick_down(cpu, r[3], r[5]);
        cmpw0(regs, r[0], 0);
        if (r[0] != 0) {
          v.pc = 0x8009986C;
          break;
        }
        // Asked only when the stick test failed; either of the two is enough to enter the dodge.
        rt::call_guest(cpu, at::ftCo_800DF8E8, 0x80099864);
        cmpw0(regs, r[3], 0);
        v.pc = r[3] == 0 ? 0x8009987C : 0x8009986C;
        break;
      case 0x8009986C:
        r[3] = r[31];
        // Here a refusal lands at 0x80099874 + 8 = 0x8009987C, again the block that answers 0.
        v.pc = resumed(cpu, 0x80099874);
        break;
      case 0x80099874:
        r[3] = 1;
        v.pc = 0x80099880;
        break;
      case 0x8009987C:
        r[3] = 0;
        v.pc = 0x80099880;
        break;
      case 0x80099880:
        restore_gpr(cpu, 0, 0x1C);
        restore_gpr(cpu, 31, 0x14);
        r[1] += 0x18;
        regs.lr = r[0];
        return v.own_return();
      default: v.no_block();
    }
  }
}

void ftCo_80099894(Cpu& cpu) {
  Variant v(cpu, kEntryForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  constexpr u32 w = window(0);
  // The inserted code's branch back. Each condition that does not hold leads here, and the dodge
  // then starts as usual.
  constexpr u32 kPass = w + 0xC4;
  for (;;) {
    switch (v.pc) {
      case 0x80099894:
        enter_frame(cpu, 0x18);
        save_gpr(cpu, 31, 0x14);
        v.pc = kSite;
        break;
      case kSite:
        if (v.inserted(0, kOwnWord)) break;
        r[4] = rt::read32(cpu, r[3] + 0x2C);
        v.pc = kSite + 4;
        break;
      case kSite + 4:
        // From here on the dodge is certain to start: the fighter's kind only picks which of two
        // functions starts it, and both ways join for the last call.
        r[0] = rt::read32(cpu, r[4] + 4);
        r[31] = r[4];
        cmpw0(regs, r[0], kUmvari);
        if (r[0] == kUmvari) {
          rt::call_guest(cpu, at::ftCo_80099954, 0x800998C0);
        } else {
          rt::call_guest(cpu, at::ftCo_800998EC, 0x800998C8);
        }
        r[3] = r[31];
        r[4] = 23;
        r[5] = 0;
        rt::call_guest(cpu, at::ftCommon_8007EBAC, 0x800998D8);
        restore_gpr(cpu, 0, 0x1C);
        restore_gpr(cpu, 31, 0x14);
        r[1] += 0x18;
        regs.lr = r[0];
        return v.own_return();
      // The branch and link jumps over the constants, and LR then holds their address at +0x04.
      // The block at 0x3C moves it to r6 before a later call overwrites LR.
      case w + 0x00: v.local_call(0, 0x04, 0x3C); break;
      // Subroutine of the inserted code: the stick value in f1 becomes an integer coordinate in
      // r7, using the constants at r6. It is called twice and returns through LR.
      case w + 0x18:
        r[7] = stick_coordinate(cpu, r[6]);
        if (v.exit_to(regs.lr)) return;
        break;
      case w + 0x3C:
        r[4] = rt::read32(cpu, r[3] + 0x2C);
        r[6] = regs.lr;
        r[5] = common_data(cpu);
        lfs(cpu, 0, r[4] + 0x63C);
        lfs(cpu, 1, r[5] + 0x314);
        fcmp(cpu, 0, 0, 1);
        v.pc = cr(regs, 0, kGt) ? w + 0x58 : kPass;
        break;
      // A counter still below the limit at +0x320 lets the dodge through; only a value equal to it
      // or above goes on to the further conditions.
      case w + 0x58:
        r[0] = rt::read8(cpu, r[4] + 0x670);
        r[7] = rt::read32(cpu, r[5] + 0x320);
        cmpw0(regs, r[0], r[7]);
        v.pc = cr(regs, 0, kLt) ? kPass : w + 0x68;
        break;
      case w + 0x68:
        lfs(cpu, 1, r[4] + 0x624);
        lfs(cpu, 0, r[6]);
        fcmp(cpu, 0, 1, 0);
        v.pc = cr(regs, 0, kGt) ? w + 0x78 : kPass;
        break;
      // The platform condition has two parts: the word at +0x83C is not -1, and bit 0x100 of the
      // word at +0x840 is set.
      case w + 0x78:
        r[0] = rt::read32(cpu, r[4] + 0x83C);
        cmpw0(regs, r[0], 0xFFFFFFFF);
        v.pc = r[0] == 0xFFFFFFFF ? kPass : w + 0x84;
        break;
      case w + 0x84:
        r[0] = ppc::record(regs, rt::read32(cpu, r[4] + 0x840) & 0x100);
        v.pc = r[0] == 0 ? kPass : w + 0x90;
        break;
      // f1 still holds the y value loaded in the block at 0x68, so the first conversion needs no
      // load of its own.
      case w + 0x90: v.local_call(0, 0x94, 0x18); break;
      case w + 0x94:
        // The first square moves to r0 because the second conversion writes r7 again.
        r[0] = r[7] * r[7];
        lfs(cpu, 1, r[4] + 0x620);
        v.local_call(0, 0xA0, 0x18);
        break;
      case w + 0xA0:
        r[7] *= r[7];
        r[0] += r[7];
        // 0x1900 is 6400, or 80 * 80, which spares a square root. Coordinates (48, 64) give
        // exactly 6400 and still dodge; (60, 54) give 6516 and are refused.
        cmpw0(regs, r[0], 0x1900);
        v.pc = i32(r[0]) <= 0x1900 ? kPass : w + 0xB0;
        break;
      // Takes over the epilogue's work: it reads the saved LR at 0x18 + 4, drops the frame and
      // returns 8 bytes further on. r31 needs no reload, because the entry changes it only after
      // the site.
      case w + 0xB0:
        r[7] = rt::read32(cpu, r[1] + 0x1C);
        r[1] += 0x18;
        r[7] += 8;
        regs.lr = r[7];
        if (v.exit_to(regs.lr)) return;
        break;
      case kPass: v.pc = kSite + 4; break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kEntrySites[] = {insert_site(kSite, kCodeWords, kStickRadius)};

}  // namespace

namespace rows {
const PatchedFunction ftCo_80099794{"ftCo_80099794", {}, patched::ftCo_80099794, at::ftCo_80099794};
const PatchedFunction ftCo_8009980C{"ftCo_8009980C", {}, patched::ftCo_8009980C, at::ftCo_8009980C};
const PatchedFunction ftCo_80099894{"ftCo_80099894", kEntrySites, patched::ftCo_80099894, at::ftCo_80099894};
}  // namespace rows

}  // namespace korv::game::patched
