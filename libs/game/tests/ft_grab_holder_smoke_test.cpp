// The grab holder's states on the port fixture: the grab checks and their
// windows, the grab's arming, the block-form animation chain, the pull's
// start frame and hold joint, the hold-distance check's strict limits and
// its draw back, the hold's entry, the pummel before a throw, and the grab
// release's speed by situation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_grab_holder_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// A second object and fighter pair in guest memory. The fixture's own fighter is the holder, and
// this pair is the one it holds.
constexpr u32 kPartnerGObj = 0x80640000;
constexpr u32 kPartner = 0x80650000;

constexpr u32 kCatchUnit = 0;
const char* const kUnits[] = {"vantor/ft/kinds/ftCommon/ftCo_Catch", "vantor/ft/kinds/ftCommon/ftCo_CatchPull",
                              "vantor/ft/kinds/ftCommon/ftCo_CatchWait", "vantor/ft/kinds/ftCommon/ftCo_CatchAttack",
                              "vantor/ft/kinds/ftCommon/ftCo_CatchCut"};

// Guest addresses of the functions the tests run and of their callees.
constexpr u32 kCatchCheck = 0x800D8990;
constexpr u32 kDashAttackCheck = 0x800D8AE0;
constexpr u32 kShieldCheck = 0x800D8B9C;
constexpr u32 kGrabEntry = 0x800D8C54;
constexpr u32 kCatchAnim = 0x800D8CC8;
constexpr u32 kCanGrab = 0x800D8E94;
constexpr u32 kGrappleOut = 0x800D952C;
constexpr u32 kPullEntry = 0x800D9CE8;
constexpr u32 kHoldCheck = 0x800DA054;
constexpr u32 kHoldEntry = 0x800DA1D8;
constexpr u32 kHoldIasa = 0x800DA31C;
constexpr u32 kPummelCheck = 0x800DA4C0;
constexpr u32 kPummelEntry = 0x800DA4FC;
constexpr u32 kRelease = 0x800DA698;
constexpr u32 kChangeMotionState = 0x800693AC;
constexpr u32 kSetAnimRate = 0x8006F190;
constexpr u32 kAnimStep = 0x8006EBA4;
constexpr u32 kFramesRemaining = 0x8006F238;
constexpr u32 kArmGrab = 0x8007E2D0;
constexpr u32 kGrabImmunity = 0x8007E2F4;
constexpr u32 kRumble = 0x8007EBAC;
constexpr u32 kJointPosition = 0x8000B1CC;
constexpr u32 kBoneIndex = 0x8007500C;
constexpr u32 kEffectSpawn = 0x800676F0;
constexpr u32 kHeldWait = 0x800DB6C8;
constexpr u32 kThrowCheck = 0x800DD1E4;
constexpr u32 kTetherNotice = 0x802A7AAC;
constexpr u32 kGrappleNotice = 0x802BAC3C;
constexpr u32 kCaptureCut = 0x800DC750;
constexpr u32 kTetherPull = 0x802A7840;

// A fighter of its own for each case of a table.
struct Fresh : ft_state_test::FighterStateFixture {
  // gtest's Test is abstract until TestBody is defined, so the empty body lets a test create Fresh
  // as a plain local. The runner does not drive such an object: SetUp and TearDown are not called
  // for it, so its state comes from constructors and from the test's own writes.
  void TestBody() override {}
};

