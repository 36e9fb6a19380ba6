// The sound test's input procs on the port fixture: choosing songs and
// banks with wrap-around, playing and stopping songs, fading out, leaving,
// number entry, the input lock and cooldown, and the volume update with the
// triggers.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/mn_sound_test_fixture.h"
#include "rt/access.h"

namespace korv::game::mn_sound_test {
namespace {

// Event bits as mn_80229624 returns them. Tests combine several to show which one wins in a frame.
constexpr u32 kUp = 0x1, kLeft = 0x4, kRight = 0x8, kB = 0x20, kStart = 0x100, kA = 0x200;

// Fades are compared by their bits, so a result that is off by one rounding step fails.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

TEST(MnSoundTestInput, LeftAndRightWrapTheSongAndBankChoices) {
  struct Case {
    u8 mode;
    u8 song, bank;
    u32 events;
    u8 song_after, bank_after;
    std::vector<std::string> extra;  // besides the frame's events and volume update
  };
  // Each direction is tried at the end of its range: left from 0 goes to song 79 or bank 29, right
  // from there returns to 0. The other choice must stay untouched.
  const Case cases[] = {
      {0, 0, 4, kLeft, 79, 4, {"8024A958(80800000)"}},
      {0, 79, 4, kRight, 0, 4, {"8024A958(80800000)"}},
      {0, 30, 4, kRight, 31, 4, {"8024A958(80800000)"}},
      {1, 5, 0, kLeft, 5, 29, {}},
      {1, 5, 29, kRight, 5, 0, {}},
      {1, 5, 12, kLeft, 5, 11, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("mode {} song {} bank {} events {:#x}", k.mode, k.song, k.bank, k.events));
    SoundTest t;
    t.f.set_u8(kMode, k.mode);
    t.f.set_u8(kSong, k.song);
    t.f.set_u8(kBank, k.bank);
    t.f.set_u16(kNumber, 0x8123);
    // The frame is planted under the bank reached, not the one left. For slot 12 going left that
    // is byte 0x8B, so a lookup made before the step would miss the -3.
    t.f.set_u32(kBankFrames + 4 * (0x80 | k.bank_after), 0xFFFFFFFD);  // a signed frame
    t.events = k.events;
    t.run(kColumnInput, {kInput});
    EXPECT_EQ(rt::read8(t.f.cpu(), kSong), k.song_after);
    EXPECT_EQ(rt::read8(t.f.cpu(), kBank), k.bank_after);
    // Each frame starts by reading the events and, unless something ends it early, finishes with
    // the volume update.
    std::vector<std::string> expected = {"80229624(4)"};
    if (k.mode == 1) {
      EXPECT_EQ(rt::read16(t.f.cpu(), kNumber), 0u);  // a bank change starts at its first sound
      // The lookup writes its joint to a stack slot, and the two directions use different ones.
      // The address is therefore worked out from the stack pointer recorded at the call.
      const u32 slot = t.f.calls_to(lb_80011E24).at(0).sp + (k.events == kLeft ? 72 : 60);
      expected.insert(expected.end(), {fmt::format("80011E24({:X}, {:X}, 15)", kRoot, slot),
                                       "8036F8BC(80901500, -3)", "8022F3D8(80901500, FF, A0)", "80370928(80901500)"});
    } else {
      EXPECT_EQ(rt::read16(t.f.cpu(), kNumber), 0x8123u);
    }
    expected.insert(expected.end(), k.extra.begin(), k.extra.end());
    expected.push_back("8024A790(80800000)");
    EXPECT_EQ(t.calls(), expected);
  }
}

TEST(MnSoundTestInput, AStopsThePlayingSongAtOnceAndPlaysAnotherFromFullVolume) {
  {
    // The selected song is the one playing, so A stops it. The fade has already gone from 0.5 to
    // 0.48 and stays there.
    SoundTest t;
    t.f.set_u8(kSong, 9);
    t.f.set_u8(kPlaying, 9);
    t.f.set_f32(kMusicFade, 0.5f);
    t.events = kA;
    t.run(kColumnInput, {kInput});
    EXPECT_EQ(rt::read8(t.f.cpu(), kPlaying), 80u);
    // The fade step of the frame runs first; no restart of the fade.
    EXPECT_EQ(rt::read32(t.f.cpu(), kMusicFade), bits(0.48f));
    EXPECT_EQ(t.calls_to(lbAudioAx_800236DC).size(), 1u);
    EXPECT_EQ(t.calls_to(lbAudioAx_80023F28).size(), 0u);
  }
  // Song 3 is playing while song 9 is selected, so A starts 9 without a separate stop call.
  SoundTest t;
  t.f.set_u8(kSong, 9);
  t.f.set_u8(kPlaying, 3);
  t.f.set_f32(kMusicFade, 0.5f);
  t.balance = 0xFB;  // the balance is a signed byte
  t.events = kA;
  t.run(kColumnInput, {kInput});
  EXPECT_EQ(rt::read8(t.f.cpu(), kPlaying), 9u);
  EXPECT_EQ(rt::read32(t.f.cpu(), kMusicFade), bits(1.0f));
  EXPECT_EQ(rt::read32(t.f.cpu(), kMusicVolume), 90u);
  const u32 slot = t.f.calls_to(lb_80011E24).at(0).sp + 84;
  // The order is part of the check: the volume is set before the song starts, and the label joint
  // is posed after it. The song id is stored only after 80023090 has answered with a nonzero
  // value.
  EXPECT_EQ(t.calls(), (std::vector<std::string>{
                           "80229624(4)", "8015ED74()", "801601C4(FFFFFFFB)", "80024614(5A)", "80023F28(A0000009)",
                           fmt::format("80011E24({:X}, {:X}, 4)", kRoot, slot), "8022F298(80900400)",
                           "8036F8BC(80900400, 7.5)", "8022F3D8(80900400, FF, 80)", "80370928(80900400)",
                           "80023090(A0000009)", "8015ED68(A0000009)", "8024A790(80800000)"}));
}

TEST(MnSoundTestInput, StartFadesOnlyFromFullVolumeAndTheFadeEndsOnItsFiftiethStep) {
  SoundTest t;
  t.f.set_u8(kSong, 2);
  t.f.set_u8(kPlaying, 2);
  // START must not set a running fade back to full: 0.7 takes its ordinary step to 0.68.
  t.f.set_f32(kMusicFade, 0.7f);
  t.events = kStart;
  t.run(kColumnInput, {kInput});
  EXPECT_EQ(rt::read32(t.f.cpu(), kMusicFade), bits(0.68f));  // already fading: goes on
  t.f.set_f32(kMusicFade, 1.0f);
  t.run(kColumnInput, {kInput});
  EXPECT_EQ(rt::read32(t.f.cpu(), kMusicFade), bits(0.98f));
  t.events = 0;
  // The START frame has already taken one step, so these 49 frames bring the total to fifty.
  // Rounding leaves a tiny positive rest instead of zero, so the song is still playing and one
  // more frame is needed to end it.
  for (u32 step = 1; step < 50; ++step) t.run(kColumnInput, {kInput});
  EXPECT_EQ(rt::read32(t.f.cpu(), kMusicFade), 0x34D00000u);  // 3.8743019e-7
  EXPECT_EQ(rt::read8(t.f.cpu(), kPlaying), 2u);
  EXPECT_TRUE(t.calls_to(lbAudioAx_800236DC).empty());
  t.run(kColumnInput, {kInput});
  EXPECT_EQ(rt::read32(t.f.cpu(), kMusicFade), bits(1.0f));
  EXPECT_EQ(rt::read8(t.f.cpu(), kPlaying), 80u);
  // The calls of every run so far are counted, so this also shows that no earlier frame stopped
  // the music.
  EXPECT_EQ(t.calls_to(lbAudioAx_800236DC).size(), 1u);
}

TEST(MnSoundTestInput, BLeavesToTheDataMenuAndUpOrDownSwitchesThePanelEvenDuringTheOpening) {
  // B, up and down are handled before the lock is looked at, so both lock values must give the
  // same calls. A is pressed as well and must lose. Neither path reaches the volume update.
  for (const u8 lock : {u8(0), u8(1)}) {
    SoundTest t;
    t.f.set_u8(kLock, lock);
    t.f.set_u8(kMenu + 0x11, 1);
    t.events = kB | kA;
    t.run(kColumnInput, {kInput});
    EXPECT_EQ(t.calls(), (std::vector<std::string>{"80229624(4)", "80229894(5, 2, 3)", "80023694()", "801603B0()",
                                                    "8015ECB0()", "80023F28(2A)"}));
    EXPECT_EQ(rt::read8(t.f.cpu(), kMenu + 0x11), 0u);
    SoundTest u;
    u.f.set_u8(kLock, lock);
    u.f.set_u8(kMode, 0);
    u.events = kUp | kA;
    u.run(kColumnInput, {kInput});
    EXPECT_EQ(rt::read8(u.f.cpu(), kMode), 1u);
    EXPECT_EQ(u.calls(), (std::vector<std::string>{"80229624(4)", "8024ABF8(80800000, 0)", "8024AD58(80800000, 1)"}));
  }
}

TEST(MnSoundTestInput, TheOpeningLockIgnoresTheOtherButtonsAndTheCooldownReadsNoInput) {
  SoundTest t;
  t.f.set_u8(kLock, 1);
  t.f.set_u8(kSong, 4);
  t.events = kLeft | kA;
  t.run(kColumnInput, {kInput});
  EXPECT_EQ(t.calls(), std::vector<std::string>{"80229624(4)"});
  EXPECT_EQ(rt::read8(t.f.cpu(), kSong), 4u);
  // The events are stored in the menu state even when the lock keeps them from acting.
  EXPECT_EQ(rt::read32(t.f.cpu(), kMenu + 12), u32(kLeft | kA));
  SoundTest u;
  u.f.set_u16(kCooldown, 5);
  u.f.set_u16(kCooldown + 2, 0x1234);
  u.f.set_u32(kCooldown + 4, 0x56789ABC);
  // Both procs share one counter: the first run takes 5 to 4 and the second 4 to 3. Not even the
  // event read happens while it runs.
  for (const u32 fn : {kColumnInput, kNumberInput}) u.run(fn, {kInput});
  EXPECT_TRUE(u.calls().empty());
  EXPECT_EQ(rt::read16(u.f.cpu(), kCooldown), 3u);
  EXPECT_EQ(rt::read16(u.f.cpu(), kCooldown + 2), 0u);
  EXPECT_EQ(rt::read32(u.f.cpu(), kCooldown + 4), 0u);
}

TEST(MnSoundTestInput, AOnTheSoundPanelEntersNumberEntryAndBLeavesItKeepingTheNumber) {
  SoundTest t;
  t.f.set_u8(kMode, 1);
  // All bits start set so that clearing shows too. Putting 2 into the two bits 0x30 turns 0xFF
  // into 0xCF and then 0xEF.
  t.f.set_u8(0x80840000 + 0x0D, 0xFF);
  t.f.set_u32(0x804D783C, 2);
  t.events = kA;
  t.run(kColumnInput, {kInput});
  EXPECT_EQ(rt::read8(t.f.cpu(), kMode), 2u);
  // The running proc is removed before the next one is set up on the object passed in r3. The
  // frame ends there, without a volume update.
  EXPECT_EQ(t.calls(), (std::vector<std::string>{"80229624(4)", "8024AA70(80800000, 2)", "8038FE24(80830000)",
                                                  "8038FD54(80820000, 8024AED0, 0)"}));
  EXPECT_EQ(rt::read8(t.f.cpu(), 0x80840000 + 0x0D), 0xEFu);
  SoundTest u;
  u.f.set_u8(kMode, 2);
  u.f.set_u16(kNumber, 3);
  u.events = kB | kA;
  u.run(kNumberInput, {kInput});
  EXPECT_EQ(rt::read8(u.f.cpu(), kMode), 1u);
  EXPECT_EQ(rt::read16(u.f.cpu(), kNumber), 3u);
  EXPECT_EQ(u.calls(), (std::vector<std::string>{"80229624(4)", "80023694()", "8024AA70(80800000, 1)",
                                                  "8038FE24(80830000)", "8038FD54(80820000, 8024B2B0, 0)"}));
}

TEST(MnSoundTestInput, NumberEntryPlaysOneSoundAtATimeAndWrapsTheNumberInTheBank) {
  SoundTest t;
  t.f.set_u8(kMode, 2);
  t.f.set_u8(kBank, 7);
  t.f.set_u16(kNumber, 4);
  t.f.set_f32(kSfxFade, 0.5f);
  t.events = kA;
  t.run(kNumberInput, {kInput});
  const u32 slot = t.f.calls_to(lb_80011E24).at(0).sp + 124;
  // The sound count is fetched first, then the volume is set, then the handle 0x5004 is made from
  // bank 0x87 and number 4. Sounds already running are keyed off just before the new one starts.
  EXPECT_EQ(t.calls(), (std::vector<std::string>{
                           "80229624(4)", "80023968(87)", "8015ED74()", "80160244(FFFFFFFB)", "800245F4(5A)",
                           "80023A44(87, 4)", "80023694()", "80023B24(5004)",
                           fmt::format("80011E24({:X}, {:X}, D)", kRoot, slot), "8036F8BC(80900D00, 0)",
                           "8022F3D8(80900D00, FF, 80)", "80370928(80900D00)", "8024A790(80800000)"}));
  EXPECT_EQ(rt::read32(t.f.cpu(), kSfxFade), bits(1.0f));
  struct Case {
    u32 events;
    u16 number, count, after;
  };
  // Left from 0 goes to count - 1, and right goes to 0 once the next number is not below the
  // count, which also catches 0xFFFF. With a count of 0 both directions must give 0 and not -1.
  const Case cases[] = {{kLeft, 0, 6, 5}, {kLeft, 3, 6, 2}, {kRight, 5, 6, 0}, {kRight, 2, 6, 3},
                        {kRight, 0xFFFF, 6, 0}, {kLeft, 0, 0, 0}, {kRight, 0, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {} of {}", k.events, k.number, k.count));
    SoundTest u;
    u.f.set_u8(kMode, 2);
    u.f.set_u16(kNumber, k.number);
    u.f.set_u32(kData + 28, 0x80870000);
    u.count = k.count;
    u.events = k.events;
    u.run(kNumberInput, {kInput});
    EXPECT_EQ(rt::read16(u.f.cpu(), kNumber), k.after);
    // The digits are written to a stack buffer whose offset depends on the direction, like the
    // joint slots of the column proc.
    const u32 buffer = u.f.calls_to(mn_8022EA08).at(0).sp + (k.events == kLeft ? 100 : 80);
    EXPECT_EQ(u.calls_to(mn_8022EA08), std::vector<std::string>{fmt::format("8022EA08({:X}, {:X})", buffer, k.after)});
    EXPECT_EQ(u.calls_to(TUL_SisLib_803A5CC4), std::vector<std::string>{"803A5CC4(80870000)"});
    EXPECT_EQ(rt::read32(u.f.cpu(), kData + 28), 0x80860000u);
  }
  // An empty bank has nothing to play.
  SoundTest e;
  e.f.set_u8(kMode, 2);
  e.count = 0;
  e.events = kA;
  e.run(kNumberInput, {kInput});
  EXPECT_TRUE(e.calls_to(lbAudioAx_80023A44).empty());
  EXPECT_TRUE(e.calls_to(lbAudioAx_80023B24).empty());
}

// Keeps kVolume ported, so these tests see the volume calls that the other tests in this file only
// see as one stubbed call.
struct Volume : SoundTest {
  Volume() : SoundTest({kVolume}) {}
  // The four pad records lie 68 bytes apart, with L at 0x30 and R at 0x34 as floats.
  void triggers(const std::vector<f32>& l, const std::vector<f32>& r) {
    for (u32 p = 0; p < 4; ++p) {
      f.set_f32(kPads + 68 * p + 0x30, l[p]);
      f.set_f32(kPads + 68 * p + 0x34, r[p]);
    }
  }
};

TEST(MnSoundTestInput, TheVolumesFollowTheSavedBalanceScaledByTheTriggersAndTheFades) {
  struct Case {
    std::vector<f32> l, r;
    f32 music_fade, sfx_fade;
    u32 last_music, last_sfx;
    std::vector<std::string> calls;
  };
  // The stubs give 90 for both volumes and the result is cut to a whole number. A fade of 0.98
  // gives 88.2, passed as 0x58. Two R triggers at half multiply to 22.5, passed as 0x16. R at 0.05
  // changes nothing, although scaling by 0.95 would have given 85.
  const Case cases[] = {
      // No trigger, no fade: given only when it changed.
      {{0, 0, 0, 0}, {0, 0, 0, 0}, 1, 1, 90, 90, {"8015ED74()", "801601C4(FFFFFFFB)", "8015ED74()", "80160244(FFFFFFFB)"}},
      {{0, 0, 0, 0}, {0, 0, 0, 0}, 1, 1, 7, 90,
       {"8015ED74()", "801601C4(FFFFFFFB)", "80024614(5A)", "8015ED74()", "80160244(FFFFFFFB)"}},
      // Any controller's L at 1.0 silences the music; a light press leaves it.
      {{0, 0, 1, 0}, {0.05f, 0, 0, 0}, 1, 1, 90, 90,
       {"8015ED74()", "801601C4(FFFFFFFB)", "80024614(0)", "8015ED74()", "80160244(FFFFFFFB)"}},
      {{0.5f, 0, 0, 0}, {0, 0, 0, 0}, 1, 1, 90, 90,
       {"8015ED74()", "801601C4(FFFFFFFB)", "80024614(2D)", "8015ED74()", "80160244(FFFFFFFB)"}},
      // A fade scales the volume on every frame, even unchanged.
      {{0, 0, 0, 0}, {0, 0, 0, 0}, 0.5f, 0.98f, 45, 88,
       {"8015ED74()", "801601C4(FFFFFFFB)", "80024614(2D)", "8015ED74()", "80160244(FFFFFFFB)", "800245F4(58)"}},
      {{0, 0, 0, 0}, {0.5f, 0.5f, 0, 0}, 1, 1, 90, 90,
       {"8015ED74()", "801601C4(FFFFFFFB)", "8015ED74()", "80160244(FFFFFFFB)", "800245F4(16)"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{} {}", k.calls.size(), k.last_music));
    Volume t;
    t.triggers(k.l, k.r);
    t.f.set_f32(kMusicFade, k.music_fade);
    t.f.set_f32(kSfxFade, k.sfx_fade);
    // These hold the volumes last given. Setting one to the value expected now shows whether the
    // call is skipped.
    t.f.set_u32(kMusicVolume, k.last_music);
    t.f.set_u32(kSfxVolume, k.last_sfx);
    t.run(kVolume, {kScreen});
    EXPECT_EQ(t.calls(), k.calls);
  }
}

}  // namespace
}  // namespace korv::game::mn_sound_test
