// Wevra's own states in the leader's side special, with the fixture's
// fighter as the partner and the other fighter as the leader: the animation
// callbacks keeping the leader's frame or uncoupling and ending, the
// physics copying the leader's motion and turning the body by the facing
// (a double-precision product), and the collision callbacks carrying the
// partner or letting it trail (the counter's cap, the fused offset), their
// ground/air switches at the two call sites, the body rotation and hooks.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_wevra_side_states_test {
namespace {

using climbing_pair_test::kAttrs;
using climbing_pair_test::kGetEntity;
using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
// The slot's other fighter is the leader here.
constexpr u32 kLeaderGObj = climbing_pair_test::kPartnerGObj;
constexpr u32 kLeader = climbing_pair_test::kPartnerFighter;

// Index 0 is the ground version of a callback and 1 the air version. The helpers and expectations
// below pick the floor check, the ending and the target state by comparing against these.
constexpr u32 kAnim0 = 0x80123CA4, kAnim1 = 0x80123D68, kIasa0 = 0x80123E58, kIasa1 = 0x80123E5C;
constexpr u32 kPhys0 = 0x80123E60, kPhys1 = 0x80123EFC, kColl0 = 0x80123F98, kColl1 = 0x801241A0;
constexpr u32 kOutside = 0x8011F964, kCommand1 = 0x8011F6FC;
constexpr u32 kPartSetRotX = 0x8007592C, kGetRotX = 0x80075E78, kSetRotY = 0x80075AF0, kUnkSetFlag = 0x8006CFBC;
constexpr u32 kGroundCheck = 0x80082888, kAirCheck = 0x800824A0, kCopyColl = 0x800849EC;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kJumpsUsed = 0x8007D60C, kSpecialFall = 0x80096900;
constexpr u32 kFall = 0x800CC730, kWait = 0x8008A2BC;
constexpr u32 kBox = 0x803CDD60, kKeepMove = 0x0C4C528A;

// Each entry is the address and the value of one store, with the fighter at 0x80610000, so
// 806121DC is offset 0x21DC. The order counts too, because the tests compare whole sequences of
// stores.
const std::vector<std::string> kHooks = {"806121DC: 80122FAC", "806121E4: 80122FAC", "806121D4: 8005BA40",
                                         "806121D8: 8005BAC4"};

// Takes the first list by value and appends to that copy, so the shared kHooks list can be joined
// in several times without being changed.
std::vector<std::string> then(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The pair starts out coupled in both directions. The plant helpers set up the callees for one
// callback, leader_is chooses the branch, and expect_leader_asked checks the queries that both the
// animation and collision callbacks begin with. Tests that loop build a new fixture for each case
// so that logs don't mix.
struct WevraSideStates : climbing_pair_test::PairFixture {
  WevraSideStates() : PairFixture("vantor/ft/kinds/ftWevra/ftwevraspecials") {
    fighter_is_partner();
    // This byte must arrive as the first argument of the entity lookup; expect_leader_asked looks
    // for the same 0x83.
    f.set_u8(kFighter + 0x0C, 0x83);
    f.set_u32(kFighter + 0x1A5C, kLeaderGObj);
    f.set_u32(kLeader + 0x1A5C, kGObj);
  }
  // The position in the list is the number that site() takes, so the order can't be changed
  // freely: the two flag setters must stay at 3 and 4. The ground callback has one ending, the air
  // callback a choice between two falls.
  void plant_anim(u32 fn) {
    if (fn == kAnim0)
      plant(fn, {kGetEntity, kOutside, kPartSetRotX, kUnkSetFlag, kUnkSetFlag, kWait});
    else
      plant(fn, {kGetEntity, kOutside, kPartSetRotX, kUnkSetFlag, kUnkSetFlag, kFall, kJumpsUsed, kSpecialFall});
  }
  // The state change is listed twice because the released and carried branches each have their own
  // call. They sit at 5 and 7, and the tests use those positions to tell which branch made the
  // change.
  void plant_coll(u32 fn) {
    const u32 check = fn == kColl0 ? kGroundCheck : kAirCheck, twin = fn == kColl0 ? kToAir : kToGround;
    plant(fn, {kGetEntity, kOutside, kCommand1, check, twin, kChangeMotionState, kCopyColl, kChangeMotionState,
               kGetRotX, kPartSetRotX});
  }
  // Two zeros give a carried partner. A nonzero value in either place gives a released one, and a
  // nonzero outside settles it before the command is asked.
  void leader_is(u32 outside, u32 command1) {
    answer(kOutside, outside);
    answer(kCommand1, command1);
  }
  void expect_leader_asked() {
    const auto asked = f.calls_to(kGetEntity);
    // A failed assertion here leaves this helper but not the test that called it; it keeps
    // asked[0] below from reading an empty list.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].arg(3), 0x83u);
    EXPECT_EQ(asked[0].arg(4), 0u);
    EXPECT_EQ(f.calls_to(kOutside).at(0).arg(3), kLeaderGObj);
  }
};

TEST_F(WevraSideStates, WhileTheLeaderIsPairedThePartnerTakesItsFrame) {
  for (const u32 fn : {kAnim0, kAnim1}) {
    SCOPED_TRACE(fn);
    WevraSideStates t;
    t.plant_anim(fn);
    t.answer(kOutside, 0);
    t.f.set_f32(kLeader + 0x894, 12.75f);
    // The partner starts on another frame, so the single store expected below, 12.75 as 414C0000,
    // must come from the leader. Any further store to the fighter, such as a cleared hook, would
    // break the comparison.
    t.set_field(0x894, 3.0f);
    t.run(fn);
    t.expect_leader_asked();
    EXPECT_EQ(t.order(), (std::vector<u32>{kGetEntity, kOutside}));
    EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{"80610894: 414C0000"}));
  }
}

