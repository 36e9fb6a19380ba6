// The parasol states on the port fixture: the opening check's thresholds and
// bits, the opening entries and the value they convert, the slowed fall and
// its drift dead zone, the falls' closing inputs and the entries of the
// special and damage falls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_parasol_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;
constexpr u32 kChangeState = ft_state_test::kChangeMotionState;

constexpr u32 kCheck = 0x800CEE70;
constexpr u32 kOpen = 0x800CEF08;
constexpr u32 kOpenBlended = 0x800CEFE0;
constexpr u32 kStatus = 0x8007E994;
constexpr u32 kAnimReset = 0x8006EBA4;
constexpr u32 kJump = 0x800CB870;

// The product of two singles is exact in a double, so the cast rounds once and gives the same
// value as a single-precision multiply. That lets the tests compare the results exactly instead of
// within a tolerance.
f32 product(f32 a, f32 b) { return f32(f64(a) * f64(b)); }

struct ParasolStates : ft_state_test::FighterStateFixture {
  ParasolStates() { f.register_unit("vantor/ft/kinds/ftCommon/ftCo_ItemParasolOpen"); }
};

TEST_F(ParasolStates, OpeningNeedsTheStickUpAFallingFighterAndStatusSix) {
  plant(kCheck, {kStatus, kOpen});
  common(0x594, 0.5f);
  struct Case {
    u8 bits;
    f32 stick_y, vel_y;
    // opens serves twice: as the value expected in r3 and as the number of calls to kOpen that the
    // case must add.
    u32 status, opens;
  };
  // Both comparisons include their limit: a stick of exactly 0.5 with a velocity of exactly 0
  // opens. Bit 0x01 waives the stick, so -1.0 still opens, while 0x04 forbids the opening even
  // with 0x01 set (0x05). A NaN in either float refuses.
  const std::vector<Case> cases = {
      {0, 0.5f, 0.0f, 6, 1},     {0, 0.49f, -1.0f, 6, 0}, {0, NAN, -1.0f, 6, 0}, {0x01, -1.0f, -1.0f, 6, 1},
      {0x05, 1.0f, -1.0f, 6, 0}, {0, 1.0f, 0.1f, 6, 0},   {0, 1.0f, NAN, 6, 0},  {0, 1.0f, -1.0f, 4, 0},
  };
  for (const Case& c : cases) {
    f.set_u8(kFighter + 0x2221, c.bits);
    set_field(0x624, c.stick_y);
    set_field(0x84, c.vel_y);
    answer(kStatus, c.status);
    // The call log keeps growing over the cases, so each one is measured against the count taken
    // before its run.
    const size_t opened = f.calls_to(kOpen).size();
    run(kCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.opens) << c.stick_y << " " << c.vel_y << " " << c.status;
    EXPECT_EQ(f.calls_to(kOpen).size(), opened + c.opens);
  }
  // The three are the first case, the one with the waived stick and the one answered with 4; the
  // other five are refused before the status is asked for.
  EXPECT_EQ(f.calls_to(kStatus).size(), 3u);  // only once the other tests pass
}

TEST_F(ParasolStates, OpeningEntriesRememberTheStateAndSetTheTimerWhenAsked) {
  plant(kOpen, {kChangeState, kAnimReset});
  plant(kOpenBlended, {kChangeState, kAnimReset});
  // The conversion drops the fraction towards zero, so -7.9 is expected as -7, not -8.
  common(0x59C, -7.9f);
  struct Case {
    u32 entry, kind, variant_word;
    u8 bits_before, bits_after;
    u32 state;
    f64 blend;
  };
  // The entry clears 0x01, sets 0x08 and, if 0x02 was set, converts the value and clears 0x02. So
  // 0x03 becomes 0x02, 0x0A and then 0x08, while 0x06 becomes 0x0E and then 0x0C, with 0x04 left
  // alone. State 369 needs both kind 9 and a nonzero word at 0x2238; either one missing gives 144.
  const std::vector<Case> cases = {
      {kOpen, 9, 1, 0x03, 0x08, 369, 0.0},
      {kOpen, 9, 0, 0x01, 0x08, 144, 0.0},
      {kOpenBlended, 4, 1, 0x06, 0x0C, 144, 10.0},
  };
  for (const Case& c : cases) {
    f.set_u32(kFighter + 4, c.kind);
    f.set_u32(kFighter + 0x2238, c.variant_word);
    f.set_u32(kFighter + 0x10, 35);
    // A marker that must survive when bit 0x02 was clear, as in the second case; otherwise it is
    // replaced by the converted -7.
    f.set_u32(kFighter + 0x2104, 0x12345678);
    f.set_u8(kFighter + 0x2221, c.bits_before);
    run(c.entry);
    const auto change = state_changes().back();
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.frame, 0.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, c.blend);
    EXPECT_EQ(word(0x2340), 35u);
    EXPECT_EQ(byte(0x2221), c.bits_after);
    EXPECT_EQ(word(0x2104), (c.bits_before & 0x02) != 0 ? u32(-7) : 0x12345678u);
  }
}

