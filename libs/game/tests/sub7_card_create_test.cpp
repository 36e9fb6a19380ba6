// Creating, deleting and renaming card files: the checks before the control
// block is taken and after, the entry reserved and completed around the
// allocation-table write, the directory write before the chain is freed,
// the rename in place, and their callbacks. By the ports alone and in
// lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/cpu.h"
#include "sub7_card_scene.h"

namespace korv::game::card_testing {
namespace {

constexpr u32 kName = 0x806A0000, kNewName = 0x806A0100;
// The bus clock word set below is 162000000, and a quarter of it is 40500000 ticks per second.
// This time is therefore exactly 777 seconds, the mod_time the tests expect.
constexpr u64 kTime = 40500000ull * 777;

// The allocation, freeing and directory writes are stubbed to succeed at once without calling
// back. Each operation therefore stops after starting its write, and a test runs the next stage by
// calling the callback itself.
struct FileMachine : CardMachine {
  explicit FileMachine(bool lockstep)
      : CardMachine(lockstep, {"vessark/card/CARDCreate", "vessark/card/CARDDelete", "vessark/card/CARDRename",
                               "vessark/card/CARDOpen", "vessark/card/CARDDir", "vessark/card/CARDBlock"}) {
    claim_control_blocks();
    stub_result(guest::__CARDAllocBlock, 0);
    stub_result(guest::__CARDFreeBlock, 0);
    stub_result(guest::__CARDUpdateDir, 0);
    stub(guest::OSGetTime, [](rt::Cpu& c) {
      c.regs.gpr[3] = u32(kTime >> 32);
      c.regs.gpr[4] = u32(kTime);
    });
    set_u32(0x800000F8, 162000000);
    // The fill shows which handle fields an operation leaves alone.
    fill(kHandle, 0x14, 0xA5);
  }
  void text(u32 at, const std::string& s) {
    std::vector<u8> bytes(s.begin(), s.end());
    bytes.push_back(0);
    set_bytes(at, bytes);
  }
  std::vector<i32> put_results() {
    std::vector<i32> out;
    for (const StubCall& c : calls_to(guest::__CARDPutControlBlock)) out.push_back(i32(c.arg(4)));
    return out;
  }
  // Returns the full 32-byte field with its zero padding, so bytes left behind by an older, longer
  // name would show.
  std::string entry_name(u32 n) {
    const std::vector<u8> b = bytes_at(kDir0 + 64 * n + entry::file_name, 32);
    return std::string(b.begin(), b.end());
  }
};

// s may have at most 32 characters; the unsigned subtraction would wrap for a longer one.
std::string padded(const std::string& s) { return s + std::string(32 - s.size(), '\0'); }

// ---- CARDCreateAsync ----------------------------------------------------------------------

TEST(CARDCreateAsync, ReservesTheLowestUnusedEntryAndAllocatesTheBlocks) {
  struct Case {
    const char* what;
    std::string name;
    u32 size;
    u32 callback;
    u16 blocks;
  };
  const Case cases[] = {
      {"two blocks", "game save", 16384, kCallback, 2},
      {"a 32-character name, no callback", std::string(32, 'n'), 8192, 0, 1},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      FileMachine m(way.lockstep);
      FileEntry used;
      used.name = "other";
      // Entries 5 and 9 stay unused, so taking 5 shows that the lowest one is chosen.
      for (u32 n = 0; n < 127; ++n)
        if (n != 5 && n != 9) m.put_entry(kDir0, n, used);
      m.text(kName, c.name);
      EXPECT_EQ(m.call(guest::CARDCreateAsync, {0, kName, c.size, kHandle, c.callback}), 0u);
      EXPECT_EQ(m.block_u16(cb::new_file_no), 5u);
      // A first byte of 0xFF marks an unused entry. A directory written before the allocation
      // finishes would thus not show a half-made file.
      EXPECT_EQ(m.u8_at(kDir0 + 64 * 5), 0xFFu) << "not marked used before the table is written";
      EXPECT_EQ(m.u16_at(kDir0 + 64 * 5 + entry::file_blocks), c.blocks);
      EXPECT_EQ(m.entry_name(5), padded(c.name));
      EXPECT_EQ(m.block_u32(cb::file_handle), kHandle);
      EXPECT_EQ(m.u32_at(kHandle + fh::channel), 0u);
      EXPECT_EQ(m.u32_at(kHandle + fh::file_no), 5u);
      // The offset still holds the fill; CreateCallbackFat sets it to 0 later.
      EXPECT_EQ(m.u32_at(kHandle + fh::offset), 0xA5A5A5A5u);
      // A zero callback is replaced by the default one, so the later stage has a function to call.
      EXPECT_EQ(m.block_u32(cb::done_callback), c.callback ? c.callback : guest::__CARDDefaultApiCallback);
      const std::vector<StubCall> allocs = m.calls_to(guest::__CARDAllocBlock);
      ASSERT_EQ(allocs.size(), 1u);
      EXPECT_EQ(allocs[0].arg(3), 0u);
      // Blocks are 8192 bytes: 16384 / 8192 = 2.
      EXPECT_EQ(allocs[0].arg(4), c.blocks);
      EXPECT_EQ(allocs[0].arg(5), guest::CreateCallbackFat);
      // The limit equals the field's size, so a 32-character name fills it and has no terminating
      // zero.
      EXPECT_EQ(m.calls_to(guest::strncpy).at(0).arg(5), 32u);
      EXPECT_TRUE(m.put_results().empty());
    }
  }
}

TEST(CARDCreateAsync, RefusesWhatCannotBeCreated) {
  struct Case {
    const char* what;
    std::string name;
    u32 size;
    void (*scene)(FileMachine& m);
    i32 result;
    // Whether the control block was given back with the result.
    bool released;
  };
  // The rows follow the order of the tests: name length and size first, then the directory, the
  // free count and at last the start of the allocation. The last row has a valid request and fails
  // only through the stub.
  const Case cases[] = {
      {"a 33-character name", std::string(33, 'n'), 8192, [](FileMachine&) {}, -12, false},
      {"size 0", "a", 0, [](FileMachine&) {}, -128, false},
      {"a size that is not whole blocks", "a", 8193, [](FileMachine&) {}, -128, false},
      {"this game's file of the name exists", "a", 8192,
       [](FileMachine& m) {
         FileEntry e;
         e.name = "a";
         m.put_entry(kDir0, 60, e);
       },
       -7, true},
      {"all entries used", "a", 8192,
       [](FileMachine& m) {
         FileEntry e;
         e.name = "b";
         // The entries use a name other than the requested one, so the search ends at the full
         // directory and not at an existing file.
         for (u32 n = 0; n < 127; ++n) m.put_entry(kDir0, n, e);
       },
       -8, true},
      {"not enough free blocks", "a", 8192 * 3, [](FileMachine& m) { m.set_u16(kFat0 + 6, 2); }, -9, true},
      {"the allocation does not start", "a", 8192,
       [](FileMachine& m) { m.stub_result(guest::__CARDAllocBlock, u32(-6)); }, -6, true},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      FileMachine m(way.lockstep);
      c.scene(m);
      m.text(kName, c.name);
      EXPECT_EQ(i32(m.call(guest::CARDCreateAsync, {0, kName, c.size, kHandle, kCallback})), c.result);
      EXPECT_EQ(m.put_results(), c.released ? std::vector<i32>{c.result} : std::vector<i32>{});
      // -12 comes before the block is taken, -128 leaves it taken and busy.
      EXPECT_EQ(m.block_u32(cb::status), c.result == -12 ? 0u : u32(-1));
    }
  }
}

