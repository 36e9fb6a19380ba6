// The sprugg stage's rotating platform in lockstep against guest code written
// from its steps, in both floating-point modes: the per-frame spin (a pending
// spin's hold from bounds in either order, the hold, the decay and its end,
// the turn with the dirty rule, the spin animation) and the trigger (its
// refusal, the speed from the joint's x with both clamps, the deceleration
// from a converted frame count).
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope because its definition must match there; moved inside the namespaces
// below, the same line would declare a different function and the link would fail.
const korv::testing::GuestCode& guest_code_stage_sprugg_spin_lockstep();

namespace korv::game::stage_sprugg_spin_lockstep_test {
namespace stage_sprugg_spin_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kStep = 0x801FE440, kTrigger = 0x801FE6D8;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A00100, kJoint = 0x80A10000, kLurkerJoint = 0x80A11000;
constexpr u32 kParams = 0x80A20000, kParamGlobal = 0x804D6A08, kShake = 0x803B8278, kWorldX = 0x80A30000;
constexpr u32 kPartSlot = 1, kDraw = 2, kEnded = 3, kMapSlot = 4;

void world(rt::Cpu& c) {
  const u32 out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  rt::write32(c, out, rt::read32(c, kWorldX));
  rt::write32(c, out + 4, std::bit_cast<u32>(-6.5f));
  rt::write32(c, out + 8, std::bit_cast<u32>(0.75f));
}

// One bench serves all cases of a test, and the same map is handed to every check. Memory
// therefore carries over from case to case unless the case writes it again.
struct SpruggSpinLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  SpruggSpinLockstep() {
    bench.load(guest_code_stage_sprugg_spin_lockstep());
    bench.register_unit("vantor/gr/grsprugg");
    bench.register_port(0x801C3FA4, lk::stand_in<0x801C3FA4, 2, kPartSlot>, rk::r3);
    bench.register_port(0x80030E44, lk::stand_in<0x80030E44, 2, 0, 0, false, 4>, rk::none);
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDraw>, rk::r3);
    bench.register_port(0x801C7FF8, lk::stand_in<0x801C7FF8, 4, 0, 2>, rk::none);
    bench.register_port(0x801C53EC, lk::stand_in<0x801C53EC, 1>, rk::none);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, kEnded>, rk::r3);
    bench.register_port(0x800115F4, lk::stand_in<0x800115F4, 0>, rk::none);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::r3);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kMapSlot>, rk::r3);
    bench.register_port(0x8000B1CC, world, rk::none);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 1, 0, 1>, rk::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kParamGlobal, kParams);
    rt::write32(c, kGObj + 0x2C, kGround);
    // The object's own joint differs from the one the part lookup answers with, so a turn applied
    // to the wrong joint would touch other memory.
    rt::write32(c, kGObj + 0x28, 0x80A12000);
    lk::set_answer(c, kPartSlot, kJoint);
    // The map lookup leads back to the object whose Ground the cases fill, so the trigger finds
    // its platform there.
    lk::set_answer(c, kMapSlot, kGObj);
    lk::set_answer(c, kDraw, 3);
    put(kShake, 1.5f);
    put(kShake + 4, -2.25f);
    put(kShake + 8, 3.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  // The call log is emptied first, so a comparison covers the calls of its own case alone.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(SpruggSpinLockstep, PerFrameSpin) {
  struct Case {
    std::string what;
    u8 state, anim_on;
    f32 dir, speed, decel;
    u32 hold, a, b, ended, flags;
  };
  // 0xFFFFFFFD is -3 as a signed number and lies below 2, but unsigned it would be the larger
  // bound. A direction of -0.0 compares equal to zero and so counts as idle. The speed 3e-38 is
  // still a normal single, while its value in radians, about 5e-40, is subnormal, where
  // floating-point modes can differ.
  const std::vector<Case> cases = {
      {"pending, b above a", 0, 0, 1.0f, 4.0f, 1.0f, 0, 5, 9, 0, 0},
      {"pending, b below a", 0, 0, -0.5f, 4.0f, 1.0f, 0, 9, 5, 1, 0},
      {"pending, equal bounds", 0, 0, 1.0f, 4.0f, 1.0f, 0, 7, 7, 0, 0},
      {"pending, signed bounds", 0, 0, 1.0f, 4.0f, 1.0f, 0, 0xFFFFFFFD, 2, 0, 0},
      {"idle without direction", 0, 0, -0.0f, 4.0f, 1.0f, 0, 5, 9, 0, 0},
      {"holding", 1, 1, 1.0f, 3.3f, 0.7f, 3, 5, 9, 0, 0},
      {"holding, marked joint", 1, 0, 1.0f, -3.3f, -0.7f, 3, 5, 9, 0, 0x40},
      {"holding, held matrix", 1, 0, 1.0f, 3.3f, 0.7f, 3, 5, 9, 0, 0x00800040},
      {"holding, kept matrix", 1, 0, 1.0f, 3.3f, 0.7f, 3, 5, 9, 0, 0x02000000},
      {"decay", 1, 0, -1.0f, -3.3f, -0.7f, 0, 5, 9, 0, 0},
      {"decay ends", 1, 1, 1.0f, 1.2f, 0.7f, 0, 5, 9, 1, 0},
      {"decay ends during the hold", 1, 0, 1.0f, 0.3f, 0.7f, 4, 5, 9, 0, 0},
      {"still spin", 1, 0, 1.0f, 0.0f, 0.0f, 0, 5, 9, 0, 0},
      {"tiny speed", 1, 0, 1.0f, 3e-38f, 0.0f, 0, 5, 9, 0, 0},
      {"other state, animation ends", 2, 1, 1.0f, 3.3f, 0.7f, 0, 5, 9, 1, 0},
      {"other state, animation plays", 0xFF, 1, 1.0f, 3.3f, 0.7f, 0, 5, 9, 0, 0},
  };
  // The step changes the state it is given, and each case runs once per mode, so the body has to
  // write every input again instead of relying on the previous run.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    rt::write8(c, kGround + 0xC4, k.state);
    rt::write8(c, kGround + 0xC5, k.anim_on);
    put(kGround + 0xC8, k.dir);
    put(kGround + 0xCC, k.speed);
    put(kGround + 0xD0, k.decel);
    rt::write32(c, kGround + 0xD4, k.hold);
    rt::write32(c, kParams + 0x00, k.a);
    rt::write32(c, kParams + 0x04, k.b);
    lk::set_answer(c, kEnded, k.ended);
    rt::write32(c, kJoint + 0x14, k.flags);
    // A non-zero starting angle makes the turn a real addition with rounding; from zero, an
    // overwrite would look the same.
    put(kJoint + 0x24, 12.345f);
    check(k.what, kStep, {kGObj});
  });
}

