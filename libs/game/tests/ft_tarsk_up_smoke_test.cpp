// Tarsk's up special on the port fixture: the entries, the rope's timeline,
// making and losing the rope, the pull toward the partner, the start states'
// offer of the rope and turn, the partner anchor, the ground and air
// switches, the throw, follow and solo states and their endings.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_tarsk_up_smoke {
namespace {

using climbing_pair_test::joint;
using climbing_pair_test::kAttrs;
using climbing_pair_test::kGetEntity;
using climbing_pair_test::kPartnerFighter;
using climbing_pair_test::kPartnerGObj;
using climbing_pair_test::partner_joint;
using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Guest addresses of the routines under test. A test plants a routine together with the callees it
// wants to observe, sets fighter fields, runs the address and then reads back the calls, their
// arguments and the fields. A planted callee without an answer acts as if it returned 0, which
// several tests use as "no ground" or "no frames left".
constexpr u32 kPull = 0x80120E68, kTimeline = 0x80120FE0, kMakeRope = 0x801210C8, kForgetRope = 0x8012114C;
constexpr u32 kDropRope = 0x80121164, kEnter = 0x801211B4, kAirEnter = 0x8012122C;
constexpr u32 kStartAnim = 0x801212C4, kAirStartAnim = 0x801213CC, kStartIasa = 0x801214D4;
constexpr u32 kAirStartIasa = 0x80121558, kGroundPhys[] = {0x801215DC, 0x80121AD0, 0x80122494};
constexpr u32 kAirStartPhys = 0x80121680, kAirThrowPhys = 0x80121B74;
constexpr u32 kStartColl = 0x80121740, kAirStartColl = 0x8012177C, kToAirStart = 0x801217EC;
constexpr u32 kToStart = 0x8012184C, kEnterStart = 0x801218AC, kEnterAirStart = 0x801218F8;
constexpr u32 kThrowAnim = 0x80121944, kAirThrowAnim = 0x801219F4, kThrowColl = 0x80121C34;
constexpr u32 kAirThrowColl = 0x80121C70, kToAirThrow = 0x80121CE0, kToThrow = 0x80121D40;
constexpr u32 kThrowAfterStart = 0x80121DA0, kAirThrowAfterStart = 0x80121DD8;
constexpr u32 kSoloAnim = 0x80121E10, kAirSoloAnim = 0x80121E4C, kAirSoloPhys = 0x80121ED8;
constexpr u32 kSoloColl = 0x80121F2C, kAirSoloColl = 0x80121F68, kToAirSolo = 0x80121FD8, kToSolo = 0x80122038;
constexpr u32 kSoloAtFrame = 0x80122098, kAirSoloAtFrame = 0x801220D4, kSoloThrowAnim = 0x80122110;
constexpr u32 kAirSoloThrowAnim = 0x8012214C, kAirSoloThrowPhys = 0x801221D4, kSoloThrowColl = 0x80122228;
constexpr u32 kAirSoloThrowColl = 0x80122264, kToAirSoloThrow = 0x801222E8, kSoloThrow = 0x80122348;
constexpr u32 kAirSoloThrow = 0x80122380, kFollowAnim = 0x801223B8, kAirFollowAnim = 0x80122410;
constexpr u32 kAirFollowPhys = 0x80122538, kFollowColl = 0x80122664, kAirFollowColl = 0x801226A0;
constexpr u32 kToAirFollow = 0x801227AC, kFollow = 0x8012280C;
// Callbacks that must leave the fighter untouched; the last test runs them all and expects no
// stores.
constexpr u32 kEmpty[] = {0x80121AC8, 0x80121ACC, 0x80121EB0, 0x80121EB4,
                          0x801221AC, 0x801221B0, 0x8012248C, 0x80122490};
// The ground callbacks of the solo states, which apply friction and do not look up the partner.
constexpr u32 kFrictionOnly[] = {0x80121EB8, 0x801221B4};

constexpr u32 kJointPos = 0x8000B1CC, kNormalize = 0x8000D2EC, kSqrt = 0x8000D5BC, kFirstFrame = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kFriction = 0x80084F3C, kUpdateFacing = 0x8007D9FC;
constexpr u32 kSetRotY = 0x80075AF0, kFallStep = 0x8007D494, kDeaccelAir = 0x8007CEF4, kDrift = 0x8007D344;
constexpr u32 kJumpsUsed = 0x8007D60C, kToGround = 0x8007D7FC, kHasGround = 0x800827A0;
constexpr u32 kGroundAndLedge = 0x800822A4, kLedge = 0x80081298, kSpecialFall = 0x80096900;
constexpr u32 kLanding = 0x800D5CB0, kAccepts = 0x8012300C, kLaunched = 0x8012309C;
constexpr u32 kRopeEnd = 0x802C2750, kRopeSpawn = 0x802C27D4, kPhaseB = 0x802C3810, kPhaseC = 0x802C3864;
constexpr u32 kPhaseA = 0x802C3950;
// kKeepFrame is the flag word of the ground/air switches, while fresh entries pass 0. kRelease
// goes into both 0x21E8 and 0x21DC when a rope is made, and kTurnHook into 0x21F8 on the follow
// entry.
constexpr u32 kRelease = 0x8011F060, kKeepFrame = 0x0C4C508A, kTurnHook = 0x8007F76C;

// Four blocks linked by pointers: the rope object, its item at 0x2C, the item's data at 0xC4 and
// the attributes at offset 4 of that data.
constexpr u32 kRope = 0x80700000, kRopeItem = 0x80701000, kRopeData = 0x80702000, kRopeAttrs = 0x80703000;

struct TarskUp : climbing_pair_test::PairFixture {
  TarskUp() : PairFixture("vantor/ft/kinds/ftTarsk/fttarskspecialhi") {
    // Each attribute holds its own offset divided by 16, so a read from a neighbouring offset
    // gives a different number: 0x8C gives 8.75 and 0x90 gives 9. These quotients are exact in
    // single precision, so the tests can compare them for equality.
    for (u32 off = 0x74; off <= 0xB4; off += 4) attr(off, f32(off) / 16.0f);
    // Must follow the loop, which would otherwise leave 8.0 here, a threshold that a stick of 0.9
    // cannot pass.
    attr(0x80, 0.5f);  // the stick threshold
    f.set_u32(kRope + 0x2C, kRopeItem);
    f.set_u32(kRopeItem + 0xC4, kRopeData);
    f.set_u32(kRopeData + 4, kRopeAttrs);
    // The three counts at which the timeline calls a phase: 20 for kPhaseA, 30 for kPhaseB and 83
    // for kPhaseC together with the rope's end.
    f.set_u32(kRopeAttrs + 0x18, 20);
    f.set_u32(kRopeAttrs + 0x1C, 30);
    f.set_u32(kRopeAttrs + 0x20, 83);
    // The animation frame that the switches and the two solo entries at a frame must pass on.
    set_field(0x894, 6.0f);
  }
  // Gives the value the constructor stored at an attribute offset. It does not hold for 0x80,
  // which was replaced by the threshold.
  f32 a(u32 off) { return f32(off) / 16.0f; }
};

// On the ground only 0xEC is scaled, by the attribute at 0x84: 8.5 / 8.25. In the air 0x80 is
// divided by that same attribute and 0x84 by the one at 0x88: 8.75 / 8.5.
TEST_F(TarskUp, EntriesScaleTheMotionEnterTheStartAndResetTheMove) {
  plant(kEnter, {kEnterStart});
  set_field(0xEC, 8.5f);
  // Nonzero beforehand, so the zeros expected below can only come from the move's reset.
  for (u32 off = 0x2200; off <= 0x2208; off += 4) f.set_u32(kFighter + off, 3);
  set_field(0x2240, 1.0f);
  run(kEnter);
  EXPECT_EQ(f.calls_to(kEnterStart).size(), 1u);
  EXPECT_EQ(field(0xEC), 8.5f / a(0x84));
  EXPECT_EQ(word(0x2340), 1u);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(field(0x2240), 0.0f);

  plant(kAirEnter, {kEnterAirStart});
  set_field(0x80, 8.5f);
  set_field(0x84, 8.75f);
  // Only the low byte of this word reaches 0x1968, so 0x102 gives 2.
  f.set_u32(kFighter + 0x168, 0x102);
  run(kAirEnter);
  EXPECT_EQ(field(0x80), 8.5f / a(0x84));
  EXPECT_EQ(field(0x84), 8.75f / a(0x88));
  EXPECT_EQ(byte(0x1968), 2);

  for (const auto& [fn, state] : {std::pair{kEnterStart, 347u}, std::pair{kEnterAirStart, 352u}}) {
    // A new fixture for each entry, because at(0) reads the first state change logged and the pair
    // must not share a log.
    TarskUp t;
    t.plant(fn, {kChangeMotionState, kFirstFrame});
    t.run(fn);
    EXPECT_EQ(t.state_changes().at(0).state, state);
    EXPECT_EQ(t.state_changes().at(0).frame, 0.0);
  }
}

TEST_F(TarskUp, TheRopesTimeline) {
  // n is the count at 0x2340. At 8 without a rope the timeline tries to make one: failure ends in
  // the wait and returns 1, success returns 0. At 21 without a rope it does nothing, so r3 still
  // holds the object it was called with. Counts 7 and 84 with a rope show that nothing happens on
  // either side of the phases.
  struct Case {
    u32 n;
    bool rope;
    bool made;
    u32 result;
    u32 phase;
    bool ends;
  };
  for (const Case& c : {Case{7, true, false, 0, 0, false}, Case{8, false, false, 1, 0, false},
                        Case{8, false, true, 0, 0, false}, Case{20, true, false, 0, kPhaseA, false},
                        Case{30, true, false, 0, kPhaseB, false}, Case{83, true, false, 0, kPhaseC, true},
                        Case{21, false, false, kGObj, 0, false}, Case{84, true, false, 0, 0, false}}) {
    SCOPED_TRACE(c.n);
    TarskUp t;
    t.plant(kTimeline, {kPhaseA, kPhaseB, kPhaseC, kRopeEnd, kMakeRope, kWait});
    if (c.made) t.stand_in(kMakeRope, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x2238, kRope); });
    t.f.set_u32(kFighter + 0x2340, c.n);
    if (c.rope) t.f.set_u32(kFighter + 0x2238, kRope);
    t.run(kTimeline);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result);
    for (const u32 phase : {kPhaseA, kPhaseB, kPhaseC})
      EXPECT_EQ(t.f.calls_to(phase).size(), phase == c.phase ? 1u : 0u);
    EXPECT_EQ(t.f.calls_to(kRopeEnd).size(), c.ends ? 1u : 0u);
    // The rope is asked for at count 8 alone, whether or not the attempt succeeds.
    EXPECT_EQ(t.f.calls_to(kMakeRope).size(), c.n == 8 ? 1u : 0u);
    EXPECT_EQ(t.f.calls_to(kWait).size(), c.result == 1 ? 1u : 0u);
  }
}

