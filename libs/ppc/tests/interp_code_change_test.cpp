// Code that changes after the interpreter ran it: whatever writes the word
// (a guest store, the accessors, a DMA copy, a journal rolled back), the
// next run executes what memory holds now. Also the words the run loop
// leaves to its general path (off a word boundary) and the pc member that
// hooks and the progress callback see after an arithmetic instruction.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "mem/journal.h"
#include "mem/memory.h"
#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/hooks.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

using korv::testing::fatal_text_of;

const korv::testing::GuestCode& guest_code_interp_code_change();

namespace korv::ppc {
namespace {

using rt::Cpu;

constexpr u32 kLiR3 = 0x38600000;  // li r3, 0

class InterpCodeChange : public ::testing::Test {
 protected:
  InterpCodeChange() {
    rt::write_bytes(*cpu, code.base, code.bytes);
    cpu->regs.gpr[1] = 0x80400000;
  }
  u32 at(const char* name) const { return code.symbol(name); }
  u32 call(const char* name) {
    interp->call(*cpu, at(name));
    return cpu->regs.gpr[3];
  }

  std::unique_ptr<Cpu> cpu = rt::new_cpu();
  std::shared_ptr<Interpreter> interp = install_interpreter(*cpu);
  const testing::GuestCode& code = guest_code_interp_code_change();
};

TEST_F(InterpCodeChange, AGuestStoreOverAWordItRanTakesEffect) {
  cpu->regs.gpr[5] = kLiR3 | 2;
  EXPECT_EQ(call("rewrites_itself"), 2u);
  // Once more: the rewritten word is now the one that ran before.
  cpu->regs.gpr[5] = kLiR3 | 3;
  EXPECT_EQ(call("rewrites_itself"), 3u);
}

TEST_F(InterpCodeChange, EveryWayOfWritingCodeIsSeen) {
  struct Case {
    const char* how;
    std::function<void(Cpu&, u32)> rewrite;  // writes li r3, 9 at the address
  };
  const Case cases[] = {
      {"accessor", [](Cpu& c, u32 a) { rt::write32(c, a, kLiR3 | 9); }},
      {"byte stores", [](Cpu& c, u32 a) { rt::write8(c, a + 3, 9); }},
      {"DMA copy", [](Cpu& c, u32 a) {
         const u8 word[] = {0x38, 0x60, 0x00, 0x09};
         ASSERT_FALSE(rt::try_write_bytes(c, a, word));
       }},
      {"uncached view", [](Cpu& c, u32 a) { rt::write32(c, a | 0x40000000, kLiR3 | 9); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    rt::write32(*cpu, at("patched"), kLiR3 | 7);
    EXPECT_EQ(call("patched"), 7u);
    c.rewrite(*cpu, at("patched"));
    EXPECT_EQ(call("patched"), 9u);
  }
}

TEST_F(InterpCodeChange, ARolledBackJournalBringsTheOldCodeBack) {
  EXPECT_EQ(call("patched"), 7u);
  mem::begin_journal(cpu->memory);
  rt::write32(*cpu, at("patched"), kLiR3 | 8);
  EXPECT_EQ(call("patched"), 8u);
  const mem::Journal journal = mem::end_journal(cpu->memory);
  mem::rollback_journal(cpu->memory, journal);
  EXPECT_EQ(call("patched"), 7u);
}

TEST_F(InterpCodeChange, AWordOfZerosNeverDecodedIsUnimplemented) {
  const u32 empty = 0x80100000;
  EXPECT_EQ(fatal_text_of([&] { interp->call(*cpu, empty); }),
            fmt::format("unimplemented instruction 00000000 at 0x{:08X} (0x{:08X})", empty, empty));
  EXPECT_EQ(interp->pc(), empty);
}

TEST_F(InterpCodeChange, APcOffAWordBoundaryFetchesTheWordThere) {
  // li r3, 7 is 38 60 00 07, blr 4E 80 00 20: two bytes in, the word is
  // 00 07 4E 80, primary opcode 0.
  const u32 pc = at("patched") + 2;
  EXPECT_EQ(call("patched"), 7u);
  EXPECT_EQ(fatal_text_of([&] { interp->call(*cpu, pc); }),
            fmt::format("unimplemented instruction 00074E80 at 0x{:08X} (0x{:08X})", pc, pc));
  EXPECT_EQ(interp->pc(), pc);
}

TEST_F(InterpCodeChange, AHookSeesThePcMemberOfTheInstructionBefore) {
  std::vector<u32> seen;
  rt::add_hook(*cpu, at("hooked_after_addi"), rt::make_hook([&](Cpu&) { seen.push_back(interp->pc()); }));
  cpu->regs.gpr[3] = 0;
  EXPECT_EQ(call("before_hooked"), 2u);
  EXPECT_EQ(seen, std::vector<u32>{at("before_hooked")});
  // After the run the pc member names the last instruction, the blr.
  EXPECT_EQ(interp->pc(), at("hooked_after_addi") + 4);
}

}  // namespace
}  // namespace korv::ppc
