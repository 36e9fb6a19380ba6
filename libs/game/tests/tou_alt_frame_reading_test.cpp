// The alternate bracket scene's frame read from its steps: the countdown with
// unsigned frame tests, the 8-bit B-hold counter, the leave request, the
// character, costume and random steps with the sites of their calls, confirm
// and cancel taking one branch per frame, and the match handed to the preload
// cache.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tou_alt_reading.h"

namespace korv::game::tou_alt_frame_reading_test {
namespace {

using namespace tou_alt_reading;  // NOLINT: the shared names of these tests

// OnFrame's frame is 104 bytes. The match for the preload hand-off is built in it at offset 12,
// and that address is what fn_8019EE80 receives.
constexpr u32 kSp = testing::kStackTop - 104;
constexpr u32 A = 0x0100, B = 0x0200, X = 0x0400, Y = 0x0800, L = 0x0040, R = 0x0020, Start = 0x1000;

constexpr u32 GTD = at::gm_GetTournamentData, SND = at::lbAudioAx_80024030, END = at::gm_801A4B60;

// Sets up OnFrame with scripted controllers: the stubs answer from the arrays below by port, and
// each test changes only the inputs, phases or records it is about. By default all players are
// choosing and no button is down.
struct Frame : Reading {
  // Entries 0 to 3 are the players' ports. Entry 4 answers the two opening reads, which pass 4
  // rather than a single port.
  std::array<u32, 5> trig{}, rep{}, held{};
  std::vector<u32> kinds_asked;

