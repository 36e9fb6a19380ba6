// The tumble states in lockstep against guest code written from their steps,
// in both floating-point modes: the hitstun cancel check, the animation
// callbacks' trail angle, hitstun countdown and jump out, and both physics callbacks'
// flight tilt and capsule removal with the speed at the threshold.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "ft_damage_call_log.h"
#include "game/shared/square_root.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_damage_tumble_fp();

namespace korv::game::ft_damage_tumble_lockstep_test {
namespace {

constexpr u32 kDoIasa = 0x8008F938, kFlyAnim = 0x8008FD98, kFlyPhys = 0x8008FF84, kRollAnim = 0x800901D0, kRollPhys = 0x8009035C;
constexpr u32 kGObj = 0x80A00000, kFighter = 0x80A10000, kCommon = 0x80A30000, kBones = 0x80A40000,
              kAnswers = 0x80980000;
// Base for the guest's float constants, which lie at negative offsets: the 1.0f at -0x7EFC is at
// 0x804D7AE4.
constexpr u32 kSda2Base = 0x804DF9E0;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Answer slots of the stand-ins that answer.
enum Slot : u32 { kBone, kAtan2, kSqrt = 4, kItemHeld = 11, kUpSpecial = 14, kAirJump, kJumpInput = 18, kFramesLeft, kJumpOut };

// Target, answer slot and argument counts are template arguments, so a target gets a function of
// its own. Ints counts registers from r3 and Floats from f1: the arguments 2, 2, 1 of 0x8007592C
// mean slot 2 with r3, r4 and f1. A callee that returns nothing still takes a slot number.
template <u32 Target, u32 Slot, u32 Ints, u32 Floats, bool Cr6 = false>
constexpr rt::HostFn stand_in = testing::answering_stand_in<Target, kAnswers, Slot, Ints, Floats, Cr6>;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The floating-point mode lives outside the fixture. The constructor sets it before guest code
// runs, and the destructor puts the console mode back, so that a later test does not inherit the
// host mode.
struct TumbleFp : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  // A member so that it carries over between the checks of one test; gtest builds a fresh fixture
  // for the next.
  std::map<u32, u64> checked;

