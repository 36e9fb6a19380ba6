// The particle core in lockstep with guest code written from its steps: the
// pull toward a joint, and the particle frame's timed transitions with plain
// and tornado motion, bit for bit in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "sub39_fixture.h"
#include "testing/guest_code.h"

// Each of these returns a block of guest code that a test loads into its bench. They are declared
// outside the korv namespaces because the name must match a definition at global scope, or linking
// fails.
const korv::testing::GuestCode& guest_code_sub39_joint_pull();
const korv::testing::GuestCode& guest_code_sub39_particle_frame();
const korv::testing::GuestCode& guest_code_sub39_standins();
const korv::testing::GuestCode& guest_code_sub39_jobj_standin();
const korv::testing::GuestCode& guest_code_sub39_velocity_turn();
const korv::testing::GuestCode& guest_code_sub39_turn_standins();
const korv::testing::GuestCode& guest_code_sub39_randf_standin();
const korv::testing::GuestCode& guest_code_sub39_mtx_standin();

namespace korv::game::sub39_tests {
namespace {

// kTurn, kPull and kFrame are the guest entry points passed to bench.check(); the motion and lists
// tests reach the same addresses through guest::tul_80398F8C, tul_803991D8 and tul_8039930C. The
// remaining constants are data addresses.
constexpr u32 kTurn = 0x80398F8C;
constexpr u32 kPull = 0x803991D8;
constexpr u32 kRandomValue = 0x80500000;  // what the random stand-in answers
constexpr u32 kFrame = 0x8039930C;
constexpr u32 kParticle = 0x80700000;
constexpr u32 kJoint = 0x80710000;
constexpr u32 kGenerator = 0x80720000;

// The value goes in as an integer word, so NaNs, negative zeros and denormals reach guest memory
// with their bits unchanged.
void set_f32(rt::Cpu& cpu, u32 addr, f32 x) { rt::write32(cpu, addr, bits(x)); }

// Every byte is written, not just the fields a case sets, because expect_clean() insists that the
// check reports nothing uninitialized. Call it before setting fields, or it wipes them.
void clear(rt::Cpu& cpu, u32 addr, u32 size) {
  for (u32 i = 0; i < size; ++i) rt::write8(cpu, addr + i, 0);
}

// Requiring exactly one check keeps a run that compared nothing from passing. ADD_FAILURE does not
// stop the test, so all mismatches of a case are listed together.
void expect_clean(const testing::CheckResult& result) {
  EXPECT_EQ(result.checks, 1u);
  EXPECT_EQ(result.uninitialized, 0u);
  for (const std::string& m : result.mismatches) ADD_FAILURE() << m;
}

TEST(Sub39Lockstep, JointPull) {
  struct Case {
    f32 p[3], j[3], v[3], k, radius;
    u32 joint_flags;
    bool joint;
  };
  // The cases cover the exits (inside the radius, negative radius, no joint) and the limits of
  // single precision. With a y of 3e38 against a joint at -3e38, the difference of -6e38 overflows
  // to minus infinity; 1e-30 squared underflows to 0, which puts the particle inside even a radius
  // of 0; and a NaN strength has to pass through the quotient into the velocity.
  const Case cases[] = {
      {{0, 0, 0}, {3, 4, 0}, {1, 1, 1}, 2.0f, 1.0f, 0x40, true},
      {{1.5f, -2.25f, 8}, {-3, 4.125f, 0.001f}, {0.1f, 0.2f, -0.3f}, 0.75f, 0.5f, 0, true},
      {{1, 1, 1}, {1, 1, 1}, {7, 8, 9}, 1.0f, 0.0f, 0x00800040, true},
      {{0, 0, 0}, {1e-30f, 0, 0}, {1, 2, 3}, 1.0f, 0.0f, 0, true},
      {{0, 0, 0}, {10, 0, 0}, {1, 2, 3}, 1.0f, -1.0f, 0, true},
      {{0, 0, 0}, {10, 0, 0}, {1, 2, 3}, 1.0f, 1.0f, 0, false},
      {{1.0000001f, 3e38f, -3e38f}, {-1.0000001f, -3e38f, 3e38f}, {1e-38f, 2, 3}, 1e30f, 1e-3f, 0, true},
      {{0, 0, 0}, {1, 2, 2}, {1, 2, 3}, std::numeric_limits<f32>::quiet_NaN(), 0.5f, 0, true},
  };
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} joint {} {} {} radius {}", mode, c.j[0], c.j[1], c.j[2], c.radius));
      // A new bench for each case and mode means that no guest memory or register survives from
      // the previous one.
      testing::LockstepBench bench;
      bench.load(guest_code_sub39_joint_pull());
      // A joint flagged 0x40 without 0x00800000 gets its matrix refreshed during the pull, so that
      // callee needs guest code as well; the first case takes this path.
      bench.load(guest_code_sub39_jobj_standin());
      bench.register_unit("tulcore/baselib/particle");
      rt::Cpu& cpu = bench.cpu();
      clear(cpu, kParticle, 0x98);
      clear(cpu, kJoint, 0x88);
      for (u32 i = 0; i < 3; ++i) {
        set_f32(cpu, kParticle + 0x40 + 4 * i, c.p[i]);
        set_f32(cpu, kParticle + 0x2C + 4 * i, c.v[i]);
        // The joint's position is the fourth column of a matrix of 3 rows by 4 columns that starts
        // at 0x44: 0x44 + 0x0C is 0x50, and each further row lies 0x10 on.
        set_f32(cpu, kJoint + 0x50 + 0x10 * i, c.j[i]);
      }
      rt::write32(cpu, kJoint + 0x14, c.joint_flags);
      cpu.regs.gpr[3] = kParticle;
      cpu.regs.gpr[4] = c.joint ? kJoint : 0;
      // Both halves of the register are filled, as a single-precision load does on this processor;
      // the second half would otherwise be left at whatever the bench starts with.
      cpu.regs.fpr[1].ps0 = cpu.regs.fpr[1].ps1 = c.k;
      cpu.regs.fpr[2].ps0 = cpu.regs.fpr[2].ps1 = c.radius;
      expect_clean(bench.check(kPull));
    }
  }
}