  explicit Frame(u32 n, u32 c = 6) {
    // Repeated callees are numbered in the order of this list, and the tests name branches by
    // those numbers. For the sound call, 0 is the leave request, 1 the long B hold, 2 and 3 the
    // previous and next character, 4 confirm and 5 cancel. Moving an entry renumbers the ones
    // behind it.
    sites_of(at::gm_Scene_TouAlt_OnFrame,
             {GTD, at::fn_8018F674, at::fn_8018F640, at::mn_8022F218, SND, at::mn_8022F268, END,
              at::gm_ChangeGameModeAfterCurrentScene, at::fn_801965C4,
              // a player's buttons and the long B hold
              at::fn_8018F640, at::fn_8018F674, at::fn_8018F6A8, SND, at::gm_SetNextGameModeStateId, END,
              // L and R
              at::fn_8018F6A8, at::fn_8018F6A8, GTD,
              // previous character
              SND, GTD, at::fn_8018F6DC, at::fn_8018F6FC, at::gm_IsCKindUnlocked, GTD, GTD,
              // next character
              SND, GTD, at::fn_8018F6DC, at::fn_8018F6DC, at::fn_8018F6FC, at::gm_IsCKindUnlocked, GTD, GTD,
              // confirm, cancel, costumes
              SND, at::gm_80167858, SND, at::fn_8018F6FC, at::gm_GetNumCostumesForCKind, GTD, GTD,
              // the preload hand-off
              at::fn_80196564, at::fn_8019655C, at::fn_8018F6FC, at::fn_8019EE80});
    // The copying into the cache is left out here; these tests look only at when the hand-off
    // happens and what it is given.
    f.stub(at::fn_8019EE80);
    f.stub(at::fn_8018F640, [this](rt::Cpu& c) { c.regs.gpr[3] = trig[port(c)]; });
    f.stub(at::fn_8018F674, [this](rt::Cpu& c) { c.regs.gpr[3] = rep[port(c)]; });
    f.stub(at::fn_8018F6A8, [this](rt::Cpu& c) { c.regs.gpr[3] = held[port(c)]; });
    f.stub(at::gm_IsCKindUnlocked, [this](rt::Cpu& c) {
      // The kind is noted before r3 is overwritten with the answer, which gives the tests the
      // exact order in which kinds were tried.
      kinds_asked.push_back(c.regs.gpr[3]);
      c.regs.gpr[3] = unlocked[c.regs.gpr[3] & 0xFF];
    });
    f.set_u8(kTour + 0x30, u8(n));
    f.set_u8(kTour + 0x2E, u8(c));
    // Entrant c - 1 - k stands at place k; their earlier places are marked.
    for (u32 e = 0; e < c; ++e) {
      f.set_u8(ent(e) + ef::position, u8(c - 1 - e));
      // The marks 0xA0 + e differ from every real place, so a commit of the line shows as their
      // replacement.
      f.set_u8(ent(e) + ef::prev_position, u8(0xA0 + e));
    }
    for (u32 i = 0; i < 4; ++i) f.set_u8(anim_of(i) + af::phase, 0);
  }
  // Folds every port from 4 up into the last array entry, which keeps an odd argument from reading
  // past the arrays.
  static u32 port(rt::Cpu& c) { return c.regs.gpr[3] >= 4 ? 4 : c.regs.gpr[3]; }
  void stand(u32 i, u8 phase, u8 frame) {
    f.set_u8(anim_of(i) + af::phase, phase);
    f.set_u8(anim_of(i) + af::frame, frame);
  }
  void frame() { run(at::gm_Scene_TouAlt_OnFrame); }
};

TEST(TouAltFrameReading, TheCountdownCountsUnsignedFramesAndCommitsTheLineOnItsThirtiethFrame) {
  // A player is ready in phase 2 from frame 60 on. Frames 0xC8 and 0xFF would be negative as
  // signed bytes and would hold the countdown back.
  Frame s(3, 7);
  s.stand(0, 2, 60);
  s.stand(1, 2, 0xC8);  // frame 200: ready, as an unsigned byte
  s.stand(2, 2, 0xFF);
  s.f.set_u32(kStatics, 0);
  s.frame();
  EXPECT_EQ(s.u32_at(kStatics), 1u);
  // Only the two opening button reads; no input, no preload, nothing stored
  // but the counter.
  EXPECT_EQ(s.targets(), (std::vector<u32>{GTD, at::fn_8018F674, at::fn_8018F640, at::mn_8022F218}));
  EXPECT_EQ(s.args(at::fn_8018F674, 3), std::vector<u32>{4});
  EXPECT_EQ(s.args(at::fn_8018F640, 3), std::vector<u32>{4});
  EXPECT_EQ(s.stores_off_stack(), std::vector<u32>{kStatics});

  // 29 becomes 30, which is the first value that commits. The same frame calls fn_801965C4 and
  // copies each entrant's position into prev_position, the field the next rotation searches by.
  s.f.set_u32(kStatics, 29);
  s.frame();
  EXPECT_EQ(s.u32_at(kStatics), 30u);
  EXPECT_EQ(s.calls_count(at::fn_801965C4), 1u);
  EXPECT_EQ(s.calls_count(at::fn_8019EE80), 0u);
  // Entrant e stands at 6 - e of seven, so entrant 0's mark 0xA0 becomes 6 and entrant 6's becomes
  // 0.
  for (u32 e = 0; e < 7; ++e) EXPECT_EQ(s.u8_at(ent(e) + ef::prev_position), 6 - e) << e;
  EXPECT_EQ(s.u8_at(ent(7) + ef::prev_position), 0);  // past the count: untouched

  // A counter far past 30 commits again.
  s.f.set_u32(kStatics, 0x80000000u);
  s.frame();
  EXPECT_EQ(s.u32_at(kStatics), 0x80000001u);
  EXPECT_EQ(s.calls_count(at::fn_801965C4), 1u);
}

TEST(TouAltFrameReading, APlayerWhoIsNotReadyStopsTheCountdownAndEveryoneElseStillPlays) {
  const struct {
    const char* what;
    u8 phase, frame, error;
  } cases[] = {{"frame 59", 2, 59, 0},         {"confirming", 1, 200, 0}, {"cancelled", 3, 60, 0},
               {"choosing", 0, 60, 0},         {"pose phase 4", 4, 60, 0}, {"controller missing", 2, 60, 0xFF},
               {"controller error 0x80", 2, 60, 0x80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Frame s(2);
    s.stand(0, 2, 90);
    s.stand(1, c.phase, c.frame);
    s.f.set_u8(pad_error_of(1), c.error);
    // A nonzero counter is needed to tell a reset from a countdown that merely pauses: 25 must
    // fall to 0, not stay at 25.
    s.f.set_u32(kStatics, 25);
    s.frame();
    EXPECT_EQ(s.u32_at(kStatics), 0u);
    // A player whose controller reports any nonzero error, 0x80 as well as 0xFF, is passed over
    // before the buttons are read.
    const std::vector<u32> trig_ports = c.error ? std::vector<u32>{4, 0} : std::vector<u32>{4, 0, 1};
    EXPECT_EQ(s.args(at::fn_8018F640, 3), trig_ports);
    // Phases 1 and 2 are locked in, and any other value, phase 4 included, still chooses. A
    // choosing player's held buttons are read a second time for L, hence port 1 twice.
    const bool chooses = c.phase != 1 && c.phase != 2;
    const std::vector<u32> held_ports = c.error ? std::vector<u32>{0} : chooses ? std::vector<u32>{0, 1, 1}
                                                                                : std::vector<u32>{0, 1};
    EXPECT_EQ(s.args(at::fn_8018F6A8, 3), held_ports);
    EXPECT_EQ(s.args(at::fn_8019EE80, 3), std::vector<u32>{kSp + 12});
    // Each player's reads come from the player part of the code.
    EXPECT_EQ(s.sites(at::fn_8018F640), c.error ? (std::vector<u32>{0, 1}) : (std::vector<u32>{0, 1, 1}));
    EXPECT_EQ(s.sites(at::fn_8018F674), c.error ? (std::vector<u32>{0, 1}) : (std::vector<u32>{0, 1, 1}));
    EXPECT_EQ(s.args(at::fn_8018F674, 3), trig_ports);
  }
}

// The counter is raised first and then compared, so 90 becomes 91 and leaves while 89 becomes 90
// and does not. 0xFF wraps to 0 before the compare and starts a new hold. Other buttons held with
// B do not break the hold.
TEST(TouAltFrameReading, TheBHoldCounterIsEightBitsAndTheNinetyFirstFrameLeavesToTheSetUp) {
  const struct {
    const char* what;
    u8 before;
    u32 held;
    u8 after;
    bool leaves;
  } cases[] = {{"ninetieth frame", 89, B, 90, false},
               {"ninety-first frame", 90, B, 91, true},
               {"already far past", 0xC0, B, 0xC1, true},
               {"wraps to zero", 0xFF, B, 0, false},
               {"released", 90, A, 0, false},
               {"B with other buttons held", 10, B | X | L, 11, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Frame s(3);
    s.held[1] = c.held;
    s.f.set_u8(kStatics + 0x18 + 1, c.before);
    // The neighbours' counters get values of their own: player 0's must be cleared because B is
    // not held, and player 2's shows whether the loop got that far.
    s.f.set_u8(kStatics + 0x18 + 0, 0x55);
    s.f.set_u8(kStatics + 0x18 + 2, 0x66);
    s.frame();
    EXPECT_EQ(s.u8_at(kStatics + 0x18 + 1), c.after);
    EXPECT_EQ(s.u8_at(kStatics + 0x18 + 0), 0);  // player 0 holds nothing
    if (c.leaves) {
      EXPECT_EQ(s.args(SND, 3), std::vector<u32>{1});
      EXPECT_EQ(s.sites(SND), std::vector<u32>{1});
      EXPECT_EQ(s.args(at::gm_SetNextGameModeStateId, 3), std::vector<u32>{0});
      EXPECT_EQ(s.sites(END), std::vector<u32>{1});
      // Player 2 and the hand-off are skipped.
      EXPECT_EQ(s.args(at::fn_8018F640, 3), (std::vector<u32>{4, 0, 1}));
      // Leaving ends the frame inside the player loop, so the counters of later players keep their
      // old values instead of being cleared.
      EXPECT_EQ(s.u8_at(kStatics + 0x18 + 2), 0x66);
      EXPECT_EQ(s.calls_count(at::fn_8019EE80), 0u);
      EXPECT_EQ(s.targets().back(), END);
    } else {
      EXPECT_EQ(s.calls_count(at::gm_SetNextGameModeStateId), 0u);
      EXPECT_EQ(s.u8_at(kStatics + 0x18 + 2), 0);
      EXPECT_EQ(s.calls_count(at::fn_8019EE80), 1u);
    }
  }
}

TEST(TouAltFrameReading, AnUnpluggedPlayersBHoldCounterIsLeftAsItIs) {
  // The counter stands at 90, one frame short of leaving, with B held. Without the skip for a
  // missing controller this frame would raise it to 91 and leave the scene.
  Frame s(2);
  s.f.set_u8(pad_error_of(1), 0xFF);
  s.held[1] = B;
  s.f.set_u8(kStatics + 0x18 + 1, 90);
  s.frame();
  EXPECT_EQ(s.u8_at(kStatics + 0x18 + 1), 90);
  EXPECT_EQ(s.calls_count(at::gm_SetNextGameModeStateId), 0u);
  EXPECT_EQ(s.calls_count(at::fn_8019EE80), 1u);
}

TEST(TouAltFrameReading, TheLeaveRequestComesBeforeTheCountdownAndLeavesToMajorModeOne) {
  Frame s(2);
  s.stand(0, 2, 60);
  s.stand(1, 2, 60);
  // Both players are ready and the counter is one short of the commit. It must stay at 29, which
  // shows that the leave request returns before the countdown is touched.
  s.f.set_u32(kStatics, 29);
  s.answer(at::mn_8022F218, 0x100);  // any nonzero word
  s.frame();
  EXPECT_EQ(s.targets(), (std::vector<u32>{GTD, at::fn_8018F674, at::fn_8018F640, at::mn_8022F218, SND,
                                           at::mn_8022F268, END, at::gm_ChangeGameModeAfterCurrentScene}));
  EXPECT_EQ(s.args(SND, 3), std::vector<u32>{0});
  EXPECT_EQ(s.sites(SND), std::vector<u32>{0});
  EXPECT_EQ(s.sites(END), std::vector<u32>{0});
  EXPECT_EQ(s.args(at::gm_ChangeGameModeAfterCurrentScene, 3), std::vector<u32>{1});
  EXPECT_EQ(s.u32_at(kStatics), 29u);
  EXPECT_EQ(s.stores_off_stack(), std::vector<u32>{});
}

TEST(TouAltFrameReading, CharacterStepsWalkTheMenuOrderAskingByKindAndResetBothRecords) {
  // Player 1's entrant is the one at place 1: entrant 4 of six.
  const struct {
    const char* what;
    u32 rep;
    u8 from;
    // Locks are by kind while records store menu positions, and the two part ways: position 18 is
    // kind 18, but 19 is kind 20 and 24 is kind 25. Stepping back from 21 therefore asks for kinds
    // 21, 20 and 18 and stops at position 18.
    std::vector<u32> locked;  // kinds
    u8 to;
    std::vector<u32> kinds;  // asked, in order
    u32 sound_site;
  } cases[] = {
      {"previous by the stick", 0x00040000, 5, {}, 4, {4}, 2},
      {"previous by the pad", 0x00000001, 5, {}, 4, {4}, 2},
      {"previous from the first wraps to the last", 0x00040000, 0, {}, 24, {25}, 2},
      {"previous skips locked kinds", 0x00000001, 21, {21, 20}, 18, {21, 20, 18}, 2},
      {"next by the stick", 0x00080000, 18, {}, 19, {20}, 3},
      {"next by the pad", 0x00000002, 3, {}, 4, {4}, 3},
      {"next from the last wraps to the first", 0x00080002, 24, {}, 0, {0}, 3},
      {"next skips locked kinds", 0x00000002, 23, {25, 0}, 1, {25, 0, 1}, 3},
      {"both directions: previous wins", 0x00000003, 10, {}, 9, {9}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Frame s(2);
    for (const u32 k : c.locked) s.unlocked[k] = 0;
    s.rep[1] = c.rep;
    s.f.set_u8(ply(1) + pf::character, c.from);
    s.f.set_u8(ply(1) + pf::random, 0x81);
    s.f.set_u8(ply(1) + pf::costume, 0x83);
    s.f.set_u8(ent(4) + ef::character, 0xEE);
    // Nonzero marks in the player's and the entrant's record show that a step clears the random
    // flag and the costume in both. A costume kept from the old character might not exist for the
    // new one.
    s.f.set_u8(ent(4) + ef::random, 0x82);
    s.f.set_u8(ent(4) + ef::costume, 0x84);
    s.frame();
    EXPECT_EQ(s.u8_at(ply(1) + pf::character), c.to);
    EXPECT_EQ(s.u8_at(ent(4) + ef::character), c.to);
    EXPECT_EQ(s.u8_at(ply(1) + pf::random), 0);
    EXPECT_EQ(s.u8_at(ent(4) + ef::random), 0);
    EXPECT_EQ(s.u8_at(ply(1) + pf::costume), 0);
    EXPECT_EQ(s.u8_at(ent(4) + ef::costume), 0);
    EXPECT_EQ(s.kinds_asked, c.kinds);
    // One sound per step, however many locked kinds were skipped on the way.
    EXPECT_EQ(s.args(SND, 3), std::vector<u32>{2});
    EXPECT_EQ(s.sites(SND), std::vector<u32>{c.sound_site});
    EXPECT_EQ(s.u8_at(ent(5) + ef::character), 0);  // player 0's entrant untouched
  }
}

TEST(TouAltFrameReading, TheStepsOfTheCharacterLoopReturnToTheirOwnSites) {
  Frame prev(2);
  prev.unlocked[6] = 0;
  prev.rep[0] = 1;
  prev.f.set_u8(ply(0) + pf::character, 7);
  prev.frame();
  EXPECT_EQ(prev.u8_at(ply(0) + pf::character), 5);
  // Sites 0, 0 are the two passes of the search, for positions 6 and 5. The four 3s are the
  // hand-off, which converts all four player records at the end of the frame.
  EXPECT_EQ(prev.sites(at::fn_8018F6FC), (std::vector<u32>{0, 0, 3, 3, 3, 3}));
  EXPECT_EQ(prev.sites(at::gm_IsCKindUnlocked), (std::vector<u32>{0, 0}));
  EXPECT_EQ(prev.calls_count(at::fn_8018F6DC), 0u);
  // Player 0's lookups: the previous step's three, nothing else.
  EXPECT_EQ(prev.sites(GTD), (std::vector<u32>{0, 2, 3, 4}));

  Frame next(2);
  next.rep[0] = 2;
  // From position 23 the first pass reaches 24, whose kind 25 is locked. The second pass finds
  // itself at the last position and wraps to 0, which is unlocked.
  next.unlocked[25] = 0;
  next.f.set_u8(ply(0) + pf::character, 23);
  next.frame();
  EXPECT_EQ(next.u8_at(ply(0) + pf::character), 0);
  // fn_8018F6DC(25) on every pass, fn_8018F6DC(0) for the wrap.
  EXPECT_EQ(next.args(at::fn_8018F6DC, 3), (std::vector<u32>{25, 25, 0}));
  EXPECT_EQ(next.sites(at::fn_8018F6DC), (std::vector<u32>{1, 1, 2}));
  EXPECT_EQ(next.sites(at::fn_8018F6FC), (std::vector<u32>{1, 1, 3, 3, 3, 3}));
  EXPECT_EQ(next.sites(at::gm_IsCKindUnlocked), (std::vector<u32>{1, 1}));
  // The next step looks up the tournament record from its own three sites, 5 to 7, where the
  // previous step used 2 to 4.
  EXPECT_EQ(next.sites(GTD), (std::vector<u32>{0, 5, 6, 7}));
}

TEST(TouAltFrameReading, LAndRTogetherSetTheRandomFlagInTheChoosingPhasesOnly) {
  const struct {
    const char* what;
    u8 phase;
    // `rep` 2 is a step to the next character. It is handled after L and R within the same frame,
    // so the flag just set is cleared again.
    u32 held, rep;
    u8 flag;
  } cases[] = {{"choosing", 0, L | R, 0, 1},           {"cancelled", 3, L | R | B, 0, 1},
               {"phase 4 chooses too", 4, L | R, 0, 1}, {"confirming", 1, L | R, 0, 0},
               {"confirmed", 2, L | R, 0, 0},           {"L alone", 0, L, 0, 0},
               {"R alone", 0, R, 0, 0},                 {"a character step clears it", 0, L | R, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Frame s(2);
    s.stand(0, c.phase, 0);
    s.held[0] = c.held;
    s.rep[0] = c.rep;
    s.frame();
    EXPECT_EQ(s.u8_at(ply(0) + pf::random), c.flag);
    // The flag goes to the player record and to the entrant standing at that player's place, here
    // entrant 5 at place 0.
    EXPECT_EQ(s.u8_at(ent(5) + ef::random), c.flag);
    const bool chooses = c.phase != 1 && c.phase != 2;
    // The two extra held reads are made only while choosing, and only the
    // second one when L is held.
    const u32 extra = !chooses ? 0 : (c.held & L) ? 2 : 1;
    EXPECT_EQ(s.args(at::fn_8018F6A8, 3).size(), 1u + extra + 2u);  // player 1: held, then L
    // Site 0 is the read for the B hold, 1 the one for L and 2 the one for R. The trailing 0, 1
    // belong to player 1, who is choosing and holds nothing.
    const std::vector<u32> sites = !chooses         ? std::vector<u32>{0, 0, 1}
                                   : (c.held & L) ? std::vector<u32>{0, 1, 2, 0, 1}
                                                  : std::vector<u32>{0, 1, 0, 1};
    EXPECT_EQ(s.sites(at::fn_8018F6A8), sites);
  }
}

// The buttons form one chain: A or Start, then B, then X, then Y. A pressed button takes its
// branch even when the phase lets it do nothing, so B with X while choosing neither cancels nor
// changes the costume. Confirming works from any phase but 2, cancelling only from phase 2.
TEST(TouAltFrameReading, ConfirmAndCancelTakeOneBranchOfThePressedButtons) {
  const struct {
    const char* what;
    u32 trig;
    u8 phase, after, costume;
    std::vector<u32> sounds, sound_sites;
  } cases[] = {
      {"A confirms", A, 0, 1, 2, {1}, {4}},
      {"Start confirms", Start, 3, 1, 2, {1}, {4}},
      {"A again while confirming", A, 1, 1, 2, {1}, {4}},
      {"A from pose phase 4", A, 4, 1, 2, {1}, {4}},
      {"A when confirmed does nothing", A, 2, 2, 2, {}, {}},
      {"A with X: no costume step", A | X, 0, 1, 2, {1}, {4}},
      {"B cancels the confirmed", B, 2, 3, 2, {0}, {5}},
      {"B while confirming does nothing", B, 1, 1, 2, {}, {}},
      {"B with X while choosing: neither", B | X, 0, 0, 2, {}, {}},
      {"B with Y while cancelled: neither", B | Y, 3, 3, 2, {}, {}},
      {"X while confirming does nothing", X, 1, 1, 2, {}, {}},
      {"X while choosing", X, 0, 0, 3, {}, {}},
      {"X and Y: next costume", X | Y, 3, 3, 3, {}, {}},
      {"Y while choosing", Y, 0, 0, 1, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Frame s(2);
    s.stand(1, c.phase, 0);
    s.trig[1] = c.trig;
    // Starting at 2 leaves room both ways, so X shows as 3, Y as 1 and no step as 2.
    s.f.set_u8(ply(1) + pf::costume, 2);
    s.frame();
    EXPECT_EQ(s.u8_at(anim_of(1) + af::phase), c.after);
    EXPECT_EQ(s.args(SND, 3), c.sounds);
    EXPECT_EQ(s.sites(SND), c.sound_sites);
    EXPECT_EQ(s.u8_at(ply(1) + pf::costume), c.costume);
    // The rumble goes with the confirm sound only. Pressing A again while confirming repeats both,
    // although the phase stays 1.
    EXPECT_EQ(s.calls_count(at::gm_80167858), c.sounds == std::vector<u32>{1} ? 1u : 0u);
  }
}

TEST(TouAltFrameReading, TheConfirmRumbleGetsThePortAndTheNameTagCappedAt120) {
  // The tag is compared as an unsigned halfword: 0x8000 is capped to 120, where a signed compare
  // would take it for a small value and pass it on.
  const struct {
    u16 tag;
    u32 passed;
  } cases[] = {{0, 0}, {119, 119}, {120, 120}, {121, 120}, {799, 120}, {0x8000, 120}, {0xFFFF, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    Frame s(3);
    s.trig[2] = Start;
    s.f.set_u16(ply(2) + pf::tag, c.tag);
    s.frame();
    ASSERT_EQ(s.calls_count(at::gm_80167858), 1u);
    EXPECT_EQ(s.arg_of(at::gm_80167858, 0, 3), 2u);
    EXPECT_EQ(s.arg_of(at::gm_80167858, 0, 4), c.passed);
    EXPECT_EQ(s.arg_of(at::gm_80167858, 0, 5), 11u);
    EXPECT_EQ(s.arg_of(at::gm_80167858, 0, 6), 20u);
  }
}

// The count is cut to its low byte, so 0x100 acts like 0 and allows no step, while 0x90 stays 144
// and lets 0x85 step to 0x86. With a count of 0 the limit is -1; an unsigned compare would take
// that as huge and let costume 0 step on.
TEST(TouAltFrameReading, CostumeStepsCompareSignedWithTheCountOfTheKindAndCopyToTheEntrant) {
  const struct {
    const char* what;
    u32 button, count;
    u8 from, to;
  } cases[] = {
      {"next", X, 4, 1, 2},
      {"next stops at count - 1", X, 4, 3, 3},
      {"next past a stored costume above the count", X, 4, 9, 9},
      {"a kind without costumes", X, 0, 0, 0},
      {"a count whose low byte is 0", X, 0x100, 0, 0},
      {"a count above 0x80", X, 0x90, 0x85, 0x86},
      {"previous", Y, 4, 3, 2},
      {"previous stops at 0", Y, 4, 0, 0},
      {"previous from 0x80", Y, 4, 0x80, 0x7F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Frame s(2);
    s.costume_count = c.count;
    s.trig[0] = c.button;
    s.f.set_u8(ply(0) + pf::character, 19);  // kind 20
    s.f.set_u8(ply(0) + pf::costume, c.from);
    s.f.set_u8(ent(5) + ef::costume, 0xEE);
    s.frame();
    EXPECT_EQ(s.u8_at(ply(0) + pf::costume), c.to);
    // The costume reaches the entrant even when no step was possible: a stored 9 with a count of 4
    // stays 9, and the entrant's 0xEE becomes 9.
    EXPECT_EQ(s.u8_at(ent(5) + ef::costume), c.to);
    EXPECT_EQ(s.args(at::gm_GetNumCostumesForCKind, 3), c.button == X ? std::vector<u32>{20} : std::vector<u32>{});
    // X and Y store to the entrant through separate lookups, sites 8 and 9. Only X needs the
    // number of costumes, since Y stops at 0.
    EXPECT_EQ(s.sites(GTD), (std::vector<u32>{0, c.button == X ? 8u : 9u}));
  }
}

// All four records go into the match although only two players take part, and slot type 3 is not
// skipped either. OnEnter's loop does skip such slots.
TEST(TouAltFrameReading, TheHandOffBuildsTheMatchFromAllFourPlayersOnTheFramesStack) {
  for (const u32 random : {0u, 7u}) {
    SCOPED_TRACE(random);
    Frame s(2);
    s.answer(at::fn_80196564, random);
    // The top bit shows that the stage is passed on as a whole word. The stored stage 0xFFFFFFF0
    // does the same for the fixed case.
    s.answer(at::fn_8019655C, 0x8000001F);
    s.f.set_u32(kTour + 0x28, 0xFFFFFFF0u);
    const u8 types[] = {0, 1, 0x83, 3};
    const u8 chars[] = {18, 19, 29, 0x90};
    for (u32 j = 0; j < 4; ++j) {
      s.f.set_u8(ply(j) + pf::slot_type, types[j]);
      s.f.set_u8(ply(j) + pf::character, chars[j]);
      s.f.set_u8(ply(j) + pf::costume, u8(0x80 + j));
    }
    std::vector<u32> seen;
    // The match lives in OnFrame's own stack frame, so it is read while the call is in progress
    // and not after the frame has been given up.
    s.f.stub(at::fn_8019EE80, [&seen](rt::Cpu& c) {
      for (u32 w = 0; w < 13; ++w) seen.push_back(rt::read32(c, c.regs.gpr[3] + 4 * w));
    });
    s.frame();
    EXPECT_EQ(s.args(at::fn_80196564, 3), std::vector<u32>{kTour});
    EXPECT_EQ(s.calls_count(at::fn_8019655C), random ? 1u : 0u);
    EXPECT_EQ(s.args(at::fn_8019EE80, 3), std::vector<u32>{kSp + 12});
    // One stage word, then types, kinds and costumes, each widened from a byte without its sign:
    // type 0x83 stays 0x83. The kinds are converted, 19 to 20 and 0x90 to 0x91, while the costumes
    // are copied as they stand.
    const std::vector<u32> expected = {random ? 0x8000001Fu : 0xFFFFFFF0u,
                                       0, 1, 0x83, 3,
                                       18, 20, 5, 0x91,
                                       0x80, 0x81, 0x82, 0x83};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(s.args(at::fn_8018F6FC, 3), (std::vector<u32>{18, 19, 29, 0x90}));
  }
}

}  // namespace
}  // namespace korv::game::tou_alt_frame_reading_test
