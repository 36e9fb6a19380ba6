// The card's file writes: whole sectors from a sector-aligned offset, each
// erased and then written, the handle moving along the chain, the entry's
// time stamp and the directory write after the last sector, the failures
// that end a write and the synchronous form. By the ports alone and in
// lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/cpu.h"
#include "sub7_card_scene.h"

namespace korv::game::card_testing {
namespace {

constexpr u32 kFileNo = 6;
constexpr u16 kB1 = 12, kB2 = 7, kB3 = 30;
constexpr u32 kBuffer = 0x80680000;
// 160 MHz: 40,000,000 ticks per second, so that a built-in boot clock shows.
constexpr u32 kClock = 160000000;
constexpr u64 kTime = 40000000ull * 12345 + 39999999;

struct WriteMachine : CardMachine {
  explicit WriteMachine(bool lockstep)
      : CardMachine(lockstep, {"vessark/card/CARDWrite", "vessark/card/CARDRead", "vessark/card/CARDOpen",
                               "vessark/card/CARDDir", "vessark/card/CARDBlock"}) {
    claim_control_blocks();
    stub_result(guest::__CARDEraseSector, 0);
    stub_result(guest::__CARDWrite, 0);
    stub_result(guest::__CARDUpdateDir, 0);
    stub(guest::OSGetTime, [](rt::Cpu& c) {
      c.regs.gpr[3] = u32(kTime >> 32);
      c.regs.gpr[4] = u32(kTime);
    });
    set_u32(0x800000F8, kClock);
    FileEntry e;
    e.name = "save";
    e.first_block = kB1;
    e.file_blocks = 3;
    e.mod_time = 0x11111111;
    put_entry(kDir0, kFileNo, e);
    put_fat_entry(kFat0, kB1, kB2);
    put_fat_entry(kFat0, kB2, kB3);
    put_fat_entry(kFat0, kB3, 0xFFFF);
    set_u32(kHandle + fh::channel, 0);
    set_u32(kHandle + fh::file_no, kFileNo);
    set_u32(kHandle + fh::offset, 0);
    set_u16(kHandle + fh::block, kB1);
  }
  u32 mod_time() { return u32_at(kDir0 + 64 * kFileNo + entry::mod_time); }
  std::vector<i32> put_results() {
    std::vector<i32> out;
    for (const StubCall& c : calls_to(guest::__CARDPutControlBlock)) out.push_back(i32(c.arg(4)));
    return out;
  }
};

TEST(CARDWriteAsync, ErasesAndWritesEachSectorThenStampsAndWritesTheDirectory) {
  struct Case {
    const char* what;
    u32 length, offset;
    std::vector<u16> blocks;
    u32 offset_after;
    u16 block_after;
  };
  const Case cases[] = {
      {"one sector", 0x2000, 0, {kB1}, 0, kB1},
      {"three sectors", 0x6000, 0, {kB1, kB2, kB3}, 0x4000, kB3},
      {"from the second sector", 0x4000, 0x2000, {kB2, kB3}, 0x4000, kB3},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      WriteMachine m(way.lockstep);
      EXPECT_EQ(m.call(guest::CARDWriteAsync, {kHandle, kBuffer, c.length, c.offset, kCallback}), 0u);
      const std::vector<StubCall> stores = m.calls_to(guest::DCStoreRange);
      ASSERT_EQ(stores.size(), 1u);
      EXPECT_EQ(stores[0].arg(3), kBuffer);
      EXPECT_EQ(stores[0].arg(4), c.length);
      EXPECT_EQ(m.block_u32(cb::done_callback), kCallback);
      EXPECT_EQ(m.block_u32(cb::mem_address), kBuffer);
      for (std::size_t i = 0; i < c.blocks.size(); ++i) {
        SCOPED_TRACE(fmt::format("sector {}", i));
        const std::vector<StubCall> erases = m.calls_to(guest::__CARDEraseSector);
        ASSERT_EQ(erases.size(), 1u);
        EXPECT_EQ(erases[0].arg(3), 0u);
        EXPECT_EQ(erases[0].arg(4), 0x2000u * c.blocks[i]);
        EXPECT_EQ(erases[0].arg(5), guest::CARDWrite_EraseCallback);
        m.forget_calls();
        m.call(guest::CARDWrite_EraseCallback, {0, 0});
        const std::vector<StubCall> writes = m.calls_to(guest::__CARDWrite);
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].arg(4), 0x2000u * c.blocks[i]);
        EXPECT_EQ(writes[0].arg(5), 0x2000u);
        EXPECT_EQ(writes[0].arg(6), kBuffer);  // the engine advances it; the stand-in does not
        EXPECT_EQ(writes[0].arg(7), guest::CARDWrite_WriteCallback);
        m.forget_calls();
        EXPECT_EQ(m.mod_time(), 0x11111111u) << "stamped only after the last sector";
        m.call(guest::CARDWrite_WriteCallback, {0, 0});
      }
      EXPECT_EQ(m.mod_time(), 12345u);
      const std::vector<StubCall> updates = m.calls_to(guest::__CARDUpdateDir);
      ASSERT_EQ(updates.size(), 1u);
      EXPECT_EQ(updates[0].arg(3), 0u);
      EXPECT_EQ(updates[0].arg(4), kCallback) << "the caller's callback goes to the directory write";
      EXPECT_EQ(m.block_u32(cb::done_callback), 0u);
      const std::vector<StubCall> divisions = m.calls_to(guest::__div2i);
      ASSERT_EQ(divisions.size(), 1u);
      EXPECT_EQ(u64(divisions[0].arg(5)) << 32 | divisions[0].arg(6), kClock / 4);
      EXPECT_EQ(m.u32_at(kHandle + fh::offset), c.offset_after);
      EXPECT_EQ(m.u16_at(kHandle + fh::block), c.block_after);
      EXPECT_LE(i32(m.u32_at(kHandle + fh::remaining)), 0);
      EXPECT_TRUE(m.put_results().empty()) << "the directory write releases the block";
      EXPECT_TRUE(m.calls_to(kCallback).empty());
    }
  }
}

