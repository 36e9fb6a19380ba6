// A floating platform's update step under the recording code that, in a
// recorded scene, appends a platform-height event to the frame's send
// buffer each time the platform joint's height is stored.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/shared/guest_calls.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 mpLib_80055E9C = 0x80055E9C;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grSelvune_801CC358 = 0x801CC358;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
}  // namespace at

constexpr u32 self = at::grSelvune_801CC358;
constexpr u32 kSite = 0x801CC998;
constexpr u32 kOwnWord = 0xD3FB003C;  // stfs f31, 0x3C(r27)
// One more than the 25 words listed below, which run from offset 0x00 to 0x60.
constexpr u32 kCodeWords = 26;
constexpr CodeWord kPlatformHeight[] = {
    {0x00, 0x3D808000}, {0x04, 0x618C5604}, {0x08, 0x7D8903A6}, {0x0C, 0x4E800421}, {0x10, 0x2C030000},
    {0x14, 0x4182004C}, {0x18, 0x806DB654}, {0x1C, 0x2C03FF84}, {0x20, 0x41820040}, {0x24, 0x806DB64C},
    {0x28, 0x81630000}, {0x2C, 0x818DB650}, {0x30, 0x7D6B6214}, {0x34, 0x3860003F}, {0x38, 0x986B0000},
    {0x3C, 0x806DB654}, {0x40, 0x906B0001}, {0x44, 0x807B0038}, {0x48, 0x54630FFE}, {0x4C, 0x986B0005},
    {0x50, 0xD3EB0006}, {0x54, 0x818DB650}, {0x58, 0x398C000A}, {0x5C, 0x918DB650}, {0x60, 0xD3FB003C},
};
constexpr VariantForm kForm{"grSelvune_801CC358", self, 1720, {{{kSite, kCodeWords}}}, 1};

constexpr u32 kFrame = 96;
constexpr u32 kJoints = 0x801CC84C, kCollide = 0x801CC9F0;
// The difference is negative and wraps as a u32: -0x4D38 becomes 0xFFFFB2C8. Adding it to r13
// wraps back, giving 0x804D6968 when r13 holds 0x804DB6A0.
constexpr u32 kParams = 0x804D6968 - 0x804DB6A0;  // r13 relative
// Small-data constants.
constexpr u32 kZeroS = 0x804DADD8, kOneS = 0x804DADDC, kZeroD = 0x804DADE0, kMinusOneS = 0x804DADE8;
constexpr u32 kHalfD = 0x804DADF0, kMinusOneD = 0x804DADF8, kHundredthS = 0x804DAE00, kHalfS = 0x804DAE04;
constexpr u32 kFile = 0x804D45B8 - 0x804DB6A0, kExpression = 0x804D45C0 - 0x804DB6A0;
// Ground
constexpr u32 kState = 0xC4, kTimer = 0xC6, kCollisionJoint = 0xC8, kPlatformJoint = 0xCC;
// Four singles: the current height, the height moving() heads for, the divisor that turns height
// into a scale, and the height submerged() rises to. The state, the timer and the collision joint
// above are signed 16-bit fields.
constexpr u32 kHeight = 0xD0, kTarget = 0xD4, kReference = 0xD8, kHome = 0xDC;

// Leaves the parameter block's address in r4. Guest calls may overwrite r4, so callers run this
// again after a draw before reading another parameter.
u32 params(Cpu& cpu) { return cpu.regs.gpr[4] = rt::read32(cpu, cpu.regs.gpr[13] + kParams); }
void set_state(Cpu& cpu, u32 state) {
  cpu.regs.gpr[0] = state;
  rt::write16(cpu, cpu.regs.gpr[31] + kState, u16(state));
}
// The flag must match the constant's width: the names ending in S are 4-byte singles, those ending
// in D are 8-byte doubles.
f64 sda2(Cpu& cpu, u32 n, u32 address, bool single) {
  if (single)
    lfs(cpu, n, sda2_address(cpu, address));
  else
    lfd(cpu, n, sda2_address(cpu, address));
  return cpu.regs.fpr[n].ps0;
}