TEST(Sub39Lockstep, VelocityTurn) {
  struct Case {
    f32 v[3];
    // The angle is a double because the register may hold more precision than a single:
    // 1.2345678901234 has no exact single form, and rounding it too early would change the result
    // bits.
    f64 a;
    f32 r;
  };
  // The last two cases go beyond the list in the motion tests: an infinite length and a NaN
  // component must come out the same on both sides.
  const Case cases[] = {
      {{0, 0, 5}, 0.5, 0.3f},
      {{1.25f, -2.5f, 3.75f}, 0.2, 0.7f},
      {{3, 4, -1}, 0.0, 0.1f},
      {{1, -3, 0}, 1.0, 0.5f},            // vz = 0: no first atan2f
      {{2, 0, -0.0f}, 0.25, 0.9f},        // vz = -0, vy = 0
      {{2, 1, 1e-40f}, 0.25, 0.9f},       // vz denormal
      {{0, 0, 0}, 0.75, 0.2f},            // zero velocity
      {{-0.0f, -1e-39f, 0}, 0.75, 0.2f},  // both axis angles from the signs
      {{1e-20f, -3e-21f, 7e-22f}, 0.125, 0.05f},
      {{1.0000001f, 0.9999999f, -1.0000003f}, 1.2345678901234, 0.33333f},
      {{3e38f, 3e38f, 3e38f}, 0.1, 0.6f},  // the squared length overflows
      {{std::numeric_limits<f32>::quiet_NaN(), 1, 2}, 0.1, 0.6f},
  };
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} v {} {} {} a {}", mode, c.v[0], c.v[1], c.v[2], c.a));
      testing::LockstepBench bench;
      bench.load(guest_code_sub39_velocity_turn());
      bench.load(guest_code_sub39_standins());
      bench.load(guest_code_sub39_turn_standins());
      bench.load(guest_code_sub39_randf_standin());
      bench.register_unit("tulcore/baselib/particle");
      rt::Cpu& cpu = bench.cpu();
      clear(cpu, kParticle, 0x98);
      for (u32 i = 0; i < 3; ++i) set_f32(cpu, kParticle + 0x2C + 4 * i, c.v[i]);
      set_f32(cpu, kRandomValue, c.r);
      cpu.regs.gpr[3] = kParticle;
      cpu.regs.fpr[1].ps0 = cpu.regs.fpr[1].ps1 = c.a;
      expect_clean(bench.check(kTurn));
    }
  }
}

// One starting state for a frame. The fields up to wait go into the particle, while centre to rise
// go into the generator it points to.
struct FrameCase {
  const char* what;
  // A value of 3 switches on gravity and friction together, and 4 selects the tornado motion,
  // which can be combined with them, as in 4 | 3.
  u32 flags;
  f32 v[3], p[3], gravity, friction;
  u16 size_frames, rotation_frames;
  f32 size, size_target, rotation, rotation_target;
  u16 fade_timer;
  u16 wait;
  f32 centre[3], spin, radius, angle, rise;
};

