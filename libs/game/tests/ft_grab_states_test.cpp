// The grab start and the holder's states on the port fixture: the grab
// checks' results and the state they enter with the grab armed, the pull's
// state and start frame, the hold entry's callbacks, joint and effect, the
// pummel press, the release speeds, the slide back by exactly the gap, and
// the block forms' stop at an address that starts none of their blocks.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"

namespace korv::game::ft_state_test {
namespace grab_states {

constexpr u32 kCheck = 0x800D8990, kDashCheck = 0x800D8A38, kDashAttackCheck = 0x800D8AE0, kShieldCheck = 0x800D8B9C;
constexpr u32 kItemCatch = 0x800951D0, kItemDash = 0x80095254, kItemDashAttack = 0x800952DC, kGrappleOut = 0x800D952C,
              kArm = 0x8007E2D0, kFramesRemaining = 0x8006F238;
constexpr u32 kPull = 0x800D9CE8, kHoldEntry = 0x800DA1D8, kPummelCheck = 0x800DA4C0, kRelease = 0x800DA698,
              kHoldDistance = 0x800DA054;
constexpr u32 kSetRate = 0x8006F190, kAnimStep = 0x8006EBA4, kSpawn = 0x800676F0, kRumble = 0x8007EBAC,
              kImmune = 0x8007E2F4, kHeldWait = 0x800DB6C8, kCaptureCut = 0x800DC750, kJointPos = 0x8000B1CC,
              kBoneIndex = 0x8007500C;
// Addresses of made-up guest objects. They must not overlap: part tables take 16 bytes an entry,
// and the fixture fills entries 6 and 3 of the two tables.
constexpr u32 kPartner = 0x80640000, kPartnerFighter = 0x80650000, kKindData = 0x80660000, kBones = 0x80660100,
              kParts = 0x80660200, kSpecial = 0x80660800, kPartsB = 0x80661000;

// The fixture wires a holder and a partner together so that following the guest pointers ends at
// two recognisable joints, 0x80ABC600 for the holder and 0x80ABC300 for the partner. Tests compare
// against these words to see which table and which entry were used.
struct GrabStates : FighterStateFixture {
  GrabStates() {
    for (const char* unit : {"vantor/ft/kinds/ftCommon/ftCo_Catch", "vantor/ft/kinds/ftCommon/ftCo_CatchPull",
                             "vantor/ft/kinds/ftCommon/ftCo_CatchWait", "vantor/ft/kinds/ftCommon/ftCo_CatchAttack",
                             "vantor/ft/kinds/ftCommon/ftCo_CatchCut"})
      f.register_unit(unit);
    stand_in(kChangeMotionState);
    // The first list names the function's calls in order, and site() counts in it from 0:
    // site(0x800D8C54, 1) is the arming call. Callees in the second list do their own work, which
    // is why a check's test can see the state change made inside 0x800D8C54. A callee may be
    // listed twice, as kRelease is under kHoldDistance, which calls it from two places.
    plant(kCheck, {kItemCatch, 0x800D8E94, kGrappleOut, 0x800D8C54}, {0x800D8E94, 0x800D8C54});
    plant(kDashCheck, {kItemDash, 0x800D8E94, kGrappleOut, 0x800D8C54}, {0x800D8E94, 0x800D8C54});
    plant(kDashAttackCheck, {kItemDashAttack, 0x800D8E94, kGrappleOut, 0x800D8C54}, {0x800D8E94, 0x800D8C54});
    plant(kShieldCheck, {0x800D8C54}, {0x800D8C54});
    plant(0x800D8C54, {kChangeMotionState, kArm});
    plant(kPull, {kSetRate, kAnimStep, 0x802A7840, 0x802BAA94, kChangeMotionState});
    plant(kHoldEntry, {kChangeMotionState, kSpawn, kRumble, kImmune, kHeldWait});
    plant(kPummelCheck, {0x800DA4FC}, {0x800DA4FC});
    plant(0x800DA4FC, {kChangeMotionState, kImmune});
    plant(kRelease, {kChangeMotionState, kCaptureCut});
    plant(kHoldDistance, {kJointPos, kBoneIndex, kJointPos, kRelease, kRelease}, {kRelease});
    // An answer of 1 lets a check go on to grab; 0 is the answer that stands for the grapple being
    // out.
    answer(kGrappleOut, 1);
    answer(kFramesRemaining, 1);
    answer(kBoneIndex, 3);
    // The holder's joint is found in steps: the record's 0x10C leads to the kind data, whose word
    // at 8 leads to the bone bytes. Byte 0x11 there is 6, and entry 6 of the 16-byte parts, at
    // kParts + 0x60, holds 0x80ABC600.
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 8, kBones);
    f.set_u8(kBones + 0x11, 6);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 16 * 6, 0x80ABC600);
    f.set_u32(kFighter + 0x1A58, kPartner);
    f.set_u32(kPartner + 0x2C, kPartnerFighter);
    f.set_u32(kPartnerFighter + 0x5E8, kPartsB);
    f.set_u32(kPartsB + 16 * 3, 0x80ABC300);
  }
  u32 result() { return f.cpu().regs.gpr[3]; }
};

