// Two small playback patches: the CPU player's stick-influence commands,
// whose dead-zone path pushes two registers it never set (zeroed by the
// code), and the side-taunt entry, whose model-part toggles at a high debug
// level the code turns off by reading the debug level as 0.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/guest_calls.h"
#include "game/shared/square_root.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftData_80085FD4 = 0x80085FD4;
constexpr u32 ftCo_800AC5A0 = 0x800AC5A0;
constexpr u32 ftCo_800B463C = 0x800B463C;
constexpr u32 ftCo_800B46B8 = 0x800B46B8;
constexpr u32 ftCo_800DEBD0 = 0x800DEBD0;
constexpr u32 ftPv_SpecialN_800F5D04 = 0x800F5D04;
constexpr u32 ftQs_Init_8011B93C = 0x8011B93C;
constexpr u32 ftQr_Init_801395C8 = 0x801395C8;
}  // namespace at

// The stick influence.
constexpr u32 kStickSite = 0x800AC5B8;
constexpr u32 kStickOwn = 0x7C7D1B78;  // mr r29, r3
// The three listed words at 0x0, 0x4 and 0x8 plus the branch back to kStickSite + 4.
constexpr u32 kZeroStickWords = 4;
// The replaced mr r29, r3, then li r5, 0 and li r30, 0. The window(0) block below carries out the
// same three steps.
constexpr CodeWord kZeroStick[] = {{0x0, 0x7C7D1B78}, {0x4, 0x38A00000}, {0x8, 0x3BC00000}};
constexpr VariantForm kStickForm{"ftCo_800AC5A0", at::ftCo_800AC5A0, 564, {{{kStickSite, kZeroStickWords}}}, 1};

constexpr u32 self = at::ftCo_800AC5A0;
constexpr u32 kK0 = 0x804D87D8, kK1 = 0x804D8870, kK2 = 0x804D8874, kK3 = 0x804D8808, kK4 = 0x804D888C;
constexpr u32 kHalf = 0x804D8830, kThree = 0x804D88C0;

// K numbers the calls to this callee in code order, apart from the calls made through push_value.
// The object argument comes from guest r29, so r29 has to be set before the first push.
template <u32 K>
void push(Cpu& cpu, u32 command) {
  call_from<self, at::ftCo_800B463C, K>(cpu, {cpu.regs.gpr[29], command});
}
template <u32 K>
void push_value(Cpu& cpu, u32 command, u32 value) {
  call_from<self, at::ftCo_800B46B8, K>(cpu, {cpu.regs.gpr[29], command, value});
}

// X and Y of the stick: the vector turned a quarter, scaled and truncated
// through the frame's two conversion slots (r5 and r30).
void quarter_turn(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  // Expects x in f2, y in f3 and their length in f4. K3 / length scales both components, so f7 and
  // f8 keep the direction and get the length K3.
  lfs(cpu, 0, sda2_address(cpu, kK3));
  set_fpr(regs, 0, ppc::fdivs(f[0].ps0, f[4].ps0));
  set_fpr(regs, 7, ppc::fmuls(f[2].ps0, f[0].ps0));
  set_fpr(regs, 8, ppc::fmuls(f[3].ps0, f[0].ps0));
  lfs(cpu, 9, sda2_address(cpu, kK4));
  lfs(cpu, 1, sda2_address(cpu, kK0));
  // Which way the vector turns depends on whether x is above K0. With f7 = 3 and f8 = 4 the first
  // branch gives (-4, 3) times K4 and the other gives (4, -3) times K4, both at right angles to
  // the input.
  fcmp(cpu, 0, 2, 1);
  if (cr(regs, 0, kGt)) {
    f[10].ps0 = -f[8].ps0;
    set_fpr(regs, 10, ppc::fmuls(f[9].ps0, f[10].ps0));
    set_fpr(regs, 11, ppc::fmuls(f[9].ps0, f[7].ps0));
  } else {
    set_fpr(regs, 10, ppc::fmuls(f[9].ps0, f[8].ps0));
    f[11].ps0 = -f[7].ps0;
    set_fpr(regs, 11, ppc::fmuls(f[9].ps0, f[11].ps0));
  }
  // fctiwz truncates toward zero and leaves the integer in the low word of the double. Guest
  // memory is big-endian, so the 8 bytes stored at +16 hold it at +20, and those stored at +24
  // hold it at +28.
  f[10].ps0 = ppc::fctiwz(f[10].ps0);
  stfd(cpu, 10, r[1] + 16);
  r[5] = rt::read32(cpu, r[1] + 20);
  f[11].ps0 = ppc::fctiwz(f[11].ps0);
  stfd(cpu, 11, r[1] + 24);
  r[30] = rt::read32(cpu, r[1] + 28);
}

