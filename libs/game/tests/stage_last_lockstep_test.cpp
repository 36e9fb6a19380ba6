// The final stage in lockstep against guest code written from its steps at
// its guest addresses, in both floating-point modes: the sway object's
// process (the damped and clamped velocities, the strict bound tests with
// their one draw each, the weighted root rotation and its joint checks and
// dirty rule, the trail placement) and the fade step (the shared-out
// distance, the truncating byte conversion through the stack, the end).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_last_lockstep();

namespace korv::game::stage_last_lockstep_test {
namespace stage_last_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kRoot = 0x80A20000, kJoint5 = 0x80A30000;
constexpr u32 kGenerator = 0x80A40000, kPlacement = 0x80A41000;
// The constants are written relative to this address in the fixture, so their order there must
// match the offsets that the code reads.
constexpr u32 kConstants = 0x804DF9E0 + 0x7E00;
constexpr u32 kDrawn = 0x80B50000;   // the single TUL_Randf answers
constexpr u32 kWorld = 0x80B50010;   // the world position lb_8000B1CC answers
constexpr u32 kAngles = 0x80B50020;  // the angles of the partial frame
constexpr u32 kFogCopy = 0x80B50030;
constexpr u32 kSwayProc = 0x8021ADD0, kFadeStep = 0x8021C500;
constexpr u32 kJointSlot = 1;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
f32 bits(u32 b) { return std::bit_cast<f32>(b); }

void randf(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kDrawn)));
  c.regs.fpr[1] = {v, v};
}
void world_position(rt::Cpu& c) {
  const u32 out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, kWorld + 4 * i) + i);
}
void partial_frame_angles(rt::Cpu& c) {
  const u32 out = c.regs.gpr[3];
  lk::stand_in<0x8000DFF4, 3>(c);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, kAngles + 4 * i));
}
// The fog colour's red, green and blue kept where both runs compare them
// (its fourth byte is the stack's leftover and is not read).
void fog_colour(rt::Cpu& c) {
  const u32 colour = c.regs.gpr[3];
  lk::stand_in<0x801C205C, 1>(c);
  for (u32 i = 0; i < 3; ++i) rt::write8(c, kFogCopy + i, rt::read8(c, colour + i));
}

// Builds one object whose ground record and root joint sit at fixed addresses. Fields that a case
// does not write keep what earlier runs left there, so a new case field also needs a write in the
// test's loop.
struct LastLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  LastLockstep() {
    bench.load(guest_code_stage_last_lockstep());
    bench.register_unit("vantor/gr/grlast");
    // The return kind names the register that carries the answer: f1 for the draw, r3 for the
    // joint lookup, and none for the functions that write through a pointer.
    bench.register_port(0x80380528, randf, rk::f1);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x801C3FA4, lk::stand_in<0x801C3FA4, 2, kJointSlot>, rk::r3);
    bench.register_port(0x8000B1CC, world_position, rk::none);
    bench.register_port(0x8000D4C4, lk::stand_in<0x8000D4C4, 2>, rk::none);
    bench.register_port(0x8000D2EC, lk::stand_in<0x8000D2EC, 1>, rk::none);
    bench.register_port(0x8000DFF4, partial_frame_angles, rk::none);
    bench.register_port(0x801C205C, fog_colour, rk::none);
    bench.register_port(0x80030740, lk::stand_in<0x80030740, 3>, rk::none);
    lk::set_answer(cpu(), kJointSlot, kJoint5);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    // The limits come as pairs that differ only in the sign bit: about 0.00087 for the velocity,
    // 0.262 for the x angle and 0.175 for the y angle. 0x3F7D70A4 is the damping factor 0.99.
    const u32 constants[] = {0x389268A9, 0x379268A9, 0x3A64C388, 0xBA64C388, 0x3E860A92, 0xBE860A92,
                             0x3E32B8C2, 0xBE32B8C2, 0x3F7D70A4, 0x00000000, 0x3F800000};
    for (u32 i = 0; i < 11; ++i) rt::write32(cpu(), kConstants + 4 * i, constants[i]);
    for (u32 i = 0; i < 9; ++i) put(0x803B8480 + 4 * i, 0.5f + f32(i));
    put(kWorld, 10.0f);
    put(kAngles, 0.25f);
    put(kAngles + 4, -0.5f);
    // The third angle is not a number, so its bits must pass through the copy as they are.
    put(kAngles + 8, kNaN);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void check(const std::string& what, u32 addr) {
    // The log is emptied first, so calls from an earlier case do not mix with those of this one.
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, {kGObj});
  }
};