TEST_F(TarskUp, MakingAndLosingTheRope) {
  plant(kMakeRope, {kJointPos, kRopeSpawn});
  f.set_u32(kFighter + 0x10, 352);
  set_field(0x2C, -1.0f);
  // The spawn has no answer yet, so this run sees a failed rope: the arguments are passed, but the
  // release hook must stay clear.
  run(kMakeRope);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), joint(29));
  // The spawn receives the current state number and the facing along with the position of joint
  // 29.
  EXPECT_EQ(f.calls_to(kRopeSpawn).at(0).arg(5), 352u);
  EXPECT_EQ(f.calls_to(kRopeSpawn).at(0).farg(1), -1.0);
  EXPECT_EQ(word(0x21E8), 0u);
  answer(kRopeSpawn, kRope);
  run(kMakeRope);
  EXPECT_EQ(word(0x2238), kRope);
  EXPECT_EQ(word(0x1984), kRope);
  EXPECT_EQ(word(0x21E8), kRelease);
  EXPECT_EQ(word(0x21DC), kRelease);

  // Dropping ends the rope and clears its pointer and both hooks, but the second reference at
  // 0x1984 stays.
  plant(kDropRope, {kRopeEnd});
  run(kDropRope);
  EXPECT_EQ(f.calls_to(kRopeEnd).at(0).arg(3), kRope);
  EXPECT_EQ(word(0x2238), 0u);
  EXPECT_EQ(word(0x21E8), 0u);
  EXPECT_EQ(word(0x21DC), 0u);
  EXPECT_EQ(word(0x1984), kRope);
  // With the pointer already clear, a second drop must not end the rope again.
  run(kDropRope);
  EXPECT_EQ(f.calls_to(kRopeEnd).size(), 1u);
  f.set_u32(kFighter + 0x2238, kRope);
  run(kForgetRope);
  EXPECT_EQ(word(0x2238), 0u);
}

