// A few of the fighters' status states on the port fixture: the sleep's
// length and its shortened form, the wake-up test of a NaN timer, the
// bind and screw gates, the dizzy time's clamp, the hit-lag turn-around
// frame by frame, the tech input's window and gap, the tech roll's side,
// the wall tech's side and jump, the wall jump's decayed push-off, the
// flying bounce's thresholds and stores, and the buried states' device
// cooldowns, surface choice and pop-out frame.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "game/registration.h"
#include "game/testing/port_fixture.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_DownAttack/tech_input.h"
#include "rt/access.h"
#include "rt/fn_table.h"

namespace korv::game::ft_status_states_smoke_test {
namespace {

// Builds a small guest scene from an object, a fighter and a common data block, and calls one
// ported routine at a time by its guest address. A test plants the routine's call sites, puts
// stubs in place of its callees, writes the fields the routine reads, and then checks r3, the
// stores and the recorded calls. Call records pile up for the length of a test, so loops note a
// count before each run and look only at what came after it.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kCommonData = 0x80620000;
constexpr u32 kCommonDataPointer = 0x804D6554;
constexpr u32 kChangeState = 0x800693AC;
constexpr u32 kFramesRemaining = 0x8006F238;
constexpr u32 kInitGrab = 0x8007DBCC;
constexpr u32 kGrabMash = 0x8007DC08;
constexpr u32 kPlayerValue = 0x80033BB8;
constexpr u32 kHandicap = 0x80033798;
constexpr u32 kCleanUps[] = {0x8007DB58, 0x8009750C, 0x800DD168};
constexpr u32 kBlrl = 0;  // in a planted callee list: a call through LR

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Encodes a PowerPC branch with link, whose signed byte offset is relative to the branch itself.
// From 0x800C318C to 0x8007DB58 the offset is -0x45634, masked to 0x03FBA9CC, which gives the word
// 0x4BFBA9CD. The mask drops the upper bits without a check, so a target must lie within 32 MB of
// the call.
u32 bl(u32 from, u32 to) { return 0x48000001u | ((to - from) & 0x03FFFFFCu); }
f32 nan_f32() { return std::numeric_limits<f32>::quiet_NaN(); }

// Shared scene for the tests. The object points to the fighter at 0x2C and the fighter points back
// at offset 0, so a routine can start from either one; the common data is reached through its
// global pointer. Tests fill in only the fields their routine needs.
struct StatusStates : ::testing::Test {
  StatusStates() {
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter, kGObj);
    f.set_u32(kCommonDataPointer, kCommonData);
  }
  // The guest code of `function` as its calls alone, each callee but the
  // ports in `real` a stub returning 0.
  void plant(u32 function, const std::vector<u32>& callees, const std::set<u32>& real = {}) {
    // Slot i lies at function + 4 * i, and a call made from it returns to the next word. The wall
    // tech's collision test checks that return address, so the list has to follow the order of the
    // guest's call sites, with a callee repeated where it is called from several.
    for (u32 i = 0; i < callees.size(); ++i)
      f.set_u32(function + 4 * i, callees[i] == kBlrl ? 0x4E800021 : bl(function + 4 * i, callees[i]));
    f.set_u32(function + 4 * u32(callees.size()), 0x4E800020);
    // The set gives a callee listed several times a single stub. Callees in `real` are left alone
    // so that their registered ports run, and they need a plant of their own if they make calls.
    for (const u32 c : std::set<u32>(callees.begin(), callees.end()))
      if (c != kBlrl && !real.contains(c)) f.stub(c, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  }
  // Has to come after plant, which would otherwise put the stub returning 0 back in place.
  void returns(u32 callee, u32 r3) {
    f.stub(callee, [r3](rt::Cpu& cpu) { cpu.regs.gpr[3] = r3; });
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  // Sets r3 alone. A routine that takes more arguments needs r4 and up written just before the
  // call, and `log` keeps the stores of the latest call only.
  u32 run(u32 addr, u32 r3 = kGObj) {
    f.cpu().regs.gpr[3] = r3;
    log = f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  // The callees reached since the first `since` calls, in order.
  std::vector<u32> targets(size_t since = 0) const {
    std::vector<u32> out;
    for (size_t i = since; i < f.calls().size(); ++i) out.push_back(f.calls()[i].target);
    return out;
  }
  testing::PortFixture f;
  mem::WriteLog log;
};

// --- Sleep, bind, screw, dizzy ---

TEST_F(StatusStates, SleepLengthFromDamageHandicapAndPlayerValueShortenedOnRequest) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DamageSong");
  constexpr u32 kEnter = 0x800C318C;
  plant(kEnter, {kCleanUps[0], kCleanUps[1], kCleanUps[2], kChangeState, kPlayerValue, kHandicap, kInitGrab});
  returns(kPlayerValue, 1);
  returns(kHandicap, 3);
  f.set_u32(0x804D8CC8, bits(0.25f));  // the unit's start frame and blend
  f.set_u32(0x804D8CCC, bits(1.5f));   // and rate
  const f32 weights[] = {2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 0.5f};
  // The six weights are, in order, the 2, 3, 4, 5, 6 and 0.5 of the sum worked out below: 20 + 5 +
  // 5 = 30. The factor at 0x644 then turns 30 into 7.5 for the shortened form.
  for (u32 i = 0; i < 6; ++i) f.set_u32(kCommonData + 0x624 + 4 * i, bits(weights[i]));
  f.set_u32(kCommonData + 0x644, bits(0.25f));
  f.set_u8(kFighter + 0xC, 2);
  f.set_u32(kFighter + 0x1830, bits(10.0f));
  // 5 x (6 - (1 + 1)) + (3 x (4 - 3) + 2) + 10 x 0.5
  for (const auto& [shortened, length] : std::vector<std::pair<u32, f64>>{{0, 30.0}, {1, 7.5}}) {
    // Written on each pass, since run sets only r3 and r4 need not survive the previous call.
    f.cpu().regs.gpr[4] = shortened;
    const size_t before = f.calls().size();
    run(kEnter);
    const std::vector<u32> order = targets(before);
    EXPECT_EQ(order, (std::vector<u32>{kCleanUps[0], kCleanUps[1], kCleanUps[2], kChangeState, kPlayerValue, kHandicap,
                                       kInitGrab}));
    const testing::StubCall change = f.calls_to(kChangeState).back();
    EXPECT_EQ(change.arg(4), 297u);
    EXPECT_EQ(change.arg(5), 0u);
    EXPECT_EQ(change.farg(1), 0.25);
    EXPECT_EQ(change.farg(2), 1.5);
    EXPECT_EQ(change.farg(3), 0.25);
    // Both lookups get the 2 stored in the fighter's byte at 0xC, not the object or the fighter
    // pointer.
    EXPECT_EQ(f.calls_to(kPlayerValue).back().arg(3), 2u);
    EXPECT_EQ(f.calls_to(kHandicap).back().arg(3), 2u);
    const testing::StubCall grab = f.calls_to(kInitGrab).back();
    EXPECT_EQ(grab.arg(3), kFighter);
    EXPECT_EQ(grab.arg(4), 0u);
    EXPECT_EQ(grab.farg(1), length) << shortened;
  }
}

TEST_F(StatusStates, FallingAsleepWakesAtZeroAndWaitsForTheAnimationOnANaN) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DamageSong");
  constexpr u32 kAnim = 0x800C32AC;
  constexpr u32 kSleep = 0x800C3390, kWake = 0x800C3480;
  plant(kAnim, {kGrabMash, kWake, kFramesRemaining, kSleep});
  f.set_u32(kCommonData + 0x63C, bits(1.0f));
  f.set_u32(kCommonData + 0x640, bits(0.75f));
  struct Case {
    f32 timer;
    u32 expected;
  };
  // The timer loses the 1.0 at 0x63C on each run. 1.0 reaches 0 and wakes the fighter; 3.0 falls
  // to 2.0 and a NaN fails the comparison, so both go on to the animation check, where the stub's
  // 0 frames remaining leads to the sleep state.
  for (const Case c : {Case{1.0f, kWake}, Case{nan_f32(), kSleep}, Case{3.0f, kSleep}}) {
    f.set_u32(kFighter + 0x1A4C, bits(c.timer));
    const size_t before = f.calls().size();
    run(kAnim);
    const std::vector<u32> order = targets(before);
    EXPECT_EQ(order.back(), c.expected) << c.timer;
    EXPECT_EQ(f.calls_to(kGrabMash).back().farg(1), 0.75);
  }
  // Holds for the last case, 3.0 - 1.0, so the order of the cases matters here.
  EXPECT_EQ(single(kFighter + 0x1A4C), 2.0f);
}

TEST_F(StatusStates, BindGateRefusesTheBlockingNibblesAndSendsAnAirborneFighterToTheDamageFall) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DamageBind");
  constexpr u32 kGate = 0x800C44CC, kEnter = 0x800C4550, kDamageFall = 0x80090780;
  // The gate's callee runs as a port, so its own clean-up calls show that the state was entered. A
  // ported callee does not appear in the call records itself, as the exact list at the end of this
  // test shows.
  plant(kGate, {kEnter}, {kEnter});
  plant(kEnter,
        {kCleanUps[0], kCleanUps[1], kCleanUps[2], kDamageFall, kChangeState, kPlayerValue, kHandicap, kInitGrab});
  f.set_u32(kFighter + 0x1860, 12);
  for (u32 nibble = 0; nibble < 16; ++nibble) {
    // The low nibble is filled with ones to show that only the high one counts: 0x5F is refused
    // and 0x4F is let through.
    f.set_u8(kFighter + 0x2071, u8(nibble << 4 | 0x0F));
    const bool blocked = nibble == 5 || nibble == 9 || nibble == 11 || nibble == 12;
    const size_t entered = f.calls_to(kCleanUps[0]).size();
    EXPECT_EQ(run(kGate), blocked ? 0u : 1u) << nibble;
    EXPECT_EQ(f.calls_to(kCleanUps[0]).size(), entered + (blocked ? 0 : 1)) << nibble;
  }
  EXPECT_EQ(f.calls_to(kChangeState).back().arg(4), 300u);
  f.set_u8(kFighter + 0x2071, 0);
  // Two separate refusals with a nibble that passes: the right element with bit 0x20 set, and the
  // wrong element with the bit clear. Neither may reach a single callee.
  for (const auto& [element, bits_2228] : std::vector<std::pair<u32, u8>>{{12, 0x20}, {13, 0}}) {
    f.set_u32(kFighter + 0x1860, element);
    f.set_u8(kFighter + 0x2228, bits_2228);
    const size_t calls = f.calls().size();
    EXPECT_EQ(run(kGate), 0u);
    EXPECT_EQ(f.calls().size(), calls);
  }