TEST_F(LastLockstep, SwayProcess) {
  // The same bit patterns as in the constant table, so a case can start exactly on a bound instead
  // of near it.
  const f32 v_max = bits(0x3A64C388), x_max = bits(0x3E860A92), x_min = bits(0xBE860A92), y_max = bits(0x3E32B8C2),
            y_min = bits(0xBE32B8C2);
  struct Case {
    std::string what;
    f32 angle_x, vel_x, acc_x, angle_y, vel_y, acc_y, weight;
    u32 root_flags, generator, placement;
  };
  // Dividing the velocity limit by 0.99 makes the damped velocity land at the limit, up to
  // rounding. One case rests on the bounds with no velocity; the next two start on the same kind
  // of bound and move outwards, so they cross it. The root flags vary alongside to reach both
  // outcomes of the dirty rule.
  const std::vector<Case> cases = {
      {"at rest", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0x40, 0, 0},
      {"moving, weighted", 0.1f, 0.0003f, 0.00005f, -0.05f, -0.0002f, -0.00001f, 0.75f, 0, 0, 0},
      {"velocity at its limit", 0.0f, v_max / 0.99f, 0.0f, 0.0f, -v_max / 0.99f, 0.0f, 1.0f, 0x40, 0, 0},
      {"velocity past its limit", 0.0f, 0.01f, 0.001f, 0.0f, -0.01f, -0.001f, 1.0f, 0x00800040, 0, 0},
      {"angle at the bound", x_max, 0.0f, 0.0f, y_min, 0.0f, 0.0f, 1.0f, 0x40, 0, 0},
      {"x over its top, y under its bottom", x_max, 0.0005f, 0.0001f, y_min, -0.0005f, -0.0001f, 0.5f, 0x02000000, 0,
       0},
      {"x under its bottom, y over its top", x_min, -0.0005f, -0.0001f, y_max, 0.0005f, 0.0001f, -1.0f, 0, 0, 0},
      {"negative zero velocity past the top", 0.3f, -0.0f, 0.0f, -0.2f, -0.0f, 0.0f, 0.0f, 0x40, 0, 0},
      {"not-a-number angle", kNaN, 0.0001f, 0.0f, 0.0f, kNaN, 0.0f, 1.0f, 0x40, 0, 0},
      {"quaternion root", 0.01f, 0.0f, 0.0f, 0.01f, 0.0f, 0.0f, 1.0f, 0x00020040, 0, 0},
      {"generator without placement", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0x40, kGenerator, 0},
      {"trail placed", 0.05f, 0.0001f, 0.0f, 0.05f, 0.0001f, 0.0f, 1.0f, 0x40, kGenerator, kPlacement},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Memory order differs from the order in the case: both angles come first, then both
    // velocities, both accelerations and the weight, from 0xC4 to 0xDC. The generator pointer
    // follows at 0xE0.
    const f32 fields[] = {k.angle_x, k.angle_y, k.vel_x, k.vel_y, k.acc_x, k.acc_y, k.weight};
    for (u32 i = 0; i < 7; ++i) put(kGround + 0xC4 + 4 * i, fields[i]);
    rt::write32(cpu(), kGround + 0xE0, k.generator);
    rt::write32(cpu(), kGenerator + 0x54, k.placement);
    // The byte is set anew for each case, so a change made by an earlier run cannot carry over.
    rt::write8(cpu(), kPlacement + 0x30, 0xA5);
    rt::write32(cpu(), kRoot + 0x14, k.root_flags);
    put(kDrawn, 0.625f);
    check(k.what, kSwayProc);
  });
}

TEST_F(LastLockstep, FadeStep) {
  struct Case {
    std::string what;
    u8 flags;
    f32 left;
    f32 target[3], current[3];
  };
  // With 2 frames left the decrement leaves 1, so the last step covers the whole distance. The
  // tiny case leaves 2^-23, and a distance of 255 divided by that is 2139095040, which still fits
  // a signed 32-bit integer.
  const std::vector<Case> cases = {
      {"idle", 0x10, 5.0f, {1, 2, 3}, {4, 5, 6}},
      {"three frames left", 0x00, 3.0f, {200, 0, 30.98f}, {0, 255, 29}},
      {"last step", 0xEF, 2.0f, {12, 6, 40}, {11.5f, 6.25f, 39.75f}},
      {"ends", 0x00, 1.0f, {29.99f, 255.9f, 0.5f}, {0, 0, 0}},
      {"no frames", 0x00, 0.0f, {-3.5f, 300.0f, 3e9f}, {1, 1, 1}},
      {"negative frames", 0x0F, -7.0f, {-3e9f, kNaN, 128.0f}, {1, 1, 1}},
      {"not-a-number frames", 0x00, kNaN, {10, 20, 30}, {1, 2, 3}},
      {"tiny frames", 0x00, 1.0000001f, {255, 0, 128}, {0, 255, 127}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The byte at 0xC6 holds bits 8 to 15 of the big-endian word at 0xC4, so 0x10 here is the idle
    // bit 0x1000 of that word. 0xEF sets the other seven bits and leaves the fade running.
    rt::write8(cpu(), kGround + 0xC6, k.flags);
    put(kGround + 0x104, k.left);
    for (u32 c = 0; c < 3; ++c) {
      put(kGround + 0xE4 + 4 * c, k.target[c]);
      put(kGround + 0xF4 + 4 * c, k.current[c]);
    }
    check(k.what, kFadeStep);
  });
}

}  // namespace
}  // namespace stage_last_lockstep_test
}  // namespace korv::game::stage_last_lockstep_test
