// The party ball in lockstep against guest code written from its steps, in
// both floating-point modes: the turn of rotation X toward an angle (folded,
// mirrored, stepped by 5 degrees until within 10), its direct setting, the
// swing of rotation Y toward the side pose, with the joint header's inline
// setters and their dirty marking; the weighted draw's wrapping sums and
// signed comparisons; the rise with its truncating conversion; and the
// opening state's release, its two effects and its timer.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Declared outside the namespace below because the definition has global scope; Bench loads the
// code it returns as the side the port is compared with.
const korv::testing::GuestCode& guest_code_item_party_ball_motion();

namespace korv::game::item_party_ball_motion_lockstep_test {
namespace item_party_ball_motion_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
// kAnswers is a single guest word holding the next random draw, written by the test before each
// check.
constexpr u32 kRoot = 0x80A40000, kJoints = 0x80A50000, kAnswers = 0x80A60000;
constexpr u32 kTurnX = 0x802897C8, kSetX = 0x80289910, kTurnY = 0x80289A00, kDraw = 0x8028A114;
constexpr u32 kRise = 0x8028A544, kAnim8 = 0x8028ADD4;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Spelled with the digits of the nearest single, so the literal converts without a further
// rounding.
constexpr f32 kHalfPi = 1.5707963705062866f;

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void nothing(rt::Cpu&) {}
// The answer comes from guest memory and not from a host counter, so asking again gives the same
// draw and the compared runs cannot drift apart.
void randi(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void never_returns(rt::Cpu&) { FAIL() << "an assert of the joint header fired"; }
// The marking sets the joint's dirty bit.
void mark_dirty(rt::Cpu& c) {
  const u32 joint = c.regs.gpr[3];
  // The bit is written to guest memory, so a later flag check on the same joint sees it as already
  // marked.
  rt::write32(c, joint + 0x14, rt::read32(c, joint + 0x14) | 0x40);
}

// One bench serves all cases of a test, in both floating-point modes. Each case must therefore
// write every input it depends on, since earlier cases may have changed it.
struct Bench {
  Bench() {
    bench.load(guest_code_item_party_ball_motion());
    bench.register_unit("vantor/it/kinds/itkusudama");
    for (const u32 callee : {0x802762BCu, 0x80275444u, 0x8026BB20u, 0x8026B3A8u, 0x80268E5Cu, 0x80289BE8u})
      bench.register_port(callee, nothing, rt::return_kind::none);
    bench.register_port(0x8005FDDC, nothing, rt::return_kind::r3);
    bench.register_port(0x80380580, randi, rt::return_kind::r3);
    bench.register_port(0x80388220, never_returns, rt::return_kind::none);
    bench.register_port(0x803732E8, mark_dirty, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKind);
    rt::write32(c, kKind + 4, kAttrs);
    rt::write32(c, kItem + 0xBBC, kJoints);
    // Entries 3 and 5 of the joint table (0x0C / 4 and 0x14 / 4). Their values end in the same
    // digits, so a joint taken from the wrong slot is easy to recognise.
    rt::write32(c, kJoints + 0x0C, 0x80A51003);
    rt::write32(c, kJoints + 0x14, 0x80A51005);
    // Four different weights, 11, 13, 15 and 17, so that passing them on in the wrong order shows.
    for (u32 k = 0; k < 4; ++k) rt::write32(c, kAttrs + 4 * k, 11 + 2 * k);
    put(c, kAttrs + 0x18, 3.25f);
    put(c, kAttrs + 0x28, 0.3f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(PartyBallMotionLockstep, JointTurns) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 facing, angle, x, y;
    u32 flags;
  };
  // The angles sit on the edges of the comparisons: pi exactly, a difference of exactly ten
  // degrees, and NaN both as target and as current rotation. The flags vary whether a setter has
  // to mark the joint.
  const Case cases[] = {
      {"above pi", 1.0f, 4.0f, 0.2f, 4.6949357986450195f, 0},
      {"mirrored", -1.0f, kHalfPi, 0.0f, -4.6949357986450195f, 0},
      {"half facing", 0.5f, 0.5f, 0.45f, 3.0f, 0x40},
      {"stepping up", 1.0f, kHalfPi, 0.0f, 1.0f, 0x00800040},
      {"stepping down", 1.0f, 0.0f, 1.0f, 1.8707964f, 0x02000000},
      {"exactly ten degrees", 1.0f, 0.1745329201221466f, 0.0f, kHalfPi, 0},
      {"pi exactly is not above", -1.0f, 3.1415927410125732f, 0.0f, -1.2707963f, 0},
      {"not a number", 1.0f, kNaN, 0.5f, kNaN, 0},
      {"current not a number", -1.0f, 1.0f, kNaN, -2.0f, 0x02800000},
      {"zero facing", 0.0f, -2.0f, 0.0f, 2.0f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 function : {kTurnX, kSetX, kTurnY}) {
      // Rotation, flags and f1 are written again for each function, because the one before may
      // have turned the joint and set its dirty bit.
      put(c, kItem + 0x2C, k.facing);
      put(c, kRoot + 0x1C, k.x);
      put(c, kRoot + 0x20, k.y);
      rt::write32(c, kRoot + 0x14, k.flags);
      c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = k.angle;
      testing::expect_clean_check(b.bench, b.counts, k.what, function, {kGObj});
    }
  });
}

TEST(PartyBallMotionLockstep, WeightedDraw) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 a, b, c, d, drawn;
  };
  // The weights 2, 3, 4 and 5 add up to 2, 5, 9 and 14, so a draw of 8 falls to the third and 9 is
  // the first to reach the last. In the wrapping row 0x7FFFFFFF + 1 becomes a negative sum, which
  // a signed comparison puts below the draw of 5.
  const Case cases[] = {
      {"first weight", 2, 3, 4, 5, 1},       {"second", 2, 3, 4, 5, 4},
      {"third", 2, 3, 4, 5, 8},              {"last", 2, 3, 4, 5, 9},
      {"all zero", 0, 0, 0, 0, 0},           {"wrapping", 0x7FFFFFFF, 1, 0, 0, 5},
      {"negative weight", 0xFFFFFFFD, 0, 0, 5, 0xFFFFFFF0}, {"negative draw", 1, 0, 0, 0, 0x80000000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kAnswers, k.drawn);
    testing::expect_clean_check(b.bench, b.counts, k.what, kDraw, {kGObj, k.a, k.b, k.c, k.d});
  });
}

