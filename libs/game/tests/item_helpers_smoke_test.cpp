// The item helper library on the port fixture: switching a capsule on, the
// joint lookups, the countdown and flicker, the spin speed's signs, the
// pickup's player field and timer, the release placement of a light item,
// and the register-level step runner's frame and flag.
#include <gtest/gtest.h>

#include <bit>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_helpers_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kGobj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kRoot = 0x80630000;
constexpr u32 kModel = 0x80640000;
constexpr u32 kDesc = 0x80640100;
constexpr u32 kCommon = 0x80650000;
constexpr u32 kJointTable = 0x80660000;

constexpr u32 kPlace = 0x8000B1CC;
constexpr u32 kStateOn = 0x80008434;

f32 f32_of(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// Links object, item, root joint, model data and descriptor, and plants the common data's address
// at the global the library reads it from.
struct ItemHelpers : ::testing::Test {
  ItemHelpers() {
    f.register_unit("vantor/it/it_2725");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kRoot);
    f.set_u32(kItem + 0xC4, kModel);
    f.set_u32(kModel + 0x10, kDesc);
    f.set_u32(0x804D6D28, kCommon);
    // A chain root -> 1 -> 2 of first children.
    f.set_u32(kRoot + 0x10, kRoot + 0x100);
    // The joint at kRoot + 0x100 keeps its own first child at + 0x10, hence 0x110.
    f.set_u32(kRoot + 0x110, kRoot + 0x200);
  }
  // The call list isn't cleared here, so counts add up over a test. r5 and the float registers
  // have to be set before the call.
  u32 call_r3(u32 addr, u32 r3, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
};

TEST_F(ItemHelpers, SwitchingACapsuleOnPositionsItOnceAndSetsBothFlags) {
  constexpr u32 kOn = 0x80272674;
  // Capsule 2 of the item's array: 0x13C bytes each, from + 0x5D4, so it starts at item + 0x84C.
  constexpr u32 kCapsule = kItem + 0x5D4 + 2 * 0x13C;
  plant_bl_calls(f, kOn, {kStateOn, kPlace, kPlace});
  // The first word is the capsule's state. The stub sets it to 1, and switching on leads on to 2
  // with a single kPlace call. The kPlace stub writes 10.0f as x, which must turn up in the
  // previous position at + 0x58 in place of 1.0.
  f.stub(kStateOn, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], 1); });
  f.stub(kPlace, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5], 0x41200000); });
  f.set_u32(kCapsule + 0x48, 0x80670000);
  f.set_u32(kCapsule + 0x58, 0x3F800000);
  f.set_u8(kItem + 0xDCA, 0x01);
  call_r3(kOn, kGobj, 2);
  ASSERT_EQ(f.calls_to(kPlace).size(), 1u);
  EXPECT_EQ(f.calls_to(kPlace)[0].arg(3), 0x80670000u);
  EXPECT_EQ(f.calls_to(kPlace)[0].arg(4), kCapsule + 0x10);
  EXPECT_EQ(f.calls_to(kPlace)[0].arg(5), kCapsule + 0x4C);
  EXPECT_EQ(rt::read32(f.cpu(), kCapsule), 2u);
  EXPECT_EQ(rt::read32(f.cpu(), kCapsule + 0x58), 0x41200000u);  // previous = the new current
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0x03);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDAA), 0x20);
}

TEST_F(ItemHelpers, JointLookupWalksOrUsesTheTable) {
  constexpr u32 kJointAt = 0x80272CC0;
  struct Case {
    u32 table;
    i32 n;
    u32 joint;
  };
  f.set_u32(kItem + 0xBBC, kJointTable);
  f.set_u32(kJointTable + 8, 0x80680000);
  // With the flag at descriptor + 4 clear the chain is walked: 0 or a negative number gives the
  // root, 2 the second joint below it, and 5, past the end, null. With it set the table decides:
  // entry 2 lies at 2 * 4 = 8 bytes.
  for (const Case c : {Case{0, -3, kRoot}, Case{0, 0, kRoot}, Case{0, 2, kRoot + 0x200}, Case{0, 5, 0},
                       Case{1, 2, 0x80680000}}) {
    f.set_u32(kDesc + 0x04, c.table);
    EXPECT_EQ(call_r3(kJointAt, kGobj, u32(c.n)), c.joint) << c.table << " " << c.n;
  }
}

