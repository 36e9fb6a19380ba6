// The laying creature on the port fixture beyond its laying: the release
// state's collision step run through the item core's ported landing step to
// the landing entry, the set-up's draw and the mask test it calls with r3 as
// the release start left it, the knock-away threshold around the damage
// taken, the standing animation with the ported phase step, and the hook's
// sound when no item was made.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/records/item.h"
#include "game/testing/callee_saved.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "rt/call.h"

namespace korv::game::item_dellow_creature_test {
namespace item_dellow_creature_test {
namespace {

namespace it = item;

// The blocks lie 0x10000 bytes apart, so the item's highest field used here, 0xE3C, stays well
// inside its own block.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kJointTable = 0x80660000, kLayJoint = 0x80670000;

// Addresses of callees. The expectations compare recorded call targets and callback arguments with
// these numbers, so they must match the guest addresses exactly.
constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kFlagOff = 0x8026BDB4, kMaskTest = 0x8026D3CC;
constexpr u32 kAirCollision = 0x8026E4D0, kAnimRuns = 0x80272C6C, kPose = 0x80273670, kCount = 0x80274ED8;
constexpr u32 kHurtA = 0x802754BC, kHurtB = 0x802754D4, kHurtOn = 0x802756D0, kHurtOff = 0x802756E0;
constexpr u32 kAirborne = 0x802762BC, kReleaseStart = 0x80279CDC, kLaunch = 0x80279D38;
constexpr u32 kLandingStep = 0x8027A118, kEgg = 0x80288C88, kJointPos = 0x8000B1CC;
constexpr u32 kRandf = 0x80380528, kRandi = 0x80380580;

constexpr u32 kSetUp = 0x802D5050, kHook = 0x802D52E4, kStandAnim = 0x802D53AC, kLanded = 0x802D5420;
constexpr u32 kReleaseColl = 0x802D5620, kDamage = 0x802D5648;
constexpr u32 kPauseAll = 0x8005BA40, kResumeAll = 0x8005BAC4;

// Each test starts from a fresh item with the unit's own functions registered and their outside
// callees stubbed. A call from one function of the unit to another therefore runs the real port,
// while the stubbed calls are recorded in order.
struct Dellow : ::testing::Test {
  Dellow() {
    f.register_unit("vantor/it/kinds/itdellow");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + it::joint_table, kJointTable);
    f.set_u32(kJointTable + 0x80, kLayJoint);
    // These values are exact in binary, so expectations on them can use plain equality: 0.375
    // comes back unchanged as the release start's float argument.
    f.set_f32(kAttrs + 0x00, 0.375f);
    f.set_f32(kAttrs + 0x04, 4.0f);
    f.set_f32(kAttrs + 0x08, 3.5f);
    f.set_f32(kAttrs + 0x0C, 9.5f);
    for (const u32 s :
         {kFlagOff, kPose, kCount, kHurtA, kHurtB, kHurtOn, kHurtOff, kAirborne, kLaunch, kJointPos, kSound, kEgg})
      f.stub(s);
    // Stands in for the state change: it stores the new state from r4 and zeroes the five words
    // 0xD20 to 0xD30. A hook or freeze word written before the change is lost here, so finding one
    // afterwards proves that the store came later.
    f.stub(kEnterState, [](rt::Cpu& c) {
      rt::write32(c, kItem + it::state, c.regs.gpr[4]);
      for (u32 a = 0xD20; a <= 0xD30; a += 4) rt::write32(c, kItem + a, 0);
    });
    // Leaves a recognisable word in r3. The set-up calls the mask test without loading r3 again,
    // and the set-up test looks for this word there.
    f.stub(kReleaseStart, [](rt::Cpu& c) { c.regs.gpr[3] = 0x8BADF00D; });
    // The one set bit lies above the low half, so a port that kept just a byte or a halfword of
    // the answer would store zero in 0xE3C.
    f.stub(kMaskTest, [](rt::Cpu& c) { c.regs.gpr[3] = 0x00800000; });
    // The lambda reads the member when it is called, so a test can change runs or randi between
    // two runs without stubbing again.
    f.stub(kAnimRuns, [this](rt::Cpu& c) { c.regs.gpr[3] = runs; });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.75, 0.75}; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi; });
  }
  u32 run(u32 function) { return item_smoke::run(f, function, kGObj); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }

  testing::PortFixture f;
  // A non-zero runs means that the animation is still going; zero lets the standing animation take
  // its phase step.
  u32 runs = 1, randi = 0;
};

