// The trophy presentation stage's set-up in lockstep against guest code
// written from its steps: its blocks found from the code, the guest's own
// register saves, the calls with their arguments and return addresses, the
// negated and scaled display parameters, and the anchor walk.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_trophy_presentation_lockstep();

namespace korv::game::gm_trophy_presentation_lockstep_test {
namespace {

constexpr u32 kSetUp = 0x801A7B00;
constexpr u32 kParams = 0x80A00000;  // the singles the parameter stand-in answers, by k
constexpr u32 kNextGObj = 0x80A00100;
constexpr u32 kJointA = 0x80610000, kJointB = 0x80620000;

void nothing(rt::Cpu&) {}
void parameter(rt::Cpu& c) {
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kParams + 4 * c.regs.gpr[4])));
  c.regs.fpr[1] = {v, v};
}
void create(rt::Cpu& c) {
  const u32 g = rt::read32(c, kNextGObj);
  rt::write32(c, kNextGObj, g + 0x100);
  c.regs.gpr[3] = g;
}
void attach(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); }
// Model A's joint first, then model B's.
void load_joint(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x80630000 ? kJointA : kJointB; }
void trophy_id(rt::Cpu& c) { c.regs.gpr[3] += 0x100; }

struct PresentationLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  PresentationLockstep() {
    bench.load(guest_code_gm_trophy_presentation_lockstep());
    bench.register_unit("vantor/gm/gm_1A7A");
    for (const u32 a : {0x80011AC4u, 0x8039069Cu, 0x80013B14u, 0x8039075Cu, 0x803678CCu, 0x80367B08u, 0x80367AB8u,
                        0x8038FD54u, 0x8016895Cu, 0x8036F8BCu, 0x80370928u, 0x801A4B90u, 0x80388220u, 0x800C6AFCu,
                        0x8000C1C0u, 0x8000C290u})
      bench.register_port(a, nothing, rt::return_kind::none);
    bench.register_port(0x803901F0, create, rt::return_kind::r3);
    bench.register_port(0x80390A70, attach, rt::return_kind::none);
    bench.register_port(0x80370E44, load_joint, rt::return_kind::r3);
    bench.register_port(0x801BEFB0, [](rt::Cpu& c) { c.regs.gpr[3] = 7; }, rt::return_kind::r3);
    bench.register_port(0x801A659C, trophy_id, rt::return_kind::r3);
    bench.register_port(0x803060BC, parameter, rt::return_kind::f1);
    rt::Cpu& c = cpu();
    rt::write32(c, 0x804D67A8, 0x80640000);  // the scene data root
    for (u32 i = 0; i < 0x40; i += 4) rt::write32(c, 0x80640000 + i, 0x80640000 + 4 * i);
    rt::write32(c, 0x804D6798, 0x80630000);
    rt::write32(c, 0x804D67AC, 0x80650000);
    rt::write32(c, 0x80650000, 0x80650010);
    rt::write32(c, 0x80650010, 0x80650020);
    rt::write32(c, 0x80650020, 0x80630004);
    rt::write8(c, 0x804D7849, 3);
    rt::write8(c, 0x804D784A, 5);
    rt::write8(c, 0x804D784B, 6);
    rt::write32(c, 0x804DAA18, std::bit_cast<u32>(12.5f));
    rt::write32(c, 0x804DAA1C, std::bit_cast<u32>(0.0174532924f));
    rt::write32(c, 0x804DAA20, std::bit_cast<u32>(0.3f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set_params(std::initializer_list<f32> p) {
    u32 k = 0;
    for (const f32 v : p) rt::write32(cpu(), kParams + 4 * k++, std::bit_cast<u32>(v));
  }
  // Model A's tree `depth` first children deep, each with a sibling; model
  // B's root with one child whose flags are given.
  void set_joints(u32 depth, u32 child_flags) {
    rt::Cpu& c = cpu();
    for (u32 level = 0; level <= 6; ++level) {
      const u32 j = kJointA + 0x100 * level;
      rt::write32(c, j + 0x10, level < depth ? j + 0x100 : 0);
      rt::write32(c, j + 0x08, j + 0x80);
    }
    rt::write32(c, kJointB + 0x10, kJointB + 0x100);
    rt::write32(c, kJointB + 0x100 + 0x14, child_flags);
    rt::write32(c, kNextGObj, 0x80700000);
  }
};

TEST_F(PresentationLockstep, AnchorDepthsAndChildFlags) {
  set_params({1.5f, -2.25f, 3.0f, 0.7f, 3.0f, 90.0f});
  struct Case {
    u32 depth, flags;
  } cases[] = {{6, 0}, {5, 0x40}, {4, 0x02000000}, {2, 0x00020000}, {0, 0}};
  for (const Case& k : cases) {
    set_joints(k.depth, k.flags);
    cpu().regs.gpr[28] = 0x28282828;
    cpu().regs.fpr[31] = {-7.5, 2.5};
    testing::expect_clean_check(bench, checked, fmt::format("depth {} flags {:#x}", k.depth, k.flags), kSetUp, {});
  }
}

TEST_F(PresentationLockstep, ZeroAndNotANumberParameters) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  const std::initializer_list<f32> cases[] = {
      {0.0f, -0.0f, 1e30f, 0.0f, 5.0f, -3.0f},  // a scale over 0
      {kNaN, 1.0f, 2.0f, 0.0f, 0.0f, kNaN},     // 0 over 0
      {-1.0f, 2.0f, 3.0f, 1e-40f, 1e38f, 1e38f},
  };
  for (u32 i = 0; i < std::size(cases); ++i) {
    set_joints(6, 0);
    set_params(cases[i]);
    testing::expect_clean_check(bench, checked, fmt::format("case {}", i), kSetUp, {});
  }
}

}  // namespace
}  // namespace korv::game::gm_trophy_presentation_lockstep_test
