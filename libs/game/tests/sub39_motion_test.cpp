// The particle motion helpers: turning a velocity by an angle in a random
// direction, the pull toward a joint, and a generator following its joint.
// Expected bits come from the guest operations in the order of the steps,
// in both floating-point modes.
#include <cmath>

#include <fmt/format.h>

#include "sub39_fixture.h"

namespace korv::game::sub39_tests {
namespace {

// Guest data blocks, all blanked by the Motion constructor; a case that needs one fresh blanks it
// again.
constexpr u32 kParticle = 0x80700000;
constexpr u32 kJoint = 0x80710000;
constexpr u32 kGenerator = 0x80720000;
constexpr u32 kOtherGenerator = 0x80720200;
constexpr u32 kAppSrt = 0x80730000;
// Pi/2 rounded to single precision and written as a double. The exact double, 1.5707963267948966,
// would give different result bits.
constexpr f64 kHalfPi = 1.5707963705062866;

// The stubs and the expected values share these three functions, so a difference between host
// maths libraries affects both sides alike and cannot fail a test. Results are rounded to single,
// as the guest functions return them.
f64 host_sin(f64 x) { return ppc::to_single(std::sin(x)); }
f64 host_cos(f64 x) { return ppc::to_single(std::cos(x)); }
f64 host_atan2(f64 y, f64 x) { return ppc::to_single(std::atan2(y, x)); }

// Clears the sign bit in the single's bit pattern, which makes -0 and 0 equal and leaves denormals
// as they are.
f64 abs_single(f64 x) { return ppc::single_to_double(ppc::stfs_bits(x) & 0x7FFFFFFF); }

// Replaces the guest's sine, cosine and arc tangent with host versions that also log their
// arguments. The log holds bit patterns, so a test can tell 0 from -0 and checks the order of the
// calls along with the values.
class Motion : public Sub39 {
 protected:
  Motion() {
    blank(kParticle);
    blank(kJoint);
    blank(kGenerator);
    blank(kOtherGenerator);
    blank(kAppSrt);
    // This stub computes nothing; the follow test looks only at the arguments it was given.
    f.stub(guest::TUL_MtxGetScale);
    f.stub(guest::sinf, [this](rt::Cpu& c) {
      // Logged before the result overwrites f1, which carries both the argument and the answer.
      trig.push_back(fmt::format("sin {:08X}", ppc::stfs_bits(c.regs.fpr[1].ps0)));
      c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = host_sin(c.regs.fpr[1].ps0);
    });
    f.stub(guest::cosf, [this](rt::Cpu& c) {
      trig.push_back(fmt::format("cos {:08X}", ppc::stfs_bits(c.regs.fpr[1].ps0)));
      c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = host_cos(c.regs.fpr[1].ps0);
    });
    f.stub(guest::atan2f, [this](rt::Cpu& c) {
      trig.push_back(
          fmt::format("atan2 {:08X} {:08X}", ppc::stfs_bits(c.regs.fpr[1].ps0), ppc::stfs_bits(c.regs.fpr[2].ps0)));
      c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = host_atan2(c.regs.fpr[1].ps0, c.regs.fpr[2].ps0);
    });
  }
  // Entries pile up over all calls in a test, so a loop over cases has to clear this before each
  // one.
  std::vector<std::string> trig;
};

// The expected velocity as raw bits, together with the expected sequence of calls.
struct Turned {
  u32 vx, vy, vz;
  std::vector<std::string> trig;
};

// The turn of the velocity, step by step.
Turned expected_turn(f64 vx, f64 vy, f64 vz, f64 a, f64 r) {
  Turned out;
  // These lambdas write to the trace in the same format as the stubs, so the two lists can be
  // compared as strings.
  const auto sin_ = [&](f64 x) {
    out.trig.push_back(fmt::format("sin {:08X}", ppc::stfs_bits(x)));
    return host_sin(ppc::to_single(x));
  };
  const auto cos_ = [&](f64 x) {
    out.trig.push_back(fmt::format("cos {:08X}", ppc::stfs_bits(x)));
    return host_cos(ppc::to_single(x));
  };
  const auto angle = [&](f64 y, f64 x, f64 sign_of) {
    // Below 2^-126, the smallest normal single, x counts as zero: the angle is plus or minus pi/2
    // and no atan2 is called. vz = 1e-40 with vy = 1 gives +pi/2, vy = -3 gives -pi/2, and a
    // sign_of of -0 still gives the positive angle because -0 >= 0 holds.
    if (abs_single(x) < 0x1p-126) return sign_of >= 0.0 ? kHalfPi : -kHalfPi;
    out.trig.push_back(fmt::format("atan2 {:08X} {:08X}", ppc::stfs_bits(y), ppc::stfs_bits(x)));
    return host_atan2(y, x);
  };
  // Alpha and beta are the two rotations that carry the z axis onto the velocity; they are undone
  // at the end to bring the turned vector back.
  const f64 alpha = angle(vy, vz, vy);
  const f64 sa_ = sin_(alpha), ca_ = cos_(alpha);
  // The length of the velocity within the yz plane. For vy = 3 and vz = 4 the sine is 0.6 and the
  // cosine 0.8, so t = 1.8 + 3.2 = 5.
  const f64 t = ppc::fmadds(vy, sa_, ppc::fmuls(vz, ca_));
  const f64 beta = angle(vx, t, vx);
  const f64 sb = sin_(beta), cb = cos_(beta);
  // The nesting is part of the expectation: vy squared is rounded first, then x and z are added
  // with fused steps. Another order can change the last bit.
  const f64 l2 = ppc::fmadds(vz, vz, ppc::fmadds(vx, vx, ppc::fmuls(vy, vy)));
  const f64 len = guest_root(l2);
  // The draw has to come after the length and before the remaining sines and cosines. The test
  // filters this marker out, since the trig log has no entry for it, and counts the TUL_Randf
  // calls instead.
  out.trig.push_back("randf");
  // Both products are formed in double precision and rounded to single once. A draw of 0.5 gives
  // theta = pi.
  const f64 theta = ppc::to_single(ppc::fmul(2.0, ppc::fmul(3.141592653589793, r)));
  // From here the order of the statements is the expected order of the calls: sin a, cos theta,
  // sin theta, cos a.
  const f64 s_a = sin_(a);
  const f64 p = ppc::fmuls(len, s_a);
  const f64 ct = cos_(theta);
  const f64 x1 = ppc::fmuls(p, ct);
  const f64 st = sin_(theta);
  const f64 y1 = ppc::fmuls(p, st);
  const f64 c_a = cos_(a);
  const f64 z1 = ppc::fmuls(len, c_a);
  // (x1, y1, z1) has the old length and lies at angle a from the z axis, in the random direction
  // theta. These lines rotate it back by beta and alpha. With a = 0, x1 and y1 vanish, z1 is the
  // length, and the original velocity comes out, up to rounding.
  out.vx = ppc::stfs_bits(ppc::fmadds(x1, cb, ppc::fmuls(z1, sb)));
  out.vy =
      ppc::stfs_bits(ppc::fmadds(cb, ppc::fmuls(z1, sa_), ppc::fmadds(sb, ppc::fmuls(-x1, sa_), ppc::fmuls(y1, ca_))));
  out.vz =
      ppc::stfs_bits(ppc::fmadds(cb, ppc::fmuls(z1, ca_), ppc::fmsubs(sb, ppc::fmuls(-x1, ca_), ppc::fmuls(y1, sa_))));
  return out;
}

TEST_F(Motion, TurnVelocityFollowsTheGuestOperations) {
  struct Case {
    const char* what;
    f32 vx, vy, vz, a;
    f64 r;
  };
  const Case cases[] = {
      {"along z", 0.0f, 0.0f, 5.0f, 0.5f, 0.3},
      {"general", 1.25f, -2.5f, 3.75f, 0.2f, 0.7},
      {"a = 0", 3.0f, 4.0f, -1.0f, 0.0f, 0.1},
      {"vz = 0, vy negative: no first atan2", 1.0f, -3.0f, 0.0f, 1.0f, 0.5},
      {"vz = -0, vy = 0", 2.0f, 0.0f, -0.0f, 0.25f, 0.9},
      {"vz denormal", 2.0f, 1.0f, 1e-40f, 0.25f, 0.9},
      {"zero velocity", 0.0f, 0.0f, 0.0f, 0.75f, 0.2},
      {"tiny values", 1e-20f, -3e-21f, 7e-22f, 0.125f, 0.05},
      {"unrounded multiplier", 1.0000001f, 0.9999999f, -1.0000003f, 1.2345678f, 0.33333},
  };
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{} mode {}", c.what, mode));
      f.set_f32(kParticle + pt::velocity, c.vx);
      f.set_f32(kParticle + pt::velocity + 4, c.vy);
      f.set_f32(kParticle + pt::velocity + 8, c.vz);
      // The draw is queued again and the log emptied for each case, or the comparison would
      // include the previous case's calls.
      randf_values = {c.r};
      randf_calls = 0;
      trig.clear();
      const std::size_t randf_before = f.calls_to(guest::TUL_Randf).size();
      r(3) = kParticle;
      set_f(1, c.a);
      const auto log = f.call(guest::tul_80398F8C);
      const Turned want = expected_turn(c.vx, c.vy, c.vz, c.a, c.r);
      EXPECT_EQ(f.calls_to(guest::TUL_Randf).size(), randf_before + 1);
      std::vector<std::string> want_trig;
      for (const auto& t : want.trig)
        if (t != "randf") want_trig.push_back(t);
      EXPECT_EQ(trig, want_trig);
      // Exactly three stores are allowed outside the stack, in the order x, y, z.
      EXPECT_EQ(stores_outside_stack(log),
                (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kParticle + 0x2C, want.vx),
                                          fmt::format("{:08X}: {:08X}", kParticle + 0x30, want.vy),
                                          fmt::format("{:08X}: {:08X}", kParticle + 0x34, want.vz)}));
    }
  }
}

