// The held fighter's states on the port fixture: the thrown entry keeping
// or clearing the grab timer, the thrown break-out and release direction,
// the escape jump's entry, the breakout time, the lift test of the snap to
// the hold point, the held struggle and break, the pummelled entry, the
// grab release without a bound joint, and the CaptureCut push and collision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_held_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Guest addresses for a second fighter. The object and its record are separate blocks, and stores
// to the grabber show up in the log with the prefix 8065, apart from the held fighter's 8061.
constexpr u32 kGrabberGObj = 0x80640000;
constexpr u32 kGrabber = 0x80650000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Offset in a fighter record of the partner word. It holds the address of the partner's object,
// not of its record, so code has to go through the object's word at 0x2C to reach the other
// fighter's fields.
constexpr u32 kGrabPartner = 0x1A58;
constexpr u32 kGrabTimer = 0x1A4C;

// Callees by guest name.
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftColl_8007B62C = 0x8007B62C;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_GrabMash = 0x8007DC08;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E358 = 0x8007E358;
constexpr u32 ftCommon_8007E3EC = 0x8007E3EC;
constexpr u32 pl_80040614 = 0x80040614;
constexpr u32 ftCo_800DA698 = 0x800DA698;
constexpr u32 ftCo_800DB368 = 0x800DB368;
constexpr u32 fn_800DB5D8 = 0x800DB5D8;
constexpr u32 fn_800DC044 = 0x800DC044;
constexpr u32 fn_800DC070 = 0x800DC070;
constexpr u32 ftCo_CaptureCut_Enter = 0x800DC750;
constexpr u32 ftCo_800DC920 = 0x800DC920;
constexpr u32 Fighter_UnkSetFlag_8006CFBC = 0x8006CFBC;

// Links the two fighters before each test: the held record names the grabber's object, that object
// points to its record at 0x2C, and the record points back in its first word. The grabber gets no
// partner word here, so a test that needs one must set it.
struct HeldStates : ft_state_test::FighterStateFixture {
  HeldStates() {
    f.set_u32(kFighter + kGrabPartner, kGrabberGObj);
    f.set_u32(kGrabberGObj + 0x2C, kGrabber);
    f.set_u32(kGrabber, kGrabberGObj);
  }
  void grabber_u32(u32 offset, u32 v) { f.set_u32(kGrabber + offset, v); }
};

TEST_F(HeldStates, ThrownEntryKeepsTheTimerOnlyInKindFourForwardAndBackThrows) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Thrown");
  constexpr u32 kEntry = 0x800DE3FC;
  // The list follows the call sites in order. Two of the seven, the hurtbox reset and the stats
  // call, may be skipped, which leaves five and explains the lower bound asserted before the order
  // is indexed.
  plant(kEntry, {ftCo_800DB368, Fighter_ChangeMotionState, ftColl_8007B62C, pl_80040614, ftCommon_8007E2F4,
                 ftCommon_8007E358, ftAnim_8006EBA4});
  struct Case {
    u32 state, kind;
    bool keeps, hurt_reset;
  };
  for (const Case c : {Case{239, 4, true, false}, Case{240, 4, true, false}, Case{241, 4, false, false},
                       Case{239, 14, false, true}, Case{242, 2, false, false}}) {
    // Recorded calls pile up over the loop, so each round notes the count first and looks at what
    // was added after it.
    const std::size_t before = f.calls().size();
    grabber_u32(0x4, c.kind);
    grabber_u32(0x2C, bits(-1.0f));
    f.set_u8(kGrabber + 0xC, 3);
    // Bit 0x08 here and the byte 3 at 0xC come back as the arguments 1 and 3 of the stats call, so
    // the bit must be reduced to a plain 0 or 1.
    f.set_u8(kGrabber + 0x221F, 0x08);
    set_field(kGrabTimer, 30.0f);
    f.cpu().regs.gpr[4] = c.state;
    // 0.1 has no exact binary form, so its double and single values differ. The expected rate
    // f64(0.1f) therefore proves rounding to single on the way; a value such as 0.5 would pass
    // either way.
    f.cpu().regs.fpr[1] = {0.1, 0.1};
    run(kEntry);
    const std::vector<u32> order = targets_since(before);
    ASSERT_GE(order.size(), 5u) << c.state;
    EXPECT_EQ(order[0], ftCo_800DB368);
    EXPECT_EQ(f.calls()[before].arg(3), kGrabber);
    EXPECT_EQ(f.calls()[before].arg(4), kFighter);
    const ft_state_test::StateChange s = state_changes().back();
    EXPECT_EQ(s.state, c.state);
    EXPECT_EQ(s.partner, kGrabberGObj);
    EXPECT_EQ(s.rate, f64(0.1f));
    EXPECT_EQ(field(0x2C), -1.0f);
    EXPECT_EQ(word(0x21B0), 0x800DE508u);
    const bool stats = std::find(order.begin(), order.end(), pl_80040614) != order.end();
    EXPECT_EQ(stats, !c.keeps) << c.state << " " << c.kind;
    EXPECT_EQ(field(kGrabTimer), c.keeps ? 30.0f : 0.0f);
    // The stats call must receive the old timer, 30.0, although the field reads zero afterwards.
    // Clearing the timer before the call would pass 0.
    if (stats) {
      const testing::StubCall call = f.calls_to(pl_80040614).back();
      EXPECT_EQ(call.arg(3), 3u);
      EXPECT_EQ(call.arg(4), 1u);
      EXPECT_EQ(call.farg(1), 30.0);
    }
    EXPECT_EQ(std::find(order.begin(), order.end(), ftColl_8007B62C) != order.end(), c.hurt_reset);
  }
}