// The timer set to a wait between parameters a and b, each truncated: the
// K-th and K+1-th draws of the function.
template <u32 K>
void wait(Cpu& cpu, u32 a, u32 b) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  params(cpu);
  lfs(cpu, 0, r[4] + a);
  // fctiwz leaves the integer in the low half of the double, so storing at 0x30 and reading the
  // word at 0x34 yields it: 120.9 becomes 120.
  f[0].ps0 = ppc::fctiwz(f[0].ps0);
  stfd(cpu, 0, r[1] + 0x30);
  r[28] = rt::read32(cpu, r[1] + 0x34);
  lfs(cpu, 0, r[4] + b);
  f[0].ps0 = ppc::fctiwz(f[0].ps0);
  stfd(cpu, 0, r[1] + 0x38);
  r[0] = rt::read32(cpu, r[1] + 0x3C);
  cmpw0(regs, r[28], r[0]);
  // Equal bounds make no draw, so the random sequence does not advance.
  if (r[28] == r[0]) {
    r[3] = r[28];
  } else if (i32(r[28]) > i32(r[0])) {
    // The smaller bound stays in r28, which survives the call, and the draw is asked for the
    // difference. Bounds of 180 and 120 give an argument of 60 and then add 120. The two orders
    // are separate call sites, which is why the uses of wait() step K by 2.
    r[3] = r[28] - r[0];
    r[28] = r[0];
    call_guest_at_bl<self, at::TUL_Randi, K>(cpu);
    r[3] += r[28];
  } else {
    r[3] = r[0] - r[28];
    call_guest_at_bl<self, at::TUL_Randi, K + 1>(cpu);
    r[3] += r[28];
  }
  // Only 16 bits are kept and countdown() reads them signed, so a wait above 32767 would count as
  // run out at once.
  rt::write16(cpu, r[31] + kTimer, u16(r[3]));
}

// The timer stepped: true when it had run out (was below 0).
bool countdown(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  // The value tested is the one before the decrement. A timer set to 2 is seen as 2, 1, 0 and then
  // -1, so the fourth call is the first to return true. The timer keeps falling after that, so the
  // caller must set it again or leave the state.
  r[3] = u32(i32(i16(rt::read16(cpu, r[31] + kTimer))));
  r[0] = r[3] - 1;
  cmpw0(cpu.regs, r[3], 0);
  rt::write16(cpu, r[31] + kTimer, u16(r[0]));
  return i32(r[3]) < 0;
}

// The K-th marking of the joint at r27 dirty, unless it has no derived
// matrix or is dirty already.
template <u32 K>
void mark_dirty(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  // r27 is read without a null test, so callers check the joint first. Bit 0x02000000 ends the
  // marking here.
  r[0] = ppc::record(regs, rt::read32(cpu, r[27] + 0x14) & 0x02000000);
  if (r[0] != 0) return;
  r[0] = rt::read32(cpu, r[27] + 0x14);
  r[3] = 0;
  // Bit 0x40 counts as already dirty only while 0x00800000 is clear. With both set, the joint is
  // still passed to the marking call.
  if (ppc::record(regs, r[4] = r[0] & 0x00800000) == 0 && ppc::record(regs, r[4] = r[0] & 0x40) != 0) r[3] = 1;
  cmpw0(regs, r[3], 0);
  if (r[3] != 0) return;
  r[3] = r[27];
  call_guest_at_bl<self, at::TUL_JObjSetMtxDirtySub, K>(cpu);
}

// K tells apart the three assertion sites of the function. The file and expression arguments are
// guest addresses relative to r13.
template <u32 K>
void assert_at(Cpu& cpu, u32 line) {
  auto& r = cpu.regs.gpr;
  set_args(cpu, {r[13] + kFile, line, r[13] + kExpression});
  call_guest_at_bl<self, at::__assert, K>(cpu);
}

