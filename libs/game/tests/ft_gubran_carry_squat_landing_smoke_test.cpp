// Gubran's carry jump squat, landing and damage on the port fixture: the
// squat's interrupts, the landing entry and countdown, the hit handler
// keeping or dropping the item, and the damage state's callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_gubran_carry_squat_landing_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kSquatIasa = 0x800E0568, kSquatPhys = 0x800E05A4, kSquatColl = 0x800E05C4;
constexpr u32 kLandingEnter = 0x800E05E4, kLandingAnim = 0x800E0648;
constexpr u32 kLandingPhys = 0x800E0698, kLandingColl = 0x800E06B8, kHitHandler = 0x800E06D8;
constexpr u32 kHitTest = 0x800E0750, kDamageEnter = 0x800E07B0, kDamageAnim = 0x800E07E4;
constexpr u32 kDamagePhys = 0x800E0848, kDamageColl = 0x800E0868;

constexpr u32 kThrowCheck = 0x80094EA4, kShortHop = 0x800CB59C, kGroundPhys = 0x80084F3C;
constexpr u32 kIdleColl = 0x800DFA70, kLanding = 0x800D5AEC, kAnimRate = 0x8006F190, kIdleEnter = 0x800DF980;
constexpr u32 kKeepsHold = 0x8008E984, kScale = 0x8008D8D8, kLevel = 0x8008D8E8, kCarryDamage = 0x8008DCE0;
constexpr u32 kDropItem = 0x8026ABD8, kCommonDamage = 0x8008E908, kHitstun = 0x8008F744;
constexpr u32 kFallEnter = 0x800E0294, kDamagePhysics = 0x8008FB18, kAirStep = 0x80081D0C;
constexpr u32 kToGround = 0x8007D7FC, kGroundStep = 0x80082708, kToAir = 0x8007D5D4;
constexpr u32 kBlock = 0x80648000, kItem = 0x80649000;

struct CarrySquatLanding : ft_state_test::FighterStateFixture {
  CarrySquatLanding() {
    f.register_unit("vantor/ft/kinds/ftGubran/ftgubranheavywait1");
    f.register_unit("vantor/ft/kinds/ftGubran/ftgubranheavylanding");
    f.set_u32(kFighter + 0x2CC, kBlock);
    f.set_u32(kBlock, 0x1F3);
    f.set_f32(kBlock + 0x28, 0.0f);
    f.set_u32(kFighter + 0x1974, kItem);
    // The hit test and the damage entry are planted here because the hit handler runs both for
    // real.
    plant(kHitTest, {kKeepsHold, kScale, kLevel});
    plant(kDamageEnter, {kCarryDamage});
  }
};

TEST_F(CarrySquatLanding, SquatAndLandingCallbacks) {
  plant(kSquatIasa, {kThrowCheck, kShortHop});
  plant(kSquatPhys, {kGroundPhys});
  plant(kSquatColl, {kIdleColl});
  plant(kLandingPhys, {kGroundPhys});
  plant(kLandingColl, {kIdleColl});
  for (const u32 fn : {kSquatIasa, kSquatPhys, kSquatColl, kLandingPhys, kLandingColl}) run(fn);
  // The squat and the landing use the same ground physics and collision, so those two appear
  // twice. The throw check does not take over, which lets the squat go on to the short hop.
  EXPECT_EQ(order(), (std::vector<u32>{kThrowCheck, kShortHop, kGroundPhys, kIdleColl, kGroundPhys, kIdleColl}));
}

TEST_F(CarrySquatLanding, LandingOfZeroLengthEndsAtOnce) {
  plant(kLandingEnter, {kLanding, kAnimRate});
  plant(kLandingAnim, {kIdleEnter});
  run(kLandingEnter);
  const auto landing = f.calls_to(kLanding).at(0);
  EXPECT_EQ(landing.arg(4), 0x1F3u + 8);
  EXPECT_EQ(landing.arg(5), 1u);
  EXPECT_EQ(landing.arg(6), 0u);
  EXPECT_EQ(landing.farg(2), 1.0);
  // The timer at fighter + 0x2344 starts at 0, and one animation step both takes it to -1 and
  // enters the idle, so a zero length lasts a single step.
  EXPECT_EQ(field(0x2344), 0.0f);
  run(kLandingAnim);
  EXPECT_EQ(f.calls_to(kIdleEnter).size(), 1u);
  EXPECT_EQ(field(0x2344), -1.0f);
}

