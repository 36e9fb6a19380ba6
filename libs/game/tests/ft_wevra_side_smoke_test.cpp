// Wevra's part in the side special on the port fixture: the uncoupling, the
// join test's refusals and its two ways in, the state query, the two
// entries, the partner's endings, the copied motion, and the carried and
// trailing collision steps.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_wevra_side_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The fixture's fighter plays the partner in these tests, so the fixture's own "partner" constants
// name the leader.
constexpr u32 kLeaderGObj = climbing_pair_test::kPartnerGObj;
constexpr u32 kLeaderFighter = climbing_pair_test::kPartnerFighter;
constexpr u32 kGetEntity = climbing_pair_test::kGetEntity;

constexpr u32 kUncouple = 0x801238E4, kJoinTest = 0x80123954, kInState = 0x80123B10, kEnterGround = 0x80123B3C;
constexpr u32 kEnterAir = 0x80123BF0, kAnim = 0x80123CA4, kAirAnim = 0x80123D68, kIasa = 0x80123E58;
constexpr u32 kAirIasa = 0x80123E5C, kPhys = 0x80123E60, kAirPhys = 0x80123EFC, kColl = 0x80123F98;
constexpr u32 kAirColl = 0x801241A0;

constexpr u32 kPartSetRotX = 0x8007592C, kPartGetRotX = 0x80075E78, kSetRotY = 0x80075AF0;
constexpr u32 kUnkSetFlag = 0x8006CFBC, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kCopyColl = 0x800849EC;
constexpr u32 kFirstFrame = 0x8006EBA4, kOutside = 0x8011F964, kCommand1 = 0x8011F6FC, kWait = 0x8008A2BC;
constexpr u32 kFall = 0x800CC730, kJumpsUsed = 0x8007D60C, kSpecialFall = 0x80096900;
constexpr u32 kGroundCheck = 0x80082888, kAirCheck = 0x800824A0;
// The release address is expected in two of the partner's hook words and the pause and resume
// addresses in one each. kBox is the second argument of both floor checks.
constexpr u32 kRelease = 0x80122FAC, kPause = 0x8005BA40, kResume = 0x8005BAC4, kBox = 0x803CDD60;
// The whole flag word expected on the state change when a released partner switches between its
// ground and air states.
constexpr u32 kKeepMove = 0x0C4C528A;

// Each test plants the callees of one entry point, runs it on the partner, and reads back fields
// and recorded calls. Tests with several cases build a fresh WevraSide inside the loop, so calls
// and fields from one case can't satisfy the next.
struct WevraSide : climbing_pair_test::PairFixture {
  WevraSide() : PairFixture("vantor/ft/kinds/ftWevra/ftwevraspecials") {
    fighter_is_partner();
    // The join tests sit on both sides of this 10: an x of 10.0 is refused and 9.9 is taken.
    attr(0xD0, 10.0f);
    f.set_f32(kLeaderFighter + 0x38, 1.0f);
    // The partner's current frame. A switch between ground and air has to hand this 4.0 to the new
    // state, so the motion goes on instead of restarting.
    set_field(0x894, 4.0f);
  }
  // Holds after an entry and after either collision branch, since both set the hooks again. The
  // release address must stand in two separate words.
  void expect_pair_hooks() {
    EXPECT_EQ(word(0x21DC), kRelease);
    EXPECT_EQ(word(0x21E4), kRelease);
    EXPECT_EQ(word(0x21D4), kPause);
    EXPECT_EQ(word(0x21D8), kResume);
  }
};

TEST_F(WevraSide, UncouplingFromThePartnersSide) {
  // The flag setter is listed twice because there are two call sites, one for each fighter of the
  // couple; the second call must receive the leader's object.
  plant(kUncouple, {kPartSetRotX, kUnkSetFlag, kUnkSetFlag});
  // The link at 0x1A5C runs both ways, each fighter holding the other's object. Uncoupling has to
  // clear both ends, or one fighter would go on pointing at a partner that no longer points back.
  f.set_u32(kFighter + 0x1A5C, kLeaderGObj);
  f.set_u32(kLeaderFighter + 0x1A5C, kGObj);
  run(kUncouple);
  EXPECT_EQ(f.calls_to(kUnkSetFlag).at(1).arg(3), kLeaderGObj);
  EXPECT_EQ(word(0x1A5C), 0u);
  EXPECT_EQ(partner_word(0x1A5C), 0u);
}

