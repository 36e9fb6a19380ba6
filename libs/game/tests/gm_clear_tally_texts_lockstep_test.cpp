// The stage-clear tally's bonus list rows and component counters in
// lockstep against guest code written from their steps, in both
// floating-point modes: the call sites of the fresh mode masks and result
// blocks, of the four value-line writes and of the five formats, the rows
// up to a repeated id, the split form's division by a zero or -1
// multiplier, and the placement singles of the label and value texts.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_clear_tally_texts_lockstep();

namespace korv::game::gm_clear_tally_texts_lockstep {
namespace {

constexpr u32 kRows = 0x8017F47C, kCounters = 0x8017F608;
constexpr u32 kD = 0x80472D28, kController = 0x8046B6A0;
// Answers: the next text's address (counted up by each text made), the
// line index, the total, the position vector, then a table of the first
// earned id from each start id and one of the points of each id.
constexpr u32 kNextText = 0x80A00000, kLine = 0x80A00004, kTotal = 0x80A00008, kVector = 0x80A0000C;
constexpr u32 kEarnedFrom = 0x80A00100, kPoints = 0x80A00600;

void mask(rt::Cpu& c) { c.regs.gpr[3] = 0xABCD0108; }
void block(rt::Cpu& c) { c.regs.gpr[3] = 0x8046B8EC; }
void earned_from(rt::Cpu& c) {
  const u32 s = c.regs.gpr[4];
  c.regs.gpr[3] = s < 300 ? rt::read32(c, kEarnedFrom + 4 * s) : 0xFFFFFFFF;
}
void points(rt::Cpu& c) {
  const u32 id = c.regs.gpr[4];
  c.regs.gpr[3] = id < 300 ? rt::read32(c, kPoints + 4 * id) : 0;
}
void total(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kTotal); }
void new_text(rt::Cpu& c) {
  const u32 t = rt::read32(c, kNextText);
  rt::write32(c, kNextText, t + 0x100);
  c.regs.gpr[3] = t;
}
void controller(rt::Cpu& c) { c.regs.gpr[3] = kController; }
void line(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kLine); }
void position(rt::Cpu& c) {
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, kVector + 4 * i));
}
void nothing(rt::Cpu&) {}

struct ClearTallyTextsLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ClearTallyTextsLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_clear_tally_texts_lockstep());
    bench.register_unit("vantor/gm/gmregclear");
    namespace rk = rt::return_kind;
    bench.register_port(0x8017F008, mask, rk::r3);
    bench.register_port(0x8016B774, block, rk::r3);
    bench.register_port(0x8016F39C, nothing, rk::none);
    bench.register_port(0x8016F548, earned_from, rk::r3);
    bench.register_port(0x8016FAD4, points, rk::r3);
    bench.register_port(0x8016FFD4, total, rk::r3);
    bench.register_port(0x803A70A0, nothing, rk::none);
    bench.register_port(0x803A5ACC, new_text, rk::r3);
    bench.register_port(0x803A6368, nothing, rk::none);
    bench.register_port(0x803A5CC4, nothing, rk::none);
    bench.register_port(0x803A6754, new_text, rk::r3);
    bench.register_port(0x8016AE38, controller, rk::r3);
    bench.register_port(0x803A6B98, line, rk::r3);
    bench.register_port(0x803A7548, nothing, rk::none);
    bench.register_port(0x8000B1CC, position, rk::none);
    set(kNextText, 0x80A10000);
    for (u32 i = 0; i < 3; ++i) set(0x803B7C18 + 4 * i, 0x3F800000 + i);
  }
  ~ClearTallyTextsLockstep() override { ppc::set_fp_mode(0); }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, u32 value) { rt::write32(cpu(), addr, value); }
};