// The target moved by the drift step f31: down when `down`.
void drift_target(Cpu& cpu, bool down) {
  auto& r = cpu.regs.gpr;
  auto& f = cpu.regs.fpr;
  // The step is added to the previous target, not to the current height, and f31 must already hold
  // it.
  lfs(cpu, 0, r[31] + kTarget);
  set_fpr(cpu.regs, 0, down ? ppc::fsubs(f[0].ps0, f[31].ps0) : ppc::fadds(f[0].ps0, f[31].ps0));
  stfs(cpu, 0, r[31] + kTarget);
}

// Waiting: at the timer's end the platform sinks, drifts or waits again.
void waiting(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  if (!countdown(cpu)) return;
  call_guest_at_bl<self, at::TUL_Randf, 0>(cpu);
  params(cpu);
  lfs(cpu, 2, r[4] + 64);
  lfs(cpu, 0, r[4] + 68);
  lfs(cpu, 3, r[4] + 72);
  // One draw picks among three weights: +64 sinks, +72 drifts, +68 waits again. With weights 1, 1
  // and 2 the total is 4. A draw of 0.2 gives 0.8 - 1 < 0 and sinks; 0.4 gives 0.6, then -0.4, and
  // drifts; 0.9 gives 2.6, then 1.6, and waits.
  set_fpr(regs, 0, ppc::fadds(f[2].ps0, f[0].ps0));
  set_fpr(regs, 0, ppc::fadds(f[3].ps0, f[0].ps0));
  set_fpr(regs, 0, ppc::fmuls(f[0].ps0, f[1].ps0));
  set_fpr(regs, 0, ppc::fsubs(f[0].ps0, f[2].ps0));
  sda2(cpu, 4, kZeroD, false);
  fcmp(cpu, 0, 0, 4);
  if (cr(regs, 0, kLt)) {
    // Sinking is ordinary movement toward -1.0. State 3 follows once moving() arrives, provided
    // -1.0 is below parameter +36.
    set_state(cpu, 2);
    sda2(cpu, 0, kMinusOneS, true);
    stfs(cpu, 0, r[31] + kTarget);
    return;
  }
  set_fpr(regs, 0, ppc::fsubs(f[0].ps0, f[3].ps0));
  fcmp(cpu, 0, 0, 4);
  // Waiting again leaves the state at 1 and just sets the timer anew.
  if (!cr(regs, 0, kLt)) return wait<2>(cpu, 56, 60);
  call_guest_at_bl<self, at::TUL_Randf, 1>(cpu);
  set_state(cpu, 2);
  params(cpu);
  lfs(cpu, 2, r[4] + 24);
  lfs(cpu, 0, r[4] + 28);
  set_fpr(regs, 0, ppc::fsubs(f[0].ps0, f[2].ps0));
  // The drift step lies between parameters +24 and +28: with 2 and 6, a draw of 0.25 gives 4 *
  // 0.25 + 2 = 3. It is kept in f31 because that register survives the next draw.
  set_fpr(regs, 31, ppc::fmadds(f[0].ps0, f[1].ps0, f[2].ps0));
  lfs(cpu, 0, r[31] + kHeight);
  lfs(cpu, 2, r[31] + kHome);
  // The side of home selects the odds. Below home, +48 is the chance of drifting down; above home,
  // +52 is the chance of drifting up; exactly at home the chance is one half either way.
  fcmp(cpu, 0, 0, 2);
  if (cr(regs, 0, kLt)) {
    call_guest_at_bl<self, at::TUL_Randf, 2>(cpu);
    params(cpu);
    lfs(cpu, 0, r[4] + 48);
    fcmp(cpu, 0, 1, 0);
    drift_target(cpu, cr(regs, 0, kLt));
  } else if (cr(regs, 0, kGt)) {
    call_guest_at_bl<self, at::TUL_Randf, 3>(cpu);
    params(cpu);
    lfs(cpu, 0, r[4] + 52);
    fcmp(cpu, 0, 1, 0);
    drift_target(cpu, !cr(regs, 0, kLt));
  } else {
    call_guest_at_bl<self, at::TUL_Randf, 4>(cpu);
    sda2(cpu, 0, kHalfD, false);
    fcmp(cpu, 0, 1, 0);
    drift_target(cpu, !cr(regs, 0, kLt));
  }
  // The target clamped.
  params(cpu);
  // Parameter +32 is the ceiling and +36 the floor. A target raised to exactly +36 is not below
  // it, so arriving there does not count as sinking in moving().
  lfs(cpu, 0, r[31] + kTarget);
  lfs(cpu, 1, r[4] + 32);
  fcmp(cpu, 0, 0, 1);
  if (cr(regs, 0, kGt)) return stfs(cpu, 1, r[31] + kTarget);
  lfs(cpu, 1, r[4] + 36);
  fcmp(cpu, 0, 0, 1);
  if (cr(regs, 0, kLt)) stfs(cpu, 1, r[31] + kTarget);
}