TEST_F(WevraSide, TheJoinTestRefuses) {
  plant(kJoinTest, {kGetEntity, kToAir, kEnterAir, kCopyColl, kToGround, kEnterGround, kSetRotY, kGetEntity});
  // Given 0, the join test has to answer 1, which means refused, and leave the fighter's memory
  // untouched.
  run(kJoinTest, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_TRUE(fighter_stores().empty());
  // Each pair breaks one condition alone: class 3 at distance zero, then class 0 at a distance of
  // 10. The class sits in the upper half of the byte at 0x2071, hence the shift by four, which
  // makes 3 into 0x30.
  for (const auto& [move_class, x] : {std::pair{3u, 0.0f}, std::pair{0u, 10.0f}}) {
    f.set_u32(kFighter + 0x1A5C, kLeaderGObj);
    f.set_u8(kFighter + 0x2071, u8(move_class << 4));
    set_field(0xB0, x);
    run(kJoinTest);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    // A refusal also drops a link that was already there, so the answer 1 goes with an uncoupled
    // partner.
    EXPECT_EQ(word(0x1A5C), 0u);
  }
  EXPECT_TRUE(state_changes().empty());
}

TEST_F(WevraSide, TheJoinTestSnapsThePartnerOntoTheLeader) {
  // Mode 1 enters the air state and mode 0 the ground state. The airborne flag starts at the
  // opposite value each time, so the matching ground or air setter has to be called once.
  for (const auto& [mode, airborne, enter, moved] :
       {std::tuple{1u, 0u, kEnterAir, kToAir}, std::tuple{0u, 1u, kEnterGround, kToGround}}) {
    WevraSide t;
    t.plant(kJoinTest, {kGetEntity, kToAir, kEnterAir, kCopyColl, kToGround, kEnterGround, kSetRotY, kGetEntity});
    t.set_field(0xB0, 9.9f);
    t.f.set_u32(kFighter + 0xE0, airborne);
    t.f.set_u32(kFighter + 0x2340, 3);
    t.f.set_f32(kLeaderFighter + 0x80, 6.0f);
    t.f.set_f32(kLeaderFighter + 0xEC, 7.0f);
    t.f.set_f32(kLeaderFighter + 0x2C, -1.0f);
    // The mode is the second argument and travels in r4, so it is written to the register before
    // the run.
    t.f.cpu().regs.gpr[4] = mode;
    t.run(kJoinTest);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(t.f.calls_to(enter).at(0).arg(3), kGObj);
    EXPECT_EQ(t.f.calls_to(moved).size(), 1u);
    // The collision data is copied from the leader just when joining on the ground.
    EXPECT_EQ(t.f.calls_to(kCopyColl).size(), mode == 0 ? 1u : 0u);
    // The trailing counter starts again from zero on a join; a leftover 3 would put a later
    // release several steps behind the leader at once.
    EXPECT_EQ(t.word(0x2340), 0u);
    EXPECT_EQ(t.field(0xB0), 0.0f);
    EXPECT_EQ(t.field(0x80), 6.0f);
    EXPECT_EQ(t.field(0xEC), 7.0f);
    EXPECT_EQ(t.field(0x2C), -1.0f);
    // This is pi/2 times the facing of -1, rounded to single precision and widened again, which is
    // why its digits part from those of the double constant after the seventh decimal.
    EXPECT_EQ(t.f.calls_to(kSetRotY).at(0).farg(1), -1.5707963705062866);
    EXPECT_EQ(t.word(0x1A5C), kLeaderGObj);
  }
}

TEST_F(WevraSide, TheStateQueryAndTheEntries) {
  // The query answers 0 inside the partner's two states, 359 and 360, and 1 outside. 358 and 361
  // test the edges of that range.
  for (const auto& [state, outside] :
       {std::pair{358u, 1u}, std::pair{359u, 0u}, std::pair{360u, 0u}, std::pair{361u, 1u}, std::pair{3u, 1u}}) {
    f.set_u32(kFighter + 0x10, state);
    run(kInState);
    EXPECT_EQ(f.cpu().regs.gpr[3], outside) << state;
  }
  for (const auto& [fn, state] : {std::pair{kEnterGround, 359u}, std::pair{kEnterAir, 360u}}) {
    WevraSide t;
    t.plant(fn, {kChangeMotionState, kFirstFrame});
    // The four words start at 2 and the motion values at 1, so the zeros expected after the entry
    // must have been written by it.
    for (u32 off = 0x2200; off <= 0x220C; off += 4) t.f.set_u32(kFighter + off, 2);
    t.set_field(0x78, 1.0f);
    t.set_field(0x84, 1.0f);
    t.run(fn);
    EXPECT_EQ(t.state_changes().at(0).state, state);
    for (u32 off = 0x2200; off <= 0x220C; off += 4) EXPECT_EQ(t.word(off), 0u);
    t.expect_pair_hooks();
    EXPECT_EQ(t.field(0x78), 0.0f);
    EXPECT_EQ(t.field(0x84), 0.0f);
  }
}

TEST_F(WevraSide, ThePartnersStatesEndWithTheLeaders) {
  for (const auto& [fn, ending] : {std::pair{kAnim, kWait}, std::pair{kAirAnim, kFall}}) {
    WevraSide t;
    t.plant(fn, {kGetEntity, kOutside, kPartSetRotX, kUnkSetFlag, kUnkSetFlag, kWait, kFall, kJumpsUsed, kSpecialFall});
    // In the first run the leader is still paired, so the partner just takes over its frame. The
    // second run, on the same fixture with the answer changed to 1, has to uncouple and end the
    // state.
    t.f.set_f32(kLeaderFighter + 0x894, 11.0f);
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(kOutside).at(0).arg(3), kLeaderGObj);
    EXPECT_EQ(t.field(0x894), 11.0f);
    t.answer(kOutside, 1);
    t.f.set_u32(kFighter + 0x21DC, kRelease);
    t.f.set_u32(kFighter + 0x1A5C, kLeaderGObj);
    t.run(fn);
    EXPECT_EQ(t.word(0x21DC), 0u);
    EXPECT_EQ(t.word(0x1A5C), 0u);
    EXPECT_EQ(t.f.calls_to(ending).size(), 1u);
  }
  WevraSide t;
  t.plant(kAirAnim, {kGetEntity, kOutside, kPartSetRotX, kUnkSetFlag, kUnkSetFlag, kFall, kJumpsUsed, kSpecialFall});
  t.answer(kOutside, 1);
  // A nonzero value at 0x12C sends the air ending to the special fall instead of the plain one,
  // and the value is passed on as its second float argument.
  t.attr(0x12C, 3.0f);
  t.run(kAirAnim);
  EXPECT_EQ(t.f.calls_to(kSpecialFall).at(0).farg(2), 3.0);
  // The input callbacks run with nothing planted for them; all that is asked here is that they
  // return.
  t.run(kIasa);
  t.run(kAirIasa);
}

