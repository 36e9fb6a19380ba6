// The small routines that the playback codes place in low memory, where the
// game keeps no function: each is wholly the injected code of one insert at
// its own address.
#include "game/patched/rows.h"
#include "game/patched/stub_frame.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
// Less than a body's length separates these five addresses: 0x8000569C and 0x800056A0 leave one
// word between them. So each address holds only an entry, and the body behind it is reached
// through window 0.
constexpr u32 stub_800055F8 = 0x800055F8;
constexpr u32 stub_80005604 = 0x80005604;
constexpr u32 stub_8000569C = 0x8000569C;
constexpr u32 stub_800056A0 = 0x800056A0;
constexpr u32 stub_800056A8 = 0x800056A8;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 ftMapping_list = 0x803BCDE0;
constexpr u32 lbl_803BB3C0 = 0x803BB3C0;
// Named as an s32 array, but read below as single bytes in rows of three.
constexpr u32 s32_arr_803BB6B0 = 0x803BB6B0;
constexpr u32 lbl_804337C4 = 0x804337C4;
constexpr u32 state_machine = 0x80479D30;
}  // namespace at

// The site doubles as the function's address, and 4 is one word, the room a stub has there. The
// closing 1 counts the windows, so window(0) is the stub's whole body.
constexpr VariantForm stub_form(const char* name, u32 site, u32 words) { return {name, site, 4, {{{site, words}}}, 1}; }

// Common/GetIsFollower: whether a fighter is the follower of a pair whose
// kind keeps no follower entry of its own.
constexpr CodeWord kGetIsFollowerWords[] = {
    {0x0, 0x7C0802A6},  {0x4, 0x90010004},  {0x8, 0x9421FF20},  {0xC, 0xBE8100B0},  {0x10, 0x7C7E1B78},
    {0x14, 0x3BE00000}, {0x18, 0x887E221F}, {0x1C, 0x5460EFFF}, {0x20, 0x41820038}, {0x24, 0x887E000C},
    {0x28, 0x3D808003}, {0x2C, 0x618C2330}, {0x30, 0x7D8903A6}, {0x34, 0x4E800421}, {0x38, 0x3C80803B},
    {0x3C, 0x6084CDE0}, {0x40, 0x1C030003}, {0x44, 0x7C640214}, {0x48, 0x88030002}, {0x4C, 0x2C000000},
    {0x50, 0x40820008}, {0x54, 0x3BE00001}, {0x58, 0x7FE3FB78}, {0x5C, 0xBA8100B0}, {0x60, 0x800100E4},
    {0x64, 0x382100E0}, {0x68, 0x7C0803A6}, {0x6C, 0x4E800020}};
// The list holds 28 words, offsets 0x0 to 0x6C, while the count given is 30; the site here and the
// form below carry the same count.
constexpr PatchSite kGetIsFollowerSites[] = {insert_site(at::stub_800055F8, 30, kGetIsFollowerWords)};
constexpr VariantForm kGetIsFollower = stub_form("stub_800055F8", at::stub_800055F8, 30);
void stub_800055F8(Cpu& cpu) {
  Variant v(cpu, kGetIsFollower);
  auto& r = cpu.regs.gpr;
  for (;;) {
    switch (v.pc) {
      case at::stub_800055F8: v.enter_code(0); break;
      // r3 comes in as the fighter. It moves to r30, and the answer, 0 unless both tests pass, is
      // kept in r31, because a call may overwrite r3 but preserves r30 and r31 by the calling
      // convention.
      case window(0) + 0x0:
        open_stub_frame(cpu);
        r[30] = r[3];
        r[31] = 0;
        r[3] = rt::read8(cpu, r[30] + 0x221F);
        // Rotating left by 29 brings bit 0x08 of the byte down to bit 0 and masks off the rest:
        // 0x08 gives 1, 0x07 gives 0. With the bit clear the answer stays 0 and neither the call
        // nor the table is reached.
        r[0] = ppc::record(cpu.regs, ppc::rlwinm(r[3], 29, 31, 31));
        v.pc = r[0] == 0 ? window(0) + 0x58 : window(0) + 0x24;
        break;
      case window(0) + 0x24:
        r[3] = rt::read8(cpu, r[30] + 0xC);
        v.call_absolute(at::Player_GetPlayerCharacter, 0, 0x38);
        break;
      case window(0) + 0x38:
        // Rows are three bytes long and the last byte decides: for kind 10 the read is at
        // 0x803BCDE0 + 30 + 2 = 0x803BCE00. A nonzero byte there leaves the answer at 0.
        r[4] = at::ftMapping_list;
        r[0] = r[3] * 3;
        r[3] = r[4] + r[0];
        r[0] = rt::read8(cpu, r[3] + 2);
        ppc::cmpw(cpu.regs, 0, r[0], 0);
        v.pc = r[0] != 0 ? window(0) + 0x58 : window(0) + 0x54;
        break;
      case window(0) + 0x54:
        r[31] = 1;
        v.pc = window(0) + 0x58;
        break;
      case window(0) + 0x58:
        // The answer has to leave r31 before the frame closes, because closing restores the
        // caller's r31 and lr.
        r[3] = r[31];
        close_stub_frame(cpu);
        if (v.exit_to(cpu.regs.lr)) return;
        break;
      default: v.no_block();
    }
  }
}

