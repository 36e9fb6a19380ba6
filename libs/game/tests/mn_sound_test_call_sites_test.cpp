// Which call site of a callee each path of the sound test's screen procs,
// panel poses and texts returns to, numbered in the order of their steps:
// the joint look-ups and animation steps of the three procs, the proc
// switches and text drops of the two ways out, the poses of both panels,
// the sound-number box's two text drops and the song texts' two. A swapped
// pair of sites returns into the wrong place of the guest code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/mn_sound_test_fixture.h"
#include "rt/access.h"

namespace korv::game::mn_sound_test_call_sites {
namespace {

using namespace mn_sound_test;  // NOLINT(google-build-using-namespace): the page's addresses

// "find joint n into sp+k" of a function with a frame of `frame` bytes.
std::string find(u32 site, u32 frame, u32 k, u32 n) {
  // The expected text of a look-up: call site, root joint, output slot and joint index. The stack
  // top less the frame size is the function's stack pointer. Numbers are in hex without a prefix,
  // so joint 11 reads B.
  return fmt::format("80011E24#{}({:X}, {:X}, {:X})", site, kRoot, testing::kStackTop - frame + k, n);
}
// Strings the parts together in the order given, so that a case can put shared look-ups and text
// drops among calls of its own.
std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Menu 27 keeps the screen running and 5 makes it leave. Site numbers follow the function's steps
// and not the path taken, so a path can skip some: in idle, the music row uses look-ups 0, 2 and
// 3, and number entry uses 1 and 3.
TEST(MnSoundTestCallSites, TheScreenProcsFindAnimateSwitchAndDropFromTheSitesOfTheirSteps) {
  // The four texts sit in the record words from offset 16 to 28. Each holds a different address,
  // so a drop shows which word it was read from.
  const std::vector<std::string> drops = {"803A5CC4#0(80870010)", "803A5CC4#1(80870014)", "803A5CC4#2(80870018)",
                                          "803A5CC4#3(8087001C)"};
  // The opening looks up its three joints before it decides whether to stay or leave, so both
  // opening cases begin with them.
  const std::vector<std::string> opening_finds = {find(0, 64, 28, 11), find(1, 64, 24, 2), find(2, 64, 20, 1)};
  const struct {
    const char* what;
    u32 proc;
    u8 menu, mode, playing;
    f64 frame;
    std::vector<std::string> calls;
  } cases[] = {
      {"opening on its end frame", kOpening, 27, 0, 80, 31.0,
       joined({opening_finds,
               {"8022EE84#0(80900B00, 803EF0A8, 80)", "8022EE84#1(80900200, 803EF0A8, 80)",
                "8022EFD8(80900100, 803EF0A8)", "8038FE24#0(80830000)", "8038FD54#0(80800000, 8024B8B4, 0)",
                "8024A958(80800000)"}})},
      {"opening left", kOpening, 5, 0, 80, 31.0,
       joined({opening_finds, {"8038FE24#1(80830000)", "8038FD54#1(80800000, 8024B7E4, 0)"}, drops})},
      {"idle on music with a song", kIdle, 27, 0, 9, 0,
       {find(0, 56, 32, 5), "8022EC18#0(80900500, 803EF0C0, 80)", find(2, 56, 16, 4),
        "8022EC18#2(80900400, 803EF0D8, 80)", find(3, 56, 16, 13), "8022EC18#3(80900D00, 803EF0E4, 80)"}},
      {"idle in number entry", kIdle, 27, 2, 80, 0,
       {find(1, 56, 32, 14), "8022EC18#1(80900E00, 803EF0C0, 80)", find(3, 56, 16, 13),
        "8022EC18#3(80900D00, 803EF0E4, 80)"}},
      {"idle left", kIdle, 5, 1, 9, 0,
       joined({{"8038FE24(80830000)", "8038FD54(80800000, 8024B7E4, 0)"},
               drops,
               {find(4, 56, 28, 11), find(5, 56, 24, 2), find(6, 56, 20, 1), "8036F934#0(80900B00, 40)",
                "80370780#0(80900B00)", "8036F934#1(80900200, 40)", "80370780#1(80900200)",
                "8036F934#2(80900100, 40)", "80370780#2(80900100)"}})},
      {"closing on its end frame", kClosing, 5, 0, 80, 52.0,
       {find(0, 64, 32, 11), find(1, 64, 28, 2), find(2, 64, 24, 1), "8022EFD8#0(80900B00, 803EF0B4)",
        "8022EFD8#1(80900200, 803EF0B4)", "8022EFD8#2(80900100, 803EF0B4)", "80390228(80800000)"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // A new fixture for each case, so that neither calls nor memory carry over from the one
    // before.
    SoundTest t;
    // Second word of the opening's range at 0x803EF0A8. The opening cases report frame 31, so the
    // animation counts as finished and the proc moves on.
    t.f.set_f32(0x803EF0AC, 31.0f);
    // The closing range starts at 40 and ends at 52. Leaving from idle requests frame 40 on three
    // joints, and the closing proc frees the screen once frame 52 is reached.
    t.f.set_f32(0x803EF0B4, 40.0f);
    t.f.set_f32(0x803EF0B8, 52.0f);
    t.f.set_u8(kMenu, k.menu);
    t.f.set_u8(kMode, k.mode);
    // With 9 a song is playing and the idle proc also steps joint 4. With 80 that look-up and its
    // animation step are left out.
    t.f.set_u8(kPlaying, k.playing);
    for (u32 i = 0; i < 4; ++i) t.f.set_u32(kData + 16 + 4 * i, 0x80870010 + 4 * i);
    t.frame = k.frame;
    t.run(k.proc, {kScreen});
    EXPECT_EQ(t.calls_at_sites(k.proc), k.calls);
  }
}

// A pose is a frame request, the mask and an animation step of its joint:
// each pose of a panel has its own site of all three.
TEST(MnSoundTestCallSites, EachPanelPoseHasItsOwnSitesInTheOrderOfTheSteps) {
  for (const u32 flag : {0u, 1u}) {
    SCOPED_TRACE(flag);
    // The panel joint takes the flag itself as its frame. The marker joint takes the first frame
    // of one of two ranges instead: 2 when selected, 6 when not.
    const std::string on = flag != 0 ? "1" : "0", marker = flag != 0 ? "2" : "6";
    SoundTest t({kMusicPose, kSoundPose});
    t.f.set_f32(0x803EF0C0, 2.0f);  // selected
    t.f.set_f32(0x803EF0D0, 6.0f);  // not selected
    t.f.set_f32(0x803EF0E8, 9.0f);  // flash at rest
    // No planted range holds 4.25, so wherever it turns up in a call the joint was asked for its
    // present frame and set to that frame again.
    t.frame = 4.25;
    t.run(kMusicPose, {kScreen, flag});
    // A call carries a site number only if the function has several sites for that callee, so
    // 8036F934 and 80370780 stand here without one. All three joints are looked up before the
    // first is posed.
    EXPECT_EQ(t.calls_at_sites(kMusicPose),
              (std::vector<std::string>{find(0, 64, 24, 2), find(1, 64, 28, 5), find(2, 64, 20, 4),
                                        "8022F298#0(80900200)", "8022F298#1(80900400)",
                                        "8036F8BC#0(80900200, " + on + ")", "8022F3D8#0(80900200, FF, 420)",
                                        "80370928#0(80900200)", "8036F934(80900200, 4.25)", "80370780(80900200)",
                                        "8036F8BC#1(80900400, 4.25)", "8022F3D8#1(80900400, FF, 80)",
                                        "80370928#1(80900400)", "8036F8BC#2(80900500, " + marker + ")",
                                        "8022F3D8#2(80900500, FF, 80)", "80370928#2(80900500)"}));
    // The second pose runs on the same fixture, so the calls of the first have to go before its
    // own are listed.
    t.f.clear_calls();
    t.run(kSoundPose, {kScreen, flag});
    // Here joint 13 goes to the resting frame 9, while the matching joint 4 of the music panel
    // keeps its present frame. The pose ends by passing the flag on to the number box.
    EXPECT_EQ(t.calls_at_sites(kSoundPose),
              (std::vector<std::string>{find(0, 64, 24, 11), find(1, 64, 28, 14), find(2, 64, 20, 13),
                                        "8022F298(80900B00)", "8036F8BC#0(80900B00, " + on + ")",
                                        "8022F3D8#0(80900B00, FF, 420)", "80370928#0(80900B00)",
                                        "8036F8BC#1(80900B00, 4.25)", "80370780(80900B00)",
                                        "8036F8BC#2(80900D00, 9)", "8022F3D8#1(80900D00, FF, 80)",
                                        "80370928#1(80900D00)", "8036F8BC#3(80900E00, " + marker + ")",
                                        "8022F3D8#2(80900E00, FF, 80)", "80370928#2(80900E00)",
                                        fmt::format("8024AA70(80800000, {:X})", flag)}));
  }
}

// The box's rewrite drops the old number from its first site, the hidden
// box from its second; the song texts drop the title from the first.
TEST(MnSoundTestCallSites, TheTextDropsOfTheBoxAndTheSongTextsTellTheirSitesApart) {
  // The digits are built in the function's own frame of 88 bytes, at sp + 36, so the same address
  // appears in the formatting call and in the call that sets the text.
  const u32 buffer = testing::kStackTop - 88 + 36;
  // Mode 2 drops the old number and writes a new one; mode 1 drops it without making another. The
  // number 12 appears as C in the list.
  const struct {
    u32 mode;
    std::vector<std::string> calls;
  } boxes[] = {
      {2,
       {find(0, 88, 56, 19), find(1, 88, 52, 20), "803A5CC4#0(80870000)", "803A6754(0, 0)",
        fmt::format("8022EA08({:X}, C)", buffer), fmt::format("803A6B98(80860000, {:X})", buffer),
        "80371F9C(80901300, 10)", "8036F8BC(80901400, 0)", "8022F3D8(80901400, FF, 420)", "80370928(80901400)"}},
      {1,
       {find(0, 88, 56, 19), find(1, 88, 52, 20), "803A5CC4#1(80870000)", "80371D9C(80901300, 10)",
        "8036F8BC(80901400, 1)", "8022F3D8(80901400, FF, 420)", "80370928(80901400)"}},
  };
  for (const auto& k : boxes) {
    SCOPED_TRACE(k.mode);
    SoundTest t({kNumberBox});
    // A text must be present for either drop to be made; its address is what both cases expect
    // back.
    t.f.set_u32(kData + 28, 0x80870000);
    t.f.set_u16(kNumber, 12);
    t.run(kNumberBox, {kScreen, k.mode});
    EXPECT_EQ(t.calls_at_sites(kNumberBox), k.calls);
  }
  // A null text is skipped, and the drop that remains keeps its own site number: without a title,
  // the number's text still goes from site 1.
  const struct {
    u32 title, number;
    std::vector<std::string> drops;
  } songs[] = {
      {0x80870020, 0x80870024, {"803A5CC4#0(80870020)", "803A5CC4#1(80870024)"}},
      {0, 0x80870024, {"803A5CC4#1(80870024)"}},
      {0x80870020, 0, {"803A5CC4#0(80870020)"}},
  };
  for (const auto& k : songs) {
    SCOPED_TRACE(fmt::format("{:X} {:X}", k.title, k.number));
    SoundTest t({kSongTexts});
    t.f.set_u32(kData + 20, k.title);
    t.f.set_u32(kData + 24, k.number);
    t.run(kSongTexts, {kScreen});
    std::vector<std::string> drops;
    // rfind with position 0 matches at the start only, so this keeps the text drops and passes
    // over the calls that make the new texts.
    for (const std::string& s : t.calls_at_sites(kSongTexts))
      if (s.rfind("803A5CC4", 0) == 0) drops.push_back(s);
    EXPECT_EQ(drops, k.drops);
  }
}

// The marked calls only: the callees each input proc calls from more than
// one site.
std::vector<std::string> marked(const std::vector<std::string>& calls) {
  // A call without a mark comes from the only site of its callee, so it cannot be confused with
  // another and is left out of the comparison.
  std::vector<std::string> out;
  for (const std::string& s : calls)
    if (s.find_first_of("#@") != std::string::npos) out.push_back(s);
  return out;
}

TEST(MnSoundTestCallSites, TheColumnProcStopsPlaysPosesAndRewritesFromTheSitesOfItsCases) {
  // The column proc's frame is 168 bytes; the look-up slots in the cases below are offsets from
  // this stack pointer.
  const u32 sp = testing::kStackTop - 168;
  // A fade of 1 is far from its end, so those cases reach no stop through the fades. With 0.02 and
  // 0.01 both run out in this one call, the music from its site 0 and the sounds from their site
  // 1.
  const struct {
    const char* what;
    u32 events;
    u8 mode, song, playing, bank;
    f32 music_fade, sfx_fade;
    std::vector<std::string> calls;
  } cases[] = {
      {"B leaves", 0x20, 0, 3, 80, 0, 1, 1, {"80023694#0()", "80023F28#0(2A)"}},
      {"the last fade steps stop the song and the sounds", 0, 0, 5, 5, 0, 0.02f, 0.01f,
       {"800236DC#0()", "80023694#1()"}},
      {"A on the playing song stops it", 0x200, 0, 5, 5, 0, 1, 1, {"800236DC#1()"}},
      {"A on another song plays it and poses its marker", 0x200, 0, 5, 9, 0, 1, 1,
       {"80023F28#1(A0000005)", fmt::format("80011E24#2({:X}, {:X}, 4)", kRoot, sp + 84),
        "8036F8BC#2(80900400, 7.5)", "8022F3D8#2(80900400, FF, 80)", "80370928#2(80900400)"}},
      {"left on a song", 0x4, 0, 5, 80, 0, 1, 1, {"8024A958#0(80800000)"}},
      {"right on a song", 0x8, 0, 5, 80, 0, 1, 1, {"8024A958#1(80800000)"}},
      {"left on a bank", 0x4, 1, 0, 80, 3, 1, 1,
       {fmt::format("80011E24#0({:X}, {:X}, 15)", kRoot, sp + 72), "8036F8BC#0(80901500, 0)",
        "8022F3D8#0(80901500, FF, A0)", "80370928#0(80901500)"}},
      {"right on a bank", 0x8, 1, 0, 80, 3, 1, 1,
       {fmt::format("80011E24#1({:X}, {:X}, 15)", kRoot, sp + 60), "8036F8BC#1(80901500, 0)",
        "8022F3D8#1(80901500, FF, A0)", "80370928#1(80901500)"}},
  };
  // The button acts on the song under the cursor. When that is also the one playing, 5 and 5, it
  // is stopped; with 9 playing, song 5 is started instead and its marker posed.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    SoundTest t;
    t.events = k.events;
    t.f.set_u8(kMode, k.mode);
    t.f.set_u8(kSong, k.song);
    t.f.set_u8(kPlaying, k.playing);
    t.f.set_u8(kBank, k.bank);
    // The lock has to be open for the presses to be acted on.
    t.f.set_u8(kLock, 0);
    t.f.set_f32(kMusicFade, k.music_fade);
    t.f.set_f32(kSfxFade, k.sfx_fade);
    t.run(kColumnInput, {kInput});
    EXPECT_EQ(marked(t.calls_at_sites(kColumnInput)), k.calls);
  }
}

TEST(MnSoundTestCallSites, TheNumberEntryKeysOffAndRewritesTheNumberFromTheSitesOfItsCases) {
  // This proc has a frame of 176 bytes, 8 more than the column proc, so its slots are counted from
  // another stack pointer.
  const u32 sp = testing::kStackTop - 176;
  // One rewrite is four calls: drop the old text, make a new one, format the number into a buffer
  // and set the text from it. Left and right each have a full set, so one site number fits all
  // four.
  auto rewrite = [sp](u32 site, u32 slot, u32 number) {
    return std::vector<std::string>{fmt::format("803A5CC4#{}(80870000)", site), fmt::format("803A6754#{}(0, 0)", site),
                                    fmt::format("8022EA08#{}({:X}, {:X})", site, sp + slot, number),
                                    fmt::format("803A6B98#{}(80860000, {:X})", site, sp + slot)};
  };
  // Starting from 4, left writes 3 through the buffer at sp + 100 and right writes 5 through the
  // one at sp + 80. The three ways to key off share a callee and differ only in their site.
  const struct {
    const char* what;
    u32 events;
    f32 sfx_fade;
    std::vector<std::string> calls;
  } cases[] = {
      {"B keys off", 0x20, 1, {"80023694#0()"}},
      {"the last fade step keys off", 0, 0.02f, {"80023694#1()"}},
      {"A keys off before it plays", 0x200, 1, {"80023694#2()"}},
      {"left", 0x4, 1, rewrite(0, 100, 3)},
      {"right", 0x8, 1, rewrite(1, 80, 5)},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    SoundTest t;
    t.events = k.events;
    // Mode 2 is number entry, as in the idle case above.
    t.f.set_u8(kMode, 2);
    t.f.set_u16(kNumber, 4);
    t.f.set_u8(kLock, 0);
    t.f.set_f32(kSfxFade, k.sfx_fade);
    // Gives the rewrite an old text to drop, which is the first call that the left and right cases
    // expect.
    t.f.set_u32(kData + 28, 0x80870000);
    t.run(kNumberInput, {kInput});
    EXPECT_EQ(marked(t.calls_at_sites(kNumberInput)), k.calls);
  }
}

// The entry asks the saved balance once for each volume: the first answer
// makes the music volume, the second the sound effects' one.
TEST(MnSoundTestCallSites, TheEntryAsksTheBalanceFromOneSiteForEachVolume) {
  constexpr u32 kEntry = 0x8024BEE0, kCreate = 0x8024BCA0, lbArchive_LoadSections = 0x80016AF0,
                GObj_Create = 0x803901F0;
  SoundTest t;
  for (const u32 a : {lbArchive_LoadSections, kCreate, GObj_Create}) t.f.stub(a);
  // The balance getter is listed twice, once for each volume; each of the other callees has one
  // site.
  plant_call_counts(t.f, kEntry, {{gmMainLib_8015ED74, 2}, {gm_801601C4, 1}, {gm_80160244, 1},
                                  {lbArchive_LoadSections, 1}, {kCreate, 1}, {GObj_Create, 1}, {TUL_GObj_SetupProc, 1}});
  // The answer changes after the first call, so the value that reaches each volume function shows
  // which of the two asks it came from.
  u32 answer = 0x11;
  t.f.stub(gmMainLib_8015ED74, [&answer](rt::Cpu& c) {
    c.regs.gpr[3] = answer;
    answer = 0x22;
  });
  // The two volume functions add different amounts, so exchanged results would show: 0x11 + 0x40
  // gives 0x51 for the music and 0x22 + 0x80 gives 0xA2 for the sound effects.
  t.f.stub(gm_801601C4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x40 + c.regs.gpr[3]; });
  t.f.stub(gm_80160244, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80 + c.regs.gpr[3]; });
  t.run(kEntry, {1});
  const auto asks = t.f.calls_to(gmMainLib_8015ED74);
  ASSERT_EQ(asks.size(), 2u);
  // The return addresses tell the sites apart: the first ask returns to kEntry + 4 and the second
  // to kEntry + 8. Two asks from one site would have the same address.
  EXPECT_EQ(asks[0].lr, kEntry + 4);
  EXPECT_EQ(asks[1].lr, kEntry + 8);
  EXPECT_EQ(t.f.calls_to(gm_801601C4).at(0).r[0], 0x11u);
  EXPECT_EQ(t.f.calls_to(gm_80160244).at(0).r[0], 0x22u);
  EXPECT_EQ(rt::read32(t.f.cpu(), kMusicVolume), 0x51u);
  EXPECT_EQ(rt::read32(t.f.cpu(), kSfxVolume), 0xA2u);
}

}  // namespace
}  // namespace korv::game::mn_sound_test_call_sites
