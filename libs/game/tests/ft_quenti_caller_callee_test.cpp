// Quenti's ported callers with their ported callees, no stand-in between
// them, over the values where a narrow or a signed reading of a result would
// take the other branch: the hit state's continue-or-end decision (a timer
// below zero, a release flag with only high bits), the loop's turn check
// with a stick answer of only high bits, the platform drop's answer, and the
// blaster clean-up through the removal and the kind base's query, and the
// after-image's end test with the side special's state range.
#include <gtest/gtest.h>

#include <vector>

#include "ft_quenti_fixture.h"
#include "projectile_smoke_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quenti_caller_callee_test {
namespace {

using ft_quenti_test::kAttrs;
using ft_quenti_test::QuentiFixture;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kChange = ft_state_test::kChangeMotionState;

// The down special's callers and callees.
constexpr u32 kAirHitAnim = 0x800E97B4, kHitCheck = 0x800E9564, kLoopIasa = 0x800E8B14, kTurnCheck = 0x800E942C;
constexpr u32 kTurn = 0x800E8F20, kStartIasa = 0x800E87AC, kStartCheckPass = 0x800E87D4, kStartPass = 0x800E881C;
constexpr u32 kCreateReflect = 0x800E8E2C, kEndEnter = 0x800E9D88, kAirEndEnter = 0x800E9DC0;
constexpr u32 kFrames = 0x8006F238, kRemoveEffects = 0x8007DB24, kReflectHit = 0x8007B23C, kStickBack = 0x800C97A8;
constexpr u32 kJump = 0x800CAED0, kRotZ = 0x80075F48, kSetRotY = 0x80075AF0, kDropCheck = 0x80099F1C;
constexpr u32 kDrop = 0x8009A184;

struct QuentiDownSpecialPairs : QuentiFixture {
  QuentiDownSpecialPairs() : QuentiFixture("vantor/ft/kinds/ftQuenti/ftquentispeciallw") {
    attr_f32(0x9C, 6.0f);
    sites(kHitCheck, {{kAirEndEnter}, {kEndEnter}, {kChange}, {kReflectHit}}, {kAirEndEnter, kEndEnter});
    sites(kAirEndEnter, {{kChange}});
    sites(kEndEnter, {{kChange}});
  }
};

TEST_F(QuentiDownSpecialPairs, AirHitStateWithTheRealDecision) {
  struct Case {
    const char* what;
    u32 timer, release;
    bool ends;
  };
  const Case cases[] = {
      {"timer below zero, released", 0xFFFFFFFF, 1, true},           {"release flag of high bits only", 0, 0x100, true},
      {"release flag of the top bit", 0x80000000, 0x80000000, true}, {"timer running", 2, 1, false},
      {"timer of the top bit set, held", 0x80000000, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    sites(kAirHitAnim, {{kFrames}, {kHitCheck}, {kRemoveEffects}}, {kHitCheck});
    answer(kFrames, 0);
    set_word(0x65C, 0x200);  // held: the flag stays as it is
    set_word(0x2340, k.timer);
    set_word(0x2348, k.release);
    set_word(0xE0, 1);
    set_word(0x21BC, 0x800E84D8);
    run(kAirHitAnim);
    ASSERT_EQ(state_changes().size(), 1u);
    EXPECT_EQ(state_changes()[0].state, k.ends ? 368u : 366u);
    EXPECT_EQ(f.calls_to(kRemoveEffects).size(), k.ends ? 0u : 1u);
    EXPECT_EQ(f.calls_to(kReflectHit).size(), k.ends ? 0u : 1u);
    EXPECT_EQ(word(0x21BC), k.ends ? 0x800E84D8u : 0x800E83E0u);
  }
}

TEST_F(QuentiDownSpecialPairs, LoopInputWithTheRealTurnCheck) {
  for (const u32 back : {0x80000000u, 0x100u, 0u}) {
    SCOPED_TRACE(back);
    f.clear_calls();
    sites(kLoopIasa, {{kTurnCheck}, {kJump}, {0x800E8BA4}}, {kTurnCheck});
    sites(kTurnCheck, {{kStickBack}, {kChange}, {kTurn}}, {kTurn});
    sites(kTurn, {{kRotZ}, {kSetRotY}});
    answer(kStickBack, back);
    answer(kJump, 1);
    set_field(0x2C, 1.0f);
    set_word(0x2344, 0);
    set_word(0x2200, 0);
    run(kLoopIasa);
    const bool turns = back != 0;
    EXPECT_EQ(f.calls_to(kJump).size(), turns ? 0u : 1u);
    EXPECT_EQ(f.calls_to(kSetRotY).size(), turns ? 1u : 0u);
    EXPECT_EQ(field(0x2C), turns ? -1.0f : 1.0f);
    EXPECT_EQ(word(0x2344), turns ? 5u : 0u);
  }
}

TEST_F(QuentiDownSpecialPairs, StartInputWithTheRealDrop) {
  for (const u32 drops : {0x100u, 0u}) {
    SCOPED_TRACE(drops);
    f.clear_calls();
    sites(kStartIasa, {{kStartCheckPass}}, {kStartCheckPass});
    sites(kStartCheckPass, {{kDropCheck}, {kStartPass}}, {kStartPass});
    sites(kStartPass, {{kDrop}, {kCreateReflect}}, {kCreateReflect});
    sites(kCreateReflect, {{kReflectHit}});
    answer(kDropCheck, drops);
    run(kStartIasa);
    EXPECT_EQ(f.calls_to(kDrop).size(), drops ? 1u : 0u);
    const auto reflect = f.calls_to(kReflectHit);
    ASSERT_EQ(reflect.size(), drops ? 1u : 0u);
    if (drops) {
      EXPECT_EQ(reflect[0].arg(4), kAttrs + 0xB0);
      EXPECT_EQ(reflect[0].arg(5), 0x800E9A68u);
    }
  }
}

// The neutral special's removal with the kind base's query and clean-up.
constexpr u32 kCleanUp = 0x800E5588, kRemove = 0x800E5EBC, kHasBlaster = 0x800E5534, kBlasterRemove = 0x802AEAB4;

struct QuentiBlasterPairs : QuentiFixture {
  QuentiBlasterPairs() : QuentiFixture("vantor/ft/kinds/ftQuenti/ftquentispecialn") {
    f.register_unit("vantor/ft/kinds/ftQuenti/ftquenti");
    sites(kCleanUp, {{kRemove}}, {kRemove});
    sites(kRemove, {{kBlasterRemove}, {kHasBlaster}}, {kHasBlaster});
  }
};

TEST_F(QuentiBlasterPairs, CleanUpRemovesAndEmptiesTheSlotsForAnyReference) {
  for (const u32 blaster : {0x00000100u, 0x80000000u, 0u}) {
    SCOPED_TRACE(blaster);
    f.clear_calls();
    set_word(0x222C, blaster);
    set_word(0x21DC, kCleanUp);
    set_word(0x21E4, kCleanUp);
    run(kCleanUp);
    EXPECT_EQ(f.calls_to(kBlasterRemove).size(), blaster ? 1u : 0u);
    EXPECT_EQ(word(0x222C), 0u);
    EXPECT_EQ(word(0x21DC), 0u);
    EXPECT_EQ(word(0x21E4), 0u);
  }
}

// The after-image's state-0 Anim asks its owner whether it left the side
// special: states just outside the range and one with the top bit set.
struct QuentiIllusionWithItsOwner : projectile_smoke::Projectile {
  QuentiIllusionWithItsOwner()
      : Projectile({"vantor/it/kinds/itquentiillusion", "vantor/ft/kinds/ftQuenti/ftquentispecials"}) {
    stub_all({0x800865CC, 0x800E9ED4, 0x80225DD8, 0x80268B18, 0x80268E5C, 0x8026B3A8, 0x8026EECC, 0x80272A3C,
              0x80272F7C, 0x80274594, 0x802750F8, 0x803456A8, 0x803709DC, 0x80370E44, 0x80371590, 0x803732E8,
              0x80390EB8, 0x800E9EAC});
    f.set_u32(projectile_smoke::kItem + 0x518, projectile_smoke::kOwner);
    f.set_u32(projectile_smoke::kOwner + 0x2C, kOwnerRecord);
    f.set_u32(projectile_smoke::kItem + 0xDDC, 0x806A0000);  // the second image exists
    f.set_f32(projectile_smoke::kItem + 0xD44, 5.0f);
  }
  static constexpr u32 kOwnerRecord = 0x806B0000;
};

TEST_F(QuentiIllusionWithItsOwner, LeavesExactlyOutsideTheSideSpecialsStates) {
  struct Case {
    u32 state, result;
  };
  for (const Case& k : {Case{346, 1}, Case{347, 0}, Case{352, 0}, Case{353, 1}, Case{0x8000015B, 1}, Case{0, 1}}) {
    SCOPED_TRACE(k.state);
    f.set_u32(kOwnerRecord + 0x10, k.state);
    f.set_u32(kOwnerRecord + 0x2208, 0x80000002);
    EXPECT_EQ(run(0x8029D094), k.result);
  }
}

}  // namespace
}  // namespace korv::game::ft_quenti_caller_callee_test
