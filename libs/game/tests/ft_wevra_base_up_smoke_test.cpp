// Wevra's kind hooks and up special on the port fixture: the borrowed block
// at load, the spawn reset, the release function, the leader's two
// questions; joining the rope, the hold at the leader's hand, the rope hand
// reported, the launch, flight, bounce and landing.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_wevra_base_up_smoke {
namespace {

using climbing_pair_test::joint;
using climbing_pair_test::kAttrs;
using climbing_pair_test::kGetEntity;
using climbing_pair_test::partner_joint;
using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// In these tests the other fighter of the slot is the leader.
constexpr u32 kLeaderGObj = climbing_pair_test::kPartnerGObj;
constexpr u32 kLeaderFighter = climbing_pair_test::kPartnerFighter;

constexpr u32 kOnLoad = 0x80122EDC, kOnDeath = 0x80122F28, kRelease = 0x80122FAC, kLoadSpecialAttrs = 0x80122FCC;
constexpr u32 kJoins = 0x8012300C, kLaunched = 0x8012309C;
constexpr u32 kKeepOnLeader = 0x801230D0, kHandHook = 0x80123218, kJoin = 0x801232A4, kHeldAnim = 0x80123348;
constexpr u32 kHeldPhys = 0x80123390, kEnterHeld = 0x801233F8, kLandedAnim = 0x80123448;
constexpr u32 kFlightAnim = 0x80123484, kLandedPhys = 0x801234EC, kFlightPhys = 0x8012350C;
constexpr u32 kLandedColl = 0x801235BC, kFlightColl = 0x801235F8, kToFlight = 0x80123720, kToLanded = 0x8012378C;
constexpr u32 kLaunch = 0x801237F8;
// These are run with no callee planted and no expectation after them; they just have to return.
constexpr u32 kEmpty[] = {0x80123384, 0x80123388, 0x8012338C, 0x801233EC,
                          0x801233F0, 0x801233F4, 0x801234E4, 0x801234E8};

constexpr u32 kLoadForWevra = 0x8011EEFC, kPartsReset = 0x80074A4C, kUncouple = 0x801238E4;
constexpr u32 kJointPos = 0x8000B1CC, kSetRotY = 0x80075AF0, kSetRate = 0x8006F190, kFramesLeft = 0x8006F238;
constexpr u32 kJumpsUsed = 0x8007D60C, kToGround = 0x8007D7FC, kFall = 0x800CC730, kWait = 0x8008A2BC;
constexpr u32 kFriction = 0x80084F3C, kHasGround = 0x800827A0, kLanded = 0x80081D0C, kSpecialFall = 0x80096900;
constexpr u32 kFallStep = 0x8007D494, kDrift = 0x8007D344, kDeaccelAir = 0x8007CEF4, kCopyColl = 0x800849EC;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4;
// Flags handed to the state change by both switches between flight and landing, together with the
// frame read from 0x894.
constexpr u32 kKeepFrame = 0x0C4C508A;

// Shared setup with the other fighter as leader. Attributes 0x130 to 0x14C get the distinct values
// 4, 8, 12 up to 32 in steps of 4, so an expected number points back to its offset: 0x13C holds 16
// and 0x14C holds 32.
struct Wevra : climbing_pair_test::PairFixture {
  explicit Wevra(const char* unit) : PairFixture(unit) {
    fighter_is_partner();
    for (u32 off = 0x130; off <= 0x14C; off += 4) attr(off, f32(off - 0x12C));
    // Has to follow the loop, which has just stored 12 at this offset; a stick of 1 would never
    // pass that.
    attr(0x138, 0.5f);  // the stick threshold
    // This and 0xB4 scale the flight's drift: field 0x174 of 1.5 times 2 gives 3, and field 0x17C
    // of 0.5 times 3 gives 1.5.
    attr(0xB0, 2.0f);
    attr(0xB4, 3.0f);
    // 0xC4 is what load puts in field 0x40, and 0xC8 below is what spawn puts in field 0x18B0; the
    // values differ so that a swap is noticed.
    attr(0xC4, 1.25f);
    attr(0xC8, 2.75f);
  }
};

struct WevraBase : Wevra {
  WevraBase() : Wevra("vantor/ft/kinds/ftWevra/ftwevra") {}
};

struct WevraUp : Wevra {
  WevraUp() : Wevra("vantor/ft/kinds/ftWevra/ftwevraspecialhi") {}
};

TEST_F(WevraBase, LoadBorrowsTheLeadersBlockAndMarksThePartner) {
  plant(kOnLoad, {kLoadForWevra});
  // Starts with an unrelated bit set: 0x80 must become 0x88, so load has to add its bit and keep
  // the rest of the byte.
  f.set_u8(kFighter + 0x2222, 0x80);
  run(kOnLoad);
  EXPECT_EQ(f.calls_to(kLoadForWevra).at(0).arg(3), kFighter);
  EXPECT_EQ(byte(0x2222), 0x88);
  EXPECT_EQ(field(0x40), 1.25f);

  // Builds the pointer chain that is followed: fighter word 0x10C leads to a table, whose word at
  // 4 leads to the leader's block. The marker at 0x158 of that block has to turn up at the same
  // offset of Wevra's own attributes.
  f.set_u32(kFighter + 0x10C, 0x80670000);
  f.set_u32(0x80670004, 0x80671000);
  f.set_u32(0x80671000 + 0x158, 0x80A0C158);
  run(kLoadSpecialAttrs);
  EXPECT_EQ(rt::read32(f.cpu(), kAttrs + 0x158), 0x80A0C158u);
}

TEST_F(WevraBase, SpawnSetsTheKnockbackValueThenResets) {
  // The parts reset is called from two places in the spawn hook, so it is planted twice and
  // counted as two calls below.
  plant(kOnDeath, {kPartsReset, kPartsReset});
  f.set_u32(kFighter + 0x222C, 5);
  f.set_u8(kFighter + 0x2230, 0x80);
  run(kOnDeath);
  // A store record begins with its address in eight hex digits. The first one must be field
  // 0x18B0, which pins the value being written ahead of the resets.
  EXPECT_EQ(fighter_stores().front().substr(0, 8), "806118B0");
  EXPECT_EQ(field(0x18B0), 2.75f);
  EXPECT_EQ(f.calls_to(kPartsReset).size(), 2u);
  EXPECT_EQ(word(0x222C), 0u);
  EXPECT_EQ(byte(0x2230), 0);

  plant(kRelease, {kUncouple});
  run(kRelease);
  EXPECT_EQ(f.calls_to(kUncouple).at(0).arg(3), kGObj);
}

TEST_F(WevraBase, TheLeadersQuestions) {
  // The first two rows pair an accepted class with a refusing flag, so the refusal can come from
  // the flag alone. The joins column serves both as the expected answer and as the expected number
  // of join calls.
  for (const auto& [flags_221f, flags_2219, move_class, joins] :
       {std::tuple{0x10, 0, 2u, 0u}, std::tuple{0, 0x04, 2u, 0u}, std::tuple{0, 0, 1u, 0u}, std::tuple{0, 0, 2u, 1u},
        std::tuple{0, 0, 0u, 1u}, std::tuple{0, 0, 9u, 1u}, std::tuple{0, 0, 10u, 0u}, std::tuple{0, 0, 14u, 1u}}) {
    SCOPED_TRACE(move_class);
    WevraBase t;
    t.plant(kJoins, {kJoin});
    t.f.set_u8(kFighter + 0x221F, u8(flags_221f));
    t.f.set_u8(kFighter + 0x2219, u8(flags_2219));
    // The low nibble holds 5 as noise: class 2 is stored as 0x25 and must still count as class 2.
    t.f.set_u8(kFighter + 0x2071, u8(move_class << 4 | 0x5));
    t.run(kJoins);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], joins);
    EXPECT_EQ(t.f.calls_to(kJoin).size(), joins);
  }
  // The last row repeats state 362, which otherwise answers 1, with the out-of-play bit set to
  // show that the bit overrides the state window.
  for (const auto& [state, sleeping, launched] :
       {std::tuple{361u, false, 0u}, std::tuple{362u, false, 1u}, std::tuple{366u, false, 1u},
        std::tuple{367u, false, 0u}, std::tuple{362u, true, 0u}}) {
    f.set_u32(kFighter + 0x10, state);
    f.set_u8(kFighter + 0x221F, sleeping ? 0x10 : 0);
    run(kLaunched);
    EXPECT_EQ(f.cpu().regs.gpr[3], launched) << state;
  }
}

