// The arena stage's form cycle under the three playback codes: a flag byte
// carried by the first freezes the cycle, the second answers the wait for
// the form's file from the stage data files already registered, and the
// recording code reports each change of state or form.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/guest_calls.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 lbFile_80016580 = 0x80016580;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 mpLib_80057528 = 0x80057528;
constexpr u32 mpLib_800575B0 = 0x800575B0;
constexpr u32 mpLib_80058560 = 0x80058560;
constexpr u32 gm_8018841C = 0x8018841C;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 grDatFiles_801C6330 = 0x801C6330;
constexpr u32 grAnime_801C65B0 = 0x801C65B0;
constexpr u32 grAnime_801C7A04 = 0x801C7A04;
constexpr u32 grArdvale_801D10F8 = 0x801D10F8;
constexpr u32 grArdvale_801D2528 = 0x801D2528;
constexpr u32 grArdvale_801D4220 = 0x801D4220;
constexpr u32 grArdvale_801D42B8 = 0x801D42B8;
constexpr u32 grArdvale_801D435C = 0x801D435C;
constexpr u32 grArdvale_801D4548 = 0x801D4548;
constexpr u32 Stage_80225194 = 0x80225194;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
}  // namespace at

constexpr u32 self = at::grArdvale_801D4548;
// The sites by row order, and their windows: the report's code is window 0,
// the file wait's 1, the freeze's 2.
constexpr u32 kFreezeSite = 0x801D457C, kFileSite = 0x801D4760, kExit = 0x801D4FD8;
// The game's own words at the three sites. The first two are relative calls: 0x4BFB3EA1 goes back
// 0x4C160 bytes, and 0x801D457C - 0x4C160 is 0x8018841C, gm_8018841C; 0x4BFFFB59 goes back 0x4A8
// to grArdvale_801D42B8. The third is lmw r27, 0x84(r1), the reload of r27 to r31.
constexpr u32 kFreezeOwn = 0x4BFB3EA1, kFileOwn = 0x4BFFFB59, kExitOwn = 0xBB610084;
// These index the windows as kForm lists them, which is the reverse of the address order used by
// kSites.
constexpr u32 kReportK = 0, kFileK = 1, kFreezeK = 2;
// Offset 0x08 is left out because that word is data, read by the code at 0x2C, and not an
// instruction to match.
constexpr CodeWord kFreeze[] = {
    {0x00, 0x4800000C}, {0x04, 0x4E800021}, {0x0C, 0x3D808018}, {0x10, 0x618C841C},
    {0x14, 0x7D8903A6}, {0x18, 0x4E800421}, {0x1C, 0x2C030000}, {0x20, 0x40820010},
    {0x24, 0x4BFFFFE1}, {0x28, 0x7C6802A6}, {0x2C, 0x88630000}, {0x30, 0x60000000},
};
constexpr CodeWord kFileReady[] = {
    {0x00, 0x38600002}, {0x04, 0x3D80801C}, {0x08, 0x618C2BA4}, {0x0C, 0x7D8903A6}, {0x10, 0x4E800421},
    {0x14, 0x8063002C}, {0x18, 0x80630014}, {0x1C, 0x3D80801C}, {0x20, 0x618C6330}, {0x24, 0x7D8903A6},
    {0x28, 0x4E800421}, {0x2C, 0x80630000}, {0x30, 0x2C030000}, {0x34, 0x41820014}, {0x38, 0x80630000},
    {0x3C, 0x2C030000}, {0x40, 0x41820008}, {0x44, 0x38600001}, {0x48, 0x60000000},
};
// Offset 0x08 is left out here too: the code stores the last reported state and form there, so its
// value changes as the game runs.
constexpr CodeWord kReport[] = {
    {0x00, 0x4800000C}, {0x04, 0x4E800021}, {0x0C, 0x3D808000}, {0x10, 0x618C5604}, {0x14, 0x7D8903A6},
    {0x18, 0x4E800421}, {0x1C, 0x2C030000}, {0x20, 0x41820064}, {0x24, 0x4BFFFFE1}, {0x28, 0x7C6802A6},
    {0x2C, 0x808DB654}, {0x30, 0x2C04FFD9}, {0x34, 0x4082000C}, {0x38, 0x38800005}, {0x3C, 0x90830000},
    {0x40, 0x80830000}, {0x44, 0x80BF00DC}, {0x48, 0x7C042800}, {0x4C, 0x41820038}, {0x50, 0x90A30000},
    {0x54, 0x806DB64C}, {0x58, 0x81630000}, {0x5C, 0x818DB650}, {0x60, 0x7D6B6214}, {0x64, 0x38600041},
    {0x68, 0x986B0000}, {0x6C, 0x806DB654}, {0x70, 0x906B0001}, {0x74, 0x90AB0005}, {0x78, 0x818DB650},
    {0x7C, 0x398C0009}, {0x80, 0x918DB650}, {0x84, 0xBB610084}, {0x88, 0x60000000},
};
// The length 2736 is 0xAB0, which ends the function at 0x801D4FF8, eight instructions after kExit
// begins.
constexpr VariantForm kForm{"grArdvale_801D4548", self, 2736, {{{kExit, 36}, {kFileSite, 20}, {kFreezeSite, 14}}}, 3};

