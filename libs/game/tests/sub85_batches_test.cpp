// The request operations that only queue commands: open, create, status
// update and header read, with their batches under the ring mark, the
// rollback of a batch the ring cannot take, the request made active, and the
// two small builders the executor uses too. By the ports alone and in
// lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub85_machine.h"

namespace korv::game::save_testing {
namespace {

constexpr u32 kName = kData;
constexpr u32 kBanner = kData + 0x100;
constexpr u32 kIcons = kData + 0x200;
constexpr u32 J = kStackWord;  // a word the builder leaves alone

// Banner 3584, two icons of 2048: H = 7744, one header block, K = 7792,
// room 368; segment 0 of 300 bytes, segment 1 of kind 3 and 100 bytes: one
// further block, a file of 2 blocks.
void small_file(SaveMachine& m) {
  // The header size goes in as 0, so the 7744 that the create test expects has to be worked out
  // from the icon information: 64 + 3584 + 2 * 2048. Adding 48 gives K, and 8192 - 7792 - 32
  // leaves the room of 368 that takes the 300 bytes of segment 0.
  m.set_desc(8192, 0);
  m.set_bytes(kDesc + desc::icon, {1, 0, 2, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0});
  m.segment(0, 3, 300);
  m.segment(1, 3, 100);
  m.set_u32(kDesc + desc::blocks, 1);
}

void ring_at(SaveMachine& m, u32 head, u32 tail, i32 state = 0) {
  m.reset_rings();
  m.set_u32(kHead, head);
  m.set_u32(kTail, tail);
  m.set_u32(kState, u32(state));
  // The mark of 77 and the 0xC3 bytes are sentinels: tests that expect the mark or the active
  // request to stay untouched compare with these same values.
  m.set_u32(kMark, 77);
  m.set_bytes(kActive, std::vector<u8>(16, 0xC3));
}

// A ring that takes `room` commands from slot 6.
void ring_with_room(SaveMachine& m, u32 room) {
  // With room 0 head and tail are equal, just as in the empty rings of the other tests. The kind 3
  // put in the head slot is what makes this ring full, and it doubles as a guard that a rollback
  // must leave in place.
  ring_at(m, 6 + room, 6);
  m.set_u32(command_at(6 + room), 3);
}

// Expects the state after a refused batch that began at slot 6. The slots it had filled must have
// their kind cleared to 0, since with equal head and tail a nonzero kind tells a full ring from an
// empty one. With room 0 the loop has nothing to check.
void expect_rolled_back(SaveMachine& m, u32 room) {
  EXPECT_EQ(m.u32_at(kTail), 6u);
  EXPECT_EQ(m.u32_at(kMark), 6u) << "the mark keeps the old tail";
  for (u32 i = 6; i < 6 + room; ++i) EXPECT_EQ(m.command(i, 0), 0u) << i;
  EXPECT_EQ(m.command(6 + room, 0), 3u);
  EXPECT_EQ(m.bytes_at(kActive, 16), std::vector<u8>(16, 0xC3)) << "active_requests untouched";
}

TEST(SaveOpenFile, QueuesTheStatusAndTheVerifyCommands) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    small_file(m);
    ring_at(m, 20, 20);
    EXPECT_EQ(m.run(guest::fn_803ADE4C, {kDesc, 9, kCallback}), 0u);
    // Words the builder does not set must come out as J, so these lists also pin which of the nine
    // words each kind leaves unset.
    EXPECT_EQ(m.command_words(20), (std::vector<u32>{12, kDesc, 9, J, J, J, J, J, J}));
    EXPECT_EQ(m.command_words(21), (std::vector<u32>{17, kDesc, J, J, J, J, J, J, J}));
    EXPECT_EQ(m.active(), (std::vector<u32>{5, kDesc, kCallback, 0}));
    EXPECT_EQ(m.word(kMark), -1);
    const std::vector<StubCall> copies = m.calls_to(guest::memcpy);
    ASSERT_EQ(copies.size(), 2u);
    // Argument 4 is the source of memcpy. The two commands are built in a 128-byte stack frame, 36
    // bytes (nine words) apart, the first one at the higher address.
    EXPECT_EQ(copies[0].arg(4), testing::kStackTop - 128 + 72);
    EXPECT_EQ(copies[1].arg(4), testing::kStackTop - 128 + 36);
  }
}