TEST_F(WevraUp, JoiningTheRope) {
  for (const auto& [airborne, jumps_call] : {std::pair{1u, 0u}, std::pair{0u, 1u}}) {
    WevraUp t;
    t.plant(kJoin, {kGetEntity, kJumpsUsed, kEnterHeld});
    t.f.set_f32(kLeaderFighter + 0x2C, -1.0f);
    t.f.set_u32(kFighter + 0xE0, airborne);
    t.f.set_u32(kFighter + 0x168, 2);
    // A nonzero start value, so that the zero expected afterwards proves a write.
    t.f.set_u32(kFighter + 0x2200, 4);
    t.run(kJoin);
    EXPECT_EQ(t.field(0x2C), -1.0f);
    EXPECT_EQ(t.f.calls_to(kJumpsUsed).size(), jumps_call);
    EXPECT_EQ(t.byte(0x1968), airborne ? 2 : 0);
    EXPECT_EQ(t.f.calls_to(kEnterHeld).size(), 1u);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.byte(0x2222), 0x20);
  }
  plant(kEnterHeld, {kChangeMotionState});
  run(kEnterHeld);
  // 361 lies just below the window that kLaunched reports, so a partner held on the rope does not
  // yet count as launched.
  EXPECT_EQ(state_changes().at(0).state, 361u);
  EXPECT_EQ(word(0x21BC), kHandHook);
}

