// The emission update: the early exit, one particle per accumulator unit,
// the hand-off to the particle core, the hook of the extra shape types, and
// the line, polar and box bodies in an unturned frame.
#include <array>
#include <cmath>
#include <limits>

#include "ppc/fp.h"
#include "sub40_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub40_tests {
namespace {

constexpr u32 G = 0x80700000;
constexpr u32 kShapeHook = 0x80735200;
constexpr u32 kTypeTable = 0x8040C280, kFaceTable = 0x8040C260;
constexpr u32 kLine = 0x8039E58C, kPolar = 0x8039E654, kBox = 0x8039E6E8, kRing = 0x8039E1CC;
constexpr u32 kSphere = 0x8039EAE4;
constexpr u32 PSMTXIdentity = 0x803421A4, PSMTXMultVec = 0x80342AA8, PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 S_E9F0 = 0x804DE9F0, D_E9D0 = 0x804DE9D0, D_E9D8 = 0x804DE9D8, D_E9E0 = 0x804DE9E0;
constexpr u32 D_E9E8 = 0x804DE9E8, D_E9F8 = 0x804DE9F8, D_EA00 = 0x804DEA00;

class Sub40Emission : public Sub40Generators {
 protected:
  Sub40Emission() {
    // Indexed by shape type. The ring body serves types 0, 3, 4, 6 and 7, which it tells apart
    // itself; types above 8 have no entry and take the hook path.
    const u32 types[9] = {kRing, kLine, kPolar, kRing, kRing, kBox, kRing, kRing, kSphere};
    for (u32 i = 0; i < 9; ++i) f.set_u32(kTypeTable + 4 * i, types[i]);
    f.set_f32(S_E9F0, 0.375f);
    f.set_f64(D_E9D0, 2.0);
    f.set_f64(D_E9D8, 3.25);
    f.set_f64(D_E9E0, 6.5);
    f.set_f64(D_E9E8, 1.75);
    // The tolerance within which a sphere's cap angle counts as equal to 3.25, the value of
    // D_E9D8.
    f.set_f64(D_E9F8, 0.001);
    f.set_u32(D_EA00, 0x43300000);
    f.set_u32(D_EA00 + 4, 0x80000000);
    f.stub(PSMTXIdentity, [](rt::Cpu& c) {
      // In a matrix of three rows of four, the diagonal sits at words 0, 5 and 10, which are the
      // multiples of 5.
      for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, bits(i % 5 == 0 ? 1.0f : 0.0f));
    });
    f.stub(PSMTXMultVec, [this](rt::Cpu& c) {
      f32 m[12], v[3];
      for (u32 i = 0; i < 12; ++i) m[i] = single(rt::read32(c, c.regs.gpr[3] + 4 * i));
      // The vector is read in full before anything is written, because the guest also calls this
      // with source and destination at the same address.
      for (u32 i = 0; i < 3; ++i) v[i] = single(rt::read32(c, c.regs.gpr[4] + 4 * i));
      for (u32 i = 0; i < 3; ++i)
        rt::write32(c, c.regs.gpr[5] + 4 * i, bits(m[4 * i] * v[0] + m[4 * i + 1] * v[1] + m[4 * i + 2] * v[2] + m[4 * i + 3]));
      // Only the first matrix is kept until a test clears `frame`, so a test that runs several
      // updates has to clear it between them.
      if (frame.empty())
        for (u32 i = 0; i < 12; ++i) frame.push_back(bits(m[i]));
    });
    // Two things are gone once the call returns: the single passed on the stack at sp + 8, and the
    // accumulator as it stood during the hand-off. Both are saved here.
    f.stub(guest::tul_80398F0C, [this](rt::Cpu& c) {
      stack_single.push_back(rt::read32(c, c.regs.gpr[1] + 8));
      accumulators.push_back(rt::read32(c, G + gen::accumulator));
    });
    f.stub(guest::atan2f, [this](rt::Cpu& c) {
      c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = atan_results[atan_calls++ % 2];
    });
    // Argument and result are both rounded to single, just as in sine() and cosine() below, so the
    // expected values match bit for bit.
    for (const u32 fn : {guest::sinf, guest::cosf})
      f.stub(fn, [fn](rt::Cpu& c) {
        const f32 x = f32(c.regs.fpr[1].ps0);
        const f64 y = fn == guest::sinf ? std::sin(x) : std::cos(x);
        c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = f32(y);
      });
    f.stub(kShapeHook);
    f.stub(PSMTXCopy, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, rt::read32(c, c.regs.gpr[3] + 4 * i));
    });
    // Works when source and destination are the same address, which is how the guest calls it.
    // There is no case for a zero vector, so the joint test gives every matrix column a nonzero
    // length.
    f.stub(guest::PSVECNormalize, [](rt::Cpu& c) {
      f32 v[3];
      for (u32 i = 0; i < 3; ++i) v[i] = single(rt::read32(c, c.regs.gpr[3] + 4 * i));
      const f32 len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, bits(v[i] / len));
    });
    // Records the right-hand matrix but writes no product, so the frame stays as it was before the
    // turn.
    f.stub(PSMTXConcat, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 12; ++i) concat_right.push_back(rt::read32(c, c.regs.gpr[4] + 4 * i));
    });
    blank(G, gen::kSize);
    f.set_u32(G + gen::kindFlags, 0x00480000);
    f.set_u8(G + gen::bank, 0x21);
    f.set_u8(G + gen::group, 5);
    f.set_u8(G + gen::texGroup, 0x0C);
    f.set_u16(G + gen::param0, 0xBEEF);
    f.set_u32(G + gen::cmdList, 0x8073103C);
    set3(G + gen::position, {10.0f, -20.0f, 30.5f});
    set3(G + gen::velocity, {0.0f, 0.75f, 0.0f});  // speed 0.75: below the alignment bound
    f.set_f32(G + gen::param1, 1.25f);
    f.set_f32(G + gen::param2, 2.5f);
    f.set_f32(G + gen::param3, -9.5f);
    f.set_f32(G + gen::radius, 7.5f);
    f.set_f32(G + gen::angle, 1.0f);  // not below: no azimuth step
  }
  void set3(u32 a, std::array<f32, 3> v) {
    for (u32 i = 0; i < 3; ++i) f.set_f32(a + 4 * i, v[i]);
  }
  // `first` has to be taken before the call, or since() would miss the run's own calls. The result
  // is f1, the part of the accumulator that was not used up.
  f64 run(u16 type, f32 accumulator) {
    f.set_u16(G + gen::flags, type);
    f.set_f32(G + gen::accumulator, accumulator);
    r(3) = G;
    first = f.calls().size();
    log = f.call(guest::tul_8039DAD4);
    return cpu().regs.fpr[1].ps0;
  }
  std::vector<testing::StubCall> since(u32 target) {
    std::vector<testing::StubCall> out;
    for (size_t i = first; i < f.calls().size(); ++i)
      if (f.calls()[i].target == target) out.push_back(f.calls()[i]);
    return out;
  }
  // The hand-off's fixed arguments, the same for every shape but the polar one.
  void expect_common_hand_off(const testing::StubCall& c, u32 kind) {
    // Every argument has its own value in the generator, so two swapped registers show. The polar
    // body is checked on its own because it changes the kind and passes angles in place of the two
    // parameters.
    EXPECT_EQ(c.arg(3), 5u);
    EXPECT_EQ(c.arg(4), 0x21u);
    EXPECT_EQ(c.arg(5), kind);
    EXPECT_EQ(c.arg(6), 0x0Cu);
    EXPECT_EQ(c.arg(7), 0x8073103Cu);
    EXPECT_EQ(c.arg(8), 0xBEEFu);
    EXPECT_EQ(c.arg(9), 0u);
    EXPECT_EQ(c.arg(10), G);
    EXPECT_EQ(c.farg(7), -9.5);
  }

  std::vector<u32> stack_single, accumulators;
  std::vector<u32> frame;         // M as the first PSMTXMultVec of a call saw it
  std::vector<u32> concat_right;  // the alignment matrix handed to PSMTXConcat
  f64 atan_results[2] = {0.375, -0.625};
  u32 atan_calls = 0;
  size_t first = 0;
  mem::WriteLog log;
};

