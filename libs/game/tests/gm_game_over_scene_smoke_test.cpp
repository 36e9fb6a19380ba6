// The game-over scene on the port fixture: the state OnEnter derives from
// the mode's record and what OnExit hands back, the prompt's two options,
// the score count-down and the ending, the coin counter's roll, the score
// text, and the builder's joints, first frames and trophy placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_game_over_scene_smoke {
namespace {

namespace at {
// Guest addresses serve as identities here: the same constant names the function to call, the
// callee to stand in for and the target compared in the call log.
constexpr u32 lb_8000C1C0 = 0x8000C1C0;
constexpr u32 lb_8000C290 = 0x8000C290;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gm_80160474 = 0x80160474;
constexpr u32 gm_801604DC = 0x801604DC;
constexpr u32 gm_80160564 = 0x80160564;
constexpr u32 gm_80167858 = 0x80167858;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 fn_80168F2C = 0x80168F2C;
constexpr u32 fn_80168F7C = 0x80168F7C;
constexpr u32 fn_8019EFC4 = 0x8019EFC4;
constexpr u32 fn_8019F1D0 = 0x8019F1D0;
constexpr u32 fn_8019F2D4 = 0x8019F2D4;
constexpr u32 fn_8019F6EC = 0x8019F6EC;
constexpr u32 fn_8019F810 = 0x8019F810;
constexpr u32 fn_8019F9C4 = 0x8019F9C4;
constexpr u32 gm_Scene_GOver_OnEnter = 0x801A0A10;
constexpr u32 gm_Scene_GOver_OnExit = 0x801A0B18;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 Toy_803060BC = 0x803060BC;
constexpr u32 Toy_803102D0 = 0x803102D0;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 TUL_MObjReqAnim = 0x80362E98;
constexpr u32 TUL_MObjAnim = 0x803630FC;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A7664 = 0x803A7664;
}  // namespace at

// Scene state, addressed by offset. As the tests use it: 0x00 phase, 0x08 score, 0x0C its target,
// 0x10 the step per frame, 0x14 cursor, 0x18 the continued result, 0x1C cost, 0x1E coins in tens,
// 0x20 cannot pay, 0x22 coins, 0x2C ten lamp joints, 0x54 three digit joints, 0x60 paid, 0x64
// three digit frames, 0x70 the cost still to roll off.
constexpr u32 kState = 0x80479A98;
// One 68-byte record per port, with the pressed buttons in the word at 8.
constexpr u32 kPads = 0x804C20BC;
constexpr u32 kArchive = 0x804D6698;
// Each is a pair of words, a joint pointer at 0 and, where a test uses it, a frame number at 4.
// For the two options the second words work together: kOptionB + 4 is the current frame of the
// prompt's animation and kOptionA + 4 the frame it stops at.
constexpr u32 kLoop = 0x804D66B0, kTrophy = 0x804D66B8, kOptionA = 0x804D66C0, kOptionB = 0x804D66C8;
constexpr u32 kEnding = 0x804D66D0, kTimed = 0x804D66E0, kFree = 0x804D66E8;
// The mode's record, passed in r3. OnEnter reads the score at 0x00 and the coins at 0x18; OnExit
// puts the score at 0x04, the continued result at 0x0C and the coins back at 0x18.
constexpr u32 kData = 0x80500000;

// Stored floats are compared by bit pattern, so no rounding tolerance hides a wrong value.
u32 single_bits(f32 v) { return std::bit_cast<u32>(v); }
// The number in these names is the width read, not a signed type. All three return u32, so a
// negative field shows up as a large unsigned value.
u32 s32(testing::PortFixture& f, u32 off) { return rt::read32(f.cpu(), kState + off); }
u32 s16(testing::PortFixture& f, u32 off) { return rt::read16(f.cpu(), kState + off); }
u32 s8(testing::PortFixture& f, u32 off) { return rt::read8(f.cpu(), kState + off); }

// Registers the unit under test. The derived fixtures override SetUp and call this one first,
// before they plant anything.
struct GameOverScene : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override { f.register_unit("vantor/gm/gm_19EF"); }
};

