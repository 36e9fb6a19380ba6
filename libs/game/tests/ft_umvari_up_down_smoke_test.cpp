// Umvari's up and down specials on the port fixture: the egg's spawn, aim
// and throw, the release steps, the entries, swaps and state callbacks of
// both moves, and the landing's two stars.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_umvari_up_down_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Smoke tests for the routines of Umvari's up and down specials, run against planted callees.
// Within a test the runs share one fighter, so a word left by one routine is still there for the
// next; a step that depends on such a word sets it again first, and clear_calls starts the call
// record afresh. The routines are linked through fighter words: entries and landings store a
// routine's address at 0x21BC, while 0x2200, 0x2204 and 0x2340 choose the branches.
constexpr u32 kAttrs = 0x80674000, kParts = 0x80675000, kJoint = 0x80676000, kEgg = 0x80690000;

constexpr u32 kAnimReset = 0x8006EBA4, kFramesLeft = 0x8006F238, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC,
              kClampDrift = 0x8007D468, kWait = 0x8008A2BC, kFall = 0x800CC730, kJointPos = 0x8000B1CC,
              kGroundPhys = 0x80084F3C, kAirPhys = 0x80084EEC, kGroundColl = 0x8008403C, kAirColl = 0x80082C74,
              kAirCollLedge = 0x80083A48, kEggSpawn = 0x802B2A10, kEggThrow = 0x802B28C8, kEggDrop = 0x802B2890,
              kItemRelease = 0x802F2CE0, kCos = 0x80326240, kSin = 0x803263D4, kVelocity = 0x8012DF8C;
constexpr u32 kAnimVel = 0x80085134, kGroundLedge = 0x800822A4, kLedgeTest = 0x80081298, kLedgeCatch = 0x80081370,
              kStar = 0x802B2FC8, kLanding = 0x8012EAD8, kGroundOrFall = 0x80082708;

struct UmvariUpDown : ft_state_test::FighterStateFixture {
  UmvariUpDown() {
    f.register_unit("vantor/ft/kinds/ftUmvari/ftumvarispecialhi");
    f.register_unit("vantor/ft/kinds/ftUmvari/ftumvarispeciallw");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // Entries 31 and 1 share one joint. Index 31 is also what the egg spawn receives in r5.
    f.set_u32(kParts + 16 * 31, kJoint);
    f.set_u32(kParts + 16 * 1, kJoint);
    set_field(0x894, 7.5f);
    set_field(0x2C, 1.0f);
  }
};

TEST_F(UmvariUpDown, EggSpawnAimAndThrow) {
  plant(0x8012E110, {kJointPos, kEggSpawn, kVelocity, kEggThrow}, {kVelocity});
  plant(kVelocity, {kCos, kSin});
  answer(kEggSpawn, kEgg);
  // The angle is narrowed to single first, so the single-precision cosine is the one evaluated.
  float_stand_in(kCos, [](f64 a) { return f64(std::cos(f32(a))); });
  float_stand_in(kSin, [](f64 a) { return f64(std::sin(f32(a))); });
  f.set_f32(kAttrs + 0xEC, 1.0f);
  f.set_f32(kAttrs + 0xF0, 0.5f);
  f.set_f32(kAttrs + 0xF4, 0.1f);
  // With a base angle of 0 the cosine is 1 and the sine 0, so the launch speed appears whole in x.
  f.set_f32(kAttrs + 0xF8, 0.0f);
  f.set_f32(kAttrs + 0xFC, 2.0f);
  f.set_f32(kAttrs + 0x100, 1.0f);
  f.set_f32(kAttrs + 0x104, 3.0f);
  f.set_f32(kAttrs + 0x108, 4.0f);
  f.set_f32(kAttrs + 0x10C, 10.0f);
  f.set_f32(kAttrs + 0x110, 5.0f);
  f.set_u32(kFighter + 0x2344, 2);
  // The spawn bit and the throw word are raised together, so one frame has to spawn the egg and
  // then throw it.
  f.set_u8(kFighter + 0x2210, 0x80);
  f.set_u32(kFighter + 0x2200, 1);
  run(0x8012E110);
  // The throw clears the egg pointer that the spawn had just filled, while 0x1984 still holds the
  // egg.
  EXPECT_EQ(word(0x2238), 0u);
  EXPECT_EQ(word(0x1984), kEgg);
  EXPECT_EQ(word(0x2340), 1u);
  EXPECT_EQ(word(0x21DC), 0u);
  EXPECT_EQ(byte(0x2210), 0);
  const auto spawn = f.calls_to(kEggSpawn).at(0);
  EXPECT_EQ(spawn.arg(5), 31u);
  EXPECT_EQ(spawn.farg(1), 1.0);
  const auto thrown = f.calls_to(kEggThrow).at(0);
  EXPECT_EQ(thrown.arg(3), kEgg);
  EXPECT_EQ(thrown.farg(1), 20.0);
  EXPECT_EQ(thrown.farg(2), 2.0);
  EXPECT_EQ(single(thrown.arg(4)), 4.0f);  // stick 0: straight along the base angle at speed 2 + 2
  EXPECT_EQ(single(thrown.arg(5)), 3.0f);
  EXPECT_EQ(single(thrown.arg(5) + 4), 4.0f);
}