  f.set_u32(kFighter + 0x1860, 12);
  f.set_u8(kFighter + 0x2228, 0);
  // An airborne fighter still gets 1 from the gate, but the clean-ups are followed by the damage
  // fall and no state change.
  f.set_u32(kFighter + 0xE0, 1);
  const size_t before = f.calls().size();
  EXPECT_EQ(run(kGate), 1u);
  EXPECT_EQ(targets(before), (std::vector<u32>{kCleanUps[0], kCleanUps[1], kCleanUps[2], kDamageFall}));
}

TEST_F(StatusStates, ScrewFromTheGroundLeavesItFirstAndRisesAtTheKindsSpeed) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DamageScrew");
  constexpr u32 kEnter = 0x800D3004, kAirborne = 0x8007D5D4;
  plant(kEnter, {kCleanUps[0], kCleanUps[1], kCleanUps[2], kAirborne, kChangeState});
  f.set_u32(kFighter + 0x250, bits(2.5f));
  for (const auto& [air, state] : std::vector<std::pair<u32, u32>>{{0, 156}, {1, 157}}) {
    f.set_u32(kFighter + 0xE0, air);
    // The 7 and the 9.0 are leftovers for the routine to clear; without them the zeros checked
    // below could be values it had never written.
    f.set_u32(kFighter + 0x2200, 7);
    f.set_u32(kFighter + 0x80, bits(9.0f));
    const size_t before = f.calls().size();
    run(kEnter);
    const std::vector<u32> order = targets(before);
    std::vector<u32> expected = {kCleanUps[0], kCleanUps[1], kCleanUps[2], kChangeState};
    // Only a grounded fighter needs the call that makes it airborne, and it must come after the
    // three clean-ups and before the state change.
    if (air == 0) expected.insert(expected.begin() + 3, kAirborne);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(f.calls_to(kChangeState).back().arg(4), state);
    EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2200), 0u);
    EXPECT_EQ(single(kFighter + 0x80), 0.0f);
    EXPECT_EQ(single(kFighter + 0x84), 2.5f);
  }
}

