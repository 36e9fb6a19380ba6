// The direction-up and orientation constraints: the targets they find, the
// frames they build and hand to the update function (codes, axes, scale),
// the defaults and fallbacks, the parent-relative way up a joint's
// ancestors; and all three functions in lockstep with guest code written
// from their steps, over targets, scales and degenerate vectors in both
// floating-point modes.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "msl_math_fixture.h"
#include "rt/access.h"
#include "sub9_anim.h"
#include "sub9_lockstep.h"

// Checks the functions that turn a constraint list into the axes of a joint's matrix. One builds a
// frame from a direction and an up vector, one finds those vectors from the list and calls the
// first, and one copies the orientation of a target joint. Their results leave through an update
// function that gets a joint, a code and a vector; three axis calls are followed by one with code
// 55 and no vector. Host versions of the vector and matrix library work on guest memory for both
// the direct tests and the lockstep benches. Constants and joints must be written to memory before
// a call, and in the loops again before the next one.
const korv::testing::GuestCode& guest_code_sub9_robj();

namespace korv::game::sub9 {
namespace {

using namespace robj;
constexpr u32 kTop = testing::kStackTop;
constexpr u32 kUpdate = 0x806C0000;
// Four list entries, 0x20 bytes apart. The tests fill in three words of an entry: the next entry,
// the type and enable bits, and the target joint.
constexpr u32 A = kData, B = A + 0x20, C = B + 0x20, D = C + 0x20;
// J is the joint being constrained and T1 the usual target. P1, G1 and G2 serve as ancestors of
// T1, and P1 also as a second target.
constexpr u32 J = 0x806B0000, T1 = 0x806B0100, P1 = 0x806B0200, G1 = 0x806B0300, G2 = 0x806B0400;
constexpr u32 kScaleVec = 0x806B0800, kDir = 0x806D0000, kUp = 0x806D0010, kScl = 0x806D0020;
const f32 kNaN = single(0x7FC05678), kInf = std::numeric_limits<f32>::infinity();

using V3 = std::array<f32, 3>;
V3 get3(rt::Cpu& c, u32 a) { return {single(rt::read32(c, a)), single(rt::read32(c, a + 4)), single(rt::read32(c, a + 8))}; }
void put3(rt::Cpu& c, u32 a, const V3& v) { put_floats(c, a, {v[0], v[1], v[2]}); }
// The sum is computed in singles, so squares can overflow or vanish here; the degenerate vectors
// of the lockstep tests depend on that.
f32 dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The vector and matrix library, in single precision.
void vec_subtract(rt::Cpu& c) {
  // Both operands are copied out before the result is written, so the output may be the same
  // vector as an input.
  const V3 a = get3(c, c.regs.gpr[3]), b = get3(c, c.regs.gpr[4]);
  put3(c, c.regs.gpr[5], {a[0] - b[0], a[1] - b[1], a[2] - b[2]});
}
void vec_scale(rt::Cpu& c) {
  const V3 a = get3(c, c.regs.gpr[3]);
  // The factor arrives as a double in f1 and is narrowed first, so the products are single by
  // single.
  const f32 k = f32(c.regs.fpr[1].ps0);
  put3(c, c.regs.gpr[4], {a[0] * k, a[1] * k, a[2] * k});
}
void vec_dot(rt::Cpu& c) { set_f(c, 1, f64(dot(get3(c, c.regs.gpr[3]), get3(c, c.regs.gpr[4])))); }
void vec_cross(rt::Cpu& c) {
  // The same copy-first rule matters more here, since a component written early would spoil the
  // two that follow.
  const V3 a = get3(c, c.regs.gpr[3]), b = get3(c, c.regs.gpr[4]);
  put3(c, c.regs.gpr[5], {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]});
}
void vec_mag(rt::Cpu& c) {
  const V3 v = get3(c, c.regs.gpr[3]);
  set_f(c, 1, f64(std::sqrt(dot(v, v))));
}
using M34 = std::array<f32, 12>;
// A matrix is three rows of four singles, with the translation at indices 3, 7 and 11.
M34 get_m(rt::Cpu& c, u32 a) {
  M34 m;
  for (u32 i = 0; i < 12; ++i) m[i] = single(rt::read32(c, a + 4 * i));
  return m;
}
void put_m(rt::Cpu& c, u32 a, const M34& m) {
  for (u32 i = 0; i < 12; ++i) rt::write32(c, a + 4 * i, bits(m[i]));
}
M34 concat(const M34& a, const M34& b) {
  M34 ab{};
  for (u32 r = 0; r < 3; ++r)
    for (u32 k = 0; k < 4; ++k) {
      // The missing fourth row counts as 0, 0, 0, 1, so a's own translation enters in the last
      // column and nowhere else.
      f32 v = k == 3 ? a[4 * r + 3] : 0.0f;
      for (u32 i = 0; i < 3; ++i) v += a[4 * r + i] * b[4 * i + k];
      ab[4 * r + k] = v;
    }
  return ab;
}
void mtx_copy(rt::Cpu& c) { put_m(c, c.regs.gpr[4], get_m(c, c.regs.gpr[3])); }
void mtx_concat(rt::Cpu& c) { put_m(c, c.regs.gpr[5], concat(get_m(c, c.regs.gpr[3]), get_m(c, c.regs.gpr[4]))); }
// Computes inverse(m) times s: the world matrix of a child, seen from the parent whose world
// matrix is m.
void mtx_inverse_concat(rt::Cpu& c) {
  const M34 m = get_m(c, c.regs.gpr[3]), s = get_m(c, c.regs.gpr[4]);
  const auto e = [&](u32 r, u32 k) { return f64(m[4 * r + k]); };
  const f64 det = e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) - e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
                  e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
  // Written as a negated >= so that a NaN determinant also takes this branch. A matrix without a
  // usable inverse hands s through unchanged.
  if (!(std::fabs(det) >= f64(1e-10f))) {
    put_m(c, c.regs.gpr[5], s);
    return;
  }
  M34 inv{};
  for (u32 r = 0; r < 3; ++r)
    for (u32 k = 0; k < 3; ++k) {
      // Taking the next two rows and columns cyclically builds the sign of the cofactor in. For r
      // = 0, k = 1 this gives e(2,1)*e(0,2) - e(2,2)*e(0,1) with no separate minus.
      const u32 r1 = (k + 1) % 3, r2 = (k + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
      inv[4 * r + k] = f32((e(r1, c1) * e(r2, c2) - e(r1, c2) * e(r2, c1)) / det);
    }
  // The inverse of x -> R x + t has the translation -inverse(R) t, so the 3x3 part must be
  // complete before this loop.
  for (u32 r = 0; r < 3; ++r)
    inv[4 * r + 3] = -(inv[4 * r] * m[3] + inv[4 * r + 1] * m[7] + inv[4 * r + 2] * m[11]);
  put_m(c, c.regs.gpr[5], concat(inv, s));
}
// Answers 0 for a null joint instead of reading near address 0.
void get_flags(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] ? rt::read32(c, c.regs.gpr[3] + 0x14) : 0; }