struct GrabHolder : ft_state_test::FighterStateFixture {
  GrabHolder() {
    for (const char* unit : kUnits) f.register_unit(unit);
    // The object's +0x2C leads to its fighter, the fighter's first word leads back, and the
    // holder's +0x1A58 names the held object. Fresh does not add this link, so a test built on it
    // must write a partner itself if it needs one.
    f.set_u32(kPartnerGObj + 0x2C, kPartner);
    f.set_u32(kPartner, kPartnerGObj);
    f.set_u32(kFighter + 0x1A58, kPartnerGObj);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
};

TEST_F(GrabHolder, GrabChecksEnterOnTheirInputsOnly) {
  struct Case {
    u32 check, item_answer, kind, tether, held, pressed, window;
    u32 result, state, window_after;  // state 0: no grab entry
  };
  // Marks a row whose window is not compared. Zero cannot do this job, because a window of zero is
  // one of the expected results.
  constexpr u32 kNone = 0xFFFFFFFF;
  // In the dash attack rows a window of 2 with no input drops to 1, while a window of 1 with
  // 0x80000000 held enters state 214 and stays at 1. The catch check needs 0x100 pressed as well.
  // A result of 1 does not imply a grab: the row where the item routine acts returns 1 with no
  // entry.
  const Case cases[] = {
      {kCatchCheck, 0, 2, 0, 0x80000000, 0x100, 0, 1, 212, kNone},
      {kCatchCheck, 0, 2, 0, 0x80000000, 0, 0, 0, 0, kNone},               // trigger alone
      {kCatchCheck, 1, 2, 0, 0x80000000, 0x100, 0, 1, 0, kNone},           // the item routine acted
      {kCatchCheck, 0, 6, 0x80700000, 0x80000000, 0x100, 0, 0, 0, kNone},  // tether out
      {kCatchCheck, 0, 20, 0, 0x80000000, 0x100, 0, 1, 212, kNone},        // tether home
      {kDashAttackCheck, 0, 2, 0, 0, 0, 2, 0, 0, 1},                       // window runs down
      {kDashAttackCheck, 0, 2, 0, 0x80000000, 0, 0, 0, 0, 0},              // closed: no write
      {kDashAttackCheck, 0, 2, 0, 0x80000000, 0, 1, 1, 214, 1},            // grabs, word kept
      {kShieldCheck, 1, 6, 0x80700000, 0, 0x100, 3, 1, 214, 3},            // neither item nor can-grab checks
      {kShieldCheck, 0, 2, 0, 0, 0x100, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Fresh t;
    t.f.register_unit(kUnits[kCatchUnit]);
    const u32 item = c.check == kCatchCheck ? 0x800951D0 : 0x800952DC;
    // The first list names the callees, the second those among them that run for real instead of
    // being answered. kCanGrab runs for real, so the kind and tether words decide whether a row is
    // refused.
    if (c.check == kShieldCheck)
      t.plant(c.check, {kGrabEntry});
    else
      t.plant(c.check, {item, kCanGrab, kGrappleOut, kGrabEntry}, {kCanGrab});
    t.answer(item, c.item_answer);
    t.answer(kGrappleOut, 1);
    t.f.set_u32(kFighter + 0x4, c.kind);
    t.f.set_u32(kFighter + 0x2238, c.tether);
    t.f.set_u32(kFighter + 0x65C, c.held);
    t.f.set_u32(kFighter + 0x668, c.pressed);
    // The shield rows seed and compare +0x2364, the others +0x2340, which is also the word that
    // the grab entry clears.
    const u32 window = c.check == kShieldCheck ? 0x2364 : 0x2340;
    t.f.set_u32(kFighter + window, c.window);
    t.run(c.check);
    SCOPED_TRACE(::testing::Message() << std::hex << c.check << " kind " << std::dec << c.kind);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result);
    const auto entries = t.f.calls_to(kGrabEntry);
    ASSERT_EQ(entries.size(), c.state != 0 ? 1u : 0u);
    if (c.state != 0) {
      EXPECT_EQ(entries[0].arg(3), kGObj);
      EXPECT_EQ(entries[0].arg(4), c.state);
    }
    if (c.window_after != kNone) {
      EXPECT_EQ(t.word(window), c.window_after);
    }
    // A total equal to the number of grab entries means that the shield check called nothing else.
    // Its first row sets an item answer and a tether that stop the catch check, and still grabs.
    if (c.check == kShieldCheck) {
      EXPECT_EQ(t.f.calls().size(), entries.size());
    }
  }
}

TEST_F(GrabHolder, GrabEntryClearsBeforeTheStateChangeAndArmsTheCallbacks) {
  plant(kGrabEntry, {kChangeMotionState, kArmGrab});
  // Nonzero seeds make each clear visible, since a field that was already zero would hide a
  // missing store.
  for (const u32 offset : {0x74u, 0x78u, 0x7Cu, 0x2340u}) set_field(offset, 3.0f);
  f.cpu().regs.gpr[4] = 214;
  run(kGrabEntry);
  // Each string is a guest address and the word stored there, with the fighter at 0x80610000. The
  // comparison covers the order as well, so an extra or moved store in this list fails the test.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"8061007C: 00000000", "80610078: 00000000",
                                                        "80610074: 00000000", "80612340: 00000000"}));
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].state, 214u);
  EXPECT_EQ(changes[0].flags, 0u);
  EXPECT_EQ(changes[0].rate, 1.0);
  // The armed address 0x800D9CE8 is kPullEntry, so this call is what ties the grab to the pull
  // tested further down.
  const auto arm = f.calls_to(kArmGrab);
  ASSERT_EQ(arm.size(), 1u);
  EXPECT_EQ(std::vector<u32>({arm[0].arg(3), arm[0].arg(4), arm[0].arg(5), arm[0].arg(6), arm[0].arg(7)}),
            std::vector<u32>({kFighter, 1, 0x800D9CE8, 0x800D8BFC, 0x800DAADC}));
}

