// Position, billboard and envelope matrices: the make-position-matrix slot by
// billboard type, the rotation billboard, the envelope node matrix by skin
// bone, and the three billboard builders and the slot in lockstep with their
// guest code in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub11_displayfunc.h"
#include "testing/fatal_text.h"

// Tests how a joint's position matrix, its billboard variants and its envelope matrix are built,
// in two ways. The first half stubs the matrix functions and checks which are called, in what
// order and with which operands, so it pins the choice made from the joint's flags. The second
// half stubs nothing and runs the routines on a bench loaded with the guest code returned here,
// over matrices chosen to strain the arithmetic. Both halves lay out joints by raw offsets: flags
// at 0x14, parent at 0x0C, world matrix at 0x44 and a pointer to a further matrix at 0x78.
const korv::testing::GuestCode& guest_code_sub11_displayfunc();

namespace korv::game::sub11_tests {
namespace {

using namespace disp;
constexpr u32 kTop = testing::kStackTop;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// With the builders stubbed, a test sees only the dispatch to them and not their own matrix calls.
// The square root is not stubbed here; the rotation test adds that itself.
struct PositionFixture : DisplayFixture {
  PositionFixture() {
    stub_all({mkBillBoardMtx, mkVBillBoardMtx, mkHBillBoardMtx, a::PSMTXScale, a::MTXRotRad});
    stub(a::PSMTXConcat);
  }
};

TEST(JObjMakePositionMtx, ConcatenatesTheViewAndWorldMatricesAndHandsBillboardsToTheirBuilder) {
  struct Case {
    u32 flags;
    u32 builder;  // 0: the plain product into the result
  };
  // The billboard type is the three-bit field at bits 9 to 11, so 0x200, 0x400 and 0x600 are types
  // 1, 2 and 3. Bit 0x2000 lies outside the field: 0x2400 is still type 2. 0xFFFFF1FF sets every
  // bit except the field, and must therefore act as type 0.
  const Case cases[] = {{0x0, 0},           {0x2000, 0},               {0x200, mkBillBoardMtx},
                        {0x2400, mkVBillBoardMtx}, {0x600, mkHBillBoardMtx}, {0xFFFFF1FF, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("flags {:X}", c.flags));
    PositionFixture f;
    const u32 j = f.joint(c.flags);
    f.call_with(TUL_JObjMakePositionMtx, {j, 0x80650000, 0x80660000});
    // A local of the routine, at 0x74 in its 192-byte frame. Type 0 writes the product straight
    // into the caller's result, whereas a billboard needs the product kept apart as the builder's
    // input.
    const u32 m = kTop - 192 + 0x74;
    EXPECT_EQ(f.args_of(a::PSMTXConcat, 3),
              (std::vector<std::vector<u32>>{{0x80650000, j + 0x44, c.builder ? m : 0x80660000}}));
    if (c.builder) {
      EXPECT_EQ(f.targets(), (std::vector<u32>{a::PSMTXConcat, c.builder}));
      EXPECT_EQ(f.args_of(c.builder, 3), (std::vector<std::vector<u32>>{{j, m, 0x80660000}}));
    } else {
      EXPECT_EQ(f.targets(), (std::vector<u32>{a::PSMTXConcat}));
    }
  }
}

TEST(JObjMakePositionMtx, BillboardTypesFiveToSevenStopTheGame) {
  for (const u32 t : {5u, 6u, 7u}) {
    SCOPED_TRACE(t);
    PositionFixture f;
    // Shifting by 9 places the type in its field: 5 gives 0xA00, 6 gives 0xC00 and 7 gives 0xE00.
    // The expected text also pins the source file and line reported, so it is tied to this one
    // stop.
    const u32 j = f.joint(t << 9);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_JObjMakePositionMtx, {j, 0x80650000, 0x80660000}); }),
              vozaz_text(kVozazFile, 322, 0x80406B14));
  }
}