TEST_F(StatusStates, DizzyTimeIsTheAddedTimeOnceTheDamagePassesTheReference) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Furafura");
  constexpr u32 kEnter = 0x80099010;
  plant(kEnter, {kChangeState, kInitGrab, 0x8007EBAC, 0x800885A8});
  f.set_u32(kCommonData + 0x280, bits(60.0f));
  f.set_u32(kCommonData + 0x2F8, bits(100.0f));
  f.set_u32(kCommonData + 0x2FC, bits(40.0f));
  // The time is the reference less the damage, not below 0, plus the added time: (100 - 30) + 40 =
  // 110, 0 + 40 = 40 at the reference, and 40 again at 150, where the difference of -50 is
  // clamped.
  for (const auto& [percent, time] : std::vector<std::pair<f32, f64>>{{30.0f, 110.0}, {100.0f, 40.0}, {150.0f, 40.0}}) {
    // Cleared on each pass so that the 60.0 checked below comes from this run and not from the one
    // before.
    f.set_u32(kFighter + 0x1998, 0);
    f.set_u32(kFighter + 0x1830, bits(percent));
    run(kEnter);
    EXPECT_EQ(f.calls_to(kInitGrab).back().farg(1), time) << percent;
    EXPECT_EQ(single(kFighter + 0x1998), 60.0f);
  }
  const testing::StubCall change = f.calls_to(kChangeState).back();
  EXPECT_EQ(change.arg(4), 211u);
  EXPECT_EQ(change.arg(5), 0x90u);
  const testing::StubCall sound = f.calls_to(0x800885A8).back();
  EXPECT_EQ(std::vector<u32>({sound.arg(3), sound.arg(4), sound.arg(5), sound.arg(6)}),
            (std::vector<u32>{kFighter, 95, 127, 64}));
  EXPECT_EQ(f.calls_to(0x8007EBAC).back().arg(4), 25u);
}

// --- Hit-lag turn-around ---