TEST_F(ItemHelpers, CountdownAndFlickerEdges) {
  constexpr u32 kCountdown = 0x80273130;
  constexpr u32 kAlias = 0x802751D8;
  // 1.0 falls to 0 and answers 1; the second entry point lowers the same field to -1 and still
  // answers 1. 3.0 only reaches 2, hence 0.
  f.set_f32(kItem + 0xD44, 1.0f);
  EXPECT_EQ(call_r3(kCountdown, kGobj), 1u);
  EXPECT_EQ(call_r3(kAlias, kGobj), 1u);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xD44), -1.0f);
  f.set_f32(kItem + 0xD44, 3.0f);
  EXPECT_EQ(call_r3(kCountdown, kGobj), 0u);

  constexpr u32 kFlicker = 0x802728C8;
  constexpr u32 kHide = 0x80371D9C, kShow = 0x80371F9C;
  plant_bl_calls(f, kFlicker, {kHide, kShow});
  f.stub(kHide);
  f.stub(kShow);
  f.set_u32(kCommon + 0x44, 4);
  struct Case {
    f32 countdown;
    u32 callee;
  };
  // The rows fit a countdown truncated to an integer and hidden when divisible by 4: 8.9 becomes 8
  // and hides, while 5 leaves 1 and -1.5 becomes -1, so both show.
  for (const Case c : {Case{0.0f, kHide}, Case{8.9f, kHide}, Case{-1.5f, kShow}, Case{5.0f, kShow}}) {
    f.set_f32(kItem + 0xD44, c.countdown);
    const size_t before = f.calls().size();
    call_r3(kFlicker, kGobj);
    ASSERT_EQ(f.calls().size(), before + 1);
    EXPECT_EQ(f.calls().back().target, c.callee) << c.countdown;
    EXPECT_EQ(f.calls().back().arg(3), kRoot + 0x100);
    EXPECT_EQ(f.calls().back().arg(4), 0x10u);
  }
}

TEST_F(ItemHelpers, SpinSpeedFollowsMotionAndFacing) {
  constexpr u32 kSpin = 0x80274658;
  struct Case {
    f32 factor, facing, vx;
    u8 turn_flag;
    u32 result;
    u32 speed_bits;
  };
  // 0.01 * 100 * (pi/180 * 90) = about 1.5708, each rounded to single.
  const f32 m = (0.01f * 100.0f) * (std::bit_cast<f32>(0x3C8EFA35u) * 90.0f);
  // With facing 1 the answer is the sign of the motion: -2 gives -1. With bit 0x40 the speed
  // follows that sign; without it the speed is negated, which turns the 0 of the last row into
  // -0.0, or 80000000.
  for (const Case c : {Case{100, 1, 2, 0x40, 1, std::bit_cast<u32>(m)}, Case{100, 1, -2, 0x40, u32(-1), std::bit_cast<u32>(-m)},
                       Case{100, 1, 2, 0x00, 1, std::bit_cast<u32>(-m)}, Case{0, 1, 2, 0x00, 1, 0x80000000u}}) {
    f.set_f32(kItem + 0x34, c.factor);
    f.set_f32(kItem + 0x2C, c.facing);
    f.set_f32(kItem + 0x40, c.vx);
    f.set_u8(kItem + 0xDCB, c.turn_flag);
    f.cpu().regs.fpr[1] = {90.0, 90.0};
    EXPECT_EQ(call_r3(kSpin, kGobj), c.result);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD3C), c.speed_bits) << c.factor << " " << c.vx << " " << int(c.turn_flag);
  }
}

TEST_F(ItemHelpers, PickupSetsThePlayerBitTheHolderAndTheTimer) {
  constexpr u32 kPickup = 0x802742F4;
  constexpr u32 kRest = 0x8000B804, kScale = 0x8026849C, kIsFighter = 0x80086960, kPlayer = 0x80086BE0,
                kTeam = 0x80086EB4, kShowTree = 0x80371F9C, kUnhittable = 0x802756D0, kOwnerSet = 0x8026B3A8,
                kDebug = 0x80225DD8, kTimer = 0x80275158, kTie = 0x80274F48, kStompOff = 0x80274C88;
  plant_bl_calls(f, kPickup,
              {kRest, kScale, kIsFighter, kPlayer, kTeam, kShowTree, kUnhittable, kOwnerSet, kDebug, kTimer, kTie,
               kStompOff});
  for (const u32 t : {kRest, kScale, kShowTree, kUnhittable, kOwnerSet, kDebug, kTimer, kTie, kStompOff}) f.stub(t);
  // These three answers steer the result: player 2 sets bit 0x2000 << 2 = 0x8000, next to player
  // 0's 0x2000, and of the team 0x103 only the low byte 03 is stored.
  f.stub(kIsFighter, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kPlayer, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
  f.stub(kTeam, [](rt::Cpu& c) { c.regs.gpr[3] = 0x103; });
  f.set_u32(kItem + 0xDC8, 0x00002000);  // player 0 held it before
  // Kind 34 starts the timer with the common count 600, converted from integer to float. Kind 35
  // below must not, so the number of kTimer calls stays 1.
  f.set_u32(kItem + 0x10, 34);
  f.set_u32(kCommon + 0x30, 600);
  f.set_u32(kDesc + 0x08, 7);
  f.cpu().regs.gpr[5] = 9;
  call_r3(kPickup, kGobj, 0x80690000);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDC8), 0x00002000u | 0x00008000u | 0x00001000u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0x518), 0x80690000u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDC4), 9u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0x20), 0x03);
  ASSERT_EQ(f.calls_to(kTimer).size(), 1u);
  EXPECT_EQ(f.calls_to(kTimer)[0].farg(1), 600.0);
  ASSERT_EQ(f.calls_to(kTie).size(), 1u);
  EXPECT_EQ(f.calls_to(kTie)[0].arg(4), 7u);
  EXPECT_EQ(f.calls_to(kTie)[0].arg(5), 0x80690000u);
  EXPECT_EQ(f.calls_to(kTie)[0].arg(6), 9u);

  f.set_u32(kItem + 0x10, 35);
  call_r3(kPickup, kGobj, 0x80690000);
  EXPECT_EQ(f.calls_to(kTimer).size(), 1u);
}