// The builder is stood in, so what is left in the state afterwards is OnEnter's own work.
TEST_F(GameOverScene, EnterDerivesTargetStepCoinsAndPayability) {
  f.stub(at::fn_8019F9C4);
  plant_calls(f, at::gm_Scene_GOver_OnEnter, {at::fn_8019F9C4});
  // The target is half the score by signed division toward zero, so 0xFFFFFFFF gives 0 and
  // 0x80000000 gives 0xC0000000. The step is the unsigned distance to the target over 120, at
  // least 1: 480 gives 240 / 120 = 2, while a score of 1 gives 0, raised to 1. Tens are coins / 10
  // capped at 999, and payment fails when tens are below the cost: 10000 coins give 999, short of
  // 1000, while 120 coins give 12, enough for 12 but not for 13.
  const struct {
    u32 score;
    u16 coins, cost;
    u32 target, step;
    u32 tens, cannot_pay;
  } cases[] = {
      {0, 9, 0, 0, 1, 0, 0},
      {1, 9999, 999, 0, 1, 999, 0},
      {480, 10000, 1000, 240, 2, 999, 1},
      {241, 65535, 999, 120, 1, 999, 0},
      {0xFFFFFFFF, 120, 12, 0, 35791394, 12, 0},
      {0x80000000, 120, 13, 0xC0000000, 26843545, 12, 1},
  };
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u32(kData + 0x00, c.score);
    f.set_u32(kData + 0x08, 0x87);
    f.set_u32(kData + 0x10, 0x1F);
    f.set_bytes(kData + 0x14, {0x83, 0x91});
    f.set_u16(kData + 0x16, c.cost);
    f.set_u16(kData + 0x18, c.coins);
    // Starts as paid so that the clearing on entry can be seen; a zero here would pass even if
    // OnEnter left the byte alone.
    f.set_u8(kState + 0x60, 1);
    f.cpu().regs.gpr[3] = kData;
    f.call(at::gm_Scene_GOver_OnEnter);
    EXPECT_EQ(s32(f, 0x0C), c.target) << c.score;
    EXPECT_EQ(s32(f, 0x10), c.step) << c.score;
    EXPECT_EQ(s16(f, 0x1E), c.tens) << c.coins;
    EXPECT_EQ(s8(f, 0x20), c.cannot_pay) << c.coins << " " << c.cost;
    EXPECT_EQ(s32(f, 0x08), c.score);
    EXPECT_EQ(s16(f, 0x22), c.coins);
    EXPECT_EQ(s16(f, 0x1C), c.cost);
    EXPECT_EQ(s8(f, 0x60), 0u);
    EXPECT_EQ(s8(f, 0x15), 0x83u);
    EXPECT_EQ(s8(f, 0x16), 0x91u);
    EXPECT_EQ(s32(f, 0x04), 0x87u);
    ASSERT_EQ(f.calls_to(at::fn_8019F9C4).size(), 1u);
    EXPECT_EQ(f.calls_to(at::fn_8019F9C4)[0].arg(3), 0x1Fu);
  }
}

TEST_F(GameOverScene, ExitWritesBackThenStopsSoundAndFreesTheArchive) {
  stub_and_plant(f, at::gm_Scene_GOver_OnExit, {at::lbAudioAx_800236DC, at::lbArchive_80016EFC});
  // The values have their top bits set, so a copy that narrows or drops part of a field would
  // differ from what was planted.
  f.set_u32(kState + 0x08, 0x80000001);
  f.set_u32(kState + 0x18, 0xFFFFFFFF);
  f.set_u16(kState + 0x22, 0xFFFF);
  f.set_u32(kArchive, 0x80600000);
  f.cpu().regs.gpr[3] = kData;
  f.call(at::gm_Scene_GOver_OnExit);
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x04), 0x80000001u);
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x0C), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read16(f.cpu(), kData + 0x18), 0xFFFFu);
  ASSERT_EQ(f.calls().size(), 2u);
  // The order matters to this check: the sound call comes first, and the archive is released
  // second with the pointer held at kArchive.
  EXPECT_EQ(f.calls()[0].target, at::lbAudioAx_800236DC);
  EXPECT_EQ(f.calls()[1].arg(3), 0x80600000u);
}

// The main proc with its three helpers stood in.
struct GameOverMainProc : GameOverScene {
  void SetUp() override {
    GameOverScene::SetUp();
    stub_and_plant(f, at::fn_8019F810,
                   {at::fn_8019EFC4, at::TUL_JObjSetFlagsAll, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll,
                    at::fn_80168F2C, at::gm_801A4B60, at::fn_8019F2D4, at::fn_8019F1D0});
    f.set_u32(kLoop, 0x80510000);
    f.set_u32(kEnding, 0x80510100);
    // Port 2 selects the pad record at kPads + 136, so the button word below lands at offset 144.
    f.set_u8(kState + 0x15, 2);
    f.set_u32(kPads + 68 * 2 + 8, 0x00081100);
  }
  // Runs one frame in the given phase. The tests use 0 for the intro, 1 for the prompt, 8 for the
  // chosen option's animation, 9 for paying and 10 for the ending. The log is cleared first, so
  // call counts are for this frame alone.
  void run(u32 phase) {
    f.clear_calls();
    f.set_u8(kState, u8(phase));
    f.call(at::fn_8019F810);
  }
};

TEST_F(GameOverMainProc, LoopFrameWrapsAndHidesFromTheOptionOn) {
  // One frame short of the end: 799 steps to 800, which becomes 400 before the animation is
  // requested, so the tree is posed at 400 and not at 800.
  f.set_u32(kLoop + 4, 799);
  run(1);
  EXPECT_EQ(rt::read32(f.cpu(), kLoop + 4), 400u);
  ASSERT_EQ(f.calls_to(at::TUL_JObjReqAnimAll).size(), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll)[0].farg(1), 400.0);
  EXPECT_EQ(f.calls_to(at::fn_8019F2D4)[0].arg(3), 0x00081100u) << "the port's pressed buttons";
  EXPECT_EQ(f.calls().back().target, at::fn_8019F1D0);
  // From phase 8 the loop's tree is hidden with flag 0x10 and its clock no longer advances, which
  // is why the frame still reads 400.
  run(8);
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll).size(), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll)[0].arg(4), 0x10u);
  EXPECT_EQ(rt::read32(f.cpu(), kLoop + 4), 400u);
}