TEST_F(GrabHolder, GrabAnimationStopsAtTheFirstStepThatActs) {
  const std::vector<u32> steps = {0x800D8EC8, 0x800D9558, kFramesRemaining, 0x8008A2BC};
  // The index picks the one step that answers nonzero, and 3 means that none does. With 1, the
  // second step answers 7 and the chain ends after two calls; with 3, all four run. The third step
  // is the frames remaining, so the last step is reached only when that count is zero.
  for (u32 acting = 0; acting <= 3; ++acting) {
    Fresh t;
    t.f.register_unit(kUnits[kCatchUnit]);
    t.plant(kCatchAnim, steps);
    for (u32 i = 0; i < 3; ++i) t.answer(steps[i], i == acting ? 7 : 0);
    // r31 is nonvolatile in the PowerPC calling convention, so the function must give it back. The
    // marker value shows a missing restore, and the saved stack pointer shows a frame that was not
    // popped.
    t.f.cpu().regs.gpr[31] = 0x1234;
    const u32 sp = t.f.cpu().regs.gpr[1];
    t.run(kCatchAnim);
    const u32 made = acting == 3 ? 4 : acting + 1;
    ASSERT_EQ(t.f.calls().size(), made) << acting;
    for (u32 i = 0; i < made; ++i) {
      EXPECT_EQ(t.f.calls()[i].arg(3), kGObj);
      // The link register holds the return address, so this ties each call to its own place in the
      // guest function and not just to its target.
      EXPECT_EQ(t.f.calls()[i].lr, t.site(kCatchAnim, i));
    }
    EXPECT_EQ(t.f.cpu().regs.gpr[31], 0x1234u);  // r31 restored from the frame
    EXPECT_EQ(t.f.cpu().regs.gpr[1], sp);
  }
}

