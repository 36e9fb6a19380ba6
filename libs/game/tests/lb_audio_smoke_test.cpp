// A first look at the game's sound service with the engine's audio stood in
// for: requests reach the engine in its scale, the reset's forced mix sends
// every level, the pan sweep runs between its endpoints, and a load pass
// starts the load of the one requested bank.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::lb_audio_smoke_test {
namespace {

// Drives the sound service's entry points on a fresh fixture per test and checks what arrives at
// the stubbed engine calls. Requests and mix levels are judged by the argument registers the stubs
// recorded, and the pan sweep by its return value alone. The bank test depends on its order:
// start-up, request, load pass, completion, then the final step, each reading state that the
// earlier ones left in guest memory.
constexpr u32 kStartParam = 0x8038CFF4;
constexpr u32 kRequest = 0x800237A8;
constexpr u32 kRequestOnTrack = 0x80023870;
constexpr u32 kKeyOffTrack = 0x8038BE64;

// The start call's arguments in register order, r3 to r7.
struct Started {
  u32 sound, volume, pan, track, group;
};

Started started(const testing::StubCall& c) { return {c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.arg(7)}; }

TEST(LbAudioSmoke, RequestsReachTheEngineDoubledAndClamped) {
  testing::PortFixture f;
  f.register_unit("vantor/lb/lbaudio_ax");
  f.stub(kStartParam, [](rt::Cpu& c) { c.regs.gpr[3] = 17; });
  f.stub(kKeyOffTrack);
  rt::Regs& r = f.cpu().regs;
  struct Case {
    u32 sound, volume, pan, track;
    Started expected;
  };
  // Volume and pan are doubled, then held to a byte: 127 gives 254, while 128 gives 256 and is cut
  // to 255. 0x40000000 doubles to 0x80000000, which is negative as a signed word and becomes 0.
  // Sound 540001 is sent as 540000 with volume 0 and pan 128, whatever was asked for.
  const Case cases[] = {
      {540000, 100, 64, 0, {540000, 200, 128, 0, 7}}, {540001, 100, 10, 0, {540000, 0, 128, 0, 7}},
      {12, 127, 127, 0, {12, 254, 254, 0, 7}},        {12, 128, 0, 0, {12, 255, 0, 0, 7}},
      {12, 0x40000000, 64, 0, {12, 0, 128, 0, 7}},    {600000, 1, 2, 9, {600000, 2, 4, 9, 7}},
  };
  for (const Case& c : cases) {
    // The recorded calls pile up over the loop, so each case is measured against the count before
    // it.
    const std::size_t before = f.calls_to(kStartParam).size();
    r.gpr[3] = c.sound;
    r.gpr[4] = c.volume;
    r.gpr[5] = c.pan;
    r.gpr[6] = c.track;
    f.call(c.track == 0 ? kRequest : kRequestOnTrack);
    ASSERT_EQ(f.calls_to(kStartParam).size(), before + 1) << c.sound;
    const Started s = started(f.calls_to(kStartParam).back());
    EXPECT_EQ(s.sound, c.expected.sound);
    EXPECT_EQ(s.volume, c.expected.volume) << c.sound;
    EXPECT_EQ(s.pan, c.expected.pan) << c.sound;
    EXPECT_EQ(s.track, c.expected.track);
    EXPECT_EQ(s.group, c.expected.group);
    // The engine's answer, 17 from the stub, is passed back to the requester.
    EXPECT_EQ(r.gpr[3], 17u);
  }
  // On a track, sound 540001 keys off the given track, here 9, and answers -1.
  r.gpr[3] = 540001;
  r.gpr[6] = 9;
  f.call(kRequestOnTrack);
  ASSERT_EQ(f.calls_to(kKeyOffTrack).size(), 1u);
  EXPECT_EQ(f.calls_to(kKeyOffTrack)[0].arg(3), 9u);
  EXPECT_EQ(r.gpr[3], 0xFFFFFFFFu);
}

TEST(LbAudioSmoke, TheForcedMixAfterTheVolumeResetSendsEveryLevel) {
  constexpr u32 kUpdateAllVolume = 0x8038AAB0;
  constexpr u32 kStreamVolume = 0x8038B81C;
  constexpr u32 kMixGroup = 0x8038D914;
  testing::PortFixture f;
  f.register_unit("vantor/lb/lbaudio_ax");
  for (const u32 callee : {0x801603B0u, kUpdateAllVolume, kStreamVolume, kMixGroup}) f.stub(callee);
  f.call(0x800244F4);
  // Both words are the bits of 1.0f. They are set after the reset call so that it cannot overwrite
  // them.
  f.set_u32(0x804D38C4, 0x3F800000);
  f.set_u32(0x804D38C8, 0x3F800000);
  f.cpu().regs.gpr[3] = 1;
  f.call(0x80024654);
  ASSERT_EQ(f.calls_to(kStreamVolume).size(), 1u);
  EXPECT_EQ(f.calls_to(kStreamVolume)[0].farg(1), 1.0);
  std::vector<std::pair<u32, u32>> levels;
  // Each pair holds r5 first and r3 second.
  for (const testing::StubCall& c : f.calls_to(kUpdateAllVolume)) levels.push_back({c.arg(5), c.arg(3)});
  // The order is part of the expectation: 2 to 8 come first with 223, and 1 comes last with 254.
  const std::vector<std::pair<u32, u32>> expected = {{2, 223}, {3, 223}, {4, 223}, {5, 223},
                                                     {6, 223}, {7, 223}, {8, 223}, {1, 254}};
  EXPECT_EQ(levels, expected);
  std::vector<std::pair<u32, u32>> sends;
  for (const testing::StubCall& c : f.calls_to(kMixGroup)) sends.push_back({c.arg(3), c.arg(5)});
  const std::vector<std::pair<u32, u32>> expected_sends = {{5, 32}, {6, 32}, {8, 1}, {7, 1}};
  EXPECT_EQ(sends, expected_sends);

  // Without the force nothing is sent again, as no level has changed, so the totals stay at 8 and
  // 1.
  f.cpu().regs.gpr[3] = 0;
  f.call(0x80024654);
  EXPECT_EQ(f.calls_to(kUpdateAllVolume).size(), 8u);
  EXPECT_EQ(f.calls_to(kStreamVolume).size(), 1u);
}

TEST(LbAudioSmoke, ThePanSweepRunsFromTheSmallerEndpointToTheLarger) {
  constexpr u32 kCalcPan = 0x800250A0;
  testing::PortFixture f;
  f.register_unit("vantor/lb/lbaudio_ax");
  struct Case {
    i32 t, frames, a, b;
    u32 pan;
  };
  // Halfway from 0 to 127 is 63.5, cut to 63, and swapping the endpoints changes nothing. Past the
  // last frame the pan stays at 127. Equal endpoints give 64, not their own value. Zero of zero
  // frames gives 0x80000000, the word PowerPC's conversion to integer yields for a NaN.
  const Case cases[] = {{0, 60, 0, 127, 0},   {30, 60, 0, 127, 63}, {60, 60, 0, 127, 127},      {90, 60, 0, 127, 127},
                        {30, 60, 127, 0, 63}, {5, 9, 40, 40, 64},   {0, 0, 0, 127, 0x80000000u}};
  for (const Case& c : cases) {
    rt::Regs& r = f.cpu().regs;
    r.gpr[3] = u32(c.t);
    r.gpr[4] = u32(c.frames);
    r.gpr[5] = u32(c.a);
    r.gpr[6] = u32(c.b);
    f.call(kCalcPan);
    EXPECT_EQ(r.gpr[3], c.pan) << c.t << " of " << c.frames;
  }
}

TEST(LbAudioSmoke, ALoadPassLoadsTheRequestedBankIntoRegionTwo) {
  constexpr u32 kStartUp = 0x8002838C;
  constexpr u32 kLoad = 0x803889B8;
  constexpr u32 kRequestBanks = 0x8002702C;
  constexpr u32 kLoadPass = 0x80027168;
  constexpr u32 kCompletion = 0x80026C04;
  testing::PortFixture f;
  f.register_unit("vantor/lb/lbaudio_ax");
  for (const u32 callee : {0x80350E9Cu, 0x803520ACu, 0x803507E0u, 0x8038E498u, 0x8038E37Cu, 0x8038E034u, 0x8038E30Cu,
                           0x80388CB0u, 0x80388FF0u, 0x80389084u, 0x80325A50u})
    f.stub(callee);
  // Does the real 64-bit shift, high word in r3, low word in r4 and count in r5, because the code
  // under test uses the result. The count must stay below 64.
  f.stub(0x80322D54, [](rt::Cpu& c) {  // __shr2u
    const u64 v = ((u64(c.regs.gpr[3]) << 32) | c.regs.gpr[4]) >> c.regs.gpr[5];
    c.regs.gpr[3] = u32(v >> 32);
    c.regs.gpr[4] = u32(v);
  });
  // The number the load answers; it is later found in the bank's entry and handed to the
  // completion.
  f.stub(kLoad, [](rt::Cpu& c) { c.regs.gpr[3] = 4321; });
  f.stub(0x80388B50, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });  // no load pending
  for (u32 bank = 0; bank < 56; ++bank) {
    f.set_u32(0x803BC4E4 + 8 * bank, 0x1000);  // every bank 4 KiB
    f.set_u8(0x803BB5D0 + 4 * bank + 1, 0);    // load class 0
    f.set_u32(0x803BBCFC + 4 * bank, 0x80700000 + bank);
  }
  f.call(kStartUp);
  // With all sizes equal, the total shows how many banks went into it: 0xA000 is ten.
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6438), 10u * 0x1000);

  // Bank 3 of family 2 (banks 2 to 5).
  f.cpu().regs.gpr[3] = 2;
  // r5 and r6 are the high and low words of a 64-bit mask. Its bits are numbered over all banks,
  // so bank 3 is bit 3, although the family begins at bank 2.
  f.cpu().regs.gpr[5] = 0;
  f.cpu().regs.gpr[6] = 1u << 3;
  f.call(kRequestBanks);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804337C4 + 4 * 3), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804337C4 + 4 * 2), 0xFFFFFFFFu);
  f.call(kLoadPass);
  ASSERT_EQ(f.calls_to(kLoad).size(), 1u);
  EXPECT_EQ(f.calls_to(kLoad)[0].arg(4), 2u);
  EXPECT_EQ(f.calls_to(kLoad)[0].arg(5), kCompletion);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80433A64 + 4 * 3), 4321u);

  // The stubbed load never finishes by itself, so the test calls the completion with the number it
  // answered. That moves bank 3 to state 1 without starting another load, and the next call moves
  // it to 2.
  f.cpu().regs.gpr[3] = 4321;
  f.call(kCompletion);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80433984 + 4 * 3), 1u);
  EXPECT_EQ(f.calls_to(kLoad).size(), 1u);
  f.call(0x80027488);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80433984 + 4 * 3), 2u);
}

}  // namespace
}  // namespace korv::game::lb_audio_smoke_test
