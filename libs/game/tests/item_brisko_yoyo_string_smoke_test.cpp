// Brisko's yo-yo on the port fixture: the chain's creation and the spawn,
// the removal, the four states' callbacks with the string steps they drive,
// the joint matrices, the throw, the reel-in and the return to the hand, and
// the events and hitlag forwarders.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_brisko_yoyo_string_smoke_test {
namespace item_brisko_yoyo_string_smoke_test {
namespace {

// Runs the yo-yo's functions with their real calls to one another and stubs only what lies outside
// them, so a state callback goes through its string step and the poses down to the joint words.
// The constructor lays out the item, its owner and the attributes; chain adds a finished string,
// or a test has kBuildChain make one. Results are read from the segments, joints and fighter, and
// from the recorded outside calls. Those calls pile up within a test until clear_calls, so later
// checks either clear first or take the last entry.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kOwner = 0x80640000, kFighter = 0x80641000, kParts = 0x80642000, kAnchor = 0x80643000;
constexpr u32 kBodyJoint = 0x80644000, kSpinner = 0x80645000, kStringJoint = 0x80646000, kVec = 0x80650000;
constexpr u32 kSegGObj = 0x80660000;  // segment i's GObj at + 0x100 i
constexpr u32 kSeg = 0x80670000;      // segment i at + 0x200 i

// Callees.
constexpr u32 kRate = 0x8000BA0C, kNormalize = 0x8000D2EC, kStageColl = 0x800471F8, kGetScale = 0x80086A0C;
constexpr u32 kMotionId = 0x80086C0C, kOwnerForgets = 0x80115AC4, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kRemove = 0x8026A8EC, kTake = 0x8026AB54, kPause = 0x8026B724, kUnpause = 0x8026B73C;
constexpr u32 kForget = 0x8026B894, kClearSegment = 0x80275328, kSegmentColl = 0x802A24D0, kDirection = 0x802A3C98;
constexpr u32 kCollStep = 0x802A3D90, kCollStepFrom = 0x802A42F4, kCollSame = 0x802A43B8, kCollShift = 0x802A43EC;
constexpr u32 kMove = 0x802A4420, kPoseAlong = 0x802A6DC8, kIdentity = 0x803421A4, kCopy = 0x803421D0;
constexpr u32 kConcat = 0x80342204, kRemoveAnims = 0x8036F6B4, kReqAnim = 0x8036F8BC, kAddAnims = 0x8036FB5C;
constexpr u32 kAnimAll = 0x80370928, kLoadJoint = 0x80370E44, kObjAlloc = 0x8037ABC8, kAssert = 0x80388220;
constexpr u32 kGObjCreate = 0x803901F0, kGObjFree = 0x80390228, kGxLink = 0x8039069C, kAttach = 0x80390A70;
constexpr u32 kUserData = 0x80390B68, kDirtySub = 0x803732E8, kSetupSub = 0x80373078;

// The unit's functions.
constexpr u32 kEnterHitlag = 0x802BE598, kExitHitlag = 0x802BE5B8, kRestartAnim = 0x802BE5D8;
constexpr u32 kBuildChain = 0x802BE65C, kRemoveYoyo = 0x802BE958, kSpawn = 0x802BE9D8, kPhys0 = 0x802BEB38;
constexpr u32 kPhys1 = 0x802BEB5C, kPhys2 = 0x802BEC58, kPhys3 = 0x802BED54, kAnim3 = 0x802BEE88;
constexpr u32 kSegmentColl1 = 0x802BF030, kPull = 0x802BF180, kPlacedStep = 0x802BF28C, kFlightStep = 0x802BF4A0;
constexpr u32 kReelWalk = 0x802BF800, kHandPose = 0x802BF900, kStringPose = 0x802BFAFC, kPickedUp = 0x802BFE34;
constexpr u32 kThrow = 0x802BFE5C, kReelStart = 0x802BFEC4, kBackAtHand = 0x802C0010, kEvtUnk = 0x802C016C;

// Words of the item: the two ends of the string, the owner given at the spawn, and the body's
// joint, which the animation calls work on.
constexpr u32 kBodySeg = 0xDDC, kHandSeg = 0xDE0, kCreator = 0xDE4, kBodyJointVar = 0xDEC;

u32 seg(u32 i) { return kSeg + 0x200 * i; }
u32 seg_gobj(u32 i) { return kSegGObj + 0x100 * i; }

struct YoyoSmoke : ::testing::Test {
  YoyoSmoke() {
    f.register_unit("vantor/it/kinds/itbriskoyoyo");
    f.set_u32(kGObj + 0x2C, kItem);
    // The same links as in a running game: GObj to item, item to kind data, kind data to
    // attributes, and owner to fighter to parts to anchor joint. A function given only the GObj
    // finds the rest from here.
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + item::owner, kOwner);
    f.set_u32(kItem + kCreator, kOwner);
    f.set_u32(kOwner + 0x2C, kFighter);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 0x2A0, kAnchor);
    f.set_f32(kItem + item::facing, 1.0f);
    f.set_u32(kAttrs + 0x4, 1);       // pay-out limit in the upward attack
    f.set_u32(kAttrs + 0x8, 8);       // pay-out limit
    f.set_f32(kAttrs + 0xC, 4.0f);    // spacing
    f.set_f32(kAttrs + 0x10, 1.0f);   // shortest spacing
    f.set_f32(kAttrs + 0x28, 0.5f);   // acceleration
    f.set_f32(kAttrs + 0x2C, 3.0f);   // top speed
    f.set_f32(kAttrs + 0x34, 0.25f);  // gravity
    f.set_f32(kAttrs + 0x38, 2.0f);   // top fall speed
    f.set_f32(kAttrs + 0x3C, 0.125f);
    // Small tokens in place of pointers. The functions just pass them on to stubs, so a check can
    // tell by the number which attribute was handed over.
    f.set_u32(kAttrs + 0x50, 0xA50);
    f.set_u32(kAttrs + 0x54, 0xA54);
    f.set_u32(kAttrs + 0x58, 0xA58);
    // A scale of 1 keeps the attribute lengths as written, so expected distances can be worked out
    // directly from them.
    f.stub(kGetScale, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    f.stub(kMotionId, [this](rt::Cpu& c) { c.regs.gpr[3] = motion; });
    // Answers that nothing was hit, so segments move freely unless a test installs a collision of
    // its own.
    f.stub(kStageColl, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kIdentity, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, std::bit_cast<u32>(i % 5 == 0 ? 1.0f : 0.0f));
    });
    // Enough of the concatenation for an identity right-hand side.
    f.stub(kConcat, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, c.regs.gpr[3] + 4 * i));
    });
    // Works like the real helper as far as the steps need it: r5 receives the unit vector from the
    // point in r4 to the point in r3, and f1 the distance. For two equal points it gives a zero
    // vector and length 0, which avoids a division by zero.
    f.stub(kDirection, [](rt::Cpu& c) {
      f32 d[3], len = 0;
      for (u32 i = 0; i < 3; ++i) {
        d[i] = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + 4 * i)) -
               std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * i));
        len += d[i] * d[i];
      }
      len = std::sqrt(len);
      for (u32 i = 0; i < 3; ++i)
        rt::write32(c, c.regs.gpr[5] + 4 * i, std::bit_cast<u32>(len == 0 ? 0.0f : d[i] / len));
      c.regs.fpr[1] = {len, len};
    });
    for (const u32 s : {kRate,     kNormalize, kOwnerForgets, kCreate,       kEnterState,  kRemove,      kTake,
                        kPause,    kUnpause,   kForget,       kClearSegment, kSegmentColl, kCollStep,    kCollStepFrom,
                        kCollSame, kCollShift, kMove,         kPoseAlong,    kCopy,        kRemoveAnims, kReqAnim,
                        kAddAnims, kAnimAll,   kLoadJoint,    kObjAlloc,     kAssert,      kGObjCreate,  kGObjFree,
                        kGxLink,   kAttach,    kUserData,     kDirtySub,     kSetupSub})
      f.stub(s);
  }

  // A chain of n segments already built: segment 0 at the hand, n - 1 the
  // body; only the body extended, every segment at x = 10 i.
  void chain(u32 n) {
    // +0x0 leads towards the body and +0x4 towards the hand, the same links that kBuildChain is
    // checked to make. n must be at least 1, since seg(n - 1) is stored as the body.
    for (u32 i = 0; i < n; ++i) {
      const u32 s = seg(i);
      f.set_u32(s + 0x0, i + 1 < n ? seg(i + 1) : 0);
      f.set_u32(s + 0x4, i > 0 ? seg(i - 1) : 0);
      f.set_f32(s + 0x14, 10.0f * f32(i));
      // Only the body starts out on the string; a test of the reel-in sets bit 0x80 on the others
      // as well.
      f.set_u8(s + 0x2C, i + 1 == n ? 0x80 : 0);
      f.set_u32(s + 0x1D0, seg_gobj(i));
      f.set_u32(s + 0x1D4, kAnchor);
      // The joint is reached through the segment's GObj at +0x28. The body's GObj must name the
      // same joint as the item's own word, so that both ways lead to one joint.
      f.set_u32(seg_gobj(i) + 0x28, i + 1 == n ? kBodyJoint : kStringJoint + 0x100 * i);
    }
    f.set_u32(kItem + kHandSeg, seg(0));
    f.set_u32(kItem + kBodySeg, seg(n - 1));
    f.set_u32(kItem + kBodyJointVar, kBodyJoint);
  }
  // Passes kGObj in r3 and does not clear earlier calls. Functions that take an item or a segment
  // are called through f.call with their registers set by hand.
  u32 run(u32 function, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  void set_vec(u32 addr, f32 x, f32 y, f32 z) {
    f.set_f32(addr, x);
    f.set_f32(addr + 4, y);
    f.set_f32(addr + 8, z);
  }

  testing::PortFixture f;
  u32 motion = 343;
};

