// The quarnth escape route on the port fixture: set-up, start with its
// trophy chance, the exit, the camera and quake process and the lights.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_quarnth_route_smoke_test {
namespace stage_quarnth_route_smoke_test {
namespace {

constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kParams = 0x80640000, kColl = 0x80650000;
constexpr u32 kFighter = 0x80660000, kLists = 0x80670000, kLightGObj = 0x80680000, kLights = 0x80690000;
constexpr u32 kParamGlobal = 0x804D6A60, kStageFlags = 0x8049E754, kExitWord = 0x8049E74C, kTable = 0x803B83A0;
constexpr u32 kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54,
              kParam = 0x801C49F8, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kAnim = 0x801C8138,
              kGenerator = 0x801CAE04, kTrophy = 0x801CAEB0, kTrophyB = 0x801C5940, kTrophyT = 0x801C5840,
              kRandi = 0x80380580, kSetCb = 0x800580C8, kP1 = 0x801C57A4, kGetPos = 0x80086644,
              kCamOffset = 0x801C38BC, kQuake = 0x80030E44, kListStep = 0x800115F4, kScale = 0x801C0498,
              kLightPos = 0x80366D70, kSetColour = 0x80366CA4, kSetPos = 0x80366CE8, kAttn = 0x80366CD0,
              kInterest = 0x80366DB0, kSpot = 0x80366CBC, kAssert = 0x80388220;
constexpr u32 kSetUp = 0x8020B164, kStart = 0x8020B1F4, kExitOnInit = 0x8020B3C0, kExitProcess = 0x8020B42C,
              kExit = 0x8020B4D8, kLightSetUp = 0x8020B548;

// The lights lie 0x40 bytes apart, so light(3) is 0x806900C0.
constexpr u32 light(u32 n) { return kLights + 0x40 * n; }
u32 bits(f32 x) { return std::bit_cast<u32>(x); }

// The stubs capture this fixture and read p1, fighter_y and draws when they are called. A test can
// therefore change these fields between two calls without registering a stub again.
struct QuarnthRoute : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  u32 p1 = kFighter;
  f32 fighter_y = 12.0f;

  QuarnthRoute() {
    f.register_unit("vantor/gr/grquarnthroute");
    for (const u32 s : {kOsReport, kGxLink, kSetupProc, kCamLimits, kBlast, kAnim, kGenerator, kTrophy, kSetCb,
                        kCamOffset, kQuake, kListStep, kSetColour, kSetPos, kAttn, kInterest, kSpot, kAssert})
      f.stub(s);
    plant_calls(f, 0x8020B260, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    // A null object is answered here, and with it the set-up test expects one kOsReport call for
    // each of the three objects.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kTrophyB, [](rt::Cpu& c) { c.regs.gpr[3] = 0xB; });
    f.stub(kTrophyT, [](rt::Cpu& c) { c.regs.gpr[3] = 0x7; });
    f.stub(kP1, [this](rt::Cpu& c) { c.regs.gpr[3] = p1; });
    // Only x and y are written; z keeps what the memory held. The x of 33 differs from the camera
    // offset of 0 that the camera test expects, so a process that passed the fighter's x on would
    // fail there.
    f.stub(kGetPos, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(33.0f));
      rt::write32(c, c.regs.gpr[4] + 4, bits(fighter_y));
    });
    // Draws are handed out from the front, one a call, and an empty queue answers 0. A test that
    // cares about the result must fill the queue first, since 0 is also the draw that places a
    // trophy.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    // Both halves of f1 are set to 2.0. The light test relies on this factor, as its expected
    // positions are twice the table's values.
    f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 2);
    f.set_u32(kParamGlobal, kParams);
  }
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    // Arguments fill r3 upwards in the order given; registers past the last argument keep their
    // old contents.
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
};

