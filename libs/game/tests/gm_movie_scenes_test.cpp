// The movie scenes on the port fixture: the picture camera's bounds; the
// opening's counter, title sprite window and end by time; the how-to scene's
// exits and play count; the bonus scene's exits; the movie-end scene's grace
// frames, frame limit and Start port; and the challenger match's Decide.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_movie_scenes {
namespace {

namespace at {
// These are guest addresses. Stubs, calls and the call log are all keyed by them, so a test names
// the guest function it fakes or enters and not a host symbol.
constexpr u32 lbLang_IsSettingUS = 0x8000ADD4;
constexpr u32 lbMzmv_8001F578 = 0x8001F578;
constexpr u32 lbMzmv_8001F5C4 = 0x8001F5C4;
constexpr u32 lbMzmv_8001F604 = 0x8001F604;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_8015DB00 = 0x8015DB00;
constexpr u32 gmMainLib_8015DB0C = 0x8015DB0C;
constexpr u32 gmMainLib_8015DB18 = 0x8015DB18;
constexpr u32 gmMainLib_8015DB2C = 0x8015DB2C;
constexpr u32 gmMainLib_8015F500 = 0x8015F500;
constexpr u32 gm_CKindToUnlockIndex = 0x80160638;
constexpr u32 gm_8016247C = 0x8016247C;
constexpr u32 gm_80162968 = 0x80162968;
constexpr u32 gm_UnlockCKind = 0x80164910;
constexpr u32 gm_801721EC = 0x801721EC;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_GetChallengerData = 0x801736DC;
constexpr u32 gm_80173754 = 0x80173754;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gmTitle_801A12C4 = 0x801A12C4;
constexpr u32 gmTitle_801A165C = 0x801A165C;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_801A4B74 = 0x801A4B74;
constexpr u32 gm_ModeState_ApproachVs_OnExit = 0x801A6254;
constexpr u32 gm_Scene_MovieEnd_OnFrame = 0x801A64A8;
constexpr u32 gm_801A9DD0 = 0x801A9DD0;
constexpr u32 gm_Scene_Opening_OnFrame = 0x801AA28C;
constexpr u32 gm_Scene_HowTo_OnFrame = 0x801ACD8C;
constexpr u32 gm_Scene_Omake15_OnFrame = 0x801ACF8C;
constexpr u32 gm_PreloadTitleDemo = 0x801BF3F8;
constexpr u32 gm_801BF010 = 0x801BF010;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjSetRoll = 0x803699C0;
constexpr u32 TUL_CObjSetNear = 0x80369FA0;
constexpr u32 TUL_CObjSetFar = 0x80369FC8;
constexpr u32 TUL_CObjSetScissor = 0x80369FF4;
constexpr u32 TUL_CObjSetViewport = 0x8036A058;
constexpr u32 TUL_CObjSetProjectionType = 0x8036A144;
constexpr u32 TUL_CObjSetOrtho = 0x8036A194;
constexpr u32 TUL_CObjAlloc = 0x8036A290;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_SObjLib_803A477C = 0x803A477C;
}  // namespace at

// A non-zero word here makes the scenes take the movie for interrupted. It sits in guest memory
// and is not among the stubbed answers, so a test writes it directly before running a frame.
constexpr u32 kInterruption = 0x8046B0FC;

// Looks at the calls logged since the last clear_calls, so a loop over cases has to clear the log
// before each run or an earlier case's call would still count.
bool called(const testing::PortFixture& f, u32 target) { return !f.calls_to(target).empty(); }

// Base of the scene fixtures. The stubs read the fields below at the time of the call, so a test
// changes an answer by assigning to a field between frames, without stubbing again.
struct MovieScenes : ::testing::Test {
  testing::PortFixture f;
  // What the stand-ins answer.
  u32 finished = 0, movie_frame = 0, buttons = 0, play_count = 0, us = 1;
  void SetUp() override {
    // The units are registered before a scene's callees are stubbed, which is why the derived
    // fixtures run this SetUp first.
    for (const char* unit : {"vantor/gm/gmopening", "vantor/gm/gmomake15", "vantor/gm/gmhowto", "vantor/gm/gmmovieend"})
      f.register_unit(unit);
  }
  // Kept apart from SetUp because it must follow the planting of the scene's own callees. Each
  // scene calls it right after stub_and_plant_copies.
  void answer() {
    f.stub(at::lbMzmv_8001F604, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = finished; });
    f.stub(at::lbMzmv_8001F5C4, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = movie_frame; });
    f.stub(at::gm_GetButtonsTriggered, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = 0xFFFFFFFF;  // the high word is never looked at
      // The buttons come back as a 64-bit value in r3 and r4, the low word in r4, so the test's
      // mask goes there.
      cpu.regs.gpr[4] = buttons;
    });
    // The upper 24 bits are filled with ones, so a play count of 5 comes back as 0xFFFFFF05 and
    // the scene has to judge it by its low byte.
    f.stub(at::gmMainLib_8015DB00, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xFFFFFF00 | play_count; });
    f.stub(at::lbLang_IsSettingUS, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = us; });
  }
};

