// The sound test's screen on the port fixture: the entry, the screen object
// and its record, the opening, idle and closing procs, the panel poses and
// the song and number texts.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/mn_sound_test_fixture.h"
#include "rt/access.h"

namespace korv::game::mn_sound_test {
namespace {

// Runs the sound test's screen routines one at a time on a SoundTest fixture, then checks the
// memory they write and the calls they make. The routines share state through guest memory: the
// entry sets the menu bytes and the lock, creation builds the object at kScreen with its record at
// kData, and the opening, idle and closing procs hand over to one another through
// TUL_GObj_SetupProc. Words +16, +20, +24 and +28 of the record hold text pointers, which the
// routines free and then clear or replace. Each test builds its own fixture and plants its inputs
// before the run, so no case depends on an earlier one.
constexpr u32 kEntry = 0x8024BEE0, kCreate = 0x8024BCA0;
constexpr u32 OSReport = 0x803456A8, __assert = 0x80388220, TUL_MemAlloc = 0x8037F1E4, GObj_Create = 0x803901F0,
              lbArchive_LoadSections = 0x80016AF0, TUL_JObjLoadJoint = 0x80370E44, TUL_JObjAddAnimAll = 0x8036FB5C,
              TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C, GObj_InitUserData = 0x80390B68;

TEST(MnSoundTestScreen, TheEntryLocksInputLoadsTheArchiveAndStartsTheColumnProc) {
  SoundTest t;
  // Stubbing kCreate keeps the run to the entry's own work; what creation does inside is checked
  // through the Creation fixture.
  for (const u32 a : {lbArchive_LoadSections, kCreate}) t.f.stub(a);
  t.f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80880000; });
  // The balance getter is expected twice, one read for each of the two volume conversions that
  // follow it in the list.
  plant_call_counts(t.f, kEntry, {{gmMainLib_8015ED74, 2}, {gm_801601C4, 1}, {gm_80160244, 1},
                                  {lbArchive_LoadSections, 1}, {kCreate, 1}, {GObj_Create, 1}, {TUL_GObj_SetupProc, 1}});
  // This word supplies the archive pointer; the same 0x80890000 must come back as the first
  // argument of the section load.
  t.f.set_u32(0x804D6BB8, 0x80890000);
  t.f.set_u8(kMenu, 5);
  t.f.set_u16(kMenu + 2, 2);
  t.balance = 0x05;
  t.volume = 0x44;
  t.run(kEntry, {1});
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0x80840000u);
  EXPECT_EQ(rt::read16(t.f.cpu(), kCooldown), 5u);
  // The planted menu 5 moves to the byte at +1 while 27 takes its place, and the halfword at +2
  // drops from 2 to 0.
  EXPECT_EQ(rt::read8(t.f.cpu(), kMenu), 27u);
  EXPECT_EQ(rt::read8(t.f.cpu(), kMenu + 1), 5u);
  EXPECT_EQ(rt::read16(t.f.cpu(), kMenu + 2), 0u);
  EXPECT_EQ(rt::read8(t.f.cpu(), kLock), 1u);
  EXPECT_EQ(rt::read32(t.f.cpu(), kMusicVolume), 0x44u);
  EXPECT_EQ(rt::read32(t.f.cpu(), kSfxVolume), 0x44u);
  const testing::StubCall load = t.f.calls_to(lbArchive_LoadSections).at(0);
  // The argument list is longer than the eight integer registers. The first eight values travel in
  // r3 to r10, and the rest spill to the caller's stack at sp + 8 and sp + 12, where the zero word
  // ends the list.
  EXPECT_EQ(std::vector<u32>(load.r.begin(), load.r.end()),
            (std::vector<u32>{0x80890000, 0x804A08C8, 0x803EF528, 0x804A08CC, 0x803EF540, 0x804A08D0, 0x803EF55C,
                              0x804A08D4}));
  EXPECT_EQ(rt::read32(t.f.cpu(), load.sp + 8), 0x803EF57Cu);
  EXPECT_EQ(rt::read32(t.f.cpu(), load.sp + 12), 0u);
  EXPECT_FALSE(load.float_args());
  EXPECT_EQ(t.f.calls_to(kCreate).at(0).r[0], 1u);
  EXPECT_EQ(t.f.calls_to(GObj_Create).at(0).r[0], 0u);
  EXPECT_EQ(t.f.calls_to(TUL_GObj_SetupProc).at(0).r[1], 0x8024B2B0u);
}

