// The red shell's spin in lockstep against guest code written from its
// steps, in both floating-point modes: the resting and released collision
// steps on the ground turn the child joint by the spin rate times the
// speed's absolute value (a negative zero and a NaN are not negated), mark
// the joint by its flags, and leave it alone in the air.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Runs the ported resting and released collision steps against loaded guest code, over a small
// object graph kept in guest memory. Bench builds the graph and the callee ports once, and the
// table then changes just the speed, rate, rotation, flags and air value. Every case goes through
// both functions in both floating-point modes on that one bench, so each check starts by writing
// its inputs again.
const korv::testing::GuestCode& guest_code_item_red_shell_spin();

namespace korv::game::item_red_shell_spin_lockstep_test {
namespace item_red_shell_spin_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kRoot = 0x80A40000, kChild = 0x80A41000;
constexpr u32 kColl0 = 0x8028D6CC, kColl7 = 0x8028E414;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
// Takes the raw word, so a case can fix the sign and payload of a NaN, which a float literal
// cannot express.
void put_bits(rt::Cpu& c, u32 a, u32 v) { rt::write32(c, a, v); }

void nothing(rt::Cpu&) {}
void never_returns(rt::Cpu&) { FAIL() << "the spin asserted with a child joint present"; }

struct Bench {
  Bench() {
    bench.load(guest_code_item_red_shell_spin());
    bench.register_unit("vantor/it/kinds/itrshell");
    // These ports change nothing, so the air value a case stores is still there when the code
    // under test reads it after its collision step.
    for (const u32 callee : {0x8026D62Cu, 0x8026E8C4u, 0x80276CB8u, 0x803732E8u})
      bench.register_port(callee, nothing, rt::return_kind::none);
    bench.register_port(0x80388220, never_returns, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    // The child joint must be non-null here: without it the spin takes its assert path and
    // never_returns fails the test.
    rt::write32(c, kRoot + 0x10, kChild);
    rt::write32(c, kItem + 0xC4, kKind);
    rt::write32(c, kKind + 4, kAttrs);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(RedShellSpinLockstep, GroundedStepsTurnTheChildJointBySpeed) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 air;
    u32 vx_bits;
    f32 rate;
    u32 rotation_bits;
    u32 flags;
  };
  const auto bits = [](f32 v) { return std::bit_cast<u32>(v); };
  // Turning by the absolute speed makes both directions agree: 0.3 + 0.13 * 2.5 = 0.625 for 2.5
  // and for -2.5. The extreme rows leave the finite range: 3e38 * 3e38 overflows a single, and
  // infinity times zero gives a NaN.
  const Case cases[] = {
      {"moving right", 0, bits(2.5f), 0.13f, bits(0.3f), 0},
      {"moving left spins the same way", 0, bits(-2.5f), 0.13f, bits(0.3f), 0},
      {"at rest", 0, bits(0.0f), 0.13f, bits(-0.0f), 0},
      {"negative zero is not negated", 0, bits(-0.0f), 0.13f, bits(-0.0f), 0},
      {"speed not a number", 0, 0xFFC00123, 0.13f, bits(1.0f), 0},
      {"rate and speed not numbers", 0, 0x7FC00456, kNaN, bits(1.0f), 0},
      {"rotation not a number", 0, bits(-1.5f), 0.5f, 0x7FC00789, 0},
      {"rounding of the product", 0, bits(1.0000001f), 1.1f, bits(3.0e-8f), 0},
      {"overflow", 0, bits(-3e38f), 3e38f, bits(1.0f), 0},
      {"infinite rate, still", 0, bits(0.0f), kInf, bits(1.0f), 0},
      {"tiny speed", 0, bits(-1e-45f), 0.5f, bits(0.0f), 0},
      {"joint kept out of the matrix update", 0, bits(1.0f), 0.25f, bits(0.0f), 0x40},
      {"joint updated despite its 0x40", 0, bits(1.0f), 0.25f, bits(0.0f), 0x00800040},
      {"joint never marked", 0, bits(1.0f), 0.25f, bits(0.0f), 0x02800000},
      {"in the air: no spin", 1, bits(2.0f), 0.25f, bits(0.5f), 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 function : {kColl0, kColl7}) {
      // All five inputs are stored inside the function loop because a grounded step adds to the
      // rotation; the released step must not start from the joint the resting step has turned.
      rt::write32(c, kItem + 0xC0, k.air);
      put_bits(c, kItem + 0x40, k.vx_bits);
      put(c, kAttrs + 0x38, k.rate);
      put_bits(c, kChild + 0x20, k.rotation_bits);
      rt::write32(c, kChild + 0x14, k.flags);
      testing::expect_clean_check(b.bench, b.counts, function == kColl0 ? "resting" : "released", function,
                                  {kGObj});
    }
  });
}

}  // namespace
}  // namespace item_red_shell_spin_lockstep_test
}  // namespace korv::game::item_red_shell_spin_lockstep_test
