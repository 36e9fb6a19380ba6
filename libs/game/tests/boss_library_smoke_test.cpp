// The boss library on the port fixture: the walk for a boss by kind and the
// queries built on it (their results at full width, -1 from the timing
// queries for a missing boss), the random range, the approach of a target
// point, the chase along x, the turn, the floor bounds, the voice, and the
// single-player controller's services.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <tuple>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::boss_library_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kHeads = 0x80700000;
constexpr u32 kOtherGObj = 0x80710000, kOther = 0x80711000;
constexpr u32 kVastrumGObj = 0x80720000, kVastrum = 0x80721000;
constexpr u32 kSkarrumGObj = 0x80730000, kSkarrum = 0x80731000;
constexpr u32 kKindData = 0x80740000, kAttrs = 0x80741000;
// The root joint for the turn test. Only that test links it to the boss's GObj, at +0x28.
constexpr u32 kJoint = 0x80750000;

constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
constexpr u32 ftLib_GetKind = 0x800872A4, ftLib_GetMotionId = 0x80086C0C, TUL_Randi = 0x80380580;
constexpr u32 lbVector_Diff = 0x8000D4F8, lbVector_Normalize = 0x8000D2EC;
constexpr u32 ftLib_FindNearestOpponent = 0x8008627C, ftLib_GetPos = 0x80086644;
constexpr u32 mpFloorGetRight = 0x80053FF4, mpFloorGetLeft = 0x80054158;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C, OSReport = 0x803456A8, assert_fn = 0x80388220;
constexpr u32 ft_PlaySFX = 0x80088148, Player_80036790 = 0x80036790, ftLib_80086A4C = 0x80086A4C;
constexpr u32 it_8026C3FC = 0x8026C3FC, it_8026C42C = 0x8026C42C, Player_LoadPlayerCoords = 0x800326CC;
constexpr u32 Camera_8002E818 = 0x8002E818, Camera_8002EA64 = 0x8002EA64, Camera_8002F0E4 = 0x8002F0E4;
constexpr u32 Camera_SetModeToStandard = 0x8002F474, TUL_JObjSetMtxDirtySub = 0x803732E8;

constexpr u32 kRandomRange = 0x8015BD24, kSlotType = 0x8015BDB4, kApproach = 0x8015BE40, kAddChase = 0x8015BF74;
constexpr u32 kSetChase = 0x8015C010, kTurn = 0x8015C09C, kFloorBounds = 0x8015C190, kOpponentPos = 0x8015C208;
constexpr u32 kNearest = 0x8015C244, kIsEntry = 0x8015C270, kSkarrum387 = 0x8015C2A8, kVastrumHit = 0x8015C2E0;
constexpr u32 kSkarrumHit = 0x8015C31C, kVastrumAsleep = 0x8015C358, kSkarrumAsleep = 0x8015C3A0;
constexpr u32 kGetGObj = 0x8015C3E8, kGetMotion = 0x8015C44C, kSkarrumNext = 0x8015C4C4, kStamina = 0x8015C530;
constexpr u32 kVoice = 0x8015C5F8, kAttributes = 0x8015C6BC, kSetValue = 0x8015CA6C, kReleaseItems = 0x8015CB7C;
constexpr u32 kCameraOn = 0x8015CB9C, kCameraOff = 0x8015CC14;
// In the order of the words they return: entry i reads the attribute word at +0x164 + 4 * i, so
// the last one lies just below the eye offset at +0x178.
constexpr u32 kTimings[] = {0x8015C74C, 0x8015C7EC, 0x8015C88C, 0x8015C92C, 0x8015C9CC};

