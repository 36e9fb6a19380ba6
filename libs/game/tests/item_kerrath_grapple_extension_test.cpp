// The grapple's extension step on the port fixture: the snap onto the hand
// in each tether action state, the ground input with and without the
// button, the aim at the nearest fighter, the contact classes, and the walk
// that nudges paid-out segments and pays out the rest; each call checked
// with its return address and its argument registers, the nudge constants
// read from guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_kerrath_grapple_extension_test {
namespace item_kerrath_grapple_extension_test {
namespace {

// Guest addresses for the objects the fixture builds. The segments come last, with open space
// after them, so a chain can be of any length a test needs.
constexpr u32 kFighterGObj = 0x80600000, kFighter = 0x80601000, kKindData = 0x80603000, kSpecial = 0x80604000;
constexpr u32 kGObj = 0x80610000, kItem = 0x80611000, kAttrs = 0x80614000, kHand = 0x80615000, kAnchor = 0x80616000;
constexpr u32 kTarget = 0x80617000, kSegs = 0x80630000, kDescriptor = 0x803B8660;

// The step and its callees. The tests compare return addresses as well, which tells apart two
// calls of the same callee from different places in the step.
constexpr u32 kExtend = 0x802B9328, kIdentity = 0x803421A4, kAssert = 0x80388220, kSetupMtx = 0x80373078;
constexpr u32 kFighterColl = 0x8007AFF8, kArm = 0x802B7160, kNearest = 0x800A4A40, kNormalize = 0x8000D2EC;
constexpr u32 kAddVelocity = 0x802A4420, kCollide = 0x802A3D90, kRandf = 0x80380528, kDirection = 0x802A3C98;
constexpr u32 kAdvanceHistory = 0x802A43EC, kResetHistory = 0x802A43B8, kFollow = 0x802B900C;

u32 seg(u32 k) { return kSegs + 0x200 * k; }

// Builds a fighter, an item and a hand joint in guest memory and stubs the callees. GoogleTest
// makes a new fixture for each test, so the random numbers and the draw count start fresh, but
// loops within a test have to reset what they share.
struct GrappleExtension : ::testing::Test {
  GrappleExtension() {
    f.set_u32(kFighter, kFighterGObj);
    f.set_u32(kFighterGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kSpecial);
    f.set_u32(kFighter + 0x223C, kGObj);
    f.set_u32(kGObj + 0x2C, kItem);
    // Airborne and in a state that does not snap, so neither the ground input nor the snap runs
    // unless a test asks for it.
    f.set_u32(kFighter + 0xE0, 1);
    f.set_u32(kFighter + 0x10, 100);
    f.set_u32(kSpecial + 0xA0, 12);
    f.set_u32(kSpecial + 0xB0, 0xFFFFFFFD);  // -3
    f.set_u32(kSpecial + 0xC0, 40);
    // Largest spacing, least spacing and aim speed. Neighbours built by chain() are about 1.73
    // apart, between 1.5 and 4, so the walk does not have to pull or push them.
    f.set_f32(kAttrs + 0x38, 4.0f);
    f.set_f32(kAttrs + 0x3C, 1.5f);
    f.set_f32(kAttrs + 0x40, 3.0f);
    // The two halves of the bias for signed integer conversion, 2^52 + 2^31 as a double. Without
    // it the snap frames would not convert and no state would match.
    f.set_u32(0x804DD090, 0x43300000);
    f.set_u32(0x804DD094, 0x80000000);
    // Unusual nudge constants, so that built-in ones show.
    f.set_f64(0x804DD0B8, 0.5);
    // Like the other three, an exact binary fraction, so the nudged velocities come out exact and
    // can be compared with EXPECT_EQ.
    f.set_f64(0x804DD0C0, 1.0);
    f.set_f32(0x804DD0A8, 0.25f);
    f.set_f32(0x804DD098, 0.125f);
    for (u32 i = 0; i < 5; ++i) f.set_u32(kDescriptor + 4 * i, 0xDE5C0000 + i);
    // Far from the chain, so by default the walk pays out all of it. Tests that want it to stop
    // early move the anchor close.
    for (u32 i = 0; i < 3; ++i) f.set_f32(kAnchor + 4 * i, 30.0f + f32(i));
    // Bit 0x40 asks for a refresh of the joint, unless 0x800000 is set too.
    f.set_u32(kHand + 0x14, 0x40);
    // Puts the hand at (-5, -6, -7), away from any position chain() produces, so a snapped tip
    // cannot be mistaken for one that stayed.
    for (u32 i = 0; i < 3; ++i) f.set_f32(kHand + 0x50 + 0x10 * i, -5.0f - f32(i));
    // These get no behaviour. Since the velocity is never added, positions stay where chain() put
    // them and the distances can be worked out by hand.
    for (const u32 callee :
         {kIdentity, kAssert, kSetupMtx, kFighterColl, kAddVelocity, kAdvanceHistory, kResetHistory, kFollow})
      f.stub(callee);
    f.register_unit("vantor/it/kinds/itkerrathgrapple");
    // Set once more after the unit is registered, so that the stub is the last thing entered for
    // this address.
    f.stub(kFollow);
    // Reads the five words during the call, because the argument points into the step's stack
    // frame, which is gone once the step returns.
    f.stub(kArm, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 5; ++i) armed_with.push_back(rt::read32(c, c.regs.gpr[4] + 4 * i));
    });
    // Reads the member at call time, so a test can change the target between two runs. The contact
    // stub works the same way.
    f.stub(kNearest, [this](rt::Cpu& c) { c.regs.gpr[3] = target; });
    // Divides without a check for zero, so an aim test must keep the target away from the tip.
    f.stub(kNormalize, [](rt::Cpu& c) {
      f32 v[3], n = 0.0f;
      for (u32 i = 0; i < 3; ++i) v[i] = single(c, c.regs.gpr[3] + 4 * i), n += v[i] * v[i];
      n = std::sqrt(n);
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, std::bit_cast<u32>(v[i] / n));
    });
    f.stub(kCollide, [this](rt::Cpu& c) { c.regs.gpr[3] = contact; });
    f.stub(kRandf, [this](rt::Cpu& c) {
      // Throws when the step draws more numbers than the test listed. The list is empty by
      // default, so a test with paid-out segments behind the tip has to fill it.
      const f64 r = randoms.at(drawn++);
      c.regs.fpr[1] = {r, r};
    });
    f.stub(kDirection, [](rt::Cpu& c) {
      // Gives the distance from the second point to the first and the unit direction that way,
      // with a zero vector when the points coincide.
      f32 d[3], n = 0.0f;
      for (u32 i = 0; i < 3; ++i)
        d[i] = single(c, c.regs.gpr[3] + 4 * i) - single(c, c.regs.gpr[4] + 4 * i), n += d[i] * d[i];
      n = std::sqrt(n);
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, std::bit_cast<u32>(n > 0 ? d[i] / n : 0.0f));
      c.regs.fpr[1] = {f64(n), f64(n)};
    });
  }
  static f32 single(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
  f32 get(u32 a) { return single(f.cpu(), a); }

  // A chain of n from the tip: links toward the fighter at +4; flags per segment.
  void chain(std::vector<u8> flags) {
    // Segment k sits at (k, k+1, k+2) with velocity (0.5, 1.5, 2.5). Calling this again also
    // undoes what an earlier run wrote to these fields.
    for (u32 k = 0; k < flags.size(); ++k) {
      f.set_u32(seg(k) + 4, k + 1 < flags.size() ? seg(k + 1) : 0);
      f.set_u32(seg(k) + 0x1D4, kHand);
      f.set_u8(seg(k) + 0x2C, flags[k]);
      for (u32 i = 0; i < 3; ++i) {
        f.set_f32(seg(k) + 8 + 4 * i, 0.5f + f32(i));
        f.set_f32(seg(k) + 0x14 + 4 * i, 1.0f * f32(k) + f32(i));
      }
    }
    // Only the tip gets these three words, as only its contact is classified. They differ, so the
    // word found at 0x1CC afterwards names the group that was picked.
    f.set_u32(seg(0) + 0x190, 0x190190);
    f.set_u32(seg(0) + 0x1A4, 0x1A41A4);
    f.set_u32(seg(0) + 0x1CC, 0xCCCC);
  }
  // Puts the arguments in r3 to r6 as the guest would and returns r3, the result code.
  u32 run() {
    f.cpu().regs.gpr[3] = seg(0);
    f.cpu().regs.gpr[4] = kAnchor;
    f.cpu().regs.gpr[5] = kAttrs;
    f.cpu().regs.gpr[6] = kFighter;
    f.call(kExtend);
    return f.cpu().regs.gpr[3];
  }

  testing::PortFixture f;
  u32 target = 0, contact = 0;
  std::vector<f64> randoms;
  std::size_t drawn = 0;
  std::vector<u32> armed_with;
};

