// The blaster's ports on the port fixture: both spawns at the descriptor
// slot their code names, the reset, visibility, draw and put-away, the draw
// and recoil steps on the joints, the fire request and the muzzle effect,
// the pick-up, the held states' decisions, state 9 and state 10.
#include <gtest/gtest.h>

#include <bit>
#include <utility>

#include "engine_smoke.h"
#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::item_blaster_smoke_test {
namespace item_blaster_smoke_test {
namespace {

// Guest addresses for the objects. They are far enough apart that a store at a wrong offset
// doesn't land in a neighbouring record.
constexpr u32 kHolder = 0x80500000;
constexpr u32 kHolderRoot = 0x80501000;
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kRoot = 0x80640000;
constexpr u32 kStart = 0x80650000;
// The joint chain: root, three first children, D, then A, B, C as siblings.
constexpr u32 kChain[] = {0x80641000, 0x80642000, 0x80643000, 0x80644000};
constexpr u32 kA = 0x80645000, kB = 0x80646000, kC = 0x80647000;

// The callees, which the constructor stubs. The kQn and kPv names are pairs that do the same job
// for kinds 74 and 75 and for kinds 138 and 139.
constexpr u32 kAtan2 = 0x80022C30, kDestroyAll = 0x8005B880, kEffect = 0x8005FDDC, kFacingDir = 0x800865C0;
constexpr u32 kGetPos = 0x80086644, kHolderState = 0x800BF228, kQnMuzzle = 0x800E5CB0, kQnGrip = 0x800E5D20;
constexpr u32 kQnEmpty = 0x800E5DC4, kQnAction = 0x800E5DE4, kQnEnded = 0x800E5E38, kQnClear = 0x800E5E90;
constexpr u32 kPvMuzzle = 0x800FDC00, kPvGrip = 0x800FDC70, kPvEmpty = 0x800FDD14, kPvAction = 0x800FDD4C;
constexpr u32 kPvEnded = 0x800FDDF4, kPvClear = 0x800FDEB4, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kStateSetup = 0x802694CC, kFree = 0x8026A8EC, kHold = 0x8026AB54, kSound = 0x8026AE84;
constexpr u32 kForget = 0x8026B894, kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C, kDirtySub = 0x803732E8;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kVisibility = 0x802ADDD0, kHook = 0x802ADEF0, kMuzzle = 0x802ADF10, kFire = 0x802AE1D0;
constexpr u32 kRecoil = 0x802AE200, kDraw = 0x802AE538, kPutAway = 0x802AE608, kDrawStep = 0x802AE63C;
constexpr u32 kReset = 0x802AE7B8, kSpawn = 0x802AE8A8, kCommonSpawn = 0x802AE994, kRemove = 0x802AEAB4;
constexpr u32 kPickedUp = 0x802AEB00, kHeldAnim = 0x802AEBCC, kHeldPhys = 0x802AEED4, kHeldColl = 0x802AEF08;
constexpr u32 kEndAnim = 0x802AEF10, kEndPhys = 0x802AEFB8, kEndColl = 0x802AEFBC, kCommonAnim = 0x802AF064;
constexpr u32 kCommonPhys = 0x802AF178, kCommonColl = 0x802AF17C, kEvtUnk = 0x802AF184;

// Offsets of the blaster's own variables inside the item record. word() adds the record's address
// to them.
constexpr u32 kFireFrame = 0xDD4, kDrawIndex = 0xDD8, kDrawStepVar = 0xDDC, kDrawSound = 0xDE0;
constexpr u32 kHandles = 0xDE4, kOffsets = 0xE14, kAngles = 0xE5C, kPending = 0xE74, kVisible = 0xE78;
constexpr u32 kHolderVar = 0xE7C;

// Encodes the PowerPC instruction addi rd, r1, offset: addi(3, 0x20) gives 0x38610020. The offset
// isn't masked, so it has to stay below 0x8000, or it reads as negative or spills into the
// register fields.
constexpr u32 addi(u32 rd, u32 offset) { return 0x38010000u | (rd << 21) | (1u << 16) | offset; }

// Builds one holder with one blaster of kind 74 and stubs each callee. The answers that steer the
// held states are members, so a test can change them between two runs.
struct BlasterSmoke : ::testing::Test {
  BlasterSmoke() {
    f.register_unit("vantor/it/kinds/itquentiblaster");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kHolder + 0x28, kHolderRoot);
    // Each joint becomes the first child of the one before it, ending at D, whose sibling links
    // then lead to A, B and C.
    u32 parent = kRoot;
    for (const u32 j : kChain) {
      f.set_u32(parent + 0x10, j);
      parent = j;
    }
    f.set_u32(kChain[3] + 0x08, kA);
    f.set_u32(kA + 0x08, kB);
    f.set_u32(kB + 0x08, kC);
    f.set_u32(kItem + item::kind, 74);
    // Each table starts in its own range of numbers, so a value names its source: 21 is entry 1 of
    // the second table and 62 is entry 2 of the draw heights.
    for (u32 i = 0; i < 14; ++i) {
      f.set_f32(0x803F6D58 + 4 * i, 1.0f + f32(i));
      f.set_f32(0x803F6D90 + 4 * i, 20.0f + f32(i));
      f.set_f32(0x803F6DC8 + 4 * i, 40.0f + f32(i));
    }
    for (u32 i = 0; i < 5; ++i) f.set_f32(0x803F6E28 + 4 * i, 60.0f + f32(i));
    for (u32 i = 0; i < 11; ++i) {
      // The held table maps an action to itself and the pick-up table adds 0x10, so the state
      // number that gets entered tells which of the two was used.
      f.set_u32(0x803F6E3C + 4 * i, i);
      f.set_u32(0x803F6E68 + 4 * i, 0x10 + i);
    }
    // The code that names the frame slots.
    for (const u32 spawn : {kSpawn, kCommonSpawn}) {
      // The ports take their stack offsets from the guest instruction that loads the argument
      // ahead of each call. Planting an addi and a bl here puts the descriptor at 0x20 in the
      // frame.
      f.set_u32(spawn, addi(3, 0x20));
      f.set_u32(spawn + 4, bl_word(spawn + 4, kCreate));
    }
    const std::pair<u32, u32> muzzle_calls[] = {
        {kGetPos, 0x14}, {kQnMuzzle, 0x20}, {kQnGrip, 0x2C}, {kPvMuzzle, 0x20}, {kPvGrip, 0x2C}};
    // Five pairs of instructions, eight bytes each, one pair for each call that gets a pointer
    // into the muzzle function's frame. Both muzzle callees share slot 0x20 and both grip callees
    // share 0x2C.
    u32 at = kMuzzle;
    for (const auto& [target, slot] : muzzle_calls) {
      f.set_u32(at, addi(4, slot));
      f.set_u32(at + 4, bl_word(at + 4, target));
      at += 8;
    }
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kFacingDir, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -1.0; });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.5; });
    f.stub(kEffect, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000; });
    // Only x is written, as 1.0. The muzzle stubs below write x = 4.0 and y = 3.0, which makes the
    // offset in x come out as 3.0.
    f.stub(kGetPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(1.0f)); });
    for (const u32 point : {kQnMuzzle, kPvMuzzle})
      f.stub(point, [](rt::Cpu& c) {
        rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(4.0f));
        rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(3.0f));
      });
    // The lambdas hold this and read the member at the time of the call, so assigning action,
    // empty or ended takes effect without stubbing again.
    for (const u32 q : {kQnAction, kPvAction}) f.stub(q, [this](rt::Cpu& c) { c.regs.gpr[3] = action; });
    for (const u32 q : {kQnEmpty, kPvEmpty}) f.stub(q, [this](rt::Cpu& c) { c.regs.gpr[3] = empty; });
    for (const u32 q : {kQnEnded, kPvEnded}) f.stub(q, [this](rt::Cpu& c) { c.regs.gpr[3] = ended; });
    f.stub(kHolderState, [this](rt::Cpu& c) { c.regs.gpr[3] = holder_state; });
    for (const u32 s : {kDestroyAll, kQnGrip, kQnClear, kPvGrip, kPvClear, kEnterState, kStateSetup, kFree, kHold,
                        kSound, kForget, kSetFlags, kClearFlags, kDirtySub, kAssert})
      f.stub(s);
  }
  // Clears the log first, so whatever a test reads afterwards belongs to this one call, and
  // returns what the function left in r3.
  u32 run(u32 function, u32 r4 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 word(u32 field) { return rt::read32(f.cpu(), kItem + field); }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  u32 action = 0, empty = 0, ended = 0, holder_state = 1;
  testing::PortFixture f;
};

