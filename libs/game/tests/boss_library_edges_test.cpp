// The boss library at its edges: the random range's truncating and
// overflowing divisions and its conversion, the chase and floor bounds on
// their stack locals and with NaNs, the turn's stored facing and rounding, joint flags and
// assertion, the nearest opponent's position with and without one, the
// voice for out-of-range draws, the controller's value at each boss's own
// call site, and the camera's points in its frame.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::boss_library_edges_reader {
namespace {

using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The global at TUL_GObjPLinkHead holds this address, and the fighters' list hangs off the word at
// +0x20 from it. The blocks below are spaced so that a GObj, its record, the kind data, the joint
// and the output word do not overlap.
constexpr u32 kHeads = 0x80700000;
constexpr u32 kOtherGObj = 0x80710000, kOther = 0x80711000;
constexpr u32 kVastrumGObj = 0x80720000, kVastrum = 0x80721000;
constexpr u32 kSkarrumGObj = 0x80730000, kSkarrum = 0x80731000;
constexpr u32 kKindData = 0x80740000, kAttrs = 0x80741000, kJoint = 0x80750000, kOut = 0x80760000;

constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
constexpr u32 ftLib_GetKind = 0x800872A4, TUL_Randi = 0x80380580;
constexpr u32 ftLib_FindNearestOpponent = 0x8008627C, ftLib_GetPos = 0x80086644;
constexpr u32 mpFloorGetRight = 0x80053FF4, mpFloorGetLeft = 0x80054158;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C, OSReport = 0x803456A8, assert_fn = 0x80388220;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8, ft_PlaySFX = 0x80088148;
constexpr u32 Player_80036790 = 0x80036790, ftLib_80086A4C = 0x80086A4C, it_8026C3FC = 0x8026C3FC;
constexpr u32 Player_LoadPlayerCoords = 0x800326CC, Camera_8002E818 = 0x8002E818, Camera_8002EA64 = 0x8002EA64;
constexpr u32 Camera_8002F0E4 = 0x8002F0E4;

constexpr u32 ftBossLib_8015BD24 = 0x8015BD24, ftBossLib_ReportGObjSlotType = 0x8015BDB4;
constexpr u32 ftBossLib_8015BF74 = 0x8015BF74, ftBossLib_8015C010 = 0x8015C010, ftBossLib_8015C09C = 0x8015C09C;
constexpr u32 ftBossLib_8015C190 = 0x8015C190, ftBossLib_8015C208 = 0x8015C208, ftBossLib_8015C244 = 0x8015C244;
constexpr u32 ftBossLib_GetFighterGObj = 0x8015C3E8, ftBossLib_8015C5F8 = 0x8015C5F8;
constexpr u32 ftBossLib_8015C6BC = 0x8015C6BC, ftBossLib_8015CA6C = 0x8015CA6C, ftBossLib_8015CB9C = 0x8015CB9C;
// Five entry points, 0xA0 bytes apart. Each must answer 0xFFFFFFFF, not 0, when Vastrum has no
// record to read from.
constexpr u32 kTimings[] = {0x8015C74C, 0x8015C7EC, 0x8015C88C, 0x8015C92C, 0x8015C9CC};

// The guest's assertion does not come back.
struct AssertionStop {};


// Three fighters stand in the list: one of kind 2, which is no boss, then Vastrum (27) and Skarrum
// (28). The path to the tuning values is GObj +0x2C to the record, record +0x10C to the kind data,
// and kind data +4 to the attributes. All three share one kind data block, so a wrong fighter has
// to be caught by kind or by call, not by its attributes.
struct LibraryEdges : ft_state_test::FighterStateFixture {
  LibraryEdges() {
    f.register_unit("vantor/ft/ftbosslib");
    f.set_u32(TUL_GObjPLinkHead, kHeads);
    for (const auto& [g, fp, kind] : {std::tuple{kOtherGObj, kOther, 2u}, std::tuple{kVastrumGObj, kVastrum, 27u},
                                     std::tuple{kSkarrumGObj, kSkarrum, 28u}}) {
      f.set_u32(g + 0x2C, fp);
      f.set_u32(fp + 0x04, kind);
      f.set_u32(fp + 0x10C, kKindData);
    }
    f.set_u32(kKindData + 4, kAttrs);
    link({kOtherGObj, kVastrumGObj, kSkarrumGObj});
    // The kind is read through the record, as GObj +0x2C and then record +4. A GObj whose record
    // word is 0 would send this read to address 4, so a test that removes a record has to replace
    // this lambda first.
    stand_in(ftLib_GetKind, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 4); });
    // The braces list the callees in the order of the call sites. site(fn, i) counts from zero in
    // the same list, so a reordered list changes what the lr checks below mean.
    plant(ftBossLib_GetFighterGObj, {ftLib_GetKind});
    plant_sites(ftBossLib_8015C6BC, {ftLib_GetKind});
    for (const u32 p : kTimings) plant_sites(p, {ftLib_GetKind});
  }
  // Rewrites the head and the next pointers at +0x08 for exactly the GObjs given, ending with 0. A
  // GObj left out keeps its old next pointer but can no longer be reached, and an empty vector
  // leaves a zero head.
  void link(const std::vector<u32>& gobjs) {
    f.set_u32(kHeads + 0x20, gobjs.empty() ? 0 : gobjs[0]);
    for (std::size_t i = 0; i < gobjs.size(); ++i) f.set_u32(gobjs[i] + 0x08, i + 1 < gobjs.size() ? gobjs[i + 1] : 0);
  }
  // Passes one word in r3 and returns r3 at full width, so high bits that a narrower result would
  // drop still reach the comparison.
  u32 query(u32 addr, u32 r3 = 0) {
    run(addr, r3);
    return f.cpu().regs.gpr[3];
  }
  // The stack pointer before a call. Tests take it before run and subtract the frame size to get
  // the address that the function's locals must have.
  u32 r1() { return f.cpu().regs.gpr[1]; }
};

