// The stage-clear tally's mode mask, score components and final-score
// accessor in lockstep against guest code written from their steps: every
// mode value around 1 to 8, component A's rules bits, kinds and floor,
// component B's cap and sign, and component C's two kinds of bonus over
// all 256 ids with the marks and the sum.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs five guest routines through the lockstep bench: the mode mask, components A, B and C, and
// the final-score accessor. Their callees are replaced by small port handlers that take their
// answers from scratch tables in guest memory or from the argument registers, so a test steers a
// run by writing memory first and then starting the check. The bench and its map of checked runs
// belong to the fixture, and the runs of one test share them. Inputs therefore have to be written
// before each check that depends on them.
const korv::testing::GuestCode& guest_code_gm_clear_tally_components_lockstep();

namespace korv::game::gm_clear_tally_components_lockstep {
namespace {

constexpr u32 kMask = 0x8017F008, kComponentA = 0x8017F09C, kComponentB = 0x8017F14C, kComponentC = 0x8017F1B8;
constexpr u32 kFinalScore = 0x8017F294;
constexpr u32 kD = 0x80472D28, kController = 0x8046B6A0, kBlock = 0x80A00000;
constexpr u32 kMode = 0x80A01000, kTableValues = 0x80A02000, kModeBits = 0x80A03000, kHolds = 0x80A04000;
constexpr u32 kMarks = 0x80A05000;

// The mode is read from guest memory at call time, so a test can change it between checks without
// registering the port again.
void mode(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kMode); }
void controller(rt::Cpu& c) { c.regs.gpr[3] = kController; }
// Sign-extends the halfword as the answer: entry 2 holds 0x8002 and comes back as 0xFFFF8002.
// Masking the id to its low byte keeps the read inside the 256 entries.
void table_value(rt::Cpu& c) { c.regs.gpr[3] = u32(i32(i16(rt::read16(c, kTableValues + 2 * (c.regs.gpr[3] & 0xFF))))); }
void mode_bits(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kModeBits + 4 * (c.regs.gpr[3] & 0xFF)); }
void block(rt::Cpu& c) { c.regs.gpr[3] = kBlock; }
// Takes the id from r5, while flag_holds takes it from r4; both read the same table, so one
// written byte decides the answer for an id whichever of the two is asked.
void result_holds(rt::Cpu& c) { c.regs.gpr[3] = rt::read8(c, kHolds + (c.regs.gpr[5] & 0xFF)); }
void flag_holds(rt::Cpu& c) { c.regs.gpr[3] = rt::read8(c, kHolds + (c.regs.gpr[4] & 0xFF)); }
// Counts up instead of storing 1, so marking an id twice leaves different memory from marking it
// once.
void mark(rt::Cpu& c) { rt::write8(c, kMarks + (c.regs.gpr[3] & 0xFF), rt::read8(c, kMarks + (c.regs.gpr[3] & 0xFF)) + 1); }
// Folds r4 into the answer, so a different argument gives a different sum.
void sum(rt::Cpu& c) { c.regs.gpr[3] = 0x12340000 + c.regs.gpr[4]; }

struct ClearTallyComponentsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ClearTallyComponentsLockstep() {
    bench.load(guest_code_gm_clear_tally_components_lockstep());
    bench.register_unit("vantor/gm/gmregclear");
    namespace rk = rt::return_kind;
    bench.register_port(0x80171A88, mode, rk::r3);
    bench.register_port(0x8016AE38, controller, rk::r3);
    bench.register_port(0x8016F1F0, table_value, rk::r3);
    bench.register_port(0x8016F180, mode_bits, rk::r3);
    bench.register_port(0x8016B774, block, rk::r3);
    bench.register_port(0x801701C0, result_holds, rk::r3);
    bench.register_port(0x8016F160, flag_holds, rk::r3);
    // The one port here without a result: its effect is the count in memory.
    bench.register_port(0x8016F140, mark, rk::none);
    bench.register_port(0x8016FFD4, sum, rk::r3);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, u32 value) { rt::write32(cpu(), addr, value); }
};