TEST_F(BlasterSmoke, SpawnsFillTheDescriptorTheirCodeNamesAndHandTheBlasterOver) {
  f.set_f32(kStart, 2.0f);
  f.set_f32(kStart + 8, 9.0f);
  auto& r = f.cpu().regs;
  r.gpr[3] = kHolder;
  r.gpr[4] = kStart;
  r.gpr[5] = 49;
  r.gpr[6] = 138;
  r.fpr[1].ps0 = 1.0;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  // The frame is 128 bytes below the caller's stack pointer, and 0x20 is the offset from the
  // planted instruction.
  EXPECT_EQ(desc, r.gpr[1] - 128 + 0x20);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x8), 138u);
  EXPECT_EQ(single(desc + 0x14), 2.0f);
  EXPECT_EQ(single(desc + 0x28), 0.0f);
  EXPECT_EQ(single(desc + 0x1C), 0.0f);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x4), kHolder);
  // Only the top bit of the flag byte is looked at; the rest of the byte isn't part of this check.
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44) & 0x80, 0);
  EXPECT_EQ(word(kHolderVar), kHolder);
  EXPECT_EQ(word(kVisible), 1u);  // the reset ran
  EXPECT_EQ(f.calls_to(kHold).at(0).arg(5), 49u);

  f.clear_calls();
  r.gpr[3] = kHolder;
  r.gpr[4] = 44;
  r.gpr[5] = 74;
  f.call(kCommonSpawn);
  const u32 common = f.calls_to(kCreate).at(0).arg(3);
  // The common spawn has no position argument, so it asks for the holder's position and has it
  // written straight into the descriptor at 0x20.
  EXPECT_EQ(f.calls_to(kGetPos).at(0).arg(4), common + 0x20);
  EXPECT_EQ(single(common + 0x38), -1.0f);
  EXPECT_EQ(word(0xDAC), 1u);
  EXPECT_EQ(word(0xDB8), 1u);
  EXPECT_EQ(f.calls_to(kHold).at(0).arg(5), 44u);

  f.clear_calls();
  // Without a holder the spawn answers 0 before it makes a single call.
  r.gpr[3] = 0;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(BlasterSmoke, VisibilityDrawAndPutAway) {
  run(kReset);
  run(kVisibility, 2);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 110100u);
  EXPECT_EQ(f.calls_to(kSetFlags).at(0).arg(3), kChain[0]);
  // Asking for the mode already set makes no second sound.
  run(kVisibility, 2);
  EXPECT_TRUE(f.calls_to(kSound).empty());
  run(kVisibility, 1);
  EXPECT_EQ(f.calls_to(kClearFlags).at(0).arg(4), 0x10u);
  // A mode outside the known ones is still stored, but touches no joint flags.
  run(kVisibility, 7);
  EXPECT_EQ(word(kVisible), 7u);
  EXPECT_TRUE(f.calls_to(kSetFlags).empty() && f.calls_to(kClearFlags).empty());

  run(kDraw);
  EXPECT_EQ(word(kDrawIndex), 1u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 110085u);
  // The draw starts at index 1, so the first step shows entry 1. The index stops at 4, which is
  // why the last height comes twice.
  const f32 shown[] = {61.0f, 62.0f, 63.0f, 64.0f, 64.0f};
  for (const f32 y : shown) {
    run(kDrawStep);
    EXPECT_EQ(single(kChain[3] + 0x3C), y);
  }
  // Already fully drawn, so the request does nothing, not even a sound.
  run(kDraw);
  EXPECT_TRUE(f.calls().empty());
  run(kPutAway);
  EXPECT_EQ(word(kDrawIndex), 3u);
  EXPECT_EQ(word(kDrawStepVar), 0xFFFFFFFFu);
  // The put-away starts at index 3 with a step of -1. The steps go through 3, 2 and 1 and reach 0,
  // where the fourth one leaves it.
  for (u32 i = 0; i < 4; ++i) run(kDrawStep);
  EXPECT_EQ(word(kDrawIndex), 0u);
  run(kPutAway);
  EXPECT_EQ(word(kDrawIndex), 0u);
  EXPECT_EQ(word(kDrawSound), 1u);
}