TEST(CARDWriteAsync, RefusesAMisalignedOffsetOrLengthAfterTheSeek) {
  for (const auto& [length, offset] : {std::pair<u32, u32>{0x2000, 0x200}, {0x2200, 0}, {0x1000, 0}}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{:#x} at {:#x} ({})", length, offset, way.name));
      WriteMachine m(way.lockstep);
      EXPECT_EQ(i32(m.call(guest::CARDWriteAsync, {kHandle, kBuffer, length, offset, kCallback})), -128);
      EXPECT_EQ(m.put_results(), std::vector<i32>{-128});
      EXPECT_TRUE(m.calls_to(guest::__CARDEraseSector).empty());
      EXPECT_EQ(m.block_u32(cb::file_handle), kHandle) << "the seek took the block";
    }
  }
}

TEST(CARDWriteAsync, ReleasesTheBlockWhenTheFileIsNotThisGamesOrTheEraseDoesNotStart) {
  for (const bool foreign : {true, false}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", foreign ? "another game's public file" : "the erase", way.name));
      WriteMachine m(way.lockstep);
      if (foreign) {
        m.set_bytes(kDir0 + 64 * kFileNo, {kOtherGame.begin(), kOtherGame.end()});
        m.set_u8(kDir0 + 64 * kFileNo + entry::attributes, 4);
      } else {
        m.stub_result(guest::__CARDEraseSector, u32(-3));
      }
      const i32 expected = foreign ? -10 : -3;
      EXPECT_EQ(i32(m.call(guest::CARDWriteAsync, {kHandle, kBuffer, 0x2000, 0, kCallback})), expected);
      EXPECT_EQ(m.put_results(), std::vector<i32>{expected});
      EXPECT_TRUE(m.calls_to(kCallback).empty());
      EXPECT_EQ(m.calls_to(guest::__CARDEraseSector).size(), foreign ? 0u : 1u);
    }
  }
}