TEST_F(MovieScenes, ThePictureCameraCentresA584UnitBandOnlyWhenAsked) {
  // The camera's callees are replaced, so the test judges it purely by the arguments it hands on.
  // The two stubs that need behaviour of their own are set after this.
  stub_and_plant(f, at::gm_801A9DD0,
                 {at::TUL_CObjAlloc, at::TUL_CObjSetProjectionType, at::TUL_CObjSetViewport, at::TUL_CObjSetScissor,
                  at::TUL_CObjSetEyePosition, at::TUL_CObjSetInterest, at::TUL_CObjSetRoll, at::TUL_CObjSetNear,
                  at::TUL_CObjSetFar, at::TUL_CObjSetOrtho, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLinkMax});
  f.stub(at::TUL_CObjAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80610000; });
  std::vector<u16> viewport;
  // The call passes a pointer to four halfwords. They are copied out while the call runs, since
  // what the pointer refers to need not hold the same values once the camera routine has returned.
  f.stub(at::TUL_CObjSetViewport, [&viewport](rt::Cpu& cpu) {
    // Cleared so that the vector holds the rectangle of the latest call and does not grow from
    // case to case.
    viewport.clear();
    for (u32 i = 0; i < 4; ++i) viewport.push_back(rt::read16(cpu, cpu.regs.gpr[4] + 2 * i));
  });
  struct Case {
    u32 width, height, flag;
    f64 left, right;
  };
  // With the flag set, the left edge is (width - 584) / 2 and the right edge lies 584 further: 640
  // gives 28 and 612, and 500 gives -42 and 542, so a narrow picture gets a negative left edge.
  // Without the flag the band is 0 to the width. The width 0x10280 shows that just the low
  // halfword counts, as 0x0280 is 640.
  for (const Case c : {Case{640, 480, 1, 28.0, 612.0}, Case{0x10280, 480, 0, 0.0, 640.0}, Case{500, 300, 1, -42.0, 542.0}}) {
    f.clear_calls();
    // The arguments go in r3 to r7: the object, width, height, link value and centring flag. The
    // object and the 11 must turn up again in the link call checked at the end of the loop.
    f.cpu().regs.gpr[3] = 0x80600000;
    f.cpu().regs.gpr[4] = c.width;
    f.cpu().regs.gpr[5] = c.height;
    f.cpu().regs.gpr[6] = 11;
    f.cpu().regs.gpr[7] = c.flag;
    f.call(at::gm_801A9DD0);
    const auto ortho = f.calls_to(at::TUL_CObjSetOrtho);
    ASSERT_EQ(ortho.size(), 1u);
    // The top edge is 0 and the bottom is minus the height, so y runs downwards as negative
    // values. A height of 480 gives a bottom of -480.
    EXPECT_EQ(ortho[0].farg(1), 0.0);
    EXPECT_EQ(ortho[0].farg(2), -f64(c.height));
    EXPECT_EQ(ortho[0].farg(3), c.left) << c.width;
    EXPECT_EQ(ortho[0].farg(4), c.right) << c.width;
    // The order is left, right, top, bottom. The width is cut to 16 bits here as well, so 0x10280
    // is expected as 640.
    EXPECT_EQ(viewport, (std::vector<u16>{0, u16(c.width), 0, u16(c.height)}));
    EXPECT_EQ(f.calls_to(at::TUL_CObjSetProjectionType)[0].arg(4), 3u);
    EXPECT_EQ(f.calls_to(at::TUL_CObjSetFar)[0].farg(1), 2.0);
    const auto link = f.calls_to(at::GObj_SetupGXLinkMax)[0];
    // The object comes first, then the guest address of the draw callback, then the link value
    // that was passed in r6.
    EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5)}),
              (std::vector<u32>{0x80600000, 0x803A54EC, 11}));
  }
}