TEST(CARDCreateAsync, AnotherGamesFileOfTheNameDoesNotStandInTheWay) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    FileMachine m(way.lockstep);
    FileEntry e;
    // Entry 0 holds the name under another owner, so the new file has to go to entry 1 instead of
    // being refused with -7.
    e.owner = kOtherGame;
    e.name = "shared";
    m.put_entry(kDir0, 0, e);
    // The control block points at an identity of six zero bytes, which does not match the owner of
    // the entry.
    m.set_block_u32(cb::disk_id, guest::__CARDDiskNone);
    m.set_bytes(guest::__CARDDiskNone, std::vector<u8>(6, 0));
    m.text(kName, "shared");
    EXPECT_EQ(m.call(guest::CARDCreateAsync, {0, kName, 8192, kHandle, kCallback}), 0u);
    EXPECT_EQ(m.block_u16(cb::new_file_no), 1u);
    // The identity bytes are compared even with no identity set.
    EXPECT_GE(m.calls_to(guest::memcmp).size(), 1u);
  }
}

TEST(CreateCallbackFat, CompletesTheEntryAndTheHandleThenWritesTheDirectory) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    FileMachine m(way.lockstep);
    // These fields are what CARDCreateAsync and the allocation leave behind. The callback has no
    // other source for the entry number, the first block, the handle and the caller's function.
    m.set_block_u16(cb::new_file_no, 33);
    m.set_block_u16(cb::alloc_start, 41);
    m.set_block_u32(cb::file_handle, kHandle);
    m.set_block_u32(cb::done_callback, kCallback);
    m.set_u16(kDir0 + 64 * 33 + entry::file_blocks, 2);
    // The arguments are the channel and the result of the table write; 0 lets the callback go on.
    m.call(guest::CreateCallbackFat, {0, 0});
    const u32 e = kDir0 + 64 * 33;
    EXPECT_EQ(m.bytes_at(e, 6), std::vector<u8>(kGame.begin(), kGame.end()));
    EXPECT_EQ(m.u8_at(e + 6), 0xFFu) << "reserved_06 is never written";
    EXPECT_EQ(m.u8_at(e + entry::banner_flags), 0u);
    EXPECT_EQ(m.u32_at(e + entry::mod_time), 777u);
    EXPECT_EQ(m.u32_at(e + entry::image_offset), 0xFFFFFFFFu);
    EXPECT_EQ(m.u16_at(e + entry::icon_formats), 0u);
    EXPECT_EQ(m.u16_at(e + entry::icon_speeds), 1u);
    EXPECT_EQ(m.u8_at(e + entry::attributes), 4u);
    EXPECT_EQ(m.u8_at(e + entry::copy_count), 0u);
    EXPECT_EQ(m.u16_at(e + entry::first_block), 41u);
    // The block count was stored when the entry was reserved and has to survive its completion.
    EXPECT_EQ(m.u16_at(e + entry::file_blocks), 2u);
    EXPECT_EQ(m.u16_at(e + 0x3A), 0xFFFFu) << "reserved_3a is never written";
    EXPECT_EQ(m.u32_at(e + entry::comment_offset), 0xFFFFFFFFu);
    EXPECT_EQ(m.u32_at(kHandle + fh::offset), 0u);
    EXPECT_EQ(m.u16_at(kHandle + fh::block), 41u);
    // The caller's function is taken out of the block and handed to the directory write, so it has
    // not run yet.
    EXPECT_EQ(m.block_u32(cb::done_callback), 0u);
    const std::vector<StubCall> updates = m.calls_to(guest::__CARDUpdateDir);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].arg(4), kCallback);
    EXPECT_TRUE(m.put_results().empty());
    EXPECT_TRUE(m.calls_to(kCallback).empty());
  }
}

