// The game-over record, its loaders and Decide, the main menu's Prep and
// Decide and the trophy modes' callbacks on the port fixture: what the
// loaders copy, the next mode after a game over with and without a
// challenger, the menu page after a previous mode, and where the trophy
// modes leave for.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_game_over_menu_smoke {
namespace {

namespace at {
// Guest addresses. The tests run the accessors, the loaders and the Prep and Decide callbacks
// directly; the rest are their callees, stubbed so that arguments can be read back and results
// chosen.
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
constexpr u32 lbSnap_8001E204 = 0x8001E204;
constexpr u32 lbSnap_8001E210 = 0x8001E210;
constexpr u32 lbSnap_8001E218 = 0x8001E218;
constexpr u32 lbDvd_8001823C = 0x8001823C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbDvd_80018C6C = 0x80018C6C;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_80164504 = 0x80164504;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_80173224 = 0x80173224;
constexpr u32 gm_InitChallengerData = 0x801736E8;
constexpr u32 gm_80173754 = 0x80173754;
constexpr u32 gm_801737D8 = 0x801737D8;
constexpr u32 gm_8017390C = 0x8017390C;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gm_GetAdventureData = 0x8017E424;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_GetPreviousGameMode = 0x801A4320;
constexpr u32 gm_Mode_AdventureGOver_OnLoad = 0x801A5130;
constexpr u32 gm_Mode_AllstarGOver_OnLoad = 0x801A51A8;
constexpr u32 onEnter = 0x801B0FF8;
constexpr u32 onExit = 0x801B138C;
constexpr u32 lotteryOnExit = 0x801BECD0;
constexpr u32 galleryOnExit = 0x801BEC80;
constexpr u32 gm_801BED14 = 0x801BED14;
constexpr u32 gm_801BEE9C = 0x801BEE9C;
constexpr u32 gm_801BEFA4 = 0x801BEFA4;
constexpr u32 gm_801BEFB0 = 0x801BEFB0;
constexpr u32 gm_801BEFC0 = 0x801BEFC0;
constexpr u32 gm_801BEFD0 = 0x801BEFD0;
constexpr u32 gm_801BEFE0 = 0x801BEFE0;
constexpr u32 gm_801BEFF0 = 0x801BEFF0;
constexpr u32 gm_801BF000 = 0x801BF000;
constexpr u32 gm_801BF010 = 0x801BF010;
constexpr u32 gm_801BF020 = 0x801BF020;
constexpr u32 gm_801BF030 = 0x801BF030;
constexpr u32 gm_801BF040 = 0x801BF040;
constexpr u32 gm_801BF050 = 0x801BF050;
constexpr u32 mnGallery_80258940 = 0x80258940;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
}  // namespace at

// kGameOver and kAllStar are addresses that the code under test uses by itself, so they can't be
// moved. The others are scratch memory picked here, which the code reaches through r3, a pointer
// in the entry or a stub's result.
constexpr u32 kGameOver = 0x8049C178;
constexpr u32 kAllStar = 0x80473A18;
constexpr u32 kAdventure = 0x80510000;
constexpr u32 kEntry = 0x80500000;
constexpr u32 kEnter = 0x80500100;
constexpr u32 kExit = 0x80500200;
constexpr u32 kRules = 0x80500300;

struct GameOverMenu : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    for (const char* unit : {"vantor/gm/gmgover", "vantor/gm/gmmenu", "vantor/gm/gmmenumode",
                             "vantor/gm/gmtoylottery", "vantor/gm/gmtoygallery", "vantor/gm/gmtoycollection"})
      f.register_unit(unit);
    // The word at +16 leads Prep to the data it fills in and the word at +20 leads Decide to the
    // data it reads, so both pointers must be in place before run passes the entry.
    f.set_u32(kEntry + 16, kEnter);
    f.set_u32(kEntry + 20, kExit);
    // These callees need no result, so a stub without a handler is enough, and their calls are
    // still logged. Callees that must return a value get a handler inside the tests.
    for (const u32 a : {at::gm_80164504, at::gm_8017390C, at::gm_80173EEC, at::gm_80172898, at::gm_InitChallengerData,
                        at::gm_SetPendingGameMode, at::gm_SetNewGameModePending, at::lbCardNew_AllocWorkArea,
                        at::lbCardGame_LoadArchive, at::lbSnap_8001E218, at::lbDvd_80018C6C, at::lbDvd_8001823C,
                        at::lbDvd_80018254, at::mnGallery_80258940})
      f.stub(a);
  }
  void run(u32 function) {
    f.cpu().regs.gpr[3] = kEntry;
    f.call(function);
  }
  // An empty result means the setter was not called at all, which is different from a request for
  // mode 0; a repeated request would show as a second element.
  std::vector<u32> pending_modes() const {
    std::vector<u32> modes;
    for (const testing::StubCall& c : f.calls_to(at::gm_SetPendingGameMode)) modes.push_back(c.arg(3));
    return modes;
  }
};

