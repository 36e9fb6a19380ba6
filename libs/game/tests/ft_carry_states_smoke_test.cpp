// The carry states on the port fixture: the carry wait's check chain in its
// order, the jump squat's and landing's countdowns, the turn's single flip
// of both fighters, the carry-throw choice from the stick, the ground/air
// switch that restores the facing, and the carried fighter's state follow,
// escape timer, struggle and break-free.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_carry_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kAttributes = 0x80630000;
constexpr u32 kPartnerGObj = 0x80640000;
constexpr u32 kPartner = 0x80650000;
// The first state id of the carry set. The tested code reads it through the attributes, so an
// expected id is this value plus an offset: 300 is the wait, 305 the jump squat and 306 the fall.
constexpr u32 kBase = 300;
// Takes the load's GObj in r3 and the wanted state id in r4. The carrier's tests plant it as a
// callee and look at those two arguments, while CarriedStateFollowsExceptTheWaitIntoTheWait runs
// its own code.
constexpr u32 kCarried = 0x8009C5A4;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// A carrier at kGObj with its load at kPartnerGObj (for the carried
// fighter's own functions the roles swap: kGObj is then the load).
struct CarryWorld : ft_state_test::FighterStateFixture {
  // gtest leaves TestBody pure virtual, so a body is needed before CarryWorld can be made as a
  // plain local. The loops below do that to give each case its own memory, answers and call log.
  void TestBody() override {}
  // Links the two fighters in both directions, because either one can be the subject of a test.
  // The word at 0x1A58 of a fighter record leads to the other fighter's GObj, and the word at 0x2C
  // of the partner's GObj leads to its record.
  CarryWorld() {
    f.set_u32(kFighter + 0x2CC, kAttributes);
    f.set_u32(kAttributes + 4, kBase);
    f.set_u32(kFighter + 0x1A58, kPartnerGObj);
    f.set_u32(kPartnerGObj + 0x2C, kPartner);
    f.set_u32(kPartner + 0x1A58, kGObj);
    f.set_u32(kPartner, kPartnerGObj);
  }
  u32 partner_word(u32 offset) { return rt::read32(f.cpu(), kPartner + offset); }
  f32 partner_field(u32 offset) { return single(kPartner + offset); }
};

// TEST_F derives from this type and supplies the real TestBody, while CarryWorld stays the type
// for the extra worlds made inside a test.
struct CarryStates : CarryWorld {};

TEST_F(CarryStates, WaitChecksRunInOrderUntilOneActs) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CargoWait");
  constexpr u32 kIasa = 0x8009B5C4;
  const std::vector<u32> checks = {0x8009BF3C, 0x8009BB1C, 0x8009C4F8, 0x8009B818, 0x8009B67C};
  // Runs one pass more than there are checks. With acting at 2 the third check answers 1 and three
  // calls are expected; with acting at 5 no check answers, so the chain must run through all five.
  for (u32 acting = 0; acting <= checks.size(); ++acting) {
    SCOPED_TRACE(acting);
    CarryWorld t;
    t.f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CargoWait");
    t.plant(kIasa, checks);
    if (acting < checks.size()) t.answer(checks[acting], 1);
    t.run(kIasa);
    const std::size_t expected = acting < checks.size() ? acting + 1 : checks.size();
    ASSERT_EQ(t.f.calls().size(), expected);
    for (u32 i = 0; i < expected; ++i) {
      EXPECT_EQ(t.f.calls()[i].target, checks[i]);
      EXPECT_EQ(t.f.calls()[i].arg(3), kGObj);
      // The return address ties the call to its own call site. Sites are numbered by their place
      // in the planted list, so that list must keep the order of the calls in the code.
      EXPECT_EQ(t.f.calls()[i].lr, site(kIasa, i));
    }
  }
}

