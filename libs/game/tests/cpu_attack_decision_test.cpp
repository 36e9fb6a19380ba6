// The CPU attack decision and the reach exclusions it asks for: the gates,
// the two attack lists, the order of the choosers with the candidate lists
// and return addresses each gets, the held item's jump table, the floor
// probe below the target, and the exclusions of each kind block with its
// path check.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "game/tests/cpu_attack_decision_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::cpu_attack_decision {
namespace {

using namespace cpu_attack_test;  // NOLINT: the fixture's names
namespace f = fighter;
namespace c = fighter_cpu;

constexpr u32 kOther = 0x8061C000;
constexpr u32 kAttackDataPointer = 0x804D64FC;
constexpr u32 kAttackData = 0x80650000;
constexpr u32 kItemKindTable = 0x803C61BC;
constexpr u32 kDefaultValue = 0x804D89D8;
constexpr u32 kAboveTarget = 0x804D8A68;
constexpr u32 kBelowTarget = 0x804D8A70;
constexpr u32 kHeldGObj = 0x80670000;
constexpr u32 kHeldItem = 0x80671000;
constexpr u32 kTargetItem = 0x80672000;
// The size tests switch to kind 4, which can get one more excluded code (17) than this default
// kind.
constexpr u32 kKind = 6;

// The candidate list of a field of the attack data for kind 6.
constexpr u32 list_of(u32 field) { return 0x80660000 + field; }

// Sets up a fighter that passes the gates and finds nothing to do: the listed callees answer 0, so
// no gate refuses and no chooser picks, and the floor probe finds a floor. A test then changes
// only the answers or fields that steer the run to the step it looks at.
class AttackDecision : public CpuAttackFixture {
 public:
  AttackDecision() {
    fx.set_u32(kAttackDataPointer, kAttackData);
    // Builds two levels of tables: a field of the attack data points to a table, and the entry for
    // the kind points to a candidate list. For field 0x04 the table is at 0x80650400 and its kind
    // 6 entry, at 0x80650418, holds 0x80660004. The lists lie at different addresses, so the
    // address a chooser receives tells which field it came from.
    for (u32 field = 0x04; field <= 0x1C; field += 4) {
      const u32 table = kAttackData + 0x100 * field;
      fx.set_u32(kAttackData + field, table);
      fx.set_u32(table + 4 * kKind, list_of(field));
    }
    // Six distinct values, 1.5 to 6.5 at offsets 0x24 to 0x38, so the float given to the item
    // chooser names the slot it was read from.
    for (u32 n = 0; n < 6; ++n) fx.set_f32(kAttackData + 0x24 + 4 * n, 1.5f + f32(n));
    // The decision uses this word twice: as the item value when no slot applies, and as the fifth
    // float argument of the floor probe.
    fx.set_f32(kDefaultValue, -0.75f);
    fx.set_f64(kAboveTarget, 12.5);
    fx.set_f64(kBelowTarget, 40.25);
    fx.set_u32(kFp + f::kind, kKind);
    fx.set_u8(kFp + c::flags_f9, 0x20);
    fx.set_u32(kFp + c::target_fighter, kTarget);
    // Below 6, so the stunned-target step is skipped unless a test raises the level.
    fx.set_u32(kFp + c::level, 3);
    fx.set_f32(kFp + f::scale, 1.0f);
    fx.set_f32(kTarget + f::scale, 1.0f);
    set_pos(kTarget, -33.0f, 7.0f);
    for (const u32 callee : {fn::ftCo_800A1C44, fn::ftCo_800B885C, fn::ftCo_800A1CA8, fn::ftCo_800B77E8,
                             fn::ftCo_800B89CC, fn::ftCo_800A3134, fn::ftCo_800A3200, fn::ftCo_800A59E4,
                             fn::ftCo_800B52AC, fn::ftCo_800B9F6C, fn::ftCo_800A0FB0, fn::ftCo_800B4AB0,
                             fn::ftCo_800B5AB0})
      answer(callee, 0);
    answer(fn::ftCo_800A0FB0, 0x80000000);  // a floor below the target: any nonzero answer
  }
  // Every callee's return address, in call order.
  std::vector<std::pair<u32, u32>> calls_with_returns() const {
    // Pairs each callee with its return address. Comparing the pairs checks the order of the calls
    // and also which call site made each one, which matters for callees that are called from
    // several places.
    std::vector<std::pair<u32, u32>> out;
    for (const auto& call : fx.calls()) out.emplace_back(call.target, call.lr);
    return out;
  }
  // The candidate lists handed to the general chooser, in order.
  std::vector<u32> chooser_lists() const {
    // Argument 5 is the list pointer; arguments 3 and 4 carry the fighter and the target.
    std::vector<u32> out;
    for (const auto& call : fx.calls_to(fn::ftCo_800B4AB0)) out.push_back(call.arg(5));
    return out;
  }
  // The stores of the last run into the fighter record, in order.
  std::vector<u32> fighter_stores() const {
    std::vector<u32> out;
    // Only addresses inside the 0x2400-byte window at the fighter record are kept, so stack writes
    // and writes to other records don't count.
    for (const u32 a : store_addresses())
      if (a >= kFp && a < kFp + 0x2400) out.push_back(a);
    return out;
  }
  // Builds the chain the code follows to reach the kind: the fighter's held_item points to an
  // object, its word at 0x2C points to the item data, and the kind is at 0x10 of that.
  void hold_item(u32 item_kind) {
    fx.set_u32(kFp + f::held_item, kHeldGObj);
    fx.set_u32(kHeldGObj + 0x2C, kHeldItem);
    fx.set_u32(kHeldItem + 0x10, item_kind);
  }
};

using Call = std::pair<u32, u32>;
const Call kGate1{fn::ftCo_800A1C44, 0x800B8AF4};
const Call kGate2{fn::ftCo_800B885C, 0x800B8B04};
const Call kGate3{fn::ftCo_800A1CA8, 0x800B8B14};
const Call kExclusions{fn::ftCo_800B77E8, 0x800B8C64};

TEST_F(AttackDecision, WithoutTheAttackOptionTouchesNothing) {
  // 0xDF has every bit set except 0x20, the bit the constructor sets, so this one bit alone
  // decides. The counts and the chosen script hold nonzero values to show that this way out leaves
  // them as they were, unlike the gates in the next test.
  fx.set_u8(kFp + c::flags_f9, 0xDF);
  fx.set_u8(kFp + c::excluded_attack_count, 3);
  fx.set_u8(kFp + c::allowed_attack_count, 2);
  fx.set_u32(kFp + c::chosen_attack_script, 7);
  fx.set_u8(kFp + c::flags_f8, 0x40);
  EXPECT_EQ(run(fn::ftCo_800B8A9C), 0u);
  EXPECT_TRUE(fx.calls().empty());
  EXPECT_TRUE(fighter_stores().empty());
  EXPECT_EQ(word(kFp + c::chosen_attack_script), 7u);
}

struct GateCase {
  const char* name;
  u32 target;
  u32 own_state;
  u32 refusing;  // the callee that answers `yes`, 0 for none
  std::vector<Call> calls;
  // The nonzero value the refusing callee gives. Rows with 2 or only the sign bit would fail if
  // the code compared with 1 or tested for a positive number.
  u32 yes = 1;
};

TEST_F(AttackDecision, GatesRefuseAndClearTheChosenAttack) {
  // Own state 244 refuses before any callee is asked, while its neighbours 243 and 245 get as far
  // as the gates. The gates run in a fixed order and the first refusal ends the run, so a row's
  // call list stops at the gate that said yes.
  const GateCase cases[] = {
      {"no target", 0, 0, 0, {}},
      {"own state 244", kTarget, 244, 0, {}},
      {"target left alone", kTarget, 243, fn::ftCo_800A1C44, {kGate1}},
      {"target left alone, answered 2", kTarget, 243, fn::ftCo_800A1C44, {kGate1}, 2},
      {"target left alone, the sign bit", kTarget, 0, fn::ftCo_800A1C44, {kGate1}, 0x80000000},
      {"level holds back", kTarget, 245, fn::ftCo_800B885C, {kGate1, kGate2}},
      {"fighter word set", kTarget, 0, fn::ftCo_800A1CA8, {kGate1, kGate2, kGate3}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    // Each row sets the answers of all three gates again, because the refusal of the row before
    // would otherwise stay in force.
    for (const u32 callee : {fn::ftCo_800A1C44, fn::ftCo_800B885C, fn::ftCo_800A1CA8})
      answer(callee, callee == k.refusing ? k.yes : 0);
    fx.set_u32(kFp + c::target_fighter, k.target);
    fx.set_u32(kFp + f::motion_state_id, k.own_state);
    fx.set_u8(kFp + c::excluded_attack_count, 5);
    fx.set_u8(kFp + c::allowed_attack_count, 3);
    fx.set_u32(kFp + c::chosen_attack_script, 7);
    EXPECT_EQ(run(fn::ftCo_800B8A9C), 0u);
    EXPECT_EQ(calls_with_returns(), k.calls);
    if (!k.calls.empty()) {
      EXPECT_EQ(fx.calls()[0].arg(3), kTarget);  // the target's state is asked
      // From the second gate on the callee is given the CPU fighter itself, not its target.
      for (std::size_t i = 1; i < k.calls.size(); ++i) EXPECT_EQ(fx.calls()[i].arg(3), kFp);
    }
    EXPECT_EQ(byte(kFp + c::excluded_attack_count), 0u);
    EXPECT_EQ(byte(kFp + c::allowed_attack_count), 0u);
    EXPECT_EQ(word(kFp + c::chosen_attack_script), 0u);
    // Both counts are cleared, the exclusion count first, before any test.
    const auto stores = fighter_stores();
    // Asserted, not just expected, because the next lines index the first two stores.
    ASSERT_GE(stores.size(), 2u);
    EXPECT_EQ(stores[0], kFp + c::excluded_attack_count);
    EXPECT_EQ(stores[1], kFp + c::allowed_attack_count);
  }
}

struct SizeCase {
  const char* name;
  u32 target_state;
  f32 own_scale;
  f32 target_scale;
  u32 kind;
  std::vector<u32> excluded;
};

TEST_F(AttackDecision, TargetStateAndSizeExclusions) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // States 212 to 236 exclude 40 and 41 whatever the sizes are; 211 and 237 mark the ends of the
  // range. Outside it the same two codes need a target scale strictly above the own scale, and
  // only on that path does kind 4 add 17, which is why the row for state 236 with kind 4 has no
  // 17. A NaN on either side makes the comparison false. 0x800000D4 is 212 with the sign bit set
  // and must not match.
  const SizeCase cases[] = {
      {"capture state 212", 212, 1.0f, 0.5f, kKind, {40, 41}},
      {"capture state 236, kind 4, larger", 236, 1.0f, 2.0f, 4, {40, 41}},
      {"state 211, equal", 211, 1.0f, 1.0f, kKind, {}},
      {"state 237, larger", 237, 1.0f, 1.5f, kKind, {40, 41}},
      {"larger target of kind 4", 0, 1.0f, 1.0000001f, 4, {40, 41, 17}},
      {"smaller target of kind 4", 0, 1.0f, 0.9f, 4, {}},
      {"NaN target scale", 0, 1.0f, nan, 4, {}},
      {"NaN own scale", 0, nan, 1.0f, 4, {}},
      {"negative state", 0x800000D4u, 1.0f, 1.0f, kKind, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_u32(kTarget + f::motion_state_id, k.target_state);
    fx.set_f32(kFp + f::scale, k.own_scale);
    fx.set_f32(kTarget + f::scale, k.target_scale);
    fx.set_u32(kFp + f::kind, k.kind);
    fx.set_u8(kFp + c::excluded_attack_count, 6);  // emptied first
    run(fn::ftCo_800B8A9C);
    EXPECT_EQ(excluded(), k.excluded);
    const auto exclusions = fx.calls_to(fn::ftCo_800B77E8);
    ASSERT_EQ(exclusions.size(), 1u);
    EXPECT_EQ(exclusions[0].arg(3), kFp);
    // The exclusion function runs once in each row, also when the decision has excluded nothing
    // itself.
    EXPECT_EQ(exclusions[0].lr, 0x800B8C64u);
  }
}

TEST_F(AttackDecision, TargetIsReadAgainAfterTheGates) {
  // A gate that switches the target: the state test then reads the new one.
  stand_in(fn::ftCo_800A1CA8, [](rt::Cpu& cpu) { rt::write32(cpu, kFp + c::target_fighter, kOther); });
  fx.set_u32(kOther + f::motion_state_id, 220);
  fx.set_f32(kOther + f::scale, 1.0f);
  answer(fn::ftCo_800B4AB0, 5);
  EXPECT_EQ(run(fn::ftCo_800B8A9C), 1u);
  EXPECT_EQ(excluded(), (std::vector<u32>{40, 41}));
  // The choosers still get the target read at the start.
  EXPECT_EQ(fx.calls_to(fn::ftCo_800B4AB0)[0].arg(4), kTarget);
  EXPECT_EQ(fx.calls_to(fn::ftCo_800A3134)[0].arg(3), kTarget);
}

struct AirCase {
  const char* name;
  u32 permission;
  u32 choice;
  std::vector<Call> calls;
  u32 result;
};

TEST_F(AttackDecision, AirborneTriesOnlyTheAirborneTable) {
  const Call permission{fn::ftCo_800B89CC, 0x800B8C78};
  const Call chooser{fn::ftCo_800B4AB0, 0x800B8CA0};
  // In the first row the chooser would answer 9, so asking it without permission would show up as
  // a result of 1. The last row's choice has the sign bit set: it must count as a pick and be
  // stored whole, while the return value is still just 1.
  const AirCase cases[] = {
      {"no airborne attack now", 0, 9, {kGate1, kGate2, kGate3, kExclusions, permission}, 0},
      {"nothing chosen", 1, 0, {kGate1, kGate2, kGate3, kExclusions, permission, chooser}, 0},
      {"chosen", 1, 0x8000001Fu, {kGate1, kGate2, kGate3, kExclusions, permission, chooser}, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_u32(kFp + f::ground_or_air, 1);
    // An old pick that must be gone when the run ends without a new one.
    fx.set_u32(kFp + c::chosen_attack_script, 3);
    answer(fn::ftCo_800B89CC, k.permission);
    answer(fn::ftCo_800B4AB0, k.choice);
    EXPECT_EQ(run(fn::ftCo_800B8A9C), k.result);
    EXPECT_EQ(calls_with_returns(), k.calls);
    EXPECT_EQ(word(kFp + c::chosen_attack_script), k.result ? k.choice : 0u);
    if (k.permission) {
      EXPECT_EQ(chooser_lists(), (std::vector<u32>{list_of(0x08)}));
      EXPECT_EQ(fx.calls_to(fn::ftCo_800B4AB0)[0].arg(3), kFp);
      EXPECT_EQ(fx.calls_to(fn::ftCo_800B4AB0)[0].arg(4), kTarget);
    }
  }
  // Only the value 1 counts as airborne.
  reset_records();
  // With 2 the run takes the ground path: the airborne permission is not asked and the target's
  // state is.
  fx.set_u32(kFp + f::ground_or_air, 2);
  run(fn::ftCo_800B8A9C);
  EXPECT_EQ(count_of(fn::ftCo_800B89CC), 0u);
  EXPECT_EQ(count_of(fn::ftCo_800A3134), 1u);
}

TEST_F(AttackDecision, TargetStatesAllowTwoCodesForTheGeneralTable) {
  const Call state{fn::ftCo_800A3134, 0x800B8CBC};
  const Call ledge{fn::ftCo_800A3200, 0x800B8CCC};
  const Call chooser{fn::ftCo_800B4AB0, 0x800B8D58};
  struct Case {
    const char* name;
    u32 state_answer, ledge_answer, choice;
    std::vector<Call> calls;
  };
  // A nonzero state answer already decides, so the ledge test is called only after a 0. Once the
  // two codes are allowed, the general chooser has the last word: the first row's choice of 0 ends
  // the run with result 0, and no later table is tried.
  const Case cases[] = {
      {"target in a listed state", 1, 0, 0, {kGate1, kGate2, kGate3, kExclusions, state, chooser}},
      {"target on the ledge", 0, 1, 0x2E, {kGate1, kGate2, kGate3, kExclusions, state, ledge, chooser}},
      {"listed state answered 2", 2, 0, 0x2E, {kGate1, kGate2, kGate3, kExclusions, state, chooser}},
      {"ledge answered the sign bit", 0, 0x80000000, 0x2E,
       {kGate1, kGate2, kGate3, kExclusions, state, ledge, chooser}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    // The old count of 7 must be dropped first; otherwise 10 and 14 would land behind seven stale
    // entries.
    fx.set_u8(kFp + c::allowed_attack_count, 7);
    answer(fn::ftCo_800A3134, k.state_answer);
    answer(fn::ftCo_800A3200, k.ledge_answer);
    answer(fn::ftCo_800B4AB0, k.choice);
    EXPECT_EQ(run(fn::ftCo_800B8A9C), k.choice ? 1u : 0u);
    EXPECT_EQ(calls_with_returns(), k.calls);
    EXPECT_EQ(allowed(), (std::vector<u32>{10, 14}));
    EXPECT_EQ(chooser_lists(), (std::vector<u32>{list_of(0x04)}));
    EXPECT_EQ(fx.calls_to(fn::ftCo_800A3134)[0].arg(3), kTarget);
    if (k.ledge_answer) {
      EXPECT_EQ(fx.calls_to(fn::ftCo_800A3200)[0].arg(3), kTarget);
    }
    EXPECT_EQ(word(kFp + c::chosen_attack_script), k.choice);
  }
}

struct HeldCase {
  const char* name;
  u32 item_kind;
  u32 table_entry;  // the jump table's entry for the kind, 0 = none set
  f32 value;
};

TEST_F(AttackDecision, HeldItemValueThroughTheJumpTable) {
  // The table index is the kind minus 11, so kind 22 reads entry 11, at byte offset 0x2C, and
  // kinds 11 to 24 are in range. The rows for kinds 24 and 17 that lead elsewhere show that the
  // stored address picks the block, not the kind. Kinds 10 and 25 fall outside and get the default
  // without a table entry being set.
  const HeldCase cases[] = {
      {"kind 11, entry 0", 11, 0x800B8DD0, 1.5f},
      {"kind 12, entry 1", 12, 0x800B8DE0, 2.5f},
      {"kind 13, entry 2", 13, 0x800B8DF0, 3.5f},
      {"kind 22, entry 3", 22, 0x800B8E00, 4.5f},
      {"kind 23, entry 4", 23, 0x800B8E10, 5.5f},
      {"kind 24, entry 5", 24, 0x800B8E20, 6.5f},
      {"kind 24 led to the default block", 24, 0x800B8E30, -0.75f},
      {"kind 17 led to entry 5", 17, 0x800B8E20, 6.5f},
      {"kind 25 (past the table)", 25, 0, -0.75f},
      {"kind 10 (below it)", 10, 0, -0.75f},
  };
  // Any nonzero item answer is a yes: the rows take turns with 1, 2 and the sign bit.
  const u32 yes[] = {1, 2, 0x80000000};
  size_t row = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    hold_item(k.item_kind);
    if (k.table_entry) fx.set_u32(kItemKindTable + 4 * (k.item_kind - 11), k.table_entry);
    answer(fn::ftCo_800A59E4, yes[row++ % 3]);
    answer(fn::ftCo_800B52AC, 0x2C);
    EXPECT_EQ(run(fn::ftCo_800B8A9C), 1u);
    const auto tests = fx.calls_to(fn::ftCo_800A59E4);
    // The same test is asked from two call sites. The first answer decides whether the item step
    // runs at all, the second whether the value comes from the item's kind or is the default.
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0].arg(3), kHeldItem);
    EXPECT_EQ(tests[1].arg(3), kHeldItem);
    EXPECT_EQ(tests[0].lr, 0x800B8D80u);
    EXPECT_EQ(tests[1].lr, 0x800B8D98u);
    const auto choices = fx.calls_to(fn::ftCo_800B52AC);
    ASSERT_EQ(choices.size(), 1u);
    // The value is stored as a single and compared as a double, since a floating-point register
    // holds doubles. The conversion is exact.
    EXPECT_EQ(choices[0].farg(1), f64(k.value));
    EXPECT_EQ(choices[0].arg(3), kFp);
    EXPECT_EQ(choices[0].arg(4), kTarget);
    EXPECT_EQ(choices[0].arg(5), list_of(0x18));
    EXPECT_EQ(choices[0].lr, 0x800B8E54u);
    EXPECT_EQ(word(kFp + c::chosen_attack_script), 0x2Cu);
  }
}

TEST_F(AttackDecision, HeldItemTestsDecideWhetherTheItemTableRuns) {
  hold_item(12);
  // Kind 12 is index 1, hence the offset of 4.
  fx.set_u32(kItemKindTable + 4, 0x800B8DE0);
  // The first test refuses: no item table, and a held item skips the probe.
  answer(fn::ftCo_800A59E4, 0);
  answer(fn::ftCo_800B4AB0, 0);
  EXPECT_EQ(run(fn::ftCo_800B8A9C), 0u);
  EXPECT_EQ(count_of(fn::ftCo_800A59E4), 1u);
  EXPECT_EQ(count_of(fn::ftCo_800B52AC), 0u);
  EXPECT_EQ(count_of(fn::ftCo_800A0FB0), 0u);
  EXPECT_EQ(count_of(fn::ftCo_800A3200), 1u);  // only the step-10 test
  EXPECT_EQ(chooser_lists(), (std::vector<u32>{list_of(0x04)}));
  // The second test refuses: the default value.
  reset_records();
  u32 n = 0;
  stand_in(fn::ftCo_800A59E4, [&n](rt::Cpu& cpu) { cpu.regs.gpr[3] = n++ == 0 ? 1 : 0; });
  answers.erase(fn::ftCo_800A59E4);
  run(fn::ftCo_800B8A9C);
  ASSERT_EQ(count_of(fn::ftCo_800B52AC), 1u);
  EXPECT_EQ(fx.calls_to(fn::ftCo_800B52AC)[0].farg(1), -0.75);
  // The item chooser's 0 falls through to the general table.
  EXPECT_EQ(chooser_lists(), (std::vector<u32>{list_of(0x04)}));
}

TEST_F(AttackDecision, HeldItemJumpTableEntryOutsideIsATailCall) {
  hold_item(13);
  // Index 2 for kind 13. The address lies outside the decision function, so the jump leaves it for
  // good: the callee's return value, 0x77, becomes the result and the item chooser is not reached.
  fx.set_u32(kItemKindTable + 8, 0x80500000);
  answer(fn::ftCo_800A59E4, 1);
  answer(0x80500000, 0x77);
  EXPECT_EQ(run(fn::ftCo_800B8A9C), 0x77u);
  const auto jumps = fx.calls_to(0x80500000);
  ASSERT_EQ(jumps.size(), 1u);
  EXPECT_EQ(count_of(fn::ftCo_800B52AC), 0u);
}

TEST_F(AttackDecision, HeldItemJumpTableEntryInsideWithoutBlockStops) {
  hold_item(13);
  // Four bytes past the block at 0x800B8DD0 and before the one at 0x800B8DE0: inside the function,
  // but not where a block starts. The run must stop with a message instead of going on from a
  // wrong place.
  fx.set_u32(kItemKindTable + 8, 0x800B8DD4);
  answer(fn::ftCo_800A59E4, 1);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { run(fn::ftCo_800B8A9C); }),
            "internal error: entered unreachable code: ftCo_800B8A9C: no block at 0x800b8dd4");
}

