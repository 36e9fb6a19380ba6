// The classic pool draw in lockstep against guest code written from its
// steps: empty pools and slots, each rejection, the battlefield clash kept as
// the fallback, order bytes and kinds above 0x7F.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_classic_pool_draw_lockstep();

namespace korv::game::gm_classic_pool_draw_lockstep_test {
namespace {

constexpr u32 kDraw = 0x801B2BA4;
constexpr u32 kSelection = 0x80630000;
constexpr u32 kStages = 0x803DDEC8;
// Pool 2 and its order array; the draw gets both as arguments.
constexpr u32 kPool = 0x803DE080, kOrder = 0x804908D4;
// The two entries here sit 8 bytes apart although an entry takes 6; stages hold them by address,
// so the spacing is free.
constexpr u32 kOld = 0x80660000;  // entries other stages hold

namespace rk = rt::return_kind;
void selection(rt::Cpu& c) { c.regs.gpr[3] = kSelection; }
// Bit 0x4000 of a battlefield marks it closed for this test, so 0x4010 and 0x4011 are turned down
// and 0x10 is not.
void open(rt::Cpu& c) { c.regs.gpr[3] = (c.regs.gpr[3] & 0x4000) ? 0 : 1; }
// Kinds 7 and 0x87 are locked. The answer for the others is 0x100, nonzero as a word but zero in
// its low byte, so code that cuts it to a byte would take them for locked.
void unlocked(rt::Cpu& c) { c.regs.gpr[3] = (c.regs.gpr[3] & 0x7F) == 7 ? 0 : 0x100; }
// Different battlefields can map to the same value: 0x250 gives 0x50, as does the 0x150 held at
// kOld, and that is what makes a clash.
void battlefield(rt::Cpu& c) { c.regs.gpr[3] &= 0xFF; }

struct ClassicPoolDrawLockstep : ::testing::Test {
  testing::LockstepBench bench;
  // Kept in the fixture so that the checks of all cases are handed the same map.
  std::map<u32, u64> checked;
  ClassicPoolDrawLockstep() {
    bench.load(guest_code_gm_classic_pool_draw_lockstep());
    bench.register_unit("vantor/gm/gmclassic");
    bench.register_port(0x8015CDC8, selection, rk::r3);
    bench.register_port(0x80164430, open, rk::r3);
    bench.register_port(0x80164840, unlocked, rk::r3);
    bench.register_port(0x8022519C, battlefield, rk::r3);
    // Entries held by other stages: battlefield 0x50 with no opponents, and
    // kind 0x86 with battlefield 0x51.
    set_entry(kOld, 0x150, 33, 33, 33);
    set_entry(kOld + 8, 0x51, 33, 0x86, 33);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set_entry(u32 at, u32 stage, u8 k0, u8 k1, u8 k2) {
    rt::write16(cpu(), at, u16(stage));
    rt::write8(cpu(), at + 2, k0);
    rt::write8(cpu(), at + 3, k1);
    rt::write8(cpu(), at + 4, k2);
  }
};

// Each inner vector of entries must have four values, because the loop indexes them unchecked.
struct Case {
  const char* what;
  u8 own;
  std::vector<std::vector<u32>> entries;  // battlefield, three kinds
  std::vector<u8> order;
  std::vector<u32> chosen;  // the stages' words before the end mark
};

// Kinds that differ only in the top bit show that whole bytes are compared. With own kind 0x85 the
// entry of 0x85 is out but that of 5 is not, and the held 0x86 rules out a candidate's 0x86 in
// another slot but not 6.
TEST_F(ClassicPoolDrawLockstep, EveryPathOfTheDraw) {
  const std::vector<Case> cases = {
      {"empty pool", 3, {}, {0}, {}},
      {"no opponents", 3, {{0x4010, 33, 33, 33}}, {0}, {kOld}},
      {"the player's kind", 3, {{0x10, 3, 33, 33}, {0x11, 33, 33, 5}}, {0, 1}, {}},
      {"the player's kind above 0x7F", 0x85, {{0x10, 0x85, 33, 33}, {0x11, 5, 33, 33}}, {0, 1}, {}},
      {"locked kinds", 3, {{0x10, 5, 7, 33}, {0x11, 0x87, 33, 33}, {0x12, 9, 33, 33}}, {0, 1, 2}, {}},
      {"closed battlefield", 3, {{0x4010, 5, 33, 33}, {0x11, 6, 33, 33}}, {0, 1}, {}},
      {"another stage's opponent", 3, {{0x10, 0x86, 33, 33}, {0x11, 6, 33, 33}}, {0, 1}, {0, kOld + 8}},
      {"battlefield clash then a valid one", 3, {{0x250, 5, 33, 33}, {0x11, 6, 33, 33}}, {0, 1},
       {kOld, 0, kOld + 8}},
      {"only clashes: the last", 3, {{0x250, 5, 33, 33}, {0x351, 6, 3, 33}, {0x12, 3, 33, 33}}, {0, 1, 2},
       {kOld, kOld + 8}},
      {"nothing at all", 3, {{0x10, 3, 33, 33}, {0x4011, 5, 33, 33}}, {1, 0}, {kOld}},
      {"order bytes above 0x7F", 3, {{0x10, 5, 33, 33}, {0x11, 6, 33, 33}}, {0x81, 1}, {}},
  };
  for (const Case& c : cases) {
    rt::write8(cpu(), kSelection, c.own);
    for (u32 i = 0; i < c.entries.size(); ++i)
      set_entry(kPool + 6 * i, c.entries[i][0], u8(c.entries[i][1]), u8(c.entries[i][2]), u8(c.entries[i][3]));
    rt::write16(cpu(), kPool + 6 * u32(c.entries.size()), 0x148);
    // Target of order byte 0x81 read as unsigned: 6 * 129 is 774 bytes past the pool. Read as
    // signed it would be -127 and land 762 bytes before the pool.
    set_entry(kPool + 6 * 0x81, 0x8131, 0x8A, 33, 33);
    for (u32 i = 0; i < c.order.size(); ++i) rt::write8(cpu(), kOrder + i, c.order[i]);
    // Stage numbers count up from 0, which stays clear of 13 as long as a case has at most 13
    // stages.
    for (u32 i = 0; i < c.chosen.size(); ++i) {
      rt::write8(cpu(), kStages + 16 * i, u8(i));
      rt::write32(cpu(), kStages + 16 * i + 12, c.chosen[i]);
    }
    rt::write8(cpu(), kStages + 16 * u32(c.chosen.size()), 13);
    rt::write32(cpu(), kStages + 16 * u32(c.chosen.size()) + 12, kOld + 8);  // the end mark's word is not read
    // Gives r22 to r31 a distinct value each, 0x16161616 for r22, since the PowerPC calling
    // convention makes a callee bring them back unchanged.
    for (u32 r = 22; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    testing::expect_clean_check(bench, checked, c.what, kDraw, {kPool, kOrder, kStages});
  }
}

}  // namespace
}  // namespace korv::game::gm_classic_pool_draw_lockstep_test