TEST_F(YoyoSmoke, BuildsAChainFromTheHandToTheBody) {
  // The first attribute word is the number of segments to build.
  f.set_u32(kAttrs + 0x0, 3);
  u32 made = 0, alloc = 0;
  f.stub(kGObjCreate, [&](rt::Cpu& c) { c.regs.gpr[3] = seg_gobj(made++); });
  f.stub(kObjAlloc, [&](rt::Cpu& c) { c.regs.gpr[3] = seg(alloc++); });
  // Tells the two models apart by their tokens: 0xA54 gives the body's joint, anything else a
  // string joint.
  f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0xA54 ? kBodyJoint : kStringJoint; });
  // Stores the joint where the GObj is later asked for it, at +0x28, as the real attachment would.
  f.stub(kAttach, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
  f.set_f32(kItem + item::pos, 7.0f);
  // The builder takes the item itself and not its GObj, so run cannot be used.
  f.cpu().regs.gpr[3] = kItem;
  f.cpu().regs.gpr[4] = kAnchor;
  f.call(kBuildChain);
  EXPECT_EQ(f.cpu().regs.gpr[3], kBodyJoint);
  EXPECT_EQ(w(kItem + kHandSeg), seg(0));
  EXPECT_EQ(w(kItem + kBodySeg), seg(2));
  EXPECT_EQ(w(kItem + kBodyJointVar), kBodyJoint);
  EXPECT_EQ(w(seg(0) + 0x0), seg(1));
  EXPECT_EQ(w(seg(1) + 0x0), seg(2));
  EXPECT_EQ(w(seg(2) + 0x0), 0u);
  EXPECT_EQ(w(seg(2) + 0x4), seg(1));
  EXPECT_EQ(w(seg(0) + 0x4), 0u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(w(seg(i) + 0x1D4), kAnchor);
    // New segments start at the item's position, here x = 7.
    EXPECT_EQ(single(seg(i) + 0x14), 7.0f);
    // Only the last segment, the body, begins marked as out.
    EXPECT_EQ(rt::read8(f.cpu(), seg(i) + 0x2C) & 0x80, i == 2 ? 0x80 : 0);
  }
  const auto links = f.calls_to(kGxLink);
  ASSERT_EQ(links.size(), 3u);
  // The string segment at the hand and the body are linked with different draw functions, so the
  // position in the chain decides which is used.
  EXPECT_EQ(links[0].arg(4), 0x802A24A0u);
  EXPECT_EQ(links[2].arg(4), 0x80391070u);
  EXPECT_EQ(f.calls_to(kSegmentColl).size(), 3u);
}

