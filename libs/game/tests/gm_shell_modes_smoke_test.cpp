// The boot, title and opening modes' callbacks on the port fixture, with the
// mode-state accessors ported: the boot scene's records, the bonus trophy and
// the mode after boot; the next mode from the title's exit buttons with and
// without the developer shortcuts; the title demo's draws and the demo
// match's rules.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_shell_modes_smoke {
namespace {

namespace at {
// Guest addresses of the callbacks under test and of the functions they call. The tests encode the
// callees into guest memory as branch words, stub some of them, and then read the results back
// from the mode state, the opening block and the save block.
constexpr u32 lbLang_GetLanguageSetting = 0x8000AD8C;
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 lb_8001C2D8 = 0x8001C2D8;
constexpr u32 gm_801641CC = 0x801641CC;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_80173754 = 0x80173754;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_SetGameModeOverride = 0x801A4330;
constexpr u32 onExit = 0x801B089C;
constexpr u32 onExitTitle = 0x801BF060;
constexpr u32 gm_SetupTitleDemo = 0x801BF128;
constexpr u32 gm_801BF634 = 0x801BF634;
constexpr u32 gm_801BF648 = 0x801BF648;
constexpr u32 gm_801BF65C = 0x801BF65C;
constexpr u32 gm_801BF684 = 0x801BF684;
constexpr u32 gm_801BF694 = 0x801BF694;
constexpr u32 gm_801BF6A8 = 0x801BF6A8;
constexpr u32 gm_801BF6C8 = 0x801BF6C8;
constexpr u32 gm_801BF6D8 = 0x801BF6D8;
constexpr u32 gm_801BF6E8 = 0x801BF6E8;
constexpr u32 gm_801BF6F8 = 0x801BF6F8;
constexpr u32 gm_801BF708 = 0x801BF708;
constexpr u32 bootOnLoad = 0x801BF948;
constexpr u32 bootOnLeave = 0x801BF9A8;
constexpr u32 Toy_803048C0 = 0x803048C0;
constexpr u32 Toy_SetUnlockState = 0x8030562C;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

constexpr u32 kState = 0x80479D30;
constexpr u32 kOpening = 0x8049E548;
constexpr u32 kEntry = 0x80500000;
constexpr u32 kEnter = 0x80500100;
constexpr u32 kExit = 0x80500200;
constexpr u32 kSaveBlock = 0x80510000;
constexpr u32 kDbLevel = 0x804D4A08;

// Writes one branch word per callee, in order, from function + 8 on. Callee k therefore sits at
// function + 8 + 4k and returns to function + 12 + 4k, which is what the return-address checks
// below rely on. A callee called from two sites must be listed twice, in the position of each
// site.
void plant(testing::PortFixture& f, u32 function, std::initializer_list<u32> callees) {
  u32 at = function + 8;
  for (const u32 callee : callees) {
    // The branch is relative, so the word depends on the address it is written to and cannot be
    // copied to another.
    f.set_u32(at, bl_word(at, callee));
    at += 4;
  }
}

// Registers the accessor unit along with the three mode units, so the callbacks reach their enter
// and exit data through ported code instead of stubs. Each test plants its call sites first, then
// sets stubs, and reads guest memory after run().
struct ShellModes : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/gm/gm_1A3F");
    f.register_unit("vantor/gm/gmboot");
    f.register_unit("vantor/gm/gmtitlemode");
    f.register_unit("vantor/gm/gmopeningmode");
    // The scene entry's +16 and +20 words point to the enter and exit data, so a test seeds kExit
    // before an exit callback and reads kEnter after a load callback.
    f.set_u32(kEntry + 16, kEnter);
    f.set_u32(kEntry + 20, kExit);
    // The save block is reached through this pointer, so it must be set before the title demo
    // reads its counts.
    f.set_u32(0x804D3EE0, kSaveBlock);
  }
  // Passes the scene entry in r3, the first argument register. gm_SetupTitleDemo and the movie
  // Decides are called through f.call instead.
  void run(u32 function) {
    f.cpu().regs.gpr[3] = kEntry;
    f.call(function);
  }
};