TEST_F(HeldStates, ThrownFrameBreaksOutAtZeroButNeverOnNaN) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Thrown");
  constexpr u32 kStep = 0x800DE5A4;
  // A callee appears once for each call site, not once for each function, because site() takes a
  // zero-based index into this list. The two fn_800DC070 entries are sites 4 and 6, which the link
  // register checks at the end tell apart.
  plant(kStep, {ftAnim_SetAnimRate, ftCommon_8007E3EC, ftCommon_8007E3EC, ftCommon_GrabMash, fn_800DC070, fn_800DC044,
                fn_800DC070, ftCo_CaptureCut_Enter});
  common(0x3A4, 1.0f);
  common(0x3C8, 0.5f);
  struct Case {
    f32 timer;
    u8 jump_request;
    u32 stick_up;
    std::vector<u32> calls;
  };
  // A timer that starts at 0.0 or -0.0 skips the struggle altogether, so the break-out belongs to
  // the frame on which the countdown arrives at zero: 1.0 - 1.0 = 0 leaves, 2.0 - 1.0 = 1 stays.
  // NaN differs from zero, so it enters the struggle, but it fails the ordered comparison and
  // stays held.
  const std::vector<Case> cases = {
      {0.0f, 0, 0, {ftCommon_8007E3EC}},
      {-0.0f, 0, 0, {ftCommon_8007E3EC}},
      {kNaN, 0, 0, {ftCommon_8007E3EC, ftCommon_GrabMash}},
      {2.0f, 0, 0, {ftCommon_8007E3EC, ftCommon_GrabMash}},
      {1.0f, 1, 0, {ftCommon_8007E3EC, ftCommon_GrabMash, fn_800DC070}},
      {1.0f, 0, 1, {ftCommon_8007E3EC, ftCommon_GrabMash, fn_800DC044, fn_800DC070}},
      {1.0f, 0, 0, {ftCommon_8007E3EC, ftCommon_GrabMash, fn_800DC044, ftCo_CaptureCut_Enter}},
  };
  for (const Case& c : cases) {
    const std::size_t before = f.calls().size();
    set_field(kGrabTimer, c.timer);
    // A jump request goes straight to the escape jump without asking fn_800DC044. With no request,
    // that function's answer picks between the jump and CaptureCut.
    f.set_u8(kFighter + 0x234C, c.jump_request);
    answer(fn_800DC044, c.stick_up);
    run(kStep);
    EXPECT_EQ(targets_since(before), c.calls) << c.timer;
  }
  EXPECT_EQ(f.calls_to(fn_800DC070)[0].lr, site(kStep, 4));
  EXPECT_EQ(f.calls_to(fn_800DC070)[1].lr, site(kStep, 6));
}

