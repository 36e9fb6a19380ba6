// The castle block row's bounce in lockstep against guest code written from
// its steps, in both floating-point modes: offsets added to rest heights,
// the end entry compared as a double (a NaN is no end), the release height
// 5.0 above the first joint and the setter's dirty rule.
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

// Declared by hand at global scope; the definition must keep this exact name and signature to
// link.
const korv::testing::GuestCode& guest_code_stage_grcastle_bounce();

namespace korv::game::stage_grcastle_bounce_lockstep_test {
namespace stage_grcastle_bounce_lockstep_test {
namespace {

constexpr u32 kBounce = 0x801D02B8, kG = 0x80A10000, kR = 0x80A20000, kParams = 0x80A00000;
constexpr u32 kJoints = 0x80A40000, kAnswers = 0x80A70000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Writes the bit pattern, so NaN, negative zero and denormals reach memory unchanged.
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void nothing(rt::Cpu&) {}
// The item release keeps the position and velocity it was handed where both
// sides compare them.
void release(rt::Cpu& c) {
  for (u32 n = 0; n < 3; ++n) {
    rt::write32(c, kAnswers + 0x20 + 4 * n, rt::read32(c, c.regs.gpr[3] + 4 * n));
    rt::write32(c, kAnswers + 0x30 + 4 * n, rt::read32(c, c.regs.gpr[4] + 4 * n));
  }
}
// Ignores the joint in r3: whichever block releases, the position is the one the current case put
// at kAnswers.
void world_pos(rt::Cpu& c) {
  for (u32 n = 0; n < 3; ++n) rt::write32(c, c.regs.gpr[5] + 4 * n, rt::read32(c, kAnswers + 4 * n));
}

struct Bench {
  Bench() {
    bench.load(guest_code_stage_grcastle_bounce());
    bench.register_unit("vantor/gr/grcastle");
    bench.register_port(0x80388220, nothing, rt::return_kind::none);  // __assert
    bench.register_port(0x803732E8, nothing, rt::return_kind::none);  // TUL_JObjSetMtxDirtySub
    bench.register_port(0x8000B1CC, world_pos, rt::return_kind::none);
    bench.register_port(0x8026F7C8, release, rt::return_kind::r3);
    bench.register_port(0x80371D00, nothing, rt::return_kind::none);
    bench.register_port(0x80371F00, nothing, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    // Constants of the bounce: the end entry, the height added at the release and the zero for the
    // horizontal speeds.
    put(c, kSda2Base + 0x900, -1.0f);
    put(c, kSda2Base + 0x904, 5.0f);
    put(c, kSda2Base + 0x908, 0.0f);
    // The function reaches its data through pointers: the parameters through this global, the
    // row's record through +0x2C of the object it is given.
    rt::write32(c, 0x804D6970, kParams);
    rt::write32(c, kG + 0x2C, kR);
    for (u32 i = 0; i < 5; ++i) {
      rt::write32(c, kR + 0xD0 + 4 * i, kJoints + 0x100 * i);
      rt::write32(c, kR + 0xE4 + 4 * i, kJoints + 0x1000 + 0x100 * i);
      rt::write32(c, kR + 0xF8 + 4 * i, kJoints + 0x2000 + 0x100 * i);
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// Each case sets the table, the blocks' flags and steps, the rest height and the release inputs,
// and the whole row is checked in one call.
TEST(CastleBounceLockstep, RowFrames) {
  struct Case {
    const char* what;
    f32 table[6];
    u8 flags[5], steps[5];
    f32 rest;
    u16 row_state;
    u32 joint_flags;
    f32 speed, top_y;
  };
  // Steps 0 to 4 visit each table entry up to the end. In the second case block 3 alone has a flag
  // of exactly 1. The denormal case starts its last block at step 5, behind the end entry. In the
  // rounding case the rest height is 2^24, where neighbouring singles are 2 apart, so adding 0.1
  // or 0.3 changes nothing. The joint flag words vary the input of the setter's dirty rule.
  const Case cases[] = {
      {"every block bouncing",
       {2.0f, 4.5f, 3.0f, 1.25f, -1.0f, 9.0f},
       {1, 1, 1, 1, 1},
       {0, 1, 2, 3, 4},
       100.0f,
       2,
       0,
       2.75f,
       30.0f},
      {"flags other than 1",
       {2.0f, 4.5f, 3.0f, 1.25f, -1.0f, 9.0f},
       {0, 2, 0xFF, 1, 0x81},
       {3, 3, 3, 3, 3},
       100.0f,
       1,
       0x40,
       2.75f,
       30.0f},
      {"row state 0 releases nothing",
       {2.0f, 4.5f, 3.0f, 1.25f, -1.0f, 9.0f},
       {1, 1, 1, 1, 1},
       {3, 3, 3, 3, 3},
       0.5f,
       0,
       0x00800040,
       2.75f,
       30.0f},
      {"row state 4",
       {2.0f, 4.5f, 3.0f, 1.25f, -1.0f, 9.0f},
       {1, 0, 0, 0, 1},
       {3, 0, 0, 0, 3},
       0.5f,
       4,
       0x02000000,
       2.75f,
       30.0f},
      {"NaN entry is no end",
       {kNaN, -1.0f, 3.0f, kNaN, -1.0f, 9.0f},
       {1, 1, 1, 1, 1},
       {0, 1, 2, 3, 4},
       1e30f,
       3,
       0,
       kNaN,
       kNaN},
      {"negative zero and denormals",
       {-0.0f, 1e-40f, -1e-40f, 1e-45f, -1.0f, 0.0f},
       {1, 1, 1, 1, 1},
       {0, 1, 2, 3, 5},
       -0.0f,
       2,
       0,
       1e-40f,
       -5.0f},
      {"rounding offsets",
       {0.1f, 1e-8f, 3.0e38f, 0.3f, -1.0f, 2.0f},
       {1, 1, 1, 1, 1},
       {0, 1, 2, 3, 4},
       16777216.0f,
       1,
       0,
       0.1f,
       16777215.0f},
  };
  // One bench serves all the cases, so whatever a case varies has to be written again inside the
  // loop.
  Bench b;
  rt::Cpu& c = b.cpu();
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 n = 0; n < 6; ++n) put(c, 0x803B7F50 + 4 * n, k.table[n]);
    for (u32 i = 0; i < 5; ++i) {
      rt::write8(c, kR + 0x134 + i, k.flags[i]);
      rt::write8(c, kR + 0x139 + i, k.steps[i]);
      // Rest heights step up by one per block so that a mixed-up index shows, except where the
      // base is too large for the step to survive rounding.
      put(c, kR + 0x140 + 4 * i, k.rest + f32(i));
      rt::write32(c, kJoints + 0x100 * i + 0x14, k.joint_flags);
    }
    rt::write16(c, kR + 0xC4, k.row_state);
    put(c, kParams + 0x50, k.speed);
    put(c, kAnswers, 1.0f);
    put(c, kAnswers + 4, k.top_y);
    put(c, kAnswers + 8, 3.0f);
    // Exception bits in this register are sticky and its control bits select the rounding, so each
    // case starts from zero and not from what the previous one left.
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "bounce", kBounce, {kG});
  });
}

}  // namespace
}  // namespace stage_grcastle_bounce_lockstep_test
}  // namespace korv::game::stage_grcastle_bounce_lockstep_test