TEST_F(ShellModes, BootRecordsTrophyAndNextMode) {
  plant(f, at::bootOnLoad, {at::gm_GetGameModeStateEnterData, at::gm_801BF708});
  plant(f, at::bootOnLeave,
        {at::gm_GetGameModeStateExitData, at::Toy_803048C0, at::lbLang_GetLanguageSetting, at::lb_8001C2D8,
         at::Toy_803124BC, at::Toy_SetUnlockState, at::gm_SetGameModeOverride,
         at::gm_ChangeGameModeAfterCurrentScene});
  // The stubs capture these by reference, so changing them in the loop changes the answers without
  // stubbing again.
  u32 held = 0, language = 0, card = 0;
  f.stub(at::Toy_803048C0, [&held](rt::Cpu& cpu) { cpu.regs.gpr[3] = held; });
  f.stub(at::lbLang_GetLanguageSetting, [&language](rt::Cpu& cpu) { cpu.regs.gpr[3] = language; });
  f.stub(at::lb_8001C2D8, [&card](rt::Cpu& cpu) { cpu.regs.gpr[3] = card; });
  f.stub(at::Toy_803124BC);
  f.stub(at::Toy_SetUnlockState);
  // A trophy already held means no card check and no grant. Otherwise the card is checked once,
  // and only the answer 0 leads to a grant: the last case answers 5 and gets none. Language 0 uses
  // one game code address, 1 and 2 share the other.
  struct Case {
    u32 held, language, card;
    size_t card_checks, grants;
    u32 game_code;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 0, 0},           {0, 0, 0, 1, 1, 0x804D44C8}, {0, 2, 0, 1, 1, 0x804D44D0},
      {0, 1, 5, 1, 0, 0x804D44D0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    held = c.held;
    language = c.language;
    card = c.card;
    // The exit data's byte at +4 is the mode to go to after boot, and must turn up at kState + 1.
    f.set_u8(kExit + 4, 33);
    rt::write8(f.cpu(), kState + 12, 0);
    run(at::bootOnLeave);
    const std::vector<testing::StubCall> checks = f.calls_to(at::lb_8001C2D8);
    // Fatal on purpose, since the checks below index the first recorded call.
    ASSERT_EQ(checks.size(), c.card_checks);
    if (!checks.empty()) {
      EXPECT_EQ(checks[0].arg(3), 0u);
      EXPECT_EQ(checks[0].arg(4), 0x804D44D8u);
      EXPECT_EQ(checks[0].arg(5), c.game_code);
      EXPECT_EQ(checks[0].arg(6), 0x803DFE08u);
    }
    const std::vector<testing::StubCall> grants = f.calls_to(at::Toy_SetUnlockState);
    ASSERT_EQ(grants.size(), c.grants);
    if (!grants.empty()) {
      EXPECT_EQ(grants[0].arg(3), 275u);
      EXPECT_EQ(grants[0].arg(4), 1u);
    }
    EXPECT_EQ(rt::read32(f.cpu(), kState + 16), 0x8001CE78u);
    EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 33u);
    EXPECT_EQ(rt::read8(f.cpu(), kState + 12), 1u);
  }
  // Only the exact value 1 counts as after a reset. The value 2 is here to show that a plain
  // nonzero test would be wrong: like 0, it gives mode 24 and clears the opening block's byte at
  // +14, while 1 leaves that byte at 0x77.
  for (const u32 after_reset : {1u, 0u, 2u}) {
    f.set_u32(0x8046B0F0, after_reset);
    f.set_u8(kEnter + 5, 0x77);
    f.set_u8(kOpening + 14, 0x77);
    run(at::bootOnLoad);
    EXPECT_EQ(rt::read8(f.cpu(), kEnter + 5), after_reset == 1 ? 0u : 24u);
    EXPECT_EQ(rt::read8(f.cpu(), kOpening + 14), after_reset == 1 ? 0x77u : 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kEnter), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kEnter + 4), 0u);
  }
}