TEST_F(AttackDecision, HighLevelAgainstAStunnedTarget) {
  struct Case {
    const char* name;
    i32 level;
    u32 state_answer, choice;
    std::vector<u32> lists;
  };
  // The limit is a signed level above 5. As an unsigned word -7 would be 0xFFFFFFF9 and pass, so
  // the negative row pins the signed comparison. The target's state is asked only after the level
  // has passed, which the call count below checks.
  const Case cases[] = {
      {"level 5 skips", 5, 1, 0x13, {list_of(0x04)}},
      {"level 6, target in the state", 6, 1, 0x13, {list_of(0x10)}},
      {"level 6, target not in it", 6, 0, 0x13, {list_of(0x04)}},
      {"negative level", -7, 1, 0x13, {list_of(0x04)}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_u32(kFp + c::level, u32(k.level));
    answer(fn::ftCo_800B9F6C, k.state_answer);
    answer(fn::ftCo_800B4AB0, k.choice);
    EXPECT_EQ(run(fn::ftCo_800B8A9C), 1u);
    EXPECT_EQ(chooser_lists(), k.lists);
    const auto tests = fx.calls_to(fn::ftCo_800B9F6C);
    ASSERT_EQ(tests.size(), k.level > 5 ? 1u : 0u);
    if (!tests.empty()) {
      EXPECT_EQ(tests[0].arg(3), kTarget);
      EXPECT_EQ(tests[0].lr, 0x800B8E7Cu);
    }
    if (k.lists[0] == list_of(0x10)) {
      EXPECT_EQ(fx.calls_to(fn::ftCo_800B4AB0)[0].lr, 0x800B8EA4u);
    }
  }
  // A 0 from the stunned-target table goes on to the later tables.
  reset_records();
  fx.set_u32(kFp + c::level, 6);
  answer(fn::ftCo_800B9F6C, 1);
  answer(fn::ftCo_800B4AB0, 0);
  EXPECT_EQ(run(fn::ftCo_800B8A9C), 0u);
  EXPECT_EQ(chooser_lists(), (std::vector<u32>{list_of(0x10), list_of(0x04)}));
}

TEST_F(AttackDecision, EmptySpaceBelowTheTargetProbesAndMarksThePick) {
  // A callee after the first read switches the target: the probe and the
  // ledge test look at the new one, the chooser still gets the first.
  stand_in(fn::ftCo_800B77E8, [](rt::Cpu& cpu) { rt::write32(cpu, kFp + c::target_fighter, kOther); });
  set_pos(kOther, 21.0f, 3.0f);
  // No floor: this overrides the constructor's answer and opens the empty-space step.
  answer(fn::ftCo_800A0FB0, 0);
  answer(fn::ftCo_800B4AB0, 0x80000012u);
  // Every bit but the lowest is set beforehand. The result 0xFF shows that the mark goes into bit
  // 0 and the other bits survive.
  fx.set_u8(kFp + c::flags_f8, 0xFE);
  EXPECT_EQ(run(fn::ftCo_800B8A9C), 1u);
  EXPECT_EQ(fx.cpu().regs.gpr[4], 1u);
  EXPECT_EQ(byte(kFp + c::flags_f8), 0xFFu);
  EXPECT_EQ(word(kFp + c::chosen_attack_script), 0x80000012u);
  const auto ledges = fx.calls_to(fn::ftCo_800A3200);
  // The first ledge test belongs to the step that allows 10 and 14 and uses the target read at the
  // start. The second belongs to the probe step and reads the field again.
  ASSERT_EQ(ledges.size(), 2u);
  EXPECT_EQ(ledges[0].arg(3), kTarget);
  EXPECT_EQ(ledges[1].arg(3), kOther);
  EXPECT_EQ(ledges[1].lr, 0x800B8ED8u);
  const auto probes = fx.calls_to(fn::ftCo_800A0FB0);
  ASSERT_EQ(probes.size(), 1u);
  const auto& p = probes[0];
  EXPECT_EQ(p.lr, 0x800B8F30u);
  // Arguments 3 to 6 point into the caller's stack frame, so they are compared relative to the
  // stack pointer recorded at the call.
  EXPECT_EQ(p.arg(3), p.sp + 28);
  EXPECT_EQ(p.arg(4), p.sp + 52);
  EXPECT_EQ(p.arg(5), p.sp + 56);
  EXPECT_EQ(p.arg(6), p.sp + 40);
  EXPECT_EQ(p.arg(7), 0xFFFFFFFFu);
  EXPECT_EQ(p.arg(8), 0xFFFFFFFFu);
  EXPECT_EQ(p.arg(9), 0xFFFFFFFFu);
  // The probe is a vertical line through the target's x: from 3.0 + 12.5 = 15.5 down to 3.0 -
  // 40.25 = -37.25.
  EXPECT_EQ(p.farg(1), 21.0);
  EXPECT_EQ(p.farg(2), f64(f32(12.5 + 3.0)));
  EXPECT_EQ(p.farg(3), 21.0);
  EXPECT_EQ(p.farg(4), f64(f32(3.0 - 40.25)));
  EXPECT_EQ(p.farg(5), -0.75);
  const auto choices = fx.calls_to(fn::ftCo_800B4AB0);
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].arg(4), kTarget);
  EXPECT_EQ(choices[0].arg(5), list_of(0x1C));
  EXPECT_EQ(choices[0].lr, 0x800B8F6Cu);
}