constexpr u32 kFrame = 0xB0;
constexpr u32 kStates = 0x803E16C0, kForms = 0x803B7F8C;
constexpr u32 kUnitData = 0x803E1248;                                      // r30
constexpr u32 kAssertFile = 0x144, kNoMapGObj = 0x39C, kDatFiles = 0x3D8;  // from the unit data
// Small-data offsets from r13 = 0x804DB6A0. They are negative and wrap as u32, and adding r13
// wraps them back: 0x804D4600 is r13 - 0x70A0.
constexpr u32 kBadForm = 0x804D4600 - 0x804DB6A0, kNoGround = 0x804D4614 - 0x804DB6A0;
constexpr u32 kJointFile = 0x804D45F0 - 0x804DB6A0, kJointExpression = 0x804D45F8 - 0x804DB6A0;
constexpr u32 kParams = 0x804D6978 - 0x804DB6A0;
constexpr u32 kFiveHundredths = 0x804DAF9C, kNinetyFive = 0x804DAF98, kMinusTen = 0x804DAF8C, kOne = 0x804DAF80;
constexpr u32 kZero = 0x804DAEF8, kBias = 0x804DAF18;
// Ground
constexpr u32 kSlot = 0xCC, kFormSlot = 0xD0, kCounter = 0xD8, kState = 0xDC, kFormField = 0xDE, kPrevious = 0xE0;
constexpr u32 kBefore = 0xE2, kCurrent = 0xE4, kIncoming = 0xE8;
constexpr u32 kScaleY = 0x30, kTranslationY = 0x3C;
constexpr u32 kNormalForm = 5;

// K tells apart several calls of one target within the function. The result is r3 as the callee
// leaves it.
template <u32 Target, u32 K = 0>
u32 call(Cpu& cpu) {
  call_guest_at_bl_or_last<self, Target, K>(cpu);
  return cpu.regs.gpr[3];
}
// Needs r30 to still hold kUnitData, so it suits rest and announce. shrink and grow put a joint in
// r30, and their asserts take both strings from r13 instead.
template <u32 K>
void unit_assert(Cpu& cpu, u32 line, u32 expression) {
  set_args(cpu, {cpu.regs.gpr[30] + kAssertFile, line, expression});
  call<at::__assert, K>(cpu);
}
u32 params(Cpu& cpu) { return rt::read32(cpu, cpu.regs.gpr[13] + kParams); }
void set_state(Cpu& cpu, u32 state) {
  cpu.regs.gpr[0] = state;
  rt::write16(cpu, cpu.regs.gpr[31] + kState, u16(state));
}
void set_counter(Cpu& cpu, u32 value) {
  cpu.regs.gpr[0] = value;
  rt::write32(cpu, cpu.regs.gpr[31] + kCounter, value);
}
// The halfword is sign-extended, as a stored 0xFFFF reads back as -1, so comparisons see a signed
// form.
u32 form(Cpu& cpu) { return u32(i32(i16(rt::read16(cpu, cpu.regs.gpr[31] + kFormField)))); }
void set_bit(Cpu& cpu, u32 at, u8 mask) {
  cpu.regs.gpr[0] = rt::read8(cpu, at) | mask;
  rt::write8(cpu, at, u8(cpu.regs.gpr[0]));
}

// The single in fpr `n` stored at `field` of joint `j`, the joint marked
// dirty: the J-th joint write (its asserts the function's 5 + 2J-th and the
// next, which cannot run).
template <u32 J>
void joint_write(Cpu& cpu, u32 j, u32 field, u32 n, u32 line) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  cmplw0(regs, j, 0);
  if (j == 0) {
    set_args(cpu, {r[13] + kJointFile, line, r[13] + kJointExpression});
    call<at::__assert, 5 + 2 * J>(cpu);
  }
  // The value is stored first, then the flags at +0x14 decide on the dirty call. Bit 0x02000000
  // ends it at once. Otherwise the call is skipped when 0x40 is set and 0x00800000 is clear: flags
  // 0x40 skip it, while 0 and 0x00800040 make it.
  stfs(cpu, n, j + field);
  r[0] = ppc::record(regs, rt::read32(cpu, j + 0x14) & 0x02000000);
  if (r[0] != 0) return;
  cmplw0(regs, j, 0);
  if (j == 0) return;
  r[0] = rt::read32(cpu, j + 0x14);
  r[3] = 0;
  r[4] = ppc::record(regs, r[0] & 0x00800000);
  if (r[4] == 0) {
    r[0] = ppc::record(regs, r[0] & 0x40);
    if (r[0] != 0) r[3] = 1;
  }
  cmpw0(regs, r[3], 0);
  if (r[3] != 0) return;
  r[3] = j;
  call<at::TUL_JObjSetMtxDirtySub, J>(cpu);
}