// The value is just below 1, so the function must return before it calls or stores anything. f14
// to f31 and r29 to r31 belong to the caller under the PowerPC calling convention, so each gets a
// known value that has to survive the call. The accumulator comes back in both halves of f1.
TEST_F(Sub40Emission, AccumulatorBelowTheUnitReturnsAtOnce) {
  for (u32 n = 14; n < 32; ++n) cpu().regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  r(29) = 0x29292929;
  r(30) = 0x30303030;
  r(31) = 0x31313131;
  EXPECT_EQ(run(1, 0.96875f), 0.96875);
  EXPECT_EQ(cpu().regs.fpr[1].ps1, 0.96875);
  EXPECT_EQ(f.calls().size(), first);
  EXPECT_TRUE(stores_outside_stack(log).empty());
  for (u32 n = 14; n < 32; ++n) EXPECT_EQ(cpu().regs.fpr[n].ps0, f64(n) + 0.5) << n;
  EXPECT_EQ(r(29), 0x29292929u);
  EXPECT_EQ(r(30), 0x30303030u);
  EXPECT_EQ(r(31), 0x31313131u);
  EXPECT_EQ(r(1), testing::kStackTop);
}

// The point is the position plus a random part of the shape vector. The first draw, 0.25, gives 10
// + 0.25 * 4 = 11, then -20.5 and 30.625. An accumulator of 3.5 makes three particles and leaves
// 0.5.
TEST_F(Sub40Emission, LineBodyEmitsOneParticlePerUnit) {
  set3(G + gen::shape, {4.0f, -2.0f, 0.5f});
  randf_values = {0.25, 0.5, 0.75};
  EXPECT_EQ(run(1, 3.5f), 0.5);
  const auto made = since(guest::tul_80398F0C);
  ASSERT_EQ(made.size(), 3u);
  // The core sees 3.5, 2.5 and 1.5, so a unit is taken off after the hand-off, not before it.
  EXPECT_EQ(accumulators, (std::vector<u32>{bits(3.5f), bits(2.5f), bits(1.5f)}));
  EXPECT_EQ(u32_at(G + gen::accumulator), bits(0.5f));
  // The function's stack frame is 560 bytes, and the local matrices and vectors are checked as
  // offsets from its base.
  const u32 sp = testing::kStackTop - 560;
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const testing::StubCall& c = made[i];
    expect_common_hand_off(c, 0x00480000);
    const f32 t = f32(randf_values[i]);
    EXPECT_EQ(f32(c.farg(1)), f32(ppc::fadds(ppc::fmuls(t, 4.0f), 10.0f)));
    EXPECT_EQ(f32(c.farg(2)), f32(ppc::fadds(ppc::fmuls(t, -2.0f), -20.0f)));
    EXPECT_EQ(f32(c.farg(3)), f32(ppc::fadds(ppc::fmuls(t, 0.5f), 30.5f)));
    EXPECT_EQ(c.farg(4), 0.0);
    EXPECT_EQ(c.farg(5), 0.75);
    EXPECT_EQ(c.farg(6), 0.0);
    EXPECT_EQ(c.farg(8), 1.25);
    EXPECT_EQ(stack_single[i], bits(2.5f));
    EXPECT_EQ(c.lr, 0x8039E650u);
    EXPECT_EQ(c.sp, sp);
  }
  // The frame matrix is built once for the whole run, while two vectors are transformed for each
  // particle, giving six calls for three particles. The first is transformed in place at sp + 344,
  // the second goes from sp + 360 to sp + 320.
  const auto identity = since(PSMTXIdentity);
  ASSERT_EQ(identity.size(), 1u);
  EXPECT_EQ(identity[0].arg(3), sp + 272);
  EXPECT_EQ(identity[0].lr, 0x8039DBE8u);
  const auto mult = since(PSMTXMultVec);
  ASSERT_EQ(mult.size(), 6u);
  EXPECT_EQ(mult[0].arg(3), sp + 272);
  EXPECT_EQ(mult[0].arg(4), sp + 344);
  EXPECT_EQ(mult[0].arg(5), sp + 344);
  EXPECT_EQ(mult[0].lr, 0x8039E5C4u);
  EXPECT_EQ(mult[1].arg(4), sp + 360);
  EXPECT_EQ(mult[1].arg(5), sp + 320);
  EXPECT_EQ(mult[1].lr, 0x8039E604u);
  const auto draws = since(guest::TUL_Randf);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].lr, 0x8039E590u);
  EXPECT_EQ(r(1), testing::kStackTop);
}