TEST_F(WevraSideStates, ALeaderOutsideThePairedStatesEndsThePartnersState) {
  // The ending clears the four hooks and then the link. Uncoupling has already cleared that link
  // once, so the full sequence begins and ends with a store to 0x1A5C.
  const std::vector<std::string> cleared = {"806121DC: 00000000", "806121E4: 00000000", "806121D4: 00000000",
                                            "806121D8: 00000000", "80611A5C: 00000000"};
  for (const u32 fn : {kAnim0, kAnim1}) {
    for (const bool coupled : {true, false}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << coupled);
      WevraSideStates t;
      t.plant_anim(fn);
      // 0x100 is nonzero but its low byte is zero, so an answer cut down to a byte would wrongly
      // read as still paired.
      t.answer(kOutside, 0x100);
      // Zero here makes the air callback end in the plain fall, which lets both callbacks share
      // the expectations below; the special fall has its own test.
      t.attr(0x12C, 0.0f);
      // Removes just the partner's end of the link. The leader still points at the partner, and
      // since the code finds the other fighter through the partner's own link, that pointer must
      // be left as it was.
      if (!coupled) t.f.set_u32(kFighter + 0x1A5C, 0);
      t.run(fn);
      t.expect_leader_asked();
      const auto lean = t.f.calls_to(kPartSetRotX).at(0);
      EXPECT_EQ(lean.arg(3), kFighter);
      EXPECT_EQ(lean.arg(4), 0u);
      // Comparing bits rather than values asks for positive zero; negative zero would pass a float
      // comparison.
      EXPECT_EQ(bits(f32(lean.farg(1))), 0u);
      const auto flags = t.f.calls_to(kUnkSetFlag);
      // An uncoupled partner sets the flag for itself alone. The assertion stops the test before
      // flags[1] is read from a list that is too short.
      ASSERT_EQ(flags.size(), coupled ? 2u : 1u);
      EXPECT_EQ(flags[0].arg(3), kGObj);
      if (coupled) {
        EXPECT_EQ(flags[1].arg(3), kLeaderGObj);
        EXPECT_EQ(flags[1].lr, site(fn, 4));
      }
      EXPECT_EQ(flags[0].lr, site(fn, 3));
      EXPECT_EQ(t.partner_word(0x1A5C), coupled ? 0u : kGObj);
      EXPECT_EQ(t.fighter_stores(), then({"80611A5C: 00000000"}, cleared));
      const u32 end = fn == kAnim0 ? kWait : kFall;
      EXPECT_EQ(t.order().back(), end);
      EXPECT_EQ(t.f.calls_to(end).at(0).arg(3), kGObj);
    }
  }
}

