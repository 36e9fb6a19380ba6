// The skeleton step of a fighter whose motion takes root motion out: the
// extraction runs on the skeleton in place of the sub-tree walk without a
// blend, and on the blend skeleton in place of its whole-tree animation
// during a blend, with the two bone joints read from the parts array as it
// stands before and after the second bone look-up.
#include <gtest/gtest.h>

#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub25d_root_motion_step_test {
namespace {

constexpr u32 kAnimate = 0x8006E9B4;
constexpr u32 kSubTree = 0x8006E7B8;
constexpr u32 kExtract = 0x8006E054;
constexpr u32 kCurrentFrame = 0x8006F3DC;
constexpr u32 kInterpolate = 0x8006FE9C;
constexpr u32 kCopyOver = 0x8006FF74;
constexpr u32 kBoneIndex = 0x8007500C;
constexpr u32 kFramerate = 0x8000BD28;
constexpr u32 kJObjCurrFrame = 0x8000BDB4;
constexpr u32 kClearFlagsAll = 0x80371F9C;
constexpr u32 kAnimAll = 0x80370928;
constexpr u32 kInitEnd = 0x803640A0;
constexpr u32 kInvoke = 0x803640B0;
constexpr u32 kPartsTable = 0x804D6544;
constexpr u32 kC1 = 0x804D829C;
constexpr u32 kC2 = 0x804D8298;

constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kMovedParts = 0x80628000;
constexpr u32 kKindRecords = 0x80630000;
constexpr u32 kRoot = 0x80640000;
constexpr u32 kBlendRoot = 0x80640100;
constexpr u32 kKind = 5;
constexpr u32 kPart53 = 6;
constexpr u32 kPart1 = 2;

u32 entry_word(u32 table, u32 part, u32 word) { return 0x80670000 + (table & 0xF000) + 0x100 * part + word; }

struct RootMotionStep : ::testing::Test {
  RootMotionStep() {
    f.register_unit("vantor/ft/ftanim");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, kKind);
    f.set_u32(kFighter + 0x14, 3);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kFighter + 0x8AC, kBlendRoot);
    f.set_u32(kFighter + 0x594, 0x80000000);  // take root motion out; no looping count
    f.set_u32(kPartsTable, kKindRecords);
    f.set_u32(kKindRecords + 4 * kKind, kKindRecords + 0x100);
    f.set_u32(kKindRecords + 0x108, 0);  // no parts: the pose hand-over and the frame query walk none
    // Each table's entries name joints by table, part and word, so a mixed-up read shows.
    for (const u32 table : {kParts, kMovedParts})
      for (const u32 part : {kPart53, kPart1})
        for (const u32 word : {0u, 4u}) f.set_u32(table + 16 * part + word, entry_word(table, part, word));
    f.set_f32(kC1, 0.0f);
    f.set_f32(kC2, 1.25f);
    for (const u32 t : {kExtract, kClearFlagsAll, kAnimAll, kInitEnd, kInvoke}) f.stub(t);
    // The look-up of common part 1 moves the parts array: part 53's joint is
    // the one read before it.
    f.stub(kBoneIndex, [](rt::Cpu& c) {
      const u32 id = c.regs.gpr[4];
      if (id == 1) rt::write32(c, kFighter + 0x5E8, kMovedParts);
      c.regs.gpr[3] = id == 53 ? kPart53 : kPart1;
    });
    f.stub(kFramerate, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 2.0; });
    f.stub(kJObjCurrFrame, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 9.0; });
    engine_smoke::plant_bl_calls(
        f, kAnimate,
        {kClearFlagsAll, kBoneIndex, kBoneIndex, kExtract, kSubTree, kFramerate, kSubTree, kBoneIndex, kBoneIndex,
         kExtract, kAnimAll, kInterpolate, kCopyOver, kCurrentFrame, kCurrentFrame});
    engine_smoke::plant_bl_calls(f, kSubTree, {kInitEnd, kInvoke});
    engine_smoke::plant_bl_calls(f, kCurrentFrame, {kJObjCurrFrame});
    f.set_u32(kParts, 0);  // part 0 without a joint: the sub-tree walk animates nothing
  }
  std::vector<u32> targets(u32 from) const {
    std::vector<u32> out;
    for (u32 i = from; i < f.calls().size(); ++i) out.push_back(f.calls()[i].target);
    return out;
  }
  testing::PortFixture f;
};

TEST_F(RootMotionStep, ExtractionTakesTheBonesInPlaceOfTheSkeletonsAnimation) {
  struct Case {
    const char* name;
    f32 blend;
    std::vector<u32> order;
    u32 tree, bone1_word;
    u32 first_bone_lr, extract_lr;
  };
  const std::vector<Case> cases = {
      {"no blend", 0.0f, {kClearFlagsAll, kBoneIndex, kBoneIndex, kExtract}, kRoot, 0, 8, 16},
      {"blend",
       10.0f,
       {kFramerate, kInitEnd, kInvoke, kBoneIndex, kBoneIndex, kExtract, kJObjCurrFrame},
       kBlendRoot,
       4,
       32,
       40},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_f32(kFighter + 0x8A4, k.blend);
    f.set_f32(kFighter + 0x8A8, 1.0f);
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kAnimate);
    EXPECT_EQ(targets(before), k.order);
    std::vector<testing::StubCall> bones, extracts;
    for (u32 i = before; i < f.calls().size(); ++i) {
      if (f.calls()[i].target == kBoneIndex) bones.push_back(f.calls()[i]);
      if (f.calls()[i].target == kExtract) extracts.push_back(f.calls()[i]);
    }
    ASSERT_EQ(bones.size(), 2u);
    EXPECT_EQ(bones[0].arg(3), kFighter);
    EXPECT_EQ(bones[0].arg(4), 53u);
    EXPECT_EQ(bones[0].lr, kAnimate + k.first_bone_lr);
    EXPECT_EQ(bones[1].arg(3), kFighter);
    EXPECT_EQ(bones[1].arg(4), 1u);
    EXPECT_EQ(bones[1].lr, kAnimate + k.first_bone_lr + 4);
    ASSERT_EQ(extracts.size(), 1u);
    EXPECT_EQ(extracts[0].arg(3), kFighter);
    EXPECT_EQ(extracts[0].arg(4), k.tree);
    EXPECT_EQ(extracts[0].arg(5), entry_word(kMovedParts, kPart1, k.bone1_word));
    EXPECT_EQ(extracts[0].arg(6), entry_word(kParts, kPart53, 0));
    EXPECT_EQ(extracts[0].lr, kAnimate + k.extract_lr);
  }
}

}  // namespace
}  // namespace korv::game::sub25d_root_motion_step_test