TEST_F(HeldStates, ThrownReleaseTurnsTheKnockbackOnlyForBackwardAngles) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Thrown");
  constexpr u32 kRelease = 0x800DE7C0;
  constexpr u32 kDamageReaction = 0x8008DCE0;
  plant(kRelease, {kDamageReaction, 0x8008E5A4});
  set_field(0x1844, 0.5f);
  struct Case {
    i32 angle;
    f64 direction;
  };
  // The backward range excludes both ends: 91 and 269 give -0.5, while 90 and 270 give 0. An angle
  // of -100 is not wrapped round to 260, so it counts as forward. The field at 0x1844 is set once
  // before the loop, and 91 and 269 both yield -0.5, so the release must not negate it in place.
  for (const Case c : {Case{90, 0.0}, Case{91, -0.5}, Case{269, -0.5}, Case{270, 0.0}, Case{-100, 0.0}}) {
    f.set_u32(kFighter + 0x1848, u32(c.angle));
    f.cpu().regs.gpr[4] = 0;
    f.cpu().regs.gpr[5] = 0x100;
    f.set_u32(kFighter + 0x21EC, 0x12345678);
    run(kRelease);
    const testing::StubCall call = f.calls_to(kDamageReaction).back();
    EXPECT_EQ(call.farg(1), c.direction) << c.angle;
    EXPECT_EQ(call.arg(4), 90u);
    EXPECT_EQ(word(0x21EC), 0x12345678u);
  }
  // The opposite pair of inputs: an object in r4 and zero in r5. The object is kept at 0x234C and
  // a callback is installed at 0x21EC, where the null r4 of the loop left the old word alone. The
  // reaction's second argument changes from 90 to -1.
  f.cpu().regs.gpr[4] = kGrabberGObj;
  f.cpu().regs.gpr[5] = 0;
  run(kRelease);
  EXPECT_EQ(word(0x21EC), 0x800DE798u);
  EXPECT_EQ(word(0x234C), kGrabberGObj);
  EXPECT_EQ(f.calls_to(kDamageReaction).back().arg(4), 0xFFFFFFFFu);
}

TEST_F(HeldStates, EscapeJumpReleasesAfterTheVelocitiesAndBeforeTheState) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CaptureJump");
  constexpr u32 kEntry = 0x800DC070;
  plant(kEntry, {ftCommon_8007D5D4, ftCo_800DC920, Fighter_ChangeMotionState});
  common(0x374, 2.5f);
  common(0x378, 3.0f);
  set_field(0x2C, -1.0f);
  set_field(0x2340, 9.0f);
  stand_in(ftCo_800DC920, [](rt::Cpu& cpu) {
    EXPECT_EQ(rt::read32(cpu, kFighter + 0x80), bits(2.5f));
    EXPECT_EQ(rt::read32(cpu, kFighter + 0x84), bits(3.0f));
  });
  run(kEntry);
  EXPECT_EQ(order(), (std::vector<u32>{ftCommon_8007D5D4, ftCo_800DC920, Fighter_ChangeMotionState}));
  EXPECT_EQ(f.calls()[0].arg(3), kFighter);
  EXPECT_EQ(f.calls()[1].arg(3), kGrabberGObj);
  EXPECT_EQ(f.calls()[1].arg(4), kGObj);
  EXPECT_EQ(state_changes().back().state, 230u);
  EXPECT_EQ(field(0x2340), 0.0f);
}

TEST_F(HeldStates, BreakoutTimeWeighsHandicapPlayersAndDamage) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CapturePulled");
  constexpr u32 kBreakout = 0x800DA824;
  constexpr u32 kPlayers = 0x80033BB8, kHandicap = 0x80033798;
  plant(kBreakout, {kPlayers, kHandicap});
  answer(kPlayers, 2);
  answer(kHandicap, 5);
  // Six consecutive floats from 0x354 to 0x368: the base, the handicap's weight and its upper
  // value, the player count's weight and its upper value, and the damage factor. With the answers
  // below the terms are 10, 8, 3 and 5.
  const f32 weights[] = {10.0f, 2.0f, 9.0f, 3.0f, 4.0f, 0.5f};
  for (u32 i = 0; i < 6; ++i) common(0x354 + 4 * i, weights[i]);
  set_field(0x1830, 10.0f);
  f.set_u8(kFighter + 0xC, 1);
  // This function takes the fighter record in r3, not the object that run() passes by default, and
  // returns its result in the first float register.
  run(kBreakout, kFighter);
  // 10 + 2 * (9 - 5) + 3 * (4 - (2 + 1)) + 10 * 0.5
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 26.0);
  EXPECT_EQ(f.calls_to(kPlayers)[0].arg(3), 1u);
  EXPECT_EQ(f.calls_to(kHandicap)[0].arg(3), 1u);
}

