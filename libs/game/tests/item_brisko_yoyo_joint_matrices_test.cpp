// The yo-yo's joint matrices on the port fixture: the body hung at the hand
// by the offset and the owner's scale in the held state, and the string's
// joints from the first paid-out one on, each placed at its segment,
// pointed from the neighbour before it (the anchor point when that one is
// not paid out) to the one after it, the body along the item's facing, the
// body's position handed to the owner, and each scaled by the spacing (the
// body by 1) times the owner's scale.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::item_brisko_yoyo_joint_matrices_test {
namespace {

constexpr u32 kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000, kOwner = 0x80640000;
constexpr u32 kFighter = 0x80641000, kAnchor = 0x80643000, kHandPoint = 0x80650000, kSeg = 0x80670000;
constexpr u32 kSegGObj = 0x80660000, kJoint = 0x80680000, kOffset = 0x803B86A4;

constexpr u32 kNormalize = 0x8000D2EC, kGetScale = 0x80086A0C, kPoseAlong = 0x802A6DC8, kIdentity = 0x803421A4;
constexpr u32 kCopy = 0x803421D0, kConcat = 0x80342204, kSetupSub = 0x80373078, kDirtySub = 0x803732E8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kHandPose = 0x802BF900, kStringPose = 0x802BFAFC;

struct AssertStop {};

u32 seg(u32 i) { return kSeg + 0x200 * i; }
u32 joint(u32 i) { return kJoint + 0x100 * i; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

using Mtx = std::array<f32, 12>;
Mtx read_mtx(rt::Cpu& c, u32 a) {
  Mtx m;
  for (u32 i = 0; i < 12; ++i) m[i] = std::bit_cast<f32>(rt::read32(c, a + 4 * i));
  return m;
}
void write_mtx(rt::Cpu& c, u32 a, const Mtx& m) {
  for (u32 i = 0; i < 12; ++i) rt::write32(c, a + 4 * i, std::bit_cast<u32>(m[i]));
}
Mtx concat(const Mtx& a, const Mtx& b) {
  Mtx o{};
  for (u32 r = 0; r < 3; ++r)
    for (u32 c = 0; c < 4; ++c) {
      f32 v = c == 3 ? a[4 * r + 3] : 0.0f;
      for (u32 k = 0; k < 3; ++k) v += a[4 * r + k] * b[4 * k + c];
      o[4 * r + c] = v;
    }
  return o;
}

struct YoyoMatrices : ::testing::Test {
  YoyoMatrices() {
    f.register_unit("vantor/it/kinds/itbriskoyoyo");
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_f32(kAttrs + 0xC, 4.5f);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kItem + 0xDE4, kOwner);
    f.set_u32(kOwner + 0x2C, kFighter);
    f.set_f32(kItem + 0x2C, 1.0f);
    f.stub(kGetScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(kIdentity, [](rt::Cpu& c) { write_mtx(c, c.regs.gpr[3], {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}); });
    f.stub(kConcat, [](rt::Cpu& c) {
      write_mtx(c, c.regs.gpr[5], concat(read_mtx(c, c.regs.gpr[3]), read_mtx(c, c.regs.gpr[4])));
    });
    f.stub(kCopy, [](rt::Cpu& c) { write_mtx(c, c.regs.gpr[4], read_mtx(c, c.regs.gpr[3])); });
    f.stub(kNormalize, [this](rt::Cpu& c) {
      std::array<f32, 3> d;
      for (u32 k = 0; k < 3; ++k) d[k] = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + 4 * k));
      normalized.push_back(d);
    });
    f.stub(kPoseAlong, [this](rt::Cpu& c) {
      std::array<f32, 3> d, p;
      for (u32 k = 0; k < 3; ++k) {
        d[k] = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[5] + 4 * k));
        p[k] = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * k));
      }
      posed.push_back({c.regs.gpr[3], d, p});
      write_mtx(c, c.regs.gpr[3] + 0x44, {1.5f, 2, 3, 10, 4, 5, 6, 20, 7, 8, 9, 30});
    });
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
    for (const u32 s : {kSetupSub, kDirtySub}) f.stub(s);
  }
  // n segments, seg(0) the body; +0x0 toward the body.
  void chain(u32 n, u32 paid) {
    for (u32 i = 0; i < n; ++i) {
      f.set_u32(seg(i) + 0x0, i > 0 ? seg(i - 1) : 0);
      f.set_u32(seg(i) + 0x4, i + 1 < n ? seg(i + 1) : 0);
      for (u32 k = 0; k < 3; ++k) f.set_f32(seg(i) + 0x14 + 4 * k, 10.0f * f32(i) + f32(k));
      f.set_u8(seg(i) + 0x2C, (i == 0 || (paid >> i & 1)) ? 0x80 : 0x00);
      f.set_u32(seg(i) + 0x1D0, kSegGObj + 0x100 * i);
      f.set_u32(kSegGObj + 0x100 * i + 0x28, joint(i));
      f.set_u32(seg(i) + 0x1D4, kAnchor);
      f.set_u32(joint(i) + 0x14, 0);
    }
    f.set_u32(kItem + 0xDDC, seg(0));
    f.set_u32(kItem + 0xDE0, seg(n - 1));
    f.set_u32(kItem + 0xDEC, joint(0));
  }
  void run(u32 fn) {
    f.cpu().regs.gpr[3] = kItem;
    f.cpu().regs.gpr[4] = kHandPoint;
    f.clear_calls();
    normalized.clear();
    posed.clear();
    f.call(fn);
  }
  f32 fl(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }

  struct Posed {
    u32 joint;
    std::array<f32, 3> dir, pos;
  };
  testing::PortFixture f;
  f64 scale = 1.0;
  std::vector<std::array<f32, 3>> normalized;
  std::vector<Posed> posed;
};