TEST_F(BlasterSmoke, FireRecoilsTheJointsAndMakesOneMuzzleEffect) {
  run(kReset);
  f.set_u32(kItem + item::owner, kHolder);
  f.set_u32(kItem + kHolderVar, kHolder);
  // The request doesn't make the effect. It sets the frame to 1, marks the effect as pending and
  // installs the hook, which makes it later.
  run(kFire);
  EXPECT_EQ(word(kFireFrame), 1u);
  EXPECT_EQ(word(item::state_hooks), kHook);
  EXPECT_EQ(word(kPending), 1u);
  run(kRecoil);
  // Frame 1 reads entry 1 of each table: 2.0 for A, 21.0 for two fields of B and 41.0 for C. The
  // frame then moves on to 2.
  EXPECT_EQ(single(kA + 0x40), 2.0f);
  EXPECT_EQ(single(kB + 0x30), 21.0f);
  EXPECT_EQ(single(kB + 0x34), 21.0f);
  EXPECT_EQ(single(kC + 0x1C), 41.0f);
  EXPECT_EQ(word(kFireFrame), 2u);
  // Frame 13 is the last entry, after which the frame returns to 0, at rest.
  f.set_u32(kItem + kFireFrame, 13);
  run(kRecoil);
  EXPECT_EQ(word(kFireFrame), 0u);

  run(kHook);
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1166u);
  // The hook's frame of 8 bytes and the muzzle function's of 72 lie below the caller's stack, and
  // the position sits at 0x20 in the inner one.
  EXPECT_EQ(effect.arg(5), f.cpu().regs.gpr[1] - 8 - 72 + 0x20);
  EXPECT_EQ(effect.arg(6), kItem + kAngles);
  EXPECT_EQ(word(kPending), 0u);
  // The record moved up: slot 1 has the shot, slot 0 is empty.
  EXPECT_EQ(word(kHandles + 4), 0x80700000u);
  // The muzzle's x of 4.0 less the holder's x of 1.0. The effect handle and the angle from the
  // stubbed arctangent land in the same slot.
  EXPECT_EQ(single(kItem + kOffsets + 12), 3.0f);
  EXPECT_EQ(single(kItem + kAngles + 4), 0.5f);
  EXPECT_EQ(word(kHandles), 0u);
  // The pending mark was cleared by the first run, so one shot makes one effect however often the
  // function runs.
  run(kMuzzle);
  EXPECT_TRUE(f.calls_to(kEffect).empty());
  // The copy's muzzle.
  f.set_u32(kItem + item::kind, 139);
  f.set_u32(kItem + kPending, 1);
  run(kMuzzle);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1196u);
  EXPECT_EQ(f.calls_to(kPvMuzzle).size(), 1u);
}

