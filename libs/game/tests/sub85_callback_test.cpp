// The completion callback of the save manager's card calls: its entry test,
// the dispatch through the guest's table, the finish step, and the handlers
// of the writes, the create and the status write. By the ports alone and in
// lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub85_callback.h"
#include "testing/fatal_text.h"

namespace korv::game::save_testing {
namespace {

using namespace callback;

// Drives the completion callback from its entry test to its finish step. in_flight() fills the
// dispatch table and sets one command at the head with state 1; complete() then delivers a card
// result, and the kind picks a handler through the table. The finish step clears the command's
// kind word, sets the state to 0 and moves the head on by one slot modulo 128. The result word is
// seeded, usually with 0x777, so a handler that stores nothing is told apart from one that stores
// 0.
TEST(SaveCardDone, DoesNothingUnlessACardCallIsInFlight) {
  for (const i32 state : {0, 2, -1}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("state {} ({})", state, way.name));
      SaveMachine m(way.lockstep);
      m.set_desc(512, 100);
      // A kind 1 command with a card error would change the result, the head and the slot, so an
      // ignored callback is plain to see.
      in_flight(m, 9, {1, kDesc, 1, 3, 5, 6});
      m.set_u32(kState, u32(state));
      complete(m, -4);
      EXPECT_EQ(m.u32_at(kHead), 9u);
      EXPECT_EQ(m.word(kResult), 0x777);
      EXPECT_EQ(m.command(9, 0), 1u);
      EXPECT_EQ(m.word(kState), state);
      EXPECT_TRUE(m.calls().empty());
      if (!way.lockstep) {
        EXPECT_TRUE(m.stores_outside_stack().empty()) << "nothing but its own frame";
      }
    }
  }
}

TEST(SaveCardDone, OnlyFinishesAKindBeyondTheTable) {
  // The table holds kinds 0 to 16, so 17 is the first one outside. 0x80000001 needs an unsigned
  // bound test: as a signed number it is negative, and times 4 it wraps to offset 4, which is kind
  // 1's entry.
  for (const u32 kind : {17u, 18u, 0x80000001u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("kind {:#x} ({})", kind, way.name));
      SaveMachine m(way.lockstep);
      m.set_desc(512, 100);
      in_flight(m, 40, {kind, kDesc, 1, 3});
      complete(m, -4);
      expect_finished(m, 40);
      // Without a handler nobody stores the card's -4, so the error is dropped while the queue
      // still moves on.
      EXPECT_EQ(m.word(kResult), 0x777);
      EXPECT_EQ(m.command(40, 8), 1u) << "only the kind word is cleared";
      EXPECT_TRUE(m.calls().empty());
    }
  }
}

TEST(SaveCardDone, TheHeadWrapsFrom127) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.set_desc(512, 100);
    in_flight(m, 127, {8, kDesc});
    complete(m, 0);
    expect_finished(m, 127);
    EXPECT_EQ(m.u32_at(kHead), 0u);
  }
}

TEST(SaveCardDone, FollowsTheTableTheGuestDataHolds) {
  // Kind 9 led to the status write's handler: no close, R stored.
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.set_desc(512, 100);
    in_flight(m, 3, {9, kDesc, 0});
    // Kind 9 normally closes the file. With its entry replaced, a missing close shows that the
    // address comes from guest memory and not from a fixed mapping of kinds.
    m.set_u32(kDoneTable + 4 * 9, handler(8));
    complete(m, -11);
    EXPECT_EQ(m.word(kResult), -11);
    EXPECT_TRUE(m.calls_to(guest::CARDClose).empty());
    expect_finished(m, 3);
  }
}

TEST(SaveCardDone, StopsAtATableWordThatIsNoneOfItsBlocks) {
  SaveMachine m(false);
  m.set_desc(512, 100);
  in_flight(m, 3, {8, kDesc});
  // This address is four bytes past the callback's own entry and belongs to no handler, so the
  // port has to stop there and not pick some other path.
  m.set_u32(kDoneTable + 4 * 8, 0x803A94A0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { complete(m, 0); }),
            "internal error: entered unreachable code: tul_803A949C: no block at 0x803a94a0");
}

