// The card's file lookup and open: names compared byte for byte, the access
// rules of this game's files and of public ones, the file number lookup, the
// two opens and the close with their results and handle fields. By the ports
// alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/cpu.h"
#include "sub7_card_scene.h"

namespace korv::game::card_testing {
namespace {

// Tests here run a guest-memory scene: a machine is built, directory entries, a name and a handle
// are written at fixed addresses, one function is called, and then its result, the memory and the
// recorded calls are checked. Most tests loop over the ways in kWays, so a case must give the same
// answer with the port alone and in lockstep. Calls such as __CARDPutControlBlock and memcmp are
// recorded, which lets the tests prove which steps were taken and which were skipped. A machine is
// built afresh for every case and way, so nothing carries over between them.
constexpr u32 kName = 0x80660000;
constexpr u32 kOut = 0x80660100;

// Control blocks are claimed in the constructor, so the tests can go straight to a call and later
// look for the release among the recorded calls.
struct OpenMachine : CardMachine {
  explicit OpenMachine(bool lockstep) : CardMachine(lockstep, {"vessark/card/CARDOpen", "vessark/card/CARDDir"}) {
    claim_control_blocks();
  }
  // The name "ab" is stored as 61 62 00 EE. The byte after the terminator is not zero, so a
  // compare that ran past the end of the name would meet a difference instead of more padding.
  void name(const std::string& text) {
    std::vector<u8> bytes(text.begin(), text.end());
    bytes.push_back(0);
    bytes.push_back(0xEE);  // no terminator past the first
    set_bytes(kName, bytes);
  }
  // The whole handle gets the A5 pattern first and only then the closed mark in its channel word.
  // The order matters, since the fill would wipe the mark, and the pattern lets a test see that a
  // field was left alone.
  void handle_closed() {
    fill(kHandle, 0x14, 0xA5);
    set_u32(kHandle + fh::channel, 0xFFFFFFFF);
  }
  std::vector<StubCall> memcmps() { return calls_to(guest::memcmp); }
};

std::string repeat(char c, u32 n) { return std::string(n, c); }

// ---- __CARDCompareFileName ------------------------------------------------------------------

TEST(CardCompareFileName, MatchesOnlyTheWholeNameByteForByte) {
  struct Case {
    const char* what;
    std::string entry;  // the name bytes in the entry (NUL-padded to 32)
    std::string name;   // the caller's terminated name
    u32 result;
  };
  // The rows with 32 and 33 characters test the full field. An entry name of 32 bytes has no NUL
  // inside the field, so the compare has to stop after 32 bytes and then still tell whether the
  // caller's name has ended: 32 x's give 1, a 33rd x gives 0.
  const Case cases[] = {
      {"equal names", "save01", "save01", 1},
      {"another name", "save01", "save02", 0},
      {"case matters", "Save01", "save01", 0},
      {"a shorter name does not match", "abc", "ab", 0},
      {"a longer name does not match", "abc", "abcd", 0},
      {"32 characters match 32 name bytes", repeat('x', 32), repeat('x', 32), 1},
      {"33 characters whose first 32 match do not", repeat('x', 32), repeat('x', 33), 0},
      {"the empty name matches an empty entry name", "", "", 1},
      {"the empty name does not match another", "A", "", 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      OpenMachine m(way.lockstep);
      FileEntry e;
      e.name = c.entry;
      // Entries are 64 bytes apart, so number 3 starts 0xC0 past kDir0, the address passed in the
      // call below.
      m.put_entry(kDir0, 3, e);
      m.name(c.name);
      EXPECT_EQ(m.call(guest::__CARDCompareFileName, {kDir0 + 64 * 3, kName}), c.result);
      // The compare does its work without any recorded call, memcmp included.
      EXPECT_TRUE(m.calls().empty());
    }
  }
}

// ---- __CARDAccess and __CARDIsPublic ---------------------------------------------------------

TEST(CardAccess, ThisGamesFilesAreAccessibleOthersAreNot) {
  struct Case {
    const char* what;
    std::array<u8, 6> owner;
    bool used;
    bool no_identity;
    i32 result;
    // How many compares the owner check needs: none when the entry is unused or the game has no
    // identity, one when the first four bytes already differ, two when those match and the last
    // two bytes must decide.
    u32 memcmps;
  };
  const Case cases[] = {
      {"this game's file", kGame, true, false, 0, 2},
      {"another game's code", kOtherGame, true, false, -10, 1},
      {"this game's code, another maker", {'V', 'N', 'T', 'R', '0', '1'}, true, false, -10, 2},
      {"an unused entry", kGame, false, false, -4, 0},
      {"no identity: every used entry", kOtherGame, true, true, 0, 0},
      {"no identity, unused", kOtherGame, false, true, -4, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      OpenMachine m(way.lockstep);
      FileEntry e;
      e.owner = c.owner;
      e.name = "f";
      m.put_entry(kDir0, 9, e);
      // The first byte of the entry is also the first byte of the owner, and 0xFF there marks the
      // entry unused. It must be written after put_entry, which would otherwise overwrite it.
      if (!c.used) m.set_u8(kDir0 + 64 * 9, 0xFF);
      // With the identity pointing at __CARDDiskNone the owner no longer counts: the other game's
      // used entry gives 0 with no compare, while an unused one still gives -4.
      if (c.no_identity) m.set_block_u32(cb::disk_id, guest::__CARDDiskNone);
      const u32 entry = kDir0 + 64 * 9;
      EXPECT_EQ(i32(m.call(guest::__CARDAccess, {m.block(), entry})), c.result);
      const std::vector<StubCall> cmps = m.memcmps();
      // A fatal check, because the lines below index into the list by the expected count.
      ASSERT_EQ(cmps.size(), c.memcmps);
      if (c.memcmps >= 1) {
        // arg takes guest register numbers, so arg(3) is the first argument, arg(4) the second and
        // arg(5) the length. The first compare covers bytes 0 to 3 of the owner.
        EXPECT_EQ(cmps[0].arg(3), entry);
        EXPECT_EQ(cmps[0].arg(4), kDiskId);
        EXPECT_EQ(cmps[0].arg(5), 4u);
      }
      if (c.memcmps == 2) {
        // The second compare covers the remaining two bytes, 4 and 5, at the same offset in the
        // entry and in the disk identity.
        EXPECT_EQ(cmps[1].arg(3), entry + 4);
        EXPECT_EQ(cmps[1].arg(4), kDiskId + 4);
        EXPECT_EQ(cmps[1].arg(5), 2u);
      }
    }
  }
}

TEST(CardIsPublic, TheAttributeBitFourMakesAFilePublic) {
  struct Case {
    u8 first;
    u8 attributes;
    i32 result;
  };
  // 0xFF and 0xFB differ only in the bit 0x04, and the answer goes from 0 to -10 with it, so no
  // other attribute bit counts. The last row has the bit set but a first byte of 0xFF, and the
  // unused entry wins with -4.
  const Case cases[] = {{'Q', 0x04, 0}, {'Q', 0xFF, 0}, {'Q', 0x00, -10}, {'Q', 0xFB, -10}, {0xFF, 0x04, -4}};
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("first {:02X} attributes {:02X} ({})", c.first, c.attributes, way.name));
      OpenMachine m(way.lockstep);
      constexpr u32 kEntry = kDir0 + 64 * 20;
      // Only the two bytes that decide the result are written; no owner or name is needed for this
      // check.
      m.set_u8(kEntry, c.first);
      m.set_u8(kEntry + entry::attributes, c.attributes);
      EXPECT_EQ(i32(m.call(guest::__CARDIsPublic, {kEntry})), c.result);
      EXPECT_TRUE(m.calls().empty());
    }
  }
}