// One paying frame subtracts the step and stops at the target: 480 - 2 is 478, but 241 - 5 would
// be 236 and is held at 240. In the row starting at 0x80000000 the difference is 0x7E666667, below
// 0xC0000000 only as an unsigned number, so it too lands on the target. A frame that finds the
// score already there makes no tick, and with mode kind 2 it sets the continued result to 1; kind
// 3 leaves it.
TEST_F(GameOverMainProc, PayingCountsTheScoreDownToItsTarget) {
  const struct {
    u32 score, target, step, mode_kind;
    u32 next_score;
    bool tick;
    u32 continued;
  } cases[] = {
      {480, 240, 2, 0, 478, true, 7},
      {241, 240, 5, 0, 240, true, 7},
      {1, 0, 1, 0, 0, true, 7},
      {0x80000000, 0xC0000000, 26843545, 0, 0xC0000000, true, 7},  // compared unsigned
      {240, 240, 2, 2, 240, false, 1},
      {240, 240, 2, 3, 240, false, 7},
  };
  for (const auto& c : cases) {
    f.set_u32(kState + 0x08, c.score);
    f.set_u32(kState + 0x0C, c.target);
    f.set_u32(kState + 0x10, c.step);
    f.set_u32(kState + 0x04, c.mode_kind);
    // 7 is neither of the results the scene writes, so finding it afterwards proves that the field
    // was left alone.
    f.set_u32(kState + 0x18, 7);
    run(9);
    EXPECT_EQ(s32(f, 0x08), c.next_score) << c.score;
    EXPECT_EQ(f.calls_to(at::fn_80168F2C).size(), c.tick ? 1u : 0u) << c.score;
    EXPECT_EQ(s32(f, 0x18), c.continued) << c.score;
  }
}

TEST_F(GameOverMainProc, EndingRunsFrom590To690ThenEndsTheScene) {
  f.set_u32(kEnding + 4, 590);
  // Preset to 1 so that the ending's reset to 0 is visible.
  f.set_u32(kState + 0x18, 1);
  u32 frames = 0;
  // The bound keeps a missing end call from looping forever. Frames 590 to 690 counted inclusively
  // make 101, so the loop breaks with the index at 100.
  for (; frames < 200; ++frames) {
    run(10);
    if (!f.calls_to(at::gm_801A4B60).empty()) break;
  }
  EXPECT_EQ(frames + 1, 101u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll).back().farg(1), 690.0);
  EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll).back().arg(3), 0x80510100u);
  EXPECT_EQ(s32(f, 0x18), 0u);
}

// The prompt helper with its animation calls stood in.
struct GameOverPrompt : GameOverScene {
  void SetUp() override {
    GameOverScene::SetUp();
    stub_and_plant_copies(f, at::fn_8019F2D4,
                          {{at::gm_80167858, 2},
                           {at::TUL_JObjReqAnimAll, 4},
                           {at::TUL_JObjAnimAll, 4},
                           {at::TUL_MObjReqAnim, 7},
                           {at::TUL_MObjAnim, 7},
                           {at::lbAudioAx_80024030, 5},
                           {at::lbAudioAx_80023F28, 1},
                           {at::lbAudioAx_800237A8, 1}});
    // Each option joint's first display object and its material.
    f.set_u32(kOptionA, 0x80510000);
    // The helper reaches a material through joint + 0x18, then display object + 0x08. The two
    // materials end in A00 and B00, so an expectation can tell which option was lit.
    f.set_u32(0x80510000 + 0x18, 0x80510100);
    f.set_u32(0x80510100 + 0x08, 0x80510A00);
    f.set_u32(kOptionB, 0x80520000);
    f.set_u32(0x80520000 + 0x18, 0x80520100);
    f.set_u32(0x80520100 + 0x08, 0x80520B00);
    // Both bytes have the top bit set to show how each is widened: the intro test expects 0x81
    // sign-extended to 0xFFFFFF81, but 0x92 passed on as it is.
    f.set_u8(kState + 0x15, 0x81);
    f.set_u8(kState + 0x16, 0x92);
  }
  // Runs the helper once with the buttons in r3. Cursor 1 is the first option, the one that pays,
  // and cursor 0 is the second.
  void press(u32 phase, u32 cursor, u32 buttons) {
    f.clear_calls();
    f.set_u8(kState, u8(phase));
    f.set_u8(kState + 0x14, u8(cursor));
    f.cpu().regs.gpr[3] = buttons;
    f.call(at::fn_8019F2D4);
  }
  // The effect numbers played, in order. In these tests 1 goes with a confirmed choice, 2 with a
  // cursor move and 3 with a refusal.
  std::vector<u32> sounds() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(at::lbAudioAx_80024030)) out.push_back(c.arg(3));
    return out;
  }
};

TEST_F(GameOverPrompt, FirstOptionPaysWhenAffordableElseRefuses) {
  // The cost is in tens of coins. Paying 3 from 35 coins takes 30, so 5 coins and 0 tens remain,
  // and both fields must be updated together for the next affordability check to be right.
  f.set_u16(kState + 0x1C, 3);
  f.set_u16(kState + 0x1E, 3);
  f.set_u16(kState + 0x22, 35);
  press(1, 1, 0x0100);
  EXPECT_EQ(s8(f, 0x00), 8u);
  EXPECT_EQ(s8(f, 0x60), 1u);
  EXPECT_EQ(s16(f, 0x22), 5u);
  EXPECT_EQ(s16(f, 0x1E), 0u);
  // Paying plays frames 90 to 100 of the option animation: the first word is where it starts, the
  // second where it stops.
  EXPECT_EQ(rt::read32(f.cpu(), kOptionB + 4), 90u);
  EXPECT_EQ(rt::read32(f.cpu(), kOptionA + 4), 100u);
  EXPECT_EQ(sounds(), std::vector<u32>{1});

  // Only the paid flag is reset; the coins stay spent, so the second press finds 0 tens against a
  // cost of 3. The other confirm button is used, so both are covered.
  f.set_u8(kState + 0x60, 0);
  press(1, 1, 0x1000);
  EXPECT_EQ(s8(f, 0x00), 1u) << "no coins left: the prompt stays";
  EXPECT_EQ(s8(f, 0x60), 0u);
  EXPECT_EQ(sounds(), std::vector<u32>{3});
}