TEST_F(WevraSideStates, TheAirStateEndsInAFallOrASpecialFallByItsOwnAttribute) {
  // The attribute is compared with zero as a number. Negative zero still gives the plain fall,
  // while -1e-45f, the negative value nearest to zero in single precision, must already give the
  // special fall and so may not be flushed to zero.
  for (const auto& [end, special] :
       {std::pair{0.0f, false}, std::pair{-0.0f, false}, std::pair{3.5f, true}, std::pair{-1e-45f, true}}) {
    SCOPED_TRACE(end);
    WevraSideStates t;
    t.plant_anim(kAnim1);
    t.answer(kOutside, 1);
    t.attr(0x12C, end);
    t.attr(0x70, 0.0f);
    t.run(kAnim1);
    if (!special) {
      EXPECT_EQ(t.f.calls_to(kFall).size(), 1u);
      EXPECT_TRUE(t.f.calls_to(kSpecialFall).empty());
      continue;
    }
    EXPECT_TRUE(t.f.calls_to(kFall).empty());
    // Before the special fall the partner's fighter is passed to kJumpsUsed, which the plain fall
    // test doesn't ask for.
    EXPECT_EQ(t.f.calls_to(kJumpsUsed).at(0).arg(3), kFighter);
    const auto fall = t.f.calls_to(kSpecialFall).at(0);
    EXPECT_EQ(fall.arg(3), kGObj);
    EXPECT_EQ(fall.arg(4), 1u);
    EXPECT_EQ(fall.arg(5), 0u);
    EXPECT_EQ(fall.arg(6), 1u);
    EXPECT_EQ(fall.farg(1), 1.0);
    EXPECT_EQ(fall.farg(2), f64(end));
  }
}

TEST_F(WevraSideStates, InputDoesNothing) {
  for (const u32 fn : {kIasa0, kIasa1}) {
    WevraSideStates t;
    t.run(fn);
    // An empty store log and an empty call list together show that the callback neither writes nor
    // asks for anything.
    EXPECT_TRUE(t.log.empty());
    EXPECT_TRUE(t.f.calls().empty());
  }
}

