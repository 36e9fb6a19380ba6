// The compiled matrix routines: 4x4 frustum, perspective and orthographic
// projections, the angle rotation through sine, cosine and the paired-single
// rotation, the look-at matrix, and the three light projections; their
// stores in address order, their calls and frames, the edge values the
// divisions make, and lockstep against the guest code in both
// floating-point modes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub6_fixture.h"

// The tests enter the compiled matrix routines by guest address, with float arguments in the
// registers from f1 on and pointers from r3 on. Up to the last one, they build a fixture with
// `matrices`, replace the routines called further down by stubs where needed, and compare the
// stores and the recorded calls with hand-worked values. Expected elements are mostly compared as
// bit patterns, so the sign of a zero counts. The last test instead runs the routines on a
// lockstep bench over special and random input, where the order of the calls within a case matters
// because they share operand memory.
const korv::testing::GuestCode& guest_code_sub6_paired_single();

namespace korv::game::sub6_tests {
namespace {

namespace at {
constexpr u32 MTXRotRad = 0x80342418;
constexpr u32 PSMTXRotTrig = 0x80342488;
constexpr u32 C_MTXLookAt = 0x80342734;
constexpr u32 MTXLightFrustum = 0x803428C0;
constexpr u32 MTXLightPerspective = 0x80342954;
constexpr u32 MTXLightOrtho = 0x80342A20;
constexpr u32 MTXFrustum = 0x80342B50;
constexpr u32 MTXPerspective = 0x80342BEC;
constexpr u32 MTXOrtho = 0x80342CBC;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 tanf = 0x803261BC;
constexpr u32 sinf = 0x803263D4;
constexpr u32 cosf = 0x80326240;
}  // namespace at

// The destination matrix has 256 bytes to itself, more than the 64 a 4x4 result takes. The three
// vectors follow 16 bytes apart, so each has one spare word after its three floats.
constexpr u32 kM = 0x80450000;
constexpr u32 kP = 0x80450100;
constexpr u32 kU = 0x80450110;
constexpr u32 kG = 0x80450120;

// Sixteen words are filled before the call even though some routines write only a 3x4 matrix, so
// an element that was never stored still reads as the fill pattern.
std::unique_ptr<GxFixture> matrices() {
  auto f = std::make_unique<GxFixture>(
      std::initializer_list<const char*>{"vessark/mtx/mtx", "vessark/mtx/mtx44", "vessark/mtx/vec"});
  f->load(guest_code_sub6_paired_single());
  for (u32 i = 0; i < 16; ++i) f->set_u32(kM + 4 * i, 0xDEADBEEF);
  return f;
}

// The first value goes to f1. Just the first lane is set; the second lane keeps what the fixture
// left in it.
void set_f(GxFixture& f, std::initializer_list<f64> values) {
  u32 i = 1;
  for (const f64 v : values) f.cpu().regs.fpr[i++].ps0 = v;
}

// The matrix as stored, and that it was stored element by element in address order.
void expect_matrix(GxFixture& f, const mem::WriteLog& log, const std::vector<f32>& m) {
  // The whole list is compared, so a missing, additional or reordered store fails as surely as a
  // wrong value. Since the text holds the bits, -0.0f and 0 are different expectations.
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < m.size(); ++i)
    expected.push_back(fmt::format("{:08X}: {:08X}", kM + 4 * u32(i), bits(m[i])));
  EXPECT_EQ(stores_off_stack(log), expected);
}

constexpr f32 inf = std::numeric_limits<f32>::infinity();

TEST(MtxProjections, FrustumPerspectiveAndOrthographicElements) {
  struct Case {
    const char* name;
    u32 function;
    std::vector<f64> f;
    std::vector<f32> m;
  };
  // The arguments are top, bottom, left, right, near, far. In the off-centre frustum, 2n / (r - l)
  // = 1 / 4 gives 0.25, (r + l) / (r - l) = 4 / 4 gives 1, and the depth row is -0.5 / 2 = -0.25
  // and -(2.5 * 0.5) / 2 = -0.625. With f = n = 2 the reciprocal of the depth is infinite, and so
  // are both depth elements.
  const Case cases[] = {
      {"frustum", at::MTXFrustum, {1, -1, -1, 1, 1, 3}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.5f, -1.5f, 0, 0, -1, 0}},
      {"off-centre frustum",
       at::MTXFrustum,
       {2, 0, 0, 4, 0.5, 2.5},
       {0.25f, 0, 1, 0, 0, 0.5f, 1, 0, 0, 0, -0.25f, -0.625f, 0, 0, -1, 0}},
      {"orthographic", at::MTXOrtho, {1, -1, -1, 1, 0, 1}, {1, 0, 0, -0.0f, 0, 1, 0, -0.0f, 0, 0, -1, -1, 0, 0, 0, 1}},
      {"orthographic with f = n",
       at::MTXOrtho,
       {2, 0, 0, 4, 2, 2},
       {0.5f, 0, 0, -1, 0, 1, 0, -1, 0, 0, -inf, -inf, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = matrices();
    for (std::size_t i = 0; i < c.f.size(); ++i) f->cpu().regs.fpr[1 + i].ps0 = c.f[i];
    const auto log = f->call_with(c.function, {kM});
    expect_matrix(*f, log, c.m);
  }
  // f = n = 0: Z is infinite and m23 = -0 times it, a NaN.
  auto f = matrices();
  set_f(*f, {1, -1, -1, 1, 0, 0});
  f->call_with(at::MTXOrtho, {kM});
  // The infinity is pinned to its exact bits. The element after it need only be a NaN, whatever
  // its sign or payload.
  EXPECT_EQ(f->read32(kM + 40), bits(-inf));
  EXPECT_TRUE(std::isnan(f->readf(kM + 44)));
}

TEST(MtxPerspective, CallsTanfOfTheHalfAngleInSingleAndDividesOneByItsFirstLane) {
  struct Case {
    f64 fovy, aspect, n, far;
    f32 tan;  // tanf's stand-in result
    std::vector<f32> m;
  };
  // The second diagonal element is 1 / tan, and the first is that divided by the aspect. A tangent
  // of 0.5 with aspect 1 gives 2 and 2; a tangent of 0.25 with aspect 4 gives 4 and 1. The last
  // row has n = f, which makes the depth elements infinite.
  const Case cases[] = {
      {90, 2, 1, 3, 1, {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.5f, -1.5f, 0, 0, -1, 0}},
      {60, 1, 0.5, 2.5, 0.5f, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, -0.25f, -0.625f, 0, 0, -1, 0}},
      {30, 4, 2, 2, 0.25f, {1, 0, 0, 0, 0, 4, 0, 0, 0, 0, -inf, -inf, 0, 0, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fovy);
    auto f = matrices();
    // The 7.0 in the second lane is a decoy: a division that took its divisor from that lane would
    // give 1 / 7 instead of 1 / tan.
    f->stub(at::tanf, [&](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(c.tan), 7.0}; });
    set_f(*f, {c.fovy, c.aspect, c.n, c.far});
    const auto log = f->call_with(at::MTXPerspective, {kM});
    expect_matrix(*f, log, c.m);
    ASSERT_EQ(f->calls().size(), 1u);
    const testing::StubCall& s = f->calls()[0];
    // Halving is exact here, so the multiplication is the one step that rounds. For 90 degrees the
    // argument is 45 * 0.0174533, about 0.7854, and it must already be a single when tanf receives
    // it.
    const f32 angle = 0.01745329238474369f * (0.5f * f32(c.fovy));
    EXPECT_EQ(ppc::bits_of(s.farg(1)), ppc::bits_of(f64(angle)));
    // The stack pointer is taken at the moment of the call, so this pins the size of the frame, 64
    // bytes, and the next line the return address that the guest's own branch would leave.
    EXPECT_EQ(s.sp, testing::kStackTop - 64);
    EXPECT_EQ(s.lr, after_bl(guest_code_sub6_paired_single(), at::MTXPerspective, at::tanf));
  }
}

TEST(MtxLightProjections, ScaleAndOffsetTheFirstTwoRows) {
  struct Case {
    const char* name;
    u32 function;
    std::vector<f64> f;
    f32 stack_y_offset;  // the caller's r1 + 8
    f32 tan;
    std::vector<f32> m;
  };
  // After the planes, or after the angle and aspect, come the x scale, y scale, x offset and y
  // offset. In the off-centre frustum m02 = 2 * 1 - 1 = 1 and m12 = 3 * 1 - (-1) = 4. The
  // orthographic case adds its offsets in the fourth column instead: m03 = 0.5 * -(2 / 4) + 0.5 =
  // 0.25.
  const Case cases[] = {
      // W = H = 0.5, 2n = 2: m00 = xs * 1, m02 = xs * 0 - xo, m12 = ys * 0 - yo.
      {"frustum",
       at::MTXLightFrustum,
       {1, -1, -1, 1, 1, 0.5, 0.25, 0.5},
       0.75f,
       0,
       {0.5f, 0, -0.5f, 0, 0, 0.25f, -0.75f, 0, 0, 0, -1, 0}},
      {"off-centre frustum",
       at::MTXLightFrustum,
       {2, 0, 0, 4, 1, 2, 3, 1},
       -1,
       0,
       {1, 0, 1, 0, 0, 3, 4, 0, 0, 0, -1, 0}},
      {"perspective",
       at::MTXLightPerspective,
       {90, 2, 0.5, 0.25, 0.5, -0.125},
       0,
       1,
       {0.25f, 0, -0.5f, 0, 0, 0.25f, 0.125f, 0, 0, 0, -1, 0}},
      {"orthographic",
       at::MTXLightOrtho,
       {1, -1, -1, 3, 0.5, 0.25, 0.5, 0.5},
       0,
       0,
       {0.25f, 0, 0, 0.25f, 0, 0.25f, 0, 0.5f, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = matrices();
    f->stub(at::tanf, [&](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(c.tan), 7.0}; });
    for (std::size_t i = 0; i < c.f.size(); ++i) f->cpu().regs.fpr[1 + i].ps0 = c.f[i];
    // Eight float arguments travel in f1 to f8, so the light frustum's ninth, the y offset, is
    // read from the caller's frame and has to be in memory before the call. Taking it from f9
    // would bring in the 1000 set below.
    f->set_f32(testing::kStackTop + 8, c.stack_y_offset);
    f->cpu().regs.fpr[9].ps0 = 1000;  // no ninth register argument
    const auto log = f->call_with(c.function, {kM});
    expect_matrix(*f, log, c.m);
  }
}

TEST(MtxLightPerspective, NegatesTheOffsetsAndRoundsThemToSingle) {
  auto f = matrices();
  f->stub(at::tanf, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {1.0, 1.0}; });
  // The offset 0.1 is no single, so its negation must be rounded to 0xBDCCCCCD. Negating -1e39
  // gives a value beyond the single range, which is stored as +infinity.
  set_f(*f, {90, 1, 1, 1, 0.1, -1e39});
  f->call_with(at::MTXLightPerspective, {kM});
  EXPECT_EQ(f->read32(kM + 8), 0xBDCCCCCDu);
  EXPECT_EQ(f->read32(kM + 24), 0x7F800000u);
  ASSERT_EQ(f->calls().size(), 1u);
  EXPECT_EQ(f->calls()[0].sp, testing::kStackTop - 88);
}

TEST(MtxRotRad, RoundsTheAngleOnceAndHandsTheRoundedSineAndCosineOn) {
  struct Case {
    u32 axis, passed;
  };
  // The axis is a signed character: the low byte is kept and sign-extended. So 0x17A is passed on
  // as 'z', while 0x80 becomes 0xFFFFFF80.
  const Case cases[] = {{'x', 'x'}, {0x100 | 'z', 'z'}, {0x80, 0xFFFFFF80}, {0xFF, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axis);
    auto f = matrices();
    std::vector<f64> angles;
    f->stub(at::sinf, [&](rt::Cpu& cpu) {
      angles.push_back(cpu.regs.fpr[1].ps0);
      cpu.regs.fpr[1] = {0.1, 5.0};  // a double: passed on rounded
    });
    f->stub(at::cosf, [&](rt::Cpu& cpu) {
      angles.push_back(cpu.regs.fpr[1].ps0);
      cpu.regs.fpr[1] = {-1e39, 5.0};
    });
    f->stub(at::PSMTXRotTrig);
    // This lies just above the midpoint between 1 and the next single, so rounding to nearest
    // gives 1 + 2^-23, where truncation would give 1. Both functions must see the rounded angle.
    f->cpu().regs.fpr[1].ps0 = 1.0 + 0x1p-24 + 0x1p-30;
    f->call_with(at::MTXRotRad, {kM, c.axis});
    ASSERT_EQ(angles.size(), 2u);
    for (const f64 a : angles) EXPECT_EQ(a, f64(1.0f + 0x1p-23f));
    const auto trig = f->calls_to(at::PSMTXRotTrig);
    ASSERT_EQ(trig.size(), 1u);
    EXPECT_EQ(trig[0].arg(3), kM);
    EXPECT_EQ(trig[0].arg(4), c.passed);
    // The stubs return doubles, and what is handed on must be their single images: 0.1 becomes
    // 0.1f, and -1e39 overflows to -infinity.
    EXPECT_EQ(ppc::bits_of(trig[0].farg(1)), ppc::bits_of(f64(0.1f)));
    EXPECT_EQ(ppc::bits_of(trig[0].farg(2)), ppc::bits_of(-f64(inf)));
    const auto& code = guest_code_sub6_paired_single();
    for (const testing::StubCall& s : f->calls()) {
      EXPECT_EQ(s.sp, testing::kStackTop - 40);
      EXPECT_EQ(s.lr, after_bl(code, at::MTXRotRad, s.target));
    }
  }
}

// The rotation routine is not stubbed here, so its own axis test decides. The byte 0xF8 reaches it
// as 0xFFFFFFF8, which matches no axis, and all twelve elements keep the fill pattern.
TEST(MtxRotRad, AnAxisByteOfEightyOrMoreLeavesTheMatrixAlone) {
  auto f = matrices();
  f->stub(at::sinf, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.5, 0.5}; });
  f->stub(at::cosf, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.5, 0.5}; });
  f->call_with(at::MTXRotRad, {kM, 0x80 | 'x'});
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(f->read32(kM + 4 * i), 0xDEADBEEFu) << i;
}