// ---- __CARDGetFileNo ------------------------------------------------------------------------------

TEST(CardGetFileNo, FindsTheFirstAccessibleEntryOfTheName) {
  struct Case {
    const char* what;
    std::string name;
    i32 result;
    u32 file_no;
  };
  const Case cases[] = {
      {"this game's file", "mine", 0, 7},
      {"another game's public file of the name is passed over", "theirs", -4, 0},
      {"the first of two", "twice", 0, 40},
      {"no such name", "none", -4, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      OpenMachine m(way.lockstep);
      FileEntry theirs;
      theirs.owner = kOtherGame;
      theirs.name = "theirs";
      theirs.attributes = 4;
      m.put_entry(kDir0, 2, theirs);
      FileEntry e;
      e.name = "mine";
      m.put_entry(kDir0, 7, e);
      // The entry object is reused, and only the name changes. Both 40 and 126 hold "twice", so an
      // answer of 40 shows that the search goes upward and stops at its first match.
      e.name = "twice";
      m.put_entry(kDir0, 40, e);
      m.put_entry(kDir0, 126, e);
      theirs.name = "mine";
      // A public file of the other game, also called "mine", sits at number 1, ahead of this
      // game's at 7. The first case expects 7, so an entry that fails the access check must not
      // end the search.
      m.put_entry(kDir0, 1, theirs);
      m.name(c.name);
      // A marker that must survive a failed lookup, since the number is written out only on
      // success.
      m.set_u32(kOut, 0x5555);
      EXPECT_EQ(i32(m.call(guest::__CARDGetFileNo, {m.block(), kName, kOut})), c.result);
      EXPECT_EQ(m.u32_at(kOut), c.result == 0 ? c.file_no : 0x5555u);
    }
  }
}