TEST_F(WevraSide, TheMotionIsCopiedFromTheLeader) {
  for (const u32 fn : {kPhys, kAirPhys}) {
    WevraSide t;
    t.plant(fn, {kGetEntity, kSetRotY});
    // The three values differ, so a field copied from a neighbouring offset would fail.
    t.f.set_f32(kLeaderFighter + 0x84, 2.0f);
    t.f.set_f32(kLeaderFighter + 0x78, 3.0f);
    t.f.set_f32(kLeaderFighter + 0xE4, 4.0f);
    t.f.set_f32(kLeaderFighter + 0x2C, -1.0f);
    t.run(fn);
    EXPECT_EQ(t.field(0x84), 2.0f);
    EXPECT_EQ(t.field(0x78), 3.0f);
    EXPECT_EQ(t.field(0xE4), 4.0f);
    EXPECT_EQ(t.field(0x2C), -1.0f);
    EXPECT_EQ(t.f.calls_to(kSetRotY).at(0).farg(1), -1.5707963705062866);
  }
}

TEST_F(WevraSide, CarriedThePartnerTakesTheLeadersPlace) {
  // The partner's flag differs from the leader's, which makes each callback change to the opposite
  // state. The air callback goes to 359 even though the leader is airborne: the choice rests on
  // the callback, not on the leader's flag.
  for (const auto& [fn, other] : {std::pair{kColl, 360u}, std::pair{kAirColl, 359u}}) {
    WevraSide t;
    t.plant(fn, {kGetEntity, kOutside, kCommand1, kGroundCheck, kAirCheck, kToAir, kToGround, kChangeMotionState,
                 kCopyColl, kChangeMotionState, kPartGetRotX, kPartSetRotX});
    t.float_stand_in(kPartGetRotX, [](f64) { return 0.75; });
    t.f.set_f32(kLeaderFighter + 0xB0, 5.0f);
    t.f.set_u32(kLeaderFighter + 0xE0, 1);
    t.run(fn);
    EXPECT_EQ(t.field(0xB0), 5.0f);
    EXPECT_EQ(t.f.calls_to(kCopyColl).at(0).arg(3), kLeaderFighter);
    EXPECT_EQ(t.state_changes().at(0).state, other);
    // Site numbers count from zero through the planted list. The state change appears there at 7
    // and 9, and the carried branch must use the later one.
    EXPECT_EQ(t.state_changes().at(0).lr, site(fn, 9));
    EXPECT_EQ(t.word(0xE0), 1u);
    EXPECT_EQ(t.f.calls_to(kPartSetRotX).at(0).farg(1), 0.75);
    t.expect_pair_hooks();
  }
}