// Everything after the site: the influence of the vector at +0x8C for a
// fighter in hitstun (bit 0x10 of +0x221A), else only the copy and the end.
void stick_influence(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  r[31] = r[29] + 0x1A88;
  r[0] = ppc::record(regs, rt::read8(cpu, r[29] + 0x221A) & 0x10);
  if (r[0] == 0) {
    r[0] = rt::read32(cpu, r[31] + 0x1C);
    rt::write32(cpu, r[31] + 0x18, r[0]);
    push<0>(cpu, 10);
    push<1>(cpu, 127);
    return;
  }
  r[4] = rt::read32(cpu, r[31] + 0x7C);
  r[0] = 120;
  // Quotient, product and difference give the remainder of the counter by 120: 250 gives 2, then
  // 240, then 10.
  r[3] = ppc::divw(r[4], r[0]);
  r[3] *= r[0];
  r[3] = r[4] - r[3];
  r[0] = rt::read32(cpu, r[31] + 0x10);
  r[0] *= 12;
  // The limit is 120 - 12 * n, n being the word at +0x10. With n = 9 the limit is 12 and
  // remainders 13 to 119 go on to the influence; with n = 0 it is 120, which no remainder exceeds,
  // so the stick is always centred.
  r[0] = ppc::subfc(regs, r[0], 120);
  cmpw0(regs, r[3], r[0]);
  if (!cr(regs, 0, kGt)) {
    push_value<0>(cpu, 0x80, 0);
    push_value<1>(cpu, 0x81, 0);
  } else {
    lfs(cpu, 2, r[29] + 0x8C);
    lfs(cpu, 3, r[29] + 0x90);
    set_fpr(regs, 0, ppc::fmuls(f[3].ps0, f[3].ps0));
    lfs(cpu, 1, sda2_address(cpu, kK0));
    set_fpr(regs, 4, ppc::fmadds(f[2].ps0, f[2].ps0, f[0].ps0));
    fcmp(cpu, 0, 4, 1);
    // f4 holds the squared length here. The root replaces it only above K0; otherwise the square
    // itself goes into the comparisons below.
    if (cr(regs, 0, kGt)) {
      lfd(cpu, 5, sda2_address(cpu, kHalf));
      lfd(cpu, 6, sda2_address(cpu, kThree));
      set_fpr(regs, 0, refine_sqrtf(f[4].ps0, 3, f[5].ps0, f[6].ps0));
      stfs(cpu, 0, r[1] + 12);
      lfs(cpu, 4, r[1] + 12);
    }
    lfs(cpu, 0, sda2_address(cpu, kK1));
    fcmp(cpu, 0, 4, 0);
    // The dead zone is the open band between K2 and K1. A length at or below K2 is not in it and
    // still takes the quarter turn.
    bool dead_zone = false;
    if (cr(regs, 0, kLt)) {
      lfs(cpu, 0, sda2_address(cpu, kK2));
      fcmp(cpu, 0, 4, 0);
      dead_zone = cr(regs, 0, kGt);
    }
    // In the dead zone r5 and r30 keep the zeros from the inserted words. r5 is a volatile
    // register, so a guest call placed between the site and the push of 0x80 could destroy its
    // zero.
    if (!dead_zone) quarter_turn(cpu);
    push_value<2>(cpu, 0x80, r[5]);
    push_value<3>(cpu, 0x81, r[30]);
  }
  r[0] = ppc::record(regs, rt::read8(cpu, r[31] + 0xFA) & 0x40);
  if (r[0] != 0) push<2>(cpu, 9);
  push_value<4>(cpu, 0x8E, 1);
  push<3>(cpu, 127);
}

void ftCo_800AC5A0(Cpu& cpu) {
  Variant v(cpu, kStickForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, 48);
        save_gpr(cpu, 31, 44);
        save_gpr(cpu, 30, 40);
        save_gpr(cpu, 29, 36);
        v.pc = kStickSite;
        break;
      // When inserted() returns true it has already chosen the next block, so the case only
      // breaks. Otherwise the site still holds its own instruction, which is carried out here.
      case kStickSite:
        if (v.inserted(0, kStickOwn)) break;
        r[29] = r[3];
        v.pc = kStickSite + 4;
        break;
      case window(0):
        r[29] = r[3];
        r[5] = 0;
        r[30] = 0;
        v.pc = kStickSite + 4;
        break;
      case kStickSite + 4:
        stick_influence(cpu);
        // The saved LR lies above this 48-byte frame, at 48 + 4 = 0x34, so it is read before r1
        // moves back up.
        restore_gpr(cpu, 0, 0x34);
        restore_gpr(cpu, 31, 44);
        restore_gpr(cpu, 30, 40);
        restore_gpr(cpu, 29, 36);
        r[1] += 48;
        regs.lr = r[0];
        return v.own_return();
      default: v.no_block();
    }
  }
}