TEST_F(GrappleExtension, SnapsOntoTheHandOnTheMatchingFrameOfEachTetherState) {
  // Each state has its own copy of the snap: the return addresses move up by 0x100 from one to the
  // next, and the matrix sits 52 bytes lower on the stack. The last two rows miss by half a frame
  // and by one state number.
  const struct {
    u32 state, frame_at;
    f32 counter;
    u32 matrix, identity_lr, setup_lr;
    bool snaps;
  } cases[] = {
      {212, 0xA0, 12.0f, 160, 0x802B93A8, 0x802B93F4, true},
      {214, 0xB0, -3.0f, 108, 0x802B94A8, 0x802B94F4, true},
      {357, 0xC0, 40.0f, 56, 0x802B95A8, 0x802B95F4, true},
      {212, 0xA0, 12.5f, 0, 0, 0, false},
      {213, 0xA0, 12.0f, 0, 0, 0, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.state);
    f.clear_calls();
    chain({0x01});
    f.set_u32(kFighter + 0x10, k.state);
    f.set_f32(kFighter + 0x2340, k.counter);
    // A lone tip has no next segment, so the chain counts as complete with or without a snap.
    EXPECT_EQ(run(), 3u);
    const auto ids = f.calls_to(kIdentity);
    ASSERT_EQ(ids.size(), k.snaps ? 1u : 0u);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    if (!k.snaps) {
      EXPECT_EQ(rt::read8(f.cpu(), seg(0) + 0x2C), 0x01u);
      EXPECT_EQ(get(seg(0) + 0x14), 0.0f);
      continue;
    }
    EXPECT_EQ(ids[0].lr, k.identity_lr);
    // Stack addresses are compared relative to the stack pointer at the call, so the test does not
    // depend on where the stack starts.
    EXPECT_EQ(ids[0].arg(3), ids[0].sp + k.matrix);
    const auto setup = f.calls_to(kSetupMtx);
    ASSERT_EQ(setup.size(), 1u);
    EXPECT_EQ(setup[0].lr, k.setup_lr);
    EXPECT_EQ(setup[0].arg(3), kHand);
    // The snap adds the paid-out bit to the flags and keeps the rest: 0x01 becomes 0x81.
    EXPECT_EQ(rt::read8(f.cpu(), seg(0) + 0x2C), 0x81u);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(get(seg(0) + 0x14 + 4 * i), -5.0f - f32(i));
      // The history stubs do nothing, so these values show that the snap itself writes the
      // position into both history entries.
      EXPECT_EQ(get(seg(0) + 0x34 + 4 * i), -5.0f - f32(i));
      EXPECT_EQ(get(seg(0) + 0x4C + 4 * i), -5.0f - f32(i));
    }
  }
}