// A check by geometry that does not lean on expected_turn(). Starting from (0, 0, 5), a turn by
// 0.5 must keep the length at 5 and leave z at 5 * cos(0.5), about 4.388, whatever the random
// direction is.
TEST_F(Motion, TurnKeepsTheLengthAndTheAngle) {
  f.set_f32(kParticle + pt::velocity + 8, 5.0f);
  randf_values = {0.4};
  r(3) = kParticle;
  set_f(1, 0.5);
  f.call(guest::tul_80398F8C);
  const f64 x = f32_at(kParticle + 0x2C), y = f32_at(kParticle + 0x30), z = f32_at(kParticle + 0x34);
  EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 5.0, 1e-5);
  EXPECT_NEAR(z, 5.0 * std::cos(0.5), 1e-5);
}

struct Pull {
  f32 px, py, pz, jx, jy, jz, vx, vy, vz, k, radius;
};

TEST_F(Motion, PullTowardJoint) {
  // The first case by numbers: the offset is (3, 4, 0), so d2 = 25 lies outside r2 = 1; q = 2 / 25
  // = 0.08, and the velocity goes from (1, 1, 1) to about (1.24, 1.32, 1).
  const Pull cases[] = {
      {0, 0, 0, 3, 4, 0, 1, 1, 1, 2.0f, 1.0f},
      {1.5f, -2.25f, 8, -3, 4.125f, 0.001f, 0.1f, 0.2f, -0.3f, 0.75f, 0.5f},
      {1, 1, 1, 1, 1, 1, 7, 8, 9, 1.0f, 0.0f},       // at the joint, radius 0: inside
      {0, 0, 0, 10, 0, 0, 7, 8, 9, 0.0f, 2.0f},      // k = 0: the stores still happen
      {0, 0, 0, 1e-30f, 0, 0, 1, 2, 3, 1.0f, 0.0f},  // d2 underflows to 0: inside
      {0, 0, 0, 1.0000001f, 0.9999999f, 3, 1, 2, 3, 1.0000003f, 0.25f},
  };
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Pull& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} joint {} {} {}", mode, c.jx, c.jy, c.jz));
      f.set_f32(kParticle + pt::position, c.px);
      f.set_f32(kParticle + pt::position + 4, c.py);
      f.set_f32(kParticle + pt::position + 8, c.pz);
      f.set_f32(kParticle + pt::velocity, c.vx);
      f.set_f32(kParticle + pt::velocity + 4, c.vy);
      f.set_f32(kParticle + pt::velocity + 8, c.vz);
      f.set_f32(kJoint + 0x50, c.jx);
      f.set_f32(kJoint + 0x60, c.jy);
      f.set_f32(kJoint + 0x70, c.jz);
      r(3) = kParticle;
      r(4) = kJoint;
      set_f(1, c.k);
      set_f(2, c.radius);
      const auto log = f.call(guest::tul_803991D8);
      const f64 dx = ppc::fsubs(c.jx, c.px), dy = ppc::fsubs(c.jy, c.py), dz = ppc::fsubs(c.jz, c.pz);
      // The y term is squared first and the others are fused onto it, in this order, to get the
      // same rounding as the guest.
      const f64 d2 = ppc::fmadds(dz, dz, ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)));
      const f64 r2 = ppc::fmuls(c.radius, c.radius);
      // The border counts as inside, which is why a particle exactly at the joint with radius 0 is
      // reported as arrived. The function then returns 1 and leaves the velocity alone.
      if (d2 <= r2) {
        EXPECT_EQ(r(3), 1u);
        EXPECT_TRUE(stores_outside_stack(log).empty());
        continue;
      }
      EXPECT_EQ(r(3), 0u);
      // The strength is divided by the squared distance and then multiplied by the offset itself,
      // not by a unit vector, so the pull falls off with the first power of the distance.
      const f64 q = ppc::fdivs(c.k, d2);
      EXPECT_EQ(stores_outside_stack(log),
                (std::vector<std::string>{
                    fmt::format("{:08X}: {:08X}", kParticle + 0x2C, ppc::stfs_bits(ppc::fmadds(q, dx, c.vx))),
                    fmt::format("{:08X}: {:08X}", kParticle + 0x30, ppc::stfs_bits(ppc::fmadds(q, dy, c.vy))),
                    fmt::format("{:08X}: {:08X}", kParticle + 0x34, ppc::stfs_bits(ppc::fmadds(q, dz, c.vz)))}));
    }
  }
}