TEST_F(CarrySquatLanding, HitHandlerKeepsOrDropsTheItem) {
  plant(kHitHandler, {kHitTest, kDamageEnter, kDropItem, kCommonDamage}, {kHitTest, kDamageEnter});
  f.set_f32(kFighter + 0x1850, 40.0f);
  // Level 2 still keeps the item and level 3 drops it, so the two answers sit on either side of
  // the limit. On 2 the carry damage state is 0x1F3 + 9 = 0x1FC.
  answer(kLevel, 2);
  run(kHitHandler);
  EXPECT_EQ(f.calls_to(kScale).at(0).farg(1), 40.0);
  EXPECT_EQ(f.calls_to(kKeepsHold).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kCarryDamage).at(0).arg(4), 0x1F3u + 9);
  EXPECT_TRUE(f.calls_to(kDropItem).empty());
  f.clear_calls();
  answer(kLevel, 3);
  std::vector<u32> velocity;
  // The velocity is built in the handler's own stack frame, which starts 40 bytes below the
  // caller's r1, with the vector 16 bytes in. Filling those words with 0xFFFFFFFF first means that
  // the zeros seen later were written by the handler. If the frame layout changes, these offsets
  // must follow.
  for (u32 axis = 0; axis < 12; axis += 4) f.set_u32(f.cpu().regs.gpr[1] - 40 + 16 + axis, 0xFFFFFFFF);
  // The vector goes away with the handler's frame, so its words are read during the call.
  stand_in(kDropItem, [&](rt::Cpu& cpu) {
    for (u32 axis = 0; axis < 12; axis += 4) velocity.push_back(rt::read32(cpu, cpu.regs.gpr[4] + axis));
  });
  run(kHitHandler);
  const auto drop = f.calls_to(kDropItem).at(0);
  EXPECT_EQ(drop.arg(3), kItem);
  // The raw words are compared, so a negative zero, 0x80000000, would fail.
  EXPECT_EQ(velocity, (std::vector<u32>{0, 0, 0}));
  EXPECT_EQ(drop.farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kCommonDamage).at(0).arg(3), kGObj);
  f.clear_calls();
  answer(kKeepsHold, 1);
  // When kKeepsHold answers 1 the hit test returns 1 at once and does not ask for the level.
  run(kHitTest);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_TRUE(f.calls_to(kLevel).empty());
}

TEST_F(CarrySquatLanding, DamageStateFollowsTheSituation) {
  plant(kDamageAnim, {kHitstun, kFallEnter, kIdleEnter});
  plant(kDamagePhys, {kDamagePhysics});
  plant(kDamageColl, {kAirStep, kToGround, kGroundStep, kToAir});
  f.set_u8(kFighter + 0x221C, 0x02);
  run(kDamageAnim);
  // While bit 0x02 of fighter + 0x221C is set, the state goes on and neither exit is taken.
  EXPECT_EQ(order(), std::vector<u32>{kHitstun});
  // 0xFD sets every bit but 0x02, so the end of the state hangs on that bit alone. Fighter + 0xE0
  // then picks the exit: the fall at 1, the idle at 0.
  f.set_u8(kFighter + 0x221C, 0xFD);
  f.set_u32(kFighter + 0xE0, 1);
  run(kDamageAnim);
  EXPECT_EQ(f.calls_to(kFallEnter).size(), 1u);
  run(kDamagePhys);
  answer(kAirStep, 1);
  run(kDamageColl);
  EXPECT_EQ(f.calls_to(kToGround).at(0).arg(3), kFighter);
  f.set_u32(kFighter + 0xE0, 0);
  run(kDamageAnim);
  EXPECT_EQ(f.calls_to(kIdleEnter).size(), 1u);
  // The ground step has no answer set, and that result sends the fighter into the air, whereas the
  // air step had to answer 1 to bring it to the ground.
  run(kDamageColl);
  EXPECT_EQ(f.calls_to(kToAir).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kDamagePhysics).size(), 1u);
}

}  // namespace
}  // namespace korv::game::ft_gubran_carry_squat_landing_smoke
