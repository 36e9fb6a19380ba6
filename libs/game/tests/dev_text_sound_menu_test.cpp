// The sound test's menu: its set-up from the data file's record, the reset of
// its state and window, the volume, sound-mode and effect-level entries, the
// group range, the sound and song players' event logic and leaving the mode;
// each callee with its arguments and its site.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "dev_text_bench.h"

namespace korv::game::dev_text_bench {
namespace {
namespace dev_text_sound_menu {

// Runs the sound test's menu functions one at a time on guest memory, with their callees replaced
// by stubs that record each call. A row of codes() serves twice: the SoundBench constructor plants
// one bl instruction per listed call from it, and calls() reads the same row to turn a recorded
// return address back into a callee name and a site number. A test writes the guest globals, runs
// a function by its address and compares results, calls and memory. The fn member must name the
// function last run, since calls() measures sites from it.
constexpr u32 kSetUp = 0x802FF7DC, kEmpty = 0x802FF884, kReset = 0x802FF88C, kMode = 0x802FF934;
constexpr u32 kVolumes = 0x802FF958, kEffect = 0x802FF99C, kGroup = 0x802FF9DC, kSound = 0x802FFB58;
constexpr u32 kSong = 0x802FFBAC, kStopMusic = 0x802FFC30, kLeave = 0x802FFC6C, kDefault = 0x802FFCC8;

constexpr u32 kLoadSymbols = 0x80016C64, kReadMode = 0x80024BD0, kMusicStop = 0x800236DC, kVolumeA = 0x800245D4;
constexpr u32 kVolumeB = 0x800245F4, kVolumeC = 0x80024614, kSetMode = 0x80024C08, kSetEffect = 0x80024634;
constexpr u32 kSoundsStop = 0x80023694, kPlaySound = 0x80023B24, kPause = 0x80024E50, kPlaySong = 0x80023F28;
constexpr u32 kMenuSound = 0x80024030, kChangeMode = 0x801A42F8, kEndScene = 0x801A4B60;

constexpr u32 kRecordPtr = 0x804D6DA8, kEffectLevel = 0x804D6DAC, kGroupSel = 0x804D6DB0, kSoundSel = 0x804D6DB4;
constexpr u32 kSongSel = 0x804D6DB8, kModeChoice = 0x804D6DBC, kPaused = 0x804D6DC0;
// The song player compares kPlaying with kSongSel to choose between starting a song and pausing
// it. 0xFFFFFFFF in kPlaying means that no song is on, which is what the reset and a stop leave
// there.
constexpr u32 kVolA = 0x804D5850, kVolB = 0x804D5854, kVolC = 0x804D5858, kPlaying = 0x804D585C;

// Test data in guest memory. The record's words at 20 and 24 point to the sound ids and the group
// counts, and the menu's word at 4 points to its window.
constexpr u32 kRecord = 0x80A80000, kIds = 0x80A81000, kCounts = 0x80A82000;
constexpr u32 kMenu = 0x80A83000, kWindow = 0x80A84000;

// The constructor makes its stubs from this map and calls() looks targets up with at(), so a
// recorded callee without an entry makes the test throw.
const std::map<u32, const char*>& names() {
  static const std::map<u32, const char*> all{
      {kLoadSymbols, "load"},   {kReadMode, "read_mode"}, {kMusicStop, "music_stop"}, {kVolumeA, "vol_a"},
      {kVolumeB, "vol_b"},      {kVolumeC, "vol_c"},      {kSetMode, "set_mode"},     {kSetEffect, "effect"},
      {kSoundsStop, "sounds_stop"}, {kPlaySound, "play_sound"}, {kPause, "pause"},   {kPlaySong, "play_song"},
      {kMenuSound, "menu_sound"}, {kChangeMode, "change_mode"}, {kEndScene, "end_scene"}, {kGetMenu, "menu"},
      {kSetMenuCallback, "menu_callback"}, {kSound, "sound"}};
  return all;
}

// The callees each function calls, in its steps' order, with their sites.
struct Code {
  u32 fn;
  std::vector<Sites> sites;
};
// The order inside a row sets the address of each bl. The two kGetMenu entries of kReset are bl 5
// and bl 7, on either side of kSetMenuCallback, so the second comes out of calls() as "menu@1".
const std::vector<Code>& codes() {
  static const std::vector<Code> all{
      {kSetUp, {{kLoadSymbols, 1}}},
      {kReset, {{kReadMode, 1}, {kMusicStop, 1}, {kVolumeA, 1}, {kVolumeB, 1}, {kVolumeC, 1}, {kGetMenu, 1},
                {kSetMenuCallback, 1}, {kGetMenu, 1}}},
      {kMode, {{kSetMode, 1}}},
      {kVolumes, {{kVolumeB, 1}, {kVolumeC, 1}, {kVolumeA, 1}}},
      {kEffect, {{kSetEffect, 1}, {kSound, 1}}},
      {kSound, {{kSoundsStop, 2}, {kPlaySound, 1}}},
      {kSong, {{kMusicStop, 1}, {kPause, 1}, {kPlaySong, 1}}},
      {kStopMusic, {{kMusicStop, 1}, {kVolumeA, 1}, {kVolumeB, 1}, {kVolumeC, 1}}},
      {kLeave, {{kSoundsStop, 1}, {kMenuSound, 1}, {kMusicStop, 1}, {kVolumeA, 1}, {kVolumeB, 1}, {kVolumeC, 1},
                {kChangeMode, 1}, {kEndScene, 1}}},
  };
  return all;
}

struct SoundBench {
  testing::PortFixture f;
  u32 fn = 0;  // the function run, for the sites
  // kSound is both a function under test and a callee of kEffect. It is stubbed only on request,
  // because a stub would take the place of the code that the sound player's own test runs.
  SoundBench(bool stub_sound_player = false) {
    f.register_unit("vantor/if/soundtest");
    for (const auto& [addr, name] : names()) {
      if (addr == kSound && !stub_sound_player) continue;
      f.stub(addr, [addr](rt::Cpu& c) {
        // The results differ from one another, so a test can tell which one was used: 0x5E must
        // reach kModeChoice and 0x6F must come back from kMode.
        if (addr == kReadMode) c.regs.gpr[3] = 0x5E;
        if (addr == kSetMode) c.regs.gpr[3] = 0x6F;
        if (addr == kGetMenu) c.regs.gpr[3] = kMenu;
        // The pointer is filled during the call, so the set-up test can clear it first and show
        // that set-up reads it after loading.
        if (addr == kLoadSymbols) rt::write32(c, kRecordPtr, kRecord);
      });
    }
    // Each function's code: a bl per call in its steps' order.
    for (const Code& code : codes()) {
      // A bl holds the distance from its own address, so pc has to advance with each one. For
      // kMode at 0x802FF934 calling 0x80024C08 the distance is -0x2DAD2C, masked to 0x03D252D4,
      // and the word becomes 0x4BD252D5.
      u32 pc = code.fn;
      for (const Sites& s : code.sites)
        for (u32 n = 0; n < s.count; ++n, pc += 4) f.set_u32(pc, 0x48000001 | ((s.callee - pc) & 0x03FFFFFC));
    }
    rt::Cpu& c = cpu();
    rt::write32(c, kRecordPtr, kRecord);
    rt::write32(c, kRecord + 20, kIds);
    rt::write32(c, kRecord + 24, kCounts);
    rt::write32(c, kMenu + 4, kWindow);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // Sets fn before the call so that calls() works right after it. A test that uses f.call() itself
  // to get the write log must set fn by hand.
  u32 run(u32 addr, u32 r3 = 0) {
    fn = addr;
    cpu().regs.gpr[3] = r3;
    f.call(addr);
    return cpu().regs.gpr[3];
  }
  // "name(r3)@k" per call; k counts the calls to that callee from the start
  // of the function's code (0 for its first bl).
  std::vector<std::string> calls(bool with_args = true) {
    std::vector<std::string> out;
    for (const testing::StubCall& call : f.calls()) {
      // The return address is one word past the bl, hence the -1. In kSound, event 1 first returns
      // to fn + 8, which gives bl 1; bl 0 has the same callee, so k becomes 1.
      const u32 bl = (call.lr - fn) / 4 - 1;
      u32 k = 0;
      for (const Code& code : codes())
        if (code.fn == fn) {
          u32 i = 0;
          for (const Sites& s : code.sites)
            for (u32 n = 0; n < s.count; ++n, ++i)
              if (i < bl && s.callee == call.target) ++k;
        }
      std::string s = names().at(call.target);
      // r3 is printed even for a callee that takes no argument, where it is just a leftover. Tests
      // cut it out there or pass false.
      if (with_args) s += fmt::format("({:#x})", call.arg(3));
      out.push_back(k ? fmt::format("{}@{}", s, k) : s);
    }
    return out;
  }
};

using Calls = std::vector<std::string>;

TEST(DevTextSoundMenu, SetUpLoadsTheRecordAndFillsTheEntriesInOrder) {
  SoundBench b;
  rt::Cpu& c = b.cpu();
  // Words 0 and 4 are numbers that set-up turns into singles: 0x7FFFFFFF rounds up to
  // 2147483648.0. Words 5 and 6, the id and count lists, appear in none of the expected stores.
  const u32 words[] = {u32(-3), 0x80AA0004, 0x80AA0008, 0x80AA000C, 0x7FFFFFFF, 0x80AA0014, 0x80AA0018, 0x80AA001C};
  for (u32 i = 0; i < 8; ++i) rt::write32(c, kRecord + 4 * i, words[i]);
  rt::write32(c, kRecordPtr, 0);
  // CR bit 6 tells a PowerPC variadic callee whether floating-point registers carry arguments. It
  // starts set here, so set-up has to clear it before the call.
  c.regs.cr = 0xFFFFFFFF;
  mem::WriteLog log;
  b.fn = kSetUp;
  log = b.f.call(kSetUp);
  const auto loads = b.f.calls_to(kLoadSymbols);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].arg(3), 0x803FA104u);
  EXPECT_EQ(loads[0].arg(4), kRecordPtr);
  EXPECT_EQ(loads[0].arg(5), 0x803FA110u);
  EXPECT_EQ(loads[0].arg(6), 0u);
  EXPECT_FALSE(loads[0].float_args());
  EXPECT_EQ(loads[0].lr, site(kSetUp, 0));
  std::vector<std::string> stores;
  // Keeps the writes to the menu tables. The loader stub's write to kRecordPtr at 0x804D6DA8 falls
  // outside this range.
  for (const auto& e : log)
    if (e.addr >= 0x803F0000 && e.addr < 0x80400000) stores.push_back(testing::store_texts({e})[0]);
  EXPECT_EQ(stores, (std::vector<std::string>{
                        fmt::format("803F9FDC: {:08X}", std::bit_cast<u32>(-3.0f)), "803F9FD0: 80AA0004",
                        "803FA070: 80AA0008", "803FA090: 80AA000C",
                        fmt::format("803FA09C: {:08X}", std::bit_cast<u32>(2147483648.0f)), "803FA0B0: 80AA001C"}));
}

TEST(DevTextSoundMenu, ResetStoresTheStateStopsTheMusicAndEnlargesTheMenuWindow) {
  for (const u32 event : {0u, 1u, 4u, 5u, 6u}) {
    SCOPED_TRACE(event);
    SoundBench b;
    rt::Cpu& c = b.cpu();
    for (const u32 a : {kGroupSel, kSoundSel, kSongSel, kPaused, kVolA, kVolB, kVolC, kPlaying, kModeChoice})
      rt::write32(c, a, 0x33333333);
    b.fn = kReset;
    c.regs.gpr[3] = event;
    const mem::WriteLog log = b.f.call(kReset);
    EXPECT_EQ(c.regs.gpr[3], 1u);
    std::vector<std::string> stores;
    for (const auto& e : log)
      if (e.addr < 0x81000000) stores.push_back(testing::store_texts({e})[0]);
    // The order of the stores is checked too. 0x5E is the read_mode stub's result, and the last
    // two words are 16.0 and 32.0 as singles, at bytes 8 and 12 of the window.
    EXPECT_EQ(stores, (std::vector<std::string>{"804D5858: 0000007F", "804D6DB8: 00000000", "804D5854: 0000007F",
                                                "804D5850: 0000007F", "804D6DB4: 00000000", "804D6DB0: 00000000",
                                                "804D6DC0: 00000000", "804D585C: FFFFFFFF", "804D6DBC: 0000005E",
                                                "80A84008: 41800000", "80A8400C: 42000000"}));
    EXPECT_EQ(b.calls(false), (Calls{"read_mode", "music_stop", "vol_a", "vol_b", "vol_c", "menu", "menu_callback",
                                     "menu@1"}));
    for (const u32 v : {kVolumeA, kVolumeB, kVolumeC}) EXPECT_EQ(b.f.calls_to(v).at(0).arg(3), 127u);
    const auto set = b.f.calls_to(kSetMenuCallback);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].arg(3), kMenu);
    EXPECT_EQ(set[0].arg(4), kDefault);
  }
}