// Fixture of the opening. The scene keeps its progress in guest words from 0x804D67D0 to
// 0x804D67EC, so frames run one after another carry on from each other unless a test rewrites
// those words.
struct Opening : MovieScenes {
  void SetUp() override {
    MovieScenes::SetUp();
    stub_and_plant_copies(
        f, at::gm_Scene_Opening_OnFrame,
        {{at::lbMzmv_8001F578, 1}, {at::lbMzmv_8001F5C4, 1}, {at::lbLang_IsSettingUS, 1}, {at::lbAudioAx_800237A8, 3},
         {at::gmMainLib_8015F500, 4}, {at::GObj_Create, 1}, {at::TUL_GObjObject_80390A70, 1}, {at::GObj_SetupGXLink, 1},
         {at::TUL_SObjLib_803A477C, 1}, {at::TUL_GObjFree, 2}, {at::gmTitle_801A12C4, 1}, {at::gmTitle_801A165C, 1},
         {at::__cvt_fp2unsigned, 1}, {at::lbMzmv_8001F604, 2}, {at::gm_PreloadTitleDemo, 1},
         {at::lbAudioAx_800236DC, 4}, {at::gm_801A4B60, 3}, {at::lbAudioAx_80023694, 2}, {at::gm_801A4B74, 1},
         {at::gm_SetPendingGameMode, 3}, {at::gm_SetNewGameModePending, 3}, {at::lbAudioAx_80024030, 2},
         {at::gm_80173EEC, 1}, {at::gm_80172898, 1}, {at::gm_80173754, 1}, {at::gm_GetButtonsTriggered, 2}});
    answer();
    // The returned addresses serve as recognisable handles. Tests look for them in later arguments
    // and in the state words, and read the sprite's fields at 0x80630000.
    f.stub(at::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80620000; });
    f.stub(at::TUL_SObjLib_803A477C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80630000; });
    // This stub does the real work, turning the first float argument into an unsigned integer by
    // truncation, because a fixed answer would not follow the value the scene passes in.
    f.stub(at::__cvt_fp2unsigned, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(cpu.regs.fpr[1].ps0); });
    // Clears what the scene remembers between frames: the title word at 0x804D67D0, the sprite's
    // object at 0x804D67D4, the counter at 0x804D67EC and the bytes that mark sounds as done.
    for (const u32 w : {0x804D67D0u, 0x804D67D4u, 0x804D67D8u, 0x804D67DCu, 0x804D67ECu}) f.set_u32(w, 0);
    for (const u32 b : {0x804D67E0u, 0x804D67E1u, 0x804D67E2u}) f.set_u8(b, 0);
    // This is the count at which the opening ends by time. The largest positive value puts it out
    // of reach until the title sets a real one, so other tests don't end early.
    f.set_u32(0x804D67E4, 0x7FFFFFFF);
    f.set_u32(kInterruption, 0);
  }
  u32 counter() { return rt::read32(f.cpu(), 0x804D67EC); }
  // Clearing the log first means that the checks after a frame see the calls of that one frame.
  void frame() {
    f.clear_calls();
    f.call(at::gm_Scene_Opening_OnFrame);
  }
};

TEST_F(Opening, TheCounterFollowsTheMovieTo5400ThenCountsFrames) {
  struct Case {
    u32 before, movie, after;
  };
  // Up to and including 5400 the counter takes the movie's frame, so 5400 with the movie at 5410
  // becomes 5410. From 5401 on it adds one and ignores the movie: 6000 becomes 6001 although the
  // movie says 3.
  for (const Case c : {Case{0, 17, 17}, Case{5400, 5410, 5410}, Case{5401, 5401, 5402}, Case{6000, 3, 6001}}) {
    f.set_u32(0x804D67EC, c.before);
    f.set_u32(0x804D67D0, 1);  // the title is up: nothing more to create
    f.set_u8(0x804D67E0, 1);
    f.set_u8(0x804D67E2, 1);
    movie_frame = c.movie;
    frame();
    EXPECT_EQ(counter(), c.after) << c.before;
  }
}

