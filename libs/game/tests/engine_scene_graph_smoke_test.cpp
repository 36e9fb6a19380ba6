// The scene-graph units on small hand-built trees: dirty marks spread to the
// dependent descendants only, a child's world matrix is built after its dirty
// parent's, children appended with their pass bits summarised upward, the
// depth-sorted list merges by key, and shape elements convert fixed point.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::engine_scene_graph_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Ported scene-graph routines run here against guest memory. The tests write joints, list entries
// or shape data at fixed addresses, pass arguments in r3 to r6, call a routine by its guest
// address and read the outcome back from memory or r3. One fixture object per test holds that
// memory and the CPU, so nothing carries over between tests. Units have to be registered, callees
// stubbed and `bl` words planted before the routine that needs them is called.
constexpr u32 kPSMTXConcat = 0x80342204;
constexpr u32 kPSMTXMultVec = 0x80342AA8;
constexpr u32 kMakeMatrix = 0x8036F1F8;
constexpr u32 kAddChild = 0x803717A8;
constexpr u32 kSetupMatrixSub = 0x80373078;
constexpr u32 kSetMtxDirtySub = 0x803732E8;
constexpr u32 kZListSort = 0x80374680;
constexpr u32 kMtxSRT = 0x8037A250;
constexpr u32 kMtxSRTQuat = 0x8037A43C;
constexpr u32 kVecAlloc = 0x8037A610;
constexpr u32 kVecFree = 0x8037A65C;
constexpr u32 kRObjUpdateAll = 0x8037BFB0;
constexpr u32 kGetShapeVertex = 0x8036C4D4;
constexpr u32 kMemcpy = 0x800031F4;
constexpr u32 kCosf = 0x80326240;
constexpr u32 kSinf = 0x803263D4;
constexpr u32 kJointClass = 0x80406708;
constexpr u32 kUnit01 = 0x804D5C00;

// Joint fields.
constexpr u32 kNext = 0x08, kParent = 0x0C, kChild = 0x10, kFlags = 0x14;
constexpr u32 kScale = 0x2C, kTranslate = 0x38, kMtx = 0x44;

// Shared tree building and calling helpers; the member fixture is rebuilt for each test, so the
// same joint addresses can be reused everywhere.
class SceneGraphSmoke : public ::testing::Test {
 protected:
  SceneGraphSmoke() {
    f.register_unit("tulcore/baselib/jobj");
    f.register_unit("tulcore/baselib/displayfunc");
    f.register_unit("tulcore/baselib/pobj");
  }
  // A joint of tulJObj at addr, unit scale, the given flags.
  u32 joint(u32 addr, u32 flags) {
    // The whole 0x88-byte record is cleared first, which leaves links, rotation and translation at
    // zero; the class pointer, flags and scale must be written after this.
    for (u32 i = 0; i < 0x88; i += 4) f.set_u32(addr + i, 0);
    f.set_u32(addr, kJointClass);
    f.set_u32(addr + kFlags, flags);
    for (u32 i = 0; i < 3; ++i) f.set_f32(addr + kScale + 4 * i, 1.0f);
    return addr;
  }
  // Walks the sibling chain from first_child and gives each member the same parent. The kNext
  // fields must therefore be set before this call, or later siblings keep a null parent.
  void link(u32 parent, u32 first_child) {
    f.set_u32(parent + kChild, first_child);
    for (u32 c = first_child; c != 0; c = rt::read32(f.cpu(), c + kNext)) f.set_u32(c + kParent, parent);
  }
  u32 flags(u32 j) { return rt::read32(f.cpu(), j + kFlags); }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  // Unused arguments are passed as 0 so that no register value left by an earlier call reaches the
  // routine.
  void call(u32 addr, u32 r3 = 0, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0) {
    rt::Cpu& cpu = f.cpu();
    cpu.regs.gpr[3] = r3;
    cpu.regs.gpr[4] = r4;
    cpu.regs.gpr[5] = r5;
    cpu.regs.gpr[6] = r6;
    f.call(addr);
    // r1 is the guest stack pointer; a routine that does not release the frame it opened would
    // leave it below the top.
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  }
  testing::PortFixture f;
};