// The result is (low + drawn + dividend / divisor) / fdiv, with an integer quotient. For a zero
// divisor, or 0x80000000 over -1, the quotient is 0 when the dividend is positive and -1 when it
// is negative: 5 over 0 gives 2 + 3 + 0 = 5, and -5 over 0 gives 2 + 3 - 1 = 4. The host's own
// division is undefined for these inputs, so the port can't simply use it.
TEST_F(LibraryEdges, RandomRangeDividesAsTheGuestDoes) {
  plant(ftBossLib_8015BD24, {TUL_Randi});
  struct Case {
    const char* what;
    u32 divisor, dividend, high, low, drawn;
    f32 fdiv;
    u32 expected;
  };
  // Truncation: -20 / 7 is -2, so 2 + 1 - 2 = 1, where flooring would give 0. Rounding: 16777215 +
  // 2 = 16777217 has no single and becomes 16777216. The zero over zero case comes from -1 + 1 + 0
  // = 0 over 0.0, and it is compared as a bit pattern because the sign and payload of the NaN
  // count too.
  const Case cases[] = {
      {"no divisor, dividend positive", 0, 5, 10, 2, 3, 1.0f, bits(5.0f)},
      {"no divisor, dividend negative", 0, u32(-5), 10, 2, 3, 1.0f, bits(4.0f)},
      {"the overflowing divide", u32(-1), 0x80000000, 10, 2, 3, 1.0f, bits(4.0f)},
      {"truncated toward zero", 7, u32(-20), 10, 2, 1, 1.0f, bits(1.0f)},
      {"a sum rounded to single", 1, 16777215, 2, 0, 2, 1.0f, bits(16777216.0f)},
      {"a share of the float divisor", 1, 0, 20, 5, 2, 3.0f, bits(f32(7.0 / 3.0))},
      {"an empty range", 1, 0, 2, 5, 0, 1.0f, bits(5.0f)},
      {"zero over zero", 1, u32(-1), 3, 1, 0, 0.0f, 0x7FC00000},
      {"a negative value", 1, u32(-9), 3, 1, 0, 2.0f, bits(-4.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answer(TUL_Randi, c.drawn);
    f.clear_calls();
    // A value that no case expects, so a run that never stores its result can't pass on what the
    // previous case left there.
    f.set_u32(kOut, 0xDEADBEEF);
    f.cpu().regs.gpr[4] = kOut;
    f.cpu().regs.gpr[5] = c.dividend;
    f.cpu().regs.gpr[6] = c.high;
    f.cpu().regs.gpr[7] = c.low;
    f.cpu().regs.fpr[1] = {c.fdiv, c.fdiv};
    run(ftBossLib_8015BD24, c.divisor);
    const auto draw = f.calls_to(TUL_Randi);
    ASSERT_EQ(draw.size(), 1u);
    // The width of the range is an unsigned difference and may wrap. For high 2 and low 5 the draw
    // is asked with 0xFFFFFFFD, and the function does not replace that with zero or skip the draw.
    EXPECT_EQ(draw[0].arg(3), c.high - c.low);
    EXPECT_EQ(rt::read32(f.cpu(), kOut), c.expected);
  }
}

// The distance is the opponent's x minus 10, cut to the step on either side. One function stores
// it as the velocity and the other adds it to the velocity of 2. At -20 the distance is -30, cut
// to -5, and the sum is -3. With a NaN step the comparison is false, so the distance 3 passes
// uncut, while a NaN distance stays a NaN instead of turning into the step.
TEST_F(LibraryEdges, ChaseAsksForTheOpponentIntoItsFrameAndPassesNaNsOn) {
  f32 opponent_x = 0;
  // The variable is captured by reference, so each case changes the answer without planting it
  // again. The y and z of -1 and -2 are there to be ignored: the check of +0x84 at the end of the
  // loop would see a y distance that leaked into the velocity.
  stand_in(ftBossLib_8015C208, [&opponent_x](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], bits(opponent_x));
    rt::write32(c, c.regs.gpr[4] + 4, bits(-1.0f));
    rt::write32(c, c.regs.gpr[4] + 8, bits(-2.0f));
  });
  plant(ftBossLib_8015C010, {ftBossLib_8015C208});
  plant(ftBossLib_8015BF74, {ftBossLib_8015C208});
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    f32 opponent, step;
    f32 set_to, added_to_2;  // NaN: a NaN
  };
  const Case cases[] = {
      {"a NaN distance", kNaN, 5.0f, kNaN, kNaN},
      {"a NaN step", 13.0f, kNaN, 3.0f, 5.0f},
      {"on the opponent", 10.0f, 5.0f, 0.0f, 2.0f},
      {"just beyond the step", 15.000001f, 5.0f, 5.0f, 7.0f},
      {"left, beyond the step", -20.0f, 5.0f, -5.0f, -3.0f},
      {"left, within the step", 8.5f, 5.0f, -1.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    opponent_x = c.opponent;
    for (const u32 fn : {ftBossLib_8015C010, ftBossLib_8015BF74}) {
      f.clear_calls();
      set_field(0xB0, 10.0f);
      set_field(0x80, 2.0f);
      f.cpu().regs.fpr[1] = {c.step, c.step};
      // Both functions use a 48-byte frame and keep the opponent's position at +0x14 in it. The
      // address is worked out before the run, and the sp recorded at the call has to agree with
      // it.
      const u32 sp = r1() - 48;
      run(fn);
      const auto ask = f.calls_to(ftBossLib_8015C208);
      ASSERT_EQ(ask.size(), 1u);
      EXPECT_EQ(ask[0].arg(3), kGObj);
      EXPECT_EQ(ask[0].arg(4), sp + 0x14);
      EXPECT_EQ(ask[0].sp, sp);
      const f32 expected = fn == ftBossLib_8015C010 ? c.set_to : c.added_to_2;
      // A NaN is unequal to itself, so EXPECT_EQ would fail even on the right result.
      if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(field(0x80))) << std::hex << fn;
      } else {
        EXPECT_EQ(field(0x80), expected) << std::hex << fn;
      }
      EXPECT_EQ(field(0x84), 0.0f);
    }
  }
}

