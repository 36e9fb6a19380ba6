// A few fighter-animation functions on the port fixture, with bl stand-ins
// of their guest code where they call out: the pre-order walk step, the
// running-animation query, the rate recorded only, a part-animation slot's
// blend weights and a track stream with a negative count.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::ftanim_smoke_test {
namespace {

constexpr u32 kWalkJoint = 0x8006DE00;
constexpr u32 kIsFramesRemaining = 0x8006F238;
constexpr u32 kSetAnimRate = 0x8006F190;
constexpr u32 kSlotBlend = 0x800707B0;
constexpr u32 kOwnTracks = 0x8006F4C8;
constexpr u32 kRunning = 0x8000B074;
constexpr u32 kForeachAnim = 0x80364C08;
constexpr u32 kBlendJoints = 0x8000C490;
constexpr u32 kCopySrt = 0x8000C7BC;
constexpr u32 kPartGroup = 0x8007506C;
constexpr u32 kBindTracks = 0x8001E6D8;
constexpr u32 kOSReport = 0x803456A8;
constexpr u32 kJointTable = 0x804591C8;
constexpr u32 kPartsTable = 0x804D6544;

constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kKindData = 0x80630000;
constexpr u32 kWords = 0x80640000;


// The function's calls as consecutive bl instructions, then blr.
void plant_calls(testing::PortFixture& f, u32 function, const std::vector<u32>& callees) {
  // A bl holds its target relative to its own address, so each word is built for the slot it goes
  // into. An empty list leaves just the return.
  for (u32 i = 0; i < callees.size(); ++i) f.set_u32(function + 4 * i, bl_word(function + 4 * i, callees[i]));
  f.set_u32(function + 4 * u32(callees.size()), 0x4E800020);
}

struct FtAnimSmoke : ::testing::Test {
  FtAnimSmoke() {
    // The pointers form the chain the routines follow: the GObj leads to the fighter, and the
    // fighter to its part array and kind data.
    f.register_unit("vantor/ft/ftanim");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kFighter + 0x10C, kKindData);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  // The kind's part count through ftPartsTable.
  void set_part_count(u32 count) {
    // The count sits two pointers deep. The table pointer leads to a list, entry 0 of that list
    // leads to a record, and the count is at offset 8 of the record. Only entry 0 is filled, so
    // the tests rely on the fighter's kind being 0.
    f.set_u32(kPartsTable, kWords + 0x100);
    f.set_u32(kWords + 0x100, kWords + 0x200);
    f.set_u32(kWords + 0x208, count);
  }
  void set_part(u32 i, u32 joint, u32 blend_joint, u8 flags) {
    // Each part takes 16 bytes: the joint, its counterpart in the blend skeleton, then the flag
    // byte.
    f.set_u32(kParts + 16 * i, joint);
    f.set_u32(kParts + 16 * i + 4, blend_joint);
    f.set_u8(kParts + 16 * i + 8, flags);
  }
  testing::PortFixture f;
};

TEST_F(FtAnimSmoke, WalkStepEntersChildrenThenSiblingsThenEnds) {
  // R (children A, B) at depth 0; descriptor child at +0x8, sibling at +0xC.
  constexpr u32 r = kWords, a = kWords + 0x20, b = kWords + 0x40;
  f.set_u32(r + 0x8, a);
  f.set_u32(a + 0xC, b);
  const u32 node = kWords + 0x80, depth = kWords + 0x84;
  f.set_u32(node, r);
  struct Step {
    u32 node, depth;
  };
  // The walk keeps its place in the node and depth words, so each call goes on from the last. R
  // leads to its child A at depth 1, A to its sibling B, and B has neither, so the walk climbs
  // back and ends with both at 0.
  for (const Step s : {Step{a, 1}, Step{b, 1}, Step{0, 0}}) {
    f.cpu().regs.gpr[3] = node;
    f.cpu().regs.gpr[4] = depth;
    f.call(kWalkJoint);
    EXPECT_EQ(word(node), s.node);
    EXPECT_EQ(word(depth), s.depth);
  }
  // A descriptor has no parent link here, so the ancestor at depth 0 is kept in this table for the
  // climb back.
  EXPECT_EQ(word(kJointTable), r);
}

TEST_F(FtAnimSmoke, FramesRemainOnlyForEligibleRunningParts) {
  plant_calls(f, kIsFramesRemaining, {kRunning});
  // Only part 1's joint reports running, and with 7 instead of 1, to show that the query turns any
  // nonzero answer into 1.
  f.stub(kRunning, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0x80650030 ? 7 : 0; });
  set_part_count(3);
  set_part(0, 0x80650010, 0x80650020, 0x40 | 0x04);  // slot-driven: skipped
  set_part(1, 0x80650030, 0x80650040, 0x40);
  set_part(2, 0x80650050, 0x80650060, 0x40);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kIsFramesRemaining);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  // One call proves two things: part 0 was skipped without being asked, and the search stopped at
  // part 1 before reaching part 2.
  ASSERT_EQ(f.calls_to(kRunning).size(), 1u);
  // A NaN blend length selects the blend skeleton's joints.
  f.set_u32(kFighter + 0x8A4, 0x7FC00000);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kIsFramesRemaining);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kRunning).back().arg(3), 0x80650060u);
}

