// The completion of data-block reads: a block checked and copied out, the
// source of a move checked, a block compared with the caller's data, and a
// block header recorded in the block map while a file is opened. The work
// buffer holds the block the card delivered (B = 512 after a 100-byte
// header: physical block 0's block header at 148). By the ports alone and in
// lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub85_callback.h"

namespace korv::game::save_testing {
namespace {

using namespace callback;

// Runs the completion callback for command kinds 2, 15, 5 and 13 over a prepared work buffer. A
// table case places a patterned block there, puts the command at the ring's head, scripts the
// results of TUL_Decrypt and CARDClose, and passes the card's own result to complete(). The
// scripting has to come before complete(), because the handler uses those answers during that one
// call. Outcomes are read from the result word, the recorded stub calls and guest memory. The
// result word starts at 0x777, so 0x777 afterwards means no result was stored.
constexpr u32 kDst = kData;
constexpr u32 kExpected = kData + 0x1000;
constexpr u32 kK = 148;

std::vector<u8> block_bytes() {
  std::vector<u8> out(512);
  // Multiplying by 3 modulo 256 repeats only after 256 bytes, so a payload taken from a slightly
  // wrong offset does not match.
  for (u32 i = 0; i < 512; ++i) out[i] = u8(i * 3 + 1);
  return out;
}

// The block in the work buffer with its header at `at`.
void delivered(SaveMachine& m, u32 at, u32 logical, u8 gen) {
  std::vector<u8> block = block_bytes();
  // The logical number is big-endian in bytes 16 and 17 and the generation is in byte 18, as
  // fn_803ACFC0 writes them. The payload from byte 32 on keeps the pattern.
  block[at + 16] = u8(logical >> 8);
  block[at + 17] = u8(logical);
  block[at + 18] = gen;
  m.set_bytes(kBuf, block);
}

// One kind 2 command and its expected outcome. j is the physical block, negative for a block of
// the file's header, and count is the payload length wanted; card, decrypt and close are the
// results the handler gets to see.
struct ReadCase {
  const char* what;
  i32 j, count;
  u32 dst;
  i32 card, decrypt, close;
  i32 result;
  bool decrypted, copied;
};

TEST(SaveBlockRead, ChecksTheBlockAndCopiesItsPayloadOut) {
  // A card error skips the check, a damaged block gives -261 and copies nothing, and a failed
  // close gives its own code although the payload is copied out. The header block differs: when
  // its close fails, the card's 0 replaces 0x777 and the close's -9 is lost.
  const ReadCase cases[] = {
      {"a block after the header blocks", 3, 100, kDst, 0, 0, 0, 0x777, true, true},
      {"physical block 0 behind the header", 0, 100, kDst, 0, 0, 0, 0x777, true, true},
      {"no destination: checked and kept", 3, 100, 0, 0, 0, 0, 0x777, true, false},
      {"physical block 0 and no bytes: not even checked", 0, 0, kDst, 0, 0, 0, 0x777, false, false},
      {"no bytes: checked all the same", 3, 0, kDst, 0, 0, 0, 0x777, true, false},
      {"a damaged block", 3, 100, kDst, 0, -1, 0, -261, true, false},
      {"a damaged physical block 0", 0, 100, kDst, 0, -1, 0, -261, true, false},
      {"the close fails", 3, 100, kDst, 0, 0, -9, -9, true, true},
      {"the card read failed", 3, 100, kDst, -4, 0, 0, -4, false, false},
      {"a header block: closed, nothing checked", -1, 100, kDst, 0, 0, 0, 0x777, false, false},
      {"a header block whose close fails reports the card result", -1, 100, kDst, 0, 0, -9, 0, false, false},
  };
  for (const ReadCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      m.set_desc(512, 100);
      const u32 at = c.j == 0 ? kK : 0;
      delivered(m, at, 3, 9);
      // The handler takes the physical block from +16, the destination from +24 and the byte count
      // from +32. The words at +8 and +12 hold filler because new_block leaves them unset in a
      // kind 2 command, so no result may depend on them.
      in_flight(m, 12, {2, kDesc, 0xAAAA, 0xBBBB, u32(c.j), 0, c.dst, 512, u32(c.count)});
      m.fill(kDst, 128, 0xEE);
      m.answer(guest::TUL_Decrypt, {c.decrypt});
      m.answer(guest::CARDClose, {c.close});
      complete(m, c.card);
      EXPECT_EQ(m.word(kResult), c.result);
      const std::vector<StubCall> decrypts = m.calls_to(guest::TUL_Decrypt);
      ASSERT_EQ(decrypts.size(), c.decrypted ? 1u : 0u);
      if (c.decrypted) {
        EXPECT_EQ(decrypts[0].arg(3), kBuf + at);
        // The check runs from the block header to the end of the card block: 512 bytes normally,
        // 512 - 148 = 364 for physical block 0, which leaves out the file header in front.
        EXPECT_EQ(decrypts[0].arg(4), 512 - at);
      }
      const std::vector<u8> block = m.bytes_at(kBuf, 512);
      // The payload starts 32 bytes after the block header, so the 100 bytes come from 32 to 131,
      // or from 180 to 279 in physical block 0. The 0xEE fill reveals a copy that should not have
      // happened.
      EXPECT_EQ(m.bytes_at(kDst, 100), c.copied ? std::vector<u8>(block.begin() + at + 32, block.begin() + at + 132)
                                                : std::vector<u8>(100, 0xEE));
      EXPECT_EQ(close_calls(m), std::vector<u32>{kDesc + desc::file}) << "closed once on every path";
      expect_finished(m, 12);
    }
  }
}

// Kind 15 reports errors as kind 2 does, -261 for a damaged block included, but makes no memcpy
// call: the block stays in the work buffer.
TEST(SaveMoveSource, ChecksTheBlockAndLeavesItInTheBuffer) {
  struct Case {
    const char* what;
    i32 card, decrypt, close, result;
  };
  const Case cases[] = {
      {"checked", 0, 0, 0, 0x777},
      {"damaged", 0, -1, 0, -261},
      {"the close fails", 0, 0, -2, -2},
      {"the card read failed", -4, 0, 0, -4},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      m.set_desc(512, 100);
      delivered(m, 0, 3, 9);
      in_flight(m, 12, {15, kDesc, 0, 4, 0, 0, 0, 2048, 0});
      m.answer(guest::TUL_Decrypt, {c.decrypt});
      m.answer(guest::CARDClose, {c.close});
      complete(m, c.card);
      EXPECT_EQ(m.word(kResult), c.result);
      EXPECT_EQ(m.calls_to(guest::TUL_Decrypt).size(), c.card == 0 ? 1u : 0u);
      EXPECT_EQ(close_calls(m).size(), 1u);
      EXPECT_TRUE(m.calls_to(guest::memcpy).empty());
      expect_finished(m, 12);
    }
  }
}