// Fixture for running kCreate, with stubs that keep just enough behaviour for later steps to find
// their data: the object stub stores the root joint at +0x28 and the user data stub stores the
// record at +0x2C. Both fields start at zero, so a value there comes from the run.
struct Creation : SoundTest {
  u32 record = kData;
  Creation() {
    f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kScreen; });
    f.stub(TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kRoot; });
    f.stub(TUL_GObjObject_80390A70, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    for (const u32 a : {TUL_JObjAddAnimAll, GObj_SetupGXLink, OSReport, __assert}) f.stub(a);
    f.stub(GObj_InitUserData, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); });
    // The stub captures this and reads record when it is called, so a test may change the
    // allocation result after construction. The fixture must stay where it was built, as a copy
    // would leave the stub pointing at the old object.
    f.stub(TUL_MemAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = record; });
    plant_call_counts(f, kCreate, {{GObj_Create, 1}, {TUL_JObjLoadJoint, 1}, {TUL_GObjObject_80390A70, 1},
                                   {GObj_SetupGXLink, 1}, {TUL_JObjAddAnimAll, 1}, {TUL_JObjReqAnimAll, 2},
                                   {TUL_JObjAnimAll, 2}, {TUL_GObj_SetupProc, 1}, {TUL_MemAlloc, 1}, {OSReport, 1},
                                   {__assert, 1}, {GObj_InitUserData, 1}, {TUL_SisLib_803A5CC4, 1},
                                   {TUL_SisLib_803A5ACC, 1}, {TUL_SisLib_803A6368, 1}, {kMusicPose, 1},
                                   {kSoundPose, 1}, {lb_80011E24, 1}, {mn_8022F3D8, 1}});
    f.set_u32(kScreenGlobal, 0);
    f.set_u32(kScreen + 0x28, 0);
    f.set_u32(kScreen + 0x2C, 0);
    // The 0xEE fill makes a record byte that creation leaves alone differ from one it sets to
    // zero.
    for (u32 i = 0; i < 32; ++i) f.set_u8(kData + i, 0xEE);
    f.set_u32(kData + 16, 0);  // no title yet
    // Entry 0x80 of the word table gets 14, which has to reappear as the frame requested on the
    // bank label's joint.
    f.set_u32(kBankFrames + 4 * 0x80, 14);
  }
};

