#pragma once
// What the tests of the shooting-item states share: the fighter-state fixture
// with the seven units of the scope, ray-gun and fire-item states and their
// dispatch registered, a held item, the guest addresses they call, and a
// stand-in that answers r3 from a list, call by call.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <limits>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/cpu.h"

namespace korv::game::shooting_test {

using ft_state_test::bits;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::kPointerCall;
using ft_state_test::StateChange;

inline constexpr u32 kItem = 0x80680000;
inline constexpr u32 kStackTop = testing::kStackTop;
inline constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Callees.
inline constexpr u32 kChangeState = ft_state_test::kChangeMotionState, kAnimReset = 0x8006EBA4,
                     kFramesLeft = 0x8006F238, kSetRate = 0x8006F190, kClampDrift = 0x8007D468,
                     kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kLeaveState = 0x8007D92C,
                     kItemDrop = 0x8007E79C, kItemPickup = 0x8007E7E4, kRumble = 0x8007EBAC,
                     kRumbleOff = 0x8007ECD4, kPlaySfx = 0x80088148, kEffect = 0x8005FDDC,
                     kBook1 = 0x800892A0, kBook2 = 0x80089824, kGroundColl = 0x800841B8,
                     kAirColl = 0x80082C74, kSpent = 0x8026B594, kChargeShot = 0x80291CF4,
                     kShotLevel = 0x80291DAC, kSpendLevel = 0x80291F14, kMuzzle = 0x80291CCC,
                     kScopeShot = 0x80291FA8, kFireOn = 0x80292E64, kFireIdle = 0x80292EAC,
                     kFireOffset = 0x80292EF8, kFlame = 0x80292F14, kGunReady = 0x8028E938,
                     kGunOffset = 0x8028E774, kGunShot = 0x8028E79C, kJointPos = 0x8000B1CC,
                     kPickupTry = 0x80094790, kItemKind = 0x8026B300, kGroundPhys = 0x80084F3C,
                     kAirPhys = 0x80084DB0, kAssert = 0x80388220, kSetupMatrix = 0x80007D68,
                     kMultVec = 0x80342AA8;

// Ports of the units, where other ports name them.
inline constexpr u32 kVariant = 0x800D769C, kStartHook = 0x800D7938, kChargeStep = 0x800D79B4,
                     kRapidGround = 0x800D7BDC, kRapidAir = 0x800D7C60, kRapidHook = 0x800D80F4,
                     kFireGround = 0x800D8140, kFireAir = 0x800D81D0, kScopeInterrupt = 0x800D8378,
                     kScopeFireAnim = 0x800D83AC, kShot = 0x800D84D4, kFireHook = 0x800D86B8,
                     kEndGround = 0x800D86E0, kEndAir = 0x800D874C, kShootAnimEnd = 0x800CDE18,
                     kShootGroundPhys = 0x800CDE54, kShootAirPhys = 0x800CDE74, kHeldPoint = 0x800CDE94,
                     kStream = 0x800CE650, kFireItemIdle = 0x800CE620, kGunHook = 0x800CE1D4;

// The calls of an item state's entry in the order of its steps: the spent
// check, the state change, the animation reset, the drift clamp in the air,
// then the entry's own `last` call.
inline std::vector<u32> entry_calls(bool air, u32 last) {
  std::vector<u32> calls = {kSpent, kChangeState, kAnimReset};
  if (air) calls.push_back(kClampDrift);
  calls.push_back(last);
  return calls;
}

inline constexpr const char* kUnits[] = {
    "vantor/ft/kinds/ftCommon/ftCo_ItemScopeStart", "vantor/ft/kinds/ftCommon/ftCo_ItemScopeRapid",
    "vantor/ft/kinds/ftCommon/ftCo_ItemScopeFire",  "vantor/ft/kinds/ftCommon/ftCo_ItemScope",
    "vantor/ft/ft_0CDD",                            "vantor/ft/ft_0CDF",
    "vantor/ft/ft_0CE3",
};

// A state change as the states make it: r3 the fighter's GObj, r6 0 and no
// blend, with the state, flags, start frame and rate given.
inline void expect_change(const StateChange& c, u32 state, u32 flags, f64 frame, f64 rate) {
  EXPECT_EQ(c.gobj, kGObj);
  EXPECT_EQ(c.state, state);
  EXPECT_EQ(c.flags, flags);
  EXPECT_EQ(c.partner, 0u);
  EXPECT_EQ(std::bit_cast<u64>(c.frame), std::bit_cast<u64>(frame));
  EXPECT_EQ(std::bit_cast<u64>(c.rate), std::bit_cast<u64>(rate));
  EXPECT_EQ(c.blend, 0.0);
}

struct ShootingFixture : ft_state_test::FighterStateFixture {
  ShootingFixture() {
    for (const char* unit : kUnits) f.register_unit(unit);
    f.set_u32(kFighter + 0x1974, kItem);
    f.set_u32(kItem + 0x2C, 0x80690000);
  }
  void TestBody() override {}
  // The stand-in at addr answers r3 from `answers` in turn, then 0.
  void answers(u32 addr, std::initializer_list<u32> list) {
    auto queue = std::make_shared<std::deque<u32>>(list);
    stand_in(addr, [queue](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = queue->empty() ? 0 : queue->front();
      if (!queue->empty()) queue->pop_front();
    });
  }
  // Fills the argument registers with values no port hands on by chance.
  void scribble() {
    rt::Cpu& c = f.cpu();
    for (u32 n = 4; n <= 10; ++n) c.regs.gpr[n] = 0xDEAD0000 + n;
    for (u32 n = 0; n < 9; ++n) c.regs.fpr[n] = {113.25 + n, -7.0};
  }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  std::vector<testing::StubCall> calls_of(u32 addr) const { return f.calls_to(addr); }
};

}  // namespace korv::game::shooting_test