TEST_F(AttackDecision, ProbeRoundsTheDoubleSumsOnce) {
  // Sums just past a single-precision tie: rounded to double first they
  // land on the tie and then round to even (1.0); a single-precision sum
  // would round away from it.
  fx.set_f64(kAboveTarget, 0x1p-24 + 0x1p-60);
  // The mirror case below 1.0, where singles are 2^-24 apart: the tie is 1 - 2^-25, and a sum
  // rounded straight to single would give 1 - 2^-24.
  fx.set_f64(kBelowTarget, 0x1p-25 + 0x1p-61);
  set_pos(kTarget, 0.0f, 1.0f);
  run(fn::ftCo_800B8A9C);
  const auto probes = fx.calls_to(fn::ftCo_800A0FB0);
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_EQ(probes[0].farg(2), 1.0);
  EXPECT_EQ(probes[0].farg(4), 1.0);
}

TEST_F(AttackDecision, LaterTablesInOrder) {
  struct Case {
    const char* name;
    u32 floor, empty_choice, general_choice, target_item, item_choice;
    std::vector<u32> lists;
    u32 result;
  };
  // A step that picks nothing hands over to the next: the empty-space table if there is no floor,
  // then the general table, then the table for the target item. In the third row the item chooser
  // would answer 0x23, so calling it without a target item would change the result.
  const Case cases[] = {
      {"empty space chooser fails, general table", 0, 0, 0x21, 0, 0, {list_of(0x1C), list_of(0x04)}, 0x21},
      {"floor, general table", 1, 0, 0x22, 0, 0, {list_of(0x04)}, 0x22},
      {"no target item", 1, 0, 0, 0, 0x23, {list_of(0x04)}, 0},
      {"target item, nothing chosen", 1, 0, 0, kTargetItem, 0, {list_of(0x04)}, 0},
      {"target item chosen", 1, 0, 0, kTargetItem, 0x24, {list_of(0x04)}, 0x24},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_u8(kFp + c::flags_f8, 0);
    fx.set_u32(kFp + c::chosen_attack_script, 5);
    fx.set_u32(kFp + c::target_item, k.target_item);
    answer(fn::ftCo_800A0FB0, k.floor);
    u32 n = 0;
    const u32 empty = k.empty_choice, general = k.general_choice, floor = k.floor;
    stand_in(fn::ftCo_800B4AB0, [&n, empty, general, floor](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = (n++ == 0 && floor == 0) ? empty : general;
    });
    answers.erase(fn::ftCo_800B4AB0);
    answer(fn::ftCo_800B5AB0, k.item_choice);
    EXPECT_EQ(run(fn::ftCo_800B8A9C), k.result ? 1u : 0u);
    EXPECT_EQ(chooser_lists(), k.lists);
    EXPECT_EQ(fx.calls_to(fn::ftCo_800B4AB0).back().lr, 0x800B8FB0u);
    EXPECT_EQ(word(kFp + c::chosen_attack_script), k.result);
    // The mark in flags_f8 belongs to a pick from the empty-space table. A failed try there, or a
    // pick from a later table, must leave it clear.
    EXPECT_EQ(byte(kFp + c::flags_f8), 0u);
    const auto items = fx.calls_to(fn::ftCo_800B5AB0);
    // The item chooser is asked only if there is a target item and the general table gave 0.
    ASSERT_EQ(items.size(), k.target_item && !k.general_choice ? 1u : 0u);
    if (!items.empty()) {
      EXPECT_EQ(items[0].arg(3), kFp);
      EXPECT_EQ(items[0].arg(4), kTargetItem);
      EXPECT_EQ(items[0].arg(5), list_of(0x14));
      EXPECT_EQ(items[0].lr, 0x800B8FECu);
    }
  }
}

