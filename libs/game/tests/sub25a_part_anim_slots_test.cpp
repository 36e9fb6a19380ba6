// The five part-animation slots: request and reset bytes, the starts that
// attach a tree to a sub-tree's blend joints, and the per-frame blend that
// moves listed parts towards their blend joints or copies them once the
// blend has run its length.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub25a_stores.h"

namespace korv::game::sub25a_part_anim_slots_test {
namespace {

constexpr u32 kAttach = 0x80070904;
constexpr u32 kApply = 0x80070B88;
constexpr u32 kStartOne = 0x80070C48;
constexpr u32 kStartAll = 0x80070E74;
constexpr u32 kRequest = 0x80070FB4;
constexpr u32 kReset = 0x8007077C;
constexpr u32 kSlotBlend = 0x800707B0;
constexpr u32 kWalkAnim = 0x8006DBF4;
constexpr u32 kPartGroup = 0x8007506C;
constexpr u32 kAddAnim = 0x8036FA10;
constexpr u32 kClearFlags = 0x80371F00;
constexpr u32 kReqAnim = 0x8036F718;
constexpr u32 kJObjAnim = 0x80370780;
constexpr u32 kEndFrame = 0x8000BFF0;
constexpr u32 kBlendJoints = 0x8000C490;
constexpr u32 kCopySrt = 0x8000C7BC;
constexpr u32 kC = 0x804D829C;

constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kKindData = 0x80630000;
constexpr u32 kDescs = 0x80631000;
constexpr u32 kTrees = 0x80640000;
constexpr u32 kKind = 9;

// A slot takes 20 bytes: the blend length at +0x4, progress at +0x8, step at +0xC, the requested
// index at +0x10 and the running index at +0x11. Slot 1 starts at 0x806108C4, so its running index
// is at 806108D5, as the expected stores show.
u32 slot(u32 s) { return kFighter + 0x8B0 + 20 * s; }
// Each part has two joints, this one on the skeleton and the one below on the blend skeleton. The
// wide spacing makes a mix-up visible in the logged addresses.
u32 joint(u32 p) { return 0x80650000 + 0x100 * p; }
u32 blend_joint(u32 p) { return 0x80660000 + 0x100 * p; }
// The fields used are the number of listed parts at +0x2, the list of part bytes at +0x4 and the
// table of trees at +0x8.
u32 desc(u32 s) { return kDescs + 0x40 * s; }

// Sets up one fighter with twelve parts and five slot descriptors. The engine calls are stubbed,
// while the functions of the animation unit call each other for real, so a start is seen down to
// its effect on the joints.
struct PartAnimSlots : ::testing::Test {
  PartAnimSlots() {
    f.register_unit("vantor/ft/ftanim");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, kKind);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x1C, kDescs + 0x200);
    for (u32 s = 0; s < 5; ++s) f.set_u32(kDescs + 0x200 + 4 * s, desc(s));
    for (u32 p = 0; p < 12; ++p) {
      f.set_u32(kParts + 16 * p, joint(p));
      f.set_u32(kParts + 16 * p + 4, blend_joint(p));
    }
    for (const u32 t : {kAddAnim, kClearFlags, kReqAnim, kJObjAnim, kBlendJoints, kCopySrt}) f.stub(t);
    // Reads grouped at the time of the call, so a test can set it after construction. The default
    // 0xFFFF matches no part index.
    f.stub(kPartGroup, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == grouped ? 1 : 0; });
    // Gives every tree an end frame of 30, the number that the expected steps are worked out from.
    f.stub(kEndFrame, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 30.0; });
    engine_smoke::plant_bl_calls(f, kAttach, {kPartGroup, kAddAnim, kClearFlags, kReqAnim, kJObjAnim, kWalkAnim});
    engine_smoke::plant_bl_calls(f, kApply, {kEndFrame, kAttach});
    engine_smoke::plant_bl_calls(f, kStartOne, {kAttach});
    engine_smoke::plant_bl_calls(f, kStartAll, {kAttach});
    engine_smoke::plant_bl_calls(f, kSlotBlend, {kBlendJoints, kCopySrt});
    f.set_f32(kC, 0.5f);  // unusual value: shows a folded constant
  }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Tree: N0 (anim +0x8) with children N1 (no anim) and N2 (anim); child +0x0, sibling +0x4.
  u32 tree_root() {
    // The walk goes parent, child, then sibling, so the nodes come up as N0, N1, N2. The middle
    // one has no animation, to show that such a node still uses up a part.
    const u32 n0 = kTrees, n1 = kTrees + 0x20, n2 = kTrees + 0x40;
    f.set_u32(n0 + 0x0, n1);
    f.set_u32(n1 + 0x4, n2);
    f.set_u32(n0 + 0x8, 0x80641000);
    f.set_u32(n2 + 0x8, 0x80641100);
    return n0;
  }
  testing::PortFixture f;
  u32 grouped = 0xFFFF;
};

