// The Hestor tether's joint orientation on the port fixture: one joint's
// matrix from a position and a direction (the up reference around the
// poles, the basis and the order it is copied in, the scale, the flags, the
// dirty marking, the missing joint's assertion), the walks that orient the
// joint of every deployed segment along its neighbours (the anchor point
// for a missing or undeployed previous segment, the leading segment's own
// position or the owner's facing at the end), and the leading joint put at
// the anchor point.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/records/tether_segment.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_hestor_tether_joints_test {
namespace item_hestor_tether_joints_test {
namespace {

namespace seg = tether_segment;
using testing::kStackTop;

constexpr u32 kItem = 0x80610000, kFighterGObj = 0x80500000, kFighter = 0x80510000;
constexpr u32 kJoint = 0x80800000, kPos = 0x80810000, kDir = 0x80820000, kAnchor = 0x80830000;
constexpr u32 kSegs = 0x80700000, kSegGObjs = 0x80710000, kSegJoints = 0x80720000, kAnchorJoint = 0x80730000;

constexpr u32 kOrient = 0x802A6DC8, kOrientScaled = 0x802A6F80, kOrientChain = 0x802A7168;
constexpr u32 kOrientChainFacing = 0x802A7384, kLeadJoint = 0x802A6944;
constexpr u32 kNormalize = 0x8000D2EC, kCross = 0x80342E58, kIdentity = 0x803421A4, kConcat = 0x80342204;
constexpr u32 kCopy = 0x803421D0, kDirtySub = 0x803732E8, kAssert = 0x80388220, kSetupMtx = 0x80373078;
constexpr u32 kPayoutDistance = 0x804D6D48;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Thrown by the assertion's stub to leave the guest call at that point, since code after a failed
// assertion is not meant to run.
struct Stopped {};

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u32 seg_at(u32 i) { return kSegs + 0x200 * i; }
u32 seg_joint(u32 i) { return kSegJoints + 0x100 * i; }

// Replaces the functions the orientation calls with stubs that give scripted, recognisable
// results, so a test can tell from the matrix which result went where. The stubs count earlier
// calls to know their place in an orientation: three normalisations and two cross products. That
// holds only if the recorded calls are cleared before each orientation, as orient does.
struct Joints : ::testing::Test {
  testing::PortFixture f;
  f32 z[3] = {0.0f, 0.0f, 1.0f};     // what normalising the direction gives
  std::vector<std::vector<u32>> up;  // the up reference as the first cross product found it
  std::vector<u32> scale_at_concat;

