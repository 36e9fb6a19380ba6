// The engine's matrix functions in lockstep with guest code written from
// their steps, in both floating-point modes: inverses (singular, in place,
// NaN), the translation and scaled addition, rotation matrices, scale and
// rotation extraction, and the scale-rotation-translation compositions.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_sub8_mtx();

namespace korv::game::sub8 {
namespace {

namespace mtx {
constexpr u32 Inverse = 0x80379310, InverseConcat = 0x80379598, InverseTranspose = 0x80379A20;
constexpr u32 GetRotation = 0x80379C24, GetTranslate = 0x80379F6C, GetScale = 0x80379F88;
constexpr u32 MkRotation = 0x8037A120, Quat = 0x8037A230, SRT = 0x8037A250, SRTQuat = 0x8037A43C;
constexpr u32 ScaledAdd = 0x8037A54C;
constexpr u32 sinf = 0x803263D4, cosf = 0x80326240, asinf = 0x80022DBC, atan2f = 0x80022C30;
constexpr u32 K = 0x804DE698;
}  // namespace mtx

// A matrix takes 12 floats, 48 bytes, and fits its 64-byte slot; the vectors have 16 bytes apart.
// Q, with four floats, fills its slot exactly and ends at A + 0x100, where a later test puts a
// translation.
constexpr u32 A = 0x80700000, B = 0x80700040, D = 0x80700080, V = 0x807000C0, W = 0x807000D0, P = 0x807000E0;
constexpr u32 Q = 0x807000F0;

// Deterministic stand-ins for the trigonometry: the host's value rounded to single.
f64 single(f64 x) { return f64(f32(x)); }
// Both halves of the register are set, as a single-precision result does on this processor.
void host_sinf(rt::Cpu& c) { c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = single(std::sin(c.regs.fpr[1].ps0)); }
void host_cosf(rt::Cpu& c) { c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = single(std::cos(c.regs.fpr[1].ps0)); }
void host_asinf(rt::Cpu& c) { c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = single(std::asin(c.regs.fpr[1].ps0)); }
void host_atan2f(rt::Cpu& c) {
  c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = single(std::atan2(c.regs.fpr[1].ps0, c.regs.fpr[2].ps0));
}

// Each check sets up the argument registers, runs one function through the lockstep bench and
// demands a comparison without mismatches. The guest code, the ported units and the trigonometry
// are registered once in the constructor. Memory carries over from one check to the next, so a
// test must rewrite an input that an in-place call has changed.
class Bench {
 public:
  Bench() {
    bench_.load(guest_code_sub8_mtx());
    bench_.register_unit("vessark/mtx/mtx");
    bench_.register_unit("vessark/mtx/vec");
    bench_.register_unit("tulcore/baselib/mtx");
    bench_.register_port(mtx::sinf, host_sinf, rt::return_kind::f1);
    bench_.register_port(mtx::cosf, host_cosf, rt::return_kind::f1);
    bench_.register_port(mtx::asinf, host_asinf, rt::return_kind::f1);
    bench_.register_port(mtx::atan2f, host_atan2f, rt::return_kind::f1);
    // The functions read their constants from guest memory, so these have to be in place before
    // the first check.
    rt::write32(cpu(), 0x804D5C00, std::bit_cast<u32>(0.0f));  // Unit01 of PSMTXConcat
    rt::write32(cpu(), 0x804D5C04, std::bit_cast<u32>(1.0f));
    rt::write32(cpu(), 0x804DE310, std::bit_cast<u32>(1.0f));  // the ones and zeros of the vector library
    rt::write32(cpu(), 0x804DE314, std::bit_cast<u32>(0.0f));
    rt::write32(cpu(), 0x804DE340, std::bit_cast<u32>(0.5f));
    rt::write32(cpu(), 0x804DE344, std::bit_cast<u32>(3.0f));
    rt::write64(cpu(), mtx::K, std::bit_cast<u64>(1.25));
  }
  rt::Cpu& cpu() { return bench_.cpu(); }
  void words(u32 at, const std::vector<u32>& w) {
    for (u32 i = 0; i < w.size(); ++i) rt::write32(cpu(), at + 4 * i, w[i]);
  }
  void floats(u32 at, const std::vector<f32>& v) {
    for (u32 i = 0; i < v.size(); ++i) rt::write32(cpu(), at + 4 * i, std::bit_cast<u32>(v[i]));
  }
  // Integer arguments go in r3 and up, and f1 carries the scalar in both halves.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args, f64 f1 = 0) {
    SCOPED_TRACE(what);
    u32 i = 3;
    for (const u32 a : args) cpu().regs.gpr[i++] = a;
    cpu().regs.fpr[1] = {f1, f1};
    const testing::CheckResult r = bench_.check(addr);
    // The bench's count for this address must rise by exactly one per call. Without this, a run
    // that compared nothing would pass, since it has no mismatches either.
    EXPECT_EQ(r.checks, ++checks_[addr]);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
  std::vector<u32> read(u32 at, u32 n) {
    std::vector<u32> out;
    for (u32 i = 0; i < n; ++i) out.push_back(rt::read32(cpu(), at + 4 * i));
    return out;
  }