TEST_F(BlasterSmoke, PickUpAndHeldStatesFollowTheHolder) {
  f.set_u32(kItem + kHolderVar, kHolder);
  action = 3;
  run(kPickedUp);
  // Action 3 through the pick-up table gives 0x10 + 3 = 0x13.
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0x13u);
  EXPECT_EQ(f.calls_to(kStateSetup).size(), 1u);
  // With this variable set the pick-up enters state 10 whatever the action is.
  f.set_u32(kItem + 0xDB0, 1);
  run(kPickedUp);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 10u);

  f.set_u32(kItem + item::state, 1);
  f.set_u32(kItem + item::owner, kHolder);
  EXPECT_EQ(run(kHeldAnim), 0u);
  // State 1 doesn't match action 3, so the held table's entry 3 is entered, and the blaster stays
  // in hand.
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 3u);
  EXPECT_TRUE(f.calls_to(kFree).empty());
  // State 6 isn't synced to the action, so no state is entered although the action is still 3.
  f.set_u32(kItem + item::state, 6);
  run(kHeldAnim);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  // Action 9 lets go: the holder's slot is cleared, the item is freed and the holder is forgotten.
  action = 9;
  run(kHeldAnim);
  EXPECT_EQ(f.calls_to(kQnClear).at(0).arg(3), kHolder);
  EXPECT_EQ(f.calls_to(kFree).size(), 1u);
  EXPECT_EQ(word(kHolderVar), 0u);
  // The release above zeroed the holder, and without one the next run wouldn't get as far as
  // asking about the action.
  f.set_u32(kItem + kHolderVar, kHolder);
  action = 2;
  // When the action has ended, the item is freed and the holder forgotten as before, but the
  // holder's slot isn't cleared by this path.
  ended = 1;
  run(kHeldAnim);
  EXPECT_TRUE(f.calls_to(kQnClear).empty());
  EXPECT_EQ(f.calls_to(kFree).size(), 1u);
  EXPECT_EQ(word(kHolderVar), 0u);

  run(kHeldPhys);
  // The draw step marks D, then the recoil A, B twice and C.
  const auto marks = f.calls_to(kDirtySub);
  ASSERT_EQ(marks.size(), 5u);
  EXPECT_EQ(marks[0].arg(3), kChain[3]);
  EXPECT_EQ(marks[4].arg(3), kC);
  EXPECT_EQ(run(kHeldColl), 0u);
  for (const u32 p : {kEndPhys, kCommonPhys}) {
    // Called directly, not through run(), because the list of stores it returns is what gets
    // checked: these two must write nothing.
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_TRUE(testing::store_texts(f.call(p)).empty());
  }
  EXPECT_EQ(run(kCommonColl), 0u);
}

