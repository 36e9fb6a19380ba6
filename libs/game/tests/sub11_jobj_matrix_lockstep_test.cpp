// Joint matrices in lockstep with their guest code: the dirty marking down a
// tree, the rebuild by joint kind with the effector's placement and its inline
// square root, and the make-matrix method's accumulated scale, parent product
// and path override, in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "sub11_jobj.h"

namespace korv::game::sub11_tests {
namespace {

using namespace jobj;

// NaN and infinity go into scales, axes and lengths, because there the order of operations and the
// handling of special values show in the result bits.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
constexpr u32 kMakeMatrixStandIn = 0x80530040;

// The guest's constants of the effector and its square root: the game's
// likely values, and a second set so that a value built into a port shows.
struct Constants {
  const char* name;
  f32 numerator, bias, threshold;
  // These two are doubles and take eight bytes each in guest memory, while the three above are
  // singles of four bytes.
  f64 newton_factor, newton_term;
};
constexpr Constants kConstants[] = {
    {"usual constants", 1.0f, 1.0e-10f, 0.0f, 0.5, 3.0},
    {"unusual constants", 0.75f, 0.25f, 0.0625f, 0.4375, 2.75},
};

// Writes one set of constants to the guest addresses. It has to run on each new bench before the
// check, or the code under test would compute with whatever the bench holds there. The doubles go
// in as raw 64-bit patterns, so nothing is rounded on the way.
void set_constants(JobjBench& b, const Constants& k) {
  b.set_f32(0x804DE540, k.numerator);
  b.set_f32(0x804DE55C, k.bias);
  b.set_f32(0x804DE530, k.threshold);
  rt::write64(b.cpu(), 0x804DE548, std::bit_cast<u64>(k.newton_factor));
  rt::write64(b.cpu(), 0x804DE560, std::bit_cast<u64>(k.newton_term));
}

TEST(JObjSetMtxDirtySubLockstep, MarksATreeOfMixedFlagsAsItsGuestCodeDoes) {
  // root: a (a1 (a11, a12), a2), b (b1), c (c1); each case changes some flags.
  struct Case {
    const char* name;
    u32 root, a, a1, a2, b, c, a11;
  };
  // In "mixed", a is already dirty, so the walk skips it and a2's independent flag is not reached.
  // b is an instance and hides b1, while c has 0x40 together with the user-matrix bit, counts as
  // clean and passes the mark on to c1. "deep" puts the skipping joints lower down: c is
  // independent, and a11 is dirty below a clean a1.
  const Case cases[] = {
      {"clean", 0, 0, 0, 0, 0, 0, 0},
      {"mixed", 0x00800000, 0x40, 0, 0x01000000, 0x1000, 0x00800040, 0},
      {"deep", 0x40, 0, 0x00800000, 0, 0, 0x01000040, 0x40},
      {"instance root", 0x1000, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobjBench b;
    const u32 root = b.joint(c.root), ja = b.joint(c.a), jb = b.joint(c.b), jc = b.joint(c.c), a1 = b.joint(c.a1),
              a2 = b.joint(c.a2), b1 = b.joint(), c1 = b.joint(), a11 = b.joint(c.a11), a12 = b.joint();
    b.adopt(root, {ja, jb, jc});
    b.adopt(ja, {a1, a2});
    b.adopt(jb, {b1});
    b.adopt(jc, {c1});
    b.adopt(a1, {a11, a12});
    expect_clean_check_with(b, TUL_JObjSetMtxDirtySub, {root});
  }
}

TEST(JObjSetupMatrixSubLockstep, TakesTheKindsPathAsItsGuestCodeDoes) {
  struct Case {
    const char* name;
    u32 flags;
    bool robj;
  };
  // Every case has the dirty bit 0x40. 0x00E00040 combines the user-matrix bit 0x00800000 with the
  // effector kind 0x00600000, so it shows which of the two decides. The root effector has no
  // parent to be placed from.
  const Case cases[] = {
      {"plain", 0x40, false},         {"constraints", 0x40, true},       {"first IK joint", 0x00200040, true},
      {"second IK joint", 0x00400040, false}, {"user matrix", 0x00E00040, true}, {"effector at the root", 0x00600040, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobjBench b(kMakeMatrixStandIn);
    b.logged(1, false, {kMakeMatrixStandIn, resolveIKJoint1, resolveIKJoint2});
    b.logged(3, false, {a::TUL_RObjUpdateAll});
    const u32 j = b.joint(c.flags);
    // The constraint list hangs at +0x80. Giving it to joints with an IK kind as well shows
    // whether the kind keeps the constraints from being updated.
    if (c.robj) b.set_u32(j + 0x80, b.alloc(0x20));
    expect_clean_check_with(b, TUL_JObjSetupMatrixSub, {j});
  }
}

// An effector under a parent whose axis and scale are these, with the IK
// parameters' length at R + 8.
struct EffectorScene {
  const char* name;
  f32 axis[3];
  f32 parent_scale_x;  // 0: the parent has no accumulated scale
  f32 length;
};

TEST(JObjSetupMatrixSubLockstep, PlacesAnEffectorWithTheInlineSquareRootInBothModes) {
  // The ordinary axis has the squared length 9 + 16 + 144 = 169. In the zero axis only the bias
  // keeps the sum above zero, and 1.0e20 squared is 1.0e40, beyond the largest single of about
  // 3.4e38. A parent scale of 0 leaves the parent without a vector, so the numerator scales the
  // length instead.
  const EffectorScene scenes[] = {
      {"an ordinary axis", {3.0f, -4.0f, 12.0f}, 1.75f, 2.5f},
      {"a short axis", {1.0e-3f, 2.0e-4f, -7.0e-4f}, 0.0f, -0.3f},
      {"a zero axis", {0.0f, 0.0f, 0.0f}, 3.0f, 1.0f},
      {"an axis whose square overflows", {1.0e20f, 0.0f, 1.0f}, 0.0f, 2.0f},
      {"a denormal axis", {1.0e-40f, -3.0e-39f, 0.0f}, 0.5f, 4.0f},
      {"a NaN axis", {kNaN, 1.0f, 0.0f}, 2.0f, 1.0f},
      {"an infinite length", {0.6f, 0.8f, 0.0f}, 0.0f, kInf},
  };
  for (const Constants& k : kConstants) {
    for (const u8 mode : sub6_tests::kBothModes) {
      const sub6_tests::FpModeScope scope(mode);
      for (const EffectorScene& s : scenes) {
        SCOPED_TRACE(fmt::format("{}, mode {}, {}", k.name, mode, s.name));
        JobjBench b(kMakeMatrixStandIn);
        set_constants(b, k);
        b.logged(1, false, {kMakeMatrixStandIn});
        b.logged(3, false, {a::TUL_RObjGetByType});
        const u32 p = b.joint(), e = b.joint(0x00600040), r = b.alloc(0x10);
        b.adopt(p, {e});
        b.set_u32(p + 0x80, b.alloc(0x20));
        b.set_f32(r + 0x08, s.length);
        b.answer(a::TUL_RObjGetByType, r);
        // The matrix is stored by rows, so the axis fills elements 0, 4 and 8, the first column.
        // The translation is the last column, here (10, -20, 30).
        b.set_mtx(p + 0x44, {s.axis[0], 0.5f, -0.25f, 10.0f, s.axis[1], 0.125f, 7.0f, -20.0f, s.axis[2], 1.0f, 2.0f,
                             30.0f});
        // Twelve different values, so that a write to an element outside the translation column
        // shows.
        b.set_mtx(e + 0x44, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        if (s.parent_scale_x != 0.0f) {
          const u32 v = b.alloc(12);
          // The length is scaled by x alone. The 9s in y and z would change the result if another
          // component were read.
          b.set_vec(v, s.parent_scale_x, 9.0f, 9.0f);
          b.set_u32(p + 0x74, v);
        }
        expect_clean_check_with(b, TUL_JObjSetupMatrixSub, {e});
      }
    }
  }
}

// A joint under a parent, their scales and vectors and the flags of both.
struct MakeScene {
  const char* name;
  u32 flags, parent_flags;
  bool parent, parent_vector, own_vector;
  f32 scale[3], parent_scale[3];
  u32 followed_flags;  // 0: no path; else the followed joint's flags
};

TEST(JObjMakeMatrixLockstep, BuildsTheAccumulatedScaleAndTheWorldMatrixInBothModes) {
  // The first scene overflows in x (3.0e38 times 2), underflows in y (1.0e-5 times 1.0e-39) and
  // multiplies NaN by minus infinity in z. The parent flags 0x00800000 and 0x00800040 both count
  // as clean, so in these scenes the parent is not rebuilt; 0x40 alone forces it.
  const MakeScene scenes[] = {
      {"a product with rounding", 0x0, 0x00800000, true, true, false, {3.0e38f, 1.0e-5f, kNaN},
       {2.0f, 1.0e-39f, -kInf}, 0},
      {"a product into the joint's vector, the parent rebuilt first", 0x20000, 0x40, true, true, true,
       {1.1f, -0.3f, 7.0f}, {0.7f, 3.3f, -1.0e-20f}, 0},
      {"inheritance copies the parent's vector", 0x8, 0x00800000, true, true, false, {1.0f, 2.0f, 3.0f},
       {kNaN, -0.0f, 5.0f}, 0},
      {"inheritance frees the joint's vector", 0x8, 0x00800000, true, false, true, {1.0f, 2.0f, 3.0f},
       {1.0f, 1.0f, 1.0f}, 0},
      {"a root copies its own scale", 0x0, 0, false, false, false, {-0.0f, 1.0e-45f, kInf}, {1, 1, 1}, 0},
      {"a path followed, its joint clean", 0x0, 0x00800000, true, true, false, {1.5f, 1.5f, 1.5f},
       {2.0f, 0.5f, 1.0f}, 0x00800040},
      {"a path followed, its joint rebuilt first", 0x20000, 0, false, false, true, {1.0f, 1.0f, 1.0f},
       {1, 1, 1}, 0x40},
  };
  for (const u8 mode : sub6_tests::kBothModes) {
    const sub6_tests::FpModeScope scope(mode);
    for (const MakeScene& s : scenes) {
      SCOPED_TRACE(fmt::format("mode {}, {}", mode, s.name));
      JobjBench b;
      b.logged(0, false, {a::TUL_VecAlloc});
      b.logged(1, false, {a::TUL_VecFree});
      b.logged(4, false, {a::TUL_MtxSRT, a::TUL_MtxSRTQuat});
      // This one vector is the answer to every allocation in a run. A scene may therefore ask for
      // at most one, or two joints would share it; that is why rebuilt parents and followed joints
      // get vectors of their own below.
      const u32 fresh = b.alloc(12);
      b.set_vec(fresh, 111.0f, 222.0f, 333.0f);
      b.answer(a::TUL_VecAlloc, fresh);
      const u32 p = b.joint(s.parent_flags), j = b.joint(s.flags);
      b.set_vec(j + 0x2C, s.scale[0], s.scale[1], s.scale[2]);
      // In the parent product, the parent's second row meets this matrix's third column with 0
      // times minus infinity, which gives NaN. The first row meets it with -2 times minus infinity
      // and gives plus infinity.
      b.set_mtx(j + 0x44, {0.5f, -1.0f, 2.0f, 10.0f, 3.0f, 1.0e-30f, 4.0f, -5.0f, 0.0f, 6.0f, -kInf, 1.0f});
      b.set_mtx(p + 0x44, {1.5f, 0.0f, -2.0f, 1.0f, 0.25f, 1.0f, 0.0f, 2.0f, 0.0f, 3.0e30f, 1.0f, 3.0f});
      if (s.parent) b.adopt(p, {j});
      if (s.parent_vector) {
        const u32 v = b.alloc(12);
        b.set_vec(v, s.parent_scale[0], s.parent_scale[1], s.parent_scale[2]);
        b.set_u32(p + 0x74, v);
      }
      if (s.own_vector) {
        const u32 v = b.alloc(12);
        b.set_vec(v, -9.0f, -9.0f, -9.0f);
        b.set_u32(j + 0x74, v);
      }
      // A parent rebuilt first keeps its vector, so that it asks for none.
      if (s.parent_flags == 0x40) b.set_u32(p + 0x74, b.word(p + 0x74) ? b.word(p + 0x74) : b.alloc(12));
      if (s.followed_flags) {
        const u32 followed = b.joint(s.followed_flags), aobj = b.alloc(0x20);
        b.set_mtx(followed + 0x44, {0.0f, -1.0f, 0.0f, 4.0f, 1.0f, 0.0f, 0.0f, 1.0e-38f, 0.0f, 0.0f, 3.0f, -2.5f});
        b.set_u32(followed + 0x74, b.alloc(12));
        // The path is found in two steps: +0x7C of the joint leads to the animation state, and
        // +0x18 of that to the followed joint.
        b.set_u32(aobj + 0x18, followed);
        b.set_u32(j + 0x7C, aobj);
        // The NaN in z reaches all three results, since NaN times 0 is still NaN; the zeros in the
        // followed matrix's third column do not hide it.
        b.set_vec(j + 0x38, 0.1f, 0.2f, kNaN);
      }
      expect_clean_check_with(b, TUL_JObjMakeMatrix, {j});
    }
  }
}

}  // namespace
}  // namespace korv::game::sub11_tests
