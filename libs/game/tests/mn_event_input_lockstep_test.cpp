// The event match select's input proc in lockstep against guest code
// written from its steps, in both floating-point modes: lock, back, delay,
// the list built after it, confirm, both pages at and inside their limits,
// the cursor moves and scrolls at rows 0 and 8, the cursor's y from row
// spacings that round, and every redraw at its own call sites.
#include <gtest/gtest.h>

#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_event_input_lockstep();

namespace korv::game::mn_event_input_lockstep_test {
namespace {

constexpr u32 kInput = 0x8024D864;
constexpr u32 kAnswers = 0x80A00000;  // +0 the menu input, +4 the scroll limit, +8 the port
constexpr u32 kList = 0x80580000, kData = 0x80580100, kRoot = 0x80590000;

namespace rk = rt::return_kind;
void nothing(rt::Cpu&) {}
void menu_input(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void limit(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void port(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); }
// Leaves behind what the proc looks for next: the list global, set to the same list the other
// cases start with.
void build(rt::Cpu& c) { rt::write32(c, 0x804D6C60, kList); }
// Writes the joint through r4, 0x100 bytes per index, so index 11 is the cursor at kRoot + 0xB00.
void find(rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] + 0x100 * c.regs.gpr[5]); }
// Position 0x81 gives event 0xC1. The mask keeps the answer to the low byte of the argument.
void event_at(rt::Cpu& c) { c.regs.gpr[3] = 0x40 + (c.regs.gpr[3] & 0xFF); }
// Odd events get a fighter byte with the sign bit set and even ones a small byte, so moving
// through the list reaches both.
void fighter_of(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] & 1 ? 0x85 : 0x21; }
// Undoes event_at, then adds 0x700 above the byte: event 0x41 gives 0x701, of which 1 is the
// position.
void position_of(rt::Cpu& c) { c.regs.gpr[3] = 0x700 + ((c.regs.gpr[3] - 0x40) & 0xFF); }
// Both answers are nonzero as words and differ in the low byte alone, so a test of the whole
// register would take the wrong branch for 0x100.
void timed(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] & 2 ? 0x101 : 0x100; }

