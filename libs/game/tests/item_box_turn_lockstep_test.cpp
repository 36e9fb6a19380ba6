// The item's current box in lockstep against guest code written from the
// steps of its two functions, in both floating-point modes: the copy of the
// base box, the mirror by facing and flag, the spin axis and its joint (and
// the assertion of a missing one); the angle brought into range from below
// and above, the four turned points and the re-fit with its ties and
// unordered components. Stand-ins log their arguments, f1 and LR in guest
// memory; the vector turn is a simple shear by the angle.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "base/fatal.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/mismatch.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_box_turn();

namespace korv::game::item_box_turn_lockstep_test {
namespace {

constexpr u32 kTurnBox = 0x80271830, kBox = 0x80271A58;
constexpr u32 kSpinJoint = 0x802746F8, kRotate = 0x8000D8F4, kAssert = 0x80388220;
constexpr u32 kFacing = 0x804DC6E0, kLow = 0x804DC6C8, kHigh = 0x804DC6F8, kUnitAxis = 0x803B8560;
constexpr u32 kLog = 0x80900000;
constexpr u32 kAnswer = 0x80920000;  // the spin joint
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kJoint = 0x80A20000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

void spin_joint(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kSpinJoint, 1);
  c.regs.gpr[3] = rt::read32(c, kAnswer);
}
// x += y * a, y -= x * a (the new x), z as it was.
void rotate(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kRotate, 2, true);
  const u32 v = c.regs.gpr[3];
  const f32 a = f32(c.regs.fpr[1].ps0);
  const f32 x = single_at(c, v) + single_at(c, v + 4) * a;
  rt::write32(c, v, bits(x));
  rt::write32(c, v + 4, bits(single_at(c, v + 4) - x * a));
}
// The assertion reports and stops, as the game's does.
void assert_call(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kAssert, 3);
  vozaz("assertion failed");
}