TEST_F(GameOverMenu, AccessorsStoreLowByteAndLoadZeroExtended) {
  // Each row pairs a setter with the getter of the same record byte. The loader and Decide tests
  // below rely on these offsets.
  const struct {
    u32 store, load, offset;
  } fields[] = {{at::gm_801BEFA4, at::gm_801BEFB0, 0}, {at::gm_801BEFC0, at::gm_801BEFD0, 1},
                {at::gm_801BEFE0, at::gm_801BEFF0, 10}, {at::gm_801BF000, at::gm_801BF010, 9},
                {at::gm_801BF020, at::gm_801BF030, 8}, {at::gm_801BF040, at::gm_801BF050, 2}};
  for (const auto& field : fields) {
    // The upper three bytes must be dropped. Adding the offset gives every row its own value, so a
    // store into another field's byte would show: at offset 10, 0x123456FA goes in and 0xFA is
    // kept.
    f.cpu().regs.gpr[3] = 0x123456F0 + field.offset;
    f.call(field.store);
    EXPECT_EQ(rt::read8(f.cpu(), kGameOver + field.offset), 0xF0 + field.offset);
    // Junk in r3 makes sure the result comes from the load: neither the argument of the store nor
    // an uncleared second byte could pass for 0xFA.
    f.cpu().regs.gpr[3] = 0xDEAD;
    f.call(field.load);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0xF0 + field.offset);
  }
}

TEST_F(GameOverMenu, LoadersCopyTheRunAndTheModeCode) {
  // The list names the loader's call sites in order. The record's setters are among them because
  // the loader stores through them.
  plant_calls(f, at::gm_Mode_AdventureGOver_OnLoad,
              {at::gm_GetAdventureData, at::gm_801BEFA4, at::gm_801BEFC0, at::gm_801BF000, at::gm_801BEFE0,
               at::gm_801BF020});
  plant_calls(f, at::gm_Mode_AllstarGOver_OnLoad,
              {at::gm_801BEFA4, at::gm_801BEFC0, at::gm_801BF000, at::gm_801BEFE0, at::gm_801BF020});
  // The adventure loader gets its source block from this call. The all-star loader has no such
  // call in its list and reads kAllStar directly.
  f.stub(at::gm_GetAdventureData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kAdventure; });
  // 0xFF and 0x81 have the top bit set and must arrive as the same bytes. Byte 18 of the block
  // raises the first value: with 1 there, 18 is recorded as 19.
  f.set_bytes(kAdventure, {18, 0xFF, 0, 0xFF, 0x81});
  f.set_u8(kAdventure + 18, 1);
  f.call(at::gm_Mode_AdventureGOver_OnLoad);
  EXPECT_EQ(rt::read8(f.cpu(), kGameOver + 0), 19u);
  EXPECT_EQ(rt::read8(f.cpu(), kGameOver + 1), 0xFFu);
  EXPECT_EQ(rt::read8(f.cpu(), kGameOver + 9), 0xFFu);
  EXPECT_EQ(rt::read8(f.cpu(), kGameOver + 10), 0x81u);
  EXPECT_EQ(rt::read8(f.cpu(), kGameOver + 8), 0u);
  // With byte 18 at zero the first value stays 18. The record still holds the adventure run, so
  // the 4 and the 2 expected below replace 0xFF and 0 and can't be leftovers.
  f.set_bytes(kAllStar, {18, 4, 0, 2, 3});
  f.set_u8(kAllStar + 18, 0);
  f.call(at::gm_Mode_AllstarGOver_OnLoad);
  EXPECT_EQ(rt::read8(f.cpu(), kGameOver + 0), 18u);
  EXPECT_EQ(rt::read8(f.cpu(), kGameOver + 1), 4u);
  EXPECT_EQ(rt::read8(f.cpu(), kGameOver + 8), 2u);
}