// The update function of the lockstep bench: its arguments and the vector.
void update_stand_in(rt::Cpu& c) {
  log_call(c, kUpdate, 3, false);
  // The third argument is just an address. Adding the three words it points to makes the
  // comparison cover the vector's contents.
  if (c.regs.gpr[5]) put_words(c, last_call_record(c) + 16, get_words(c, c.regs.gpr[5], 3));
}

// The unusual set moves the constants slightly away from round values. A function that used a
// literal in place of the value in guest memory gives the same result with the standard set and a
// different one with this.
enum class Consts { standard, unusual };
void write_consts(rt::Cpu& c, Consts k) {
  const bool s = k == Consts::standard;
  put_floats(c, kOne, {s ? 1.0f : 1.0000001f});
  put_floats(c, kEps, {s ? 1e-10f : 1e-3f, s ? 0.0f : 1e-7f});  // robj_eps, robj_zero
  rt::write64(c, kHalf, std::bit_cast<u64>(s ? 0.5 : 0.5000000001));
  rt::write64(c, kThree, std::bit_cast<u64>(s ? 3.0 : 2.9999999));
  // This is 2^52 + 2^31, the usual bias for turning a signed integer into a double. It is the same
  // in both sets, because the conversion works with no other value.
  rt::write64(c, kIntBias, std::bit_cast<u64>(4503601774854144.0));
  // The three axis codes come from a table in memory and change with the set. The closing code 55
  // does not: it is expected with both.
  put_words(c, kOrientationCodes, {s ? 50u : 60u, s ? 51u : 61u, s ? 52u : 62u});
  // The guest code's stand-ins for the structured port's immediates.
  put_floats(c, kSda2Base + 0x600, {1.0f, 0.0f, 1e-10f});
}

