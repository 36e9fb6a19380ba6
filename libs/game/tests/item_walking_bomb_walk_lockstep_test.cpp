// The walking bomb's spawn, quarter-turn start and quarter-turn frame in
// lockstep against guest code written from their steps, in both
// floating-point modes: the drift rates from the summed times (zero,
// infinite and NaN sums, saturating truncations), the double-precision turn
// step, the drift joint kept across the state change with its quaternion
// assert and matrix marking, and the turn's last frame with its sound.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs spawn, turn start and turn frame through a lockstep check, each with a table of inputs. A
// row writes its input fields, then check() clears the call log and starts the function on the
// object at kGObj. The services they call are ports that log into guest memory at kLog; the state
// change also overwrites two joint fields. Rows share one bench and its memory, so a row must set
// again whatever an earlier one may have changed.
const korv::testing::GuestCode& guest_code_item_walking_bomb_walk();

namespace korv::game::item_walking_bomb_walk_lockstep_test {
namespace item_walking_bomb_walk_lockstep_test {
namespace {

constexpr u32 kSpawned = 0x8027D76C, kTurnStart = 0x8027E978, kTurnFrame = 0x8027EB7C;
constexpr u32 kFall = 0x8027DE18, kGrounded = 0x802762B0, kEnterState = 0x80268E5C, kWalk = 0x8027EE04;
constexpr u32 kSound = 0x8026AE84, kAssert = 0x80388220, kDirtySub = 0x803732E8;
constexpr u32 kLog = 0x80900000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kJointTable = 0x80A40000, kRoot = 0x80A50000, kDrift = 0x80A50100;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The state change moves the drift joint, which the bomb then puts back.
void enter_state(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kEnterState, 3);
  // Neither value matches the 0.625 and -1.25 that the turn-start test puts here, so a joint that
  // was not put back reads as -7 or 7.
  rt::write32(c, kDrift + 0x3C, bits(-7.0f));
  rt::write32(c, kDrift + 0x1C, bits(7.0f));
}

struct WalkingBombWalk : ::testing::TestWithParam<u8> {
  WalkingBombWalk() {
    // The call takes no Cpu, so the mode is not tied to this bench; each test instance sets its
    // own before it loads or runs code.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_walking_bomb_walk());
    bench.register_unit("vantor/it/kinds/itfuzzik");
    bench.register_port(kFall, testing::logged_call<kLog, kFall, 1>, rt::return_kind::none);
    bench.register_port(kGrounded, testing::logged_call<kLog, kGrounded, 1>, rt::return_kind::none);
    bench.register_port(kWalk, testing::logged_call<kLog, kWalk, 1>, rt::return_kind::none);
    bench.register_port(kSound, testing::logged_call<kLog, kSound, 4>, rt::return_kind::none);
    bench.register_port(kAssert, testing::logged_call<kLog, kAssert, 3>, rt::return_kind::none);
    bench.register_port(kDirtySub, testing::logged_call<kLog, kDirtySub, 1>, rt::return_kind::none);
    bench.register_port(kEnterState, enter_state, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xBBC, kJointTable);
    rt::write32(c, kJointTable + 0x2C, kDrift);
    // The PowerPC calling convention makes a function preserve r26 to r31. Distinct values,
    // 0x1A007 in r26 up to 0x1F007 in r31, tell a lost register from a swapped one.
    for (u32 r = 26; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  void set(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  void check(u32 fn, const std::string& what) {
    rt::write32(bench.cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(WalkingBombWalk, SpawnDriftRatesFromTheSummedTimes) {
  struct Case {
    f32 turn, fuse, stand, walk, scale;
  };
  // The fuse is not part of the sum: in the fourth row it is 5 and the sum is still -0. The last
  // row depends on where rounding happens: 16777216 is 2^24, so adding 1 in single precision gives
  // 16777216 again, both times, while a double would reach 16777218.
  const Case cases[] = {
      {20.0f, 300.0f, 45.5f, 600.0f, 1.0f},   {3.3f, 0.1f, 7.7f, 11.1f, 1.3f},
      {0.0f, 0.0f, 0.0f, 0.0f, 1.0f},          // a zero sum: infinite rates
      {-0.0f, 5.0f, -0.0f, -0.0f, 2.0f},       // a -0 sum flips the infinities
      {10.0f, 1.0f, 5.0f, -15.0f, 0.5f},
      {kNaN, 1.0f, 2.0f, 3.0f, 1.0f},          {1.0f, 1.0f, kNaN, 3.0f, 1.0f},
      {kInf, 1.0f, 2.0f, 3.0f, 1.0f},          {1.0f, 1.0f, 3e9f, 3.0f, -1.0f},
      {1.0f, 1.0f, -3e9f, 3.0f, 1.0f},         {16777216.0f, 1.0f, 1.0f, 1.0f, 1e-30f},
  };
  for (const Case& k : cases) {
    set(kAttrs + 0x04, k.turn);
    set(kAttrs + 0x08, k.fuse);
    set(kAttrs + 0x10, k.stand);
    set(kAttrs + 0x14, k.walk);
    set(kItem + 0x38, k.scale);
    // Filled again for each row, so that a result left by the row before cannot pass for a fresh
    // store.
    for (const u32 field : {0xDD4u, 0xDDCu, 0xDE0u, 0xDE4u}) rt::write32(bench.cpu(), kItem + field, 0xA5A5A5A5);
    check(kSpawned, fmt::format("turn {} fuse {} stand {} walk {} scale {}", k.turn, k.fuse, k.stand, k.walk, k.scale));
  }
}

TEST_P(WalkingBombWalk, TurnStartDividesTheQuarterTurnInDoublePrecision) {
  struct Case {
    f32 turn_time, facing;
    u32 flags;  // drift joint flags: quaternion, marking
  };
  // 12.9 truncates to 12, so facing -1 gives a step of -(pi/2)/12, about -0.1309. Both 0.5 and 0
  // truncate to 0 and divide by zero. Flag 0x40 means already dirty, which needs no marking call.
  const Case cases[] = {
      {12.0f, 1.0f, 0x0},        {12.9f, -1.0f, 0x40},     {7.0f, -1.0f, 0x00800040}, {3.0f, 1.0f, 0x02000000},
      {1.0f, 1.0f, 0x00020000},  {0.5f, 1.0f, 0x00020040}, {0.0f, -1.0f, 0x0},        {-3.7f, 1.0f, 0x0},
      {1e10f, 1.0f, 0x0},        {kNaN, -1.0f, 0x0},       {3.0f, kNaN, 0x0},         {3.0f, -0.0f, 0x0},
  };
  for (const Case& k : cases) {
    set(kAttrs + 0x04, k.turn_time);
    set(kItem + 0x2C, k.facing);
    set(kDrift + 0x3C, 0.625f);
    set(kDrift + 0x1C, -1.25f);
    rt::write32(bench.cpu(), kDrift + 0x14, k.flags);
    check(kTurnStart, fmt::format("turn {} facing {} flags {:#x}", k.turn_time, k.facing, k.flags));
    EXPECT_EQ(rt::read32(bench.cpu(), kDrift + 0x3C), bits(0.625f));
    EXPECT_EQ(rt::read32(bench.cpu(), kDrift + 0x1C), bits(-1.25f));
  }
}

TEST_P(WalkingBombWalk, TurnFrameTurnsDriftsAndStartsWalkingAtTheEnd) {
  struct Case {
    i32 frames;
    f32 step, rotation, drift_y, drift_x;
    u32 root_flags, drift_flags;
  };
  // The count drops by one per frame: 1 reaches 0 and ends the turn, while 0x80000000 becomes
  // 0x7FFFFFFF. The step -0.7853982 is a quarter turn spread over 2 frames.
  const Case cases[] = {
      {5, 0.1308997f, 0.2f, -0.002f, -0.0004f, 0x0, 0x40},
      {2, -0.7853982f, 1.0f, 0.01f, 0.02f, 0x40, 0x0},
      {1, 0.5f, 0.0f, -0.0f, 0.0f, 0x00800040, 0x02000000},  // the last frame: walk and sound
      {0, kInf, 1.0f, 1.0f, 1.0f, 0x0, 0x0},                 // a turn time of 0
      {i32(0x80000000u), 0.1f, 0.1f, 0.1f, 0.1f, 0x0, 0x0},  // the counter wraps to the largest
      {-4, kNaN, 2.0f, kNaN, -kInf, 0x0, 0x0},
  };
  for (const Case& k : cases) {
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kItem + 0xDD4, u32(k.frames));
    set(kItem + 0xE04, k.step);
    set(kRoot + 0x20, k.rotation);
    rt::write32(c, kRoot + 0x14, k.root_flags);
    rt::write32(c, kDrift + 0x14, k.drift_flags);
    set(kItem + 0xDF8, k.drift_y);
    set(kItem + 0xDFC, k.drift_x);
    // The payload 5 identifies this NaN. In the last row the drift rate is a NaN too, and the
    // payload shows which of the two operands the sum kept.
    rt::write32(c, kDrift + 0x3C, 0x7FC00005);  // a NaN the drift add must keep as the first operand
    set(kDrift + 0x1C, 0.5f);
    set(kItem + 0xDEC, 100.0f);
    set(kAttrs + 0x14, 240.0f);
    rt::write8(c, kItem + 0xDCB, 0x81);
    check(kTurnFrame, fmt::format("frames {} step {} rotation {}", k.frames, k.step, k.rotation));
    EXPECT_EQ(c.regs.gpr[3], 0u);
  }
}

// Runs each test above once per floating-point mode; the fixture reads the mode through
// GetParam().
INSTANTIATE_TEST_SUITE_P(Modes, WalkingBombWalk, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_walking_bomb_walk_lockstep_test
}  // namespace korv::game::item_walking_bomb_walk_lockstep_test
