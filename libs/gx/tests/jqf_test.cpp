// The FIFO-log recorder and the jqf file.
#include "gx/jqf.h"

#include <gtest/gtest.h>

#include <sstream>

#include "gx_test_support.h"

namespace korv::gx {
namespace {

// Assembles `bytes` bytes from offset `at`, lowest first, so 3C 5A gives 0x5A3C. `at()` throws
// past the end, so a file that is too short fails the test instead of reading stray memory.
u64 le(const std::string& file, std::size_t at, int bytes) {
  u64 v = 0;
  // The cast to u8 keeps a char of 0x80 or more from sign-extending over the higher bytes, and
  // widening to u64 before the shift lets 8-byte fields shift by up to 56.
  for (int i = 0; i < bytes; ++i) v |= u64(u8(file.at(at + i))) << (8 * i);
  return v;
}

TEST(FifoLog, MemoryUpdateEdgeCases) {
  struct Case {
    const char* name;
    std::function<void(FifoLog&)> run;
    std::vector<MemoryUpdate> updates;
  };
  // An expected update lists its bytes, the last argument of the call, the address, then the
  // fourth argument. In the first case 0x17FFFFE leaves room for two bytes, so {1, 2} stay and {3,
  // 4} are dropped.
  const std::vector<Case> cases = {
      {"a read reaching past 0x17FFFFF is recorded up to it",
       [](FifoLog& log) { log_memory_update(log, 0x17FFFFE, std::vector<u8>{1, 2, 3, 4}, 4, 9); },
       {{{1, 2}, 9, 0x17FFFFE, 4}}},
      {"a read starting above 0x17FFFFF is not recorded",
       [](FifoLog& log) { log_memory_update(log, 0x1800000, std::vector<u8>{1, 2}, 4, 0); }, {}},
      {"reading the same bytes again adds nothing; one changed byte records the whole read",
       [](FifoLog& log) {
         log_memory_update(log, 0x100, std::vector<u8>{5, 6, 7}, 4, 0);
         log_memory_update(log, 0x100, std::vector<u8>{5, 6, 7}, 4, 10);
         // Address 0x101 already holds 6 from the first read, so this narrower read adds nothing:
         // bytes are compared by address, not by a read's start and length.
         log_memory_update(log, 0x101, std::vector<u8>{6}, 4, 12);
         log_memory_update(log, 0x100, std::vector<u8>{5, 9, 7}, 4, 20);
       },
       {{{5, 6, 7}, 0, 0x100, 4}, {{5, 9, 7}, 20, 0x100, 4}}},
      {"zero bytes where nothing was recorded add nothing",
       [](FifoLog& log) { log_memory_update(log, 0x2000, std::vector<u8>(64, 0), 4, 0); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new log, because bytes recorded by an earlier case would decide what
    // counts as changed.
    FifoLog log = new_fifo_log(new_gx_state());
    c.run(log);
    EXPECT_EQ(log.current.updates, c.updates);
  }
}

TEST(FifoLog, RecorderCopiesTheStateAtItsStart) {
  GxState s = new_gx_state();
  s.bp[3] = 0x33;
  s.cp[0x50] = 0x55;
  // 0x1057 is 4183, the last of the 4184 xf words, just as 0xFFFFF is the last byte of the 1 MiB
  // texture memory.
  s.xf[0x1057] = 0x77;
  s.tmem[0xFFFFF] = 0x99;
  const FifoLog log = new_fifo_log(s);
  // Changing the source after the recorder exists shows that the log holds its own copy: it must
  // still read 0x33.
  s.bp[3] = 0;
  EXPECT_EQ(log.bp[3], 0x33u);
  EXPECT_EQ(log.cp[0x50], 0x55u);
  ASSERT_EQ(log.xf.size(), 4184u);
  EXPECT_EQ(log.xf[0x1057], 0x77u);
  ASSERT_EQ(log.texture_memory.size(), 1u << 20);
  EXPECT_EQ(log.texture_memory[0xFFFFF], 0x99);
  EXPECT_TRUE(log.frames.empty());
}

TEST(FifoLog, FileLayout) {
  GxState s = new_gx_state();
  s.bp[0xFF] = 0xB0B0;
  s.cp[1] = 0xC1;
  s.xf[0x0FFF] = 0xAAAA;
  // The file stores xf in two blocks, words 0 to 0xFFF and 88 words from 0x1000, so these values
  // sit on both sides of the split and at the very end (0x1057 - 0x1000 = 87).
  s.xf[0x1000] = 0xF00D;
  s.xf[0x1057] = 0xBEEF;
  FifoLog log = new_fifo_log(s);
  log.texture_memory.resize(64);  // a short texture memory keeps the file small
  log.texture_memory[0] = 0x7E;
  log_fifo_bytes(log, std::vector<u8>{0x61, 0x47, 0, 0, 1});
  // The final 5 equals the FIFO bytes logged so far in the frame; the second update passes 6 after
  // one more byte.
  log_memory_update(log, 0x40, std::vector<u8>{1, 2, 3}, 4, 5);
  log_fifo_bytes(log, std::vector<u8>{0x00});
  log_memory_update(log, 0x80, std::vector<u8>{4}, 4, 6);
  // Closes frame 0, so the two bytes logged next belong to frame 1.
  end_log_frame(log, 0x00200000, 0x00210000);
  log_fifo_bytes(log, std::vector<u8>{0x44, 0x48});
  end_log_frame(log, 0x1, 0x2);

  std::stringstream out;
  ASSERT_TRUE(write_jqf(log, out));
  const std::string f = out.str();
  // A 128-byte header and one 64-byte table entry per frame put the registers at 256.
  const u64 bp = 128 + 64 * 2;
  // bp and cp take 256 words each, xf 4096 and then 88, at four bytes a word.
  const u64 tmem = bp + 1024 + 1024 + 16384 + 352;
  const u64 frame0 = tmem + 64;
  struct Field {
    std::size_t at;
    int size;
    u64 value;
  };
  // Offsets stored in the file count from its start. Register sizes are in words, texture memory
  // in bytes. Each update record takes 24 bytes, so frame 0 spans 6 + 4 + 48 = 58 bytes.
  const Field fields[] = {
      {0x00, 4, 0x1F0E5A3C}, {0x04, 4, 6}, {0x08, 4, 1}, {0x0C, 8, bp}, {0x14, 4, 256}, {0x18, 8, bp + 1024},
      {0x20, 4, 256}, {0x24, 8, bp + 2048}, {0x2C, 4, 4096}, {0x30, 8, bp + 2048 + 16384}, {0x38, 4, 88},
      {0x3C, 8, 128}, {0x44, 4, 2}, {0x48, 4, 0}, {0x4C, 8, tmem}, {0x54, 4, 64}, {0x58, 4, 0x1800000},
      {0x5C, 4, 0},
      // Frame table: frame 0 (6 FIFO bytes, two updates of 3 and 1 bytes).
      {128 + 0, 8, frame0}, {128 + 8, 4, 6}, {128 + 12, 4, 0x00200000}, {128 + 16, 4, 0x00210000},
      {128 + 20, 8, frame0 + 6 + 4}, {128 + 28, 4, 2},
      // Frame 1 follows frame 0's last update record.
      {192 + 0, 8, frame0 + 6 + 4 + 48}, {192 + 8, 4, 2}, {192 + 12, 4, 1}, {192 + 16, 4, 2},
      {192 + 20, 8, frame0 + 6 + 4 + 48 + 2}, {192 + 28, 4, 0},
      // Registers, little-endian words.
      {bp + 4 * 0xFF, 4, 0xB0B0}, {bp + 1024 + 4, 4, 0xC1}, {bp + 2048 + 4 * 0xFFF, 4, 0xAAAA},
      {bp + 2048 + 16384, 4, 0xF00D}, {bp + 2048 + 16384 + 4 * 87, 4, 0xBEEF}, {tmem, 1, 0x7E},
      // Frame 0: FIFO bytes, update data, then the records.
      {frame0, 1, 0x61}, {frame0 + 6, 1, 1}, {frame0 + 9, 1, 4},
      {frame0 + 10 + 0, 4, 5}, {frame0 + 10 + 4, 4, 0x40}, {frame0 + 10 + 8, 8, frame0 + 6}, {frame0 + 10 + 16, 4, 3},
      {frame0 + 10 + 20, 4, 4},
      {frame0 + 34 + 0, 4, 6}, {frame0 + 34 + 4, 4, 0x80}, {frame0 + 34 + 8, 8, frame0 + 9}, {frame0 + 34 + 16, 4, 1},
  };
  for (const Field& field : fields) EXPECT_EQ(le(f, field.at, field.size), field.value) << "at " << field.at;
  EXPECT_EQ(f.substr(0x60, 6), "VNTR77");
  for (std::size_t i = 0x66; i < 0x80; ++i) EXPECT_EQ(f[i], 0) << i;
  // A frame entry fills 32 of its 64 bytes; the rest must be zero.
  for (std::size_t i = 128 + 32; i < 192; ++i) EXPECT_EQ(f[i], 0) << i;
  EXPECT_EQ(f.size(), frame0 + 6 + 4 + 48 + 2);
}

TEST(FifoLog, ShortXfIsZeroFilledAndLongXfCut) {
  // 4100 words end four into the second xf block, while 5000 run past the 4184 the file holds.
  for (std::size_t words : {std::size_t(4100), std::size_t(5000)}) {
    FifoLog log = new_fifo_log(new_gx_state());
    log.texture_memory.clear();
    log.xf.assign(words, 0x01010101);
    std::stringstream out;
    ASSERT_TRUE(write_jqf(log, out));
    const std::string f = out.str();
    // With no frames there is no frame table, so the second xf block starts at 18560, and with
    // texture memory cleared the file ends right after it.
    const std::size_t registers = 128 + 2048 + 16384;
    EXPECT_EQ(f.size(), registers + 352);
    EXPECT_EQ(le(f, registers + 4 * 3, 4), 0x01010101u);
    // Word 4 of the block is xf word 4100, the first one the short log lacks.
    EXPECT_EQ(le(f, registers + 4 * 4, 4), words > 4184 ? 0x01010101u : 0u);
  }
}

}  // namespace
}  // namespace korv::gx
