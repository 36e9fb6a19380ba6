// The quarnth stage's main object update in lockstep against guest code
// written from its steps, in both floating-point modes: the swing reaction,
// the decoration's draw and truncation, the cycle's states and the spin
// steps' division and member sizes, the anchor and edge refresh, the floor
// line's cell conversions, clamps and slope limit, and the generator.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grquarnth_main_object_lockstep();

namespace korv::game::stage_grquarnth_main_object_lockstep_test {
namespace {

constexpr u32 kMain = 0x801D881C, kScratch = 0x80700000, kTable = 0x8049F170;
constexpr u32 kGObj = 0x80600000, kGround = 0x80601000, kPartner = 0x80603000, kParams = 0x80720000;
constexpr u32 kJ14 = 0x80640000, kJP1 = 0x80641000;
constexpr u32 kSda2 = 0x804DF9E0, kSda = 0x804DB6A0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// These two move floats through guest memory by bit pattern, so a NaN or a rounded single arrives
// exactly as written.
f32 sgl(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void swing(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kScratch + 0); }
void step(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kScratch + 4); }
void ended(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kScratch + 8); }
void randf(rt::Cpu& c) {
  const f32 v = sgl(c, kScratch + 12);
  put(c, kScratch + 12, v + 0.125f);
  c.regs.fpr[1] = {f64(v), f64(v)};
}
// Joint 14 is answered only for the main object; index 1 gives the partner's joint for whatever
// object is asked, and other indices give 0. A case can set either joint to 0 to take the path
// without it.
void joint_of(rt::Cpu& c) {
  const u32 g = c.regs.gpr[3], i = c.regs.gpr[4];
  c.regs.gpr[3] = g == kGObj && i == 14 ? rt::read32(c, kScratch + 16) : i == 1 ? rt::read32(c, kScratch + 20) : 0;
}
// Adds a fixed offset per joint to the input point, or to the origin when the pointer is 0. Both
// coordinates are read before anything is written, so the input and output may be the same memory.
void world_point(rt::Cpu& c) {
  const bool left = c.regs.gpr[3] == kJ14;
  const f32 dx = left ? 0.5f : 60.125f, dy = left ? 20.25f : 50.5f;
  const f32 x = c.regs.gpr[4] ? sgl(c, c.regs.gpr[4]) : 0.0f, y = c.regs.gpr[4] ? sgl(c, c.regs.gpr[4] + 4) : 0.0f;
  put(c, c.regs.gpr[5], x + dx);
  put(c, c.regs.gpr[5] + 4, y + dy);
  put(c, c.regs.gpr[5] + 8, 0.0f);
}
void level_query(rt::Cpu& c) {
  put(c, c.regs.gpr[3], -17.75f);
  put(c, c.regs.gpr[4], 0.5f);
}
void nothing(rt::Cpu&) {}

// One row of the table at kTable, which has 20 rows of 36 bytes. Only the state at +0, the
// position at +8 and +12 and the size at +24 are filled; run() zeroes the rest.
struct Element {
  u32 index;
  u8 state;
  f32 x, y, size;
};

// The cases below are positional initializers, so adding or moving a member here silently shifts
// their values. The defaults describe a quiet frame with both joints present.
struct Case {
  std::string what;
  u16 cycle;
  u32 swing_state = 0, step_result = 0, ended = 0;
  u16 decor = 5, rest = 3, spin = 0;
  u32 period = 2;
  std::vector<Element> elements = {};
  u32 j14 = kJ14, jp1 = kJP1;
};

