// The pieces block-dispatched ports share: the stop text, the exit rule and
// the guest prologue's stores.
#include <gtest/gtest.h>

#include "game/block.h"
#include "game/testing/port_fixture.h"
#include "mem/journal.h"
#include "rt/fn_table.h"
#include "testing/fatal_text.h"

namespace korv::game::block_test {
namespace {

// Checks three shared helpers against exact results: the fatal text for an unknown block, the
// choice between returning and tail-calling, and the memory a prologue writes. The cases that
// touch guest state build a fresh fixture, so no registers or stores carry over.
TEST(BlockDispatch, AnAddressWithoutABlockStops) {
  EXPECT_EQ(korv::testing::fatal_text_of([] { no_block("cosf", 0x80326244); }),
            "internal error: entered unreachable code: cosf: no block at 0x80326244");
  EXPECT_EQ(korv::testing::fatal_text_of([] { no_block("f", 0x1C); }),
            "internal error: entered unreachable code: f: no block at 0x1c");
}

TEST(BlockDispatch, TheGuestReturnGoesBackOrOnToLr) {
  struct Case {
    u32 entry_lr;
    u32 lr;
    bool tail_call;
  };
  // The low two bits of either address do not count: 0x80001003 still equals 0x80001000 and
  // returns, while 0x80002001 goes to the stub at 0x80002000.
  for (const Case c : {Case{0x80001000, 0x80001000, false}, Case{0x80001000, 0x80001003, false},
                       Case{0x80001002, 0x80001000, false}, Case{0x80001000, 0x80002001, true}}) {
    SCOPED_TRACE(c.lr);
    testing::PortFixture fixture;
    fixture.stub(0x80002000);
    fixture.cpu().regs.lr = c.lr;
    leave_block_port(fixture.cpu(), c.entry_lr);
    ASSERT_EQ(fixture.calls().size(), c.tail_call ? 1u : 0u);
    if (c.tail_call) {
      EXPECT_EQ(fixture.calls()[0].lr, c.lr);  // a tail call passes LR on
    }
  }
}

TEST(BlockDispatch, PrologueAndEpilogueStoreWhereTheGuestDoes) {
  testing::PortFixture fixture;
  rt::Cpu& cpu = fixture.cpu();
  for (u32 r = 28; r < 32; ++r) cpu.regs.gpr[r] = 0x1000 + r;
  cpu.regs.fpr[31].ps0 = 1.5;
  cpu.regs.fpr[31].ps1 = -2.0;
  mem::begin_write_log(cpu.memory);
  open_frame(cpu, 48);
  save_fpr(cpu, 31, 40);
  save_gprs(cpu, 29, 24);
  save_gpr(cpu, 28, 20);
  const std::vector<std::string> stores = testing::store_texts(mem::end_write_log(cpu.memory));
  EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop - 48);
  // The order counts as well as the contents. open_frame stores the old r1 at the new one,
  // 0x81700000 - 48 = 0x816FFFD0; offset 40 then gives 0x816FFFF8, and r29 to r31 fill offsets 24,
  // 28 and 32.
  EXPECT_EQ(stores, (std::vector<std::string>{"816FFFD0: 81700000", "816FFFF8: 3FF8000000000000", "816FFFE8: 0000101D",
                                              "816FFFEC: 0000101E", "816FFFF0: 0000101F", "816FFFE4: 0000101C"}));
  for (u32 r = 28; r < 32; ++r) cpu.regs.gpr[r] = 0;
  // A second half of 7.0 shows whether the restore touches more than the first.
  cpu.regs.fpr[31] = {0.0, 7.0};
  restore_fpr(cpu, 31, 40);
  restore_gprs(cpu, 29, 24);
  restore_gpr(cpu, 28, 20);
  for (u32 r = 28; r < 32; ++r) EXPECT_EQ(cpu.regs.gpr[r], 0x1000 + r);
  EXPECT_EQ(cpu.regs.fpr[31].ps0, 1.5);
  EXPECT_EQ(cpu.regs.fpr[31].ps1, 7.0);  // lfd leaves the second half
}

}  // namespace
}  // namespace korv::game::block_test
