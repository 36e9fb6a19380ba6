// The CPU grab and hold reaction scripts: the reset without a partner, the
// edge walk by the nearer island end at its bounds, the kind-4 hold by the
// partner's kind, the kind-specific stored scripts behind the level chance
// (a single-precision product), the holding step's falling chance (rounded
// to single after a double product) with the count read back after the
// script, the steer out by the island ends, and the four wiggles at their
// draw bounds; writer calls in script order.
#include <gtest/gtest.h>

#include <optional>

#include "cpu_attack_test_fixture.h"

namespace korv::game::cpu_grab_reaction {
namespace {

using cpu_attack_testing::CpuAttackTest;

using Bytes = std::vector<u8>;

constexpr u32 kPartnerGObj = 0x8050A000, kIslandRecord = 0x80530000;
constexpr u32 kHoldCount = CpuAttackTest::kFp + 0x1B1C, kPriorTarget = 0x8050C000;

// As signed bytes 0x7F is 127 and 0x81 is -127, so a, the operand of the second 0x80, picks the
// side; the 0x80 commands before and after it pass 0.
Bytes edge_press(u8 a) {
  return {0x81, 0, 0x80, 0, 0x8E, 1, 0x81, 0, 0x80, a, 0x01, 0x8E, 1, 0x80, 0, 0x81, 0, 0x02, 0x7F};
}
Bytes steer_out(u8 a, u8 b) { return {0x80, 0, 0x81, 0, 0x8E, 1, 0x80, a, 0x8E, 1, 0x80, b, 0x8E, 1, 0x80, 0, 0x7F}; }
Bytes stored(u8 n) { return {0xE0, n}; }
// half and full are one direction at two strengths: 0x50 and 0x7F are 80 and 127, 0xB0 and 0x81
// are -80 and -127. The list is 19 bytes long against 17 for steer_out, which a test below uses to
// tell the two apart.
Bytes wiggle(u8 cmd, u8 half, u8 full) {
  return {0x80, 0, 0x81, 0, 0x8E, 1, cmd, half, 0x8E, 1, cmd, full, 0x8E, 1, 0x80, 0, 0x81, 0, 0x7F};
}

struct CpuGrabReaction : CpuAttackTest {
  std::optional<std::pair<f32, f32>> island_ends;  // left x, right x; none: no island
  CpuGrabReaction() {
    record_writers();
    f.set_u32(kFp + 0x1A58, kPartnerGObj);
    f.set_u32(kPartnerGObj + 0x2C, kTp);
    f.set_u32(kFp + 0x1AA4, 0x00C0FFEE);
    f.set_f32(kFp + 0xB0, 0.0f);
    // Both lambdas read island_ends when the port calls them, so a test can change it after
    // construction. The second dereferences it without a check and relies on the port not asking
    // for the ends when the first returned 0.
    effect[kIsland] = [this](rt::Cpu& c) { c.regs.gpr[3] = island_ends ? kIslandRecord : 0; };
    effect[kIslandEnds] = [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(island_ends->first));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(5.0f));
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(island_ends->second));
      rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(6.0f));
    };
  }
  // +0x1AA0 starts at 0 and +0x1ACC at a known target, so a reset shows in both: it copies the
  // marker from +0x1AA4 into the first and clears the second.
  void fighter(u32 kind, i32 state, i32 level = 0, i32 holds = 0) {
    fresh();
    f.set_u32(kFp + 0x4, kind);
    f.set_u32(kFp + 0x10, u32(state));
    f.set_u32(kFp + 0x1A98, u32(level));
    f.set_u32(kHoldCount, u32(holds));
    f.set_u32(kFp + 0x1AA0, 0);
    f.set_u32(kFp + 0x1ACC, kPriorTarget);
  }
  // Writer calls of each writer in increasing site order.
  void expect_sites_in_order() {
    for (const u32 w : {kAppend1, kAppend2, kAppendStored}) {
      const auto s = sites(kGrabReaction, w);
      for (size_t k = 1; k < s.size(); ++k) EXPECT_LT(s[k - 1], s[k]) << std::hex << w << " call " << k;
    }
  }
};

// Kind 3 in state 354 would walk to the edge if it had a partner, so the test for a partner has to
// come before the one for the state.
TEST_F(CpuGrabReaction, NoPartnerResets) {
  fighter(3, 354);
  f.set_u32(kFp + 0x1A58, 0);
  call(kGrabReaction);
  EXPECT_EQ(appended(), (Bytes{0x7F}));
  EXPECT_EQ(word(kFp + 0x1ACC), 0u);
  EXPECT_EQ(word(kFp + 0x1AA0), 0x00C0FFEEu);
  ASSERT_EQ(count(kEnd), 1u);
  EXPECT_EQ(f.calls_to(kEnd)[0].arg(3), kFp);
  EXPECT_EQ(count(kRandf) + count(kHeld) + count(kIsland), 0u);
}

