// The walking enemy's shell in lockstep against guest code written from its
// steps, in both floating-point modes: the damage reaction (set, fused add,
// signed conversion), the stomp reaction's kick and random rebound, the
// ground slide entry's clamp, unsigned conversion and state choice, the
// rest collision's spin with |vx| read after the map step, the climb-out
// entry's rotation sum, wrap to a whole turn and turn per frame, and the
// joint motion turned into velocity; over thresholds, -0.0, NaNs,
// infinities and values past the integers.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Declared by hand at global scope, before the korv namespaces open, so that it names the same
// function as the definition elsewhere. The fixture's constructor loads its result into the bench
// as the guest side of the comparison.
const korv::testing::GuestCode& guest_code_item_zgshell_motion();

namespace korv::game::item_zgshell_motion_lockstep_test {
namespace item_zgshell_motion_lockstep_test {
namespace {

constexpr u32 kDamage = 0x802DDD38, kStomp = 0x802DDEB4, kRestColl = 0x802DE1FC, kSlide = 0x802DE6F0;
constexpr u32 kClimb = 0x802DF230, kMotion = 0x802DFFB8, kAirSlide = 0x802DEC80, kSlideColl = 0x802DEB44;
constexpr u32 kSlopeColl = 0x802DF104;

constexpr u32 kLog = 0x80900000, kAnswers = 0x80920000;  // vx after the map step, random fraction, draw
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kCommon = 0x80A38000, kCommonData = 0x80A3C000, kRoot = 0x80A40000, kChild = 0x80A40100;
constexpr u32 kJoint = 0x80A40200;

// Kept as bit patterns, not floats, so that the sign and payload reach guest memory unchanged. The
// two NaNs differ in sign and payload, which makes it visible which operand a result was taken
// from.
constexpr u32 kNaN = 0x7FC00001, kNegNaN = 0xFFC00002, kNegZero = 0x80000000, kInf = 0x7F800000;
constexpr u32 kNegInf = 0xFF800000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void put(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }

// The port table takes a plain function without captures, so the callee's address is a template
// argument: each instantiation logs under its own target. F1 is set for the one callee here whose
// float argument in f1 matters, 0x80275158.
template <u32 Target, u32 Args, bool F1 = false>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args, F1);
}
// Overwrites the item's vx during the call. A routine that read the speed before this step and
// kept it would spin the joint by the old 9.0 of the collision test instead of the value left
// here.
void map_step(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x80276CB8, 1);
  rt::write32(c, kItem + 0x40, rt::read32(c, kAnswers));
}
void answering_wall(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8027770C, 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 12);
}
// A single sits widened to double in a guest register, and both halves of the pair get the same
// value, as after a single-precision load on this processor. This call is left out of the log.
void random_fraction(rt::Cpu& c) {
  const f64 r = std::bit_cast<f32>(rt::read32(c, kAnswers + 4));
  c.regs.fpr[1] = {r, r};
}
void random_draw(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x80380580, 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 8);
}
void report(rt::Cpu& c) { testing::log_guest_call(c, kLog, 0x803456A8, 1, false, true); }