TEST(CardGetFileNo, WithoutACardItReadsNoDirectory) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    OpenMachine m(way.lockstep);
    m.stub(guest::__CARDGetDirBlock, [](rt::Cpu& c) { c.regs.gpr[3] = kDir0; });
    m.set_block_u32(cb::present, 0);
    m.name("mine");
    EXPECT_EQ(i32(m.call(guest::__CARDGetFileNo, {m.block(), kName, kOut})), -3);
    EXPECT_TRUE(m.calls().empty());
  }
}

// ---- CARDFastOpen --------------------------------------------------------------------------

struct FastOpenCase {
  const char* what;
  u32 file_no;
  std::array<u8, 6> owner;
  u8 attributes;
  bool used;
  // Blocks 9 and 63 are accepted and 4 and 64 refused with -6; on this card of 64 blocks, 63 is
  // the last one.
  u16 first_block;
  i32 result;
};

TEST(CARDFastOpen, OpensAnAccessibleOrPublicEntryByNumber) {
  // The public row opens here with 0, unlike in CARDOpen, where a public file of another game is
  // not found by name. Number 126 is the highest that can be opened.
  const FastOpenCase cases[] = {
      {"this game's file", 12, kGame, 0, true, 9, 0},
      {"number 126", 126, kGame, 0, true, 63, 0},
      {"another game's public file", 12, kOtherGame, 4, true, 9, 0},
      {"another game's private file", 12, kOtherGame, 0, true, 9, -10},
      {"an unused entry", 12, kGame, 0, false, 9, -4},
      {"first block 4", 12, kGame, 0, true, 4, -6},
      {"first block card_blocks", 12, kGame, 0, true, 64, -6},
  };
  for (const FastOpenCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      OpenMachine m(way.lockstep);
      FileEntry e;
      e.owner = c.owner;
      e.attributes = c.attributes;
      e.first_block = c.first_block;
      e.name = "x";
      m.put_entry(kDir0, c.file_no, e);
      if (!c.used) m.set_u8(kDir0 + 64 * c.file_no, 0xFF);
      m.handle_closed();
      // Replaces the closed mark with a value that is neither open nor closed, so the 0xFFFFFFFF
      // expected after a failure must have been written by the call itself.
      m.set_u32(kHandle + fh::channel, 0x12345678);
      EXPECT_EQ(i32(m.call(guest::CARDFastOpen, {0, c.file_no, kHandle})), c.result);
      const std::vector<StubCall> puts = m.calls_to(guest::__CARDPutControlBlock);
      // Success and failure alike release the control block exactly once, and the release carries
      // the same result that the caller gets.
      ASSERT_EQ(puts.size(), 1u);
      EXPECT_EQ(i32(puts[0].arg(4)), c.result);
      if (c.result == 0) {
        EXPECT_EQ(m.u32_at(kHandle + fh::channel), 0u);
        EXPECT_EQ(m.u32_at(kHandle + fh::file_no), c.file_no);
        EXPECT_EQ(m.u32_at(kHandle + fh::offset), 0u);
        EXPECT_EQ(m.u32_at(kHandle + fh::remaining), 0xA5A5A5A5u) << "not touched";
        EXPECT_EQ(m.u16_at(kHandle + fh::block), c.first_block);
      } else {
        EXPECT_EQ(m.u32_at(kHandle + fh::channel), 0xFFFFFFFFu);
        // A failed open changes the channel word only; the file number keeps its fill pattern.
        EXPECT_EQ(m.u32_at(kHandle + fh::file_no), 0xA5A5A5A5u);
      }
      // The order of stores is compared only where the machine has a record of them and the open
      // succeeded.
      if (!m.stores() || c.result != 0) continue;
      std::vector<std::string> handle_stores;
      // The prefix keeps stores to 80630000 through 80630FFF, the page that holds the handle, and
      // drops those to the control block.
      for (const std::string& s : m.stores_outside_stack())
        if (s.rfind("80630", 0) == 0) handle_stores.push_back(s);
      // The handle is first closed, then filled in. For file 12 with first block 9 the last three
      // stores read "80630004: 0000000C", "80630008: 00000000" and "80630010: 0009", the block
      // being a halfword. There is no store to the remaining count.
      EXPECT_EQ(handle_stores,
                (std::vector<std::string>{"80630000: FFFFFFFF", "80630000: 00000000",
                                          fmt::format("80630004: {:08X}", c.file_no), "80630008: 00000000",
                                          fmt::format("80630010: {:04X}", c.first_block)}));
    }
  }
}

