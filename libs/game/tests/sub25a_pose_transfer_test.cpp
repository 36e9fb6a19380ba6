// Poses between the descriptor tree, the skeleton and the blend skeleton:
// the rest-pose copies walk descriptors and part indices in step (part
// groups consume no descriptor, the anchor part takes its scale elsewhere),
// the part lookup, the hand-over by copy or interpolation, and the blend
// skeleton's creation.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub25a_stores.h"

namespace korv::game::sub25a_pose_transfer_test {
namespace {

constexpr u32 kPartLookup = 0x8006F994;
constexpr u32 kRestSkeleton = 0x8006FA58;
constexpr u32 kRestBlend = 0x8006FB88;
constexpr u32 kBuildBlend = 0x8006FE48;
constexpr u32 kInterpolate = 0x8006FE9C;
constexpr u32 kCopyOver = 0x8006FF74;
constexpr u32 kWalkJoint = 0x8006DE00;
constexpr u32 kPartGroup = 0x8007506C;
constexpr u32 kRotScaleTrans = 0x8000B4FC;
constexpr u32 kRotTrans = 0x8000B5DC;
constexpr u32 kScaleTrans = 0x8000B6A4;
constexpr u32 kTrans = 0x8000B760;
constexpr u32 kAnchorScale = 0x8007F6A4;
constexpr u32 kClearFlags = 0x80371F00;
constexpr u32 kCopySrt = 0x8000C7BC;
constexpr u32 kBlendJoints = 0x8000C490;
constexpr u32 kLoadTree = 0x8007482C;
constexpr u32 kEnterJoints = 0x8007462C;
// Start of the chain that leads to the part count: the table, the record for the fighter's kind,
// then the count at +0x8 of that record.
constexpr u32 kPartsTable = 0x804D6544;

constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kKindRecords = 0x80630000;
constexpr u32 kKindData = 0x80631000;
constexpr u32 kDesc = 0x80640000;
constexpr u32 kKind = 5;

// A logged call cut down to its target and first two arguments, enough to tell which joint was
// paired with which descriptor.
struct Call {
  u32 target, r3, r4;
  bool operator==(const Call&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << std::hex << "{" << c.target << ", " << c.r3 << ", " << c.r4 << "}";
}

// Builds a fighter, its kind record and a tree of three descriptors. The joint operations are
// stubbed, so a test reads the pose work from the log. Parts, groups and the anchor are left for
// each test to set.
struct PoseTransfer : ::testing::Test {
  PoseTransfer() {
    f.register_unit("vantor/ft/ftanim");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, kKind);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x8, kKindData + 0x100);
    f.set_u32(kPartsTable, kKindRecords);
    f.set_u32(kKindRecords + 4 * kKind, kKindRecords + 0x100);
    for (const u32 t : {kRotScaleTrans, kRotTrans, kScaleTrans, kTrans, kAnchorScale, kClearFlags, kCopySrt,
                        kBlendJoints, kEnterJoints})
      f.stub(t);
    // Answers 1 if the index in r4 is listed in grouped. The list is read at each call, so tests
    // may fill it after the stub has been made.
    f.stub(kPartGroup, [this](rt::Cpu& c) {
      c.regs.gpr[3] = 0;
      for (const u32 g : grouped) c.regs.gpr[3] |= u32(c.regs.gpr[4] == g);
    });
    // Descriptor tree: D0 with children D1 and D2 (child +0x8, sibling +0xC).
    f.set_u32(desc(0) + 0x8, desc(1));
    f.set_u32(desc(1) + 0xC, desc(2));
  }
  static u32 desc(u32 i) { return kDesc + 0x40 * i; }
  static u32 joint(u32 i) { return 0x80650000 + 0x100 * i; }
  static u32 blend_joint(u32 i) { return 0x80660000 + 0x100 * i; }
  // A part record is 16 bytes: the skeleton joint, the blend joint and a flag byte at +0x8.
  void set_part(u32 i, u8 flags) {
    f.set_u32(kParts + 16 * i, joint(i));
    f.set_u32(kParts + 16 * i + 4, blend_joint(i));
    f.set_u8(kParts + 16 * i + 8, flags);
  }
  // The anchor index is a byte at +0x10 of the block that the kind data points to. It stays zero
  // unless set.
  void set_anchor(u8 index) { f.set_u8(kKindData + 0x110, index); }
  void set_part_count(u32 n) { f.set_u32(kKindRecords + 0x108, n); }
  // Calls other than the part-group queries.
  std::vector<Call> calls_made(u32 from = 0) const {
    std::vector<Call> out;
    // Takes a start index because the log runs on through a test. Dropping the group queries
    // leaves the calls that act on joints.
    for (u32 i = from; i < f.calls().size(); ++i)
      if (f.calls()[i].target != kPartGroup)
        out.push_back({f.calls()[i].target, f.calls()[i].arg(3), f.calls()[i].arg(4)});
    return out;
  }
  testing::PortFixture f;
  std::vector<u32> grouped;
};

// Two things choose the operation for a part: flag 0x80 drops the rotation, and being the anchor
// drops the scale, which is then set by a call of its own. That gives the four transfers for
// rotation, scale and translation. On the blend skeleton, parts with 0x80 also have a joint flag
// cleared after the transfer.
TEST_F(PoseTransfer, RestPoseWalksDescriptorsAndPartsInStep) {
  engine_smoke::plant_bl_calls(f, kRestSkeleton,
                            {kPartGroup, kTrans, kRotTrans, kAnchorScale, kScaleTrans, kRotScaleTrans, kWalkJoint});
  engine_smoke::plant_bl_calls(
      f, kRestBlend,
      {kPartGroup, kTrans, kClearFlags, kRotTrans, kAnchorScale, kScaleTrans, kClearFlags, kRotScaleTrans, kWalkJoint});
  // Because part 2 takes no descriptor, D1 goes to part 3 and D2 to part 4. If it took one, each
  // later part would get the pose of its neighbour.
  grouped = {2};  // part 2 is a part-group part: no descriptor for it
  set_part(1, 0x00);
  set_part(3, 0x80);
  set_part(4, 0x84);  // the anchor: 0x80 gives translation only
  set_part(5, 0x04);  // beyond the tree's three descriptors
  set_anchor(4);
  struct Case {
    const char* name;
    u32 fn;
    u32 first;
    std::vector<Call> expected;
  };
  const std::vector<Case> cases = {
      {"skeleton",
       kRestSkeleton,
       1,
       {{kRotScaleTrans, joint(1), desc(0)},
        {kScaleTrans, joint(3), desc(1)},
        {kTrans, joint(4), desc(2)},
        {kAnchorScale, kFighter, joint(4)}}},
      {"blend skeleton",
       kRestBlend,
       1,
       {{kRotScaleTrans, blend_joint(1), desc(0)},
        {kScaleTrans, blend_joint(3), desc(1)},
        {kClearFlags, blend_joint(3), 0x20000},
        {kTrans, blend_joint(4), desc(2)},
        {kClearFlags, blend_joint(4), 0x20000},
        {kAnchorScale, kFighter, blend_joint(4)}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = k.first;
    f.cpu().regs.gpr[5] = desc(0);
    const auto log = f.call(k.fn);
    EXPECT_EQ(calls_made(before), k.expected);
    // Cursor and depth live in the frame (40 bytes) at r1+16 and r1+20.
    const auto stores = testing::store_texts(log);
    // The cursor starts at the root descriptor and the depth at zero. Both are looked for in
    // memory because the tree walk is handed their addresses and moves them on.
    EXPECT_NE(std::find(stores.begin(), stores.end(), "816FFFE8: 80640000"), stores.end());
    EXPECT_NE(std::find(stores.begin(), stores.end(), "816FFFEC: 00000000"), stores.end());
    // Part-group queries: (kind, index) for indices 1, 2, 3, 4.
    std::vector<u32> asked;
    for (u32 i = before; i < f.calls().size(); ++i)
      if (f.calls()[i].target == kPartGroup) {
        EXPECT_EQ(f.calls()[i].arg(3), kKind);
        asked.push_back(f.calls()[i].arg(4));
      }
    // The walk ends with the third descriptor, so part 5 is not even asked about, although it has
    // a joint.
    EXPECT_EQ(asked, (std::vector<u32>{1, 2, 3, 4}));
  }
}

// The sites are planted one word apart, so a call returns to the function's address plus four
// times its place in the list. This ties each call to its own site and not just to its target.
TEST_F(PoseTransfer, RestPoseReturnAddressesFollowTheSites) {
  engine_smoke::plant_bl_calls(f, kRestSkeleton,
                            {kPartGroup, kTrans, kRotTrans, kAnchorScale, kScaleTrans, kRotScaleTrans, kWalkJoint});
  set_part(0, 0x00);  // anchor, rotation and translation
  set_anchor(0);
  // A root without children ends the walk after one part, which leaves exactly three calls.
  f.set_u32(desc(0) + 0x8, 0);
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 0;
  f.cpu().regs.gpr[5] = desc(0);
  f.call(kRestSkeleton);
  ASSERT_EQ(f.calls().size(), 3u);
  EXPECT_EQ(f.calls()[0].lr, kRestSkeleton + 4);
  EXPECT_EQ(f.calls()[1].target, kRotTrans);
  // Third in the planted list, hence + 12. The site for translation alone comes second and is
  // passed over, as this part keeps its rotation.
  EXPECT_EQ(f.calls()[1].lr, kRestSkeleton + 12);
  EXPECT_EQ(f.calls()[2].target, kAnchorScale);
  EXPECT_EQ(f.calls()[2].lr, kRestSkeleton + 16);
}

TEST_F(PoseTransfer, NullRootReturnsAtOnceAndLookupKeepsTheFighterInR3) {
  for (const u32 fn : {kRestSkeleton, kRestBlend, kPartLookup}) {
    SCOPED_TRACE(fn);
    engine_smoke::plant_bl_calls(f, fn, {kPartGroup, kWalkJoint});
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = 0;
    f.cpu().regs.gpr[5] = 0;
    f.call(fn);
    if (fn == kPartLookup) {
      // With no tree to search, the lookup leaves r3 as it came in. The result is then the
      // fighter's address and not null, so a caller cannot use zero to detect this case.
      EXPECT_EQ(f.cpu().regs.gpr[3], kFighter);
    }
  }
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(PoseTransfer, LookupFindsThePartsDescriptorByEitherJoint) {
  engine_smoke::plant_bl_calls(f, kPartLookup, {kPartGroup, kWalkJoint});
  // The gap shifts the match between indices and descriptors: part 2 belongs to D1. A lookup that
  // used the part index as the descriptor's place in the tree would return D2.
  grouped = {1};
  set_part(0, 0);
  set_part(2, 0);
  set_part(3, 0);
  struct Case {
    u32 wanted, descriptor;
  };
  // Index 0 -> D0, index 1 grouped, index 2 -> D1, index 3 -> D2.
  for (const Case k : {Case{joint(0), desc(0)}, Case{blend_joint(0), desc(0)}, Case{joint(2), desc(1)},
                       Case{blend_joint(3), desc(2)}}) {
    SCOPED_TRACE(k.wanted);
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = k.wanted;
    f.cpu().regs.gpr[5] = desc(0);
    f.call(kPartLookup);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.descriptor);
  }
}

// Flag 0x40 makes a part eligible, while 0x80 or 0x04 excludes it again, so parts 3 and 4 stay
// out. The latter bit marks parts driven by an animation slot. Flag 0x08 matters to the
// interpolation alone, where it asks for a plain copy.
TEST_F(PoseTransfer, HandOverCopiesOrInterpolatesEligibleParts) {
  engine_smoke::plant_bl_calls(f, kCopyOver, {kCopySrt});
  engine_smoke::plant_bl_calls(f, kInterpolate, {kCopySrt, kBlendJoints});
  set_part_count(5);
  set_part(1, 0x40);
  set_part(2, 0x48);  // copied even when interpolating
  set_part(3, 0xC0);
  set_part(4, 0x44);
  set_part(5, 0x40);  // at the count: never reached
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 1;
  f.call(kCopyOver);
  // The source is the blend joint and the target the skeleton joint, so the pose moves from the
  // blend skeleton to the visible one.
  EXPECT_EQ(calls_made(),
            (std::vector<Call>{{kCopySrt, blend_joint(1), joint(1)}, {kCopySrt, blend_joint(2), joint(2)}}));
  for (const auto& c : f.calls()) EXPECT_EQ(c.lr, kCopyOver + 4);

  const u32 before = u32(f.calls().size());
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 1;
  // Neither weight is exact in f32, and the values expected below are the rounded ones, so the
  // narrowing before the call is seen. The two are passed on as given and need not add up to one.
  f.cpu().regs.fpr[1].ps0 = 0.1;
  f.cpu().regs.fpr[2].ps0 = 0.9;
  f.call(kInterpolate);
  EXPECT_EQ(calls_made(before),
            (std::vector<Call>{{kBlendJoints, blend_joint(1), joint(1)}, {kCopySrt, blend_joint(2), joint(2)}}));
  const auto& blend = f.calls()[before];
  // The third argument, the target, is the same joint as the second, so the skeleton is blended in
  // place.
  EXPECT_EQ(blend.arg(5), joint(1));
  EXPECT_EQ(blend.farg(1), f64(0.1f));
  EXPECT_EQ(blend.farg(2), f64(0.9f));
  // The copy is the first planted site and the blend the second, whatever order the parts use them
  // in.
  EXPECT_EQ(blend.lr, kInterpolate + 8);
  EXPECT_EQ(f.calls()[before + 1].lr, kInterpolate + 4);

  // A first index at or above the count (unsigned): nothing.
  for (const u32 first : {5u, 0xFFFFFFFFu}) {
    const u32 n = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = first;
    f.call(kCopyOver);
    // The registers are loaded again because a call is free to change r3 and r4.
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = first;
    f.call(kInterpolate);
    EXPECT_EQ(f.calls().size(), n);
  }
}

TEST_F(PoseTransfer, InterpolationPassesANaNWeightOn) {
  engine_smoke::plant_bl_calls(f, kInterpolate, {kCopySrt, kBlendJoints});
  set_part_count(1);
  set_part(0, 0x40);
  // A quiet NaN with marks in its low 29 bits. Narrowing to f32 drops exactly those bits, which is
  // why the test below asks whether the value is a NaN and does not compare its bits.
  const f64 nan = std::bit_cast<f64>(0x7FF8000012345678ull);
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 0;
  f.cpu().regs.fpr[1].ps0 = nan;
  f.cpu().regs.fpr[2].ps0 = 1e300;  // rounds to infinity
  f.call(kInterpolate);
  ASSERT_EQ(f.calls_to(kBlendJoints).size(), 1u);
  EXPECT_TRUE(std::isnan(f.calls_to(kBlendJoints)[0].farg(1)));
  EXPECT_EQ(f.calls_to(kBlendJoints)[0].farg(2), std::numeric_limits<f64>::infinity());
}

TEST_F(PoseTransfer, BuildingTheBlendSkeletonClearsTheBlendToPlusZero) {
  engine_smoke::plant_bl_calls(f, kBuildBlend, {kLoadTree, kEnterJoints});
  // Returns a recognisable root, which must turn up as the first store, at offset 0x8AC of the
  // fighter.
  f.stub(kLoadTree, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80670000; });
  f.set_u32(kFighter + 0x108, desc(0));
  // Negative zero here and a NaN in the next field are leftovers that equal or defeat a numeric
  // comparison with zero. Since stores are compared as bits, both fields must really be written
  // with plus zero.
  f.set_f32(kFighter + 0x8A4, -0.0f);
  f.set_u32(kFighter + 0x8A8, 0x7FC00000);
  f.cpu().regs.gpr[3] = kGObj;
  const auto log = f.call(kBuildBlend);
  EXPECT_EQ(sub25a::stores_outside_stack(log),
            (std::vector<std::string>{"806108AC: 80670000", "806108A4: 00000000", "806108A8: 00000000"}));
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].arg(3), desc(0));
  EXPECT_EQ(f.calls()[0].lr, kBuildBlend + 4);
  // The joints are entered through the object, whereas the tree was loaded from the descriptor
  // kept at offset 0x108 of the fighter.
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].lr, kBuildBlend + 8);
}

}  // namespace
}  // namespace korv::game::sub25a_pose_transfer_test