TEST_F(YoyoSmoke, AChainWhoseThirdGObjFailsFreesTheFirstTwoNewestFirst) {
  f.set_u32(kAttrs + 0x0, 4);
  u32 made = 0, alloc = 0;
  // made stops at 2, so the third request and any later one get a null GObj.
  f.stub(kGObjCreate, [&](rt::Cpu& c) { c.regs.gpr[3] = made == 2 ? 0 : seg_gobj(made++); });
  f.stub(kObjAlloc, [&](rt::Cpu& c) { c.regs.gpr[3] = seg(alloc++); });
  // A marker that must survive: a failed build leaves the item's end of the chain as it was.
  f.set_u32(kItem + kBodySeg, 0x1234);
  f.cpu().regs.gpr[3] = kItem;
  f.cpu().regs.gpr[4] = kAnchor;
  f.call(kBuildChain);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  const auto frees = f.calls_to(kGObjFree);
  ASSERT_EQ(frees.size(), 2u);
  // Cleaning up runs from the newest segment back to the first, so the GObj with index 1 is freed
  // before the one with index 0.
  EXPECT_EQ(frees[0].arg(3), seg_gobj(1));
  EXPECT_EQ(frees[1].arg(3), seg_gobj(0));
  EXPECT_EQ(w(kItem + kBodySeg), 0x1234u);
}