// In the finished matrix `r` is row 0, `u` row 1 and `l` row 2.
struct LookAtVectors {
  std::array<f32, 3> l, r, u;  // what the stand-ins of the vector routines leave
};

// The vector routines as stand-ins that note their calls and leave given vectors.
void stub_vectors(GxFixture& f, const LookAtVectors& v, Log& calls) {
  // The shared log doubles as a step counter: a normalize that is the first call leaves `l`, a
  // later one `r`; a cross product that is the second call leaves `r`, a later one `u`. The
  // lambdas hold references, so the fixture, the vectors and the log must outlive every call made
  // through them.
  f.stub(at::PSVECNormalize, [&f, &v, &calls](rt::Cpu& cpu) {
    const u32 sp = cpu.regs.gpr[1];
    calls.push_back(fmt::format("normalize {:X} {:X}", cpu.regs.gpr[3] - sp, cpu.regs.gpr[4] - sp));
    const std::array<f32, 3>& out = calls.size() == 1 ? v.l : v.r;
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[4] + 4 * i, bits(out[i]));
  });
  f.stub(at::PSVECCrossProduct, [&f, &v, &calls](rt::Cpu& cpu) {
    const u32 sp = cpu.regs.gpr[1];
    const auto rel = [&](u32 a) {
      // Addresses inside the 80-byte frame are logged relative to the stack pointer and others in
      // full, so the log tells a local vector from a caller's operand.
      return a >= sp && a < sp + 80 ? fmt::format("{:X}", a - sp) : fmt::format("{:08X}", a);
    };
    calls.push_back(fmt::format("cross {} {} {}", rel(cpu.regs.gpr[3]), rel(cpu.regs.gpr[4]), rel(cpu.regs.gpr[5])));
    const std::array<f32, 3>& out = calls.size() == 2 ? v.r : v.u;
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[5] + 4 * i, bits(out[i]));
  });
}