// Recording/ShouldRecord: whether the current scene is one that records.
constexpr CodeWord kShouldRecordWords[] = {
    {0x0, 0x3C608048},  {0x4, 0x80639D30},  {0x8, 0x5463443E},  {0xC, 0x2C030202},  {0x10, 0x41820034},
    {0x14, 0x2C030302}, {0x18, 0x4182002C}, {0x1C, 0x2C030208}, {0x20, 0x41820024}, {0x24, 0x2C03010F},
    {0x28, 0x4182001C}, {0x2C, 0x2C030120}, {0x30, 0x41820014}, {0x34, 0x2C03010E}, {0x38, 0x4182000C},
    {0x3C, 0x38600000}, {0x40, 0x4E800020}, {0x44, 0x38600001}, {0x48, 0x4E800020}};
constexpr PatchSite kShouldRecordSites[] = {insert_site(at::stub_80005604, 22, kShouldRecordWords)};
constexpr VariantForm kShouldRecord = stub_form("stub_80005604", at::stub_80005604, 22);
// The keys stand in the order of the compares in the words above. When none matches, condition
// field 0 is left as the compare with the last key set it, so that key's place matters.
constexpr u32 kRecordedScenes[] = {0x202, 0x302, 0x208, 0x10F, 0x120, 0x10E};
void stub_80005604(Cpu& cpu) {
  Variant v(cpu, kShouldRecord);
  auto& r = cpu.regs.gpr;
  for (;;) {
    switch (v.pc) {
      case at::stub_80005604: v.enter_code(0); break;
      case window(0) + 0x0: {
        // Rotating left by 8 and keeping 16 bits puts the word's last byte above its first:
        // 0x02000002 gives 0x0202 and 0x0E000001 gives 0x010E. The two middle bytes drop out.
        r[3] = ppc::rlwinm(rt::read32(cpu, at::state_machine), 8, 16, 31);
        // The answer 0 is the default and a match redirects to 0x44. The inner break ends the
        // search, the one after the loop ends the case.
        v.pc = window(0) + 0x3C;
        for (const u32 scene : kRecordedScenes) {
          ppc::cmpw(cpu.regs, 0, r[3], scene);
          if (r[3] == scene) {
            v.pc = window(0) + 0x44;
            break;
          }
        }
        break;
      }
      case window(0) + 0x3C:
        r[3] = 0;
        if (v.exit_to(cpu.regs.lr)) return;
        break;
      case window(0) + 0x44:
        r[3] = 1;
        if (v.exit_to(cpu.regs.lr)) return;
        break;
      default: v.no_block();
    }
  }
}

// Common/CompatibilityHooks/GetFighterNum: the number of fighter kinds, 33.
constexpr CodeWord kGetFighterNumWords[] = {{0x0, 0x38600021}, {0x4, 0x4E800020}};
constexpr PatchSite kGetFighterNumSites[] = {insert_site(at::stub_8000569C, 4, kGetFighterNumWords)};
constexpr VariantForm kGetFighterNum = stub_form("stub_8000569C", at::stub_8000569C, 4);
void stub_8000569C(Cpu& cpu) {
  Variant v(cpu, kGetFighterNum);
  for (;;) {
    switch (v.pc) {
      case at::stub_8000569C: v.enter_code(0); break;
      case window(0) + 0x0:
        // No frame is opened and no call made, so lr still holds the caller's return address at
        // the exit.
        cpu.regs.gpr[3] = 0x21;
        if (v.exit_to(cpu.regs.lr)) return;
        break;
      default: v.no_block();
    }
  }
}

// Common/CompatibilityHooks/GetSSMIndex: a sound bank of one of two tables.
constexpr CodeWord kGetSSMIndexWords[] = {{0x0, 0x2C030001},  {0x4, 0x40820018},  {0x8, 0x3C60803B},
                                          {0xC, 0x6063B6B0},  {0x10, 0x1C840003}, {0x14, 0x7C6320AE},
                                          {0x18, 0x4E800020}, {0x1C, 0x3C60803B}, {0x20, 0x6063B3C0},
                                          {0x24, 0x1C840010}, {0x28, 0x7C6320AE}, {0x2C, 0x4E800020}};