TEST_F(WevraSideStates, PhysicsCopiesTheLeadersMotionAndTurnsTheBodyByTheFacing) {
  for (const u32 fn : {kPhys0, kPhys1}) {
    for (const f32 facing : {1.0f, -1.0f, 0.3f, 2.5f}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << facing);
      WevraSideStates t;
      t.plant(fn, {kGetEntity, kSetRotY});
      // Distinct raw words show both a shifted and a swapped copy. The six words end at 0x88, and
      // the differing values planted at 0x8C check that the copy stops there.
      for (u32 i = 0; i < 6; ++i) t.f.set_u32(kLeader + 0x74 + 4 * i, 0xC1000000 + i);
      t.f.set_u32(kLeader + 0x8C, 0x11111111);
      t.f.set_u32(kFighter + 0x8C, 0x22222222);
      // A negative denormal and the largest finite single have to arrive bit for bit, so the copy
      // may neither flush nor round.
      t.f.set_u32(kLeader + 0xEC, 0x80000001);
      t.f.set_u32(kLeader + 0xE4, 0x7F7FFFFF);
      t.f.set_f32(kLeader + 0x2C, facing);
      t.set_field(0x2C, 7.0f);
      t.run(fn);
      EXPECT_EQ(t.f.calls_to(kGetEntity).at(0).arg(4), 0u);
      for (u32 i = 0; i < 6; ++i) EXPECT_EQ(t.word(0x74 + 4 * i), 0xC1000000 + i) << i;
      EXPECT_EQ(t.word(0x8C), 0x22222222u);
      EXPECT_EQ(t.word(0xEC), 0x80000001u);
      EXPECT_EQ(t.word(0xE4), 0x7F7FFFFFu);
      EXPECT_EQ(t.field(0x2C), facing);
      const auto turn = t.f.calls_to(kSetRotY).at(0);
      EXPECT_EQ(turn.arg(3), kFighter);
      EXPECT_EQ(turn.arg(4), 0u);
      // The facing is widened, multiplied by pi/2 in double precision and rounded once. Using a
      // single-precision pi/2 would round twice and can miss by the last bit.
      EXPECT_EQ(bits(f32(turn.farg(1))), bits(f32(1.5707963267948966 * f64(facing))));
      // The register must already hold a value that fits in single precision; the unrounded double
      // product would pass the line above but fail here.
      EXPECT_EQ(turn.farg(1), f64(f32(turn.farg(1))));
    }
  }
}

TEST_F(WevraSideStates, TheCommandIsAskedOnlyOfAPairedLeader) {
  // asked tells whether the command query is reached at all, released whether the partner trails.
  // The first two rows show that a leader outside its paired states releases the partner without
  // that query.
  struct Case {
    u32 outside, command1;
    bool asked, released;
  } const cases[] = {{1, 0, false, true},
                     {0x80000000, 0, false, true},
                     {0, 0, true, false},
                     {0, 7, true, true},
                     {0, 0x80000000, true, true}};
  for (const u32 fn : {kColl0, kColl1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << c.outside << " " << c.command1);
      WevraSideStates t;
      t.plant_coll(fn);
      t.leader_is(c.outside, c.command1);
      // The answer that keeps the state: 1 means floor on the ground, 0 means none found in the
      // air. The same choice recurs below wherever a switch would disturb the case.
      t.answer(fn == kColl0 ? kGroundCheck : kAirCheck, fn == kColl0 ? 1 : 0);
      t.run(fn);
      t.expect_leader_asked();
      ASSERT_EQ(t.f.calls_to(kCommand1).size(), c.asked ? 1u : 0u);
      if (c.asked) {
        EXPECT_EQ(t.f.calls_to(kCommand1)[0].arg(3), kLeaderGObj);
      }
      // The two branches exclude each other: a carried partner copies the leader's collision data,
      // a released one runs its own floor check.
      EXPECT_EQ(t.f.calls_to(kCopyColl).size(), c.released ? 0u : 1u);
      EXPECT_EQ(t.f.calls_to(fn == kColl0 ? kGroundCheck : kAirCheck).size(), c.released ? 1u : 0u);
    }
  }
}

