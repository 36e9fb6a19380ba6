// The fan swing's animation callback in lockstep against guest code written
// from its steps, in both floating-point modes: countdowns that run out,
// keep running with the animation on or ended, sit at or below zero, are
// NaNs or tiny; the events 1 and 2 in one frame, for every strength and one
// above; no held item. Stand-ins log their arguments (f1 as a single) and LR.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_fan_swing_anim();

namespace korv::game::ft_fan_swing_lockstep_test {
namespace ft_fan_swing_lockstep {
namespace {

constexpr u32 kAnim = 0x800CD6A0;
constexpr u32 kFramesLeft = 0x8006F238, kEnd = 0x8029282C, kState6 = 0x80292A28, kCommonAnim = 0x800CD1BC;
constexpr u32 kSwings[] = {0x80292998, 0x802929C8, 0x802929F8};
constexpr u32 kLog = 0x80900000, kFramesAnswer = 0x80910000;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kItem = 0x80A40000;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The answer lies in guest memory, not in a C++ variable, so port and guest code read the same
// word and the test can change it between cases.
void frames_left(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kFramesLeft, 1);
  c.regs.gpr[3] = rt::read32(c, kFramesAnswer);
}

struct FanSwingLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  FanSwingLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_fan_swing_anim());
    bench.register_unit("vantor/ft/ft_0CD3");
    bench.register_port(kFramesLeft, frames_left, rt::return_kind::r3);
    bench.register_port(kEnd, testing::logged_call<kLog, kEnd, 1>, rt::return_kind::none);
    bench.register_port(kState6, testing::logged_call<kLog, kState6, 1>, rt::return_kind::none);
    bench.register_port(kCommonAnim, testing::logged_call<kLog, kCommonAnim, 1>, rt::return_kind::none);
    bench.register_port(kSwings[0], testing::logged_call<kLog, kSwings[0], 1, true>, rt::return_kind::none);
    bench.register_port(kSwings[1], testing::logged_call<kLog, kSwings[1], 1, true>, rt::return_kind::none);
    bench.register_port(kSwings[2], testing::logged_call<kLog, kSwings[2], 1, true>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, 0x804DF9E0 - 0x6000, bits(0.0f));
    rt::write32(c, 0x804DF9E0 - 0x5FFC, bits(1.0f));
    // The callback is handed the object and finds the fighter through this pointer.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + 0x89C, bits(0.7f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(FanSwingLockstep, CountdownAndEvents) {
  struct Case {
    u32 item;
    f32 countdown;
    u32 frames_left, event, strength;
  };
  // The countdown is tried above, at and below the point where it runs out: 1.0 ends at once, 3.0
  // goes on to ask for the frames left, which answer 1 or 0. The 1e-40 is a denormal as a single,
  // so the modes may treat it differently. Strengths run from 0 to 5, the last one past the range.
  // The last row has no item, with an event pending all the same.
  const Case cases[] = {
      {kItem, 1.0f, 1, 0, 0},  {kItem, 3.0f, 1, 0, 0}, {kItem, 3.0f, 0, 0, 0},   {kItem, 0.0f, 0, 0, 0},
      {kItem, -2.0f, 0, 0, 0}, {kItem, kNaN, 0, 0, 0}, {kItem, 1e-40f, 1, 0, 0}, {kItem, 1.5f, 1, 1, 0},
      {kItem, 0.5f, 1, 1, 1},  {kItem, 0.0f, 1, 1, 2}, {kItem, 0.0f, 1, 1, 3},   {kItem, 0.0f, 1, 1, 4},
      {kItem, 0.0f, 1, 1, 5},  {kItem, 0.0f, 1, 2, 0}, {kItem, 0.0f, 1, 3, 0},   {0, 5.0f, 0, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("item {:08X} countdown {} frames {} event {} strength {}", k.item, k.countdown,
                             k.frames_left, k.event, k.strength));
    rt::Cpu& c = cpu();
    rt::write32(c, kFighter + 0x1974, k.item);
    rt::write32(c, kFighter + 0x2348, bits(k.countdown));
    rt::write32(c, kFramesAnswer, k.frames_left);
    rt::write32(c, kFighter + 0x2200, k.event);
    rt::write32(c, kFighter + 0x2344, k.strength);
    testing::expect_clean_check(bench, checked, "", kAnim, {kGObj});
  }
  // The log is not reset between cases, so entries 0 and 1 still belong to the first one. Entry 0
  // being kEnd also shows that the frames left were not asked for beforehand, since that call
  // would have been logged first.
  EXPECT_EQ(testing::logged_word(cpu(), kLog, 0, 0), kEnd);  // 1.0 runs out at once
  EXPECT_EQ(testing::logged_word(cpu(), kLog, 1, 0), kCommonAnim);
}

INSTANTIATE_TEST_SUITE_P(FpModes, FanSwingLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace ft_fan_swing_lockstep
}  // namespace korv::game::ft_fan_swing_lockstep_test