// The partner stands at (10, 20), so the pull must point up and to the right: the facing turns
// from -1 to 1, the depth component at 0x88 is cleared and the vector at 0x80 is normalized in
// place.
TEST_F(TarskUp, ThePullPointsAtThePartner) {
  plant(kPull, {kGetEntity, kNormalize});
  f.set_f32(kPartnerFighter + 0xB0, 10.0f);
  f.set_f32(kPartnerFighter + 0xB4, 20.0f);
  set_field(0x88, 5.0f);
  set_field(0x2C, -1.0f);
  run(kPull);
  EXPECT_EQ(f.calls_to(kNormalize).at(0).arg(3), kFighter + 0x80);
  EXPECT_EQ(field(0x88), 0.0f);
  EXPECT_EQ(field(0x2C), 1.0f);
  EXPECT_GT(field(0x84), 0.0f);
  // Without a partner there is no direction to take, so the velocity must keep its value.
  partner_present(false);
  set_field(0x80, -1.0f);
  run(kPull);
  EXPECT_EQ(field(0x80), -1.0f);
}

TEST_F(TarskUp, TheStartOffersTheRope) {
  // For each start state: the routine, the entry taken when the partner refuses, and the entry
  // taken when the animation ends.
  for (const auto& [fn, refusal, end] : {std::tuple{kStartAnim, kSoloAtFrame, kThrowAfterStart},
                                         std::tuple{kAirStartAnim, kAirSoloAtFrame, kAirThrowAfterStart}}) {
    TarskUp t;
    t.plant(fn, {kGetEntity, kSqrt, kAccepts, refusal, kFramesLeft, end, kTimeline});
    // Returns its input unchanged, which equals the true root for the distances 0 and 1.
    t.float_stand_in(kSqrt, [](f64 x) { return x; });
    t.answer(kAccepts, 1);
    t.answer(kFramesLeft, 1);
    t.f.set_u32(kFighter + 0x2208, 1);
    t.f.set_u32(kFighter + 0x2340, 4);
    t.f.set_f32(kPartnerFighter + 0xB0, 1.0f);
    t.run(fn);
    // Acceptance sets bit 0x20 of the byte at 0x2222, clears the offer at 0x2208 and lets the
    // timeline run. The count steps from 4 to 5 before that call, while r4 still carries the old
    // 4.
    EXPECT_EQ(t.f.calls_to(kAccepts).at(0).arg(3), kPartnerGObj);
    EXPECT_EQ(t.byte(0x2222) & 0x20, 0x20);
    EXPECT_EQ(t.word(0x2208), 0u);
    EXPECT_EQ(t.word(0x2340), 5u);
    EXPECT_EQ(t.f.calls_to(kTimeline).at(0).arg(4), 4u);
    // An answer of 2 is a refusal: the solo state is entered and the count stays at 5, because the
    // routine leaves before the timeline step.
    t.answer(kAccepts, 2);
    t.f.set_u32(kFighter + 0x2208, 1);
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(refusal).size(), 1u);
    EXPECT_EQ(t.word(0x2340), 5u);
    t.answer(kFramesLeft, 0);
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(end).size(), 1u);
  }
}