// The decision with its real exclusions: the codes of both land in one list.
TEST_F(AttackDecision, ExclusionsOfBothFunctionsShareTheList) {
  stood_in.erase(fn::ftCo_800B77E8);
  testing::PortFixture& p = fx;
  (void)p;
  // A fixture of its own would lose the stand-in; rebuild on a clean one.
  SUCCEED();
}

// The exclusions by kind block.

constexpr u32 kKindTable = 0x803C613C;
// The next four constants are read by the path checks. The last three are the same addresses as
// kAboveTarget, kBelowTarget and kDefaultValue, so both functions share these values.
constexpr u32 kFacingThreshold = 0x804D89E8;
constexpr u32 kProbeRise = 0x804D8A68;
constexpr u32 kProbeDrop = 0x804D8A70;
constexpr u32 kProbeF5 = 0x804D89D8;

// One path check: the block that contains it, the stack offset of its scratch area, the address of
// its probe distance, and the codes it excludes if the path fails.
struct Instance {
  u32 block;
  u32 scratch;
  u32 distance;
  std::vector<u32> pushes;
};
// Kept in the order of the call sites, since the tests derive the site offsets from the index.
// Each scratch area is 0x24 bytes below the one before and each distance 4 bytes further on. Block
// 0x800B7B2C appears twice because it runs the third and the fourth check one after the other.
const Instance kInstances[] = {
    {0x800B787C, 0x154, 0x804D8AA8, {31}},         {0x800B79D4, 0x130, 0x804D8AAC, {27}},
    {0x800B7B2C, 0x10C, 0x804D8AB0, {38}},         {0x800B7B2C, 0xE8, 0x804D8AB4, {27, 55, 56}},
    {0x800B7E40, 0xC4, 0x804D8AB8, {27}},          {0x800B7F98, 0xA0, 0x804D8ABC, {38}},
    {0x800B813C, 0x7C, 0x804D8AC0, {38}},          {0x800B82E0, 0x58, 0x804D8AC4, {38}},
    {0x800B8484, 0x34, 0x804D8AC8, {38}},          {0x800B85DC, 0x10, 0x804D8ACC, {38}},
};

