// A first look at the fighter parts unit on the port fixture: the parts table
// built from a small joint tree (extra parts, instance joints, depths and the
// DObj list), the extra-part bit masks, part angles through the second tree,
// and the variant slots shown with the current variants.
#include <gtest/gtest.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::ftparts_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kSetupParts = 0x800743E0;
constexpr u32 kFillEntry = 0x80074194;
constexpr u32 kExtraPartMask = 0x8007506C;
constexpr u32 kSetRotX = 0x8007592C;
constexpr u32 kGetRotZ = 0x80075F48;
constexpr u32 kBuildVariants = 0x8007487C;
constexpr u32 kShowCurrent = 0x80074B6C;
constexpr u32 kHideSlot = 0x80074D7C;
constexpr u32 kSetVariant = 0x80074B0C;

constexpr u32 kOSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kGetFlags = 0x80371CE8;
constexpr u32 kGetDObj = 0x80371BEC;
constexpr u32 kChangeClass = 0x80382400;
constexpr u32 kDirtySub = 0x803732E8;
constexpr u32 kDObjSetFlags = 0x8035DDB8;
constexpr u32 kDObjClearFlags = 0x8035DDD0;

constexpr u32 kPartsTableWord = 0x804D6544;
constexpr u32 kExtraListsWord = 0x804D6540;

constexpr u32 kGObj = 0x80500000;
constexpr u32 kFighter = 0x80510000;
constexpr u32 kParts = 0x80520000;
constexpr u32 kDObjList = 0x80521000;
constexpr u32 kKindTables = 0x80530000;
constexpr u32 kKindInfo = 0x80530100;
constexpr u32 kExtraList = 0x80530200;
constexpr u32 kExtraBones = 0x80530300;
constexpr u32 kJoints = 0x80540000;
constexpr u32 kDObjs = 0x80550000;

// Joints lie 0x100 bytes apart and DObjs 0x20, enough for the highest offsets the tests use in
// them, +0x24 or less and +0x8.
u32 joint_at(u32 i) { return kJoints + 0x100 * i; }
u32 dobj_at(u32 i) { return kDObjs + 0x20 * i; }

struct FtPartsSmoke : ::testing::Test {
  FtPartsSmoke() {
    f.register_unit("vantor/ft/ftparts");
    f.stub(kOSReport);
    f.stub(kAssert);
    f.stub(kChangeClass);
    f.stub(kDirtySub);
    // The two getters answer from the joint's own words at +0x14 and +0x18, so a test picks flags
    // and DObjs by writing memory. The dirty stub changes no flags, so a joint stays clean until a
    // test writes its flag word.
    f.stub(kGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); });
    f.stub(kGetDObj, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x18); });
    f.set_u32(kGObj + 0x2C, kFighter);
    // Kind 1 selects the second word of each per-kind table, which is why the entries are written
    // at +4 and at +0x40 + 4.
    f.set_u32(kFighter + 0x4, 1);  // kind 1
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kFighter + 0x5F0, kDObjList);
    f.set_u32(kPartsTableWord, kKindTables);
    f.set_u32(kKindTables + 4, kKindInfo);
    f.set_u32(kExtraListsWord, kKindTables + 0x40);
  }
  f64 f32_at(u32 addr) { return ppc::single_to_double(rt::read32(f.cpu(), addr)); }
  testing::PortFixture f;
};