// Wires up the whole chain of queries. The state predicates go through kGetMotion, the asleep
// predicates go through kGetGObj, and the others ask for kinds on their own. At the bottom only
// the kind and the motion id are answered by lambdas, both from the fighter's record, so a test
// changes a result by writing to the record or relinking the list.
struct BossLibrary : ft_state_test::FighterStateFixture {
  BossLibrary() {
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
    stand_in(ftLib_GetKind, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 4); });
    stand_in(ftLib_GetMotionId,
             [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 0x10); });
    // Every nested callee needs its own call sites planted. kGetMotion calls two functions, and
    // the predicates planted next reach the record only through it.
    plant(kGetGObj, {ftLib_GetKind});
    plant(kGetMotion, {ftLib_GetKind, ftLib_GetMotionId});
    for (const u32 p : {kIsEntry, kSkarrum387, kVastrumHit, kSkarrumHit}) plant_sites(p, {kGetMotion});
    for (const u32 p : {kVastrumAsleep, kSkarrumAsleep}) plant_sites(p, {kGetGObj});
    for (const u32 p : {kSkarrumNext, kStamina, kAttributes}) plant_sites(p, {ftLib_GetKind});
    for (const u32 p : kTimings) plant_sites(p, {ftLib_GetKind});
  }
  // The fighters' list in this order.
  void link(const std::vector<u32>& gobjs) {
    f.set_u32(kHeads + 0x20, gobjs.empty() ? 0 : gobjs[0]);
    // Each GObj points to the next through +0x08, and the last one gets 0, which ends the walk.
    for (std::size_t i = 0; i < gobjs.size(); ++i) f.set_u32(gobjs[i] + 0x08, i + 1 < gobjs.size() ? gobjs[i + 1] : 0);
  }
  u32 query(u32 addr, u32 r3 = 0) {
    run(addr, r3);
    return f.cpu().regs.gpr[3];
  }
  std::size_t calls_of(u32 target) const { return f.calls_to(target).size(); }
};