TEST_F(WevraUp, TheRopeHandIsReportedToTheLeader) {
  plant(kHandHook, {kGetEntity, kJointPos});
  // r5 points at the position to fill in. Writing just its second component is enough, since that
  // is the one checked, at 0x2240 plus 4 on the leader.
  stand_in(kJointPos, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(6.0f)); });
  run(kHandHook);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), joint(29));
  EXPECT_EQ(partner_field(0x2244), 6.0f);
  fighter_is_partner(false);
  // A marker value: with no leader the hook has to leave it alone.
  f.set_f32(kLeaderFighter + 0x2244, 1.0f);
  run(kHandHook);
  EXPECT_EQ(partner_field(0x2244), 1.0f);
}

TEST_F(WevraUp, TheHoldFollowsTheLeader) {
  // The callees are listed in the order of the call sites: the turn, the two joint positions, then
  // the two rate calls, one for hit-lag and one for the copy.
  plant(kKeepOnLeader, {kGetEntity, kSetRotY, kJointPos, kJointPos, kSetRate, kSetRate});
  stand_in(kJointPos, [](rt::Cpu& cpu) {
    const f32 x = cpu.regs.gpr[3] == partner_joint(47) ? 100.0f : 3.0f;
    rt::write32(cpu, cpu.regs.gpr[5], bits(x));
  });
  // 347 is the lowest leader state that still holds the partner; 353, set further down, is the
  // first one past the window.
  f.set_u32(kLeaderFighter + 0x10, 347);
  f.set_f32(kLeaderFighter + 0x2C, -1.0f);
  f.set_f32(kLeaderFighter + 0x89C, 1.5f);
  set_field(0xB0, 5.0f);
  run(kKeepOnLeader);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(f.calls_to(kSetRotY).size(), 1u);
  EXPECT_EQ(f.calls_to(kJointPos).at(1).arg(3), joint(2));
  // The position moves by the distance between the two joints: 5 + (100 - 3) = 102.
  EXPECT_EQ(field(0xB0), 102.0f);
  EXPECT_EQ(f.calls_to(kSetRate).at(0).farg(1), 1.5);
  // Hit-lag on the leader now stops the animation with rate 0. The facing already matches from the
  // first run, so the turn count stays at 1.
  f.set_u8(kLeaderFighter + 0x2219, 0x04);
  run(kKeepOnLeader);
  EXPECT_EQ(f.calls_to(kSetRotY).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetRate).back().farg(1), 0.0);
  f.set_u32(kLeaderFighter + 0x10, 353);
  run(kKeepOnLeader);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // A missing leader answers 1, the same as being held, even though the leader's state was left at
  // 353.
  fighter_is_partner(false);
  run(kKeepOnLeader);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

TEST_F(WevraUp, HeldUntilLaunchedOrLetGo) {
  plant(kHeldAnim, {kFramesLeft, kLaunch});
  // The frames-left query is left at its default answer, on which the held animation goes straight
  // to the launch.
  run(kHeldAnim);
  EXPECT_EQ(f.calls_to(kLaunch).size(), 1u);
  plant(kHeldPhys, {kKeepOnLeader, kFall});
  set_field(0xB0, 5.0f);
  set_field(0x2C, -1.0f);
  // The keep query has no answer set yet, which is the let-go case: facing -1, the position goes
  // from 5 to 13 and the fall starts. Once it answers 1, the second run must not add another fall.
  run(kHeldPhys);
  EXPECT_EQ(field(0xB0), 13.0f);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  answer(kKeepOnLeader, 1);
  run(kHeldPhys);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  for (const u32 fn : kEmpty) run(fn);
}