constexpr PatchSite kGetSSMIndexSites[] = {insert_site(at::stub_800056A0, 14, kGetSSMIndexWords)};
constexpr VariantForm kGetSSMIndex = stub_form("stub_800056A0", at::stub_800056A0, 14);
void stub_800056A0(Cpu& cpu) {
  Variant v(cpu, kGetSSMIndex);
  auto& r = cpu.regs.gpr;
  for (;;) {
    switch (v.pc) {
      case at::stub_800056A0: v.enter_code(0); break;
      case window(0) + 0x0:
        // r3 picks the table and r4 is the row. Exactly 1 takes the three-byte rows; 0 and every
        // other value take the sixteen-byte rows.
        ppc::cmpw(cpu.regs, 0, r[3], 1);
        v.pc = r[3] != 1 ? window(0) + 0x1C : window(0) + 0x8;
        break;
      case window(0) + 0x8:
        r[3] = at::s32_arr_803BB6B0;
        // Row 5 is read at 0x803BB6B0 + 15 = 0x803BB6BF.
        r[4] *= 3;
        r[3] = rt::read8(cpu, r[3] + r[4]);
        if (v.exit_to(cpu.regs.lr)) return;
        break;
      case window(0) + 0x1C:
        r[3] = at::lbl_803BB3C0;
        // Row 5 is read at 0x803BB3C0 + 80 = 0x803BB410, the first byte of its sixteen.
        r[4] *= 16;
        r[3] = rt::read8(cpu, r[3] + r[4]);
        if (v.exit_to(cpu.regs.lr)) return;
        break;
      default: v.no_block();
    }
  }
}

// Common/CompatibilityHooks/RequestSSMLoad: marks a sound bank to load.
constexpr CodeWord kRequestSSMLoadWords[] = {{0x0, 0x2C030037},  {0x4, 0x41820018},  {0x8, 0x3D808043},
                                             {0xC, 0x618C37C4},  {0x10, 0x38800001}, {0x14, 0x1C630004},
                                             {0x18, 0x7C8C192E}, {0x1C, 0x4E800020}};
constexpr PatchSite kRequestSSMLoadSites[] = {insert_site(at::stub_800056A8, 10, kRequestSSMLoadWords)};
constexpr VariantForm kRequestSSMLoad = stub_form("stub_800056A8", at::stub_800056A8, 10);
// Bank number 55 marks nothing: the stub returns without touching the flag words.
constexpr u32 kNoBank = 0x37;
void stub_800056A8(Cpu& cpu) {
  Variant v(cpu, kRequestSSMLoad);
  auto& r = cpu.regs.gpr;
  for (;;) {
    switch (v.pc) {
      case at::stub_800056A8: v.enter_code(0); break;
      case window(0) + 0x0:
        ppc::cmpw(cpu.regs, 0, r[3], kNoBank);
        v.pc = r[3] == kNoBank ? window(0) + 0x1C : window(0) + 0x8;
        break;
      case window(0) + 0x8:
        // The flags are whole words, one for each bank: bank 5 sets 0x804337C4 + 20 = 0x804337D8
        // to 1, and a repeated request leaves it at 1. r3 is scaled in place, so it no longer
        // holds the bank number on return.
        r[12] = at::lbl_804337C4;
        r[4] = 1;
        r[3] *= 4;
        rt::write32(cpu, r[12] + r[3], r[4]);
        v.pc = window(0) + 0x1C;
        break;
      case window(0) + 0x1C:
        if (v.exit_to(cpu.regs.lr)) return;
        break;
      default: v.no_block();
    }
  }
}

}  // namespace

namespace rows {
// The patched:: qualifier is needed: inside rows the bare name would mean the object being
// defined, not the routine of the same name.
const PatchedFunction stub_800055F8{"stub_800055F8", kGetIsFollowerSites, patched::stub_800055F8, at::stub_800055F8};
const PatchedFunction stub_80005604{"stub_80005604", kShouldRecordSites, patched::stub_80005604, at::stub_80005604};
const PatchedFunction stub_8000569C{"stub_8000569C", kGetFighterNumSites, patched::stub_8000569C, at::stub_8000569C};
const PatchedFunction stub_800056A0{"stub_800056A0", kGetSSMIndexSites, patched::stub_800056A0, at::stub_800056A0};
const PatchedFunction stub_800056A8{"stub_800056A8", kRequestSSMLoadSites, patched::stub_800056A8, at::stub_800056A8};
}  // namespace rows

}  // namespace korv::game::patched