TEST_F(PartAnimSlots, AttachGivesEachNodeTheNextPartOutsideTheGroups) {
  const u32 root = tree_root();
  grouped = 4;
  // A flag byte that must come out unchanged, since the node that lands on part 3 has nothing to
  // attach.
  f.set_u8(kParts + 16 * 3 + 8, 0x40);
  f.set_u8(kParts + 16 * 5 + 8, 0x80);  // N2 lands on part 5, which takes no animation
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 2;
  f.cpu().regs.gpr[5] = root;
  f.call(kAttach);
  // N0 -> part 2, N1 (no anim) -> part 3, part 4 grouped, N2 -> part 5 (flag 0x80).
  std::vector<u32> targets;
  // Leaves out the group queries, which are compared on their own at the end. What remains is one
  // group of four calls, for N0 alone.
  for (const auto& c : f.calls())
    if (c.target != kPartGroup) targets.push_back(c.target);
  EXPECT_EQ(targets, (std::vector<u32>{kAddAnim, kClearFlags, kReqAnim, kJObjAnim}));
  const auto add = f.calls_to(kAddAnim).at(0);
  EXPECT_EQ(add.arg(3), blend_joint(2));
  EXPECT_EQ(add.arg(4), root);
  EXPECT_EQ(add.arg(5), 0u);
  EXPECT_EQ(add.arg(6), 0u);
  // Return addresses follow the planted sites, four bytes apart: the second site returns to
  // kAttach + 8, the fourth to + 16 and the fifth to + 20.
  EXPECT_EQ(add.lr, kAttach + 8);
  EXPECT_EQ(f.calls_to(kClearFlags).at(0).arg(4), 0x20000u);
  const auto req = f.calls_to(kReqAnim).at(0);
  EXPECT_EQ(req.arg(3), blend_joint(2));
  EXPECT_EQ(req.arg(4), 1u);
  // The start frame comes from the constant at kC, which the fixture sets to 0.5. A zero written
  // straight into the code would fail here.
  EXPECT_EQ(req.farg(1), 0.5);
  EXPECT_EQ(req.lr, kAttach + 16);
  EXPECT_EQ(f.calls_to(kJObjAnim).at(0).lr, kAttach + 20);
  // Bit 0x04 marks the part as driven by a slot. The per-frame blend later moves just the listed
  // parts that carry it.
  EXPECT_EQ(byte(kParts + 16 * 2 + 8), 0x04);
  EXPECT_EQ(byte(kParts + 16 * 3 + 8), 0x40);
  EXPECT_EQ(byte(kParts + 16 * 5 + 8), 0x80);
  std::vector<u32> asked;
  for (const auto& c : f.calls_to(kPartGroup)) asked.push_back(c.arg(4));
  // Part 4 is asked about and passed over without using up a node, which is how N2 ends up on part
  // 5.
  EXPECT_EQ(asked, (std::vector<u32>{2, 3, 4, 5}));
}