  TumbleFp() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_damage_tumble_fp());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_Damage");
    using namespace rt::return_kind;
    // The last argument names the register that brings the result back: r3 for an integer, f1 for
    // a float, none where there is no result.
    bench.register_port(0x8007500C, stand_in<0x8007500C, kBone, 2, 0>, r3);
    bench.register_port(0x80022C30, stand_in<0x80022C30, kAtan2, 0, 2>, f1);
    bench.register_port(0x8007592C, stand_in<0x8007592C, 2, 2, 1>, none);
    bench.register_port(0x8007AFF8, stand_in<0x8007AFF8, 3, 1, 0>, none);
    bench.register_port(0x8000D5BC, stand_in<0x8000D5BC, kSqrt, 0, 1>, f1);
    bench.register_port(0x80084EEC, stand_in<0x80084EEC, 5, 1, 0>, none);
    bench.register_port(0x80084DB0, stand_in<0x80084DB0, 6, 1, 0>, none);
    bench.register_port(0x80084F3C, stand_in<0x80084F3C, 7, 1, 0>, none);
    bench.register_port(0x800676F0, stand_in<0x800676F0, 8, 6, 0, true>, none);
    // The unit's own speed-band reload stands in too: its steps are checked
    // elsewhere.
    bench.register_port(0x8008FCB8, stand_in<0x8008FCB8, 9, 1, 0>, none);
    bench.register_port(0x8007F86C, stand_in<0x8007F86C, 10, 1, 0>, none);
    bench.register_port(0x800C5240, stand_in<0x800C5240, kItemHeld, 1, 0>, r3);
    bench.register_port(0x800C554C, stand_in<0x800C554C, 12, 1, 0>, none);
    bench.register_port(0x80090780, stand_in<0x80090780, 13, 1, 0>, none);
    bench.register_port(0x800D69C4, stand_in<0x800D69C4, kUpSpecial, 1, 0>, r3);
    bench.register_port(0x800CB8E0, stand_in<0x800CB8E0, kAirJump, 1, 0>, r3);
    bench.register_port(0x8007EBAC, stand_in<0x8007EBAC, 16, 3, 0>, none);
    bench.register_port(0x800BFFD0, stand_in<0x800BFFD0, 17, 3, 0>, none);
    bench.register_port(0x800CAE80, stand_in<0x800CAE80, kJumpInput, 1, 0>, r3);
    bench.register_port(0x8006F238, stand_in<0x8006F238, kFramesLeft, 1, 0>, r3);
    bench.register_port(0x800CB870, stand_in<0x800CB870, kJumpOut, 1, 0>, r3);
    rt::Cpu& c = cpu();
    // The constants have to be in memory before a run and in the width used here: 0.0 and 1.0 as
    // singles, 0.5 and 3.0 as doubles.
    rt::write32(c, kSda2Base - 0x7F00, bits(0.0f));
    rt::write32(c, kSda2Base - 0x7EFC, bits(1.0f));
    rt::write64(c, kSda2Base - 0x7EF0, std::bit_cast<u64>(0.5));
    rt::write64(c, kSda2Base - 0x7EE8, std::bit_cast<u64>(3.0));
    // The common data is found through this pointer variable and not through an argument.
    rt::write32(c, 0x804D6554, kCommon);
    // A callback receives the object alone and reaches the fighter through 0x2C; the fighter's
    // first word leads back to the object.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x5E8, kBones);
    rt::write32(c, kBones, 0x80A48000);  // the root joint
    rt::write32(c, kCommon + 0x4CC, 0x12345678);
    answer(kBone, 5);
  }
  ~TumbleFp() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }

  rt::Cpu& cpu() { return bench.cpu(); }
  void f_at(u32 offset, f32 v) { rt::write32(cpu(), kFighter + offset, bits(v)); }
  void w_at(u32 offset, u32 v) { rt::write32(cpu(), kFighter + offset, v); }
  // A slot takes 8 bytes, the r3 answer and then the bits of the f1 answer. kFramesLeft is slot
  // 19, so its words lie at kAnswers + 152 and + 156. An answer stays until it is overwritten, so
  // a row has to set those it depends on.
  void answer(u32 slot, u32 r3, f32 f1 = 0.0f) {
    rt::write32(cpu(), kAnswers + 8 * slot, r3);
    rt::write32(cpu(), kAnswers + 8 * slot + 4, bits(f1));
  }
  // Exception bits in FPSCR are sticky: without the reset, a flag raised by one row would still be
  // set in the next. Fighter fields are not reset here.
  void check(u32 addr, const std::string& what) {
    rt::write32(cpu(), testing::kDamageCallLog, 0);
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, addr, {kGObj});
  }
};