TEST_F(Sub40Emission, ExactlyOneUnitEmitsOnceAndNaNEmitsNothing) {
  EXPECT_EQ(run(1, 1.0f), 0.0);
  EXPECT_EQ(since(guest::tul_80398F0C).size(), 1u);
  // NaN fails the "below 1" comparison, so there is no early return and the set-up runs. It fails
  // the loop's comparison too, so nothing is emitted and the NaN is returned.
  EXPECT_TRUE(std::isnan(run(1, std::numeric_limits<f32>::quiet_NaN())));
  EXPECT_TRUE(since(guest::tul_80398F0C).empty());
  EXPECT_EQ(since(PSMTXIdentity).size(), 1u);  // the set-up still runs
}

// The hook is called once per unit with the generator and the frame matrix, and the particle core
// is left to it. Without a hook the units are still taken off, so 3.0 drops to 0 and no backlog
// builds up.
TEST_F(Sub40Emission, ExtraShapeTypesGoToTheHookOrConsumeTheUnits) {
  f.set_u32(guest::update_hook, kShapeHook);
  EXPECT_EQ(run(11, 2.25f), 0.25);
  const auto hooked = since(kShapeHook);
  ASSERT_EQ(hooked.size(), 2u);
  const u32 sp = testing::kStackTop - 560;
  EXPECT_EQ(hooked[0].arg(3), G);
  EXPECT_EQ(hooked[0].arg(4), sp + 272);
  EXPECT_EQ(hooked[0].lr, 0x8039EDA4u);
  EXPECT_TRUE(since(guest::tul_80398F0C).empty());

  f.set_u32(guest::update_hook, 0);
  EXPECT_EQ(run(15, 3.0f), 0.0);
  EXPECT_TRUE(since(kShapeHook).empty());
  EXPECT_TRUE(since(guest::tul_80398F0C).empty());
}