// fpr n = the signed word `v` as a single, through the frame at `slot` (the
// bias in f13, loaded again unless `again`).
void to_float(Cpu& cpu, u32 n, u32 v, u32 slot, bool again = false) {
  auto& r = cpu.regs.gpr;
  auto& f = cpu.regs.fpr;
  r[0] = v ^ 0x80000000;
  rt::write32(cpu, r[1] + slot + 4, r[0]);
  r[0] = 0x43300000;
  rt::write32(cpu, r[1] + slot, r[0]);
  lfd(cpu, n, r[1] + slot);
  if (!again) lfd(cpu, 13, sda2_address(cpu, kBias));
  set_fpr(cpu.regs, n, ppc::fsubs(f[n].ps0, f[13].ps0));
}
void constant(Cpu& cpu, u32 n, u32 address) { lfs(cpu, n, sda2_address(cpu, address)); }

// r28 = a random value between parameters a and b (the K-th and K+1-th
// draws).
template <u32 K>
void pick(Cpu& cpu, u32 a, u32 b) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  r[3] = params(cpu);
  r[27] = rt::read32(cpu, r[3] + a);
  r[28] = rt::read32(cpu, r[3] + b);
  cmpw0(regs, r[27], r[28]);
  if (i32(r[27]) < i32(r[28])) {
    r[3] = ppc::record(regs, r[28] - r[27]);
    if (r[3] != 0) call<at::TUL_Randi, K>(cpu);
    r[28] = r[27] + r[3];
    return;
  }
  cmpw0(regs, r[28], r[27]);
  if (i32(r[28]) >= i32(r[27])) return;
  r[3] = ppc::record(regs, r[27] - r[28]);
  if (r[3] != 0) call<at::TUL_Randi, K + 1>(cpu);
  r[28] += r[3];
}

// Rest: at the countdown's end the next form is picked and its file read.
void rest(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  r[3] = rt::read32(cpu, r[31] + kCounter);
  r[0] = r[3] - 1;
  cmpw0(regs, r[3], 0);
  rt::write32(cpu, r[31] + kCounter, r[0]);
  if (i32(r[3]) >= 0) return;
  r[0] = form(cpu);
  cmpw0(regs, r[0], kNormalForm);
  if (r[0] == kNormalForm) {
    r[4] = kForms;
    // The four table words are copied into the frame at 0x60 to 0x6F, two per round, and the draw
    // below indexes that copy.
    for (u32 k = 0; k < 4; k += 2) {
      r[3] = rt::read32(cpu, r[4] + 4 * k);
      r[0] = rt::read32(cpu, r[4] + 4 * k + 4);
      rt::write32(cpu, r[1] + 0x60 + 4 * k, r[3]);
      rt::write32(cpu, r[1] + 0x64 + 4 * k, r[0]);
    }
    r[28] = r[1] + 0x60;
    // A draw that matches the halfword at kBefore is repeated, so the loop ends only if the table
    // holds some other value. The test reads kBefore ahead of the shift further down.
    do {
      r[3] = 4;
      call<at::TUL_Randi, 0>(cpu);
      r[0] = r[3] << 2;
      r[3] = u32(i32(i16(rt::read16(cpu, r[31] + kBefore))));
      r[4] = rt::read32(cpu, r[28] + r[0]);
      cmpw0(regs, r[4], r[3]);
    } while (r[4] == r[3]);
  } else {
    r[4] = kNormalForm;
  }
  // The older halfword must be written first, or the old kPrevious would be lost. With form 5 and
  // previous 4, choosing 9 leaves form 9, previous 5 and before 4.
  for (const auto& [from, to] : {std::pair{kPrevious, kBefore}, std::pair{kFormField, kPrevious}}) {
    r[0] = rt::read16(cpu, r[31] + from);
    rt::write16(cpu, r[31] + to, u16(r[0]));
  }
  rt::write16(cpu, r[31] + kFormField, u16(r[4]));
  cmpw0(regs, r[4], kNormalForm);
  // The normal form asks for no file, so the cycle goes straight to state 2 and passes over state
  // 1, the file wait.
  if (r[4] == kNormalForm) return set_state(cpu, 2);
  // The form's file, by its index.
  bool known = false;
  // r29 ends as the position of the match: forms 3, 4, 9 and 6 give 0, 1, 2 and 3. An unmatched
  // form asserts and carries on with 3.
  r[29] = 0;
  for (const u32 candidate : {3u, 4u, 9u, 6u}) {
    cmpw0(regs, r[4], candidate);
    if (r[4] == candidate) {
      known = true;
      break;
    }
    ++r[29];
  }
  if (!known) {
    r[29] = 3;
    unit_assert<0>(cpu, 2628, r[13] + kBadForm);
  }
  r[3] = rt::read32(cpu, r[31] + kFormSlot);
  call<at::grAnime_801C65B0, 0>(cpu);
  r[0] = 0;
  rt::write32(cpu, r[31] + kFormSlot, 0);
  r[3] = 2;
  r[28] = call<at::Ground_GetMapGObj, 1>(cpu);
  ppc::record(regs, r[28]);
  if (r[28] == 0) unit_assert<1>(cpu, 2458, r[30] + kNoMapGObj);
  r[27] = rt::read32(cpu, r[28] + 0x2C);
  cmplw0(regs, r[27], 0);
  if (r[27] == 0) unit_assert<2>(cpu, 2459, r[13] + kNoGround);
  // The flag byte is marked before the file is requested. For form 9 the index 2 becomes offset 8,
  // so the first argument comes from 0x803E1248 + 0x3D8 + 8 = 0x803E1628.
  set_bit(cpu, r[27] + 0xC4, 0x40);
  r[28] = 1;
  r[0] = r[29] << 2;
  r[3] = rt::read32(cpu, r[30] + kDatFiles + r[0]);
  r[6] = at::grArdvale_801D4220;
  r[4] = rt::read32(cpu, r[27] + 0xCC);
  r[5] = r[27] + 0xC8;
  r[7] = 0;
  call<at::lbFile_80016580>(cpu);
  // State 1 is stored after the request has returned. The value waits in r28, which the guest call
  // must preserve.
  rt::write16(cpu, r[31] + kState, u16(r[28]));
}

