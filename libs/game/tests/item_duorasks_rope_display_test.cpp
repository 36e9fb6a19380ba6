// The climbing pair's rope joints on the port fixture: the tail held at the
// hand with the anchor's world matrix, and the chain from the first
// deployed segment on, each joint placed at its segment, pointed from the
// deployed neighbour before it (the hand otherwise) to the one after it,
// and scaled by the segment length.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::item_duorasks_rope_display_test {
namespace {

constexpr u32 kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000, kAnchor = 0x80643000;
constexpr u32 kHand = 0x80650000, kSegGObj = 0x80660000, kSeg = 0x80670000, kJoint = 0x80680000;

constexpr u32 kNormalize = 0x8000D2EC, kPoseAlong = 0x802A6DC8, kIdentity = 0x803421A4, kCopy = 0x803421D0;
constexpr u32 kConcat = 0x80342204, kSetupSub = 0x80373078, kDirtySub = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kHeldPose = 0x802C33B8, kPose = 0x802C3520;

struct AssertStop {};

u32 seg(u32 i) { return kSeg + 0x200 * i; }
u32 joint(u32 i) { return kJoint + 0x100 * i; }

using Mtx = std::array<f32, 12>;
Mtx read_mtx(rt::Cpu& c, u32 a) {
  Mtx m;
  for (u32 i = 0; i < 12; ++i) m[i] = std::bit_cast<f32>(rt::read32(c, a + 4 * i));
  return m;
}
void write_mtx(rt::Cpu& c, u32 a, const Mtx& m) {
  for (u32 i = 0; i < 12; ++i) rt::write32(c, a + 4 * i, std::bit_cast<u32>(m[i]));
}

struct RopeDisplay : ::testing::Test {
  RopeDisplay() {
    f.register_unit("vantor/it/kinds/itduorasksstring");
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_f32(kAttrs + 0x8, 2.0f);
    f.stub(kIdentity, [](rt::Cpu& c) { write_mtx(c, c.regs.gpr[3], {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}); });
    // the right-hand side holds a zero translation: the product is the left matrix
    f.stub(kConcat, [](rt::Cpu& c) { write_mtx(c, c.regs.gpr[5], read_mtx(c, c.regs.gpr[3])); });
    f.stub(kCopy, [](rt::Cpu& c) { write_mtx(c, c.regs.gpr[4], read_mtx(c, c.regs.gpr[3])); });
    f.stub(kNormalize, [this](rt::Cpu& c) {
      std::array<f32, 3> d;
      for (u32 k = 0; k < 3; ++k) d[k] = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + 4 * k));
      normalized.push_back(d);
    });
    f.stub(kPoseAlong, [this](rt::Cpu& c) {
      posed.push_back(c.regs.gpr[3]);
      write_mtx(c, c.regs.gpr[3] + 0x44, {1.5f, 2, 3, 10, 4, 5, 6, 20, 7, 8, 9, 30});
    });
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
    for (const u32 s : {kSetupSub, kDirtySub}) f.stub(s);
  }
  // seg(0) the head; +0x0 toward the tail.
  void chain(u32 n, u32 deployed) {
    for (u32 i = 0; i < n; ++i) {
      f.set_u32(seg(i) + 0x0, i + 1 < n ? seg(i + 1) : 0);
      f.set_u32(seg(i) + 0x4, i > 0 ? seg(i - 1) : 0);
      for (u32 k = 0; k < 3; ++k) f.set_f32(seg(i) + 0x14 + 4 * k, 10.0f * f32(i) + f32(k));
      f.set_u8(seg(i) + 0x2C, (deployed >> i & 1) ? 0xC0 : 0x40);
      f.set_u32(seg(i) + 0x1D0, kSegGObj + 0x100 * i);
      f.set_u32(kSegGObj + 0x100 * i + 0x28, joint(i));
      f.set_u32(seg(i) + 0x1D4, kAnchor);
      f.set_u32(joint(i) + 0x14, 0);
    }
    f.set_u32(kItem + 0xDDC, seg(0));
    f.set_u32(kItem + 0xDD8, seg(n - 1));
  }
  void run(u32 fn) {
    f.cpu().regs.gpr[3] = kItem;
    f.cpu().regs.gpr[4] = kHand;
    f.clear_calls();
    normalized.clear();
    posed.clear();
    f.call(fn);
  }
  f32 fl(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }

  testing::PortFixture f;
  std::vector<std::array<f32, 3>> normalized;
  std::vector<u32> posed;
};