TEST_F(WevraSideStates, ACarriedPartnerTakesTheLeadersPlaceAndSituation) {
  // A state change is due whenever the flags differ, in either direction, and its target depends
  // on the callback alone: 360 from the ground, 359 from the air. The last row, 2 against
  // 0x80000002, differs in the top bit only, so whole words must be compared.
  struct Case {
    u32 fn, own, leaders;
    u32 state;  // 0: no change
  } const cases[] = {
      {kColl0, 0, 0, 0}, {kColl0, 1, 1, 0},   {kColl0, 0, 1, 360}, {kColl0, 1, 0, 360},
      {kColl1, 1, 1, 0}, {kColl1, 1, 0, 359}, {kColl1, 0, 1, 359}, {kColl1, 2, 0x80000002, 359},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn << " " << c.own << " " << c.leaders);
    WevraSideStates t;
    t.plant_coll(c.fn);
    t.leader_is(0, 0);
    t.f.set_u32(kFighter + 0xE0, c.own);
    t.f.set_u32(kLeader + 0xE0, c.leaders);
    for (u32 i = 0; i < 3; ++i) t.f.set_u32(kLeader + 0xB0 + 4 * i, 0x42000000 + i);
    // The state change has to receive this frame, so that the new state goes on from where the old
    // one stood.
    t.set_field(0x894, 31.0f);
    t.f.set_u32(kFighter + 0x2340, 3);
    t.run(c.fn);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(t.word(0xB0 + 4 * i), 0x42000000 + i);
    const auto copy = t.f.calls_to(kCopyColl).at(0);
    EXPECT_EQ(copy.arg(3), kLeader);
    EXPECT_EQ(copy.arg(4), kFighter);
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), c.state ? 1u : 0u);
    if (c.state) {
      EXPECT_EQ(changes[0].gobj, kGObj);
      EXPECT_EQ(changes[0].state, c.state);
      EXPECT_EQ(changes[0].flags, kKeepMove);
      EXPECT_EQ(changes[0].frame, 31.0);
      EXPECT_EQ(changes[0].rate, 1.0);
      EXPECT_EQ(changes[0].blend, 0.0);
      EXPECT_EQ(changes[0].partner, 0u);
      EXPECT_EQ(changes[0].lr, site(c.fn, 7));
    }
    EXPECT_EQ(t.word(0xE0), c.leaders);
    // A carried partner leaves the trailing counter alone; it advances in the released branch.
    EXPECT_EQ(t.word(0x2340), 3u);
    // The airborne flag is taken straight from the leader here, without the ground or air setter
    // that the released branch calls.
    EXPECT_TRUE(t.f.calls_to(kToAir).empty());
    EXPECT_TRUE(t.f.calls_to(kToGround).empty());
    const auto stores = t.fighter_stores();
    // Guards the iterator arithmetic below: with fewer than four stores, end() - 4 would point
    // before the start of the list.
    ASSERT_GE(stores.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(stores.end() - 4, stores.end()), kHooks);
  }
}

TEST_F(WevraSideStates, AReleasedPartnerTrailsUpToFiveSteps) {
  // The counter goes up by one and is then held to at most 5 as a signed number. 9 comes down to
  // 5, while 0xFFFFFFFA, which is -6, becomes -5 and stays; an unsigned comparison would turn it
  // into 5.
  struct Case {
    u32 before, after;
  } const cases[] = {{0, 1}, {3, 4}, {4, 5}, {5, 5}, {9, 5}, {0xFFFFFFFF, 0}, {0xFFFFFFFA, 0xFFFFFFFB}};
  for (const u32 fn : {kColl0, kColl1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << c.before);
      WevraSideStates t;
      t.plant_coll(fn);
      t.leader_is(1, 0);
      t.answer(fn == kColl0 ? kGroundCheck : kAirCheck, fn == kColl0 ? 1 : 0);
      t.f.set_u32(kFighter + 0x2340, c.before);
      // The partner and the leader face opposite ways, so the sign of the offset shows whose
      // facing is used. It is the partner's own.
      t.set_field(0x2C, -1.0f);
      t.f.set_f32(kLeader + 0xB0, 20.0f);
      t.f.set_f32(kLeader + 0x2C, 1.0f);
      t.f.set_u32(kFighter + 0xB4, 0x12345678);
      t.run(fn);
      EXPECT_EQ(t.word(0x2340), c.after);
      // With facing -1 the offset is added: a counter of 3 becomes 4 and gives 20 + 6 = 26. The
      // signed cast matters for the last case, where -5 gives 12.5.
      EXPECT_EQ(t.field(0xB0), 20.0f + 1.5f * f32(i32(c.after)));
      EXPECT_EQ(t.word(0xB4), 0x12345678u);
      const auto check = t.f.calls_to(fn == kColl0 ? kGroundCheck : kAirCheck).at(0);
      EXPECT_EQ(check.arg(3), kGObj);
      EXPECT_EQ(check.arg(4), kBox);
      EXPECT_TRUE(t.state_changes().empty());
    }
  }
}