TEST(CARDFastOpen, RefusesANumberAbove126BeforeWritingAnything) {
  // 127 is the first number past the end. The other two are negative when read as signed, so a
  // signed upper limit alone would let them through.
  for (const u32 file_no : {127u, 0xFFFFFFFFu, 0x80000000u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{:#x} ({})", file_no, way.name));
      OpenMachine m(way.lockstep);
      m.handle_closed();
      m.set_u32(kHandle, 0x12345678);
      EXPECT_EQ(i32(m.call(guest::CARDFastOpen, {0, file_no, kHandle})), -128);
      // Unlike the later errors, this one does not even close the handle: the number is checked
      // before the first store and before the control block is claimed.
      EXPECT_EQ(m.u32_at(kHandle), 0x12345678u);
      EXPECT_TRUE(m.calls().empty());
      EXPECT_EQ(m.block_u32(cb::status), 0u);
    }
  }
}

TEST(CARDFastOpen, AControlBlockErrorLeavesTheHandleClosed) {
  struct Case {
    u32 chan;
    bool busy, absent;
    i32 result;
  };
  // In order: a channel that does not exist, a block whose status is -1 because it is in use, and
  // a slot without a card.
  const Case cases[] = {{2, false, false, -128}, {0, true, false, -1}, {0, false, true, -3}};
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.result, way.name));
      OpenMachine m(way.lockstep);
      if (c.busy) m.set_block_u32(cb::status, u32(-1));
      if (c.absent) m.set_block_u32(cb::present, 0);
      m.set_u32(kHandle, 0x12345678);
      EXPECT_EQ(i32(m.call(guest::CARDFastOpen, {c.chan, 3, kHandle})), c.result);
      // The handle is closed before the block is claimed, so it reads as closed although the claim
      // failed. Nothing is released, because nothing was taken.
      EXPECT_EQ(m.u32_at(kHandle), 0xFFFFFFFFu);
      EXPECT_TRUE(m.calls_to(guest::__CARDPutControlBlock).empty());
    }
  }
}

// ---- CARDOpen ------------------------------------------------------------------------------

TEST(CARDOpen, OpensThisGamesFileByName) {
  struct Case {
    const char* what;
    std::string name;
    i32 result;
    u32 file_no;
    u16 block;
  };
  const Case cases[] = {
      {"this game's file", "save", 0, 30, 17},
      {"another game's public file of the name is not opened", "public", -4, 0, 0},
      {"no such name", "nothing", -4, 0, 0},
      {"a first block past the card", "broken", -6, 0, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      OpenMachine m(way.lockstep);
      FileEntry e;
      e.name = "save";
      e.first_block = 17;
      m.put_entry(kDir0, 30, e);
      // The same object is changed step by step, and put_entry writes it as it stands at that
      // moment. The owner changes last, so "save" and "broken" still belong to this game.
      e.name = "broken";
      e.first_block = 64;
      m.put_entry(kDir0, 31, e);
      e.name = "public";
      e.owner = kOtherGame;
      e.attributes = 4;
      e.first_block = 9;
      // Number 5 comes before the other two files, and its public attribute does not help: the
      // search by name must pass over it.
      m.put_entry(kDir0, 5, e);
      m.name(c.name);
      m.handle_closed();
      EXPECT_EQ(i32(m.call(guest::CARDOpen, {0, kName, kHandle})), c.result);
      EXPECT_EQ(i32(m.calls_to(guest::__CARDPutControlBlock).at(0).arg(4)), c.result);
      if (c.result == 0) {
        EXPECT_EQ(m.u32_at(kHandle + fh::channel), 0u);
        EXPECT_EQ(m.u32_at(kHandle + fh::file_no), c.file_no);
        EXPECT_EQ(m.u32_at(kHandle + fh::offset), 0u);
        EXPECT_EQ(m.u16_at(kHandle + fh::block), c.block);
      } else {
        EXPECT_EQ(m.u32_at(kHandle + fh::channel), 0xFFFFFFFFu);
      }
    }
  }
}