TEST_F(GrappleExtension, JointThatNeedsNoRefreshIsOnlyRead) {
  // Covers both ways to need no refresh: 0x800000 set beside 0x40, and 0x40 clear. The tip still
  // takes the hand's position.
  for (const u32 flags : {0x00800040u, 0u}) {
    f.clear_calls();
    chain({0});
    f.set_u32(kHand + 0x14, flags);
    f.set_u32(kFighter + 0x10, 212);
    f.set_f32(kFighter + 0x2340, 12.0f);
    run();
    EXPECT_TRUE(f.calls_to(kSetupMtx).empty());
    EXPECT_EQ(get(seg(0) + 0x18), -6.0f);
  }
}

TEST_F(GrappleExtension, GroundInputClearsCapsulesAndArmsOnTheButton) {
  // Only a grounded fighter in mode 1 gets the capsules cleared. Button 0x100 then arms them and
  // sets mode 2, and 0xFEFF shows that no other low bit does. The row with 0x81 shows that the
  // whole mode byte is compared, not its low bits. The return address tells which of the two
  // clearing calls was made.
  const struct {
    u32 airborne;
    u8 mode;
    u32 pressed;
    u32 coll_lr;  // 0: no call
    bool arms;
    u8 mode_after;
  } cases[] = {
      {0, 1, 0, 0x802B96E8, false, 1}, {0, 1, 0x100, 0x802B96C4, true, 2}, {0, 1, 0xFEFF, 0x802B96E8, false, 1},
      {1, 1, 0x100, 0, false, 1},      {0, 2, 0x100, 0, false, 2},         {0, 0x81, 0x100, 0, false, 0x81},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.airborne << " " << int(k.mode) << " " << k.pressed);
    f.clear_calls();
    armed_with.clear();
    chain({0});
    f.set_u32(kFighter + 0xE0, k.airborne);
    f.set_u8(kItem + 0xDEA, k.mode);
    f.set_u32(kFighter + 0x668, k.pressed);
    // Bit 0x40 held with a target: aiming follows only while the byte is 1.
    f.set_u32(kFighter + 0x65C, 0x40);
    target = 0;
    run();
    const auto coll = f.calls_to(kFighterColl);
    ASSERT_EQ(coll.size(), k.coll_lr ? 1u : 0u);
    if (k.coll_lr) {
      EXPECT_EQ(coll[0].lr, k.coll_lr);
      EXPECT_EQ(coll[0].arg(3), kFighterGObj);
    }
    const auto arm = f.calls_to(kArm);
    ASSERT_EQ(arm.size(), k.arms ? 1u : 0u);
    if (k.arms) {
      EXPECT_EQ(arm[0].lr, 0x802B96D0u);
      EXPECT_EQ(arm[0].arg(3), kFighterGObj);
      // The step passes a copy of the descriptor on its own stack, not the address of the
      // original.
      EXPECT_EQ(arm[0].arg(4), arm[0].sp + 212);
      EXPECT_EQ(coll[0].arg(4), kDescriptor);
      ASSERT_EQ(armed_with.size(), 5u);
      for (u32 i = 0; i < 5; ++i) EXPECT_EQ(armed_with[i], 0xDE5C0000 + i);
    }
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDEA), k.mode_after);
    // After arming, the byte is 2 and the aim of the same run does nothing.
    EXPECT_EQ(f.calls_to(kNearest).size(), k.mode_after == 1 ? 1u : 0u);
  }
}