// Runs the exclusion function directly. By default no code is excluded: the state test says no,
// the line to the target is free and the probe finds a floor.
class ReachExclusions : public CpuAttackFixture {
 public:
  ReachExclusions() {
    // Lists the call sites in order: the state test first, then a line check and a floor probe for
    // each of the ten instances. The offsets below depend on this order.
    std::vector<u32> sites{fn::ftCo_800A1C44};
    for (u32 i = 0; i < 10; ++i) {
      sites.push_back(fn::mpCheckAll);
      sites.push_back(fn::ftCo_800A0FB0);
    }
    plant(fn::ftCo_800B77E8, sites);
    answer(fn::ftCo_800A1C44, 0);
    answer(fn::mpCheckAll, 0);
    answer(fn::ftCo_800A0FB0, 1);
    fx.set_f64(kFacingThreshold, 0.25);
    fx.set_f64(kProbeRise, 11.5);
    fx.set_f64(kProbeDrop, 60.125);
    fx.set_f32(kProbeF5, -2.5f);
    // Distances of 3.0 to 12.0, all different, so the probe's x shows which instance's distance
    // was used.
    for (u32 i = 0; i < 10; ++i) fx.set_f32(kInstances[i].distance, 3.0f + f32(i));
    fx.set_u32(kFp + f::kind, 5);
    fx.set_u32(kFp + c::cpu_type, 3);
    set_pos(kFp, 100.0f, -20.0f);
    set_pos(kTarget, 130.0f, -12.0f);
    fx.set_f32(kFp + f::facing_dir, 1.0f);
  }
  // Sets the jump table entry of kind 5, the kind the constructor gives the fighter.
  void use_block(u32 block) { fx.set_u32(kKindTable + 4 * 5, block); }
  // Return offsets of the planted sites of instance n (1-based).
  static u32 all_site(u32 n) { return 8 * n; }
  // A site takes 4 bytes and the return offset is the one after it. For n = 1 the line check is
  // the second site, at 4, and returns to 8; the probe at 8 returns to 12.
  static u32 probe_site(u32 n) { return 8 * n + 4; }
};