TEST(CARDWriteAsync, WithoutACallbackTheEmptyOneReceivesTheResult) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    WriteMachine m(way.lockstep);
    m.stub(guest::__CARDDefaultApiCallback);
    m.stub_result(guest::__CARDWrite, u32(-5));
    m.call(guest::CARDWriteAsync, {kHandle, kBuffer, 0x2000, 0, 0});
    EXPECT_EQ(m.block_u32(cb::done_callback), guest::__CARDDefaultApiCallback);
    m.call(guest::CARDWrite_EraseCallback, {0, 0});
    ASSERT_EQ(m.calls_to(guest::__CARDDefaultApiCallback).size(), 1u);
    EXPECT_EQ(i32(m.calls_to(guest::__CARDDefaultApiCallback)[0].arg(4)), -5);
  }
}

TEST(CardWriteCallbacks, EndTheWriteOnAFailureACancelOrABrokenChain) {
  struct Case {
    const char* what;
    bool erase_stage;
    i32 incoming;
    i32 remaining;
    u16 next;
    i32 reported;
  };
  const Case cases[] = {
      {"an erase that failed", true, -5, 0x4000, kB2, -5},
      {"a sector write that failed", false, -5, 0x4000, kB2, -5},
      {"a cancel during the sector write", false, 0, -1, kB2, -14},
      {"a chain that ends", false, 0, 0x4000, 0xFFFF, -6},
      {"a chain past the card", false, 0, 0x4000, 64, -6},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      WriteMachine m(way.lockstep);
      m.put_fat_entry(kFat0, kB1, c.next);
      m.set_u32(kHandle + fh::remaining, u32(c.remaining));
      m.set_block_u32(cb::file_handle, kHandle);
      m.set_block_u32(cb::done_callback, kCallback);
      m.call(c.erase_stage ? guest::CARDWrite_EraseCallback : guest::CARDWrite_WriteCallback, {0, u32(c.incoming)});
      EXPECT_EQ(m.put_results(), std::vector<i32>{c.reported});
      ASSERT_EQ(m.calls_to(kCallback).size(), 1u);
      EXPECT_EQ(i32(m.calls_to(kCallback)[0].arg(4)), c.reported);
      EXPECT_EQ(m.block_u32(cb::done_callback), 0u);
      EXPECT_EQ(m.mod_time(), 0x11111111u);
      EXPECT_TRUE(m.calls_to(guest::__CARDUpdateDir).empty());
    }
  }
}

TEST(CardWriteCallbacks, ADirectoryWriteThatDoesNotStartReleasesTheBlockWithItsResult) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    WriteMachine m(way.lockstep);
    m.stub_result(guest::__CARDUpdateDir, u32(-3));
    m.set_u32(kHandle + fh::remaining, 0x2000);
    m.set_block_u32(cb::file_handle, kHandle);
    m.set_block_u32(cb::done_callback, kCallback);
    m.call(guest::CARDWrite_WriteCallback, {0, 0});
    EXPECT_EQ(m.mod_time(), 12345u) << "the new time stays in memory";
    EXPECT_EQ(m.put_results(), std::vector<i32>{-3});
    EXPECT_EQ(m.block_u32(cb::done_callback), 0u);
  }
}

TEST(CARDWrite, WaitsForTheWritesFinalResult) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    WriteMachine m(way.lockstep);
    m.stub_result(guest::CARDWriteAsync, 0);
    m.stub_result(guest::__CARDSync, u32(-6));
    EXPECT_EQ(i32(m.call(guest::CARDWrite, {kHandle, kBuffer, 0x2000, 0x4000})), -6);
    ASSERT_EQ(m.call_targets(), (std::vector<u32>{guest::CARDWriteAsync, guest::__CARDSync}));
    EXPECT_EQ(m.calls()[0].arg(7), guest::__CARDSyncCallback);
    m.forget_calls();
    m.stub_result(guest::CARDWriteAsync, u32(-128));
    EXPECT_EQ(i32(m.call(guest::CARDWrite, {kHandle, kBuffer, 0x2000, 0x4000})), -128);
    EXPECT_EQ(m.call_targets(), std::vector<u32>{guest::CARDWriteAsync});
  }
}

}  // namespace
}  // namespace korv::game::card_testing