TEST(DevTextSoundMenu, TheSimpleEntriesHandTheirGlobalsOn) {
  SoundBench b;
  rt::Cpu& c = b.cpu();
  // The mode goes out as a whole word, while the volumes below lose their upper 24 bits:
  // 0xAAAAAA10 is passed as 0x10.
  rt::write32(c, kModeChoice, 0x12345601);
  EXPECT_EQ(b.run(kMode, 9), 0x6Fu);
  EXPECT_EQ(b.calls(), Calls{"set_mode(0x12345601)"});

  b.f.clear_calls();
  rt::write32(c, kVolA, 0xAAAAAA10);
  rt::write32(c, kVolB, 0xBBBBBB20);
  rt::write32(c, kVolC, 0xCCCCCC30);
  EXPECT_EQ(b.run(kVolumes, 9), 0u);
  EXPECT_EQ(b.calls(), (Calls{"vol_b(0x20)", "vol_c(0x30)", "vol_a(0x10)"}));

  b.f.clear_calls();
  // The three volume globals still hold the values written above, so the 127 in each volume call
  // cannot come from what the entries chose.
  EXPECT_EQ(b.run(kStopMusic, 9), 1u);
  EXPECT_EQ(b.calls(false), (Calls{"music_stop", "vol_a", "vol_b", "vol_c"}));
  for (const auto& call : b.f.calls())
    if (call.target != kMusicStop) {
      EXPECT_EQ(call.arg(3), 127u);
    }

  for (const u32 fn : {kEmpty, kDefault}) {
    b.f.clear_calls();
    EXPECT_EQ(b.run(fn, 77), 0u);
    EXPECT_TRUE(b.f.calls().empty());
  }
}