TEST_F(CarryStates, WaitEntriesClearTheScratchRecordAndMoveTheLoad) {
  struct Case {
    u32 entry;
    u32 carried_entry;
  };
  // The two wait entries make the same state change for the carrier and differ in the function
  // they call for the load: the first lets it follow, the second starts the carry and so sets up
  // the escape timer.
  for (const Case c : {Case{0x8009B518, kCarried}, Case{0x8009B56C, 0x8009C640}}) {
    SCOPED_TRACE(c.entry);
    CarryWorld t;
    t.f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CargoWait");
    t.plant(c.entry, {kChangeMotionState, c.carried_entry});
    t.run(c.entry);
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, kBase);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].partner, 0u);
    EXPECT_EQ(changes[0].rate, 1.0);
    const auto carried = t.f.calls_to(c.carried_entry);
    ASSERT_EQ(carried.size(), 1u);
    EXPECT_EQ(carried[0].arg(3), kPartnerGObj);
    EXPECT_EQ(carried[0].arg(4), 266u);
    // Sixteen zero bytes from r1 + 8 upward, then the first once more.
    std::vector<std::string> scratch;
    // A text of 12 characters fits a one-byte store: eight digits of address, a colon, a space and
    // two digits of data. A word store is longer and is left out, and the first eight characters
    // keep the address alone.
    for (const std::string& s : testing::store_texts(t.log))
      if (s.size() == 12) scratch.push_back(s.substr(0, 8));
    ASSERT_EQ(scratch.size(), 17u);
    EXPECT_EQ(scratch.front(), scratch.back());
  }
}

// The count is compared with zero before it is lowered. A start of 0.0 therefore enters the next
// state and still ends at -1.0, while 2.0 just becomes 1.0. A NaN is neither below nor equal to
// zero, so it never ends the state.
TEST_F(CarryStates, CountdownsEnterTheNextStateAtOrBelowZeroAndStillCount) {
  struct Case {
    const char* unit;
    u32 anim;
    u32 var;
    u32 next;
    f32 start;
    bool enters;
    f32 after;
  };
  const Case cases[] = {
      {"vantor/ft/kinds/ftCommon/ftCo_CargoKneebend", 0x8009BA50, 0x2348, 0x8009BB64, 0.0f, true, -1.0f},
      {"vantor/ft/kinds/ftCommon/ftCo_CargoKneebend", 0x8009BA50, 0x2348, 0x8009BB64, 2.0f, false, 1.0f},
      {"vantor/ft/kinds/ftCommon/ftCo_CargoLanding", 0x8009BDC4, 0x2344, 0x8009B518, -0.5f, true, -1.5f},
      {"vantor/ft/kinds/ftCommon/ftCo_CargoLanding", 0x8009BDC4, 0x2344, 0x8009B518, kNaN, false, kNaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anim);
    SCOPED_TRACE(c.start);
    CarryWorld t;
    t.f.register_unit(c.unit);
    t.plant(c.anim, {c.next});
    t.set_field(c.var, c.start);
    t.run(c.anim);
    EXPECT_EQ(t.f.calls_to(c.next).size(), c.enters ? 1u : 0u);
    // NaN compares unequal to itself, so EXPECT_EQ would fail even on the right result.
    if (std::isnan(c.after)) {
      EXPECT_TRUE(std::isnan(t.field(c.var)));
    } else {
      EXPECT_EQ(t.field(c.var), c.after);
    }
  }
}

TEST_F(CarryStates, KneebendEntryKeepsTheInputKindAndStopsTheAnimation) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CargoKneebend");
  constexpr u32 kEntry = 0x8009B9C8, kSetRate = 0x8006F190;
  plant(kEntry, {kChangeMotionState, kSetRate, kCarried});
  f.set_f32(kAttributes + 0x24, 4.0f);
  // A nonzero value is put here first, so the zero expected afterwards must have been stored by
  // the entry.
  set_field(0x2340, 9.0f);
  // The input kind arrives in r4 and has to survive the state change, since the entry stores it at
  // 0x2344.
  f.cpu().regs.gpr[4] = 2;
  run(kEntry);
  EXPECT_EQ(word(0x2344), 2u);
  EXPECT_EQ(word(0x2340), 0u);
  EXPECT_EQ(field(0x2348), 4.0f);
  ASSERT_EQ(state_changes().size(), 1u);
  EXPECT_EQ(state_changes()[0].state, kBase + 5);
  // Rate 0.0 holds the animation still during the squat; the countdown at 0x2348, loaded from the
  // attributes, decides when it ends. Using at(0) makes a missing call a reported test failure
  // instead of a read past the end.
  EXPECT_EQ(f.calls_to(kSetRate).at(0).farg(1), 0.0);
  EXPECT_EQ(f.calls_to(kCarried).at(0).arg(4), 266u);
}