// Map and generation follow the card result alone: a failed close changes the result word but
// leaves a written block recorded. If the write itself failed, its code is kept over the close's.
TEST(SaveCardDone, RecordsAWrittenBlockInTheBlockMap) {
  struct Case {
    const char* what;
    u32 logical;
    i32 card;
    std::vector<i32> closes;
    i32 map, gen, result;
  };
  // Ten busy answers must produce exactly ten closes and a final -1, which shows that the handler
  // retries on -1 and gives up after the tenth try. Any other close result, such as -5, is taken
  // at once.
  const std::vector<i32> busy(10, -1);
  const Case cases[] = {
      {"written", 7, 0, {0}, 7, 0x2A, 0x777},
      {"written, a free block", 0xFFFF, 0, {0}, -32767, 0, 0x777},
      {"written, the close fails", 7, 0, {-5}, 7, 0x2A, -5},
      {"written, the card stays busy on the close", 7, 0, busy, 7, 0x2A, -1},
      {"the write failed", 7, -3, {0}, -32767, 0, -3},
      {"the write failed and so did the close", 7, -3, {-5}, -32767, 0, -3},
  };
  for (const u32 kind : {1u, 16u}) {
    for (const Case& c : cases) {
      for (const Way& way : driver_testing::kWays) {
        SCOPED_TRACE(fmt::format("kind {}, {} ({})", kind, c.what, way.name));
        SaveMachine m(way.lockstep);
        m.set_desc(512, 100);
        m.block(5, 3, 3);
        // +12 is the physical block whose table entry changes, +16 the logical number and +20 the
        // generation. For logical 0xFFFF the generation is recorded as 0 despite the 0x2A given
        // here.
        in_flight(m, 20, {kind, kDesc, 1, 5, c.logical, 0x2A});
        for (const i32 r : c.closes) m.answer(guest::CARDClose, {r});
        complete(m, c.card);
        EXPECT_EQ(m.map(5), c.map);
        EXPECT_EQ(m.gen(5), c.gen);
        EXPECT_EQ(m.word(kResult), c.result);
        EXPECT_EQ(close_calls(m), std::vector<u32>(c.closes.size(), kDesc + desc::file));
        expect_finished(m, 20);
      }
    }
  }
}

// After a successful create the number is copied from the file's own field into the descriptor,
// even when it is -1. That -1 also becomes the result unless the close fails, whose code then
// replaces it.
TEST(SaveCardDone, TakesTheCreatedFilesNumber) {
  struct Case {
    const char* what;
    i32 card, file_no;
    std::vector<i32> closes;
    i32 stored, result;
  };
  const Case cases[] = {
      {"created", 0, 12, {0}, 12, 0x777},
      {"created without a number", 0, -1, {0}, -1, -1},
      {"created without a number, the close fails", 0, -1, {-5}, -1, -5},
      {"the create failed", -8, 12, {0}, 99, -8},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      m.set_desc(512, 100);
      // The 99 is an old number that must survive a failed create.
      m.set_u32(kDesc + desc::file_no, 99);
      m.set_u32(kDesc + desc::file_no_in_file, u32(c.file_no));
      in_flight(m, 0, {7, kDesc, kData, 1024});
      for (const i32 r : c.closes) m.answer(guest::CARDClose, {r});
      complete(m, c.card);
      EXPECT_EQ(m.word(kDesc + desc::file_no), c.stored);
      EXPECT_EQ(m.word(kResult), c.result);
      EXPECT_EQ(close_calls(m).size(), 1u);
      expect_finished(m, 0);
    }
  }
}

TEST(SaveCardDone, AStatusWriteClosesNothing) {
  for (const i32 card : {0, -6}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("card {} ({})", card, way.name));
      SaveMachine m(way.lockstep);
      m.set_desc(512, 100);
      // The result starts at 2 here because a success must keep what an earlier command reported;
      // only a card error overwrites it.
      in_flight(m, 6, {8, kDesc}, 2);
      complete(m, card);
      EXPECT_EQ(m.word(kResult), card == 0 ? 2 : card) << "a success leaves a 2 of earlier commands";
      EXPECT_TRUE(m.calls().empty());
      expect_finished(m, 6);
    }
  }
}

TEST(SaveCardDone, AHeaderBlockWrittenClosesTheFile) {
  struct Case {
    i32 card;
    i32 close;
    i32 result;
  };
  // The seeded 1 survives when both calls succeed. The close's code is reported only after a good
  // write; with both failing, the card's -7 stays.
  const Case cases[] = {{0, 0, 1}, {0, -2, -2}, {-7, 0, -7}, {-7, -2, -7}};
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("card {}, close {} ({})", c.card, c.close, way.name));
      SaveMachine m(way.lockstep);
      m.set_desc(512, 100);
      in_flight(m, 6, {9, kDesc, 1}, 1);
      m.answer(guest::CARDClose, {c.close});
      complete(m, c.card);
      EXPECT_EQ(m.word(kResult), c.result);
      EXPECT_EQ(close_calls(m), std::vector<u32>{kDesc + desc::file});
      expect_finished(m, 6);
    }
  }
}

}  // namespace
}  // namespace korv::game::save_testing