// The special start needs kind 14, state 212 and a frame from the value at +0x124, inclusive, up
// to the one at +0x128, exclusive. The distance into the window picks a byte from +0x12C: frame
// 12.5 is 2.5 in and takes byte 2, frame 10.0 takes byte 0. In the other rows the pull starts at
// the current frame.
TEST_F(GrabHolder, PullStartsAtTheWindowByteForUmvariOnly) {
  constexpr u32 kAttrs = 0x80680000;
  f.set_u32(kFighter + 0x2D4, kAttrs);
  f.set_f32(kAttrs + 0x124, 10.0f);
  f.set_f32(kAttrs + 0x128, 14.0f);
  // 200 does not fit a signed byte, so the expected start of 200.0 also pins the read as unsigned.
  // A signed read would give -56.
  f.set_bytes(kAttrs + 0x12C, {5, 6, 200, 8});
  // The holding bone: kind data +8 -> byte table, byte +0x11; the parts table.
  constexpr u32 kKindData = 0x80690000, kBones = 0x80691000, kParts = 0x80692000;
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 8, kBones);
  f.set_u8(kBones + 0x11, 3);
  f.set_u32(kFighter + 0x5E8, kParts);
  // Entries of the parts table are 16 bytes, so bone 3 from the byte table is found at 48.
  f.set_u32(kParts + 48, 0x806A0000);
  struct Case {
    u32 kind, state;
    f32 frame;
    u32 new_state;
    f32 start;
    bool rate_set;
  };
  const Case cases[] = {{14, 212, 12.5f, 213, 200.0f, true},
                        {14, 212, 14.0f, 213, 14.0f, false},
                        {14, 214, 12.5f, 215, 12.5f, false},
                        {2, 212, 12.5f, 213, 12.5f, false},
                        {14, 212, 10.0f, 213, 5.0f, true}};
  for (const Case& c : cases) {
    plant(kPullEntry, {kSetAnimRate, kAnimStep, kChangeMotionState});
    // The call log runs on across the rows, so each row counts from here and looks at the newest
    // state change.
    const std::size_t before = f.calls().size();
    f.set_u32(kFighter + 0x4, c.kind);
    f.set_u32(kFighter + 0x10, c.state);
    set_field(0x894, c.frame);
    // With all bits set beforehand, 0xFE afterwards shows that the pull clears the lowest bit and
    // keeps the other seven.
    f.set_u8(kFighter + 0x221B, 0xFF);
    run(kPullEntry);
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.state << " " << c.frame);
    const auto changes = state_changes();
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().state, c.new_state);
    EXPECT_EQ(changes.back().flags, 0x4000u);
    EXPECT_EQ(changes.back().frame, c.start);
    const auto calls = targets_since(before);
    EXPECT_EQ(calls.size(), c.rate_set ? 3u : 1u);
    // The first call then carries the distance into the window as the animation rate, 2.5 for
    // frame 12.5. The animation step and the state change make up the three calls.
    if (c.rate_set) {
      EXPECT_EQ(f.calls()[before].farg(1), f64(c.frame) - 10.0);
    }
    EXPECT_EQ(word(0x2358), 0x806A0000u);
    EXPECT_EQ(word(0x21B0), 0x800DA190u);
    EXPECT_EQ(byte(0x221B), 0xFEu);
  }
}

TEST_F(GrabHolder, TetherKindsHoldAtTheItemsJoint) {
  // This test sets no parts table, so the expected hold joint has to come from the item: the
  // fighter's +0x2238 gives the object, its +0x2C the item, and the item's +0xDE0 the joint.
  constexpr u32 kItemGObj = 0x806B0000, kItem = 0x806B1000;
  f.set_u32(kItemGObj + 0x2C, kItem);
  f.set_u32(kItem + 0xDE0, 0x806B2000);
  f.set_u32(kFighter + 0x4, 20);
  f.set_u32(kFighter + 0x2238, kItemGObj);
  plant(kPullEntry, {kTetherPull, kChangeMotionState});
  run(kPullEntry);
  ASSERT_EQ(f.calls_to(kTetherPull).size(), 1u);
  EXPECT_EQ(f.calls_to(kTetherPull)[0].arg(3), kItemGObj);
  EXPECT_EQ(word(0x2358), 0x806B2000u);
  EXPECT_EQ(word(0x2210), 0u);
}

// The holder's joint at (0, 0), the held fighter's at (x, y), facing +1.
struct Drift {
  f32 x, y;
  u32 breaks;  // 0, or the site of the release (1 + its number)
  // The expected +0xEC after the check. Each case starts it at 7, so 7 means that the check left
  // it alone.
  f32 ground_vel;
};