// Moving toward the target: up by +40, down by +44; arriving below +36 sinks.
void moving(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  params(cpu);
  lfs(cpu, 1, r[31] + kTarget);
  lfs(cpu, 0, r[31] + kHeight);
  set_fpr(regs, 2, ppc::fsubs(f[1].ps0, f[0].ps0));
  sda2(cpu, 3, kZeroD, false);
  fcmp(cpu, 0, 2, 3);
  if (cr(regs, 0, kGt)) {
    lfs(cpu, 4, r[4] + 40);
    // The step must exceed the distance left for the move to end now. From 10 to 12, a step of 3
    // snaps to 12 and sets state 0. A step of 2 also reaches 12 but stays in state 2, and the next
    // run finds no distance left and sets state 0.
    fcmp(cpu, 0, 4, 2);
    if (cr(regs, 0, kGt)) {
      stfs(cpu, 1, r[31] + kHeight);
      set_state(cpu, 0);
    } else {
      set_fpr(regs, 0, ppc::fadds(f[0].ps0, f[4].ps0));
      stfs(cpu, 0, r[31] + kHeight);
    }
  } else if (cr(regs, 0, kLt)) {
    lfs(cpu, 4, r[4] + 44);
    f[5].ps0 = ppc::fneg(f[2].ps0);
    fcmp(cpu, 0, 4, 5);
    if (cr(regs, 0, kGt)) {
      stfs(cpu, 1, r[31] + kHeight);
      lfs(cpu, 5, r[4] + 36);
      r[0] = 0;
      fcmp(cpu, 0, 1, 5);
      set_state(cpu, cr(regs, 0, kLt) ? 3 : 0);
    } else {
      set_fpr(regs, 0, ppc::fsubs(f[0].ps0, f[4].ps0));
      stfs(cpu, 0, r[31] + kHeight);
    }
  } else {
    set_state(cpu, 0);
  }
  // r29 asks the kJoints block to refresh the joints in this same run.
  r[29] = 1;
}

// Just sunk: the tree hidden and still, the platform joint 1.0 below the
// root, the time spent down drawn.
void sunk(Cpu& cpu) {
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  set_state(cpu, 4);
  wait<4>(cpu, 76, 80);
  // Flag 0x10 stays on the tree until submerged() clears it.
  set_args(cpu, {r[30], 0x10});
  call_guest_at_bl<self, at::TUL_JObjSetFlagsAll>(cpu);
  r[3] = r[30];
  call_guest_at_bl<self, at::TUL_JObjRemoveAnimAll>(cpu);
  cmplw0(regs, r[30], 0);
  if (r[30] == 0) assert_at<0>(cpu, 1006);
  lfs(cpu, 0, r[30] + 0x3C);
  sda2(cpu, 1, kMinusOneD, false);
  // The sum is formed in double precision and then rounded to single.
  f[0].ps0 = ppc::fadd(f[0].ps0, f[1].ps0);
  set_fpr(regs, 31, ppc::frsp(f[0].ps0));
  r[27] = rt::read32(cpu, r[31] + kPlatformJoint);
  cmplw0(regs, r[27], 0);
  if (r[27] == 0) assert_at<1>(cpu, 947);
  // r29 is still 0 here, so kJoints is skipped and does not overwrite this height. The store does
  // not pass through kSite either, so it appends no event.
  stfs(cpu, 31, r[27] + 0x3C);
  mark_dirty<0>(cpu);
}