TEST_F(Opening, TheTitleSpriteShowsFrom454To513AndGoesAt514) {
  f.set_u8(0x804D67E0, 1);
  f.set_u8(0x804D67E2, 1);
  struct Case {
    u32 movie;
    bool created, freed;
  };
  // The cases form one run and depend on their order. Frame 454 creates the sprite, 500 finds it
  // already there, 514 frees it, and 520 has nothing left to free. Run alone, 514 would have no
  // sprite to remove.
  for (const Case c : {Case{453, false, false}, Case{454, true, false}, Case{500, false, false},
                       Case{514, false, true}, Case{520, false, false}}) {
    movie_frame = c.movie;
    frame();
    EXPECT_EQ(called(f, at::TUL_SObjLib_803A477C), c.created) << c.movie;
    EXPECT_EQ(called(f, at::TUL_GObjFree), c.freed) << c.movie;
  }
  // A jump over the window never shows it.
  f.set_u32(0x804D67D4, 0);
  // The counter goes back to 0 and the sprite's word is empty, so the next frame jumps from 0
  // straight to 520, past the whole window from 454 to 513.
  f.set_u32(0x804D67EC, 0);
  movie_frame = 520;
  frame();
  EXPECT_FALSE(called(f, at::GObj_Create));
}

TEST_F(Opening, TheSpriteIsPlacedAndDrawnOnLink17) {
  f.set_u8(0x804D67E0, 1);
  f.set_u8(0x804D67E2, 1);
  // Known values are planted in the two globals the scene draws on: the word comes back as the
  // second argument of the sprite call, and the byte as the kind given when the sprite is attached
  // to its object.
  f.set_u32(0x804D67F0, 0x80640000);
  f.set_u8(0x804D7960, 0x9B);
  // 513 is the last frame of the window, so a scene that closes the window one frame early fails
  // here.
  movie_frame = 513;
  frame();
  const auto sprite = f.calls_to(at::TUL_SObjLib_803A477C);
  ASSERT_EQ(sprite.size(), 1u);
  EXPECT_EQ((std::vector<u32>{sprite[0].arg(3), sprite[0].arg(4), sprite[0].arg(5), sprite[0].arg(6),
                              sprite[0].arg(7), sprite[0].arg(8)}),
            (std::vector<u32>{0x80620000, 0x80640000, 0, 0, 128, 0}));
  EXPECT_EQ(f.calls_to(at::TUL_GObjObject_80390A70)[0].arg(4), 0x9Bu);
  EXPECT_EQ(f.calls_to(at::GObj_SetupGXLink)[0].arg(5), 17u);
  // The position is written straight into the sprite that the stub returned, as floats at offsets
  // 0x10 and 0x14. Comparing bit patterns makes the check exact.
  EXPECT_EQ(rt::read32(f.cpu(), 0x80630010), std::bit_cast<u32>(82.0f));
  EXPECT_EQ(rt::read32(f.cpu(), 0x80630014), std::bit_cast<u32>(290.0f));
  // The scene has to keep the object it created, since this word is how it knows later that a
  // sprite is up and what to free at 514.
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D67D4), 0x80620000u);
}

TEST_F(Opening, TheTimedSoundsFollowTheLanguage) {
  struct Case {
    u32 us, movie;
    std::vector<u32> sounds;
  };
  // With the US setting one sound, 20001, is due at 5034. Without it, 20002 is due at 4980 and
  // 20003 by 5100. A sound is due from its frame onwards, so a jump straight to 5100 still plays
  // both, in order.
  const std::vector<Case> cases = {{1, 5033, {}},        {1, 5034, {20001}}, {0, 4980, {20002}},
                                   {0, 5100, {20002, 20003}}, {1, 5100, {20001}}};
  for (const Case& c : cases) {
    // The marks of sounds already played are taken back for each case. Left set by the case
    // before, they would keep the scene silent.
    f.set_u8(0x804D67E0, 0);
    f.set_u8(0x804D67E1, 0);
    f.set_u8(0x804D67E2, 1);
    f.set_u32(0x804D67D0, 1);
    // A counter of 0 is within the movie's part, so the frame takes over c.movie as its count.
    f.set_u32(0x804D67EC, 0);
    us = c.us;
    movie_frame = c.movie;
    frame();
    std::vector<u32> sounds;
    for (const auto& s : f.calls_to(at::lbAudioAx_800237A8)) sounds.push_back(s.arg(3));
    EXPECT_EQ(sounds, c.sounds) << c.us << " " << c.movie;
  }
}