TEST(SaveOpenFile, RollsTheBatchBackWhenTheRingIsFull) {
  // The batch is two commands long: with room 0 the first is refused, with room 1 the second is,
  // after the first has been stored and must be cleared again.
  for (const u32 room : {0u, 1u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("room for {} ({})", room, way.name));
      SaveMachine m(way.lockstep);
      small_file(m);
      ring_with_room(m, room);
      EXPECT_EQ(i32(m.run(guest::fn_803ADE4C, {kDesc, 9, kCallback})), -265);
      expect_rolled_back(m, room);
    }
  }
}

TEST(SaveCreateFile, QueuesCreateHeaderBlocksAndStatus) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    small_file(m);
    // The ring starts in state 2 rather than 0; the request must still be taken, and the last
    // check of this test wants the state back at 0.
    ring_at(m, 0, 0, 2);
    EXPECT_EQ(m.run(guest::fn_803B1F78, {kDesc, kName, kBanner, kIcons, kCallback}), 0u);
    EXPECT_EQ(m.u32_at(kDesc + desc::header), 7744u) << "refreshed from the icon information";
    EXPECT_EQ(m.queued_kinds(), (std::vector<u32>{7, 4, 9, 2, 1, 1, 8}));
    // The fourth word is the file's length: one header block and one further block of 8192 bytes.
    EXPECT_EQ(m.command_words(0), (std::vector<u32>{7, kDesc, kName, 2 * 8192, J, J, J, J, J}));
    EXPECT_EQ(m.command_words(1), (std::vector<u32>{4, kDesc, 0, J, 0, 0, kBuf, 0, 8192}));
    EXPECT_EQ(m.command_words(2), (std::vector<u32>{9, kDesc, 0, kBanner, kIcons, J, J, J, J}));
    EXPECT_EQ(m.command_words(6), (std::vector<u32>{8, kDesc, J, J, J, J, J, J, J}));
    EXPECT_EQ(m.active(), (std::vector<u32>{6, kDesc, kCallback, 0}));
    EXPECT_EQ(m.word(kMark), -1);
    EXPECT_EQ(m.u32_at(kState), 0u);
  }
}

TEST(SaveCreateFile, LeavesNoCommandOfAFailedBatch) {
  // The ring fails at the create itself, in the header, in the data blocks
  // and at the status command.
  for (const u32 room : {0u, 1u, 2u, 4u, 6u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("room for {} ({})", room, way.name));
      SaveMachine m(way.lockstep);
      small_file(m);
      ring_with_room(m, room);
      EXPECT_EQ(i32(m.run(guest::fn_803B1F78, {kDesc, kName, kBanner, kIcons, kCallback})), -265);
      expect_rolled_back(m, room);
    }
  }
}

TEST(SaveStatusUpdate, ComparesTheHeaderFirstThenWritesItAndTheStatus) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    small_file(m);
    ring_at(m, 50, 50);
    EXPECT_EQ(m.run(guest::fn_803B21E8, {kDesc, kBanner, kIcons, kCallback}), 0u);
    EXPECT_EQ(m.queued_kinds(), (std::vector<u32>{10, 6, 2, 9, 8}));
    EXPECT_EQ(m.command_words(50), (std::vector<u32>{10, kDesc, 0, kBanner, kIcons, J, J, J, J}));
    EXPECT_EQ(m.command_words(52), (std::vector<u32>{2, kDesc, J, J, 0xFFFFFFFF, 0, 0, 0, 1}));
    EXPECT_EQ(m.command_words(54), (std::vector<u32>{8, kDesc, J, J, J, J, J, J, J}));
    EXPECT_EQ(m.active(), (std::vector<u32>{7, kDesc, kCallback, 0}));
    EXPECT_EQ(m.word(kMark), -1);
  }
  // The batch is five commands long: room 0 refuses kind 10, room 3 refuses kind 9 and room 4
  // refuses the closing kind 8.
  for (const u32 room : {0u, 3u, 4u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("room for {} ({})", room, way.name));
      SaveMachine m(way.lockstep);
      small_file(m);
      ring_with_room(m, room);
      EXPECT_EQ(i32(m.run(guest::fn_803B21E8, {kDesc, kBanner, kIcons, kCallback})), -265);
      expect_rolled_back(m, room);
    }
  }
}