// Neither 0.1 nor -0.7 has an exact single, so the order of rounding shows in the result. The
// facing is first rounded to a single, and that stored value is then multiplied by half pi in
// double and rounded once more. A rotation computed from the unrounded argument could differ in
// its last bit. The facings -1.0 and 3.0 are exact and serve as controls.
TEST_F(LibraryEdges, TurnRoundsTheStoredFacingAndTheRotation) {
  plant(ftBossLib_8015C09C, {assert_fn, assert_fn, TUL_JObjSetMtxDirtySub});
  f.set_u32(kGObj + 0x28, kJoint);
  const f64 half_pi = 3.141592653589793 / 2.0;
  for (const f64 facing : {0.1, -1.0, 3.0, -0.7}) {
    f.clear_calls();
    f.set_u32(kJoint + 0x14, 0);
    // All four rotation words start as junk, so the zeros expected around the y component at +0x20
    // must have been written by the turn.
    for (u32 o = 0x1C; o < 0x2C; o += 4) f.set_u32(kJoint + o, 0xDEADBEEF);
    f.cpu().regs.fpr[1] = {facing, facing};
    run(ftBossLib_8015C09C);
    // The facing goes in as stfs stores it; the rotation is computed from it read back.
    const f32 stored = std::bit_cast<f32>(ppc::stfs_bits(facing));
    EXPECT_EQ(word(0x2C), bits(stored)) << facing;
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x1C), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x20), bits(f32(half_pi * f64(stored)))) << facing;
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x24), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x28), 0u);
    EXPECT_TRUE(f.calls_to(assert_fn).empty());
  }
}