TEST_F(QuarnthRoute, SetUpMakesObjectsZeroToTwo) {
  f.set_u8(kStageFlags, 0x08);
  call(kSetUp);
  EXPECT_EQ(word(kParamGlobal), kParams);
  // From 0x08 the byte must become 0x04, which checks that one bit is cleared as well as that the
  // other is set.
  EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), 0x04);
  const auto reports = f.calls_to(kOsReport);
  ASSERT_EQ(reports.size(), 3u);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(reports[k].arg(6), k);
  EXPECT_EQ(reports[0].arg(5), 197u);
}

TEST_F(QuarnthRoute, StartPlacesATrophyOnADrawOfZero) {
  struct Case {
    u32 chance, draw;
    bool trophy;
  };
  // A chance of 0 places the trophy without drawing at all, so the 5 stays in the queue until the
  // next case replaces it. With a chance of 4, a draw of 0 places it and a draw of 2 does not.
  for (const Case& c : {Case{0, 5, true}, Case{4, 0, true}, Case{4, 2, false}}) {
    f.clear_calls();
    f.set_u32(kParams + 4, c.chance);
    draws = {c.draw};
    call(kStart);
    EXPECT_EQ(f.calls_to(kGenerator).size(), 1u);
    EXPECT_EQ(f.calls_to(kRandi).size(), c.chance == 0 ? 0u : 1u);
    ASSERT_EQ(f.calls_to(kTrophy).size(), c.trophy ? 1u : 0u);
    if (c.trophy) {
      // The answers 0x7 and 0xB differ, so the two arguments cannot be swapped unnoticed.
      EXPECT_EQ(f.calls_to(kTrophy)[0].arg(3), 0x7u);
      EXPECT_EQ(f.calls_to(kTrophy)[0].arg(4), 0xBu);
    }
  }
}

TEST_F(QuarnthRoute, ExitOnInitAndTheExitTouch) {
  // The delay is taken from the low half of this word: 0x00010003 must give 3 at +0xC4, while
  // reading the high half would give 1.
  f.set_u32(kParams, 0x00010003);
  f.set_u32(kGround + 0x08, 9);
  call(kExitOnInit, {kGObj});
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), 3u);
  EXPECT_EQ(word(kGround + 0x08), 0u);
  EXPECT_EQ(f.calls_to(kSetCb).at(0).arg(3), 1u);
  EXPECT_EQ(f.calls_to(kSetCb).at(0).arg(5), kExit);
  struct Case {
    u8 owner_class;
    u32 owner, kind;
    bool exits;
  };
  // The first row meets all three conditions. Each later row breaks just one of them, in turn the
  // kind, the owner and the owner class, so a dropped condition shows up as an exit that should
  // not happen.
  const Case cases[] = {{0x08, kFighter, 1, true}, {0x08, kFighter, 2, false}, {0x08, 0x80661000, 1, false},
                        {0x10, kFighter, 1, false}};
  for (const Case& c : cases) {
    // The word starts with bit 0x01 set, so an exit must give 0x11: bit 0x10 is added and the
    // existing bit is kept.
    f.set_u32(kExitWord, 0x01);
    f.set_u8(kColl + 0x34, c.owner_class);
    f.set_u32(kColl, c.owner);
    // The kind is passed in r7, which the three arguments of call() do not reach, as they fill r3
    // to r5.
    f.cpu().regs.gpr[7] = c.kind;
    call(kExit, {kGround, 0, kColl});
    EXPECT_EQ(word(kExitWord), c.exits ? 0x11u : 0x01u);
  }
}