// The announcement on the display object.
void announce(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  set_counter(cpu, 0);
  r[3] = 1;
  r[27] = call<at::Ground_GetMapGObj, 2>(cpu);
  cmplw0(regs, r[27], 0);
  if (r[27] != 0) {
    r[0] = form(cpu);
    bool known = false;
    for (const auto& [candidate, mode] : {std::pair{3u, 3u}, {4u, 4u}, {9u, 5u}, {6u, 6u}, {5u, 2u}}) {
      // The mode is set before the compare, so r29 holds the match's mode after the break: form 9
      // gives 5 and form 5 gives 2. With no match it stays at the last one, 2.
      r[29] = mode;
      cmpw0(regs, r[0], candidate);
      if (r[0] == candidate) {
        known = true;
        break;
      }
    }
    if (!known) unit_assert<3>(cpu, 2663, r[13] + kBadForm);
    set_args(cpu, {r[27], r[29], 0});
    call<at::grArdvale_801D2528>(cpu);
  }
  set_state(cpu, 3);
}

// Counts up from the 0 stored by announce and compares the old value with the limit at parameter
// offset 0x10. With a limit of 2 the passes seeing 0, 1 and 2 wait, and the one seeing 3 goes on
// to state 4. The counter is cleared again because shrink uses it for a wait of its own.
void wait_to_shrink(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  r[4] = rt::read32(cpu, r[31] + kCounter);
  r[3] = params(cpu);
  r[0] = r[4] + 1;
  rt::write32(cpu, r[31] + kCounter, r[0]);
  r[0] = rt::read32(cpu, r[3] + 0x10);
  cmpw0(regs, r[4], r[0]);
  if (i32(r[4]) <= i32(r[0])) return;
  r[3] = rt::read32(cpu, r[31] + kCurrent);
  r[28] = 0x70000;
  r[6] = rt::read32(cpu, r[3] + 0x2C);
  set_bit(cpu, r[6] + 0xC4, 0x40);
  set_state(cpu, 4);
  set_counter(cpu, 0);
  r[3] = r[28] + 0x5300;
  call<at::Ground_801C53EC, 0>(cpu);
  r[3] = r[28] + 0x5301;
  call<at::Ground_801C53EC, 1>(cpu);
}

// The map object shaken and the camera with it (the K-th pair of calls).
template <u32 K>
void shake(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  r[3] = r[28];
  call<at::grArdvale_801D435C, K>(cpu);
  set_args(cpu, {1, 0});
  call<at::Camera_RequestQuake, K>(cpu);
}

