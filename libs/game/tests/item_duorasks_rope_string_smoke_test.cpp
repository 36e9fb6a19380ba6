// The climbing pair's rope on the port fixture: the chain's creation, the
// spawn and the removal, the four states' entries and hooks with the rope's
// steps they drive, the segment joints' matrices, and the events.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_duorasks_rope_string_smoke_test {
namespace item_duorasks_rope_string_smoke_test {
namespace {

// The guest blocks are spaced by hand so that the fields set here stay apart. kFighter + 0x2240,
// written for the thrown step, lands at kAnchor + 0x240, well past the highest anchor field the
// tests set, at + 0x50.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kThrower = 0x80640000, kFighter = 0x80641000, kParts = 0x80642000, kAnchor = 0x80643000;
constexpr u32 kTailJoint = 0x80644000, kJoint = 0x80646000, kVec = 0x80650000;
constexpr u32 kSegGObj = 0x80660000;  // segment i's GObj at + 0x100 i
constexpr u32 kSeg = 0x80670000;      // segment i at + 0x200 i

// Calls that leave the rope's code. They are stubbed by address, so a test can check the call and
// its registers without the real effect.
constexpr u32 kNormalize = 0x8000D2EC, kMotionId = 0x80086C0C, kThrowerForgets = 0x8012114C;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kRemove = 0x8026A8EC, kTake = 0x8026AB54;
constexpr u32 kForget = 0x8026B894, kShow = 0x8026BB20, kHide = 0x8026BB44, kClearSegment = 0x80275328;
constexpr u32 kDirection = 0x802A3C98, kMove = 0x802A4420, kPoseAlong = 0x802A6DC8, kIdentity = 0x803421A4;
constexpr u32 kCopy = 0x803421D0, kConcat = 0x80342204, kLoadJoint = 0x80370E44, kObjAlloc = 0x8037ABC8;
constexpr u32 kAssert = 0x80388220, kGObjCreate = 0x803901F0, kGObjFree = 0x80390228, kGxLink = 0x8039069C;
constexpr u32 kAttach = 0x80390A70, kUserData = 0x80390B68, kDirtySub = 0x803732E8, kSetupSub = 0x80373078;

// The hook addresses serve twice: tests call them directly, and they are the values expected in
// the item's state_hooks field after a state entry.
constexpr u32 kBuildChain = 0x802C248C, kRemoveRope = 0x802C2750, kSpawn = 0x802C27D4, kHeldHook = 0x802C28B8;
constexpr u32 kThrownHook = 0x802C28DC, kHangingHook = 0x802C29E8, kReelHook = 0x802C2AF4, kAnim3 = 0x802C2BF0;
constexpr u32 kTighten = 0x802C2CA8, kFallAndTighten = 0x802C2DB0, kThrownStep = 0x802C2EC4;
constexpr u32 kHangingStep = 0x802C30E8, kReelStep = 0x802C32D4, kTailAtHand = 0x802C33B8, kPose = 0x802C3520;
constexpr u32 kPickedUp = 0x802C37BC, kEnterHanging = 0x802C3810, kEnterReel = 0x802C3864;
constexpr u32 kEnterThrown = 0x802C3950, kEvtUnk = 0x802C3AA4;

constexpr u32 kReelSpeed = 0xDD4, kTailSeg = 0xDD8, kHeadSeg = 0xDDC, kThrowerVar = 0xDE0, kTailJointVar = 0xDE8;

// The 0x200 stride leaves room for the highest segment field used here, at + 0x1D4.
u32 seg(u32 i) { return kSeg + 0x200 * i; }
u32 seg_gobj(u32 i) { return kSegGObj + 0x100 * i; }

struct RopeSmoke : ::testing::Test {
  // Lays the two pointer paths the rope follows: GObj to item to kind data to attributes, and
  // thrower to fighter to parts to kAnchor. 0x1D0 is 29 * 16, which fits bone 29 at 16 bytes an
  // entry, so this offset and the 29 in the spawn test go together.
  RopeSmoke() {
    f.register_unit("vantor/it/kinds/itduorasksstring");
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + item::owner, kThrower);
    f.set_u32(kItem + kThrowerVar, kThrower);
    f.set_u32(kThrower + 0x2C, kFighter);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 0x1D0, kAnchor);
    f.set_u32(kAttrs + 0x04, 8);      // pay-out limit
    f.set_f32(kAttrs + 0x08, 4.0f);   // segment length
    f.set_f32(kAttrs + 0x0C, 1.0f);   // shortest segment length
    f.set_f32(kAttrs + 0x14, 0.25f);  // gravity
    f.set_u32(kAttrs + 0x24, 0xA24);
    // Both joint words are plain marks; the load stub in the chain test picks out the tail by
    // comparing with 0xA28.
    f.set_u32(kAttrs + 0x28, 0xA28);
    // Reads the member at call time, so a test can change motion between two runs.
    f.stub(kMotionId, [this](rt::Cpu& c) { c.regs.gpr[3] = motion; });
    // Writes a row-major 3 by 4 matrix: words 0, 5 and 10 form the diagonal and get 1.0, the
    // others 0.0.
    f.stub(kIdentity, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, std::bit_cast<u32>(i % 5 == 0 ? 1.0f : 0.0f));
    });
    // Copies the left matrix to the result and ignores the right one in r4, so expected values
    // must not depend on a real product.
    f.stub(kConcat, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, c.regs.gpr[3] + 4 * i));
    });
    // Puts the unit vector from r4's point to r3's into r5 and the distance into f1. A difference
    // of (3, 4, 0) gives (0.6, 0.8, 0) and 5; equal points give zeros, where the bare division
    // would give NaN.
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
    // Adds the velocity at + 8 to the position at + 0x14, axis by axis, so the steps that call it
    // really move their segments.
    f.stub(kMove, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) {
        const u32 s = c.regs.gpr[3];
        const f32 v =
            std::bit_cast<f32>(rt::read32(c, s + 0x14 + 4 * i)) + std::bit_cast<f32>(rt::read32(c, s + 8 + 4 * i));
        rt::write32(c, s + 0x14 + 4 * i, std::bit_cast<u32>(v));
      }
    });
    for (const u32 s :
         {kNormalize, kThrowerForgets, kCreate,    kEnterState, kRemove,    kTake,     kForget, kShow,
          kHide,      kClearSegment,   kPoseAlong, kCopy,       kLoadJoint, kObjAlloc, kAssert, kGObjCreate,
          kGObjFree,  kGxLink,         kAttach,    kUserData,   kDirtySub,  kSetupSub})
      f.stub(s);
  }

  // n segments from the head (0) to the tail (n - 1) at x = 10 i; only the
  // tail deployed.
  void chain(u32 n) {
    // n must be at least 1, because seg(n - 1) becomes the tail. For n = 3 the segments stand at x
    // = 0, 10 and 20, with a null link before segment 0 and after segment 2.
    for (u32 i = 0; i < n; ++i) {
      const u32 s = seg(i);
      f.set_u32(s + 0x0, i + 1 < n ? seg(i + 1) : 0);
      f.set_u32(s + 0x4, i > 0 ? seg(i - 1) : 0);
      f.set_f32(s + 0x14, 10.0f * f32(i));
      f.set_u8(s + 0x2C, i + 1 == n ? 0x80 : 0);
      f.set_u32(s + 0x1D0, seg_gobj(i));
      f.set_u32(s + 0x1D4, kAnchor);
      // The tail has a joint address of its own, which lets a test see that the tail's joint was
      // the one touched.
      f.set_u32(seg_gobj(i) + 0x28, i + 1 == n ? kTailJoint : kJoint + 0x100 * i);
    }
    f.set_u32(kItem + kHeadSeg, seg(0));
    f.set_u32(kItem + kTailSeg, seg(n - 1));
  }
  // Passes the GObj in r3 and hands back r3, which means something only for functions that return
  // a value.
  u32 run(u32 function, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  // The steps take a segment, a position, the attributes and the item instead of a GObj. Their
  // result stays in r3 for the test to read.
  void step(u32 function, u32 first, f64 f1 = 0.0) {
    auto& r = f.cpu().regs;
    r.gpr[3] = first;
    r.gpr[4] = kVec;
    r.gpr[5] = kAttrs;
    r.gpr[6] = kItem;
    r.fpr[1] = {f1, f1};
    f.call(function);
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  u8 flags(u32 i) { return rt::read8(f.cpu(), seg(i) + 0x2C); }

  testing::PortFixture f;
  u32 motion = 350;
};

TEST_F(RopeSmoke, BuildsTheChainFromHeadToTail) {
  f.set_u32(kAttrs + 0x0, 2);
  u32 made = 0, alloc = 0;
  f.stub(kGObjCreate, [&](rt::Cpu& c) { c.regs.gpr[3] = seg_gobj(made++); });
  // Segments are handed out in order of allocation, so expecting seg(0) as head and seg(1) as tail
  // also fixes the order in which the chain is built.
  f.stub(kObjAlloc, [&](rt::Cpu& c) { c.regs.gpr[3] = seg(alloc++); });
  f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0xA28 ? kTailJoint : kJoint; });
  // Stores the joint in the GObj at + 0x28, the field chain() fills by hand for the other tests.
  f.stub(kAttach, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
  f.cpu().regs.gpr[3] = kItem;
  f.cpu().regs.gpr[4] = kAnchor;
  f.call(kBuildChain);
  EXPECT_EQ(f.cpu().regs.gpr[3], kTailJoint);
  EXPECT_EQ(w(kItem + kTailSeg), seg(1));
  EXPECT_EQ(w(kItem + kHeadSeg), seg(0));
  EXPECT_EQ(w(kItem + kTailJointVar), kTailJoint);
  EXPECT_EQ(w(seg(0) + 0x0), seg(1));
  EXPECT_EQ(w(seg(1) + 0x4), seg(0));
  EXPECT_EQ(flags(1) & 0x80, 0x80);
  EXPECT_EQ(flags(0) & 0x80, 0);
  // Index 1 is the second link call, so this also fails if fewer than two segments were linked.
  EXPECT_EQ(f.calls_to(kGxLink).at(1).arg(4), 0x80391070u);
}