TEST_F(QuarnthRoute, CameraFollowsThePlayersHeightAndTheQuakeWaits) {
  // With a delay of 1 the first frame only counts down to 0 and makes no quake; the next frame
  // finds 0 and makes one.
  f.set_u16(kGround + 0xC4, 1);
  call(kExitProcess, {kGObj});
  EXPECT_EQ(f.calls_to(kCamOffset).at(0).farg(1), 0.0);
  EXPECT_EQ(f.calls_to(kCamOffset).at(0).farg(2), 12.0);
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), 0u);
  EXPECT_TRUE(f.calls_to(kQuake).empty());
  fighter_y = -80.0f;
  call(kExitProcess, {kGObj});
  // The height of -80 is held at -50, while the 12 of the first frame passed through unchanged.
  EXPECT_EQ(f.calls_to(kCamOffset).at(1).farg(2), -50.0);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(3), 1u);
  EXPECT_EQ(f.calls_to(kListStep).size(), 2u);
  p1 = 0;
  call(kExitProcess, {kGObj});
  // Without a fighter the camera offset is left alone, so its count stays at 2, but the quake is
  // called again.
  EXPECT_EQ(f.calls_to(kCamOffset).size(), 2u);
  EXPECT_EQ(f.calls_to(kQuake).size(), 2u);
}

TEST_F(QuarnthRoute, LightsAfterTheFirstByKindAndHeight) {
  f.set_u32(0x804D7824, kLists);
  f.set_u32(kLists + 0x10, kLightGObj);
  f.set_u32(kLightGObj + 0x28, light(0));
  // Lights 1 to 4 after the first: a high point light, a low one, a spot
  // light, one more that is never reached.
  const u16 kinds[] = {0, 2, 2, 3, 2};
  for (u32 n = 0; n < 5; ++n) {
    f.set_u16(light(n) + 8, kinds[n]);
    // Each light points to the next one, and light 4 ends the list with a null link.
    f.set_u32(light(n) + 12, n < 4 ? light(n + 1) : 0);
  }
  // The light in r3 picks the height, 600 for light 1 and 100 for the others, so the height must
  // be written before r3 is replaced by the answer.
  f.stub(kLightPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4] + 4, bits(c.regs.gpr[3] == light(1) ? 600.0f : 100.0f));
    c.regs.gpr[3] = 1;
  });
  // Each table entry holds its index plus one, so an expected value tells which entry was used.
  // The 26.0 below is 13.0 doubled, that is entry 12 at +0x30.
  for (u32 k = 0; k < 15; ++k) f.set_f32(kTable + 4 * k, f32(k + 1));
  std::vector<u32> colour_words;
  // The colour word is read while the call is running, so a later write to the same memory cannot
  // change what was recorded.
  f.stub(kSetColour, [&](rt::Cpu& c) { colour_words.push_back(rt::read32(c, c.regs.gpr[4])); });
  call(kLightSetUp);
  const auto positions = f.calls_to(kSetPos);
  // Five lights are linked but three positions are expected: light 0 is passed over, and the walk
  // stops after the spot light.
  ASSERT_EQ(positions.size(), 3u);
  EXPECT_EQ(positions[0].arg(3), light(1));
  const u32 upper = positions[0].arg(4);
  EXPECT_EQ(word(upper), bits(20.0f));  // table +0x24 (10.0), scaled by 2
  EXPECT_EQ(positions[1].arg(3), light(2));
  EXPECT_EQ(word(positions[1].arg(4)), bits(26.0f));
  EXPECT_EQ(colour_words, (std::vector<u32>{0xFDFDBFFF, 0x0000F7FF, 0xFFFFCCFF}));
  const auto attn = f.calls_to(kAttn);
  ASSERT_EQ(attn.size(), 3u);
  EXPECT_EQ(attn[0].farg(1), 2000.0);
  EXPECT_EQ(attn[1].farg(1), 800.0);
  EXPECT_EQ(attn[2].farg(1), 1200.0);
  // The argument is a single widened to a double, so it is compared with 0.99f widened the same
  // way; the double 0.99 would not be equal.
  EXPECT_EQ(attn[2].farg(2), f64(0.99f));
  EXPECT_EQ(attn[0].arg(4), 3u);
  EXPECT_EQ(f.calls_to(kSpot).at(0).farg(1), 45.0);
  EXPECT_EQ(f.calls_to(kInterest).at(0).arg(3), light(3));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

}  // namespace
}  // namespace stage_quarnth_route_smoke_test
}  // namespace korv::game::stage_quarnth_route_smoke_test