INSTANTIATE_TEST_SUITE_P(BothModes, TumbleFp, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

// The edge rows sit where similar comparisons part ways. Minus zero is not below zero, the
// denormal is unless it gets flushed, and NaN fails the comparison. An airborne word of 2
// separates a test for 1 from a test for nonzero, and 0x80 is 128 as an unsigned byte but negative
// as a signed one.
TEST_P(TumbleFp, CancelCheckMatchesTheGuestCode) {
  struct Case {
    const char* what;
    u8 range_flag, range_value;
    u32 airborne;
    f32 vel_y;
    u32 up_special, air_jump, jump_input;
  } const cases[] = {
      {"up-special at value 1", 1, 1, 1, -2.0f, 1, 0, 0},
      {"air jump", 1, 0, 1, -2.0f, 0, 1, 0},
      {"neither: jump input", 1, 0, 1, -2.0f, 0, 0, 3},
      {"nothing at all", 1, 0, 1, -2.0f, 0, 0, 0},
      {"value 2 counts down only", 1, 2, 1, -2.0f, 1, 1, 0},
      {"value 0x80 counts down only", 1, 0x80, 1, -2.0f, 1, 1, 0},
      {"rising at zero", 1, 0, 1, 0.0f, 1, 1, 0},
      {"falling at minus zero", 1, 0, 1, -0.0f, 1, 1, 0},
      {"falling at a denormal", 1, 0, 1, -1.0e-45f, 1, 0, 0},
      {"NaN velocity", 1, 0, 1, kNaN, 1, 1, 0},
      {"airborne word 2", 1, 0, 2, -2.0f, 1, 1, 0},
      {"on the ground", 1, 0, 0, -2.0f, 1, 1, 0},
      {"flag clear", 0, 1, 1, -2.0f, 1, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rt::write8(cpu(), kFighter + 0x235A, k.range_flag);
    rt::write8(cpu(), kFighter + 0x235B, k.range_value);
    w_at(0xE0, k.airborne);
    f_at(0x8C, 3.0f);
    f_at(0x90, k.vel_y);
    f_at(0x94, 4.0f);
    f_at(0x2340, 17.25f);
    f_at(0x2354, -9.0f);
    // Bits are set beforehand so that adding the cancel's 0x08, which gives 0x49, differs from
    // storing 0x08 over the whole byte.
    rt::write8(cpu(), kFighter + 0x2227, 0x41);
    answer(kUpSpecial, k.up_special);
    answer(kAirJump, k.air_jump);
    answer(kJumpInput, k.jump_input);
    check(kDoIasa, k.what);
  }
}

// The first five rows drive the trail with 5 frames of hitstun left, so the countdown does not end
// in them. The other rows hold the band at 0 to keep the trail out of the hitstun cases.
TEST_P(TumbleFp, FlyRollAnimationMatchesTheGuestCode) {
  struct Case {
    const char* what;
    u32 band, airborne;
    f32 kb_x, kb_y, ground, normal_x, normal_y;
    f32 hitstun;
    // 0x02 is the hitstun bit alone, 0xFF the same bit among set neighbours and 0xFD the
    // neighbours without it.
    u8 flags;
    u32 item_held;
  } const cases[] = {
      {"in the air the trail follows the knockback", 1, 1, 3.3f, -7.1f, 9.0f, 0.3f, 0.95f, 5.0f, 0x02, 0},
      {"on the ground the normal and speed", 1, 0, 3.3f, -7.1f, 1.3f, 0.31f, 0.9506f, 5.0f, 0x02, 0},
      {"ground speed that rounds", 1, 0, 0.0f, 0.0f, 16777217.0f, 1.0000001f, 0.99999994f, 5.0f, 0x02, 0},
      {"band 2 counts down only", 2, 1, 3.3f, -7.1f, 9.0f, 0.3f, 0.95f, 5.0f, 0x02, 0},
      {"band 0 stops the trail", 0, 1, 3.3f, -7.1f, 9.0f, 0.3f, 0.95f, 5.0f, 0x02, 0},
      {"hitstun at zero ends", 0, 1, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0x02, 0},
      {"hitstun at a half ends below zero", 0, 1, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0x02, 1},
      {"hitstun at one ends", 0, 1, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0xFF, 0},
      {"hitstun that rounds", 0, 1, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 16777217.0f, 0x02, 0},
      {"hitstun at minus zero", 0, 1, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, -0.0f, 0x02, 0},
      {"NaN hitstun never ends", 0, 1, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, kNaN, 0x02, 0},
      {"flag clear leaves at once", 0, 1, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 3.0f, 0xFD, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    w_at(0x2348, k.band);
    w_at(0xE0, k.airborne);
    f_at(0x8C, k.kb_x);
    f_at(0x90, k.kb_y);
    f_at(0xF0, k.ground);
    f_at(0x844, k.normal_x);
    f_at(0x848, k.normal_y);
    f_at(0x2340, k.hitstun);
    rt::write8(cpu(), kFighter + 0x221C, k.flags);
    rt::write16(cpu(), kFighter + 0x2098, 0xEEEE);
    // A fixed angle keeps the result independent of the host's atan2.
    answer(kAtan2, 0, -1.2345678f);
    answer(kItemHeld, k.item_held);
    check(kRollAnim, k.what);
  }
}

// A jump out needs an ended animation, a clear hitstun flag and a nonzero value at or below the
// limit: 5 against 5 qualifies, while 5.0000005, the next single above, does not. With 0.5 frames
// of hitstun the flag is cleared in the same run, so the state can be left at once.
TEST_P(TumbleFp, FlyAnimationMatchesTheGuestCode) {
  struct Case {
    const char* what;
    f32 hitstun;
    u8 flags;
    u32 frames_left;
    // jump_out goes to 0x2354, the field that the cancel check fills on a jump input.
    f32 jump_out, limit;
    u32 jumped;
    u32 band;
  } const cases[] = {
      {"animation goes on", 0.0f, 0x02, 1, 0.0f, 5.0f, 0, 1},
      {"ended in hitstun keeps the state", 3.0f, 0x02, 0, 2.0f, 5.0f, 1, 0},
      {"hitstun ends with the animation", 0.5f, 0x02, 0, 0.0f, 5.0f, 0, 0},
      {"no jump-out value falls", 0.0f, 0xFD, 0, 0.0f, 5.0f, 1, 0},
      {"minus zero is no jump-out value", 0.0f, 0xFD, 0, -0.0f, 5.0f, 1, 0},
      {"jump out at the limit", 0.0f, 0xFD, 0, 5.0f, 5.0f, 1, 2},
      {"jump out below the limit that fails falls", 0.0f, 0xFD, 0, 4.0f, 5.0f, 0, 0},
      {"just above the limit falls", 0.0f, 0xFD, 0, 5.0000005f, 5.0f, 1, 0},
      {"NaN jump-out value falls", 0.0f, 0xFD, 0, kNaN, 5.0f, 1, 0},
      {"NaN limit falls", 0.0f, 0xFD, 0, 1.0f, kNaN, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    w_at(0x2348, k.band);
    w_at(0xE0, 1);
    f_at(0x8C, -4.25f);
    f_at(0x90, 6.5f);
    f_at(0x2340, k.hitstun);
    rt::write8(cpu(), kFighter + 0x221C, k.flags);
    f_at(0x2354, k.jump_out);
    rt::write32(cpu(), kCommon + 0x1D0, bits(k.limit));
    w_at(0x668, 0x80000100);
    answer(kAtan2, 0, 2.5f);
    answer(kItemHeld, 0);
    answer(kFramesLeft, k.frames_left);
    answer(kJumpOut, k.jumped);
    check(kFlyAnim, k.what);
  }
}

// The speed of the knockback velocity as the steps give it: z² + (x² + y²),
// every product and sum single, then the guest's inline root.
f32 knockback_speed(f32 x, f32 y, f32 z) {
  // The grouping is part of the result, because each single operation rounds. A fused multiply-add
  // or another order can move the speed by one step, which is enough to cross a threshold placed
  // right at it.
  const f32 s = z * z + (x * x + y * y);
  return f32(guest_sqrtf(f64(s)));
}

struct Flight {
  const char* what;
  u32 airborne;
  u8 flags;
  u32 state;
  f32 self_x, self_y, kb_x, kb_y, kb_z, facing;
  // Nonzero is what counts: one row holds 0x80000000, which a signed test for greater than zero
  // would miss.
  u32 capsules;
  f32 threshold;  // kAtSpeed, kAboveSpeed: at the speed, or the next single above
};
// Both markers are NaN and differ in the sign bit alone, so a row cannot ask for a real NaN
// threshold.
constexpr f32 kAtSpeed = kNaN;
constexpr f32 kAboveSpeed = -kNaN;

// Speeds whose sums show a fused or reordered step at the threshold.
constexpr f32 kX = 40.306259f, kY = 29.928698f, kZ = 22.330725f;

const Flight kFlights[] = {
    {"in hitstun in the air", 1, 0x02, 90, 1.0f, 2.0f, 3.0f, 4.0f, 0.0f, 1.0f, 0, 0.0f},
    {"after hitstun in the air", 1, 0xFD, 90, 1.0f, 2.0f, 3.0f, 4.0f, 0.0f, 1.0f, 0, 0.0f},
    {"on the ground", 0, 0x02, 90, 1.0f, 2.0f, 3.0f, 4.0f, 0.0f, 1.0f, 0, 0.0f},
    {"tilt in state 91", 1, 0x02, 91, 1.0e8f, -3.3f, 3.3f, 1.0e-3f, 0.0f, -1.0f, 0, 0.0f},
    {"tilt with an unusual facing", 1, 0x02, 91, 0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 1.0000001f, 0, 0.0f},
    {"tilt of NaN sums", 1, 0x02, 91, kNaN, kInf, -kInf, 1.0f, 0.0f, 1.0f, 0, 0.0f},
    {"speed at the threshold keeps the capsules", 1, 0x02, 90, 0.0f, 0.0f, kX, kY, kZ, 1.0f, 1, kAtSpeed},
    {"speed just below the threshold removes them", 1, 0x02, 91, 0.0f, 0.0f, kX, kY, kZ, 1.0f, 1, kAboveSpeed},
    {"sums whose order shows", 1, 0x02, 90, 0.0f, 0.0f, 1.0e-3f, 3.0e4f, 7.77e-2f, 1.0f, 1, kAboveSpeed},
    {"sums whose order shows at the threshold", 1, 0x02, 90, 0.0f, 0.0f, 1.0e-3f, 3.0e4f, 7.77e-2f, 1.0f, 1,
     kAtSpeed},
    {"at rest takes no root", 1, 0x02, 90, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1, 1.0f},
    {"at rest against a negative threshold", 1, 0x02, 90, 0.0f, 0.0f, -0.0f, 0.0f, 0.0f, 1.0f, 1, -1.0f},
    {"NaN speed keeps them", 1, 0x02, 90, 0.0f, 0.0f, kNaN, 1.0f, 0.0f, 1.0f, 1, 1.0e30f},
    {"overflow to infinity", 1, 0x02, 90, 0.0f, 0.0f, 3.0e19f, 3.0e19f, 0.0f, 1.0f, 1, 1.0e30f},
    {"denormal speed", 1, 0x02, 90, 0.0f, 0.0f, 1.0e-40f, 2.0e-39f, 0.0f, 1.0f, 0x80000000u, 1.0e-30f},
    {"no capsules", 1, 0x02, 90, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0, 100.0f},
};

// Writes the whole row except the threshold, which the caller sets because it depends on how that
// test gets its speed.
void place(TumbleFp& t, const Flight& k) {
  t.w_at(0xE0, k.airborne);
  rt::write8(t.cpu(), kFighter + 0x221C, k.flags);
  t.w_at(0x10, k.state);
  t.f_at(0x80, k.self_x);
  t.f_at(0x84, k.self_y);
  t.f_at(0x8C, k.kb_x);
  t.f_at(0x90, k.kb_y);
  t.f_at(0x94, k.kb_z);
  t.f_at(0x2C, k.facing);
  t.w_at(0x1198, k.capsules);
  t.answer(kAtan2, 0, 0.61234567f);
}

f32 threshold_for(const Flight& k, f32 speed) {
  // False for NaN alone, so a plain number is returned as it stands and the markers go on.
  if (k.threshold == k.threshold) return k.threshold;
  // The next single above the speed is the smallest threshold that the speed is still below: for 5
  // it is about 5.0000005.
  return std::signbit(k.threshold) ? std::nextafter(speed, kInf) : speed;
}

TEST_P(TumbleFp, FlyPhysicsMatchesTheGuestCode) {
  for (const Flight& k : kFlights) {
    SCOPED_TRACE(k.what);
    place(*this, k);
    // The threshold is written after the speed is known; the fly callback computes its root
    // inline, so the test has to arrive at the same single.
    rt::write32(cpu(), kCommon + 0x1C8, bits(threshold_for(k, knockback_speed(k.kb_x, k.kb_y, k.kb_z))));
    check(kFlyPhys, k.what);
  }
}

TEST_P(TumbleFp, FlyRollPhysicsMatchesTheGuestCode) {
  for (const Flight& k : kFlights) {
    SCOPED_TRACE(k.what);
    place(*this, k);
    // The root is a guest call here: its stand-in answers the speed.
    const f32 speed = 1.5f * k.kb_x + 0.25f;
    // A made-up speed is enough, since the callback can do no more than compare the answer: kX
    // gives about 60.709 and a body at rest 0.25. NaN in kb_x passes through to the speed.
    answer(kSqrt, 0, speed);
    rt::write32(cpu(), kCommon + 0x1C8, bits(threshold_for(k, speed)));
    check(kRollPhys, k.what);
  }
}

}  // namespace
}  // namespace korv::game::ft_damage_tumble_lockstep_test