TEST_F(SceneGraphSmoke, DirtyMarksReachDependentDescendantsAndStopAtIndependentOnes) {
  // The routine descends by calling itself, so its one planted call word targets its own address.
  plant_bl_calls(f, kSetMtxDirtySub, {kSetMtxDirtySub});
  const u32 root = joint(0x80200000, 0);
  const u32 a = joint(0x80200100, 0);
  const u32 independent = joint(0x80200200, 0x01000000);
  const u32 grandchild = joint(0x80200300, 0);
  const u32 deep = joint(0x80200400, 0);
  const u32 under_independent = joint(0x80200500, 0);
  // The sibling link goes in before link(root, a), which then sets the parent of both a and this
  // joint.
  f.set_u32(a + kNext, independent);
  link(root, a);
  link(a, grandchild);
  link(grandchild, deep);
  link(independent, under_independent);
  call(kSetMtxDirtySub, root);
  EXPECT_EQ(flags(root), 0x40u);
  EXPECT_EQ(flags(a), 0x40u);
  EXPECT_EQ(flags(grandchild), 0x40u);
  EXPECT_EQ(flags(deep), 0x40u);
  // The 0x01000000 flag stops the walk: this joint stays unmarked, and so does the one below it
  // even though that one has no flag of its own.
  EXPECT_EQ(flags(independent), 0x01000000u);
  EXPECT_EQ(flags(under_independent), 0u);
}