TEST_F(CarryStates, TurnFlipsBothFightersOnceWithTheCarriersNewFacing) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CargoTurn");
  constexpr u32 kAnim = 0x8009B8B4, kFramesLeft = 0x8006F238;
  plant(kAnim, {kFramesLeft, 0x8009B518});
  // A nonzero answer means the animation is still running, which keeps the turn from ending while
  // the flip is tested.
  answer(kFramesLeft, 1);
  set_field(0x2C, 1.0f);
  f.set_f32(kPartner + 0x2C, 1.0f);  // the load's own facing is not negated
  // A count of 1.0 puts the flip on the second run. The first run finds it above zero and lowers
  // it to 0.0 with the facing untouched, and the second finds it at zero and flips.
  set_field(0x2350, 1.0f);
  run(kAnim);
  EXPECT_EQ(field(0x2350), 0.0f);
  EXPECT_EQ(field(0x2C), 1.0f);
  // The load now faces -1.0 before the flip. Negating its own facing would give 1.0, so the -1.0
  // expected below can come from the carrier's new facing but not from a negation.
  f.set_f32(kPartner + 0x2C, -1.0f);
  run(kAnim);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(partner_field(0x2C), -1.0f);
  EXPECT_EQ(word(0x2340), 1u);
  // The count is still at zero here, and it is the flag at 0x2340 that stops a second flip from
  // turning both fighters back.
  run(kAnim);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_TRUE(f.calls_to(0x8009B518).empty());
  answer(kFramesLeft, 0);
  run(kAnim);
  EXPECT_EQ(f.calls_to(0x8009B518).size(), 1u);
}

TEST_F(CarryStates, FallEntryMarksTheCarrierAirborneOnlyWhenGrounded) {
  for (const u32 air : {0u, 1u}) {
    CarryWorld t;
    t.f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CargoFall");
    constexpr u32 kEntry = 0x8009BC58, kAirborne = 0x8007D5D4;
    t.plant(kEntry, {kChangeMotionState, 0x8006F190, kAirborne, kCarried});
    // The word at 0xE0 is 0 on the ground and 1 in the air. The call that marks the carrier
    // airborne is expected for 0 alone, but the state change is expected for both.
    t.f.set_u32(kFighter + 0xE0, air);
    t.run(kEntry);
    ASSERT_EQ(t.state_changes().size(), 1u);
    EXPECT_EQ(t.state_changes()[0].state, kBase + 6);
    EXPECT_EQ(t.state_changes()[0].flags, 1u);
    const auto airborne = t.f.calls_to(kAirborne);
    ASSERT_EQ(airborne.size(), air == 0 ? 1u : 0u);
    if (!airborne.empty()) {
      EXPECT_EQ(airborne[0].arg(3), kFighter);
    }
  }
}