TEST_P(ClearTallyTextsLockstep, ListRows) {
  const u32 t = kD + 0x84;
  set(t, 0x80A20000);
  // Earned ids 3, 9 and 200: from each start id the first of them, the
  // highest (200) above it, and past 256 none.
  for (u32 s = 0; s < 300; ++s) set(kEarnedFrom + 4 * s, s <= 3 ? 3 : s <= 9 ? 9 : s <= 256 ? 200 : 0xFFFFFFFF);
  set(kPoints + 4 * 3, 40);
  set(kPoints + 4 * 9, 0xFFFFFFFB);
  set(kPoints + 4 * 200, 0x80000000);
  struct Case {
    const char* what;
    u32 start, total, row1;
  } cases[] = {
      {"from the start", 0x10000, 1234, 0},
      {"a row that shows its value already", 2, 0xFFFFFFF9, 0xFFFFFFFB},
      {"above the highest id", 201, 0, 0},
      {"past 256", 257, 5, 0},
  };
  for (const Case& c : cases) {
    for (u32 i = 0; i < 7; ++i) set(t + 0x20 + 4 * i, 0);
    set(t + 0x20 + 4, c.row1);
    set(kTotal, c.total);
    testing::expect_clean_check(bench, checked, c.what, kRows, {t, c.start});
  }
}

TEST_P(ClearTallyTextsLockstep, ComponentCounters) {
  set(kD + 0x10, 0x80A30000);
  struct Case {
    const char* what;
    u32 labels;  // 0: none made yet
    u8 kind3, kind1, from_zero, rules;
    u32 a, shown_a, frames_a, b, shown_b, frames_b;
    u16 mult_a, mult_b;
    f32 x, y, z;
  } cases[] = {
      {"first change of both", 0, 0, 0, 0, 0, 1500, 0xFFFFFFFF, 0, 20, 0xFFFFFFFF, 0, 300, 100, 1.5f, -2.25f, 3.0f},
      {"both shown in full", 1, 0, 0, 0, 0, 1500, 5, 59, 20, 0xFFFFFFFF, 70, 300, 100, 0.1f, 0.2f, 0.3f},
      {"kind 3 in the short form", 1, 1, 0, 0, 0, 10, 0xFFFFFFFF, 0, 20, 20, 0, 500, 100, 0.0f, -0.0f, 1e-40f},
      {"kind 1 from zero, rules bit", 0, 0, 1, 1, 0x01, 10, 0, 0, 5, 0, 0, 200, 100, 7.0f, 8.0f, 9.0f},
      {"kind 1 from zero, long form", 1, 0, 1, 1, 0x00, 0xFFFFFFF0, 0, 3, 5, 0, 0, 0, 100, 7.0f, 8.0f, 9.0f},
      {"a multiplier of -1", 1, 0, 0, 0, 0, 0x80000000, 0, 0, 0x80000001, 0, 0, 0xFFFF, 0, -1e30f, 1e30f, 2.0f},
      {"nothing changed", 1, 0, 0, 0, 0, 7, 7, 0, 8, 8, 0, 1, 1, 123.4f, -56.7f, 8.0f},
  };
  for (const Case& c : cases) {
    for (const u32 slot : {0x6Cu, 0x70u, 0x74u, 0x78u}) set(kD + slot, c.labels != 0 ? 0x80A40000 + slot * 0x10 : 0);
    rt::write8(cpu(), kD + 0x118, c.kind3);
    rt::write8(cpu(), kD + 0x11A, c.kind1);
    rt::write8(cpu(), kD + 0x11B, c.from_zero);
    rt::write8(cpu(), kController + 0x24C8, c.rules);
    set(kD + 0xD0, c.a);
    set(kD + 0xD4, c.shown_a);
    set(kD + 0xD8, c.frames_a);
    set(kD + 0xDC, c.b);
    set(kD + 0xE0, c.shown_b);
    set(kD + 0xE4, c.frames_b);
    rt::write16(cpu(), kD + 0x108, c.mult_a);
    rt::write16(cpu(), kD + 0x10A, c.mult_b);
    set(kVector, std::bit_cast<u32>(c.x));
    set(kVector + 4, std::bit_cast<u32>(c.y));
    set(kVector + 8, std::bit_cast<u32>(c.z));
    set(kLine, c.frames_a + 2);
    testing::expect_clean_check(bench, checked, c.what, kCounters, {kD});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, ClearTallyTextsLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::gm_clear_tally_texts_lockstep
