// Special registers, the time base, interrupt polling and the locked-cache DMA.
#include <gtest/gtest.h>

#include <iterator>

#include "rt/access.h"
#include "rt/cpu_host.h"
#include "rt/sprs.h"

namespace korv::rt {
namespace {

// Each test gets a new Cpu, so register writes and an installed handler do not carry over to the
// next one.
class Sprs : public ::testing::Test {
 protected:
  std::unique_ptr<Cpu> cpu = new_cpu();
  int polls = 0;

  // The handler captures this and is stored in cpu, a member of the same fixture, so it is not
  // called after the counter is gone.
  void count_polls() {
    set_interrupt_handler(*cpu, std::make_shared<CpuCallback>([this](Cpu&) { ++polls; }));
  }
};

TEST_F(Sprs, NamedRegistersAndTheMap) {
  struct Case {
    u32 spr;
    u32 value;
  };
  // Numbers 1, 8, 9, 912 and 919 have fields of their own in Regs (xer, lr, ctr, gqr[0] and
  // gqr[7]). The rest are read back through other_spr.
  const Case cases[] = {{1, 0x20000000}, {8, 0x80003000}, {9, 7}, {912, 0x00040004}, {919, 0x07070707},
                        {920, 0xA0000000}, {922, 0x80001000}, {1008, 0x8000}};
  for (const Case& c : cases) {
    mtspr(cpu->regs, c.spr, c.value);
    EXPECT_EQ(mfspr(cpu->regs, c.spr), c.value) << "SPR " << c.spr;
  }
  EXPECT_EQ(cpu->regs.xer, 0x20000000u);
  EXPECT_EQ(cpu->regs.lr, 0x80003000u);
  EXPECT_EQ(cpu->regs.ctr, 7u);
  EXPECT_EQ(cpu->regs.gqr[0], 0x00040004u);
  EXPECT_EQ(cpu->regs.gqr[7], 0x07070707u);
  EXPECT_EQ(other_spr(*cpu, 920), 0xA0000000u);
  EXPECT_EQ(other_spr(*cpu, 1008), 0x8000u);
  EXPECT_EQ(mfspr(cpu->regs, 1017), 0u) << "an SPR never written reads 0";
}

TEST_F(Sprs, SegmentRegistersAndOtherKeysAreNotSprs) {
  // Segment register n has the key 0x10000 + n. Both loops use the same n, so a key cut to 16 bits
  // would make the two sets overwrite each other.
  for (u32 n = 0; n < 16; ++n) {
    set_other_spr(*cpu, n, 0x100 + n);
    set_other_spr(*cpu, 0x10000 + n, 0x200 + n);
  }
  for (u32 n = 0; n < 16; ++n) {
    EXPECT_EQ(other_spr(*cpu, n), 0x100 + n) << "SPR " << n;
    EXPECT_EQ(other_spr(*cpu, 0x10000 + n), 0x200 + n) << "SR " << n;
  }
  // Numbers of no known register each keep their own value too.
  const u32 keys[] = {0x400, 0xFFFF, 0x10010, 0x20000, 0x10000 + 0x400, 0xFFFFFFFF};
  for (u32 key : keys) EXPECT_EQ(other_spr(*cpu, key), 0u) << key;
  for (u32 key : keys) set_other_spr(*cpu, key, key ^ 0x5A5A);
  for (u32 key : keys) EXPECT_EQ(other_spr(*cpu, key), key ^ 0x5A5A) << key;
  for (u32 n = 0; n < 16; ++n) EXPECT_EQ(other_spr(*cpu, n), 0x100 + n) << "SPR " << n;
  // Writing 0 takes the entry out of the map. Of the six odd keys five remain, and the SPRs and
  // segment registers set above are not counted in rare_sprs.
  set_other_spr(*cpu, 0x20000, 0);
  EXPECT_EQ(other_spr(*cpu, 0x20000), 0u);
  EXPECT_EQ(other_spr(*cpu, 0x10010), 0x10010u ^ 0x5A5A);
  EXPECT_EQ(cpu->regs.rare_sprs.size(), std::size(keys) - 1);
}

TEST_F(Sprs, HidTwoReadsZeroBeforeAnyWrite) { EXPECT_EQ(mfspr(cpu->regs, 920), 0u); }

TEST_F(Sprs, TimeBaseHasSeparateReadAndWriteNumbers) {
  // 284 and 285 write the low and high halves, and 268 and 269 read them.
  mtspr(cpu->regs, 284, 0x89ABCDEF);
  mtspr(cpu->regs, 285, 0x01234567);
  EXPECT_EQ(cpu->regs.timebase, 0x0123456789ABCDEFu);
  EXPECT_EQ(mfspr(cpu->regs, 268), 0x89ABCDEFu);
  EXPECT_EQ(mfspr(cpu->regs, 269), 0x01234567u);
  EXPECT_EQ(cpu->regs.timebase, 0x0123456789ABCDEFu) << "mfspr does not move the clock";
  // The other form of each number is an ordinary map entry.
  EXPECT_EQ(mfspr(cpu->regs, 284), 0u);
  // A write to a read number lands in the map, where other_spr finds it, while mfspr of 268 and
  // 269 keeps answering from the clock.
  mtspr(cpu->regs, 268, 5);
  mtspr(cpu->regs, 269, 6);
  EXPECT_EQ(cpu->regs.timebase, 0x0123456789ABCDEFu);
  EXPECT_EQ(other_spr(*cpu, 268), 5u);
  EXPECT_EQ(other_spr(*cpu, 269), 6u);
}

TEST_F(Sprs, TimeBaseReadAdvancesBySixteen) {
  // The read returns the low word first and adds 16 afterwards: 0x1FFFFFFF8 becomes 0x200000008,
  // so the second read returns 8 and leaves 0x200000018.
  cpu->regs.timebase = 0x00000001FFFFFFF8;
  EXPECT_EQ(read_timebase(*cpu), 0xFFFFFFF8u);
  EXPECT_EQ(read_timebase(*cpu), 0x00000008u);
  EXPECT_EQ(mfspr(cpu->regs, 269), 2u) << "the carry reached TBU";
  EXPECT_EQ(mfspr(cpu->regs, 269), 2u);
  EXPECT_EQ(cpu->regs.timebase, 0x0000000200000018u) << "reading TBU does not move the clock";
}

TEST_F(Sprs, PollsOnlyWithExternalInterruptsEnabled) {
  count_polls();
  // The clock moves by 16 + 8 = 24 although EE is off. EE decides about the poll, not about the
  // time.
  read_timebase(*cpu);
  advance_timebase(*cpu, 8);
  EXPECT_EQ(polls, 0);
  EXPECT_EQ(cpu->regs.timebase, 24u);

  set_msr(*cpu, kMsrEE | 0x2);
  // It is the change of EE from 0 to 1 that polls. A later write that keeps EE set does not.
  EXPECT_EQ(polls, 1) << "EE turned on";
  set_msr(*cpu, kMsrEE);
  EXPECT_EQ(polls, 1) << "EE already set";
  read_timebase(*cpu);
  advance_timebase(*cpu, 10125);
  // read_timebase and advance_timebase poll once each, however far the clock moves.
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(cpu->regs.timebase, 24u + 16 + 10125);

  set_msr(*cpu, 0);
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(cpu->regs.msr, 0u);
}

TEST_F(Sprs, PollWithoutHandlerDoesNothing) {
  // The field is set directly because set_msr would poll by itself.
  cpu->regs.msr = kMsrEE;
  EXPECT_EQ(read_timebase(*cpu), 0u);
  poll_interrupts(*cpu);
  EXPECT_EQ(cpu->regs.timebase, 16u);
}

TEST_F(Sprs, HandlerMayReplaceItself) {
  auto second = std::make_shared<CpuCallback>([this](Cpu&) { polls += 10; });
  // Replacing the handler drops the cell's reference to the lambda that is still running, so the
  // caller has to hold one for the length of the call. The first poll adds 1 and the second adds
  // 10.
  set_interrupt_handler(*cpu, std::make_shared<CpuCallback>([&](Cpu& c) {
    ++polls;
    set_interrupt_handler(c, second);
  }));
  poll_interrupts(*cpu);
  poll_interrupts(*cpu);
  EXPECT_EQ(polls, 11);
}

// The step of 7 is odd, so 256 bytes in a row are all different. A block copied to the wrong
// offset is noticed unless it is off by a multiple of 256.
void fill(Cpu& cpu, u32 addr, u32 len, u8 seed) {
  for (u32 i = 0; i < len; ++i) write8(cpu, addr + i, u8(seed + i * 7));
}

bool holds(Cpu& cpu, u32 addr, u32 len, u8 seed) {
  for (u32 i = 0; i < len; ++i)
    if (read8(cpu, addr + i) != u8(seed + i * 7)) return false;
  return true;
}

TEST_F(Sprs, LockedCacheLoadOfZeroLinesMovesFourKilobytes) {
  fill(*cpu, 0x80001000, 4096, 3);
  mtspr_dma(*cpu, 922, 0x80001000);
  mtspr_dma(*cpu, 923, 0xE0000012);  // load, trigger, length bits 0
  EXPECT_TRUE(holds(*cpu, 0xE0000000, 4096, 3));
  // Length 0 stands for 128 lines of 32 bytes, and this is the first byte after them.
  EXPECT_EQ(read8(*cpu, 0xE0001000), 0);
  EXPECT_EQ(mfspr(cpu->regs, 923), 0xE0000010u) << "the trigger bit reads back clear";
}

TEST_F(Sprs, WithoutTriggerNothingMoves) {
  fill(*cpu, 0x80001000, 64, 3);
  mtspr_dma(*cpu, 922, 0x80001000);
  mtspr_dma(*cpu, 923, 0xE0000010);
  EXPECT_EQ(read8(*cpu, 0xE0000000), 0);
  // Without the trigger bit the value is simply stored.
  EXPECT_EQ(mfspr(cpu->regs, 923), 0xE0000010u);
  mtspr(cpu->regs, 923, 0xE0000012);  // plain mtspr never starts a transfer
  EXPECT_EQ(read8(*cpu, 0xE0000000), 0);
  EXPECT_EQ(mfspr(cpu->regs, 923), 0xE0000012u);
}

TEST_F(Sprs, LockedCacheStoreMovesTheGivenLines) {
  fill(*cpu, 0xE0000100, 256, 9);
  // Seven lines: the upper length bits in DMA_U (1 << 2), the lower in DMA_L
  // (3). The main-memory address gets bit 31 whatever DMA_U says.
  mtspr_dma(*cpu, 922, 0x00002001);
  mtspr_dma(*cpu, 923, 0xE0000100 | (3 << 2) | 0x2);
  EXPECT_TRUE(holds(*cpu, 0x80002000, 7 * 32, 9));
  // 256 bytes were filled but 224 are moved, so this byte would be non-zero after a transfer of
  // one line too many.
  EXPECT_EQ(read8(*cpu, 0x80002000 + 7 * 32), 0);
  EXPECT_EQ(mfspr(cpu->regs, 923), 0xE000010Cu);
}

TEST_F(Sprs, DmaOverBadRangesIsSkipped) {
  // The source runs past the end of RAM.
  mtspr_dma(*cpu, 922, 0x817FF800);
  mtspr_dma(*cpu, 923, 0xE0000012);
  EXPECT_EQ(read8(*cpu, 0xE0000000), 0);
  EXPECT_EQ(mfspr(cpu->regs, 923), 0xE0000010u);
  // The destination runs past the end of the locked cache.
  fill(*cpu, 0x80001000, 4096, 1);
  mtspr_dma(*cpu, 922, 0x80001000);
  // The destination 0xE0003F80 has 128 bytes left before the end. Not even those are written: a
  // transfer happens whole or not at all.
  mtspr_dma(*cpu, 923, 0xE0003F92);
  EXPECT_EQ(read8(*cpu, 0xE0003F80), 0);
  EXPECT_EQ(read8(*cpu, 0xE0003FFF), 0);
}

TEST_F(Sprs, ProgressCallbackAndInstructionCount) {
  struct CountingBackend : Backend {
    void call(Cpu&, u32) override {}
    void resume(Cpu&, u32, u32) override {}
    u64 instruction_count() const override { return 1234; }
  };
  notify_interpreter_progress(*cpu, 0x80003000);  // nothing installed
  // Without a backend the count is 0.
  EXPECT_EQ(backend_instruction_count(*cpu), 0u);
  std::vector<u32> seen;
  cpu->host->progress_callback = std::make_shared<ProgressCallback>([&](Cpu&, u32 pc) { seen.push_back(pc); });
  notify_interpreter_progress(*cpu, 0x80003000);
  EXPECT_EQ(seen, std::vector<u32>{0x80003000});
  set_backend(*cpu, std::make_unique<CountingBackend>());
  EXPECT_EQ(backend_instruction_count(*cpu), 1234u);
}

TEST_F(Sprs, RegisterFileCopiesIncludeTheMap) {
  cpu->regs.gpr[3] = 42;
  cpu->regs.fpr[1] = {1.5, 2.5};
  cpu->regs.timebase = 99;
  mtspr(cpu->regs, 920, 0xA0000000);
  const Regs saved = clone_regs(cpu->regs);
  cpu->regs.gpr[3] = 0;
  cpu->regs.fpr[1] = {};
  cpu->regs.timebase = 0;
  mtspr(cpu->regs, 920, 1);
  // This entry is made after the copy was taken. Restoring replaces the map instead of merging
  // into it, so 1008 reads 0 again.
  mtspr(cpu->regs, 1008, 2);
  restore_regs(cpu->regs, saved);
  EXPECT_EQ(cpu->regs.gpr[3], 42u);
  EXPECT_EQ(cpu->regs.fpr[1].ps1, 2.5);
  EXPECT_EQ(cpu->regs.timebase, 99u);
  EXPECT_EQ(mfspr(cpu->regs, 920), 0xA0000000u);
  EXPECT_EQ(mfspr(cpu->regs, 1008), 0u);
}

}  // namespace
}  // namespace korv::rt