TEST_F(FtPartsSmoke, SetupWalksTheTreeSkippingExtraPartsAndInstanceSubtrees) {
  plant_bl_calls(f, kSetupParts, {kOSReport, kAssert, kOSReport, kAssert, kExtraPartMask, kFillEntry, kGetFlags});
  // kFillEntry has no stub and runs for real inside the setup, so its own call sites must be
  // planted as well.
  plant_bl_calls(f, kFillEntry, {kGetDObj, kGetFlags, kOSReport, kAssert, kChangeClass, kOSReport, kAssert});
  // root(0) -> a(1, instance, its child 3 is not entered) -> b(2), b's child 4.
  f.set_u32(kGObj + 0x28, joint_at(0));
  // In a joint, +0x10 links to the first child, +0x08 to the next sibling and +0x0C to the parent.
  // The walk needs the parent link to climb back after the last sibling.
  f.set_u32(joint_at(0) + 0x10, joint_at(1));
  f.set_u32(joint_at(1) + 0x0C, joint_at(0));
  // The flags stub hands both bits back. Together they account for the skipped subtree and for the
  // low bit 0x01 expected in this joint's entry.
  f.set_u32(joint_at(1) + 0x14, 0x1000 | 0x80);
  // Joint 3 hangs below the instance joint and must not show up in the expected table.
  f.set_u32(joint_at(1) + 0x10, joint_at(3));
  f.set_u32(joint_at(1) + 0x08, joint_at(2));
  f.set_u32(joint_at(2) + 0x0C, joint_at(0));
  f.set_u32(joint_at(2) + 0x10, joint_at(4));
  f.set_u32(joint_at(4) + 0x0C, joint_at(2));
  // Joint a has two DObjs, one with a material.
  f.set_u32(joint_at(1) + 0x18, dobj_at(0));
  // DObj 0 links to DObj 1 through +0x4. Only DObj 1 has a word at +0x8, so one class change is
  // expected, not two.
  f.set_u32(dobj_at(0) + 0x4, dobj_at(1));
  f.set_u32(dobj_at(1) + 0x8, 0x80560000);
  // Bone 1 is an extra part: five bones for four joints.
  f.set_u32(kKindInfo + 8, 5);
  f.set_u32(kKindTables + 0x40 + 4, kExtraList);
  f.set_u32(kExtraList + 0x0, kExtraBones);
  f.set_u32(kExtraList + 0x4, 1);
  f.set_u8(kExtraBones, 1);
  // The filler shows that setup really writes 0 into the extra part's joint word instead of
  // leaving the entry untouched.
  f.set_u32(kParts + 16 * 1, 0xDEADBEEF);

  f.cpu().regs.gpr[3] = kGObj;
  f.call(kSetupParts);

  // Entries follow the walk, parent before children and child before sibling. The extra part takes
  // index 1 without using up a joint, so joint 1 lands at index 2 and joint 4 at index 4.
  const u32 joints[] = {joint_at(0), 0, joint_at(1), joint_at(2), joint_at(4)};
  const u8 depths[] = {0, 0, 1, 1, 2};
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(rt::read32(f.cpu(), kParts + 16 * i), joints[i]) << i;
    // The depth byte is compared only for entries that have a joint; the 0 listed for the extra
    // part is just a filler.
    if (joints[i] != 0) {
      EXPECT_EQ(rt::read8(f.cpu(), kParts + 16 * i + 0xC), depths[i]) << i;
    }
  }
  // Entry of joint a: filled, lit copy (0x01); has DObjs; DObj index (2 - 1) << 1.
  EXPECT_EQ(rt::read8(f.cpu(), kParts + 16 * 2 + 0x8), 0x41);
  EXPECT_EQ(rt::read8(f.cpu(), kParts + 16 * 2 + 0x9), 0x02);
  EXPECT_EQ(rt::read8(f.cpu(), kParts + 16 * 2 + 0xD), 0x02);
  // A later joint without DObjs keeps the running index.
  EXPECT_EQ(rt::read8(f.cpu(), kParts + 16 * 3 + 0x9), 0x00);
  EXPECT_EQ(rt::read8(f.cpu(), kParts + 16 * 3 + 0xD), 0x02);
  // The DObj list keeps the chain order of the joint, and the count at +0x5EC equals the number of
  // words written.
  EXPECT_EQ(rt::read32(f.cpu(), kDObjList), dobj_at(0));
  EXPECT_EQ(rt::read32(f.cpu(), kDObjList + 4), dobj_at(1));
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x5EC), 2u);
  ASSERT_EQ(f.calls_to(kChangeClass).size(), 1u);
  EXPECT_EQ(f.calls_to(kChangeClass)[0].arg(3), 0x80560000u);
  EXPECT_EQ(f.calls_to(kChangeClass)[0].arg(4), 0x803C6980u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(FtPartsSmoke, ExtraPartMaskFollowsTheShiftRule) {
  f.set_u32(kKindTables + 0x40 + 4, kExtraList);
  f.set_u32(kExtraList + 0x0, kExtraBones);
  // Sixty-five entries are needed to reach index 64, where the shift wraps. They are four bytes
  // apart with the bone id in the first byte.
  f.set_u32(kExtraList + 0x4, 65);
  for (u32 k = 0; k < 65; ++k) f.set_u8(kExtraBones + 4 * k, u8(100 + k));
  struct Case {
    u32 bone, mask;
  };
  // The mask is 1 shifted by the bone's index in the list, and the PowerPC word shift uses six
  // bits of the amount. Bone 105 has index 5 and gives 1 << 5. Bone 132 has index 32, which shifts
  // everything out to 0. Bone 164 has index 64, which wraps to 0 and gives 1. Bone 99 is not in
  // the list and gives 0.
  for (const Case c : {Case{100, 1}, Case{105, 1u << 5}, Case{131, 1u << 31}, Case{132, 0}, Case{164, 1}, Case{99, 0}}) {
    f.cpu().regs.gpr[3] = 1;
    f.cpu().regs.gpr[4] = c.bone;
    f.call(kExtraPartMask);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.mask) << c.bone;
  }
  // A count of -1 must act as an empty list. Read as unsigned it would be huge, and bone 100 would
  // match at index 0 and give 1.
  f.set_u32(kExtraList + 0x4, u32(-1));
  f.cpu().regs.gpr[3] = 1;
  f.cpu().regs.gpr[4] = 100;
  f.call(kExtraPartMask);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

TEST_F(FtPartsSmoke, AnglesOfAQuaternionJointGoToTheSecondTree) {
  plant_bl_calls(f, kSetRotX, {kGetFlags, kGetFlags, kOSReport, kAssert, kAssert, kAssert, kDirtySub});
  plant_bl_calls(f, kGetRotZ, {kGetFlags, kGetFlags, kOSReport, kAssert, kAssert});
  const u32 main = joint_at(0);
  const u32 second = joint_at(1);
  // A parts entry holds the main joint at +0 and the joint of the second tree at +4. The flag
  // 0x20000 on the main joint sends both the write and the read to the second one.
  f.set_u32(kParts + 16 * 3, main);
  f.set_u32(kParts + 16 * 3 + 4, second);
  f.set_u32(main + 0x14, 0x20000);
  f.set_f32(second + 0x20, 2.5f);
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 3;
  // Widening 0.1f rather than 0.1 keeps the value exact as a single, so the stored word is
  // 0x3DCCCCCD.
  f.cpu().regs.fpr[1].ps0 = f64(0.1f);
  f.call(kSetRotX);
  EXPECT_EQ(rt::read32(f.cpu(), second + 0x1C), 0x3DCCCCCDu);
  EXPECT_EQ(rt::read32(f.cpu(), main + 0x1C), 0u);
  // The second joint's flags are still 0, so the write marks it dirty, and the mark goes to the
  // joint that was written, not to the main one.
  ASSERT_EQ(f.calls_to(kDirtySub).size(), 1u);
  EXPECT_EQ(f.calls_to(kDirtySub)[0].arg(3), second);

  // Already dirty (0x40 without 0x800000): no second marking.
  f.set_u32(second + 0x14, 0x40);
  // Argument registers are loaded again before each call because a callee is free to overwrite
  // them.
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 3;
  f.call(kSetRotX);
  EXPECT_EQ(f.calls_to(kDirtySub).size(), 1u);

  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 3;
  f.call(kGetRotZ);
  // The 2.5 can only come from +0x20 of the second joint, since the main joint's word there was
  // never written.
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 2.5);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

// One set of two variants, variant j holding DObj index j.
constexpr u32 kDesc = 0x80570000;
constexpr u32 kCostumes = 0x80570100;
constexpr u32 kSlotList = 0x80570200;
constexpr u32 kVariants = 0x80570300;
constexpr u32 kIndices = 0x80570400;
// The record lies inside the fighter. Its slot bytes start at +4 and its first list pointer is at
// +0xC.
constexpr u32 kRecord = kFighter + 0x5AC;

TEST_F(FtPartsSmoke, VariantsBuildHiddenAndShowOnlyTheCurrentChoice) {
  plant_bl_calls(f, kBuildVariants, {kOSReport, kAssert, kHideSlot, kHideSlot, kHideSlot, kHideSlot, kHideSlot});
  plant_bl_calls(f, kHideSlot, {kDObjSetFlags});
  plant_bl_calls(f, kShowCurrent, {kDObjSetFlags, kDObjClearFlags});
  plant_bl_calls(f, kSetVariant, {kHideSlot});
  f.stub(kDObjSetFlags);
  f.stub(kDObjClearFlags);
  f.set_u32(kDesc + 0x0, 1);
  f.set_u32(kDesc + 0x4, kCostumes);
  f.set_u32(kCostumes + 0x0, kSlotList);  // slot 0 of costume 0; costume 1 leaves it 0
  f.set_u32(kSlotList + 0x0, 2);
  f.set_u32(kSlotList + 0x4, kVariants);
  for (u32 j = 0; j < 2; ++j) {
    // Each variant is a count followed by a pointer to index bytes, so variant 0 names DObj 0 and
    // variant 1 names DObj 1.
    f.set_u32(kVariants + 8 * j, 1);
    f.set_u32(kVariants + 8 * j + 4, kIndices + j);
    f.set_u8(kIndices + j, u8(j));
  }
  f.set_u32(kFighter + 0x5EC, 2);
  f.set_u32(kFighter + 0x5F0, kDObjList);
  f.set_u32(kDObjList, dobj_at(0));
  f.set_u32(kDObjList + 4, dobj_at(1));
  auto& r = f.cpu().regs;
  r.gpr[3] = kDesc;
  r.gpr[4] = kRecord;
  // The build asks for costume 1, whose word is 0, so the check below expects the list of costume
  // 0 instead.
  r.gpr[5] = 1;
  r.gpr[6] = kFighter + 0x5EC;
  r.gpr[7] = kFighter + 0x203C;
  f.call(kBuildVariants);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0xC), kSlotList);  // costume 0's word
  const u8 shown[] = {0, 1, 1, 1, 1};  // only slot 0 has a list
  for (u32 s = 0; s < 5; ++s) EXPECT_EQ(rt::read8(f.cpu(), kRecord + 4 + s), shown[s]) << s;
  // Building hides the DObjs of both variants, one flag call for each.
  EXPECT_EQ(f.calls_to(kDObjSetFlags).size(), 2u);

  f.set_u8(kFighter + 0x5F5, 1);  // current variant of set 0
  r.gpr[3] = kFighter;
  r.gpr[4] = kRecord;
  r.gpr[5] = 0;
  r.gpr[6] = kFighter + 0x5EC;
  f.call(kShowCurrent);
  // With variant 1 current, showing slot 0 clears the hidden flag on DObj 1 and sets it on DObj 0.
  // The slot byte then turns from 0 to 1.
  ASSERT_EQ(f.calls_to(kDObjClearFlags).size(), 1u);
  EXPECT_EQ(f.calls_to(kDObjClearFlags)[0].arg(3), dobj_at(1));
  EXPECT_EQ(f.calls_to(kDObjSetFlags).back().arg(3), dobj_at(0));
  for (const u32 flags_call : {kDObjClearFlags, kDObjSetFlags})
    for (const auto& call : f.calls_to(flags_call)) EXPECT_EQ(call.arg(4), 1u) << "the hidden flag";
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 4), 1);

  // Choosing the variant already current changes nothing; another one hides slot 0.
  r.gpr[3] = kGObj;
  r.gpr[4] = 0;
  r.gpr[5] = 1;
  f.call(kSetVariant);
  EXPECT_TRUE(f.calls_to(kHideSlot).empty());
  // Variant 1 was already current, so the flag byte at +0x221D stays 0.
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x221D), 0);
  r.gpr[3] = kGObj;
  r.gpr[4] = 0;
  // The choice is kept as one byte, so -1 reads back as 0xFF. It differs from 1, so bit 0x20 at
  // +0x221D is raised and the slot byte returns to 0, as it was after the build.
  r.gpr[5] = u32(-1);
  f.call(kSetVariant);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x5F5), 0xFF);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x221D) & 0x20, 0x20);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 4), 0);
}

}  // namespace
}  // namespace korv::game::ftparts_smoke_test