// The title at 5,130 sets the end 1,000 counts on; the end by time beats a
// button in the same frame.
TEST_F(Opening, TheTitleSetsTheEndByTimeWhichWinsOverButtons) {
  f.set_u8(0x804D67E0, 1);
  f.set_u8(0x804D67E2, 1);
  // 5600 is past 5400, so the frame counts to 5601 and pays no heed to the movie's 0. The title is
  // not up yet and is created now, which gives an end of 5601 + 1000 = 6601.
  f.set_u32(0x804D67EC, 5600);
  movie_frame = 0;
  frame();
  ASSERT_TRUE(called(f, at::gmTitle_801A165C));
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D67E4), 6601u);
  // One frame takes 6600 to 6601, exactly the end that was just set, while both accepted buttons
  // are held down in the same frame.
  f.set_u32(0x804D67EC, 6600);
  buttons = 0x1100;
  frame();
  EXPECT_TRUE(called(f, at::gm_801A4B60));
  // No mode is asked for and no menu sound plays, which shows that the button path was not taken
  // at all.
  EXPECT_FALSE(called(f, at::gm_SetPendingGameMode));
  EXPECT_FALSE(called(f, at::lbAudioAx_80024030));
}

TEST_F(Opening, ButtonsLeaveForTheMainMenuDuringTheMovieAndOnlyStartOnTheTitle) {
  f.set_u8(0x804D67E0, 1);
  f.set_u8(0x804D67E2, 1);
  f.set_u32(0x804D67D0, 1);
  f.set_u32(0x804D67DC, 1);
  struct Case {
    u32 count, buttons;
    bool leaves;
    bool keys_off;
  };
  // During the movie both 0x0100 and 0x1000 leave, and 5400 still belongs to the movie. On the
  // title 0x1000 is the one that leaves and 0x0100 does nothing. The last column is the audio call
  // made when leaving out of the movie, which does not happen when leaving from the title.
  for (const Case c : {Case{100, 0x0100, true, true}, Case{5400, 0x1000, true, true}, Case{100, 0x0010, false, false},
                       Case{5600, 0x0100, false, false}, Case{5600, 0x1000, true, false}}) {
    f.set_u32(0x804D67EC, c.count);
    // The movie is set to the same frame, so in the movie's part the counter stays at c.count and
    // does not jump elsewhere. On the title it moves on by one.
    movie_frame = c.count;
    buttons = c.buttons;
    frame();
    EXPECT_EQ(called(f, at::gm_SetNewGameModePending), c.leaves) << c.count << " " << c.buttons;
    EXPECT_EQ(called(f, at::lbAudioAx_80023694), c.keys_off) << c.count;
    if (c.leaves) {
      // Leaving plays sound 1 in both parts of the opening. The bounds-checked at(0) makes a
      // missing call a test failure and not a bad read.
      EXPECT_EQ(f.calls_to(at::lbAudioAx_80024030).at(0).arg(3), 1u);
    }
  }
}

TEST_F(Opening, StartOnTheTitleSetsTheMenuModeOnlyWhenNoNoticeTookOver) {
  f.set_u8(0x804D67E0, 1);
  f.set_u8(0x804D67E2, 1);
  f.set_u32(0x804D67D0, 1);
  f.set_u32(0x804D67DC, 1);
  // Zero means that no notice took over. The value 0x80000000 makes sure that any set bit counts,
  // not just a small or positive answer.
  for (const u32 notice : {0u, 1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(notice);
    f.stub(at::gm_80173754, [notice](rt::Cpu& cpu) { cpu.regs.gpr[3] = notice; });
    f.set_u32(0x804D67EC, 5600);
    movie_frame = 5600;
    buttons = 0x1000;
    frame();
    const auto asked = f.calls_to(at::gm_80173754);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].arg(3), 1u);
    EXPECT_EQ(asked[0].arg(4), 0u);
    const auto pending = f.calls_to(at::gm_SetPendingGameMode);
    // With a notice the menu mode must not be set, as that would replace what the notice asked
    // for. The change itself is still requested once either way, as the last check in the loop
    // shows.
    ASSERT_EQ(pending.size(), notice ? 0u : 1u);
    if (!notice) {
      EXPECT_EQ(pending[0].arg(3), 1u);
    }
    EXPECT_EQ(f.calls_to(at::gm_SetNewGameModePending).size(), 1u);
  }
}