// Single addition is not associative, so the grouping z + (x + y) is part of the expected bits,
// and so is negating the finished sum: a zero sum becomes -0.
f32 minus_dot(const std::array<f32, 3>& p, const std::array<f32, 3>& v) {
  const f32 z = p[2] * v[2];
  const f32 xy = p[0] * v[0] + p[1] * v[1];
  return -(z + xy);
}

TEST(CMtxLookAt, BuildsTheViewFromTheNormalisedAxesAndNegatedDotProducts) {
  auto f = matrices();
  // These are the values real routines would give, up to rounding. Position minus target is (3, 0,
  // 4), of length 5, so `l` is (0.6, 0, 0.8); up cross `l` is (0.8, 0, -0.6), and `l` cross that
  // is (0, 1, 0).
  const LookAtVectors v{{0.6f, 0, 0.8f}, {0.8f, 0, -0.6f}, {0, 1, 0}};
  Log calls;
  stub_vectors(*f, v, calls);
  const std::array<f32, 3> p = {3, 2, 4}, g = {0, 2, 0}, u = {0, 1, 0};
  for (u32 i = 0; i < 3; ++i) {
    f->set_f32(kP + 4 * i, p[i]);
    f->set_f32(kG + 4 * i, g[i]);
    f->set_f32(kU + 4 * i, u[i]);
  }
  const auto log = f->call_with(at::C_MTXLookAt, {kM, kP, kU, kG});
  // The offsets are hexadecimal: `l` lives at 30, `r` at 24 and `u` at 18 in the frame. Both
  // normalisations work in place.
  EXPECT_EQ(calls,
            (Log{"normalize 30 30", fmt::format("cross {:08X} 30 24", kU), "normalize 24 24", "cross 30 24 18"}));
  const std::vector<f32> m = {v.r[0], v.r[1], v.r[2], minus_dot(p, v.r), v.u[0], v.u[1], v.u[2], minus_dot(p, v.u),
                              v.l[0], v.l[1], v.l[2], minus_dot(p, v.l)};
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(f->read32(kM + 4 * i), bits(m[i])) << i;
  // Twelve stores to the matrix; the vectors stay in the frame.
  const std::vector<std::string> stores = stores_off_stack(log);
  ASSERT_EQ(stores.size(), 12u);
  for (const testing::StubCall& s : f->calls()) EXPECT_EQ(s.sp, testing::kStackTop - 80);
}

