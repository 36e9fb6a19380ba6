// Starting animations outside the whole-body start: a motion's animation
// onto the blend skeleton alone, and the current animation again on the
// sub-tree below one part (with and without a running blend), each with its
// calls in order, their arguments and return addresses, and no stores into
// the fighter.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub25a_stores.h"

namespace korv::game::sub25d_anim_restart_test {
namespace {

constexpr u32 kMotionOnBlend = 0x8006EDD0;
constexpr u32 kSubTreeAgain = 0x8006EED4;
constexpr u32 kRemoveAllWrap = 0x80070758;
constexpr u32 kReqAllWrap = 0x80070710;
constexpr u32 kRestSkeleton = 0x8006FA58;
constexpr u32 kRestBlend = 0x8006FB88;
constexpr u32 kFindDesc = 0x8006F994;
constexpr u32 kSubTreeTracks = 0x8006F954;
constexpr u32 kBindSubTree = 0x80070A10;
constexpr u32 kAnimateSubTree = 0x8006E7B8;
constexpr u32 kMotionTree = 0x80085E50;
constexpr u32 kMotionEntry = 0x80085FD4;
constexpr u32 kForeachAnim = 0x80364C08;
// This setter and kAObjSetFlags get no stub: the restarts only hand their addresses on in r6 to
// kForeachAnim, which is itself a stub here.
constexpr u32 kAObjSetRate = 0x8036530C;
constexpr u32 kAObjSetFlags = 0x8036401C;
constexpr u32 kJObjAnimAll = 0x80370928;

constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kBlendRoot = 0x80640100;
constexpr u32 kModelRoot = 0x80642000;
constexpr u32 kFirstChild = 0x80642040;
constexpr u32 kAnimTree = 0x80643000;
constexpr u32 kEntry = 0x80644000;
constexpr u32 kFoundDesc = 0x80645000;
constexpr u32 kPassedDesc = 0x80646000;
constexpr u32 kMotion = 0x2D;
constexpr u32 kPart = 3;

// Part 3 has 0x80650300 here and 0x80660300 in blend_joint, so a joint taken from the wrong
// skeleton or part shows in the argument.
u32 joint(u32 p) { return 0x80650000 + 0x100 * p; }
u32 blend_joint(u32 p) { return 0x80660000 + 0x100 * p; }

struct AnimRestart : ::testing::Test {
  AnimRestart() {
    f.register_unit("vantor/ft/ftanim");
    f.set_u32(kFighter + 0x8AC, kBlendRoot);
    f.set_u32(kFighter + 0x108, kModelRoot);
    f.set_u32(kModelRoot + 0x8, kFirstChild);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kFighter + 0x14, kMotion);
    // An entry is 16 bytes, with the skeleton's joint in word 0 and the blend skeleton's in word
    // 1; part 3 has them at kParts +0x30 and +0x34.
    for (u32 p = 0; p < 6; ++p) {
      f.set_u32(kParts + 16 * p, joint(p));
      f.set_u32(kParts + 16 * p + 4, blend_joint(p));
    }
    for (const u32 t : {kRemoveAllWrap, kReqAllWrap, kRestSkeleton, kRestBlend, kSubTreeTracks, kBindSubTree,
                        kAnimateSubTree, kForeachAnim, kJObjAnimAll})
      f.stub(t);
    // The three look-ups answer with different addresses, so a later argument shows which answer
    // it came from: kAnimTree must reach kBindSubTree, and kFoundDesc the rest calls.
    f.stub(kMotionTree, [](rt::Cpu& c) { c.regs.gpr[3] = kAnimTree; });
    f.stub(kMotionEntry, [](rt::Cpu& c) { c.regs.gpr[3] = kEntry; });
    f.stub(kFindDesc, [](rt::Cpu& c) { c.regs.gpr[3] = kFoundDesc; });
    // The position in this list fixes the return address expected later: entry n, counted from 0,
    // returns to the function's start plus 4n + 4. kMotionEntry is entry 5 and returns to +24.
    // Adding or moving an entry shifts the offsets of those after it.
    engine_smoke::plant_bl_calls(
        f, kMotionOnBlend,
        {kRemoveAllWrap, kRestBlend, kMotionTree, kBindSubTree, kReqAllWrap, kMotionEntry, kForeachAnim, kForeachAnim});
    // The blend branch first, then the branch without a blend, then the
    // sub-tree step both end in.
    engine_smoke::plant_bl_calls(f, kSubTreeAgain,
                              {kFindDesc, kRestBlend, kSubTreeTracks, kReqAllWrap, kReqAllWrap, kForeachAnim,
                               kForeachAnim, kForeachAnim, kForeachAnim, kJObjAnimAll, kFindDesc, kRestSkeleton,
                               kSubTreeTracks, kReqAllWrap, kMotionEntry, kForeachAnim, kForeachAnim, kAnimateSubTree});
  }
  // Its call log keeps growing while a test runs, so tests with several cases note its length
  // first and compare only what came after.
  testing::PortFixture f;
};

// What one call of a stand-in must have been given.
struct Expect {
  u32 target;
  std::vector<u32> r;  // r3, r4, ... as far as they matter
  // Measured from the start of the calling function. It names the call site, so two calls with
  // equal arguments from different sites are still told apart.
  u32 lr_offset;
  f64 f1 = 0;
  // Without this, f1 is not compared at all, and the 0 in f1 is no expectation.
  bool check_f1 = false;
};

void expect_calls(const std::vector<testing::StubCall>& got, u32 fn, const std::vector<Expect>& want) {
  // A different count ends the comparison here, before want's indices are used on got.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& c = got[i];
    EXPECT_EQ(c.target, want[i].target);
    for (std::size_t n = 0; n < want[i].r.size(); ++n) EXPECT_EQ(c.arg(u32(3 + n)), want[i].r[n]) << "r" << 3 + n;
    EXPECT_EQ(c.lr, fn + want[i].lr_offset);
    if (want[i].check_f1) {
      // A NaN is unequal even to itself, so EXPECT_EQ would fail on a correct one. This accepts
      // any payload; a test that cares about the bits must compare them itself.
      if (std::isnan(want[i].f1)) {
        EXPECT_TRUE(std::isnan(c.farg(1)));
      } else {
        EXPECT_EQ(c.farg(1), want[i].f1);
      }
    }
    // The same callee takes either setter, and only the rate travels in a floating-point register.
    // The call must therefore announce float arguments with kAObjSetRate and must not with
    // kAObjSetFlags.
    if (c.target == kForeachAnim) {
      EXPECT_EQ(c.float_args(), c.arg(6) == kAObjSetRate);
    }
  }
}