TEST_F(SpruggSpinLockstep, SpinTrigger) {
  struct Case {
    std::string what;
    f32 dir_field;
    f64 s;
    f32 x, min, max;
    u32 frames;
  };
  // With a maximum of 8 the gain is 8 / 132, so x = 1000 gives about 60.6 and is cut to 8, while x
  // = 0 is raised to 2. The frame count 0xFFFFFFFD is -3 when signed. 16777217 is 2^24 + 1, which
  // a single cannot hold, so it shows where the conversion rounds. With the minimum above the
  // maximum, the order of the two clamps decides the result.
  const std::vector<Case> cases = {
      {"refused while spinning", 1.0f, -1.0, -66.0f, 2.0f, 8.0f, 4},
      {"negative x", 0.0f, -1.0, -66.25f, 2.0f, 8.0f, 4},
      {"above the maximum", 0.0f, 1.0, 1000.0f, 2.0f, 8.0f, 4},
      {"below the minimum", -0.0f, 1.0, 0.0f, 2.0f, 8.0f, 4},
      {"no decay frames", 0.0f, 1.0, 100.0f, 2.0f, 8.0f, 0},
      {"negative decay frames", 0.0f, -1.0, 50.5f, 2.0f, 8.0f, 0xFFFFFFFD},
      {"unusual block", 0.0f, 1.0, 47.9f, 1.7f, 7.3f, 16777217},
      {"minimum above the maximum", 0.0f, -1.0, 33.0f, 9.0f, 3.0f, 7},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    put(kGround + 0xC8, k.dir_field);
    // Speed and deceleration start at zero, so results of an earlier case can't pass for those of
    // this one, and a refused trigger has known values to leave alone.
    put(kGround + 0xCC, 0.0f);
    put(kGround + 0xD0, 0.0f);
    put(kWorldX, k.x);
    put(kParams + 0x0C, k.min);
    put(kParams + 0x10, k.max);
    rt::write32(c, kParams + 0x08, k.frames);
    // The direction is the floating-point argument in f1; both halves of the paired register are
    // set, so neither holds a leftover.
    c.regs.fpr[1] = {k.s, k.s};
    check(k.what, kTrigger, {kLurkerJoint});
  });
}

}  // namespace
}  // namespace stage_sprugg_spin_lockstep_test
}  // namespace korv::game::stage_sprugg_spin_lockstep_test