  Joints() {
    f.register_unit("vantor/it/kinds/ithestortethrin");
    f.stub(kNormalize, [this](rt::Cpu& c) {
      // The first normalisation of each orientation is the direction's.
      if (f.calls_to(kNormalize).size() % 3 == 1)
        for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, bits(z[i]));
      // A length no vector can have, so a result that depended on it would stand out against the
      // expected matrices.
      c.regs.fpr[1] = {-5.0, -5.0};
    });
    f.stub(kCross, [this](rt::Cpu& c) {
      // The count already includes the current call, so an odd count is the first cross product of
      // an orientation, the one that makes the side axis.
      const bool first = f.calls_to(kCross).size() % 2 == 1;
      if (first)
        up.push_back(
            {rt::read32(c, c.regs.gpr[3]), rt::read32(c, c.regs.gpr[3] + 4), rt::read32(c, c.regs.gpr[3] + 8)});
      // The side axis becomes 11, 12, 13 and the up axis 21, 22, 23, so each matrix element can be
      // traced to its source.
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits((first ? 11.0f : 21.0f) + f32(i)));
    });
    f.stub(kIdentity, [](rt::Cpu& c) {
      // Twelve different bit patterns, all not a number, in place of a real identity. An element
      // the code fails to overwrite keeps its pattern and shows which one it is.
      for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, 0x7F800001 + i);
    });
    f.stub(kConcat, [this](rt::Cpu& c) {
      const u32 s = c.regs.gpr[4];
      // Words 0, 5 and 10 are the diagonal of the second factor. They are read during the call,
      // while the factor still lies in the caller's frame.
      scale_at_concat = {rt::read32(c, s), rt::read32(c, s + 20), rt::read32(c, s + 40)};
    });
    f.stub(kAssert, [](rt::Cpu&) { throw Stopped{}; });
    // These do nothing except get recorded, so the target of the copy keeps its old contents and
    // tests look at the source matrix instead.
    for (const u32 a : {kCopy, kDirtySub, kSetupMtx}) f.stub(a);
    f.set_u32(kJoint + 0x14, 0x40);
    f.set_f32(kPos, 1.5f);
    f.set_f32(kPos + 4, -2.5f);
    f.set_f32(kPos + 8, 3.25f);
    // Sevens that the first normalisation replaces with z; finding one in a matrix would mean the
    // direction was read too early.
    for (u32 i = 0; i < 3; ++i) f.set_f32(kDir + 4 * i, 7.0f);
  }
  u32 w(u32 a) { return rt::read32(f.cpu(), a); }
  // Returns raw words so that comparisons also tell zero from minus zero and one not-a-number
  // pattern from another. It is used on the stack frame of a call that has returned, so it must
  // run before another guest call reuses that memory.
  std::vector<u32> matrix(u32 m) {
    std::vector<u32> out;
    for (u32 i = 0; i < 12; ++i) out.push_back(w(m + 4 * i));
    return out;
  }
  // The basis copied in: side, up and the direction as columns, the
  // position as translation.
  std::vector<u32> expected_matrix() {
    // Row 1, for example, is 12, 22, z[1] and the position's y, -2.5.
    std::vector<u32> m(12);
    for (u32 r = 0; r < 3; ++r) {
      m[4 * r + 0] = bits(11.0f + f32(r));
      m[4 * r + 1] = bits(21.0f + f32(r));
      m[4 * r + 2] = bits(z[r]);
      m[4 * r + 3] = w(kPos + 4 * r);
    }
    return m;
  }
  // Clears the recorded calls and up first, because the stubs derive their place in the sequence
  // from the call count. Set z before calling this, since the first normalisation reads it.
  void orient(u32 addr, u32 joint, f64 scale = 1.0) {
    f.clear_calls();
    up.clear();
    f.cpu().regs.gpr[3] = joint;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = kDir;
    f.cpu().regs.fpr[1] = {scale, scale};
    log = f.call(addr);
  }
  mem::WriteLog log;
};

TEST_F(Joints, UpReferenceAroundThePoles) {
  struct Case {
    const char* what;
    f32 y;
    f32 up[3];
  };
  // The comparisons are strict and the bound 0.9999 lies between two neighbouring singles.
  // 0.99990004 is past it and selects the x axis, negative at the upper pole and positive at the
  // lower; 0.99989998 is not past it and keeps the y axis. Not a number fails both comparisons and
  // so counts as level.
  const Case cases[] = {
      {"straight up", 1.0f, {-1.0f, 0.0f, 0.0f}},
      {"just above the bound", 0.99990004f, {-1.0f, 0.0f, 0.0f}},
      {"the single nearest the bound", 0.99989998f, {0.0f, 1.0f, 0.0f}},
      {"level", 0.0f, {0.0f, 1.0f, 0.0f}},
      {"just below minus the bound", -0.99990004f, {1.0f, 0.0f, 0.0f}},
      {"minus the single nearest the bound", -0.99989998f, {0.0f, 1.0f, 0.0f}},
      {"not a number", kNaN, {0.0f, 1.0f, 0.0f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Only y decides the reference. The vector is no longer of unit length, which does not matter
    // because the stub writes it as it stands.
    z[1] = k.y;
    orient(kOrient, kJoint);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0], (std::vector<u32>{bits(k.up[0]), bits(k.up[1]), bits(k.up[2])}));
  }
}