// The particle gets no placed point: the three position arguments and f6 are the 0.25 constant.
// The azimuth is 2 * (3.25 * 0.5) = 3.25, and the two atan2f results replace the parameters in f8
// and on the stack. Kind bit 4 is added, and the speed 0.75 is written to the first shape word, so
// the generator itself changes.
TEST_F(Sub40Emission, PolarBodyHandsOnTheFrameAnglesAndRecordsTheSpeed) {
  f.set_f32(G + gen::radius, -1.0f);  // below: the unit factor
  randf_values = {0.5};
  EXPECT_EQ(run(2, 1.5f), 0.5);
  const auto made = since(guest::tul_80398F0C);
  ASSERT_EQ(made.size(), 1u);
  const testing::StubCall& c = made[0];
  EXPECT_EQ(c.arg(5), 0x00480004u);
  for (const u32 n : {1u, 2u, 3u, 6u}) EXPECT_EQ(c.farg(n), 0.25) << n;
  EXPECT_EQ(c.farg(4), f64(f32(2.0 * (3.25 * 0.5))));
  EXPECT_EQ(c.farg(5), 1.0);
  EXPECT_EQ(c.farg(8), 0.375);
  EXPECT_EQ(stack_single[0], bits(-0.625f));
  EXPECT_EQ(c.farg(7), -9.5);
  EXPECT_EQ(c.lr, 0x8039E6E4u);
  EXPECT_EQ(u32_at(G + gen::shape), bits(0.75f));
  const auto atans = since(guest::atan2f);
  ASSERT_EQ(atans.size(), 2u);
  EXPECT_EQ(atans[0].lr, 0x8039DFC8u);
  EXPECT_EQ(atans[1].lr, 0x8039E038u);
}

