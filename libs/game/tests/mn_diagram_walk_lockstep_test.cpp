// The records grid's walk over the visible cells in lockstep against guest
// code written from its steps: both modes, views that run into the
// sentinels, empty modes and the totals' caps, with the call sites of every
// count, stepping, sum and cell.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_diagram_walk_lockstep();

namespace korv::game::mn_diagram_walk_lockstep_test {
namespace {

constexpr u32 kWalk = 0x8024227C;
constexpr u32 kFlags = 0x80A00000;  // +id: fighter unlocked, +0x100 + slot: name saved
constexpr u32 kFighters = 0x80500000, kNames = 0x80510000, kGObj = 0x80580000;
constexpr u32 kFighterOrder = 0x804A0750, kNameOrder = 0x804A076C;

namespace rk = rt::return_kind;
// Ids from 25 on answer 0 without reading a flag, which covers the sentinel that stands for no
// fighter.
void unlocked(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 25 ? rt::read8(c, kFlags + c.regs.gpr[3]) : 0; }
void name_text(rt::Cpu& c) {
  const u32 n = c.regs.gpr[3];
  c.regs.gpr[3] = n < 120 && rt::read8(c, kFlags + 0x100 + n) ? kNames + 0x1A4 * n + 0x198 : 0;
}
// Counts the same flags that name_text reads, so the count and the saved names cannot disagree.
void name_count(rt::Cpu& c) {
  u32 n = 0;
  for (u32 i = 0; i < 120; ++i) n += rt::read8(c, kFlags + 0x100 + i) != 0;
  c.regs.gpr[3] = n;
}
void fighter_data(rt::Cpu& c) { c.regs.gpr[3] = kFighters + 0xAC * c.regs.gpr[3]; }
void name_data(rt::Cpu& c) { c.regs.gpr[3] = kNames + 0x1A4 * c.regs.gpr[3]; }
void nothing(rt::Cpu&) {}

struct WalkLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  WalkLockstep() {
    bench.load(guest_code_mn_diagram_walk_lockstep());
    bench.register_unit("vantor/mn/mndiagram");
    bench.register_port(0x8022E950, unlocked, rk::r3);
    bench.register_port(0x8023754C, name_text, rk::r3);
    bench.register_port(0x80237594, name_count, rk::r3);
    bench.register_port(0x8015CC64, fighter_data, rk::r3);
    bench.register_port(0x8015CC9C, name_data, rk::r3);
    bench.register_port(0x80241E78, nothing, rk::none);
    // 7 shares no factor with 25, nor 37 with 120, so both orders hold each id once. The first
    // names are 11, 48 and 85, the ones the case with three names saves.
    for (u32 i = 0; i < 25; ++i) rt::write8(cpu(), kFighterOrder + i, u8((i * 7 + 3) % 25));
    for (u32 i = 0; i < 120; ++i) rt::write8(cpu(), kNameOrder + i, u8((i * 37 + 11) % 120));
    // Rows and columns run up to and including the sentinel, so a cell computed from it reads
    // known values. Fighter 2 against 3 gets (58 + 39) % 300 = 97.
    for (u32 x = 0; x <= 25; ++x)
      for (u32 k = 0; k <= 25; ++k) rt::write16(cpu(), kFighters + 0xAC * x + 2 * k, u16((x * 29 + k * 13) % 300));
    for (u32 x = 0; x <= 120; ++x)
      for (u32 k = 0; k <= 120; ++k) rt::write16(cpu(), kNames + 0x1A4 * x + 2 * k, u16((x * 31 + k * 7) % 500));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Clears both flag ranges before setting the new entries, otherwise those of the case before
  // would still be counted.
  void set_entries(const std::vector<u32>& fighters, const std::vector<u32>& names) {
    for (u32 i = 0; i < 0x200; ++i) rt::write8(cpu(), kFlags + i, 0);
    for (const u32 id : fighters) rt::write8(cpu(), kFlags + id, 1);
    for (const u32 n : names) rt::write8(cpu(), kFlags + 0x100 + n, 1);
  }
  // Different values in r14 to r31 reveal a register that is saved or restored in another's place.
  void saved_registers() {
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x0E0E0000 + 0x101 * r;
  }
};

TEST_F(WalkLockstep, BothModesAndTheirEdges) {
  std::vector<u32> all_fighters, many_names;
  for (u32 i = 0; i < 25; ++i) all_fighters.push_back(i);
  // Slots 0, 7, 14 and so on up to 119 make 18 names, including the first and last slot.
  for (u32 i = 0; i < 120; i += 7) many_names.push_back(i);
  struct Case {
    const char* what;
    std::vector<u32> fighters, names;
    // The mode arguments 0x100 and 0x201 differ from plain 0 and 1 above the low byte: the first
    // is still fighter mode, the second still name mode.
    u32 rs, cs, names_mode;
  } cases[] = {
      {"twelve fighters from the start", {3, 0, 24, 12, 5, 1, 9, 19, 23, 6, 16, 20}, {}, 0, 0, 0},
      {"fighters near the end", {3, 0, 24, 12, 5, 1, 9, 19, 23, 6, 16, 20}, {}, 20, 21, 0x100},
      {"every fighter", all_fighters, {}, 4, 9, 0},
      {"no fighter", {}, {}, 0, 0, 0},
      {"three names", {}, {11, 48, 85}, 0, 0, 1},
      {"many names from a later view", {}, many_names, 3, 5, 0x201},
      {"names near the end", {}, many_names, 110, 116, 1},
      {"no names", {}, {}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    set_entries(c.fighters, c.names);
    // Filled again before each check, so that a case does not depend on what the last one left in
    // the registers.
    saved_registers();
    testing::expect_clean_check(bench, checked, c.what, kWalk, {kGObj, c.rs, c.cs, c.names_mode});
  }
  // Totals past 999999 in both modes.
  for (u32 x = 0; x <= 25; ++x)
    for (u32 k = 0; k <= 25; ++k) rt::write16(cpu(), kFighters + 0xAC * x + 2 * k, 0xFFFF);
  for (u32 x = 0; x <= 120; ++x)
    for (u32 k = 0; k <= 120; ++k) rt::write16(cpu(), kNames + 0x1A4 * x + 2 * k, 0xFFFF);
  std::vector<u32> sixteen;
  // Sixteen is the smallest number of names that passes the cap: 16 times 65535 is 1048560, while
  // 15 times gives 983025.
  for (u32 i = 0; i < 16; ++i) sixteen.push_back(i * 7);
  // One set of flags serves both checks, since the mode argument decides which half is used.
  set_entries(all_fighters, sixteen);
  saved_registers();
  testing::expect_clean_check(bench, checked, "fighters capped", kWalk, {kGObj, 0, 0, 0});
  saved_registers();
  testing::expect_clean_check(bench, checked, "names capped", kWalk, {kGObj, 0, 0, 1});
}

}  // namespace
}  // namespace korv::game::mn_diagram_walk_lockstep_test
