// The tremlow route controller on the port fixture: its on-init (followers'
// offsets from stage point 148, the kept translation of stage position 4, the
// queued callback) and its per-frame process (camera, followers, section
// count and the published section).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "game/tests/stage_tremlow_route_fixture.h"

namespace korv::game::stage_tremlow_route_controller_test {
namespace stage_tremlow_route_controller_test {
namespace {

using stage_tremlow_route_fixture::put_f32;
using stage_tremlow_route_fixture::TremlowFixture;
using stage_tremlow_route_fixture::vec_at;

// Every ordered comparison with a NaN is false, so a NaN end point must leave the section count
// where it was. SectionCount has a case for that.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Adds the two stage look-ups to the base fixture. Both stubs capture this and read the fields
// when the unit calls them, so a test can change an answer up to the moment of call(). The base
// constructor has already given both callees plain stubs, and these replace them.
struct TremlowController : TremlowFixture {
  // The r3 answer of Ground_801C2D24. The vector is written even when this is 0, so code that used
  // the point without testing the answer would show in the results.
  u32 point_answer = 1;
  f32 point148[3] = {1000.0f, -20.0f, 5.0f};
  f32 point_x = 50.0f;  // x of stage points other than 148
  // Ids for which Ground_801C2CF4 answers 0. Any other id gets joint(id), so position 127 is the
  // joint at 0x80627F00.
  std::vector<u32> missing_positions;