TEST_F(WevraSide, ReleasedThePartnerTrailsAndChecksTheFloor) {
  // floor is the answer that causes a switch: 0 on the ground, where the floor is lost, and 1 in
  // the air, where it is found. The first run plants the opposite answer and expects the state to
  // stay.
  for (const auto& [fn, check, floor, other] :
       {std::tuple{kColl, kGroundCheck, 0u, 360u}, std::tuple{kAirColl, kAirCheck, 1u, 359u}}) {
    WevraSide t;
    t.plant(fn, {kGetEntity, kOutside, kCommand1, kGroundCheck, kAirCheck, kToAir, kToGround, kChangeMotionState,
                 kCopyColl, kChangeMotionState, kPartGetRotX, kPartSetRotX});
    t.answer(kCommand1, 1);
    t.answer(check, 1 - floor);
    t.f.set_f32(kLeaderFighter + 0xB0, 20.0f);
    t.f.set_u32(kFighter + 0x2340, 5);
    t.run(fn);
    // The counter is already at its cap of 5 and stays there, so the partner stands at 20 - 1.5 *
    // 5 = 12.5.
    EXPECT_EQ(t.word(0x2340), 5u);
    EXPECT_EQ(t.field(0xB0), 12.5f);
    EXPECT_EQ(t.f.calls_to(check).at(0).arg(4), kBox);
    EXPECT_TRUE(t.state_changes().empty());
    t.answer(check, floor);
    t.f.set_u32(kFighter + 0x2204, 3);
    t.run(fn);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, other);
    EXPECT_EQ(change.flags, kKeepMove);
    EXPECT_EQ(change.frame, 4.0);
    // The released branch changes state from the earlier of the two call sites, at position 7,
    // which tells it apart from the carried branch.
    EXPECT_EQ(change.lr, site(fn, 7));
    EXPECT_EQ(t.word(0x2204), 0u);
    EXPECT_TRUE(t.f.calls_to(kCopyColl).empty());
    t.expect_pair_hooks();
  }
}

}  // namespace
}  // namespace korv::game::ft_wevra_side_smoke