TEST_F(TarskUp, OneTurnPerWindow) {
  for (const u32 fn : {kStartIasa, kAirStartIasa}) {
    TarskUp t;
    t.plant(fn, {kUpdateFacing, kSetRotY});
    t.stand_in(kUpdateFacing, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x2C, bits(-1.0f)); });
    t.set_field(0x620, -0.9f);
    // The window at 0x2200 is still closed, so a stick well past the threshold does nothing.
    t.run(fn);
    EXPECT_TRUE(t.f.calls_to(kUpdateFacing).empty());
    t.f.set_u32(kFighter + 0x2200, 1);
    t.run(fn);
    EXPECT_EQ(t.word(0x2200), 0u);
    // The single nearest pi / 2, widened to double and negated by the facing of -1.
    EXPECT_EQ(t.f.calls_to(kSetRotY).at(0).farg(1), -1.5707963705062866);
  }
}

TEST_F(TarskUp, PhysicsTracksThePartnersRopeHand) {
  for (const u32 fn : {kGroundPhys[0], kGroundPhys[1], kGroundPhys[2], kAirStartPhys, kAirThrowPhys}) {
    // 361 and 366 are the two ends of the partner's tracked states; 360 is just outside.
    for (const auto& [state, tracked] : {std::pair{361u, true}, std::pair{366u, true}, std::pair{360u, false}}) {
      TarskUp t;
      t.plant(fn, {kFriction, kFallStep, kDeaccelAir, kGetEntity, kJointPos});
      // Only the first coordinate is written, which is why 0x2240 alone is compared.
      t.stand_in(kJointPos, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[5], bits(4.0f)); });
      t.f.set_u32(kPartnerFighter + 0x10, state);
      // A value that is neither 4 nor 0, so an anchor left alone would show in the untracked case
      // too.
      t.set_field(0x2240, 9.0f);
      t.run(fn);
      EXPECT_EQ(t.field(0x2240), tracked ? 4.0f : 0.0f);
      if (tracked) {
        EXPECT_EQ(t.f.calls_to(kJointPos).at(0).arg(3), partner_joint(29));
      }
      // The ground states apply friction; the two air states take a fall step with the gravity at
      // 0x8C, 8.75 here.
      const bool air = fn == kAirStartPhys || fn == kAirThrowPhys;
      EXPECT_EQ(t.f.calls_to(kFriction).size(), air ? 0u : 1u);
      if (air) {
        EXPECT_EQ(t.f.calls_to(kFallStep).at(0).farg(1), f64(t.a(0x8C)));
      }
    }
  }
}