TEST_F(Sub40Emission, BoxBodyPlacesThePointThroughTheEdgeVectors) {
  const f32 ex[3] = {1.5f, 0.25f, -0.5f}, ey[3] = {0.125f, 2.0f, 0.75f}, ez[3] = {-0.25f, 0.5f, 3.0f};
  set3(G + 0x6C, {ex[0], ex[1], ex[2]});
  set3(G + 0x78, {ey[0], ey[1], ey[2]});
  set3(G + 0x84, {ez[0], ez[1], ez[2]});
  struct Case {
    const char* name;
    u16 mask;
    u32 face_body;   // face table entry for the mask
    std::array<f64, 4> draws;
    std::array<f32, 3> point;  // the point in the cube after snapping
  };
  const std::vector<Case> cases{
      {"whole volume", 8, 0, {0.125, 0.75, 0.5, 0}, {0.125f, 0.75f, 0.5f}},
      {"x face, high", 1, 0x8039E71C, {0.625, 0.75, 0.5, 0}, {1.0f, 0.75f, 0.5f}},
      {"x face, low", 1, 0x8039E71C, {0.25, 0.75, 0.5, 0}, {0.25f, 0.75f, 0.5f}},
      {"table entry keeps the volume", 3, 0x8039E92C, {0.125, 0.75, 0.5, 0}, {0.125f, 0.75f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.set_u16(G + gen::shapeFlags, c.mask);
    // The table is indexed by the flag mask itself. Mask 8 gets no entry because it stands for the
    // whole volume.
    if (c.face_body != 0) f.set_u32(kFaceTable + 4 * c.mask, c.face_body);
    randf_values = {c.draws[0], c.draws[1], c.draws[2]};
    randf_calls = 0;
    stack_single.clear();
    EXPECT_EQ(run(5, 1.25f), 0.25);
    const auto made = since(guest::tul_80398F0C);
    ASSERT_EQ(made.size(), 1u);
    expect_common_hand_off(made[0], 0x00480000);
    EXPECT_EQ(made[0].lr, 0x8039EAE0u);
    f64 centred[3];
    for (u32 k = 0; k < 3; ++k) centred[k] = ppc::fsubs(c.point[k], 0.375f);
    const f32 pos[3] = {10.0f, -20.0f, 30.5f};
    for (u32 k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      const f64 off = ppc::fmadds(ez[k], centred[2], ppc::fmadds(ex[k], centred[0], ppc::fmuls(ey[k], centred[1])));
      EXPECT_EQ(f32(made[0].farg(1 + k)), f32(ppc::fadds(f32(off), pos[k])));
    }
    // Each partial sum is rounded to single, as the guest does, because one rounding at the end
    // could differ in the last bit. The velocity follows the third edge, rescaled to the speed
    // 0.75.
    const f32 len = f32(std::sqrt(f64(f32(f32(ez[0] * ez[0] + ez[1] * ez[1]) + ez[2] * ez[2]))));
    const f64 factor = ppc::fdivs(0.75f, len);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(f32(made[0].farg(4 + k)), f32(ppc::fmuls(ez[k], factor))) << k;
    // A coordinate that gets snapped to a face is still drawn, so all the cases use three random
    // values.
    EXPECT_EQ(since(guest::TUL_Randf).size(), 3u);
  }
}

f64 sine(f64 x) { return f32(std::sin(f32(x))); }
f64 cosine(f64 x) { return f32(std::cos(f32(x))); }

TEST_F(Sub40Emission, RingBodyPlacesOnTheCircleAndTiltsTheVelocity) {
  set3(G + gen::shape, {0.5f, 2.0f, 3.0f});  // azimuth range 0.5 .. 2, height 3
  f.set_f32(G + gen::angle, 0.5f);            // not below: a random azimuth
  struct Case {
    const char* name;
    u16 type;
    f32 radius;
  };
  const f32 speed = 0.75f, p0 = 0.5f, p1 = 2.0f, h = 3.0f, a = 0.5f;
  // A radius below 0.25 means fixed: -2 gives a radius of 2 and uses no draw, so the first random
  // value goes to the azimuth instead.
  for (const Case c : {Case{"flat ring", 0, 7.5f}, Case{"filled disc", 3, 7.5f}, Case{"disc edge", 4, 7.5f},
                       Case{"cone", 6, 7.5f}, Case{"cylinder", 7, 7.5f}, Case{"fixed radius", 0, -2.0f},
                       Case{"fixed radius disc", 3, -2.0f}}) {
    SCOPED_TRACE(c.name);
    f.set_f32(G + gen::radius, c.radius);
    randf_values = {0.5625, 0.25, 0.375};
    randf_calls = 0;
    // The cone calls atan2f once and the other types not at all, so without this reset a later
    // cone could get the second result.
    atan_calls = 0;
    stack_single.clear();
    EXPECT_EQ(run(c.type, 1.0f), 0.0);
    const auto made = since(guest::tul_80398F0C);
    ASSERT_EQ(made.size(), 1u);
    expect_common_hand_off(made[0], 0x00480000);
    EXPECT_EQ(made[0].lr, 0x8039E588u);
    // The draws in order: radius (r not below), azimuth, height (6 and 7).
    u32 draw = 0;
    const bool fixed = c.radius < 0.25f;
    f64 factor = fixed ? 1.0 : randf_values[draw++];
    // The square root spreads points evenly over the disc's area. The draw 0.5625 has the exact
    // root 0.75, which gives a radius of 5.625, against 4.21875 for the flat ring.
    if (!fixed && (c.type == 3 || c.type == 4)) factor = f32(std::sqrt(factor));
    const f64 radius = fixed ? f64(-c.radius) : ppc::fmuls(factor, c.radius);
    const f64 azimuth = ppc::fmadds(ppc::fsubs(p1, p0), randf_values[draw++], p0);
    f64 elevation;
    if (c.type == 6) {
      elevation = ppc::frsp(ppc::fadd(a, ppc::fsub(1.75, 0.375)));  // atan2f stand-in gives 0.375
      EXPECT_EQ(since(guest::atan2f).size(), 1u);
    } else if (c.type == 7) {
      elevation = ppc::frsp(ppc::fadd(1.75, a));
    } else {
      elevation = ppc::fmuls(factor, a);
    }
    f64 x = ppc::fmuls(radius, cosine(azimuth)), y = ppc::fmuls(radius, sine(azimuth)), z = 0.25;
    if (c.type == 6 || c.type == 7) {
      // The same draw sets the height and, for the cone, how far the circle shrinks: 0.375 gives a
      // height of 1.125 and leaves 0.625 of the radius. The cylinder keeps its full radius.
      const f64 rise = randf_values[draw++];
      if (c.type == 6) {
        x = ppc::fmuls(x, ppc::fsubs(1.0, rise));
        y = ppc::fmuls(y, ppc::fsubs(1.0, rise));
      }
      z = ppc::fmuls(rise, h);
    }
    EXPECT_EQ(since(guest::TUL_Randf).size(), draw);
    EXPECT_EQ(f32(made[0].farg(1)), f32(ppc::fadds(x, 10.0f)));
    EXPECT_EQ(f32(made[0].farg(2)), f32(ppc::fadds(y, -20.0f)));
    EXPECT_EQ(f32(made[0].farg(3)), f32(ppc::fadds(z, 30.5f)));
    const f64 lift = ppc::fmuls(speed, sine(elevation));
    f64 v[3] = {ppc::fmuls(lift, cosine(azimuth)), ppc::fmuls(lift, sine(azimuth)), ppc::fmuls(speed, cosine(elevation))};
    if (c.type == 3)
      for (f64& w : v) w = ppc::fmuls(f32(w), factor);
    // Only type 3 slows its particles toward the centre; type 4 uses the same square root for the
    // radius but keeps the full speed.
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(f32(made[0].farg(4 + k)), f32(v[k])) << k;
  }
}

// A cap angle of 0.25, or one within 0.001 of 3.25, means both caps and costs one more draw to
// choose between them. With draws 0.5625 and 0.25 the polar angle is 1.75 * 0.75 = 1.3125, and as
// 0.25 is below 0.375 it flips to 3.25 - 1.3125 = 1.9375.
TEST_F(Sub40Emission, SphereBodyDrawsADirectionOverTheCaps) {
  struct Case {
    const char* name;
    f32 cap, speed, radius;
    std::vector<f64> draws;
  };
  const std::vector<Case> cases{
      {"one cap", 0.5f, 2.0f, 7.5f, {0.5625, 0.25, 0.25}},
      {"both caps, lower", 0.25f, 2.0f, -2.0f, {0.5625, 0.25, 0.75}},
      {"both caps near the bound, upper", 3.2505f, 2.0f, -2.0f, {0.25, 0.5, 0.75}},
      {"slow: speed grows with the distance", 0.5f, 0.125f, 7.5f, {0.5625, 0.25, 0.5625}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.set_f32(G + gen::shape, c.speed);
    f.set_f32(G + gen::shape + 8, c.cap);
    f.set_f32(G + gen::radius, c.radius);
    randf_values = c.draws;
    randf_calls = 0;
    EXPECT_EQ(run(8, 1.0f), 0.0);
    const auto made = since(guest::tul_80398F0C);
    ASSERT_EQ(made.size(), 1u);
    expect_common_hand_off(made[0], 0x00480000);
    EXPECT_EQ(made[0].lr, 0x8039ED84u);
    // The guest skips the root for values not above the 0.25 constant, so a draw of 0.25 stays
    // 0.25 while 0.5625 becomes 0.75.
    auto root = [](f64 x) { return x > 0.25 ? f64(f32(std::sqrt(x))) : x; };
    u32 draw = 0;
    f64 polar;
    const bool both = c.cap == 0.25f || std::fabs(ppc::fsub(c.cap, 3.25)) < 0.001;
    if (both) {
      polar = ppc::frsp(ppc::fmul(1.75, root(c.draws[draw++])));
      if (c.draws[draw++] < 0.375) polar = ppc::frsp(ppc::fsub(3.25, polar));
    } else {
      polar = ppc::fmuls(c.cap, root(c.draws[draw++]));
    }
    const f64 azimuth = ppc::frsp(ppc::fmul(2.0, ppc::fmul(3.25, c.draws[draw++])));
    const f64 distance = c.radius < 0.25f ? f64(-c.radius) : ppc::fmuls(c.radius, root(c.draws[draw++]));
    EXPECT_EQ(since(guest::TUL_Randf).size(), draw);
    const f64 d[3] = {ppc::fmuls(sine(polar), cosine(azimuth)), ppc::fmuls(sine(polar), sine(azimuth)), cosine(polar)};
    const f32 pos[3] = {10.0f, -20.0f, 30.5f};
    // Speed follows distance only when the distance was drawn and the speed is below 0.25. In the
    // slow case the distance is 5.625 of 7.5, so 0.125 falls to 0.09375.
    const bool scaled = !(c.radius < 0.25f) && c.speed < 0.25f;
    for (u32 k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(f32(made[0].farg(1 + k)), f32(ppc::fmadds(distance, d[k], pos[k])));
      f64 v = ppc::fmuls(d[k], c.speed);
      if (scaled) v = ppc::fmuls(v, ppc::fdivs(distance, c.radius));
      EXPECT_EQ(f32(made[0].farg(4 + k)), f32(v));
    }
  }
}

TEST_F(Sub40Emission, JointFrameTakesTheJointsNormalisedColumns) {
  constexpr u32 J = 0x80710000;
  blank(J, 0x80);
  // The columns are (0, 3, 0), (-2, 0, 0) and (0, 0, 0.5), all of different lengths, so one that
  // is not normalised shows. The last number of each row is the joint's translation, which must
  // not reach the frame.
  const f32 m[12] = {0, -2, 0, 5, 3, 0, 0, -6, 0, 0, 0.5f, 7.5f};
  for (u32 i = 0; i < 12; ++i) f.set_f32(J + 0x44 + 4 * i, m[i]);
  f.set_u32(G + gen::jobj, J);
  set3(G + gen::shape, {0.0f, 0.0f, 0.0f});
  EXPECT_EQ(run(0x0501, 1.0f), 0.0);
  const u32 sp = testing::kStackTop - 560;
  const auto copy = since(PSMTXCopy);
  ASSERT_EQ(copy.size(), 1u);
  EXPECT_EQ(copy[0].arg(3), J + 0x44);
  EXPECT_EQ(copy[0].arg(4), sp + 224);
  EXPECT_EQ(copy[0].lr, 0x8039DC20u);
  const auto normalised = since(guest::PSVECNormalize);
  ASSERT_EQ(normalised.size(), 3u);
  const u32 lrs[3] = {0x8039DC44, 0x8039DC80, 0x8039DCBC};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(normalised[i].arg(3), sp + 320);
    EXPECT_EQ(normalised[i].arg(4), sp + 320);
    EXPECT_EQ(normalised[i].lr, lrs[i]);
  }
  // Unit columns, and S_E9A8 in the translation column.
  const u32 Z = bits(0.25f);
  EXPECT_EQ(frame, (std::vector<u32>{0, bits(-1.0f), 0, Z, bits(1.0f), 0, 0, Z, 0, 0, bits(1.0f), Z}));
  // Without 0x400, or with kind bits 0x30000, the frame stays the identity.
  for (const auto& [flags, kind] : std::vector<std::pair<u16, u32>>{{0x0101, 0x00480000}, {0x0501, 0x00420000}}) {
    frame.clear();
    f.set_u32(G + gen::kindFlags, kind);
    EXPECT_EQ(run(flags, 1.0f), 0.0);
    EXPECT_TRUE(since(PSMTXCopy).empty());
    EXPECT_EQ(frame, (std::vector<u32>{bits(1.0f), 0, 0, 0, 0, bits(1.0f), 0, 0, 0, 0, bits(1.0f), 0}));
  }
}

// Kind bit 0x00010000 asks for a frame that faces the camera, and psCamera is null. The generator
// is set up by hand instead of through run() so that the guest call can be wrapped in
// fatal_text_of.
TEST_F(Sub40Emission, CameraFacingWithoutACameraIsAnAssertion) {
  f.set_u32(G + gen::kindFlags, 0x00490000);
  f.set_u32(guest::psCamera, 0);
  f.set_u16(G + gen::flags, 1);
  f.set_f32(G + gen::accumulator, 1.0f);
  r(3) = G;
  korv::testing::fatal_text_of([&] { f.call(guest::tul_8039DAD4); });
  const auto asserts = f.calls_to(guest::assert_);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x8040C248u);
  EXPECT_EQ(asserts[0].arg(4), 677u);
  EXPECT_EQ(asserts[0].arg(5), 0x8040C254u);
  EXPECT_EQ(asserts[0].lr, 0x8039DD14u);
}

TEST_F(Sub40Emission, FastVelocityTurnsTheFrameOntoIt) {
  set3(G + gen::velocity, {0.0f, 0.0f, 2.0f});  // faster than the alignment bound
  set3(G + gen::shape, {0.5f, 2.0f, 0.0f});
  randf_values = {0.5};
  EXPECT_EQ(run(0, 1.0f), 0.0);
  const auto atans = since(guest::atan2f);
  ASSERT_GE(atans.size(), 2u);
  // The velocity (0, 0, 2) is scaled to unit length first, so atan2f gets y = 0 and z = 1, not 2.
  EXPECT_EQ(atans[0].farg(1), 0.0);
  EXPECT_EQ(atans[0].farg(2), 1.0);
  EXPECT_EQ(atans[0].lr, 0x8039DE78u);
  const f64 st = sine(0.375), ct = cosine(0.375);
  EXPECT_EQ(f32(atans[1].farg(2)), f32(ppc::fmadds(0.0, st, ppc::fmuls(1.0, ct))));
  EXPECT_EQ(atans[1].lr, 0x8039DEF0u);
  const f64 sp = sine(-0.625), cp = cosine(-0.625);
  const u32 Z = bits(0.25f);
  // Two rotations multiplied out, with sine and cosine of the first angle, 0.375, and the second,
  // -0.625. Entries that would be zero in a plain rotation hold the 0.25 constant, so a folded 0.0
  // shows.
  EXPECT_EQ(concat_right,
            (std::vector<u32>{ppc::stfs_bits(cp), Z, ppc::stfs_bits(sp), Z, ppc::stfs_bits(ppc::fmuls(-st, sp)),
                              ppc::stfs_bits(ct), ppc::stfs_bits(ppc::fmuls(st, cp)), Z,
                              ppc::stfs_bits(ppc::fmuls(-ct, sp)), ppc::stfs_bits(-st), ppc::stfs_bits(ppc::fmuls(ct, cp)),
                              Z}));
  const auto concat = since(PSMTXConcat);
  ASSERT_EQ(concat.size(), 1u);
  const u32 base = testing::kStackTop - 560;
  // The product is written back over the left-hand matrix at base + 272, so the later transforms
  // use the turned frame.
  EXPECT_EQ(concat[0].arg(3), base + 272);
  EXPECT_EQ(concat[0].arg(4), base + 128);
  EXPECT_EQ(concat[0].arg(5), base + 272);
  EXPECT_EQ(concat[0].lr, 0x8039DF64u);
}

TEST_F(Sub40Emission, EvenlySpacedAzimuthsStepThroughTheRange) {
  set3(G + gen::shape, {0.5f, 2.0f, 0.0f});
  f.set_f32(G + gen::angle, -0.125f);  // below: evenly spaced
  randf_values = {0.25};
  // Rebuilt by taking off 1 three times in single precision, because each step rounds and the
  // result need not equal 0.7f.
  EXPECT_EQ(f32(run(0, 3.7f)), f32(ppc::fsubs(ppc::fsubs(ppc::fsubs(3.7f, 1.0f), 1.0f), 1.0f)));
  const auto draws = since(guest::TUL_Randf);
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws[0].lr, 0x8039E08Cu);
  std::vector<f64> azimuths;
  // cosf is called for the elevation as well, so the return address picks out the one call that
  // places the point on the circle.
  for (const auto& c : since(guest::cosf))
    if (c.lr == 0x8039E3F4) azimuths.push_back(c.farg(1));
  // Three due: a step of (2 - 0.5) / 3 from 0.5 + step * 0.25, added before each use.
  EXPECT_EQ(azimuths, (std::vector<f64>{1.125, 1.625, 2.125}));
}

}  // namespace
}  // namespace korv::game::sub40_tests