TEST_F(ShellModes, TitleExitButtonsChooseTheNextMode) {
  plant(f, at::onExit,
        {at::gm_GetGameModeStateExitData, at::gm_801BF708, at::gm_80173EEC, at::gm_80172898, at::gm_80173754,
         at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
  // The pending-mode and exit-request pair is planted twice because onExitTitle has two separate
  // places that set them.
  plant(f, at::onExitTitle,
        {at::gm_GetGameModeStateExitData, at::gm_80173EEC, at::gm_80172898, at::gm_80173754, at::gm_SetPendingGameMode,
         at::gm_SetNewGameModePending, at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
  u32 notices = 0;
  f.stub(at::gm_80173EEC);
  f.stub(at::gm_80172898);
  // Mimics a notice taking over: a nonzero answer also puts 20 in the pending mode, so a caller
  // that went on to store its own mode would overwrite it and fail the case.
  f.stub(at::gm_80173754, [&notices](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = notices;
    if (notices != 0) rt::write8(cpu, kState + 1, 20);
  });
  // The buttons are bit masks. At level 3, 0x1100 gives mode 14 but 0x1400 gives 1, and 0x0C00
  // gives 7 where 0x0800 alone gives 6. At level 0 the same 0x1100 gives 1, so the shortcuts
  // depend on the level.
  struct Case {
    u32 function;
    i32 level;
    u32 buttons, notices;
    u8 mode;   // pending mode afterwards (0x55: untouched)
    u8 exits;  // exit request afterwards
    u8 opening_start;
  };
  const Case cases[] = {
      {at::onExit, 0, 0x0100, 0, 24, 1, 1},      {at::onExit, 0, 0x0000, 0, 24, 1, 1},
      {at::onExit, 0, 0x1100, 0, 1, 1, 0x77},    {at::onExit, 0, 0x1000, 1, 20, 1, 0x77},
      {at::onExit, 3, 0x1100, 0, 14, 1, 0x77},   {at::onExit, 3, 0x1400, 0, 1, 1, 0x77},
      {at::onExit, 3, 0x0C00, 0, 7, 1, 0x77},    {at::onExit, 4, 0x0800, 0, 6, 1, 0x77},
      {at::onExit, 3, 0x0001, 0, 24, 1, 1},      {at::onExitTitle, 0, 0x0100, 0, 0x55, 0, 0x77},
      {at::onExitTitle, 0, 0x1000, 0, 1, 1, 0x77}, {at::onExitTitle, 0, 0x1000, 1, 20, 1, 0x77},
      {at::onExitTitle, 3, 0x1400, 1, 1, 1, 0x77}, {at::onExitTitle, 3, 0x0000, 0, 0x55, 0, 0x77},
      {at::onExitTitle, 3, 0x0800, 0, 6, 1, 0x77},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    notices = c.notices;
    f.set_u32(kDbLevel, u32(c.level));
    f.set_u32(kExit, c.buttons);
    // 0x55 is no mode used in the cases, so finding it afterwards proves that nothing was stored.
    // The 0x77 below does the same for the opening byte.
    f.set_u8(kState + 1, 0x55);
    f.set_u8(kState + 12, 0);
    f.set_u8(kOpening + 14, 0x77);
    run(c.function);
    EXPECT_EQ(rt::read8(f.cpu(), kState + 1), c.mode) << std::hex << c.function << " " << c.buttons << " " << c.level;
    EXPECT_EQ(rt::read8(f.cpu(), kState + 12), c.exits) << std::hex << c.function << " " << c.buttons;
    EXPECT_EQ(rt::read8(f.cpu(), kOpening + 14), c.opening_start) << std::hex << c.function << " " << c.buttons;
    // From level 3 on, the title's exit must not ask for notices at all. The case with notices set
    // to 1 and mode 1 would otherwise end in 20.
    if (c.function == at::onExitTitle && c.level >= 3) {
      EXPECT_TRUE(f.calls_to(at::gm_80173754).empty());
    }
  }
}

// Every kind and slot available, the generator's answers scripted: a repeated
// kind and the twin of an earlier kind are drawn again, the second featured
// player differs from the first, the previous stage is avoided.
TEST_F(ShellModes, TitleDemoDrawsDistinctFightersAndANewStage) {
  plant(f, at::gm_SetupTitleDemo,
        {at::gm_IsCKindUnlocked, at::TUL_Randi, at::gm_801BF648, at::gm_801BF634, at::gm_801BF65C, at::TUL_Randi,
         at::gm_801BF6C8, at::TUL_Randi, at::gm_801BF6E8, at::gm_801BF6F8, at::gm_801BF6D8, at::gm_801641CC,
         at::gm_80164430, at::TUL_Randi, at::gm_801641CC, at::gm_801BF694, at::gm_801BF684, at::TUL_Randi,
         at::gm_801BF6A8});
  f.stub(at::gm_IsCKindUnlocked, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.stub(at::gm_80164430, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  // Stage ids are the slot plus 100, so slot 2 is stage 102 and slot 0 is stage 100.
  f.stub(at::gm_801641CC, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 100 + cpu.regs.gpr[3]; });
  // Counts: kinds 18 and 19 least shown, then 5 and 7; stage slot 2 least.
  for (u32 k = 0; k < 26; ++k) f.set_u8(kSaveBlock + 2 + k, 50);
  f.set_u8(kSaveBlock + 2 + 18, 1);
  f.set_u8(kSaveBlock + 2 + 19, 2);
  f.set_u8(kSaveBlock + 2 + 5, 3);
  // The counts are unsigned bytes. 255 sends kind 7 behind kind 8 in the sort; read as signed it
  // would be -1 and come first.
  f.set_u8(kSaveBlock + 2 + 7, 255);
  for (u32 s = 0; s < 29; ++s) f.set_u8(kSaveBlock + 28 + s, 9);
  f.set_u8(kSaveBlock + 28 + 2, 0);
  // Matches slot 2, the least shown, so the first stage drawn has to be refused.
  f.set_u16(kOpening + 12, 102);  // the previous demo's stage
  // The exchange sort leaves 18, 19, 5, 3, 4, 0, 6, 8 in front; slots 2, 1, 0.
  const std::vector<u32> answers = {0, 0, 1, 2, 3, 4, 2, 2, 1, 0, 2, 3};
  size_t next = 0;
  f.stub(at::TUL_Randi, [&](rt::Cpu& cpu) {
    // Guards the script's end: a draw too many fails here and gets 0, and the final comparison
    // with the list's size catches a draw too few.
    EXPECT_LT(next, answers.size());
    cpu.regs.gpr[3] = next < answers.size() ? answers[next++] : 0;
  });
  f.call(at::gm_SetupTitleDemo);
  std::vector<u32> kinds;
  for (u32 i = 0; i < 4; ++i) kinds.push_back(rt::read8(f.cpu(), kOpening + i));
  EXPECT_EQ(kinds, (std::vector<u32>{18, 5, 3, 4}));
  // Only kinds that were kept are counted: 18 goes from 1 to 2, while its refused twin 19 stays at
  // 2.
  EXPECT_EQ(rt::read8(f.cpu(), kSaveBlock + 2 + 18), 2u);
  EXPECT_EQ(rt::read8(f.cpu(), kSaveBlock + 2 + 19), 2u);
  EXPECT_EQ(rt::read8(f.cpu(), kOpening + 8), 2u);
  EXPECT_EQ(rt::read8(f.cpu(), kOpening + 9), 1u);
  // Slot 2 holds the previous stage: drawn again, slot 0.
  EXPECT_EQ(rt::read16(f.cpu(), kOpening + 12), 100u);
  EXPECT_EQ(rt::read8(f.cpu(), kSaveBlock + 28 + 0), 10u);
  EXPECT_EQ(rt::read8(f.cpu(), kOpening + 10), 3u);
  EXPECT_EQ(next, answers.size());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x801BF128u, 0x801641CCu),
            (std::vector<u32>{56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56,
                              56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 68, 68}));
  // Twelve draws, one per scripted answer: six at 16 for kinds, one at 32, two at 40 for the
  // second featured player, two at 64 for the stage and one at 80. The offset 16 is 12 + 4 * 1,
  // the second word planted.
  EXPECT_EQ(testing::return_offsets(f, 0x801BF128u, 0x80380580u),
            (std::vector<u32>{16, 16, 16, 16, 16, 16, 32, 40, 40, 64, 64, 80}));
}

// The movie scenes' Decide: one host function at three addresses, each call of
// the teardown returning into the guest code of the function that ran.
TEST_F(ShellModes, MovieDecidesReturnIntoTheirOwnCode) {
  constexpr u32 kTeardown = 0x8001F800;
  f.stub(kTeardown);
  for (const u32 decide : {0x801BF898u, 0x801BF8B8u, 0x801BF8D8u}) {
    plant(f, decide, {kTeardown});
    // Forgets the teardown of the previous address, so the count of one belongs to this Decide
    // alone.
    f.clear_calls();
    f.call(decide);
    ASSERT_EQ(f.calls_to(kTeardown).size(), 1u) << std::hex << decide;
    // The branch was planted at decide + 8, so its return address is the next word.
    EXPECT_EQ(f.calls_to(kTeardown)[0].lr, decide + 12) << std::hex << decide;
  }
}

}  // namespace
}  // namespace korv::game::gm_shell_modes_smoke
