// The data deletion screen's option list input in lockstep against guest
// code written from its steps: the record kept in the frame, the lock's
// count-down, back over everything, the window for an option not yet
// deleted, confirm on a deleted one moving on, the cursor's wrap at both
// ends, and each call at its own site.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_datadel_list_lockstep();

namespace korv::game::mn_datadel_list_lockstep_test {
namespace {

constexpr u32 kList = 0x8024F840;
constexpr u32 kAnswers = 0x80A00000;  // +0 the menu input
constexpr u32 kScreen = 0x80580000, kData = 0x80580100, kJoints = 0x80590000, kProc = 0x805A0000,
              kText = 0x805B0000;

namespace rk = rt::return_kind;
// The stubs below stand for the callees during the comparison. They return fixed or traceable
// values, so a wrong argument shows up in what follows.
void nothing(rt::Cpu&) {}
void menu_input(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
// Keeps null as null and otherwise moves the pointer by 0x10, so each anchor gets its own
// recognisable child.
void child(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? 0 : c.regs.gpr[3] + 0x10; }
void setup_proc(rt::Cpu& c) { c.regs.gpr[3] = kProc; }
void new_text(rt::Cpu& c) { c.regs.gpr[3] = kText; }

// One bench and one tally of checks serve all rows of the test. The constructor writes the
// constants and tables the list reads; the test writes what changes from row to row.
struct ListLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ListLockstep() {
    bench.load(guest_code_mn_datadel_list_lockstep());
    bench.register_unit("vantor/mn/mndatadel");
    bench.register_port(0x80229624, menu_input, rk::r3);
    bench.register_port(0x80231634, child, rk::r3);
    bench.register_port(0x8038FD54, setup_proc, rk::r3);
    bench.register_port(0x803A5ACC, new_text, rk::r3);
    for (const u32 a : {0x80024030u, 0x80229894u, 0x8038FE24u, 0x8024EEC0u, 0x800237A8u, 0x8024EBC8u, 0x803A5CC4u,
                        0x803A6368u})
      bench.register_port(a, nothing, rk::none);
    // Single-precision constants at negative offsets from the small-data base: -9.5, 9.1, 17,
    // 364.68332 and 38.38772 for the new text, then 0.0521 for its two float fields.
    const u32 sda2 = 0x804DF9E0;
    for (const auto& [o, v] : {std::pair{512u, 0xC1180000u}, {508u, 0x4111999Au}, {504u, 0x41880000u},
                               {500u, 0x43B65777u}, {496u, 0x42198D06u}, {492u, 0x3D5566CFu}})
      rt::write32(cpu(), sda2 - o, v);
    rt::write32(cpu(), 0x804D6C68, kScreen);
    rt::write32(cpu(), kScreen + 0x2C, kData);
    // The eight joints lie 0x1000 apart, so the table below can be followed by address: entry 0
    // holds 3, which picks the joint at 0x80593000.
    for (u32 i = 0; i < 8; ++i) rt::write32(cpu(), kData + 0x10 + 4 * i, kJoints + 0x1000 * i);
    const u32 anchors[7] = {3, 5, 0, 7, 1, 2, 6};
    for (u32 k = 0; k < 7; ++k) rt::write32(cpu(), 0x803EF8AC + 4 * k, anchors[k]);
    for (u32 k = 0; k < 6; ++k) rt::write16(cpu(), 0x803EF8C8 + 2 * k, u16(0x8120 + k));
    rt::write32(cpu(), 0x804D7838, 0x805C0000);
    rt::write32(cpu(), 0x804D783C, 0xFFFFFFFE);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(ListLockstep, LockBackWindowAndCursor) {
  struct Case {
    const char* what;
    u16 lock;
    u32 bits;
    u8 cursor, deleted;
    // The zero in one row runs the path where no old description is freed.
    u32 old_text;
  } cases[] = {
      {"locked", 3, 0x3F, 2, 0, 0x805D0000},
      {"back over confirm and moves", 0, 0x33, 2, 0, 0x805D0000},
      {"confirm opens the window", 0, 0x10, 2, 0b111011, 0x805D0000},
      {"confirm on a deleted option moves on", 0, 0x12, 2, 0b000100, 0x805D0000},
      {"up from the first option wraps", 0, 0x01, 0, 0, 0x805D0000},
      {"down from the last option wraps", 0, 0x02, 5, 0, 0},
      {"up wins over down", 0, 0x03, 3, 0, 0x805D0000},
      {"nothing pressed", 0, 0x0C, 4, 0, 0x805D0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The guest memory lives on from row to row, so the input, lock, record and proc byte are
    // written anew before each check.
    rt::write32(cpu(), kAnswers, c.bits);
    rt::write16(cpu(), 0x804D6BC8, c.lock);
    rt::write16(cpu(), 0x804D6BCA, 0x8888);
    rt::write32(cpu(), 0x804D6BCC, 0x99999999);
    rt::write8(cpu(), kData, c.cursor);
    rt::write8(cpu(), kData + 1, 0);
    rt::write8(cpu(), kData + 2, 1);
    // Spreads the mask over one byte per option from +3 on: 0b000100 sets just the byte at +5.
    for (u32 k = 0; k < 6; ++k) rt::write8(cpu(), kData + 3 + k, (c.deleted >> k) & 1);
    rt::write32(cpu(), kData + 0x0C, c.old_text);
    rt::write8(cpu(), kProc + 0x0D, 0x8F);
    // Gives the saved registers distinct values, r29 being 0x1D1D1D1D and r30 0x1D1D1E1E, so a
    // lost or swapped one is seen.
    for (u32 r = 29; r < 32; ++r) cpu().regs.gpr[r] = 0x1D1D0000 + 0x101 * r;
    testing::expect_clean_check(bench, checked, c.what, kList, {0x805E0000});
  }
}

}  // namespace
}  // namespace korv::game::mn_datadel_list_lockstep_test
