// The all-star mode controller on the port fixture: init and load, the
// character select Prep and Decide, and the Decide of a stage match, the
// interlude and the continue scene.
#include <gtest/gtest.h>

#include "gm_allstar_fixture.h"

namespace korv::game::gm_allstar_controller_smoke_test {
namespace gm_allstar_controller_smoke {
namespace {

using namespace gm_allstar_fixture;  // NOLINT: the fixture's names

// Runs the all-star mode handlers on seeded guest memory and checks the bytes they leave and the
// arguments of the stubbed calls. Character select copies the saved choices into the mode record,
// a stage match adds a result byte and a running total, and the continue scene keeps or clears the
// halfword at + 0x74. The fixture steers the handlers through randi and evaluate. The select and
// match tests seed the records they need instead of running the load handler first.
struct AllStarController : ::testing::Test, AllStarFixture {};

TEST_F(AllStarController, OnInitResetsTheSelection) {
  f.set_bytes(kSaved, {9, 9, 9, 9, 9, 9});
  run(kOnInit, 0);
  for (const auto& [offset, value] : {std::pair{0u, 33u}, {1u, 1u}, {2u, 0u}, {3u, 0u}, {4u, 120u}, {5u, 0u}})
    EXPECT_EQ(byte(kSaved + offset), value) << offset;
}

TEST_F(AllStarController, OnLoadDrawsStageKindsAndShufflesAllButTheLast) {
  for (u32 k = 0; k < 25; ++k) set_opponent(k, u8(k), u8(0x80 + k), 0xEE, u8(40 + k));
  for (u32 i = 0; i < 25; ++i) f.set_u8(kResults + i, 7);
  // Filled with 0xA5 so that the zeros, 33s and 1s checked below must come from the load itself,
  // not from memory that started out clear.
  for (u32 i = 0x74; i < 0xA0; ++i) f.set_u8(kMode + i, 0xA5);
  // the second choice for every entry, then entries 0 and 23 swapped, the
  // others drawn onto themselves
  randi.assign(25, 1);
  randi.push_back(23);
  run(kOnLoad, 0);
  for (u32 k = 1; k < 23; ++k) {
    EXPECT_EQ(byte(kOpponents + 4 * k + 2), 0x80 + k) << k;
    EXPECT_EQ(byte(kOpponents + 4 * k + 3), 40 + k) << k;
  }
  // After the swap entry 0 holds what was entry 23: 40 + 23 = 63, and the kind drawn before the
  // shuffle moves with it. Entry 24 stays put because the first shuffle draw has bound 24 and
  // reaches just 0 to 23.
  EXPECT_EQ(byte(kOpponents + 3), 63u);
  EXPECT_EQ(byte(kOpponents + 2), 0x80 + 23u);
  EXPECT_EQ(byte(kOpponents + 4 * 23 + 3), 40u);
  EXPECT_EQ(byte(kOpponents + 4 * 24 + 2), 0x80 + 24u);
  EXPECT_EQ(byte(kOpponents + 4 * 24 + 3), 64u);
  std::vector<u32> bounds;
  for (const auto& c : f.calls_to(kRandi)) bounds.push_back(c.arg(3));
  ASSERT_EQ(bounds.size(), 48u);
  EXPECT_EQ(bounds[24], 2u);
  EXPECT_EQ(bounds[25], 24u);
  EXPECT_EQ(bounds[47], 2u);
  for (u32 i = 0; i < 25; ++i) EXPECT_EQ(byte(kResults + i), 0u);
  EXPECT_EQ(f.calls_to(kClearFirst).at(0).arg(3), kMode);
  EXPECT_EQ(f.calls_to(kNoAllies).at(0).arg(3), kMode + 0x24);
  EXPECT_EQ(byte(kMode + 3), 2u);
  const u32 slots[][2] = {{0x48, 0x8018A160}, {0x4C, 0x8018A228}, {0x50, 0x8018A290}, {0x54, 0x8018A25C},
                          {0x58, 0},          {0x64, 0x8018A2C4}, {0x68, 0x8018A314}};
  for (const auto& [slot, fn] : slots) EXPECT_EQ(word(kMode + slot), fn) << slot;
  EXPECT_EQ(rt::read16(f.cpu(), kMode + 0x74), 0u);
  for (u32 i = 0x76; i < 0x90; ++i) EXPECT_EQ(byte(kMode + i), 33u) << i;
  for (u32 i = 0x90; i < 0x94; ++i) EXPECT_EQ(byte(kMode + i), 1u) << i;
  EXPECT_EQ(word(kMode + 0x9C), 0u);
  EXPECT_EQ(f.calls_to(kSetState).at(0).arg(3), 112u);
  EXPECT_EQ(f.calls_to(kGround).size(), 1u);
}

TEST_F(AllStarController, SelectPrepHandsTheStoredChoices) {
  f.set_bytes(kSaved, {0x85, 2, 0x81, 3, 120, 0});
  f.set_u8(kMode + 3, 1);
  run(kSelectPrep);
  const auto c = f.calls_to(kCssSetUp).at(0);
  EXPECT_EQ(f.calls_to(kEnterData).at(0).arg(3), kEntry);
  EXPECT_EQ(c.arg(3), kEnter);
  EXPECT_EQ(c.arg(4), 13u);
  // The saved bytes 0x85 and 0x81 arrive sign-extended. Saved bytes 4 and 3 change places: 120
  // comes in r8, ahead of the 3 in r9.
  EXPECT_EQ(c.arg(5), 0xFFFFFF85u);
  EXPECT_EQ(c.arg(6), 2u);
  EXPECT_EQ(c.arg(7), 0xFFFFFF81u);
  EXPECT_EQ(c.arg(8), 120u);
  EXPECT_EQ(c.arg(9), 3u);
  EXPECT_EQ(c.arg(10), 1u);
  EXPECT_EQ(f.calls_to(kPreloadSetUp).size(), 1u);
}

TEST_F(AllStarController, SelectDecideBacksOutOrStartsTheRun) {
  f.set_bytes(kSaved, {9, 4, 2, 3, 7, 33});
  // A 2 here takes the back-out path: the mode changes to 1 and the choices are not read.
  f.set_u8(kExit + 3, 2);
  run(kSelectDecide);
  EXPECT_EQ(f.calls_to(kChangeMode).at(0).arg(3), 1u);
  EXPECT_TRUE(f.calls_to(kCssRead).empty());
  EXPECT_EQ(byte(kMode + 0), 0u);

  f.set_u8(kExit + 3, 0);
  // The load handler fills this callback slot; it does not run in this test, so the slot is set by
  // hand.
  f.set_u32(kMode + 0x54, kTableCostume);
  set_stage(33, 0, 0);
  run(kSelectDecide);
  const auto read = f.calls_to(kCssRead).at(0);
  EXPECT_EQ(read.arg(3), kExit);
  const u32 fields[] = {0, 1, 2, 4, 3};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(read.arg(4 + i), kSaved + fields[i]) << i;
  for (const auto& [offset, value] : {std::pair{0u, 9u}, {1u, 2u}, {2u, 3u}, {5u, 4u}, {4u, 7u}})
    EXPECT_EQ(byte(kMode + offset), value) << offset;
  // stage 33 wraps in the scene index, not in the preload
  EXPECT_EQ(f.calls_to(kSetNext).at(0).arg(3), 8u);
  EXPECT_EQ(f.calls_to(kAfterSelect).size(), 1u);
  EXPECT_EQ(f.calls_to(kPreloadScene).size(), 1u);
}

// Scene 0x13 is stage 2 (0x13 >> 3), whose first opponent, 5, picks the result byte. A zero word
// at exit + 8 stores 1 there and a nonzero one stores 2. The total wraps in 32 bits: 0xFFFFFFF0 +
// 0x30 = 0x20.
TEST_F(AllStarController, StageMatchDecideRecordsTheResultAndTotals) {
  set_stage(2, 5, 1);
  set_stage(12, 22, 3);
  f.set_u8(kEntry, 0x13);
  f.set_u32(kExit + 8, 0);
  f.set_u32(kExit + 20, 0x30);
  f.set_u16(kExit + 112, 0xBEEF);
  f.set_u32(kMode + 0x9C, 0xFFFFFFF0u);
  run(kMatchDecide);
  EXPECT_EQ(byte(kResults + 5), 1u);
  EXPECT_EQ(rt::read16(f.cpu(), kMode + 0x74), 0xBEEFu);
  EXPECT_EQ(word(kMode + 0x9C), 0x20u);
  const auto ev = f.calls_to(kEvaluate).at(0);
  EXPECT_EQ(ev.arg(3), kExit);
  EXPECT_EQ(ev.arg(4), kMode);
  EXPECT_EQ(ev.arg(5), 105u);
  EXPECT_TRUE(f.calls_to(kBook).empty());

  f.set_u8(kEntry, 96);
  f.set_u32(kExit + 8, 1);
  run(kMatchDecide);
  EXPECT_EQ(byte(kResults + 22), 2u);
  const auto book = f.calls_to(kBook).at(0);
  EXPECT_EQ(book.arg(3), kMode);
  EXPECT_EQ(book.arg(4), kSaved);
  EXPECT_EQ(book.arg(5), 23u);

  // Without this the kBook call of the run above would still be on record and the emptiness check
  // would fail. The scene and win word stay as they were, so the evaluate answer of 0 alone stops
  // the booking.
  f.clear_calls();
  evaluate = 0;
  run(kMatchDecide);
  EXPECT_TRUE(f.calls_to(kBook).empty());
}

TEST_F(AllStarController, InterludeAndContinueDecide) {
  f.set_u16(kExit + 112, 0x4321);
  run(kInterludeDecide);
  EXPECT_EQ(rt::read16(f.cpu(), kMode + 0x74), 0x4321u);
  EXPECT_EQ(f.calls_to(kEvaluate).at(0).arg(5), 105u);

  // A zero at exit + 12 keeps the carried 0x4321; the 1 set further down clears it.
  f.set_u32(kExit + 12, 0);
  run(kContinueDecide);
  EXPECT_EQ(rt::read16(f.cpu(), kMode + 0x74), 0x4321u);
  const auto c = f.calls_to(kContinue).at(0);
  EXPECT_EQ(c.arg(3), kExit);
  EXPECT_EQ(c.arg(4), kMode);
  EXPECT_EQ(c.arg(5), kSaved);
  EXPECT_EQ(c.arg(6), 2u);
  f.set_u32(kExit + 12, 1);
  run(kContinueDecide);
  EXPECT_EQ(rt::read16(f.cpu(), kMode + 0x74), 0u);

  run(kContinueEnter);
  const auto e = f.calls_to(kContinuePrep).at(0);
  EXPECT_EQ(e.arg(3), kEnter);
  EXPECT_EQ(e.arg(4), kMode);
  EXPECT_EQ(e.arg(5), 2u);
  run(kInterludeFlash, 0);
  EXPECT_EQ(f.calls_to(kFlash).at(0).arg(3), 120u);
}

}  // namespace
}  // namespace gm_allstar_controller_smoke
}  // namespace korv::game::gm_allstar_controller_smoke_test
