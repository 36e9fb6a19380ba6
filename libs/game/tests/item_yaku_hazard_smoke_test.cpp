// The stage hazard item's unit on the port fixture: the spawn on a joint and
// at a fixed point, the joint-following physics and the three stage
// callbacks with their owner word.
#include <gtest/gtest.h>

#include <bit>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_yaku_hazard_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Guest memory blocks are spaced so the offsets used below never run into each other: the highest
// item field touched is +0xDF0, far below the next block.
constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kModel = 0x80630000, kFollowed = 0x80631000, kTable = 0x80640000,
              kRecord = 0x80641000, kFixed = 0x80642000, kOwner = 0x80650000;
constexpr u32 kSpawn = 0x802E6AEC, kPhys = 0x802E6D60, kDmgDealt = 0x802E6F7C, kDmgReceived = 0x802E6FC0,
              kThird = 0x802E7054, kEvtUnk = 0x802E709C;
constexpr u32 kWorldPos = 0x8000B1CC, kCreate = 0x80268B18, kStateChange = 0x80268E5C, kForget = 0x8026B894,
              kHitState = 0x802756D0, kLaunch = 0x8027B798, kReport = 0x803456A8, kDirty = 0x803732E8;
// These three addresses hold no guest code. They exist only as stubs, so a call through a stored
// pointer can be recognised by its target.
constexpr u32 kOnDealt = 0x80700000, kOnTaken = 0x80700100, kOnThird = 0x80700200;
// The PowerPC instruction that calls through the link register, which is how the stage callbacks
// are reached.
constexpr u32 kBlrl = 0x4E800021;

// Reinterprets the stored word instead of converting it, so the comparisons are exact to the bit.
f32 f32_of(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// Wires up the smallest object graph the spawn and physics need: object to item and model, and a
// table entry to the record.
struct HazardSmoke : ::testing::Test {
  HazardSmoke() {
    f.register_unit("vantor/it/kinds/ityaku");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kModel);
    f.set_u32(0x804D6D38, kTable);
    // The table starts at kind 43 and the hazard is kind 160, so its entry is number 117, at byte
    // offset 468 (0x1D4).
    f.set_u32(kTable + 4 * (160 - 43), kRecord);
    f.set_f32(0x803B8730, 1.5f);
    f.set_f32(kFollowed + 0x2C, 2.0f);
    f.set_f32(kFollowed + 0x1C, 0.25f);
    // The spawn takes the result in r3 as the new object, so this stub must answer with the object
    // wired above.
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGobj; });
    for (const u32 t :
         {kWorldPos, kStateChange, kForget, kHitState, kLaunch, kReport, kDirty, kOnDealt, kOnTaken, kOnThird})
      f.stub(t);
    // Call sites are planted one word each from the function's start, in call order.
    plant_bl_calls(f, kSpawn, {kWorldPos, kCreate, kDirty, kHitState, kStateChange});
    plant_bl_calls(f, kPhys, {kWorldPos, kDirty, kDirty, kReport});
    plant_bl_calls(f, kDmgReceived, {kLaunch});
    plant_bl_calls(f, kEvtUnk, {kForget});
    // The received-damage function already has its launch call in word 0, so its callback
    // instruction goes one word further.
    for (const u32 fn : {kDmgDealt, kDmgReceived + 4, kThird}) f.set_u32(fn, kBlrl);
  }
  // Eight arguments travel in r3 to r10. The ninth, the third callback, goes in the caller's frame
  // at sp+8 and must be there before the call.
  void spawn(u32 joint, u32 fixed) {
    rt::Cpu& c = f.cpu();
    const u32 sp = c.regs.gpr[1];
    f.set_u32(sp + 8, kOnThird);
    c.regs.gpr[3] = kOwner;
    c.regs.gpr[4] = 0x12345;
    c.regs.gpr[5] = 3;
    c.regs.gpr[6] = joint;
    c.regs.gpr[7] = fixed;
    c.regs.gpr[8] = 0x100;
    c.regs.gpr[9] = kOnDealt;
    c.regs.gpr[10] = kOnTaken;
    f.call(kSpawn);
  }
  void run(u32 fn) {
    f.cpu().regs.gpr[3] = kGobj;
    f.call(fn);
  }
  testing::PortFixture f;
};