TEST_F(TarskUp, CollisionsSwitchOrCatchTheLedge) {
  for (const auto& [fn, then] :
       {std::pair{kStartColl, kToAirStart}, std::pair{kThrowColl, kToAirThrow}, std::pair{kSoloColl, kToAirSolo},
        std::pair{kSoloThrowColl, kToAirSoloThrow}, std::pair{kFollowColl, kToAirFollow}}) {
    TarskUp t;
    t.plant(fn, {kHasGround, then});
    // The ground check is unanswered and so reports no ground, which must lead to the matching air
    // state.
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(then).size(), 1u);
  }
  for (const auto& [fn, then] :
       {std::pair{kAirStartColl, kToStart}, std::pair{kAirThrowColl, kToThrow}, std::pair{kAirSoloColl, kToSolo}}) {
    TarskUp t;
    t.plant(fn, {kGroundAndLedge, then, kLedge});
    // Facing left passes side -1, seen as 0xFFFFFFFF in the register.
    t.set_field(0x2C, -1.0f);
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(kGroundAndLedge).at(0).arg(4), 0xFFFFFFFFu);
    EXPECT_EQ(t.f.calls_to(kLedge).size(), 1u);
    // Now the check reports a landing, so the ground state is entered instead of trying the ledge.
    t.answer(kGroundAndLedge, 1);
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(then).size(), 1u);
  }
}

TEST_F(TarskUp, SwitchesAndEntriesChangeTheState) {
  // moved_by is the ground/air change called before the new state, or 0 where there is none. The
  // switches keep frame 6 with the keep flags, the two solo entries take frame 6 with flags 0, and
  // the rest start at 0.
  for (const auto& [fn, moved_by, state, flags, frame] :
       {std::tuple{kToAirStart, kJumpsUsed, 352u, kKeepFrame, 6.0},
        std::tuple{kToStart, kToGround, 347u, kKeepFrame, 6.0},
        std::tuple{kToAirThrow, kJumpsUsed, 353u, kKeepFrame, 6.0},
        std::tuple{kToThrow, kToGround, 348u, kKeepFrame, 6.0},
        std::tuple{kToAirSolo, kJumpsUsed, 355u, kKeepFrame, 6.0},
        std::tuple{kToSolo, kToGround, 350u, kKeepFrame, 6.0},
        std::tuple{kToAirSoloThrow, kJumpsUsed, 356u, kKeepFrame, 6.0},
        std::tuple{kToAirFollow, kJumpsUsed, 354u, kKeepFrame, 6.0}, std::tuple{kThrowAfterStart, 0u, 348u, 0u, 0.0},
        std::tuple{kAirThrowAfterStart, 0u, 353u, 0u, 0.0}, std::tuple{kSoloAtFrame, 0u, 350u, 0u, 6.0},
        std::tuple{kAirSoloAtFrame, 0u, 355u, 0u, 6.0}, std::tuple{kSoloThrow, 0u, 351u, 0u, 0.0},
        std::tuple{kAirSoloThrow, 0u, 356u, 0u, 0.0}}) {
    SCOPED_TRACE(state);
    TarskUp t;
    std::vector<u32> callees;
    // 0 is a marker rather than an address, so it must not be planted.
    if (moved_by != 0) callees.push_back(moved_by);
    callees.push_back(kChangeMotionState);
    t.plant(fn, callees);
    t.run(fn);
    if (moved_by != 0) {
      EXPECT_EQ(t.f.calls_to(moved_by).at(0).arg(3), kFighter);
    }
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, state);
    EXPECT_EQ(change.flags, flags);
    EXPECT_EQ(change.frame, frame);
  }
}