TEST_F(Opening, AnInterruptedMovieEndsAtOnceForTheMainMenu) {
  f.set_u8(0x804D67E0, 1);
  f.set_u8(0x804D67E2, 1);
  // The interruption word is set while the movie is not finished. The scene then leaves through
  // gm_801A4B74 with mode 0 pending and does not ask for the buttons.
  f.set_u32(kInterruption, 1);
  movie_frame = 100;
  finished = 0;
  frame();
  EXPECT_TRUE(called(f, at::gm_801A4B74));
  EXPECT_EQ(f.calls_to(at::gm_SetPendingGameMode).at(0).arg(3), 0u);
  EXPECT_FALSE(called(f, at::gm_GetButtonsTriggered));
  finished = 1;  // a finished movie is not interrupted
  frame();
  EXPECT_FALSE(called(f, at::gm_801A4B74));
}

// ---- the how-to scene ----

struct HowTo : MovieScenes {
  void SetUp() override {
    MovieScenes::SetUp();
    stub_and_plant_copies(f, at::gm_Scene_HowTo_OnFrame,
                          {{at::lbMzmv_8001F578, 1}, {at::lbMzmv_8001F5C4, 1}, {at::lbMzmv_8001F604, 2},
                           {at::gm_GetButtonsTriggered, 2}, {at::lbAudioAx_800236DC, 1}, {at::lbAudioAx_80023694, 1},
                           {at::gm_801A4B60, 1}, {at::gm_801A4B74, 1}, {at::lbAudioAx_80024030, 1},
                           {at::gm_SetPendingGameMode, 1}, {at::gm_SetNewGameModePending, 1},
                           {at::gmMainLib_8015DB00, 1}, {at::gmMainLib_8015DB18, 1},
                           {at::gm_SetNextGameModeStateId, 1}});
    answer();
  }
};

TEST_F(HowTo, ItsExitsAndThePlayCount) {
  struct Case {
    u32 interrupted, finished, buttons, count;
    u32 exit;  // 0 none, 1 or 2
    bool main_menu, counted;
  };
  // A button leads to the main menu and leaves the count alone. Without one, a finished or
  // interrupted movie counts the play and sets the next state, unless the count is 5, while 4 and
  // 255 still count. If the movie is both finished and interrupted, finished wins and exit 1 is
  // taken.
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0, false, false},      {0, 0, 0x0100, 0, 1, true, false}, {0, 1, 0, 4, 1, false, true},
      {0, 1, 0x0100, 4, 1, true, false},  {0, 1, 0, 5, 1, false, false},    {0, 1, 0, 255, 1, false, true},
      {1, 0, 0, 0, 2, false, true},       {1, 0, 0x1000, 0, 2, true, false}, {1, 1, 0, 0, 1, false, true},
  };
  // The loop takes each case by reference because the failure message works out its index from the
  // address of c. A copy would make that subtraction meaningless.
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kInterruption, c.interrupted);
    finished = c.finished;
    buttons = c.buttons;
    play_count = c.count;
    f.call(at::gm_Scene_HowTo_OnFrame);
    // The two exits exclude each other: 1 goes through gm_801A4B60 and 2 through gm_801A4B74.
    // Testing both in each case also catches a scene that takes the two at once.
    EXPECT_EQ(called(f, at::gm_801A4B60), c.exit == 1) << &c - cases.data();
    EXPECT_EQ(called(f, at::gm_801A4B74), c.exit == 2) << &c - cases.data();
    EXPECT_EQ(called(f, at::gm_SetPendingGameMode), c.main_menu) << &c - cases.data();
    EXPECT_EQ(called(f, at::lbAudioAx_80024030), c.main_menu) << &c - cases.data();
    EXPECT_EQ(called(f, at::gmMainLib_8015DB18), c.counted) << &c - cases.data();
    // The next state is set exactly when the play is counted. On the way to the main menu neither
    // happens.
    EXPECT_EQ(called(f, at::gm_SetNextGameModeStateId), c.counted) << &c - cases.data();
  }
}

// ---- the bonus scene ----