TEST_F(YoyoSmoke, SpawnMakesTheItemBuildsItsStringAndStartsTheBodyAnimation) {
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  // Building is left out here and no joint is written, so the body joint the animation needs is
  // stored in the item beforehand.
  f.stub(kBuildChain, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u32(kItem + kBodyJointVar, kBodyJoint);
  set_vec(kVec, 1.0f, 2.0f, 3.0f);
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner;
  r.gpr[4] = kVec;
  // This is the state that turns the facing; the check here is only that the number reaches
  // +0xDD4.
  r.gpr[5] = 345;
  r.fpr[1] = {1.0, 1.0};
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(w(desc + 0x8), 102u);
  // +0x18 is the y of the position at +0x14, so 2.0 shows that the vector was copied in order.
  EXPECT_EQ(single(desc + 0x18), 2.0f);
  EXPECT_EQ(w(desc + 0x4), kOwner);
  EXPECT_EQ(w(kItem + kCreator), kOwner);
  EXPECT_EQ(w(kItem + 0xDD4), 345u);
  EXPECT_EQ(f.calls_to(kBuildChain).at(0).arg(4), kAnchor);
  EXPECT_EQ(f.calls_to(kTake).at(0).arg(5), 42u);
  EXPECT_EQ(f.calls_to(kAddAnims).at(0).arg(5), 0xA58u);
  EXPECT_EQ(f.calls_to(kAnimAll).size(), 1u);
}

TEST_F(YoyoSmoke, SpawnWithoutAnItemReturnsZero) {
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kVec;
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // With no item made, nothing may be handed to the owner.
  EXPECT_TRUE(f.calls_to(kTake).empty());
}

TEST_F(YoyoSmoke, RemovalTellsTheOwnerFreesTheStringAndRemovesTheItem) {
  chain(3);
  run(kRemoveYoyo);
  EXPECT_EQ(f.calls_to(kOwnerForgets).at(0).arg(3), kOwner);
  EXPECT_EQ(w(kItem + item::owner), 0u);
  const auto frees = f.calls_to(kGObjFree);
  ASSERT_EQ(frees.size(), 3u);
  // Freeing starts at the body, segment 2 here, and follows +0x4 to the hand.
  EXPECT_EQ(frees[0].arg(3), seg_gobj(2));
  EXPECT_EQ(frees[2].arg(3), seg_gobj(0));
  EXPECT_EQ(f.calls_to(kRemove).at(0).arg(3), kGObj);
  // Needed before the second removal, or the calls of the first would still be counted.
  f.clear_calls();
  f.set_u32(kGObj + 0x2C, 0);
  run(kRemoveYoyo);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(YoyoSmoke, StateCallbacksDriveTheirStringSteps) {
  chain(3);
  set_vec(kAnchor + 0x44 + 0x0C, 0.0f, 0.0f, 0.0f);
  run(kPhys0);
  EXPECT_EQ(f.calls_to(kCopy).size(), 1u);  // the body's matrix
  f.clear_calls();
  run(kPhys1);
  EXPECT_FALSE(f.calls_to(kPoseAlong).empty());
  f.clear_calls();
  // Gives the body a speed in x at +0x8, the word a throw fills, so the flight has something to
  // move.
  f.set_f32(seg(2) + 0x8, 1.0f);
  run(kPhys2);
  EXPECT_FALSE(f.calls_to(kMove).empty());
  f.clear_calls();
  // The step of 50 is far more than the 20 at which the farthest segment began, so one walk is
  // enough to bring the string in.
  f.set_f32(kItem + 0xDD8, 50.0f);
  run(kPhys3);
  // The body is within the step: back at the hand, in state 1.
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(single(seg(2) + 0x14), 0.0f);  // the owner's yo-yo position
}

TEST_F(YoyoSmoke, ReelInAnimationKeepsTheItemOnlyInTheYoyoStates) {
  chain(2);
  f.set_u32(kBodyJoint + 0x10, kSpinner);
  f.set_f32(kFighter + 0x223C, 0.5f);
  // 347 is the last motion that keeps the yo-yo and 348 the first that ends it. The spin of 0.5 is
  // added to an angle of zero in the first call.
  motion = 347;
  EXPECT_EQ(run(kAnim3), 0u);
  EXPECT_EQ(single(kSpinner + 0x1C), 0.5f);
  motion = 348;
  EXPECT_EQ(run(kAnim3), 1u);
  EXPECT_EQ(f.calls_to(kGObjFree).size(), 2u);
  EXPECT_EQ(w(kItem + item::owner), 0u);
}

TEST_F(YoyoSmoke, SegmentCollisionOnAFloorKeepsTheOldX) {
  chain(2);
  // Reports a hit with 0x8000 in the record's flags at +0x134 and offers x = 99 at +0x4.
  f.stub(kStageColl, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[3] + 0x134, 0x8000);
    rt::write32(c, c.regs.gpr[3] + 0x4, std::bit_cast<u32>(99.0f));
    c.regs.gpr[3] = 1;
  });
  f.cpu().regs.gpr[3] = seg(1);
  f.cpu().regs.gpr[4] = 1;
  f.call(kSegmentColl1);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x8000u);
  // The segment keeps its own x of 10 and does not take the 99 from the collision, so contact with
  // the floor does not shift it sideways.
  EXPECT_EQ(single(seg(1) + 0x14), 10.0f);
  // 0x80 was set by chain; the contact adds 0x40 and 0x20 and must leave the first bit alone.
  EXPECT_EQ(rt::read8(f.cpu(), seg(1) + 0x2C), 0x80 | 0x40 | 0x20);
}