struct ShellMotion : ::testing::Test {
  ShellMotion() {
    bench.load(guest_code_item_zgshell_motion());
    bench.register_unit("vantor/it/kinds/itzgshell");
    constexpr rt::ReturnKind none = rt::return_kind::none, r3 = rt::return_kind::r3;
    bench.register_port(0x80030E44, logged<0x80030E44, 2>, none);
    bench.register_port(0x80268E5C, logged<0x80268E5C, 3>, none);
    bench.register_port(0x8026B390, logged<0x8026B390, 1>, none);
    bench.register_port(0x8026B3A8, logged<0x8026B3A8, 1>, none);
    bench.register_port(0x8026D62C, logged<0x8026D62C, 2>, none);
    bench.register_port(0x8026E8C4, logged<0x8026E8C4, 3>, none);
    bench.register_port(0x8027770C, answering_wall, r3);
    bench.register_port(0x80271534, logged<0x80271534, 3>, none);
    bench.register_port(0x8027236C, logged<0x8027236C, 1>, r3);
    bench.register_port(0x802723FC, logged<0x802723FC, 1>, r3);
    bench.register_port(0x80272980, logged<0x80272980, 1>, none);
    bench.register_port(0x8027429C, logged<0x8027429C, 2>, none);
    bench.register_port(0x80274C88, logged<0x80274C88, 1>, none);
    bench.register_port(0x80274CAC, logged<0x80274CAC, 1>, none);
    bench.register_port(0x80275158, logged<0x80275158, 1, true>, none);
    bench.register_port(0x80275414, logged<0x80275414, 1>, none);
    bench.register_port(0x80275444, logged<0x80275444, 1>, none);
    bench.register_port(0x80275474, logged<0x80275474, 1>, none);
    bench.register_port(0x802754D4, logged<0x802754D4, 1>, none);
    bench.register_port(0x802756D0, logged<0x802756D0, 1>, none);
    bench.register_port(0x802756E0, logged<0x802756E0, 1>, none);
    bench.register_port(0x8027570C, logged<0x8027570C, 2>, none);
    bench.register_port(0x802762BC, logged<0x802762BC, 1>, none);
    bench.register_port(0x80276CB8, map_step, none);
    bench.register_port(0x803456A8, report, none);
    bench.register_port(0x803732E8, logged<0x803732E8, 1>, none);
    bench.register_port(0x80380528, random_fraction, rt::return_kind::f1);
    bench.register_port(0x80380580, random_draw, r3);
    bench.register_port(0x80388220, logged<0x80388220, 3>, none);
    rt::Cpu& c = bench.cpu();
    put(c, kSda2Base + 0x7000, 1.0f);
    put(c, kSda2Base + 0x7004, 0.0f);
    put(c, kSda2Base + 0x7008, -1.0f);
    // The doubles 2^52 + 2^31 and 2^52 serve the usual PowerPC integer conversion. For a signed 13
    // the low word becomes 0x8000000D under the high word 0x43300000, which reads as 2^52 + 2^31 +
    // 13; subtracting the first constant leaves 13.0. The unsigned form skips the sign flip and
    // subtracts the second.
    rt::write64(c, kSda2Base + 0x7010, 0x4330000080000000ull);
    rt::write64(c, kSda2Base + 0x7018, 0x4330000000000000ull);
    // Factors between radians and degrees, 180/pi and pi/180, rounded to singles. The digits must
    // stay as they are, since a nearby value would change the low bits of the climb-out angles.
    put(c, kSda2Base + 0x7020, 57.295780181884766f);
    put(c, kSda2Base + 0x7024, 0.01745329238474369f);
    put(c, kSda2Base + 0x7028, 90.0f);
    put(c, kSda2Base + 0x702C, 180.0f);
    put(c, kSda2Base + 0x7030, 270.0f);
    put(c, kSda2Base + 0x7034, -90.0f);
    put(c, kSda2Base + 0x7038, 2147483648.0f);
    rt::write32(c, 0x804D6D28, kCommonData);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kRoot + 0x10, kChild);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xCC, kCommon);
    put(c, kCommon + 0x10, 0.09375f);
    put(c, kCommon + 0x14, 2.6f);
    // No two attributes share a value, so a load from the wrong offset gives a different result.
    // The slide cases lean on 6.0 at 0x04 as the top speed and 2.0 at 0x08 as the fast limit;
    // changing either means changing those cases.
    const std::pair<u32, f32> attrs[] = {{0x04, 6.0f},  {0x08, 2.0f},  {0x0C, 0.6f},  {0x10, 3.25f}, {0x14, 0.35f},
                                         {0x1C, 4.75f}, {0x20, 0.13f}, {0x24, 11.0f}, {0x28, 13.0f}, {0x2C, 17.0f},
                                         {0x30, 0.45f}, {0x34, 23.0f}, {0x38, 5.0f}};
    for (const auto& [offset, value] : attrs) put(c, kAttrs + offset, value);
    rt::write32(c, kCommonData + 0x30, 77);
    // r27 to r31 belong to the caller in the PowerPC calling convention. Giving them distinct
    // values, 0x1B003 for r27 up to 0x1F003 for r31, means that one restored wrongly or from the
    // wrong slot does not look right by chance.
    for (u32 r = 27; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 3;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // The word at kLog is zeroed first so that the log starts afresh for this run. The routine is
  // named by its guest address, and the label ends up in the failure message. Two arguments are
  // enough: the object alone, or joint and item for kMotion.
  void check(u32 fn, const std::string& what, u32 r3 = kGObj, u32 r4 = 0) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, fmt::format("{} at {:#x}", what, fn), fn, {r3, r4});
  }
  // Must come before writes that a case makes to the same fields, because it resets the vertical
  // speed and the flag bytes as well. vx is taken as bits so that -0.0 and NaNs arrive intact. The
  // flag bytes mix set and clear bits, which shows a store that touches more than its own bit.
  void item(u32 state, u32 airborne, u32 vx) {
    rt::Cpu& c = cpu();
    rt::write32(c, kItem + 0x24, state);
    rt::write32(c, kItem + 0xC0, airborne);
    rt::write32(c, kItem + 0x40, vx);
    put(c, kItem + 0x44, -4.0f);
    put(c, kItem + 0x48, 0.5f);
    rt::write8(c, kItem + 0xE08, 0x21);
    rt::write8(c, kItem + 0xE1C, 0x15);
    rt::write8(c, kItem + 0xDCB, 0xA5);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

// Damage is stored as a word and read as signed, so 0xFFFFFFF9 is -7 and 0x80000000 is -2^31. In
// the last case 3 * 0.35 * 0.3 is about 0.315, with 0.35 the attribute at 0x14, which nearly
// equals the speed; when such terms cancel, a fused add keeps a remainder that rounding the
// product first would lose.
TEST_F(ShellMotion, DamageReactionAcrossStatesAndValues) {
  struct Case {
    const char* what;
    u32 damage;  // s32
    u32 direction, vx;
  };
  const Case cases[] = {
      {"no damage", 0, bits(1.0f), bits(0.3f)},
      {"some damage", 13, bits(-1.0f), bits(0.3f)},
      {"negative damage", 0xFFFFFFF9, bits(0.3f), bits(-1.7f)},
      {"largest damage", 0x7FFFFFFF, bits(-0.7f), bits(2.0f)},
      {"least damage", 0x80000000, bits(1.0f), kNegZero},
      {"NaN direction", 5, kNaN, bits(1.0f)},
      {"NaN speed", 5, bits(1.0f), kNegNaN},
      {"infinite direction", 3, kNegInf, bits(1.0f)},
      {"cancelling the speed", 3, bits(-0.3f), bits(0.31500003f)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 state : {0u, 2u, 5u, 8u, 10u, 11u, 12u}) {
      for (const u32 airborne : {0u, 1u}) {
        // Reseeded inside both loops because the run before it may have changed the speed, state
        // or flags.
        item(state, airborne, k.vx);
        rt::write32(cpu(), kItem + 0xCA0, k.damage);
        rt::write32(cpu(), kItem + 0xCCC, k.direction);
        check(kDamage, fmt::format("{} in state {} air {}", k.what, state, airborne));
      }
    }
  });
}