TEST_F(StatusStates, TurnAroundTurnsByTheElapsedShareThenFlipsAndResets) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0C35");
  constexpr u32 kStep = 0x800C37A0;
  constexpr u32 kBoneIndex = 0x8007500C, kRotY = 0x80075AF0, kDirty = 0x803732E8, kAssert = 0x80388220;
  constexpr u32 kParts = 0x80640000, kJoint = 0x80650000, kEndCallback = 0x80700000;
  // The step has several sites for the same callees, so they are listed once per site. The closing
  // entry is the call through LR that runs the end callback.
  plant(kStep, {kBoneIndex, kRotY, kAssert, kAssert, kDirty, kRotY, kRotY, kAssert, kAssert, kDirty, kBlrl});
  returns(kBoneIndex, 2);
  f.stub(kEndCallback);
  f.set_u32(kFighter + 0x5E8, kParts);
  // Part entries are 16 bytes long with the joint pointer at offset 4, and the entry used is 2,
  // the index the stub returns.
  f.set_u32(kParts + 2 * 16 + 4, kJoint);
  // The two low bits are set on purpose: a PowerPC branch through LR ignores them, so the callback
  // must still be reached at its aligned address.
  f.set_u32(kFighter + 0x21F8, kEndCallback | 3);
  f.set_u32(kFighter + 0x2C, bits(1.0f));
  f.set_u8(kFighter + 0x2220, 0x08);
  f.set_u32(kCommonData + 0x648, 3);
  f.set_u32(kFighter + 0x18F4, 3);
  for (int frame = 0; frame < 3; ++frame) run(kStep);
  const f64 pi = 3.141592653589793;
  // Each frame turns part 2 by pi times the elapsed share, 0/3, 1/3 and 2/3, before the count
  // drops. The third frame uses up the count, so it also sets part 0 to -pi/2 for the new facing
  // and part 2 back to 0. The comparison is exact, so the angles are formed in double and rounded
  // to single once.
  const std::vector<std::pair<u32, f64>> expected = {
      {2, 0.0}, {2, f32(pi / 3.0)}, {2, f32(pi * 2.0 / 3.0)}, {0, -f32(pi / 2.0)}, {2, 0.0}};
  const auto rot = f.calls_to(kRotY);
  ASSERT_EQ(rot.size(), expected.size());
  for (u32 i = 0; i < rot.size(); ++i) {
    EXPECT_EQ(rot[i].arg(4), expected[i].first) << i;
    EXPECT_EQ(rot[i].farg(1), expected[i].second) << i;
  }
  EXPECT_EQ(single(kFighter + 0x2C), -1.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2220), 0u);
  EXPECT_EQ(single(kJoint + 0x20), 0.0f);
  EXPECT_EQ(f.calls_to(kDirty).size(), 4u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  ASSERT_EQ(f.calls_to(kEndCallback).size(), 1u);
  EXPECT_EQ(f.calls_to(kEndCallback)[0].arg(3), kGObj);

  const size_t calls = f.calls().size();
  run(kStep);  // no turn left: nothing at all
  EXPECT_EQ(f.calls().size(), calls);
  // The texts begin with the address, so the prefix 8061 stands for a store into the fighter's
  // block. `log` holds only the idle run just made.
  for (const std::string& store : testing::store_texts(log)) EXPECT_NE(store.rfind("8061", 0), 0u) << store;
}

// --- Techs ---

struct TechInput : StatusStates {
  // Registers two ports by hand, pairing each function with its guest address and with r3 as the
  // place of its result. The base constructor has already built the scene by then.
  TechInput() {
    namespace d = tu::u_vantor_ft_kinds_ftCommon_ftCo_DownAttack;
    static constexpr Port kPorts[] = {{0x800986B0, d::ftCo_800986B0, rt::return_kind::r3},
                                      {0x8009872C, d::ftCo_8009872C, rt::return_kind::r3}};
    register_ports(f.cpu(), kPorts);
  }
};

TEST_F(TechInput, PressWithinTheWindowAndNotRightAfterAnotherOne) {
  constexpr u32 kTest = 0x800986B0, kInPlace = 0x8009872C, kHammer = 0x800C5240, kEnterInPlace = 0x800987D0;
  plant(kTest, {kHammer});
  plant(kInPlace, {kHammer, kEnterInPlace});
  f.set_u32(kCommonData + 0x250, bits(8.0f));
  f.set_u32(kCommonData + 0x1C, 3);
  struct Case {
    u8 since, gap;
    u32 hammer, result;
  };
  // A press counts when `since` is below 8, `gap` is at least 3 and the hammer test gives 0. So 7
  // with 3 passes, while 8 with 3 and 7 with 2 each miss by one. The hammer results 1, 2 and
  // 0x80000000 show that any nonzero word refuses, not just one bit or a positive value.
  for (const Case c : {Case{7, 3, 0, 1}, Case{8, 3, 0, 0}, Case{7, 2, 0, 0}, Case{0, 255, 0, 1}, Case{7, 3, 1, 0},
                       Case{7, 3, 2, 0}, Case{0, 255, 0x80000000, 0}}) {
    returns(kHammer, c.hammer);
    f.set_u8(kFighter + 0x680, c.since);
    f.set_u8(kFighter + 0x684, c.gap);
    EXPECT_EQ(run(kTest), c.result) << int(c.since) << " " << int(c.gap) << " " << c.hammer;
    const size_t entered = f.calls_to(kEnterInPlace).size();
    EXPECT_EQ(run(kInPlace), c.result);
    // The in-place tech must agree with the bare test and enter its state once on success, not at
    // all on refusal.
    EXPECT_EQ(f.calls_to(kEnterInPlace).size(), entered + c.result);
  }
}