// Kind 5 separates a differing block, result 2, from card and close errors, which keep their
// negative codes. Damage counts as a difference here and not as the -261 that kinds 2 and 15 give.
TEST(SaveBlockCompared, SetsTwoWhenTheStoredBlockDiffers) {
  struct Case {
    const char* what;
    u32 logical;  // expected, 0 selects physical block 0
    u32 stored_logical;
    u8 stored_gen;
    i32 count;
    i32 differing_byte;  // of the expected payload, -1 for none
    i32 decrypt, close;
    i32 result;
  };
  const Case cases[] = {
      {"the same block", 6, 6, 9, 100, -1, 0, 0, 0x777},
      {"a payload byte differs", 6, 6, 9, 100, 37, 0, 0, 2},
      {"another logical block", 6, 7, 9, 100, -1, 0, 0, 2},
      {"another generation", 6, 6, 8, 100, -1, 0, 0, 2},
      {"no bytes to compare", 6, 6, 9, 0, -1, 0, 0, 0x777},
      {"a damaged block counts as different", 6, 6, 9, 100, -1, -1, 0, 2},
      {"the close fails: nothing compared", 6, 7, 9, 100, -1, 0, -3, -3},
      {"physical block 0: the header at 148", 0, 0, 9, 100, -1, 0, 0, 0x777},
      {"physical block 0 holding logical block 1", 0, 1, 9, 100, -1, 0, 0, 2},
      {"physical block 0 and no bytes: not even read", 0, 1, 9, 0, -1, 0, 0, 0x777},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      m.set_desc(512, 100);
      // The expected logical number, not the stored one, decides where the header is looked for.
      // With 0 expected and 1 stored the handler still reads at 148 and finds the mismatch there.
      const u32 at = c.logical == 0 ? kK : 0;
      delivered(m, at, c.stored_logical, c.stored_gen);
      const std::vector<u8> bytes = block_bytes();
      std::vector<u8> expected(bytes.begin() + at + 32, bytes.begin() + at + 132);
      // The flipped bit is in the caller's copy, so the stored block's header still matches and
      // only the payload comparison can find the difference.
      if (c.differing_byte >= 0) expected[u32(c.differing_byte)] ^= 0x40;
      m.set_bytes(kExpected, expected);
      // +16 carries the expected logical number, +20 the expected generation 9, +24 the caller's
      // data and +32 the length to compare.
      in_flight(m, 70, {5, kDesc, 0, 0, c.logical, 9, kExpected, 512, u32(c.count)});
      m.answer(guest::TUL_Decrypt, {c.decrypt});
      m.answer(guest::CARDClose, {c.close});
      complete(m, 0);
      EXPECT_EQ(m.word(kResult), c.result);
      // A zero count skips the check only when logical block 0 is expected; for logical block 6
      // the check still runs once. It also runs when the close fails.
      const bool checked = !(c.logical == 0 && c.count < 1);
      ASSERT_EQ(m.calls_to(guest::TUL_Decrypt).size(), checked ? 1u : 0u);
      if (checked) {
        EXPECT_EQ(m.calls_to(guest::TUL_Decrypt)[0].arg(3), kBuf + at);
      }
      EXPECT_EQ(close_calls(m).size(), 1u);
      const std::vector<StubCall> cmps = m.calls_to(guest::memcmp);
      if (!cmps.empty()) {
        EXPECT_EQ(cmps[0].arg(3), kExpected);
        EXPECT_EQ(cmps[0].arg(4), kBuf + at + 32);
        EXPECT_EQ(cmps[0].arg(5), u32(c.count));
      }
      expect_finished(m, 70);
    }
  }
  // A card error is reported as it is.
  SaveMachine m(false);
  m.set_desc(512, 100);
  in_flight(m, 70, {5, kDesc, 0, 0, 6, 9, kExpected, 512, 100});
  // The error stays -12 and does not turn into 2, so a caller can tell an unreadable block from a
  // different one.
  complete(m, -12);
  EXPECT_EQ(m.word(kResult), -12);
  EXPECT_EQ(close_calls(m).size(), 1u);
}