// The fraction runs from 0 to 0.99999994, the largest single below 1, so both ends of the random
// rebound are covered.
TEST_F(ShellMotion, StompReactionKicksOrReboundsWithTheDraw) {
  struct Case {
    const char* what;
    u32 side, vx, fraction;
  };
  const Case cases[] = {
      {"from the left", bits(1.0f), bits(3.0f), bits(0.5f)},
      {"from the right", bits(-1.0f), bits(-3.0f), bits(0.99999994f)},
      {"a zero draw", bits(1.0f), bits(2.0f), 0},
      {"odd side", bits(0.3f), bits(1.1f), bits(0.3f)},
      {"NaN side", kNaN, kNaN, bits(0.25f)},
      {"infinite speed", bits(1.0f), kInf, bits(0.5f)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kAnswers + 4, k.fraction);
    for (u32 state = 0; state <= 12; ++state) {
      // Odd states run in the air and even ones on the ground, which covers both settings without
      // doubling the number of runs.
      item(state, state % 2, k.vx);
      rt::write32(cpu(), kItem + 0xCD0, k.side);
      check(kStomp, fmt::format("{} in state {}", k.what, state));
    }
  });
}

TEST_F(ShellMotion, GroundSlideEntryClampsAndChoosesItsState) {
  struct Case {
    const char* what;
    u32 vx, common_word;
  };
  const Case cases[] = {
      {"fast", bits(3.0f), 77},
      {"at the top speed", bits(6.0f), 77},
      {"over the top speed", bits(-6.0000005f), 0x80000001},
      {"far over", bits(1.0e30f), 0xFFFFFFFF},
      {"at the fast limit", bits(2.0f), 0x00FFFFFF},
      {"just under it", bits(-1.9999999f), 0x01000001},
      {"-0.0", kNegZero, 0},
      {"NaN", kNaN, 77},
      {"negative NaN", kNegNaN, 77},
      {"-infinity", kNegInf, 77},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    item(0, 0, k.vx);
    rt::write32(cpu(), kCommonData + 0x30, k.common_word);
    check(kSlide, k.what);
    // The ground entry may have cut vx, so the item is seeded again before the air entry gets the
    // same input.
    item(0, 1, k.vx);
    check(kAirSlide, k.what);
  });
}