TEST_F(StatusStates, TechRollGoesTowardTheSideTheStickPointsRelativeToTheFacing) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_PassiveStand");
  constexpr u32 kRoll = 0x80098928, kTest = 0x800986B0, kEnter = 0x800989D4;
  plant(kRoll, {kTest, kEnter});
  returns(kTest, 1);
  f.set_u32(kCommonData + 0x254, bits(0.5f));
  struct Case {
    f32 stick, facing;
    u32 result, state;
  };
  // The stick has to reach 0.5 in size, the limit included, and its sign times the facing picks
  // the state: -0.6 x -1 is positive and gives 200, -0.5 x 1 is negative and gives 201. 0.49 and a
  // NaN both fail the size test, so nothing is entered.
  for (const Case c : {Case{0.5f, 1.0f, 1, 200}, Case{-0.5f, 1.0f, 1, 201}, Case{-0.6f, -1.0f, 1, 200},
                       Case{0.6f, -1.0f, 1, 201}, Case{0.49f, 1.0f, 0, 0}, Case{nan_f32(), 1.0f, 0, 0}}) {
    f.set_u32(kFighter + 0x620, bits(c.stick));
    f.set_u32(kFighter + 0x2C, bits(c.facing));
    const size_t before = f.calls_to(kEnter).size();
    EXPECT_EQ(run(kRoll), c.result) << c.stick << " " << c.facing;
    if (c.result) EXPECT_EQ(f.calls_to(kEnter).back().arg(4), c.state);
    else EXPECT_EQ(f.calls_to(kEnter).size(), before);
  }
}

TEST_F(StatusStates, WallTechTakesTheMinusXWallFirstAndJumpsWhenAsked) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_PassiveWall");
  constexpr u32 kCheck = 0x800C1D38, kTest = 0x800986B0, kJump = 0x800C1E0C, kEnter = 0x800C1E64;
  // The jump test stays a port, so the state passed to the enter stub reflects the real choice
  // between 202 and 203.
  plant(kCheck, {kTest, kJump, kEnter}, {kJump});
  plant(kJump, {});
  returns(kTest, 1);
  f.set_u32(kCommonData + 0x760, 6);
  // With the tech test stubbed to 1, this window of 4 frames serves the jump test alone.
  f.set_u32(kCommonData + 0x250, bits(4.0f));
  f.set_u32(kCommonData + 0x70, bits(0.7f));
  struct Case {
    u32 contacts;
    u8 jump_age;
    f32 stick_y;
    u32 result, state;
    f64 direction;
  };
  // A jump needs a press younger than 4 frames or a stick at 0.7 or above: 9 with 0.7 and 3 with 0
  // jump, 4 with 0.69 just misses both. Contacts 0x820 hold both wall bits, and 0x800 wins with
  // direction -1. With 0x4000 neither bit is set, so a fresh jump press changes nothing.
  for (const Case c : {Case{0x820, 9, 0.7f, 1, 203, -1.0}, Case{0x20, 3, 0.0f, 1, 203, 1.0},
                       Case{0x800, 4, 0.69f, 1, 202, -1.0}, Case{0x4000, 0, 1.0f, 0, 0, 0.0}}) {
    f.set_u32(kFighter + 0x824, c.contacts);
    f.set_u8(kFighter + 0x67E, c.jump_age);
    f.set_u32(kFighter + 0x624, bits(c.stick_y));
    const size_t before = f.calls_to(kEnter).size();
    EXPECT_EQ(run(kCheck), c.result) << std::hex << c.contacts;
    if (!c.result) {
      EXPECT_EQ(f.calls_to(kEnter).size(), before);
      continue;
    }
    const testing::StubCall enter = f.calls_to(kEnter).back();
    EXPECT_EQ(std::vector<u32>({enter.arg(3), enter.arg(4), enter.arg(5), enter.arg(6)}),
              (std::vector<u32>{kGObj, c.state, 6, 0}));
    EXPECT_EQ(enter.farg(1), c.direction);
  }
}

TEST_F(StatusStates, WallJumpRequestedDuringTheFreezeJumpsAtTheCurrentFrameWithTheDecayedRise) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_PassiveWall");
  constexpr u32 kAnim = 0x800C2028, kSound = 0x80088148, kRate = 0x8006F190, kPow = 0x8000CEE0;
  plant(kAnim, {kSound, kChangeState, kRate, kPow, kFramesRemaining, 0x800CC730});
  // Stands in for the power function with 0.5 squared. It writes only fpr1, where the result of a
  // floating-point function is returned.
  f.stub(kPow, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = 0.25; });
  // One frame left keeps the routine from the last planted callee, 0x800CC730, which is why it is
  // absent from the expected order.
  returns(kFramesRemaining, 1);
  // The last frozen frame: the countdown ends in this call, and the request stored at 0x2348 turns
  // the end of the freeze into a jump.
  f.set_u32(kFighter + 0x2340, 1);
  f.set_u32(kFighter + 0x2348, 1);
  f.set_u32(kFighter + 0x234C, 2);
  f.set_u8(kFighter + 0x1969, 1);
  f.set_u32(kFighter + 0x894, bits(5.0f));
  f.set_u32(kFighter + 0x2C, bits(-1.0f));
  f.set_u32(kFighter + 0x214, bits(3.0f));
  f.set_u32(kFighter + 0x218, bits(8.0f));
  f.set_u32(kCommonData + 0x778, bits(0.5f));
  // The state change is a stub: the state id stays the wall tech's.
  f.set_u32(kFighter + 0x10, 203);
  run(kAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kSound, kChangeState, kRate, kPow, kFramesRemaining}));
  EXPECT_EQ(f.calls_to(kSound)[0].arg(4), 8u);
  const testing::StubCall change = f.calls_to(kChangeState)[0];
  EXPECT_EQ(change.arg(4), 203u);
  // The state is entered again at the 5.0 held at 0x894, so the animation goes on from there and
  // does not restart.
  EXPECT_EQ(change.farg(1), 5.0);
  EXPECT_EQ(change.farg(2), 1.0);
  EXPECT_EQ(f.calls_to(kPow)[0].farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kPow)[0].farg(2), 2.0);
  // Sideways speed is 3 x -1, the facing; the rise is 8 x 0.25 = 2.
  EXPECT_EQ(single(kFighter + 0x80), -3.0f);
  EXPECT_EQ(single(kFighter + 0x84), 2.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x671), 254u);
}

