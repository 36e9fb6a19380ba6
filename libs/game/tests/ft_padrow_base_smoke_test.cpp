// Padrow's base unit on the port fixture: the attribute copy, flags and
// joint constraints at load, the reload, the turn-around state, the
// turn-around's callbacks, and the hooks that do nothing.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_padrow_base_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Runs Padrow's load, reload, turn-around and callbacks on planted memory and checks them through
// recorded calls and changed fields. The fixture links the fighter to its kind data, attribute
// template, buffer and part table before a test starts. Load then copies the template and goes on
// into the constraint routine, whose own calls are the ones recorded.
constexpr u32 kFollow = 0x8000C1C0, kTie = 0x8000C228, kTurn = 0x8000C420, kLand = 0x8007D7FC;
constexpr u32 kCountdown = 0x8007EFC0, kFriction = 0x80084F3C, kGroundColl = 0x80083F88;
constexpr u32 kOnLoad = 0x8014F9D0, kConstraints = 0x8014FA30, kReload = 0x8014FB78, kTurnAround = 0x8014FBA4;
constexpr u32 kKindData = 0x80650000, kTemplate = 0x80651000, kBuffer = 0x80653000, kParts = 0x80655000;

struct Padrow : ft_state_test::FighterStateFixture {
  Padrow() {
    f.register_unit("vantor/ft/kinds/ftPadrow/ftpadrow");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x4, kTemplate);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kTemplate, 0x11223344);
    f.set_u32(kTemplate + 4, 0x8899AABB);
    // Entries are 16 bytes apart and their first two words carry the index, so an argument names
    // its source: 0x80710005 is the second word of entry 5. The highest entry checked is 0x25, or
    // 37, which the 40 entries cover.
    for (u32 n = 0; n < 40; ++n) {
      f.set_u32(kParts + 16 * n, 0x80700000 + n);
      f.set_u32(kParts + 16 * n + 4, 0x80710000 + n);
    }
    plant(kConstraints, {kFollow, kFollow, kFollow, kFollow, kTie, kTie, kTurn, kTurn, kTurn, kTurn, kTie, kTie, kTurn,
                         kTurn, kTurn, kTurn});
    plant_sites(kOnLoad, {kConstraints});
  }
};

TEST_F(Padrow, LoadCopiesSetsFlagsAndTiesTheJoints) {
  run(kOnLoad);
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 4), 0x8899AABBu);
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(byte(0x2228) & 0x20, 0x20);
  EXPECT_EQ(byte(0x2226) & 0x80, 0x80);
  const auto follows = f.calls_to(kFollow);
  ASSERT_EQ(follows.size(), 4u);
  EXPECT_EQ(follows[1].arg(3), 0x80710005u);
  EXPECT_EQ(follows[1].arg(4), 0x8071000Cu);
  EXPECT_EQ(follows[2].arg(4), 0x80700011u);
  const auto ties = f.calls_to(kTie);
  ASSERT_EQ(ties.size(), 4u);
  EXPECT_EQ(ties[0].arg(4), 0x80700025u);
  EXPECT_EQ(ties[3].arg(3), 0x80710006u);
  EXPECT_EQ(ties[3].arg(4), 0x80710005u);
  const auto turns = f.calls_to(kTurn);
  ASSERT_EQ(turns.size(), 8u);
  EXPECT_EQ(turns[1].arg(3), 0x80700007u);
  EXPECT_EQ(turns[1].arg(4), 2u);
  // Compared as bits, so the angle must be the f32 value widened to f64; a double-precision
  // constant would differ in the low bits.
  EXPECT_EQ(std::bit_cast<u64>(turns[0].farg(1)), std::bit_cast<u64>(f64(f32(-1.5707963705062866))));
  EXPECT_EQ(turns[6].arg(3), 0x80710006u);
  EXPECT_EQ(std::bit_cast<u32>(f32(turns[6].farg(1))), 0xBFC02037u);
}

TEST_F(Padrow, ReloadTurnAroundAndItsCallbacks) {
  // Reload finds its destination through +0x2D4, the pointer that load sets, so the test has to
  // plant it when load has not run.
  f.set_u32(kFighter + 0x2D4, kBuffer);
  run(kReload);
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer), 0x11223344u);
  plant(kTurnAround, {kLand, kChangeMotionState, kCountdown});
  f.set_u32(kCommonData + 0x5F0, 0x00012345);
  // A nonzero word puts the fighter in the air, and the landing call must then come before the
  // state change.
  f.set_u32(kFighter + 0xE0, 1);
  run(kTurnAround);
  EXPECT_EQ(order(), (std::vector<u32>{kLand, kChangeMotionState, kCountdown}));
  EXPECT_EQ(state_changes().at(0).state, 341u);
  EXPECT_EQ(f.calls_to(kCountdown).at(0).arg(4), 0x00012345u);
  // Empties the record, so the final order also shows that the five routines run first made no
  // recorded call.
  f.clear_calls();
  plant(0x8014FC28, {kFriction});
  plant(0x8014FC48, {kGroundColl});
  for (const u32 nothing : {0x8014F9CCu, 0x8014FB9Cu, 0x8014FBA0u, 0x8014FC20u, 0x8014FC24u}) run(nothing);
  run(0x8014FC28);
  run(0x8014FC48);
  EXPECT_EQ(order(), (std::vector<u32>{kFriction, kGroundColl}));
  EXPECT_EQ(f.calls_to(kGroundColl).at(0).arg(3), kGObj);
}

}  // namespace
}  // namespace korv::game::ft_padrow_base_smoke
