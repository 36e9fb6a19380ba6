// Wevra's launch from the rope and its flight's collision: the launch
// velocity and the fused position offsets (facing mirrors only the
// horizontal parts), the leader's collision record copied only when there
// is a leader, and the flight's landing, wall bounces by direction and
// ceiling stop.
#include <gtest/gtest.h>

#include <bit>
#include <tuple>
#include <vector>

#include "climbing_pair_fixture.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_wevra_flight_test {
namespace {

using climbing_pair_test::kAttrs;
using climbing_pair_test::kGetEntity;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kLeaderFighter = climbing_pair_test::kPartnerFighter;
constexpr u32 kLaunch = 0x801237F8, kFlightColl = 0x801235F8, kLand = 0x8012378C, kHandHook = 0x80123218;
constexpr u32 kCopyColl = 0x800849EC, kCos = 0x80326240, kSin = 0x803263D4, kLanded = 0x80081D0C;
constexpr u32 kSetRotY = 0x80075AF0;

// The product of two f32 values fits exactly in an f64, so nothing is lost before the sum, as in a
// fused multiply-add. Rounding the product to f32 first would give a different result.
f32 fused(f32 a, f32 c, f32 b) { return f32(f64(a) * f64(c) + f64(b)); }

// Launch setup with values whose products round, unlike round numbers that would hide a change in
// precision or order. 0x13C is the speed, 0x140 the angle, 0x14C the share of speed kept in a
// bounce.
struct WevraFlight : climbing_pair_test::PairFixture {
  WevraFlight() : PairFixture("vantor/ft/kinds/ftWevra/ftwevraspecialhi") {
    fighter_is_partner();
    plant(kLaunch, {kGetEntity, kCopyColl, kCos, kSin, kChangeMotionState});
    float_stand_in(kCos, [](f64) { return 0.6; });
    float_stand_in(kSin, [](f64) { return 0.8; });
    attr(0x13C, 3.3f);
    attr(0x140, 1.25f);
    attr(0x14C, 0.7f);
    set_field(0x38, 1.1f);
  }
};

TEST_F(WevraFlight, TheLaunch) {
  for (const f32 facing : {1.0f, -1.0f}) {
    // Without a leader just the collision copy drops out; velocity, position, state and hook are
    // expected the same.
    for (const bool leader : {true, false}) {
      SCOPED_TRACE(::testing::Message() << facing << " " << leader);
      WevraFlight t;
      t.fighter_is_partner(leader);
      t.set_field(0x2C, facing);
      // Each start position is the negated f32 product, so adding the offset leaves what that
      // rounding lost. Four times 1.1f is exact and leaves zero; seven times 1.1f is not, which is
      // why the nonzero check below is on the vertical part.
      const f32 x = -f32(f64(4.0f * facing) * f64(1.1f)), y = -f32(7.0 * f64(1.1f));
      t.set_field(0xB0, x);
      t.set_field(0xB4, y);
      t.run(kLaunch);
      EXPECT_EQ(t.f.calls_to(kCopyColl).size(), leader ? 1u : 0u);
      if (leader) {
        EXPECT_EQ(t.f.calls_to(kCopyColl).at(0).arg(3), kLeaderFighter);
        EXPECT_EQ(t.f.calls_to(kCopyColl).at(0).arg(4), kFighter);
      }
      EXPECT_EQ(t.f.calls_to(kCos).at(0).farg(1), f64(1.25f));
      EXPECT_EQ(t.f.calls_to(kSin).at(0).farg(1), f64(1.25f));
      EXPECT_EQ(t.field(0x80), facing * (3.3f * 0.6f));
      EXPECT_EQ(t.field(0x84), 3.3f * 0.8f);
      // Compared as bits, since an ordinary float comparison would take zero and negative zero as
      // equal.
      EXPECT_EQ(std::bit_cast<u32>(t.field(0xB0)), std::bit_cast<u32>(fused(4.0f * facing, 1.1f, x)));
      EXPECT_EQ(std::bit_cast<u32>(t.field(0xB4)), std::bit_cast<u32>(fused(7.0f, 1.1f, y)));
      EXPECT_NE(t.field(0xB4), 0.0f);  // one rounding: the product's residual stays
      const auto change = t.state_changes().at(0);
      EXPECT_EQ(change.state, 365u);
      EXPECT_EQ(t.word(0x21BC), kHandHook);
    }
  }
}

TEST_F(WevraFlight, TheFlightsCollision) {
  // One row per decision, taken in order: landing on any nonzero answer, then a wall bounce if
  // moving into that wall, then the ceiling. 0x01 and 0x20 are right-wall bits, 0x40 and 0x800
  // left-wall bits, 0x2000 and 0x4000 ceiling bits; 0x18000 lies outside them all.
  struct Case {
    const char* what;
    u32 landed, contact;
    f32 vx;
    bool bounces, stops;
  } const cases[] = {
      {"landed, walls too", 1, 0x6FFF, 2.0f, false, false},
      {"landed with 2", 2, 0x6FFF, 2.0f, false, false},
      {"landed with the sign bit", 0x80000000, 0x6FFF, 2.0f, false, false},
      {"right wall moving right", 0, 0x01, 2.0f, true, false},
      {"right wall moving left", 0, 0x20, -2.0f, false, false},
      {"left wall moving left", 0, 0x800, -2.0f, true, false},
      {"left wall moving right", 0, 0x40, 2.0f, false, false},
      {"wall at rest", 0, 0xFFF, 0.0f, false, false},
      {"bounce before the ceiling", 0, 0x6001, 2.0f, true, false},
      {"ceiling only", 0, 0x2000, -2.0f, false, true},
      {"no contact", 0, 0x18000, 2.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WevraFlight t;
    // The turn has two call sites, but a bounce is expected to reach just one of them.
    t.plant(kFlightColl, {kLanded, kLand, kSetRotY, kSetRotY});
    t.answer(kLanded, c.landed);
    t.f.set_u32(kFighter + 0x824, c.contact);
    t.set_field(0x80, c.vx);
    // A rising speed that no row but the ceiling one may change; the row with contact 0x6001 shows
    // that a bounce skips the ceiling stop.
    t.set_field(0x84, 5.0f);
    t.set_field(0x2C, 1.0f);
    t.run(kFlightColl);
    EXPECT_EQ(t.f.calls_to(kLand).size(), c.landed != 0 ? 1u : 0u);
    EXPECT_EQ(t.f.calls_to(kSetRotY).size(), c.bounces ? 1u : 0u);
    EXPECT_EQ(t.field(0x80), c.bounces ? c.vx * (-1.0f * 0.7f) : c.vx);
    // The facing is negated rather than taken from the new direction: off the left wall -2 becomes
    // about 1.4, to the right, while the facing still goes from 1 to -1.
    EXPECT_EQ(t.field(0x2C), c.bounces ? -1.0f : 1.0f);
    EXPECT_EQ(t.field(0x84), c.stops ? 0.0f : 5.0f);
    if (c.bounces) {
      const auto turn = t.f.calls_to(kSetRotY).at(0);
      EXPECT_EQ(turn.arg(3), kFighter);
      EXPECT_EQ(turn.arg(4), 0u);
      EXPECT_EQ(turn.farg(1), f64(f32(-1.5707963267948966)));
    }
  }
}

// Landing from the flight: grounded, the landing state at the frame reached,
// and the hand hook named after the change, which clears the callback words.
TEST_F(WevraFlight, LandingKeepsTheFrameAndNamesTheHandHookAfterTheChange) {
  constexpr u32 kToGround = 0x8007D7FC;
  plant(kLand, {kToGround, kChangeMotionState});
  stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  set_field(0x894, 7.25f);
  // A marker that is neither zero nor the hook. A hook stored before the change would be cleared
  // by it and fail the last check.
  f.set_u32(kFighter + 0x21BC, 0x80808080);
  run(kLand);
  EXPECT_EQ(order(), (std::vector<u32>{kToGround, kChangeMotionState}));
  EXPECT_EQ(f.calls_to(kToGround).at(0).arg(3), kFighter);
  const auto change = state_changes().at(0);
  EXPECT_EQ(change.state, 362u);
  EXPECT_EQ(change.flags, 0x0C4C508Au);
  EXPECT_EQ(change.frame, 7.25);
  EXPECT_EQ(word(0x10), 362u);
  EXPECT_EQ(word(0x21BC), kHandHook);
}

}  // namespace
}  // namespace korv::game::ft_wevra_flight_test