// The matrix is marked unless 0x02000000 is set, or 0x40 is set while 0x00800000 is clear. So 0x40
// alone suppresses the mark, 0x00800040 does not, and 0x02800040 does because 0x02000000 wins over
// the others. The value 0xFD7FFFBF has every bit except these three and still marks, which shows
// that no other bit takes part.
TEST_F(LibraryEdges, TurnMarksTheMatrixUnlessAlreadyMarkedOrUnused) {
  plant(ftBossLib_8015C09C, {assert_fn, assert_fn, TUL_JObjSetMtxDirtySub});
  f.set_u32(kGObj + 0x28, kJoint);
  struct Case {
    u32 flags;
    bool marks;
  };
  for (const Case c : {Case{0, true}, Case{0x02000000, false}, Case{0x02800040, false}, Case{0x40, false},
                       Case{0x00800040, true}, Case{0x00800000, true}, Case{0xFD7FFFBF, true}}) {
    f.clear_calls();
    f.set_u32(kJoint + 0x14, c.flags);
    f.cpu().regs.fpr[1] = {1.0, 1.0};
    run(ftBossLib_8015C09C);
    const auto mark = f.calls_to(TUL_JObjSetMtxDirtySub);
    ASSERT_EQ(mark.size(), c.marks ? 1u : 0u) << std::hex << c.flags;
    if (c.marks) {
      EXPECT_EQ(mark[0].arg(3), kJoint);
    }
  }
}

TEST_F(LibraryEdges, TurnWithoutARootJointAsserts) {
  plant(ftBossLib_8015C09C, {assert_fn, assert_fn, TUL_JObjSetMtxDirtySub});
  // Throwing ends the run at the first assertion. If the lambda returned, the port would carry on
  // with joint 0 and could reach the second assertion site, and the count of one call would no
  // longer say which check had failed.
  stand_in(assert_fn, [](rt::Cpu&) { throw AssertionStop{}; });
  f.set_u32(kGObj + 0x28, 0);
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  EXPECT_THROW(run(ftBossLib_8015C09C), AssertionStop);
  const auto a = f.calls_to(assert_fn);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x804D3ED0u);
  EXPECT_EQ(a[0].arg(4), 618u);
  EXPECT_EQ(a[0].arg(5), 0x804D3ED8u);
  EXPECT_EQ(a[0].lr, site(ftBossLib_8015C09C, 0));
  // The facing is stored before the joint is checked, so it has changed even though the turn never
  // finished. Moving the store below the check would break this.
  EXPECT_EQ(field(0x2C), -1.0f);
}

