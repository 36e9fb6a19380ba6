// The walking bomb's pulse and fuse step and its speed-checked landings in
// lockstep against guest code written from their steps, in both
// floating-point modes: the scale adds with the direction read afresh for
// each axis, the half-period flip (every frame for a period of 0 or less),
// the fuse's end at 0.0 and never for NaN, the strict speed limits on the
// saved velocity with their two explosion sites, the first and a later
// arming, and the walk that follows a slow landing.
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

const korv::testing::GuestCode& guest_code_item_walking_bomb_fuse();

namespace korv::game::item_walking_bomb_fuse_lockstep_test {
namespace item_walking_bomb_fuse_lockstep_test {
namespace {

constexpr u32 kPulse = 0x8027D820, kAirLanding = 0x8028007C, kWalkLanding = 0x80280974;
constexpr u32 kExplode = 0x80280DC0, kEnterState = 0x80268E5C, kAssert = 0x80388220;
constexpr u32 kDirtySub = 0x803732E8, kDirty = 0x800C6AFC;
constexpr u32 kHoldOn = 0x8026B390, kHoldOff = 0x8026B3A8, k75444 = 0x80275444;
constexpr u32 kLog = 0x80900000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kJointTable = 0x80A40000, kRoot = 0x80A50000, kDrift = 0x80A50100, kCommonData = 0x80A60000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

template <u32 Target, u32 Args>
void stand_in(testing::LockstepBench& bench) {
  bench.register_port(Target, testing::logged_call<kLog, Target, Args>, rt::return_kind::none);
}

struct WalkingBombFuse : ::testing::TestWithParam<u8> {
  WalkingBombFuse() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_walking_bomb_fuse());
    bench.register_unit("vantor/it/kinds/itfuzzik");
    stand_in<kExplode, 1>(bench);
    stand_in<kEnterState, 3>(bench);
    stand_in<kAssert, 3>(bench);
    stand_in<kDirtySub, 1>(bench);
    stand_in<kDirty, 1>(bench);
    stand_in<kHoldOn, 1>(bench);
    stand_in<kHoldOff, 1>(bench);
    stand_in<k75444, 1>(bench);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xBBC, kJointTable);
    rt::write32(c, kJointTable + 0x2C, kDrift);
    rt::write32(c, 0x804D6D28, kCommonData);
    set(kAttrs + 0x08, 180.0f);
    set(kAttrs + 0x0C, 1.75f);
    set(kAttrs + 0x18, 6.0f);
    set(kAttrs + 0x20, 3.0f);
    set(kAttrs + 0x24, 4.5f);
    for (u32 r = 26; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  void set(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  void check(u32 fn, const std::string& what) {
    rt::write32(bench.cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
  u32 calls() { return rt::read32(bench.cpu(), kLog); }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(WalkingBombFuse, PulseScalesFlipsAndBurnsTheFuse) {
  struct Case {
    i32 counter, direction;
    f32 period, rate, fuse;
    u32 flags;
    bool explodes;
  };
  const Case cases[] = {
      {5, 1, 6.0f, 0.01f, 100.0f, 0x0, false},
      {1, 1, 6.0f, 0.01f, 100.0f, 0x40, false},           // last frame of the half-period: flip
      {2, -1, 6.9f, -0.03125f, 1.0f, 0x00800040, true},   // the fuse reaches 0.0
      {9, 1, 6.0f, 0.01f, 0.5f, 0x02000000, true},
      {9, 1, 6.0f, 0.01f, kNaN, 0x0, false},              // a NaN fuse never ends
      {9, 1, 6.0f, 0.01f, 1.0000001f, 0x0, false},
      {0, 1, 0.0f, 0.2f, -kInf, 0x0, true},               // a period of 0 flips every frame
      {-3, -1, -2.5f, 0.2f, 50.0f, 0x0, false},
      {4, i32(0x80000000u), 6.0f, 1.0f, 50.0f, 0x0, false},  // negating the most negative keeps it
      {4, 7, kNaN, kNaN, 50.0f, 0x0, false},
  };
  for (const Case& k : cases) {
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kItem + 0xDD4, u32(k.counter));
    rt::write32(c, kItem + 0xDD8, u32(k.direction));
    set(kAttrs + 0x18, k.period);
    set(kAttrs + 0x1C, k.rate);
    set(kItem + 0xDF0, k.fuse);
    set(kItem + 0xDEC, 77.0f);
    rt::write32(c, kRoot + 0x14, k.flags);
    set(kRoot + 0x2C, 1.0f);
    set(kRoot + 0x30, 0.875f);
    rt::write32(c, kRoot + 0x34, 0x7FC00003);
    check(kPulse, fmt::format("counter {} direction {} period {} rate {} fuse {}", k.counter, k.direction,
                              k.period, k.rate, k.fuse));
    EXPECT_EQ(testing::logged_word(c, kLog, calls() - 1, 0) == kExplode, k.explodes);
  }
}

TEST_P(WalkingBombFuse, LandingsExplodeOnlyAboveTheLimits) {
  struct Case {
    f32 saved_x, saved_y;
    bool explodes;
  };
  const Case cases[] = {
      {3.0f, 4.5f, false},   {-3.0f, -4.5f, false}, {3.0000002f, 0.0f, true}, {-3.0000002f, 0.0f, true},
      {0.0f, 4.5000005f, true}, {1.0f, -5.0f, true}, {kNaN, kNaN, false},     {-kNaN, 1.0f, false},
      {kInf, 0.0f, true},    {-0.0f, -0.0f, false}, {9.0f, 9.0f, true},
  };
  for (const u32 fn : {kAirLanding, kWalkLanding})
    for (const u32 armed : {0u, 1u})
      for (const Case& k : cases) {
        rt::Cpu& c = bench.cpu();
        set(kItem + 0xE0C, k.saved_x);
        set(kItem + 0xE10, k.saved_y);
        set(kItem + 0x40, 8.0f);  // the live velocity is not the one checked
        set(kItem + 0x44, -8.0f);
        set(kItem + 0x2C, -1.0f);
        rt::write32(c, kItem + 0xDE0, armed);
        for (const u32 field : {0xDD4u, 0xDD8u, 0xD44u, 0xDF0u}) rt::write32(c, kItem + field, 0xA5A5A5A5);
        rt::write32(c, kCommonData + 0x30, 0xFFFFFFFFu);  // unsigned: rounds up to 2^32
        rt::write32(c, kDrift + 0x14, armed ? 0x00020000u : 0x02000000u);
        check(fn, fmt::format("fn {:#x} armed {} saved {} {}", fn, armed, k.saved_x, k.saved_y));
        EXPECT_EQ(testing::logged_word(c, kLog, 0, 0) == kExplode, k.explodes);
      }
}

INSTANTIATE_TEST_SUITE_P(Modes, WalkingBombFuse, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_walking_bomb_fuse_lockstep_test
}  // namespace korv::game::item_walking_bomb_fuse_lockstep_test