// The first case has flags 0 but a gravity and friction of 0.5, so applying either without testing
// its flag would show as a mismatch. Frame counts of 1 end a transition in this very frame, larger
// ones leave it running, and 65535 is the largest count the 16-bit field can hold.
const FrameCase kFrameCases[] = {
    {"plain, no flags", 0, {1.5f, -2.0f, 0.25f}, {10, 20, 30}, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, {}, 0, 0, 0, 0},
    {"gravity and friction",
     3,
     {1.0000001f, -2.3333333f, 7e-39f},
     {-1e-3f, 3e7f, 0.1f},
     0.0981f,
     0.9999999f,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     2,
     {},
     0,
     0,
     0,
     0},
    {"size and rotation steps",
     1,
     {1e38f, -1e38f, 1e-45f},
     {1e38f, -1e38f, 1e-45f},
     -1e38f,
     3.0f,
     3,
     65535,
     0.1f,
     1.7f,
     -5.5f,
     1e-3f,
     0,
     0,
     {},
     0,
     0,
     0,
     0},
    {"fades ending", 2, {0, 0, 0}, {0, 0, 0}, 0, 0.5f, 1, 1, 0.0f, 3.0f, 1.0f, -1.0f, 1, 0, {}, 0, 0, 0, 0},
    {"fades running", 0, {0, 0, 0}, {0, 0, 0}, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, {}, 0, 0, 0, 0},
    {"tornado",
     4 | 3,
     {0.5f, 1.25f, 2.0f},
     {},
     0.3f,
     -0.7f,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     {10, -20, 30},
     0.1f,
     1.5f,
     0.25f,
     0.125f},
    {"tornado, negative radius and angle",
     4,
     {0.5f, 1.25f, 2.0f},
     {},
     1.1f,
     2.2f,
     2,
     0,
     1,
     2,
     0,
     0,
     0,
     0,
     {1e-3f, 1e5f, -3.5f},
     0.7853982f,
     -2.0f,
     -1.2f,
     -0.01f},
    {"tornado, radius scale 0", 4, {1.0f, 0.0f, 3.0f}, {}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {1, 2, 3}, 0, 4.0f, 0.5f, 0},
};

TEST(Sub39Lockstep, ParticleFrameTransitionsAndMotion) {
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const FrameCase& c : kFrameCases) {
      SCOPED_TRACE(fmt::format("mode {} {}", mode, c.what));
      testing::LockstepBench bench;
      bench.load(guest_code_sub39_particle_frame());
      bench.load(guest_code_sub39_standins());
      bench.register_unit("tulcore/baselib/particle");
      rt::Cpu& cpu = bench.cpu();
      clear(cpu, kParticle, 0x98);
      clear(cpu, kGenerator, 0x94);
      // This is the link to the next particle. The frame hands it back for the list pass to
      // continue with; it is only a value here, and nothing is set up at that address.
      rt::write32(cpu, kParticle + 0x00, 0x80777700);
      rt::write32(cpu, kParticle + 0x04, c.flags);
      // The waits in the table are 0 or 2, not the 1 with which the bake test below gets its
      // commands read; the stream pointer at 0x20 stays null in this test.
      rt::write16(cpu, kParticle + 0x1A, c.wait);
      rt::write16(cpu, kParticle + 0x2A, 50);
      for (u32 i = 0; i < 3; ++i) {
        set_f32(cpu, kParticle + 0x2C + 4 * i, c.v[i]);
        set_f32(cpu, kParticle + 0x40 + 4 * i, c.p[i]);
        set_f32(cpu, kGenerator + 0x24 + 4 * i, c.centre[i]);
      }
      set_f32(cpu, kParticle + 0x38, c.gravity);
      set_f32(cpu, kParticle + 0x3C, c.friction);
      rt::write16(cpu, kParticle + 0x0C, c.size_frames);
      set_f32(cpu, kParticle + 0x4C, c.size);
      set_f32(cpu, kParticle + 0x60, c.size_target);
      rt::write16(cpu, kParticle + 0x5E, c.rotation_frames);
      set_f32(cpu, kParticle + 0x50, c.rotation);
      set_f32(cpu, kParticle + 0x64, c.rotation_target);
      // A fade_timer of 0 skips the whole block and leaves the zeros from clear(), so those cases
      // run with no fade at all.
      if (c.fade_timer) {
        for (const u32 len : {0x0Eu, 0x10u, 0x5Au, 0x5Cu, 0x54u}) rt::write16(cpu, kParticle + len, 9);
        for (const u32 timer : {0x68u, 0x6Au, 0x74u, 0x76u, 0x78u}) rt::write16(cpu, kParticle + timer, c.fade_timer);
        for (u32 i = 0; i < 0x18; ++i) rt::write8(cpu, kParticle + 0x6C + i, u8(0xA0 + i));
      }
      // The pointer is set in the plain cases too, though their generator values are all 0.
      rt::write32(cpu, kParticle + 0x88, kGenerator);
      set_f32(cpu, kGenerator + 0x3C, c.spin);
      set_f32(cpu, kGenerator + 0x48, c.radius);
      set_f32(cpu, kGenerator + 0x4C, c.angle);
      set_f32(cpu, kGenerator + 0x60, c.rise);
      cpu.regs.gpr[3] = kParticle;
      // No predecessor: the particle counts as the head of its list.
      cpu.regs.gpr[4] = 0;
      expect_clean(bench.check(kFrame));
    }
  }
}