// The right end is applied first, and the left end is then compared with the position that
// results. With x 10, right -60 and left -50, the position goes to -60 and then to -50. Only a
// position strictly outside an end is moved, and only a move zeroes the velocity. Comparisons with
// a NaN are false, so a NaN position or a NaN right end changes nothing.
TEST_F(LibraryEdges, FloorBoundsCompareTheClampedPositionWithTheLeftEnd) {
  plant(ftBossLib_8015C190, {mpFloorGetRight, mpFloorGetLeft});
  f32 right = 0, left = 0;
  stand_in(mpFloorGetRight, [&right](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], bits(right)); });
  stand_in(mpFloorGetLeft, [&left](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], bits(left)); });
  struct Case {
    const char* what;
    // Positions are held as words so that the NaN 0x7FC00001 must come back with its payload
    // unchanged.
    u32 x;
    f32 right, left;
    u32 to;
    bool stopped;
  };
  const Case cases[] = {
      {"right of the right end", bits(60), 50, -50, bits(50), true},
      {"clamped right, then left of the left end", bits(10), -60, -50, bits(-50), true},
      {"a NaN position", 0x7FC00001, 50, -50, 0x7FC00001, false},
      {"on the left end", bits(-50), 50, -50, bits(-50), false},
      {"right of a NaN end", bits(60), std::numeric_limits<f32>::quiet_NaN(), -50, bits(60), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    right = c.right;
    left = c.left;
    f.clear_calls();
    f.set_u32(kFighter + 0xB0, c.x);
    set_field(0x80, 3.0f);
    // The frame is 40 bytes and both ends are written to the same local at +0x10. The left end
    // overwrites the right one, so the right clamp has to be complete before the second call.
    const u32 sp = r1() - 40;
    run(ftBossLib_8015C190);
    EXPECT_EQ(word(0xB0), c.to);
    EXPECT_EQ(field(0x80), c.stopped ? 0.0f : 3.0f);
    for (const u32 end : {mpFloorGetRight, mpFloorGetLeft}) {
      const auto call = f.calls_to(end).at(0);
      EXPECT_EQ(call.arg(3), 0u);
      EXPECT_EQ(call.arg(4), sp + 0x10);
    }
  }
}

TEST_F(LibraryEdges, OpponentPositionWithAndWithoutAnOpponent) {
  plant(ftBossLib_8015C208, {ftBossLib_8015C244, ftLib_GetPos}, {ftBossLib_8015C244});
  plant(ftBossLib_8015C244, {ftLib_FindNearestOpponent});
  // This copies kOther's position whatever GObj it is asked about, so the right choice of opponent
  // is proved by the arg(3) check and not by the coordinates.
  stand_in(ftLib_GetPos, [](rt::Cpu& c) {
    for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, kOther + 0xB0 + i));
  });
  for (u32 i = 0; i < 3; ++i) f.set_f32(kOther + 0xB0 + 4 * i, 100.0f + f32(i));
  // Negative zero and a denormal are chosen because arithmetic or a flush to zero could alter
  // them. Without an opponent the boss's own position must come through with its bits intact. The
  // x is later compared as a word, since -0.0 equals 0.0 as a float.
  f.set_u32(kFighter + 0xB0, 0x80000000);
  f.set_f32(kFighter + 0xB4, -7.25f);
  f.set_f32(kFighter + 0xB8, 1e-40f);
  answer(ftLib_FindNearestOpponent, kOtherGObj);
  f.cpu().regs.gpr[4] = kOut;
  run(ftBossLib_8015C208);
  const auto nearest = f.calls_to(ftLib_FindNearestOpponent).at(0);
  EXPECT_EQ(nearest.arg(3), kFighter + 0xB0);
  EXPECT_EQ(nearest.arg(4), kGObj);
  EXPECT_EQ(nearest.lr, site(ftBossLib_8015C244, 0));
  const auto pos = f.calls_to(ftLib_GetPos).at(0);
  EXPECT_EQ(pos.arg(3), kOtherGObj);
  // The caller's output pointer is handed straight on, so the position lands there without a copy
  // through the frame.
  EXPECT_EQ(pos.arg(4), kOut);
  EXPECT_EQ(pos.lr, site(ftBossLib_8015C208, 1));
  EXPECT_EQ(single(kOut + 4), 101.0f);
  // No opponent: the boss's own position, and no look-up through GObj 0.
  f.clear_calls();
  answer(ftLib_FindNearestOpponent, 0);
  f.cpu().regs.gpr[4] = kOut;
  run(ftBossLib_8015C208);
  EXPECT_TRUE(f.calls_to(ftLib_GetPos).empty());
  EXPECT_EQ(rt::read32(f.cpu(), kOut), 0x80000000u);
  EXPECT_EQ(single(kOut + 4), -7.25f);
  EXPECT_EQ(single(kOut + 8), 1e-40f);
}

// A draw r below 4 plays sound 320026 + r, so a draw of 2 plays 320028. The comparison has to be
// unsigned: 0xFFFFFFFF and 0x80000000 are negative as signed words and would pass a signed test
// against 4.
TEST_F(LibraryEdges, VoiceOnlyForDrawsZeroToThree) {
  plant(ftBossLib_8015C5F8, {TUL_Randi, ft_PlaySFX});
  for (const u32 r : {1u, 2u, 4u, 0xFFFFFFFFu, 0x80000000u}) {
    answer(TUL_Randi, r);
    f.clear_calls();
    run(ftBossLib_8015C5F8);
    const auto sound = f.calls_to(ft_PlaySFX);
    ASSERT_EQ(sound.size(), r < 4 ? 1u : 0u) << r;
    if (sound.empty()) continue;
    EXPECT_EQ(sound[0].arg(3), kFighter);
    EXPECT_EQ(sound[0].arg(4), 320026 + r);
    EXPECT_EQ(sound[0].lr, site(ftBossLib_8015C5F8, 1));
  }
}