TEST_F(CarryStates, ThrowCheckPicksTheThrowFromTheStick) {
  struct Case {
    u32 pressed;
    f32 x, y, facing, x_reach;
    u32 air;
    // Added to kBase for the carrier's state: 10 is forward, 11 back, 12 up and 13 down. In the
    // air the state is 4 higher, so down in the air is 300 + 13 + 4 = 317.
    int offset;  // -1: no throw
  };
  // The horizontal test comes first and measures the stick against the facing. With x at 0.6 and a
  // reach of 0.5, facing 1.0 gives forward and facing -1.0 gives back. The vertical limits of 0.7
  // and -0.7 count only when x falls short of the reach.
  const Case cases[] = {
      {0x000, 1.0f, 0.0f, 1.0f, 0.5f, 0, -1},    // no throw button
      {0x100, 0.2f, 0.1f, 1.0f, 0.5f, 0, -1},    // dead zone
      {0x200, 0.6f, 0.9f, 1.0f, 0.5f, 0, 10},    // horizontal wins over up
      {0x100, 0.6f, 0.0f, -1.0f, 0.5f, 0, 11},   // backwards
      {0x100, 0.0f, 0.0f, 1.0f, 0.0f, 0, 11},    // x 0 reaches a 0 threshold: back
      {0x100, 0.1f, 0.8f, 1.0f, 0.5f, 0, 12},    // up
      {0x100, 0.1f, -0.8f, 1.0f, 0.5f, 1, 13},   // down, in the air
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    CarryWorld t;
    t.f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CargoThrow");
    // The throw entry 0x8009C02C runs its own code here instead of being replaced, since the
    // asserts below look at the state change it makes. Its callees are planted on the next line.
    t.plant(0x8009BF3C, {0x8009C02C}, {0x8009C02C});
    t.plant(0x8009C02C, {kChangeMotionState, 0x8006EBA4, 0x8007E2F4, 0x800DE3FC});
    t.f.set_u32(kFighter + 0x10, 55);
    t.f.set_u32(kFighter + 0x668, c.pressed);
    t.f.set_u32(kFighter + 0xE0, c.air);
    t.set_field(0x620, c.x);
    t.set_field(0x624, c.y);
    t.set_field(0x2C, c.facing);
    t.common(0x98, c.x_reach);
    t.common(0xAC, 0.7f);
    t.common(0xB0, -0.7f);
    t.run(0x8009BF3C);
    if (c.offset < 0) {
      EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
      EXPECT_TRUE(t.f.calls().empty());
      continue;
    }
    EXPECT_EQ(t.f.cpu().regs.gpr[3], 1u);
    ASSERT_EQ(t.state_changes().size(), 1u);
    EXPECT_EQ(t.state_changes()[0].state, kBase + c.offset + (c.air ? 4 : 0));
    EXPECT_EQ(t.state_changes()[0].flags, c.air);
    const auto thrown = t.f.calls_to(0x800DE3FC);
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0].arg(3), kPartnerGObj);
    // The load's state has no separate air form: down is 261 + 13 = 274 both on the ground and in
    // the air.
    EXPECT_EQ(thrown[0].arg(4), u32(261 + c.offset));
    EXPECT_EQ(thrown[0].farg(1), 1.0);
    EXPECT_EQ(t.f.calls_to(0x8007E2F4).at(0).arg(4), 511u);
  }
}

TEST_F(CarryStates, FormSwitchUsesTheEntryFacingAndRestoresTheFacingAfter) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CargoThrow");
  constexpr u32 kToAir = 0x8009C170, kAirborne = 0x8007D5D4;
  plant(kToAir, {kAirborne, kChangeMotionState, 0x8007E2F4});
  f32 facing_during_change = 0;
  // After the run the field holds the restored facing again, so the value used for the state
  // change can be seen only by sampling memory during that call.
  stand_in(kChangeMotionState,
           [&](rt::Cpu& cpu) { facing_during_change = std::bit_cast<f32>(rt::read32(cpu, kFighter + 0x2C)); });
  // The same throw continues in its air form, 4 ids higher, and at the animation frame held at
  // 0x894 rather than from the start.
  f.set_u32(kFighter + 0x10, kBase + 12);
  set_field(0x2C, -1.0f);
  set_field(0x30, 1.0f);
  set_field(0x894, 7.0f);
  run(kToAir);
  ASSERT_EQ(state_changes().size(), 1u);
  EXPECT_EQ(state_changes()[0].state, kBase + 16);
  EXPECT_EQ(state_changes()[0].flags, 0x0C4C5080u);
  EXPECT_EQ(state_changes()[0].frame, 7.0);
  EXPECT_EQ(facing_during_change, 1.0f);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(f.calls()[0].target, kAirborne);
  EXPECT_EQ(f.calls()[0].arg(3), kFighter);
}

TEST_F(CarryStates, CarriedStateFollowsExceptTheWaitIntoTheWait) {
  struct Case {
    u32 current, asked;
    bool capture_flag;
    bool changes;
  };
  // Asking for 266 while in 266 must do nothing, or the wait would restart. Leaving 266 for 267,
  // or coming back to it from 270, does change the state.
  for (const Case c : {Case{266, 266, false, false}, Case{266, 267, false, true}, Case{270, 266, true, true}}) {
    SCOPED_TRACE(c.asked);
    CarryWorld t;
    t.f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Shouldered");
    t.plant(kCarried, {kChangeMotionState, 0x8007E2FC, 0x8007E2F4});
    // The carried fighter is the one at kGObj here, its carrier kPartnerGObj.
    t.f.set_u32(kFighter + 0x10, c.current);
    t.f.set_u8(kFighter + 0x2222, c.capture_flag ? 0x02 : 0x00);
    t.f.cpu().regs.gpr[4] = c.asked;
    t.run(kCarried);
    ASSERT_EQ(t.state_changes().size(), c.changes ? 1u : 0u);
    EXPECT_EQ(t.word(0x21B0), c.changes ? 0x800DB464u : 0u);
    if (!c.changes) continue;
    EXPECT_EQ(t.state_changes()[0].state, c.asked);
    // Bit 0x02 of the byte at 0x2222 becomes this flag of the state change; with the bit clear the
    // flags are zero.
    EXPECT_EQ(t.state_changes()[0].flags, c.capture_flag ? 0x200000u : 0u);
    EXPECT_EQ(t.state_changes()[0].partner, kPartnerGObj);
    EXPECT_EQ(t.f.calls_to(0x8007E2FC).at(0).arg(3), kGObj);
    EXPECT_EQ(t.f.calls_to(0x8007E2F4).at(0).arg(3), kFighter);
  }
}