TEST_F(Joints, OneJointFromAPositionAndADirection) {
  z[0] = 0.6f;
  // Minus zero has its sign bit set, so the word comparison of the matrix also checks that the
  // sign survives the copy.
  z[1] = -0.0f;
  z[2] = 0.8f;
  f.set_u32(kJoint + 0x14, 0x00000041);
  orient(kOrient, kJoint);
  // The frame is 0x70 bytes. Side and up are 12 bytes each and the 48-byte matrix follows them;
  // the offsets are tied to the frame layout of the port.
  const u32 sp = kStackTop - 0x70, side = sp + 0x14, u = sp + 0x20, m = sp + 0x2C;
  std::vector<u32> targets;
  for (const auto& c : f.calls()) targets.push_back(c.target);
  EXPECT_EQ(targets,
            (std::vector<u32>{kNormalize, kCross, kCross, kNormalize, kNormalize, kIdentity, kCopy, kDirtySub}));
  const auto& calls = f.calls();
  EXPECT_EQ(calls[0].arg(3), kDir);
  // Side is the up reference crossed with the direction. The next call crosses the direction with
  // side and stores the result over the reference, giving an up axis at right angles to both.
  EXPECT_EQ((std::vector<u32>{calls[1].arg(3), calls[1].arg(4), calls[1].arg(5)}), (std::vector<u32>{u, kDir, side}));
  EXPECT_EQ((std::vector<u32>{calls[2].arg(3), calls[2].arg(4), calls[2].arg(5)}), (std::vector<u32>{kDir, side, u}));
  EXPECT_EQ(calls[3].arg(3), side);
  EXPECT_EQ(calls[4].arg(3), u);
  EXPECT_EQ(calls[5].arg(3), m);
  EXPECT_EQ(calls[6].arg(3), m);
  EXPECT_EQ(calls[6].arg(4), kJoint + 0x44);
  EXPECT_EQ(calls[7].arg(3), kJoint);
  EXPECT_EQ(matrix(m), expected_matrix());
  // 0x41 with 0x03800000 added: the flags already present are kept. The dirty call above is made
  // although 0x40 was set beforehand.
  EXPECT_EQ(w(kJoint + 0x14), 0x03800041u);
  // The matrix is filled column by column.
  std::vector<u32> order;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= m && e.addr < m + 48 && f.calls().size()) order.push_back((e.addr - m) / 4);
  // The log can also hold the identity stub's twelve stores to the same matrix, which come
  // earlier, so just the last twelve are compared. The minimum keeps the iterator in range when
  // there are fewer.
  const std::vector<u32> tail(order.end() - std::min<size_t>(order.size(), 12), order.end());
  // Words 0, 4 and 8 are the first column of a matrix with four words to a row, then come the
  // second, the third and the translation.
  EXPECT_EQ(tail, (std::vector<u32>{0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11}));
}

TEST_F(Joints, ScaledJointScalesTheAxesOnly) {
  orient(kOrientScaled, kJoint, 1.0 / 3.0);
  // Here the frame is 0xA8 bytes and holds two matrices 0x30 apart, the scale at s and the basis
  // at b.
  const u32 sp = kStackTop - 0xA8, side = sp + 0x18, u = sp + 0x24, s = sp + 0x30, b = sp + 0x60;
  std::vector<u32> targets;
  for (const auto& c : f.calls()) targets.push_back(c.target);
  EXPECT_EQ(targets, (std::vector<u32>{kNormalize, kCross, kCross, kNormalize, kNormalize, kIdentity, kIdentity,
                                       kConcat, kCopy, kDirtySub}));
  const auto& calls = f.calls();
  EXPECT_EQ((std::vector<u32>{calls[1].arg(3), calls[1].arg(4), calls[1].arg(5)}), (std::vector<u32>{u, kDir, side}));
  EXPECT_EQ(calls[5].arg(3), b);
  EXPECT_EQ(calls[6].arg(3), s);
  // With the scale as the second factor the three axis columns are multiplied and the translation
  // column is not. The result goes back over the basis.
  EXPECT_EQ((std::vector<u32>{calls[7].arg(3), calls[7].arg(4), calls[7].arg(5)}), (std::vector<u32>{b, s, b}));
  EXPECT_EQ(calls[8].arg(3), b);
  EXPECT_EQ(calls[8].arg(4), kJoint + 0x44);
  // The double 1/3 handed in f1 is rounded to single before it reaches the diagonal.
  const u32 third = ppc::stfs_bits(ppc::frsp(1.0 / 3.0));
  EXPECT_EQ(scale_at_concat, (std::vector<u32>{third, third, third}));
  // The concat stub stores nothing, so b still holds the basis as it was before scaling.
  EXPECT_EQ(matrix(b), expected_matrix());
  EXPECT_EQ(w(kJoint + 0x14), 0x03800040u);
}