// Lowers the current model's Y scale by a fixed step each pass: f31 x kNinetyFive / the duration
// at parameter offset 0x14. The floor is f31 x kFiveHundredths, in f30. Once it is reached, the
// counter runs until its old value passes the limit at 0x18, and then the incoming model is made
// and state 5 set.
void shrink(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  r[3] = rt::read32(cpu, r[31] + kCurrent);
  r[27] = rt::read32(cpu, r[3] + 0x28);
  r[30] = r[27];
  cmplw0(regs, r[27], 0);
  if (r[27] == 0) {
    set_args(cpu, {r[13] + kJointFile, 888, r[13] + kJointExpression});
    // Assert 4 sits between the four of unit_assert, 0 to 3, and those of joint_write, which start
    // at 5. Adding an assert means renumbering to match.
    call<at::__assert, 4>(cpu);
  }
  r[3] = params(cpu);
  r[0] = rt::read32(cpu, r[3] + 0x14);
  to_float(cpu, 1, r[0], 0x70);
  constant(cpu, 0, kFiveHundredths);
  set_fpr(regs, 30, ppc::fmuls(f[0].ps0, f[31].ps0));
  constant(cpu, 0, kNinetyFive);
  set_fpr(regs, 0, ppc::fdivs(f[0].ps0, f[1].ps0));
  lfs(cpu, 2, r[27] + kScaleY);
  // fnmsubs gives f2 - f31 x f0, the present scale less one step.
  set_fpr(regs, 29, ppc::fnmsubs(f[31].ps0, f[0].ps0, f[2].ps0));
  fcmp(cpu, 0, 29, 30);
  // Still above the floor: the new scale is stored and the counter is not touched, so the wait
  // below starts from 0.
  if (cr(regs, 0, kGt)) {
    joint_write<0>(cpu, r[27], kScaleY, 29, 791);
    return shake<0>(cpu);
  }
  constant(cpu, 0, kFiveHundredths);
  joint_write<1>(cpu, r[27], kScaleY, 0, 791);
  r[4] = rt::read32(cpu, r[31] + kCounter);
  r[3] = params(cpu);
  r[0] = r[4] + 1;
  rt::write32(cpu, r[31] + kCounter, r[0]);
  r[0] = rt::read32(cpu, r[3] + 0x18);
  cmpw0(regs, r[4], r[0]);
  if (i32(r[4]) > i32(r[0])) {
    // The incoming form's model, flat and low.
    set_args(cpu, {rt::read32(cpu, r[31] + kCurrent), 0, 7});
    constant(cpu, 1, kZero);
    call<at::grAnime_801C7A04>(cpu);
    r[3] = form(cpu);
    // The new object is returned in r3 and kept in r29 as well, since the joint writes below may
    // call out and change r3 before it is stored as kIncoming.
    r[29] = call<at::grArdvale_801D10F8>(cpu);
    r[27] = rt::read32(cpu, r[3] + 0x28);
    joint_write<2>(cpu, r[27], kScaleY, 30, 791);
    constant(cpu, 0, kMinusTen);
    joint_write<3>(cpu, r[27], kTranslationY, 0, 947);
    rt::write32(cpu, r[31] + kIncoming, r[29]);
    set_counter(cpu, 0);
    set_state(cpu, 5);
    // settle passes the same two numbers, 85 and 111, to mpLib_800575B0 when the cycle is back at
    // the normal form.
    r[3] = 85;
    call<at::mpLib_80057528, 0>(cpu);
    r[3] = 111;
    call<at::mpLib_80057528, 1>(cpu);
  }
  shake<0>(cpu);
}

// fpr n = (-10 x f31) x (1 - num / den), the two words turned to singles.
void rising(Cpu& cpu, u32 n, u32 num, u32 den) {
  auto& f = cpu.regs.fpr;
  to_float(cpu, 1, num, 0x70);
  to_float(cpu, 2, den, 0x78, true);
  set_fpr(cpu.regs, 0, ppc::fdivs(f[1].ps0, f[2].ps0));
  constant(cpu, 3, kOne);
  set_fpr(cpu.regs, 0, ppc::fsubs(f[3].ps0, f[0].ps0));
  constant(cpu, 4, kMinusTen);
  set_fpr(cpu.regs, 4, ppc::fmuls(f[4].ps0, f[31].ps0));
  set_fpr(cpu.regs, n, ppc::fmuls(f[4].ps0, f[0].ps0));
}