TEST_F(GrabStates, ChecksEnterTheirGrabStateArmed) {
  struct Case {
    u32 fn, item, kind, tether, held, pressed, window;
    // A result of 1 with state 0 is the item case: the item check has used the press, so the
    // caller must stop although no grab begins.
    u32 result, state;  // 0: no state change
    u32 window_after;
  };
  // A tether item refuses kinds 6 and 20 but not kind 7, and kind 20 grabs once the tether is
  // gone. In the window rows a refusal takes 2 to 1 and 3 to 2 but leaves 0 at 0, and an item
  // answer leaves 5 untouched. The shield check skips both the tether and the grapple test.
  const Case cases[] = {
      {kCheck, 0, 9, 0, 0x80000000, 0x100, 0, 1, 212, 0},
      {kDashCheck, 0, 9, 0, 0x80000000, 0x100, 0, 1, 214, 0},
      {kCheck, 0, 9, 0, 0x80000000, 0, 0, 0, 0, 0},
      {kCheck, 0, 9, 0, 0, 0x100, 0, 0, 0, 0},
      {kCheck, 1, 9, 0, 0x80000000, 0x100, 0, 1, 0, 0},
      {kDashCheck, 0, 6, 0x80AA0000, 0x80000000, 0x100, 0, 0, 0, 0},
      {kCheck, 0, 20, 0x80AA0000, 0x80000000, 0x100, 0, 0, 0, 0},
      {kCheck, 0, 20, 0, 0x80000000, 0x100, 0, 1, 212, 0},
      {kCheck, 0, 7, 0x80AA0000, 0x80000000, 0x100, 0, 1, 212, 0},
      {kDashAttackCheck, 0, 9, 0, 0, 0, 2, 0, 0, 1},
      {kDashAttackCheck, 0, 9, 0, 0x80000000, 0, 0, 0, 0, 0},
      {kDashAttackCheck, 0, 9, 0, 0x80000000, 0, 1, 1, 214, 1},
      {kDashAttackCheck, 1, 9, 0, 0x80000000, 0, 5, 1, 0, 5},
      {kShieldCheck, 0, 9, 0, 0, 0x100, 0, 0, 0, 0},
      {kShieldCheck, 0, 9, 0, 0, 0x100, 3, 1, 214, 3},
      {kShieldCheck, 0, 9, 0, 0, 0, 3, 0, 0, 2},
      {kShieldCheck, 0, 6, 0x80AA0000, 0, 0x100, 1, 1, 214, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("fn {:#x} item {} kind {} held {:#x} pressed {:#x} window {}", k.fn, k.item, k.kind,
                             k.held, k.pressed, k.window));
    f.clear_calls();
    answer(kItemCatch, k.item);
    answer(kItemDash, k.item);
    answer(kItemDashAttack, k.item);
    // the shield check grabs even with the grapple out
    answer(kGrappleOut, k.fn == kShieldCheck ? 0 : 1);
    f.set_u32(kFighter + 0x4, k.kind);
    f.set_u32(kFighter + 0x2238, k.tether);
    f.set_u32(kFighter + 0x65C, k.held);
    f.set_u32(kFighter + 0x668, k.pressed);
    const u32 window = k.fn == kShieldCheck ? 0x2364 : 0x2340;
    // 0x41200000 is 10.0. The order of these two stores matters: for checks that count at 0x2340
    // the row's window replaces it, while for the shield check it stays, so that the entry's
    // zeroing of 0x2340 can be seen.
    f.set_u32(kFighter + 0x2340, 0x41200000);
    f.set_u32(kFighter + window, k.window);
    for (const u32 v : {0x74u, 0x78u, 0x7Cu}) set_field(v, 2.5f);
    run(k.fn);
    EXPECT_EQ(result(), k.result);
    const std::vector<StateChange> changes = state_changes();
    ASSERT_EQ(changes.size(), k.state ? 1u : 0u);
    // A refusal must leave no trace but the countdown: no state change and no arming call.
    if (!k.state) {
      EXPECT_EQ(word(window), k.window_after);
      EXPECT_EQ(f.calls_to(kArm).size(), 0u);
      continue;
    }
    EXPECT_EQ(changes[0].state, k.state);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].partner, 0u);
    EXPECT_EQ(changes[0].frame, 0.0);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    for (const u32 v : {0x74u, 0x78u, 0x7Cu}) EXPECT_EQ(field(v), 0.0f);
    if (window != 0x2340) {
      EXPECT_EQ(field(0x2340), 0.0f);
    }
    // The shield check's own counter survives the grab, so 3 stays 3. For the other checks 0x2364
    // must still be 0, which holds only while the shield rows, the ones that write it, stay last
    // in the table.
    EXPECT_EQ(word(window == 0x2340 ? 0x2364 : window), window == 0x2340 ? 0u : k.window_after);
    const auto arm = f.calls_to(kArm);
    ASSERT_EQ(arm.size(), 1u);
    EXPECT_EQ(arm[0].arg(3), kFighter);
    EXPECT_EQ(arm[0].arg(4), 1u);
    // This address is kPull, the function PullStateAndStartFrame runs, so the armed grab leads on
    // to the pull.
    EXPECT_EQ(arm[0].arg(5), 0x800D9CE8u);
    EXPECT_EQ(arm[0].arg(6), 0x800D8BFCu);
    EXPECT_EQ(arm[0].arg(7), 0x800DAADCu);
    EXPECT_EQ(arm[0].lr, site(0x800D8C54, 1));
  }
}