// A joint: flags, parent, a matrix (rows), a scale vector pointer.
void put_joint(rt::Cpu& c, u32 j, u32 flags, u32 parent, const M34& m, u32 scale = 0) {
  // The joints are rewritten at the same addresses many times in the lockstep loops, so old words
  // are cleared before the new ones go in.
  for (u32 i = 0; i < 0x88; i += 4) rt::write32(c, j + i, 0);
  rt::write32(c, j + 0x0C, parent);
  rt::write32(c, j + 0x14, flags);
  // The matrix fills 0x44 to 0x73, and the scale pointer follows directly at 0x74.
  put_m(c, j + 0x44, m);
  rt::write32(c, j + 0x74, scale);
}
// The product of a turn by ay about y and a turn by ax about x, with each column multiplied by its
// own scale. The column lengths are therefore |s0|, |s1| and |s2|, and that is what the constraint
// has to recover or drop.
M34 scaled_rotation(f32 ax, f32 ay, f32 s0, f32 s1, f32 s2, V3 t = {0, 0, 0}) {
  const f32 cx = std::cos(ax), sx = std::sin(ax), cy = std::cos(ay), sy = std::sin(ay);
  return {cy * s0, sy * sx * s1, sy * cx * s2, t[0], 0, cx * s1, -sx * s2, t[1], -sy * s0, cy * sx * s1, cy * cx * s2, t[2]};
}

struct Update {
  u32 joint, code;
  V3 v;
  // Tells a null vector pointer from a vector of zeros, since v is zero in both cases.
  bool has_vector;
};

struct Constraints : Anim {
  explicit Constraints(Consts k = Consts::standard) : Anim({"tulcore/baselib/robj"}) {
    write_consts(cpu(), k);
    stub(ext::PSVECSubtract, vec_subtract);
    stub(ext::PSVECScale, vec_scale);
    stub(ext::PSVECDotProduct, vec_dot);
    stub(ext::PSVECCrossProduct, vec_cross);
    stub(ext::PSVECMag, vec_mag);
    stub(ext::PSMTXCopy, mtx_copy);
    stub(ext::PSMTXConcat, mtx_concat);
    stub(ext::TUL_MtxInverseConcat, mtx_inverse_concat);
    stub(ext::TUL_JObjGetFlags, get_flags);
    // The matrix setup does nothing here, so the matrices given to put_joint are used as they
    // stand; the calls are still recorded.
    stub(ext::TUL_JObjSetupMatrix);
    stub(ext::TUL_JObjSetupMatrixSub);
    // The vector is copied during the call because its memory may be used again for the next axis.
    // The stub holds the address of this fixture, so the fixture must stay where it was built.
    stub(kUpdate, [this](rt::Cpu& c) {
      const u32 v = c.regs.gpr[5];
      updates.push_back({c.regs.gpr[3], c.regs.gpr[4], v ? get3(c, v) : V3{}, v != 0});
    });
  }
  std::vector<Update> updates;
};

// A NaN component fails, as it is within no tolerance of a number.
void expect_near(const V3& got, const V3& want, f32 tolerance, const std::string& what) {
  for (u32 i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << what << " component " << i;
}

TEST(set_dirup_matrix, AnOrthonormalFrameTimesTheScale) {
  Constraints s;
  put3(s.cpu(), kDir, {0, 0, 5});
  put3(s.cpu(), kUp, {0, 3, 0});
  // Three different factors show which axis takes which component: direction by 2, up by 3, side
  // by 4.
  put3(s.cpu(), kScl, {2, 3, 4});
  s.call(set_dirup_matrix, {kDir, kUp, kScl, J, kUpdate});
  ASSERT_EQ(s.updates.size(), 4u);
  const std::vector<u32> codes{50, 51, 52, 55};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(s.updates[i].code, codes[i]);
    EXPECT_EQ(s.updates[i].joint, J);
    EXPECT_EQ(s.updates[i].has_vector, i < 3);
  }
  // First axis the direction, second side x direction, third direction x up.
  expect_near(s.updates[0].v, {0, 0, 2}, 1e-5f, "direction times 2");
  expect_near(s.updates[1].v, {0, 3, 0}, 1e-5f, "up times 3");
  expect_near(s.updates[2].v, {-4, 0, 0}, 1e-5f, "side times 4");
  expect_near(get3(s.cpu(), kDir), {0, 0, 1}, 1e-6f, "the direction normalised in place");
  // The up vector is overwritten with the second axis, which is perpendicular to the direction.
  // Here that equals the given up vector at unit length, as the two were already perpendicular.
  expect_near(get3(s.cpu(), kUp), {0, 1, 0}, 1e-6f, "the up vector replaced");
  // Up parallel to the direction: the side is zero, its factor finite.
  Constraints p;
  put3(p.cpu(), kDir, {0, 0, 5});
  put3(p.cpu(), kUp, {0, 0, -2});
  put3(p.cpu(), kScl, {1, 1, 1});
  p.call(set_dirup_matrix, {kDir, kUp, kScl, J, kUpdate});
  ASSERT_EQ(p.updates.size(), 4u);
  // A tolerance of 0 asks for exact zeros. Dividing by the zero length of the side would give a
  // NaN or an infinity and fail here.
  expect_near(p.updates[1].v, {0, 0, 0}, 0, "a zero second axis");
  expect_near(p.updates[2].v, {0, 0, 0}, 0, "a zero side");
  EXPECT_EQ(p.updates[3].code, 55u);
}

