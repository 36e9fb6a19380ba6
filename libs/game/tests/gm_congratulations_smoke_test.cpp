// The congratulations scene on the port fixture: the movie and start sound
// chosen by mode, and the wait, press and exit of its frame callback.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_congratulations_smoke_test {
namespace gm_congratulations_smoke {
namespace {

// Plays the enter callback and then the frame callback with their callees stubbed, checking
// arguments, timer bytes and call counts. Tests steer the stubs through the fixture's mode,
// remapped, class_sound and button members, which are read at call time. Enter sets the delay to
// 30 and the exit timer to 0; thirty frames use up the delay, a press on a later poll sets the
// exit timer to 60, and sixty more frames lead to the exit. Calls are recorded until clear_calls,
// so a test clears before it counts.
constexpr u32 kOnEnter = 0x801A9B30, kOnFrame = 0x801A9D0C;
constexpr u32 kSpriteOf = 0x8001F890, kMovieRender = 0x8001F928, kMovieLoad = 0x8001FAA0;
constexpr u32 kFlash = 0x8002063C, kFlashInit = 0x800209F4, kKeyOff = 0x80023694, kPlay = 0x800237A8;
constexpr u32 kUiSound = 0x80024030, kA2F2C = 0x80026F2C, kA702C = 0x8002702C, kA7168 = 0x80027168;
constexpr u32 kA7648 = 0x80027648, kClassSound = 0x8017DFF4, kButtons = 0x801A36A0, kMode = 0x801A4310;
constexpr u32 kExit = 0x801A6630, kFeatured = 0x801BEFB0, kPort = 0x801BF010, kRemap = 0x801BF050;
constexpr u32 kCreate = 0x803901F0, kLink = 0x8039069C, kAttach = 0x80390A70, kCameraSetup = 0x803A55DC;
constexpr u32 kDelay = 0x804D67C8, kExitTimer = 0x804D67C9;
constexpr u32 kSimple = 0x803DB8B8, kAdventure = 0x803DBBF4, kAllstar = 0x803DBF10;

struct Congratulations : ::testing::Test {
  testing::PortFixture f;
  u32 mode = 21, remapped = 22, class_sound = 0;
  u32 buttons_low = 0, buttons_high = 0;
  static constexpr u32 kSprite = 0x80700000;

  Congratulations() {
    f.register_unit("vantor/gm/gm_1A9B");
    // Listed in the order of the call sites, because the offsets checked later depend on it:
    // kCreate is the first and eighth entry, so its calls return at 4 and 32.
    plant_calls(f, kOnEnter,
                {kCreate, kCameraSetup, kA2F2C, kA702C, kA7168, kA7648, kFlashInit, kCreate, kAttach, kLink,
                 kFeatured, kMode, kRemap, kMovieLoad, kSpriteOf, kMode, kClassSound, kPlay});
    plant_calls(f, kOnFrame, {kMode, kExit, kPort, kButtons, kFlash, kKeyOff, kUiSound});
    // Junk above the low byte makes every test also check that the callbacks mask the mode: 21
    // arrives as 0xAB15.
    f.stub(kMode, [this](rt::Cpu& c) { c.regs.gpr[3] = 0xAB00 | mode; });
    f.stub(kRemap, [this](rt::Cpu& c) { c.regs.gpr[3] = remapped; });
    // The index is fixed at 2, so the callback reads the table word at offset 4 * 2 = 8, the one
    // entry filled below.
    f.stub(kFeatured, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 19 ? 0x80710000 : 0x80720000; });
    f.stub(kSpriteOf, [](rt::Cpu& c) { c.regs.gpr[3] = kSprite; });
    f.stub(kClassSound, [this](rt::Cpu& c) { c.regs.gpr[3] = class_sound; });
    // Bits above the low byte must be dropped, leaving 3 as the argument of kButtons.
    f.stub(kPort, [](rt::Cpu& c) { c.regs.gpr[3] = 0x103; });
    f.stub(kButtons, [this](rt::Cpu& c) {
      c.regs.gpr[3] = buttons_high;
      c.regs.gpr[4] = buttons_low;
    });
    for (u32 a : {kMovieLoad, kFlash, kFlashInit, kKeyOff, kPlay, kUiSound, kA2F2C, kA702C, kA7168, kA7648, kExit,
                  kLink, kAttach, kCameraSetup})
      f.stub(a);
    // Each table's entry 2 points 0x1000 past the table's own start, so the loaded movie tells
    // which table was used: 0x803DC8B8 means kSimple.
    for (u32 t : {kSimple, kAdventure, kAllstar}) f.set_u32(t + 8, t + 0x1000);
  }
  rt::Cpu& cpu() { return f.cpu(); }
};

// Mode 26 takes its movie from the remapped mode but its sound class from 26 itself, hence
// kAdventure together with class 2 in the last case.
TEST_F(Congratulations, EnterPicksTheMovieAndTheStartSoundByMode) {
  struct Case {
    u32 mode, remapped, class_sound;
    u32 table, sound_class, sound;
  } cases[] = {
      {21, 0, 4, kSimple, 1, 40005},   {22, 0, 0, kAdventure, 0, 40001},
      {5, 0, 0, kAllstar, 2, 40001},   {26, 22, 4, kAdventure, 2, 40005},
  };
  for (const Case& c : cases) {
    mode = c.mode;
    remapped = c.remapped;
    class_sound = c.class_sound;
    // Reset for each case so that enter must add its flag again; 0x10 with bit 0x2 added gives the
    // 0x12 checked after the loop.
    f.set_u32(kSprite + 0x40, 0x10);
    f.clear_calls();
    f.call(kOnEnter);
    EXPECT_EQ(rt::read8(cpu(), kDelay), 30u);
    EXPECT_EQ(rt::read8(cpu(), kExitTimer), 0u);
    const auto load = f.calls_to(kMovieLoad);
    ASSERT_EQ(load.size(), 1u);
    EXPECT_EQ(load[0].arg(3), c.table + 0x1000) << c.mode;
    EXPECT_EQ(load[0].arg(4), 560u);
    EXPECT_EQ(load[0].arg(5), 416u);
    EXPECT_EQ(f.calls_to(kClassSound)[0].arg(3), c.sound_class) << c.mode;
    EXPECT_EQ(f.calls_to(kPlay)[0].arg(3), c.sound) << c.mode;
    // Remapping is asked for in mode 26 alone.
    EXPECT_EQ(f.calls_to(kRemap).size(), c.mode == 26 ? 1u : 0u);
  }
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(cpu(), kSprite + 0x10)), 320.0f);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(cpu(), kSprite + 0x14)), 240.0f);
  EXPECT_EQ(rt::read32(cpu(), kSprite + 0x40), 0x12u);
  // High word first: the 64-bit field at 0x20 of the camera object holds 0x800.
  EXPECT_EQ(rt::read32(cpu(), 0x80710020), 0u);
  EXPECT_EQ(rt::read32(cpu(), 0x80710024), 0x800u);
  const auto sound_set = f.calls_to(kA702C)[0];
  EXPECT_EQ(sound_set.arg(3), 2u);
  EXPECT_EQ(sound_set.arg(5), 0u);
  EXPECT_EQ(sound_set.arg(6), 16u);
  EXPECT_EQ(f.calls_to(kLink)[0].arg(4), kMovieRender);
  // The camera and the movie object, the movie's mode and the sound's, each from its own site.
  f.clear_calls();
  // A fresh run after the clear, so each offset list holds one enter's calls only.
  f.call(kOnEnter);
  EXPECT_EQ(testing::return_offsets(f, kOnEnter, kCreate), (std::vector<u32>{4, 32}));
  EXPECT_EQ(testing::return_offsets(f, kOnEnter, kMode), (std::vector<u32>{48, 64}));
}