TEST_F(GameOverPrompt, SecondOptionStartsTheGameOverMusic) {
  press(1, 0, 0x1000);
  EXPECT_EQ(s8(f, 0x00), 8u);
  EXPECT_EQ(sounds(), std::vector<u32>{1});
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80023F28)[0].arg(3), 32u);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_800237A8)[0].arg(3), 40003u);
  // Giving up plays a different stretch of the same animation, frames 110 to 120, where paying
  // uses 90 to 100.
  EXPECT_EQ(rt::read32(f.cpu(), kOptionB + 4), 110u);
  EXPECT_EQ(rt::read32(f.cpu(), kOptionA + 4), 120u);
}

TEST_F(GameOverPrompt, CursorMovesUpThenDownInOneFrame) {
  // Both directions at once. 0x40000 is handled first and moves the cursor from 0 to 1, then
  // 0x80000 moves it back to 0, with a sound for each move. In the opposite order the first move
  // would be silent at the bottom and the cursor would end on 1.
  press(1, 0, 0xC0000);
  EXPECT_EQ(sounds(), (std::vector<u32>{2, 2}));
  EXPECT_EQ(s8(f, 0x14), 0u);
  // Already at the top, so moving up changes nothing and plays nothing.
  press(1, 1, 0x40000);
  EXPECT_TRUE(sounds().empty());
  // The highlight: the first option's material lit while the cursor is on it.
  const auto materials = f.calls_to(at::TUL_MObjReqAnim);
  ASSERT_EQ(materials.size(), 2u);
  // The second option's material is set first, at frame 0 for unlit; the first option's follows at
  // frame 1, because the cursor is on it.
  EXPECT_EQ(materials[0].arg(3), 0x80520B00u);
  EXPECT_EQ(materials[0].farg(1), 0.0);
  EXPECT_EQ(materials[1].arg(3), 0x80510A00u);
  EXPECT_EQ(materials[1].farg(1), 1.0);
}

TEST_F(GameOverPrompt, IntroClockRumblesAtTenAndTwentyFiveAndOpensThePromptAt80) {
  f.set_u32(kOptionB + 4, 0);
  std::vector<u32> rumbles;
  // press writes phase 0 before each call, so the loop condition sees the phase that the last call
  // left behind. The limit of 90 leaves ten frames to spare after the prompt should open at 80.
  for (u32 n = 0; n < 90 && s8(f, 0x00) == 0; ++n) {
    press(0, 1, 0);
    for (const auto& c : f.calls_to(at::gm_80167858)) {
      EXPECT_EQ(c.arg(3), 0xFFFFFF81u) << "the port sign-extended";
      EXPECT_EQ(c.arg(4), 0x92u);
      EXPECT_EQ(c.arg(5), 13u);
      // What is collected is the last argument of each rumble call, 10 then 20, not the clock
      // value at which the call was made.
      rumbles.push_back(c.arg(6));
    }
  }
  EXPECT_EQ(rumbles, (std::vector<u32>{10, 20}));
  EXPECT_EQ(rt::read32(f.cpu(), kOptionB + 4), 80u);
  EXPECT_EQ(rt::read32(f.cpu(), kOptionA + 4), 80u);
}

TEST_F(GameOverPrompt, OptionAnimationEndsInPayingOrGameOver) {
  // Current frame and stop frame are equal, so the animation is over and the cursor decides what
  // follows: on the first option the phase becomes 9 and the payment's clock starts at 60. The
  // chosen material is at frame 2, apart from the 0 and 1 used for the highlight.
  f.set_u32(kOptionB + 4, 100);
  f.set_u32(kOptionA + 4, 100);
  press(8, 1, 0);
  EXPECT_EQ(s8(f, 0x00), 9u);
  EXPECT_EQ(rt::read32(f.cpu(), kTimed + 4), 60u);
  EXPECT_EQ(f.calls_to(at::TUL_MObjReqAnim)[0].arg(3), 0x80510A00u);
  EXPECT_EQ(f.calls_to(at::TUL_MObjReqAnim)[0].farg(1), 2.0);
  // One frame before the stop. The trees are posed at 119 and only then does the clock step to
  // 120, so the phase stays at 8 until the next call finds the two equal. With the cursor on the
  // second option that call goes to the ending, phase 10.
  f.set_u32(kOptionB + 4, 119);
  f.set_u32(kOptionA + 4, 120);
  press(8, 0, 0);
  EXPECT_EQ(s8(f, 0x00), 8u);
  EXPECT_EQ(rt::read32(f.cpu(), kOptionB + 4), 120u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll)[0].arg(3), 0x80510000u) << "the first option's tree first";
  EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll)[0].farg(1), 119.0);
  press(8, 0, 0);
  EXPECT_EQ(s8(f, 0x00), 10u);
}