struct InputLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  InputLockstep() {
    bench.load(guest_code_mn_event_input_lockstep());
    bench.register_unit("vantor/mn/mnevent");
    bench.register_port(0x80229624, menu_input, rk::r3);
    bench.register_port(0x8024CE74, limit, rk::r3);
    bench.register_port(0x802295AC, port, rk::r3_byte);
    bench.register_port(0x8024E524, build, rk::none);
    bench.register_port(0x80011E24, find, rk::none);
    bench.register_port(0x801BEBA8, event_at, rk::r3_byte);
    bench.register_port(0x801BEBF8, fighter_of, rk::r3_byte);
    bench.register_port(0x801BEBC0, position_of, rk::r3_byte);
    bench.register_port(0x801BEB8C, timed, rk::r3);
    for (const u32 a : {0x80024030u, 0x80229894u, 0x801BEB74u, 0x801677E8u, 0x80229860u, 0x8024D15Cu, 0x8024D0CCu,
                        0x8024D7E0u, 0x8024D5B0u, 0x8036F8BCu, 0x80370928u, 0x8024D014u, 0x80388220u, 0x803732E8u})
      bench.register_port(a, nothing, rk::none);
    rt::write64(cpu(), 0x804DF9E0 - 512, 0x4330000000000000ull);
    rt::write32(cpu(), kList + 0x28, kRoot);
    rt::write32(cpu(), kList + 0x2C, kData);
    // Top bit set, so a signed load of the start byte would differ from an unsigned one.
    rt::write8(cpu(), 0x804D6C65, 0xC7);
    // Row spacing 4.342... from rows at 2.318... and 6.660...
    rt::write32(cpu(), kRoot + 0xA00 + 0x3C, 0x40145C18);
    // These are joints 10 and 12. Their difference in y is the row spacing, and the cursor itself
    // is joint 11.
    rt::write32(cpu(), kRoot + 0xC00 + 0x3C, 0x40D52415);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(InputLockstep, EveryBranch) {
  struct Case {
    const char* what;
    u16 lock;
    u8 delay;
    bool built;
    u32 bits;
    u8 row;
    i32 top, limit;
    // Goes to +0x14 of the cursor joint and decides whether the move marks it dirty.
    u32 cursor_flags;
  } cases[] = {
      {"locked", 3, 0, true, 0x10, 0, 0, 6, 0},
      {"back during the delay", 0, 20, false, 0x30, 0, 0, 6, 0},
      {"the delay", 0, 20, false, 0x10, 0, 0, 6, 0},
      {"the list built after the delay", 0, 0, false, 0, 0, 0, 6, 0},
      {"confirm with a port byte above 0x7F", 0, 0, true, 0x13, 3, 0x7E, 6, 0},
      {"next page to the limit", 0, 0, true, 0x400, 2, 3, 6, 0},
      {"next page by nine", 0, 0, true, 0x400, 0, 12, 30, 0},
      {"next page at the limit", 0, 0, true, 0x400, 2, 6, 6, 0},
      {"previous page to 0", 0, 0, true, 0x800, 1, 4, 6, 0},
      {"previous page by nine", 0, 0, true, 0x800, 1, 12, 30, 0},
      {"previous page at the top", 0, 0, true, 0x800, 1, 0, 6, 0},
      {"up moves the cursor", 0, 0, true, 0x03, 7, 5, 6, 0},
      {"up at row 0 scrolls", 0, 0, true, 0x01, 0, 5, 6, 0},
      {"up at the top", 0, 0, true, 0x01, 0, 0, 6, 0},
      {"down moves the cursor, no dirty step when frozen", 0, 0, true, 0x02, 2, 5, 6, 0x02000000},
      {"down moves the cursor, already dirty", 0, 0, true, 0x02, 6, 5, 6, 0x40},
      {"down moves the cursor, a caller's matrix", 0, 0, true, 0x02, 0, 5, 6, 0x00800040},
      {"down at row 8 scrolls", 0, 0, true, 0x02, 8, 5, 6, 0},
      {"down at row 8 and the limit", 0, 0, true, 0x02, 8, 6, 6, 0},
      {"a row past 8 scrolls too", 0, 0, true, 0x02, 0x80, 5, 6, 0},
  };
  // The cases share one bench and run in two modes, and the proc changes lock, delay, row, top and
  // list. The body therefore writes all of them again each time.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::write32(cpu(), kAnswers, c.bits);
    rt::write32(cpu(), kAnswers + 4, u32(c.limit));
    // The low byte is 0xFE, a port with its sign bit set under a stray higher bit.
    rt::write32(cpu(), kAnswers + 8, 0x1FE);
    rt::write16(cpu(), 0x804D6BC8, c.lock);
    // Nonzero filler behind the lock, so that clearing these fields on a locked frame is visible.
    rt::write16(cpu(), 0x804D6BCA, 0x7777);
    rt::write32(cpu(), 0x804D6BCC, 0x77777777);
    rt::write8(cpu(), 0x804D6C64, c.delay);
    rt::write32(cpu(), 0x804D6C60, c.built ? kList : 0);
    rt::write8(cpu(), kData, c.row);
    rt::write32(cpu(), kData + 4, u32(c.top));
    rt::write32(cpu(), kRoot + 0xB00 + 0x14, c.cursor_flags);
    // Puts the cursor back at y 0, so a value from an earlier case cannot pass for a new store.
    rt::write32(cpu(), kRoot + 0xB00 + 0x3C, 0);
    // Values of their own for r27 to r31, from 0x1B1B1B1B to 0x1B1B1F1F, show a mixed-up save or
    // restore.
    for (u32 r = 27; r < 32; ++r) cpu().regs.gpr[r] = 0x1B1B0000 + 0x101 * r;
    // Both halves of the paired register are set, since f31 is nonvolatile and has to come back
    // unchanged.
    cpu().regs.fpr[31] = {-31.5, -31.5};
    testing::expect_clean_check(bench, checked, c.what, kInput, {0x80920000});
  });
}

}  // namespace
}  // namespace korv::game::mn_event_input_lockstep_test