// A joint's matrix is refreshed when flag 0x40 is set and 0x00800000 is not. The two refused cases
// also carry 0x40, so they show that the refusal comes before any refresh.
TEST_F(Motion, PullRefreshesADirtyJointAndRefusesNoJointOrANegativeRadius) {
  struct Case {
    const char* what;
    u32 joint;
    u32 joint_flags;
    f64 radius;
    bool refresh;
  };
  const Case cases[] = {
      {"no joint", 0, 0x40, 1.0, false},  {"negative radius", kJoint, 0x40, -1.0, false},
      {"dirty", kJoint, 0x40, 1.0, true}, {"dirty test off", kJoint, 0x00800040, 1.0, false},
      {"clean", kJoint, 0x0, 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kJoint + 0x14, c.joint_flags);
    // Puts the joint 10 units away, well outside the radius of 1, so a refused case cannot store
    // nothing merely because the particle is inside.
    f.set_f32(kJoint + 0x50, 10.0f);
    const std::size_t before = f.calls_to(guest::TUL_JObjSetupMatrixSub).size();
    r(3) = kParticle;
    r(4) = c.joint;
    set_f(1, 1.0);
    set_f(2, c.radius);
    const auto log = f.call(guest::tul_803991D8);
    const auto refreshes = f.calls_to(guest::TUL_JObjSetupMatrixSub);
    EXPECT_EQ(refreshes.size(), before + (c.refresh ? 1 : 0));
    if (c.refresh) {
      EXPECT_EQ(refreshes.back().arg(3), kJoint);
    }
    // A refusal returns 0, the same as a pull that has not arrived; only the missing stores tell
    // them apart.
    if (c.joint == 0 || c.radius < 0) {
      EXPECT_EQ(r(3), 0u);
      EXPECT_TRUE(stores_outside_stack(log).empty());
    }
  }
}

