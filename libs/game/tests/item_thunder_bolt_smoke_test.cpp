// The thunder bolt's ports on the port fixture: the chain of segments from
// one descriptor, the wait, the fall, both landings, the shrinking, the
// bottom point, the removal and the callbacks that only answer.
#include <gtest/gtest.h>

#include <bit>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::item_thunder_bolt_smoke_test {
namespace item_thunder_bolt_smoke_test {
namespace {

// Drives the thunder bolt's routines on hand-built guest memory and checks concrete results:
// fields, return values and recorded calls. Three segments have an object and an item each but
// share a root joint and attributes. A bolt is a chain: the spawn links the segments and staggers
// their delays, the first one to land passes its point to the next through that link, and later
// ones land at the height they were given. Several tests follow this order inside one body, so
// their later steps rely on memory left by the earlier ones.
constexpr u32 kOwner = 0x80500000;
// Three segments' GObjs and Items.
constexpr u32 kGObjs[] = {0x80600000, 0x80601000, 0x80602000};
constexpr u32 kItems[] = {0x80610000, 0x80620000, 0x80630000};
constexpr u32 kKindData = 0x80640000;
constexpr u32 kAttrs = 0x80641000;
constexpr u32 kRoot = 0x80642000;
constexpr u32 kStart = 0x80650000;
constexpr u32 kVel = 0x80651000;
constexpr u32 kOut = 0x80652000;

constexpr u32 kCheckProperty = 0x801275CC, kQuake = 0x80127608, kSetState = 0x8012764C, kDebugMark = 0x80225DD8;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kNextId = 0x8026AE60, kForget = 0x8026B894;
constexpr u32 kShow = 0x8026BB20, kHide = 0x8026BB44, kStageStep = 0x8026DA70, kGroundHit = 0x80272AC4;
constexpr u32 kSetLife = 0x80275158, kCapsuleScale = 0x80275594, kHurtMode = 0x802756D0;
constexpr u32 kDirtySub = 0x803732E8, kAssert = 0x80388220;

constexpr u32 kLandedFlag = 0x802B1DEC, kSpawn = 0x802B1DF8, kEndFall = 0x802B1FC8, kBottom = 0x802B1FE8;
constexpr u32 kDestroyed = 0x802B202C, kEnterWait = 0x802B2080, kWaitAnim = 0x802B20DC, kEnterFall = 0x802B211C;
constexpr u32 kFallAnim = 0x802B21A8, kFallColl = 0x802B21E0, kLand = 0x802B22B8, kLandedAnim = 0x802B2340;
constexpr u32 kAnswersZero[] = {0x802B2508, 0x802B2510, 0x802B2518, 0x802B2520};
constexpr u32 kEvtUnk = 0x802B2528;

// Byte offsets into an item record. The fall velocity and the landing point are vectors of three
// singles, and the tests use their y at +4.
constexpr u32 kIndex = 0xDD4, kLanded = 0xDD8, kDelay = 0xDDC, kLength = 0xDE0, kNewLength = 0xDE4;
constexpr u32 kLandedLife = 0xDE8, kScaleY = 0xDEC, kFallVel = 0xDF0, kLandingPoint = 0xDFC, kNext = 0xE08;
constexpr u32 kOwnerVar = 0xE0C;

// Encodes a PowerPC addi of rd from the stack pointer r1. For example, addi(3, 0x40) is
// 0x38610040. The offset has to stay below 0x8000, because the field is signed and 16 bits wide.
constexpr u32 addi(u32 rd, u32 offset) { return 0x38010000u | (rd << 21) | (1u << 16) | offset; }

struct ThunderBoltSmoke : ::testing::Test {
  ThunderBoltSmoke() {
    f.register_unit("vantor/it/kinds/itzorvikthunder");
    for (u32 i = 0; i < 3; ++i) {
      f.set_u32(kGObjs[i] + 0x28, kRoot);
      f.set_u32(kGObjs[i] + 0x2C, kItems[i]);
      f.set_u32(kItems[i] + item::item_data, kKindData);
    }
    f.set_u32(kKindData + 4, kAttrs);
    f.set_f32(kAttrs + 0x0, 45.0f);
    f.set_f32(kAttrs + 0x4, 12.0f);
    f.set_f32(kAttrs + 0x8, 3.0f);
    f.set_f32(kVel + 4, -4.0f);
    // Plants the instruction that forms the descriptor's address, followed by the branch to the
    // creating function. The spawn test expects the descriptor at this same 0x40 in the frame, and
    // the landing test does likewise with the 0x14 below.
    f.set_u32(kSpawn, addi(3, 0x40));
    f.set_u32(kSpawn + 4, bl_word(kSpawn + 4, kCreate));
    f.set_u32(kFallColl, addi(4, 0x14));
    f.set_u32(kFallColl + 4, bl_word(kFallColl + 4, kGroundHit));
    f.stub(kNextId, [](rt::Cpu& c) { c.regs.gpr[3] = 77; });
    // Gives out the three objects in order and then 0, so the first created object is segment 0.
    // The count lives in the fixture and is not reset within a test.
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = made < 3 ? kGObjs[made++] : 0; });
    f.stub(kStageStep, [this](rt::Cpu& c) { c.regs.gpr[3] = contact; });
    f.stub(kCheckProperty, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    for (const u32 s : {kQuake, kSetState, kDebugMark, kEnterState, kForget, kShow, kHide, kGroundHit, kSetLife,
                        kCapsuleScale, kHurtMode, kDirtySub, kAssert})
      f.stub(s);
  }
  // Clears the record before the call, so expectations see the calls of this run alone. The
  // segment picks which object goes into r3.
  u32 run(u32 function, u32 segment = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObjs[segment];
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  // Takes a segment and a field offset, whereas single below wants a full guest address.
  u32 word(u32 segment, u32 field) { return rt::read32(f.cpu(), kItems[segment] + field); }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  u32 made = 0, contact = 0;
  testing::PortFixture f;
};

TEST_F(ThunderBoltSmoke, SpawnMakesTheChainFromOneDescriptor) {
  f.set_f32(kStart + 8, 5.0f);
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner;
  r.gpr[4] = kStart;
  r.gpr[5] = kVel;
  r.gpr[6] = 3;
  r.gpr[7] = 4;
  r.gpr[8] = 0x27;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], kGObjs[0]);
  const auto creates = f.calls_to(kCreate);
  ASSERT_EQ(creates.size(), 3u);
  const u32 desc = creates[0].arg(3);
  // The stack pointer is restored by then, so the descriptor lies 0x40 into the 184-byte frame
  // below it. The three creations share that one descriptor.
  EXPECT_EQ(desc, r.gpr[1] - 184 + 0x40);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x8), 0x27u);
  // The start had a z of 5, but the segments are placed at 0.
  EXPECT_EQ(single(desc + 0x28), 0.0f);
  EXPECT_EQ(single(desc + 0x38), -1.0f);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x40), 77u);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44) & 0x80, 0x80);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(word(i, kIndex), i);
    // Delay is index times step: 0, 4 and 8 for a step of 4, so the segments start one after
    // another. The last link is 0, which ends the chain.
    EXPECT_EQ(word(i, kDelay), 4 * i);
    EXPECT_EQ(word(i, kNext), i < 2 ? kGObjs[i + 1] : 0u);
    EXPECT_EQ(word(i, kOwnerVar), kOwner);
    EXPECT_EQ(single(kItems[i] + kLandedLife), 3.0f);
    EXPECT_EQ(single(kItems[i] + kScaleY), 1.0f);
    // 14 is binary 01110, so bit 0x10 starts out clear; entering the fall sets it.
    EXPECT_EQ(rt::read8(f.cpu(), kItems[i] + 0xDCC) & 0x1F, 14);
  }
  EXPECT_EQ(f.calls_to(kEnterState).size(), 3u);  // each entered the wait
  EXPECT_EQ(f.calls_to(kHide).size(), 3u);
  f.clear_calls();
  r.gpr[3] = kOwner;
  r.gpr[4] = kStart;
  r.gpr[5] = kVel;
  // A count of 0 still takes an id but creates nothing, and the answer is null.
  r.gpr[6] = 0;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kNextId).size(), 1u);
  EXPECT_TRUE(f.calls_to(kCreate).empty());
}