  TremlowController() {
    f.stub(Ground_801C2CF4, [this](rt::Cpu& c) {
      const u32 id = c.regs.gpr[3];
      bool missing = false;
      for (const u32 m : missing_positions) missing |= m == id;
      c.regs.gpr[3] = missing ? 0 : joint(id);
    });
    f.stub(Ground_801C2D24, [this](rt::Cpu& c) {
      // Both arguments are read before r3 is overwritten with the answer, since r3 carries the
      // point's id on entry.
      const u32 v = c.regs.gpr[4];
      const bool p148 = c.regs.gpr[3] == 148;
      put_f32(c, v, p148 ? point148[0] : point_x);
      put_f32(c, v + 4, p148 ? point148[1] : 1.0f);
      put_f32(c, v + 8, p148 ? point148[2] : 2.0f);
      c.regs.gpr[3] = point_answer;
    });
    // The joints' translations start at +0x38. Less the default point 148 of (1000, -20, 5), joint
    // 127's (1627, 60, 134) becomes (627, 80, 129), and each later joint adds 1 to x and z.
    for (u32 k = 127; k <= 130; ++k) {
      f.set_f32(joint(k) + 0x38, 1500.0f + f32(k));
      f.set_f32(joint(k) + 0x3C, 60.0f);
      f.set_f32(joint(k) + 0x40, 7.0f + f32(k));
    }
    f.set_f32(joint(4) + 0x38, 11.0f);
    f.set_f32(joint(4) + 0x3C, 12.0f);
    f.set_f32(joint(4) + 0x40, 13.0f);
  }
  // A follower entry is 16 bytes from +0xD8: three offset singles, then the joint's address. Entry
  // 1's joint word is therefore at kGround + 0xF4.
  u32 follower_joint(u32 k) { return word(kGround + 0xD8 + 16 * k + 12); }
};

// Stale values go in first, so that a field the on-init fails to reset cannot pass by already
// being 0. The byte at +0x10 goes from 0xA9 to 0xAD: bit 0x04 is set and the other bits stay.
TEST_F(TremlowController, OnInitResetsAndTakesTheFollowersOffsets) {
  f.set_u32(kGround + 0x08, 0x11111111);
  f.set_u32(kGround + 0x0C, 0x22222222);
  f.set_u8(kGround + 0x10, 0xA9);
  f.set_u16(kGround + 0xC8, 0x8003);
  f.set_u32(kGround + 0x14, 0x80000021);
  // Position 128 belongs to entry 1. That entry must end with a zero joint word, while its offset
  // keeps the 0xCCCCCCCC planted below.
  missing_positions = {128};
  f.set_u32(kGround + 0xD8 + 16, 0xCCCCCCCC);
  call(kControllerInit, {kGObj});
  const auto anim = f.calls_to(grAnime_801C8138).at(0);
  EXPECT_EQ(anim.arg(3), kGObj);
  EXPECT_EQ(anim.arg(4), 0x80000021u);
  EXPECT_EQ(anim.arg(5), 0u);
  EXPECT_EQ(word(kGround + 0x08), 0u);
  EXPECT_EQ(word(kGround + 0x0C), 0u);
  EXPECT_EQ(byte(kGround + 0x10), 0xADu);
  EXPECT_EQ(half(kGround + 0xC8), 0u);
  const auto point = f.calls_to(Ground_801C2D24).at(0);
  EXPECT_EQ(point.arg(3), 148u);
  // The point is fetched into the callee's own frame at sp + 16, and the same address must come
  // back below as the second operand of the subtractions.
  EXPECT_EQ(point.arg(4), point.sp + 16);
  std::vector<u32> asked;
  for (const auto& c : f.calls_to(Ground_801C2CF4)) asked.push_back(c.arg(3));
  EXPECT_EQ(asked, (std::vector<u32>{127, 128, 129, 130, 4}));
  EXPECT_EQ(follower_joint(0), joint(127));
  EXPECT_EQ(follower_joint(1), 0u);
  EXPECT_EQ(word(kGround + 0xD8 + 16), 0xCCCCCCCCu);  // its offset is not written
  EXPECT_EQ(follower_joint(3), joint(130));
  // Offsets: the joint's translation minus point 148.
  for (const u32 k : {0u, 2u, 3u}) {
    const u32 e = kGround + 0xD8 + 16 * k;
    EXPECT_EQ(single(e), 1500.0f + f32(127 + k) - 1000.0f) << k;
    EXPECT_EQ(single(e + 4), 80.0f) << k;
    EXPECT_EQ(single(e + 8), 2.0f + f32(127 + k)) << k;
  }
  // Three subtractions, not four, because entry 1 has no joint. lbVector_Sub works in place, so
  // each entry has to hold its joint's translation before the call.
  const auto subs = f.calls_to(lbVector_Sub);
  ASSERT_EQ(subs.size(), 3u);
  EXPECT_EQ(subs[0].arg(3), kGround + 0xD8);
  EXPECT_EQ(subs[0].arg(4), point.sp + 16);
  // Stage position 4's translation kept, then the callback queued.
  EXPECT_EQ(single(kGround + 0xCC), 11.0f);
  EXPECT_EQ(single(kGround + 0xD0), 12.0f);
  EXPECT_EQ(single(kGround + 0xD4), 13.0f);
  const auto queued = f.calls_to(Ground_801C10B8).at(0);
  EXPECT_EQ(queued.arg(3), kGObj);
  // The same address as kQueued in the fixture's names.
  EXPECT_EQ(queued.arg(4), 0x8020BC34u);
  EXPECT_EQ(f.calls().back().target, Ground_801C10B8);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

// With no point 148 there is nothing to measure offsets from: the look-ups of 127 to 130 are
// skipped and the joint words are zeroed, yet stage position 4 is still fetched.
TEST_F(TremlowController, OnInitWithoutPoint148ClearsTheFourJointWords) {
  point_answer = 0;
  for (u32 k = 0; k < 4; ++k) f.set_u32(kGround + 0xD8 + 16 * k + 12, 0xEEEEEEEE);
  const auto log = call_logged(kControllerInit, {kGObj});
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(follower_joint(k), 0u) << k;
  std::vector<std::string> joint_words;
  // A store's text begins with its address in eight hex digits. Keeping just the four joint words
  // proves that each is written once and in ascending order, which the final memory alone could
  // not show.
  for (const auto& s : testing::store_texts(log))
    for (const char* a : {"806100E4", "806100F4", "80610104", "80610114"})
      if (s.rfind(a, 0) == 0) joint_words.push_back(s.substr(0, 8));
  EXPECT_EQ(joint_words, (std::vector<std::string>{"806100E4", "806100F4", "80610104", "80610114"}));
  std::vector<u32> asked;
  for (const auto& c : f.calls_to(Ground_801C2CF4)) asked.push_back(c.arg(3));
  EXPECT_EQ(asked, (std::vector<u32>{4}));
  EXPECT_TRUE(f.calls_to(lbVector_Sub).empty());
}

// The plain assert stub returns, which would let the on-init run on with a null joint. This one
// lets the first assert, at 452, return and throws at the second, at 979, so both are recorded
// before the run ends.
TEST_F(TremlowController, OnInitAssertsAMissingStagePositionFour) {
  missing_positions = {4};
  struct Stop {};
  f.stub(kAssert, [](rt::Cpu& c) {
    if (c.regs.gpr[4] == 979) throw Stop{};
  });
  EXPECT_THROW(call(kControllerInit, {kGObj}), Stop);
  const auto a = f.calls_to(kAssert);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(std::vector<u32>(a[0].r.begin(), a[0].r.begin() + 3), (std::vector<u32>{kUnitFile, 452, 0x803E61F4}));
  EXPECT_EQ(std::vector<u32>(a[1].r.begin(), a[1].r.begin() + 3), (std::vector<u32>{kJointFile, 979, kJointNull}));
}

struct TremlowControllerFrame : TremlowController {
  TremlowControllerFrame() {
    // Followers 0 to 3 with offsets; joints 127 to 130.
    for (u32 k = 0; k < 4; ++k) {
      const u32 e = kGround + 0xD8 + 16 * k;
      // From 2^24 upwards neighbouring singles are 2 apart, so adding 1 to this offset is lost to
      // rounding.
      f.set_f32(e, k == 1 ? 2.5f : 16777216.0f);  // beside an x of 1.0 the sum shows single rounding
      f.set_f32(e + 4, -0.5f * f32(k + 1));
      f.set_f32(e + 8, 99.0f);
      f.set_u32(e + 12, joint(127 + k));
      // A zero flag word makes the joint count as clean, so moving it has to call
      // TUL_JObjSetMtxDirtySub.
      f.set_u32(joint(127 + k) + 0x14, 0);
    }
    pos[0] = 1.0f;
    pos[1] = 40.25f;
    pos[2] = -3.0f;
  }
};

// Without a fighter the process makes these three calls and nothing more. The planted 0xABCD shows
// that the section is not published either.
TEST_F(TremlowControllerFrame, NoFighterOnlyZoomsAndSteps) {
  fighter = 0;
  f.set_u16(kSection, 0xABCD);
  call(kController, {kGObj});
  std::vector<u32> targets;
  for (const auto& c : f.calls()) targets.push_back(c.target);
  EXPECT_EQ(targets, (std::vector<u32>{Ground_GetP1Fighter, Ground_801C3D44, lb_800115F4}));
  const auto zoom = f.calls_to(Ground_801C3D44).at(0);
  EXPECT_EQ(zoom.arg(3), 0u);
  EXPECT_EQ(zoom.farg(1), 30.0);
  EXPECT_EQ(zoom.farg(2), 4000.0);
  EXPECT_EQ(half(kSection), 0xABCDu);
}

// Entries 0 and 1 are the ones that move: entry 2 loses its joint here, and entry 3's joint
// carries a marker that must survive. With the fighter at (1, 40.25), entry 1's offset of (2.5,
// -1) gives (3.5, 39.25).
TEST_F(TremlowControllerFrame, FollowersMoveWithTheFighter) {
  f.set_u32(joint(128) + 0x14, 0x00000040);  // already dirty
  f.set_u32(joint(130) + 0x38, 0x12345678);
  f.set_u32(kGround + 0xD8 + 16 * 2 + 12, 0);  // entry 2 without a joint
  const auto log = call_logged(kController, {kGObj});
  // Single sums, offset first: 16777216 + 1 stays 16777216.
  EXPECT_EQ(single(joint(127) + 0x38), 16777216.0f);
  EXPECT_EQ(single(joint(127) + 0x3C), 39.75f);
  EXPECT_EQ(single(joint(128) + 0x38), 3.5f);
  EXPECT_EQ(single(joint(128) + 0x3C), 39.25f);
  EXPECT_EQ(single(joint(127) + 0x40), 7.0f + 127);  // z untouched
  EXPECT_EQ(word(joint(130) + 0x38), 0x12345678u);  // entry 3 never moves
  std::vector<u32> dirty;
  for (const auto& c : f.calls_to(TUL_JObjSetMtxDirtySub)) dirty.push_back(c.arg(3));
  // Joint 127 appears twice because the x and y setters each test the flags, and the stub never
  // sets the dirty bit. Joint 128 already has bit 0x40, so it is not marked at all.
  EXPECT_EQ(dirty, (std::vector<u32>{joint(127), joint(127)}));
  // x before y, joint by joint.
  std::vector<std::string> joint_stores;
  for (const auto& s : testing::store_texts(log))
    if (s.rfind("8069", 0) == 0 || s.rfind("8062", 0) == 0) joint_stores.push_back(s.substr(0, 8));
  EXPECT_EQ(joint_stores, (std::vector<std::string>{"80627F38", "80627F3C", "80628038", "8062803C"}));
  // The camera: clamped to the fighter, then the follow call.
  const auto offset = f.calls_to(Ground_801C38BC).at(0);
  EXPECT_EQ(offset.farg(1), 1.0);
  EXPECT_EQ(offset.farg(2), 40.25);
  EXPECT_EQ(f.calls_to(Camera_80030AE0).at(0).arg(3), 1u);
  const auto get = f.calls_to(ftLib_GetPos).at(0);
  EXPECT_EQ(get.arg(3), kFighter);
  // The fighter's position takes the twelve bytes from sp + 16, which end where the stage point's
  // buffer begins, at sp + 28.
  EXPECT_EQ(get.arg(4), get.sp + 16);
  EXPECT_EQ(f.calls_to(ftLib_IsInHitstun).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls().back().target, lb_800115F4);
}

// The fighter's x of 1.0 is beyond the point's 0.5, so the count goes from 1 to 2 although camera
// and followers stand still. The absent Ground_801C0498 call shows that the stage scale is not
// even asked for.
TEST_F(TremlowControllerFrame, HitstunHoldsCameraAndFollowersButCountsSections) {
  hitstun = 0x80000000;  // any nonzero answer is hit-stun
  point_x = 0.5f;
  f.set_u16(kGround + 0xC8, 1);
  f.set_u32(joint(127) + 0x38, 0x12345678);
  call(kController, {kGObj});
  EXPECT_TRUE(f.calls_to(Ground_801C38BC).empty());
  EXPECT_TRUE(f.calls_to(Camera_80030AE0).empty());
  EXPECT_TRUE(f.calls_to(Ground_801C0498).empty());
  EXPECT_EQ(word(joint(127) + 0x38), 0x12345678u);
  EXPECT_EQ(f.calls_to(Ground_801C2D24).at(0).arg(3), 6u);
  EXPECT_EQ(f.calls_to(Ground_801C2D24).at(0).arg(4), f.calls_to(Ground_801C2D24).at(0).sp + 28);
  EXPECT_EQ(half(kGround + 0xC8), 2u);
  EXPECT_EQ(half(kSection), 2u);
}

// While the signed count is below 3, the process asks for stage point count + 5 and steps the
// count if the point exists and the fighter's x is strictly greater. At count 0 with point 5 at
// 0.5, the x of 1.0 gives 1. The halfword 0xFFFF is -1, so it asks for point 4 and becomes 0.
TEST_F(TremlowControllerFrame, SectionCount) {
  struct Case {
    std::string what;
    u16 section;
    f32 point_x;
    u32 answer;
    u16 want;
    u32 asked;  // the point asked for, 0: none
  };
  const std::vector<Case> cases = {
      {"right of the end point", 0, 0.5f, 1, 1, 5},
      {"exactly at it", 0, 1.0f, 1, 0, 5},
      {"left of it", 2, 1.5f, 1, 2, 7},
      {"point missing", 2, 0.5f, 0, 2, 7},
      {"NaN point", 1, kNaN, 1, 1, 6},
      {"third section ends", 2, -100.0f, 1, 3, 7},
      {"all passed", 3, -100.0f, 1, 3, 0},
      {"negative count", 0xFFFF, 0.5f, 1, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The call log would otherwise grow from case to case and spoil the count of points asked for.
    f.clear_calls();
    point_x = c.point_x;
    point_answer = c.answer;
    f.set_u16(kGround + 0xC8, c.section);
    // A marker no case expects, so the section must be published on every frame with a fighter,
    // even when the count stays the same.
    f.set_u16(kSection, 0xEEEE);
    call(kController, {kGObj});
    EXPECT_EQ(half(kGround + 0xC8), c.want);
    EXPECT_EQ(half(kSection), c.want);
    const auto points = f.calls_to(Ground_801C2D24);
    // At most one point per frame: every point but 148 has the same x here, so a loop over the
    // sections would run on to the last one.
    ASSERT_EQ(points.size(), c.asked == 0 ? 0u : 1u);
    if (c.asked != 0) {
      EXPECT_EQ(points[0].arg(3), c.asked);
      EXPECT_EQ(points[0].arg(4), points[0].sp + 28);
    }
  }
}

}  // namespace
}  // namespace stage_tremlow_route_controller_test
}  // namespace korv::game::stage_tremlow_route_controller_test