TEST_F(ItemHelpers, LightItemReleasesAtTheGivenPointWithAScaledVelocity) {
  constexpr u32 kRelease = 0x80273748;
  constexpr u32 kUntie = 0x80275070, kKind = 0x8026B6C8, kGrab = 0x8026B390, kHittable = 0x802756E0,
                kSpinAngle = 0x80274990, kRest = 0x8000B804, kScale = 0x8026849C, kSpin = 0x80274658,
                kFacing = 0x800436D8, kHeavy = 0x8026B2B4, kDirty = 0x803732E8;
  plant_bl_calls(f, kRelease, {kUntie, kKind, kGrab, kHittable, kSpinAngle, kRest, kScale, kSpin, kFacing, kHeavy, kDirty});
  for (const u32 t : {kUntie, kKind, kGrab, kHittable, kSpinAngle, kRest, kScale, kSpin, kFacing, kHeavy, kDirty})
    f.stub(t);
  constexpr u32 kAttrs = 0x806A0000, kPos = 0x806B0000, kVel = 0x806B0010;
  f.set_u32(kItem + 0xCC, kAttrs);
  // Factor 0.5 turns the velocity (-2, 6, 8) into (-1, 3, 4). The negative x also turns the facing
  // from 1 to -1.
  f.set_f32(kAttrs + 4, 0.5f);
  f.set_f32(kPos, 3.0f);
  f.set_f32(kPos + 4, 4.0f);
  // A z of 5 is passed in, but the item and the root joint both end up with 0 there: the item is
  // placed in the z = 0 plane.
  f.set_f32(kPos + 8, 5.0f);
  f.set_f32(kVel, -2.0f);
  f.set_f32(kVel + 4, 6.0f);
  f.set_f32(kVel + 8, 8.0f);
  f.set_f32(kItem + 0x2C, 1.0f);
  f.set_u32(kItem + 0x14, 3);
  f.cpu().regs.gpr[5] = kVel;
  call_r3(kRelease, kGobj, kPos);
  rt::Cpu& c = f.cpu();
  EXPECT_EQ(f32_of(c, kItem + 0x40), -1.0f);
  EXPECT_EQ(f32_of(c, kItem + 0x44), 3.0f);
  EXPECT_EQ(f32_of(c, kItem + 0x48), 4.0f);
  EXPECT_EQ(f32_of(c, kItem + 0x2C), -1.0f);
  ASSERT_EQ(f.calls_to(kFacing).size(), 1u);
  EXPECT_EQ(f.calls_to(kFacing)[0].arg(4), u32(-1));
  EXPECT_EQ(f32_of(c, kItem + 0x4C), 3.0f);
  EXPECT_EQ(f32_of(c, kItem + 0x50), 4.0f);
  EXPECT_EQ(rt::read32(c, kItem + 0x54), 0u);
  EXPECT_EQ(f32_of(c, kRoot + 0x38), 3.0f);
  EXPECT_EQ(rt::read32(c, kRoot + 0x40), 0u);
  EXPECT_EQ(f.calls_to(kDirty).size(), 1u);
  EXPECT_EQ(rt::read32(c, kRoot + 0x20), 0u);  // no turn without the flag
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80273748u, 0x803732E8u), (std::vector<u32>{44}));
}

TEST_F(ItemHelpers, StepRunnerSetsItsFlagAndKeepsTheGuestFrame) {
  constexpr u32 kSteps = 0x802750F8;
  f.stub(0x802697D4);
  f.stub(0x80269978);
  // 01 becomes 11: the runner adds bit 0x10 and keeps the rest.
  f.set_u8(kItem + 0xDCC, 0x01);
  rt::Regs& r = f.cpu().regs;
  // r30 and r31 belong to the caller under the PowerPC calling convention, so the runner must hand
  // them back unchanged, along with the stack pointer.
  r.gpr[30] = 0x1234;
  r.gpr[31] = 0x5678;
  call_r3(kSteps, kGobj);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0x11);
  EXPECT_EQ(f.calls_to(0x802697D4)[0].arg(3), kGobj);
  EXPECT_EQ(f.calls_to(0x80269978)[0].arg(3), kGobj);
  EXPECT_EQ(r.gpr[30], 0x1234u);
  EXPECT_EQ(r.gpr[31], 0x5678u);
  EXPECT_EQ(r.gpr[3], 1u);
  EXPECT_EQ(r.gpr[4], 0u);
  EXPECT_EQ(r.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace korv::game::item_helpers_smoke_test