TEST_F(RopeDisplay, TailHeldAtTheHand) {
  for (const u32 anchor_flags : {0x40u, 0x00800040u, 0u}) {
    SCOPED_TRACE(anchor_flags);
    chain(3, 0b100);
    const Mtx anchor{0, -1, 0, 5, 1, 0, 0, 6, 0, 0, 1, 7};
    write_mtx(f.cpu(), kAnchor + 0x44, anchor);
    f.set_u32(kAnchor + 0x14, anchor_flags);
    f.set_u32(joint(2) + 0x14, 0x40);
    run(kHeldPose);
    EXPECT_EQ(read_mtx(f.cpu(), joint(2) + 0x44), anchor);
    EXPECT_EQ(rt::read32(f.cpu(), joint(2) + 0x14), 0x03800040u);
    EXPECT_EQ(rt::read8(f.cpu(), seg(2) + 0x2C), 0x40u);
    EXPECT_EQ(f.calls_to(kSetupSub).size(), anchor_flags == 0x40 ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kDirtySub).size(), 1u);
    EXPECT_EQ(f.calls_to(kDirtySub).at(0).arg(3), joint(2));
    EXPECT_EQ(f.calls_to(kIdentity).at(0).arg(3), testing::kStackTop - 0x68 + 0x1C);
    EXPECT_EQ(f.calls_to(kCopy).at(0).arg(4), joint(2) + 0x44);
  }
  chain(2, 0b10);
  f.set_u32(kSegGObj + 0x100 + 0x28, 0);
  EXPECT_THROW(run(kHeldPose), AssertStop);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(3), 0x804D5540u);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(4), 1170u);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(5), 0x804D5548u);
}

TEST_F(RopeDisplay, ChainFromTheFirstDeployedSegment) {
  // four segments; the head not deployed, seg 1 deployed, seg 2 not, tail deployed
  chain(4, 0b1010);
  for (u32 k = 0; k < 3; ++k) f.set_f32(kHand + 4 * k, 100.0f + f32(k));
  // Each segment's copy out of the joint from the first site, back into it from the second.
  plant_calls(f, kPose, {kAssert, kDirtySub, kNormalize, kPoseAlong, kCopy, kCopy});
  run(kPose);
  EXPECT_EQ(testing::return_offsets(f, kPose, kCopy), (std::vector<u32>{20, 24, 20, 24, 20, 24}));
  ASSERT_EQ(posed, (std::vector<u32>{joint(1), joint(2), joint(3)}));
  ASSERT_EQ(normalized.size(), 3u);
  // seg 1: prev (head) not deployed, from the hand to seg 2
  EXPECT_EQ(normalized[0], (std::array<f32, 3>{-80.0f, -80.0f, -80.0f}));
  // seg 2: from seg 1 (deployed) to the tail
  EXPECT_EQ(normalized[1], (std::array<f32, 3>{20.0f, 20.0f, 20.0f}));
  // the tail: prev (seg 2) not deployed, from the hand to itself
  EXPECT_EQ(normalized[2], (std::array<f32, 3>{-70.0f, -70.0f, -70.0f}));
  for (u32 i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(fl(joint(i) + 0x38 + 4 * k), 10.0f * f32(i) + f32(k));
    const Mtx got = read_mtx(f.cpu(), joint(i) + 0x44);
    const Mtx base{1.5f, 2, 3, 10, 4, 5, 6, 20, 7, 8, 9, 30};
    for (u32 e = 0; e < 12; ++e) EXPECT_EQ(got[e], e % 4 == 3 ? base[e] : base[e] * 2.0f) << e;
  }
  EXPECT_EQ(rt::read32(f.cpu(), joint(0) + 0x44), 0u);
}

TEST_F(RopeDisplay, TranslationDirtyRule) {
  for (const u32 flags : {0u, 0x40u, 0x00800040u, 0x02000000u, 0x00800000u}) {
    SCOPED_TRACE(flags);
    chain(2, 0b11);
    for (u32 i = 0; i < 2; ++i) f.set_u32(joint(i) + 0x14, flags);
    run(kPose);
    const bool marks = !(flags & 0x02000000) && !((flags & 0x40) && !(flags & 0x00800000));
    EXPECT_EQ(f.calls_to(kDirtySub).size(), marks ? 2u : 0u);
  }
  chain(2, 0b11);
  f.set_u32(kSegGObj + 0x28, 0);
  EXPECT_THROW(run(kPose), AssertStop);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(4), 916u);
}

}  // namespace
}  // namespace korv::game::item_duorasks_rope_display_test