TEST_F(WevraSideStates, TheTrailingOffsetIsOneFusedStep) {
  // With these values a product rounded to single before the difference
  // gives another result.
  const f32 facing = 1.0000001f, x = 1.7f;
  // 1.0f stands for the counter after its first step; the product with the facing is rounded to
  // single before the fused step begins.
  const f32 product = f32(1.0f * facing);
  // Doubles can stand in for the fused operation here: 1.5 times a single is exact in double, and
  // so is this difference, leaving one rounding at the end.
  const f32 fused = f32(f64(x) - 1.5 * f64(product));
  // If both ways of computing gave the same bits, the test could not tell them apart, so it stops
  // before running the callback.
  ASSERT_NE(fused, f32(x - f32(1.5f * product)));
  WevraSideStates t;
  t.plant_coll(kColl0);
  t.leader_is(1, 0);
  t.answer(kGroundCheck, 1);
  t.set_field(0x2C, facing);
  t.f.set_f32(kLeader + 0x2C, -1.0f);
  t.f.set_f32(kLeader + 0xB0, x);
  t.run(kColl0);
  EXPECT_EQ(bits(t.field(0xB0)), bits(fused));
}

TEST_F(WevraSideStates, AReleasedPartnerSwitchesByItsOwnFloorCheck) {
  for (const u32 fn : {kColl0, kColl1}) {
    // The answer 0x100 counts as a found floor. If it were cut down to its low byte it would read
    // as zero and reverse the outcome in both callbacks.
    for (const u32 result : {0u, 1u, 0x100u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << result);
      WevraSideStates t;
      t.plant_coll(fn);
      t.leader_is(0, 1);
      t.answer(fn == kColl0 ? kGroundCheck : kAirCheck, result);
      for (const u32 off : {0x2200u, 0x2204u, 0x2208u, 0x220Cu}) t.f.set_u32(kFighter + off, 0x55);
      t.f.set_u32(kFighter + 0x2340, 4);
      t.set_field(0x2C, 1.0f);
      t.f.set_f32(kLeader + 0xB0, 10.0f);
      t.set_field(0x894, 8.5f);
      t.set_field(0x84, -4.0f);
      t.run(fn);
      // Losing the floor ends the ground state, finding it ends the air state, so the same answer
      // has opposite results in the two callbacks.
      const bool switches = fn == kColl0 ? result == 0 : result != 0;
      const auto changes = t.state_changes();
      ASSERT_EQ(changes.size(), switches ? 1u : 0u);
      // The counter goes from 4 to 5 and the position becomes 10 - 1.5 * 5 = 2.5, which is
      // 40200000. Both stores come before the floor check takes effect, so they are expected with
      // and without a switch.
      std::vector<std::string> expected = {"80612340: 00000005", "806100B0: 40200000"};
      if (switches) {
        EXPECT_EQ(changes[0].gobj, kGObj);
        EXPECT_EQ(changes[0].state, fn == kColl0 ? 360u : 359u);
        EXPECT_EQ(changes[0].flags, kKeepMove);
        EXPECT_EQ(changes[0].frame, 8.5);
        EXPECT_EQ(changes[0].rate, 1.0);
        EXPECT_EQ(changes[0].blend, 0.0);
        EXPECT_EQ(changes[0].partner, 0u);
        EXPECT_EQ(changes[0].lr, site(fn, 5));
        const u32 twin = fn == kColl0 ? kToAir : kToGround;
        EXPECT_EQ(t.f.calls_to(twin).at(0).arg(3), kFighter);
        // The four words are cleared from the highest offset down, and the order is part of the
        // expectation.
        expected =
            then(expected, {"8061220C: 00000000", "80612208: 00000000", "80612204: 00000000", "80612200: 00000000"});
        // A switch stores the hooks twice, and the common end of the callback stores them a third
        // time. Between the first two sets the air callback also clears the value at 0x84, as the
        // partner has landed; the ground callback leaves it.
        expected = then(expected, kHooks);
        if (fn == kColl1) expected.push_back("80610084: 00000000");
        expected = then(expected, kHooks);
      } else {
        EXPECT_EQ(t.word(0x2200), 0x55u);
        EXPECT_EQ(t.field(0x84), -4.0f);
      }
      expected = then(expected, kHooks);
      EXPECT_EQ(t.fighter_stores(), expected);
      EXPECT_TRUE(t.f.calls_to(kCopyColl).empty());
    }
  }
}