TEST(DevTextSoundMenu, TheEffectLevelGoesOutThenTheEventPlaysOrStops) {
  // With kSound stubbed, the event that kEffect hands on shows up as the argument of "sound".
  SoundBench b(true);
  rt::write32(b.cpu(), kEffectLevel, 0x77777742);
  EXPECT_EQ(b.run(kEffect, 1), 0u);
  EXPECT_EQ(b.calls(), (Calls{"effect(0x42)", "sound(0x1)"}));
}

TEST(DevTextSoundMenu, AGroupSelectsItsFirstSoundAndTheSoundRange) {
  struct Case {
    i32 group;
    u32 index;
    f32 min, max;
  };
  // Counts (3, 5, 2), with 7 before the array for a group below 0.
  const Case cases[] = {{0, 0, 0.0f, 3.0f}, {1, 3, 3.0f, 8.0f}, {2, 8, 8.0f, 10.0f}, {-1, 0, 0.0f, 7.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.group);
    SoundBench b;
    rt::Cpu& c = b.cpu();
    // The 7 lands one word before kCounts, where group -1 reads its size. Group 1 starts after the
    // 3 sounds of group 0 and has 5 of its own, so its range runs from 3 to 8.
    const u32 counts[] = {7, 3, 5, 2};
    for (u32 i = 0; i < 4; ++i) rt::write32(c, kCounts - 4 + 4 * i, counts[i]);
    rt::write32(c, kGroupSel, u32(k.group));
    rt::write32(c, kSoundSel, 0x99);
    EXPECT_EQ(b.run(kGroup, 3), 0u);
    EXPECT_EQ(rt::read32(c, kSoundSel), k.index);
    EXPECT_EQ(rt::read32(c, 0x803FA098), std::bit_cast<u32>(k.min));
    // Set-up fills this same word from record word 4, so choosing a group replaces the upper limit
    // that set-up gave.
    EXPECT_EQ(rt::read32(c, 0x803FA09C), std::bit_cast<u32>(k.max));
    EXPECT_TRUE(b.f.calls().empty());
  }
}