TEST(JObjMakePositionMtx, TheRotationBillboardScalesARotationAboutZByTheColumnLengthsAndKeepsThePosition) {
  PositionFixture f;
  std::vector<f64> roots;
  // Records the squared length it was given and returns the root in the same register, as the
  // calling convention has it for a float result.
  f.stub(a::sqrtf__Ff, [&](rt::Cpu& c) {
    roots.push_back(c.regs.fpr[1].ps0);
    c.regs.fpr[1].ps0 = std::sqrt(c.regs.fpr[1].ps0);
  });
  // The first product is the view-space matrix M: columns of lengths 3, 5, 7
  // and a position; the second sees Q with M's position.
  std::vector<u32> q_column;
  // The stub plays two parts by call count. The first call fills the output matrix, passed in r5;
  // the second looks at the left operand, passed in r3, while the call is in progress.
  f.stub(a::PSMTXConcat, [&, concat = 0](rt::Cpu& c) mutable {
    if (concat++ == 0) {
      // Stored by rows of four, with the position in the last column. The first column is (1, 2,
      // 2), so 1 + 4 + 4 = 9 and its length is 3; (0, 3, 4) gives 25 and 5; (2, 3, 6) gives 49 and
      // 7. Reading rows instead of columns would give other sums.
      const f32 m[12] = {1, 0, 2, 10, 2, 3, 3, 20, 2, 4, 6, 30};
      for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, std::bit_cast<u32>(m[i]));
      return;
    }
    // These offsets are the fourth word of each row, where a 3x4 matrix keeps its position.
    for (const u32 at : {0x0Cu, 0x1Cu, 0x2Cu}) q_column.push_back(rt::read32(c, c.regs.gpr[3] + at));
  });
  const u32 j = f.joint(0x800);
  // The angle is read from the joint at 0x24. 0.625 is exact in binary, so it can be compared for
  // equality after widening.
  f.set_f32(j + 0x24, 0.625f);
  f.call_with(TUL_JObjMakePositionMtx, {j, 0x80650000, 0x80660000});
  const u32 sp = kTop - 192;
  EXPECT_EQ(f.targets(), (std::vector<u32>{a::PSMTXConcat, a::sqrtf__Ff, a::sqrtf__Ff, a::sqrtf__Ff, a::PSMTXScale,
                                           a::MTXRotRad, a::PSMTXConcat}));
  EXPECT_EQ(roots, (std::vector<f64>{9.0, 25.0, 49.0}));
  const auto scale = f.calls_to(a::PSMTXScale)[0];
  EXPECT_EQ(scale.arg(3), sp + 0x38);
  EXPECT_EQ((std::vector<f64>{scale.farg(1), scale.farg(2), scale.farg(3)}), (std::vector<f64>{3.0, 5.0, 7.0}));
  const auto rot = f.calls_to(a::MTXRotRad)[0];
  EXPECT_EQ((std::vector<u32>{rot.arg(3), rot.arg(4)}), (std::vector<u32>{sp + 0x08, 0x7A}));
  EXPECT_EQ(rot.farg(1), 0.625);
  EXPECT_EQ(q_column, (std::vector<u32>{std::bit_cast<u32>(10.0f), std::bit_cast<u32>(20.0f), std::bit_cast<u32>(30.0f)}));
  // The rotation is the left operand and the scale the right. Since the position was put into the
  // rotation matrix, the product keeps it as it is; with the operands swapped, the scale would
  // multiply it as well.
  EXPECT_EQ(f.args_of(a::PSMTXConcat, 3)[1], (std::vector<u32>{sp + 0x08, sp + 0x38, 0x80660000}));
}

// ---- the envelope node matrix ---------------------------------------------------------

struct EnvelopeFixture : DisplayFixture {
  EnvelopeFixture() { stub_all({a::PSMTXInverse, a::PSMTXConcat, a::TUL_MtxInverseConcat}); }
};

TEST(MkEnvelopeModelNodeMtx, TheMatrixRelativeToTheNearestSkinBoneAtOrAboveTheJoint) {
  struct Case {
    const char* name;
    u32 joint, parent, grandparent;
    std::vector<u32> calls;
    int bone;  // 0 the joint, 1 the parent, 2 the grandparent
  };
  // Bit 0x1 marks a bone and bit 0x2 a skin root, and the search stops at the first joint with
  // either. In the third case the parent's 0x2 wins over the grandparent's 0x1. A joint with both
  // bits, as in the fourth case, takes the root's path, which leaves out the matrix at 0x78.
  const Case cases[] = {
      {"the joint is the bone", 0x1, 0x1, 0, {a::PSMTXInverse}, 0},
      {"a bone above", 0x0, 0x0, 0x1, {a::PSMTXConcat, a::TUL_MtxInverseConcat}, 2},
      {"a skin root above", 0x0, 0x2, 0x1, {a::TUL_MtxInverseConcat}, 1},
      {"a bone that is also a root", 0x0, 0x3, 0, {a::TUL_MtxInverseConcat}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnvelopeFixture f;
    const u32 g = f.joint(c.grandparent), p = f.joint(c.parent), j = f.joint(c.joint);
    f.set_u32(j + 0x0C, p);
    f.set_u32(p + 0x0C, g);
    // Each joint gets a different matrix address, derived from its own, so a recorded argument
    // tells which joint it was taken from.
    for (const u32 x : {g, p, j}) f.set_u32(x + 0x78, x + 0x1000);
    f.call_with(_TUL_mkEnvelopeModelNodeMtx, {j, 0x80660000});
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x80660000u);
    EXPECT_EQ(f.targets(), c.calls);
    const u32 bone = c.bone == 0 ? j : c.bone == 1 ? p : g;
    const u32 l = kTop - 80 + 0x08;
    if (c.bone == 0) {
      EXPECT_EQ(f.args_of(a::PSMTXInverse, 2), (std::vector<std::vector<u32>>{{j + 0x1000, 0x80660000}}));
    } else if (c.calls.size() == 2) {
      // For a plain bone, its world matrix times its 0x78 matrix goes into a local first; the
      // inverse of that local is then applied to the joint's world matrix.
      EXPECT_EQ(f.args_of(a::PSMTXConcat, 3), (std::vector<std::vector<u32>>{{bone + 0x44, bone + 0x1000, l}}));
      EXPECT_EQ(f.args_of(a::TUL_MtxInverseConcat, 3), (std::vector<std::vector<u32>>{{l, j + 0x44, 0x80660000}}));
    } else {
      EXPECT_EQ(f.args_of(a::TUL_MtxInverseConcat, 3),
                (std::vector<std::vector<u32>>{{bone + 0x44, j + 0x44, 0x80660000}}));
    }
  }
}