// The release state's collision callback runs the item core's landing step,
// whose air collision lands the item and runs the landing callback it was
// handed: the creature stands in state 1.
TEST_F(Dellow, ReleaseLandingRunsTheLandingEntryThroughTheCoreStep) {
  // With this unit registered the landing step is a port and is not recorded, so the first target
  // expected below is the air collision behind it.
  f.register_unit("vantor/it/it_279C");
  // Plays a collision that finds a floor. The callback is taken from r4 before the call, which may
  // overwrite that register, and the answer goes into r3 after it for the same reason.
  f.stub(kAirCollision, [](rt::Cpu& c) {
    const u32 landing = c.regs.gpr[4];
    c.regs.gpr[3] = kGObj;
    testing::call_keeping_callee_saved(c, landing, kAirCollision + 4);
    c.regs.gpr[3] = 1;  // touched a floor
  });
  f.set_u32(kItem + it::state, 0);
  EXPECT_EQ(run(kReleaseColl), 0u);
  // The state change comes before the three hurt calls, and this list fixes that order.
  EXPECT_EQ(targets(), (std::vector<u32>{kAirCollision, kEnterState, kHurtOff, kHurtB, kHurtA}));
  const auto air = f.calls_to(kAirCollision).at(0);
  EXPECT_EQ(air.arg(3), kGObj);
  EXPECT_EQ(air.arg(4), kLanded);
  const auto enter = f.calls_to(kEnterState).at(0);
  EXPECT_EQ(enter.arg(3), kGObj);
  EXPECT_EQ(enter.arg(4), 1u);
  EXPECT_EQ(enter.arg(5), 2u);
  for (const u32 hurt : {kHurtOff, kHurtB, kHurtA}) EXPECT_EQ(f.calls_to(hurt).at(0).arg(3), kGObj);
  EXPECT_EQ(w(kItem + it::state), 1u);
}

TEST_F(Dellow, SetUpAddsTheDrawAndAsksTheMaskWithTheReleaseStartsR3) {
  // The stored cycle count must equal draw plus fewest, modulo 2^32.
  struct Case {
    u32 draw, fewest, cycles;
  };
  // The second case crosses the signed limit, 0x7FFFFFFE + 6 = 0x80000004, and the third wraps to
  // zero, 0xFFFFFFFF + 1 = 0. The sum is neither clamped nor checked.
  for (const Case c : {Case{0, 0, 0}, Case{6, 0x7FFFFFFE, 0x80000004}, Case{0xFFFFFFFF, 1, 0}, Case{2, 3, 5}}) {
    SCOPED_TRACE(c.cycles);
    f.clear_calls();
    randi = c.draw;
    f.set_u32(kAttrs + 0x10, c.fewest);
    // Bit 15 is set, so a limit read as a signed halfword would reach the draw as 0xFFFF8000.
    f.set_u32(kAttrs + 0x14, 0x8000);
    // Facing and the request word start non-zero, so the zero checks below show that the set-up
    // wrote them.
    f.set_f32(kItem + it::facing, -1.0f);
    f.set_u32(kItem + it::xDAC, 0x80);
    run(kSetUp);
    EXPECT_EQ(w(kItem + 0xE38), c.cycles);
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 0x8000u);
    EXPECT_EQ(f.calls_to(kMaskTest).at(0).arg(3), 0x8BADF00Du);
    EXPECT_EQ(w(kItem + 0xE3C), 0x00800000u);
    EXPECT_EQ(w(kItem + 0xE34), 2u);
    // Comparing the raw word accepts positive zero and rejects negative zero, whose sign bit is
    // set.
    EXPECT_EQ(w(kItem + it::facing), 0u);
    EXPECT_EQ(w(kItem + it::xDAC), 0u);
    EXPECT_EQ(f.calls_to(kReleaseStart).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kReleaseStart).at(0).farg(1), 0.375);
    EXPECT_EQ(f.calls_to(kPose).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kFlagOff).at(0).arg(3), kGObj);
    // Both words survive because they are stored after the state change, whose stub clears them.
    EXPECT_EQ(w(kItem + 0xD28), kPauseAll);
    EXPECT_EQ(w(kItem + 0xD2C), kResumeAll);
  }
}