// The walk stops at the first match, so the number of kind calls equals the fighter's place in the
// list: 2 for Vastrum and 3 for Skarrum. An absent kind costs one call for each fighter and gives
// 0.
TEST_F(BossLibrary, FindsTheFirstFighterOfAKindAskingEachFighterOnTheWay) {
  struct Case {
    u32 kind, gobj;
    std::size_t kind_calls;
  };
  for (const Case c : {Case{27, kVastrumGObj, 2}, Case{28, kSkarrumGObj, 3}, Case{5, 0, 3}}) {
    f.clear_calls();
    EXPECT_EQ(query(kGetGObj, c.kind), c.gobj) << c.kind;
    EXPECT_EQ(calls_of(ftLib_GetKind), c.kind_calls) << c.kind;
  }
  // Two of one kind: the one nearer the head.
  f.set_u32(kOther + 0x04, 28);
  EXPECT_EQ(query(kGetGObj, 28), kOtherGObj);
  // With a zero head nothing may be asked at all, not even the kind of GObj 0.
  link({});
  f.clear_calls();
  EXPECT_EQ(query(kGetGObj, 27), 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(BossLibrary, StatePredicatesAnswerOnlyForTheirStates) {
  struct Case {
    u32 vastrum_state, skarrum_state;
    u32 entry, skarrum387, vastrum_hit, skarrum_hit;
  };
  // Each row gives both bosses a state at once, so a predicate that looked at the wrong boss would
  // fail. The last row uses 0x80000181, which is 385 with the top bit set and must not count as
  // 385.
  for (const Case c : {Case{343, 387, 1, 1, 0, 0}, Case{344, 385, 0, 0, 1, 1}, Case{345, 386, 0, 0, 1, 1},
                       Case{346, 384, 0, 0, 0, 0}, Case{342, 0x80000181, 0, 0, 0, 0}}) {
    f.set_u32(kVastrum + 0x10, c.vastrum_state);
    f.set_u32(kSkarrum + 0x10, c.skarrum_state);
    EXPECT_EQ(query(kIsEntry), c.entry) << c.vastrum_state;
    EXPECT_EQ(query(kSkarrum387), c.skarrum387) << c.skarrum_state;
    EXPECT_EQ(query(kVastrumHit), c.vastrum_hit) << c.vastrum_state;
    EXPECT_EQ(query(kSkarrumHit), c.skarrum_hit) << c.skarrum_state;
    EXPECT_EQ(query(kGetMotion, 28), c.skarrum_state);
  }
  link({kOtherGObj});
  for (const u32 p : {kIsEntry, kSkarrum387, kVastrumHit, kSkarrumHit}) EXPECT_EQ(query(p), 0u) << std::hex << p;
  // kGetMotion answers 0 for a missing boss, the same word as a state of 0, so a caller can't tell
  // the two apart.
  EXPECT_EQ(query(kGetMotion, 27), 0u);
}

TEST_F(BossLibrary, AsleepAndNextActionQueries) {
  f.set_u8(kVastrum + 0x221F, 0x10);
  f.set_u8(kSkarrum + 0x221F, 0xEF);
  // The word at +0x2250 comes back whole, and its top bit would expose a narrower load.
  f.set_u32(kSkarrum + 0x2250, 0x80000170);
  EXPECT_EQ(query(kVastrumAsleep), 1u);
  EXPECT_EQ(query(kSkarrumAsleep), 0u);
  EXPECT_EQ(query(kSkarrumNext), 0x80000170u);
  link({kOtherGObj});
  EXPECT_EQ(query(kVastrumAsleep), 0u);
  EXPECT_EQ(query(kSkarrumNext), 0u);
}

TEST_F(BossLibrary, StaminaByIndexAndTimingCountsAtFullWidth) {
  // Each word carries its own index in the low digits, so the value returned names the word that
  // was read.
  for (u32 i = 0; i < 6; ++i) f.set_u32(kAttrs + 4 * i, 0x80000100 + i);
  struct Case {
    u32 index, value;
  };
  // Indices 0 to 4 pick their own word and everything else falls to word 5. Index 6 and index
  // 0xFFFFFFFF both give 0x80000105, so no index reads outside the first six words.
  for (const Case c : {Case{0, 0x80000100}, Case{4, 0x80000104}, Case{5, 0x80000105}, Case{6, 0x80000105},
                       Case{0xFFFFFFFF, 0x80000105}})
    EXPECT_EQ(query(kStamina, c.index), c.value) << c.index;
  // Values chosen against narrowing: 0x8001 to 0x8004 would turn negative if read as signed
  // halfwords, and 0xFFFFFF80 would lose its high bits in any narrower result.
  for (u32 i = 0; i < 5; ++i) f.set_u32(kAttrs + 0x164 + 4 * i, i == 0 ? 0xFFFFFF80u : 0x8000 + i);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(query(kTimings[i]), i == 0 ? 0xFFFFFF80u : 0x8000 + i) << i;
  EXPECT_EQ(query(kAttributes), kAttrs);
  // No attribute block, then no Vastrum: -1 from the timing queries, 0 from the others.
  f.set_u32(kKindData + 4, 0);
  for (const u32 t : kTimings) EXPECT_EQ(query(t), 0xFFFFFFFFu) << std::hex << t;
  EXPECT_EQ(query(kAttributes), 0u);
  link({kSkarrumGObj});
  for (const u32 t : kTimings) EXPECT_EQ(query(t), 0xFFFFFFFFu) << std::hex << t;
  EXPECT_EQ(query(kStamina, 1), 0u);
  EXPECT_EQ(query(kAttributes), 0u);
}

TEST_F(BossLibrary, RandomRangeDividesTheDrawnWholeNumber) {
  plant(kRandomRange, {TUL_Randi});
  constexpr u32 kOut = 0x80760000;
  struct Case {
    u32 divisor, dividend, high, low, drawn;
    f32 fdiv, expected;
  };
  // By hand: (5 + 3 + 0) / 2 = 4, then 5 + 0 + 10 / 4 = 7 with the quotient cut to 2, then 1 + 1 -
  // 1 = 1 because a negative dividend over zero counts as -1. The last one divides 2 by 0.0 and
  // must store an infinity without trapping.
  for (const Case c : {Case{1, 0, 20, 5, 3, 2.0f, 4.0f}, Case{4, 10, 20, 5, 0, 1.0f, 7.0f},
                       Case{0, 0xFFFFFFF0, 3, 1, 1, 1.0f, 1.0f}, Case{1, 0, 3, 1, 1, 0.0f, INFINITY}}) {
    answer(TUL_Randi, c.drawn);
    f.clear_calls();
    f.cpu().regs.gpr[4] = kOut;
    f.cpu().regs.gpr[5] = c.dividend;
    f.cpu().regs.gpr[6] = c.high;
    f.cpu().regs.gpr[7] = c.low;
    f.cpu().regs.fpr[1] = {c.fdiv, c.fdiv};
    run(kRandomRange, c.divisor);
    ASSERT_EQ(calls_of(TUL_Randi), 1u);
    EXPECT_EQ(f.calls_to(TUL_Randi)[0].arg(3), c.high - c.low);
    EXPECT_EQ(single(kOut), c.expected) << c.dividend;
  }
}

// For an accepted type the function returns with neither a report nor an assertion. Types 2 and 3
// sit between accepted ones, so a plain upper bound on the type would let them through.
TEST_F(BossLibrary, SlotTypeCheckAssertsOnlyForTypesOtherThanZeroOneAndFour) {
  plant(kSlotType, {Player_GetPlayerSlotType, OSReport, assert_fn});
  f.set_u8(kFighter + 0x0C, 3);
  for (const u32 type : {0u, 1u, 2u, 3u, 4u, 5u}) {
    answer(Player_GetPlayerSlotType, type);
    f.clear_calls();
    run(kSlotType);
    EXPECT_EQ(f.calls_to(Player_GetPlayerSlotType)[0].arg(3), 3u);
    const bool reports = type != 0 && type != 1 && type != 4;
    ASSERT_EQ(calls_of(assert_fn), reports ? 1u : 0u) << type;
    if (!reports) continue;
    EXPECT_EQ(f.calls_to(OSReport)[0].arg(3), 0x803D49C0u);
    // OSReport takes variable arguments, and by the PowerPC convention the caller flags whether
    // any are passed in float registers. None are here, and the flag has to say so.
    EXPECT_FALSE(f.calls_to(OSReport)[0].float_args());
    const auto a = f.calls_to(assert_fn)[0];
    EXPECT_EQ(a.arg(3), 0x803D49D8u);
    EXPECT_EQ(a.arg(4), 103u);
    EXPECT_EQ(a.arg(5), 0x803D49E4u);
  }
}

// Writes the vector at r3 minus the vector at r4 to r5. The order of the operands decides the sign
// of the velocity, so it has to match how the approach passes them: target first, own position
// second.
void vector_diff(rt::Cpu& c) {
  for (u32 i = 0; i < 3; ++i) {
    const f32 a = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + 4 * i));
    const f32 b = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * i));
    rt::write32(c, c.regs.gpr[5] + 4 * i, std::bit_cast<u32>(a - b));
  }
}
// Works in place. A zero vector is left alone, because dividing by its length would put NaNs in
// the velocity when the boss is already on the target.
void normalize(rt::Cpu& c) {
  f32 v[3];
  for (u32 i = 0; i < 3; ++i) v[i] = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + 4 * i));
  const f32 len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (len != 0)
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, std::bit_cast<u32>(v[i] / len));
}

