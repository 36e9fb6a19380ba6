// The gildwater path object's per-frame step on the port fixture: the
// follower's path point from the guide's two joints, the offset and delta it
// keeps, the scaled translation of its own joint with the z step and of the
// five other moved objects, each from its own call sites, and the missing
// guide, objects and joints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage_gildwater_fixture.h"

namespace korv::game::stage_gildwater_fixture {
namespace stage_gildwater_path_test {
namespace {

// The follower is map object 3, which is not among the five the step asks kMapGObj for, so root(3)
// moves only through the follower's own joint.
constexpr u32 kGuide = gobj(10), kFollower = gobj(3);
constexpr u32 kNoGuide = 0x803E4FB0;

// The step's calls in the order of its steps.
const std::vector<u32> kPathStepCalls = {kCamOffset, kAssert, kCamOffset, kWorld,  kWorld,   kVecDiff, kVecSub,
                                         kVecDiff,   kVecAdd, kDirty,     kScale,  kDirty,   kMapGObj, kDirty,
                                         kMapGObj,   kDirty,  kMapGObj,   kDirty,  kMapGObj, kDirty,   kMapGObj,
                                         kDirty};

struct GildwaterPath : GildwaterStage {
  GildwaterPath() {
    // With diff set the result goes to the vector in r5 and both inputs stay intact; otherwise it
    // overwrites the one in r3, so a mixed-up callee shows in later sums.
    const auto vector_op = [this](u32 at, bool diff, bool add) {
      f.stub(at, [diff, add](rt::Cpu& c) {
        const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = diff ? c.regs.gpr[5] : a;
        for (u32 k = 0; k < 3; ++k) {
          const f32 x = single_at(c, a + 4 * k), y = single_at(c, b + 4 * k);
          store_single(c, out + 4 * k, add ? x + y : x - y);
        }
      });
    };
    vector_op(kVecDiff, true, false);
    vector_op(kVecSub, false, false);
    vector_op(kVecAdd, false, true);
    // The expected call sites come from this same list, so its order and its repeated entries must
    // match the step, even for calls a test doesn't reach.
    plant_calls(f, kPathStep, kPathStepCalls);
    // The higher-numbered joint goes in the lower field: 0xF0 holds part 3 and 0xF4 part 2, and
    // the step asks for part 2's position first.
    f.set_u32(ground(10) + 0xF0, part(10, 3));
    f.set_u32(ground(10) + 0xF4, part(10, 2));
    f.set_u32(ground(3) + 0xEC, kGuide);
    // Last frame's offset is nonzero so that the kept delta, old minus new, can't pass for a plain
    // negation of the new offset.
    f.set_f32(ground(3) + 0xD4, 4.0f);
    f.set_f32(ground(3) + 0xD8, -1.0f);
    f.set_f32(ground(3) + 0xDC, 0.125f);
    world_at[part(10, 2)] = {3.0f, 7.5f, 2.0f};
    world_at[part(10, 3)] = {-1.0f, 12.0f, -2.0f};
    f.set_f32(0x804DB644, 0.75f);  // the plane's z
    f.set_f32(0x804DB658, -2.5f);  // the lift
    f.set_f32(0x804DB65C, 1.1f);   // the scale
    f.set_f32(0x804DB660, 0.3f);   // the z rate
  }
};

TEST_F(GildwaterPath, TheFollowerAndFiveObjectsMoveToTheScaledPathPoint) {
  f.set_u32(root(6) + 0x14, 0x40);
  run(kPathStep, {kFollower});
  // d = (-4, 4.5, -4), t = -0.5: the crossing (1, 9.75), less the camera
  // offset (10, 20), lifted by -2.5.
  const f32 vx = -9.0f, vy = -12.75f, vz = 0.75f;
  EXPECT_EQ(single(ground(3) + 0xD4), vx);
  EXPECT_EQ(single(ground(3) + 0xD8), vy);
  EXPECT_EQ(single(ground(3) + 0xDC), vz);
  // Old minus new, which for x is 4 - (-9) = 13. The old value must be read before the new one
  // replaces it.
  EXPECT_EQ(single(ground(3) + 0xE0), 4.0f - vx);
  EXPECT_EQ(single(ground(3) + 0xE4), -1.0f - vy);
  EXPECT_EQ(single(ground(3) + 0xE8), 0.125f - vz);
  // Worked out in single precision in the step's own order, since the comparisons are exact: about
  // 0.1, 5.975 and 0.825.
  const f32 tx = vx * 1.1f + 10.0f, ty = vy * 1.1f + 20.0f, tz = vz * 1.1f + 0.0f;
  EXPECT_EQ(single(root(3) + 0x38), tx);
  EXPECT_EQ(single(root(3) + 0x3C), ty);
  EXPECT_EQ(single(root(3) + 0x40), tz + 0.3f * 1.25f);
  for (const u32 n : {2u, 1u, 5u, 6u, 4u}) {
    EXPECT_EQ(single(root(n) + 0x38), tx) << n;
    EXPECT_EQ(single(root(n) + 0x3C), ty) << n;
    EXPECT_EQ(single(root(n) + 0x40), tz) << n;
  }
  EXPECT_EQ(single(root(0) + 0x38), 0.0f);
  EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{2, 1, 5, 6, 4}));
  std::vector<u32> map_sites, dirty_sites;
  for (u32 k = 0; k < 5; ++k) map_sites.push_back(site(kPathStepCalls, kMapGObj, k));
  EXPECT_EQ(offsets(kPathStep, kMapGObj), map_sites);
  // The follower's joint twice, then each object's but 6's (already marked).
  EXPECT_EQ(args_of(kDirty, 3), (std::vector<u32>{root(3), root(3), root(2), root(1), root(5), root(4)}));
  // Site 5 is left out because it belongs to object 6: sites 0 and 1 are the follower's
  // translation and z step, and 2 to 6 follow the order 2, 1, 5, 6, 4.
  for (const u32 k : {0u, 1u, 2u, 3u, 4u, 6u}) dirty_sites.push_back(site(kPathStepCalls, kDirty, k));
  EXPECT_EQ(offsets(kPathStep, kDirty), dirty_sites);
  const auto w = f.calls_to(kWorld);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].arg(3), part(10, 2));
  EXPECT_EQ(w[1].arg(3), part(10, 3));
  EXPECT_EQ(w[0].arg(4), 0u);
  // The two positions sit 12 bytes apart in the step's own stack frame, one vector directly after
  // the other.
  EXPECT_EQ(w[0].arg(5), w[0].sp + 0x18);
  EXPECT_EQ(w[1].arg(5), w[1].sp + 0x24);
  const auto cams = f.calls_to(kCamOffset);
  ASSERT_EQ(cams.size(), 2u);
  EXPECT_EQ(cams[0].arg(3), cams[0].sp + 0x4C);
  EXPECT_EQ(cams[1].arg(3), cams[1].sp + 0x3C);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(GildwaterPath, MissingObjectsAndJointsAreSkippedAndTheFollowersJointIsOptional) {
  // Objects 5 and 1 are absent, while 6 exists without a joint. Only 2 and 4 are left to be
  // marked, though all five are still asked for.
  present = ~((1u << 5) | (1u << 1));
  f.set_u32(gobj(6) + 0x28, 0);
  f.set_u32(gobj(3) + 0x28, 0);
  run(kPathStep, {kFollower});
  EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{2, 1, 5, 6, 4}));
  EXPECT_EQ(args_of(kDirty, 3), (std::vector<u32>{root(2), root(4)}));
  // The scale serves the follower's z step alone, so without a joint there it isn't asked for.
  EXPECT_TRUE(f.calls_to(kScale).empty());
  EXPECT_EQ(single(root(1) + 0x38), 0.0f);
  EXPECT_EQ(single(root(3) + 0x38), 0.0f);
  EXPECT_NE(single(root(4) + 0x38), 0.0f);
}