// The word is converted as a signed integer to single precision. That is why 0x7FFFFFFF arrives as
// 2147483648.0 and 16777217 as 16777216.0, while 0x80000000 is exact and negative.
TEST_F(LibraryEdges, ControllerValueReachesEachBossFromItsOwnSite) {
  plant(ftBossLib_8015CA6C, {Player_80036790, ftLib_GetKind, ftLib_80086A4C, ftLib_GetKind, ftLib_80086A4C, it_8026C3FC});
  // Skarrum leads the list and Vastrum ends it, yet Vastrum must get the value first. The function
  // walks the list once per boss and starts at the head again, so a single walk serving both
  // bosses would reverse the order checked below.
  link({kSkarrumGObj, kOtherGObj, kVastrumGObj});
  struct Case {
    u32 n;
    f64 value;
  };
  for (const Case c : {Case{u32(-7), -7.0}, Case{0x7FFFFFFF, 2147483648.0}, Case{16777217, 16777216.0},
                       Case{0x80000000, -2147483648.0}}) {
    f.clear_calls();
    run(ftBossLib_8015CA6C, c.n);
    const auto slot = f.calls_to(Player_80036790).at(0);
    EXPECT_EQ(slot.arg(3), 0u);
    EXPECT_EQ(slot.farg(1), c.value) << c.n;
    const auto set = f.calls_to(ftLib_80086A4C);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].arg(3), kVastrumGObj);
    EXPECT_EQ(set[0].lr, site(ftBossLib_8015CA6C, 2));
    EXPECT_EQ(set[0].farg(1), c.value);
    EXPECT_EQ(set[1].arg(3), kSkarrumGObj);
    EXPECT_EQ(set[1].lr, site(ftBossLib_8015CA6C, 4));
    EXPECT_EQ(set[1].farg(1), c.value);
    EXPECT_EQ(f.calls().back().target, it_8026C3FC);
    // The two walks ask from their own sites.
    for (const auto& k : f.calls_to(ftLib_GetKind)) {
      EXPECT_TRUE(k.lr == site(ftBossLib_8015CA6C, 1) || k.lr == site(ftBossLib_8015CA6C, 3));
    }
    EXPECT_EQ(f.calls_to(ftLib_GetKind).at(0).lr, site(ftBossLib_8015CA6C, 1));
    EXPECT_EQ(f.calls_to(ftLib_GetKind).back().lr, site(ftBossLib_8015CA6C, 3));
  }
  // Vastrum alone: one value, from the first site.
  link({kVastrumGObj});
  f.clear_calls();
  run(ftBossLib_8015CA6C, 473);
  ASSERT_EQ(f.calls_to(ftLib_80086A4C).size(), 1u);
  EXPECT_EQ(f.calls_to(ftLib_80086A4C)[0].lr, site(ftBossLib_8015CA6C, 2));
}