TEST_F(StatusStates, WallTechCollisionPicksTheFrozenRoutineAtRegisterLevel) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_PassiveWall");
  constexpr u32 kColl = 0x800C2348, kFrozen = 0x80083318, kAir = 0x800831CC;
  plant(kColl, {kFrozen, kAir});
  u32 r0 = 0;
  // r0 is not part of a recorded call, so the stubs copy it out by reference; the local has to
  // outlive each run.
  for (const u32 routine : {kFrozen, kAir}) f.stub(routine, [&r0](rt::Cpu& cpu) { r0 = cpu.regs.gpr[0]; });
  for (const auto& [freeze, routine] : std::vector<std::pair<u32, u32>>{{2, kFrozen}, {0, kAir}}) {
    f.set_u32(kFighter + 0x2340, freeze);
    const size_t before = f.calls_to(routine).size();
    run(kColl);
    ASSERT_EQ(f.calls_to(routine).size(), before + 1);
    const testing::StubCall call = f.calls_to(routine).back();
    EXPECT_EQ(std::vector<u32>({call.arg(3), call.arg(4), call.arg(5)}),
              (std::vector<u32>{kGObj, 0x80096CC8, 0x80082B1C}));
    EXPECT_EQ(r0, freeze);
    // The top four bits of CR are its first field: 4 means greater than zero, 2 means equal. The
    // callee thus still sees the result of the freeze comparison.
    EXPECT_EQ(call.cr >> 28, freeze ? 0x4u : 0x2u);
    // Slot 0 holds the frozen routine and slot 1 the airborne one, so the return addresses are 4
    // and 8 bytes into the function.
    EXPECT_EQ(call.lr, kColl + (routine == kFrozen ? 4 : 8));
  }
}

// --- Flying bounce ---

TEST_F(StatusStates, WallBounceNeedsTheSpeedStrictlyPastTheThresholdAndANewSurface) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_FlyReflect");
  constexpr u32 kTest = 0x800C15F4, kKindEffect = 0x800F1F1C, kBounce = 0x800C18A8;
  plant(kTest, {kKindEffect, kBounce});
  f.set_u32(kCommonData + 0x1B0, bits(2.0f));
  f.set_u32(kFighter + 0x7AC, bits(-3.0f));
  f.set_u32(kFighter + 0x7B0, bits(4.0f));
  struct Case {
    f32 vx;
    u32 contacts;
    u8 last;
    u32 result;
    u8 side;
    u32 normal;
  };
  // Speeds of exactly 2.0 either way and a NaN are not past the threshold. Contact 0x800 is
  // surface 1 and goes with a negative speed, 0x20 is surface 2 and goes with a positive one. A
  // fast hit is refused when `last` already names that surface, so -2.5 fails after 1 and passes
  // after 2.
  for (const Case c : {Case{-2.0f, 0x800, 0, 0, 0, 0}, Case{2.0f, 0x20, 0, 0, 0, 0}, Case{nan_f32(), 0x820, 0, 0, 0, 0},
                       Case{-2.5f, 0x800, 1, 0, 1, 0}, Case{-2.5f, 0x800, 2, 1, 1, 0x6C}, Case{2.5f, 0x20, 1, 1, 2, 0x58},
                       Case{2.5f, 0x20, 2, 0, 2, 0}}) {
    f.set_u32(kFighter + 0x8C, bits(c.vx));
    f.set_u32(kFighter + 0x824, c.contacts);
    f.set_u8(kFighter + 0x2359, c.last);
    const size_t before = f.calls_to(kBounce).size();
    EXPECT_EQ(run(kTest), c.result) << c.vx;
    // A refused bounce must leave the remembered surface as it was; only an accepted one replaces
    // it.
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2359), c.result ? c.side : c.last);
    if (!c.result) {
      EXPECT_EQ(f.calls_to(kBounce).size(), before);
      continue;
    }
    const testing::StubCall bounce = f.calls_to(kBounce).back();
    EXPECT_EQ(bounce.arg(4), 247u);
    // The normal is passed by address inside the fighter, 0x86C for surface 1 and 0x858 for
    // surface 2, and the last argument is the same pointer the kind effect call received.
    EXPECT_EQ(bounce.arg(5), kFighter + 0x800 + c.normal);
    EXPECT_EQ(bounce.arg(6), f.calls_to(kKindEffect).back().arg(4));
  }
}