TEST(MnSoundTestScreen, TheScreenObjectStartsOnTheMusicPanelWithItsTitleAndBankLabel) {
  Creation t;
  const mem::WriteLog log = t.f.call(kCreate);
  std::vector<std::string> record_stores;
  // Keeping only the writes inside the 32-byte record, in log order, pins the order and width of
  // the stores as well as their final values.
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= kData && e.addr < kData + 32) record_stores.push_back(testing::store_texts({e})[0]);
  // 3F800000 is 1.0f, so both fades begin at full. The word at +16 appears twice: it is cleared
  // along with the other text pointers, then filled once the title text exists.
  EXPECT_EQ(record_stores,
            (std::vector<std::string>{"80810001: 00", "80810002: 50", "80810004: 0000", "80810003: 00", "80810000: 00",
                                      "80810008: 3F800000", "8081000C: 3F800000", "80810010: 00000000",
                                      "80810014: 00000000", "80810018: 00000000", "8081001C: 00000000",
                                      "80810010: 80850000"}));
  EXPECT_EQ(rt::read32(t.f.cpu(), kScreenGlobal), kScreen);
  const std::vector<std::string> calls = t.calls();
  const std::vector<std::string> tail(calls.end() - 8, calls.end());
  const u32 slot = t.f.calls_to(lb_80011E24).at(0).sp + 36;
  // Integers in these call texts are hexadecimal and frames are decimal. The 15 passed to 80011E24
  // is therefore joint 21, found at 0x80900000 + 0x100 * 21 = 0x80901500, while the 14 is the
  // planted frame.
  EXPECT_EQ(tail, (std::vector<std::string>{"803A5ACC(0)", "803A6368(80850000, BE)", "8024ABF8(80800000, 1)",
                                            "8024AD58(80800000, 0)", fmt::format("80011E24({:X}, {:X}, 15)", kRoot, slot),
                                            "8036F8BC(80901500, 14)", "8022F3D8(80901500, FF, A0)",
                                            "80370928(80901500)"}));
  EXPECT_EQ(t.f.calls_to(TUL_GObj_SetupProc).at(0).r[1], 0x8024BAF0u);
  EXPECT_EQ(t.f.calls_to(GObj_InitUserData).at(0).r[2], 0x8037F1B0u);
  // The tree's first frame and the bank label's pose, each from its own sites.
  EXPECT_EQ(testing::return_offsets(t.f, kCreate, TUL_JObjReqAnimAll), (std::vector<u32>{24, 28}));
  EXPECT_EQ(testing::return_offsets(t.f, kCreate, TUL_JObjAnimAll), (std::vector<u32>{32, 36}));
}

TEST(MnSoundTestScreen, AFailedAllocationIsReportedAndAsserted) {
  Creation t;
  // A zero record makes the allocation stub return null, which takes creation into its report and
  // assert path.
  t.record = 0;
  t.f.call(kCreate);
  ASSERT_EQ(t.f.calls_to(OSReport).size(), 1u);
  EXPECT_EQ(t.f.calls_to(OSReport)[0].r[0], 0x803EF4F4u);
  const testing::StubCall a = t.f.calls_to(__assert).at(0);
  EXPECT_EQ((std::vector<u32>{a.r[0], a.r[1], a.r[2]}), (std::vector<u32>{0x803EF50C, 1524, 0x803EF51C}));
}