TEST_F(ParasolStates, OpeningAnimationLeadsToTheFallOrTheSpecialFall) {
  constexpr u32 kAnim = 0x800CF0B8;
  constexpr u32 kFramesLeft = 0x8006F238;
  constexpr u32 kFall = 0x800CF280, kSpecialFall = 0x800CF3C8;
  plant(kAnim, {kFramesLeft, kSpecialFall, kFall});
  // Only a remembered state of 35 leads to the special fall; 36 stands for the other states.
  for (const auto& [came_from, next] : std::vector<std::pair<u32, u32>>{{35, kSpecialFall}, {36, kFall}}) {
    f.set_u32(kFighter + 0x2340, came_from);
    const size_t before = f.calls().size();
    run(kAnim);
    EXPECT_EQ(targets_since(before), (std::vector<u32>{kFramesLeft, next}));
  }
  // The remembered state is still 36 from the loop, so the nonzero answer alone is what keeps the
  // fall from being entered.
  answer(kFramesLeft, 1);
  const size_t before = f.calls().size();
  run(kAnim);
  EXPECT_EQ(targets_since(before), std::vector<u32>{kFramesLeft});
}

TEST_F(ParasolStates, OpeningInputsRunTheChecksUnlessItCameFromTheSpecialFall) {
  constexpr u32 kIASA = 0x800CF118;
  constexpr u32 kSpecial = 0x8009665C, kThrow = 0x80095328, kGrab = 0x800C3B10, kAerial = 0x8008CD68;
  plant(kIASA, {kSpecial, kThrow, kGrab, kAerial, kJump});
  // Any remembered state but 35 would do here; 35 skips the four checks and goes straight to the
  // jump.
  f.set_u32(kFighter + 0x2340, 20);
  run(kIASA);
  EXPECT_EQ(order(), (std::vector<u32>{kSpecial, kThrow, kGrab, kAerial, kJump}));
  EXPECT_EQ(f.calls_to(kThrow)[0].arg(4), 0u);
  // This answer stays in force for the last run too. There the jump is still reached, which shows
  // that the checks are skipped and not merely answered with zero.
  answer(kGrab, 1);
  size_t before = f.calls().size();
  run(kIASA);
  EXPECT_EQ(targets_since(before), (std::vector<u32>{kSpecial, kThrow, kGrab}));
  f.set_u32(kFighter + 0x2340, 35);
  before = f.calls().size();
  run(kIASA);
  EXPECT_EQ(targets_since(before), std::vector<u32>{kJump});
}

TEST_F(ParasolStates, PhysicsSlowsTheFallAndDriftsOnlyOutsideTheDeadZone) {
  constexpr u32 kPhys = 0x800CF1A0;
  constexpr u32 kFall = 0x8007D494, kDrift = 0x8007D140;
  plant(kPhys, {kFall, kDrift});
  common(0x590, 0.3f);
  common(0x58C, 0.6f);
  common(0x258, 0.25f);
  set_field(0x16C, 0.09f);
  set_field(0x170, 1.7f);
  set_field(0x174, 0.06f);
  set_field(0x17C, 0.9f);
  set_field(0x180, 0.02f);
  // The dead zone's edge counts as outside: -0.25 and 0.25 drift, 0.24 and -0.24 do not. NaN fails
  // the comparison and gives zero drift.
  for (const f32 x : {-0.25f, 0.25f, 0.8f, 0.24f, -0.24f, NAN}) {
    set_field(0x620, x);
    run(kPhys);
    const auto fall = f.calls_to(kFall).back();
    EXPECT_EQ(fall.arg(3), kFighter);
    EXPECT_EQ(fall.farg(1), product(0.09f, 0.3f));
    EXPECT_EQ(fall.farg(2), product(1.7f, 0.3f));
    const auto drift = f.calls_to(kDrift).back();
    const bool drifts = std::fabs(x) >= 0.25f;
    // The grouping matters: the stick times the fighter's value is rounded to single first, then
    // scaled by 0.6 and rounded again. Another order could differ in the last bit and fail the
    // exact comparison. The stick's sign carries through, so -0.25 gives a negative drift.
    EXPECT_EQ(drift.farg(1), drifts ? product(0.6f, product(x, 0.06f)) : 0.0) << x;
    EXPECT_EQ(drift.farg(2), drifts ? product(0.6f, product(x, 0.9f)) : 0.0) << x;
    // The third float is passed unscaled, whether or not there is drift.
    EXPECT_EQ(drift.farg(3), f64(0.02f));
  }
}