// The second round starts from the state the first one left, so it relies on enter setting both
// timers again.
TEST_F(Congratulations, WaitThenPressThenExit) {
  for (const u32 m : {21u, 26u}) {
    mode = m;
    f.call(kOnEnter);
    // Drops enter's calls and those of the previous round, so the counts below belong to this
    // round's frames.
    f.clear_calls();
    // Held during the whole round: the wait must not see it, and the countdown after the press
    // must not restart because of it.
    buttons_low = 0x1000;
    buttons_high = 0xFFFFFFFF;
    for (int i = 0; i < 30; ++i) f.call(kOnFrame);
    EXPECT_TRUE(f.calls_to(kButtons).empty());
    f.call(kOnFrame);  // the 31st reads the buttons
    ASSERT_EQ(f.calls_to(kButtons).size(), 1u);
    EXPECT_EQ(f.calls_to(kButtons)[0].arg(3), 3u);
    EXPECT_EQ(rt::read8(cpu(), kExitTimer), 60u);
    EXPECT_EQ(f.calls_to(kFlash)[0].arg(3), 60u);
    EXPECT_EQ(f.calls_to(kUiSound)[0].arg(3), 1u);
    // These calls bring the exit timer from 60 to 1; the sixtieth, below, reaches 0 and exits.
    for (int i = 0; i < 59; ++i) f.call(kOnFrame);
    EXPECT_TRUE(f.calls_to(kExit).empty());
    f.call(kOnFrame);
    ASSERT_EQ(f.calls_to(kExit).size(), 1u);
    EXPECT_EQ(f.calls_to(kExit)[0].arg(3), m == 26 ? 6u : 1u);
  }
}

// The bits that press are 0x100 and 0x1000 of the low word. 0x0EFF sets every bit below 0x1000
// except 0x100, and 0x1100 in the high word has no effect.
TEST_F(Congratulations, OnlyTheLowWordOfTheButtonsCounts) {
  // A delay of 0 lets the first frame poll; it stays 0, so once is enough for all cases.
  f.set_u8(kDelay, 0);
  f.set_u8(kExitTimer, 0);
  struct Case {
    u32 high, low;
    bool press;
  } cases[] = {{0x1100, 0, false}, {0, 0x0100, true}, {0, 0x0EFF, false}, {0, 0x1000, true}};
  for (const Case& c : cases) {
    // Needed after a case that pressed: with 60 left here the next frame would count down to 59
    // and never poll.
    f.set_u8(kExitTimer, 0);
    buttons_high = c.high;
    buttons_low = c.low;
    f.clear_calls();
    f.call(kOnFrame);
    EXPECT_EQ(rt::read8(cpu(), kExitTimer), c.press ? 60u : 0u) << c.high << " " << c.low;
  }
}

}  // namespace
}  // namespace gm_congratulations_smoke
}  // namespace korv::game::gm_congratulations_smoke_test