TEST_F(HeldStates, SnapLiftsOnlyAboveTheScaledLimit) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CapturePulled");
  constexpr u32 kSnap = 0x800DAD18;
  constexpr u32 kPoint = 0x8000B1CC, kBone = 0x8007500C;
  constexpr u32 kHoldJoint = 0x80660000, kGripJoint = 0x80660100, kParts = 0x80660200;
  plant(kSnap, {kPoint, kBone, kPoint});
  grabber_u32(0x2358, kHoldJoint);
  f.set_u32(kFighter + 0x5E8, kParts);
  f.set_u32(kParts, kGripJoint);
  // The limit is this constant times the field at 0x38, so 2.0 * 1.5 = 3.0. A rise of exactly 3.0
  // does not lift and 3.5 does; NaN fails the comparison and does not lift either.
  common(0x3C4, 2.0f);
  set_field(0x38, 1.5f);
  f32 dy = 0;
  // Stands in for both point queries, telling them apart by the joint in r3 and writing three
  // floats through r5. The points are (1, 5 + dy) and (0, 5), so the snap moves the victim by (1,
  // dy). dy is captured by reference, which lets the loop change it without planting again.
  stand_in(kPoint, [&dy](rt::Cpu& cpu) {
    const u32 out = cpu.regs.gpr[5];
    const bool hold = cpu.regs.gpr[3] == kHoldJoint;
    rt::write32(cpu, out, bits(hold ? 1.0f : 0.0f));
    rt::write32(cpu, out + 4, bits(hold ? 5.0f + dy : 5.0f));
    rt::write32(cpu, out + 8, bits(0.0f));
  });
  for (const auto& [delta, lifts] : std::vector<std::pair<f32, u32>>{{3.0f, 0}, {3.5f, 1}, {kNaN, 0}}) {
    dy = delta;
    // The snap adds to the position, so it has to be put back each round or the offsets would
    // build up. The y check is skipped for NaN because NaN never equals itself.
    set_field(0xB0, 10.0f);
    set_field(0xB4, 20.0f);
    run(kSnap);
    EXPECT_EQ(f.cpu().regs.gpr[3], lifts) << delta;
    EXPECT_EQ(field(0xB0), 11.0f);
    if (!std::isnan(delta)) {
      EXPECT_EQ(field(0xB4), 20.0f + delta);
    }
  }
}

TEST_F(HeldStates, HeldStruggleBreaksFreeIntoCutOrJump) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CaptureWait");
  constexpr u32 kAnim = 0x800DB908;
  // The two animation-rate sites are planted although none of these cases expects them: a
  // break-out leaves before the rate is touched. Unlike the thrown step, this one calls
  // ftCo_800DA698 with the grabber's object before it chooses between jump and cut.
  plant(kAnim, {ftCommon_GrabMash, ftCo_800DA698, fn_800DC044, fn_800DC070, ftCo_CaptureCut_Enter, ftAnim_SetAnimRate,
                ftAnim_SetAnimRate});
  common(0x3A4, 1.0f);
  common(0x3A8, 0.25f);
  struct Case {
    u8 jump_request;
    u32 stick_up;
    std::vector<u32> calls;
  };
  for (const Case& c :
       std::vector<Case>{{1, 0, {ftCommon_GrabMash, ftCo_800DA698, fn_800DC070}},
                         {0, 1, {ftCommon_GrabMash, ftCo_800DA698, fn_800DC044, fn_800DC070}},
                         {0, 0, {ftCommon_GrabMash, ftCo_800DA698, fn_800DC044, ftCo_CaptureCut_Enter}}}) {
    const std::size_t before = f.calls().size();
    // Each break-out uses up the timer, 1.0 - 1.0 = 0, so both it and the counter at 0x2340 are
    // set again for every case. The counter still advances by one on the frame of the break-out.
    set_field(kGrabTimer, 1.0f);
    set_field(0x2340, 4.0f);
    f.set_u8(kFighter + 0x234C, c.jump_request);
    answer(fn_800DC044, c.stick_up);
    run(kAnim);
    EXPECT_EQ(targets_since(before), c.calls);
    EXPECT_EQ(field(0x2340), 5.0f);
    EXPECT_EQ(field(kGrabTimer), 0.0f);
  }
  const testing::StubCall cut = f.calls_to(ftCo_800DA698).back();
  EXPECT_EQ(cut.arg(3), kGrabberGObj);
  EXPECT_EQ(cut.arg(4), 0u);
}