TEST(resolveCnsDirUp, TargetsDefaultsAndScale) {
  struct Case {
    std::string name;
    u32 direction_targets, up_targets;
    V3 direction, up;  // what the position look-up writes
    u32 scale;         // the joint's scale vector, or 0
    V3 up_passed, scale_passed;
    bool called;
  };
  // The joint's own position, stored in the last column of its matrix. Both targets are taken
  // relative to it: (4, 2, 3) becomes the direction (3, 0, 0), and (1, 5, 3) the up vector (0, 3,
  // 0).
  const V3 pos{1, 2, 3};
  // Without an up target the up vector is (0, 1, 0), unless the direction is the y axis itself, as
  // with (1, 3, 3) - (1, 2, 3) = (0, 1, 0). Then the z axis steps in, because a parallel pair
  // would leave no side axis.
  const std::vector<Case> cases{
      {"no direction target", 0, 1, {9, 9, 9}, {7, 7, 7}, 0, {0, 1, 0}, {1, 1, 1}, false},
      {"a direction, no up: world up", 1, 0, {4, 2, 3}, {7, 7, 7}, 0, {0, 1, 0}, {1, 1, 1}, true},
      {"a direction along y: the z axis", 1, 0, {1, 3, 3}, {7, 7, 7}, 0, {0, 0, 1}, {1, 1, 1}, true},
      {"both targets and a scale", 1, 2, {4, 2, 3}, {1, 5, 3}, kScaleVec, {0, 3, 0}, {2, 3, 4}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Constraints s;
    put_joint(s.cpu(), J, 0, 0, {1, 0, 0, pos[0], 0, 1, 0, pos[1], 0, 0, 1, pos[2]}, c.scale);
    put3(s.cpu(), kScaleVec, {2, 3, 4});
    s.stub(GetGlobalPosition, [&](rt::Cpu& cc) {
      // The second argument selects the kind of target, 2 for a direction and 3 for an up vector;
      // the answer is the number of targets found.
      const bool up = cc.regs.gpr[4] == 3;
      const u32 n = up ? c.up_targets : c.direction_targets;
      // With no target the output buffer is left alone, so a default that the caller put there
      // beforehand remains in force.
      if (n) put3(cc, cc.regs.gpr[5], up ? c.up : c.direction);
      cc.regs.gpr[3] = n;
    });
    // Stubbed so that the direction and up vectors stay as they were passed; the function itself
    // would normalise them in place.
    s.stub(set_dirup_matrix);
    const std::vector<std::string> stores = s.stores(resolveCnsDirUp, {A, J, kUpdate});
    // The frame is 96 bytes and holds three vectors in a row: direction at 44, up at 56, scale at
    // 68.
    const u32 sp = kTop - 96;
    const std::vector<testing::StubCall> looks = s.calls_of(GetGlobalPosition);
    // Without a direction target the function ends after the first look-up and does not ask for an
    // up target.
    ASSERT_EQ(looks.size(), c.direction_targets ? 2u : 1u);
    EXPECT_EQ((std::vector<u32>{looks[0].arg(3), looks[0].arg(4), looks[0].arg(5)}),
              (std::vector<u32>{A, 2, sp + 44}));
    // The defaults are in the frame in any case.
    for (const auto& [off, v] : std::vector<std::pair<u32, f32>>{{68, 1}, {72, 1}, {76, 1}, {56, 0}, {60, 1}, {64, 0}})
      EXPECT_NE(std::find(stores.begin(), stores.end(), fmt::format("{:08X}: {:08X}", sp + off, bits(v))),
                stores.end())
          << off;
    const std::vector<testing::StubCall> frames = s.calls_of(set_dirup_matrix);
    ASSERT_EQ(frames.size(), c.called ? 1u : 0u);
    EXPECT_TRUE(s.updates.empty());
    if (!c.called) continue;
    EXPECT_EQ((std::vector<u32>{looks[1].arg(3), looks[1].arg(4), looks[1].arg(5)}),
              (std::vector<u32>{A, 3, sp + 56}));
    EXPECT_EQ((std::vector<u32>{frames[0].arg(3), frames[0].arg(4), frames[0].arg(5), frames[0].arg(6),
                                frames[0].arg(7)}),
              (std::vector<u32>{sp + 44, sp + 56, sp + 68, J, kUpdate}));
    // These are slots of a frame that has already been left. They can be read because nothing has
    // run on the guest stack since.
    EXPECT_EQ(get3(s.cpu(), sp + 44), (V3{c.direction[0] - pos[0], c.direction[1] - pos[1], c.direction[2] - pos[2]}));
    EXPECT_EQ(get3(s.cpu(), sp + 56), c.up_passed);
    EXPECT_EQ(get3(s.cpu(), sp + 68), c.scale_passed);
    // The dot product belongs to the test against the y axis, which is needed only while the
    // default up vector is in use.
    EXPECT_EQ(s.calls_of(ext::PSVECDotProduct).size(), c.up_targets ? 0u : 1u);
  }
}

TEST(resolveCnsDirUp, TheZAxisFallbackComparesTheDistanceOfYFromOne) {
  // |1 - D.y| against the single nearest to 1e-10, whatever D's length.
  struct Case {
    f32 dy;
    bool z_axis;
  };
  // The singles next to 1 are about 1.2e-7 and 6e-8 away, far more than 1e-10, so in practice just
  // an exact 1 triggers the fallback. A direction straight down gives |1 + 1| = 2 and keeps (0, 1,
  // 0), and a NaN fails the comparison.
  for (const Case c : {Case{1.0f, true}, Case{std::nextafter(1.0f, 2.0f), false}, Case{0.99999994f, false},
                       Case{kNaN, false}, Case{-1.0f, false}}) {
    SCOPED_TRACE(c.dy);
    Constraints s;
    // The joint sits at the origin, so the position found is the direction as well.
    put_joint(s.cpu(), J, 0, 0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
    s.stub(GetGlobalPosition, [&](rt::Cpu& cc) {
      // The vector is about 50 long. Its y component is compared as it is, without normalising,
      // which is why dy = 1 counts as a match although the direction is far from the y axis.
      if (cc.regs.gpr[4] == 2) put3(cc, cc.regs.gpr[5], {30, c.dy, -40});
      cc.regs.gpr[3] = cc.regs.gpr[4] == 2 ? 1 : 0;
    });
    s.stub(set_dirup_matrix);
    s.call(resolveCnsDirUp, {A, J, kUpdate});
    EXPECT_EQ(get3(s.cpu(), kTop - 96 + 56), (c.z_axis ? V3{0, 0, 1} : V3{0, 1, 0}));
  }
}

TEST(resolveCnsOrientation, TheFirstEnabledOrientationTargetAndItsWay) {
  Constraints s;
  // The joint: scale 3 on every axis; the target: a rotation with scale 2.
  const M34 joint = scaled_rotation(0.4f, -0.2f, 3, 3, 3);
  const M34 target = scaled_rotation(1.1f, 0.5f, 2, 2, 2, {5, 6, 7});
  put_joint(s.cpu(), J, 0, 0, joint);
  put_joint(s.cpu(), T1, 0x8, 0, target);  // flag 0x8 but no parent: the plain way
  // The three entries to be skipped point to an address where no joint was set up; the recorded
  // calls further down name T1 alone.
  put_words(s.cpu(), A, {B, JOINT | 4, 0x806BFF00});          // disabled
  put_words(s.cpu(), B, {C, ENABLED | JOINT | 1, 0x806BFF00});  // another subtype
  put_words(s.cpu(), C, {D, ENABLED | LIMIT | 4, 0x806BFF00});  // another type
  put_words(s.cpu(), D, {0, ENABLED | JOINT | 4, T1});
  s.call(resolveCnsOrientation, {A, J, kUpdate});
  ASSERT_EQ(s.updates.size(), 4u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(s.updates[i].code, 50 + i);
    // An axis is a column, so it lies at indices i, 4 + i and 8 + i. Dividing by 2 takes the
    // target's scale out, and the factor 3 puts the joint's own length back in.
    const V3 col{target[i] / 2, target[4 + i] / 2, target[8 + i] / 2};
    expect_near(s.updates[i].v, {col[0] * 3, col[1] * 3, col[2] * 3}, 2e-5f, fmt::format("column {}", i));
  }
  EXPECT_EQ(s.updates[3].code, 55u);
  EXPECT_FALSE(s.updates[3].has_vector);
  EXPECT_EQ(s.calls_of(ext::TUL_JObjSetupMatrix).size(), 1u);
  // T1 is brought up to date before its matrix is read. No such call is expected for the
  // constrained joint J.
  EXPECT_EQ(s.calls_of(ext::TUL_JObjSetupMatrix)[0].arg(3), T1);
  EXPECT_EQ(s.calls_of(ext::TUL_JObjGetFlags).at(0).arg(3), T1);
  // No enabled orientation target: not even code 55.
  Constraints n;
  put_words(n.cpu(), A, {B, JOINT | 4, T1});
  put_words(n.cpu(), B, {0, ENABLED | JOINT | 2, T1});
  const std::vector<std::string> stores = n.stores(resolveCnsOrientation, {A, J, kUpdate});
  EXPECT_TRUE(n.updates.empty());
  EXPECT_TRUE(sub8::off_stack(stores).empty());
  // An empty list is accepted quietly, whereas a null joint ends in the assertion checked next.
  n.call(resolveCnsOrientation, {0, J, kUpdate});
  EXPECT_TRUE(n.updates.empty());
  EXPECT_EQ(n.stop_of(resolveCnsOrientation, {A, 0, kUpdate}), sub8::assert_text(kFile, 630, 0x804D5ED0));
}

TEST(resolveCnsOrientation, ShortColumnsAndJointLengths) {
  Constraints s(Consts::unusual);  // codes 60-62, eps 1e-3, zero 1e-7
  // Target column 0 short (0.5e-3): multiplied by its own length; column 1
  // zero; the joint's column 2 of squared length 0.
  put_joint(s.cpu(), T1, 0, 0, {0.0005f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0});
  // The joint's first two columns have length 2. The third is zero, so it erases the target's
  // third column although that one is well formed.
  put_joint(s.cpu(), J, 0, 0, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0});
  put_words(s.cpu(), A, {0, ENABLED | JOINT | 4, T1});
  s.call(resolveCnsOrientation, {A, J, kUpdate});
  ASSERT_EQ(s.updates.size(), 4u);
  EXPECT_EQ(s.updates[0].code, 60u);
  // The length 0.0005 is below the epsilon of 1e-3, so the column is multiplied by its length
  // instead of being divided by it: 0.0005 * 0.0005 * 2 = 5e-7. Tiny columns shrink further and
  // never blow up.
  EXPECT_NEAR(s.updates[0].v[0], 0.0005f * 0.0005f * 2, 1e-9f) << "m times the joint's length";
  EXPECT_EQ(s.updates[1].v, (V3{0, 0, 0}));
  EXPECT_EQ(s.updates[2].v, (V3{0, 0, 0})) << "a zero joint length takes the square itself: 0";
  EXPECT_EQ(s.updates[3].code, 55u);
}

TEST(resolveCnsOrientation, RelativeToTheParentChainTheAncestorsScaleDropsOut) {
  const M34 joint = scaled_rotation(0, 0, 1, 1, 1);
  const M34 local = scaled_rotation(0.7f, -0.3f, 1, 1, 1, {1, 2, 3});
  // One list of updates per scale factor; index 0 holds the run with k = 1 and index 1 the run
  // with k = 5.
  std::array<std::vector<Update>, 2> runs;
  for (const f32 k : {1.0f, 5.0f}) {
    Constraints s;
    // Grandparent G2 (top), parent P1 (scaled by k), target T1 with flag 0x8.
    const M34 g2 = scaled_rotation(0.2f, 0.1f, 1, 1, 1, {0, 0, 9});
    // World matrices are built from the top down, each as parent times local, because the setup
    // call is a stub and will not compute them.
    const M34 p1 = concat(g2, scaled_rotation(-0.5f, 0.4f, k, k, k, {3, 0, 0}));
    put_joint(s.cpu(), G2, 0, 0, g2);
    put_joint(s.cpu(), P1, 0, G2, p1);
    put_joint(s.cpu(), T1, 0x8, P1, concat(p1, local));
    put_joint(s.cpu(), J, 0, 0, joint);
    put_words(s.cpu(), A, {0, ENABLED | JOINT | 4, T1});
    s.call(resolveCnsOrientation, {A, J, kUpdate});
    runs[k == 5.0f] = s.updates;
    std::vector<u32> setups;
    for (const testing::StubCall& c : s.calls_of(ext::TUL_JObjSetupMatrix)) setups.push_back(c.arg(3));
    // The walk goes upwards from the target, and both ancestors are set up twice: once as the
    // parent of the joint below and once as the next joint of the chain.
    EXPECT_EQ(setups, (std::vector<u32>{T1, P1, P1, G2, G2}));
    // One inverse per step: T1 seen from P1, then P1 seen from G2. G2 has no parent, so its world
    // matrix is copied instead, and two products join the three parts again.
    EXPECT_EQ(s.calls_of(ext::TUL_MtxInverseConcat).size(), 2u);
    EXPECT_EQ(s.calls_of(ext::PSMTXCopy).size(), 1u) << "the top ancestor's world matrix";
    EXPECT_EQ(s.calls_of(ext::PSMTXConcat).size(), 2u);
    EXPECT_EQ(s.calls_of(ext::PSVECMag).size(), 9u);
  }
  // Both runs must be complete before the loop indexes into them.
  ASSERT_EQ(runs[0].size(), 4u);
  ASSERT_EQ(runs[1].size(), 4u);
  for (u32 i = 0; i < 3; ++i) expect_near(runs[1][i].v, runs[0][i].v, 1e-5f, fmt::format("column {}", i));
}

// Lockstep.

class ConstraintBench : public LoggedBench {
 public:
  // Takes the same host library as the direct tests, with logging around it, so a difference in
  // the order or the arguments of the calls is noticed too.
  explicit ConstraintBench(Consts k) {
    bench_.load(guest_code_sub9_robj());
    bench_.register_unit("tulcore/baselib/robj");
    bench_.register_port(ext::PSVECSubtract, logged_callee<ext::PSVECSubtract, 3, false, vec_subtract>,
                         rt::return_kind::none);
    bench_.register_port(ext::PSVECScale, logged_callee<ext::PSVECScale, 2, true, vec_scale>, rt::return_kind::none);
    bench_.register_port(ext::PSVECDotProduct, logged_callee<ext::PSVECDotProduct, 2, false, vec_dot>,
                         rt::return_kind::f1);
    bench_.register_port(ext::PSVECCrossProduct, logged_callee<ext::PSVECCrossProduct, 3, false, vec_cross>,
                         rt::return_kind::none);
    bench_.register_port(ext::PSVECMag, logged_callee<ext::PSVECMag, 1, false, vec_mag>, rt::return_kind::f1);
    bench_.register_port(ext::PSMTXCopy, logged_callee<ext::PSMTXCopy, 2, false, mtx_copy>, rt::return_kind::none);
    bench_.register_port(ext::PSMTXConcat, logged_callee<ext::PSMTXConcat, 3, false, mtx_concat>,
                         rt::return_kind::none);
    bench_.register_port(ext::TUL_MtxInverseConcat, logged_callee<ext::TUL_MtxInverseConcat, 3, false, mtx_inverse_concat>,
                         rt::return_kind::none);
    bench_.register_port(ext::TUL_JObjGetFlags, logged_callee<ext::TUL_JObjGetFlags, 1, false, get_flags>,
                         rt::return_kind::r3);
    bench_.register_port(ext::TUL_JObjSetupMatrix, logged_callee<ext::TUL_JObjSetupMatrix, 1, false>,
                         rt::return_kind::none);
    bench_.register_port(ext::TUL_JObjSetupMatrixSub, logged_callee<ext::TUL_JObjSetupMatrixSub, 1, false>,
                         rt::return_kind::none);
    bench_.register_port(ext::assert_, logged_callee<ext::assert_, 3, false>, rt::return_kind::none);
    // Registered with its own function instead of logged_callee, which would log the vector's
    // address but not its three components.
    bench_.register_port(kUpdate, update_stand_in, rt::return_kind::none);
    write_consts(cpu(), k);
  }
};

// In single precision the square of 1e-20 is subnormal, that of 1e-23 vanishes and that of 3e19
// overflows. Lengths of 0 and infinity thus also come from vectors that are neither zero nor
// infinite.
const std::vector<V3>& vectors() {
  static const std::vector<V3> v{{0, 0, 5},        {0, 3, 0},     {1, 2, 3},          {0, 0, 0},
                                 {0, 0, -2},       {kNaN, 1, 0},  {kInf, 0, 1},       {1e-20f, 0, 0},
                                 {3e19f, 4e19f, 0}, {-0.0f, 1, 0}, {0.3f, -0.7f, 0.1f}, {1e-23f, 1e-23f, 0}};
  return v;
}

TEST(ConstraintLockstep, TheDirectionUpFrame) {
  for (const u8 mode : msl_tests::kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const msl_tests::FpModeScope scope(mode);
    // A bench keeps one set of constants for its lifetime, so each set gets a new one.
    for (const Consts k : {Consts::standard, Consts::unusual}) {
      ConstraintBench b(k);
      const auto& vs = vectors();
      for (std::size_t d = 0; d < vs.size(); ++d)
        for (std::size_t u = 0; u < vs.size(); ++u)
          for (const V3 scale : {V3{1, 1, 1}, V3{2, 3, 4}, V3{-1, kNaN, 0}}) {
            // All three vectors are written again for each run, because the function normalises
            // the direction and replaces the up vector in place.
            put3(b.cpu(), kDir, vs[d]);
            put3(b.cpu(), kUp, vs[u]);
            put3(b.cpu(), kScl, scale);
            // Arguments start at r3, so the five addresses land in r3 to r7 in the order of the
            // list.
            u32 i = 3;
            for (const u32 a : {kDir, kUp, kScl, J, kUpdate}) b.cpu().regs.gpr[i++] = a;
            b.check(set_dirup_matrix, fmt::format("consts {} direction {} up {} scale {}", int(k), d, u, scale[1]));
          }
    }
  }
}

TEST(ConstraintLockstep, TheDirectionUpConstraint) {
  for (const u8 mode : msl_tests::kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const msl_tests::FpModeScope scope(mode);
    for (const Consts k : {Consts::standard, Consts::unusual}) {
      ConstraintBench b(k);
      rt::Cpu& c = b.cpu();
      // With the joint at (1, 2, 3), the second target gives exactly (0, 1, 0) and so the z axis
      // fallback. The third gives a zero direction, and the fourth just misses the fallback by a y
      // slightly above 1.
      const std::vector<V3> targets{{4, 2, 3}, {1, 3, 3}, {1, 2, 3}, {1, 3.0000002f, 3}, {kNaN, 0, 0}, {0, 1e20f, 0}};
      for (std::size_t t = 0; t < targets.size(); ++t)
        for (const u32 lists : {0u, 1u, 2u, 3u})
          for (const u32 scale : {0u, kScaleVec}) {
            put_joint(c, J, 0, 0, {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3}, scale);
            put3(c, kScaleVec, {2, -3, 0.5f});
            put_joint(c, T1, 0x40, 0, {1, 0, 0, targets[t][0], 0, 1, 0, targets[t][1], 0, 0, 1, targets[t][2]});
            put_joint(c, P1, 0, 0, {1, 0, 0, 2, 0, 1, 0, 9, 0, 0, 1, 1});
            // 0: no direction target; 1: a direction target; 2: and an up
            // target; 3: two direction targets and an up target.
            put_words(c, A, {B, lists ? ENABLED | JOINT | 2 : JOINT | 2, T1});
            put_words(c, B, {C, lists >= 2 ? ENABLED | JOINT | 3 : JOINT | 3, P1});
            // The third entry is always linked; with a flag word of 0 it is not enabled and has to
            // be passed over.
            put_words(c, C, {0, lists == 3 ? ENABLED | JOINT | 2 : 0, P1});
            u32 i = 3;
            for (const u32 a : {A, J, kUpdate}) c.regs.gpr[i++] = a;
            b.check(resolveCnsDirUp, fmt::format("consts {} target {} lists {} scale {:X}", int(k), t, lists, scale));
          }
    }
  }
}

TEST(ConstraintLockstep, TheOrientationConstraint) {
  // After two ordinary rotations come a short and a zero column, a NaN, an infinity, and a pair
  // whose squares fall below and rise above the normal range of a single.
  const std::vector<M34> targets{
      scaled_rotation(1.1f, 0.5f, 2, 2, 2, {5, 6, 7}), scaled_rotation(-0.3f, 2.0f, 1, 0.5f, 7),
      {0.0005f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0},      {kNaN, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0},
      {kInf, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0},         {1e-20f, 0, 0, 0, 0, 1e20f, 0, 0, 0, 0, 1, 0}};
  // The second joint has a zero column. In the third the first column, at 1e-30, has a square that
  // vanishes in single precision, and the last one is mirrored.
  const std::vector<M34> joints{scaled_rotation(0.4f, -0.2f, 3, 3, 3), {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0},
                                scaled_rotation(0.1f, 0.1f, 1e-30f, 1, -1)};
  for (const u8 mode : msl_tests::kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const msl_tests::FpModeScope scope(mode);
    for (const Consts k : {Consts::standard, Consts::unusual}) {
      ConstraintBench b(k);
      rt::Cpu& c = b.cpu();
      for (std::size_t t = 0; t < targets.size(); ++t)
        for (std::size_t j = 0; j < joints.size(); ++j)
          for (const u32 depth : {0u, 1u, 2u, 3u}) {
            // depth 0: the plain way; 1: a parent at the top; 2 and 3: more
            // ancestors above it (one with a singular matrix at 3).
            put_joint(c, J, 0, 0, joints[j]);
            // At depth 3 the top ancestor is all zeros. Its determinant is 0, so the inverse
            // product hands the second matrix through, and both sides must carry on with that.
            put_joint(c, G2, 0, 0, depth == 3 ? M34{} : scaled_rotation(0.2f, 0.1f, 1, 1, 1, {0, 0, 9}));
            // G1 and G2 are written at every depth, but they take part only where the parent
            // pointers link them, from depth 2 on.
            put_joint(c, G1, 0, depth >= 2 ? G2 : 0, scaled_rotation(0.6f, -0.6f, 2, 2, 2, {1, 1, 1}));
            put_joint(c, P1, 0, depth >= 2 ? G1 : 0, scaled_rotation(-0.5f, 0.4f, 5, 5, 5, {3, 0, 0}));
            // The flag and the parent go together: the relative way needs both, so depth 0 clears
            // both.
            put_joint(c, T1, depth ? 0x8 : 0, depth ? P1 : 0, targets[t]);
            // The disabled entry in front makes the search move on before it finds T1.
            put_words(c, A, {B, JOINT | 4, P1});
            put_words(c, B, {0, ENABLED | JOINT | 4, T1});
            u32 i = 3;
            for (const u32 a : {A, J, kUpdate}) c.regs.gpr[i++] = a;
            b.check(resolveCnsOrientation, fmt::format("consts {} target {} joint {} depth {}", int(k), t, j, depth));
          }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub9