struct BoxTurnBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  BoxTurnBench() {
    bench.load(guest_code_item_box_turn());
    bench.register_unit("vantor/it/itcoll");
    bench.register_port(kSpinJoint, spin_joint, rt::return_kind::r3);
    bench.register_port(kRotate, rotate, rt::return_kind::none);
    bench.register_port(kAssert, assert_call, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kFacing, bits(-1.0f));
    rt::write32(c, kLow, bits(-0.5f));  // unusual bounds, so that folded ones show
    rt::write64(c, kHigh, std::bit_cast<u64>(7.25));
    for (const u32 o : {0u, 4u, 8u}) rt::write32(c, kUnitAxis + o, bits(o == 8 ? 1.0f : 0.0f));
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kAnswer, kJoint);
    for (const u32 o : {0u, 4u, 8u}) rt::write32(c, kJoint + 0x1C + o, bits(0.25f * f32(o + 1)));
    base({4.0f, -1.0f, -2.0f, 3.0f});
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    c.regs.fpr[31].ps0 = c.regs.fpr[31].ps1 = 123.0;
  }
  void base(std::array<f32, 4> box) {
    for (u32 i = 0; i < 4; ++i) rt::write32(bench.cpu(), kItem + 0xBDC + 4 * i, bits(box[i]));
  }
  void current(std::array<f32, 4> box) {
    for (u32 i = 0; i < 4; ++i) rt::write32(bench.cpu(), kItem + 0xBEC + 4 * i, bits(box[i]));
  }
  f32 side(u32 i) { return single_at(bench.cpu(), kItem + 0xBEC + 4 * i); }
  void check(u32 fn, std::initializer_list<u32> args, const std::string& what) {
    rt::write32(bench.cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

struct BoxTurnLockstep : ::testing::TestWithParam<u8>, BoxTurnBench {
  BoxTurnLockstep() { ppc::set_fp_mode(GetParam()); }
};

TEST_P(BoxTurnLockstep, TheBoxOverFacingFlagAndAxis) {
  struct Case {
    f32 facing;
    u8 flags;  // byte +0xDCB
    u16 axis;  // the two bits at 0x0180 of the halfword +0xDCA
    u32 joint;
    u32 line;  // of the assertion of a missing joint, 0 for none
  };
  for (const Case k : {Case{-1.0f, 0x40, 0, kJoint, 0}, Case{-1.0f, 0xBF, 1, kJoint, 0}, Case{1.0f, 0xFF, 2, kJoint, 0},
                       Case{kNaN, 0x40, 3, kJoint, 0}, Case{-1.0f, 0x40, 0, 0, 745}, Case{-1.0f, 0x40, 1, 0, 715},
                       Case{1.0f, 0x00, 3, 0, 730}}) {
    SCOPED_TRACE(fmt::format("facing {} flags {:#x} axis {} joint {:#x}", k.facing, k.flags, k.axis, k.joint));
    BoxTurnBench t;
    rt::Cpu& c = t.bench.cpu();
    rt::write32(c, kItem + 0x2C, bits(k.facing));
    // Every other bit of the halfword set, so that a wrong shift shows.
    rt::write16(c, kItem + 0xDCA, u16((k.axis << 7) | 0xFE7F));
    rt::write8(c, kItem + 0xDCB, u8((rt::read8(c, kItem + 0xDCB) & 0x80) | (k.flags & 0x7F)));
    rt::write32(c, kAnswer, k.joint);
    rt::write32(c, kLog, 0);
    c.regs.gpr[3] = kGObj;
    if (k.line == 0) {
      const testing::CheckResult r = t.bench.check(kBox);
      EXPECT_TRUE(r.mismatches.empty());
      EXPECT_EQ(rt::read32(c, kLog), 5u);  // the joint, four points, no assertion
      continue;
    }
    // Both runs stop in the assertion; a mismatch would stop the check
    // with a text of its own.
    std::string stop;
    try {
      t.bench.check(kBox);
    } catch (...) {
      stop = rt::describe_vozaz(std::current_exception());
    }
    EXPECT_NE(stop.find("assertion failed"), std::string::npos) << stop;
    EXPECT_EQ(stop.find("mismatch"), std::string::npos) << stop;
    EXPECT_EQ(rt::read32(c, kLog), 2u);
    EXPECT_EQ(testing::logged_word(c, kLog, 1, 0), kAssert);
    EXPECT_EQ(testing::logged_word(c, kLog, 1, 8), k.line);
  }
}

TEST_P(BoxTurnLockstep, TheAngleIntoRangeAndTheRefit) {
  struct Case {
    f32 angle;
    std::array<f32, 4> box;
  };
  for (const Case k : {Case{0.5f, {4.0f, -1.0f, -2.0f, 3.0f}}, Case{-20.0f, {4.0f, -1.0f, -2.0f, 3.0f}},
                       Case{30.0f, {1.0f, 1.0f, 1.0f, 1.0f}}, Case{-0.5f, {0.0f, 0.0f, -0.0f, 0.0f}},
                       Case{7.25f, {2.0f, kNaN, -3.0f, 2.0f}}, Case{kNaN, {4.0f, -1.0f, -2.0f, 3.0f}},
                       Case{0.0f, {kNaN, kNaN, kNaN, kNaN}}}) {
    SCOPED_TRACE(fmt::format("angle {} box {} {} {} {}", k.angle, k.box[0], k.box[1], k.box[2], k.box[3]));
    current(k.box);
    bench.cpu().regs.fpr[1].ps0 = bench.cpu().regs.fpr[1].ps1 = k.angle;
    check(kTurnBox, {kItem}, "turn");
    EXPECT_EQ(rt::read32(bench.cpu(), kLog), 4u);
  }
}

TEST_P(BoxTurnLockstep, EqualSidesTakeTheLaterPoint) {
  // Turned by 0, every point keeps its place: the right side is the largest
  // x of (C, C, left, right), with C the low bound.
  current({1.0f, -1.0f, -0.5f, -0.5f});
  bench.cpu().regs.fpr[1].ps0 = 0.0;
  check(kTurnBox, {kItem}, "ties");
  EXPECT_EQ(side(3), -0.5f);
  EXPECT_EQ(side(0), 1.0f);
  EXPECT_EQ(side(2), -0.5f);
  EXPECT_EQ(side(1), -1.0f);
}

INSTANTIATE_TEST_SUITE_P(FpModes, BoxTurnLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_box_turn_lockstep_test