// Swaps the models over the duration D at parameter offset 0x14, with n the counter after its
// increment. The incoming scale is f31 x (kFiveHundredths + kNinetyFive x n / D). The incoming
// model rises during the first half and the outgoing one sinks during the second. With D = 60, the
// incoming model is half way up at n = 15 and level from 30, and the outgoing one is half way down
// at 45 and fully down at 60.
void grow(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  r[3] = rt::read32(cpu, r[31] + kCounter);
  r[0] = r[3] + 1;
  rt::write32(cpu, r[31] + kCounter, r[0]);
  r[29] = rt::read32(cpu, r[31] + kCounter);
  r[3] = params(cpu);
  r[27] = rt::read32(cpu, r[3] + 0x14);
  cmpw0(regs, r[29], r[27]);
  if (i32(r[29]) <= i32(r[27])) {
    r[3] = rt::read32(cpu, r[31] + kIncoming);
    r[30] = rt::read32(cpu, r[3] + 0x28);
    to_float(cpu, 1, r[29], 0x70);
    to_float(cpu, 2, r[27], 0x78, true);
    constant(cpu, 0, kNinetyFive);
    set_fpr(regs, 0, ppc::fmuls(f[0].ps0, f[1].ps0));
    set_fpr(regs, 0, ppc::fdivs(f[0].ps0, f[2].ps0));
    constant(cpu, 3, kFiveHundredths);
    set_fpr(regs, 29, ppc::fadds(f[3].ps0, f[0].ps0));
    set_fpr(regs, 0, ppc::fmuls(f[29].ps0, f[31].ps0));
    joint_write<4>(cpu, r[30], kScaleY, 0, 791);
    // srawi with addze is a signed halving that rounds toward zero: 7 gives 3, and -3 gives -1
    // where the shift alone would give -2.
    r[4] = ppc::srawi(regs, r[27], 1);
    r[4] = ppc::addze(regs, r[4]);
    cmpw0(regs, r[29], r[4]);
    // n is at least 1 here, counting from the 0 shrink stored, so a half greater than n cannot be
    // a zero divisor.
    if (i32(r[29]) < i32(r[4]))
      rising(cpu, 29, r[29], r[4]);
    else
      constant(cpu, 29, kZero);
    joint_write<5>(cpu, r[30], kTranslationY, 29, 947);
    r[3] = rt::read32(cpu, r[31] + kCurrent);
    r[27] = rt::read32(cpu, r[3] + 0x28);
    r[3] = params(cpu);
    r[4] = rt::read32(cpu, r[3] + 0x14);
    r[5] = ppc::srawi(regs, r[4], 1);
    r[5] = ppc::addze(regs, r[5]);
    cmpw0(regs, r[5], r[29]);
    if (i32(r[5]) < i32(r[29])) {
      // num keeps D - n because r3 is reused at once for the divisor D - half. That divisor is
      // positive, as half < n <= D in this branch.
      const u32 num = r[3] = r[4] - r[29];
      r[3] = r[4] - r[5];
      rising(cpu, 30, num, r[3]);
    } else {
      constant(cpu, 30, kZero);
    }
    joint_write<6>(cpu, r[27], kTranslationY, 30, 947);
  } else {
    r[3] = rt::read32(cpu, r[31] + kIncoming);
    r[27] = rt::read32(cpu, r[3] + 0x28);
    // Past the duration the incoming model gets the exact end values, scale f31 and offset zero,
    // in place of a last computed step.
    joint_write<7>(cpu, r[27], kScaleY, 31, 791);
    constant(cpu, 0, kZero);
    joint_write<8>(cpu, r[27], kTranslationY, 0, 947);
    set_state(cpu, 6);
    // The old current object goes to Ground_801C4A08 before the incoming one takes its field.
    // Swapping the order would hand over the new object instead.
    r[3] = rt::read32(cpu, r[31] + kCurrent);
    call<at::Ground_801C4A08>(cpu);
    r[0] = rt::read32(cpu, r[31] + kIncoming);
    rt::write32(cpu, r[31] + kCurrent, r[0]);
    r[0] = 0;
    rt::write32(cpu, r[31] + kIncoming, 0);
  }
  shake<1>(cpu);
}

// Finishes the change and sets the length of the next rest. The normal form draws it from
// parameters 0x00 and 0x04, the others from 0x08 and 0x0C. pick puts the result in r28, replacing
// the map object, which is not needed again in this pass.
void settle(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  r[3] = rt::read32(cpu, rt::read32(cpu, r[31] + kCurrent) + 0x2C);
  set_bit(cpu, r[3] + 0xC4, 0x80);
  call<at::mpLib_80058560>(cpu);
  r[0] = form(cpu);
  cmpw0(regs, r[0], kNormalForm);
  if (r[0] == kNormalForm) {
    // Draw 0 belongs to rest, so the two picks take 1 and 2, then 3 and 4.
    pick<1>(cpu, 0x00, 0x04);
    rt::write32(cpu, r[31] + kCounter, r[28]);
    r[3] = rt::read32(cpu, r[31] + kSlot);
    call<at::grAnime_801C65B0, 1>(cpu);
    r[3] = 85;
    call<at::mpLib_800575B0, 0>(cpu);
    r[3] = 111;
    call<at::mpLib_800575B0, 1>(cpu);
  } else {
    pick<3>(cpu, 0x08, 0x0C);
    rt::write32(cpu, r[31] + kCounter, r[28]);
  }
  set_state(cpu, 0);
}