TEST_F(HeldStates, HeldStruggleRestartsOnTheFrameTheCountdownEnds) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CaptureWait");
  constexpr u32 kAnim = 0x800DB908;
  plant(kAnim, {ftCommon_GrabMash, ftCo_800DA698, fn_800DC044, fn_800DC070, ftCo_CaptureCut_Enter, ftAnim_SetAnimRate,
                ftAnim_SetAnimRate});
  common(0x3A4, 1.0f);
  common(0x3B0, 12.0f);
  common(0x3B4, 2.5f);
  struct Case {
    f32 rate_timer;
    u32 mash;
    f32 timer_after;
    std::vector<f64> rates;
  };
  // The countdown runs before the mash is looked at. From 1.0 it reaches 0, and a mash on that
  // frame restarts it at 12 with the single rate 2.5, with no 1.0 in between; without a mash the
  // rate drops to 1.0. At 5.0 a mash neither restarts it nor sets a rate. NaN counts down to NaN
  // and does not end.
  for (const Case& c : std::vector<Case>{{1.0f, 1, 12.0f, {2.5}},
                                         {1.0f, 0, 0.0f, {1.0}},
                                         {5.0f, 1, 4.0f, {}},
                                         {0.0f, 1, 12.0f, {2.5}},
                                         {kNaN, 0, kNaN, {}}}) {
    const std::size_t before = f.calls_to(ftAnim_SetAnimRate).size();
    // Far above the 1.0 taken off per frame, so the victim stays held and the run gets as far as
    // the rate handling.
    set_field(kGrabTimer, 100.0f);
    set_field(0x2344, c.rate_timer);
    answer(ftCommon_GrabMash, c.mash);
    run(kAnim);
    const std::vector<testing::StubCall> calls = f.calls_to(ftAnim_SetAnimRate);
    std::vector<f64> rates;
    for (std::size_t i = before; i < calls.size(); ++i) rates.push_back(calls[i].farg(1));
    EXPECT_EQ(rates, c.rates) << c.rate_timer << " " << c.mash;
    if (std::isnan(c.timer_after)) {
      EXPECT_TRUE(std::isnan(field(0x2344)));
    } else {
      EXPECT_EQ(field(0x2344), c.timer_after) << c.rate_timer << " " << c.mash;
    }
    EXPECT_EQ(word(0x2348), c.mash);
  }
}

TEST_F(HeldStates, PummelEntryEndsTheFastStruggle) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0DC2");
  // Both entries clear the fast-struggle countdown at 0x2344 but leave the counter at 0x2340
  // running, and run the capture set-up last, after the state change.
  for (const auto& [entry, state] : std::vector<std::pair<u32, u32>>{{0x800DC284, 225}, {0x800DC3A4, 228}}) {
    plant(entry, {Fighter_ChangeMotionState, fn_800DB5D8});
    set_field(0x2344, 7.0f);
    set_field(0x2340, 3.0f);
    run(entry);
    EXPECT_EQ(state_changes().back().state, state);
    EXPECT_EQ(state_changes().back().frame, 0.0);
    EXPECT_EQ(field(0x2344), 0.0f);
    EXPECT_EQ(field(0x2340), 3.0f);
    EXPECT_EQ(f.calls().back().target, fn_800DB5D8);
  }
}