// The fighter stands at x = 0, so the distances are the absolute end values. Ends at -40 and 12
// pick the right one, 12 away, and walk; at 10 or less the press follows instead. An equal
// distance of 20 goes left.
TEST_F(CpuGrabReaction, EdgeWalk) {
  struct Case {
    i32 state;
    std::optional<std::pair<f32, f32>> ends;
    Bytes bytes;
  };
  const Case cases[] = {
      {354, {{-40.0f, 12.0f}}, {0x81, 0, 0x80, 0x7F, 0x7F}},
      {354, {{-40.0f, 10.0f}}, edge_press(0x7F)},
      {351, {{-40.0f, 5.0f}}, edge_press(0x7F)},
      {356, {{-20.0f, 20.0f}}, {0x81, 0, 0x80, 0x81, 0x7F}},  // halfway: the left branch
      {354, {{-5.0f, 30.0f}}, edge_press(0x81)},
      {354, {{-10.0f, 30.0f}}, edge_press(0x81)},
      {354, {{-10.5f, 30.0f}}, {0x81, 0, 0x80, 0x81, 0x7F}},
      {354, {{40.0f, 12.0f}}, {0x81, 0, 0x80, 0x7F, 0x7F}},  // distances are absolute
      {354, std::nullopt, {0x7F}},
  };
  for (const Case& c : cases) {
    fighter(3, c.state);
    island_ends = c.ends;
    call(kGrabReaction);
    EXPECT_EQ(appended(), c.bytes) << c.state << " " << (c.ends ? c.ends->first : 0) << " "
                                   << (c.ends ? c.ends->second : 0);
    EXPECT_EQ(count(kRandf) + count(kHeld) + count(kEnd), 0u);
    ASSERT_EQ(count(kIsland), 1u);
    EXPECT_EQ(f.calls_to(kIsland)[0].arg(3), kFp + 0xB0);
    EXPECT_EQ(f.calls_to(kIsland)[0].farg(1), -10.0);
    ASSERT_EQ(count(kIslandEnds), c.ends ? 1u : 0u);
    if (c.ends) {
      const auto e = f.calls_to(kIslandEnds)[0];
      EXPECT_EQ(e.arg(3), kIslandRecord);
      EXPECT_NE(e.arg(4), e.arg(5));
      EXPECT_GE(e.arg(4), e.sp);  // both end points in the function's frame
      EXPECT_GE(e.arg(5), e.sp);
      EXPECT_LT(e.arg(4), e.sp + 176);
      EXPECT_LT(e.arg(5), e.sp + 176);
    }
    EXPECT_EQ(word(kFp + 0x1ACC), kPriorTarget);
    expect_sites_in_order();
  }
}

// The script for two of kind 4 needs a partner record whose whole kind word is 4: a null record
// counts as another kind, and so does 0x104, whose low byte alone would match. States 356 and 382
// are the ends of the range.
TEST_F(CpuGrabReaction, KindFourHoldByThePartnersKind) {
  struct Case {
    i32 state;
    u32 partner_record;
    u32 partner_kind;
    Bytes bytes;
  };
  const Bytes same{0x81, 0, 0x80, 0, 0x8E, 1, 0x01, 0x8E, 1, 0x02, 0x7F};
  const Bytes other{0x80, 0, 0x81, 0, 0x8E, 1, 0x81, 0x81, 0x8E, 1, 0x81, 0, 0x7F};
  for (const Case& c : {Case{356, kTp, 4, same},
                        {382, kTp, 4, same},
                        {370, kTp, 5, other},
                        {370, 0, 4, other},
                        {370, kTp, 0x104, other}}) {
    fighter(4, c.state);
    f.set_u32(kPartnerGObj + 0x2C, c.partner_record);
    f.set_u32(kTp + 0x4, c.partner_kind);
    call(kGrabReaction);
    EXPECT_EQ(appended(), c.bytes) << c.state << " " << c.partner_kind;
    EXPECT_EQ(count(kRandf) + count(kHeld), 0u);
    expect_sites_in_order();
  }
  // Outside the range it is the holding step.
  for (const i32 state : {355, 383}) {
    fighter(4, state, 9);
    r3_of(kHeld, 0);
    call(kGrabReaction);
    EXPECT_EQ(appended(), (Bytes{0x7F})) << state;
    EXPECT_EQ(count(kHeld), 1u);
  }
}