TEST_F(UmvariUpDown, UpSpecialEntriesStatesAndReleases) {
  for (const auto& [entry, state] : {std::pair{0x8012E2C4u, 364u}, {0x8012E33Cu, 365u}}) {
    plant(entry, {kChangeMotionState, kAnimReset});
    // Starts at 9 so that the reset of the hold count to zero is visible.
    f.set_u32(kFighter + 0x2344, 9);
    f.clear_calls();
    run(entry);
    EXPECT_EQ(state_changes().at(0).state, state);
    EXPECT_EQ(word(0x2344), 0u);
    EXPECT_EQ(word(0x21BC), 0x8012E110u);
  }
  plant(0x8012E3B4, {kToAir, kChangeMotionState, kClampDrift});
  plant(0x8012E44C, {kToGround, kChangeMotionState});
  // An egg is held across both swaps, ground to air and then back, and 0x21E4 must hold its
  // callback afterwards.
  f.set_u32(kFighter + 0x2238, kEgg);
  f.clear_calls();
  run(0x8012E3B4);
  run(0x8012E44C);
  EXPECT_EQ(state_changes().at(0).state, 365u);
  EXPECT_EQ(state_changes().at(1).state, 364u);
  EXPECT_EQ(state_changes().at(1).flags, 0x0C4C5082u);
  EXPECT_EQ(word(0x21E4), 0x8012BA8Cu);
  // Only the swap into the air clamps the drift.
  EXPECT_EQ(f.calls_to(kClampDrift).size(), 1u);

  for (const auto& [anim, ending] : {std::pair{0x8012E4DCu, kWait}, {0x8012E538u, kFall}}) {
    plant(anim, {kFramesLeft, ending});
    // With bit 0x200 set at 0x65C, the frame raises the hold count from 4 to 5 before the ending.
    f.set_u32(kFighter + 0x65C, 0x200);
    f.set_u32(kFighter + 0x2344, 4);
    f.clear_calls();
    run(anim);
    EXPECT_EQ(word(0x2344), 5u);
    EXPECT_EQ(order().back(), ending);
  }
  plant(0x8012E594, {kGroundPhys});
  plant(0x8012E5B4, {kAirPhys});
  plant(0x8012E5D4, {kGroundColl});
  plant(0x8012E5FC, {kAirCollLedge, kAirColl});
  f.clear_calls();
  run(0x8012E594);
  run(0x8012E5B4);
  run(0x8012E5D4);
  // The word at 0x2340 picks the air collision: 0 takes the plain one, 1 the one with ledges. The
  // spawn and throw frame above leaves it at 1.
  f.set_u32(kFighter + 0x2340, 0);
  run(0x8012E5FC);
  f.set_u32(kFighter + 0x2340, 1);
  run(0x8012E5FC);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhys, kAirPhys, kGroundColl, kAirColl, kAirCollLedge}));
  // Each collision call is handed the swap to the opposite state: the ground one gets the swap to
  // air, the air one the landing swap.
  EXPECT_EQ(f.calls_to(kGroundColl).at(0).arg(4), 0x8012E3B4u);
  EXPECT_EQ(f.calls_to(kAirColl).at(0).arg(4), 0x8012E44Cu);

  plant(0x8012E270, {kEggDrop});
  plant(0x8012DF18, {kItemRelease});
  f.set_u32(kFighter + 0x2238, kEgg);
  // The collision runs above left this at 1, so it is put back before the egg is dropped.
  f.set_u32(kFighter + 0x2340, 0);
  f.set_u32(kFighter + 0x1A60, 0x80691000);
  f.set_u32(kFighter + 0x10, 353);
  f.clear_calls();
  run(0x8012E270);
  run(0x8012DF18);
  EXPECT_EQ(f.calls_to(kEggDrop).at(0).arg(3), kEgg);
  EXPECT_EQ(word(0x2238), 0u);
  // The second argument is 1 here, whereas the swallow states let their item go with 0.
  EXPECT_EQ(f.calls_to(kItemRelease).at(0).arg(4), 1u);
  EXPECT_EQ(word(0x1A60), 0u);
}