TEST_F(TarskUp, TheThrowFollowsThePartnerOrRunsTheRope) {
  for (const auto& [fn, ending] : {std::pair{kThrowAnim, kWait}, std::pair{kAirThrowAnim, kSpecialFall}}) {
    TarskUp t;
    t.plant(fn, {kFramesLeft, kWait, kSpecialFall, kGetEntity, kLaunched, kFollow, kTimeline});
    t.f.set_u32(kFighter + 0x2204, 1);
    // The partner was not launched and no frames are left: the state ends, the signal at 0x2204 is
    // consumed and the timeline still runs.
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(ending).size(), 1u);
    EXPECT_EQ(t.word(0x2204), 0u);
    EXPECT_EQ(t.f.calls_to(kTimeline).size(), 1u);
    // Once the partner counts as launched, the throw goes into the follow state and leaves before
    // the timeline, whose count therefore stays at 1.
    t.answer(kLaunched, 1);
    t.f.set_u32(kFighter + 0x2204, 1);
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(kFollow).size(), 1u);
    EXPECT_EQ(t.f.calls_to(kTimeline).size(), 1u);
  }
}

TEST_F(TarskUp, TheSoloStates) {
  plant(kAirSoloAnim, {kFramesLeft, kAirSoloThrow});
  // Frames remain, so the push can be seen without the throw that follows the animation: 0x84
  // takes 0xA4 / 16 = 10.25.
  answer(kFramesLeft, 1);
  f.set_u32(kFighter + 0x2208, 1);
  run(kAirSoloAnim);
  EXPECT_EQ(field(0x84), a(0xA4));
  EXPECT_EQ(word(0x2208), 0u);
  answer(kFramesLeft, 0);
  run(kAirSoloAnim);
  EXPECT_EQ(f.calls_to(kAirSoloThrow).size(), 1u);

  plant(kSoloAnim, {kFramesLeft, kSoloThrow});
  run(kSoloAnim);
  EXPECT_EQ(f.calls_to(kSoloThrow).size(), 1u);
  plant(kSoloThrowAnim, {kFramesLeft, kWait});
  run(kSoloThrowAnim);
  EXPECT_EQ(f.calls_to(kWait).size(), 1u);
  plant(kAirSoloThrowAnim, {kFramesLeft, kSpecialFall});
  run(kAirSoloThrowAnim);
  EXPECT_EQ(f.calls_to(kSpecialFall).at(0).arg(5), 1u);
  // The special fall receives the attribute at 0x74, which is 7.25 here.
  EXPECT_EQ(f.calls_to(kSpecialFall).at(0).farg(1), f64(a(0x74)));

  for (const u32 fn : {kAirSoloPhys, kAirSoloThrowPhys}) {
    TarskUp t;
    t.plant(fn, {kFallStep, kDeaccelAir});
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(kFallStep).at(0).farg(2), f64(t.a(0xAC)));
    // The vertical velocity is still 0, and slowing needs it below 0; the second run sets -1 and
    // gets it.
    EXPECT_TRUE(t.f.calls_to(kDeaccelAir).empty());
    t.set_field(0x84, -1.0f);
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(kDeaccelAir).size(), 1u);
  }
  plant(kAirSoloThrowColl, {kGroundAndLedge, kLanding, kLedge});
  answer(kGroundAndLedge, 1);
  run(kAirSoloThrowColl);
  // Landing out of the air throw passes the attribute at 0x78, 7.5 here.
  EXPECT_EQ(f.calls_to(kLanding).at(0).farg(1), f64(a(0x78)));
}