TEST_F(YoyoMatrices, HeldBodyHangsAtTheOffsetScaledByTheOwner) {
  chain(2, 0);
  const Mtx anchor{0, -1, 0, 5, 1, 0, 0, 6, 0, 0, 1, 7};
  write_mtx(f.cpu(), kAnchor + 0x44, anchor);
  f.set_f32(kOffset, 1.5f);
  f.set_f32(kOffset + 4, -2.25f);
  f.set_f32(kOffset + 8, 0.5f);
  // The calls in the order of the steps: the translation's identity and
  // product first, the scale's second.
  plant_calls(f, kHandPose, {kGetScale, kSetupSub, kIdentity, kConcat, kIdentity, kConcat, kAssert, kCopy, kDirtySub});
  for (const f64 s : {1.0, 2.0, f64(1.1f)}) {
    for (const u32 flags : {0x40u, 0x00800040u, 0u}) {
      SCOPED_TRACE(s);
      SCOPED_TRACE(flags);
      scale = s;
      f.set_u32(kAnchor + 0x14, flags);
      f.set_u32(joint(0) + 0x14, 0x00000040);
      run(kHandPose);
      const f32 sf = f32(s);
      Mtx t{1, 0, 0, 1.5f * sf, 0, 1, 0, -2.25f * sf, 0, 0, 1, 0.5f * sf};
      Mtx sc{sf, 0, 0, 0, 0, sf, 0, 0, 0, 0, sf, 0};
      const Mtx want = concat(concat(anchor, t), sc);
      const Mtx got = read_mtx(f.cpu(), joint(0) + 0x44);
      for (u32 i = 0; i < 12; ++i) EXPECT_EQ(bits(got[i]), bits(want[i])) << i;
      EXPECT_EQ(rt::read32(f.cpu(), joint(0) + 0x14), 0x03800040u);
      EXPECT_EQ(f.calls_to(kSetupSub).size(), flags == 0x40 ? 1u : 0u);
      EXPECT_EQ(f.calls_to(kGetScale).at(0).arg(3), kOwner);
      // 0x03800040 has 0x00800000 set: marked dirty
      EXPECT_EQ(f.calls_to(kDirtySub).size(), 1u);
      EXPECT_EQ(f.calls_to(kDirtySub).at(0).arg(3), joint(0));
      EXPECT_EQ(f.calls_to(kCopy).at(0).arg(4), joint(0) + 0x44);
      EXPECT_EQ(testing::return_offsets(f, kHandPose, kIdentity), (std::vector<u32>{12, 20}));
      EXPECT_EQ(testing::return_offsets(f, kHandPose, kConcat), (std::vector<u32>{16, 24}));
    }
  }
}

TEST_F(YoyoMatrices, HeldBodyWithoutJointIsTheAssertion) {
  chain(1, 0);
  f.set_u32(kSegGObj + 0x28, 0);
  EXPECT_THROW(run(kHandPose), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D5520u);
  EXPECT_EQ(a.arg(4), 1170u);
  EXPECT_EQ(a.arg(5), 0x804D5528u);
}