// Two ways out of this proc: a finished payment ends the scene with a continue, and an intro that
// cannot be paid for goes straight to the ending without a prompt.
TEST_F(GameOverScene, ThirdModelProcEndsThePaymentAndTheUnpayableIntro) {
  stub_and_plant(f, at::fn_8019F6EC,
                 {at::TUL_JObjReqAnimAll, at::lbAudioAx_800237A8, at::lbAudioAx_80023F28, at::gm_801A4B60,
                  at::TUL_JObjAnimAll});
  constexpr u32 kGObj = 0x80530000;
  f.set_u32(kGObj + 0x28, 0x80531000);
  f.set_u32(kTrophy, 0x80532000);
  f.set_u32(kFree, 0x80533000);
  // Everything the payment could wait for is finished: the clock is at 80, the score equals its
  // target and no cost is left to roll off at 0x70.
  f.set_u32(kTimed + 4, 80);
  f.set_u32(kState + 0x08, 5);
  f.set_u32(kState + 0x0C, 5);
  f.set_u32(kState + 0x70, 0);
  f.set_u8(kState, 9);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::fn_8019F6EC);
  EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 1u);
  EXPECT_EQ(s32(f, 0x18), 1u);
  const auto anims = f.calls_to(at::TUL_JObjAnimAll);
  // The proc animates its own object's joint, then the trophy's tree and the one at kFree, so
  // those two need no proc of their own for this.
  ASSERT_EQ(anims.size(), 3u);
  EXPECT_EQ(anims[1].arg(3), 0x80532000u);
  EXPECT_EQ(anims[2].arg(3), 0x80533000u);

  f.clear_calls();
  f.set_u32(kTimed + 4, 50);
  f.set_u8(kState, 0);
  // With the cannot-pay flag set, the intro at frame 50 moves to phase 10 and starts the music
  // here, since the builder starts none in that case. The six calls are one animation request, the
  // two music calls and three animation steps.
  f.set_u8(kState + 0x20, 1);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::fn_8019F6EC);
  EXPECT_EQ(s8(f, 0x00), 10u);
  ASSERT_EQ(f.calls().size(), 6u);
  EXPECT_EQ(f.calls()[1].target, at::lbAudioAx_800237A8);
  EXPECT_EQ(f.calls()[2].target, at::lbAudioAx_80023F28);
}

TEST_F(GameOverScene, CoinCounterRollsDownWhilePaying) {
  stub_and_plant_copies(f, at::fn_8019EFC4,
                        {{at::TUL_JObjReqAnimAll, 3}, {at::TUL_JObjSetFlags, 1}, {at::TUL_JObjClearFlags, 1},
                         {at::TUL_JObjAnimAll, 1}});
  constexpr u32 kGObj = 0x80530000, kRoot = 0x80531000;
  f.set_u32(kState + 0x28, kGObj);
  f.set_u32(kGObj + 0x28, kRoot);
  // Offset 0x10 leads to a joint's first child and 0x08 to its next sibling, so the joint to
  // animate is the sibling of the root's first child.
  f.set_u32(kRoot + 0x10, kRoot + 0x100);
  f.set_u32(kRoot + 0x100 + 0x08, kRoot + 0x200);
  for (u32 i = 0; i < 10; ++i) f.set_u32(kState + 0x2C + 4 * i, 0x80540000 + 0x100 * i);
  for (u32 k = 0; k < 3; ++k) f.set_u32(kState + 0x54 + 4 * k, 0x80550000 + 0x100 * k);

  f.set_u8(kState + 0x60, 0);
  f.call(at::fn_8019EFC4);
  EXPECT_TRUE(f.calls().empty()) << "nothing moves before the player pays";

  f.set_u8(kState + 0x60, 1);
  // Each wheel spends five frames per digit and counts down, so frame 0 shows 0, frame 5 shows 9
  // and frame 45 shows 1. The counter here is about to go from 100 to 099: the units reach frame
  // 5, one unit of cost is taken off, and the borrow moves the tens from 0 to 5 and the hundreds
  // from 45 to 50.
  f.set_u32(kState + 0x70, 3);
  f.set_u32(kState + 0x64, 4);
  f.set_u32(kState + 0x68, 0);
  f.set_u32(kState + 0x6C, 45);
  f.call(at::fn_8019EFC4);
  EXPECT_EQ(s32(f, 0x64), 5u);
  EXPECT_EQ(s32(f, 0x70), 2u);
  EXPECT_EQ(s32(f, 0x68), 5u);
  EXPECT_EQ(s32(f, 0x6C), 50u);
  // The lamps show the cost still owed. With 2 left, two lamps have the flag cleared and the other
  // eight have it set.
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlags).size(), 8u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjClearFlags).size(), 2u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlags)[0].arg(3), 0x80540900u) << "from the tenth lamp down";
  EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll)[2].farg(1), 50.0);
  EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll)[0].arg(3), kRoot + 0x200);

  // Frame 50 is the same position as frame 0, so the units go from 49 to 0. That is also a digit
  // boundary, hence another unit of cost is taken off.
  f.set_u32(kState + 0x64, 49);
  f.call(at::fn_8019EFC4);
  EXPECT_EQ(s32(f, 0x64), 0u) << "the units wheel wraps at 50";
  EXPECT_EQ(s32(f, 0x70), 1u);
}

TEST_F(GameOverScene, ScoreTextWritesTheDecimalDigits) {
  // The text call is replaced by one that copies the zero-terminated string at r4 while the call
  // is running, so later writes to the buffer cannot affect the check.
  plant_calls(f, at::fn_8019F1D0, {at::TUL_SisLib_803A7664, at::TUL_SisLib_803A6B98});
  f.stub(at::TUL_SisLib_803A7664);
  std::string printed;
  f.stub(at::TUL_SisLib_803A6B98, [&](rt::Cpu& cpu) {
    printed.clear();
    for (u32 a = cpu.regs.gpr[4]; rt::read8(cpu, a) != 0; ++a) printed += char(rt::read8(cpu, a));
  });
  f.set_u32(kState + 0x24, 0x80560000);
  // The edges of the conversion: zero must still print one digit, and the largest value needs ten
  // digits and must print as unsigned.
  for (const u32 score : {0u, 7u, 10u, 4294967295u}) {
    f.clear_calls();
    f.set_u32(kState + 0x08, score);
    f.call(at::fn_8019F1D0);
    EXPECT_EQ(printed, std::to_string(score));
    const auto call = f.calls_to(at::TUL_SisLib_803A6B98)[0];
    EXPECT_EQ(call.arg(3), 0x80560000u);
    EXPECT_EQ(call.farg(1), 240.0);
    EXPECT_EQ(call.farg(2), 176.0);
    EXPECT_FALSE(call.float_args());
  }
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A7664)[0].arg(3), 0x80560000u);
}

