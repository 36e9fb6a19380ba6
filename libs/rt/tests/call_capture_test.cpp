/*
 * Tests the byte format that keeps one captured guest call, and the capture and restore of a live
 * Cpu. A typical test writes a capture to bytes, sometimes patches the bytes at a fixed offset,
 * and parses them back. The patching tests depend on the offsets that the layout test pins, so a
 * change of format must change them together. The later tests restore a capture into a Cpu, once
 * under a journal that can undo it, and take a capture through the compressed form.
 */
#include "mem/journal.h"
#include "rt/call_capture.h"
#include "rt/call_capture_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "rt/access.h"
#include "rt/sprs.h"
#include "expect_same_regs.h"

namespace korv::rt {
namespace {

// A capture with small images: the format takes images of any length.
CallCapture small_capture() {
  // The two images differ in length, 7 and 3 bytes, so that swapped length words show up. Other
  // tests rely on these values, so change them together.
  CallCapture c;
  c.stub = OneShotStub{0x80001234, 0xFFFFFFFE, -2.5};
  c.ram = {1, 2, 3, 4, 5, 6, 7};
  c.locked_cache = {9, 8, 7};
  for (u32 i = 0; i < 32; ++i) {
    // Register i holds the byte i four times: r2 is 0x02020202 and r5 is 0x05050505.
    c.regs.gpr[i] = 0x01010101u * i;
    // For i = 0 the second half is -0.0, which equals 0.0 as a number but differs in its bits.
    c.regs.fpr[i] = Fpr{i + 0.25, -double(i)};
  }
  c.regs.cr = 0x11;
  c.regs.lr = 0x22;
  c.regs.ctr = 0x33;
  c.regs.xer = 0x44;
  c.regs.fpscr = 0x55;
  c.regs.msr = 0x8000;
  for (u32 i = 0; i < 8; ++i) c.regs.gqr[i] = 0x70000 + i;
  c.regs.timebase = 0x0102030405060708ull;
  c.regs.other_sprs[920] = 0xA0;
  c.regs.other_sprs[1008] = 0xB0;
  c.target = 0x80004000;
  c.strict = true;
  return c;
}

// The ASSERT leaves only this helper, not the calling test; it also keeps b.stub from being read
// when it is absent. f1 is compared by its bits, so that -0.0 differs from 0.0 and a NaN equals
// itself.
void expect_same_capture(const CallCapture& a, const CallCapture& b) {
  ASSERT_EQ(a.stub.has_value(), b.stub.has_value());
  if (a.stub) {
    EXPECT_EQ(a.stub->addr, b.stub->addr);
    EXPECT_EQ(a.stub->r3, b.stub->r3);
    EXPECT_EQ(std::bit_cast<u64>(a.stub->f1), std::bit_cast<u64>(b.stub->f1));
  }
  EXPECT_EQ(a.ram, b.ram);
  EXPECT_EQ(a.locked_cache, b.locked_cache);
  expect_same_regs(a.regs, b.regs);
  EXPECT_EQ(a.target, b.target);
  EXPECT_EQ(a.strict, b.strict);
}

// Reads a little-endian word: 78 56 34 12 gives 0x12345678. There is no range check, so the caller
// must know that at + 3 lies within the file.
u32 le32(const std::vector<u8>& file, std::size_t at) {
  return u32(file[at]) | u32(file[at + 1]) << 8 | u32(file[at + 2]) << 16 | u32(file[at + 3]) << 24;
}

TEST(CallCapture, RoundTripsFieldForField) {
  const CallCapture full = small_capture();
  const CallCapture bare;  // no stub, no other SPRs, empty images
  for (const CallCapture* c : {&full, &bare}) {
    const std::vector<u8> file = write_call_capture(*c);
    const std::optional<CallCapture> back = parse_call_capture(file);
    ASSERT_TRUE(back);
    expect_same_capture(*c, *back);
  }
  const std::vector<u8> file = write_call_capture(bare);
  // The pair count ends at 748; without pairs the two image lengths follow at once, and 748 + 4 +
  // 4 = 756.
  EXPECT_EQ(file.size(), 756u);
  EXPECT_EQ(le32(file, 20), 0u);  // stub absent, written as zeros
  EXPECT_EQ(le32(file, 24), 0u);
  EXPECT_EQ(le32(file, 744), 0u);  // no SPR pairs: the lengths follow at 748
  EXPECT_EQ(le32(file, 748), 0u);
}

TEST(CallCapture, FileLayout) {
  const std::vector<u8> file = write_call_capture(small_capture());
  EXPECT_EQ(std::string(file.begin(), file.begin() + 8), "KORVCALL");
  EXPECT_EQ(le32(file, 8), 1u);
  EXPECT_EQ(le32(file, 12), 0x80004000u);
  EXPECT_EQ(le32(file, 16), 1u);
  EXPECT_EQ(le32(file, 28), 0xFFFFFFFEu);
  // The GPRs start at 40 with 4 bytes each, so r2 is at 48.
  EXPECT_EQ(le32(file, 40 + 4 * 2), 0x02020202u);
  // The GPRs end at 40 + 128 = 168, and 32 FPR pairs of 16 bytes end at 680, where CR stands.
  EXPECT_EQ(le32(file, 680 + 4), 0x22u);  // LR after CR
  EXPECT_EQ(le32(file, 704), 0x70000u);
  // The timebase is stored low half first.
  EXPECT_EQ(le32(file, 736), 0x05060708u);
  EXPECT_EQ(le32(file, 744), 2u);
  EXPECT_EQ(le32(file, 748), 920u);  // ascending SPR numbers
  EXPECT_EQ(le32(file, 756), 1008u);
  // Two SPR pairs of 8 bytes move the lengths from 748 to 764; the images follow from 772.
  EXPECT_EQ(le32(file, 764), 7u);
  EXPECT_EQ(le32(file, 768), 3u);
  EXPECT_EQ(file.size(), 772u + 7 + 3);
}

TEST(CallCapture, RefusesEveryTruncationAWrongVersionAndAChangedMagic) {
  const std::vector<u8> file = write_call_capture(small_capture());
  for (std::size_t n = 0; n < file.size(); ++n)
    EXPECT_FALSE(parse_call_capture(std::span(file.data(), n))) << "cut at " << n;
  // Extra bytes at the end are accepted, since the lengths inside the file say where the capture
  // stops.
  std::vector<u8> longer = file;
  longer.insert(longer.end(), {0xAA, 0xBB});
  EXPECT_TRUE(parse_call_capture(longer));

  std::vector<u8> version2 = file;
  version2[8] = 2;
  EXPECT_FALSE(parse_call_capture(version2));
  for (std::size_t i = 0; i < 8; ++i) {
    std::vector<u8> changed = file;
    // Flipping 0x20 changes the case of a letter, so the magic must match in case too.
    changed[i] ^= 0x20;
    EXPECT_FALSE(parse_call_capture(changed)) << "magic byte " << i;
  }
  // An image length past the end of the input.
  std::vector<u8> overlong = file;
  // The RAM length grows from 7 to 255, while only 10 image bytes are left.
  overlong[764] = 0xFF;
  EXPECT_FALSE(parse_call_capture(overlong));
}

TEST(CallCapture, ARepeatedSprKeepsTheLastValue) {
  std::vector<u8> file = write_call_capture(small_capture());
  // Make the second pair name SPR 920 too.
  file[756] = 920 & 0xFF;
  // 920 is 0x398, stored as 98 03. The second pair keeps its value 0xB0, which then replaces 0xA0;
  // the comparison of the whole array also shows that SPR 1008 stays 0.
  file[757] = 920 >> 8;
  const std::optional<CallCapture> back = parse_call_capture(file);
  ASSERT_TRUE(back);
  std::array<u32, 1024> expected{};
  expected[920] = 0xB0;
  EXPECT_EQ(back->regs.other_sprs, expected);
}

// Segment registers and keys of no known register are kept apart from the
// SPRs and written back in one ascending list.
TEST(CallCapture, EveryKeyHasItsOwnValueAndComesBackInOrder) {
  CallCapture c;
  const std::vector<std::pair<u32, u32>> pairs = {
      {5, 0x55}, {2000, 0x2000}, {0x10005, 0x1005}, {0x1000F, 0x100F}, {0x20000, 0x2}, {0xFFFFFFFF, 0xF}};
  // The keys are set in descending order, so the ascending order in the file cannot come from the
  // order of insertion.
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) set_keyed_spr(c.regs, it->first, it->second);
  const std::vector<u8> file = write_call_capture(c);
  ASSERT_EQ(le32(file, 744), pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(le32(file, 748 + 8 * i), pairs[i].first) << i;
    EXPECT_EQ(le32(file, 752 + 8 * i), pairs[i].second) << i;
  }
  const std::optional<CallCapture> back = parse_call_capture(file);
  ASSERT_TRUE(back);
  expect_same_capture(c, *back);
  for (const auto& [key, value] : pairs) EXPECT_EQ(keyed_spr(back->regs, key), value) << key;
  EXPECT_EQ(keyed_spr(back->regs, 0x10006), 0u);
  EXPECT_EQ(keyed_spr(back->regs, 6), 0u);
}

TEST(CallCapture, ARepeatedKeyOfNoKnownRegisterKeepsTheLastValue) {
  CallCapture c;
  set_keyed_spr(c.regs, 0x30000, 1);
  set_keyed_spr(c.regs, 0x30001, 2);
  // The key 0x30001 is stored as 01 00 03 00, so clearing its first byte makes it 0x30000.
  std::vector<u8> file = write_call_capture(c);
  file[748 + 8] = 0x00;  // the second pair names 0x30000 too
  std::optional<CallCapture> back = parse_call_capture(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(keyed_spr(back->regs, 0x30000), 2u);
  EXPECT_EQ(keyed_spr(back->regs, 0x30001), 0u);
  // A last value of 0 reads as never written and is not written again.
  file[752 + 8] = 0;
  back = parse_call_capture(file);
  ASSERT_TRUE(back);
  // The second value was 2, so clearing its low byte made the whole word 0.
  EXPECT_TRUE(back->regs.rare_sprs.empty());
  EXPECT_EQ(le32(write_call_capture(*back), 744), 0u);
}

TEST(CallCapture, CaptureAndRestoreUnderAJournal) {
  auto cpu = new_cpu();
  write32(*cpu, 0x80001000, 0x11111111);
  write32(*cpu, 0xE0000010, 0x22222222);
  cpu->strict = 1;
  cpu->host->one_shot_stub = OneShotStub{0x80002000, 5, 1.5};
  Regs regs;
  regs.gpr[3] = 0x333;
  set_other_spr(*cpu, 920, 1);
  regs.other_sprs[921] = 7;
  // The registers come from the regs argument, not from the Cpu. SPR 920 is set only in the Cpu,
  // so it must read 0 after the restore, while 921 and r3 take the values in regs.
  const CallCapture capture = capture_call(*cpu, 0x80003000, regs);
  EXPECT_EQ(capture.ram.size(), mem::kRamSize);
  EXPECT_EQ(capture.locked_cache.size(), mem::kLockedCacheSize);
  EXPECT_EQ(mem::load_be32(capture.ram.data() + 0x1000), 0x11111111u);
  EXPECT_EQ(mem::load_be32(capture.locked_cache.data() + 0x10), 0x22222222u);
  EXPECT_TRUE(capture.strict);
  ASSERT_TRUE(capture.stub);
  EXPECT_EQ(capture.stub->r3, 5u);

  write32(*cpu, 0x80001000, 0x99999999);
  write32(*cpu, 0xE0000010, 0x88888888);
  // The journal starts after memory was overwritten, so the rollback must bring back 0x99999999
  // and 0x88888888, not the captured words. That works only if the restore writes both memories
  // where the journal sees it.
  mem::begin_journal(cpu->memory);
  restore_call_capture(capture, *cpu);
  EXPECT_EQ(read32(*cpu, 0x80001000), 0x11111111u);
  EXPECT_EQ(read32(*cpu, 0xE0000010), 0x22222222u);
  EXPECT_EQ(cpu->regs.gpr[3], 0x333u);
  EXPECT_EQ(other_spr(*cpu, 920), 0u);
  EXPECT_EQ(other_spr(*cpu, 921), 7u);
  const mem::Journal journal = mem::end_journal(cpu->memory);
  mem::rollback_journal(cpu->memory, journal);
  EXPECT_EQ(read32(*cpu, 0x80001000), 0x99999999u);
  EXPECT_EQ(read32(*cpu, 0xE0000010), 0x88888888u);
}

TEST(CallCapture, AnOversizeRamImageRestoresEverythingElse) {
  auto cpu = new_cpu();
  write32(*cpu, 0x80000000, 0xCAFEF00D);
  CallCapture capture = small_capture();
  // One byte more than RAM holds: the image is left out as a whole instead of being cut to fit, so
  // the first word of RAM keeps its value.
  capture.ram.assign(mem::kRamSize + 1, 0xEE);
  restore_call_capture(capture, *cpu);
  EXPECT_EQ(read32(*cpu, 0x80000000), 0xCAFEF00Du);
  EXPECT_EQ(read8(*cpu, 0xE0000000), 9u);
  EXPECT_EQ(cpu->regs.gpr[5], 0x05050505u);
}

TEST(CallCaptureFile, CompressedFilesRoundTripAndBadOnesAreRefused) {
  const CallCapture capture = small_capture();
  const std::vector<u8> file = compress_call_capture(capture);
  const std::optional<CallCapture> back = decompress_call_capture(file);
  ASSERT_TRUE(back);
  expect_same_capture(capture, *back);
  for (std::size_t n = 0; n < file.size(); ++n)
    EXPECT_FALSE(decompress_call_capture(std::span(file.data(), n))) << "cut at " << n;
  // Plain, uncompressed capture bytes are not a capture file.
  EXPECT_FALSE(decompress_call_capture(write_call_capture(capture)));
  std::vector<u8> corrupt = file;
  // One changed byte in the middle must be noticed, not decoded into a different capture.
  corrupt[corrupt.size() / 2] ^= 0xFF;
  EXPECT_FALSE(decompress_call_capture(corrupt));
}

}  // namespace
}  // namespace korv::rt
