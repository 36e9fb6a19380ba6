// The alternate bracket scene's frame: the ready countdown and its commit,
// the long B hold and the leave request, character and costume changes,
// confirm and cancel, and the choices handed to the preload cache.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tournament_alt_fixture.h"

namespace korv::game::tournament_alt_frame_test {
namespace {

using namespace tournament_alt_testing;  // NOLINT: the fixture's names

constexpr u32 kFrameSp = testing::kStackTop - 104;
constexpr u32 A = 0x0100, B = 0x0200, X = 0x0400, Y = 0x0800, L = 0x0040, R = 0x0020;
constexpr u32 kLeft = 0x00040000, kRight = 0x0002;

// The arrays have five entries because the frame also asks for port 4, besides the player ports 0
// to 3. That entry stays zero in these tests.
struct Frame : AltScene {
  // Buttons per port: newly pressed, repeating, held.
  std::array<u32, 5> trig{}, rep{}, held{};

  explicit Frame(u32 n) {
    // The position of a callee in this list fixes its return offset: entry k returns at 4 * k + 4.
    // Reordering the list or changing a count moves the offset that the long-hold test expects.
    std::vector<u32> code(10, at::gm_GetTournamentData);
    const std::vector<std::pair<u32, u32>> counts = {
        {at::fn_8018F674, 2},        {at::fn_8018F640, 2},
        {at::mn_8022F218, 1},        {at::lbAudioAx_80024030, 6},
        {at::mn_8022F268, 1},        {at::gm_801A4B60, 2},
        {at::gm_ChangeGameModeAfterCurrentScene, 1}, {at::fn_801965C4, 1},
        {at::fn_8018F6A8, 3},        {at::gm_SetNextGameModeStateId, 1},
        {at::fn_8018F6DC, 3},        {at::fn_8018F6FC, 4},
        {at::gm_IsCKindUnlocked, 2}, {at::gm_80167858, 1},
        {at::gm_GetNumCostumesForCKind, 1}, {at::fn_80196564, 1},
        {at::fn_8019655C, 1},        {at::fn_8019EE80, 1}};
    for (const auto& [callee, k] : counts) code.insert(code.end(), k, callee);
    plant(at::gm_Scene_TouAlt_OnFrame, code);
    f.stub(at::fn_8019EE80);
    f.stub(at::fn_8018F640, [this](rt::Cpu& c) { c.regs.gpr[3] = trig[port(c)]; });
    f.stub(at::fn_8018F674, [this](rt::Cpu& c) { c.regs.gpr[3] = rep[port(c)]; });
    f.stub(at::fn_8018F6A8, [this](rt::Cpu& c) { c.regs.gpr[3] = held[port(c)]; });
    f.set_u8(kTour + 0x30, u8(n));
    f.set_u8(kTour + 0x2E, 6);
    // Entrant 5 - k stands at place k of the line.
    for (u32 e = 0; e < 6; ++e) {
      // The reversed line keeps a player's index apart from its entrant's: player 0 pairs with
      // entrant 5 and player 1 with entrant 4. Code that used the player index as the entrant
      // index would write the wrong record.
      f.set_u8(entrant(e) + 14, u8(5 - e));
      // Each value differs from every place number, so the commit's overwrite of this byte can be
      // seen.
      f.set_u8(entrant(e) + 15, u8(0x80 + e));
    }
  }
  // Anything from 4 up shares the last array entry, which keeps the lookup in bounds.
  static u32 port(rt::Cpu& c) { return c.regs.gpr[3] >= 4 ? 4 : c.regs.gpr[3]; }
  // A slot counts as ready in phase 2 from frame 60 on, with its controller plugged in.
  void stand(u32 i, u8 phase, u8 frame) {
    f.set_u8(anim(i) + 3, phase);
    f.set_u8(anim(i) + 1, frame);
  }
};

TEST(TournamentAltFrame, TheCountdownRunsWhileEveryPlayerStandsConfirmedAndCommitsAtThirty) {
  Frame s(2);
  s.stand(0, 2, 60);
  s.stand(1, 2, 200);
  // Two frames short of the commit: the first run must only count to 29, the second reaches 30 and
  // commits.
  s.f.set_u32(kStatics, 28);
  s.run(at::gm_Scene_TouAlt_OnFrame);
  EXPECT_EQ(s.u32_at(kStatics), 29u);
  EXPECT_EQ(s.args(at::fn_8018F640, 3), std::vector<u32>{4});  // no input read
  EXPECT_EQ(s.calls_count(at::fn_8019EE80), 0u);
  EXPECT_EQ(s.calls_count(at::fn_801965C4), 0u);
  EXPECT_EQ(s.u8_at(entrant(0) + 15), 0x80);

  s.run(at::gm_Scene_TouAlt_OnFrame);
  EXPECT_EQ(s.u32_at(kStatics), 30u);
  EXPECT_EQ(s.calls_count(at::fn_801965C4), 1u);
  // The commit copies each entrant's place from byte 14 to byte 15, so entrant 0 gets 5 and
  // entrant 5 gets 0.
  for (u32 e = 0; e < 6; ++e) EXPECT_EQ(s.u8_at(entrant(e) + 15), 5 - e);
  EXPECT_EQ(s.calls_count(at::fn_8019EE80), 0u);
}

TEST(TournamentAltFrame, APlayerNotReadyResetsTheCountdownAndTheFrameReadsInput) {
  // Each case breaks just one readiness condition for player 1 while player 0 stays ready, so one
  // failing slot must be enough to reset the count.
  const struct {
    const char* what;
    u8 phase, frame, error;
  } cases[] = {{"before frame 60", 2, 59, 0}, {"still confirming", 1, 90, 0}, {"controller unplugged", 2, 60, 0xFF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Frame s(2);
    s.stand(0, 2, 60);
    s.stand(1, c.phase, c.frame);
    s.f.set_u8(pad_error(1), c.error);
    s.f.set_u32(kStatics, 17);
    s.run(at::gm_Scene_TouAlt_OnFrame);
    EXPECT_EQ(s.u32_at(kStatics), 0u);
    // Port 4 is asked first, then each player. An unplugged controller drops its own port from the
    // list but not the other player's.
    EXPECT_EQ(s.args(at::fn_8018F640, 3), c.error ? (std::vector<u32>{4, 0}) : (std::vector<u32>{4, 0, 1}));
    EXPECT_EQ(s.args(at::fn_8019EE80, 3), std::vector<u32>{kFrameSp + 12});
  }
}

TEST(TournamentAltFrame, HoldingBForNinetyOneFramesLeavesToTheSetUp) {
  Frame s(2);
  s.held[0] = B;
  // Stands for 89 earlier frames of holding. The next frame stores 90 and stays; only the one
  // after it leaves.
  s.f.set_u8(kStatics + 0x18, 89);
  s.run(at::gm_Scene_TouAlt_OnFrame);
  EXPECT_EQ(s.u8_at(kStatics + 0x18), 90);
  EXPECT_EQ(s.calls_count(at::gm_SetNextGameModeStateId), 0u);
  s.run(at::gm_Scene_TouAlt_OnFrame);
  EXPECT_EQ(s.args(at::lbAudioAx_80024030, 3), std::vector<u32>{1});
  EXPECT_EQ(s.args(at::gm_SetNextGameModeStateId, 3), std::vector<u32>{0});
  // Tells apart the two planted sites of this callee. They are entries 22 and 23 of the list,
  // returning at 92 and 96, so 96 is the second one.
  EXPECT_EQ(testing::return_offsets(s.f, at::gm_Scene_TouAlt_OnFrame, at::gm_801A4B60), std::vector<u32>{96});
  EXPECT_EQ(s.args(at::fn_8018F640, 3), (std::vector<u32>{4, 0}));  // player 1 skipped
  EXPECT_EQ(s.calls_count(at::fn_8019EE80), 0u);
  // Releasing B must clear the counter, so separate short holds cannot add up to a leave.
  s.held[0] = 0;
  s.run(at::gm_Scene_TouAlt_OnFrame);
  EXPECT_EQ(s.u8_at(kStatics + 0x18), 0);
}

TEST(TournamentAltFrame, TheLeaveRequestGoesToTheMainMenuAndNothingElse) {
  Frame s(2);
  s.answer(at::mn_8022F218, 1);
  // The pending A press would confirm slot 0 if the frame went on to the players; the exact call
  // list shows that it stops first.
  s.trig[0] = A;
  s.run(at::gm_Scene_TouAlt_OnFrame);
  EXPECT_EQ(s.targets(), (std::vector<u32>{at::gm_GetTournamentData, at::fn_8018F674, at::fn_8018F640, at::mn_8022F218,
                                           at::lbAudioAx_80024030, at::mn_8022F268, at::gm_801A4B60,
                                           at::gm_ChangeGameModeAfterCurrentScene}));
  EXPECT_EQ(s.args(at::lbAudioAx_80024030, 3), std::vector<u32>{0});
  EXPECT_EQ(s.args(at::gm_ChangeGameModeAfterCurrentScene, 3), std::vector<u32>{1});
}

TEST(TournamentAltFrame, CharacterStepsWrapSkipLockedOnesAndResetFlagAndCostume) {
  const struct {
    const char* what;
    u32 rep;
    u8 from;
    std::vector<u32> locked;  // character kinds
    u8 to;
  } cases[] = {
      {"previous from the first wraps to 24", kLeft, 0, {}, 24},
      {"previous skips a locked one", 0x0001, 7, {6}, 5},
      {"previous wraps past a locked last", kLeft, 0, {25}, 23},
      {"next from 24 wraps to 0", kRight, 24, {}, 0},
      {"next skips a locked one", 0x00080000, 3, {4}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Frame s(2);
    for (const u32 k : c.locked) s.unlocked[k] = 0;
    s.rep[1] = c.rep;
    s.f.set_u8(player(1) + 1, c.from);
    // Flag and costume start nonzero in both records, so the checks for zero prove a reset.
    s.f.set_u8(player(1) + 2, 1);
    s.f.set_u8(player(1) + 3, 3);
    s.f.set_u8(entrant(4) + 5, 1);  // entrant 4 stands at place 1
    s.f.set_u8(entrant(4) + 7, 3);
    s.run(at::gm_Scene_TouAlt_OnFrame);
    EXPECT_EQ(s.u8_at(player(1) + 1), c.to);
    EXPECT_EQ(s.u8_at(entrant(4) + 3), c.to);
    EXPECT_EQ(s.u8_at(player(1) + 2), 0);
    EXPECT_EQ(s.u8_at(entrant(4) + 5), 0);
    EXPECT_EQ(s.u8_at(player(1) + 3), 0);
    EXPECT_EQ(s.u8_at(entrant(4) + 7), 0);
    // One sound per step, even when locked characters were passed over.
    EXPECT_EQ(s.args(at::lbAudioAx_80024030, 3), std::vector<u32>{2});
  }
}

TEST(TournamentAltFrame, LAndRHeldSetTheRandomFlagUnlessTheSlotIsConfirming) {
  for (const u8 phase : {u8(0), u8(3), u8(1)}) {
    SCOPED_TRACE(phase);
    Frame s(2);
    s.stand(0, phase, 0);
    s.held[0] = L | R;
    s.run(at::gm_Scene_TouAlt_OnFrame);
    EXPECT_EQ(s.u8_at(player(0) + 2), phase == 1 ? 0 : 1);
    EXPECT_EQ(s.u8_at(entrant(5) + 5), phase == 1 ? 0 : 1);
  }
  // A character change in the same frame clears the flag again.
  Frame s(2);
  s.held[0] = L | R;
  s.rep[0] = kRight;
  s.run(at::gm_Scene_TouAlt_OnFrame);
  EXPECT_EQ(s.u8_at(player(0) + 2), 0);
  EXPECT_EQ(s.u8_at(entrant(5) + 5), 0);
  EXPECT_EQ(s.u8_at(player(0) + 1), 1);
}

TEST(TournamentAltFrame, CostumeStepsStopAtTheEndsAndStillCopyToTheEntrant) {
  const struct {
    u32 button;
    u8 from, to;
  } cases[] = {{X, 2, 3}, {X, 3, 3}, {Y, 2, 1}, {Y, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.button << " from " << int(c.from));
    Frame s(2);
    s.costume_count = 4;
    s.trig[0] = c.button;
    s.f.set_u8(player(0) + 1, 20);
    s.f.set_u8(player(0) + 3, c.from);
    // A value no step can produce: at either end the costume stays put, yet the copy to the
    // entrant must still replace this.
    s.f.set_u8(entrant(5) + 7, 0x99);
    s.run(at::gm_Scene_TouAlt_OnFrame);
    EXPECT_EQ(s.u8_at(player(0) + 3), c.to);
    EXPECT_EQ(s.u8_at(entrant(5) + 7), c.to);
    // Only a step up needs the limit: a count of 4 makes 3 the last costume. The count is asked
    // for by kind, so character 20 becomes 21.
    EXPECT_EQ(s.args(at::gm_GetNumCostumesForCKind, 3), c.button == X ? std::vector<u32>{21} : std::vector<u32>{});
  }
}

TEST(TournamentAltFrame, ConfirmAndCancelByPhase) {
  const struct {
    const char* what;
    u32 trig;
    u8 phase, after;
    std::vector<u32> sounds;
  } cases[] = {
      {"A confirms", A, 0, 1, {1}},          {"Start confirms a cancelled slot", 0x1000, 3, 1, {1}},
      {"A in phase 2 does nothing", A, 2, 2, {}}, {"B cancels phase 2", B, 2, 3, {0}},
      {"B in phase 1 does nothing", B, 1, 1, {}}, {"B while choosing does nothing", B, 0, 0, {}},
      {"A before X", A | X, 0, 1, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Frame s(2);
    // Player 0 stays in phase 0, so the countdown cannot start and the frame does read player 1's
    // buttons.
    s.stand(1, c.phase, 0);
    s.trig[1] = c.trig;
    s.f.set_u8(player(1) + 3, 0);
    s.run(at::gm_Scene_TouAlt_OnFrame);
    EXPECT_EQ(s.u8_at(anim(1) + 3), c.after);
    EXPECT_EQ(s.args(at::lbAudioAx_80024030, 3), c.sounds);
    // In the A and X case a costume step would have given 1, as four costumes are available.
    EXPECT_EQ(s.u8_at(player(1) + 3), 0);  // no costume step with the confirm
  }
}

TEST(TournamentAltFrame, TheConfirmRumbleTakesTheNameTagUpTo120) {
  // The tag is a 16-bit unsigned value capped at 120. 0x8000 would pass under the cap if it were
  // read as negative.
  for (const u32 tag : {0u, 119u, 120u, 121u, 0x8000u}) {
    SCOPED_TRACE(tag);
    Frame s(2);
    s.trig[1] = A;
    s.f.set_u16(player(1) + 6, u16(tag));
    s.run(at::gm_Scene_TouAlt_OnFrame);
    ASSERT_EQ(s.calls_count(at::gm_80167858), 1u);
    const testing::StubCall call = s.f.calls_to(at::gm_80167858)[0];
    EXPECT_EQ(call.arg(3), 1u);
    EXPECT_EQ(call.arg(4), tag <= 120 ? tag : 120);
    EXPECT_EQ(call.arg(5), 11u);
    EXPECT_EQ(call.arg(6), 20u);
  }
}

// Only two players are set, but all four records must be handed over.
TEST(TournamentAltFrame, TheChoicesGoToThePreloadCacheForAllFourRecords) {
  for (const u32 random : {0u, 1u}) {
    SCOPED_TRACE(random);
    Frame s(2);
    s.answer(at::fn_80196564, random);
    s.answer(at::fn_8019655C, 0x21);
    s.f.set_u32(kTour + 0x28, 0x0C);
    for (u32 j = 0; j < 4; ++j) {
      s.f.set_u8(player(j) + 0, u8(j == 3 ? 3 : j));
      s.f.set_u8(player(j) + 1, u8(18 + j));
      // With the top bit set, these show that the byte is widened without sign: 0x80 must arrive
      // as 0x80, not 0xFFFFFF80.
      s.f.set_u8(player(j) + 3, u8(0x80 + j));
    }
    s.run(at::gm_Scene_TouAlt_OnFrame);
    // The block lies in the function's own stack frame and is read back after the return: one
    // word, then four words each for byte 0 of the records, the character kinds and the costumes.
    const u32 setup = kFrameSp + 12;
    EXPECT_EQ(s.args(at::fn_8019EE80, 3), std::vector<u32>{setup});
    EXPECT_EQ(s.u32_at(setup), random ? 0x21u : 0x0Cu);
    for (u32 j = 0; j < 4; ++j) {
      EXPECT_EQ(s.u32_at(setup + 4 + 4 * j), j == 3 ? 3 : j);
      // Index 18 maps to itself, while 19, 20 and 21 become 20, 21 and 22, so the records straddle
      // the point where the mapping shifts.
      EXPECT_EQ(s.u32_at(setup + 20 + 4 * j), 18 + j == 18 ? 18u : 18 + j + 1);
      EXPECT_EQ(s.u32_at(setup + 36 + 4 * j), 0x80 + j);
    }
  }
}

}  // namespace
}  // namespace korv::game::tournament_alt_frame_test