// The builder over a small scene: four descriptions, a counter with a short
// lamp chain, a trophy whose kind has no entry for the mode.
struct GameOverBuilder : GameOverScene {
  // Descriptions and the roots loaded from them lie 0x1000 apart, so a joint address in a failure
  // shows which model it belongs to.
  static constexpr u32 kMain = 0x80600000, kCounter = 0x80601000, kThird = 0x80602000, kFourth = 0x80603000;
  static constexpr u32 kTrophyDesc = 0x80604000;
  static constexpr u32 kRootMain = 0x80610000, kRootCounter = 0x80611000, kRootThird = 0x80612000;
  static constexpr u32 kRootFourth = 0x80613000, kRootTrophy = 0x80614000;
  static constexpr u32 kText = 0x80620000;
  // Numbers the objects created, so each gets its own address and the first, the camera, is
  // 0x80630000. It has to go back to 0 before a second build that expects the same addresses.
  u32 gobjs = 0;

  // Lays out the pointer chains for one scene description: the joint description ends up at desc +
  // 0x300, which is the key used when the joint is loaded.
  void describe(u32 desc) {
    f.set_u32(desc + 0, desc + 0x100);
    f.set_u32(desc + 0x100, desc + 0x200);
    f.set_u32(desc + 0x200, desc + 0x300);  // joint description
    f.set_u32(desc + 4, desc + 0x400);
    f.set_u32(desc + 0x400, desc + 0x500);
    f.set_u32(desc + 8, desc + 0x600);
  }

  void SetUp() override {
    GameOverScene::SetUp();
    const std::vector<u32> callees = {at::gm_GetCurrentGameMode, at::gm_80160474, at::fn_80168F7C, at::lbArchive_80016DBC,
                    at::Toy_803124BC, at::Toy_803102D0, at::gm_80160564, at::gm_801604DC, at::lbArchive_LoadSymbols,
                    at::TUL_CObjLoadDesc, at::GObj_Create, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLinkMax,
                    at::lb_80011AC4, at::GObj_SetupGXLink, at::TUL_JObjLoadJoint, at::TUL_GObj_SetupProc,
                    at::gm_8016895C, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::lb_80011E24,
                    at::TUL_JObjSetFlagsAll, at::TUL_JObjSetFlags, at::TUL_JObjClearFlags, at::lb_8000C1C0,
                    at::lb_8000C290, at::Toy_803060BC, at::TUL_JObjSetMtxDirtySub, at::__assert,
                    at::TUL_SisLib_803A611C, at::TUL_SisLib_803A62A0, at::TUL_SisLib_803A6754,
                    at::TUL_SisLib_803A6B98, at::lbAudioAx_800237A8, at::lbAudioAx_80023F28};
    plant_calls(f, at::fn_8019F9C4, callees);
    const std::vector<u32> with_effects = {at::gm_GetCurrentGameMode, at::gm_80160474, at::lbArchive_80016DBC,
                                           at::lbArchive_LoadSymbols, at::TUL_JObjLoadJoint, at::GObj_Create,
                                           at::Toy_803060BC, at::TUL_SisLib_803A6754, at::lb_80011E24};
    for (const u32 c : callees)
      if (std::find(with_effects.begin(), with_effects.end(), c) == with_effects.end()) f.stub(c);
    // The joint's address encodes the index asked for: index 56 yields 0x80640380, which lets the
    // hiding test name joints by index.
    f.stub(at::lb_80011E24, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], 0x80640000 + 0x10 * cpu.regs.gpr[5]); });
    for (const u32 d : {kMain, kCounter, kThird, kFourth}) describe(d);
    f.stub(at::gm_GetCurrentGameMode, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x115; });  // mode 21
    // Only kind 8 has a trophy id; the rest get -1, which sends the builder to its fallback kind.
    f.stub(at::gm_80160474,
           [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 8 ? 123 : 0xFFFFFFFF; });
    f.stub(at::lbArchive_80016DBC, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], cpu.regs.gpr[3] == 0x803DA3E0 ? kMain : kCounter);
      cpu.regs.gpr[3] = 0x80700000;
    });
    f.stub(at::lbArchive_LoadSymbols, [](rt::Cpu& cpu) {
      const u32 out = cpu.regs.gpr[4];
      rt::write32(cpu, out, out == 0x804D66AC ? kTrophyDesc : out == 0x804D66A4 ? kThird : kFourth);
    });
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) {
      const std::map<u32, u32> roots = {{kMain + 0x300, kRootMain},
                                        {kCounter + 0x300, kRootCounter},
                                        {kThird + 0x300, kRootThird},
                                        {kFourth + 0x300, kRootFourth},
                                        {kTrophyDesc, kRootTrophy}};
      // at() throws for a description that is not in the map, so loading an unexpected joint fails
      // the test instead of yielding a null root.
      cpu.regs.gpr[3] = roots.at(cpu.regs.gpr[3]);
    });
    f.stub(at::GObj_Create, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80630000 + 0x100 * gobjs++; });
    f.stub(at::Toy_803060BC, [](rt::Cpu& cpu) {
      // Selected by the field number in r4: 0 to 2 become the position, 3 over 4 the scale (6 / 4
      // = 1.5), and 5, times the 3.0 planted at 0x804DA970, the rotation of 1.5.
      const f64 values[] = {1.5, 2.5, 3.5, 6.0, 4.0, 0.5};
      cpu.regs.fpr[1] = {values[cpu.regs.gpr[4]], values[cpu.regs.gpr[4]]};
    });
    f.stub(at::TUL_SisLib_803A6754, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kText; });
    // Counter: root -> C1; C1's children are three lamps; C1's sibling holds the digits.
    f.set_u32(kRootCounter + 0x10, kRootCounter + 0x100);
    f.set_u32(kRootCounter + 0x100 + 0x10, kRootCounter + 0x200);
    f.set_u32(kRootCounter + 0x200 + 0x08, kRootCounter + 0x300);
    f.set_u32(kRootCounter + 0x300 + 0x08, kRootCounter + 0x400);
    f.set_u32(kRootCounter + 0x100 + 0x08, kRootCounter + 0x500);
    f.set_u32(kRootCounter + 0x500 + 0x10, kRootCounter + 0x600);
    f.set_u32(kRootCounter + 0x600 + 0x08, kRootCounter + 0x700);
    f.set_u32(kRootCounter + 0x700 + 0x08, kRootCounter + 0x800);
    // Third: three levels of first children; trophy: one part.
    f.set_u32(kRootThird + 0x10, kRootThird + 0x100);
    f.set_u32(kRootThird + 0x100 + 0x10, kRootThird + 0x200);
    f.set_u32(kRootThird + 0x200 + 0x10, kRootThird + 0x300);
    f.set_u32(kRootTrophy + 0x10, kRootTrophy + 0x100);
    // Constants the builder loads from memory. They are given distinctive values so that each can
    // be recognised where it ends up, such as 7 for the first frames, 1.25 for the model scales
    // and 11 and 12 for the text position.
    f.set_f32(0x804DA960, 7.0f);
    f.set_f32(0x804DA968, 1.25f);
    f.set_f32(0x804DA96C, 0.75f);
    f.set_f32(0x804DA970, 3.0f);
    f.set_f32(0x804DA958, 11.0f);
    f.set_f32(0x804DA95C, 12.0f);
    f.set_u32(0x804DA950, 0x43300000);
    f.set_u32(0x804DA954, 0x80000000);
    f.set_u16(kState + 0x1C, 3);
    f.set_u16(kState + 0x1E, 120);
  }

  // Keeps the call order and repeats, so comparing with a one-element vector also checks that the
  // joint was posed exactly once.
  std::vector<f64> frames_of(u32 joint) {
    std::vector<f64> out;
    for (const auto& c : f.calls_to(at::TUL_JObjReqAnimAll))
      if (c.arg(3) == joint) out.push_back(c.farg(1));
    return out;
  }
};