TEST_F(WevraUp, TheLaunch) {
  plant(kLaunch, {kGetEntity, kCopyColl, kCos, kSin, kChangeMotionState});
  // Fixed answers make the velocity easy to follow. With speed 16 from attribute 0x13C and facing
  // -1, the horizontal part is 16 * 0.5 * -1 = -8 and the vertical part 16 * 0.75 = 12.
  float_stand_in(kCos, [](f64) { return 0.5; });
  float_stand_in(kSin, [](f64) { return 0.75; });
  set_field(0x2C, -1.0f);
  set_field(0x38, 2.0f);
  set_field(0xB0, 10.0f);
  set_field(0xB4, 20.0f);
  run(kLaunch);
  EXPECT_EQ(f.calls_to(kCopyColl).at(0).arg(3), kLeaderFighter);
  EXPECT_EQ(f.calls_to(kCopyColl).at(0).arg(4), kFighter);
  // The angle is attribute 0x140, which the shared setup filled with 20.
  EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), 20.0);
  EXPECT_EQ(field(0x80), -8.0f);
  EXPECT_EQ(field(0x84), 12.0f);
  // The offsets are 4 along the facing and 7 up, times the scale in field 0x38: 10 - 4 * 2 = 2 and
  // 20 + 7 * 2 = 34.
  EXPECT_EQ(field(0xB0), 2.0f);
  EXPECT_EQ(field(0xB4), 34.0f);
  EXPECT_EQ(state_changes().at(0).state, 365u);
  EXPECT_EQ(word(0x21BC), kHandHook);
}

TEST_F(WevraUp, FlightDriftBounceAndLanding) {
  plant(kFlightAnim, {kFramesLeft, kSpecialFall});
  run(kFlightAnim);
  // The two arguments are attributes 0x130 and 0x134.
  EXPECT_EQ(f.calls_to(kSpecialFall).at(0).farg(1), 4.0);
  EXPECT_EQ(f.calls_to(kSpecialFall).at(0).farg(2), 8.0);

  plant(kFlightPhys, {kFallStep, kDrift, kDeaccelAir});
  // Past the 0.5 threshold, so this run drifts. The later 0.25 is inside it and, with a downward
  // velocity, slows instead; the single slowing call counted after both runs shows the first made
  // none.
  set_field(0x620, -1.0f);
  set_field(0x174, 1.5f);
  set_field(0x17C, 0.5f);
  run(kFlightPhys);
  EXPECT_EQ(f.calls_to(kFallStep).at(0).farg(1), 24.0);
  EXPECT_EQ(f.calls_to(kDrift).at(0).farg(2), 3.0);
  EXPECT_EQ(f.calls_to(kDrift).at(0).farg(3), 1.5);
  set_field(0x620, 0.25f);
  set_field(0x84, -1.0f);
  run(kFlightPhys);
  EXPECT_EQ(f.calls_to(kDeaccelAir).size(), 1u);

  plant(kFlightColl, {kLanded, kToLanded, kSetRotY});
  // A wall contact while moving right: 2 times the negated attribute 0x14C, 32, gives -64.
  f.set_u32(kFighter + 0x824, 0x1);
  set_field(0x80, 2.0f);
  run(kFlightColl);
  EXPECT_EQ(field(0x80), -64.0f);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(f.calls_to(kSetRotY).at(0).farg(1), -1.5707963705062866);
  // A ceiling contact without a wall bit stops the rise and leaves the bounce out.
  f.set_u32(kFighter + 0x824, 0x4000);
  set_field(0x84, 3.0f);
  run(kFlightColl);
  EXPECT_EQ(field(0x84), 0.0f);
  // Landing is answered last, so the single call counted covers all three runs and shows the first
  // two did not land.
  answer(kLanded, 1);
  run(kFlightColl);
  EXPECT_EQ(f.calls_to(kToLanded).size(), 1u);
}

TEST_F(WevraUp, TheSwitchesAndTheGroundState) {
  // The two switches differ in the call that moves the fighter between air and ground and in the
  // state entered; the flags, the kept frame and the hand hook are the same.
  for (const auto& [fn, moved_by, state] :
       {std::tuple{kToFlight, kJumpsUsed, 365u}, std::tuple{kToLanded, kToGround, 362u}}) {
    WevraUp t;
    t.plant(fn, {moved_by, kChangeMotionState});
    t.set_field(0x894, 7.0f);
    t.run(fn);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, state);
    EXPECT_EQ(change.flags, kKeepFrame);
    EXPECT_EQ(change.frame, 7.0);
    EXPECT_EQ(t.word(0x21BC), kHandHook);
  }
  // The grounded callbacks in turn: with the default answers the animation ends in the wait, the
  // physics applies friction, and the collision finds no ground and goes back to flight.
  plant(kLandedAnim, {kFramesLeft, kWait});
  run(kLandedAnim);
  EXPECT_EQ(f.calls_to(kWait).size(), 1u);
  plant(kLandedPhys, {kFriction});
  run(kLandedPhys);
  EXPECT_EQ(f.calls_to(kFriction).size(), 1u);
  plant(kLandedColl, {kHasGround, kToFlight});
  run(kLandedColl);
  EXPECT_EQ(f.calls_to(kToFlight).size(), 1u);
}

}  // namespace
}  // namespace korv::game::ft_wevra_base_up_smoke