TEST_F(WevraSideStates, TheBodyTakesTheLeadersRotationRoundedToSingle) {
  for (const u32 fn : {kColl0, kColl1}) {
    for (const bool released : {false, true}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << released);
      WevraSideStates t;
      t.plant_coll(fn);
      t.leader_is(released ? 1 : 0, 0);
      t.answer(fn == kColl0 ? kGroundCheck : kAirCheck, fn == kColl0 ? 1 : 0);
      // 0.1 has no exact single or double form, and its nearest double differs from its nearest
      // single. That shows whether the angle is rounded on its way from the leader to the partner.
      t.stand_in(kGetRotX, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.1, 0.1}; });
      t.run(fn);
      const auto get = t.f.calls_to(kGetRotX).at(0);
      EXPECT_EQ(get.arg(3), kLeader);
      EXPECT_EQ(get.arg(4), 0u);
      const auto set = t.f.calls_to(kPartSetRotX).at(0);
      EXPECT_EQ(set.arg(3), kFighter);
      EXPECT_EQ(set.arg(4), 0u);
      EXPECT_EQ(set.farg(1), f64(0.1f));
      // The rotation is applied last, after any state change, in the carried and the released
      // branch alike.
      EXPECT_EQ(t.order().back(), kPartSetRotX);
    }
  }
}

TEST_F(WevraSideStates, WithTheLeadersQueriesPorted) {
  // The leader's real state number now decides. 344 and 346 count as paired but 345 between them
  // does not, so a range test would be wrong. 0x80000158 is 344 with the top bit set and must not
  // match.
  struct Case {
    u32 leader_state, command1;
    bool released;
  } const cases[] = {{344, 0, false}, {346, 0, false}, {346, 0x80000000, true},
                     {344, 1, true},  {345, 0, true},  {0x80000158, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.leader_state << " " << c.command1);
    WevraSideStates t;
    // With this unit registered, the two queries named in the last list of the plant call read the
    // leader's own fields, so the cases set its state and its word at 0x2204 in place of planted
    // answers.
    t.f.register_unit("vantor/ft/kinds/ftTarsk/fttarskspecials");
    t.plant(kColl0,
            {kGetEntity, kOutside, kCommand1, kGroundCheck, kToAir, kChangeMotionState, kCopyColl, kChangeMotionState,
             kGetRotX, kPartSetRotX},
            {kOutside, kCommand1});
    t.answer(kGroundCheck, 1);
    t.f.set_u32(kLeader + 0x10, c.leader_state);
    t.f.set_u32(kLeader + 0x2204, c.command1);
    t.run(kColl0);
    EXPECT_EQ(t.f.calls_to(kCopyColl).size(), c.released ? 0u : 1u);
    // One released step takes the counter from 0 to 1; a carried partner keeps 0.
    EXPECT_EQ(t.word(0x2340), c.released ? 1u : 0u);
  }
}

}  // namespace
}  // namespace korv::game::ft_wevra_side_states_test