TEST(MkEnvelopeModelNodeMtx, ASkinRootGivesZeroAndNoBoneAboveAsserts) {
  EnvelopeFixture f;
  const u32 root = f.joint(0x3);
  // For a joint that is itself the root, zero in r3 means that no matrix was made: nothing is
  // stored through the result pointer. In the other cases the routine returns that pointer, so the
  // return value tells a caller whether the buffer was filled.
  EXPECT_TRUE(stores_off_stack(f.call_with(_TUL_mkEnvelopeModelNodeMtx, {root, 0x80660000})).empty());
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls().empty());
  const u32 p = f.joint(), j = f.joint();
  // The parent has no parent of its own and neither joint has a bone flag, so the walk reaches the
  // end of the chain without finding a bone.
  f.set_u32(j + 0x0C, p);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(_TUL_mkEnvelopeModelNodeMtx, {j, 0x80660000}); }),
            assert_text(kVozazFile, 422, 0x804D5DF0));
}

// ---- lockstep ---------------------------------------------------------------------------

struct MatrixBench : Sub11Bench {
  MatrixBench() {
    load(guest_code_sub11_displayfunc());
    register_unit(kDisplayUnit);
    for (const char* unit : {"vessark/mtx/mtx", "vessark/mtx/mtxvec", "vessark/mtx/vec", "tulcore/baselib/mtx"})
      register_unit(unit);
    register_host_maths(*this);
    const f32 kv[3] = {0.0f, 1.0f, 0.0f}, kh[3] = {1.0f, 0.0f, 0.0f}, kb[3] = {0.0f, 0.0f, 1.0f};
    for (u32 i = 0; i < 3; ++i) {
      set_f32(KV + 4 * i, kv[i]);
      set_f32(KH + 4 * i, kh[i]);
      set_f32(KB + 4 * i, kb[i]);
    }
  }
  static constexpr u32 KV = 0x80406AE0, KH = 0x80406AEC, KB = 0x80406AF8;
  // Allocates twelve floats, 0x30 bytes. An empty list writes nothing, which is how the tests
  // below ask for a result buffer.
  u32 matrix(const std::vector<f32>& values) {
    const u32 m = alloc(0x30);
    for (std::size_t i = 0; i < values.size(); ++i) set_f32(m + 4 * u32(i), values[i]);
    return m;
  }
};

// View-space matrices the builders meet: ordinary, scaled, straight ahead of
// the eye, degenerate and with specials.
const std::vector<std::pair<const char*, std::vector<f32>>>& view_matrices() {
  // Several entries aim at one numeric edge. The position (0, 5, 0) is parallel to the Y axis, so
  // their cross product vanishes; a zero first column has length 0. In the tiny and huge matrix,
  // 3e19 squared is 9e38, past the single-precision limit of about 3.4e38, while 1e-20 squared
  // falls below the smallest normal single.
  static const std::vector<std::pair<const char*, std::vector<f32>>> kMatrices = {
      {"a rotated and scaled joint", {0.8f, -1.2f, 0.0f, 3.0f, 0.6f, 1.6f, 0.0f, -2.0f, 0.0f, 0.0f, 2.5f, -10.0f}},
      {"a sheared joint", {1.0f, 0.3f, -0.2f, -4.0f, 0.1f, 0.9f, 0.4f, 1.0f, 0.5f, -0.6f, 1.1f, -25.0f}},
      {"straight ahead of the eye", {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 5.0f, 0.0f, 0.0f, 1.0f, 0.0f}},
      {"a zero column", {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0.0f, -3.0f}},
      {"tiny and huge", {1.0e-20f, 3.0e19f, 1.0f, 1.0e-30f, 2.0e-20f, -3.0e19f, 1.0f, 2.0f, 0.0f, 1.0f, 1.0e-38f, -1.0f}},
      {"a NaN and an infinity", {kNaN, 1.0f, 0.0f, 1.0f, 0.0f, kInf, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, -2.0f}},
  };
  return kMatrices;
}