TEST_F(MovieScenes, TheBonusMovieEndsByItselfByAButtonOrAnInterruption) {
  stub_and_plant_copies(f, at::gm_Scene_Omake15_OnFrame,
                        {{at::lbMzmv_8001F578, 1}, {at::lbMzmv_8001F5C4, 1}, {at::lbMzmv_8001F604, 2},
                         {at::gm_GetButtonsTriggered, 2}, {at::lbAudioAx_800236DC, 1}, {at::gm_801A4B60, 1},
                         {at::gm_801A4B74, 1}, {at::gmMainLib_8015DB0C, 1}, {at::lbAudioAx_80024030, 1},
                         {at::gm_SetPendingGameMode, 1}, {at::gm_SetNewGameModePending, 1}});
  answer();
  struct Case {
    u32 interrupted, finished, buttons;
    u32 exit;
    bool sound, main_menu;
  };
  // A movie that ends by itself takes exit 1 without asking for the menu, while a button adds the
  // sound and the menu. An interruption goes to the menu too, but silently, even with a button
  // held: the last case expects no sound.
  const std::vector<Case> cases = {{0, 0, 0, 0, false, false},    {0, 1, 0, 1, false, false},
                                   {0, 1, 0x0100, 1, true, true}, {0, 0, 0x1000, 1, true, true},
                                   {1, 0, 0, 2, false, true},     {1, 0, 0x0100, 2, false, true}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kInterruption, c.interrupted);
    finished = c.finished;
    buttons = c.buttons;
    f.call(at::gm_Scene_Omake15_OnFrame);
    EXPECT_EQ(called(f, at::gm_801A4B60), c.exit == 1) << &c - cases.data();
    EXPECT_EQ(called(f, at::gm_801A4B74), c.exit == 2) << &c - cases.data();
    // This call goes with leaving as such: it is expected for both exits and for no frame in which
    // the scene stays.
    EXPECT_EQ(called(f, at::gmMainLib_8015DB0C), c.exit != 0) << &c - cases.data();
    EXPECT_EQ(called(f, at::lbAudioAx_80024030), c.sound) << &c - cases.data();
    EXPECT_EQ(called(f, at::gm_SetNewGameModePending), c.main_menu) << &c - cases.data();
  }
}

// ---- the movie-end scene ----

struct MovieEnd : MovieScenes {
  void SetUp() override {
    MovieScenes::SetUp();
    stub_and_plant_copies(f, at::gm_Scene_MovieEnd_OnFrame,
                          {{at::lbMzmv_8001F578, 1}, {at::lbMzmv_8001F5C4, 1}, {at::lbMzmv_8001F604, 2},
                           {at::gm_801BF010, 1}, {at::gm_GetButtonsTriggered, 1}, {at::lbAudioAx_800236DC, 1},
                           {at::lbAudioAx_80023694, 1}, {at::gm_801A4B60, 1}, {at::gm_801A4B74, 1}});
    answer();
    // The low byte of 0x1202 is 2, and the test expects the buttons to be read from port 2.
    // Passing on the whole answer would ask for port 0x1202.
    f.stub(at::gm_801BF010, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x1202; });
    f.set_u32(kInterruption, 0);
  }
};

TEST_F(MovieEnd, GraceFramesThenTheFrameLimitOrStartOnTheEndingsPort) {
  struct Case {
    u8 grace;
    u32 counter, finished, movie, interrupted, buttons;
    u32 counter_after;
    u32 exit;
  };
  // While grace frames remain nothing ends the scene: not Start, not an interruption, not a count
  // of 500. After that 0x1000 leaves and 0x0100 does not. A running movie sets the counter, a
  // finished one adds one, so 419 becomes 420 and ends while 418 becomes 419 and stays. An
  // interruption takes exit 2, even with the count at 500.
  const std::vector<Case> cases = {
      {30, 0, 1, 0, 1, 0x1000, 1, 0},        {1, 500, 0, 500, 0, 0x1000, 500, 0},
      {0, 100, 0, 101, 0, 0, 101, 0},        {0, 100, 0, 101, 0, 0x0100, 101, 0},
      {0, 100, 0, 101, 0, 0x1000, 101, 1},   {0, 419, 1, 0, 0, 0, 420, 1},
      {0, 418, 1, 0, 0, 0, 419, 0},          {0, 100, 0, 101, 1, 0, 101, 2},
      {0, 500, 0, 500, 1, 0, 500, 2},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(0x804D673C, c.grace);
    f.set_u32(0x804D6738, c.counter);
    f.set_u32(kInterruption, c.interrupted);
    finished = c.finished;
    movie_frame = c.movie;
    buttons = c.buttons;
    f.call(at::gm_Scene_MovieEnd_OnFrame);
    const auto i = &c - cases.data();
    EXPECT_EQ(rt::read32(f.cpu(), 0x804D6738), c.counter_after) << i;
    EXPECT_EQ(called(f, at::gm_801A4B60), c.exit == 1) << i;
    EXPECT_EQ(called(f, at::gm_801A4B74), c.exit == 2) << i;
    EXPECT_EQ(called(f, at::lbAudioAx_80023694), c.exit != 0) << i;
    // The grace byte goes down by one per frame, 30 to 29 and 1 to 0. Cases that start at 0 are
    // left out, as 0 - 1 would be -1, which a byte cannot hold.
    if (c.grace != 0) {
      EXPECT_EQ(rt::read8(f.cpu(), 0x804D673C), c.grace - 1) << i;
    }
    for (const auto& b : f.calls_to(at::gm_GetButtonsTriggered)) EXPECT_EQ(b.arg(3), 2u);
  }
}