// Inside the radius the velocity is the whole difference and the distance is reported as 0.
// Otherwise the velocity covers the given share of the distance, and the full distance is
// reported. For the target (3, 4) the distance is 5: radius 6 gives (3, 4) and 0, while radius 1
// with share 0.5 gives (1.5, 2) and 5. A radius of exactly 5 still counts as outside.
TEST_F(BossLibrary, ApproachSnapsInsideTheRadiusAndCoversAShareOutside) {
  plant(kApproach, {lbVector_Diff, lbVector_Normalize});
  stand_in(lbVector_Diff, vector_diff);
  stand_in(lbVector_Normalize, normalize);
  constexpr u32 kTarget = 0x80760000, kDistance = 0x80760100;
  struct Case {
    f32 tx, ty, radius, factor;
    f32 vx, vy, distance;
  };
  for (const Case c : {Case{3, 4, 1, 0.5f, 1.5f, 2, 5}, Case{3, 4, 6, 0.5f, 3, 4, 0}, Case{10, 20, 1, 0.25f, 0, 0, 0},
                       Case{3, 4, 5, 0.5f, 1.5f, 2, 5}}) {
    // For the third case the boss is placed on the target itself. Every other case starts from the
    // origin, so the target's coordinates are also the difference.
    const bool on_target = c.tx == 10;
    set_field(0xB0, on_target ? 10 : 0);
    set_field(0xB4, on_target ? 20 : 0);
    set_field(0xB8, 0);
    set_field(0x88, 7.0f);
    f.set_f32(kTarget, c.tx);
    f.set_f32(kTarget + 4, c.ty);
    f.set_f32(kTarget + 8, 0);
    // No case expects -9, so the zero reported inside the radius must have been written. The z
    // velocity is preset for the opposite reason: the approach must leave it at 7.
    f.set_f32(kDistance, -9.0f);
    f.cpu().regs.gpr[4] = kTarget;
    f.cpu().regs.gpr[5] = kDistance;
    f.cpu().regs.fpr[1] = {c.radius, c.radius};
    f.cpu().regs.fpr[2] = {c.factor, c.factor};
    run(kApproach);
    EXPECT_NEAR(field(0x80), c.vx, 1e-5) << c.radius;
    EXPECT_NEAR(field(0x84), c.vy, 1e-5) << c.radius;
    EXPECT_NEAR(single(kDistance), c.distance, 1e-5) << c.radius;
    EXPECT_EQ(field(0x88), 7.0f);
  }
}