// The draw must be below 0.05 times the level: at level 5 that is 0.25, so 0.2 passes and 0.3 does
// not. In these cases kinds 1, 2 and 10 draw at level 5 and not at 4, kind 0 at 4 and not at 5,
// and a nonzero hold count skips the draw.
TEST_F(CpuGrabReaction, KindScriptsBehindTheLevelChance) {
  struct Case {
    u32 kind;
    i32 level, holds;
    f32 damage;
    std::vector<f64> r;  // the chance's draw first, when drawn
    Bytes bytes;         // 0xE0 n: stored script n
  };
  const Case cases[] = {
      {10, 9, 0, 0.0f, {0.45}, stored(59)},  // 0.05 * 9 in single is above 0.45
      {10, 9, 0, 0.0f, {0.4500001, 0.9, 0.0}, {}},
      {10, 5, 0, 0.0f, {0.2}, stored(59)},
      {10, 4, 0, 0.0f, {0.9, 0.0}, {}},
      {10, 9, 1, 0.0f, {0.9, 0.0}, {}},
      {0, 4, 0, 0.0f, {0.1}, stored(53)},
      {0, 0, 0, 0.0f, {0.0, 0.9, 0.0}, {}},  // chance 0: never
      {0, 5, 0, 0.0f, {0.9, 0.0}, {}},
      {0, 4, 2, 0.0f, {0.9, 0.0}, {}},
      {1, 5, 0, 0.0f, {0.2}, stored(61)},
      {1, 4, 0, 0.0f, {0.9, 0.0}, {}},
      {2, 5, 0, 99.5f, {0.2}, stored(57)},
      {2, 5, 0, 100.0f, {0.2}, stored(58)},
      {2, 5, 0, 0.0f, {0.3, 0.9, 0.0}, {}},
      {2, 4, 0, 0.0f, {0.9, 0.0}, {}},
      {6, 9, 0, 0.0f, {0.9, 0.0}, {}},
  };
  for (const Case& c : cases) {
    fighter(c.kind, 10, c.level, c.holds);
    f.set_f32(kTp + 0x1830, c.damage);
    r3_of(kHeld, 1);
    island_ends = std::nullopt;
    draws.assign(c.r.begin(), c.r.end());
    call(kGrabReaction);
    // A failed chance goes on to the holding step: no script there (r = 0.9),
    // no island, the wiggle with r = 0.
    const Bytes expected = c.bytes.empty() ? wiggle(0x81, 0x50, 0x7F) : c.bytes;
    EXPECT_EQ(appended(), expected) << c.kind << " " << c.level << " " << c.holds;
    // The number of draws tells a skipped chance from a failed one: 0.9 and 0.0 alone belong to
    // the holding step, while a third draw in front of them was the chance.
    EXPECT_EQ(count(kRandf), c.r.size()) << c.kind << " " << c.level;
    EXPECT_EQ(word(kHoldCount), u32(c.holds)) << c.kind;
    EXPECT_EQ(count(kHeld), c.bytes.empty() ? 1u : 0u);
  }
}

// The test is the draw times (1 + count), rounded to single, below 0.5. With a count of 3, 0.124 x
// 4 = 0.496 passes and 0.125 x 4 = 0.5 does not; a count of -1 makes the product 0, which passes
// even with a draw of 0.9.
TEST_F(CpuGrabReaction, HoldingStepsStoredScriptAndCount) {
  struct Case {
    u32 kind;
    i32 state;
    i32 holds;
    f64 r;
    bool appends;
    u8 script;
  };
  const Case cases[] = {
      {5, 350, 0, 0.49, true, 17}, {31, 350, 0, 0.49, true, 17},       {5, 351, 0, 0.49, true, 2},
      {6, 350, 0, 0.49, true, 2},  {6, 10, 0, 0.5, false, 0},          {6, 10, 3, 0.124, true, 2},
      {6, 10, 3, 0.125, false, 0}, {6, 10, 3, 0.1249999999, false, 0},  // 0.4999999996 rounds to 0.5
      {6, 10, -1, 0.9, true, 2},                                        // 1 + N = 0
      {3, 357, 0, 0.1, true, 2},                                        // not an edge walk
  };
  for (const Case& c : cases) {
    fighter(c.kind, c.state, 9, c.holds);
    r3_of(kHeld, 1);
    island_ends = std::nullopt;
    draws = {c.r};
    if (!c.appends) draws.push_back(0.0);
    call(kGrabReaction);
    ASSERT_EQ(count(kHeld), 1u);
    EXPECT_EQ(f.calls_to(kHeld)[0].arg(3), kFp);
    if (c.appends) {
      EXPECT_EQ(appended(), stored(c.script)) << c.kind << " " << c.state << " " << c.r;
      EXPECT_EQ(word(kHoldCount), u32(c.holds + 1));
    } else {
      EXPECT_EQ(appended(), wiggle(0x81, 0x50, 0x7F)) << c.kind << " " << c.state << " " << c.r;
      EXPECT_EQ(word(kHoldCount), u32(c.holds));
    }
  }
  // The count is read again after the script is appended.
  fighter(6, 10, 9, 0);
  r3_of(kHeld, 1);
  // The stub changes the count while the script is being appended. Counting up from a value read
  // earlier would leave 1 instead of 8.
  f.stub(kAppendStored, [this](rt::Cpu&) { f.set_u32(kHoldCount, 7); });
  draws = {0.1};
  call(kGrabReaction);
  EXPECT_EQ(word(kHoldCount), 8u);
}