TEST_F(GrappleExtension, AimsTheTipAtTheNearestFighter) {
  chain({0});
  f.set_u8(kItem + 0xDEA, 1);
  f.set_u32(kFighter + 0x65C, 0x40);
  target = kTarget;
  f.set_f32(kTarget + 0xB0, 3.0f);
  f.set_f32(kTarget + 0xB4, 5.0f);
  f.set_f32(kTarget + 0xB8, 2.0f);  // minus (0, 1, 2): (3, 4, 0), length 5
  run();
  const auto near = f.calls_to(kNearest);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0].lr, 0x802B970Cu);
  EXPECT_EQ(near[0].arg(3), kFighter);
  const auto norm = f.calls_to(kNormalize);
  ASSERT_EQ(norm.size(), 1u);
  EXPECT_EQ(norm[0].lr, 0x802B974Cu);
  EXPECT_EQ(norm[0].arg(3), norm[0].sp + 296);
  // Speed 3 times the unit direction (0.6, 0.8, 0). The product is formed in single precision here
  // too, so that the rounding matches.
  EXPECT_EQ(get(seg(0) + 8), 0.6f * 3.0f);
  EXPECT_EQ(get(seg(0) + 0xC), 0.8f * 3.0f);
  EXPECT_EQ(get(seg(0) + 0x10), 0.0f);

  // No fighter found: the velocity stays.
  chain({0});
  target = 0;
  f.clear_calls();
  run();
  EXPECT_TRUE(f.calls_to(kNormalize).empty());
  EXPECT_EQ(get(seg(0) + 8), 0.5f);
}