TEST_F(GrabStates, EntryZeroesTheVelocityInOrderBeforeTheStateChange) {
  // The entry takes the state to change to as its second argument, so it is put into r4 by hand
  // before the run.
  f.cpu().regs.gpr[4] = 212;
  for (const u32 v : {0x74u, 0x78u, 0x7Cu, 0x2340u}) set_field(v, 2.5f);
  run(0x800D8C54);
  const std::vector<std::string> stores = fighter_stores();
  // Stops the test before the range below would run past the end of a shorter list.
  ASSERT_GE(stores.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(stores.begin(), stores.begin() + 4),
            (std::vector<std::string>{"8061007C: 00000000", "80610078: 00000000", "80610074: 00000000",
                                      "80612340: 00000000"}));
}

TEST_F(GrabStates, PullStateAndStartFrame) {
  struct Case {
    u32 state, kind;
    f32 frame;
    u32 next;
    f32 start;
    bool late;  // the window's rate and step calls
  };
  // For state 212 and kind 14, a frame from 4 up to but not including 9 is replaced by a byte of
  // this table, picked by the whole frames since 4. Frame 6.7 gives 2.7, so byte 2, which is 200 +
  // 14 = 214; frame 8.99 gives byte 4, which is 228. Frame 9 is already outside and is kept.
  f.set_u32(kFighter + 0x2D4, kSpecial);
  f.set_f32(kSpecial + 0x124, 4.0f);
  f.set_f32(kSpecial + 0x128, 9.0f);
  // Values from 200 up do not fit a signed byte, so reading one as signed would give a negative
  // start frame.
  for (u32 i = 0; i < 6; ++i) f.set_u8(kSpecial + 0x12C + i, u8(200 + 7 * i));
  const Case cases[] = {
      {214, 9, 13.5f, 215, 13.5f, false}, {212, 9, 13.5f, 213, 13.5f, false}, {214, 14, 6.0f, 215, 6.0f, false},
      {212, 14, 3.5f, 213, 3.5f, false},  {212, 14, 4.0f, 213, 200.0f, true}, {212, 14, 6.7f, 213, 214.0f, true},
      {212, 14, 8.99f, 213, 228.0f, true}, {212, 14, 9.0f, 213, 9.0f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("state {} kind {} frame {}", k.state, k.kind, k.frame));
    f.clear_calls();
    f.set_u32(kFighter + 0x10, k.state);
    f.set_u32(kFighter + 0x4, k.kind);
    set_field(0x894, k.frame);
    set_field(0xEC, 3.0f);
    // All ones at 0x2210 and 0x221B show how much is cleared: the word goes to 0, but the byte
    // becomes 0xFE, losing its lowest bit alone.
    f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
    f.set_u8(kFighter + 0x221B, 0xFF);
    run(kPull);
    const std::vector<StateChange> changes = state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, k.next);
    EXPECT_EQ(changes[0].flags, 0x4000u);
    EXPECT_EQ(changes[0].frame, f64(k.start));
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(field(0xEC), 0.0f);
    EXPECT_EQ(word(0x2358), 0x80ABC600u);
    EXPECT_EQ(word(0x2210), 0u);
    EXPECT_EQ(word(0x21B0), 0x800DA190u);
    EXPECT_EQ(byte(0x221B), 0xFEu);
    EXPECT_EQ(f.calls_to(kSetRate).size(), k.late ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kAnimStep).size(), k.late ? 1u : 0u);
    if (k.late) {
      // The rate call is given the time since the window opened, not the frame itself: 6.7 passes
      // 2.7.
      EXPECT_EQ(f.calls_to(kSetRate)[0].farg(1), f64(k.frame - 4.0f));
    }
  }
}