TEST_F(BossLibrary, ChaseAlongXIsBoundedByTheStep) {
  plant_sites(kAddChase, {kOpponentPos});
  plant_sites(kSetChase, {kOpponentPos});
  // Here the whole chain runs, from the chase through the opponent's position to the search for
  // the nearest, so the result also depends on the planted functions working together.
  plant(kOpponentPos, {kNearest, ftLib_GetPos}, {kNearest});
  plant(kNearest, {ftLib_FindNearestOpponent});
  answer(ftLib_FindNearestOpponent, kOtherGObj);
  stand_in(ftLib_GetPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], rt::read32(c, kOther + 0xB0)); });
  struct Case {
    f32 opponent_x, step, set_to, added_to_2;
  };
  // The boss is at x 10. An opponent at 13 gives 3 and 2 + 3 = 5, and one at 0 gives -10, cut to
  // -5, and 2 - 5 = -3. At 15 the distance equals the step, so cut or not it is 5. With step -1
  // and no distance the result is +1, the step negated.
  for (const Case c : {Case{13, 5, 3, 5}, Case{20, 5, 5, 7}, Case{0, 5, -5, -3}, Case{15, 5, 5, 7},
                       Case{10, -1, 1, 3}}) {
    set_field(0xB0, 10);
    f.set_f32(kOther + 0xB0, c.opponent_x);
    f.cpu().regs.fpr[1] = {c.step, c.step};
    set_field(0x80, 2);
    run(kSetChase);
    EXPECT_EQ(field(0x80), c.set_to) << c.opponent_x << " " << c.step;
    set_field(0x80, 2);
    // The step is loaded again because f1 is an argument register that the first run is free to
    // change.
    f.cpu().regs.fpr[1] = {c.step, c.step};
    run(kAddChase);
    EXPECT_EQ(field(0x80), c.added_to_2) << c.opponent_x << " " << c.step;
  }
  // The nearest opponent is asked with the position first, the boss second.
  const auto nearest = f.calls_to(ftLib_FindNearestOpponent).back();
  EXPECT_EQ(nearest.arg(3), kFighter + 0xB0);
  EXPECT_EQ(nearest.arg(4), kGObj);
}