TEST(CreateCallbackFat, AFailedTableWriteOrARefusedDirectoryWriteIsReported) {
  for (const bool refused : {false, true}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", refused ? "directory write refused" : "table write failed", way.name));
      FileMachine m(way.lockstep);
      if (refused) m.stub_result(guest::__CARDUpdateDir, u32(-3));
      m.set_block_u32(cb::done_callback, kCallback);
      m.set_block_u32(cb::file_handle, kHandle);
      // In the refused case the table write succeeded and the -3 comes from the stub. In the other
      // case the -5 arrives as the result of the table write itself.
      m.call(guest::CreateCallbackFat, {0, refused ? 0u : u32(-5)});
      const i32 expected = refused ? -3 : -5;
      EXPECT_EQ(m.put_results(), std::vector<i32>{expected});
      ASSERT_EQ(m.calls_to(kCallback).size(), 1u);
      EXPECT_EQ(i32(m.calls_to(kCallback)[0].arg(4)), expected);
      // The function is cleared when it is used, so it cannot be called a second time from this
      // field.
      EXPECT_EQ(m.block_u32(cb::done_callback), 0u);
    }
  }
}

// ---- CARDDeleteAsync and DeleteCallback -----------------------------------------------------------

TEST(CARDDeleteAsync, ClearsTheEntryAndWritesTheDirectoryBeforeFreeingTheChain) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    FileMachine m(way.lockstep);
    FileEntry e;
    e.name = "old save";
    e.first_block = 22;
    m.put_entry(kDir0, 70, e);
    m.text(kName, "old save");
    EXPECT_EQ(m.call(guest::CARDDeleteAsync, {0, kName, kCallback}), 0u);
    EXPECT_EQ(m.bytes_at(kDir0 + 64 * 70, 64), std::vector<u8>(64, 0xFF));
    // The first block has to be saved before the entry is filled with 0xFF, since the later
    // freeing has no other way to find the chain.
    EXPECT_EQ(m.block_u16(cb::alloc_start), 22u);
    EXPECT_EQ(m.block_u32(cb::done_callback), kCallback);
    const std::vector<StubCall> updates = m.calls_to(guest::__CARDUpdateDir);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].arg(4), guest::DeleteCallback);
    EXPECT_TRUE(m.calls_to(guest::__CARDFreeBlock).empty());

    // The stubbed write does not call back, so the test plays its completion. Only calls of this
    // second stage are counted from here on.
    m.forget_calls();
    m.call(guest::DeleteCallback, {0, 0});
    const std::vector<StubCall> frees = m.calls_to(guest::__CARDFreeBlock);
    ASSERT_EQ(frees.size(), 1u);
    EXPECT_EQ(frees[0].arg(3), 0u);
    EXPECT_EQ(frees[0].arg(4), 22u);
    // The caller's function goes on to the freeing step, which is the last write of the delete.
    EXPECT_EQ(frees[0].arg(5), kCallback);
    EXPECT_EQ(m.block_u32(cb::done_callback), 0u);
    EXPECT_TRUE(m.put_results().empty());
  }
}