TEST_F(CarryStates, CarryStartSetsTheEscapeTimerFromTheDamage) {
  struct Case {
    f32 percent;
    f64 timer;
  };
  // The timer is the percent times the value at 0x4A0 plus the value at 0x4A4, without its
  // fraction. At 10 percent, 25.0 and 7.75 give 32, and at 0 percent 7.75 gives 7. The PowerPC
  // conversion to an integer turns NaN into the lowest 32-bit value.
  for (const Case c : {Case{0.0f, 7.0}, Case{10.0f, 32.0}, Case{kNaN, -2147483648.0}}) {
    SCOPED_TRACE(c.percent);
    CarryWorld t;
    t.f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Shouldered");
    constexpr u32 kBegin = 0x8009C640, kInitGrab = 0x8007DBCC;
    t.plant(kBegin, {kInitGrab, kChangeMotionState, 0x8007E2FC, 0x8007E2F4});
    t.set_field(0x1830, c.percent);
    t.common(0x4A0, 2.5f);
    t.common(0x4A4, 7.75f);
    // The struggle's count and mash word start out nonzero so that the clearing at the start of a
    // carry is visible.
    t.set_field(0x2340, 3.0f);
    t.f.set_u32(kFighter + 0x2344, 1);
    t.f.cpu().regs.gpr[4] = 266;
    t.run(kBegin);
    const auto init = t.f.calls_to(kInitGrab);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].arg(3), kFighter);
    EXPECT_EQ(init[0].arg(4), 0u);
    EXPECT_EQ(init[0].farg(1), c.timer);
    EXPECT_EQ(t.field(0x2340), 0.0f);
    EXPECT_EQ(t.word(0x2344), 0u);
    EXPECT_EQ(t.state_changes().size(), 1u);
  }
}