TEST(CMtxLookAt, AMatrixOverTheCameraPositionReadsTheRowsAlreadyWritten) {
  auto f = matrices();
  const LookAtVectors v{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
  Log calls;
  stub_vectors(*f, v, calls);
  const std::array<f32, 3> p = {3, 2, 4};
  for (u32 i = 0; i < 3; ++i) {
    f->set_f32(kM + 4 * i, p[i]);
    f->set_f32(kG + 4 * i, 0);
    f->set_f32(kU + 4 * i, i == 1 ? 1.0f : 0.0f);
  }
  f->call_with(at::C_MTXLookAt, {kM, kM, kU, kG});
  // Row 0 overwrites p with R = (1, 0, 0) first: its dot product is then -(0 * 0 + (1 * 1 + 0 * 0)) = -1,
  // and row 0's fourth element (p.w) does not feed the others.
  EXPECT_EQ(f->readf(kM + 12), -1.0f);
  // Had the position (3, 2, 4) been read up front, the fourth elements would be -3, -2 and -4.
  // With (1, 0, 0) in its place, the last two are zero.
  EXPECT_EQ(f->readf(kM + 28), -(0.0f * 0.0f + (1.0f * 0.0f + 0.0f * 1.0f)));
  EXPECT_EQ(f->readf(kM + 44), -(0.0f * 1.0f + (1.0f * 0.0f + 0.0f * 0.0f)));
}

// Against the guest code: every routine over special and random values in
// both modes, the trigonometric functions as stand-ins.
TEST(MtxCompiledLockstep, EveryRoutineMatchesItsGuestCode) {
  Hardware hardware;
  auto bench = bench_with_hardware(hardware);
  load_code(*bench, guest_code_sub6_paired_single());
  for (const char* unit : {"vessark/mtx/mtx", "vessark/mtx/mtx44", "vessark/mtx/vec"}) bench->register_unit(unit);
  // The result must react to the smallest change of the angle. The sine alone could hide one, so
  // bits 29 to 35 of the double, the last seven fraction bits of a widened normal single, are
  // added, scaled by 2^-22. The second lane gets -x, so that taking the wrong lane shows as well.
  const auto trig = [](rt::Cpu& cpu) {
    const f64 x = cpu.regs.fpr[1].ps0;
    const f32 r = f32(std::sin(x * 1.25)) + f32(ppc::bits_of(x) >> 29 & 0x7F) * 0x1p-22f;
    cpu.regs.fpr[1] = {f64(r), -x};
  };
  for (const u32 addr : {at::tanf, at::sinf, at::cosf}) bench->register_port(addr, trig, rt::return_kind::f1);
  rt::Cpu& cpu = bench->cpu();
  const std::vector<u32> specials = special_singles();
  std::mt19937 random(0x44);
  for (const u8 mode : kBothModes) {
    const FpModeScope scope(mode);
    for (int n = 0; n < 160; ++n) {
      for (u32 i = 0; i < 16; ++i) rt::write32(cpu, kM + 4 * i, 0xDEADBEEF);
      // Twelve words from the position cover all three vectors and their spare words. Every fourth
      // case draws them from the special values.
      for (u32 i = 0; i < 12; ++i) {
        const f32 ordinary = std::uniform_real_distribution<f32>(-10.0f, 10.0f)(random);
        rt::write32(cpu, kP + 4 * i, n % 4 == 0 ? specials[random() % specials.size()] : bits(ordinary));
      }
      for (u32 i = 1; i <= 9; ++i) {
        const f64 ordinary = std::uniform_real_distribution<f64>(-100.0, 100.0)(random);
        const f64 single = ppc::single_to_double(specials[random() % specials.size()]);
        // The arguments rotate through special singles, ordinary singles and doubles that
        // generally need rounding, because the routines must agree on all three.
        cpu.regs.fpr[i] = {n % 3 == 0 ? single : n % 3 == 1 ? f64(f32(ordinary)) : ordinary, 3.0};
      }
      if (n % 7 == 0) cpu.regs.fpr[2] = cpu.regs.fpr[1];  // t = b, equal planes
      if (n % 11 == 0) cpu.regs.fpr[6] = cpu.regs.fpr[5];
      // The ninth argument of the light frustum lies in the caller's frame, outside the register
      // snapshot taken below, so it is written once for the whole case.
      rt::write32(cpu, testing::kStackTop + 8, specials[n % specials.size()]);
      cpu.regs.fpscr = 0;
      const rt::Regs start = cpu.regs;
      const u32 axes[] = {'x', 'y', 'z', 'X', 'Y', 'Z', 0x80, 0x178, 'w'};
      struct Call {
        u32 addr;
        std::array<u32, 4> r;
      };
      // The second look-at uses one vector as both position and target, which leaves no viewing
      // direction to normalise. The third must stay last: its twelve words from kP - 4 run over
      // all three vectors, which are refilled only when the next case starts.
      const Call calls[] = {
          {at::MTXFrustum, {kM}},
          {at::MTXPerspective, {kM}},
          {at::MTXOrtho, {kM}},
          {at::MTXLightFrustum, {kM}},
          {at::MTXLightPerspective, {kM}},
          {at::MTXLightOrtho, {kM}},
          {at::MTXRotRad, {kM, axes[n % 9]}},
          {at::C_MTXLookAt, {kM, kP, kU, kG}},
          {at::C_MTXLookAt, {kM, kG, kU, kG}},
          {at::C_MTXLookAt, {kP - 4, kP, kU, kG}},
      };
      for (const Call& c : calls) {
        SCOPED_TRACE(fmt::format("mode {}, case {}, {:08X}", mode, n, c.addr));
        // Each routine starts from the same registers, whatever the previous one left. Pointer
        // arguments a call does not list are zero.
        cpu.regs = start;
        for (u32 i = 0; i < 4; ++i) cpu.regs.gpr[3 + i] = c.r[i];
        expect_clean_check(*bench, c.addr);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub6_tests