TEST_F(YoyoMatrices, StringJointsFromTheFirstPaidOutOne) {
  // four segments, the two nearest the hand not paid out: seg 1 and the body
  // are posed; seg 1 points from the anchor point to the body
  chain(4, 0b0010);
  for (u32 k = 0; k < 3; ++k) f.set_f32(kHandPoint + 4 * k, 100.0f + f32(k));
  scale = 2.0;
  f.set_f32(kItem + 0x2C, -1.0f);
  // Each segment's copy out of the joint from the first site, back into it from the second.
  plant_calls(f, kStringPose, {kAssert, kDirtySub, kNormalize, kPoseAlong, kGetScale, kCopy, kCopy});
  run(kStringPose);
  EXPECT_EQ(testing::return_offsets(f, kStringPose, kCopy), (std::vector<u32>{24, 28, 24, 28}));
  ASSERT_EQ(posed.size(), 2u);
  EXPECT_EQ(posed[0].joint, joint(1));
  EXPECT_EQ(posed[1].joint, joint(0));
  // seg 1: from the anchor point (100, 101, 102) to the body (0, 1, 2)
  ASSERT_EQ(normalized.size(), 2u);
  EXPECT_EQ(normalized[0], (std::array<f32, 3>{-100.0f, -100.0f, -100.0f}));
  EXPECT_EQ(posed[0].pos, (std::array<f32, 3>{10.0f, 11.0f, 12.0f}));
  // the body: from seg 1 to itself, then along the facing
  EXPECT_EQ(normalized[1], (std::array<f32, 3>{-10.0f, -10.0f, -10.0f}));
  EXPECT_EQ(posed[1].dir, (std::array<f32, 3>{-1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(posed[1].pos, (std::array<f32, 3>{0.0f, 1.0f, 2.0f}));
  // translations written, the body's position handed to the owner
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(fl(joint(1) + 0x38 + 4 * k), 10.0f + f32(k));
    EXPECT_EQ(fl(kFighter + 0x2230 + 4 * k), f32(k));
  }
  // scale: spacing times owner for the string, owner alone for the body
  const Mtx base{1.5f, 2, 3, 10, 4, 5, 6, 20, 7, 8, 9, 30};
  for (const auto& [j, k] : {std::pair{joint(1), 9.0f}, std::pair{joint(0), 2.0f}}) {
    const Mtx got = read_mtx(f.cpu(), j + 0x44);
    for (u32 i = 0; i < 12; ++i) EXPECT_EQ(got[i], i % 4 == 3 ? base[i] : base[i] * k) << i;
  }
  EXPECT_EQ(f.calls_to(kGetScale).size(), 2u);
  EXPECT_TRUE(f.calls_to(kPoseAlong).size() == 2);
  EXPECT_EQ(rt::read32(f.cpu(), joint(3) + 0x44), 0u);
}

TEST_F(YoyoMatrices, BodyFacesOnlyExactlyOneAsPositive) {
  const f32 facings[] = {1.0f, -1.0f, 0.5f, std::numeric_limits<f32>::quiet_NaN()};
  for (const f32 facing : facings) {
    SCOPED_TRACE(facing);
    chain(1, 0);
    f.set_f32(kItem + 0x2C, facing);
    run(kStringPose);
    ASSERT_EQ(posed.size(), 1u);
    EXPECT_EQ(posed[0].dir, (std::array<f32, 3>{facing == 1.0f ? 1.0f : -1.0f, 0.0f, 0.0f}));
    // the body alone: from the anchor point (the origin here) to itself
    EXPECT_EQ(normalized.at(0), (std::array<f32, 3>{0.0f, 1.0f, 2.0f}));
  }
}

TEST_F(YoyoMatrices, MiddleSegmentPointsFromItsPaidOutNeighbourAndTheTranslationRule) {
  chain(3, 0b110);
  for (const u32 flags : {0u, 0x40u, 0x00800040u, 0x02000000u}) {
    SCOPED_TRACE(flags);
    for (u32 i = 0; i < 3; ++i) f.set_u32(joint(i) + 0x14, flags);
    run(kStringPose);
    ASSERT_EQ(normalized.size(), 3u);
    // seg 1 from seg 2 (20, 21, 22) to the body (0, 1, 2)
    EXPECT_EQ(normalized[1], (std::array<f32, 3>{-20.0f, -20.0f, -20.0f}));
    const bool marks = flags != 0x40 && flags != 0x02000000;
    EXPECT_EQ(f.calls_to(kDirtySub).size(), marks ? 3u : 0u);
  }
  f.set_u32(kSegGObj + 0x100 + 0x28, 0);
  EXPECT_THROW(run(kStringPose), AssertStop);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(4), 916u);
}

}  // namespace
}  // namespace korv::game::item_brisko_yoyo_joint_matrices_test