TEST_F(YoyoSmoke, ReelWalkTakesInTheNearPiecesAndPullsTheRest) {
  chain(3);
  // The walk deals with segments that are out, so the mark is set on the string pieces too, which
  // chain leaves clear.
  for (u32 i = 0; i < 3; ++i) f.set_u8(seg(i) + 0x2C, 0x80);
  set_vec(kVec, 0.0f, 0.0f, 0.0f);
  auto& r = f.cpu().regs;
  r.gpr[3] = seg(0);
  r.gpr[4] = kVec;
  r.gpr[5] = kAttrs;
  r.gpr[6] = kItem;
  // The segments are 0, 10 and 20 from the hand. A step of 15 takes in the first two and leaves 20
  // - 15 = 5 for the body, which the spacing of 4 then limits.
  r.fpr[1] = {15.0, 15.0};
  f.call(kReelWalk);
  EXPECT_EQ(r.gpr[3], 1u);
  EXPECT_EQ(rt::read8(f.cpu(), seg(0) + 0x2C), 0);
  EXPECT_EQ(rt::read8(f.cpu(), seg(1) + 0x2C), 0);
  EXPECT_EQ(single(seg(2) + 0x14), 4.0f);  // min(20 - 15, spacing 4)
}

TEST_F(YoyoSmoke, ThrowReelStartAndReturnEnterTheirStates) {
  chain(2);
  set_vec(kVec, -3.0f, 2.0f, 0.0f);
  f.set_f32(kItem + item::facing, -1.0f);
  run(kThrow, kVec);
  EXPECT_EQ(single(seg(1) + 0x8), -3.0f);
  // back() picks the newest state change, since the earlier ones in this test are still recorded.
  EXPECT_EQ(f.calls_to(kEnterState).back().arg(4), 2u);
  // The length in x and y is 50 and the expected step of 5.0 is a tenth of it. Counting the z of
  // 100 would give a length of about 112, so z must not enter.
  set_vec(seg(1) + 0x14, 30.0f, 40.0f, 100.0f);
  run(kReelStart);
  EXPECT_EQ(single(kItem + 0xDD8), 5.0f);
  EXPECT_EQ(f.calls_to(kEnterState).back().arg(4), 3u);
  // Moves the anchor so that the return has a place to go: the body must take x = 6, both in its
  // position and in the second copy at +0x4C.
  f.set_f32(kAnchor + 0x44 + 0x0C, 6.0f);
  run(kBackAtHand, kVec);
  EXPECT_EQ(single(seg(1) + 0x14), 6.0f);
  EXPECT_EQ(single(seg(1) + 0x4C), 6.0f);
  EXPECT_EQ(single(seg(1) + 0x8), -3.0f);
  EXPECT_EQ(f.calls_to(kEnterState).back().arg(4), 1u);
}