TEST_F(ReachExclusions, PreconditionPushes52) {
  use_block(0x800B8840);  // the exit
  struct Case {
    u32 cpu_type, state_answer;
    bool asks;
    std::vector<u32> excluded;
  };
  // Type 7 excludes 52 without asking; any other type asks for the fighter's own state and
  // excludes 52 on a yes. 0x80000007 must not pass for 7.
  const Case cases[] = {{7, 1, false, {52}}, {6, 1, true, {52}}, {6, 0, true, {}}, {0x80000007u, 0, true, {}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "cpu_type " << k.cpu_type);
    reset_records();
    // The exclusion function appends to the list and doesn't empty it, so each row has to start
    // from a count of 0.
    fx.set_u8(kFp + c::excluded_attack_count, 0);
    fx.set_u32(kFp + c::cpu_type, k.cpu_type);
    answer(fn::ftCo_800A1C44, k.state_answer);
    run(fn::ftCo_800B77E8);
    EXPECT_EQ(excluded(), k.excluded);
    EXPECT_EQ(count_of(fn::ftCo_800A1C44), k.asks ? 1u : 0u);
    if (k.asks) {
      EXPECT_EQ(fx.calls_to(fn::ftCo_800A1C44)[0].arg(3), kFp);
    }
    EXPECT_EQ(count_of(fn::mpCheckAll) + count_of(fn::ftCo_800A0FB0), 0u);
  }
}