TEST(DevTextSoundMenu, TheSoundPlayerStopsOnBAndPlaysTheSelectedIdOnA) {
  struct Case {
    u32 event;
    Calls calls;
  };
  // Events 0 and 1 stop the sounds from different sites, which the @1 tells apart. Event 1 then
  // plays entry 2 of the id list, the word at kIds + 8.
  const Case cases[] = {{0, {"sounds_stop"}},
                        {1, {"sounds_stop@1", "play_sound(0xabc)"}},
                        {2, {}},
                        {4, {}},
                        {6, {}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.event);
    SoundBench b;
    rt::write32(b.cpu(), kSoundSel, 2);
    rt::write32(b.cpu(), kIds + 8, 0xABC);
    EXPECT_EQ(b.run(kSound, k.event), 0u);
    Calls calls = b.calls();
    // Cuts out the leftover r3 but keeps the site number: "sounds_stop(0x1)@1" becomes
    // "sounds_stop@1".
    for (std::string& s : calls)
      if (s.rfind("sounds_stop", 0) == 0) s.erase(s.find('('), s.find(')') - s.find('(') + 1);
    EXPECT_EQ(calls, k.calls);
  }
}

TEST(DevTextSoundMenu, TheSongPlayerStartsPausesResumesAndStops) {
  SoundBench b;
  rt::Cpu& c = b.cpu();
  b.run(kReset);
  rt::write32(c, kSongSel, 4);
  struct Step {
    const char* what;
    u32 event;
    u32 song;
    Calls calls;
    u32 playing, paused;
  };
  // The steps share one bench and each starts from the state the last one left, so their order
  // matters. Event 1 starts the song when kSongSel differs from kPlaying and flips the pause when
  // they are equal. Song 7 starts anew after the stop because kPlaying is then 0xFFFFFFFF.
  const Step steps[] = {
      {"A starts the song", 1, 4, {"play_song(0x4)"}, 4, 0},
      {"A again pauses it", 1, 4, {"pause(0x1)"}, 4, 1},
      {"A again resumes it", 1, 4, {"pause(0x0)"}, 4, 0},
      {"A pauses once more", 1, 4, {"pause(0x1)"}, 4, 1},
      {"another song starts, the pause flag stays", 1, 7, {"play_song(0x7)"}, 7, 1},
      {"B stops", 0, 7, {"music_stop"}, 0xFFFFFFFF, 1},
      {"A after B starts the same song again", 1, 7, {"play_song(0x7)"}, 7, 1},
      {"other events do nothing", 2, 9, {}, 7, 1},
      {"open does nothing", 4, 9, {}, 7, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    b.f.clear_calls();
    rt::write32(c, kSongSel, s.song);
    EXPECT_EQ(b.run(kSong, s.event), 0u);
    Calls calls = b.calls();
    for (std::string& t : calls)
      if (t.rfind("music_stop", 0) == 0) t = "music_stop";
    EXPECT_EQ(calls, s.calls);
    EXPECT_EQ(rt::read32(c, kPlaying), s.playing);
    EXPECT_EQ(rt::read32(c, kPaused), s.paused);
  }
  // The pause flag flips on its bit 0 only.
  rt::write32(c, kSongSel, 7);
  // kPlaying still holds 7, so selecting 7 again leads to the pause branch. The new flag is bit 0
  // inverted with the upper bits dropped: 0x10 gives 1 and 0x11 gives 0.
  rt::write32(c, kPaused, 0x10);
  b.f.clear_calls();
  b.run(kSong, 1);
  EXPECT_EQ(rt::read32(c, kPaused), 1u);
  rt::write32(c, kPaused, 0x11);
  b.run(kSong, 1);
  EXPECT_EQ(rt::read32(c, kPaused), 0u);
}

TEST(DevTextSoundMenu, LeavingOnlyOnAStopsEverythingAndChangesToModeZero) {
  for (const u32 event : {0u, 1u, 2u, 4u, 5u, 6u}) {
    SCOPED_TRACE(event);
    SoundBench b;
    // The result is 1 for ignored events as well, so it does not tell whether the mode was left.
    EXPECT_EQ(b.run(kLeave, event), 1u);
    if (event != 1) {
      EXPECT_TRUE(b.f.calls().empty());
      continue;
    }
    EXPECT_EQ(b.calls(false), (Calls{"sounds_stop", "menu_sound", "music_stop", "vol_a", "vol_b", "vol_c",
                                     "change_mode", "end_scene"}));
    // Indices follow the list above: 1 is menu_sound, 3 to 5 are the volumes and 6 is change_mode.
    const auto& calls = b.f.calls();
    EXPECT_EQ(calls[1].arg(3), 0u);
    for (u32 i = 3; i < 6; ++i) EXPECT_EQ(calls[i].arg(3), 127u);
    EXPECT_EQ(calls[6].arg(3), 0u);
  }
}

}  // namespace dev_text_sound_menu
}  // namespace
}  // namespace korv::game::dev_text_bench