TEST_F(SceneGraphSmoke, AChildsMatrixIsBuiltAfterItsDirtyParentsAndCarriesItsScale) {
  f.register_unit("tulcore/baselib/mtx");
  // Every rotation here is 0.
  f.stub(kSinf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
  // A sine of 0 and a cosine of 1 make each rotation the identity, which leaves only scale and
  // translation in the expected matrices.
  f.stub(kCosf, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
  f.register_unit("vessark/mtx/mtx");
  // Each joint's first word points at this class record, so the build dispatched through the slot
  // at 0x40 reaches kMakeMatrix.
  f.set_u32(kJointClass + 0x40, kMakeMatrix);
  f.set_f32(kUnit01 + 4, 1.0f);  // the matrix library's (0, 1) pair
  u32 vectors = 0x80300000;
  // Hands out consecutive 12-byte vectors, enough for three floats, so the joints never share an
  // accumulated scale. The counter is captured by reference and advances across calls.
  f.stub(kVecAlloc, [&vectors](rt::Cpu& c) {
    c.regs.gpr[3] = vectors;
    vectors += 12;
  });
  plant_bl_calls(f, kMakeMatrix, {kSetupMatrixSub, kVecAlloc, kVecAlloc, kVecFree, kMtxSRTQuat, kMtxSRT, kPSMTXConcat,
                               kSetupMatrixSub, kPSMTXMultVec});
  plant_bl_calls(f, kSetupMatrixSub, {kRObjUpdateAll});
  // Its two builds through the class's make-matrix slot are calls through a pointer (blrl).
  f.set_u32(kSetupMatrixSub + 4, 0x4E800021);
  f.set_u32(kSetupMatrixSub + 8, 0x4E800021);
  const u32 parent = joint(0x80200000, 0x40);
  const u32 child = joint(0x80200100, 0x40);
  link(parent, child);
  for (u32 i = 0; i < 3; ++i) {
    f.set_f32(parent + kScale + 4 * i, 2.0f);
    f.set_f32(parent + kTranslate + 4 * i, f32(i + 1));
  }
  f.set_f32(child + kTranslate, 1.0f);
  // Only the child is passed in. The parent's cleared dirty flag below shows that the routine went
  // up to the parent itself.
  call(kSetupMatrixSub, child);
  EXPECT_EQ(flags(parent), 0u);
  EXPECT_EQ(flags(child), 0u);
  // The parent's world matrix: scale 2, translation (1, 2, 3); the child's:
  // the parent's times its own translation (1, 0, 0).
  EXPECT_EQ(single(parent + kMtx), 2.0f);
  // The matrix is three rows of four floats, so the translation sits in the fourth column at byte
  // offsets 12, 28 and 44.
  EXPECT_EQ(single(parent + kMtx + 12), 1.0f);
  EXPECT_EQ(single(parent + kMtx + 28), 2.0f);
  // The child's local x of 1 is scaled by the parent's 2 and moved by the parent's 1: 2 x 1 + 1 =
  // 3. Its y and z are local zeros, so they keep the parent's 2 and 3.
  EXPECT_EQ(single(child + kMtx + 12), 3.0f);
  EXPECT_EQ(single(child + kMtx + 28), 2.0f);
  EXPECT_EQ(single(child + kMtx + 44), 3.0f);
  EXPECT_EQ(single(child + kMtx), 2.0f);
  // The child's accumulated scale is its own times the parent's.
  const u32 accumulated = rt::read32(f.cpu(), child + 0x74);
  // Stops the test here on a null pointer, before the next line reads through it.
  ASSERT_NE(accumulated, 0u);
  EXPECT_EQ(single(accumulated), 2.0f);
}

TEST_F(SceneGraphSmoke, ChildrenAreAppendedAndTheirPassBitsSummarisedUpward) {
  const u32 grandparent = joint(0x80200000, 0);
  const u32 parent = joint(0x80200100, 0);
  const u32 first = joint(0x80200200, 0);
  // Only the second child carries a pass bit. It shows up in the ancestors shifted left by ten:
  // 0x00080000 becomes 0x20000000.
  const u32 second = joint(0x80200300, 0x00080000);
  link(grandparent, parent);
  call(kAddChild, parent, first);
  call(kAddChild, parent, second);
  EXPECT_EQ(rt::read32(f.cpu(), parent + kChild), first);
  EXPECT_EQ(rt::read32(f.cpu(), first + kNext), second);
  EXPECT_EQ(rt::read32(f.cpu(), second + kParent), parent);
  EXPECT_EQ(flags(parent), 0x20000000u);
  EXPECT_EQ(flags(grandparent), 0x20000000u);
}

TEST_F(SceneGraphSmoke, TheDepthListSortsStablyByKey) {
  constexpr u32 kLink = 0x40;
  // The two equal keys at entries 1 and 3 are what tests stability: they have to come out in that
  // order.
  const f32 keys[] = {3.0f, -5.0f, 1.0f, -5.0f, -1.0f};
  const u32 base = 0x80200000;
  for (u32 i = 0; i < 5; ++i) {
    const u32 e = base + 0x48 * i;
    f.set_f32(e + 0x2C, keys[i]);
    f.set_u32(e + kLink, i + 1 < 5 ? e + 0x48 : 0);
  }
  // The link offset is an argument, and the new head comes back in r3 because the first entry may
  // change.
  call(kZListSort, base, 5, kLink);
  std::vector<u32> order;
  for (u32 e = f.cpu().regs.gpr[3]; e != 0; e = rt::read32(f.cpu(), e + kLink)) order.push_back((e - base) / 0x48);
  EXPECT_EQ(order, (std::vector<u32>{1, 3, 4, 2, 0}));
}

TEST_F(SceneGraphSmoke, ShapeElementsOfFixedPointComponentsAreDividedByTheirFraction) {
  f.stub(kMemcpy);
  const u32 set = 0x80200000, desc = 0x80200100, lists = 0x80200200, list = 0x80200300, array = 0x80200400;
  f.set_u32(set + 0x08, desc);
  f.set_u32(set + 0x0C, lists);
  f.set_u32(lists + 4, list);   // shape 1
  // Indices count from 0, so vertex 1 picks the second byte, 2, and the element starts at 2 x
  // stride 6 = 12 bytes into the array.
  f.set_bytes(list, {0, 2});    // position 1 -> element 2
  f.set_u32(desc + 0x04, 2);    // 8-bit indices
  f.set_u32(desc + 0x08, 1);    // component count
  f.set_u32(desc + 0x0C, 3);    // s16
  f.set_u8(desc + 0x10, 8);     // fraction bits
  f.set_u16(desc + 0x12, 6);    // stride
  f.set_u32(desc + 0x14, array);
  // Big-endian s16 values over 2^8: 0x0100 is 256 / 256 = 1, 0xFF00 is -256 / 256 = -1 and 0x0080
  // is 128 / 256 = 0.5.
  f.set_bytes(array + 12, {0x01, 0x00, 0xFF, 0x00, 0x00, 0x80});
  call(kGetShapeVertex, set, 1, 1, 0x80200500);
  EXPECT_EQ(single(0x80200500), 1.0f);
  EXPECT_EQ(single(0x80200504), -1.0f);
  EXPECT_EQ(single(0x80200508), 0.5f);
  EXPECT_TRUE(f.calls_to(kMemcpy).empty());
}

}  // namespace
}  // namespace korv::game::engine_scene_graph_smoke_test