TEST_F(GrabStates, HoldEntryCallbacksJointEffectAndVictim) {
  // 0x05 has the lowest bit and one other set, so the expected 0x04 shows that the entry clears
  // the one and keeps the other.
  f.set_u8(kFighter + 0x221B, 0x05);
  set_field(0xEC, -2.0f);
  run(kHoldEntry);
  const std::vector<StateChange> changes = state_changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].state, 216u);
  EXPECT_EQ(changes[0].flags, 0u);
  EXPECT_EQ(field(0xEC), 0.0f);
  // A state change clears 0x21B0 and 0x21DC, so the entry has to store them after it; stored
  // earlier, they would be lost.
  EXPECT_EQ(word(0x21B0), 0x800DA4A0u);
  EXPECT_EQ(word(0x21DC), 0x800DA490u);
  EXPECT_EQ(byte(0x221B), 0x04u);
  EXPECT_EQ(word(0x2358), 0x80ABC600u);
  const auto spawn = f.calls_to(kSpawn);
  ASSERT_EQ(spawn.size(), 1u);
  EXPECT_EQ(spawn[0].arg(3), kGObj);
  EXPECT_EQ(spawn[0].arg(4), kFighter + 0x60C);
  EXPECT_EQ(spawn[0].arg(5), 1u);
  EXPECT_EQ(spawn[0].arg(6), 1053u);
  EXPECT_EQ(spawn[0].arg(7), 0x80ABC600u);
  // In the PowerPC calling convention, a caller of a variadic function says in a condition
  // register bit whether floats are passed. The spawn passes none.
  EXPECT_FALSE(spawn[0].float_args());
  const auto rumble = f.calls_to(kRumble);
  ASSERT_EQ(rumble.size(), 1u);
  EXPECT_EQ(rumble[0].arg(3), kFighter);
  EXPECT_EQ(rumble[0].arg(4), 3u);
  EXPECT_EQ(rumble[0].arg(5), 0u);
  const auto immune = f.calls_to(kImmune);
  ASSERT_EQ(immune.size(), 1u);
  EXPECT_EQ(immune[0].arg(4), 511u);
  const auto held = f.calls_to(kHeldWait);
  ASSERT_EQ(held.size(), 1u);
  // The partner's object is handed on, not its record and not the holder's.
  EXPECT_EQ(held[0].arg(3), kPartner);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kSpawn, kRumble, kImmune, kHeldWait}));
}