// The asserts follow the hit on the carrier in detail: its numbers come from this fighter's record
// at 0xF2C and its result goes into the carrier's. For this fighter they check that kRelease gets
// its GObj.
TEST_F(CarryStates, BreakingFreeHitsBothFightersWithTheOthersReleaseHit) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Shouldered");
  constexpr u32 kAnim = 0x8009C830, kRelease = 0x8009C744, kMash = 0x8007DC08;
  constexpr u32 kBone = 0x8007500C, kPosition = 0x8000B1CC, kKnockback = 0x80079C70, kDeal = 0x80078710;
  plant(kAnim, {kMash, kBone, kPosition, kKnockback, kDeal, 0x8006CC30, 0x8008D930, 0x8008E908, kRelease});
  f.set_u32(kPartner + 0xE0, 1);
  common(0x4A8, 3.0f);
  common(0x4AC, 0.5f);
  // With the escape timer already at zero, one run of the callback goes straight to the break-free
  // path.
  set_field(0x1A4C, 0.0f);
  // The carrier's bone table. The bone lookup yields index 0 here, so the first entry's first
  // word, 0x80670000, is what the position call must receive.
  f.set_u32(kPartner + 0x5E8, 0x80660000);
  f.set_u32(0x80660000, 0x80670000);
  f.set_f32(kPartner + 0x2C, -1.0f);
  f.set_u32(kFighter + 0xF2C + 0x20, 45);      // this fighter's release-hit angle
  f.set_f32(kFighter + 0xF2C + 0x0C, 6.0f);    // and damage
  f.set_u32(kFighter + 0xF2C + 0x30, 0x1234);  // and attribute
  // The knockback is returned in f1. Both halves of the paired single are set, as a
  // single-precision result would leave them.
  stand_in(kKnockback, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {80.0, 80.0}; });
  run(kAnim);
  // The timer step of 3.0 is multiplied by 0.5 because the carrier is in the air.
  EXPECT_EQ(f.calls_to(kMash).at(0).farg(1), 1.5);  // the carrier is airborne
  EXPECT_EQ(f.calls_to(kBone).at(0).arg(3), kPartner);
  EXPECT_EQ(f.calls_to(kBone).at(0).arg(4), 52u);
  EXPECT_EQ(f.calls_to(kPosition).at(0).arg(3), 0x80670000u);
  EXPECT_EQ(f.calls_to(kPosition).at(0).arg(4), 0u) << "no offset";
  EXPECT_EQ(f.calls_to(kKnockback).at(0).arg(3), kPartner);
  EXPECT_EQ(f.calls_to(kKnockback).at(0).arg(4), kFighter);
  EXPECT_EQ(partner_field(0x1850), 80.0f);
  EXPECT_EQ(partner_word(0x1848), 45u);
  EXPECT_EQ(partner_field(0x1844), -1.0f);  // the carrier's own facing, not negated
  EXPECT_EQ(partner_word(0x184C), 1u);
  EXPECT_EQ(partner_word(0x1860), 0x1234u);
  EXPECT_EQ(f.calls_to(kDeal).at(0).arg(3), kPartnerGObj);
  EXPECT_EQ(f.calls_to(kDeal).at(0).arg(4), kGObj);
  EXPECT_EQ(f.calls_to(kDeal).at(0).arg(5), kPartner + 0x1844);
  EXPECT_EQ(f.calls_to(0x8006CC30).at(0).farg(1), 6.0);
  EXPECT_EQ(f.calls_to(0x8008E908).at(0).arg(3), kPartnerGObj);
  EXPECT_EQ(f.calls_to(kRelease).at(0).arg(3), kGObj);
}

TEST_F(CarryStates, StruggleSpeedsUpOnAMashInTheWaitOnly) {
  struct Case {
    u32 state;
    f32 frames;
    u32 mash;
    f32 frames_after;
    std::vector<f64> rates;
  };
  // The count is lowered first and tested after. From 1.0 it reaches zero, and then a mash arms it
  // again at 12.0 while no mash returns the rate to 1.0. From 5.0 it drops to 4.0 and the mash has
  // no effect on the rate.
  const Case cases[] = {
      {266, 0.0f, 1, 12.0f, {2.0}},        // armed
      {267, 0.0f, 1, 0.0f, {}},            // walking: the timer only
      {266, 1.0f, 1, 12.0f, {2.0}},        // ran out on a mash: armed again, no reset
      {266, 1.0f, 0, 0.0f, {1.0}},         // ran out without one: back to rate 1
      {266, 5.0f, 1, 4.0f, {}},            // still running
      {266, kNaN, 1, kNaN, {}},            // a NaN count counts as running
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    CarryWorld t;
    t.f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Shouldered");
    constexpr u32 kAnim = 0x8009C830, kSetRate = 0x8006F190;
    // The rate function has two call sites, one for speeding up and one for the return to rate 1,
    // so it is planted twice. No case here takes both.
    t.plant(kAnim, {0x8007DC08, kSetRate, kSetRate});
    t.answer(0x8007DC08, c.mash);
    // A timer well above zero keeps the callback off the break-free path, which would otherwise
    // hide the struggle.
    t.set_field(0x1A4C, 50.0f);
    t.f.set_u32(kFighter + 0x10, c.state);
    t.set_field(0x2340, c.frames);
    t.common(0x3B0, 12.0f);
    t.common(0x3B4, 2.0f);
    t.run(kAnim);
    // The mash answer is stored in the walking case too, although the count and the rate stay as
    // they were.
    EXPECT_EQ(t.word(0x2344), c.mash);
    if (std::isnan(c.frames_after)) {
      EXPECT_TRUE(std::isnan(t.field(0x2340)));
    } else {
      EXPECT_EQ(t.field(0x2340), c.frames_after);
    }
    std::vector<f64> rates;
    for (const auto& call : t.f.calls_to(kSetRate)) rates.push_back(call.farg(1));
    EXPECT_EQ(rates, c.rates);
  }
}

}  // namespace
}  // namespace korv::game::ft_carry_smoke