TEST_F(GrappleExtension, ClassifiesTheTipsContact) {
  // Flags 0x41 belong to both groups, and the low one wins. Contact outside both groups still
  // gives result 2 but leaves the word at 0x1CC alone.
  const struct {
    u32 flags, result, line;
  } cases[] = {
      {0, 0, 0xCCCC},      {0x01, 1, 0x190190},  {0x20, 1, 0x190190}, {0x41, 1, 0x190190},
      {0x40, 1, 0x1A41A4}, {0x800, 1, 0x1A41A4}, {0x8000, 2, 0xCCCC}, {0x10000, 2, 0xCCCC},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.flags);
    f.clear_calls();
    // The second segment is not paid out and the anchor is near: the walk stops.
    chain({0x80, 0});
    // The tip at (0, 1, 2) is about 2.24 from this anchor, less than the spacing of 4, so the
    // second segment stays in and the result comes from the contact alone.
    for (u32 i = 0; i < 3; ++i) f.set_f32(kAnchor + 4 * i, 0.0f);
    contact = k.flags;
    EXPECT_EQ(run(), k.result);
    EXPECT_EQ(rt::read32(f.cpu(), seg(0) + 0x1CC), k.line);
    const auto move = f.calls_to(kAddVelocity);
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].lr, 0x802B9784u);
    EXPECT_EQ(move[0].arg(3), seg(0));
    const auto coll = f.calls_to(kCollide);
    ASSERT_EQ(coll.size(), 1u);
    EXPECT_EQ(coll[0].lr, 0x802B978Cu);
    EXPECT_EQ(coll[0].arg(3), seg(0));
    const auto dir = f.calls_to(kDirection);
    ASSERT_EQ(dir.size(), 1u);
    EXPECT_EQ(dir[0].lr, 0x802B98ECu);
    EXPECT_EQ(dir[0].arg(3), kAnchor);
    EXPECT_EQ(dir[0].arg(4), seg(0) + 0x14);
    EXPECT_EQ(dir[0].arg(5), dir[0].sp + 308);
    EXPECT_TRUE(f.calls_to(kFollow).empty());
  }
}