TEST_F(GrabStates, PummelPressEntersThePummelAndAnswersOne) {
  // 0x300 carries a second button along with 0x100 and still pummels; 0xFEFF has every low bit
  // except 0x100 and must not.
  for (const u32 pressed : {0x100u, 0x300u, 0xFEFFu, 0u}) {
    SCOPED_TRACE(pressed);
    f.clear_calls();
    f.set_u32(kFighter + 0x668, pressed);
    // Cleared for each press, or the second pummel would find the address the first one left and
    // pass without storing it.
    f.set_u32(kFighter + 0x21B0, 0);
    run(kPummelCheck);
    const bool pummel = (pressed & 0x100) != 0;
    EXPECT_EQ(result(), pummel ? 1u : 0u);
    ASSERT_EQ(state_changes().size(), pummel ? 1u : 0u);
    if (!pummel) continue;
    EXPECT_EQ(state_changes()[0].state, 217u);
    EXPECT_EQ(word(0x21B0), 0x800DA678u);
    EXPECT_EQ(word(0x21DC), 0x800DA668u);
    EXPECT_EQ(f.calls_to(kImmune)[0].arg(4), 511u);
  }
}

TEST_F(GrabStates, ReleaseSpeedAwayFromTheFacingInItsOwnSituation) {
  struct Case {
    u32 air, flag;
    f32 facing;
  };
  // 0x370 is the speed on the ground, 0x374 the sideways and 0x378 the upward speed in the air.
  // The three differ, so a swapped offset shows.
  common(0x370, 1.75f);
  common(0x374, 1.25f);
  common(0x378, 2.5f);
  for (const Case k : {Case{0, 1, 1.0f}, Case{0, 0, -1.0f}, Case{1, 1, 1.0f}, Case{1, 0, -1.0f}}) {
    SCOPED_TRACE(fmt::format("air {} flag {} facing {}", k.air, k.flag, k.facing));
    f.clear_calls();
    f.set_u32(kFighter + 0xE0, k.air);
    set_field(0x2C, k.facing);
    // 9.0 marks a speed that was not written. In the air with facing 1, 0x80 becomes -1.25 and
    // 0x84 becomes 2.5 while 0xEC keeps 9; on the ground 0xEC becomes -1.75 and the other two keep
    // 9.
    set_field(0x80, 9.0f);
    set_field(0x84, 9.0f);
    set_field(0xEC, 9.0f);
    // with flag 0 the partner word is not read: an unmapped one shows
    f.set_u32(kFighter + 0x1A58, k.flag ? kPartner : 0xDEAD0000);
    f.cpu().regs.gpr[4] = k.flag;
    run(kRelease);
    EXPECT_EQ(field(0x80), k.air ? -k.facing * 1.25f : 9.0f);
    EXPECT_EQ(field(0x84), k.air ? 2.5f : 9.0f);
    EXPECT_EQ(field(0xEC), k.air ? 9.0f : -k.facing * 1.75f);
    ASSERT_EQ(state_changes().size(), 1u);
    EXPECT_EQ(state_changes()[0].state, 218u);
    const auto cut = f.calls_to(kCaptureCut);
    // The flag in r4 decides whether the partner is cut loose too; the holder changes to state 218
    // either way.
    ASSERT_EQ(cut.size(), k.flag ? 1u : 0u);
    if (k.flag) {
      EXPECT_EQ(cut[0].arg(3), kPartner);
    }
  }
}