TEST_F(RopeSmoke, SpawnHandsTheRopeToTheThrowerAtBone29) {
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  // The chain has its own test; here only the arguments it is given matter.
  f.stub(kBuildChain, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  auto& r = f.cpu().regs;
  r.gpr[3] = kThrower;
  r.gpr[4] = kVec;
  r.fpr[1] = {-1.0, -1.0};
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  // Only the pointer was recorded, so the descriptor is read from guest memory after the spawn has
  // returned.
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(w(desc + 0x8), 113u);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44) & 0x80, 0);
  EXPECT_EQ(single(desc + 0x38), -1.0f);
  EXPECT_EQ(f.calls_to(kBuildChain).at(0).arg(4), kAnchor);
  EXPECT_EQ(f.calls_to(kTake).at(0).arg(5), 29u);
}

TEST_F(RopeSmoke, RemovalAndTheReelAnimationTearTheRopeDown) {
  chain(3);
  run(kRemoveRope);
  EXPECT_EQ(f.calls_to(kThrowerForgets).at(0).arg(3), kThrower);
  EXPECT_EQ(w(kItem + kThrowerVar), 0u);
  const auto frees = f.calls_to(kGObjFree);
  ASSERT_EQ(frees.size(), 3u);
  // The tail's GObj goes first, so the chain is freed from the tail towards the head.
  EXPECT_EQ(frees[0].arg(3), seg_gobj(2));
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);
  f.clear_calls();
  // The stubbed frees leave the segments linked, so the animation can tear down the same three
  // again once the owner is back in place.
  f.set_u32(kItem + item::owner, kThrower);
  motion = 356;
  EXPECT_EQ(run(kAnim3), 0u);
  motion = 357;
  EXPECT_EQ(run(kAnim3), 1u);
  // No clear lies between the two runs, so three is the total for motions 356 and 357 together.
  // The rope leaves the item's own removal to its caller by returning 1.
  EXPECT_EQ(f.calls_to(kGObjFree).size(), 3u);
  EXPECT_TRUE(f.calls_to(kRemove).empty());
}