// The side taunt.
constexpr u32 kDebugSite = 0x800DEBE8;
constexpr u32 kDebugLoad = 0x800D9368;  // lwz r0, DbLevel(r13)
constexpr u32 kNoDebug = 0x38000000;    // li r0, 0
constexpr VariantForm kTauntForm{"ftCo_800DEBD0", at::ftCo_800DEBD0, 292, {}, 0};
constexpr u32 taunt = at::ftCo_800DEBD0;

void ftCo_800DEBD0(Cpu& cpu) {
  Variant v(cpu, kTauntForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  enter_frame(cpu, 32);
  save_gpr(cpu, 31, 28);
  save_gpr(cpu, 30, 24);
  r[30] = r[3];
  // The own word's low half 0x9368, read as a signed offset, is -27800. With the code's word in
  // place the level is 0, so the test for 3 or more below fails.
  r[0] = v.written(kDebugSite, kDebugLoad, kNoDebug) ? 0 : rt::read32(cpu, r[13] - 27800);
  r[31] = rt::read32(cpu, r[30] + 0x2C);
  // Reloads the kind into r0 and sets CR0 on each use, because the calls between the tests may
  // change both.
  const auto kind_is = [&](u32 kind) {
    r[0] = rt::read32(cpu, r[31] + 4);
    cmpw0(regs, r[0], kind);
    return r[0] == kind;
  };
  cmpw0(regs, r[0], 3);
  if (i32(r[0]) >= 3) {
    if (kind_is(9)) call_from<taunt, at::ftQs_Init_8011B93C>(cpu, {r[30]});
    if (kind_is(19)) call_from<taunt, at::ftQr_Init_801395C8>(cpu, {r[30]});
  }
  if (kind_is(4)) call_from<taunt, at::ftPv_SpecialN_800F5D04>(cpu, {r[30], 1});
  // Finds the 32-byte table entry for state 265. If the count at +0x18 is above 265 the entry is
  // in the table at +0x1C; otherwise it is in the one at +0x20, indexed from the count. A count of
  // 260 gives entry 5, 160 bytes in.
  r[0] = rt::read32(cpu, r[31] + 0x18);
  cmpw0(regs, r[0], 265);
  if (i32(r[0]) > 265) {
    r[3] = rt::read32(cpu, r[31] + 0x1C) + 265 * 32;
  } else {
    r[3] = rt::read32(cpu, r[31] + 0x20);
    r[0] = ppc::subfc(regs, r[0], 265) << 5;
    r[3] += r[0];
  }
  r[0] = rt::read8(cpu, r[31] + 0x2218) & ~0x80u;
  rt::write8(cpu, r[31] + 0x2218, u8(r[0]));
  r[4] = 264;
  lfs(cpu, 1, r[31] + 0x2C);
  lfs(cpu, 0, sda2_address(cpu, 0x804D9124));
  fcmp(cpu, 0, 1, 0);
  // State 265 is considered only when the float at +0x2C equals the constant, and it is taken only
  // if the word at +8 of the looked-up result is not 0. In all other cases 264 stays.
  if (cr(regs, 0, kEq)) {
    r[5] = r[3];
    r[3] = r[31];
    r[4] = rt::read32(cpu, r[5]);
    call_from<taunt, at::ftData_80085FD4>(cpu);
    r[0] = rt::read32(cpu, r[3] + 8);
    // r4 carried an argument into the call, so the default has to be set again.
    r[4] = 264;
    cmpw0(regs, r[0], 0);
    if (r[0] != 0) r[4] = 265;
  }
  r[3] = r[30];
  r[5] = 0;
  r[6] = 0;
  lfs(cpu, 1, sda2_address(cpu, 0x804D9128));
  lfs(cpu, 2, sda2_address(cpu, 0x804D9118));
  regs.fpr[3].ps0 = regs.fpr[1].ps0;
  call_from<taunt, at::Fighter_ChangeMotionState>(cpu);
  restore_gpr(cpu, 0, 0x24);
  restore_gpr(cpu, 31, 28);
  restore_gpr(cpu, 30, 24);
  r[1] += 32;
  regs.lr = r[0];
  v.own_return();
}

constexpr PatchSite kStickSites[] = {insert_site(kStickSite, kZeroStickWords, kZeroStick)};
constexpr PatchSite kTauntSites[] = {write_site(kDebugSite, kNoDebug)};

}  // namespace

namespace rows {
const PatchedFunction ftCo_800AC5A0{"ftCo_800AC5A0", kStickSites, patched::ftCo_800AC5A0, at::ftCo_800AC5A0};
const PatchedFunction ftCo_800DEBD0{"ftCo_800DEBD0", kTauntSites, patched::ftCo_800DEBD0, at::ftCo_800DEBD0};
}  // namespace rows

}  // namespace korv::game::patched