TEST_F(Joints, AMissingJointStops) {
  for (const u32 addr : {kOrient, kOrientScaled}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = kDir;
    // The exception from the stub passes out through the guest call; the recorded calls remain and
    // are examined below.
    EXPECT_THROW(f.call(addr), Stopped);
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
              (std::vector<u32>{0x804D53A0, 1170, 0x804D53A8}));
  }
}

// The chain walks: each deployed segment's joint at the segment, pointing
// from the previous deployed segment (or the anchor point) to the next.
struct Walks : Joints {
  struct Seg {
    f32 pos[3];
    u8 flags;
  };
  std::vector<testing::StubCall> oriented;
  std::vector<std::vector<u32>> directions;

  Walks() {
    // Replaces the scaled orientation itself, so the walks are tested by what they hand it. The
    // direction is copied during the call because the walk uses the same stack slot for each
    // segment.
    f.stub(kOrientScaled, [this](rt::Cpu& c) {
      const u32 a = c.regs.gpr[5];
      directions.push_back({rt::read32(c, a), rt::read32(c, a + 4), rt::read32(c, a + 8)});
    });
    f.set_u32(kItem + 0x518, kFighterGObj);
    f.set_u32(kFighterGObj + 0x2C, kFighter);
    f.set_u32(kItem + 0xDD8, seg_at(0));
    f.set_f32(kAnchor, -0.5f);
    f.set_f32(kAnchor + 4, 0.75f);
    f.set_f32(kAnchor + 8, 1.0f / 3.0f);
  }
  // Links the segments both ways with zero at either end, and gives each an object whose word at
  // 0x28 is its joint. The flags repeat after five segments, so a chain of five gets each value
  // once by index.
  void chain(const std::vector<Seg>& segs) {
    const u32 n = u32(segs.size());
    for (u32 i = 0; i < n; ++i) {
      const u32 s = seg_at(i);
      f.set_u32(s + seg::to_tip, i + 1 < n ? seg_at(i + 1) : 0);
      f.set_u32(s + seg::to_base, i > 0 ? seg_at(i - 1) : 0);
      for (u32 k = 0; k < 3; ++k) f.set_f32(s + seg::position + 4 * k, segs[i].pos[k]);
      f.set_u8(s + seg::flags, segs[i].flags);
      f.set_u32(s + seg::gobj, kSegGObjs + 0x100 * i);
      f.set_u32(kSegGObjs + 0x100 * i + 0x28, seg_joint(i));
      const u32 flags[] = {0x40, 0x40, 0x02000000, 0x00800040, 0};
      f.set_u32(seg_joint(i) + 0x14, flags[i % 5]);
    }
  }
  void walk(u32 addr, f64 scale) {
    f.clear_calls();
    directions.clear();
    f.cpu().regs.gpr[3] = kItem;
    f.cpu().regs.gpr[4] = kAnchor;
    f.cpu().regs.fpr[1] = {scale, scale};
    f.call(addr);
  }
  // Subtracts with single rounding and returns the stored bits, the same steps the guest takes, so
  // the directions can be compared exactly.
  std::vector<u32> diff(const f32 (&c)[3], const f32 (&d)[3]) {
    std::vector<u32> v;
    for (u32 i = 0; i < 3; ++i) v.push_back(ppc::stfs_bits(ppc::fsubs(f64(c[i]), f64(d[i]))));
    return v;
  }
};