TEST_F(HeldStates, ReleaseWithoutABoundJointOnlyClearsTheGrab) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CaptureCut");
  constexpr u32 kRelease = 0x800DC920;
  plant(kRelease, {Fighter_UnkSetFlag_8006CFBC, Fighter_UnkSetFlag_8006CFBC});
  for (const bool a_held : {false, true}) {
    for (const u32 fp : {kFighter, kGrabber}) {
      f.set_u32(fp + 0x1A58, 0x1234);
      f.set_u32(fp + 0x1A5C, 0x5678);
      f.set_u8(fp + 0x221B, 0xFF);
      f.set_u8(fp + 0x2226, 0);
    }
    // The low bit of this byte in the first argument's record picks whose grab is cleared first.
    // Clear, the grabber goes first; set, the held fighter does. The two flag calls keep the
    // argument order in both cases.
    f.set_u8(kGrabber + 0x221B, a_held ? 0xFF : 0xFE);
    f.cpu().regs.gpr[4] = kGObj;
    run(kRelease, kGrabberGObj);
    const std::vector<testing::StubCall> flags = f.calls_to(Fighter_UnkSetFlag_8006CFBC);
    ASSERT_GE(flags.size(), 2u);
    EXPECT_EQ(flags[flags.size() - 2].arg(3), kGrabberGObj);
    EXPECT_EQ(flags.back().arg(3), kGObj);
    // Each record loses both partner words, then bit 0x04 and bit 0x01 in two separate stores: FF
    // becomes FB, then FA. When the byte starts as FE, the first store already gives FA and the
    // second writes the same value again.
    std::vector<std::string> expected = {"80651A5C: 00000000", "80651A58: 00000000", "8065221B: FB", "8065221B: FA",
                                         "80611A5C: 00000000", "80611A58: 00000000", "8061221B: FB", "8061221B: FA"};
    if (!a_held) {
      expected[2] = "8065221B: FA";
      expected[3] = "8065221B: FA";
    }
    if (a_held) std::swap_ranges(expected.begin(), expected.begin() + 4, expected.begin() + 4);
    std::vector<std::string> record_stores;
    for (const std::string& t : testing::store_texts(log))
      if (t.rfind("8061", 0) == 0 || t.rfind("8065", 0) == 0) record_stores.push_back(t);
    EXPECT_EQ(record_stores, expected) << a_held;
  }
}

TEST_F(HeldStates, CaptureCutPushesAgainstTheFacingInTheSituationAfterTheRelease) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CaptureCut");
  constexpr u32 kEnter = 0x800DC750;
  plant(kEnter, {ftCo_800DC920, Fighter_ChangeMotionState});
  common(0x370, 4.0f);
  for (const u32 airborne : {0u, 1u}) {
    set_field(0x80, 9.0f);
    set_field(0xEC, 9.0f);
    // The situation starts as the opposite of what the release leaves behind. A push chosen from
    // the value before the release would land in the other velocity field, 0x80 for the air or
    // 0xEC for the ground, and overwrite its 9.0.
    f.set_u32(kFighter + 0xE0, 1 - airborne);
    stand_in(ftCo_800DC920, [airborne](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0xE0, airborne); });
    run(kEnter);
    const testing::StubCall release = f.calls_to(ftCo_800DC920).back();
    EXPECT_EQ(release.arg(3), kGrabberGObj);
    EXPECT_EQ(release.arg(4), kGObj);
    EXPECT_EQ(field(airborne ? 0x80 : 0xEC), -4.0f);
    EXPECT_EQ(field(airborne ? 0xEC : 0x80), 9.0f);
    EXPECT_EQ(state_changes().back().state, 229u);
  }
}

TEST_F(HeldStates, CaptureCutCollisionBySituation) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_CaptureCut");
  constexpr u32 kColl = 0x800DC890, kAir = 0x80083910, kGround = 0x800841B8;
  plant(kColl, {kAir, kGround});
  for (const auto& [airborne, callee, callback] :
       std::vector<std::tuple<u32, u32, u32>>{{1, kAir, 0x800DC8FC}, {0, kGround, 0x800DC8D8}}) {
    const std::size_t before = f.calls().size();
    f.set_u32(kFighter + 0xE0, airborne);
    // The handler must leave the stack pointer as it found it on both branches.
    const u32 sp = f.cpu().regs.gpr[1];
    run(kColl);
    ASSERT_EQ(targets_since(before), std::vector<u32>{callee});
    EXPECT_EQ(f.calls().back().arg(3), kGObj);
    EXPECT_EQ(f.calls().back().arg(4), callback);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
}

}  // namespace
}  // namespace korv::game::ft_held_smoke