Expect set_loop(u32 joint, u32 lr) { return {kForeachAnim, {joint, 6, 0xFB7F, kAObjSetFlags, 3, 0x20000000}, lr}; }
// The rate is compared as a double, so a restart that rounded 1.3 to single would fail.
Expect set_rate(u32 joint, u32 lr, f64 r) { return {kForeachAnim, {joint, 6, 0xFB7F, kAObjSetRate, 1}, lr, r, true}; }

TEST_F(AnimRestart, MotionOntoTheBlendSkeletonOnly) {
  struct Case {
    const char* name;
    u8 entry_flags;
    f64 start, rate;
  };
  // 0xBF is every bit except 0x40, so a restart that tested any other bit of the entry's byte
  // would loop in the second case.
  for (const Case& k : {Case{"looping", 0x40, 1.1, 1.3}, Case{"not looping", 0xBF, 7.0, -0.5}}) {
    SCOPED_TRACE(k.name);
    f.set_u8(kEntry + 0x10, k.entry_flags);
    // The top byte lands at +0x594 and sets the bit that makes the sub-tree restart loop during a
    // blend. In the second case it disagrees with the entry.
    f.set_u32(kFighter + 0x594, 0x40000000);  // the packed word is not what decides here
    f.set_f32(kFighter + 0x8A4, 5.0f);
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = kMotion;
    f.cpu().regs.fpr[1].ps0 = k.start;
    f.cpu().regs.fpr[2].ps0 = k.rate;
    const auto stores = sub25a::stores_outside_stack(f.call(kMotionOnBlend));
    EXPECT_TRUE(stores.empty());
    // The start frame must arrive rounded to single: 1.1 becomes about 1.10000002. The 7.0 of the
    // other case is exact in both widths and cannot show a missing rounding.
    std::vector<Expect> want = {{kRemoveAllWrap, {kBlendRoot}, 4},
                                {kRestBlend, {kFighter, 1, kFirstChild}, 8},
                                {kMotionTree, {kFighter, kMotion}, 12},
                                {kBindSubTree, {kFighter, 0, kAnimTree}, 16},
                                {kReqAllWrap, {kBlendRoot}, 20, f64(f32(k.start)), true},
                                {kMotionEntry, {kFighter, kMotion}, 24}};
    // A skipped loop call leaves its site unused, so the rate call returns to +32 in both cases.
    if (k.entry_flags & 0x40) want.push_back(set_loop(kBlendRoot, 28));
    want.push_back(set_rate(kBlendRoot, 32, k.rate));
    const std::vector<testing::StubCall> got(f.calls().begin() + before, f.calls().end());
    expect_calls(got, kMotionOnBlend, want);
  }
}