TEST_F(Walks, ChainOrientedFromTheFirstDeployedSegment) {
  const std::vector<Seg> segs = {{{9.0f, 9.0f, 9.0f}, 0x7F},
                                 {{1.1f, 2.2f, 3.3f}, 0x80},
                                 {{2.5f, -1.25f, 0.1f}, 0x00},
                                 {{4.0f, 1.0f, -0.3f}, 0xC0},
                                 {{5.5f, 0.5f, 0.7f}, 0x80}};
  chain(segs);
  const f32 anchor[3] = {-0.5f, 0.75f, 1.0f / 3.0f};
  for (const u32 addr : {kOrientChain, kOrientChainFacing}) {
    SCOPED_TRACE(addr == kOrientChain ? "toward the leading segment" : "the leader along the facing");
    f.set_f32(kFighter + 0x2C, -1.0f);
    walk(addr, 1.0 / 3.0);
    const auto calls = f.calls_to(kOrientScaled);
    // Segment 0 is skipped because nothing is deployed yet. From the first deployed segment on,
    // each one is oriented, including segment 2, whose own flag is clear.
    ASSERT_EQ(calls.size(), 4u);
    // The two walks keep the position and the direction at offsets that differ by four bytes. In
    // both, the direction lies 12 bytes below the position.
    const u32 frame = kStackTop - 0x78, b = frame + (addr == kOrientChain ? 0x38 : 0x3C);
    const u32 a = frame + (addr == kOrientChain ? 0x2C : 0x30);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(calls[i].arg(3), seg_joint(i + 1));
      EXPECT_EQ(calls[i].arg(4), b);
      EXPECT_EQ(calls[i].arg(5), a);
      EXPECT_EQ(calls[i].farg(1), ppc::frsp(1.0 / 3.0));
      // The segment's x has been stored in the joint's translation, which starts at 0x38.
      EXPECT_EQ(w(seg_joint(i + 1) + 0x38), bits(segs[i + 1].pos[0]));
    }
    // From the anchor point (nothing deployed before), from the anchor point
    // (the previous one not deployed), from the previous one.
    EXPECT_EQ(directions[0], diff(segs[2].pos, anchor));
    // Segment 2 points from segment 1 to segment 3. For segment 3 the previous one is not
    // deployed, so the anchor point takes its place and x becomes 5.5 - (-0.5) = 6.
    EXPECT_EQ(directions[1], diff(segs[3].pos, segs[1].pos));
    EXPECT_EQ(directions[2], diff(segs[4].pos, anchor));
    // The leading segment has no next one. The first walk uses its own position, giving x = 5.5 -
    // 4.0 = 1.5; the second uses a unit x with the sign of the facing.
    const std::vector<u32> last =
        addr == kOrientChain ? diff(segs[4].pos, segs[3].pos) : std::vector<u32>{bits(-1.0f), 0, 0};
    EXPECT_EQ(directions[3], last);
    // The translation marks the joint dirty unless it is marked already or
    // keeps its matrix.
    std::vector<u32> dirtied;
    for (const auto& c : f.calls_to(kDirtySub)) dirtied.push_back(c.arg(3));
    // Joint 1 has 0x40 set without 0x00800000 and counts as marked already; joint 2 has 0x02000000
    // and is left alone. In joint 3 the bit 0x00800000 overrides 0x40, and joint 4 has no flags,
    // so these two are marked.
    EXPECT_EQ(dirtied, (std::vector<u32>{seg_joint(3), seg_joint(4)}));
  }
}

TEST_F(Walks, TheLeaderFacesTheOwner) {
  chain({{{1.0f, 1.0f, 1.0f}, 0x80}, {{2.0f, 1.0f, 1.0f}, 0x80}});
  struct Case {
    f32 facing, x;
  };
  // The test is for greater than zero: the smallest positive denormal still gives 1, while both
  // zeros and not a number give -1.
  for (const Case k :
       {Case{1.0f, 1.0f}, Case{1e-45f, 1.0f}, Case{0.0f, -1.0f}, Case{-0.0f, -1.0f}, Case{kNaN, -1.0f}}) {
    f.set_f32(kFighter + 0x2C, k.facing);
    walk(kOrientChainFacing, 2.0);
    ASSERT_EQ(directions.size(), 2u);
    EXPECT_EQ(directions[1], (std::vector<u32>{bits(k.x), 0, 0}));
  }
}