TEST_F(GildwaterPath, AFollowerWithoutItsGuideAsserts) {
  f.set_u32(ground(3) + 0xEC, 0);
  // The assert has to end the step by throwing, as no guide is there to read joints from.
  EXPECT_THROW(run(kPathStep, {kFollower}), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kUnitFile);
  EXPECT_EQ(a.arg(4), 736u);
  EXPECT_EQ(a.arg(5), kNoGuide);
  EXPECT_EQ(a.lr - kPathStep, site(kPathStepCalls, kAssert, 0));
}

TEST_F(GildwaterPath, TheGuideDoesNothingAndTheFollowerKeepsItsRegisters) {
  rt::Cpu& c = f.cpu();
  // Recognisable values in registers a callee must preserve under the PowerPC calling convention.
  // They are planted once, so the checks at the end cover both runs.
  for (u32 r = 28; r <= 31; ++r) c.regs.gpr[r] = 0xC0000000 + r;
  c.regs.fpr[31] = {-7.5, 3.25};
  const u32 sp = c.regs.gpr[1];
  f.set_u8(ground(10) + 0xC4, 0x80);
  run(kPathStep, {kGuide});
  // Checked before the follower's run, which fills the same call log.
  EXPECT_TRUE(f.calls().empty());
  run(kPathStep, {kFollower});
  for (u32 r = 28; r <= 31; ++r) EXPECT_EQ(c.regs.gpr[r], 0xC0000000 + r) << r;
  EXPECT_EQ(c.regs.fpr[31].ps0, -7.5);
  EXPECT_EQ(c.regs.gpr[1], sp);
}

}  // namespace
}  // namespace stage_gildwater_path_test
}  // namespace korv::game::stage_gildwater_fixture