TEST(SaveHeaderRead, QueuesOneReadPerHeaderBlock) {
  struct Case {
    const char* what;
    u32 block;
    std::vector<u8> icon_info;
    u32 header, reads;
  };
  // The larger header is 64 + 3584 + 4608 = 8256 bytes, 64 more than 8192. That takes a second
  // block of 8192, or a third one of 4096. A block size of 0 must give no reads instead of a
  // division by zero.
  const Case cases[] = {
      {"one header block", 8192, {1, 0, 2, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0}, 7744, 1},
      {"two header blocks", 8192, {1, 0, 1, 2, 1, 0, 0, 0, 0, 0, 3, 3, 3, 0, 0, 0, 0, 0}, 8256, 2},
      {"three small blocks", 4096, {1, 0, 1, 2, 1, 0, 0, 0, 0, 0, 3, 3, 3, 0, 0, 0, 0, 0}, 8256, 3},
      {"no block size", 0, {1, 0, 1, 2, 1, 0, 0, 0, 0, 0, 3, 3, 3, 0, 0, 0, 0, 0}, 8256, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      // The header size starts as 1, a value no case expects, so a match below shows that the
      // request recomputed it before counting blocks.
      m.set_desc(c.block, 1);
      m.set_bytes(kDesc + desc::icon, c.icon_info);
      // Starting at slot 126 makes the longest case wrap: its three commands land in slots 126,
      // 127 and 0.
      ring_at(m, 126, 126);
      EXPECT_EQ(m.run(guest::fn_803B26CC, {kDesc, 0x111, 0x222, 0x333, kCallback}), 0u);
      EXPECT_EQ(m.u32_at(kDesc + desc::header), c.header);
      ASSERT_EQ(m.queued_kinds().size(), c.reads);
      for (u32 k = 0; k < c.reads; ++k)
        EXPECT_EQ(m.command_words((126 + k) % 128), (std::vector<u32>{11, kDesc, k, 0x111, 0x222, 0x333, J, J, J}));
      // The request becomes active and the mark is released even in the case that queues no
      // command.
      EXPECT_EQ(m.active(), (std::vector<u32>{5, kDesc, kCallback, 0}));
      EXPECT_EQ(m.word(kMark), -1);
    }
  }
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.set_desc(4096, 1);
    m.set_bytes(kDesc + desc::icon, cases[2].icon_info);
    // This header needs three reads, so the third is refused and the two stored before it must be
    // rolled back.
    ring_with_room(m, 2);
    EXPECT_EQ(i32(m.run(guest::fn_803B26CC, {kDesc, 0x111, 0x222, 0x333, kCallback})), -265);
    expect_rolled_back(m, 2);
  }
}

TEST(SaveHeaderReads, QueueWithoutMarkOrActivation) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.set_desc(4096, 8256);
    ring_at(m, 0, 0);
    // The builder takes the header size as it stands in the descriptor: 8256 bytes in blocks of
    // 4096 give three commands.
    EXPECT_EQ(m.run(guest::fn_803ACF30, {kDesc, 0, 0, 0}), 0u);
    EXPECT_EQ(m.queued_kinds(), (std::vector<u32>{11, 11, 11}));
    EXPECT_EQ(m.command_words(2), (std::vector<u32>{11, kDesc, 2, 0, 0, 0, J, J, J}));
    EXPECT_EQ(m.u32_at(kMark), 77u);
    EXPECT_EQ(m.bytes_at(kActive, 16), std::vector<u8>(16, 0xC3));
    // A refusal returns at once; what was queued stays.
    ring_with_room(m, 1);
    // One command fitted before the refusal, hence the tail at 7. Taking it back is left to the
    // caller, as the request in the test above does for its own batch.
    EXPECT_EQ(i32(m.run(guest::fn_803ACF30, {kDesc, 0, 0, 0})), -265);
    EXPECT_EQ(m.u32_at(kTail), 7u);
    EXPECT_EQ(m.command(6, 0), 11u);
    // No block size: nothing.
    m.set_u32(kDesc + desc::block, 0);
    ring_at(m, 0, 0);
    EXPECT_EQ(m.run(guest::fn_803ACF30, {kDesc, 0, 0, 0}), 0u);
    EXPECT_TRUE(m.queued_kinds().empty());
  }
}

TEST(SaveBlockHeaderRead, QueuesTheKind13CommandOfAPhysicalBlock) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.set_desc(8192, 8256);  // two header blocks
    ring_at(m, 3, 3);
    EXPECT_EQ(m.run(guest::fn_803AC258, {kDesc, 5}), 0u);
    // The eighth word is the file offset. Two header blocks put physical block 5 at file block 2 -
    // 1 + 5 = 6, which is 49152 bytes in.
    EXPECT_EQ(m.command_words(3), (std::vector<u32>{13, kDesc, J, J, 5, 0, 0, 8192 * 6, 0}));
    // The same setup with state 1 in place of 0 is refused, although head and tail are again
    // equal.
    ring_at(m, 3, 3, 1);
    EXPECT_EQ(i32(m.run(guest::fn_803AC258, {kDesc, 5})), -265);
  }
}

}  // namespace
}  // namespace korv::game::save_testing