TEST_F(ShellMotion, RestCollisionSpinsByTheSpeedAfterTheMapStep) {
  struct Case {
    const char* what;
    u32 vx_after, rotation, flags, airborne;
  };
  const Case cases[] = {
      {"forwards", bits(2.5f), bits(0.75f), 0, 0},
      {"backwards", bits(-2.5f), bits(-3.0f), 0x40, 0},
      {"-0.0 turns nothing", kNegZero, bits(1.0f), 0x00800040, 0},
      {"negative NaN", kNegNaN, bits(1.0f), 0, 0},
      {"huge", bits(-3.0e38f), bits(3.0e38f), 0x02000000, 0},
      {"in the air", bits(2.5f), bits(0.75f), 0, 1},
      {"other mode", bits(2.5f), bits(0.75f), 0, 2},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    item(0, k.airborne, bits(9.0f));
    rt::write32(cpu(), kAnswers, k.vx_after);
    rt::write32(cpu(), kChild + 0x20, k.rotation);
    rt::write32(cpu(), kChild + 0x14, k.flags);
    for (const u32 fn : {kRestColl, kSlideColl, kSlopeColl}) {
      for (const u32 wall : {0u, 1u}) {
        item(6, k.airborne, bits(9.0f));
        // Put back for each run, since a run on the ground adds its spin to this rotation and the
        // next one would otherwise start from the sum.
        rt::write32(cpu(), kChild + 0x20, k.rotation);
        rt::write32(cpu(), kAnswers + 12, wall);
        check(fn, fmt::format("{} wall {}", k.what, wall));
      }
    }
  });
}

