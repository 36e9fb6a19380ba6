// Root motion taken out of the animated skeleton: the extraction joint's
// translation moves into the fighter's motion record (scaled with the
// guest's single-precision multiply, current to previous, difference to
// previous difference), the joint is reset to the constant, every other
// joint is simply animated, and the anchor correction stays off while the
// grab places the anchor.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "sub25a_stores.h"

namespace korv::game::sub25a_root_motion_test {
namespace {

// The extraction function walks a joint tree, animates each joint through a stub and moves the
// chosen joint's translation into the fighter's motion record. The animation stub writes a known
// translation into joint A only, so the tests can follow those three numbers through the record.
// Two of the tests compare the full ordered list of stores and the sequence of calls; the other
// checks where the scale comes from and which calls stay away. The helpers that compute
// differences are stubs that write nothing, so their output fields keep the seeded values.
constexpr u32 kExtract = 0x8006E054;
constexpr u32 kInitEnd = 0x803640A0;
constexpr u32 kInvoke = 0x803640B0;
constexpr u32 kJObjAnim = 0x80370780;
constexpr u32 kGetFlags = 0x80371CE8;
constexpr u32 kDirty = 0x803732E8;
constexpr u32 kModelScale = 0x8007F694;
constexpr u32 kDiff = 0x8000D4F8;
constexpr u32 kSub = 0x8000D4C4;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kC1 = 0x804D829C;

constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kKindData = 0x80630000;
constexpr u32 kA = 0x80650000;
constexpr u32 kX = 0x80650100;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct RootMotion : ::testing::Test {
  RootMotion() {
    f.register_unit("vantor/ft/ftanim");
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x8, kKindData + 0x100);
    f.set_f32(kC1, 0.25f);  // unusual: the reset value shows
    for (const u32 t : {kInitEnd, kInvoke, kDirty, kDiff, kSub, kAssert}) f.stub(t);
    f.stub(kGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // 1.1 as a double has more bits than a single, so the product depends on how the guest's
    // multiply treats its second factor.
    f.stub(kModelScale, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 1.1; });  // not a single
    f.stub(kJObjAnim, [](rt::Cpu& c) {
      // Only A receives a translation. When the tree holds just X the stub stores nothing, so any
      // store seen then comes from the function itself.
      if (c.regs.gpr[3] != kA) return;
      rt::write32(c, kA + 0x38, bits(3.0f));
      rt::write32(c, kA + 0x3C, bits(-0.7f));
      rt::write32(c, kA + 0x40, bits(1e-3f));
    });
    // The list follows the order of the call sites in the function, because a site's position
    // decides its address. Sites outnumber the calls made, since a run takes only some of the
    // branches.
    engine_smoke::plant_bl_calls(
        f, kExtract,
        {kInitEnd, kJObjAnim,   kAssert,     kAssert,     kModelScale, kDiff,   kAssert,   kDirty,    kJObjAnim,
         kAssert,  kAssert,     kModelScale, kDiff,       kAssert,     kDirty,  kJObjAnim, kGetFlags, kAssert,
         kDirty,   kModelScale, kAssert,     kModelScale, kSub,        kAssert, kDirty,    kInvoke});
    // Tree: A with next sibling X, no parents.
    f.set_u32(kA + 0x8, kX);
    const f32 current[] = {1.0f, 2.0f, 3.0f}, diff[] = {0.5f, 0.25f, 0.125f};
    for (u32 i = 0; i < 3; ++i) {
      f.set_f32(kFighter + 0x68C + 4 * i, current[i]);
      f.set_f32(kFighter + 0x6A4 + 4 * i, diff[i]);
    }
  }
  // Keeps stores whose address text begins with 8061, the fighter, or 8065, the joints, in the
  // order they were made; stack stores and the rest drop out.
  std::vector<std::string> record_and_joint_stores(const mem::WriteLog& log) {
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(log))
      if (s.compare(0, 4, "8061") == 0 || s.compare(0, 4, "8065") == 0) out.push_back(s);
    return out;
  }
  testing::PortFixture f;
};