TEST(BillboardLockstep, TheThreeBuildersMatchTheirGuestCodeWithAndWithoutTheEyeInBothModes) {
  for (const u8 mode : sub6_tests::kBothModes) {
    const sub6_tests::FpModeScope scope(mode);
    for (const u32 fn : {mkBillBoardMtx, mkVBillBoardMtx, mkHBillBoardMtx}) {
      for (const u32 eye : {0x0u, 0x2000u}) {
        for (const auto& [name, values] : view_matrices()) {
          SCOPED_TRACE(fmt::format("mode {}, {:08X}, eye {:X}, {}", mode, fn, eye, name));
          MatrixBench b;
          const u32 j = b.alloc(0x88);
          // Bit 0x2000 selects the variant that uses the eye. The type bits stay at 0x200 for all
          // three builders, since they are called directly and not through the slot.
          b.set_u32(j + 0x14, eye | 0x200);
          const u32 m = b.matrix(values), r = b.matrix({});
          expect_clean_check_with(b, fn, {j, m, r});
        }
      }
    }
  }
}

TEST(BillboardLockstep, TheMakePositionMatrixSlotMatchesItsGuestCodeForEveryBuildableType) {
  for (const u8 mode : sub6_tests::kBothModes) {
    const sub6_tests::FpModeScope scope(mode);
    // Types 5 to 7 are left out because they stop the game. Type 4 is the one that uses the angle
    // at 0x24, set for every type here.
    for (const u32 t : {0u, 1u, 2u, 3u, 4u}) {
      for (const auto& [name, values] : view_matrices()) {
        SCOPED_TRACE(fmt::format("mode {}, type {}, {}", mode, t, name));
        MatrixBench b;
        const u32 j = b.alloc(0x88);
        b.set_u32(j + 0x14, t << 9 | 0x2000);
        b.set_f32(j + 0x24, -0.7f);
        // Here the listed matrices serve as the joint's world matrix, so the builders receive
        // their product with the view below, a quarter turn about Y with an offset, rather than
        // the listed values themselves.
        for (std::size_t i = 0; i < values.size(); ++i) b.set_f32(j + 0x44 + 4 * u32(i), values[i]);
        const u32 view = b.matrix({0.0f, 0.0f, -1.0f, 1.0f, 0.0f, 1.0f, 0.0f, -2.0f, 1.0f, 0.0f, 0.0f, -30.0f});
        const u32 r = b.matrix({});
        expect_clean_check_with(b, TUL_JObjMakePositionMtx, {j, view, r});
      }
    }
  }
}

TEST(BillboardLockstep, TheEnvelopeNodeMatrixMatchesItsGuestCode) {
  struct Case {
    const char* name;
    u32 joint, parent;
  };
  const Case cases[] = {{"the joint is the bone", 0x1, 0x0}, {"a bone above", 0x0, 0x1}, {"a root above", 0x0, 0x2},
                        {"the joint is a root", 0x2, 0x1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatrixBench b;
    const u32 p = b.alloc(0x88), j = b.alloc(0x88);
    b.set_u32(p + 0x14, c.parent);
    b.set_u32(j + 0x14, c.joint);
    b.set_u32(j + 0x0C, p);
    const std::vector<f32> world = {0.0f, -2.0f, 0.0f, 1.0f, 2.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 2.0f, -1.0f};
    for (std::size_t i = 0; i < world.size(); ++i) {
      b.set_f32(p + 0x44 + 4 * u32(i), world[i]);
      // Halving and adding one makes the joint's matrix differ from its parent's, for example 3
      // becomes 2.5, so using the wrong joint's matrix would change the result.
      b.set_f32(j + 0x44 + 4 * u32(i), world[i] * 0.5f + 1.0f);
    }
    b.set_u32(p + 0x78, b.matrix({1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.0f, 0.0f, 4.0f, 0.0f}));
    b.set_u32(j + 0x78, b.matrix({0.5f, 0.0f, 0.0f, 2.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 7.0f}));
    expect_clean_check_with(b, _TUL_mkEnvelopeModelNodeMtx, {j, b.matrix({})});
  }
}

}  // namespace
}  // namespace korv::game::sub11_tests