TEST_F(MovieScenes, TheChallengerIsUnlockedOnlyWhenBeatenInAMatchThatCounts) {
  stub_and_plant(f, at::gm_ModeState_ApproachVs_OnExit,
                 {at::gm_GetGameModeStateExitData, at::gm_GetChallengerData, at::gm_80162968, at::gm_8016247C,
                  at::gm_UnlockCKind, at::gm_CKindToUnlockIndex, at::gmMainLib_8015DB2C, at::gm_80173EEC,
                  at::gm_80172898, at::gm_801721EC, at::gm_SetNextGameModeStateId});
  const u32 exit = 0x80650000, challenger = 0x80660000;
  f.stub(at::gm_GetGameModeStateExitData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80650000; });
  f.stub(at::gm_GetChallengerData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80660000; });
  // The index is answered with its upper bits set, and the record call below expects 0x83, so the
  // value must be cut to a byte on its way through.
  f.stub(at::gm_CKindToUnlockIndex, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xFFFFFF83; });
  u32 pending = 0;
  f.stub(at::gm_801721EC, [&pending](rt::Cpu& cpu) { cpu.regs.gpr[3] = pending; });
  f.set_u8(challenger + 4, 0x13);
  // The top bit is set so that a sign-extended read would arrive as 0xFFFF8001 where 0x8001 is
  // expected.
  f.set_u16(exit + 0x72, 0x8001);
  struct Case {
    u8 result, beaten;
    u32 frames, seconds;
    u32 pending;
    bool unlocked;
  };
  // Unlocking needs the beaten byte set and a result other than 7 or 8. Result 3 fails because the
  // challenger was not beaten. Seconds are frames / 60 rounded down and unsigned: 59 gives 0, 60
  // gives 1, and 0xFFFFFFFF gives 71582788.
  for (const Case c : {Case{0, 1, 120, 2, 0, true}, Case{7, 1, 59, 0, 0, false}, Case{8, 1, 60, 1, 1, false},
                       Case{3, 0, 0xFFFFFFFF, 71582788, 0, false}}) {
    f.clear_calls();
    f.set_u8(exit + 0x10, c.result);
    f.set_u8(exit + 0x6C, c.beaten);
    f.set_u32(exit + 0x14, c.frames);
    pending = c.pending;
    f.cpu().regs.gpr[3] = 0x80670000;
    f.call(at::gm_ModeState_ApproachVs_OnExit);
    EXPECT_EQ(f.calls_to(at::gm_GetGameModeStateExitData).at(0).arg(3), 0x80670000u);
    EXPECT_EQ(f.calls_to(at::gm_80162968).at(0).arg(3), c.seconds);
    EXPECT_EQ(f.calls_to(at::gm_8016247C).at(0).arg(3), 0x8001u);
    EXPECT_EQ(called(f, at::gm_UnlockCKind), c.unlocked);
    if (c.unlocked) {
      EXPECT_EQ(f.calls_to(at::gm_UnlockCKind)[0].arg(3), 0x13u);
    } else {
      // Without the unlock, the challenger's index byte goes to this other call instead, so each
      // match ends in one of the two.
      EXPECT_EQ(f.calls_to(at::gmMainLib_8015DB2C).at(0).arg(3), 0x83u);
    }
    EXPECT_EQ(f.calls_to(at::gm_80172898).at(0).arg(3), 256u);
    // The next state is set when gm_801721EC answers 0. Any pending answer holds it back, as in
    // the third case.
    EXPECT_EQ(called(f, at::gm_SetNextGameModeStateId), c.pending == 0);
  }
}

}  // namespace
}  // namespace korv::game::gm_movie_scenes