TEST_F(GrappleExtension, WalkNudgesPaidOutSegmentsAndPaysOutTheRest) {
  // Tip, two paid-out segments (v below and above the compare value), one to
  // pay out, towards an anchor far away.
  chain({0x80, 0x80, 0x80, 0x00});
  f.set_f32(seg(1) + 0xC, -2.0f);
  f.set_f32(seg(2) + 0xC, 3.0f);
  // Two pairs: the first number of each is tested against the threshold 0.5, and the second sets
  // the size of the nudge.
  randoms = {0.75, 0.5, 0.75, 0.25};
  contact = 0x01;
  const u32 result = run();
  EXPECT_EQ(result, 3u);  // complete outranks the contact
  EXPECT_EQ(drawn, 4u);
  const auto draws = f.calls_to(kRandf);
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_EQ(draws[0].lr, 0x802B97ECu);
  // The second draw comes from a different place depending on the side of the compare value: here
  // for a velocity below it, and at the last address for one that is not.
  EXPECT_EQ(draws[1].lr, 0x802B9800u);
  EXPECT_EQ(draws[2].lr, 0x802B97ECu);
  EXPECT_EQ(draws[3].lr, 0x802B980Cu);
  // v = -2 below 1.0: n = -(0.25 * 0.5 - -2) = -2.125, v - n = 0.125.
  EXPECT_EQ(get(seg(1) + 0xC), 0.125f);
  // v = 3: n = 0.25 * 0.25 + 3 = 3.0625, v - n = -0.0625.
  EXPECT_EQ(get(seg(2) + 0xC), -0.0625f);
  const auto dir = f.calls_to(kDirection);
  // Two distances between neighbours, then one from the last paid-out segment to the anchor, about
  // 48.5. That is more than 4, so the fourth segment is paid out.
  ASSERT_EQ(dir.size(), 3u);
  for (u32 k = 0; k < 2; ++k) {
    EXPECT_EQ(dir[k].lr, 0x802B9844u);
    EXPECT_EQ(dir[k].arg(3), seg(k + 1) + 0x14);
    EXPECT_EQ(dir[k].arg(4), seg(k) + 0x14);
    EXPECT_EQ(dir[k].arg(5), dir[k].sp + 308);
  }
  EXPECT_EQ(dir[2].lr, 0x802B98ECu);
  EXPECT_EQ(dir[2].arg(3), kAnchor);
  EXPECT_EQ(dir[2].arg(4), seg(2) + 0x14);
  const auto hist = f.calls_to(kAdvanceHistory);
  // The history moves on for the two paid-out segments behind the tip, while the one just paid out
  // has its history reset instead.
  ASSERT_EQ(hist.size(), 2u);
  EXPECT_EQ(hist[0].lr, 0x802B98D8u);
  EXPECT_EQ(hist[1].arg(3), seg(2));
  const auto reset = f.calls_to(kResetHistory);
  ASSERT_EQ(reset.size(), 1u);
  EXPECT_EQ(reset[0].lr, 0x802B9948u);
  EXPECT_EQ(reset[0].arg(3), seg(3));
  EXPECT_EQ(reset[0].arg(4), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), seg(3) + 0x2C), 0x80u);
  const auto follow = f.calls_to(kFollow);
  ASSERT_EQ(follow.size(), 1u);
  EXPECT_EQ(follow[0].lr, 0x802B9978u);
  EXPECT_EQ(follow[0].arg(3), seg(3));
  EXPECT_EQ(follow[0].arg(4), kAnchor);
  EXPECT_EQ(follow[0].arg(5), kAttrs);
  // The spacing from the attributes, passed in a float register.
  EXPECT_EQ(follow[0].farg(1), 4.0);
}

TEST_F(GrappleExtension, NoNudgeTakesTheConstantAndDrawsOnce) {
  chain({0x80, 0x80, 0x00});
  f.set_f32(seg(1) + 0xC, -2.0f);
  // Equal to the threshold, which does not count as above it. There is no second draw, and the
  // constant 0.125 is subtracted: -2 becomes -2.125.
  randoms = {0.5};                                                        // not above the threshold
  // This is the position of the second segment itself, so the remaining distance is 0 and the
  // third segment is not paid out.
  for (u32 i = 0; i < 3; ++i) f.set_f32(kAnchor + 4 * i, 1.0f + f32(i));  // near: the walk stops
  run();
  EXPECT_EQ(drawn, 1u);
  EXPECT_EQ(get(seg(1) + 0xC), -2.125f);
  EXPECT_EQ(rt::read8(f.cpu(), seg(2) + 0x2C), 0u);
  EXPECT_TRUE(f.calls_to(kResetHistory).empty());
}

}  // namespace
}  // namespace item_kerrath_grapple_extension_test
}  // namespace korv::game::item_kerrath_grapple_extension_test