TEST_F(UmvariUpDown, DownSpecial) {
  for (const auto& [entry, state] : {std::pair{0x8012E6F8u, 366u}, {0x8012E78Cu, 368u}}) {
    plant(entry, {kToAir, kChangeMotionState, kAnimReset});
    // A rising speed of 5.0 going in shows that both entries stop vertical motion.
    set_field(0x84, 5.0f);
    f.set_u8(kFighter + 0x2223, 0);
    f.clear_calls();
    run(entry);
    EXPECT_EQ(state_changes().at(0).state, state);
    EXPECT_EQ(field(0x84), 0.0f);
    EXPECT_EQ(byte(0x2223), 0x08);
  }
  plant(0x8012E814, {kFramesLeft, 0x8012EA04}, {0x8012EA04});
  plant(0x8012EA04, {kChangeMotionState});
  plant(0x8012E850, {kFramesLeft});
  f.clear_calls();
  // The follow-up at 0x8012EA04 runs for real and enters the air state at frame 20 instead of its
  // start.
  run(0x8012E814);
  EXPECT_EQ(state_changes().at(0).state, 368u);
  EXPECT_EQ(state_changes().at(0).frame, 20.0);
  run(0x8012E850);
  EXPECT_EQ(word(0x2204), 1u);

  plant(0x8012E88C, {kAnimVel});
  plant(0x8012E8CC, {kAnimVel});
  set_field(0x84, -3.0f);
  run(0x8012E88C);
  EXPECT_EQ(field(0x84), 0.0f);
  f.set_f32(kAttrs + 0x114, -2.0f);
  // The run of 0x8012E850 left this at 1, so it has to be cleared before the fall speed is
  // checked.
  f.set_u32(kFighter + 0x2204, 0);
  set_field(0x84, -3.0f);
  run(0x8012E8CC);
  EXPECT_EQ(field(0x84), -2.0f);

  plant(0x8012E944, {kGroundLedge, kLanding, kToAir, kLedgeTest, kLedgeCatch}, {kLanding});
  plant(0x8012E924, {0x8012E944}, {0x8012E944});
  plant(kLanding, {kToGround, kChangeMotionState});
  answer(kGroundLedge, 1);
  // With this word at zero a touched floor does not land the move; the fighter is only put in the
  // air.
  f.set_u32(kFighter + 0x2200, 0);
  f.clear_calls();
  run(0x8012E924);
  EXPECT_EQ(f.calls_to(kToAir).size(), 1u);
  f.set_u32(kFighter + 0x2200, 1);
  set_field(0x84, 0.0f);
  run(0x8012E944);
  // The calls were not cleared after the first run, so finding the landing at index 0 also proves
  // that run changed no state.
  EXPECT_EQ(state_changes().at(0).state, 367u);
  EXPECT_EQ(word(0x21BC), 0x8012E644u);
  // Any nonzero answer is a floor touched.
  for (const u32 touched : {2u, 0x80000000u}) {
    SCOPED_TRACE(touched);
    answer(kGroundLedge, touched);
    f.clear_calls();
    run(0x8012E944);
    ASSERT_EQ(state_changes().size(), 1u);
    EXPECT_EQ(state_changes().at(0).state, 367u);
    EXPECT_TRUE(f.calls_to(kLedgeTest).empty());
  }
  // The ledge is tested only when no floor is touched, and a positive test leads to one catch.
  answer(kGroundLedge, 0);
  answer(kLedgeTest, 1);
  run(0x8012E944);
  EXPECT_EQ(f.calls_to(kLedgeCatch).size(), 1u);

  // The star routine is listed twice because it is called from two places.
  plant(0x8012E644, {kJointPos, kStar, kStar});
  f.set_f32(kAttrs + 0x118, 2.0f);
  f.set_f32(kAttrs + 0x11C, 1.0f);
  std::vector<f32> xs;
  stand_in(kStar, [&](rt::Cpu& cpu) { xs.push_back(single(cpu.regs.gpr[4])); });
  stand_in(kJointPos, [&](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[5], 0x41200000);  // 10.0
    rt::write32(cpu, cpu.regs.gpr[5] + 4, 0x40A00000);
    rt::write32(cpu, cpu.regs.gpr[5] + 8, 0);
  });
  f.clear_calls();
  run(0x8012E644);
  // The joint is at x 10 and y 5, so an offset of 2.0 puts the stars at 8 and 12, and a height of
  // 1.0 gives y 6. The first star gets direction -1.
  EXPECT_EQ(xs, (std::vector<f32>{8.0f, 12.0f}));
  EXPECT_EQ(f.calls_to(kStar).at(0).farg(1), -1.0);
  EXPECT_EQ(single(f.calls_to(kStar).at(1).arg(4) + 4), 6.0f);
  // The landing stored this routine here; clearing the word makes the stars appear once.
  EXPECT_EQ(word(0x21BC), 0u);

  plant(0x8012EA40, {kFramesLeft, kWait});
  plant(0x8012EA7C, {kGroundPhys});
  plant(0x8012EA9C, {kGroundOrFall, kFall});
  f.clear_calls();
  run(0x8012EA40);
  run(0x8012EA7C);
  run(0x8012EA9C);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kWait, kGroundPhys, kGroundOrFall, kFall}));
  (void)kGObj;
}

}  // namespace
}  // namespace korv::game::ft_umvari_up_down_smoke