TEST_F(Motion, GeneratorFollowsItsJoint) {
  struct Case {
    const char* what;
    u32 gen_flags;
    u16 follow;
    bool joint;
    u32 owner;
    bool refresh;
    bool position, translate, scale;
  };
  // In the follow flags, 0x0100 enables following, 0x0200 copies the joint's position to the
  // generator, 0x0800 copies it to the transform record and 0x1000 takes the scale. The last two
  // also need the record to be owned by this generator, so 0x1B00 with another owner copies only
  // the position. Generator flag 0x800 stops everything, including the refresh.
  const Case cases[] = {
      {"standing generator", 0x800, 0x1B00, true, kGenerator, false, false, false, false},
      {"no follow bit", 0, 0x1A00, true, kGenerator, false, false, false, false},
      {"no joint", 0, 0x1B00, false, kGenerator, false, false, false, false},
      {"0x0900 with another owner: the refresh only", 0, 0x0900, true, kOtherGenerator, true, false, false, false},
      {"0x0300: position", 0, 0x0300, true, kGenerator, true, true, false, false},
      {"0x0900: translate", 0, 0x0900, true, kGenerator, true, false, true, false},
      {"0x1100: scale", 0, 0x1100, true, kGenerator, true, false, false, true},
      {"0x1B00 with another owner", 0, 0x1B00, true, kOtherGenerator, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Blanked for each case, so a position or translation copied earlier cannot stand in for a
    // missing copy.
    blank(kGenerator);
    blank(kAppSrt);
    f.set_u32(kGenerator + gen::flags, c.gen_flags);
    f.set_u16(kGenerator + gen::followFlags, c.follow);
    f.set_u32(kGenerator + gen::jobj, c.joint ? kJoint : 0);
    f.set_u32(kGenerator + gen::appSrt, kAppSrt);
    f.set_u32(kAppSrt + srt::owner, c.owner);
    f.set_u32(kJoint + 0x14, 0x40);
    f.set_u32(kJoint + 0x50, 0x7F800001);  // a signalling NaN is copied as it stands
    f.set_f32(kJoint + 0x60, -2.5f);
    f.set_f32(kJoint + 0x70, 1e-40f);
    const std::size_t refreshes = f.calls_to(guest::TUL_JObjSetupMatrixSub).size();
    const std::size_t scales = f.calls_to(guest::TUL_MtxGetScale).size();
    r(3) = kGenerator;
    f.call(guest::tul_803983A4);
    EXPECT_EQ(f.calls_to(guest::TUL_JObjSetupMatrixSub).size(), refreshes + (c.refresh ? 1 : 0));
    EXPECT_EQ(u32_at(kGenerator + gen::position), c.position ? 0x7F800001u : 0u);
    EXPECT_EQ(u32_at(kGenerator + gen::position + 4), c.position ? bits(-2.5f) : 0u);
    EXPECT_EQ(u32_at(kGenerator + gen::position + 8), c.position ? bits(1e-40f) : 0u);
    EXPECT_EQ(u32_at(kAppSrt + srt::translate), c.translate ? 0x7F800001u : 0u);
    EXPECT_EQ(u32_at(kAppSrt + srt::translate + 8), c.translate ? bits(1e-40f) : 0u);
    const auto scale_calls = f.calls_to(guest::TUL_MtxGetScale);
    // This must be an ASSERT, because back() below is not valid on an empty list.
    ASSERT_EQ(scale_calls.size(), scales + (c.scale ? 1 : 0));
    if (c.scale) {
      // The scale is taken from the joint's matrix at 0x44 and goes to the record's scale vector
      // at 0x24.
      EXPECT_EQ(scale_calls.back().arg(3), kJoint + 0x44);
      EXPECT_EQ(scale_calls.back().arg(4), kAppSrt + 0x24);
    }
  }
  // A null generator is accepted and nothing is stored.
  r(3) = 0;
  EXPECT_TRUE(stores_outside_stack(f.call(guest::tul_803983A4)).empty());
}

}  // namespace
}  // namespace korv::game::sub39_tests