TEST_F(ThunderBoltSmoke, WaitThenFall) {
  // A delay of 1 takes two frames: the first counts it down to 0 and stays, the second finds 0 and
  // enters the fall.
  f.set_u32(kItems[0] + kDelay, 1);
  f.set_f32(kItems[0] + kFallVel + 4, -4.0f);
  EXPECT_EQ(run(kWaitAnim), 0u);
  EXPECT_EQ(word(0, kDelay), 0u);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  run(kWaitAnim);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 45.0);
  // The velocity waits in the segment's own field and is copied to the item when the fall begins.
  EXPECT_EQ(single(kItems[0] + item::vel + 4), -4.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kItems[0] + 0xDCC) & 0x10, 0x10);
  EXPECT_EQ(f.calls_to(kShow).size(), 1u);
  run(kEnterWait);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  // A last frame of life makes the fall's animation return 1, which ends the item.
  f.set_f32(kItems[0] + item::life_timer, 1.0f);
  EXPECT_EQ(run(kFallAnim), 1u);
}

TEST_F(ThunderBoltSmoke, TheFirstLandsOnTheStageAndHandsOnItsPoint) {
  f.set_u32(kItems[0] + kOwnerVar, kOwner);
  f.set_u32(kItems[0] + kNext, kGObjs[1]);
  f.set_f32(kItems[0] + item::pos + 4, 8.0f);
  f.set_f32(kItems[0] + kLandedLife, 6.0f);
  run(kFallColl);
  // The stage has answered 0 so far, so the segment is still in the air and must not strike the
  // ground.
  EXPECT_TRUE(f.calls_to(kGroundHit).empty());
  contact = 1;
  EXPECT_EQ(run(kFallColl), 0u);
  const u32 offset = f.calls_to(kGroundHit).at(0).arg(4);
  EXPECT_EQ(offset, f.cpu().regs.gpr[1] - 48 + 0x14);
  // The ground hit is placed below the segment by the attribute 3, hence -3, in a vector on the
  // routine's own stack frame.
  EXPECT_EQ(single(offset + 4), -3.0f);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 0x11u);
  EXPECT_EQ(single(kItems[0] + item::life_timer), 6.0f);
  // Landing writes to the next segment as well: its flag is raised and it receives this segment's
  // height of 8, which the second half of the test builds on.
  EXPECT_EQ(word(1, kLanded), 1u);
  EXPECT_EQ(single(kItems[1] + kLandingPoint + 4), 8.0f);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(3), kOwner);

  // The later one lands at that height.
  f.set_u32(kItems[1] + kIndex, 1);
  // At 9 the segment is still above 8 and keeps falling; at exactly 8 it lands, so equality
  // counts. The stage is not asked for a later segment.
  f.set_f32(kItems[1] + item::pos + 4, 9.0f);
  run(kFallColl, 1);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  f.set_f32(kItems[1] + item::pos + 4, 8.0f);
  run(kFallColl, 1);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  EXPECT_TRUE(f.calls_to(kStageStep).empty());
  run(kEndFall, 2);
  EXPECT_EQ(word(2, kLanded), 1u);
  EXPECT_EQ(run(kLandedFlag, 2), 1u);
}