// A chain with nothing deployed on the way: the walk stops at its end
// without orienting anything.
TEST_F(Walks, NothingDeployedOrientsNothing) {
  // The second segment has every bit but the top one set and still does not count as deployed.
  chain({{{1.0f, 1.0f, 1.0f}, 0x00}, {{2.0f, 1.0f, 1.0f}, 0x7F}});
  for (const u32 addr : {kOrientChain, kOrientChainFacing}) {
    walk(addr, 1.0);
    EXPECT_TRUE(f.calls_to(kOrientScaled).empty());
  }
}

// The leading joint at the anchor point, oriented like the anchor joint.
TEST_F(Walks, LeadingJointAtTheAnchorPoint) {
  chain({{{1.0f, 1.0f, 1.0f}, 0x80}, {{2.0f, 1.0f, 1.0f}, 0x80}});
  // The leading segment comes from 0xDD4, a separate pointer from the start of the chain at 0xDD8.
  f.set_u32(kItem + 0xDD4, seg_at(1));
  f.set_u32(seg_at(1) + seg::anchor_joint, kAnchorJoint);
  f.set_f32(kPayoutDistance, 6.5f);
  for (const u32 flags : {0x40u, 0x00800040u}) {
    f.set_u32(kAnchorJoint + 0x14, flags);
    f.set_u32(seg_joint(1) + 0x14, 0x10);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kItem;
    f.call(kLeadJoint);
    const u32 m = kStackTop - 0x60 + 0x1C;
    std::vector<u32> targets;
    for (const auto& c : f.calls()) targets.push_back(c.target);
    std::vector<u32> expected = {kIdentity, kConcat, kCopy, kDirtySub};
    // With 0x40 set and 0x00800000 clear the anchor joint's matrix is out of date and must be set
    // up before it is used as a factor. With both set it is used as it is.
    if (flags == 0x40) expected.insert(expected.begin(), kSetupMtx);
    EXPECT_EQ(targets, expected);
    // The first diagonal word still carries the identity stub's pattern: the offset matrix is an
    // identity in which just the translation is replaced.
    EXPECT_EQ(scale_at_concat[0], 0x7F800001u);
    EXPECT_EQ(w(m + 0x0C), 0u);
    EXPECT_EQ(w(m + 0x1C), 0u);
    // The translation is (0, 0, 6.5), so the leading joint goes 6.5 along the anchor joint's z
    // axis. The stubbed concat leaves these words to be read afterwards.
    EXPECT_EQ(w(m + 0x2C), bits(6.5f));
    const auto concat = f.calls_to(kConcat)[0];
    // The anchor joint's matrix is the first factor, which places the offset in that joint's own
    // frame.
    EXPECT_EQ((std::vector<u32>{concat.arg(3), concat.arg(4), concat.arg(5)}),
              (std::vector<u32>{kAnchorJoint + 0x44, m, m}));
    const auto copy = f.calls_to(kCopy)[0];
    EXPECT_EQ(copy.arg(3), m);
    EXPECT_EQ(copy.arg(4), seg_joint(1) + 0x44);
    EXPECT_EQ(f.calls_to(kDirtySub)[0].arg(3), seg_joint(1));
    EXPECT_EQ(w(seg_joint(1) + 0x14), 0x03800010u);
  }
  // No joint on the leading segment's object: the assertion stops it.
  f.set_u32(kSegGObjs + 0x100 + 0x28, 0);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kItem;
  EXPECT_THROW(f.call(kLeadJoint), Stopped);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
            (std::vector<u32>{0x804D53A0, 1170, 0x804D53A8}));
}

}  // namespace
}  // namespace item_hestor_tether_joints_test
}  // namespace korv::game::item_hestor_tether_joints_test