// Joint and point are both given here, and the joint wins: the mode halfword becomes 1. The tag
// 0x12345 is cut to its low 16 bits, 0x2345.
TEST_F(HazardSmoke, SpawnOnAJointStoresTheCallbacksAndEntersTheState) {
  rt::Cpu& c = f.cpu();
  spawn(kFollowed, kFixed);
  EXPECT_EQ(c.regs.gpr[3], kGobj);
  EXPECT_EQ(rt::read32(c, kRecord), 0x803F8C08u);
  EXPECT_EQ(f.calls_to(kWorldPos)[0].arg(3), kFollowed);
  EXPECT_EQ(rt::read16(c, kItem + 0xDD6), 1u);
  EXPECT_EQ(rt::read32(c, kItem + 0xDD8), kFollowed);
  EXPECT_EQ(rt::read16(c, kItem + 0xDD4), 0x2345u);
  EXPECT_EQ(rt::read32(c, kItem + 0xDE4), kOwner);
  EXPECT_EQ(rt::read32(c, kItem + 0xDE8), kOnDealt);
  EXPECT_EQ(rt::read32(c, kItem + 0xDEC), kOnTaken);
  EXPECT_EQ(rt::read32(c, kItem + 0xDF0), kOnThird);
  EXPECT_EQ(f32_of(c, kModel + 0x2C), 1.5f);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 3u);
  EXPECT_EQ(rt::read32(c, kItem + 0xD24), kThird);
  EXPECT_EQ(rt::read8(c, kItem + 0x3AC) & 0x78, 5u << 3);
}

// Mode 2 keeps a copy of the point from item+0xDD8 on, so its second float lands at +0xDDC. With
// neither place the spawn answers zero before it creates anything.
TEST_F(HazardSmoke, SpawnAtAPointOrNowhere) {
  rt::Cpu& c = f.cpu();
  f.set_f32(kFixed + 4, 9.0f);
  spawn(0, kFixed);
  EXPECT_EQ(rt::read16(c, kItem + 0xDD6), 2u);
  EXPECT_EQ(f32_of(c, kItem + 0xDDC), 9.0f);
  f.clear_calls();
  spawn(0, 0);
  EXPECT_EQ(c.regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kCreate).empty());
}

// The mode and the joint are written by hand, so the physics is tested without the spawn. Mode 2
// must then make no call at all.
TEST_F(HazardSmoke, PhysicsFollowsTheJoint) {
  rt::Cpu& c = f.cpu();
  f.set_u16(kItem + 0xDD6, 1);
  f.set_u32(kItem + 0xDD8, kFollowed);
  run(kPhys);
  EXPECT_EQ(f.calls_to(kWorldPos)[0].arg(3), kFollowed);
  EXPECT_EQ(f32_of(c, kModel + 0x2C), 2.0f);
  EXPECT_EQ(f32_of(c, kModel + 0x1C), 0.25f);
  f.clear_calls();
  f.set_u16(kItem + 0xDD6, 2);
  run(kPhys);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(HazardSmoke, CallbacksGetTheOwnerWord) {
  rt::Cpu& c = f.cpu();
  f.set_u32(kItem + 0xDE4, kOwner);
  f.set_u32(kItem + 0xDE8, kOnDealt);
  f.set_u32(kItem + 0xDEC, kOnTaken);
  f.set_u32(kItem + 0xDF0, kOnThird);
  f.set_u32(kItem + 0xC9C, 40);
  f.set_u32(kItem + 0xCA0, 12);
  f.set_u32(kItem + 0xCEC, 0x55);
  f.set_u32(kItem + 0xCF8, 0x66);
  run(kDmgDealt);
  EXPECT_EQ(c.regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kOnDealt)[0].arg(4), kOwner);
  run(kDmgReceived);
  EXPECT_EQ(rt::read32(c, kItem + 0xC9C), 0u);
  const auto taken = f.calls_to(kOnTaken);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].arg(6), 0x55u);
  EXPECT_EQ(taken[0].farg(1), 12.0);
  // The launch call and the callback must get the same buffer address, since the callback reads
  // what the launch call worked on.
  EXPECT_EQ(taken[0].arg(5), f.calls_to(kLaunch)[0].arg(4));
  run(kThird);
  EXPECT_EQ(f.calls_to(kOnThird)[0].arg(5), 0x66u);
  f.set_u32(kItem + 0xDE4, 0);
  f.clear_calls();
  // Received damage is left out of this owner-less pass because it makes its launch call even when
  // the callback is skipped.
  run(kDmgDealt);
  run(kThird);
  EXPECT_TRUE(f.calls().empty());
  c.regs.gpr[4] = 0x80700000;
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).size(), 1u);
}

}  // namespace
}  // namespace korv::game::item_yaku_hazard_smoke_test