// Length plus fall speed gives 12 - 6 = 6, half of what it was. The scale comes out as 0.5001 and
// not 0.5, one ten-thousandth above, and the same value goes to the capsules and the joint.
TEST_F(ThunderBoltSmoke, LandedSegmentShrinksInQuantizedSteps) {
  f.set_f32(kItems[0] + item::life_timer, 10.0f);
  f.set_f32(kItems[0] + kLength, 12.0f);
  f.set_f32(kItems[0] + kFallVel + 4, -6.0f);
  EXPECT_EQ(run(kLandedAnim), 0u);
  EXPECT_EQ(single(kItems[0] + kNewLength), 6.0f);
  EXPECT_EQ(single(kItems[0] + kScaleY), 0.5001f);
  EXPECT_EQ(f.calls_to(kCapsuleScale).at(0).farg(1), f64(0.5001f));
  EXPECT_EQ(single(kItems[0] + kLength), 6.0f);
  EXPECT_EQ(single(kRoot + 0x30), 0.5001f);
  // 3 - 6 is below zero, so the scale is left as it was and the capsules are not touched.
  f.set_f32(kItems[0] + kLength, 3.0f);
  run(kLandedAnim);
  EXPECT_TRUE(f.calls_to(kCapsuleScale).empty());
  EXPECT_EQ(single(kItems[0] + kScaleY), 0.5001f);
  // Half a frame of life runs out in this call, so the routine returns 1.
  f.set_f32(kItems[0] + item::life_timer, 0.5f);
  EXPECT_EQ(run(kLandedAnim), 1u);

  f.set_f32(kItems[0] + item::pos + 4, 10.0f);
  // With a scale of 2 the bottom point lies 6 below the position: 10 - 6 = 4.
  f.set_f32(kItems[0] + kScaleY, 2.0f);
  f.cpu().regs.gpr[4] = kOut;
  f.cpu().regs.gpr[3] = kGObjs[0];
  f.call(kBottom);
  EXPECT_EQ(single(kOut + 4), 4.0f);
}

TEST_F(ThunderBoltSmoke, RemovalAndEventsReachTheOwnerOnlyFromTheFirst) {
  f.set_u32(kItems[0] + kOwnerVar, kOwner);
  run(kDestroyed);
  EXPECT_EQ(f.calls_to(kSetState).at(0).arg(3), kOwner);
  // An index of 1 makes this a later segment. Its removal must not reach the owner although one is
  // recorded, since otherwise each segment of the chain would change the owner's state again.
  f.set_u32(kItems[1] + kIndex, 1);
  f.set_u32(kItems[1] + kOwnerVar, kOwner);
  run(kDestroyed, 1);
  EXPECT_TRUE(f.calls().empty());
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObjs[0];
  f.cpu().regs.gpr[4] = kOwner;
  f.call(kEvtUnk);
  // The object going away is the recorded owner, so the segment has to drop its pointer besides
  // passing the event on.
  EXPECT_EQ(word(0, kOwnerVar), 0u);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
  for (const u32 port : kAnswersZero) EXPECT_EQ(run(port), 0u);
}

}  // namespace
}  // namespace item_thunder_bolt_smoke_test
}  // namespace korv::game::item_thunder_bolt_smoke_test