TEST_F(GrabHolder, HoldDistanceLimitsAreStrictAndABehindFighterDrawsTheHolder) {
  common(0x34C, 4.0f);
  common(0x350, 3.0f);
  // Shifts the middle of the vertical range. With -1 here and a limit of 3, y may run from -2 to 4
  // inclusive, which is why 4.0 and -2.0 hold while 4.5 and -2.5 break. The horizontal limit of 4
  // has no such shift.
  set_field(0x2170, -1.0f);
  // Caps the speed of the draw back. A held fighter 1.5 behind gives a ground velocity of -1.5,
  // but one 3 behind gives -2.5.
  set_field(0x118, 2.5f);
  f.set_u32(kPartner + 0x5E8, 0x806C0000);
  // Slot 9 matches the answer set for kBoneIndex below, so the check must carry that answer
  // through the held fighter's parts table to reach this joint.
  f.set_u32(0x806C0000 + 16 * 9, 0x806C1000);
  const Drift cases[] = {{4.0f, 1.0f, 0, 7.0f},   {4.5f, 1.0f, 1, 7.0f},  {1.0f, 4.0f, 0, 7.0f},
                         {1.0f, 4.5f, 2, 7.0f},   {1.0f, -2.0f, 0, 7.0f}, {1.0f, -2.5f, 2, 7.0f},
                         {-1.5f, 1.0f, 0, -1.5f}, {-3.0f, 1.0f, 0, -2.5f}};
  for (const Drift& c : cases) {
    plant(kHoldCheck, {kJointPosition, kBoneIndex, kJointPosition, kRelease, kRelease});
    answer(kBoneIndex, 9);
    // Writes x and y through the out pointer in r5 and tells the two joints apart by r3. A joint
    // other than the held one reads as the origin, so the case's x and y are the distances
    // themselves.
    stand_in(kJointPosition, [&](rt::Cpu& cpu) {
      const bool held = cpu.regs.gpr[3] == 0x806C1000;
      rt::write32(cpu, cpu.regs.gpr[5], bits(held ? c.x : 0.0f));
      rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(held ? c.y : 0.0f));
    });
    const std::size_t before = f.calls().size();
    set_field(0xEC, 7.0f);
    run(kHoldCheck);
    SCOPED_TRACE(::testing::Message() << c.x << " " << c.y);
    // Two joint positions and one bone index make three calls, and a break adds exactly one
    // release.
    EXPECT_EQ(f.calls().size() - before, c.breaks != 0 ? 4u : 3u);
    if (c.breaks != 0) {
      EXPECT_EQ(f.calls().back().target, kRelease);
      EXPECT_EQ(f.calls().back().arg(4), 1u);
      // Sites count from 0 in the planted list, so the two releases are 3 and 4. Both pass 1 in
      // r4, and the return address is what tells a horizontal break from a vertical one.
      EXPECT_EQ(f.calls().back().lr, site(kHoldCheck, 2 + c.breaks));
    }
    EXPECT_EQ(field(0xEC), c.ground_vel);
  }
  // A bound held fighter is not measured.
  f.set_u8(kPartner + 0x2226, 0x20);
  // The positions from the last case are still in place, so the absence of new calls shows that
  // the 0x20 bit ends the check before any joint is read.
  const std::size_t before = f.calls().size();
  run(kHoldCheck);
  EXPECT_EQ(f.calls().size(), before);
}

TEST_F(GrabHolder, HoldEntrySpawnsTheEffectAtTheHoldingBoneAndHoldsThePartner) {
  constexpr u32 kKindData = 0x80690000, kBones = 0x80691000, kParts = 0x80692000;
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 8, kBones);
  f.set_u8(kBones + 0x11, 2);
  f.set_u32(kFighter + 0x5E8, kParts);
  f.set_u32(kParts + 32, 0x806A0040);
  set_field(0xEC, 5.0f);
  plant(kHoldEntry, {kChangeMotionState, kEffectSpawn, kRumble, kGrabImmunity, kHeldWait});
  // In the PowerPC calling convention a condition register bit tells a variadic callee whether
  // floating-point registers carry arguments. Setting every bit first means that the entry has to
  // clear that one before the effect spawn, which float_args checks below.
  f.cpu().regs.cr = 0xFFFFFFFF;
  run(kHoldEntry);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kEffectSpawn, kRumble, kGrabImmunity, kHeldWait}));
  const auto spawn = f.calls_to(kEffectSpawn)[0];
  EXPECT_EQ(std::vector<u32>({spawn.arg(3), spawn.arg(4), spawn.arg(5), spawn.arg(6), spawn.arg(7)}),
            std::vector<u32>({kGObj, kFighter + 0x60C, 1, 1053, 0x806A0040}));
  EXPECT_FALSE(spawn.float_args());
  EXPECT_EQ(f.calls_to(kRumble)[0].arg(4), 3u);
  EXPECT_EQ(f.calls_to(kGrabImmunity)[0].arg(4), 511u);
  EXPECT_EQ(f.calls_to(kHeldWait)[0].arg(3), kPartnerGObj);
  EXPECT_EQ(state_changes()[0].state, 216u);
  EXPECT_EQ(field(0xEC), 0.0f);
  EXPECT_EQ(word(0x21B0), 0x800DA4A0u);
  EXPECT_EQ(word(0x21DC), 0x800DA490u);
  EXPECT_EQ(word(0x2358), 0x806A0040u);
}