TEST(SaveBlockHeaderRecorded, RebuildsTheBlockMapWhileAFileIsOpened) {
  struct Case {
    const char* what;
    u32 s;
    u32 logical;
    i32 card, decrypt;
    i32 map, gen;
    bool entries;
  };
  // With N = 6 the bound is inclusive: logical block 6 is recorded and 7 is refused. Physical
  // block 0 is accepted only with logical block 0. A refused block ends with map -32767 and
  // generation 0.
  const Case cases[] = {
      {"physical block 0 holding logical block 0", 0, 0, 0, 0, 0, 0xB7, true},
      {"physical block 0 holding logical block 3", 0, 3, 0, 0, -32767, 0, false},
      {"a block naming logical block N", 4, 6, 0, 0, 6, 0xB7, true},
      {"a block naming logical block N + 1", 4, 7, 0, 0, -32767, 0, false},
      {"a damaged block", 4, 2, 0, -1, -32767, 0, false},
      {"a damaged physical block 0", 0, 0, 0, -1, -32767, 0, false},
      {"a card error", 4, 2, -5, 0, -32767, 0, false},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      m.set_desc(512, 100, 6);
      // Seeding map and generation with 44 makes the reset to -32767 and 0 visible in the refused
      // cases.
      m.block(c.s, 44, 44);
      m.segment(2, 3, 500);  // set already: its entry is not taken
      const u32 at = c.s == 0 ? kK : 0;
      delivered(m, at, c.logical, 0xB7);
      // Three segment entries as tul_803AC558 unpacks them. The first names segment 1 with kind
      // 0x80 >> 6 = 2 and size 0x100; the second offers size 16 for segment 2, which keeps its
      // 500; the third has size 0 and is skipped.
      m.set_bytes(kBuf + at + 19, {1, 0x80, 0x01, 0x00, 2, 0x40, 0x00, 0x10, 0, 0, 0, 0});
      in_flight(m, 5, {13, kDesc, 0, 0, c.s, 0, 0, 512 * c.s, 0});
      m.answer(guest::TUL_Decrypt, {c.decrypt});
      m.answer(guest::CARDClose, {-7});  // never looked at
      complete(m, c.card);
      EXPECT_EQ(m.map(c.s), c.map);
      EXPECT_EQ(m.gen(c.s), c.gen);
      EXPECT_EQ(m.word(kResult), 0x777) << "nothing reaches curr_result";
      EXPECT_EQ(close_calls(m).size(), 1u);
      EXPECT_EQ(m.call_targets().front(), guest::CARDClose) << "closed first";
      EXPECT_EQ(m.word(kDesc + desc::size(1)), c.entries ? 0x100 : 0);
      EXPECT_EQ(m.word(kDesc + desc::kind(1)), c.entries ? 2 : 0);
      EXPECT_EQ(m.word(kDesc + desc::size(2)), 500);
      expect_finished(m, 5);
    }
  }
}

}  // namespace
}  // namespace korv::game::save_testing