TEST(MnSoundTestScreen, TheOpeningEndsOnTheExactEndFrameAndALeftMenuClosesWithoutTheSongTexts) {
  struct Case {
    u8 menu;
    f64 frame;
    bool idle;
    bool closing;
  };
  // The end frame is planted as 20. In menu 27, frame 20.0 installs the idle proc, while 19.5
  // installs nothing and leaves the lock at 1. With menu 5 the closing proc is installed instead
  // and the lock also stays at 1.
  const Case cases[] = {{27, 20.0, true, false}, {27, 19.5, false, false}, {5, 20.0, false, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{} {}", k.menu, k.frame));
    SoundTest t;
    t.f.set_f32(0x803EF0AC, 20.0f);
    t.f.set_u8(kMenu, k.menu);
    t.f.set_u8(kLock, 1);
    t.frame = k.frame;
    // Only +16 and +28 hold texts here. The null words at +20 and +24 must cause no free call, so
    // the closing case expects exactly two.
    t.f.set_u32(kData + 16, 0x80870010);
    t.f.set_u32(kData + 20, 0);
    t.f.set_u32(kData + 24, 0);
    t.f.set_u32(kData + 28, 0x80870040);
    t.run(kOpening, {kScreen});
    const auto setups = t.f.calls_to(TUL_GObj_SetupProc);
    EXPECT_EQ(setups.size(), k.idle || k.closing ? 1u : 0u);
    if (k.idle) {
      EXPECT_EQ(setups.at(0).r[1], kIdle);
      EXPECT_EQ(t.calls_to(kSongTexts).size(), 1u);
      EXPECT_EQ(rt::read8(t.f.cpu(), kLock), 0u);
    } else {
      EXPECT_EQ(rt::read8(t.f.cpu(), kLock), 1u);
    }
    if (k.closing) {
      EXPECT_EQ(setups.at(0).r[1], kClosing);
      EXPECT_EQ(t.calls_to(TUL_SisLib_803A5CC4), (std::vector<std::string>{"803A5CC4(80870010)", "803A5CC4(80870040)"}));
      EXPECT_EQ(rt::read32(t.f.cpu(), kData + 16), 0u);
      EXPECT_EQ(rt::read32(t.f.cpu(), kData + 28), 0u);
      EXPECT_TRUE(t.calls_to(mn_8022EE84).empty());
    }
  }
}

TEST(MnSoundTestScreen, TheIdleProcLoopsTheChosenMarkerAndTheClosingFreesAtItsEnd) {
  struct Case {
    u8 mode;
    u8 playing;
    std::vector<u32> looped;
  };
  // Joint 5 loops in mode 0 and joint 14 in modes 1 and 2, with joint 13 last each time. Joint 4
  // joins in only for the case whose playing byte is 3.
  const Case cases[] = {{0, 80, {5, 13}}, {1, 3, {14, 4, 13}}, {2, 80, {14, 13}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    SoundTest t;
    t.f.set_u8(kMode, k.mode);
    t.f.set_u8(kPlaying, k.playing);
    t.run(kIdle, {kScreen});
    std::vector<std::string> expected;
    for (const u32 j : k.looped) {
      // Each marker has its own frame range: joint 13, for example, is at 0x80900D00 and loops
      // over the range at 0x803EF0E4.
      const u32 range = j == 4 ? 0x803EF0D8 : j == 13 ? 0x803EF0E4 : 0x803EF0C0;
      expected.push_back(fmt::format("8022EC18({:X}, {:X}, 80)", 0x80900000 + 0x100 * j, range));
    }
    EXPECT_EQ(t.calls_to(mn_8022EC18), expected);
  }
  SoundTest t;
  // Any menu number other than the screen's own ends the idle state; the planted 3.0 is the frame
  // from which joints 11, 2 and 1 start to close.
  t.f.set_u8(kMenu, 5);
  t.f.set_f32(0x803EF0B4, 3.0f);
  t.run(kIdle, {kScreen});
  EXPECT_EQ(t.f.calls_to(TUL_GObj_SetupProc).at(0).r[1], kClosing);
  EXPECT_EQ(t.calls_to(TUL_JObjReqAnim), (std::vector<std::string>{"8036F934(80900B00, 3)", "8036F934(80900200, 3)",
                                                                    "8036F934(80900100, 3)"}));
  // The range at 0x803EF0B4 ends with the float at 0x803EF0B8, set to 10 here. Frame 9 only
  // advances the three joints; frame 10 advances them and also frees the object.
  for (const f64 frame : {9.0, 10.0}) {
    SoundTest c;
    c.f.set_f32(0x803EF0B8, 10.0f);
    c.frame = frame;
    c.run(kClosing, {kScreen});
    EXPECT_EQ(c.calls_to(mn_8022EFD8), (std::vector<std::string>{"8022EFD8(80900B00, 803EF0B4)",
                                                                  "8022EFD8(80900200, 803EF0B4)",
                                                                  "8022EFD8(80900100, 803EF0B4)"}));
    EXPECT_EQ(c.calls_to(TUL_GObjFree).size(), frame == 10.0 ? 1u : 0u);
  }
}

TEST(MnSoundTestScreen, PanelPosesKeepTheHighlightJointAtItsFrameAndSetTheMarkers) {
  // Both flags have bit 0x100 set and differ in the low byte alone, which decides the selection:
  // 0x100 counts as unselected and 0x101 as selected.
  for (const u32 flag : {0x100u, 0x101u}) {
    SCOPED_TRACE(flag);
    SoundTest t({kMusicPose, kSoundPose});
    t.f.set_f32(0x803EF0C0, 2.0f);  // selected pose
    t.f.set_f32(0x803EF0D0, 6.0f);  // unselected pose
    t.f.set_f32(0x803EF0E8, 9.0f);  // flash at rest
    // 4.25 matches none of the planted pose frames, so a request at 4.25 can only come from the
    // joint's current frame being read back.
    t.frame = 4.25;
    t.run(kMusicPose, {kScreen, flag});
    const bool on = (flag & 0xFF) != 0;
    // Posing the tree under joint 2 also moves joint 2 itself, so its earlier frame is requested
    // again afterwards by the single-joint call below.
    EXPECT_EQ(t.calls_to(TUL_JObjReqAnimAll),
              (std::vector<std::string>{fmt::format("8036F8BC(80900200, {})", on ? 1 : 0), "8036F8BC(80900400, 4.25)",
                                        fmt::format("8036F8BC(80900500, {})", on ? 2 : 6)}));
    EXPECT_EQ(t.calls_to(TUL_JObjReqAnim), std::vector<std::string>{"8036F934(80900200, 4.25)"});
    EXPECT_EQ(t.calls_to(mn_8022F3D8), (std::vector<std::string>{"8022F3D8(80900200, FF, 420)",
                                                                  "8022F3D8(80900400, FF, 80)",
                                                                  "8022F3D8(80900500, FF, 80)"}));
    // Recorded calls pile up across runs; without clearing them the sound panel's expectations
    // would also see the music panel's calls.
    t.f.clear_calls();
    t.run(kSoundPose, {kScreen, flag});
    // Here the old frame is restored with the whole-tree request on joint 11, followed by a
    // single-joint animation step, unlike the music panel's single-joint request.
    EXPECT_EQ(t.calls_to(TUL_JObjReqAnimAll),
              (std::vector<std::string>{fmt::format("8036F8BC(80900B00, {})", on ? 1 : 0), "8036F8BC(80900B00, 4.25)",
                                        "8036F8BC(80900D00, 9)", fmt::format("8036F8BC(80900E00, {})", on ? 2 : 6)}));
    EXPECT_EQ(t.calls_to(TUL_JObjAnim), std::vector<std::string>{"80370780(80900B00)"});
    EXPECT_EQ(t.calls_to(kNumberBox), std::vector<std::string>{fmt::format("8024AA70(80800000, {:X})", flag & 0xFF)});
  }
}

TEST(MnSoundTestScreen, TheNumberBoxShowsTheSoundNumberOnlyInNumberEntry) {
  struct Case {
    u32 mode;
    u32 old_text;
    std::vector<std::string> texts;
    const char* flags;
    f64 highlight;
  };
  // Mode 2 frees an old text if there is one, makes a new text and clears flag 0x10 on joint 0x13.
  // The other modes only free and set the flag. Mode 0x101 acts as mode 1 because only the low
  // byte counts, and it alone puts the highlight on frame 1.
  const Case cases[] = {
      {2, 0x80870000, {"803A5CC4(80870000)", "803A6754(0, 0)"}, "80371F9C(80901300, 10)", 0},
      {2, 0, {"803A6754(0, 0)"}, "80371F9C(80901300, 10)", 0},
      {0x101, 0x80870000, {"803A5CC4(80870000)"}, "80371D9C(80901300, 10)", 1},
      {0, 0, {}, "80371D9C(80901300, 10)", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", k.mode, k.old_text));
    SoundTest t({kNumberBox});
    t.f.set_u32(kData + 28, k.old_text);
    t.f.set_u16(kNumber, 12);
    t.run(kNumberBox, {kScreen, k.mode});
    std::vector<std::string> texts;
    for (const std::string& s : t.calls())
      if (s.rfind("803A5CC4", 0) == 0 || s.rfind("803A6754", 0) == 0) texts.push_back(s);
    EXPECT_EQ(texts, k.texts);
    // The sixth character tells the two flag calls apart: 80371F9C clears and 80371D9C sets.
    EXPECT_EQ(t.calls_to(k.flags[5] == 'F' ? TUL_JObjClearFlagsAll : TUL_JObjSetFlagsAll),
              std::vector<std::string>{k.flags});
    EXPECT_EQ(t.calls_to(TUL_JObjReqAnimAll), std::vector<std::string>{fmt::format("8036F8BC(80901400, {})", k.highlight)});
    const u32 after = rt::read32(t.f.cpu(), kData + 28);
    // Outside mode 2 the pointer must end at zero, so a freed text is never left in the record for
    // a later free.
    EXPECT_EQ(after, (k.mode & 0xFF) == 2 ? 0x80860000u : 0u);
    if ((k.mode & 0xFF) == 2) {
      // The digits are built in a stack buffer at sp + 36, and the number 12 shows as C in the
      // call text.
      const u32 buffer = t.f.calls_to(mn_8022EA08).at(0).sp + 36;
      EXPECT_EQ(t.calls_to(mn_8022EA08), std::vector<std::string>{fmt::format("8022EA08({:X}, C)", buffer)});
      EXPECT_EQ(rt::read8(t.f.cpu(), 0x80860000 + 0x4A), 1u);
      EXPECT_EQ(rt::read32(t.f.cpu(), 0x80860000 + 0x24), std::bit_cast<u32>(0.04f));
    }
  }
}

TEST(MnSoundTestScreen, SongTextsShowTheTitleOfTheSlotsEntryAndTheSlotNumberItself) {
  for (const u8 song : {u8(0), u8(79)}) {
    SCOPED_TRACE(song);
    SoundTest t({kSongTexts});
    t.f.set_u8(kSong, song);
    // One slot is empty and the other filled, so a single free call is expected, for the old
    // number text only.
    t.f.set_u32(kData + 20, 0);
    t.f.set_u32(kData + 24, 0x80870024);
    t.f.set_f32(0x803EF0F0, -3.5f);
    t.f.set_f32(0x803EF0F4, 8.25f);
    t.f.set_f32(0x803EF0FC, 1.5f);
    t.f.set_f32(0x803EF100, -2.0f);
    t.run(kSongTexts, {kScreen});
    const u32 buffer = t.f.calls_to(mn_8022EA08).at(0).sp + 16;
    // The title goes through the slot's table entry while the number is the slot itself: song 79
    // gives 804F for the title and 4F for the number.
    EXPECT_EQ(t.calls(), (std::vector<std::string>{"803A5CC4(80870024)", "803A5ACC(0)",
                                                    fmt::format("803A6368(80850000, {:X})", 0x8000 + song),
                                                    "803A6754(0, 0)", fmt::format("8022EA08({:X}, {:X})", buffer, song),
                                                    fmt::format("803A6B98(80860000, {:X})", buffer)}));
    const testing::StubCall make = t.f.calls_to(TUL_SisLib_803A5ACC).at(0);
    // The first two values are the planted position floats, showing that the position is read from
    // memory; 18, 350 and 10 are not planted by the test.
    EXPECT_EQ((std::vector<f64>{make.f[0], make.f[1], make.f[2], make.f[3], make.f[4]}),
              (std::vector<f64>{-3.5, 8.25, 18.0, 350.0, 10.0}));
    EXPECT_EQ(make.r[1], 0u);
    EXPECT_EQ(rt::read32(t.f.cpu(), kData + 20), 0x80850000u);
    EXPECT_EQ(rt::read32(t.f.cpu(), kData + 24), 0x80860000u);
    EXPECT_EQ(rt::read32(t.f.cpu(), 0x80850000 + 0x24), std::bit_cast<u32>(0.035f));
    EXPECT_EQ(rt::read8(t.f.cpu(), 0x80850000 + 0x4A), 2u);
    // The number text is created with (0, 0), so its position and the 18.0 are checked as fields
    // stored into the text afterwards.
    EXPECT_EQ(rt::read32(t.f.cpu(), 0x80860000 + 0x00), std::bit_cast<u32>(1.5f));
    EXPECT_EQ(rt::read32(t.f.cpu(), 0x80860000 + 0x04), std::bit_cast<u32>(-2.0f));
    EXPECT_EQ(rt::read32(t.f.cpu(), 0x80860000 + 0x08), std::bit_cast<u32>(18.0f));
  }
}

}  // namespace
}  // namespace korv::game::mn_sound_test