// Builds a fresh bench for each case, fills guest memory, and runs the update at kMain once
// against the guest code. The expected values come from the guest code, so the function itself
// checks only that there were no mismatches.
void run(const Case& c) {
  game::testing::LockstepBench b;
  b.load(guest_code_stage_grquarnth_main_object_lockstep());
  b.register_unit("vantor/gr/grquarnth");
  b.register_port(0x801DA528, swing, rt::return_kind::r3);
  b.register_port(0x801DB3CC, step, rt::return_kind::r3);
  b.register_port(0x801C83D0, ended, rt::return_kind::r3);
  b.register_port(0x80380528, randf, rt::return_kind::f1);
  b.register_port(0x801C3FA4, joint_of, rt::return_kind::r3);
  b.register_port(0x8000B1CC, world_point, rt::return_kind::none);
  b.register_port(0x801C4368, level_query, rt::return_kind::none);
  // These calls get a body that does nothing and has no return value.
  for (const u32 a : {0x801C7FF8u, 0x801C78FCu, 0x801DAA08u, 0x801DC260u, 0x801DBB60u, 0x801DC408u, 0x801C8098u,
                      0x801C7980u, 0x801DAE70u, 0x80057638u, 0x80057424u, 0x80388220u, 0x800566F8u, 0x80055E24u,
                      0x80057BC0u, 0x801CA43Cu, 0x801C2FE0u, 0x800115F4u})
    b.register_port(a, nothing, rt::return_kind::none);
  rt::Cpu& cpu = b.cpu();
  // PowerPC code reaches its small constants and globals through r2 and r13, so both must be set
  // before the constants below can be found.
  cpu.regs.gpr[2] = kSda2;
  cpu.regs.gpr[13] = kSda;
  // Guest memory is big-endian, so the high word of a double goes to the lower address.
  const auto dbl = [&](u32 a, f64 v) {
    const u64 w = std::bit_cast<u64>(v);
    rt::write32(cpu, a, u32(w >> 32));
    rt::write32(cpu, a + 4, u32(w));
  };
  put(cpu, kSda2 - 0x4958, 0.25f);
  put(cpu, kSda2 - 0x4948, 1.5f);
  put(cpu, kSda2 - 0x4944, 29.5f);
  put(cpu, kSda2 - 0x4930, 6.0f);
  put(cpu, kSda2 - 0x492C, -100.0f);
  dbl(kSda2 - 0x4940, 1.0);
  dbl(kSda2 - 0x4938, 0.5);
  dbl(kSda2 - 0x4928, 3.3);
  dbl(kSda2 - 0x4920, 5.1);
  dbl(kSda2 - 0x4918, 4503601774854144.0);
  rt::write32(cpu, 0x804D6990, kParams);
  // These decimals have no exact binary form, so differences in rounding or in the order of
  // operations can show up in the results.
  const f32 p[] = {10.3f, 20.9f, 100.7f, 200.1f};
  for (u32 k = 0; k < 4; ++k) put(cpu, kParams + 4 * k, p[k]);
  rt::write32(cpu, kParams + 0x10, c.period);
  put(cpu, kParams + 0x58, 1.1f);
  put(cpu, kParams + 0x5C, 3.3f);
  for (u32 k = 0; k < 15; ++k) put(cpu, 0x803B7FF0 + 4 * k, 0.75f * f32(k) - 2.0f);
  rt::write32(cpu, kScratch + 0, c.swing_state);
  rt::write32(cpu, kScratch + 4, c.step_result);
  rt::write32(cpu, kScratch + 8, c.ended);
  put(cpu, kScratch + 12, 0.3f);
  rt::write32(cpu, kScratch + 16, c.j14);
  rt::write32(cpu, kScratch + 20, c.jp1);
  put(cpu, 0x8049F14C, 61.7f);
  for (u32 i = 0; i < 20; ++i)
    for (u32 o = 0; o < 36; o += 4) rt::write32(cpu, kTable + 36 * i + o, 0);
  for (const Element& e : c.elements) {
    const u32 a = kTable + 36 * e.index;
    rt::write8(cpu, a, e.state);
    put(cpu, a + 8, e.x);
    put(cpu, a + 12, e.y);
    put(cpu, a + 24, e.size);
  }
  rt::write32(cpu, kGObj + 44, kGround);
  rt::write16(cpu, kGround + 0xC4, c.cycle);
  rt::write16(cpu, kGround + 0xC6, c.rest);
  rt::write32(cpu, kGround + 0xEC, 0);
  rt::write32(cpu, kGround + 0xF0, kPartner);
  rt::write16(cpu, kGround + 0xF6, c.spin);
  rt::write16(cpu, kGround + 0xF8, c.decor);
  rt::write32(cpu, kGround + 0xFC, 0x80650000);
  rt::write32(cpu, kGround + 0x100, 0x80660000);
  rt::write32(cpu, 0x804D6994, 77);
  cpu.regs.gpr[3] = kGObj;
  const auto r = b.check(kMain);
  // A run that compared nothing would have no mismatches either, so at least one check is
  // required.
  EXPECT_GT(r.checks, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

// The floor list mixes elements in range with ones far to either side, very high or low, in
// another state, and with a NaN position, which fails every ordered comparison and so tests how
// the clamps are written.
TEST(StageGrquarnthMainObjectLockstep, UpdatesAsTheGuest) {
  const std::vector<Element> floor = {{2, 1, 25.3f, 30.1f, 2.2f},   {5, 1, -20.0f, 80.0f, 1.0f},
                                      {8, 1, 200.0f, 80.0f, 1.0f},  {9, 1, 5.3f, 80.7f, 1.3f},
                                      {11, 2, 30.0f, 500.0f, 2.0f}, {13, 1, 44.4f, -150.0f, 0.7f},
                                      {16, 1, kNaN, 10.0f, 1.0f}};
  // With period 2, spin counts 1 and 5 are labelled steps 1 and 3, which fits (1 + 1) / 2 and (5 +
  // 1) / 2, while 2 + 1 does not divide evenly. The zero period matters because PowerPC integer
  // division by zero does not trap, whereas on many hosts it does. 0xFFFE and 0xFFFFFFFF are -2
  // and -1 when read as signed.
  std::vector<Case> cases = {
      {"idle, bare floor", 0},
      {"idle, swing struck", 0, 1},
      {"idle, swing recovers", 0, 3},
      {"idle, floor from elements", 0, 0, 0, 0, 5, 3, 0, 2, floor},
      {"idle, decoration tried", 0, 0, 0, 0, 0xFFFF},
      {"idle, decoration at zero", 0, 0, 0, 0, 0},
      {"member lost", 0, 0, 1},
      {"preparing", 1},
      {"preparing ends", 1, 0, 0, 1},
      {"resting", 2, 0, 0, 0, 5, 3},
      {"rest ends", 2, 0, 0, 0, 5, 0},
      {"spin step 1", 3, 0, 0, 0, 5, 3, 1, 2, floor},
      {"spin step 3", 3, 0, 0, 0, 5, 3, 5, 2, floor},
      {"spin, no step", 3, 0, 0, 0, 5, 3, 2, 2},
      {"spin, past the members", 3, 0, 0, 0, 5, 3, 7, 2},
      {"spin, zero period", 3, 0, 0, 0, 5, 3, 1, 0},
      {"spin, negative count", 3, 0, 0, 0, 5, 3, 0xFFFE, 0xFFFFFFFF, floor},
      {"spin ends", 3, 0, 0, 1, 5, 3, 4, 2, {{2, 4, 25.3f, 30.1f, 2.2f}, {8, 4, 9.0f, 1.0f, 1.0f}}},
      {"other state", 7, 0, 1, 1},
      {"no joint 14 out of idle", 5, 0, 0, 0, 5, 3, 0, 2, {}, 0},
      {"no joint 14 in idle", 0, 0, 0, 0, 5, 3, 0, 2, {}, 0},
      {"no partner joint", 0, 0, 0, 0, 5, 3, 0, 2, {}, kJ14, 0},
  };
  // Each case goes through run() in both floating-point modes, and since the bench is rebuilt
  // every time, no case depends on an earlier one.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& c) { run(c); });
}

}  // namespace
}  // namespace korv::game::stage_grquarnth_main_object_lockstep_test