TEST_F(StatusStates, BounceCountdownFacingAndSpeedAsTheGuestFormsThem) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_FlyReflect");
  constexpr u32 kBounce = 0x800C18A8, kAtan2 = 0x80022C30, kSpawn = 0x800676F0, kQuake = 0x80030E44;
  constexpr u32 kAdd = 0x8000D4A0, kMirror = 0x8000DC6C, kWallPass = 0x80081F2C, kRumble = 0x8007EBAC;
  constexpr u32 kHurt = 0x8007B760, kSound = 0x80097630, kNormal = 0x80660000, kOffset = 0x80660010;
  plant(kBounce, {kAtan2, kSpawn, kQuake, kAdd, kMirror, kChangeState, kWallPass, kRumble, kHurt, kSound});
  f.set_u32(kCommonData + 0x1BC, bits(0.5f));
  f.set_u32(kCommonData + 0x1B8, 9);
  f.set_u32(kFighter + 0x198, bits(2.0f));
  struct Case {
    f32 countdown, kb_x;
    u8 byte;
    f32 facing;
  };
  // The countdown becomes an unsigned word and its low byte is kept: 300 is 0x12C and leaves 0x2C,
  // a NaN gives 0, and 2 to the 32nd saturates to 0xFFFFFFFF and leaves 0xFF. Facing is -1 only
  // for a knockback below zero, a test that both -0.0 and a NaN fail.
  for (const Case c : {Case{300.0f, -0.0f, 0x2C, 1.0f}, Case{nan_f32(), -4.0f, 0x00, -1.0f},
                       Case{4294967296.0f, nan_f32(), 0xFF, 1.0f}}) {
    f.set_u32(kCommonData + 0x1C0, bits(c.countdown));
    // The vector calls are stubs: the new knockback is the self velocity
    // damped.
    f.set_u32(kFighter + 0x80, bits(c.kb_x * 2.0f));
    for (const u32 v : {0x84u, 0x88u, 0x8Cu, 0x90u}) f.set_u32(kFighter + v, 0);
    f.cpu().regs.gpr[4] = 247;
    f.cpu().regs.gpr[5] = kNormal;
    f.cpu().regs.gpr[6] = kOffset;
    run(kBounce);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2358), c.byte) << c.countdown;
    EXPECT_EQ(single(kFighter + 0x2C), c.facing) << c.kb_x;
  }
  const testing::StubCall spawn = f.calls_to(kSpawn).back();
  EXPECT_FALSE(spawn.float_args());
  EXPECT_EQ(std::vector<u32>({spawn.arg(5), spawn.arg(6), spawn.arg(7)}), (std::vector<u32>{5, 1030, 0}));
  EXPECT_EQ(f.calls_to(kHurt).back().arg(4), 9u);
  EXPECT_EQ(f.calls_to(kRumble).back().arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kRumble).back().arg(4), 7u) << "rumble kind";
  EXPECT_EQ(f.calls_to(kRumble).back().arg(5), 0u);
  // Velocities of zero: no root taken, zero passed on.
  EXPECT_EQ(f.calls_to(kSound)[0].farg(1), 0.0);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(4), 0x803C5700u);
}

// --- Buried states and device hits ---

TEST_F(StatusStates, DeviceTypeTestsAndTheStagesOnWhichTheDeviceCooldownRuns) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Bury");
  for (u32 type = 0; type < 6; ++type) EXPECT_EQ(run(0x800C0C88, type), type == 1 || type == 3 ? 1u : 0u) << type;

  constexpr u32 kGate = 0x800C0A28;
  f.set_u32(kFighter + 0x2328, 5);
  f.cpu().regs.gpr[5] = 1;
  EXPECT_EQ(run(kGate), 1u);
  // r5 is set once for the three runs that follow, so they count on the port leaving it alone.
  // With 2 in r5, state 293 is refused and 292 is let through until bit 0x20 at 0x2224 is set.
  f.cpu().regs.gpr[5] = 2;
  f.set_u32(kFighter + 0x10, 293);
  EXPECT_EQ(run(kGate), 0u);
  f.set_u32(kFighter + 0x10, 292);
  EXPECT_EQ(run(kGate), 1u);
  f.set_u8(kFighter + 0x2224, 0x20);
  EXPECT_EQ(run(kGate), 0u);

  // Both cooldowns start at 2 on each pass. The one at 0x2328 drops to 1 on every stage listed,
  // the one at 0x232C only on stages 4 and 39.
  for (const auto& [stage, runs] : std::vector<std::pair<u32, bool>>{{4, true}, {39, true}, {5, false}, {40, false}}) {
    f.set_u32(kFighter + 0x2324, stage);
    f.set_u32(kFighter + 0x2328, 2);
    f.set_u32(kFighter + 0x232C, 2);
    run(0x800C0A98);
    EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2328), 1u);
    EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x232C), runs ? 1u : 2u) << stage;
  }
}