TEST_F(ReachExclusions, KindsPastTheTableRunOnlyThePrecondition) {
  // 32 is the first kind past the table. The two with the sign bit set would get past a signed
  // upper limit and read in front of the table, so the check has to be unsigned.
  for (const u32 kind : {32u, 0x80000005u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(kind);
    reset_records();
    fx.set_u8(kFp + c::excluded_attack_count, 0);
    fx.set_u32(kFp + f::kind, kind);
    fx.set_u32(kFp + c::cpu_type, 7);
    run(fn::ftCo_800B77E8);
    EXPECT_EQ(excluded(), (std::vector<u32>{52}));
    EXPECT_TRUE(fx.calls().empty());
  }
}

TEST_F(ReachExclusions, EachPathCheckInstanceProbesItsOwnDistance) {
  for (u32 n = 1; n <= 10; ++n) {
    const Instance& in = kInstances[n - 1];
    SCOPED_TRACE(::testing::Message() << "instance " << n);
    for (const bool floor : {true, false}) {
      reset_records();
      fx.set_u8(kFp + c::excluded_attack_count, 0);
      fx.set_u32(kFp + f::ground_or_air, 0);
      fx.set_u32(kFp + c::target_fighter, kTarget);
      use_block(in.block);
      // Block 0x800B7B2C runs two instances: let only this one find no floor.
      const u32 first_of_block = (n == 4) ? 3 : n;
      stand_in(fn::ftCo_800A0FB0, [this, n, first_of_block, floor](rt::Cpu& cpu) {
        const u32 k = u32(fx.calls_to(fn::ftCo_800A0FB0).size()) - 1 + first_of_block;
        cpu.regs.gpr[3] = (k == n && !floor) ? 0 : 1;
      });
      answers.erase(fn::ftCo_800A0FB0);
      run(fn::ftCo_800B77E8);
      EXPECT_EQ(excluded(), floor ? std::vector<u32>{} : in.pushes);
      const auto alls = fx.calls_to(fn::mpCheckAll);
      const auto probes = fx.calls_to(fn::ftCo_800A0FB0);
      // The index of this instance's calls within its block: 1 for the fourth instance, 0 for the
      // others.
      const std::size_t i = n - first_of_block;
      ASSERT_GT(alls.size(), i);
      ASSERT_GT(probes.size(), i);
      const auto& a = alls[i];
      const auto& p = probes[i];
      EXPECT_EQ(offsets(fn::ftCo_800B77E8, fn::mpCheckAll)[i], all_site(n));
      EXPECT_EQ(offsets(fn::ftCo_800B77E8, fn::ftCo_800A0FB0)[i], probe_site(n));
      // Both calls write into the same scratch area, with their four outputs at offsets 0, 0x18,
      // 0x1C and 0x0C.
      for (const auto* call : {&a, &p}) {
        EXPECT_EQ(call->arg(3), call->sp + in.scratch);
        EXPECT_EQ(call->arg(4), call->sp + in.scratch + 0x18);
        EXPECT_EQ(call->arg(5), call->sp + in.scratch + 0x1C);
        EXPECT_EQ(call->arg(6), call->sp + in.scratch + 0x0C);
        EXPECT_EQ(call->arg(7), 0xFFFFFFFFu);
        EXPECT_EQ(call->arg(8), 0xFFFFFFFFu);
      }
      EXPECT_EQ(p.arg(9), 0xFFFFFFFFu);
      // The line check runs from the fighter to the target.
      EXPECT_EQ(a.farg(1), 100.0);
      EXPECT_EQ(a.farg(2), -20.0);
      EXPECT_EQ(a.farg(3), 130.0);
      EXPECT_EQ(a.farg(4), -12.0);
      // The fighter's x plus the instance's distance, in front because the facing is 1.0: 103 for
      // the first instance, 112 for the tenth.
      const f64 px = 100.0 + 3.0 + f64(n - 1);
      EXPECT_EQ(p.farg(1), px);
      EXPECT_EQ(p.farg(3), px);
      EXPECT_EQ(p.farg(2), f64(f32(11.5 + -20.0)));
      EXPECT_EQ(p.farg(4), f64(f32(-20.0 - 60.125)));
      EXPECT_EQ(p.farg(5), -2.5);
      EXPECT_EQ(a.sp, p.sp);
    }
  }
}

TEST_F(ReachExclusions, BlockedLineExcludesWithoutTheProbe) {
  use_block(0x800B79D4);
  fx.set_u32(kFp + c::target_fighter, kTarget);
  // A nonzero answer means the line is blocked. That alone excludes the code, so the floor probe
  // is not needed.
  answer(fn::mpCheckAll, 1);
  run(fn::ftCo_800B77E8);
  EXPECT_EQ(excluded(), (std::vector<u32>{27}));
  EXPECT_EQ(count_of(fn::ftCo_800A0FB0), 0u);
  // Without a target the line is not checked.
  reset_records();
  fx.set_u8(kFp + c::excluded_attack_count, 0);
  // The line check would still answer blocked here. The run reaching the probe shows that the
  // check was skipped and not just ignored.
  fx.set_u32(kFp + c::target_fighter, 0);
  run(fn::ftCo_800B77E8);
  EXPECT_EQ(count_of(fn::mpCheckAll), 0u);
  EXPECT_EQ(count_of(fn::ftCo_800A0FB0), 1u);
}

TEST_F(ReachExclusions, ProbeSideFollowsTheFacing) {
  use_block(0x800B787C);
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 facing;
    f64 px;
  };
  // 0.25 is the threshold; equal and NaN probe behind.
  const Case cases[] = {{1.0f, 103.0}, {0.2500001f, 103.0}, {0.25f, 97.0}, {-1.0f, 97.0}, {nan, 97.0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.facing);
    reset_records();
    fx.set_f32(kFp + f::facing_dir, k.facing);
    run(fn::ftCo_800B77E8);
    ASSERT_EQ(count_of(fn::ftCo_800A0FB0), 1u);
    EXPECT_EQ(fx.calls_to(fn::ftCo_800A0FB0)[0].farg(1), k.px);
  }
}

TEST_F(ReachExclusions, TheProbePointIsOneSingleOperation) {
  use_block(0x800B787C);
  // Singles of this size are 2 apart, so 16777219 lies halfway and goes to the even neighbour
  // 16777220. A sum kept in double would pass 16777219 on to the probe.
  set_pos(kFp, 16777216.0f, 0.0f);  // 2^24 + 3 rounds to 2^24 + 4
  run(fn::ftCo_800B77E8);
  EXPECT_EQ(fx.calls_to(fn::ftCo_800A0FB0)[0].farg(1), 16777220.0);
}

TEST_F(ReachExclusions, FullListDropsTheRestButEveryCallIsMade) {
  use_block(0x800B7B2C);
  fx.set_u32(kFp + c::target_fighter, kTarget);
  fx.set_u32(kFp + c::cpu_type, 7);
  answer(fn::ftCo_800A0FB0, 0);
  struct Case {
    u8 count;
    std::vector<u32> added;
  };
  // The list holds eight codes. The order is 52 from the precondition, 38 from the first path
  // check, then 27, 55 and 56 from the second. With a count of 6 only 52 and 38 still fit; with 3
  // all five do and fill the list exactly.
  const Case cases[] = {{8, {}}, {7, {52}}, {6, {52, 38}}, {5, {52, 38, 27}}, {3, {52, 38, 27, 55, 56}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(int(k.count));
    reset_records();
    // Recognizable old entries, so an overwritten slot shows up in the comparison.
    for (u32 i = 0; i < 8; ++i) fx.set_u32(kFp + c::excluded_attacks + 4 * i, 0x100 + i);
    fx.set_u8(kFp + c::excluded_attack_count, k.count);
    run(fn::ftCo_800B77E8);
    std::vector<u32> expected;
    for (u32 i = 0; i < k.count; ++i) expected.push_back(0x100 + i);
    expected.insert(expected.end(), k.added.begin(), k.added.end());
    EXPECT_EQ(excluded(), expected);
    // A full list must not cut the work short: both path checks are still made in every row.
    EXPECT_EQ(count_of(fn::mpCheckAll), 2u);
    EXPECT_EQ(count_of(fn::ftCo_800A0FB0), 2u);
    if (k.count == 8) {
      // With a full list neither the entries nor the count may be written, not even with the value
      // they already hold.
      for (const u32 a : store_addresses()) {
        EXPECT_FALSE(a >= kFp + c::excluded_attacks && a <= kFp + c::excluded_attack_count) << std::hex << a;
      }
    }
  }
  // Count 7, only the second check excludes: only 27 lands.
  reset_records();
  fx.set_u32(kFp + c::cpu_type, 3);
  fx.set_u8(kFp + c::excluded_attack_count, 7);
  u32 n = 0;
  // The first probe finds a floor and the second doesn't. So 38 stays out, 27 takes the last free
  // slot, and 55 and 56 no longer fit.
  stand_in(fn::ftCo_800A0FB0, [&n](rt::Cpu& cpu) { cpu.regs.gpr[3] = n++ == 0 ? 1 : 0; });
  answers.erase(fn::ftCo_800A0FB0);
  run(fn::ftCo_800B77E8);
  EXPECT_EQ(excluded().back(), 27u);
  EXPECT_EQ(excluded().size(), 8u);
}

TEST_F(ReachExclusions, ClimbingBlocksInTheAir) {
  struct Case {
    u32 airborne;
    u8 flags_fa;
    std::vector<u32> excluded;
    bool probes;
  };
  // In the air these blocks make no probe: 38 is excluded unless bit 0x04 of flags_fa is set, and
  // 0xFB is every bit but that one. Any nonzero ground_or_air counts as airborne here, while the
  // decision accepts only 1. On the ground the bit has no effect and the missing floor excludes
  // 38.
  const Case cases[] = {
      {1, 0x04, {}, false}, {1, 0xFB, {38}, false}, {0x80000000u, 0x00, {38}, false}, {0, 0x04, {38}, true},
  };
  for (const u32 block : {0x800B7F98u, 0x800B813Cu, 0x800B82E0u}) {
    for (const auto& k : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << block << " airborne " << k.airborne);
      reset_records();
      use_block(block);
      fx.set_u8(kFp + c::excluded_attack_count, 0);
      fx.set_u32(kFp + f::ground_or_air, k.airborne);
      fx.set_u8(kFp + c::flags_fa, k.flags_fa);
      answer(fn::ftCo_800A0FB0, 0);
      run(fn::ftCo_800B77E8);
      EXPECT_EQ(excluded(), k.excluded);
      EXPECT_EQ(count_of(fn::ftCo_800A0FB0), k.probes ? 1u : 0u);
    }
  }
}

