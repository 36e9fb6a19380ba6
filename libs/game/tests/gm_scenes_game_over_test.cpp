// The game-over record and its accessors, the three game-over loaders, the
// opening loader and the Decide after a game over: what reaches each setter
// and callee, the record bytes, the no-challenger and challenger branches.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "gm_scenes_fixture.h"

namespace korv::game::gm_scenes_game_over_test {
namespace {

using gm_scenes_testing::Expect;
using gm_scenes_testing::kEntry;
using gm_scenes_testing::kExit;
using gm_scenes_testing::SceneFixture;
namespace at = gm_scenes_testing::at;

// Base of the record that ties these tests together. The loaders fill it through the setters, and
// the Decide reads it back through the getters to choose the next mode. The loader tests replace
// the setters with recording stubs, whereas the Decide tests run the real getters on bytes written
// beforehand.
constexpr u32 kRecord = 0x8049C178;
constexpr u32 kDecide = 0x801BEE9C, kMovieDecide = 0x801BEF84;
constexpr u32 kSetKind = 0x801BEFA4, kGetKind = 0x801BEFB0, kSetCostume = 0x801BEFC0, kGetCostume = 0x801BEFD0,
              kSetHandOn = 0x801BEFE0, kGetHandOn = 0x801BEFF0, kSetPort = 0x801BF000, kGetPort = 0x801BF010,
              kSetMode = 0x801BF020, kGetMode = 0x801BF030, kSetEnding = 0x801BF040, kGetEnding = 0x801BF050;
// The loaders start 0x78 bytes apart, so the at most six words planted at each one do not reach
// the next.
constexpr u32 kClassic = 0x801A50B8, kAdventure = 0x801A5130, kAllstar = 0x801A51A8, kOpening = 0x801A5220;

TEST(GmScenesGameOver, AccessorsStoreTheLowByteAndLoadItZeroExtended) {
  SceneFixture t({"vantor/gm/gmgover"});
  const struct {
    u32 store, load, offset;
  } rows[] = {
      {kSetKind, kGetKind, 0}, {kSetCostume, kGetCostume, 1}, {kSetEnding, kGetEnding, 2},
      {kSetMode, kGetMode, 8}, {kSetPort, kGetPort, 9},       {kSetHandOn, kGetHandOn, 10},
  };
  // From boot every byte reads as zero.
  for (const auto& row : rows) EXPECT_EQ(t.run(row.load), 0u) << fmt::format("{:#x}", row.load);
  // The fill gives each byte its own value, so an accessor that uses a neighbouring offset is
  // caught.
  for (const auto& row : rows) {
    SCOPED_TRACE(fmt::format("+{}", row.offset));
    for (u32 k = 0; k < 16; ++k) t.f.set_u8(kRecord + k, u8(0x30 + k));
    // Adding the offset changes the low byte per row, and the upper bits must be dropped: offset 9
    // passes 0x12345700 and stores 00.
    t.run(row.store, {0x123456F7u + row.offset});
    // The searched range spans 24 MB from 0x80000000, so a second store elsewhere in it, or a
    // wider one, fails the comparison.
    EXPECT_EQ(
        t.stores_in(0x80000000, 0x01800000),
        std::vector<std::string>{fmt::format("{:08X}: {:02X}", kRecord + row.offset, (0xF7 + row.offset) & 0xFF)});
    EXPECT_TRUE(t.f.calls().empty());
    // 0xA5 has its top bit set, so a sign-extending load would return 0xFFFFFFA5.
    t.f.set_u8(kRecord + row.offset, 0xA5);
    EXPECT_EQ(t.run(row.load), 0xA5u);
    EXPECT_TRUE(t.log.empty());
  }
}

TEST(GmScenesGameOver, MovieDecidePlaysTheNextMovieStep) {
  SceneFixture t({"vantor/gm/gmgover"});
  t.plant(kMovieDecide, {at::lbMzmv_8001F800});
  t.run(kMovieDecide);
  EXPECT_EQ(t.targets(), std::vector<u32>{at::lbMzmv_8001F800});
}

// The loaders' source records, each an address of its own.
constexpr u32 kAllStar = 0x80472CB0, kAdventureRecord = 0x80472C30;

struct LoaderFixture : SceneFixture {
  LoaderFixture() : SceneFixture({"vantor/gm/gmmenu"}) {
    // These setters are not in kCallees, so they are stubbed here to have their arguments
    // recorded.
    for (const u32 a : {kSetKind, kSetCostume, kSetHandOn, kSetPort, kSetMode}) f.stub(a);
    answer(at::gm_GetAllStarData, kAllStar);
    answer(at::gm_GetAdventureData, kAdventureRecord);
    plant(kClassic, {at::gm_GetAllStarData, kSetKind, kSetCostume, kSetPort, kSetHandOn, kSetMode});
    plant(kAdventure, {at::gm_GetAdventureData, kSetKind, kSetCostume, kSetPort, kSetHandOn, kSetMode});
    // This loader has no accessor call, as its source sits at a fixed address, so its first
    // planted word belongs to kSetKind.
    plant(kAllstar, {kSetKind, kSetCostume, kSetPort, kSetHandOn, kSetMode});
  }
  void record(u32 at, u8 kind, u8 b1, u8 b3, u8 b4, u8 b18) {
    // Filler keeps the unused bytes distinct: a loader reading +2 instead of +3 would pass 0x62.
    for (u32 k = 0; k < 20; ++k) f.set_u8(at + k, u8(0x60 + k));
    f.set_u8(at + 0, kind);
    f.set_u8(at + 1, b1);
    f.set_u8(at + 3, b3);
    f.set_u8(at + 4, b4);
    f.set_u8(at + 18, b18);
  }
};

TEST(GmScenesGameOver, LoadersCopyFourBytesAndTheirModeCodeInOrder) {
  const struct {
    const char* what;
    // A zero finder means that no accessor call is expected before the setters.
    u32 loader, source, finder, mode;
  } loaders[] = {
      {"classic", kClassic, kAllStar, at::gm_GetAllStarData, 1},
      {"adventure", kAdventure, kAdventureRecord, at::gm_GetAdventureData, 0},
      {"all-star", kAllstar, at::gm_80473A18, 0, 2},
  };
  const struct {
    const char* what;
    u8 kind, b1, b3, b4, b18;
    // Kind 18 becomes 19 when the byte at +18 is nonzero, and other kinds ignore that byte. The
    // kind and +1 are zero-extended, while +3 and +4 are sign-extended, so 0x80 at +4 arrives as
    // 0xFFFFFF80.
    u32 passed_kind, passed_b1, passed_b3, passed_b4;
  } records[] = {
      {"plain kind", 0x0B, 0x02, 0x01, 0x03, 0x44, 0x0B, 0x02, 0x01, 0x03},
      {"kind 18, +18 zero", 18, 0x05, 0x02, 0x7F, 0, 18, 0x05, 0x02, 0x7F},
      {"kind 18, +18 one", 18, 0x05, 0x02, 0x00, 1, 19, 0x05, 0x02, 0},
      {"kind 18, +18 0x80", 18, 0x05, 0x02, 0x00, 0x80, 19, 0x05, 0x02, 0},
      {"kind 17 ignores +18", 17, 0, 0, 0, 1, 17, 0, 0, 0},
      {"signed +3 and +4, unsigned +1", 0xFE, 0xFF, 0xFF, 0x80, 1, 0xFE, 0xFF, 0xFFFFFFFF, 0xFFFFFF80},
  };
  for (const auto& l : loaders) {
    for (const auto& r : records) {
      SCOPED_TRACE(fmt::format("{}, {}", l.what, r.what));
      // A fresh fixture per row keeps memory and stub state from carrying over.
      LoaderFixture t;
      t.record(l.source, r.kind, r.b1, r.b3, r.b4, r.b18);
      t.run(l.loader);
      std::vector<Expect> want;
      if (l.finder) want.push_back({l.finder, {}});
      want.push_back({kSetKind, {r.passed_kind}});
      want.push_back({kSetCostume, {r.passed_b1}});
      want.push_back({kSetPort, {r.passed_b3}});
      want.push_back({kSetHandOn, {r.passed_b4}});
      want.push_back({kSetMode, {l.mode}});
      // Recorded calls beyond the expected ones are formatted too, so an extra call fails as
      // surely as a missing or reordered one.
      EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
      // The range ends at 0x816F0000, so stores from there upwards are not looked at.
      EXPECT_EQ(t.stores_in(0x80000000, 0x01700000 - 0x10000), std::vector<std::string>{});
    }
  }
}

TEST(GmScenesGameOver, OpeningLoaderStartsAtTheSceneItsDeciderNames) {
  SceneFixture t({"vantor/gm/gmmenu"});
  // Only the low byte of the answer may go on: 0x7E5A4103 has to reach the state setter as 3.
  t.answer(at::gm_801BF718, 0x7E5A4103);
  t.plant(kOpening, {at::gm_801BF718, at::gm_SetGameModeStateId});
  t.run(kOpening);
  const std::vector<Expect> want{{at::gm_801BF718, {}}, {at::gm_SetGameModeStateId, {0x03}}};
  EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
}

// The Decide after a game-over scene, with the real record accessors.
struct DecideFixture : SceneFixture {
  DecideFixture() : SceneFixture({"vantor/gm/gmgover"}) {
    // The getters are planted because the port looks for their call sites too. They run for real,
    // so they do not appear among the recorded calls.
    plant(kDecide, {kGetMode, at::gm_80173224, kGetKind, at::gm_80164430, at::gm_80164504, kGetMode, at::gm_8017390C,
                    at::gm_80173EEC, at::gm_80172898, kGetCostume, at::gm_80173754, kGetHandOn, kGetPort, kGetCostume,
                    kGetKind, at::gm_InitChallengerData, at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
    // A decoy: the mode to go to is reached through the pointer at +20, and following +16 would
    // miss the 0x1B stored at kExit.
    f.set_u32(kEntry + 16, 0x80777000);
    f.set_u32(kEntry + 20, kExit);
    f.set_u8(kExit, 0x1B);
    f.set_u8(kRecord + 0, 3);     // fighter kind
    f.set_u8(kRecord + 1, 0x44);  // costume
    // The Decide's expected calls do not use this byte, so 0x77 turning up in an argument means a
    // wrong offset was read.
    f.set_u8(kRecord + 2, 0x77);
    f.set_u8(kRecord + 8, 2);      // mode that ended
    f.set_u8(kRecord + 9, 0x55);   // port
    f.set_u8(kRecord + 10, 0x66);  // handed on
  }
};

TEST(GmScenesGameOver, DecideWithoutChallengerGoesToTheModeTheSceneLeft) {
  const struct {
    const char* what;
    u8 kind;
    // 33 in the low byte means no challenger. 0xFFFFFF21 ends in 0x21, which is 33, so the upper
    // bits must not count. Notices of 0x100 check the reverse, since a byte-wide test would take
    // them for zero.
    u32 challenger, trophy_27, notices;
    std::vector<Expect> trophy, ending;  // the calls before and after the unlock decisions
  } cases[] = {
      {"no challenger, kind 3, trophy 27 missing",
       3,
       0xFFFFFF21,
       0,
       0,
       {{at::gm_80164430, {27}}, {at::gm_80164504, {27}}},
       {{at::gm_80173754, {1, 0x44}}, {at::gm_SetPendingGameMode, {0x1B}}, {at::gm_SetNewGameModePending, {}}}},
      {"kind 3 with trophy 27 already given",
       3,
       33,
       1,
       0,
       {{at::gm_80164430, {27}}},
       {{at::gm_80173754, {1, 0x44}}, {at::gm_SetPendingGameMode, {0x1B}}, {at::gm_SetNewGameModePending, {}}}},
      {"notices pending: their mode is set already",
       9,
       33,
       0,
       0x100,
       {},
       {{at::gm_80173754, {1, 0x44}}, {at::gm_SetNewGameModePending, {}}}},
      {"a challenger: approach mode 20",
       9,
       0x0C,
       0,
       0,
       {},
       {{at::gm_InitChallengerData, {9, 0x44, 0x55, 0x66, 0x0C, 0x1B}},
        {at::gm_SetPendingGameMode, {20}},
        {at::gm_SetNewGameModePending, {}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DecideFixture t;
    // Replaces the fixture's kind 3 where needed. Only kind 3 leads to the query for 27, and an
    // answer of 0 is then followed by the call that gives it.
    t.f.set_u8(kRecord, c.kind);
    t.answer(at::gm_80173224, c.challenger);
    t.answer(at::gm_80164430, c.trophy_27);
    t.answer(at::gm_80173754, c.notices);
    t.run(kDecide, {kEntry});
    // The leading 2 is the mode byte at +8 of the record.
    std::vector<Expect> want{{at::gm_80173224, {2, 1}}};
    want.insert(want.end(), c.trophy.begin(), c.trophy.end());
    // These three calls are expected whatever the challenger answer is. The branch shows only
    // afterwards, in the row's ending.
    want.insert(want.end(), {{at::gm_8017390C, {2, 1}}, {at::gm_80173EEC, {}}, {at::gm_80172898, {0x40}}});
    want.insert(want.end(), c.ending.begin(), c.ending.end());
    EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
    // The Decide only reads the record.
    EXPECT_EQ(t.stores_in(kRecord, 16), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace korv::game::gm_scenes_game_over_test
