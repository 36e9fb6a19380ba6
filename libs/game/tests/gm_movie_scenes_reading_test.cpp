// The bonus, how-to and movie-end scenes, the challenger match's Decide, the
// prize Decide and the debug menu's entry on the port fixture: each entry's
// calls and stores in order; each frame's calls over the movie's end,
// interruption, buttons, the grace frames, the frame limit, the ending's
// port and the play count; the Decide's seconds, count and unlock branches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "gm_movie_scenes_reading_fixture.h"
#include "rt/access.h"

namespace korv::game::movie_scenes_reading {
namespace {

using namespace callee;

// Spelled exactly as calls() prints them. kPad carries the argument 4 that the bonus and how-to
// frames pass; the movie-end frames pass a port instead, so that test writes its own text.
const std::string kUpdate = "8001F578()", kFrame = "8001F5C4()", kFin = "8001F604()", kPad = "801A36A0(00000004)",
                  kStop = "800236DC()", kKeyOff = "80023694()", kEnd = "801A4B60()", kEndNow = "801A4B74()",
                  kUiSound = "80024030(00000001)", kMainMenu = "801A42E8(00000000)", kPending = "801A42D4()";

// ---- the scenes' entries ----

struct MovieEntryReading : MovieScenesReading {
  u32 linked_holder = 0;  // the picture's global as the picture is linked
  // The hook word as the latest PauseAudio call saw it. An entry calls PauseAudio with 1 and then
  // with 0, so the value left over belongs to the second call, and 0 means that the hook was not
  // yet stored.
  u32 hook_at_resume = 0;
  // The base SetUp has to run first, because the PauseAudio stub below replaces the one it binds.
  void SetUp() override {
    MovieScenesReading::SetUp();
    f.stub(PictureCamera);
    // Both words start with all bits set, so the 0x800 expected after an entry also proves that
    // the high word was cleared.
    f.set_u32(0x80A40020, 0xFFFFFFFF);
    f.set_u32(0x80A40024, 0xFFFFFFFF);
    // Markers in the two position words: the centred scenes overwrite them, and the how-to scene
    // must leave them as they are.
    f.set_u32(picture + 0x10, 0x11111111);
    f.set_u32(picture + 0x14, 0x22222222);
    f.set_u32(kHook, 0);
    f.stub(PauseAudio, [this](rt::Cpu& c) { hook_at_resume = rt::read32(c, kHook); });
  }
  // Replaces the Attach stub, so it has to be called before enter. Reading the global inside the
  // stub checks the order: the entry must have stored the picture's object there before it
  // attaches anything to it.
  void watch_holder(u32 holder) {
    f.stub(Attach, [this, holder](rt::Cpu& c) { linked_holder = rt::read32(c, holder); });
  }
  // The filler in r3 would show up in the call texts if an entry passed its incoming argument on
  // by mistake.
  std::vector<std::string> enter(u32 function) {
    cpu().regs.gpr[3] = 0x12345678;
    return stores(run(function));
  }
  // The full-screen camera and the picture's object, as every movie
  // scene makes them.
  const std::vector<std::string> camera_and_picture = {
      "803901F0(00000013, 00000014, 00000000)",
      "801A9DD0(80A40000, 00000280, 000001E0, 00000008, 00000000)",
      "803901F0(0000000E, 0000000F, 00000000)",
      "80390A70(80A40100, 0000009B, 00000000)",
      "8039069C(80A40100, 8001F67C, 0000000B, 00000000)",
  };
  // Puts the calls particular to one scene after the five shared ones, whose object addresses hold
  // only while next_gobj starts at 80A40000.
  std::vector<std::string> after_camera_and_picture(std::vector<std::string> rest) const {
    std::vector<std::string> out = camera_and_picture;
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
  }
};

TEST_F(MovieEntryReading, TheBonusScenePlaysItsMovieCentred) {
  watch_holder(0x804D6858);
  const std::vector<std::string> stores = enter(0x801ACE94);
  EXPECT_EQ(calls(), after_camera_and_picture({"8001F624(80A40100, 000001C0, 00000150)", "80023F28(00000052)",
                                               "80024E50(00000001)",
                                               "8001F410(803DD3F8, 00000000, 00000000, 00000000, 00000000)",
                                               "80024E50(00000000)"}));
  EXPECT_EQ(dword(0x80A40020), 0x800u);
  EXPECT_EQ(linked_holder, 0x80A40100u);
  // The picture is 0x1C0 by 0x150, or 448 by 336, on a screen of 640 by 480: (640 - 448) / 2 = 96
  // across and (480 - 336) / 2 = 72 down.
  EXPECT_EQ(single(picture + 0x10), 96.0f);
  EXPECT_EQ(single(picture + 0x14), 72.0f);
  // The hook is the last store outside the stack, and the check below shows that it still read 0
  // when PauseAudio was last called.
  EXPECT_EQ(stores.back(), "804D6724: 801AA0E8");
  EXPECT_EQ(hook_at_resume, 0u);
}

TEST_F(MovieEntryReading, TheHowToScenePlaysItsMovieWithItsTimings) {
  watch_holder(0x804D6850);
  const std::vector<std::string> stores = enter(0x801ACCA0);
  // The picture fills the whole 0x280 by 0x1E0 here. The second argument of MovieOpen is 803DD2C0,
  // the address that the function at 801ACC94 returns in the test further down; the centred scenes
  // pass 0.
  EXPECT_EQ(calls(), after_camera_and_picture({"8001F624(80A40100, 00000280, 000001E0)", "80023F28(00000024)",
                                               "80024E50(00000001)",
                                               "8001F410(803DD3E8, 803DD2C0, 00000000, 00000000, 00000000)",
                                               "80024E50(00000000)"}));
  EXPECT_EQ(dword(0x80A40020), 0x800u);
  EXPECT_EQ(linked_holder, 0x80A40100u);
  EXPECT_EQ(word(picture + 0x10), 0x11111111u);  // placed by the player
  EXPECT_EQ(word(picture + 0x14), 0x22222222u);
  EXPECT_EQ(stores.back(), "804D6724: 801AA0E8");
  EXPECT_EQ(hook_at_resume, 0u);
}

TEST_F(MovieEntryReading, TheHowToTimingsForTheGallery) {
  // Loaded with another value so that the address expected in r3 must come from the function
  // itself.
  cpu().regs.gpr[3] = 0x12345678;
  const mem::WriteLog log = run(0x801ACC94);
  EXPECT_EQ(cpu().regs.gpr[3], 0x803DD2C0u);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(log.empty());
}

// The ending index is read once for the music and again for the movie.
TEST_F(MovieEntryReading, TheMovieEndScenePlaysTheEndingsMovieAndMusic) {
  // Fills both tables with values that differ for each index, so a wrong index shows in the call
  // text. Index 7 gives music 0x40 + 3 * 7 = 0x55, and index 25 gives the movie at 803F0000 + 0x10
  // * 25 = 803F0190.
  for (u32 i = 0; i < 26; ++i) {
    f.set_u32(0x803DB1F4 + 4 * i, 0x803F0000 + 0x10 * i);
    f.set_u32(0x803DB25C + 4 * i, 0x40 + 3 * i);
  }
  f.set_u32(0x804D6738, 0xC3C3C3C3);
  f.set_u8(0x804D673C, 0xC3);
  struct Case {
    std::vector<u32> indices;
    std::string music, movie;
  };
  // The first case answers 7 and then 25, which tells the two reads apart: music must follow the
  // first and the movie the second. The other case answers 0 both times and covers the start of
  // each table.
  for (const Case& c : {Case{{7, 25}, "80023F28(00000055)", "8001F410(803F0190, 00000000, 00000000, 00000000, 00000000)"},
                        Case{{0}, "80023F28(00000040)", "8001F410(803F0000, 00000000, 00000000, 00000000, 00000000)"}}) {
    // The second pass needs a fresh start: otherwise ending_calls would begin at 2 and the new
    // objects at 80A40200, which the shared call texts do not expect.
    ending_indices = c.indices;
    ending_calls = 0;
    next_gobj = 0x80A40000;
    const std::vector<std::string> stores = enter(0x801A637C);
    EXPECT_EQ(calls(), after_camera_and_picture({"8001F624(80A40100, 000001C0, 00000150)", "801BEFB0()", c.music,
                                                 "80024E50(00000001)", "801BEFB0()", c.movie,
                                                 "80024E50(00000000)"}));
    ASSERT_GE(stores.size(), 2u);
    // The frame counter is cleared before the grace byte is set to 0x1E, which is 30 frames.
    EXPECT_EQ(stores[0], "804D6738: 00000000");
    EXPECT_EQ(stores[1], "804D673C: 1E");
    EXPECT_EQ(stores.back(), "804D6724: 801AA0E8");
    EXPECT_EQ(dword(0x80A40020), 0x800u);
    EXPECT_EQ(single(picture + 0x10), 96.0f);
    EXPECT_EQ(single(picture + 0x14), 72.0f);
  }
}

// ---- the bonus and how-to frames ----

struct MovieFrameCase {
  const char* what;
  // The defaults describe a quiet frame, so a case names just what differs. Designated
  // initialisers must follow the order of declaration.
  u32 interrupted = 0, finished = 0, buttons = 0, count = 0;
  std::vector<std::string> calls = {};  // after the first two
};

struct MovieFrameReading : MovieScenesReading {
  // Sets all four inputs on each call, so nothing carries over from the case before. The expected
  // list starts with the update and frame-number calls that open both scenes' frames.
  void frame(u32 function, const MovieFrameCase& c) {
    f.set_u32(kInterruption, c.interrupted);
    finished = c.finished;
    buttons = c.buttons;
    play_count = c.count;
    run(function);
    std::vector<std::string> expected = {kUpdate, kFrame};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(calls(), expected);
  }
};

TEST_F(MovieFrameReading, TheBonusSceneEndsAtTheMoviesEndOnAButtonOrWhenInterrupted) {
  // The bonus scene calls ResetCount with 0 each time it ends, between ending the scene and
  // reading the pad again.
  const std::string reset = "8015DB0C(00000000)";
  // The pad is read to end the scene only while the movie is unfinished, and once more after the
  // end to choose the main menu. The mask 0xEEFF is every low button bit but A (0x0100) and Start
  // (0x1000). An interruption asks for the finished state a second time; if the movie is still
  // running the scene ends through EndSceneNow and goes to the main menu without the sound,
  // otherwise it ends as usual.
  const std::vector<MovieFrameCase> cases = {
      {.what = "playing", .calls = {kFin, kPad}},
      {.what = "other buttons", .buttons = 0xEEFF, .calls = {kFin, kPad}},
      {.what = "finished", .finished = 1, .calls = {kFin, kStop, kEnd, reset, kPad}},
      {.what = "A", .buttons = 0x0100, .calls = {kFin, kPad, kStop, kEnd, reset, kPad, kUiSound, kMainMenu, kPending}},
      {.what = "Start", .buttons = 0x1000, .calls = {kFin, kPad, kStop, kEnd, reset, kPad, kUiSound, kMainMenu, kPending}},
      {.what = "finished with A",
       .finished = 1,
       .buttons = 0x0100,
       .calls = {kFin, kStop, kEnd, reset, kPad, kUiSound, kMainMenu, kPending}},
      {.what = "interrupted",
       .interrupted = 1,
       .calls = {kFin, kFin, kPad, kStop, kEndNow, reset, kPad, kMainMenu, kPending}},
      {.what = "interrupted with A",
       .interrupted = 1,
       .buttons = 0x0100,
       .calls = {kFin, kFin, kPad, kStop, kEndNow, reset, kPad, kMainMenu, kPending}},
      {.what = "interrupted after the movie's end",
       .interrupted = 0x80000000,
       .finished = 1,
       .calls = {kFin, kFin, kStop, kEnd, reset, kPad}},
  };
  for (const MovieFrameCase& c : cases) {
    // Names the failing case in the test output, since all of them share one assertion.
    SCOPED_TRACE(c.what);
    frame(0x801ACF8C, c);
  }
}

TEST_F(MovieFrameReading, TheHowToSceneEndsAndCountsItsPlays) {
  // In order, the texts of PlayCount, CountPlay and NextState with 0, which appear when the scene
  // ends without A or Start.
  const std::string count = "8015DB00()", bump = "8015DB18()", next = "801A42A0(00000000)";
  // A count of 5 stops after PlayCount, while 4, 6, 0 and 255 go on to CountPlay and NextState.
  // 0xFFFFFF05 behaves like 5, so just the low byte is compared. A or Start at the end leads to
  // the main menu and skips the count. Unlike the bonus scene, an interruption alone takes the
  // count path, and with Start it still plays the sound.
  const std::vector<MovieFrameCase> cases = {
      {.what = "playing", .calls = {kFin, kPad}},
      {.what = "other buttons", .buttons = 0xEEFF, .calls = {kFin, kPad}},
      {.what = "finished, played 4 times", .finished = 1, .count = 4,
       .calls = {kFin, kStop, kKeyOff, kEnd, kPad, count, bump, next}},
      {.what = "finished, played 0 times", .finished = 1, .count = 0,
       .calls = {kFin, kStop, kKeyOff, kEnd, kPad, count, bump, next}},
      {.what = "finished, played 5 times", .finished = 1, .count = 5,
       .calls = {kFin, kStop, kKeyOff, kEnd, kPad, count}},
      {.what = "a count of 5 with upper bits", .finished = 1, .count = 0xFFFFFF05,
       .calls = {kFin, kStop, kKeyOff, kEnd, kPad, count}},
      {.what = "finished, played 6 times", .finished = 1, .count = 6,
       .calls = {kFin, kStop, kKeyOff, kEnd, kPad, count, bump, next}},
      {.what = "finished, played 255 times", .finished = 1, .count = 255,
       .calls = {kFin, kStop, kKeyOff, kEnd, kPad, count, bump, next}},
      {.what = "A", .buttons = 0x0100,
       .calls = {kFin, kPad, kStop, kKeyOff, kEnd, kPad, kUiSound, kMainMenu, kPending}},
      {.what = "finished with A", .finished = 1, .buttons = 0x0100,
       .calls = {kFin, kStop, kKeyOff, kEnd, kPad, kUiSound, kMainMenu, kPending}},
      {.what = "finished with Start", .finished = 1, .buttons = 0x1000,
       .calls = {kFin, kStop, kKeyOff, kEnd, kPad, kUiSound, kMainMenu, kPending}},
      {.what = "interrupted", .interrupted = 1,
       .calls = {kFin, kFin, kPad, kStop, kKeyOff, kEndNow, kPad, count, bump, next}},
      {.what = "interrupted, played 5 times", .interrupted = 1, .count = 5,
       .calls = {kFin, kFin, kPad, kStop, kKeyOff, kEndNow, kPad, count}},
      {.what = "interrupted with Start", .interrupted = 1, .buttons = 0x1000,
       .calls = {kFin, kFin, kPad, kStop, kKeyOff, kEndNow, kPad, kUiSound, kMainMenu, kPending}},
      {.what = "interrupted after the movie's end", .interrupted = 1, .finished = 1,
       .calls = {kFin, kFin, kStop, kKeyOff, kEnd, kPad, count, bump, next}},
  };
  for (const MovieFrameCase& c : cases) {
    SCOPED_TRACE(c.what);
    frame(0x801ACD8C, c);
  }
}

// ---- the movie-end frame ----

TEST_F(MovieFrameReading, TheMovieEndSceneWaitsItsGraceThenEndsAtTheLimitOnStartOrWhenInterrupted) {
  // The rows below are positional, so a new field means touching every one of them; counter and
  // grace are the values in memory before the frame.
  struct Case {
    const char* what;
    u8 grace;
    u32 counter, finished, movie, interrupted, port, buttons;
    std::vector<std::string> calls = {};  // after the first three
    u32 counter_after;
    u8 grace_after;
  };
  // The frame asks for the ending's port and hands its low byte to the pad read, so 0xFFFFFF03
  // becomes 00000003.
  const std::string port = "801BF010()";
  // An unfinished movie copies its frame number into the counter; a finished one adds 1 to the old
  // counter instead, and 0xFFFFFFFF wraps to 0. While the grace byte is non-zero it drops by one
  // and nothing can end the scene, though the counter still moves, as in 900 to 901. After that
  // 419 plays on and 420 ends without reading the pad. Up to the limit Start ends the scene and A
  // does not. The grace of 0x80 falling to 0x7F shows that the byte is unsigned.
  const std::vector<Case> cases = {
      {"grace holds everything", 30, 900, 1, 0, 1, 2, 0x1000, {}, 901, 29},
      {"the last grace frame", 1, 0, 0, 12, 0, 2, 0x1000, {}, 12, 0},
      {"grace with a high byte", 0x80, 0, 0, 12, 0, 2, 0, {}, 12, 0x7F},
      {"playing", 0, 0, 0, 200, 0, 2, 0, {port, "801A36A0(00000002)"}, 200, 0},
      {"at the limit", 0, 0, 0, 419, 0, 2, 0, {port, "801A36A0(00000002)"}, 419, 0},
      {"past the limit", 0, 0, 0, 420, 0, 2, 0x1000, {kStop, kKeyOff, kEnd}, 420, 0},
      {"finished, counting up to the limit", 0, 418, 1, 3, 0, 2, 0, {port, "801A36A0(00000002)"}, 419, 0},
      {"finished, counting past it", 0, 419, 1, 3, 0, 2, 0, {kStop, kKeyOff, kEnd}, 420, 0},
      {"finished, a count that wraps", 0, 0xFFFFFFFF, 1, 3, 0, 2, 0, {port, "801A36A0(00000002)"}, 0, 0},
      {"Start on the ending's port", 0, 0, 0, 30, 0, 2, 0x1000,
       {port, "801A36A0(00000002)", kStop, kKeyOff, kEnd}, 30, 0},
      {"A on the ending's port", 0, 0, 0, 30, 0, 2, 0x0100, {port, "801A36A0(00000002)"}, 30, 0},
      {"a port with upper bits", 0, 0, 0, 30, 0, 0xFFFFFF03, 0x1000,
       {port, "801A36A0(00000003)", kStop, kKeyOff, kEnd}, 30, 0},
      {"interrupted", 0, 0, 0, 30, 1, 2, 0, {kFin, port, "801A36A0(00000002)", kStop, kKeyOff, kEndNow}, 30, 0},
      {"interrupted past the limit", 0, 0, 0, 500, 1, 2, 0, {kFin, kStop, kKeyOff, kEndNow}, 500, 0},
      {"interrupted after the movie's end", 0, 30, 1, 3, 1, 2, 0, {kFin, port, "801A36A0(00000002)"}, 31, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Grace and counter are rewritten for each case because the frame itself changes both.
    f.set_u8(0x804D673C, c.grace);
    f.set_u32(0x804D6738, c.counter);
    finished = c.finished;
    movie_frame = c.movie;
    f.set_u32(kInterruption, c.interrupted);
    ending_port = c.port;
    buttons = c.buttons;
    run(0x801A64A8);
    std::vector<std::string> expected = {kUpdate, kFrame, kFin};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(calls(), expected);
    // Checked even where no end call is expected, since the counter has to advance during the
    // grace frames too.
    EXPECT_EQ(word(0x804D6738), c.counter_after);
    EXPECT_EQ(rt::read8(cpu(), 0x804D673C), c.grace_after);
  }
}

// ---- the Decide callbacks and the debug menu ----

TEST_F(MovieScenesReading, TheChallengerDecideBooksTheMatchAndUnlocksOnlyABeatenChallenger) {
  // The top bits are set on purpose: the kind must reach the callee as 00000093 and the halfword
  // as 00008001, both without sign extension, and of the unlock index only the low byte 85 is
  // passed on.
  f.set_u8(challenger + 4, 0x93);
  f.set_u16(exit_data + 0x72, 0x8001);
  unlock_index = 0xFFFFFF85;
  struct Case {
    const char* what;
    u8 result, beaten;
    // Whole seconds at 60 frames each, rounded down: 59 gives 0, 119 gives 1 and 120 gives 2. The
    // division is unsigned, so 0xFFFFFFFF gives 0x04444444.
    u32 frames;
    // Tested as a full word: 0x100 has a zero low byte and still holds back the NextState call.
    u32 pending;
    std::vector<std::string> middle;  // seconds, count, unlock
    bool next;
  };
  // UnlockKind is called when the beaten byte is non-zero and the result is neither 7 nor 8;
  // otherwise UnlockIndex is asked and its answer goes to BumpSaved. Result 0x87 with beaten 0x80
  // takes the first branch, so both are judged as whole bytes.
  const std::vector<Case> cases = {
      {"beaten in 120 frames", 0, 1, 120, 0, {"80162968(00000002)", "8016247C(00008001)", "80164910(00000093)"}, true},
      {"kind 7", 7, 1, 59, 0,
       {"80162968(00000000)", "8016247C(00008001)", "80160638(00000093)", "8015DB2C(00000085)"}, true},
      {"kind 8 with another challenger", 8, 1, 60, 1,
       {"80162968(00000001)", "8016247C(00008001)", "80160638(00000093)", "8015DB2C(00000085)"}, false},
      {"not beaten", 3, 0, 119, 0,
       {"80162968(00000001)", "8016247C(00008001)", "80160638(00000093)", "8015DB2C(00000085)"}, true},
      {"beaten, high bytes", 0x87, 0x80, 0xFFFFFFFF, 0,
       {"80162968(04444444)", "8016247C(00008001)", "80164910(00000093)"}, true},
      {"beaten, a pending word of 0x100", 9, 1, 0x80000000, 0x100,
       {"80162968(02222222)", "8016247C(00008001)", "80164910(00000093)"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u8(exit_data + 0x10, c.result);
    f.set_u8(exit_data + 0x6C, c.beaten);
    f.set_u32(exit_data + 0x14, c.frames);
    pending = c.pending;
    // The Decide's own argument, which must reach ExitData unchanged.
    cpu().regs.gpr[3] = 0x80B00000;
    run(0x801A6254);
    std::vector<std::string> expected = {"801A4284(80B00000)", "801736DC()"};
    expected.insert(expected.end(), c.middle.begin(), c.middle.end());
    for (const char* s : {"80173EEC()", "80172898(00000100)", "801721EC()"}) expected.push_back(s);
    // NextState comes last, and just when no challenger is pending.
    if (c.next) expected.push_back("801A42A0(00000000)");
    EXPECT_EQ(calls(), expected);
  }
}

TEST_F(MovieScenesReading, ThePrizeDecideAsksForMinorSceneZeroAtBothAddresses) {
  f.register_unit("vantor/gm/gmdebugmode");
  f.stub(NextState);
  // The second address belongs to the unit registered above, so its call to NextState is planted
  // here for the port to find.
  plant_calls(f, 0x801B099C, {NextState});
  // Both functions must make the same single call, and the filler in r3 proves that they set the 0
  // themselves.
  for (const u32 at : {0x801A6308u, 0x801B099Cu}) {
    SCOPED_TRACE(at);
    cpu().regs.gpr[3] = 0x12345678;
    run(at);
    EXPECT_EQ(calls(), (std::vector<std::string>{"801A42A0(00000000)"}));
  }
}

TEST_F(MovieScenesReading, TheDebugMenuIsBuiltFromItsEnterRecord) {
  // The record's first word goes to MakeMenu as the menu's address. The second goes to
  // SetMenuValue along with the menu that CurrentMenu answers, and 0xFFFF8001 arriving whole shows
  // that it is passed as a full word.
  f.set_u32(0x80B10000, 0x803E1234);
  f.set_u32(0x80B10004, 0xFFFF8001);
  cpu().regs.gpr[3] = 0x80B10000;
  run(0x801A632C);
  EXPECT_EQ(calls(), (std::vector<std::string>{"802FF710()", "802FF6A0()",
                                               "80304168(803E1234, 00000000, 0000000A, 0000000A)", "80302DF0()",
                                               "80302DF8(80A90000, FFFF8001)"}));
}

}  // namespace
}  // namespace korv::game::movie_scenes_reading