TEST_F(PartAnimSlots, ApplyStoresTheBlendAndItsStep) {
  f.set_u16(desc(1), 7);
  f.set_u32(desc(1) + 0x8, kTrees + 0x100);
  f.set_u32(kTrees + 0x100 + 4 * 2, 0);  // an empty tree: the attach returns at once
  f.set_u8(slot(1) + 0x10, 0x33);
  struct Case {
    const char* name;
    f64 length;
    std::vector<std::string> stores;  // index, length, progress, step
  };
  // The step is the end frame divided by the length: 30 / 8 is 3.75, or 40700000. A length of zero
  // skips the division and the query for the end frame, and zeros are stored. For 1.1 the length
  // is rounded to f32, and the step comes to about 27.27.
  const std::vector<Case> cases = {
      {"blend of 8 frames", 8.0, {"806108D5: 02", "806108C8: 41000000", "806108CC: 00000000", "806108D0: 40700000"}},
      {"no blend", 0.0, {"806108D5: 02", "806108C8: 00000000", "806108CC: 00000000", "806108D0: 00000000"}},
      {"rounded length", 1.1, {"806108D5: 02", "806108C8: 3F8CCCCD", "806108CC: 00000000", "806108D0: 41DA2E8B"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The end-frame log covers the earlier cases too, so the count is taken before the call and
    // the difference compared.
    const u32 before = u32(f.calls_to(kEndFrame).size());
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 1;
    // Just 02 of this is stored, and the same index picks the third entry of the tree table.
    f.cpu().regs.gpr[5] = 0x302;  // low byte used
    f.cpu().regs.fpr[1].ps0 = k.length;
    EXPECT_EQ(sub25a::stores_outside_stack(f.call(kApply)), k.stores);
    const bool blends = k.length != 0.0;
    ASSERT_EQ(f.calls_to(kEndFrame).size() - before, blends ? 1u : 0u);
    if (blends) {
      EXPECT_EQ(f.calls_to(kEndFrame).back().lr, kApply + 4);
    }
  }
  EXPECT_EQ(byte(slot(1) + 0x10), 0x33);  // the request stays
}

TEST_F(PartAnimSlots, RequestResetAndStartOfOneSlot) {
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 3;
  f.cpu().regs.gpr[5] = 0x1205;
  // One byte is written, the request of slot 3. The running index next to it stays until a start
  // takes the request up.
  EXPECT_EQ(sub25a::stores_outside_stack(f.call(kRequest)), (std::vector<std::string>{"806108FC: 05"}));

  f.cpu().regs.gpr[3] = kGObj;
  std::vector<std::string> reset;
  // 0xFF means none. For each slot the running index is cleared before the request, and the order
  // of the stores is part of the comparison.
  for (u32 s = 0; s < 5; ++s) {
    char a[32], b[32];
    std::snprintf(a, sizeof a, "%08X: FF", slot(s) + 0x11);
    std::snprintf(b, sizeof b, "%08X: FF", slot(s) + 0x10);
    reset.push_back(a);
    reset.push_back(b);
  }
  EXPECT_EQ(sub25a::stores_outside_stack(f.call(kReset)), reset);

  // No request: nothing at all.
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 2;
  EXPECT_TRUE(sub25a::stores_outside_stack(f.call(kStartOne)).empty());
  // The log has been empty since the test began, so this also shows that the request and the reset
  // called nothing.
  EXPECT_TRUE(f.calls().empty());

  // Request 0x80: the raw byte is stored, the signed byte indexes the trees.
  f.set_u8(slot(2) + 0x10, 0x80);
  // A length of 1.0 left from before, so that the zero expected at 806108DC is seen to be written
  // and not merely left in place.
  f.set_u32(slot(2) + 0x4, 0x3F800000);
  f.set_u16(desc(2), 6);
  f.set_u32(desc(2) + 0x8, kTrees + 0x400);
  f.set_u32(kTrees + 0x400 - 4 * 128, 0);  // index -128: an empty tree
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 2;
  EXPECT_EQ(
      sub25a::stores_outside_stack(f.call(kStartOne)),
      (std::vector<std::string>{"806108E9: 80", "806108DC: 00000000", "806108E0: 00000000", "806108E4: 00000000"}));
}

TEST_F(PartAnimSlots, StartAllStoresTheConstantForEveryRequestedSlot) {
  for (u32 s = 0; s < 5; ++s) {
    // Slots 1 and 4 ask for the tree with their own number and the others hold 0xFF, so the stores
    // must skip three slots, the first one included.
    f.set_u8(slot(s) + 0x10, s == 1 || s == 4 ? u8(s) : 0xFF);
    f.set_u32(desc(s) + 0x8, kTrees + 0x400);
  }
  // Null trees at entries 1 and 4 of the shared table make the attach return at once and keep the
  // test to the slot fields.
  f.set_u32(kTrees + 0x400 + 4, 0);
  f.set_u32(kTrees + 0x400 + 16, 0);
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_EQ(
      sub25a::stores_outside_stack(f.call(kStartAll)),
      (std::vector<std::string>{"806108D5: 01", "806108C8: 3F000000", "806108CC: 3F000000", "806108D0: 3F000000",
                                "80610911: 04", "80610904: 3F000000", "80610908: 3F000000", "8061090C: 3F000000"}));
}

TEST_F(PartAnimSlots, PerFrameBlendMovesOrCopiesFlaggedListedParts) {
  f.set_u32(desc(0) + 0x4, kTrees + 0x800);
  f.set_u16(desc(0) + 0x2, 3);
  f.set_bytes(kTrees + 0x800, {6, 7, 8});
  f.set_u8(kParts + 16 * 6 + 8, 0x04);
  f.set_u8(kParts + 16 * 7 + 8, 0x40);  // not driven by a slot: left alone
  f.set_u8(kParts + 16 * 8 + 8, 0x44);
  // A running index of 0xFF keeps the other four slots out of the blend, so the moves seen belong
  // to slot 0.
  for (u32 s = 1; s < 5; ++s) f.set_u8(slot(s) + 0x11, 0xFF);
  f.set_u8(slot(0) + 0x11, 0);
  struct Case {
    const char* name;
    f32 progress, step, length;
    std::vector<std::string> stores;
    u32 blended;  // calls of the blend (else copies)
    f64 w, v;
  };
  // Progress moves on first and is then held against the length. 9.5 + 1 is 10.5 (41280000), past
  // 10, so it is stored again as 10 (41200000) and the parts are copied. 2 + 1 is 3, and the
  // weight is the step over the distance that was left, 1 / (10 - 2) = 0.125. The next frame would
  // use 1 / 7, which keeps the motion even over the blend.
  const std::vector<Case> cases = {
      {"reaches the length", 9.5f, 1.0f, 10.0f, {"806108B8: 41280000", "806108B8: 41200000"}, 0, 0, 0},
      {"a step of one in eight", 2.0f, 1.0f, 10.0f, {"806108B8: 40400000"}, 2, 0.125, 0.875},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const u32 before = u32(f.calls().size());
    f.set_f32(slot(0) + 0x4, k.length);
    f.set_f32(slot(0) + 0x8, k.progress);
    f.set_f32(slot(0) + 0xC, k.step);
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_EQ(sub25a::stores_outside_stack(f.call(kSlotBlend)), k.stores);
    std::vector<std::pair<u32, u32>> moved;
    for (u32 i = before; i < f.calls().size(); ++i) {
      const auto& c = f.calls()[i];
      moved.push_back({c.arg(3), c.arg(4)});
      // A frame either blends or copies, and the two are not mixed among the parts of a slot.
      EXPECT_EQ(c.target, k.blended ? kBlendJoints : kCopySrt);
      EXPECT_EQ(c.lr, kSlotBlend + (k.blended ? 4 : 8));
      if (k.blended) {
        // The result goes back into the skeleton joint that was also the second input, so each
        // frame starts from where the last one left the part.
        EXPECT_EQ(c.arg(5), c.arg(4));
        EXPECT_EQ(c.farg(1), k.w);
        EXPECT_EQ(c.farg(2), k.v);
      }
    }
    // Part 7 is listed but lacks bit 0x04, so it is missing here. The order is that of the list.
    EXPECT_EQ(moved, (std::vector<std::pair<u32, u32>>{{blend_joint(6), joint(6)}, {blend_joint(8), joint(8)}}));
  }
}

}  // namespace
}  // namespace korv::game::sub25a_part_anim_slots_test