TEST_F(GameOverMenu, GameOverDecideChoosesChallengerNoticesOrExitByte) {
  // Three getters are listed twice because Decide reads those bytes at two places; the later pair,
  // just before gm_InitChallengerData, supplies its first two arguments.
  plant_calls(f, at::gm_801BEE9C,
              {at::gm_801BF030, at::gm_80173224, at::gm_801BEFB0, at::gm_80164430, at::gm_80164504, at::gm_801BF030,
               at::gm_8017390C, at::gm_80173EEC, at::gm_80172898, at::gm_801BEFD0, at::gm_80173754, at::gm_801BEFF0,
               at::gm_801BF010, at::gm_801BEFD0, at::gm_801BEFB0, at::gm_InitChallengerData,
               at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
  // The stubs capture these by reference, so each case changes the answers without stubbing again.
  u32 challenger = 33, notices = 0;
  f.stub(at::gm_80173224, [&challenger](rt::Cpu& cpu) { cpu.regs.gpr[3] = challenger; });
  f.stub(at::gm_80173754, [&notices](rt::Cpu& cpu) { cpu.regs.gpr[3] = notices; });
  f.stub(at::gm_80164430, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  // The bytes at 0, 1, 8, 9 and 10 all differ (3, 5, 1, 2, 7), so arguments taken from the wrong
  // field or in the wrong order would fail.
  f.set_bytes(kGameOver, {3, 5, 0, 0, 0, 0, 0, 0, 1, 2, 7});
  f.set_u8(kExit, 14);
  // 33 is the answer for no challenger. Without notices the exit byte, 14, is then the next mode;
  // with a notice no mode is requested here. Challenger 9 leads to mode 20, whatever the exit byte
  // holds.
  const struct {
    u32 challenger, notices;
    std::vector<u32> modes;
    size_t challenges;
  } cases[] = {{33, 0, {14}, 0}, {33, 1, {}, 0}, {9, 0, {20}, 1}};
  for (const auto& c : cases) {
    f.clear_calls();
    challenger = c.challenger;
    notices = c.notices;
    run(at::gm_801BEE9C);
    EXPECT_EQ(pending_modes(), c.modes);
    EXPECT_EQ(f.calls_to(at::gm_SetNewGameModePending).size(), 1u);
    EXPECT_EQ(f.calls_to(at::gm_80164504).size(), 1u);  // fighter kind 3 and the bonus still locked
    EXPECT_EQ(f.calls_to(at::gm_80173224)[0].arg(3), 1u);
    EXPECT_EQ(f.calls_to(at::gm_80173224)[0].arg(4), 1u);
    const std::vector<testing::StubCall> inits = f.calls_to(at::gm_InitChallengerData);
    ASSERT_EQ(inits.size(), c.challenges);
    if (!inits.empty()) {
      // r3 to r8: record bytes 0, 1, 9 and 10 (3, 5, 2, 7), then the challenger, 9, and the exit
      // byte, 14, which is handed on here instead of being requested.
      const std::vector<u32> args(inits[0].r.begin(), inits[0].r.begin() + 6);
      EXPECT_EQ(args, (std::vector<u32>{3, 5, 2, 7, 9, 14}));
    } else {
      EXPECT_EQ(f.calls_to(at::gm_80173754)[0].arg(4), 5u);  // the costume byte
    }
  }
}

TEST_F(GameOverMenu, MenuPrepOpensAtThePageOfThePreviousMode) {
  plant_calls(f, at::onEnter,
              {at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive, at::lbSnap_8001E210, at::TUL_MemAlloc,
               at::lbSnap_8001E204, at::TUL_MemAlloc, at::lbSnap_8001E218, at::TUL_MemAlloc, at::lbDvd_80018C6C,
               at::lbDvd_8001823C, at::lbDvd_80018254, at::mnGallery_80258940, at::gmMainLib_GetGameRules,
               at::gm_GetPreviousGameMode, at::gm_801737D8});
  u32 next_block = 0x80600000, previous = 0, before_approach = 0;
  // Blocks are handed out 0x1000 apart, so an address tells which allocation it came from.
  f.stub(at::TUL_MemAlloc, [&next_block](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = next_block;
    next_block += 0x1000;
  });
  f.stub(at::lbSnap_8001E210, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x100; });
  f.stub(at::lbSnap_8001E204, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x200; });
  f.stub(at::gmMainLib_GetGameRules, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRules; });
  // The second byte is junk that must be cut off: 0xFF2C has to count as mode 44.
  f.stub(at::gm_GetPreviousGameMode, [&previous](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xFF00 | previous; });
  f.stub(at::gm_801737D8, [&before_approach](rt::Cpu& cpu) { cpu.regs.gpr[3] = before_approach; });
  // Modes 1 and 44 have a page and cursor of their own, and mode 6 falls back to 0, 0. After mode
  // 20 the page follows the mode before it: 33 gives page 33, while another 20 gives 0.
  const struct {
    u8 rules_flag;
    u32 previous, before_approach;
    u8 page, cursor;
  } cases[] = {{0, 1, 0, 4, 4}, {0, 44, 0, 12, 7}, {0, 20, 33, 33, 0}, {0, 20, 20, 0, 0},
               {0, 6, 0, 0, 0}, {1, 1, 0, 0, 0}};
  for (const auto& c : cases) {
    f.clear_calls();
    next_block = 0x80600000;
    previous = c.previous;
    before_approach = c.before_approach;
    // A set flag overrides the previous mode: the last row has mode 1 like the first, yet gets 0,
    // 0 instead of 4, 4. Prep must leave the flag at 0.
    f.set_u8(kRules, c.rules_flag);
    // 0x77 shows that a 0 in page or cursor was really written, and the 0 in the third byte that
    // its 1 was.
    f.set_bytes(kEnter, {0x77, 0x77, 0});
    run(at::onEnter);
    EXPECT_EQ(rt::read8(f.cpu(), kEnter + 0), c.page) << c.previous;
    EXPECT_EQ(rt::read8(f.cpu(), kEnter + 1), c.cursor) << c.previous;
    EXPECT_EQ(rt::read8(f.cpu(), kEnter + 2), 1u);
    EXPECT_EQ(rt::read8(f.cpu(), kRules), 0u);
    const std::vector<testing::StubCall> allocs = f.calls_to(at::TUL_MemAlloc);
    // Three call sites make six blocks: two sized by the snapshot stubs' 0x100 and 0x200, then
    // four from the last site.
    ASSERT_EQ(allocs.size(), 6u);
    EXPECT_EQ(allocs[0].arg(3), 0x100u);
    EXPECT_EQ(allocs[1].arg(3), 0x200u);
    EXPECT_EQ(allocs[5].arg(3), 614400u);
    EXPECT_EQ(f.calls_to(at::lbSnap_8001E218)[0].arg(3), 0x80601000u);
    EXPECT_EQ(f.calls_to(at::lbSnap_8001E218)[0].arg(4), 0x80600000u);
    // The sixth block lies at 0x80600000 + 5 * 0x1000. It is the fourth from the last call site,
    // so its pointer sits in the fourth word, at +12.
    EXPECT_EQ(rt::read32(f.cpu(), 0x804A0B90 + 12), 0x80605000u);
  }
}