 private:
  testing::LockstepBench bench_;
  std::map<u32, u64> checks_;
};

const u8 kModes[] = {ppc::kConsoleSemantics, ppc::kHostSemantics};

// The destructor returns to console semantics and not to the mode found before, so scopes must not
// be nested. Tests without a scope rely on that default. The scope is declared ahead of the Bench,
// so the mode is set before the bench is built and holds until it is gone.
struct ModeScope {
  explicit ModeScope(u8 m) { ppc::set_fp_mode(m); }
  ~ModeScope() { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

using Mtx = std::vector<f32>;
// Three rows of four, with the translation in the fourth column: elements 3, 7 and 11.
const Mtx kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

std::vector<Mtx> matrices() {
  std::vector<Mtx> out{kIdentity,
                       {2, 0, 0, 3, 0, 4, 0, -8, 0, 0, 0.5f, 1},
                       {1, 0, 0, 1, 1, 1, 0, 2, 0, 0, 1, 3},
                       {0.1f, 0.7f, -0.3f, 5, 1.1f, -0.2f, 0.9f, -7, 0.3f, 0.3f, 2.5f, 0.125f},
                       {1e-3f, 2e-4f, 3, 4, 5e5f, -6, 7, 8, 9e-7f, 1, -1, 0}};
  // The fixed seed yields the same six matrices on every run, so a failing case number can be
  // reproduced.
  u32 state = 99;
  for (u32 n = 0; n < 6; ++n) {
    Mtx m;
    for (u32 i = 0; i < 12; ++i) {
      state = state * 1664525 + 1013904223;
      // The shift drops the low bits, which vary least in such a generator, and leaves a value
      // that is never negative as i32. The entries run from -10 to 9.999: the first state is
      // 1178692198, shifted 4604266, modulo 20000 it is 4266, so the entry is about -5.734.
      m.push_back(f32(i32(state >> 8) % 20000) / 1000.0f - 10.0f);
    }
    out.push_back(m);
  }
  return out;
}

// Words of matrices whose |det| sits at the threshold or is singular or NaN.
std::vector<std::vector<u32>> edge_words() {
  const u32 thr = 0x2EDBE6FF;  // det = threshold: diagonal (thr, 1, 1)
  const u32 one = 0x3F800000, nan = 0x7FC00001, snan = 0x7F800123;
  return {{thr, 0, 0, one, 0, one, 0, one, 0, 0, one, one},
          {thr - 1, 0, 0, one, 0, one, 0, one, 0, 0, one, one},
          {0x80000000, 0, 0, one, 0, one, 0, one, 0, 0, one, one},
          {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
          {one, nan, 0, one, 0, one, 0, one, 0, 0, one, one},
          {one, 0, 0, snan, 0, one, 0, 0x00000001, 0, 0, one, 0x80000001}};
}

TEST(MtxLockstep, TheThreeInverses) {
  for (const u8 mode : kModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const ModeScope scope(mode);
    Bench b;
    std::vector<std::vector<u32>> cases;
    for (const Mtx& m : matrices()) {
      std::vector<u32> w;
      for (const f32 f : m) w.push_back(std::bit_cast<u32>(f));
      cases.push_back(w);
    }
    for (const auto& w : edge_words()) cases.push_back(w);
    for (u32 n = 0; n < cases.size(); ++n) {
      const std::vector<u32>& w = cases[n];
      // The second operand is the case three places on, wrapping at the end, so the edge cases
      // also appear on that side.
      const std::vector<u32> other = cases[(n + 3) % cases.size()];
      for (const u32 fn : {mtx::Inverse, mtx::InverseTranspose}) {
        b.words(A, w);
        // The filler makes a word that only one side writes stand out as a difference.
        b.words(D, std::vector<u32>(12, 0xDEADBEEF));
        b.check(fmt::format("{:08X} of case {}", fn, n), fn, {A, D});
        b.words(A, w);
        b.check(fmt::format("{:08X} of case {} in place", fn, n), fn, {A, A});
      }
      // The ways differ in where the result goes: a separate matrix, over the first operand, or
      // over the second. Way 3 overwrites the second operand too, but with that operand placed at
      // D.
      for (int way = 0; way < 4; ++way) {
        b.words(A, w);
        b.words(B, other);
        b.words(D, std::vector<u32>(12, 0xDEADBEEF));
        const u32 d = way == 0 ? D : way == 1 ? A : B;
        const u32 bb = way == 3 ? D : B;
        if (way == 3) b.words(D, other);
        b.check(fmt::format("concat of case {}, way {}", n, way), mtx::InverseConcat, {A, bb, way == 3 ? D : d});
      }
    }
  }
}

TEST(MtxLockstep, TheFunctionalExamples) {
  // The values themselves, as an outside check of the interpreted side.
  Bench b;
  b.floats(A, kIdentity);
  b.check("identity", mtx::Inverse, {A, D});
  // The bits are compared because the signs of the zeros count: 0x80000000 is -0, which would
  // equal 0 as a float.
  EXPECT_EQ(b.read(D, 12), (std::vector<u32>{0x3F800000, 0x80000000, 0, 0x80000000, 0x80000000, 0x3F800000, 0x80000000,
                                             0, 0, 0x80000000, 0x3F800000, 0x80000000}));
  b.floats(A, {2, 0, 0, 3, 0, 4, 0, -8, 0, 0, 0.5f, 1});
  b.check("diagonal", mtx::Inverse, {A, D});
  // The diagonal 2, 4, 0.5 inverts to 0.5, 0.25, 2. The translation is -3 / 2 = -1.5, 8 / 4 = 2
  // and -1 / 0.5 = -2.
  EXPECT_EQ(b.read(D, 12), (std::vector<u32>{0x3F000000, 0x80000000, 0, 0xBFC00000, 0x80000000, 0x3E800000, 0x80000000,
                                             0x40000000, 0, 0x80000000, 0x40000000, 0xC0000000}));
  for (const bool in_place : {false, true}) {
    b.floats(A, {1, 0, 0, 1, 1, 1, 0, 2, 0, 0, 1, 3});
    const u32 d = in_place ? A : D;
    b.check("shear", mtx::Inverse, {A, d});
    const std::vector<u32> out = b.read(d, 12);
    // The inverse's second row is (-1, 1, 0), so y is -(-1 * 1 + 2) = -1 with a separate output.
    // In place, the x translation already holds the result -1 when y is worked out, which gives
    // -(-1 * -1 + 2) = -3. The test pins both answers, so a port that copies its input first would
    // fail here.
    EXPECT_EQ((std::vector<f32>{std::bit_cast<f32>(out[3]), std::bit_cast<f32>(out[7]), std::bit_cast<f32>(out[11])}),
              in_place ? (std::vector<f32>{-1, -3, -3}) : (std::vector<f32>{-1, -1, -3}));
  }
}

TEST(MtxLockstep, TranslationAndScaledAddition) {
  for (const u8 mode : kModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const ModeScope scope(mode);
    Bench b;
    // A signalling NaN, a denormal and a negative zero must come through bit for bit in both
    // modes.
    b.words(A, {0, 0, 0, 0x7F800123, 0, 0, 0, 0x00000001, 0, 0, 0, 0x80000000});
    b.check("translation of odd words", mtx::GetTranslate, {A, V});
    EXPECT_EQ(b.read(V, 3), (std::vector<u32>{0x7F800123, 0x00000001, 0x80000000}));
    for (const Mtx& m : matrices()) {
      b.floats(A, m);
      b.floats(B, matrices()[3]);
      // 0.1 and -3.0000001 have no exact single form, and 1e-40 lies below the normal single
      // range, so rounding of the factor shows up here.
      for (const f64 k : {0.1, 0.5, -3.0000001, 1e-40, std::nan("")}) {
        b.check(fmt::format("scaled add k={}", k), mtx::ScaledAdd, {A, B, D}, k);
        b.check("scaled add into a", mtx::ScaledAdd, {A, B, A}, k);
        // The call before wrote its result over A, so the matrix is restored for the next factor.
        b.floats(A, m);
      }
    }
  }
}

TEST(MtxLockstep, RotationMatricesAndTheirDecomposition) {
  for (const u8 mode : kModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const ModeScope scope(mode);
    Bench b;
    // 1.5707964 is a quarter turn rounded to single. As the second angle it brings the cosine
    // close to zero, where the other two angles are hard to tell apart.
    const std::vector<std::vector<f32>> angles{{0, 0, 0},          {0.3f, -1.2f, 2.9f},
                                               {1.5707964f, 0, 0}, {0, 1.5707964f, 0.7f},
                                               {-3, 3, -0.01f},    {0, -1.5707964f, 1}};
    for (const auto& a : angles) {
      b.floats(V, a);
      b.check(fmt::format("rotation {}", fmt::join(a, " ")), mtx::MkRotation, {D, V});
      // The angles and the scale are read from the matrix just built in D. They are compared
      // between the two sides only, not with the angles that went in.
      b.check("its angles", mtx::GetRotation, {D, W});
      b.check("its scale", mtx::GetScale, {D, W});
    }
    std::vector<Mtx> extra = matrices();
    // Parentheses make twelve zeros; braces would make a list of two elements.
    extra.push_back(Mtx(12, 0));
    // The columns are (1, 2, 3), (1, 0, 0) and (0, 0, 0), so one axis has no length.
    extra.push_back({1, 1, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0});
    extra.push_back({0, 5, 0, 0, 0, 0, 6, 0, -2, 0, 0, 0});  // first column (0, 0, -2): t = 1
    extra.push_back({0, 5, 0, 0, 0, 0, 6, 0, 2, 0, 0, 0});
    extra.push_back({-2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0});      // left-handed
    // 1e-23 squared is 1e-46, less than half the smallest single denormal, so the squared length
    // rounds to 0 in single precision although the column is not zero.
    extra.push_back({1e-23f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});  // a column that counts as zero
    for (u32 n = 0; n < extra.size(); ++n) {
      b.floats(A, extra[n]);
      b.check(fmt::format("angles of case {}", n), mtx::GetRotation, {A, W});
      b.check(fmt::format("scale of case {}", n), mtx::GetScale, {A, W});
    }
  }
}

TEST(MtxLockstep, ScaleRotationTranslation) {
  for (const u8 mode : kModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const ModeScope scope(mode);
    Bench b;
    b.floats(V, {1.5f, -2, 0.25f});
    b.floats(W, {0.3f, -1.2f, 2.9f});
    // The squares add up to 0.95, so the quaternion is not of unit length.
    b.floats(Q, {0.1f, 0.2f, 0.3f, 0.9f});
    // The translation is 3.0, a signalling NaN and the smallest denormal, set as words to keep
    // their bits.
    b.words(A + 0x100, {0x40400000, 0x7F800123, 0x00000001});
    const std::vector<std::vector<f32>> parents{{2, 3, 0.5f}, {1, 1, 1}, {0, 4, -1}};
    for (const u32 fn : {mtx::SRT, mtx::SRTQuat}) {
      const u32 angles = fn == mtx::SRT ? W : Q;
      b.check(fmt::format("{:08X} without a parent", fn), fn, {D, V, angles, A + 0x100, 0});
      // D + 12 is the first row's fourth element. Without a parent, SRT must leave the x
      // translation there as the unchanged word for 3.0.
      EXPECT_EQ(b.read(D + 12, 1)[0], fn == mtx::SRT ? 0x40400000u : b.read(D + 12, 1)[0]);
      for (const auto& p : parents) {
        // The last argument is the address of a parent scale, or 0 for none. The three parents
        // cover uneven factors, factors of one, and a zero with a negative one.
        b.floats(P, p);
        b.check(fmt::format("{:08X} with parent {}", fn, fmt::join(p, " ")), fn, {D, V, angles, A + 0x100, P});
      }
    }
    b.check("quaternion", mtx::Quat, {D, Q});
  }
}

}  // namespace
}  // namespace korv::game::sub8