// The boss's own position takes the opponent's place, so the distance is 0 and the old velocity of
// 2 is replaced by 0. The velocity is written here as well; it is not left as it was.
TEST_F(BossLibrary, WithoutAnOpponentTheChaseStaysPut) {
  plant_sites(kSetChase, {kOpponentPos});
  plant(kOpponentPos, {kNearest, ftLib_GetPos}, {kNearest});
  plant(kNearest, {ftLib_FindNearestOpponent});
  answer(ftLib_FindNearestOpponent, 0);
  set_field(0xB0, 10);
  set_field(0x80, 2);
  f.cpu().regs.fpr[1] = {5.0, 5.0};
  run(kSetChase);
  EXPECT_EQ(field(0x80), 0.0f);
  EXPECT_EQ(calls_of(ftLib_GetPos), 0u);
}

TEST_F(BossLibrary, TurnSetsTheFacingAndTheRootJointsRotation) {
  plant(kTurn, {assert_fn, assert_fn, TUL_JObjSetMtxDirtySub});
  f.set_u32(kGObj + 0x28, kJoint);
  for (const f32 facing : {-1.0f, 1.0f}) {
    f.set_u32(kJoint + 0x14, 0);
    f.set_u32(kJoint + 0x28, 0xDEADBEEF);
    f.clear_calls();
    f.cpu().regs.fpr[1] = {facing, facing};
    run(kTurn);
    EXPECT_EQ(field(0x2C), facing);
    EXPECT_EQ(single(kJoint + 0x1C), 0.0f);
    // The expected constants are half pi rounded to a single and then widened. The double value of
    // half pi would not compare equal.
    EXPECT_EQ(single(kJoint + 0x20), facing < 0 ? -1.5707963705062866f : 1.5707963705062866f);
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x24), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x28), 0u);
    EXPECT_EQ(calls_of(TUL_JObjSetMtxDirtySub), 1u);
    EXPECT_EQ(calls_of(assert_fn), 0u);
  }
  // Already marked: no second marking.
  f.set_u32(kJoint + 0x14, 0x40);
  f.clear_calls();
  run(kTurn);
  EXPECT_EQ(calls_of(TUL_JObjSetMtxDirtySub), 0u);
}

TEST_F(BossLibrary, FloorBoundsClampThenCompareTheClampedPosition) {
  plant(kFloorBounds, {mpFloorGetRight, mpFloorGetLeft});
  stand_in(mpFloorGetRight, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], bits(50.0f)); });
  stand_in(mpFloorGetLeft, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], bits(-50.0f)); });
  struct Case {
    f32 x, to, velocity;
  };
  // The velocity of 3 survives for a boss standing exactly on the right end, since reaching the
  // end is not the same as passing it.
  for (const Case c : {Case{60, 50, 0}, Case{-70, -50, 0}, Case{10, 10, 3}, Case{50, 50, 3}}) {
    set_field(0xB0, c.x);
    set_field(0x80, 3);
    run(kFloorBounds);
    EXPECT_EQ(field(0xB0), c.to) << c.x;
    EXPECT_EQ(field(0x80), c.velocity) << c.x;
  }
  EXPECT_EQ(f.calls_to(mpFloorGetRight)[0].arg(3), 0u);
}