TEST(CARDOpen, ComparesNamesThroughTheDispatcherOnlyForAccessibleEntries) {
  OpenMachine m(false);
  // A compare that says no every time forces the search through the whole directory, so the list
  // of compares shows which entries passed the access check.
  m.stub_result(guest::__CARDCompareFileName, 0);
  FileEntry e;
  e.name = "a";
  for (const u32 n : {3u, 50u, 126u}) m.put_entry(kDir0, n, e);
  e.owner = kOtherGame;
  // Entry 4 has the right name but another owner. It must not show up among the compares, which
  // leaves three: 3, 50 and 126.
  m.put_entry(kDir0, 4, e);
  m.name("a");
  m.handle_closed();
  EXPECT_EQ(i32(m.call(guest::CARDOpen, {0, kName, kHandle})), -4);
  const std::vector<StubCall> compares = m.calls_to(guest::__CARDCompareFileName);
  ASSERT_EQ(compares.size(), 3u);
  EXPECT_EQ(compares[0].arg(3), kDir0 + 64 * 3);
  EXPECT_EQ(compares[1].arg(3), kDir0 + 64 * 50);
  EXPECT_EQ(compares[2].arg(3), kDir0 + 64 * 126);
  for (const StubCall& call : compares) EXPECT_EQ(call.arg(4), kName);
}

TEST(CARDOpen, WithoutACardAnswersNoCardAndReleasesTheBlock) {
  // A control block whose card went away while it was held stays claimable
  // by the stand-in only when present; so present is cleared after the claim.
  OpenMachine m(false);
  m.stub(guest::__CARDGetControlBlock, [](rt::Cpu& c) {
    // The second argument, in r4, is where the caller wants the block's address; the zero in r3
    // reports a successful claim.
    rt::write32(c, c.regs.gpr[4], block_of(0));
    rt::write32(c, block_of(0) + cb::present, 0);
    c.regs.gpr[3] = 0;
  });
  m.name("save");
  // The claim succeeded, so the -3 comes from the lookup that follows, and the block has to be
  // given back with that result.
  EXPECT_EQ(i32(m.call(guest::CARDOpen, {0, kName, kHandle})), -3);
  EXPECT_EQ(i32(m.calls_to(guest::__CARDPutControlBlock).at(0).arg(4)), -3);
  EXPECT_EQ(m.u32_at(kHandle), 0xFFFFFFFFu);
}

// ---- CARDClose and __CARDIsOpened ----------------------------------------------------------

TEST(CARDClose, ClosesTheHandleAndReleasesTheBlock) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    OpenMachine m(way.lockstep);
    m.set_u32(kHandle + fh::channel, 0);
    m.set_u32(kHandle + fh::file_no, 7);
    EXPECT_EQ(m.call(guest::CARDClose, {kHandle}), 0u);
    EXPECT_EQ(m.u32_at(kHandle), 0xFFFFFFFFu);
    // Closing touches the channel word alone; the file number stays readable.
    EXPECT_EQ(m.u32_at(kHandle + fh::file_no), 7u);
    EXPECT_EQ(i32(m.calls_to(guest::__CARDPutControlBlock).at(0).arg(4)), 0);

    // Clears the first close from the record, so that the checks below see only the second one.
    m.forget_calls();
    EXPECT_EQ(i32(m.call(guest::CARDClose, {kHandle})), -128) << "a closed handle";
    EXPECT_TRUE(m.calls_to(guest::__CARDPutControlBlock).empty());
    if (m.stores()) {
      EXPECT_TRUE(m.stores_outside_stack().empty());
    }
  }
}

TEST(CARDIsOpened, AlwaysAnswersZero) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    OpenMachine m(way.lockstep);
    m.cpu().regs.gpr[3] = 0x1234;
    // No entry was set up for number 5, and the answer is still 0, reached without a recorded
    // call.
    EXPECT_EQ(m.call(guest::__CARDIsOpened, {m.block(), 5}), 0u);
    EXPECT_TRUE(m.calls().empty());
  }
}

}  // namespace
}  // namespace korv::game::card_testing