TEST(CARDDeleteAsync, FindsOnlyThisGamesFiles) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    FileMachine m(way.lockstep);
    FileEntry e;
    e.name = "public";
    e.owner = kOtherGame;
    // The search for deletion refuses the entry with -4 in spite of this attribute value.
    e.attributes = 4;
    m.put_entry(kDir0, 3, e);
    m.text(kName, "public");
    EXPECT_EQ(i32(m.call(guest::CARDDeleteAsync, {0, kName, 0})), -4);
    EXPECT_EQ(m.put_results(), std::vector<i32>{-4});
    // The first owner byte is still there, so the entry was not cleared.
    EXPECT_EQ(m.u8_at(kDir0 + 64 * 3), 'Q');
  }
}

TEST(CARDDeleteAsync, ADirectoryWriteThatDoesNotStartReleasesTheBlock) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    FileMachine m(way.lockstep);
    m.stub_result(guest::__CARDUpdateDir, u32(-3));
    FileEntry e;
    e.name = "x";
    m.put_entry(kDir0, 0, e);
    m.text(kName, "x");
    EXPECT_EQ(i32(m.call(guest::CARDDeleteAsync, {0, kName, 0})), -3);
    EXPECT_EQ(m.put_results(), std::vector<i32>{-3});
    // No callback was given, so the default one was stored. This error path returns the result
    // directly and does not clear the field.
    EXPECT_EQ(m.block_u32(cb::done_callback), guest::__CARDDefaultApiCallback) << "stays set";
  }
}