TEST_F(GameOverBuilder, BuildsCounterFramesLampsAndTrophy) {
  // A guest function must restore r20 to r31 and the stack pointer for its caller. Each register
  // gets its own value, so a swapped pair would be caught too.
  for (u32 r = 20; r < 32; ++r) f.cpu().regs.gpr[r] = 0x1000 + r;
  const u32 sp = f.cpu().regs.gpr[1];
  f.cpu().regs.gpr[3] = 0x21;
  f.call(at::fn_8019F9C4);
  for (u32 r = 20; r < 32; ++r) EXPECT_EQ(f.cpu().regs.gpr[r], 0x1000 + r) << r;
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);

  EXPECT_EQ(s8(f, 0x00), 0u);
  EXPECT_EQ(s8(f, 0x14), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kEnding + 4), 590u);
  EXPECT_EQ(rt::read32(f.cpu(), kArchive), 0x80700000u);
  // The kind without a trophy became 8 for the file lookups and the id.
  EXPECT_EQ(f.calls_to(at::gm_80160564)[0].arg(3), 8u);
  EXPECT_EQ(f.calls_to(at::gm_80160564)[0].arg(4), 21u) << "the raw mode";
  // The id lookup receives 5 where the file lookup receives the raw 21, so the two must not share
  // one mode value.
  EXPECT_EQ(f.calls_to(at::gm_80160474)[0].arg(4), 5u);
  EXPECT_EQ(f.calls_to(at::Toy_803060BC)[0].arg(3), 123u);

  std::vector<u32> indices;
  for (const auto& c : f.calls_to(at::lb_80011E24)) indices.push_back(c.arg(5));
  EXPECT_EQ(indices, (std::vector<u32>{56, 1, 2, 53, 55}));

  // A short lamp chain repeats its last joint; the lowest lamp's verdict stays.
  for (u32 i = 0; i < 10; ++i)
    EXPECT_EQ(s32(f, 0x2C + 4 * i), kRootCounter + 0x200 + 0x100 * (i < 3 ? i : 2)) << i;
  EXPECT_EQ(s32(f, 0x70), 3u);
  // With a cost of 3, indices 9 down to 3 set the flag seven times on the repeated last joint,
  // then index 2 clears it on that same joint. Going upward would leave it hidden.
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlags).size(), 7u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjClearFlags).size(), 3u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjClearFlags)[0].arg(3), kRootCounter + 0x400);

  EXPECT_EQ(s32(f, 0x54), kRootCounter + 0x600);
  EXPECT_EQ(s32(f, 0x5C), kRootCounter + 0x800);
  // 120 tens read as digits 0, 2 and 1 from the units up. A digit d sits at frame (10 - d) * 5, so
  // 2 gives 40 and 1 gives 45, with 0 at frame 0.
  EXPECT_EQ(s32(f, 0x64), 0u);
  EXPECT_EQ(s32(f, 0x68), 40u);
  EXPECT_EQ(s32(f, 0x6C), 45u);
  EXPECT_EQ(frames_of(kRootCounter + 0x800), std::vector<f64>{45.0});
  EXPECT_EQ(frames_of(kRootCounter + 0x700), std::vector<f64>{40.0});
  EXPECT_EQ(frames_of(kRootCounter + 0x600), std::vector<f64>{0.0});
  EXPECT_EQ(frames_of(kRootMain), std::vector<f64>{7.0});
  EXPECT_EQ(frames_of(kRootThird), std::vector<f64>{7.0});

  const u32 part = kRootTrophy + 0x100;
  EXPECT_EQ(rt::read32(f.cpu(), part + 0x38), single_bits(1.5f));
  EXPECT_EQ(rt::read32(f.cpu(), part + 0x3C), single_bits(2.5f));
  EXPECT_EQ(rt::read32(f.cpu(), part + 0x40), single_bits(3.5f));
  EXPECT_EQ(rt::read32(f.cpu(), part + 0x20), single_bits(1.5f));
  for (u32 axis = 0; axis < 3; ++axis) {
    EXPECT_EQ(rt::read32(f.cpu(), part + 0x2C + 4 * axis), single_bits(1.5f)) << "6 / 4";
    EXPECT_EQ(rt::read32(f.cpu(), kRootTrophy + 0x2C + 4 * axis), single_bits(1.25f));
    EXPECT_EQ(rt::read32(f.cpu(), kRootFourth + 0x2C + 4 * axis), single_bits(1.25f));
  }
  // One call per component written: three for the part's position, one for its rotation and three
  // for its scale make 7, and three scales each on the trophy root and the fourth root add 6.
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), 13u);
  EXPECT_EQ(f.calls_to(at::lb_8000C1C0)[0].arg(4), kRootThird + 0x300);
  EXPECT_EQ(f.calls_to(at::lb_8000C290)[1].arg(4), kRootFourth);
  EXPECT_TRUE(f.calls_to(at::__assert).empty());

  EXPECT_EQ(rt::read32(f.cpu(), kText + 0x24), single_bits(0.75f));
  EXPECT_EQ(rt::read8(f.cpu(), kText + 0x4A), 2u);
  const auto print = f.calls_to(at::TUL_SisLib_803A6B98)[0];
  EXPECT_TRUE(print.float_args());
  EXPECT_EQ(print.farg(1), 11.0);
  EXPECT_EQ(print.farg(2), 12.0);
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A611C)[0].arg(4), 0x80630000u) << "the camera";
  EXPECT_EQ(f.calls_to(at::lbAudioAx_800237A8)[0].arg(3), 40002u);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80023F28)[0].arg(3), 5u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80630000 + 0x24), 0x801u);
}