TEST_F(GameOverMenu, MenuAndTrophyDecidesPickTheNextMode) {
  plant_calls(f, at::onExit, {at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
  plant_calls(f, at::lotteryOnExit,
              {at::gm_80172898, at::gm_80173754, at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
  plant_calls(f, at::galleryOnExit, {at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
  plant_calls(f, at::gm_801BED14, {at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
  u32 notices = 0;
  f.stub(at::gm_80173754, [&notices](rt::Cpu& cpu) { cpu.regs.gpr[3] = notices; });
  // 27 differs from the trophy modes' fixed target, 1, so a callback that wrongly took the exit
  // byte would be noticed.
  f.set_u8(kExit, 27);
  // The menu leaves for the mode in its exit byte. The lottery asks for notices first and requests
  // no mode when there is one; the other two go straight to mode 1.
  const struct {
    u32 function, notices;
    std::vector<u32> modes;
  } cases[] = {{at::onExit, 0, {27}},     {at::lotteryOnExit, 0, {1}}, {at::lotteryOnExit, 1, {}},
               {at::galleryOnExit, 0, {1}}, {at::gm_801BED14, 0, {1}}};
  for (const auto& c : cases) {
    f.clear_calls();
    notices = c.notices;
    run(c.function);
    EXPECT_EQ(pending_modes(), c.modes) << std::hex << c.function;
  }
}

}  // namespace
}  // namespace korv::game::gm_game_over_menu_smoke
