// A first look at the sound driver with the synthesizer stood in for: a
// started effect keys its node on at the first tick, takes its new volume
// and ends with the key-off its script asks for, and the voice goes back
// to the free list.
#include <gtest/gtest.h>

#include <cmath>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::audio_driver_smoke_test {
namespace {

constexpr u32 kInit = 0x8038E498;
constexpr u32 kStart = 0x8038CFF4;
constexpr u32 kCallback = 0x8038CC1C;
constexpr u32 kPlayWithGroup = 0x803896F0;
constexpr u32 kSynthKeyOff = 0x8038987C;
constexpr u32 kSetVolumeFade = 0x80389BD8;
constexpr u32 kActive = 0x804D7794;
constexpr u32 kFree = 0x804D7790;
constexpr u32 kActiveCount = 0x804D77D0;
constexpr u32 kTables = 0x80700000;
constexpr u32 kScript = 0x80700100;

TEST(AudioDriverSmoke, AScriptKeysOnChangesVolumeAndKeysOff) {
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/axdriver");
  for (const u32 callee : {0x80347364u, 0x8034738Cu, 0x8038B938u, 0x8038ABBCu, 0x8038ABC4u, 0x8038ABCCu, 0x8035929Cu,
                           0x803592A8u, 0x8035DD8Cu, kSynthKeyOff, kSetVolumeFade})
    f.stub(callee);
  f.stub(0x8000CEE0, [](rt::Cpu& c) {  // powf
    const f64 v = f64(f32(std::pow(c.regs.fpr[1].ps0, c.regs.fpr[2].ps0)));
    c.regs.fpr[1] = {v, v};
  });
  f.stub(kPlayWithGroup, [](rt::Cpu& c) { c.regs.gpr[3] = 100; });
  f.call(kInit);
  EXPECT_EQ(rt::read32(f.cpu(), kFree), 0x804C45A0u + 52 * 95);

  // One bank, one entry: set effect 7, volume 200 with a wait of 10, key-off.
  f.set_u32(0x804D77B0, 1);
  f.set_u32(0x804D77B4, kTables);
  f.set_u32(kTables, 0);
  f.set_u32(0x804D77B8, 1);
  f.set_u32(0x804D77BC, kTables + 8);
  f.set_u32(kTables + 8, kScript);
  f.set_u32(kScript, 0x01000007);
  f.set_u32(kScript + 4, 0x06000AC8);
  f.set_u32(kScript + 8, 0x0F000000);
  rt::Regs& r = f.cpu().regs;
  r.gpr[3] = 0;
  r.gpr[4] = 100;
  r.gpr[5] = 64;
  r.gpr[6] = 3;
  r.gpr[7] = 0;
  f.call(kStart);
  ASSERT_EQ(r.gpr[3], 95u);
  EXPECT_EQ(rt::read32(f.cpu(), kActive), 0x804C45A0u + 52 * 95);

  f.call(kCallback);
  const std::vector<testing::StubCall> plays = f.calls_to(kPlayWithGroup);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].arg(3), 7u);
  EXPECT_EQ(plays[0].arg(5), 100u);
  EXPECT_EQ(plays[0].arg(6), 64u);
  EXPECT_EQ(plays[0].arg(9), 3u);
  EXPECT_EQ(plays[0].farg(1), 1.0);
  for (u32 tick = 2; tick <= 11; ++tick) f.call(kCallback);
  ASSERT_EQ(f.calls_to(kSetVolumeFade).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetVolumeFade)[0].arg(4), 200u);
  ASSERT_EQ(f.calls_to(kSynthKeyOff).size(), 1u);
  EXPECT_EQ(f.calls_to(kSynthKeyOff)[0].arg(3), 100u);
  f.call(kCallback);
  EXPECT_EQ(rt::read32(f.cpu(), kActive), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kActiveCount), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kFree), 0x804C45A0u + 52 * 95);
}

}  // namespace
}  // namespace korv::game::audio_driver_smoke_test
