// The two attack-phase steps of the CPU attack unit and the steering of the
// guided object they hand kind 19 to: what each pushes, which callee it
// calls from which site, and what it writes back into the CPU state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "game/tests/cpu_attack_decision_fixture.h"

namespace korv::game::cpu_attack_phase_steps {
namespace {

using namespace cpu_attack_test;  // NOLINT: the fixture's names
namespace f = fighter;
namespace c = fighter_cpu;

// Address of the single-precision chance per level; variant A multiplies it by the fighter's
// level.
constexpr u32 kLevelChance = 0x804D8A38;

class AttackPhaseSteps : public CpuAttackFixture {
 public:
  // Variant A's call sites in the order of its steps.
  void plant_variant_a() {
    // A call site's position in this list fixes the offset the tests check: entry i, counted from
    // 0, is at 4 * (i + 1). The end call ftCo_800A0C8C is entry 0, 12 and 16, hence 0x04, 0x34 and
    // 0x44. Inserting or moving an entry shifts every offset after it, so the expected values must
    // change with it.
    plant(fn::ftCo_800B658C,
          {fn::ftCo_800A0C8C, fn::TUL_Randf, fn::ftCo_800BA2E8, fn::ftCo_800B920C, fn::ftCo_800B92D4,
           fn::ftCo_800B9340, fn::ftCo_800B463C, fn::ftCo_800B46B8, fn::ftCo_800B463C, fn::ftCo_800B46B8,
           fn::ftCo_800B9504, fn::ftCo_800B630C, fn::ftCo_800A0C8C, fn::ftCo_800A2C08, fn::ftCo_800A0098,
           fn::ftCo_800B8A9C, fn::ftCo_800A0C8C, fn::ftCo_800B63D8, fn::ftCo_800B4880});
  }
  // Variant B's call sites in the order of its steps.
  void plant_variant_b() {
    // The offsets follow the same rule as for variant A. The end call has four sites, 0x04, 0x24,
    // 0x30 and 0x38, which is how the tests tell the ways out of this step apart.
    plant(fn::ftCo_800B9020,
          {fn::ftCo_800A0C8C, fn::ftCo_800B920C, fn::ftCo_800B92D4, fn::ftCo_800B9340, fn::ftCo_800B9504,
           fn::ftCo_800B630C, fn::ftCo_800B46B8, fn::ftCo_800B46B8, fn::ftCo_800A0C8C, fn::ftCo_800B4880,
           fn::ftCo_800B9CBC, fn::ftCo_800A0C8C, fn::ftCo_800B4880, fn::ftCo_800A0C8C});
  }
  // Sets up the plain path: a target is present, nothing stops the step, and the facing check
  // answers 1 while the choosers answer 0. Mode 2 differs from the resume mode 0x86, so a phase
  // that ends is visible. Tests that want other answers must set them after this call, or it
  // overwrites them.
  void with_target() {
    fx.set_u32(kFp + c::target_fighter, kTarget);
    fx.set_u32(kFp + c::resume_mode, 0x86);
    fx.set_u32(kFp + c::mode, 2);
    for (const u32 callee : {fn::ftCo_800B630C, fn::ftCo_800A2C08, fn::ftCo_800B8A9C, fn::ftCo_800BA2E8,
                             fn::ftCo_800B9CBC})
      answer(callee, 0);
    // This has to follow the loop, which has just set the same callee to 0.
    answer(fn::ftCo_800A2C08, 1);
  }
  // The end of an attack phase: no target, resume mode, one end byte.
  void expect_phase_end(u32 caller, u32 end_site_offset) {
    EXPECT_EQ(word(kFp + c::target_fighter), 0u);
    EXPECT_EQ(word(kFp + c::mode), 0x86u);
    EXPECT_EQ(offsets(caller, fn::ftCo_800A0C8C), (std::vector<u32>{end_site_offset}));
    const auto stores = store_addresses();
    const auto target_store = std::find(stores.begin(), stores.end(), kFp + c::target_fighter);
    const auto mode_store = std::find(stores.begin(), stores.end(), kFp + c::mode);
    ASSERT_NE(target_store, stores.end());
    ASSERT_NE(mode_store, stores.end());
    EXPECT_LT(target_store - stores.begin(), mode_store - stores.begin());
  }
};

// Variant A.

TEST_F(AttackPhaseSteps, VariantAWithoutTargetOnlyEndsThePhase) {
  plant_variant_a();
  fx.set_u32(kFp + c::resume_mode, 0x86);
  fx.set_u32(kFp + c::chosen_attack_script, 9);
  // Bit 0x02 is the hand-over chance and the script word is a pending attack. Both are set to show
  // that the missing target is noticed before either is looked at.
  fx.set_u8(kFp + c::flags_f8, 0x02);
  run(fn::ftCo_800B658C);
  expect_phase_end(fn::ftCo_800B658C, 0x04);
  EXPECT_EQ(callees(), (std::vector<u32>{fn::ftCo_800A0C8C}));
  EXPECT_EQ(word(kFp + c::chosen_attack_script), 9u);
  // The target word is stored although it already holds 0.
  const auto stores = store_addresses();
  EXPECT_EQ(std::count(stores.begin(), stores.end(), kFp + c::target_fighter), 1);
}

// One row of the hand-over test. hands_over says that ftCo_800BA2E8 is called, not that it
// accepts; when it declines, both hands_over and goes_on are true.
struct ChanceCase {
  const char* name;
  u32 airborne;
  i32 level;
  f64 draw;
  u32 hand_over;  // ftCo_800BA2E8's answer
  bool draws;
  bool hands_over;
  bool goes_on;  // reaches the stop test
};

TEST_F(AttackPhaseSteps, VariantAHandsTheFrameOverByLevelChance) {
  plant_variant_a();
  fx.set_f32(kLevelChance, 0.1f);
  // The hand-over needs a draw strictly below level * 0.1. At level 3 that is about 0.3, so 0.29
  // passes and 0.31 does not. The row at the chance rebuilds the product rounded to single,
  // because a draw equal to it must fail. Level 0 gives 0, which a draw of 0 is not below, and
  // level -2 gives -0.2, which -0.3 is below. NaN compares false. In the air no number is drawn,
  // though level 9 with a draw of 0 would pass.
  const ChanceCase cases[] = {
      {"level 0 never passes", 0, 0, 0.0, 1, true, false, true},
      {"below the chance", 0, 3, 0.29, 1, true, true, false},
      {"the hand-over declines", 0, 3, 0.29, 0, true, true, true},
      {"at the chance", 0, 3, f64(f32(f64(0.1f) * 3.0)), 1, true, false, true},
      {"above the chance", 0, 3, 0.31, 1, true, false, true},
      {"NaN draw", 0, 7, std::numeric_limits<f64>::quiet_NaN(), 1, true, false, true},
      {"negative level", 0, -2, -0.3, 1, true, true, false},
      {"in the air", 1, 9, 0.0, 1, false, false, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    with_target();
    // 0xA2 is the chance bit 0x02 plus two neighbours that must survive. The bit is cleared when
    // the draw passes, even if the callee then declines, and stays set when the draw fails.
    fx.set_u8(kFp + c::flags_f8, 0xA2);
    fx.set_u32(kFp + f::ground_or_air, k.airborne);
    fx.set_u32(kFp + c::level, u32(k.level));
    answer_float(fn::TUL_Randf, k.draw);
    answer(fn::ftCo_800BA2E8, k.hand_over);
    run(fn::ftCo_800B658C);
    EXPECT_EQ(count_of(fn::TUL_Randf), k.draws ? 1u : 0u);
    const auto hand_overs = fx.calls_to(fn::ftCo_800BA2E8);
    ASSERT_EQ(hand_overs.size(), k.hands_over ? 1u : 0u);
    if (k.hands_over) {
      EXPECT_EQ(hand_overs[0].arg(3), kFp);
      EXPECT_EQ(hand_overs[0].arg(4), kTarget);
      EXPECT_EQ(byte(kFp + c::flags_f8), 0xA0u);  // the one chance is used up
    } else {
      EXPECT_EQ(byte(kFp + c::flags_f8), 0xA2u);
    }
    // ftCo_800B630C is the stop test. An accepted hand-over ends the step before it is reached.
    EXPECT_EQ(count_of(fn::ftCo_800B630C), k.goes_on ? 1u : 0u);
  }
}

// The signed level becomes a floating-point number in the usual PowerPC way: its sign bit is
// flipped, the result is stored as the low word under a high word of 0x43300000, and a constant is
// subtracted. For 0x80000005 the double holds 2^52 + 5, and taking away 2^52 + 2^31 leaves
// -2147483643.
TEST_F(AttackPhaseSteps, VariantAConvertsTheLevelThroughTheFrameTemporary) {
  plant_variant_a();
  with_target();
  fx.set_f32(kLevelChance, 0.1f);
  fx.set_u8(kFp + c::flags_f8, 0x02);
  fx.set_u32(kFp + c::level, 0x80000005u);  // the sign bit shows a dropped XOR
  answer_float(fn::TUL_Randf, 0.5);
  run(fn::ftCo_800B658C);
  const auto draws = fx.calls_to(fn::TUL_Randf);
  ASSERT_EQ(draws.size(), 1u);
  // The stack pointer recorded at the draw locates the step's frame, so the temporary can be read
  // after the run by its offsets.
  const u32 frame = draws[0].sp;
  EXPECT_EQ(word(frame + 0x10), 0x43300000u);
  EXPECT_EQ(word(frame + 0x14), 0x00000005u);
  // p = 0.1 * -2147483643 is far below any draw: no hand-over.
  EXPECT_EQ(count_of(fn::ftCo_800BA2E8), 0u);
  // The low word goes first, then the high word.
  std::vector<u32> temp_stores;
  for (const u32 a : store_addresses())
    if (a == frame + 0x10 || a == frame + 0x14) temp_stores.push_back(a - frame);
  EXPECT_EQ(temp_stores, (std::vector<u32>{0x14, 0x10}));
}

// The handler field is a callee address in the hand-over tests, while the R tap test uses it only
// as a yes or no.
struct KindCase {
  u32 kind;
  u32 state;
  u32 handler;  // 0: none, goes on to the stop test
};

TEST_F(AttackPhaseSteps, VariantAHandsKindStatesToTheirHandlers) {
  plant_variant_a();
  // Each range is tried at both ends and one state outside them: kind 8 at 348 to 351 and 358 to
  // 366, kind 14 at 356 to 359, kind 19 at 344 to 348. Kind and state must match together, so
  // state 348 does nothing for kind 14 or 3. Kind 0x80000008 fails if only part of the word is
  // compared.
  const KindCase cases[] = {
      {8, 347, 0},   {8, 348, fn::ftCo_800B920C}, {8, 351, fn::ftCo_800B920C}, {8, 352, 0},
      {8, 357, 0},   {8, 358, fn::ftCo_800B92D4}, {8, 366, fn::ftCo_800B92D4}, {8, 367, 0},
      {14, 355, 0},  {14, 356, fn::ftCo_800B9340}, {14, 359, fn::ftCo_800B9340}, {14, 360, 0},
      {19, 343, 0},  {19, 344, fn::ftCo_800B9504}, {19, 348, fn::ftCo_800B9504}, {19, 349, 0},
      {14, 348, 0},  {19, 358, 0},                 {3, 348, 0},                  {0x80000008u, 348, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << k.kind << " state " << k.state);
    reset_records();
    with_target();
    fx.set_u32(kFp + f::kind, k.kind);
    fx.set_u32(kFp + f::motion_state_id, k.state);
    run(fn::ftCo_800B658C);
    if (k.handler) {
      // A handler takes over the whole step, so neither the stop test nor a push follows it.
      EXPECT_EQ(callees(), (std::vector<u32>{k.handler}));
      EXPECT_EQ(fx.calls_to(k.handler)[0].arg(3), kFp);
    } else {
      EXPECT_EQ(count_of(fn::ftCo_800B630C), 1u);
    }
    EXPECT_TRUE(pushed.empty());
  }
}

TEST_F(AttackPhaseSteps, VariantAPushesTheRTapForTwoKindStatesAndGoesOn) {
  plant_variant_a();
  // Here the third field is 1 when the tap is expected. The rows with the kinds swapped show that
  // each state counts only for its own kind.
  const KindCase cases[] = {{13, 344, 1}, {3, 370, 1}, {13, 370, 0}, {3, 344, 0}, {13, 345, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << k.kind << " state " << k.state);
    reset_records();
    with_target();
    fx.set_u32(kFp + f::kind, k.kind);
    fx.set_u32(kFp + f::motion_state_id, k.state);
    // A pending attack gives the step a fixed way out after the tap, so the callee list is the
    // same for all rows.
    fx.set_u32(kFp + c::chosen_attack_script, 0x2A);
    run(fn::ftCo_800B658C);
    // The pending attack follows the pushes in the same call.
    EXPECT_EQ(callees(), (std::vector<u32>{fn::ftCo_800B630C, fn::ftCo_800B63D8, fn::ftCo_800B4880}));
    if (k.handler) {
      // The single bytes come from ftCo_800B463C and the pairs from ftCo_800B46B8. The two sites
      // of each alternate, 0x1C, 0x20, 0x24, 0x28, which yields 09, then 8E 01, then 0A, then 8E
      // 05.
      EXPECT_EQ(pushed, (std::vector<u32>{0x09, 0x8E, 0x01, 0x0A, 0x8E, 0x05}));
      EXPECT_EQ(offsets(fn::ftCo_800B658C, fn::ftCo_800B463C), (std::vector<u32>{0x1C, 0x24}));
      EXPECT_EQ(offsets(fn::ftCo_800B658C, fn::ftCo_800B46B8), (std::vector<u32>{0x20, 0x28}));
      for (const auto& call : fx.calls()) {
        if (call.target == fn::ftCo_800B463C || call.target == fn::ftCo_800B46B8) {
          EXPECT_EQ(call.arg(3), kFp);
        }
      }
    } else {
      EXPECT_TRUE(pushed.empty());
    }
  }
}

// A stop is not a phase end: the pending attack is cleared and the end call is made from its
// second site, but target and mode keep their values. The stop answer counts as a whole word, so
// 0x80000000 stops as well as 1.
TEST_F(AttackPhaseSteps, VariantAStopDropsThePendingAttack) {
  plant_variant_a();
  for (const u32 stop : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(stop);
    reset_records();
    with_target();
    answer(fn::ftCo_800B630C, stop);
    fx.set_u32(kFp + c::chosen_attack_script, 0x2A);
    run(fn::ftCo_800B658C);
    EXPECT_EQ(callees(), (std::vector<u32>{fn::ftCo_800B630C, fn::ftCo_800A0C8C}));
    EXPECT_EQ(offsets(fn::ftCo_800B658C, fn::ftCo_800A0C8C), (std::vector<u32>{0x34}));
    EXPECT_EQ(word(kFp + c::chosen_attack_script), 0u);
    EXPECT_EQ(word(kFp + c::target_fighter), kTarget);
    EXPECT_EQ(word(kFp + c::mode), 2u);
  }
}

TEST_F(AttackPhaseSteps, VariantAQueuesThePendingAttackAfterItsWait) {
  plant_variant_a();
  with_target();
  // The high bit shows that the script number reaches the queueing call as a full word. The word
  // in the CPU state is cleared so that the same attack is not queued again by the next step.
  fx.set_u32(kFp + c::chosen_attack_script, 0x8000002Au);
  run(fn::ftCo_800B658C);
  EXPECT_EQ(callees(), (std::vector<u32>{fn::ftCo_800B630C, fn::ftCo_800B63D8, fn::ftCo_800B4880}));
  EXPECT_EQ(fx.calls_to(fn::ftCo_800B4880)[0].arg(4), 0x8000002Au);
  EXPECT_EQ(fx.calls_to(fn::ftCo_800B63D8)[0].arg(3), kFp);
  EXPECT_EQ(word(kFp + c::chosen_attack_script), 0u);
}

TEST_F(AttackPhaseSteps, VariantATurnsAroundOnTheGroundWhenTheTargetIsBehind) {
  plant_variant_a();
  with_target();
  // An answer of 0 from the facing check means the target is behind. The turn then replaces the
  // choice of an attack for this step, so the chooser is not called.
  answer(fn::ftCo_800A2C08, 0);
  run(fn::ftCo_800B658C);
  EXPECT_EQ(callees(), (std::vector<u32>{fn::ftCo_800B630C, fn::ftCo_800A2C08, fn::ftCo_800A0098}));
  EXPECT_EQ(fx.calls_to(fn::ftCo_800A0098)[0].arg(3), kFp);
  // In the air the facing check is not made.
  reset_records();
  // with_target is not called again, so this half depends on the target word surviving
  // reset_records. In the air the step goes straight from the stop test to the chooser.
  fx.set_u32(kFp + f::ground_or_air, 1);
  run(fn::ftCo_800B658C);
  EXPECT_EQ(count_of(fn::ftCo_800A2C08), 0u);
  EXPECT_EQ(count_of(fn::ftCo_800B8A9C), 1u);
}

TEST_F(AttackPhaseSteps, VariantAChooserFailureEndsThePhase) {
  plant_variant_a();
  with_target();
  // with_target leaves the chooser's answer at 0, so the step finds no attack and gives up the
  // target through its third end site.
  run(fn::ftCo_800B658C);
  EXPECT_EQ(callees(),
            (std::vector<u32>{fn::ftCo_800B630C, fn::ftCo_800A2C08, fn::ftCo_800B8A9C, fn::ftCo_800A0C8C}));
  expect_phase_end(fn::ftCo_800B658C, 0x44);
}

TEST_F(AttackPhaseSteps, VariantAQueuesTheChosenAttack) {
  plant_variant_a();
  with_target();
  answer(fn::ftCo_800B8A9C, 1);
  // The chooser reports success in r3 but delivers the script through the CPU state, so the step
  // has to read the word after the call. It then takes the same wait and queue path as a pending
  // attack, and the target stays.
  stand_in(fn::ftCo_800B8A9C, [](rt::Cpu& cpu) { rt::write32(cpu, kFp + c::chosen_attack_script, 23); });
  run(fn::ftCo_800B658C);
  EXPECT_EQ(callees(), (std::vector<u32>{fn::ftCo_800B630C, fn::ftCo_800A2C08, fn::ftCo_800B8A9C,
                                         fn::ftCo_800B63D8, fn::ftCo_800B4880}));
  EXPECT_EQ(fx.calls_to(fn::ftCo_800B4880)[0].arg(4), 23u);
  EXPECT_EQ(word(kFp + c::chosen_attack_script), 0u);
  EXPECT_EQ(word(kFp + c::target_fighter), kTarget);
}

// Variant B.

TEST_F(AttackPhaseSteps, VariantBWithoutTargetOnlyEndsThePhase) {
  plant_variant_b();
  fx.set_u32(kFp + c::resume_mode, 0x86);
  fx.set_u32(kFp + c::chosen_attack_script, 9);
  // The count and the pending script are set to values that would show a change; without a target
  // the step must leave both alone.
  fx.set_u32(kFp + c::attack_count, 4);
  run(fn::ftCo_800B9020);
  expect_phase_end(fn::ftCo_800B9020, 0x04);
  EXPECT_EQ(callees(), (std::vector<u32>{fn::ftCo_800A0C8C}));
  EXPECT_EQ(word(kFp + c::chosen_attack_script), 9u);
  EXPECT_EQ(word(kFp + c::attack_count), 4u);
}

TEST_F(AttackPhaseSteps, VariantBCountsTheKindHandlersButNotKind19) {
  plant_variant_b();
  // Variant B uses the same handler ranges as variant A. The rows for kind 13 at 344 and kind 3 at
  // 370, which make variant A push the R tap, push nothing here.
  const KindCase cases[] = {
      {8, 348, fn::ftCo_800B920C},  {8, 351, fn::ftCo_800B920C}, {8, 358, fn::ftCo_800B92D4},
      {8, 366, fn::ftCo_800B92D4},  {14, 356, fn::ftCo_800B9340}, {14, 359, fn::ftCo_800B9340},
      {19, 344, fn::ftCo_800B9504}, {19, 348, fn::ftCo_800B9504}, {8, 352, 0},
      {8, 357, 0},                  {19, 349, 0},                 {13, 344, 0},
      {3, 370, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << k.kind << " state " << k.state);
    reset_records();
    with_target();
    fx.set_u32(kFp + f::kind, k.kind);
    fx.set_u32(kFp + f::motion_state_id, k.state);
    // Starting at the largest value makes a single increment visible as a wrap to 0, so counted
    // handlers leave 0 and uncounted paths leave 0xFFFFFFFF.
    fx.set_u32(kFp + c::attack_count, 0xFFFFFFFFu);
    fx.set_u32(kFp + c::chosen_attack_script, 0x31);
    run(fn::ftCo_800B9020);
    EXPECT_TRUE(pushed.empty());
    if (k.handler) {
      EXPECT_EQ(callees(), (std::vector<u32>{k.handler}));
      // The handlers of kinds 8 and 14 raise the attack count by one; the one for kind 19 does
      // not, although it ends the step in the same way.
      EXPECT_EQ(word(kFp + c::attack_count), k.handler == fn::ftCo_800B9504 ? 0xFFFFFFFFu : 0u);
    } else {
      // The pending attack is queued without a wait and without a count.
      EXPECT_EQ(callees(), (std::vector<u32>{fn::ftCo_800B630C, fn::ftCo_800B4880}));
      EXPECT_EQ(offsets(fn::ftCo_800B9020, fn::ftCo_800B4880), (std::vector<u32>{0x28}));
      EXPECT_EQ(fx.calls_to(fn::ftCo_800B4880)[0].arg(4), 0x31u);
      EXPECT_EQ(word(kFp + c::chosen_attack_script), 0u);
      EXPECT_EQ(word(kFp + c::attack_count), 0xFFFFFFFFu);
    }
  }
}

TEST_F(AttackPhaseSteps, VariantBStopCentresTheStickAndDropsThePendingAttack) {
  plant_variant_b();
  // Any nonzero stop answer stops.
  for (const u32 stop : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(stop);
    reset_records();
    with_target();
    answer(fn::ftCo_800B630C, stop);
    fx.set_u32(kFp + c::chosen_attack_script, 0x31);
    fx.set_u32(kFp + c::attack_count, 4);
    run(fn::ftCo_800B9020);
    // Two pairs bring both stick axes to 0 before the end call; variant A's stop pushes nothing.
    // The attack count stays as it was, since the dropped attack was not made.
    EXPECT_EQ(pushed, (std::vector<u32>{0x80, 0x00, 0x81, 0x00}));
    EXPECT_EQ(offsets(fn::ftCo_800B9020, fn::ftCo_800B46B8), (std::vector<u32>{0x1C, 0x20}));
    EXPECT_EQ(offsets(fn::ftCo_800B9020, fn::ftCo_800A0C8C), (std::vector<u32>{0x24}));
    EXPECT_EQ(callees(), (std::vector<u32>{fn::ftCo_800B630C, fn::ftCo_800A0C8C}));
    EXPECT_EQ(word(kFp + c::chosen_attack_script), 0u);
    EXPECT_EQ(word(kFp + c::attack_count), 4u);
    EXPECT_EQ(word(kFp + c::target_fighter), kTarget);
  }
}

// The answer and the script are separate fields because the chooser can report success and still
// leave no script, and the step has to cope with that.
struct ChooserCase {
  const char* name;
  u32 chooser;       // ftCo_800B9CBC's answer
  u32 script;        // what it leaves in chosen_attack_script
  bool queues;
};

TEST_F(AttackPhaseSteps, VariantBChooserResults) {
  plant_variant_b();
  // The step checks the answer first and then the script word. An answer of 0 ends the phase from
  // site 0x30; a nonzero answer with script 0 ends it from 0x38. Only when both are nonzero is the
  // attack queued.
  const ChooserCase cases[] = {
      {"nothing chosen", 0, 0, false},
      {"chosen with a script", 1, 0x80000011u, true},
      {"chosen without a script", 0x100, 0, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    with_target();
    fx.set_u32(kFp + c::attack_count, 0x7FFFFFFFu);
    answer(fn::ftCo_800B9CBC, k.chooser);
    // A copy lets the lambda capture the script by value, so it does not refer to the loop
    // variable.
    const u32 script = k.script;
    stand_in(fn::ftCo_800B9CBC, [script](rt::Cpu& cpu) { rt::write32(cpu, kFp + c::chosen_attack_script, script); });
    run(fn::ftCo_800B9020);
    EXPECT_EQ(fx.calls_to(fn::ftCo_800B9CBC)[0].arg(3), kFp);
    if (k.queues) {
      EXPECT_EQ(callees(), (std::vector<u32>{fn::ftCo_800B630C, fn::ftCo_800B9CBC, fn::ftCo_800B4880}));
      EXPECT_EQ(offsets(fn::ftCo_800B9020, fn::ftCo_800B4880), (std::vector<u32>{0x34}));
      EXPECT_EQ(fx.calls_to(fn::ftCo_800B4880)[0].arg(4), k.script);
      EXPECT_EQ(word(kFp + c::chosen_attack_script), 0u);
      // The count goes up only for a freshly chosen attack that is queued. 0x7FFFFFFF becomes
      // 0x80000000, so the count is not capped at the signed limit.
      EXPECT_EQ(word(kFp + c::attack_count), 0x80000000u);
      EXPECT_EQ(word(kFp + c::target_fighter), kTarget);
    } else {
      expect_phase_end(fn::ftCo_800B9020, k.chooser ? 0x38 : 0x30);
      EXPECT_EQ(word(kFp + c::attack_count), 0x7FFFFFFFu);
      EXPECT_EQ(count_of(fn::ftCo_800B4880), 0u);
    }
    EXPECT_TRUE(pushed.empty());
  }
}

// The guided object of kind 19.

constexpr u32 kObject = 0x80620000;
// The object's word at 0x28 points to this joint, and the object's position is read from the
// joint, starting at 0x38.
constexpr u32 kJoint = 0x80621000;
constexpr u32 kSign = 0x804D89D8;
// The distance bound is a double, unlike the single at kAbove. The same 5 is also added to the
// target's height to get the point the object is compared with.
constexpr u32 kNear = 0x804D8AE8;
constexpr u32 kSignDouble = 0x804D89E8;
constexpr u32 kAbove = 0x804D8A2C;

class GuidedObject : public CpuAttackFixture {
 public:
  GuidedObject() {
    // Entry i is again at 4 * (i + 1). The end call has two sites, 0x04 without an object and 0x10
    // without an opponent; the stop script fills 0x14 to 0x24, and the steering scripts use 0x28
    // to 0x30.
    plant(fn::ftCo_800B9504,
          {fn::ftCo_800A0C8C, fn::assert_fn, fn::ftCo_800A4E8C, fn::ftCo_800A0C8C, fn::ftCo_800B463C,
           fn::ftCo_800B46B8, fn::ftCo_800B46B8, fn::ftCo_800B46B8, fn::ftCo_800B463C, fn::ftCo_800B46B8,
           fn::ftCo_800B46B8, fn::ftCo_800B463C});
    fx.set_u32(kFp + f::x222C, kObject);
    fx.set_u32(kObject + 0x28, kJoint);
    fx.set_f32(kSign, 0.0f);
    fx.set_f64(kNear, 5.0);
    fx.set_f64(kSignDouble, 0.0);
    fx.set_f32(kAbove, 3.0f);
    answer(fn::ftCo_800A4E8C, kTarget);
  }
  // The own height stays at 100 and the object's z at -7.5 in every case. The odd z value makes
  // the third coordinate recognisable where the position is handed to the opponent search.
  void place(f32 own_x, f32 object_x, f32 object_y, f32 target_x, f32 target_y) {
    set_pos(kFp, own_x, 100.0f);
    fx.set_f32(kJoint + 0x38, object_x);
    fx.set_f32(kJoint + 0x3C, object_y);
    fx.set_f32(kJoint + 0x40, -7.5f);
    set_pos(kTarget, target_x, target_y);
  }
};

// The three scripts the step can push. The last two differ only in the middle byte and share one
// site for the end byte.
const std::vector<u32> kStop{0x04, 0x80, 0x00, 0x81, 0x00, 0x8E, 0x01, 0x7F};
const std::vector<u32> kUp{0x81, 0x7F, 0x7F};
const std::vector<u32> kDown{0x81, 0x81, 0x7F};

struct SteerCase {
  const char* name;
  f32 own_x, object_x, object_y, target_x, target_y;
  std::vector<u32> script;
};

TEST_F(GuidedObject, StopsOrSteersTowardTheNearestOpponent) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // With the own x at 0, the object stops when its |x| exceeds the target's. It also stops when it
  // is within 5 in x and |target y + 5 - object y| is below 5: height 1 gives 4 and stops, height
  // 0 gives exactly 5 and does not. Otherwise it goes up while it is below target y + 3 and down
  // from there on. NaN makes each comparison false, so a NaN height never stops and steers down,
  // while a NaN x only rules out the stop.
  const SteerCase cases[] = {
      {"beyond the opponent", 0, 30, 0, 20, 0, kStop},
      {"beyond on the left (absolute values)", 0, -30, 0, -20, 0, kStop},
      {"beyond, whatever the height", 0, 30, 500, 20, 0, kStop},
      {"short and far in x, below the target point", 0, 10, 0, 20, 0, kUp},
      {"short and far in x, level with it", 0, 10, 3, 20, 0, kDown},
      {"short on the left", 0, -10, 0, -20, 0, kUp},
      {"near in x, the height off by exactly the bound", 0, 18, 0, 20, 0, kUp},
      {"near in x and y", 0, 18, 1, 20, 0, kStop},
      {"near in x, high above (absolute height)", 0, 18, 12, 20, 0, kDown},
      {"near in x, low below", 0, 18, -2, 20, 0, kUp},
      {"near in x on the far side of the target x", 0, 19, 1, 20, 0, kStop},
      {"NaN object x", 0, nan, 0, 20, 0, kUp},
      {"NaN object y", 0, 18, nan, 20, 0, kDown},
      {"NaN target y", 0, 18, 0, 20, nan, kDown},
      {"NaN target x", 0, 18, 0, nan, 0, kUp},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    place(k.own_x, k.object_x, k.object_y, k.target_x, k.target_y);
    run(fn::ftCo_800B9504);
    EXPECT_EQ(pushed, k.script);
    EXPECT_EQ(count_of(fn::ftCo_800A0C8C), 0u);
  }
}

TEST_F(GuidedObject, HeightTestIsMadeInDoublePrecision) {
  // (5 + 0) - 1e-9 is below 5 in double precision but not in single.
  place(0, 18, 1e-9f, 20, 0);
  run(fn::ftCo_800B9504);
  EXPECT_EQ(pushed, kStop);
}

TEST_F(GuidedObject, ScriptsComeFromTheirOwnSites) {
  // The object is beyond the target, so the whole stop script runs: one byte, three pairs, one
  // byte.
  place(0, 30, 0, 20, 0);
  run(fn::ftCo_800B9504);
  EXPECT_EQ(offsets(fn::ftCo_800B9504, fn::ftCo_800B463C), (std::vector<u32>{0x14, 0x24}));
  EXPECT_EQ(offsets(fn::ftCo_800B9504, fn::ftCo_800B46B8), (std::vector<u32>{0x18, 0x1C, 0x20}));
  for (const auto& call : fx.calls()) {
    if (call.target == fn::ftCo_800B463C || call.target == fn::ftCo_800B46B8) {
      EXPECT_EQ(call.arg(3), kFp);
    }
  }
  reset_records();
  place(0, 10, 0, 20, 0);
  run(fn::ftCo_800B9504);
  EXPECT_EQ(offsets(fn::ftCo_800B9504, fn::ftCo_800B46B8), (std::vector<u32>{0x28}));
  EXPECT_EQ(offsets(fn::ftCo_800B9504, fn::ftCo_800B463C), (std::vector<u32>{0x30}));
  reset_records();
  // Height 3 equals the bound above the target, which already counts as not below, so the downward
  // pair is pushed from its own site.
  place(0, 10, 3, 20, 0);
  run(fn::ftCo_800B9504);
  EXPECT_EQ(offsets(fn::ftCo_800B9504, fn::ftCo_800B46B8), (std::vector<u32>{0x2C}));
  EXPECT_EQ(offsets(fn::ftCo_800B9504, fn::ftCo_800B463C), (std::vector<u32>{0x30}));
}

TEST_F(GuidedObject, HandsTheObjectsPositionToTheOpponentSearch) {
  place(0, 30, -4.25f, 20, 0);
  run(fn::ftCo_800B9504);
  const auto searches = fx.calls_to(fn::ftCo_800A4E8C);
  ASSERT_EQ(searches.size(), 1u);
  EXPECT_EQ(searches[0].arg(3), kFp);
  // The position is copied into the step's own frame and the search gets a pointer to that copy.
  // The three words are compared as bit patterns, x, y and z in turn.
  EXPECT_EQ(searches[0].arg(4), searches[0].sp + 0x14);
  EXPECT_EQ(word(searches[0].sp + 0x14), bits(30.0f));
  EXPECT_EQ(word(searches[0].sp + 0x18), bits(-4.25f));
  EXPECT_EQ(word(searches[0].sp + 0x1C), bits(-7.5f));
}

// A missing object is not a phase end. One end call is made, and target and mode stay, so the
// phase can go on; compare the case without an opponent, which gives both up.
TEST_F(GuidedObject, WithoutObjectOnlyTheEndByte) {
  fx.set_u32(kFp + f::x222C, 0);
  fx.set_u32(kFp + c::target_fighter, kTarget);
  fx.set_u32(kFp + c::mode, 2);
  run(fn::ftCo_800B9504);
  EXPECT_EQ(callees(), (std::vector<u32>{fn::ftCo_800A0C8C}));
  EXPECT_EQ(offsets(fn::ftCo_800B9504, fn::ftCo_800A0C8C), (std::vector<u32>{0x04}));
  EXPECT_EQ(fx.calls_to(fn::ftCo_800A0C8C)[0].arg(3), kFp);
  EXPECT_EQ(word(kFp + c::target_fighter), kTarget);
  EXPECT_EQ(word(kFp + c::mode), 2u);
}

TEST_F(GuidedObject, WithoutOpponentEndsThePhase) {
  place(0, 10, 0, 20, 0);
  // The search answering 0 is the only change from a case that would steer up, so it alone
  // accounts for the phase end.
  answer(fn::ftCo_800A4E8C, 0);
  fx.set_u32(kFp + c::target_fighter, kTarget);
  fx.set_u32(kFp + c::resume_mode, 0x91);
  run(fn::ftCo_800B9504);
  EXPECT_EQ(word(kFp + c::target_fighter), 0u);
  EXPECT_EQ(word(kFp + c::mode), 0x91u);
  EXPECT_EQ(offsets(fn::ftCo_800B9504, fn::ftCo_800A0C8C), (std::vector<u32>{0x10}));
  EXPECT_TRUE(pushed.empty());
  // As in the two phase steps, the target must be cleared before the resume mode is stored.
  const auto stores = store_addresses();
  const auto target_store = std::find(stores.begin(), stores.end(), kFp + c::target_fighter);
  const auto mode_store = std::find(stores.begin(), stores.end(), kFp + c::mode);
  ASSERT_NE(target_store, stores.end());
  ASSERT_NE(mode_store, stores.end());
  EXPECT_LT(target_store - stores.begin(), mode_store - stores.begin());
}

TEST_F(GuidedObject, ObjectWithoutJointAsserts) {
  fx.set_u32(kObject + 0x28, 0);
  // The assert leaves the step by an exception, so nothing after the joint check runs. The
  // opponent search must therefore not have been called.
  EXPECT_THROW(run(fn::ftCo_800B9504), GuestAssert);
  const auto asserts = fx.calls_to(fn::assert_fn);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D3B74u);
  EXPECT_EQ(asserts[0].arg(4), 979u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D3B7Cu);
  EXPECT_EQ(count_of(fn::ftCo_800A4E8C), 0u);
}

}  // namespace
}  // namespace korv::game::cpu_attack_phase_steps