TEST_F(RopeSmoke, StateEntriesSetTheirHooks) {
  chain(2);
  run(kPickedUp);
  EXPECT_EQ(w(kItem + item::state_hooks), kHeldHook);
  EXPECT_EQ(f.calls_to(kHide).size(), 1u);
  run(kEnterHanging);
  EXPECT_EQ(w(kItem + item::state_hooks), kHangingHook);
  run(kEnterReel);
  EXPECT_EQ(single(kItem + kReelSpeed), 2.25f);
  EXPECT_EQ(w(kItem + item::state_hooks), kReelHook);
  // In a row-major 3 by 4 matrix at + 0x44, + 0x0C is the x translation. Entering the thrown state
  // must bring the tail there.
  f.set_f32(kAnchor + 0x44 + 0x0C, 6.0f);
  run(kEnterThrown);
  EXPECT_EQ(single(seg(1) + 0x14), 6.0f);
  EXPECT_EQ(single(seg(1) + 0x4C), 6.0f);
  EXPECT_EQ(w(kItem + item::state_hooks), kThrownHook);
  // The calls are never cleared here, so this counts over all four entries.
  EXPECT_EQ(f.calls_to(kShow).size(), 3u);
  EXPECT_EQ(f.calls_to(kEnterState).back().arg(4), 1u);
}