// Runs the bake command through the whole frame function instead of calling it directly, so
// command decoding, matrix building and detaching are compared together. The first case has unit
// scale and no rotation or translation, which leaves the position as it was; the others bring in
// rounding, tiny scales and overflow.
TEST(Sub39Lockstep, TransformBakeInTheCommandPhase) {
  struct Case {
    f32 p[3], scale[3], rotate[3], translate[3];
  };
  const Case cases[] = {
      {{1.5f, -2.5f, 3.0f}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
      {{3.0f, 5.0f, 7.0f}, {2, 1, 1}, {0.5f, -0.25f, 1.0f}, {10, -20, 30}},
      {{1.0000003f, -0.1f, 1e-30f},
       {1.0000001f, 0.3333333f, 7e-39f},
       {1e-7f, 0.9999999f, 3.0000002f},
       {1e30f, -1e30f, 2}},
      {{3e38f, -3e38f, 1}, {2, 2, 2}, {-1, 1, 0.5f}, {0, 0, -0.0f}},
  };
  // Commands are read byte by byte, so the stream may start at an odd address.
  constexpr u32 kStream = 0x80730001;
  constexpr u32 kAppSrt = 0x80740000;
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} position {} {} {}", mode, c.p[0], c.p[1], c.p[2]));
      testing::LockstepBench bench;
      bench.load(guest_code_sub39_particle_frame());
      bench.load(guest_code_sub39_standins());
      bench.load(guest_code_sub39_mtx_standin());
      bench.register_unit("tulcore/baselib/particle");
      bench.register_unit("tulcore/baselib/psappsrt");
      rt::Cpu& cpu = bench.cpu();
      clear(cpu, kParticle, 0x98);
      clear(cpu, kAppSrt, 0xA4);
      // A bake, a wait of 0 that goes on, a second bake (detached by now), a wait of 3.
      const u8 stream[] = {0xB2, 0x00, 0xB2, 0x03};
      for (u32 i = 0; i < 4; ++i) rt::write8(cpu, kStream + i, stream[i]);
      rt::write32(cpu, kParticle + 0x00, 0x80777700);
      rt::write32(cpu, kParticle + 0x20, kStream);
      // A wait of 1 runs out in this frame, which is what makes the frame go on to the command
      // stream.
      rt::write16(cpu, kParticle + 0x1A, 1);
      rt::write16(cpu, kParticle + 0x2A, 50);
      rt::write32(cpu, kParticle + 0x8C, kAppSrt);
      rt::write16(cpu, kAppSrt + 0x32, 2);
      for (u32 i = 0; i < 3; ++i) {
        set_f32(cpu, kParticle + 0x40 + 4 * i, c.p[i]);
        set_f32(cpu, kAppSrt + 0x08 + 4 * i, c.translate[i]);
        // The rotation takes 0x14 to 0x1F and the scale starts at 0x24, so the word at 0x20
        // between them stays 0.
        set_f32(cpu, kAppSrt + 0x14 + 4 * i, c.rotate[i]);
        set_f32(cpu, kAppSrt + 0x24 + 4 * i, c.scale[i]);
      }
      cpu.regs.gpr[3] = kParticle;
      cpu.regs.gpr[4] = 0;
      expect_clean(bench.check(kFrame));
      // The first bake detaches the transform, so the second 0xB2 has to cope with a null pointer.
      EXPECT_EQ(rt::read32(cpu, kParticle + 0x8C), 0u);
      // All four stream bytes were consumed, and the last of them, 3, is the new wait. Stopping at
      // the wait of 0 would have left 2 here.
      EXPECT_EQ(rt::read16(cpu, kParticle + 0x24), 4);
      EXPECT_EQ(rt::read16(cpu, kParticle + 0x1A), 3);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub39_tests
