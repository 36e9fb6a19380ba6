// The event match select's input proc in lockstep against guest code written
// from its steps, in both floating-point modes: every branch that plays the
// move sound, refreshes the rows and the details or places the cursor does
// so from a call site of its own, and the cursor's height is the row times
// the row spacing rounded to single.
#include <gtest/gtest.h>

#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_event_sites_lockstep();

namespace korv::game::mn_event_sites_lockstep_test {
namespace {

constexpr u32 kInput = 0x8024D864;
constexpr u32 kAnswers = 0x80A00000;  // +0 the menu input, +4 the timed flag, +8 the scroll limit
constexpr u32 kList = 0x80580000, kData = 0x80580100, kTree = 0x80590000;
constexpr u32 kMenu = 0x804A04F0, kLock = 0x804D6BC8, kListWord = 0x804D6C60, kDelay = 0x804D6C64;

namespace rk = rt::return_kind;
void nothing(rt::Cpu&) {}
void menu_input(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void timed(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void limit(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); }
// The joint goes out through the pointer in r4, not in r3. Index 10 in kTree gives 0x80590A00,
// which is why the fixture plants joint fields at 0x100 times the index.
void find(rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] + 0x100 * c.regs.gpr[5]); }
void event_at(rt::Cpu& c) { c.regs.gpr[3] += 0x300; }
// Stays within 0x200 to 0x2FF, for example 0x20A for 0x205, so it cannot be mistaken for the fixed
// 0x1F2 and 0x1F3 below.
void position_of(rt::Cpu& c) { c.regs.gpr[3] = 0x200 + ((c.regs.gpr[3] + 5) & 0xFF); }
void fighter_of(rt::Cpu& c) { c.regs.gpr[3] = 0x1F2; }
void port_of(rt::Cpu& c) { c.regs.gpr[3] = 0x1F3; }
// Fills the list word, so the case that starts with a null list has one to go on with.
void build(rt::Cpu& c) { rt::write32(c, kListWord, kList); }

struct SitesLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SitesLockstep() {
    bench.load(guest_code_mn_event_sites_lockstep());
    bench.register_unit("vantor/mn/mnevent");
    bench.register_port(0x80229624, menu_input, rk::r3);
    bench.register_port(0x8024CE74, limit, rk::r3);
    bench.register_port(0x80011E24, find, rk::none);
    bench.register_port(0x801BEBA8, event_at, rk::r3);
    bench.register_port(0x801BEBC0, position_of, rk::r3);
    bench.register_port(0x801BEBF8, fighter_of, rk::r3);
    bench.register_port(0x801BEB8C, timed, rk::r3);
    bench.register_port(0x802295AC, port_of, rk::r3);
    bench.register_port(0x8024E524, build, rk::none);
    for (const u32 a : {0x80024030u, 0x80229894u, 0x801BEB74u, 0x801677E8u, 0x80229860u, 0x8024D15Cu, 0x8024D0CCu,
                        0x8024D7E0u, 0x8024D5B0u, 0x8024D014u, 0x8036F8BCu, 0x80370928u, 0x803732E8u, 0x80388220u})
      bench.register_port(a, nothing, rk::none);
    // As a double these bits are 2^52, the constant usually subtracted when an unsigned integer is
    // converted through memory.
    rt::write64(cpu(), 0x804DF9E0 - 512, 0x4330000000000000ull);
    rt::write32(cpu(), kList + 0x28, kTree);
    rt::write32(cpu(), kList + 0x2C, kData);
    // Row spacing from values that round when multiplied.
    rt::write32(cpu(), kTree + 0x100 * 10 + 0x3C, 0x3DCCCCCD);  // 0.1
    rt::write32(cpu(), kTree + 0x100 * 12 + 0x3C, 0x3FD9999A);  // 1.7
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(SitesLockstep, EveryBranchFromItsOwnSites) {
  // Several cases set more than one button bit, so the order in which the proc tests them matters.
  // The paging cases lie on both sides of a step of nine: from 3 it would reach 12, past the limit
  // of 6, while from 10 it reaches 19, below 42. A timed word of 0x100 has a zero low byte, which
  // tells a byte test from a word test.
  struct Case {
    const char* what;
    u16 lock;
    u8 delay;
    u32 list;
    u32 bits;
    u8 row;
    u32 top, limit, timed, cursor_flags;
  } cases[] = {
      {"the lock counts down", 3, 0, kList, 0x10, 0, 0, 6, 1, 0},
      {"back during the delay", 0, 4, kList, 0x20 | 0x10, 0, 0, 6, 1, 0},
      {"the delay counts down", 0, 4, kList, 0x10, 0, 0, 6, 1, 0},
      {"the list is built first", 0, 0, 0, 0x1, 3, 2, 6, 1, 0},
      {"confirm", 0, 0, kList, 0x10 | 0x400 | 0x3, 0x15, 0x1F0, 6, 1, 0},
      {"next page to the limit", 0, 0, kList, 0x400, 4, 3, 6, 0x100, 0},
      {"next page by nine", 0, 0, kList, 0x400 | 0x800, 2, 10, 42, 1, 0},
      {"next page at the limit", 0, 0, kList, 0x400, 4, 6, 6, 1, 0},
      {"previous page to 0", 0, 0, kList, 0x800, 3, 4, 6, 1, 0},
      {"previous page by nine", 0, 0, kList, 0x800 | 0x2, 3, 20, 42, 1, 0},
      {"previous page at 0", 0, 0, kList, 0x800, 3, 0, 6, 1, 0},
      {"up moves the cursor", 0, 0, kList, 0x1 | 0x2, 7, 2, 6, 1, 0},
      {"up moves the cursor, frozen joint", 0, 0, kList, 0x1, 5, 2, 6, 1, 0x02000000},
      {"up moves the cursor, already dirty", 0, 0, kList, 0x1, 5, 2, 6, 1, 0x40},
      {"up scrolls", 0, 0, kList, 0x1, 0, 2, 6, 1, 0},
      {"up at the top", 0, 0, kList, 0x1, 0, 0, 6, 1, 0},
      {"down scrolls", 0, 0, kList, 0x2, 8, 5, 6, 1, 0},
      {"down at the limit", 0, 0, kList, 0x2, 8, 6, 6, 1, 0},
      {"down on a row past 8 scrolls", 0, 0, kList, 0x2, 0xC8, 1, 6, 1, 0},
      {"down moves the cursor", 0, 0, kList, 0x2, 3, 0, 6, 1, 0x00800040},
      {"nothing pressed", 0, 0, kList, 0x0C, 3, 0, 6, 1, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::write16(cpu(), kLock, c.lock);
    // Non-zero filler beside the lock, so that clearing these fields makes a visible change.
    rt::write16(cpu(), kLock + 2, 0xBEEF);
    rt::write32(cpu(), kLock + 4, 0xDEADBEEF);
    rt::write8(cpu(), kDelay, c.delay);
    rt::write32(cpu(), kListWord, c.list);
    rt::write32(cpu(), kAnswers, c.bits);
    rt::write32(cpu(), kAnswers + 4, c.timed);
    rt::write32(cpu(), kAnswers + 8, c.limit);
    rt::write8(cpu(), kData, c.row);
    rt::write32(cpu(), kData + 4, c.top);
    rt::write32(cpu(), kTree + 0x100 * 11 + 0x14, c.cursor_flags);
    rt::write8(cpu(), kMenu + 0x11, 0x77);
    // r26 to r31 and f30 and f31 belong to the caller, so each gets a value of its own and a wrong
    // save or restore can be seen.
    for (u32 r = 26; r < 32; ++r) cpu().regs.gpr[r] = 0x1A1A0000 + 0x101 * r;
    cpu().regs.fpr[30] = {0.3, 0.3};
    cpu().regs.fpr[31] = {-0.7, -0.7};
    testing::expect_clean_check(bench, checked, c.what, kInput, {0x80570000});
  });
}

}  // namespace
}  // namespace korv::game::mn_event_sites_lockstep_test