TEST_F(Dellow, KnockAwayAtTheDamageThreshold) {
  struct Case {
    u32 damage;
    f32 threshold;
    bool knocked;
  };
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  // The damage counts as a signed integer and must reach the threshold: 10 passes 9.5 and 9 does
  // not. 0x80000000 is a large negative number and fails, 0xFFFFFFFF is -1, which meets -1.0 but
  // not -0.5, and a threshold that is not a number lets nothing through.
  for (const Case c : {Case{9, 9.5f, false}, Case{10, 9.5f, true}, Case{999, 9.5f, true}, Case{0, 0.0f, true},
                       Case{0, -0.0f, true}, Case{0x80000000, 9.5f, false}, Case{0xFFFFFFFF, -1.0f, true},
                       Case{0xFFFFFFFF, -0.5f, false}, Case{16777217, 16777217.0f, true}, Case{999, kNaN, false}}) {
    SCOPED_TRACE(c.damage);
    f.clear_calls();
    f.set_u32(kItem + it::damage_total, c.damage);
    f.set_f32(kAttrs + 0x0C, c.threshold);
    f.set_f32(kItem + it::facing, -1.0f);
    f.set_u32(kItem + it::state, 3);
    // Seeded so that the knocked cases can show the state change clearing the hook and nothing
    // setting it again.
    f.set_u32(kItem + 0xD20, kHook);
    EXPECT_EQ(run(kDamage), 0u);
    // Below the threshold the callback makes no call and leaves the state alone.
    if (!c.knocked) {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_EQ(w(kItem + it::state), 3u);
      continue;
    }
    EXPECT_EQ(targets(), (std::vector<u32>{kLaunch, kAirborne, kHurtOn, kEnterState, kPose}));
    EXPECT_EQ(f.calls_to(kLaunch).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kHurtOn).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 6u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
    EXPECT_EQ(w(kItem + it::facing), 0u);
    EXPECT_EQ(w(kItem + 0xD20), 0u);  // no laying hook once knocked away
  }
}

// The standing animation with the ported phase step behind it: only the end
// of the animation steps, and only phase 4 removes the creature.
TEST_F(Dellow, StandingAnimationWithThePhaseStep) {
  struct Case {
    u32 runs, phase, count, result, next_phase, state;
  };
  // State 7 marks that no state was entered. Runs of 0x100 still counts as running although its
  // low byte is zero. Phase 3 with count 1 drops to 0 and moves to phase 4, while count 2 drops to
  // 1 and enters state 3 again.
  for (const Case c :
       {Case{1, 3, 1, 0, 3, 7}, Case{0x100, 4, 1, 0, 4, 7}, Case{0, 2, 1, 0, 3, 3}, Case{0, 3, 1, 0, 4, 4},
        Case{0, 3, 2, 0, 3, 3}, Case{0, 4, 1, 1, 4, 7}, Case{0, 0, 1, 0, 0, 0}, Case{0, 1, 1, 0, 1, 1}}) {
    SCOPED_TRACE(c.phase * 10 + c.runs);
    f.clear_calls();
    runs = c.runs;
    f.set_u32(kItem + 0xE34, c.phase);
    f.set_u32(kItem + 0xE38, c.count);
    f.set_u32(kItem + it::state, 7);
    EXPECT_EQ(run(kStandAnim), c.result);
    EXPECT_EQ(w(kItem + 0xE34), c.next_phase);
    EXPECT_EQ(w(kItem + it::state), c.state);
    EXPECT_EQ(f.calls_to(kAnimRuns).at(0).arg(3), kGObj);
    // The hook must be stored after the state change, which would otherwise clear it.
    if (c.state != 7) {
      EXPECT_EQ(w(kItem + 0xD20), kHook);
    }
  }
}

TEST_F(Dellow, HookPlaysTheLayingSoundEvenWhenNoItemIsMade) {
  f.stub(kEgg, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u32(kItem + 0xE3C, 0);
  // A request held in the top bit alone still counts, so the test is for non-zero and not for a
  // positive number.
  f.set_u32(kItem + it::xDAC, 0x80000000);
  run(kHook);
  EXPECT_EQ(f.calls_to(kEgg).size(), 1u);
  EXPECT_TRUE(f.calls_to(kCount).empty());
  const auto sound = f.calls_to(kSound).at(0);
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 10044u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
  EXPECT_EQ(w(kItem + it::xDAC), 0u);
}

// The laid item's word is in place before its state change sees the item.
TEST_F(Dellow, LaidItemCopiesItsWordBeforeItFalls) {
  constexpr u32 kLife = 0x80275158;
  f.stub(kLife);
  u32 seen = 0;
  // Replaces the fixture's stub to sample 0xE34 at the moment of the state change; reading it
  // after the run could not show the order.
  f.stub(kEnterState, [&seen](rt::Cpu& c) {
    seen = rt::read32(c, kItem + 0xE34);
    rt::write32(c, kItem + it::state, c.regs.gpr[4]);
  });
  // The laid item reads the same attribute block differently: +0x00 is its lifetime and +0x04 the
  // word it copies.
  f.set_f32(kAttrs + 0x00, 600.0f);
  f.set_u32(kAttrs + 0x04, 0x80000081);
  // Starts at zero, so the word seen by the state change can have come from this run alone.
  f.set_u32(kItem + 0xE34, 0);
  run(0x802D57D0);
  EXPECT_EQ(targets(), (std::vector<u32>{kLife, kEnterState}));
  EXPECT_EQ(f.calls_to(kLife).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kLife).at(0).farg(1), 600.0);
  EXPECT_EQ(seen, 0x80000081u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
}

}  // namespace
}  // namespace item_dellow_creature_test
}  // namespace korv::game::item_dellow_creature_test
