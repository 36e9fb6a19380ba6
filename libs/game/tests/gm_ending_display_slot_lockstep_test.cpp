// The ending display's slot placement in lockstep against guest code written
// from its steps, in both floating-point modes: every slot kind, random
// draws at the ends of their range, and the joint flags that decide the
// marking.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_ending_display_slot_lockstep();

namespace korv::game::gm_ending_display_slot_lockstep_test {
namespace {

constexpr u32 kSlot = 0x801A85E4;
constexpr u32 kRandom = 0x80A00000;  // the single the random stand-in answers
constexpr u32 kJoint = 0x80A10000;

void nothing(rt::Cpu&) {}
// Both halves of f1 get the value, as a single-precision load leaves them in paired-single mode,
// so code reading either half sees the same number.
void set_f1(rt::Cpu& c, f32 v) { c.regs.fpr[1] = {f64(v), f64(v)}; }

struct SlotLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SlotLockstep() {
    bench.load(guest_code_gm_ending_display_slot_lockstep());
    bench.register_unit("vantor/gm/gmregenddisp");
    bench.register_port(0x80388220, nothing, rt::return_kind::none);
    bench.register_port(0x803732E8, nothing, rt::return_kind::none);
    // The draw is read from guest memory at each call, so one write to kRandom per case changes it
    // without registering the port again.
    bench.register_port(
        0x80380528, [](rt::Cpu& c) { set_f1(c, std::bit_cast<f32>(rt::read32(c, kRandom))); }, rt::return_kind::f1);
    // Narrowing the argument first picks the single-precision std::cos, so the answer is already a
    // single when set_f1 widens it.
    bench.register_port(
        0x80326240, [](rt::Cpu& c) { set_f1(c, std::cos(f32(c.regs.fpr[1].ps0))); }, rt::return_kind::f1);
    bench.register_port(
        0x803263D4, [](rt::Cpu& c) { set_f1(c, std::sin(f32(c.regs.fpr[1].ps0))); }, rt::return_kind::f1);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

struct Case {
  const char* what;
  f32 random;
  u32 flags;
};

TEST_F(SlotLockstep, EverySlotWithEdgeDrawsAndFlags) {
  const Case cases[] = {
      {"draw 0.3", 0.3f, 0},
      {"draw 0", 0.0f, 0x40},
      {"draw just below 1", 0.99999994f, 0x00800040},
      {"tiny draw", 1e-30f, 0x02000000},
      {"draw 0.5", 0.5f, 0x00800000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kRandom, std::bit_cast<u32>(k.random));
    // Slots 0 to 25 are the trophy places. The last three lie outside them and, read as signed,
    // are the largest value, the smallest and -1.
    for (const u32 slot : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u,
                           20u, 21u, 22u, 23u, 24u, 25u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
      rt::write32(cpu(), kJoint + 0x14, k.flags);
      // Filler in the x and z that the placement sets, so a slot never starts with the position
      // the slot before it left.
      rt::write32(cpu(), kJoint + 0x38, 0xDEADBEEF);
      rt::write32(cpu(), kJoint + 0x40, 0xDEADBEEF);
      // The calling convention makes r31 and f31 the callee's to preserve. Recognisable values,
      // with unlike halves in f31, make a lost save or restore visible.
      cpu().regs.gpr[31] = 0x31313131;
      cpu().regs.fpr[31] = {-2.75, 1.0};
      testing::expect_clean_check(bench, checked, fmt::format("{} slot {}", k.what, slot), kSlot, {kJoint, slot});
    }
  });
}

}  // namespace
}  // namespace korv::game::gm_ending_display_slot_lockstep_test