// Submerged: at the timer's end the platform rises toward home.
void submerged(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  if (!countdown(cpu)) return;
  set_state(cpu, 2);
  // The float is copied as a raw word, so its bits are unchanged.
  r[0] = rt::read32(cpu, r[31] + kHome);
  rt::write32(cpu, r[31] + kTarget, r[0]);
  set_args(cpu, {r[30], 0x10});
  call_guest_at_bl<self, at::TUL_JObjClearFlagsAll>(cpu);
  // r27 still holds the argument the function was entered with; on this path nothing has replaced
  // it by a joint.
  set_args(cpu, {r[27], 0, 7, 0});
  sda2(cpu, 1, kZeroS, true);
  sda2(cpu, 2, kOneS, true);
  call_guest_at_bl<self, at::grAnime_801C7FF8>(cpu);
  r[29] = 1;
}

void grSelvune_801CC358(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  constexpr u32 w = window(0);
  // Each case is a block named by its guest address or window offset, and v.pc picks the next one.
  for (;;) {
    switch (v.pc) {
      case self: {
        enter_frame(cpu, kFrame);
        // The saved registers fill the top of the frame exactly: r27 to r31 take 68 to 87, and f31
        // takes 88 to 95.
        save_fpr(cpu, 31, 88);
        save_gprs(cpu, 27, 68);
        r[27] = r[3];
        r[29] = 0;
        r[31] = rt::read32(cpu, r[3] + 0x2C);
        r[30] = rt::read32(cpu, r[3] + 0x28);
        r[0] = u32(i32(i16(rt::read16(cpu, r[31] + kState))));
        const i32 state = i32(r[0]);
        cmpw0(regs, r[0], 2);
        // States run 0, 1, 2 and back to 0, or from 2 through 3 and 4 to 2 again after sinking.
        // Any other value changes nothing and leaves r29 at 0.
        if (state == 0) {
          set_state(cpu, 1);
          wait<0>(cpu, 56, 60);
          r[29] = 1;
        } else if (state == 1) {
          waiting(cpu);
        } else if (state == 2) {
          moving(cpu);
        } else if (state == 3) {
          sunk(cpu);
        } else if (state == 4) {
          submerged(cpu);
        }
        v.pc = kJoints;
        break;
      }
      case kJoints:
        // The child joint scaled by the height, then the platform joint
        // placed at it.
        v.pc = kCollide;
        // The pc already points to kCollide, so each early break below skips the joints but still
        // runs the collision call.
        cmpw0(regs, r[29], 0);
        if (r[29] == 0) break;
        cmplw0(regs, r[30], 0);
        if (r[30] == 0) break;
        r[27] = rt::read32(cpu, r[30] + 0x10);
        cmplw0(regs, r[27], 0);
        if (r[27] == 0) break;
        lfs(cpu, 1, r[31] + kHeight);
        lfs(cpu, 0, r[31] + kReference);
        // With a reference of 20, a height of 5 gives a ratio of 0.25. A height of -1 gives -0.05,
        // which is raised to 0.01 so the scale stays positive.
        f[0].ps0 = ppc::fdiv(f[1].ps0, f[0].ps0);
        set_fpr(regs, 31, ppc::frsp(f[0].ps0));
        sda2(cpu, 1, kHundredthS, true);
        fcmp(cpu, 0, 31, 1);
        if (cr(regs, 0, kLt)) f[31].ps0 = f[1].ps0;
        sda2(cpu, 1, kHalfS, true);
        // The value at +0x2C shrinks half as fast as the one at +0x30: a ratio of 0.25 stores
        // 0.625 there and 0.25 in the other.
        set_fpr(regs, 0, ppc::fmadds(f[1].ps0, f[31].ps0, f[1].ps0));
        stfs(cpu, 0, r[27] + 0x2C);
        mark_dirty<1>(cpu);
        stfs(cpu, 31, r[27] + 0x30);
        mark_dirty<2>(cpu);
        r[27] = rt::read32(cpu, r[31] + kPlatformJoint);
        // f31 changes from the ratio to the height, which both versions of the store at kSite
        // expect.
        lfs(cpu, 31, r[31] + kHeight);
        cmplw0(regs, r[27], 0);
        if (r[27] == 0) assert_at<2>(cpu, 947);
        v.pc = kSite;
        break;
      case kSite:
        // When the inserted code takes over, the store is left to the block at w + 0x60, so the
        // height is written once on either path.
        if (v.inserted(0, kOwnWord)) break;
        stfs(cpu, 31, r[27] + 0x3C);
        v.pc = kSite + 4;
        break;
      case kSite + 4:
        mark_dirty<3>(cpu);
        v.pc = kCollide;
        break;
      case kCollide:
        r[3] = u32(i32(i16(rt::read16(cpu, r[31] + kCollisionJoint))));
        call_guest_at_bl<self, at::mpLib_80055E9C>(cpu);
        restore_fpr(cpu, 31, 88);
        restore_gprs(cpu, 27, 68);
        restore_gpr(cpu, 0, kFrame + 4);
        r[1] += kFrame;
        regs.lr = r[0];
        return v.own_return();
      // Calls through CTR and resumes at window offset 0x10. A zero result there goes straight to
      // the store, with no event.
      case w + 0x00:
        r[12] = 0x80005604;
        regs.ctr = r[12];
        v.call(regs.ctr, 0, 0x10);
        break;
      case w + 0x10:
        cmpw0(regs, r[3], 0);
        v.pc = r[3] == 0 ? w + 0x60 : w + 0x18;
        break;
      case w + 0x18:
        r[3] = rt::read32(cpu, r[13] - 0x49AC);
        // A frame word of -124 also skips the event.
        cmpw0(regs, r[3], u32(-124));
        v.pc = r[3] == u32(-124) ? w + 0x60 : w + 0x24;
        break;
      case w + 0x24:
        // The platform-height event appended: 0x3F, the frame, the side,
        // the height.
        r[3] = rt::read32(cpu, r[13] - 0x49B4);
        // The event starts at the buffer address plus the bytes already used. At 100 used bytes,
        // the type goes to 100, the frame to 101 to 104, the side to 105 and the height to 106 to
        // 109.
        r[11] = rt::read32(cpu, r[3]);
        r[12] = rt::read32(cpu, r[13] - 0x49B0);
        r[11] += r[12];
        r[3] = 0x3F;
        rt::write8(cpu, r[11], u8(r[3]));
        r[3] = rt::read32(cpu, r[13] - 0x49AC);
        rt::write32(cpu, r[11] + 1, r[3]);
        // The side is the top bit of the word at +0x38: 0xC1A00000 gives 1 and 0x41A00000 gives 0.
        r[3] = rt::read32(cpu, r[27] + 0x38) >> 31;
        rt::write8(cpu, r[11] + 5, u8(r[3]));
        stfs(cpu, 31, r[11] + 6);
        // Ten is 1 + 4 + 1 + 4 bytes. It must match the layout above, or the next event would
        // overlap this one or leave a gap.
        r[12] = rt::read32(cpu, r[13] - 0x49B0) + 10;
        rt::write32(cpu, r[13] - 0x49B0, r[12]);
        v.pc = w + 0x60;
        break;
      case w + 0x60:
        // The skipped and the appended paths meet here, so the joint gets its height whether or
        // not an event was written.
        stfs(cpu, 31, r[27] + 0x3C);
        v.pc = kSite + 4;
        break;
      default: v.no_block();
    }
  }
}

constexpr PatchSite kSites[] = {insert_site(kSite, kCodeWords, kPlatformHeight)};

}  // namespace

namespace rows {
const PatchedFunction grSelvune_801CC358{"grSelvune_801CC358", kSites, patched::grSelvune_801CC358, self};
}  // namespace rows

}  // namespace korv::game::patched