TEST_F(YoyoSmoke, PosesTheBodyAndHandsItsPositionToTheOwner) {
  chain(2);
  set_vec(kVec, 0.0f, 0.0f, 0.0f);
  f.cpu().regs.gpr[3] = kItem;
  f.cpu().regs.gpr[4] = kVec;
  f.call(kStringPose);
  // The pose also reports the body's position to the fighter at +0x2230, the word the return to
  // the hand and the placed step read later.
  EXPECT_EQ(single(kFighter + 0x2230), 10.0f);
  EXPECT_EQ(single(kBodyJoint + 0x38), 10.0f);
  EXPECT_EQ(f.calls_to(kPoseAlong).at(0).arg(3), kBodyJoint);
  f.clear_calls();
  // Loaded again because the call before may have changed the register.
  f.cpu().regs.gpr[3] = kItem;
  f.call(kHandPose);
  // The three bits must be set together when the body is posed from the hand.
  EXPECT_EQ(w(kBodyJoint + 0x14) & 0x03800000u, 0x03800000u);
  EXPECT_EQ(f.calls_to(kDirtySub).size(), 1u);
}

TEST_F(YoyoSmoke, EventsAnimationRestartAndHitlagForwarders) {
  chain(2);
  run(kPickedUp);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
  run(kEnterHitlag);
  run(kExitHitlag);
  EXPECT_EQ(f.calls_to(kPause).size(), 1u);
  EXPECT_EQ(f.calls_to(kUnpause).size(), 1u);
  // The requested frame arrives in f1; 12.5 is exact as a single, so rounding plays no part here.
  f.cpu().regs.fpr[1] = {12.5, 12.5};
  run(kRestartAnim);
  EXPECT_EQ(f.calls_to(kRate).at(0).farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kReqAnim).at(0).farg(1), 12.5);
  EXPECT_EQ(f.calls_to(kAddAnims).at(0).arg(5), 0xA58u);
}

TEST_F(YoyoSmoke, PlacedAndFlightStepsRunDirectly) {
  chain(3);
  // The placed step takes the body's target from the fighter, so the body moves from x = 10 * 2 =
  // 20 to 12.
  set_vec(kFighter + 0x2230, 12.0f, 0.0f, 0.0f);
  set_vec(kVec, 0.0f, 0.0f, 0.0f);
  auto& r = f.cpu().regs;
  r.gpr[3] = seg(2);
  r.gpr[4] = kVec;
  r.gpr[5] = kAttrs;
  r.gpr[6] = kItem;
  f.call(kPlacedStep);
  EXPECT_EQ(single(seg(2) + 0x14), 12.0f);
  EXPECT_EQ(r.gpr[3], 2u);
  // The placed step returned its result in r3, so the arguments have to be loaded afresh.
  r.gpr[3] = seg(2);
  r.gpr[4] = kVec;
  r.gpr[5] = kAttrs;
  r.gpr[6] = kItem;
  f.call(kFlightStep);
  EXPECT_LE(r.gpr[3], 2u);
  r.gpr[3] = seg(0);
  r.gpr[4] = kVec;
  r.fpr[1] = {2.0, 2.0};
  f.call(kPull);
  // Nothing was cleared in this test, so the two calls are the total over the placed step, the
  // flight step and the pull.
  EXPECT_EQ(f.calls_to(kCollStep).size(), 2u);
}

}  // namespace
}  // namespace item_brisko_yoyo_string_smoke_test
}  // namespace korv::game::item_brisko_yoyo_string_smoke_test