TEST_F(GrabHolder, PummelComesBeforeTheThrowAndTheItemsHearOfEither) {
  struct Case {
    u32 kind, pressed, throw_answer;
    std::vector<u32> calls;
  };
  // In the first row the throw check would answer 1 but is not asked, because the pummel has
  // already acted. Kinds 6 and 13 each notify their own item routine after acting; kind 20 does
  // not when the throw check answers 0, and kind 2 has no item to tell.
  const Case cases[] = {
      {6, 0x100, 1, {kChangeMotionState, kGrabImmunity, kTetherNotice}},
      {13, 0, 1, {kThrowCheck, kGrappleNotice}},
      {20, 0, 0, {kThrowCheck}},
      {2, 0x100, 0, {kChangeMotionState, kGrabImmunity}},
  };
  for (const Case& c : cases) {
    Fresh t;
    for (const char* unit : kUnits) t.f.register_unit(unit);
    // The pummel check and the pummel entry run for real, so the expected orders leave them out
    // and show what they call instead.
    t.plant(kHoldIasa, {kPummelCheck, kThrowCheck, kTetherNotice, kGrappleNotice}, {kPummelCheck});
    t.plant(kPummelCheck, {kPummelEntry}, {kPummelEntry});
    t.plant(kPummelEntry, {kChangeMotionState, kGrabImmunity});
    t.answer(kThrowCheck, c.throw_answer);
    t.f.set_u32(kFighter + 0x4, c.kind);
    t.f.set_u32(kFighter + 0x668, c.pressed);
    t.set_field(0xEC, 5.0f);
    t.run(kHoldIasa);
    EXPECT_EQ(t.order(), c.calls) << c.kind;
    // In this table a press and a pummel coincide, so the pressed word also selects the rows that
    // have a state change to inspect.
    if (c.pressed != 0) {
      EXPECT_EQ(t.state_changes()[0].state, 217u);
      EXPECT_EQ(t.field(0xEC), 0.0f);
      EXPECT_EQ(t.word(0x21B0), 0x800DA678u);
      EXPECT_EQ(t.word(0x21DC), 0x800DA668u);
    }
  }
}

TEST_F(GrabHolder, ReleasePushesAwayInItsOwnSituationOnly) {
  common(0x370, 2.0f);
  common(0x374, 3.0f);
  common(0x378, 4.5f);
  for (const u32 air : {0u, 1u}) {
    for (const u32 let_go : {0u, 1u}) {
      plant(kRelease, {kChangeMotionState, kCaptureCut});
      const std::size_t before = f.calls().size();
      f.set_u32(kFighter + 0xE0, air);
      // The seed of 9 marks fields that must stay untouched: a grounded release leaves +0x80 and
      // +0x84 at 9, and an airborne one leaves +0xEC at 9.
      set_field(0x80, 9.0f);
      set_field(0x84, 9.0f);
      set_field(0xEC, 9.0f);
      // When r4 is 0 the partner must not be told, so the link holds a marker that is no set-up
      // object. When r4 is 1, as in the hold check's releases, kCaptureCut gets the partner.
      f.set_u32(kFighter + 0x1A58, let_go != 0 ? kPartnerGObj : 0xDEAD0000);
      f.cpu().regs.gpr[4] = let_go;
      run(kRelease);
      SCOPED_TRACE(::testing::Message() << "air " << air << " let go " << let_go);
      EXPECT_EQ(field(0x80), air != 0 ? -3.0f : 9.0f);
      EXPECT_EQ(field(0x84), air != 0 ? 4.5f : 9.0f);
      EXPECT_EQ(field(0xEC), air != 0 ? 9.0f : -2.0f);
      const auto calls = targets_since(before);
      EXPECT_EQ(calls.size(), let_go != 0 ? 2u : 1u);
      if (let_go != 0) {
        EXPECT_EQ(f.calls().back().arg(3), kPartnerGObj);
      }
      EXPECT_EQ(state_changes().back().state, 218u);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_grab_holder_smoke