TEST_F(RopeSmoke, HooksRunTheirStepsAndPoseTheJoints) {
  chain(3);
  run(kHeldHook);
  // The hooks share one chain: the held hook takes the deployed bit off the tail, and the thrown
  // hook below must set it again.
  EXPECT_EQ(flags(2) & 0x80, 0);
  EXPECT_EQ(w(kTailJoint + 0x14) & 0x03800000u, 0x03800000u);
  f.clear_calls();
  run(kThrownHook);
  EXPECT_EQ(flags(2) & 0x80, 0x80);
  EXPECT_FALSE(f.calls_to(kPoseAlong).empty());
  f.clear_calls();
  run(kHangingHook);
  EXPECT_FALSE(f.calls_to(kMove).empty());
  f.clear_calls();
  // The reel state was not entered here, so the speed its entry would store is set by hand.
  f.set_f32(kItem + kReelSpeed, 2.25f);
  run(kReelHook);
  EXPECT_FALSE(f.calls_to(kPoseAlong).empty());
}

TEST_F(RopeSmoke, ThrownStepFollowsThePartnerAndPaysOut) {
  chain(3);
  f.set_f32(kFighter + 0x2240, 0.0f);
  f.set_f32(kFighter + 0x2244, 12.0f);
  // The tail starts at x = 20 with a velocity of 5. Following the partner must overwrite its y
  // with 12 and stop it.
  f.set_f32(seg(2) + 0x8, 5.0f);
  step(kThrownStep, seg(2));
  EXPECT_EQ(single(seg(2) + 0x18), 12.0f);
  EXPECT_EQ(single(seg(2) + 0x8), 0.0f);
  EXPECT_EQ(f.cpu().regs.gpr[3], 2u);
  EXPECT_EQ(flags(1) & 0x80, 0x80);
}

TEST_F(RopeSmoke, HangingStepWithNoPayoutPutsTheRestOnTheHand) {
  chain(3);
  // A pay-out limit of 0 keeps segment 1 undeployed, unlike the thrown step under the limit of 8.
  f.set_u32(kAttrs + 0x04, 0);
  f.set_f32(seg(2) + 0x8, 1.0f);
  step(kHangingStep, seg(2));
  EXPECT_EQ(f.cpu().regs.gpr[3], 2u);
  EXPECT_EQ(flags(1) & 0x80, 0);
  EXPECT_EQ(single(seg(2) + 0x8), 0.9f);
  // Gravity comes before the damping: (0 - 0.25) * 0.9 = -0.225. In the other order the result
  // would be -0.25.
  EXPECT_EQ(single(seg(2) + 0xC), -0.225f);
}

TEST_F(RopeSmoke, ReelStepTakesInAndReportsWhenIn) {
  chain(3);
  for (u32 i = 0; i < 3; ++i) f.set_u8(seg(i) + 0x2C, 0x80);
  step(kReelStep, seg(0), 15.0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(flags(0) & 0x80, 0);
  EXPECT_EQ(flags(1) & 0x80, 0);
  // With the position at x = 0, a head at 10 is pulled in to the length of 4.0, and the second
  // step must leave that x alone.
  f.set_f32(seg(0) + 0x14, 10.0f);
  step(kTighten, seg(0), 4.0);
  step(kFallAndTighten, seg(0), 4.0);
  EXPECT_EQ(single(seg(0) + 0x14), 4.0f);
}

TEST_F(RopeSmoke, PoseAndEvtUnk) {
  chain(2);
  f.cpu().regs.gpr[3] = kItem;
  f.cpu().regs.gpr[4] = kVec;
  f.call(kPose);
  EXPECT_EQ(single(kTailJoint + 0x38), 10.0f);
  EXPECT_EQ(f.calls_to(kPoseAlong).at(0).arg(3), kTailJoint);
  run(kEvtUnk, kThrower);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kThrower);
  EXPECT_EQ(w(kItem + kThrowerVar), 0u);
  // The matching event above cleared the field, so it is set again to show that an unrelated
  // object leaves it as it is.
  f.set_u32(kItem + kThrowerVar, kThrower);
  run(kEvtUnk, 0x1234);
  EXPECT_EQ(w(kItem + kThrowerVar), kThrower);
}

}  // namespace
}  // namespace item_duorasks_rope_string_smoke_test
}  // namespace korv::game::item_duorasks_rope_string_smoke_test
