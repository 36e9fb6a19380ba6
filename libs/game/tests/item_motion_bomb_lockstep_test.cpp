// The motion-sensor bomb in lockstep against guest code written from its
// steps: the boundary reaction's flag and state tests, the Spawned and
// falling entries with the tilt's joint checks, the thrown box, the sticking
// offset by surface with its fused ceiling step in both floating-point
// modes, the sticking and armed-fall sequences with the flag word's bit,
// the stuck collision, the explosion and the DmgReceived state test.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_motion_bomb();

namespace korv::game::item_motion_bomb_lockstep_test {
namespace item_motion_bomb_lockstep_test {
namespace {

// The functions under test. kExplode is one of them, but the boundary test replaces it with a
// logged call to see the decision alone.
constexpr u32 kBoundary = 0x8028FE90, kSpawned = 0x8028FED4, kStartFalling = 0x8028FF8C, kThrown = 0x80290114,
              kOffset = 0x80290238, kStick = 0x80290314, kStuckColl = 0x80290404, kArmedFall = 0x8029047C,
              kExplode = 0x802905D8, kExplosion = 0x80290614, kDmgReceived = 0x80290738;
constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kOffFloor = 0x8026B3A8, kTimerFlag = 0x8026BD24,
              kLineExists = 0x8026D604, kLineGone = 0x8026D938, kBlastEffect = 0x80272C08, kStop = 0x80273454,
              kSpinReset = 0x80274740, kStartTimer = 0x8027518C, kHitFlags = 0x80275444, kDetect = 0x802754D4,
              kHurtOff = 0x802756D0, kHurtOn = 0x802756E0, kBox = 0x80275D5C, kGrounded = 0x802762B0,
              kAirborne = 0x802762BC, kWall = 0x80276308, kFloor = 0x802763B8, kCeiling = 0x802763E0,
              kAlign = 0x802765BC, kAlongLine = 0x80276934, kSource = 0x8027B288, kSourceToOwner = 0x8027B564,
              kFollowLine = 0x80043558, kForce = 0x800119DC, kHideAll = 0x80371D9C, kDirty = 0x803732E8,
              kAssert = 0x80388220;

// Two logs, because the call to kForce is recorded with more registers than the others. The area
// 0x800 above kLog takes the thrown box.
constexpr u32 kLog = 0x80900000, kWideLog = 0x80910000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kRoot = 0x80A40000;
constexpr u32 kFloorAnswer = 0x80A80000, kCeilingAnswer = 0x80A80004, kWallAnswer = 0x80A80008,
              kLineAnswer = 0x80A8000C;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u32 item_of(rt::Cpu& c) { return rt::read32(c, c.regs.gpr[3] + 0x2C); }

template <u32 Target, u32 Args>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args);
}
// The call is logged before r3 is overwritten, since r3 is also the argument being logged.
template <u32 Target, u32 Answer>
void answers(rt::Cpu& c) {
  logged<Target, 1>(c);
  c.regs.gpr[3] = rt::read32(c, Answer);
}
// The item core's own effects on the words the bomb tests afterwards.
void grounded(rt::Cpu& c) {
  // Here r3 is the item itself and not its object, so the word at 0xC0 is reached without the step
  // through item_of that off_floor needs.
  logged<kGrounded, 1>(c);
  rt::write32(c, c.regs.gpr[3] + 0xC0, 0);
}
void airborne(rt::Cpu& c) {
  logged<kAirborne, 1>(c);
  rt::write32(c, c.regs.gpr[3] + 0xC0, 1);
}
void off_floor(rt::Cpu& c) {
  logged<kOffFloor, 1>(c);
  const u32 item = item_of(c);
  // Clears only bit 0x400, so flags of 0x420 become 0x20. The bomb's later writes to the same word
  // therefore start from the changed value, as a stale copy kept across the call would reveal.
  rt::write32(c, item + 0xDC8, rt::read32(c, item + 0xDC8) & ~0x400u);
}
// The box's four values lie in the Thrown callback's frame: logged whole.
void box(rt::Cpu& c) {
  logged<kBox, 2>(c);
  // The log holds only the box's address, and its contents are gone once the callback's frame is
  // reused. The four words are therefore copied out while the call is running.
  for (u32 k = 0; k < 16; k += 4) rt::write32(c, kLog + 0x800 + k, rt::read32(c, c.regs.gpr[4] + k));
}
void force(rt::Cpu& c) { testing::log_guest_registers(c, kWideLog, kForce, 2, 3, 3); }

struct MotionBombLockstep : ::testing::Test {
  MotionBombLockstep() {
    bench.load(guest_code_item_motion_bomb());
    bench.register_unit("vantor/it/kinds/itmsbomb");
    bench.register_port(kEnterState, logged<kEnterState, 3>, rt::return_kind::none);
    bench.register_port(kSound, logged<kSound, 4>, rt::return_kind::none);
    bench.register_port(kOffFloor, off_floor, rt::return_kind::none);
    bench.register_port(kTimerFlag, logged<kTimerFlag, 1>, rt::return_kind::none);
    bench.register_port(kLineExists, answers<kLineExists, kLineAnswer>, rt::return_kind::r3);
    bench.register_port(kLineGone, logged<kLineGone, 2>, rt::return_kind::none);
    bench.register_port(kBlastEffect, logged<kBlastEffect, 1>, rt::return_kind::none);
    bench.register_port(kStop, logged<kStop, 1>, rt::return_kind::none);
    bench.register_port(kSpinReset, logged<kSpinReset, 1>, rt::return_kind::none);
    bench.register_port(kStartTimer, logged<kStartTimer, 1>, rt::return_kind::none);
    bench.register_port(kHitFlags, logged<kHitFlags, 1>, rt::return_kind::none);
    bench.register_port(kDetect, logged<kDetect, 1>, rt::return_kind::none);
    bench.register_port(kHurtOff, logged<kHurtOff, 1>, rt::return_kind::none);
    bench.register_port(kHurtOn, logged<kHurtOn, 1>, rt::return_kind::none);
    bench.register_port(kBox, box, rt::return_kind::none);
    bench.register_port(kGrounded, grounded, rt::return_kind::none);
    bench.register_port(kAirborne, airborne, rt::return_kind::none);
    bench.register_port(kWall, answers<kWall, kWallAnswer>, rt::return_kind::r3);
    bench.register_port(kFloor, answers<kFloor, kFloorAnswer>, rt::return_kind::r3);
    bench.register_port(kCeiling, answers<kCeiling, kCeilingAnswer>, rt::return_kind::r3);
    bench.register_port(kAlign, logged<kAlign, 2>, rt::return_kind::none);
    bench.register_port(kAlongLine, logged<kAlongLine, 2>, rt::return_kind::none);
    bench.register_port(kSource, logged<kSource, 2>, rt::return_kind::none);
    bench.register_port(kSourceToOwner, logged<kSourceToOwner, 1>, rt::return_kind::none);
    bench.register_port(kFollowLine, logged<kFollowLine, 2>, rt::return_kind::none);
    bench.register_port(kForce, force, rt::return_kind::none);
    bench.register_port(kHideAll, logged<kHideAll, 2>, rt::return_kind::none);
    bench.register_port(kDirty, logged<kDirty, 1>, rt::return_kind::none);
    bench.register_port(kAssert, logged<kAssert, 3>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    set(kAttrs + 0x00, 0.5f);
    set(kAttrs + 0x04, 1.25f);
    set(kAttrs + 0x08, 6.1f);
    set(kAttrs + 0x0C, 2.3f);
    set(kAttrs + 0x10, 3.0f);
    set(kAttrs + 0x14, 4.0f);
    // Six of the registers a function must preserve get values that differ by number, such as
    // 0x1A007 for r26, so that a wrongly restored one shows.
    for (u32 r = 26; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  void set(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  void word(u32 addr, u32 v) { rt::write32(bench.cpu(), addr, v); }
  // Both logs are emptied so that calls from an earlier check aren't compared again. The condition
  // register starts with a different digit in each of its eight fields, which makes a field that
  // was lost or mixed up visible.
  u32 check(u32 fn, const std::string& what) {
    rt::Cpu& c = bench.cpu();
    for (const u32 log : {kLog, kWideLog}) rt::write32(c, log, 0);
    c.regs.fpscr = 0;
    c.regs.cr = 0x02468ACE;
    return testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(MotionBombLockstep, BoundaryExplodesOnlyAStuckOrArmedBomb) {
  // Replaces the real explosion for this test, so that the comparison covers the flag and state
  // tests and not what an explosion does.
  bench.register_port(kExplode, logged<kExplode, 1>, rt::return_kind::none);
  // Bit 0x1000 appears alone and as the only bit missing, and the other values set single bits
  // elsewhere, so testing a wrong bit gives a different result. States 3 and 6 border on 4 and 5,
  // and 0x104 has the low byte of 4 but must not pass for it.
  for (const u32 flags : {0x0u, 0x1000u, 0xFFFFEFFFu, 0x00100000u, 0x10u, 0x10000000u})
    for (const u32 state : {4u, 5u, 3u, 6u, 0x104u, 0xFFFFFFFFu}) {
      word(kItem + 0xDC8, flags);
      word(kItem + 0x24, state);
      check(kBoundary, fmt::format("flags {:#x} state {:#x}", flags, state));
    }
}

TEST_F(MotionBombLockstep, SpawnedAndFallingTiltTheRootJoint) {
  // The tilts are raw words: 0.5, a NaN, a tiny denormal and -0.0. They are stored as bits so that
  // no conversion in the test alters them first.
  for (const u32 tilt : {bits(0.5f), bits(kNaN), 0x00000003u, 0x80000000u})
    for (const u32 flags : {0x0u, 0x40u, 0x00800040u, 0x02000000u, 0x00020000u})
      for (const u8 armed : {u8(0xFF), u8(0x80), u8(0x7F)}) {
        word(kAttrs + 0x00, tilt);
        word(kRoot + 0x14, flags);
        rt::write8(bench.cpu(), kItem + 0xDD4, armed);
        const std::string what = fmt::format("tilt {:#x} flags {:#x} armed byte {:#x}", tilt, flags, armed);
        check(kStartFalling, what);
        check(kSpawned, what);
      }
}

TEST_F(MotionBombLockstep, ThrownCopiesTheBox) {
  for (const u8 flags : {u8(0xFF), u8(0x01), u8(0x00)}) {
    // A signalling NaN here and the smallest negative denormal below: arithmetic on either could
    // change its bits, while a plain copy keeps them.
    word(kAttrs + 0x08, 0x7F800001);
    word(kAttrs + 0x14, 0x80000001);
    rt::write8(bench.cpu(), kItem + 0xDCE, flags);
    check(kThrown, fmt::format("flags {:#x}", flags));
  }
}

TEST_F(MotionBombLockstep, StickingOffsetBySurface) {
  struct Case {
    std::string what;
    u32 floor, ceiling, wall;
  };
  // The surfaces are tried in the order floor, ceiling, wall. The case "floor" answers for all
  // three and must use the floor, and "ceiling" still has a wall answer. Each surface has its own
  // code, so a 2 from the floor or a 1 from the ceiling doesn't count, and neither 12 nor 0x104
  // equals 4 or 8.
  const Case surfaces[] = {
      {"floor", 1, 2, 4},
      {"a floor answer of 2 is none", 2, 0, 8},
      {"ceiling", 0, 2, 4},
      {"a ceiling answer of 1 is none", 0, 1, 8},
      {"wall 4", 0, 0, 4},
      {"wall 8", 0, 0, 8},
      {"both walls' bits", 0, 0, 12},
      {"no surface", 0, 0, 0},
      {"a wall answer above", 0, 0, 0x104},
  };
  struct Values {
    f32 scale, y, x, box_top, box_bottom, push;
  };
  // The first row is exact in binary, so its results need no rounding. The third overflows, since
  // 3e38 times 3e38 is beyond a single, and adds a denormal and a NaN; the last has a NaN scale
  // and a push of -0.0.
  const Values values[] = {
      {0.5f, 20.0f, 10.0f, 6.0f, 2.0f, 1.25f},
      {1.1f, 20.3f, -7.7f, 6.1f, 2.3f, 0.35f},  // inexact: one rounding in the ceiling step
      {3e38f, 3e38f, 1e-40f, 3e38f, -3e38f, kNaN},
      {kNaN, 1.0f, 0.0f, 1.0f, 1.0f, -0.0f},
  };
  std::vector<Case> cases;
  for (const Case& s : surfaces) cases.push_back(s);
  // Each surface meets each row of values, 9 * 4 = 36 checks per floating-point mode.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [this, &values](const Case& k) {
    for (const Values& v : values) {
      word(kFloorAnswer, k.floor);
      word(kCeilingAnswer, k.ceiling);
      word(kWallAnswer, k.wall);
      set(kItem + 0x38, v.scale);
      set(kItem + 0x50, v.y);
      set(kItem + 0x4C, v.x);
      set(kAttrs + 0x08, v.box_top);
      set(kAttrs + 0x0C, v.box_bottom);
      set(kAttrs + 0x04, v.push);
      // Set again before each check so that a change made by the check before can't carry over.
      rt::write8(bench.cpu(), kItem + 0xDCE, 0x21);
      check(kOffset, fmt::format("{} scale {}", k.what, v.scale));
    }
  });
}

TEST_F(MotionBombLockstep, StickingAndTheArmedFall) {
  // The flag words include one with each bit set, which shows any bit that is cleared, and one
  // with none, which shows any bit that is set. 0x420 holds bit 0x20 together with the bit
  // off_floor clears.
  for (const u8 armed : {u8(0x00), u8(0x80), u8(0x7F), u8(0xFF)})
    for (const u32 flags : {0xFFFFFFFFu, 0x20u, 0x0u, 0x420u}) {
      rt::write8(bench.cpu(), kItem + 0xDD4, armed);
      word(kItem + 0xDC8, flags);
      // Starts at 1, the value airborne leaves, so that a call to grounded is visible as a change
      // to 0. Before the armed fall it starts at 0 for the opposite reason.
      word(kItem + 0xC0, 1);
      // No floor and a ceiling answer of 2 lead the sticking offset through its ceiling step, here
      // with a scale of 1.5.
      word(kFloorAnswer, 0);
      word(kCeilingAnswer, 2);
      set(kItem + 0x38, 1.5f);
      const std::string what = fmt::format("armed byte {:#x} flags {:#x}", armed, flags);
      check(kStick, what);
      for (const u8 dce : {u8(0xFF), u8(0x10), u8(0x00)}) {
        rt::write8(bench.cpu(), kItem + 0xDCE, dce);
        word(kItem + 0xC0, 0);
        check(kArmedFall, fmt::format("{} flag byte {:#x}", what, dce));
      }
    }
}

TEST_F(MotionBombLockstep, StuckCollisionFollowsTheLineWhileItLasts) {
  // 0x100 and 0x80000000 have a low byte of zero but still mean that the line exists, so the
  // answer has to be tested as a whole word.
  for (const u32 line : {0u, 1u, 0x100u, 0x80000000u})
    for (const u32 id : {5u, 0xFFFFFFFFu}) {
      word(kLineAnswer, line);
      word(kItem + 0xC30, id);
      // The answer is 0 whether the line still exists or is gone; the two outcomes differ in the
      // calls made.
      EXPECT_EQ(check(kStuckColl, fmt::format("line answer {:#x} id {:#x}", line, id)), 0u);
    }
}

TEST_F(MotionBombLockstep, ExplosionAndDamageInTheArmedStates) {
  // The three coordinates become 10.0, 10.0625 and 10.125, different on each axis so that a
  // swapped or repeated one is noticed.
  for (u32 axis = 0; axis < 3; ++axis) word(kItem + 0x4C + 4 * axis, 0x41200000 + 0x10000 * axis);
  check(kExplosion, "explosion");
  // Surrounds states 4 and 5 with their neighbours, and adds 0x105, whose low byte alone would
  // look like 5. The function answers 0 in each case, so the state test shows only in its effects.
  for (const u32 state : {4u, 5u, 3u, 6u, 0x105u, 0u}) {
    word(kItem + 0x24, state);
    EXPECT_EQ(check(kDmgReceived, fmt::format("state {:#x}", state)), 0u);
  }
}

}  // namespace
}  // namespace item_motion_bomb_lockstep_test
}  // namespace korv::game::item_motion_bomb_lockstep_test
