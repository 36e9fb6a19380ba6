/*
 * Tests guest stack frames: frame_enter and frame_alloca lower r1 and store the caller's r1 as the
 * back chain, and the end of the Frame's C++ scope puts r1 back, also when an exception unwinds
 * it. The tests check the same address arithmetic under the optional work done on entry, which is
 * the observer, zero filling, the journal and the stack checks. The last two cover register save
 * areas for variadic functions and small structures passed in r3 and r4. Scopes matter here,
 * because a Frame must end before r1 is checked or reused.
 */
#include <gtest/gtest.h>

#include <bit>

#include "mem/journal.h"
#include "rt/access.h"
#include "rt/cpu_host.h"
#include "rt/frame.h"
#include "rt/watch.h"
#include "rt/watch_setup.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::rt {
namespace {

// Each test starts with r1 at 0x80400000, and the literal addresses below are worked out from it.
// The Cpu comes from a member initializer, so it exists before the constructor body sets r1.
class Frames : public ::testing::Test {
 protected:
  Frames() { cpu->regs.gpr[1] = 0x80400000; }
  std::unique_ptr<Cpu> cpu = new_cpu();
};

TEST_F(Frames, EnterStoresTheBackChainAndEndingRestoresR1) {
  {
    Frame outer = frame_enter(*cpu, 0x20);
    EXPECT_EQ(cpu->regs.gpr[1], 0x803FFFE0u);
    EXPECT_EQ(outer.caller_sp(), 0x80400000u);
    // Locals start 8 bytes above the new r1, past the back chain word.
    EXPECT_EQ(outer.locals(), 0x803FFFE8u);
    EXPECT_EQ(read32(*cpu, 0x803FFFE0), 0x80400000u);
    {
      Frame inner = frame_enter(*cpu, 0x18);
      EXPECT_EQ(read32(*cpu, 0x803FFFC8), 0x803FFFE0u);
      // The end of inner restores the r1 saved on entry, whatever the register holds by then.
      cpu->regs.gpr[1] = 0x12345678;  // whatever the port did to r1
    }
    EXPECT_EQ(cpu->regs.gpr[1], 0x803FFFE0u);
  }
  EXPECT_EQ(cpu->regs.gpr[1], 0x80400000u);
}

TEST_F(Frames, AnUnwindThroughNestedFramesRestoresTheOutermostCallerSp) {
  // The throw destroys inner before outer, so r1 steps back through both frames to the outermost
  // value.
  auto nested = [&] {
    Frame outer = frame_enter(*cpu, 0x40);
    Frame inner = frame_alloca(*cpu, 100);
    vozaz("unwinding");
  };
  EXPECT_EQ(fatal_text_of(nested), "unwinding");
  EXPECT_EQ(cpu->regs.gpr[1], 0x80400000u);
}

// The observer sees each frame of fixed size as it opens, before its back
// chain is stored (a frame of run-time size has no checks); it may stop the
// run there.
TEST_F(Frames, AFrameObserverSeesEveryFrameOpened) {
  std::vector<std::pair<u32, u32>> seen;
  set_frame_observer(*cpu, [&](Cpu& c, u32 lo, u32 hi) {
    seen.emplace_back(lo, hi);
    EXPECT_EQ(read32(c, lo), 0u);
    // r1 still holds the caller's value while the observer runs.
    EXPECT_EQ(c.regs.gpr[1], hi);
  });
  {
    Frame outer = frame_enter(*cpu, 0x20);
    Frame sized = frame_alloca(*cpu, 20);
    Frame empty = frame_enter(*cpu, 0);
    Frame inner = frame_enter(*cpu, 0x10);
  }
  // Only outer and inner are reported. The alloca moves r1 from 0x803FFFE0 to 0x803FFFC0 unseen,
  // and the frame of size 0 is not reported either, so inner spans 0x803FFFB0 to 0x803FFFC0.
  EXPECT_EQ(seen, (std::vector<std::pair<u32, u32>>{{0x803FFFE0, 0x80400000}, {0x803FFFB0, 0x803FFFC0}}));
  set_frame_observer(*cpu, [](Cpu&, u32, u32) { vozaz("a frame opened"); });
  EXPECT_EQ(fatal_text_of([&] { Frame frame = frame_enter(*cpu, 0x10); }), "a frame opened");
  EXPECT_EQ(cpu->regs.gpr[1], 0x80400000u);
  set_frame_observer(*cpu, nullptr);
  EXPECT_EQ(frame_check_bits(*cpu), 0u);
  // The stopping observer is gone, so this frame opens without a throw.
  Frame unseen = frame_enter(*cpu, 0x10);
}

struct AllocaCase {
  u32 sp;
  u32 size;
  u32 new_sp;
};

// The new r1 is the old one less the size and 8 header bytes, rounded down to 16. For size 8 that
// is 0x80400000 - 16 = 0x803FFFF0, already aligned; size 9 gives 0x803FFFEF, which rounds down to
// 0x803FFFE0.
TEST_F(Frames, AllocaAlignsTo16) {
  const AllocaCase cases[] = {
      {0x80400000, 20, 0x803FFFE0}, {0x80400000, 0, 0x803FFFF0}, {0x80400000, 8, 0x803FFFF0},
      {0x80400000, 9, 0x803FFFE0},  {0x8040000C, 4, 0x80400000}, {0x80400008, 1, 0x803FFFF0},
  };
  for (const auto& c : cases) {
    cpu->regs.gpr[1] = c.sp;
    const Frame frame = frame_alloca(*cpu, c.size);
    EXPECT_EQ(cpu->regs.gpr[1], c.new_sp) << c.size;
    EXPECT_EQ(frame.locals(), c.new_sp + 8);
    EXPECT_EQ(read32(*cpu, c.new_sp), c.sp);
  }
}

TEST_F(Frames, AnUnmappedStackIsAFatalStore) {
  // 0x80000010 - 0x20 is 0x7FFFFFF0, below main RAM. The back chain store fails there, and r1 must
  // keep the caller's value.
  cpu->regs.gpr[1] = 0x80000010;
  EXPECT_EQ(fatal_text_of([&] { frame_enter(*cpu, 0x20); }), "unmapped write of 4 bytes at 0x7FFFFFF0");
  EXPECT_EQ(cpu->regs.gpr[1], 0x80000010u);
}

TEST_F(Frames, ZeroFillOnlyForAFrameInsideOneRegion) {
  cpu->zero_fill = 1;
  // Fills beyond the frame on purpose, so the word just below it, at 0x803FFFBC, shows that the
  // zero fill stops at the frame's lower end.
  for (u32 a = 0x803FFF00; a < 0x80400000; a += 4) write32(*cpu, a, 0xFFFFFFFF);
  {
    Frame frame = frame_enter(*cpu, 0x40);
    EXPECT_EQ(read32(*cpu, 0x803FFFC0), 0x80400000u);
    for (u32 a = 0x803FFFC4; a < 0x80400000; a += 4) EXPECT_EQ(read32(*cpu, a), 0u);
    EXPECT_EQ(read32(*cpu, 0x803FFFBC), 0xFFFFFFFFu);
  }
  // Straddling the start of the locked-cache window from below: nothing filled.
  cpu->regs.gpr[1] = 0xE0000010;
  write32(*cpu, 0xE0000000, 0xAAAAAAAA);
  write32(*cpu, 0xE000000C, 0xBBBBBBBB);
  EXPECT_EQ(fatal_text_of([&] { frame_enter(*cpu, 0x20); }), "unmapped write of 4 bytes at 0xDFFFFFF0");
  EXPECT_EQ(read32(*cpu, 0xE000000C), 0xBBBBBBBBu);
  // Straddling the end of main RAM: nothing filled, the back chain still stored.
  cpu->regs.gpr[1] = 0x81800008;
  // The frame will run from 0x817FFFF8 to 0x81800008, so this word lies inside it but must keep
  // its value.
  write32(*cpu, 0x817FFFFC, 0xCCCCCCCC);
  {
    Frame frame = frame_enter(*cpu, 0x10);
    EXPECT_EQ(read32(*cpu, 0x817FFFF8), 0x81800008u);
    EXPECT_EQ(read32(*cpu, 0x817FFFFC), 0xCCCCCCCCu);
  }
}

TEST_F(Frames, ZeroFillIsJournalled) {
  cpu->zero_fill = 1;
  // This word is 8 bytes into the coming frame at 0x803FFFF0, so the zero fill overwrites it and
  // the rollback has to bring it back.
  write32(*cpu, 0x803FFFF8, 0x12345678);
  mem::begin_journal(cpu->memory);
  {
    Frame frame = frame_enter(*cpu, 0x10);
  }
  const mem::Journal journal = mem::end_journal(cpu->memory);
  EXPECT_EQ(read32(*cpu, 0x803FFFF8), 0u);
  mem::rollback_journal(cpu->memory, journal);
  EXPECT_EQ(read32(*cpu, 0x803FFFF8), 0x12345678u);
}

TEST_F(Frames, EnteringAFrameResetsTheStackChecksOfItsBytes) {
  // Shadow bytes of the new frame become unwritten, the back chain written.
  set_shadow_range(*cpu, 0x803F0000, 0x80400000);
  // These writes come after set_shadow_range, so the bytes count as written until frame_enter
  // resets its own.
  for (u32 a = 0x803FFF00; a < 0x80400000; a += 4) write32(*cpu, a, 1);
  std::vector<std::pair<u32, u32>> unwritten;
  set_unwritten_read_handler(*cpu, [&](Cpu&, u32 a, u32 n) { unwritten.emplace_back(a, n); });
  cpu->interpreting = 1;
  {
    Frame frame = frame_enter(*cpu, 0x20);
    read32(*cpu, 0x803FFFE0);
    read32(*cpu, 0x803FFFE4);
    read32(*cpu, 0x803FFFDC);
  }
  // Only the word above the back chain is reported: 0x803FFFE0 was written by frame_enter, and
  // 0x803FFFDC lies below the frame and keeps its written state.
  EXPECT_EQ(unwritten, (std::vector<std::pair<u32, u32>>{{0x803FFFE4, 4}}));

  // Saved-register marks of the new frame's words are cleared.
  reset_check_switches(*cpu);
  drop_shadow_range(*cpu);
  set_saved_check_range(*cpu, 0x803FFF00, 0x80400000);
  // These 8 bytes lie in the frame opened next, so their marks go; the mark at 0x803FFF00 is
  // outside it and must still stop a read.
  mark_saved_words(*cpu, 0x803FFFE8, 8);
  mark_saved_words(*cpu, 0x803FFF00, 4);
  {
    Frame frame = frame_enter(*cpu, 0x20);
    read64(*cpu, 0x803FFFE8);
  }
  EXPECT_EQ(fatal_text_of([&] { read32(*cpu, 0x803FFF00); }), "read a saved register");
}

TEST_F(Frames, VariadicSaveAreaAndVaList) {
  for (u32 n = 3; n <= 10; ++n) cpu->regs.gpr[n] = 0x100 * n;
  for (u32 n = 1; n <= 8; ++n) cpu->regs.fpr[n].ps0 = n + 0.5;
  // The save area is 96 bytes from the locals on: eight words for r3 to r10, then eight doubles
  // for f1 to f8 from offset 32. This is the first address past it.
  const u32 beyond = 0x803FFFA0 + 8 + 96;
  write32(*cpu, 0x803FFFA8 + 32, 0xEEEEEEEE);
  write32(*cpu, beyond, 0xDDDDDDDD);
  {
    Frame frame = frame_enter(*cpu, 0x60);
    ASSERT_EQ(frame.locals(), 0x803FFFA8u);
    va_save_registers(frame);
    EXPECT_EQ(read32(*cpu, 0x803FFFA8), 0x300u);
    EXPECT_EQ(read32(*cpu, 0x803FFFA8 + 28), 0xA00u);
    EXPECT_EQ(read32(*cpu, 0x803FFFA8 + 32), 0xEEEEEEEEu);  // CR bit 6 clear: no floats
    cpu->regs.cr = cr_bit(6);
    va_save_registers(frame);
    EXPECT_EQ(read64(*cpu, 0x803FFFA8 + 32), std::bit_cast<u64>(1.5));
    EXPECT_EQ(read64(*cpu, 0x803FFFA8 + 88), std::bit_cast<u64>(8.5));
    EXPECT_EQ(read32(*cpu, beyond), 0xDDDDDDDDu);

    guest_va_start(frame, 0x80200000, 3, 1);
    // The first two bytes hold the counts of general and floating-point registers already used,
    // here 3 and 1. Then come the address of the stack arguments, 8 above the caller's r1, and
    // that of the save area.
    EXPECT_EQ(read32(*cpu, 0x80200000), 0x03010000u);
    EXPECT_EQ(read32(*cpu, 0x80200004), 0x80400008u);
    EXPECT_EQ(read32(*cpu, 0x80200008), 0x803FFFA8u);
    guest_va_start(frame, 0x80200000, 8, 0x108);
    // A count of 0x108 must not spill into the byte beside it, which would make that byte 09.
    EXPECT_EQ(read32(*cpu, 0x80200000), 0x08080000u);
  }
}

TEST_F(Frames, SmallStructuresInR3AndR4) {
  write32(*cpu, 0x80200000, 0x11111111);
  write32(*cpu, 0x80200004, 0x22222222);
  cpu->regs.gpr[4] = 0x44;
  struct_to_regs(*cpu, 0x80200000, 4);
  EXPECT_EQ(cpu->regs.gpr[3], 0x11111111u);
  EXPECT_EQ(cpu->regs.gpr[4], 0x44u);
  // Size 5 already loads the whole second word, while size 4 left r4 alone.
  struct_to_regs(*cpu, 0x80200000, 5);
  EXPECT_EQ(cpu->regs.gpr[4], 0x22222222u);

  cpu->regs.gpr[3] = 0x33;
  cpu->regs.gpr[4] = 0x55;
  struct_from_regs(*cpu, 0x80200100, 4);
  EXPECT_EQ(read32(*cpu, 0x80200100), 0x33u);
  EXPECT_EQ(read32(*cpu, 0x80200104), 0u);
  struct_from_regs(*cpu, 0x80200100, 5);
  // The second word is stored whole too: 0x55 sits in its last byte, beyond the fifth byte of the
  // structure.
  EXPECT_EQ(read32(*cpu, 0x80200104), 0x55u);
}

}  // namespace
}  // namespace korv::rt