// Another way to the closing byte alone: here +0x1AA0 and +0x1ACC keep their values, unlike the
// end without a partner.
TEST_F(CpuGrabReaction, NotHoldingEnds) {
  fighter(6, 10);
  r3_of(kHeld, 0);
  call(kGrabReaction);
  EXPECT_EQ(appended(), (Bytes{0x7F}));
  EXPECT_EQ(count(kEnd), 1u);
  EXPECT_EQ(count(kRandf), 0u);
  EXPECT_EQ(word(kFp + 0x1AA0), 0u);  // no reset
  EXPECT_EQ(word(kFp + 0x1ACC), kPriorTarget);
}

// An end nearer than 30 gives the steering bytes of its side, 29.5 being inside and 30 outside.
// Equal distances go right here, whereas the edge walk goes left. With neither end in reach the
// draw picks a wiggle by quarters: below 0.25, below 0.5, below 0.75 and the rest.
TEST_F(CpuGrabReaction, SteerOutAndWiggle) {
  struct Case {
    std::optional<std::pair<f32, f32>> ends;
    f64 r;  // the wiggle's draw, when it comes to that
    Bytes bytes;
  };
  const Case cases[] = {
      {{{-29.5f, 100.0f}}, 0.0, steer_out(0xB0, 0x81)},    {{{-30.0f, 100.0f}}, 0.0, wiggle(0x81, 0x50, 0x7F)},
      {{{-100.0f, 29.5f}}, 0.0, steer_out(0x50, 0x7F)},    {{{-20.0f, 20.0f}}, 0.0, steer_out(0x50, 0x7F)},  // dR = dL
      {{{-100.0f, 30.0f}}, 0.0, wiggle(0x81, 0x50, 0x7F)}, {std::nullopt, 0.2499999, wiggle(0x81, 0x50, 0x7F)},
      {std::nullopt, 0.25, wiggle(0x81, 0xB0, 0x81)},      {std::nullopt, 0.4999999, wiggle(0x81, 0xB0, 0x81)},
      {std::nullopt, 0.5, wiggle(0x91, 0x50, 0x7F)},       {std::nullopt, 0.75, wiggle(0x91, 0xB0, 0x81)},
      {std::nullopt, 1.0, wiggle(0x91, 0xB0, 0x81)},
  };
  for (const Case& c : cases) {
    fighter(6, 10, 9, 0);
    r3_of(kHeld, 1);
    island_ends = c.ends;
    // With a count of 0 the draw 0.9 fails the holding chance of 0.5, so the port goes on to the
    // island ends. The second draw is used up only by a wiggle and is dropped from the queue when
    // the port steers.
    draws = {0.9, c.r};
    call(kGrabReaction);
    EXPECT_EQ(appended(), c.bytes) << c.r << " " << (c.ends ? c.ends->first : 0);
    const bool steers = c.bytes.size() == steer_out(0, 0).size();
    EXPECT_EQ(count(kRandf), steers ? 1u : 2u);
    if (steers) draws.clear();
    ASSERT_EQ(count(kIsland), 1u);
    EXPECT_EQ(f.calls_to(kIsland)[0].farg(1), -10.0);
    EXPECT_EQ(f.calls_to(kIsland)[0].arg(3), kFp + 0xB0);
    EXPECT_EQ(word(kHoldCount), 0u);
    expect_sites_in_order();
  }
}

}  // namespace
}  // namespace korv::game::cpu_grab_reaction