TEST_F(GameOverBuilder, UnpayableHidesThePromptAndStaysQuiet) {
  f.set_u8(kState + 0x20, 1);
  f.cpu().regs.gpr[3] = 8;
  f.call(at::fn_8019F9C4);
  std::vector<u32> hidden;
  for (const auto& c : f.calls_to(at::TUL_JObjSetFlagsAll)) hidden.push_back(c.arg(3));
  // The joints with indices 56, 53 and 55 are hidden; 1 and 2, also looked up by the builder, stay
  // as they are.
  EXPECT_EQ(hidden, (std::vector<u32>{0x80640000 + 0x10 * 56, 0x80640000 + 0x10 * 53, 0x80640000 + 0x10 * 55}));
  EXPECT_TRUE(f.calls_to(at::lbAudioAx_800237A8).empty());
  EXPECT_TRUE(f.calls_to(at::lbAudioAx_80023F28).empty());
}

// OnEnter with the ported builder: the values the builder reads are the
// ones OnEnter has just written.
TEST_F(GameOverBuilder, EnterHandsItsCostAndCoinsToTheBuilder) {
  plant_calls(f, at::gm_Scene_GOver_OnEnter, {at::fn_8019F9C4});
  const struct {
    u16 coins, cost;
    // Digit frames are listed from the units up. 35 coins are 3 tens, short of a cost of 4, so
    // three trees are hidden and no music starts. 1230 coins give 123 and frames 35, 40, 45; 65535
    // is capped to 999, and each 9 sits at frame 5.
    u32 hides, sounds, digits[3];
  } cases[] = {{35, 4, 3, 0, {35, 0, 0}}, {1230, 4, 0, 1, {35, 40, 45}}, {65535, 12, 0, 1, {5, 5, 5}}};
  for (const auto& c : cases) {
    f.clear_calls();
    gobjs = 0;
    f.set_u16(kData + 0x16, c.cost);
    f.set_u16(kData + 0x18, c.coins);
    f.set_u32(kData + 0x10, 2);
    f.cpu().regs.gpr[3] = kData;
    f.call(at::gm_Scene_GOver_OnEnter);
    EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll).size(), c.hides) << c.coins;
    EXPECT_EQ(f.calls_to(at::lbAudioAx_800237A8).size(), c.sounds) << c.coins;
    EXPECT_EQ(s32(f, 0x70), c.cost);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(s32(f, 0x64 + 4 * k), c.digits[k]) << c.coins << " digit " << k;
    EXPECT_EQ(f.calls_to(at::gm_80160474)[0].arg(3), 2u);
  }
}

}  // namespace
}  // namespace korv::game::gm_game_over_scene_smoke