TEST(DeleteCallback, AFailureBetweenTheTwoWritesIsReported) {
  for (const bool free_refused : {false, true}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", free_refused ? "freeing refused" : "directory write failed", way.name));
      FileMachine m(way.lockstep);
      if (free_refused) m.stub_result(guest::__CARDFreeBlock, u32(-6));
      m.set_block_u32(cb::done_callback, kCallback);
      // With freeing refused, the directory write is reported as successful so that the callback
      // gets as far as the stubbed -6.
      m.call(guest::DeleteCallback, {0, free_refused ? 0u : u32(-5)});
      const i32 expected = free_refused ? -6 : -5;
      EXPECT_EQ(m.put_results(), std::vector<i32>{expected});
      ASSERT_EQ(m.calls_to(kCallback).size(), 1u);
      EXPECT_EQ(i32(m.calls_to(kCallback)[0].arg(4)), expected);
    }
  }
}

// ---- CARDRenameAsync ---------------------------------------------------------------------------

TEST(CARDRenameAsync, RenamesThisGamesFileInPlace) {
  // The second name fills the whole field, the longest length accepted.
  for (const std::string& to : {std::string("renamed"), std::string(32, 'r')}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("to {} characters ({})", to.size(), way.name));
      FileMachine m(way.lockstep);
      FileEntry e;
      e.name = "before";
      m.put_entry(kDir0, 12, e);
      // The same variable is reused for a neighbouring entry that has the new name but another
      // owner; it must not count as taken.
      e.owner = kOtherGame;
      e.name = to;
      m.put_entry(kDir0, 13, e);  // another game's file of the new name
      m.text(kName, "before");
      m.text(kNewName, to);
      EXPECT_EQ(m.call(guest::CARDRenameAsync, {0, kName, kNewName, 0}), 0u);
      EXPECT_EQ(m.entry_name(12), padded(to));
      // The rename also stamps the entry with the current time.
      EXPECT_EQ(m.u32_at(kDir0 + 64 * 12 + entry::mod_time), 777u);
      const std::vector<StubCall> updates = m.calls_to(guest::__CARDUpdateDir);
      ASSERT_EQ(updates.size(), 1u);
      EXPECT_EQ(updates[0].arg(4), 0u) << "the caller's callback, 0 included";
      // Rename has a single write and passes the callback straight to it, so the field in the
      // control block is not used.
      EXPECT_EQ(m.block_u32(cb::done_callback), 0u);
    }
  }
}

TEST(CARDRenameAsync, RefusesBadNamesMissingFilesAndTakenNames) {
  struct Case {
    const char* what;
    std::string from, to;
    i32 result;
    // Name errors are found before the block is taken, so those rows expect no release. The later
    // ones expect one with the same result.
    bool taken;  // the control block was taken
  };
  // The last row fails because the search for the new name finds the file itself; renaming to the
  // same name is not treated as a success.
  const Case cases[] = {
      {"an empty new name", "before", "", -128, false},
      {"an empty old name", "", "x", -128, false},
      {"a 33-character old name", std::string(33, 'o'), "x", -12, false},
      {"a 33-character new name", "before", std::string(33, 'n'), -12, false},
      {"no file of the old name", "missing", "x", -4, true},
      {"the new name is taken", "before", "taken", -7, true},
      {"the file's own name", "before", "before", -7, true},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      FileMachine m(way.lockstep);
      FileEntry e;
      e.name = "before";
      m.put_entry(kDir0, 12, e);
      e.name = "taken";
      m.put_entry(kDir0, 40, e);
      m.text(kName, c.from);
      m.text(kNewName, c.to);
      EXPECT_EQ(i32(m.call(guest::CARDRenameAsync, {0, kName, kNewName, kCallback})), c.result);
      EXPECT_EQ(m.put_results(), c.taken ? std::vector<i32>{c.result} : std::vector<i32>{});
      // The lookup of both names precedes any change, so a refused rename leaves the old name in
      // place.
      EXPECT_EQ(m.entry_name(12), padded("before"));
      EXPECT_TRUE(m.calls_to(guest::__CARDUpdateDir).empty());
    }
  }
}

}  // namespace
}  // namespace korv::game::card_testing