struct ParasolFalls : ft_state_test::FighterStateFixture {
  static constexpr u32 kMayClose = 0x80087988;
  ParasolFalls() {
    for (const char* unit :
         {"vantor/ft/kinds/ftCommon/ftCo_ItemParasolFall", "vantor/ft/kinds/ftCommon/ftCo_ItemParasolFallSpecial",
          "vantor/ft/kinds/ftCommon/ftCo_ItemParasolDamageFall"})
      f.register_unit(unit);
    common(0x598, -0.5f);
  }
};

TEST_F(ParasolFalls, StickDownClosesAParasolThatMayCloseElseTheJumpCheckRuns) {
  struct Row {
    u32 iasa, exit;
    std::vector<u32> checks;
  };
  const std::vector<Row> rows = {
      {0x800CF2BC, 0x800CC730, {0x8009665C, 0x80095328, 0x800C3B10, 0x80099A58, 0x8008CD68}},
      {0x800CF428, 0x800968C8, {}},
  };
  for (const Row& row : rows) {
    std::vector<u32> sites = row.checks;
    // kJump is listed twice because the function calls it from two places: one after a refused
    // closing, one when the stick is not down. The return address tells them apart.
    sites.insert(sites.end(), {kMayClose, row.exit, kJump, kJump});
    plant(row.iasa, sites);
    struct Case {
      f32 stick_y;
      u32 may_close;
      u32 last, lr_site;
    };
    // The sites after the checks are n for kMayClose, n + 1 for the exit, n + 2 and n + 3 for the
    // two jumps. With the fall's five checks these are 5, 6, 7 and 8; with none they are 0 to 3.
    const u32 n = u32(row.checks.size());
    for (const Case c : {Case{-0.5f, 1, row.exit, n + 1}, Case{-0.5f, 0, kJump, n + 2}, Case{-0.4f, 1, kJump, n + 3},
                         Case{NAN, 1, kJump, n + 3}}) {
      set_field(0x624, c.stick_y);
      answer(kMayClose, c.may_close);
      const size_t before = f.calls().size();
      run(row.iasa);
      const auto calls = targets_since(before);
      ASSERT_FALSE(calls.empty());
      EXPECT_EQ(calls.back(), c.last) << std::hex << row.iasa << " " << c.stick_y;
      EXPECT_EQ(f.calls().back().lr, site(row.iasa, c.lr_site)) << std::hex << row.iasa << " " << c.stick_y;
      // A stick that is not down adds one call, the jump; a stick at or below -0.5 adds two, the
      // question and what follows from it. NaN needs its own test, since NaN > -0.5 is false and
      // would wrongly count as down.
      EXPECT_EQ(calls.size(), row.checks.size() + (std::isnan(c.stick_y) || c.stick_y > -0.5f ? 1 : 2));
    }
  }
}

TEST_F(ParasolFalls, EntriesOfTheFallsAndTheDamageFall) {
  constexpr u32 kFallEntry = 0x800CF280, kSpecialEntry = 0x800CF3C8, kDamageEntry = 0x800CF4DC;
  constexpr u32 kClamp = 0x8007D468;
  plant(kFallEntry, {kChangeState});
  plant(kSpecialEntry, {kChangeState});
  plant(kDamageEntry, {kChangeState, kClamp});
  // The damage fall's entry uses the first float as both start frame and blend and the second as
  // the rate, as its row below expects.
  f.set_f32(0x804D8F58, 2.5f);
  f.set_f32(0x804D8F5C, 0.75f);
  f.set_u32(kFighter + 4, 9);
  f.set_u32(kFighter + 0x2238, 1);
  struct Row {
    u32 entry, state, flags;
    f64 frame, rate, blend;
  };
  for (const Row& row : {Row{kFallEntry, 145, 0x408, 0.0, 1.0, 0.0}, Row{kSpecialEntry, 370, 0x408, 0.0, 1.0, 0.0},
                         Row{kDamageEntry, 147, 1, 2.5, 0.75, 2.5}}) {
    run(row.entry);
    const auto change = state_changes().back();
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, row.state) << std::hex << row.entry;
    EXPECT_EQ(change.flags, row.flags);
    EXPECT_EQ(change.partner, 0u);
    EXPECT_EQ(change.frame, row.frame);
    EXPECT_EQ(change.rate, row.rate);
    EXPECT_EQ(change.blend, row.blend);
  }
  // Of the three entries run so far only the damage fall's calls kClamp, hence exactly one call.
  ASSERT_EQ(f.calls_to(kClamp).size(), 1u);
  EXPECT_EQ(f.calls_to(kClamp)[0].arg(3), kFighter);
  // The word at 0x2238 is still 1, so the kind alone turns 370 into 146.
  f.set_u32(kFighter + 4, 3);
  run(kSpecialEntry);
  EXPECT_EQ(state_changes().back().state, 146u);
}

}  // namespace
}  // namespace korv::game::ft_parasol_smoke