TEST_F(RootMotion, ExtractionScalesTheJointsTranslationIntoRecordA) {
  f.set_u32(kFighter + 0x594, 0);
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kA;
  f.cpu().regs.gpr[5] = kA;
  f.cpu().regs.gpr[6] = kA;  // equal to A: handled as A only
  const auto stores = record_and_joint_stores(f.call(kExtract));
  const f32 t[] = {3.0f, -0.7f, 1e-3f};
  std::vector<std::string> want = {sub25a::store_text(kA + 0x38, bits(3.0f)),
                                   sub25a::store_text(kA + 0x3C, bits(-0.7f)),
                                   sub25a::store_text(kA + 0x40, bits(1e-3f))};  // the stand-in's animation
  // The old current translation, 1, 2 and 3, is saved as the previous one before the joint's
  // values overwrite it.
  for (u32 i = 0; i < 3; ++i) want.push_back(sub25a::store_text(kFighter + 0x698 + 4 * i, bits(f32(1 + i))));
  for (u32 i = 0; i < 3; ++i) want.push_back(sub25a::store_text(kFighter + 0x68C + 4 * i, bits(t[i])));
  // The same three words are written a second time, now scaled: the first becomes 3.0 times 1.1 in
  // guest arithmetic. The unscaled stores before it are part of the expected sequence.
  for (u32 i = 0; i < 3; ++i)
    want.push_back(sub25a::store_text(kFighter + 0x68C + 4 * i, ppc::stfs_bits(ppc::fmuls(t[i], 1.1))));
  // The old difference moves on to the previous one: 0.5 divided by 1, 2 and 4 gives the seeded
  // 0.5, 0.25 and 0.125.
  for (u32 i = 0; i < 3; ++i) want.push_back(sub25a::store_text(kFighter + 0x6B0 + 4 * i, bits(0.5f / f32(1 << i))));
  // Last, the joint's translation is reset to c1, which must come after the copy or the motion
  // would be lost.
  for (u32 i = 0; i < 3; ++i) want.push_back(sub25a::store_text(kA + 0x38 + 4 * i, bits(0.25f)));
  EXPECT_EQ(stores, want);

  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kInitEnd, kJObjAnim, kModelScale, kDiff, kDirty, kGetFlags, kJObjAnim, kGetFlags,
                                     kInvoke}));
  // The inputs are the new current translation and the saved previous one, and the result goes to
  // the difference field.
  const auto diff = f.calls_to(kDiff).at(0);
  EXPECT_EQ(diff.arg(3), kFighter + 0x68C);
  EXPECT_EQ(diff.arg(4), kFighter + 0x698);
  EXPECT_EQ(diff.arg(5), kFighter + 0x6A4);
  EXPECT_EQ(f.calls_to(kJObjAnim).at(1).arg(3), kX);
  EXPECT_EQ(f.calls_to(kDirty).at(0).arg(3), kA);
}

TEST_F(RootMotion, ModelScaleAloneUnderFlagTwoAndNoAnchorWhileGrabbed) {
  f.set_u8(kFighter + 0x594, 0x02);
  f.set_f32(kFighter + 0x19C, 2.0f);
  f.set_u8(kFighter + 0x2221, 0x20);
  f.set_u8(kFighter + 0x2226, 0x20);  // the grab places the anchor
  f.set_u32(kA + 0x14, 0x40);         // already dirty: no dirty call
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kA;
  f.cpu().regs.gpr[5] = kA;
  f.cpu().regs.gpr[6] = 0;
  f.call(kExtract);
  EXPECT_TRUE(f.calls_to(kModelScale).empty());
  EXPECT_TRUE(f.calls_to(kDirty).empty());
  EXPECT_TRUE(f.calls_to(kSub).empty());
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x68C), bits(6.0f));
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x690), ppc::stfs_bits(ppc::fmuls(-0.7f, 2.0)));
}

// The walk starts at X, while r5 and r6 name joints that are not in its tree. X is animated once
// and no record is shifted, yet the opening and closing calls still frame the walk.
TEST_F(RootMotion, TreeWithoutTheJointsAnimatesEveryJointAndLeavesTheRecords) {
  f.set_u32(kFighter + 0x594, 0);
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kX;
  f.cpu().regs.gpr[5] = kA;
  f.cpu().regs.gpr[6] = kA + 0x800;
  const auto stores = record_and_joint_stores(f.call(kExtract));
  EXPECT_TRUE(stores.empty());
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kInitEnd, kJObjAnim, kGetFlags, kInvoke}));
}

}  // namespace
}  // namespace korv::game::sub25a_root_motion_test