// The player's coordinates become the interest point, and the eye takes the same x and y with z
// moved by the attribute at +0x178. Without Vastrum there are no attributes and z moves by -1,
// from 3 to 2. An offset of zero is a case of its own, because it must give 3 and not fall back to
// the -1.
TEST_F(LibraryEdges, CameraPointsLieInItsFrame) {
  plant(ftBossLib_8015CB9C,
        {Player_LoadPlayerCoords, Camera_8002E818, ftBossLib_8015C6BC, Camera_8002EA64, Camera_8002F0E4},
        {ftBossLib_8015C6BC});
  stand_in(Player_LoadPlayerCoords, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], bits(1.5f));
    rt::write32(c, c.regs.gpr[4] + 4, bits(-2.25f));
    rt::write32(c, c.regs.gpr[4] + 8, bits(3.0f));
  });
  // The points are locals of the function under test, so their words are copied while the camera
  // calls run. After the return that stack memory may be reused.
  std::vector<u32> interest, eye;
  stand_in(Camera_8002E818, [&interest](rt::Cpu& c) {
    interest.clear();
    for (u32 i = 0; i < 12; i += 4) interest.push_back(rt::read32(c, c.regs.gpr[3] + i));
  });
  stand_in(Camera_8002EA64, [&eye](rt::Cpu& c) {
    eye.clear();
    for (u32 i = 0; i < 12; i += 4) eye.push_back(rt::read32(c, c.regs.gpr[3] + i));
  });
  struct Case {
    const char* what;
    bool vastrum;
    f32 offset;
    u32 eye_z;
  };
  const Case cases[] = {
      {"no offset", true, 0.0f, bits(3.0f)},
      {"an offset", true, 0.1f, bits(f32(3.0 + f64(0.1f)))},
      {"no Vastrum", false, 0.0f, bits(2.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    link(c.vastrum ? std::vector<u32>{kOtherGObj, kVastrumGObj} : std::vector<u32>{kSkarrumGObj});
    f.set_f32(kAttrs + 0x178, c.offset);
    f.clear_calls();
    // In the 40-byte frame the interest point lies at +0x18 and the eye at +0x8, each 12 bytes
    // long, so writing the eye leaves the interest point as it was.
    const u32 sp = r1() - 40;
    run(ftBossLib_8015CB9C, 3);
    const auto coords = f.calls_to(Player_LoadPlayerCoords).at(0);
    EXPECT_EQ(coords.arg(3), 3u);
    EXPECT_EQ(coords.arg(4), sp + 0x18);
    EXPECT_EQ(f.calls_to(Camera_8002E818).at(0).arg(3), sp + 0x18);
    EXPECT_EQ(f.calls_to(Camera_8002EA64).at(0).arg(3), sp + 0x8);
    EXPECT_EQ(f.calls_to(Camera_8002F0E4).at(0).arg(3), 10u);
    EXPECT_EQ(interest, (std::vector<u32>{bits(1.5f), bits(-2.25f), bits(3.0f)}));
    EXPECT_EQ(eye, (std::vector<u32>{bits(1.5f), bits(-2.25f), c.eye_z}));
  }
}

TEST_F(LibraryEdges, QueriesWithoutARecordOrWithAnOddKind) {
  // A word comparison of the kind: a kind with high bits set is no boss.
  f.clear_calls();
  // The low byte of 0x0100001B is 27, Vastrum's kind. A comparison of bytes would find him,
  // whereas the word comparison asks all three fighters and finds none.
  EXPECT_EQ(query(ftBossLib_GetFighterGObj, 0x0100001B), 0u);
  EXPECT_EQ(f.calls_to(ftLib_GetKind).size(), 3u);
  // Vastrum's GObj without a record.
  f.set_u32(kVastrumGObj + 0x2C, 0);
  // Vastrum now answers 27 without his record being read, so the walk still finds him. The queries
  // must then notice the zero record themselves: the attribute query gives 0 and the timing
  // queries give -1.
  stand_in(ftLib_GetKind, [](rt::Cpu& c) {
    const u32 g = c.regs.gpr[3];
    c.regs.gpr[3] = g == kVastrumGObj ? 27 : rt::read32(c, rt::read32(c, g + 0x2C) + 4);
  });
  EXPECT_EQ(query(ftBossLib_8015C6BC), 0u);
  for (const u32 t : kTimings) EXPECT_EQ(query(t), 0xFFFFFFFFu) << std::hex << t;
}

// The slot byte 0x85 has its top bit set and must reach the callee as 0x85, neither sign-extended
// to 0xFFFFFF85 nor masked. The answered type is compared as a word too: 0x80000001 ends in an
// accepted type but still has to be reported and asserted.
TEST_F(LibraryEdges, SlotTypeCheckAsksWithTheWholeSlotByte) {
  plant(ftBossLib_ReportGObjSlotType, {Player_GetPlayerSlotType, OSReport, assert_fn});
  f.set_u8(kFighter + 0x0C, 0x85);
  for (const u32 type : {0xFFFFFFFFu, 0x80000001u, 0x20u}) {
    answer(Player_GetPlayerSlotType, type);
    f.clear_calls();
    run(ftBossLib_ReportGObjSlotType);
    EXPECT_EQ(f.calls_to(Player_GetPlayerSlotType).at(0).arg(3), 0x85u);
    ASSERT_EQ(f.calls_to(OSReport).size(), 1u) << std::hex << type;
    EXPECT_EQ(f.calls_to(OSReport)[0].lr, site(ftBossLib_ReportGObjSlotType, 1));
    const auto a = f.calls_to(assert_fn);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].lr, site(ftBossLib_ReportGObjSlotType, 2));
    EXPECT_EQ(a[0].arg(4), 103u);
  }
}