TEST_F(BossLibrary, VoiceIsOneOfFourSoundsOnTheFighterRecord) {
  plant(kVoice, {TUL_Randi, ft_PlaySFX});
  // The lowest and highest accepted draws and the first one past them, which must stay silent. The
  // draw is asked for with 4, so a range widened there would show in arg(3).
  for (const u32 r : {0u, 3u, 4u}) {
    answer(TUL_Randi, r);
    f.clear_calls();
    run(kVoice);
    EXPECT_EQ(f.calls_to(TUL_Randi)[0].arg(3), 4u);
    const auto sounds = f.calls_to(ft_PlaySFX);
    ASSERT_EQ(sounds.size(), r < 4 ? 1u : 0u);
    if (sounds.empty()) continue;
    EXPECT_EQ(sounds[0].arg(3), kFighter);
    EXPECT_EQ(sounds[0].arg(4), 320026 + r);
    EXPECT_EQ(sounds[0].arg(5), 127u);
    EXPECT_EQ(sounds[0].arg(6), 64u);
  }
}

TEST_F(BossLibrary, ControllerValueGoesToSlotZeroAndEachBossPresent) {
  plant(kSetValue, {Player_80036790, ftLib_GetKind, ftLib_80086A4C, ftLib_GetKind, ftLib_80086A4C, it_8026C3FC});
  link({kOtherGObj, kSkarrumGObj});
  f.clear_calls();
  run(kSetValue, 473);
  // Vastrum is missing, so the first walk asks both fighters and finds nobody. The second asks
  // both again and finds Skarrum last, which makes four kind calls before the single set. The
  // items are told only after the bosses.
  const std::vector<u32> expected{Player_80036790, ftLib_GetKind, ftLib_GetKind, ftLib_GetKind, ftLib_GetKind,
                                  ftLib_80086A4C, it_8026C3FC};
  EXPECT_EQ(order(), expected);
  EXPECT_EQ(f.calls_to(Player_80036790)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(Player_80036790)[0].farg(1), 473.0);
  const auto set = f.calls_to(ftLib_80086A4C);
  EXPECT_EQ(set[0].arg(3), kSkarrumGObj);
  EXPECT_EQ(set[0].farg(1), 473.0);
  // Site 4 belongs to Skarrum's walk. Vastrum's set at site 2 must not be the one used, even
  // though it calls the same function.
  EXPECT_EQ(set[0].lr, site(kSetValue, 4));
  plant(kReleaseItems, {it_8026C42C});
  f.clear_calls();
  run(kReleaseItems);
  EXPECT_EQ(calls_of(it_8026C42C), 1u);
}

TEST_F(BossLibrary, CameraOnThePlayerWithVastrumsEyeOffsetOrMinusOne) {
  plant(kCameraOn, {Player_LoadPlayerCoords, Camera_8002E818, kAttributes, Camera_8002EA64, Camera_8002F0E4}, {kAttributes});
  plant(kCameraOff, {Camera_SetModeToStandard});
  stand_in(Player_LoadPlayerCoords, [](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, bits(f32(i + 1)));
  });
  f32 eye_z = 0;
  // The z is taken during the call, because the eye point lives in the caller's frame and is gone
  // once the function returns.
  stand_in(Camera_8002EA64, [&eye_z](rt::Cpu& c) { eye_z = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + 8)); });
  f.set_f32(kAttrs + 0x178, 0.5f);
  run(kCameraOn, 2);
  // The player's z is 3 and the offset 0.5, so the eye lies at 3.5. With only Skarrum in the list,
  // the run below uses -1 in place of the offset and gives 2.
  EXPECT_EQ(eye_z, 3.5f);
  EXPECT_EQ(f.calls_to(Player_LoadPlayerCoords)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(Camera_8002F0E4)[0].arg(3), 10u);
  // The interest point and the eye must be separate locals, or the z offset would move the point
  // looked at along with the eye.
  EXPECT_NE(f.calls_to(Camera_8002E818)[0].arg(3), f.calls_to(Camera_8002EA64)[0].arg(3));
  link({kSkarrumGObj});
  run(kCameraOn, 2);
  EXPECT_EQ(eye_z, 2.0f);
  run(kCameraOff);
  EXPECT_EQ(calls_of(Camera_SetModeToStandard), 1u);
}

}  // namespace
}  // namespace korv::game::boss_library_smoke