// Runs one state of the cycle per call. The stored states lead on from one another: rest writes 1
// or 2, the file wait 2, announce 3, wait_to_shrink 4, shrink 5, grow 6 and settle 0. Control
// moves by v.pc, a guest address or a window offset, and each case handles one block and names the
// next. Every state's block ends at kExit, where a change made in this pass can be reported.
void grArdvale_801D4548(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  constexpr u32 freeze = window(kFreezeK), file = window(kFileK), report = window(kReportK);
  // A state's block, then the exit.
  const auto then_exit = [&](void (*state)(Cpu&)) {
    state(cpu);
    v.pc = kExit;
  };
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, kFrame);
        save_fpr(cpu, 31, 0xA8);
        save_fpr(cpu, 30, 0xA0);
        save_fpr(cpu, 29, 0x98);
        save_gprs(cpu, 27, 0x84);
        // The state functions share these registers: r28 the map object, r31 its data, r30 the
        // unit data and f31 the value returned by Ground_801C0498.
        r[28] = r[3];
        r[3] = 0x803E0000;
        r[30] = kUnitData;
        r[31] = rt::read32(cpu, r[28] + 0x2C);
        call<at::Ground_801C0498>(cpu);
        f[31].ps0 = f[1].ps0;
        v.pc = kFreezeSite;
        break;
      case kFreezeSite:
        // Either the window runs or the game's own call does. Both arrive at kFreezeSite + 4 with
        // the answer in r3, where nonzero skips the cycle for this pass.
        if (v.inserted(kFreezeK, kFreezeOwn)) break;
        rt::call_guest(cpu, at::gm_8018841C, kFreezeSite + 4);
        v.pc = kFreezeSite + 4;
        break;
      case kFreezeSite + 4:
        // The exit is set first, so each early break below leaves through kExit.
        v.pc = kExit;
        cmpw0(regs, r[3], 0);
        if (r[3] != 0) break;
        cmpw0(regs, call<at::Stage_80225194>(cpu), 240);
        if (r[3] == 240) {
          // The selected stage 240: only map object 1's record word cleared.
          r[3] = 1;
          cmplw0(regs, call<at::Ground_GetMapGObj, 0>(cpu), 0);
          if (r[3] == 0) break;
          r[3] = rt::read32(cpu, r[3] + 0x2C);
          cmplw0(regs, r[3], 0);
          if (r[3] == 0) break;
          r[3] = rt::read32(cpu, r[3] + 0xF4);
          cmplw0(regs, r[3], 0);
          if (r[3] == 0) break;
          r[0] = 0;
          rt::write32(cpu, r[3] + 8, 0);
          break;
        }
        r[0] = u32(i32(i16(rt::read16(cpu, r[31] + kState))));
        // The compare is unsigned, so a negative state such as -1 becomes 0xFFFFFFFF and is turned
        // away with those above 6.
        cmplw0(regs, r[0], 6);
        if (r[0] > 6) break;
        r[3] = kStates;
        r[0] <<= 2;
        // The table holds guest addresses of the state blocks, one word per state: state 2 reads
        // the word at 0x803E16C8.
        r[0] = rt::read32(cpu, r[3] + r[0]);
        regs.ctr = r[0];
        if (v.exit_to(regs.ctr)) return;
        break;
      case 0x801D45EC: then_exit(rest); break;
      case kFileSite:
        if (v.inserted(kFileK, kFileOwn)) break;
        rt::call_guest(cpu, at::grArdvale_801D42B8, kFileSite + 4);
        v.pc = kFileSite + 4;
        break;
      case kFileSite + 4:
        // Zero leaves the state as it is, so the question is asked again on the next call. Nonzero
        // moves on to the announcement.
        cmpw0(regs, r[3], 0);
        if (r[3] != 0) set_state(cpu, 2);
        v.pc = kExit;
        break;
      case 0x801D4778: then_exit(announce); break;
      case 0x801D4810: then_exit(wait_to_shrink); break;
      case 0x801D486C: then_exit(shrink); break;
      case 0x801D4B1C: then_exit(grow); break;
      case 0x801D4EEC: then_exit(settle); break;
      case kExit:
        // The report takes over here, before r27 to r31 are reloaded, because it still needs the
        // function's own r31.
        if (v.inserted(kReportK, kExitOwn)) break;
        restore_gprs(cpu, 27, 0x84);
        v.pc = kExit + 4;
        break;
      case kExit + 4:
        restore_gpr(cpu, 0, kFrame + 4);
        restore_fpr(cpu, 31, 0xA8);
        restore_fpr(cpu, 30, 0xA0);
        restore_fpr(cpu, 29, 0x98);
        r[1] += kFrame;
        regs.lr = r[0];
        return v.own_return();
      // The freeze: the byte at +0x08 stops the cycle too.
      case freeze + 0x00: v.pc = freeze + 0x0C; break;
      // The blrl returns to its caller and leaves the address of the next word, +0x08, in the link
      // register. The code at +0x24 calls it for that address, which +0x28 then picks up.
      case freeze + 0x04:
        if (!v.blrl(kFreezeK, 0x08)) v.ran_off_block(freeze + 0x04);
        break;
      case freeze + 0x0C:
        r[12] = at::gm_8018841C;
        regs.ctr = r[12];
        v.call(regs.ctr, kFreezeK, 0x1C);
        break;
      case freeze + 0x1C:
        // A nonzero answer from the game's own question stands. After zero, the byte at +0x08
        // becomes the answer, so either one can stop the cycle.
        cmpw0(regs, r[3], 0);
        v.pc = r[3] != 0 ? freeze + 0x30 : freeze + 0x24;
        break;
      case freeze + 0x24: v.local_call(kFreezeK, 0x28, 0x04); break;
      case freeze + 0x28:
        r[3] = regs.lr;
        r[3] = rt::read8(cpu, r[3]);
        v.pc = freeze + 0x30;
        break;
      case freeze + 0x30: v.pc = kFreezeSite + 4; break;
      // The file wait: ready once map object 2's data slot is registered.
      case file + 0x00:
        r[3] = 2;
        r[12] = at::Ground_GetMapGObj;
        regs.ctr = r[12];
        v.call(regs.ctr, kFileK, 0x14);
        break;
      case file + 0x14:
        r[3] = rt::read32(cpu, rt::read32(cpu, r[3] + 0x2C) + 0x14);
        r[12] = at::grDatFiles_801C6330;
        regs.ctr = r[12];
        v.call(regs.ctr, kFileK, 0x2C);
        break;
      case file + 0x2C:
        // Two pointers are followed in turn, and a zero at either leaves r3 at 0, which the site
        // reads as not ready. Past both, r3 becomes 1.
        r[3] = rt::read32(cpu, r[3]);
        cmpw0(regs, r[3], 0);
        v.pc = r[3] == 0 ? file + 0x48 : file + 0x38;
        break;
      case file + 0x38:
        r[3] = rt::read32(cpu, r[3]);
        cmpw0(regs, r[3], 0);
        v.pc = r[3] == 0 ? file + 0x48 : file + 0x44;
        break;
      case file + 0x44:
        r[3] = 1;
        v.pc = file + 0x48;
        break;
      case file + 0x48: v.pc = kFileSite + 4; break;
      // The report: a record of state and form when they change.
      case report + 0x00: v.pc = report + 0x0C; break;
      case report + 0x04:
        if (!v.blrl(kReportK, 0x08)) v.ran_off_block(report + 0x04);
        break;
      case report + 0x0C:
        r[12] = 0x80005604;
        regs.ctr = r[12];
        v.call(regs.ctr, kReportK, 0x1C);
        break;
      case report + 0x1C:
        // A zero answer skips the report but still goes through +0x84, because the register reload
        // there must not be missed.
        cmpw0(regs, r[3], 0);
        v.pc = r[3] == 0 ? report + 0x84 : report + 0x24;
        break;
      case report + 0x24: v.local_call(kReportK, 0x28, 0x04); break;
      case report + 0x28:
        r[3] = regs.lr;
        r[4] = rt::read32(cpu, r[13] - 0x49AC);
        cmpw0(regs, r[4], u32(-39));
        // At this value the remembered word is reset to 5, which is state 0 with form 5, before
        // the comparison.
        if (r[4] == u32(-39)) {
          r[4] = 5;
          rt::write32(cpu, r[3], r[4]);
        }
        r[4] = rt::read32(cpu, r[3]);
        // One 32-bit read takes the state and form halfwords together: state 5 with form 9 reads
        // as 0x00050009, so a change in either shows.
        r[5] = rt::read32(cpu, r[31] + kState);
        cmpw0(regs, r[4], r[5]);
        v.pc = r[4] == r[5] ? report + 0x84 : report + 0x50;
        break;
      case report + 0x50:
        // The new word is remembered first, so an unchanged pass adds nothing. The record is 9
        // bytes: 0x41, the word at r13 - 0x49AC, then state and form. With the write offset at
        // 0x20 they land at 0x20, 0x21 and 0x25, and the offset becomes 0x29.
        rt::write32(cpu, r[3], r[5]);
        r[3] = rt::read32(cpu, r[13] - 0x49B4);
        r[11] = rt::read32(cpu, r[3]);
        r[12] = rt::read32(cpu, r[13] - 0x49B0);
        r[11] += r[12];
        r[3] = 0x41;
        rt::write8(cpu, r[11], u8(r[3]));
        r[3] = rt::read32(cpu, r[13] - 0x49AC);
        rt::write32(cpu, r[11] + 1, r[3]);
        rt::write32(cpu, r[11] + 5, r[5]);
        r[12] = rt::read32(cpu, r[13] - 0x49B0) + 9;
        rt::write32(cpu, r[13] - 0x49B0, r[12]);
        v.pc = report + 0x84;
        break;
      case report + 0x84:
        // This is the instruction displaced from kExit, done here so that the function can resume
        // one instruction later.
        restore_gprs(cpu, 27, 0x84);
        v.pc = kExit + 4;
        break;
      default: v.no_block();
    }
  }
}

// The word counts 14, 20 and 36 must agree with those kForm gives for the same sites.
constexpr PatchSite kSites[] = {insert_site(kFreezeSite, 14, kFreeze), insert_site(kFileSite, 20, kFileReady),
                                insert_site(kExit, 36, kReport)};

}  // namespace

namespace rows {
const PatchedFunction grArdvale_801D4548{"grArdvale_801D4548", kSites, patched::grArdvale_801D4548, self};
}  // namespace rows

}  // namespace korv::game::patched