// The rotations are radians whose sum is judged in degrees. 7.0 - 0.5 gives about 372, more than a
// turn; -9.0 + 0.25 gives about -501; 3.4906585 is 200; 4.0e7 gives about 2.29e9, above 2^31. The
// launch bytes 0x10 and 0xEF are complements, so bit 0x10 is tried alone and with the other bits
// set instead.
TEST_F(ShellMotion, ClimbOutEntryFromEveryKindOfRotation) {
  struct Case {
    const char* what;
    u32 root, child;
    u8 launch;
    u32 draw;
  };
  const Case cases[] = {
      {"nothing turned, draw 0", 0, 0, 0, 0},
      {"nothing turned, draw 1", 0, kNegZero, 0, 1},
      {"quarter turn", bits(1.5707964f), 0, 0, 0},
      {"back quarter", bits(-1.5707964f), bits(1.0e-8f), 0x10, 0},
      {"a half", bits(3.1415927f), 0, 0, 0},
      {"more than a turn", bits(7.0f), bits(-0.5f), 0, 0},
      {"less than minus a turn", bits(-9.0f), bits(0.25f), 0x10, 0},
      {"two hundred", bits(3.4906585f), 0, 0, 0},
      {"a little", bits(0.01f), bits(0.02f), 0xEF, 0},
      {"past the integers", bits(4.0e7f), 0, 0, 0},
      {"far past", bits(-1.0e30f), 0, 0x10, 0},
      {"NaN", kNaN, 0, 0, 1},
      {"infinite", kInf, 0, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 flags : {0u, 0x40u, 0x00020000u}) {
      item(0, 0, bits(1.0f));
      rt::write8(cpu(), kItem + 0xDCA, k.launch);
      rt::write32(cpu(), kRoot + 0x20, k.root);
      rt::write32(cpu(), kChild + 0x20, k.child);
      rt::write32(cpu(), kRoot + 0x14, flags);
      // The child gets bit 0x40 where the root lacks it and the reverse, so taking one joint's
      // flags for the other's shows up.
      rt::write32(cpu(), kChild + 0x14, flags ^ 0x40);
      rt::write32(cpu(), kAnswers + 8, k.draw);
      // Has to follow item(), which leaves -4.0 here.
      put(cpu(), kItem + 0x44, 1.5f);
      check(kClimb, fmt::format("{} flags {:#x}", k.what, flags));
    }
  });
}

// One remembered value fills the three words at 0xE20, so the unchanged case, with 3.0 throughout,
// gives a zero difference on each axis. This routine takes the joint in r3 and the item in r4,
// unlike the others here.
TEST_F(ShellMotion, JointMotionBecomesTheVelocity) {
  struct Case {
    const char* what;
    u32 x, y, z, facing, last;
  };
  const Case cases[] = {
      {"forward", bits(1.25f), bits(7.0f), bits(10.0f), bits(1.0f), bits(3.0f)},
      {"facing left", bits(-1.25f), bits(0.1f), bits(0.3f), bits(-1.0f), bits(0.2f)},
      {"unchanged", bits(3.0f), bits(3.0f), bits(3.0f), bits(1.0f), bits(3.0f)},
      {"-0.0", kNegZero, kNegZero, kNegZero, bits(-1.0f), 0},
      {"NaNs", kNaN, kNegNaN, kNaN, bits(1.0f), bits(1.0f)},
      {"infinities", kInf, kNegInf, kInf, bits(-1.0f), kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 flags : {0u, 0x40u, 0x02800000u}) {
      rt::Cpu& c = cpu();
      rt::write32(c, kJoint + 0x38, k.x);
      rt::write32(c, kJoint + 0x3C, k.y);
      rt::write32(c, kJoint + 0x40, k.z);
      rt::write32(c, kJoint + 0x14, flags);
      rt::write32(c, kItem + 0x2C, k.facing);
      for (const u32 o : {0xE20u, 0xE24u, 0xE28u}) rt::write32(c, kItem + o, k.last);
      check(kMotion, fmt::format("{} flags {:#x}", k.what, flags), kJoint, kItem);
    }
  });
  // A null joint with the item memory left by the last case: both sides have to agree on what they
  // do without one.
  check(kMotion, "no joint", 0, kItem);
}

}  // namespace
}  // namespace item_zgshell_motion_lockstep_test
}  // namespace korv::game::item_zgshell_motion_lockstep_test