TEST_F(GrabStates, HoldDistanceSlidesBackByTheGapAndReleasesPastTheLimits) {
  struct Case {
    f32 ax, ay, bx, by, facing;
    bool released;
    f32 ground;
  };
  common(0x34C, 4.5f);
  common(0x350, 3.25f);
  set_field(0x2170, 1.25f);
  set_field(0x118, 1.75f);
  // Sideways, a gap of 5.5 - 1 = 4.5 still holds and 4.75 releases; upwards, 2 holds and 2.5
  // releases. A partner in front leaves the ground speed at 9. One behind the holder's joint, by
  // the facing, sets it to the signed gap: 1.5 - 2 = -0.5, or 3 - 2 = 1 when facing left. The gap
  // -1 - 2 = -3 is cut to -1.75, the value at 0x118.
  const Case cases[] = {
      {0.0f, 0.0f, 2.0f, 0.0f, 1.0f, false, 9.0f},   {1.0f, 0.0f, 5.5f, 0.0f, 1.0f, false, 9.0f},
      {1.0f, 0.0f, 5.75f, 0.0f, 1.0f, true, 9.0f},   {0.0f, 1.0f, 0.5f, 3.0f, 1.0f, false, 9.0f},
      {0.0f, 1.0f, 0.5f, 3.5f, 1.0f, true, 9.0f},    {2.0f, 0.0f, 1.5f, 0.0f, 1.0f, false, -0.5f},
      {2.0f, 0.0f, -1.0f, 0.0f, 1.0f, false, -1.75f}, {2.0f, 0.0f, 3.0f, 0.0f, -1.0f, false, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("A {} {} B {} {} facing {}", k.ax, k.ay, k.bx, k.by, k.facing));
    f.clear_calls();
    set_field(0x2C, k.facing);
    set_field(0xEC, 9.0f);
    f.set_u8(kPartnerFighter + 0x2226, 0xDF);
    // This is the joint word the hold entry fills. It differs from the fixture's 0x80ABC600, so
    // looking the joint up again instead of using the stored one would show.
    f.set_u32(kFighter + 0x2358, 0x80ABC000);
    // Installed anew for each row, because it answers with that row's coordinates; the joint in r3
    // tells the holder's request from the partner's.
    stand_in(kJointPos, [&k](rt::Cpu& c) {
      const bool holder = c.regs.gpr[3] == 0x80ABC000;
      rt::write32(c, c.regs.gpr[5], bits(holder ? k.ax : k.bx));
      rt::write32(c, c.regs.gpr[5] + 4, bits(holder ? k.ay : k.by));
      rt::write32(c, c.regs.gpr[5] + 8, 0);
    });
    run(kHoldDistance);
    // Not compared after a release, since the release may write its own ground speed to 0xEC; the
    // 9.0 in those rows is a filler.
    if (!k.released) {
      EXPECT_EQ(field(0xEC), k.ground);
    }
    ASSERT_EQ(state_changes().size(), k.released ? 1u : 0u);
    if (k.released) {
      EXPECT_EQ(state_changes()[0].state, 218u);
    }
    const auto joints = f.calls_to(kJointPos);
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_EQ(joints[0].arg(3), 0x80ABC000u);
    EXPECT_EQ(joints[1].arg(3), 0x80ABC300u);
    // This k counts the two joint calls and hides the row k of the outer loop. The holder's
    // position comes first, and the two places lie 12 bytes apart, the size of three floats.
    for (u32 k = 0; k < 2; ++k) {
      EXPECT_EQ(joints[k].arg(4), 0u) << "no offset";
      EXPECT_EQ(joints[k].arg(5), joints[k].sp + (k == 0 ? 0x38u : 0x44u)) << "the position's place in the frame";
    }
    // Part 2 is looked up for the partner's record; the answer 3 picks the entry holding
    // 0x80ABC300, the second joint asked for above.
    EXPECT_EQ(f.calls_to(kBoneIndex)[0].arg(3), kPartnerFighter);
    EXPECT_EQ(f.calls_to(kBoneIndex)[0].arg(4), 2u);
  }
}

}  // namespace grab_states
}  // namespace korv::game::ft_state_test
