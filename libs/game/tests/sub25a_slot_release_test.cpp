// Handing sub-trees back from part-animation slots: one slot released with
// the rest pose when no action-state animation is loaded, all slots
// released by clearing their listed parts' marks, and the binding of a
// descriptor's tracks to a sub-tree's blend joints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub25a_stores.h"

namespace korv::game::sub25a_slot_release_test {
namespace {

// Runs the two releases and the track binding on a small fighter built by hand in guest memory.
// The fixture plants the pointers, leaves the slots idle and stubs the engine calls; each test
// then adds the parts, descriptors and trees it needs and passes its arguments in r3 to r5. What
// is compared is the exact list of stores outside the stack, or the calls the stubs recorded. The
// address helpers and the raw offsets in the tests describe the same records, so a layout change
// has to be made in both.
constexpr u32 kReleaseOne = 0x80070CC4;
constexpr u32 kReleaseAll = 0x80070F28;
constexpr u32 kBindSubTree = 0x80070A10;
constexpr u32 kRestSkeleton = 0x8006FA58;
constexpr u32 kAnimStart = 0x8006EED4;
constexpr u32 kWalkAnim = 0x8006DBF4;
constexpr u32 kWalkJoint = 0x8006DE00;
constexpr u32 kPartGroup = 0x8007506C;
constexpr u32 kBindTracks = 0x8001E6D8;
constexpr u32 kRotScaleTrans = 0x8000B4FC;
constexpr u32 kRotTrans = 0x8000B5DC;
constexpr u32 kScaleTrans = 0x8000B6A4;
constexpr u32 kTrans = 0x8000B760;
constexpr u32 kAnchorScale = 0x8007F6A4;

constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kKindData = 0x80630000;
constexpr u32 kDescs = 0x80631000;
constexpr u32 kTrees = 0x80640000;
constexpr u32 kKind = 4;

// Slots are 20-byte records, so slot 1 starts at 0x806108B0 + 0x14 = 0x806108C4. Byte +0x11 is the
// index being played, 0xFF for an idle slot.
u32 slot(u32 s) { return kFighter + 0x8B0 + 20 * s; }
u32 joint(u32 p) { return 0x80650000 + 0x100 * p; }
u32 blend_joint(u32 p) { return 0x80660000 + 0x100 * p; }
u32 desc(u32 s) { return kDescs + 0x40 * s; }
// Part entries are 16 bytes: skeleton joint at +0, blend joint at +4, flags at +8, depth at +0xC.
// Flag bit 0x04 marks a part held by a slot.
u32 flags_of(u32 p) { return kParts + 16 * p + 8; }

struct SlotRelease : ::testing::Test {
  SlotRelease() {
    f.register_unit("vantor/ft/ftanim");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, kKind);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x8, kKindData + 0x100);
    f.set_u8(kKindData + 0x110, 0x1F);  // anchor part out of the way
    f.set_u32(kKindData + 0x1C, kDescs + 0x200);
    for (u32 s = 0; s < 5; ++s) {
      f.set_u32(kDescs + 0x200 + 4 * s, desc(s));
      f.set_u8(slot(s) + 0x11, 0xFF);
    }
    for (u32 p = 0; p < 8; ++p) {
      f.set_u32(kParts + 16 * p, joint(p));
      f.set_u32(kParts + 16 * p + 4, blend_joint(p));
    }
    for (const u32 t : {kBindTracks, kRotScaleTrans, kRotTrans, kScaleTrans, kTrans, kAnchorScale}) f.stub(t);
    // An answer of 0 means the part is in no group, so no part is passed over for that reason.
    f.stub(kPartGroup, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // The order of a list fixes the return addresses: entry n, counted from 1, returns to the
    // routine's start + 4n. kBindTracks is third in its list and so returns to kBindSubTree + 12.
    // A callee is listed twice where it has two call sites.
    engine_smoke::plant_bl_calls(f, kReleaseOne,
                              {kPartGroup, kWalkAnim, kAnimStart, kPartGroup, kWalkJoint, kRestSkeleton});
    engine_smoke::plant_bl_calls(f, kRestSkeleton,
                              {kPartGroup, kTrans, kRotTrans, kAnchorScale, kScaleTrans, kRotScaleTrans, kWalkJoint});
    engine_smoke::plant_bl_calls(f, kBindSubTree, {kPartGroup, kPartGroup, kBindTracks});
  }
  testing::PortFixture f;
};

// The fixture has set slot 0 to 0xFF, so the release has to return before its first store or call,
// and the mark on part 2 stays.
TEST_F(SlotRelease, IdleSlotIsLeftAlone) {
  f.set_u8(flags_of(2), 0x44);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 0;
  EXPECT_TRUE(sub25a::stores_outside_stack(f.call(kReleaseOne)).empty());
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(SlotRelease, ReleaseWithoutAnimationPutsTheRestPoseOnTheSubTree) {
  // Slot 1 plays index 0: tree N0 with child N1, covering parts 2 and 3.
  f.set_u8(slot(1) + 0x11, 0);
  // Halfword +0 of the descriptor is the sub-tree's first part; word +8 leads to a table whose
  // entry 0 is the root N0.
  f.set_u16(desc(1), 2);
  f.set_u32(desc(1) + 0x8, kTrees + 0x100);
  f.set_u32(kTrees + 0x100, kTrees);
  f.set_u32(kTrees + 0x0, kTrees + 0x20);
  f.set_u8(flags_of(2), 0x44);
  f.set_u8(flags_of(3), 0x40);
  // Descriptors D0 (child D1, D1 sibling D2): part 2's joint matches D2.
  constexpr u32 d0 = kTrees + 0x400, d1 = kTrees + 0x440, d2 = kTrees + 0x480;
  f.set_u32(d0 + 0x8, d1);
  f.set_u32(d1 + 0xC, d2);
  // Root of the rest-pose descriptors. The walk goes child first, then sibling, from part 0, so
  // D0, D1 and D2 fall on parts 0, 1 and 2.
  f.set_u32(kFighter + 0x108, d0);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 1;
  // The stores are compared in order: part 2 loses its mark, and the slot goes idle before the
  // rest-pose walk pushes D0. Part 3 has no store because its flags lack bit 0x04 already.
  const auto stores = sub25a::stores_outside_stack(f.call(kReleaseOne));
  // The walks push N0 and D0 into their ancestor tables.
  EXPECT_EQ(stores,
            (std::vector<std::string>{"80620028: 40", "804590D8: 80640000", "806108D5: FF", "804591C8: 80640400"}));
  const auto pose = f.calls_to(kRotScaleTrans);
  ASSERT_EQ(pose.size(), 1u);
  EXPECT_EQ(pose[0].arg(3), joint(2));
  EXPECT_EQ(pose[0].arg(4), d2);
}

TEST_F(SlotRelease, ReleaseAllClearsTheListedPartsOfAppliedSlotsOnly) {
  f.set_u8(slot(2) + 0x11, 1);
  f.set_u8(slot(2) + 0x10, 1);
  f.set_u16(desc(2) + 0x2, 2);
  f.set_u32(desc(2) + 0x4, kTrees + 0x800);
  f.set_bytes(kTrees + 0x800, {3, 5});
  f.set_u8(flags_of(3), 0x44);
  f.set_u8(flags_of(5), 0x40);
  f.set_u16(desc(0) + 0x2, 1);
  f.set_u32(desc(0) + 0x4, kTrees + 0x810);
  f.set_bytes(kTrees + 0x810, {6});
  f.set_u8(flags_of(6), 0x44);  // slot 0 idle: stays marked
  f.cpu().regs.gpr[3] = kGObj;
  // Both listed parts are stored, part 5 too although it is 0x40 already; the single release
  // leaves such a part unwritten. The last store is slot 2's index byte, at 0x806108D8 + 0x11.
  EXPECT_EQ(sub25a::stores_outside_stack(f.call(kReleaseAll)),
            (std::vector<std::string>{"80620038: 40", "80620058: 40", "806108E9: FF"}));
  // Only the index byte goes idle; byte +0x10 keeps its value.
  EXPECT_EQ(rt::read8(f.cpu(), slot(2) + 0x10), 1);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(SlotRelease, BindingDealsStreamBytesToTheSubTreesParts) {
  struct Entry {
    u8 flags, depth;
  };
  // Binding starts at part 1, of depth 1. Parts 2 and 3 are deeper and belong to its sub-tree,
  // while part 4 is back at depth 1 and ends it, so part 5 is not reached although it is deeper.
  const Entry entries[] = {{0x40, 0}, {0x40, 1}, {0x44, 2}, {0x40, 2}, {0x40, 1}, {0x40, 2}};
  for (u32 p = 0; p < 6; ++p) {
    f.set_u8(flags_of(p), entries[p].flags);
    f.set_u8(kParts + 16 * p + 0xC, entries[p].depth);
  }
  constexpr u32 kDesc = kTrees + 0x1000, kStream = kTrees + 0x1100, kRec = kTrees + 0x2000;
  f.set_u32(kDesc + 0xC, kStream);
  f.set_u32(kDesc + 0x10, kRec);
  struct Bind {
    u32 joint, rec, count;
    bool operator==(const Bind&) const = default;
  };
  struct Case {
    const char* name;
    std::vector<u8> stream;
    std::vector<Bind> binds;
  };
  // Records are 12 bytes and counts are signed bytes. In the second row part 0's 3 records lead to
  // +36, 0xFE moves back two records to +12, and the slot-held part's 1 leaves part 3 at +24. 0xFF
  // ends the stream and is not read as -1.
  const std::vector<Case> cases = {
      // Model part 0 skipped (3 records), part 1 binds 2, part 2 slot-held takes 1, part 3 binds 0; part 4 ends it.
      {"counts", {3, 2, 1, 0, 5, 0xFF}, {{blend_joint(1), kRec + 36, 2}, {blend_joint(3), kRec + 72, 0}}},
      {"negative count moves back",
       {3, 0xFE, 1, 0, 5, 0xFF},
       {{blend_joint(1), kRec + 36, 0xFFFFFFFE}, {blend_joint(3), kRec + 24, 0}}},
      {"end byte first", {3, 0xFF}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.set_bytes(kStream, k.stream);
    // Calls of earlier rows stay recorded, so this row's binds are those from this index on.
    const u32 before = u32(f.calls_to(kBindTracks).size());
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = 1;
    f.cpu().regs.gpr[5] = kDesc;
    f.call(kBindSubTree);
    std::vector<Bind> binds;
    const auto calls = f.calls_to(kBindTracks);
    for (u32 i = before; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].arg(4), kDesc);
      EXPECT_EQ(calls[i].lr, kBindSubTree + 12);
      binds.push_back({calls[i].arg(3), calls[i].arg(5), calls[i].arg(6)});
    }
    EXPECT_EQ(binds, k.binds);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80070A10u, 0x8007506Cu), (std::vector<u32>{4, 4, 4}));
}

}  // namespace
}  // namespace korv::game::sub25a_slot_release_test