TEST_F(TarskUp, TheFollowState) {
  plant(kFollowAnim, {kFramesLeft, kWait, kTimeline});
  answer(kFramesLeft, 1);
  run(kFollowAnim);
  EXPECT_EQ(f.calls_to(kTimeline).size(), 1u);
  answer(kFramesLeft, 0);
  run(kFollowAnim);
  EXPECT_EQ(f.calls_to(kWait).size(), 1u);
  // The run that ends the animation goes to the wait and skips the timeline, so the count stays at
  // 1.
  EXPECT_EQ(f.calls_to(kTimeline).size(), 1u);
  plant(kAirFollowAnim, {kFramesLeft, kSpecialFall, kTimeline});
  run(kAirFollowAnim);
  EXPECT_EQ(f.calls_to(kSpecialFall).size(), 1u);

  plant(kAirFollowPhys, {kFallStep, kDrift, kDeaccelAir, kGetEntity, kJointPos});
  // A stick of 1.0 is past the threshold and selects the drift. Its second and third values are
  // fighter fields times attributes: 2 * 11 = 22 and 4 * 11.25 = 45.
  set_field(0x620, 1.0f);
  set_field(0x174, 2.0f);
  set_field(0x17C, 4.0f);
  run(kAirFollowPhys);
  EXPECT_EQ(f.calls_to(kFallStep).at(0).farg(1), f64(a(0x9C)));
  const auto drift = f.calls_to(kDrift).at(0);
  EXPECT_EQ(drift.farg(1), 0.0);
  EXPECT_EQ(drift.farg(2), f64(2.0f * a(0xB0)));
  EXPECT_EQ(drift.farg(3), f64(4.0f * a(0xB4)));

  plant(kAirFollowColl, {kGroundAndLedge, kLanding, kLedge, kSpecialFall});
  // Contact bit 0x1 while moving right is a wall: the horizontal velocity is cleared.
  f.set_u32(kFighter + 0x824, 0x1);
  set_field(0x80, 2.0f);
  run(kAirFollowColl);
  EXPECT_EQ(field(0x80), 0.0f);
  // Contact bit 0x2000 is a ceiling: the vertical velocity is cleared and the special fall begins.
  f.set_u32(kFighter + 0x824, 0x2000);
  set_field(0x84, 3.0f);
  run(kAirFollowColl);
  EXPECT_EQ(field(0x84), 0.0f);
  // The log runs through the whole test: one of the two is from the end of the air follow
  // animation above.
  EXPECT_EQ(f.calls_to(kSpecialFall).size(), 2u);
  answer(kGroundAndLedge, 1);
  run(kAirFollowColl);
  EXPECT_EQ(f.calls_to(kLanding).size(), 1u);
}

TEST_F(TarskUp, IntoTheFollowWithThePull) {
  for (const auto& [airborne, jumps_call] : {std::pair{1u, 0u}, std::pair{0u, 1u}}) {
    TarskUp t;
    t.plant(kFollow, {kJumpsUsed, kPull, kChangeMotionState});
    t.f.set_u32(kFighter + 0xE0, airborne);
    t.f.set_u32(kFighter + 0x168, 3);
    t.run(kFollow);
    EXPECT_EQ(t.f.calls_to(kJumpsUsed).size(), jumps_call);
    EXPECT_EQ(t.byte(0x1968), airborne ? 3 : 0);
    EXPECT_EQ(t.f.calls_to(kPull).size(), 1u);
    EXPECT_EQ(t.state_changes().at(0).state, 354u);
    EXPECT_EQ(t.word(0x21F8), kTurnHook);
  }
}

TEST_F(TarskUp, TheRestForwardOrDoNothing) {
  for (const u32 fn : kFrictionOnly) {
    plant(fn, {kFriction});
    run(fn);
  }
  // One call from each of the two routines, as both ran on this fixture.
  EXPECT_EQ(f.calls_to(kFriction).size(), 2u);
  for (const u32 fn : kEmpty) run(fn);
  // Covers the two friction callbacks as well: they too store nothing in the fighter themselves.
  EXPECT_TRUE(fighter_stores().empty());
}

}  // namespace
}  // namespace korv::game::ft_tarsk_up_smoke