TEST_F(AnimRestart, MotionOntoTheBlendSkeletonReadsItsRootOnceAndPassesAMissingTreeOn) {
  // The first call moves the root word: every later call keeps the root read first.
  f.stub(kRemoveAllWrap, [](rt::Cpu& c) { rt::write32(c, kFighter + 0x8AC, 0x80649000); });
  // With no tree the bind call still happens and gets 0 in r5; the restart must not stop early.
  f.stub(kMotionTree, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u8(kEntry + 0x10, 0);
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 0;
  // A NaN start frame whose payload a single cannot hold goes on unchanged.
  const f64 nan = std::bit_cast<f64>(u64(0x7FF8000000000001));
  f.cpu().regs.fpr[1].ps0 = nan;
  f.cpu().regs.fpr[2].ps0 = 2.0;
  f.call(kMotionOnBlend);
  expect_calls(f.calls(), kMotionOnBlend,
               {{kRemoveAllWrap, {kBlendRoot}, 4},
                {kRestBlend, {kFighter, 1, kFirstChild}, 8},
                {kMotionTree, {kFighter, 0}, 12},
                {kBindSubTree, {kFighter, 0, 0}, 16},
                {kReqAllWrap, {kBlendRoot}, 20, nan, true},
                {kMotionEntry, {kFighter, 0}, 24},
                set_rate(kBlendRoot, 32, 2.0)});
  // Entry 4 is the request call. Narrowing to single drops the low 29 bits of the fraction, which
  // would turn this NaN into 0x7FF8000000000000, and the check in expect_calls would not notice.
  EXPECT_EQ(std::bit_cast<u64>(f.calls()[4].farg(1)), std::bit_cast<u64>(nan));
}

TEST_F(AnimRestart, SubTreeAgainWithAndWithoutABlend) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  // The last two fields are the expected outcome. The branch follows a floating-point comparison
  // with zero: NaN is unequal to it and counts as a blend, while minus zero is equal and does not,
  // though its bits are not all zero.
  struct Case {
    const char* name;
    f32 blend;
    u8 packed_flags, entry_flags;
    bool blend_branch, loop;
  };
  const Case cases[] = {
      // With a blend the packed word decides the loop; without one the motion entry of F +0x14.
      {"blend, packed word loops", 3.0f, 0x40, 0x00, true, true},
      {"blend, entry loops only", 3.0f, 0x00, 0x40, true, false},
      {"NaN blend counts as one", kNaN, 0x40, 0x00, true, true},
      {"no blend, entry loops", 0.0f, 0x00, 0x40, false, true},
      {"no blend, packed word loops only", -0.0f, 0x40, 0x00, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.set_f32(kFighter + 0x8A4, k.blend);
    f.set_u8(kFighter + 0x594, k.packed_flags);
    f.set_u8(kEntry + 0x10, k.entry_flags);
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = kPart;
    f.cpu().regs.gpr[5] = kPassedDesc;
    f.cpu().regs.fpr[1].ps0 = 1.1;  // start frame: rounded to single
    f.cpu().regs.fpr[2].ps0 = 1.3;  // rate: handed on as received
    const auto stores = sub25a::stores_outside_stack(f.call(kSubTreeAgain));
    EXPECT_TRUE(stores.empty());
    const u32 j0 = joint(kPart), j1 = blend_joint(kPart);
    // As a double, 1.1f differs from the 1.1 passed in, so an unrounded start frame fails.
    const f64 x = f64(1.1f);
    std::vector<Expect> want;
    // With a blend both joints are restarted, the blend skeleton's before the skeleton's at each
    // step, and the tracks call gets 1 in r5. Only the blend joint is then animated by
    // kJObjAnimAll.
    if (k.blend_branch) {
      want = {{kFindDesc, {kFighter, j0, kModelRoot}, 4},
              {kRestBlend, {kFighter, kPart, kFoundDesc}, 8},
              {kSubTreeTracks, {kFighter, kPart, 1, kPassedDesc}, 12},
              {kReqAllWrap, {j1}, 16, x, true},
              {kReqAllWrap, {j0}, 20, x, true}};
      if (k.loop) {
        want.push_back(set_loop(j1, 24));
        want.push_back(set_loop(j0, 28));
      }
      want.push_back(set_rate(j1, 32, 1.3));
      want.push_back(set_rate(j0, 36, 1.3));
      want.push_back({kJObjAnimAll, {j1}, 40});
    } else {
      // This branch's sites follow the ten of the blend branch, so its first return is at +44. It
      // touches only the skeleton's joint. The motion index for the entry look-up comes from the
      // fighter's +0x14, since r4 carries the part.
      want = {{kFindDesc, {kFighter, j0, kModelRoot}, 44},
              {kRestSkeleton, {kFighter, kPart, kFoundDesc}, 48},
              {kSubTreeTracks, {kFighter, kPart, 0, kPassedDesc}, 52},
              {kReqAllWrap, {j0}, 56, x, true},
              {kMotionEntry, {kFighter, kMotion}, 60}};
      if (k.loop) want.push_back(set_loop(j0, 64));
      want.push_back(set_rate(j0, 68, 1.3));
    }
    // Both branches meet at this last site, the eighteenth planted, hence 72 whichever way the
    // restart went.
    want.push_back({kAnimateSubTree, {kFighter, kPart}, 72});
    const std::vector<testing::StubCall> got(f.calls().begin() + before, f.calls().end());
    expect_calls(got, kSubTreeAgain, want);
  }
}

}  // namespace
}  // namespace korv::game::sub25d_anim_restart_test