// 0x157 is 343, 0x158 and 0x159 are 344 and 345, 0x182 is 386 and 0x183 is 387. Each accepted
// number is tried with extra high bits, which must turn the answer to 0, and the pairs 344 to 345
// and 385 to 386 are also tried just below their lower bound.
TEST_F(LibraryEdges, StatePredicatesCompareWholeWords) {
  constexpr u32 ftLib_GetMotionId = 0x80086C0C, ftBossLib_GetMotionId = 0x8015C44C;
  stand_in(ftLib_GetMotionId,
           [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 0x10); });
  plant(ftBossLib_GetMotionId, {ftLib_GetKind, ftLib_GetMotionId});
  constexpr u32 ftBossLib_IsVastrumEntry = 0x8015C270, ftBossLib_8015C2A8 = 0x8015C2A8;
  constexpr u32 ftBossLib_8015C2E0 = 0x8015C2E0, ftBossLib_8015C31C = 0x8015C31C;
  for (const u32 p : {ftBossLib_IsVastrumEntry, ftBossLib_8015C2A8, ftBossLib_8015C2E0, ftBossLib_8015C31C})
    plant_sites(p, {ftBossLib_GetMotionId});
  struct Case {
    u32 fn, boss, state, answer;
  };
  for (const Case c : {Case{ftBossLib_IsVastrumEntry, kVastrum, 0x80000157, 0},
                       Case{ftBossLib_IsVastrumEntry, kVastrum, 0x00010157, 0},
                       Case{ftBossLib_8015C2A8, kSkarrum, 0x10000183, 0}, Case{ftBossLib_8015C2A8, kSkarrum, 387, 1},
                       Case{ftBossLib_8015C2E0, kVastrum, 0x80000158, 0}, Case{ftBossLib_8015C2E0, kVastrum, 0x80000159, 0},
                       Case{ftBossLib_8015C2E0, kVastrum, 345, 1}, Case{ftBossLib_8015C2E0, kVastrum, 343, 0},
                       Case{ftBossLib_8015C31C, kSkarrum, 0xFFFFFFFF, 0}, Case{ftBossLib_8015C31C, kSkarrum, 384, 0},
                       Case{ftBossLib_8015C31C, kSkarrum, 386, 1}, Case{ftBossLib_8015C31C, kSkarrum, 0x80000182, 0}}) {
    f.set_u32(c.boss + 0x10, c.state);
    EXPECT_EQ(query(c.fn), c.answer) << std::hex << c.fn << " " << c.state;
  }
}

// The answer is bit 0x10 of the byte at +0x221F in the boss's own record. 0xEF has every other bit
// set and must still give 0. The first two cases give the two bosses opposite bytes, so reading
// the wrong record would swap the answers.
TEST_F(LibraryEdges, AsleepPredicatesReadOnlyTheirBit) {
  constexpr u32 ftBossLib_8015C358 = 0x8015C358, ftBossLib_8015C3A0 = 0x8015C3A0;
  plant_sites(ftBossLib_8015C358, {ftBossLib_GetFighterGObj});
  plant_sites(ftBossLib_8015C3A0, {ftBossLib_GetFighterGObj});
  struct Case {
    u8 vastrum, skarrum;
    u32 vastrum_asleep, skarrum_asleep;
  };
  for (const Case c : {Case{0xEF, 0x10, 0, 1}, Case{0x10, 0xEF, 1, 0}, Case{0xFF, 0x00, 1, 0}}) {
    f.set_u8(kVastrum + 0x221F, c.vastrum);
    f.set_u8(kSkarrum + 0x221F, c.skarrum);
    EXPECT_EQ(query(ftBossLib_8015C358), c.vastrum_asleep) << int(c.vastrum);
    EXPECT_EQ(query(ftBossLib_8015C3A0), c.skarrum_asleep) << int(c.skarrum);
  }
}

}  // namespace
}  // namespace korv::game::boss_library_edges_reader