TEST_F(ClearTallyComponentsLockstep, ModeMaskAndFinalScore) {
  // 0x101 has 1 in its low byte and the last two values are negative as signed words, so narrowing
  // the mode or changing its signedness would show.
  for (const u32 m : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 0x101u, 0xFFFFFFFFu, 0x80000000u}) {
    set(kMode, m);
    testing::expect_clean_check(bench, checked, "mode mask", kMask, {});
  }
  for (const u32 v : {0u, 999999999u, 0xFFFFFFFFu}) {
    set(kD + 0x104, v);
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "final score", kFinalScore, {}), v);
  }
}

TEST_F(ClearTallyComponentsLockstep, ComponentsAAndB) {
  struct Case {
    const char* what;
    u8 rules0, rules4, kind3, kind1, from_zero;
    u32 count, block_value;
    u16 mult_a, mult_b;
  } cases[] = {
      {"both on", 0x00, 0x03, 0, 0, 0, 12, 34, 100, 100},
      {"rules bits off", 0x00, 0x00, 0, 0, 0, 12, 34, 100, 100},
      {"rules bit 7", 0x01, 0xFF, 0, 0, 0, 12, 34, 100, 100},
      {"kind 3", 0x00, 0x03, 1, 0, 0, 12, 34, 500, 100},
      {"kind 1", 0x00, 0x03, 0, 1, 0, 12, 34, 200, 100},
      {"kind 1 from zero", 0x00, 0x03, 0, 1, 1, 12, 34, 200, 100},
      {"negative count and value", 0x00, 0x03, 0, 0, 0, 0xFFFFFFF4, 0xFFFFFF00, 100, 100},
      {"capped value, negative multipliers", 0x00, 0x03, 0, 0, 0, 0x7FFFFFFF, 10000, 0x8000, 0xFF00},
      {"a product that wraps positive", 0x00, 0x03, 0, 0, 0, 0x80000001, 0x7FFFFFFF, 0xFFFF, 0x7FFF},
  };
  // The bench is shared by all rows, so each row rewrites every input and nothing carries over
  // from the row before.
  for (const Case& c : cases) {
    rt::write8(cpu(), kController + 0x24C8, c.rules0);
    rt::write8(cpu(), kController + 0x24CC, c.rules4);
    rt::write8(cpu(), kD + 0x118, c.kind3);
    rt::write8(cpu(), kD + 0x11A, c.kind1);
    rt::write8(cpu(), kD + 0x11B, c.from_zero);
    set(kController + 0x28, c.count);
    set(kBlock + 0x98, c.block_value);
    // As signed halfwords 0x8000 is -32768 and 0xFFFF is -1; 0x80000001 times -1 gives 0x7FFFFFFF
    // in 32 bits, the wrap to a positive product.
    rt::write16(cpu(), kD + 0x108, c.mult_a);
    rt::write16(cpu(), kD + 0x10A, c.mult_b);
    testing::expect_clean_check(bench, checked, c.what, kComponentA, {});
    // B gets the block's address as its argument, while A is started without any.
    testing::expect_clean_check(bench, checked, c.what, kComponentB, {kBlock});
  }
}

TEST_F(ClearTallyComponentsLockstep, ComponentCOverAllIds) {
  for (u32 i = 0; i < 256; ++i) {
    // The three tables repeat with periods 3, 5 and 7, so every combination of residues turns up
    // within 105 ids, well inside the 256. Id 0, for example, gets 215, 0x100 and a held flag.
    const u16 value = i % 3 == 0 ? 215 : i % 3 == 1 ? 214 : 0x8000 + i;  // above 214, 214, negative
    rt::write16(cpu(), kTableValues + 2 * i, value);
    set(kModeBits + 4 * i, i % 5 == 0 ? 0x100 : i % 5 == 1 ? 0x08 : 0x1FF);
    rt::write8(cpu(), kHolds + i, i % 7 < 3 ? 1 : 0);
  }
  for (const u32 m : {2u, 6u, 0u}) {
    set(kMode, m);
    testing::expect_clean_check(bench, checked, "component C", kComponentC, {});
  }
}

}  // namespace
}  // namespace korv::game::gm_clear_tally_components_lockstep