TEST_F(FtAnimSmoke, RateOnlyRecordedTouchesNothingElse) {
  f.set_u8(kFighter + 0x2223, 0x80);
  f.set_f32(kFighter + 0x89C, 5.0f);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.fpr[1].ps0 = 1.1;
  const auto log = f.call(kSetAnimRate);
  // The register holds the double 1.1, and the field gets it rounded to single. With bit 0x80 of
  // 0x2223 set, the rate at 0x89C and the joints are left alone.
  EXPECT_EQ(single(kFighter + 0x8A0), 1.1f);
  EXPECT_EQ(single(kFighter + 0x89C), 5.0f);
  EXPECT_TRUE(f.calls_to(kForeachAnim).empty());
}

TEST_F(FtAnimSmoke, SlotBlendWeightsAndClamp) {
  plant_calls(f, kSlotBlend, {kBlendJoints, kCopySrt});
  f.stub(kBlendJoints);
  f.stub(kCopySrt);
  const u32 descs = kWords, desc = kWords + 0x20, list = kWords + 0x40;
  f.set_u32(kKindData + 0x1C, descs);
  f.set_u32(descs, desc);
  f.set_u16(desc + 2, 1);
  f.set_u32(desc + 4, list);
  f.set_u8(list, 3);
  set_part(3, 0x80650010, 0x80650020, 0x04);
  // There are five slots of 20 bytes. The byte at 0x11 is 0 for the first, which selects the
  // description set up above, and 0xFF leaves the other four unused.
  for (u32 s = 0; s < 5; ++s) f.set_u8(kFighter + 0x8B0 + 20 * s + 0x11, s == 0 ? 0 : 0xFF);
  struct Case {
    f32 progress, step, length, stored;
    bool blended;
    f64 w, v;
  };
  // The weight is the step over what was left before it: 1 / (10 - 2) = 0.125, with 0.875 as the
  // rest. In the second case 9.5 + 1 passes the length, so progress is clamped to 10 and the pose
  // is copied, not blended.
  for (const Case c : {Case{2.0f, 1.0f, 10.0f, 3.0f, true, 0.125, 0.875}, Case{9.5f, 1.0f, 10.0f, 10.0f, false, 0, 0}}) {
    f.set_f32(kFighter + 0x8B0 + 0x4, c.length);
    f.set_f32(kFighter + 0x8B0 + 0x8, c.progress);
    f.set_f32(kFighter + 0x8B0 + 0xC, c.step);
    const std::size_t blends = f.calls_to(kBlendJoints).size();
    const std::size_t copies = f.calls_to(kCopySrt).size();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kSlotBlend);
    EXPECT_EQ(single(kFighter + 0x8B0 + 0x8), c.stored);
    if (c.blended) {
      ASSERT_EQ(f.calls_to(kBlendJoints).size(), blends + 1);
      const auto call = f.calls_to(kBlendJoints).back();
      EXPECT_EQ(call.farg(1), c.w);
      EXPECT_EQ(call.farg(2), c.v);
      EXPECT_EQ(call.arg(3), 0x80650020u);
      EXPECT_EQ(call.arg(4), 0x80650010u);
    } else {
      EXPECT_EQ(f.calls_to(kCopySrt).size(), copies + 1);
    }
  }
}

TEST_F(FtAnimSmoke, NegativeTrackCountMovesTheRecordsBack) {
  plant_calls(f, kOwnTracks, {kPartGroup, kOSReport, kBindTracks});
  f.stub(kPartGroup, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.stub(kBindTracks);
  const u32 desc = kWords, stream = kWords + 0x20;
  f.set_u32(desc + 0xC, stream);
  f.set_u32(desc + 0x10, 0x80660000);
  // The first byte, 0xF0, is -16 as a signed count, and the second is 0. Exactly two binds below
  // show that 0xFF ends the list and is not read as a third count.
  f.set_bytes(stream, {0xF0, 0x00, 0xFF});
  set_part(0, 0x80650010, 0x80650020, 0x40);
  set_part(1, 0x80650030, 0x80650040, 0x40 | 0x20);
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 1;
  f.cpu().regs.gpr[5] = desc;
  f.call(kOwnTracks);
  const auto binds = f.calls_to(kBindTracks);
  ASSERT_EQ(binds.size(), 2u);
  EXPECT_EQ(binds[0].arg(3), 0x80650020u);
  EXPECT_EQ(binds[0].arg(5), 0x80660000u);
  EXPECT_EQ(binds[0].arg(6), u32(-16));
  EXPECT_EQ(binds[1].arg(3), 0x80650040u);
  // The record pointer moves on by count times 12 bytes even when the count is negative: -16 * 12
  // = -192, so the second part's records start before the first's.
  EXPECT_EQ(binds[1].arg(5), 0x80660000u - 192);
  EXPECT_EQ(binds[1].arg(6), 0u);
}

}  // namespace
}  // namespace korv::game::ftanim_smoke_test