TEST_F(BlasterSmoke, EndsAndTheCommonState) {
  for (const u32 end : {kEndAnim, kEndColl}) {
    // Set again on each pass, because ending clears the owner and the second end function would
    // otherwise have nothing to release.
    f.set_u32(kItem + item::owner, kHolder);
    f.set_u32(kItem + kHolderVar, kHolder);
    EXPECT_EQ(run(end), 1u);
    EXPECT_EQ(f.calls_to(kDestroyAll).size(), 2u);
    EXPECT_EQ(f.calls_to(kQnClear).size(), 1u);
    EXPECT_EQ(word(item::owner), 0u);
  }
  f.set_u32(kItem + kHolderVar, kHolder);
  f.set_f32(kHolderRoot + 0x30, 1.5f);
  EXPECT_EQ(run(kCommonAnim), 0u);
  // The holder's one scale value goes to more than one axis of the blaster's root; the first and
  // the last are checked here.
  EXPECT_EQ(single(kRoot + 0x2C), 1.5f);
  EXPECT_EQ(single(kRoot + 0x34), 1.5f);
  // With the answer 0 the scale isn't copied, so the root keeps 1.5 although the holder's is now
  // 2.5.
  holder_state = 0;
  f.set_f32(kHolderRoot + 0x30, 2.5f);
  run(kCommonAnim);
  EXPECT_EQ(single(kRoot + 0x2C), 1.5f);

  f.set_u32(kItem + item::owner, kHolder);
  // Removal clears the owner and frees the item, but leaves the holder's slot alone, unlike the
  // two end functions.
  run(kRemove);
  EXPECT_EQ(word(item::owner), 0u);
  EXPECT_EQ(f.calls_to(kFree).at(0).arg(3), kGObj);
  EXPECT_TRUE(f.calls_to(kQnClear).empty());
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kHolder;
  f.call(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kHolder);
}

}  // namespace
}  // namespace item_blaster_smoke_test
}  // namespace korv::game::item_blaster_smoke_test
