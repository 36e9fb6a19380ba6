// The castle weighing platforms' on-init in lockstep against guest code
// written from its steps, in both floating-point modes: the start height's
// selector compared with 0.0 and the counter's start value truncated toward
// zero, saturated, and cut to its low halfword.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Runs one platform routine for a table of start-height selectors and frame counts and has the
// lockstep bench compare the result with the guest code. Bench is built once: it loads the guest
// code, registers answers for the outside calls and plants the pointers the routine follows. The
// cases share its memory, so the loop rewrites the parameters, the flag byte and the joint flags
// before each check.
const korv::testing::GuestCode& guest_code_stage_grcastle_weigh_init();

namespace korv::game::stage_grcastle_weigh_init_lockstep_test {
namespace stage_grcastle_weigh_init_lockstep_test {
namespace {

constexpr u32 kWeighInit = 0x801CDA0C, kG = 0x80A10000, kR = 0x80A20000, kParams = 0x80A00000;
constexpr u32 kJoints = 0x80A40000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void nothing(rt::Cpu&) {}
// Turns the index in r4 into an address, so 1 gives 0x80A40100 and 4 gives 0x80A40400, the two
// joints whose flags the test plants.
void joint_of(rt::Cpu& c) { c.regs.gpr[3] = kJoints + 0x100 * c.regs.gpr[4]; }

struct Bench {
  Bench() {
    bench.load(guest_code_stage_grcastle_weigh_init());
    bench.register_unit("vantor/gr/grcastle");
    bench.register_port(0x80388220, nothing, rt::return_kind::none);  // __assert
    bench.register_port(0x803732E8, nothing, rt::return_kind::none);  // TUL_JObjSetMtxDirtySub
    bench.register_port(0x801C2ED0, nothing, rt::return_kind::none);  // Ground_InitMapColl
    bench.register_port(0x801C3FA4, joint_of, rt::return_kind::r3);
    bench.register_port(0x80057424, nothing, rt::return_kind::none);
    bench.register_port(0x801C10B8, nothing, rt::return_kind::none);
    bench.register_port(0x801C2FE0, nothing, rt::return_kind::r3);  // Ground_UpdateMapColl
    rt::Cpu& c = bench.cpu();
    put(c, kSda2Base + 0x900, 0.0f);
    rt::write32(c, 0x804D6970, kParams);
    rt::write32(c, kG + 0x28, 0x80A30000);
    rt::write32(c, kG + 0x2C, kR);
    rt::write32(c, kR + 0x14, 9);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(CastleWeighInitLockstep, StartHeightsAndCounters) {
  struct Case {
    const char* what;
    f32 selector, frames;
    u32 joint_flags;
  };
  // The frame counts cover truncation and both ends of the word: -10.9 becomes -10 and is stored
  // as 0xFFF6, 70000 is 0x11170 and keeps 0x1170, 3e9 saturates to 0x7FFFFFFF and keeps 0xFFFF.
  const Case cases[] = {
      {"selector 0, frames 10.9", 0.0f, 10.9f, 0},
      {"selector -0, frames -10.9", -0.0f, -10.9f, 0x40},
      {"selector 1, frames 70000", 1.0f, 70000.0f, 0x00800040},
      {"selector NaN", kNaN, 2.5f, 0x02000000},
      {"selector denormal", 1e-40f, 0.999999f, 0},
      {"frames NaN", 0.0f, kNaN, 0},
      {"frames above the word", 0.0f, 3e9f, 0},
      {"frames below the word", 0.0f, -3e9f, 0},
      {"frames infinite", 0.0f, kInf, 0},
      {"frames minus infinity", 0.0f, -kInf, 0},
      {"frames 2^31", 0.0f, 2147483648.0f, 0},
      {"frames -2^31", 0.0f, -2147483648.0f, 0},
      {"frames 65535.5", 0.0f, 65535.5f, 0},
  };
  Bench b;
  rt::Cpu& c = b.cpu();
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kParams + 0x10, 80.0f);
    put(c, kParams + 0x14, -20.0f);
    put(c, kParams + 0x18, k.selector);
    put(c, kParams + 0x38, k.frames);
    // On-init sets a bit in this byte, so it has to be put back before the next case.
    rt::write8(c, kR + 0x10, 0x81);
    for (const u32 n : {1u, 4u}) rt::write32(c, kJoints + 0x100 * n + 0x14, k.joint_flags);
    // Exception bits in this register are sticky, so those raised by a NaN or overflow case would
    // otherwise carry into the next one.
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "weighing on-init", kWeighInit, {kG});
  });
}

}  // namespace
}  // namespace stage_grcastle_weigh_init_lockstep_test
}  // namespace korv::game::stage_grcastle_weigh_init_lockstep_test
