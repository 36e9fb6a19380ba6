// The pick-up's single-item reach test, the item throw's release velocity
// and the lift turn's frame in lockstep against guest code written from
// their steps, in both floating-point modes: points on and inside each edge
// of the box, the box chosen by weight and by situation, NaN points and
// ranges, the refusals before any point is asked for; speed percentages, the
// table's angle (361), negative angles and a zero percentage; the turn
// before, at and past its midpoint, with and without the part's own turn,
// the joint's flags that skip or force the marking and the quaternion
// assert. Stand-ins log their arguments and LR.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_item_pickup_reach();
const korv::testing::GuestCode& guest_code_ft_item_throw_velocity();
const korv::testing::GuestCode& guest_code_ft_lift_turn();

namespace korv::game::ft_item_use_lockstep {
namespace {

constexpr u32 kLog = 0x80900000;
constexpr u32 kAnswers = 0x80910000;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kItem = 0x80A40000;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// A stand-in that logs its call and answers r3 from its answer word.
template <u32 Target, u32 Answer>
void answer_word(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 2);
  c.regs.gpr[3] = rt::read32(c, kAnswers + Answer);
}

// One that answers f1 from its answer word.
template <u32 Target, u32 Answer>
void answer_float(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 1);
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kAnswers + Answer)));
  c.regs.fpr[1] = {v, v};
}

constexpr u32 kGrabPoint = 0x8026B344;
void grab_point(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kGrabPoint, 2);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, kAnswers + 0x20 + i));
}

struct ReachLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ReachLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_item_pickup_reach());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftpickupitem");
    bench.register_port(0x8026B1A4, answer_word<0x8026B1A4, 0x00>, rt::return_kind::r3);
    bench.register_port(0x8026B47C, answer_word<0x8026B47C, 0x04>, rt::return_kind::r3);
    bench.register_port(0x8026B4F0, answer_word<0x8026B4F0, 0x08>, rt::return_kind::r3);
    bench.register_port(0x8026B2B4, answer_word<0x8026B2B4, 0x0C>, rt::return_kind::r3);
    bench.register_port(kGrabPoint, grab_point, rt::return_kind::none);
    bench.register_port(0x8026B378, answer_float<0x8026B378, 0x10>, rt::return_kind::f1);
    bench.register_port(0x8026B384, answer_float<0x8026B384, 0x14>, rt::return_kind::f1);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kGObj + 0x2C, kFighter);
    // Boxes: ground 1.0 ahead, 2.0 up, half-extents 10.0; heavy and air
    // ones of their own.
    const f32 boxes[] = {1.0f, 2.0f, 10.0f, 10.0f, -3.0f, 0.5f, 4.0f, 1.5f, 0.25f, -1.0f, 6.0f, 2.5f};
    for (u32 i = 0; i < 12; ++i) rt::write32(c, kFighter + 0x294 + 4 * i, bits(boxes[i]));
    rt::write32(c, kFighter + 0xB0, bits(5.0f));
    rt::write32(c, kFighter + 0xB4, bits(-2.0f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(ReachLockstep, EdgesBoxesNaNsAndRefusals) {
  struct Case {
    u32 grabbable, valued, hand_ok, heavy, refuses, held, air;
    f32 facing, px, py, rx, ry;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 0, 0, 0, 1.0f, 6.0f, 0.0f, 0.5f, 0.5f},      // inside the ground box
      {1, 0, 0, 0, 0, 0, 0, 1.0f, 16.5f, 0.0f, 0.5f, 0.5f},     // on its right edge: out
      {1, 0, 0, 0, 0, 0, 0, 1.0f, -4.5f, 0.0f, 0.5f, 0.5f},     // on its left edge: out
      {1, 0, 0, 0, 0, 0, 0, -1.0f, -5.5f, 10.4f, 0.5f, 0.5f},   // facing left, near the top
      {1, 0, 0, 0, 0, 0, 0, 1.0f, 6.0f, 10.5f, 0.5f, 0.5f},     // on the top edge: out
      {1, 0, 0, 1, 0, 0, 1, 1.0f, 1.2f, -1.0f, 0.1f, 0.1f},     // heavy: the heavy box, even in the air
      {1, 0, 0, 0, 0, 0, 1, -1.0f, 4.9f, -3.0f, 0.1f, 0.1f},    // light in the air: the air box
      {1, 0, 0, 0, 0, 0, 0, 1.0f, kNaN, 0.0f, 0.5f, 0.5f},      // NaN point
      {1, 0, 0, 0, 0, 0, 0, 1.0f, 6.0f, 0.0f, kNaN, 0.5f},      // NaN range
      {1, 0, 0, 0, 0, 0, 0, 1.0f, 6.0f, 0.0f, 0.5f, kNaN},      // NaN range y
      {0, 0, 0, 0, 0, 0, 0, 1.0f, 6.0f, 0.0f, 0.5f, 0.5f},      // not grabbable
      {1, 1, 0, 0, 0x08, 0, 0, 1.0f, 6.0f, 0.0f, 0.5f, 0.5f},   // a valued item refused
      {1, 1, 0, 0, 0, 0, 0, 1.0f, 6.0f, 0.0f, 0.5f, 0.5f},      // ... not by this fighter
      {1, 0, 0, 0, 0, kItem, 0, 1.0f, 6.0f, 0.0f, 0.5f, 0.5f},  // the full hand cannot take it
      {1, 0, 1, 0, 0, kItem, 0, 1.0f, 6.0f, 0.0f, 0.5f, 0.5f},  // ... but this one
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("facing {} point {} {} range {} {} heavy {} air {}", k.facing, k.px, k.py, k.rx, k.ry,
                             k.heavy, k.air));
    rt::Cpu& c = cpu();
    const u32 answers[] = {k.grabbable, k.valued, k.hand_ok,  k.heavy,    bits(k.rx), bits(k.ry),
                           0,           0,        bits(k.px), bits(k.py), bits(3.0f)};
    for (u32 i = 0; i < 11; ++i) rt::write32(c, kAnswers + 4 * i, answers[i]);
    rt::write8(c, kFighter + 0x2222, u8(k.refuses));
    rt::write32(c, kFighter + 0x1974, k.held);
    rt::write32(c, kFighter + 0xE0, k.air);
    rt::write32(c, kFighter + 0x2C, bits(k.facing));
    testing::expect_clean_check(bench, checked, "", 0x80094150, {kGObj, kItem});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, ReachLockstep, ::testing::Values(u8(0), u8(1)));

constexpr u32 kCosf = 0x80326240, kSinf = 0x803263D4;

template <u32 Target, f64 (*Fn)(f64)>
void trig(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 0, true);
  const f64 v = f64(f32(Fn(c.regs.fpr[1].ps0)));
  c.regs.fpr[1] = {v, v};
}
f64 cosine(f64 x) { return std::cos(x); }
f64 sine(f64 x) { return std::sin(x); }