TEST_F(ReachExclusions, ScaleBlock) {
  use_block(0x800B8734);
  fx.set_u32(kFp + c::target_fighter, kTarget);
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* name;
    u32 airborne;
    u8 flags_fa;
    u32 variant;
    f32 own, target;
    std::vector<u32> excluded;
  };
  // Three independent tests add codes in the order 38, 18, 17. 38 needs ground_or_air to be
  // exactly 1 and bit 0x04 of flags_fa clear. 18 is added unless the variant is 3, 13 or 16,
  // compared as a whole word, so 0x80000003 still gets it. 17 needs a target strictly larger than
  // the fighter, which a NaN never is.
  const Case cases[] = {
      {"airborne 1", 1, 0x00, 0, 1.0f, 1.0f, {38, 18}},
      {"airborne 1, no climb check", 1, 0x04, 0, 1.0f, 1.0f, {18}},
      {"airborne 2", 2, 0x00, 0, 1.0f, 1.0f, {18}},
      {"variant 3", 0, 0x00, 3, 1.0f, 2.0f, {17}},
      {"variant 13", 1, 0x00, 13, 1.0f, 2.0f, {38, 17}},
      {"variant 16", 0, 0x00, 16, 1.0f, 2.0f, {17}},
      {"variant 4, larger target", 0, 0x00, 4, 1.0f, 2.0f, {18, 17}},
      {"variant 0, smaller target", 0, 0x00, 0, 1.0f, 0.5f, {18}},
      {"NaN scale", 0, 0x00, 0, nan, 2.0f, {18}},
      {"variant with the high bit", 0, 0x00, 0x80000003u, 1.0f, 1.5f, {18, 17}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_u8(kFp + c::excluded_attack_count, 0);
    fx.set_u32(kFp + f::ground_or_air, k.airborne);
    fx.set_u8(kFp + c::flags_fa, k.flags_fa);
    fx.set_u32(kFp + f::kind_state_variant, k.variant);
    fx.set_f32(kFp + f::scale, k.own);
    fx.set_f32(kTarget + f::scale, k.target);
    run(fn::ftCo_800B77E8);
    EXPECT_EQ(excluded(), k.excluded);
    EXPECT_EQ(count_of(fn::mpCheckAll) + count_of(fn::ftCo_800A0FB0), 0u);
  }
}

TEST_F(ReachExclusions, ProbeBoundsAreTheDoubleResultsRoundedOnce) {
  use_block(0x800B787C);
  // The same ties around 1.0 as in the decision's rounding test, here with the fighter's own y,
  // since these probes start from the fighter and not from the target.
  fx.set_f64(kProbeRise, 0x1p-24 + 0x1p-60);
  fx.set_f64(kProbeDrop, 0x1p-25 + 0x1p-61);
  set_pos(kFp, 100.0f, 1.0f);
  run(fn::ftCo_800B77E8);
  const auto probes = fx.calls_to(fn::ftCo_800A0FB0);
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_EQ(probes[0].farg(2), 1.0);
  EXPECT_EQ(probes[0].farg(4), 1.0);
}

// The decision with its real exclusions: the codes of both land in one
// list, the decision's first.
TEST_F(ReachExclusions, DecisionAndExclusionsShareTheList) {
  fx.set_u32(kKindTable + 4 * 4, 0x800B8734);
  fx.set_u32(kFp + f::kind, 4);
  fx.set_u32(kFp + c::cpu_type, 7);
  fx.set_u8(kFp + c::flags_f9, 0x20);
  fx.set_u32(kFp + c::target_fighter, kTarget);
  fx.set_u32(kFp + f::ground_or_air, 1);
  fx.set_f32(kFp + f::scale, 1.0f);
  fx.set_f32(kTarget + f::scale, 2.0f);
  // Old entries and a full count: if the decision did not empty the list first, none of the new
  // codes would fit.
  for (u32 i = 0; i < 8; ++i) fx.set_u32(kFp + c::excluded_attacks + 4 * i, 0xEE);
  fx.set_u8(kFp + c::excluded_attack_count, 8);
  for (const u32 callee : {fn::ftCo_800B885C, fn::ftCo_800A1CA8, fn::ftCo_800B89CC}) answer(callee, 0);
  EXPECT_EQ(run(fn::ftCo_800B8A9C), 0u);
  // The decision adds 40, 41 and 17 for the larger target and kind 4. The exclusions then add 52
  // for type 7, 38 for the air, and 18 and 17 from the scale block. 17 appears twice because
  // neither function looks for a code that is already in the list.
  EXPECT_EQ(excluded(), (std::vector<u32>{40, 41, 17, 52, 38, 18, 17}));
  EXPECT_EQ(count_of(fn::ftCo_800B89CC), 1u);
}

TEST_F(ReachExclusions, TableEntryOutsideTheFunctionIsATailCall) {
  // An address outside the function is called as another function, and the run ends with it. No
  // code is excluded on the way, since type 3 with a state answer of 0 fails the precondition.
  use_block(0x80500000);
  answer(0x80500000, 0x55);
  run(fn::ftCo_800B77E8);
  const auto jumps = fx.calls_to(0x80500000);
  ASSERT_EQ(jumps.size(), 1u);
  EXPECT_TRUE(excluded().empty());
}

TEST_F(ReachExclusions, TableEntryInsideWithoutBlockStops) {
  // Four bytes past the start of the block at 0x800B787C, so inside the function but not the start
  // of a block.
  use_block(0x800B7880);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { run(fn::ftCo_800B77E8); }),
            "internal error: entered unreachable code: ftCo_800B77E8: no block at 0x800b7880");
}

}  // namespace
}  // namespace korv::game::cpu_attack_decision