TEST(PartyBallMotionLockstep, RiseAndOpeningState) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 frames, facing;
    u32 cue, timer, flags;
  };
  // The frame count is cut toward zero, 12.75 to 12 and -3.9 to -3. NaN and 3e9 do not fit a
  // 32-bit integer: PowerPC gives fixed results for them, while a plain C++ cast is undefined, so
  // the port must treat them explicitly.
  const Case cases[] = {
      {"plain", 12.75f, 1.0f, 1, 85, 0},
      {"negative frames", -3.9f, -1.0f, 0, 2, 0x40},
      {"frames not a number", kNaN, 0.5f, 0xFFFF, 1, 0x00800000},
      {"too many frames", 3e9f, 1.0f, 0, 0, 0x02000000},
      {"too few frames", -3e9f, -1.0f, 7, 0x80000000, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kAttrs + 0x1C, k.frames);
    put(c, kItem + 0x2C, k.facing);
    rt::write32(c, kRoot + 0x14, k.flags);
    testing::expect_clean_check(b.bench, b.counts, k.what, kRise, {kGObj});
    // Cue and timer are set after the rise has run, so the opening state starts from the row's
    // values whatever the rise stored.
    rt::write32(c, kItem + 0xDAC, k.cue);
    rt::write32(c, kItem + 0xDD8, k.timer);
    // Known patterns in the condition register and in r29, which a callee has to preserve, so a
    // clobbered one shows in the comparison.
    c.regs.cr = 0xFFFFFFFF;
    c.regs.gpr[29] = 0x12345678;
    testing::expect_clean_check(b.bench, b.counts, k.what, kAnim8, {kGObj});
  });
}

}  // namespace
}  // namespace item_party_ball_motion_lockstep_test
}  // namespace korv::game::item_party_ball_motion_lockstep_test