TEST_F(StatusStates, SurfaceHitTakesTheLastContactsRecordEvenWhenItIsNone) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Bury");
  constexpr u32 kSurfaces = 0x800C0B20, kGround = 0x801C5700, kScale = 0x800765F0, kTakes = 0x80076640;
  constexpr u32 kReport = 0x8003EC30, kRecord = 0x80670000;
  plant(kSurfaces, {kGround, kGround, kGround, kGround, kScale, kTakes, 0x80076764, 0x80008D30, 0x80078384, kReport});
  // Only the floor's id, 0x11, has a record. The wall's id, 0x22, gives none, which makes the two
  // contacts distinguishable.
  f.stub(kGround, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0x11 ? kRecord : 0; });
  f.stub(kScale, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = cpu.regs.fpr[1].ps0 * 2.0; });
  f.set_u32(kFighter + 0x83C, 0x11);
  f.set_u32(kFighter + 0x850, 0x22);
  f.set_u32(kCommonData + 0x5DC, 30);
  // As an unsigned word this is 4294967295, which rounds to 4294967296.0 in single precision; read
  // as signed it would be -1. The scale stub doubles it to the 8589934592.0 reported at the end.
  f.set_u32(kRecord + 4, 0xFFFFFFFF);
  f.set_u32(kFighter + 0x824, 0x18001);  // floor and +x wall: the wall decides
  run(kSurfaces);
  // Both contacts are looked up, and the wall's empty result replaces the floor's record. No hit
  // follows and the cooldown stays 0, which lets the next run go ahead.
  EXPECT_EQ(f.calls_to(kGround).size(), 2u);
  EXPECT_TRUE(f.calls_to(kScale).empty());
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2328), 0u);

  f.set_u32(kFighter + 0x824, 0x18000);
  f.set_u8(kFighter + 0x221F, 0x08);
  run(kSurfaces);
  ASSERT_EQ(f.calls_to(kScale).size(), 1u);
  EXPECT_EQ(f.calls_to(kScale)[0].farg(1), 4294967296.0);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2328), 30u);
  const testing::StubCall report = f.calls_to(kReport)[0];
  EXPECT_EQ(std::vector<u32>({report.arg(4), report.arg(5)}), (std::vector<u32>{1, 1}));
  EXPECT_EQ(report.farg(1), 8589934592.0);

  const size_t surfaces = f.calls_to(kGround).size();
  // The 30 stored by the hit blocks this run before any surface is looked up, though the floor
  // contact is still set.
  run(kSurfaces);  // the cooldown now runs
  EXPECT_EQ(f.calls_to(kGround).size(), surfaces);
}

TEST_F(StatusStates, BuriedFighterPoppedOutStillCountsTheTimeLimitDown) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Bury");
  constexpr u32 kAnim = 0x800C0F34, kPopOut = 0x800C13BC, kWait = 0x800C124C;
  plant(kAnim, {kGrabMash, kPopOut, kWait});
  // Clears the time limit as part of popping out, so the count that follows in the same call
  // starts from 0.
  f.stub(kPopOut, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x2340, 0); });
  f.set_u32(kCommonData + 0x610, bits(1.0f));
  struct Case {
    f32 counter;
    u32 frames_left, after;
    size_t pops, waits;
  };
  // The counter loses 1.0 per run and pops the fighter out at 0. The limit is then lowered
  // regardless: after the pop it goes from 0 to 0xFFFFFFFF, which is not 0, so no wait follows.
  // With a NaN there is no pop, and 1 falls to 0 and starts the wait. A limit already at 0 wraps
  // without any call.
  for (const Case c : {Case{1.0f, 5, 0xFFFFFFFF, 1, 0}, Case{nan_f32(), 1, 0, 0, 1}, Case{4.0f, 0, 0xFFFFFFFF, 0, 0}}) {
    f.set_u32(kFighter + 0x1A4C, bits(c.counter));
    f.set_u32(kFighter + 0x2340, c.frames_left);
    const size_t pops = f.calls_to(kPopOut).size(), waits = f.calls_to(kWait).size();
    run(kAnim);
    EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2340), c.after) << c.counter;
    EXPECT_EQ(f.calls_to(kPopOut).size() - pops, c.pops);
    EXPECT_EQ(f.calls_to(kWait).size() - waits, c.waits);
  }
}

TEST_F(StatusStates, BurialTestNeedsElementNineOnTheGround) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Bury");
  constexpr u32 kTest = 0x800C0CB8, kBury = 0x800C0D0C;
  plant(kTest, {kBury});
  struct Case {
    u32 element, air;
    u8 flags;
    u32 result;
  };
  // The first case is the one that buries; each of the others changes a single condition: in the
  // air, bit 0x02 set at 0x2227, or element 10.
  for (const Case c : {Case{9, 0, 0, 1}, Case{9, 1, 0, 0}, Case{9, 0, 0x02, 0}, Case{10, 0, 0, 0}}) {
    f.set_u32(kFighter + 0x1860, c.element);
    f.set_u32(kFighter + 0xE0, c.air);
    f.set_u8(kFighter + 0x2227, c.flags);
    const size_t before = f.calls_to(kBury).size();
    EXPECT_EQ(run(kTest), c.result);
    EXPECT_EQ(f.calls_to(kBury).size(), before + c.result);
  }
}

}  // namespace
}  // namespace korv::game::ft_status_states_smoke_test