struct VelocityLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  static constexpr u32 kTable = 0x80A50000, kOut = 0x80A60000;
  VelocityLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_item_throw_velocity());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_ItemThrow");
    bench.register_port(kCosf, trig<kCosf, cosine>, rt::return_kind::f1);
    bench.register_port(kSinf, trig<kSinf, sine>, rt::return_kind::f1);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    // The unit's constants below r2: 0.01, 1.0, pi/180, 0.0 and the two
    // integer-to-float magic doubles.
    rt::write32(c, 0x804DF9E0 - 0x7400, bits(0.01f));
    rt::write32(c, 0x804DF9E0 - 0x73FC, bits(1.0f));
    rt::write32(c, 0x804DF9E0 - 0x73F8, bits(0.017453292f));
    rt::write32(c, 0x804DF9E0 - 0x73F4, bits(0.0f));
    rt::write64(c, 0x804DF9E0 - 0x73F0, 0x4330000000000000ull);
    rt::write64(c, 0x804DF9E0 - 0x73E8, 0x4330000080000000ull);
    rt::write32(c, 0x804D6550, kTable);
    // Entries of throws 94 and 101: speed, angle, strength.
    const f32 entries[] = {2.5f, 0.7f, 1.0f, 1.75f, -0.3f, 1.0f};
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(c, kTable + 4 * i, bits(entries[i]));
      rt::write32(c, kTable + 7 * 12 + 4 * i, bits(entries[3 + i]));
    }
    rt::write32(c, kFighter + 0x1C0, bits(1.3f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(VelocityLockstep, OverridesTableAngleAndDirection) {
  struct Case {
    u32 state, override_word;
    f32 direction;
  };
  const Case cases[] = {
      {94, 0, 1.0f},             // no override: the table's speed and angle
      {101, 0, -1.0f},           // a back throw: x negated
      {94, 0x0000C169, 1.0f},    // 12 percent, the table's angle
      {94, 0x00064F9C, 1.0f},    // 100 percent, -100 degrees
      {101, 0x0003202D, -1.0f},  // 50 percent, 45 degrees
      {94, 0x0000005A, 1.0f},    // a percentage of 0: no speed
      {94, 0xFFFFF7FF, 1.0f},    // every high bit set, the lowest angle field
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("state {} override {:#x}", k.state, k.override_word));
    rt::Cpu& c = cpu();
    rt::write32(c, kFighter + 0x10, k.state);
    rt::write32(c, kFighter + 0x2200, k.override_word);
    rt::write32(c, kFighter + 0x2340, bits(k.direction));
    testing::expect_clean_check(bench, checked, "", 0x80095D5C, {kFighter, kOut});
    EXPECT_EQ(rt::read32(c, kFighter + 0x2200), 0u);
    EXPECT_EQ(rt::read32(c, kOut + 8), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, VelocityLockstep, ::testing::Values(u8(0), u8(1)));

constexpr u32 kParts = 0x80A70000, kJoint = 0x80A71000;

template <u32 Target>
void logged_with_f1(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, 4, true);
}

struct LiftTurnLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  static constexpr u32 kCommonData = 0x80A30000;
  LiftTurnLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_lift_turn());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_Lift");
    bench.register_port(0x8007500C, answer_word<0x8007500C, 0x00>, rt::return_kind::r3);
    bench.register_port(0x80075F48, answer_float<0x80075F48, 0x04>, rt::return_kind::f1);
    bench.register_port(0x80075AF0, logged_with_f1<0x80075AF0>, rt::return_kind::none);
    bench.register_port(0x803732E8, logged_with_f1<0x803732E8>, rt::return_kind::none);
    bench.register_port(0x80388220, logged_with_f1<0x80388220>, rt::return_kind::none);
    bench.register_port(0x800693AC, state_change_lockstep::changes_fighter_state<logged_with_f1<0x800693AC>>,
                        rt::return_kind::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    const std::pair<u32, f32> constants[] = {{0x804DF9E0 - 0x7300, 1.0f},
                                             {0x804DF9E0 - 0x72FC, 180.0f},
                                             {0x804DF9E0 - 0x72F8, 0.017453292f},
                                             {0x804DF9E0 - 0x72F4, 0.5f},
                                             {0x804DF9E0 - 0x72F0, 0.0f}};
    for (const auto& [addr, value] : constants) rt::write32(c, addr, bits(value));
    rt::write64(c, 0x804DF9E0 - 0x72E8, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, 0x804DF9E0 - 0x72E0, std::bit_cast<u64>(2.0));
    rt::write32(c, 0x804D6554, kCommonData);
    rt::write32(c, kCommonData + 0x230, bits(7.0f));
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts + 3 * 16 + 4, kJoint);
    rt::write32(c, kAnswers, 3);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(LiftTurnLockstep, MidpointFlipPartTurnAndJointMarking) {
  struct Case {
    f32 left, rz, facing, speed;
    u32 flipped;
    u8 keep_part;
    u32 joint_flags;
  };
  const Case cases[] = {
      {6.0f, 0.3f, 1.0f, 2.0f, 0, 0x00, 0},              // before the midpoint
      {4.5f, 0.3f, 1.0f, 2.0f, 0, 0x00, 0x40},           // at it (3.5 <= 3.5); already dirty
      {4.5f, -1.2f, -1.0f, -0.5f, 0, 0x02, 0x00800000},  // the part's turn skipped; fixed matrix
      {2.0f, 0.7f, 1.0f, 2.0f, 1, 0x00, 0x02000000},     // flipped before: no second flip
      {1.0f, 0.7f, -1.0f, 2.0f, 0, 0x00, 0x00020000},    // flip and end at once; the quaternion assert
      {0.5f, 0.1f, 1.0f, 0.0f, 1, 0x00, 0},              // past the end
      {kNaN, 0.3f, 1.0f, 2.0f, 0, 0x00, 0},              // a NaN count never flips or ends
      {4.5f, kNaN, 1.0f, 2.0f, 0, 0x00, 0},              // a NaN rotation
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("left {} rz {} facing {} flags {:#x}", k.left, k.rz, k.facing, k.joint_flags));
    rt::Cpu& c = cpu();
    rt::write32(c, kAnswers + 4, bits(k.rz));
    rt::write32(c, kFighter + 0x2344, bits(k.left));
    rt::write32(c, kFighter + 0x2348, k.flipped);
    rt::write32(c, kFighter + 0x2C, bits(k.facing));
    rt::write32(c, kFighter + 0xEC, bits(k.speed));
    rt::write8(c, kFighter + 0x2222, k.keep_part);
    rt::write32(c, kJoint + 0x14, k.joint_flags);
    testing::expect_clean_check(bench, checked, "", 0x800971B0, {kGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, LiftTurnLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_item_use_lockstep
