// The congratulations scene's callbacks on the port fixture: what the enter
// callback builds and hands its callees, the movie table by mode and featured
// index, and the frame callback's wait, press and exit with the exact call on
// which each happens.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_congratulations_scene_test {
namespace gm_congratulations_scene {
namespace {

// Runs the scene's enter and frame callbacks with their callees stubbed, then checks the calls
// made, their arguments and the bytes written. The fixture constructor registers the unit, plants
// the call words, installs stubs that answer from fixture members and fills three movie tables, so
// a test sets those members before it calls a callback. Enter leaves 30 in the delay byte and 0 in
// the exit timer; the frame callback runs the delay out, polls the buttons, and after a press
// counts the exit timer down from 60. The last test replaces four of the stubs with registered
// units fed by state bytes.
constexpr u32 kOnEnter = 0x801A9B30, kOnFrame = 0x801A9D0C;
constexpr u32 kSpriteOf = 0x8001F890, kMovieRender = 0x8001F928, kMovieLoad = 0x8001FAA0;
constexpr u32 kFlash = 0x8002063C, kFlashInit = 0x800209F4, kKeyOff = 0x80023694, kPlay = 0x800237A8;
constexpr u32 kUiSound = 0x80024030, kSoundSet = 0x80026F2C, kSoundMask = 0x8002702C, kSound7168 = 0x80027168;
constexpr u32 kSound7648 = 0x80027648, kClassSound = 0x8017DFF4, kButtons = 0x801A36A0, kMode = 0x801A4310;
constexpr u32 kExit = 0x801A6630, kFeatured = 0x801BEFB0, kPort = 0x801BF010, kRemap = 0x801BF050;
constexpr u32 kCreate = 0x803901F0, kLink = 0x8039069C, kAttach = 0x80390A70, kCameraSetup = 0x803A55DC;
constexpr u32 kDelay = 0x804D67C8, kExitTimer = 0x804D67C9, kSpriteKind = 0x804D7960;
constexpr u32 kSimple = 0x803DB8B8, kAdventure = 0x803DBBF4, kAllstar = 0x803DBF10;
constexpr u32 kCamera = 0x80710000, kMovie = 0x80720000, kSprite = 0x80730000;

// Call sites in code order, not the calls of one run: kRemap is listed although it is reached only
// when the mode's low byte is 26. Position matters, since return_offsets reports 4 bytes per
// entry: the two kMode entries are 12th and 16th and return at 48 and 64.
const std::vector<u32> kEnterCalls = {kCreate,   kCameraSetup, kSoundSet, kSoundMask, kSound7168, kSound7648,
                                      kFlashInit, kCreate,     kAttach,   kLink,      kFeatured,  kMode,
                                      kRemap,    kMovieLoad,   kSpriteOf, kMode,      kClassSound, kPlay};
// The exit path's sites come first, then those of the poll and press. In these tests a single
// frame takes one path or the other.
const std::vector<u32> kFrameCalls = {kMode, kExit, kPort, kButtons, kFlash, kKeyOff, kUiSound};

struct CongratulationsScene : ::testing::Test {
  testing::PortFixture f;
  // Answers of the stubs, read at call time, so a test may change them between calls. remapped
  // matters only when the mode's low byte is 26.
  u32 mode = 21, remapped = 22, featured = 0, class_sound = 0, port = 0;
  // The button mask is 64 bits wide, returned with its high word in r3 and its low word in r4.
  u32 buttons_high = 0, buttons_low = 0;

  CongratulationsScene() {
    f.register_unit("vantor/gm/gm_1A9B");
    plant_calls(f, kOnEnter, kEnterCalls);
    plant_calls(f, kOnFrame, kFrameCalls);
    f.stub(kMode, [this](rt::Cpu& c) { c.regs.gpr[3] = mode; });
    f.stub(kRemap, [this](rt::Cpu& c) { c.regs.gpr[3] = remapped; });
    f.stub(kFeatured, [this](rt::Cpu& c) { c.regs.gpr[3] = featured; });
    // Enter creates two objects, with first arguments 19 and 14. Distinct addresses let the tests
    // tell which one a later call was given.
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 19 ? kCamera : kMovie; });
    f.stub(kSpriteOf, [](rt::Cpu& c) { c.regs.gpr[3] = kSprite; });
    f.stub(kClassSound, [this](rt::Cpu& c) { c.regs.gpr[3] = class_sound; });
    f.stub(kPort, [this](rt::Cpu& c) { c.regs.gpr[3] = port; });
    f.stub(kButtons, [this](rt::Cpu& c) {
      c.regs.gpr[3] = buttons_high;
      c.regs.gpr[4] = buttons_low;
    });
    for (u32 a : {kMovieLoad, kFlash, kFlashInit, kKeyOff, kPlay, kUiSound, kSoundSet, kSoundMask, kSound7168,
                  kSound7648, kExit, kLink, kAttach, kCameraSetup})
      f.stub(a);
    // Each entry gets a value that names its table and index: entry 13 of kSimple is 0xB8B8 << 12
    // | 13 = 0x0B8B800D. A wrong table or a wrong index therefore shows up in the argument of
    // kMovieLoad.
    for (u32 t : {kSimple, kAdventure, kAllstar})
      for (u32 k = 0; k < 26; ++k) f.set_u32(t + 4 * k, (t & 0xFFFF) << 12 | k);
    // A value above 0x7F, so the check on kAttach's second argument also shows that the byte
    // arrives zero-extended.
    f.set_u8(kSpriteKind, 0xA7);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // Must stay in step with the formula the constructor fills the tables with.
  u32 movie(u32 table, u32 k) const { return (table & 0xFFFF) << 12 | k; }
  // Call targets in the order made since the last clear_calls, for comparing whole sequences.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Clears first, so whatever a test checks afterwards belongs to this one frame.
  void frame() {
    f.clear_calls();
    f.call(kOnFrame);
  }
};

TEST_F(CongratulationsScene, EnterBuildsCameraSoundAndMovieInOrder) {
  // The high byte 0x15 is 21, another mode with its own table, so a callback reading more or other
  // than the low byte would fail.
  mode = 0x1516;  // low byte 22
  featured = 25;
  // Both timers start with junk, so the values found later must come from enter's own stores.
  f.set_u8(kDelay, 0x99);
  f.set_u8(kExitTimer, 0x77);
  f.set_u32(kSprite + 0x40, 0x80000001);
  // All ones in both words show that enter overwrites the full 64-bit field instead of setting
  // bits in it.
  f.set_u32(kCamera + 0x20, 0xFFFFFFFF);
  f.set_u32(kCamera + 0x24, 0xFFFFFFFF);
  const auto log = f.call(kOnEnter);
  // The timers first, delay before exit.
  const auto stores = testing::store_texts(log);
  std::vector<std::string> timers;
  // rfind with position 0 is a prefix test; it keeps just the stores to the two timer bytes, in
  // order.
  for (const auto& s : stores)
    if (s.rfind("804D67C8", 0) == 0 || s.rfind("804D67C9", 0) == 0) timers.push_back(s);
  EXPECT_EQ(timers, (std::vector<std::string>{"804D67C8: 1E", "804D67C9: 00"}));
  // kRemap is absent because the mode's low byte is 22. The indices into c below follow this list,
  // so c[12] is kMovieLoad and c[16] is kPlay.
  EXPECT_EQ(targets(), (std::vector<u32>{kCreate, kCameraSetup, kSoundSet, kSoundMask, kSound7168, kSound7648,
                                         kFlashInit, kCreate, kAttach, kLink, kFeatured, kMode, kMovieLoad,
                                         kSpriteOf, kMode, kClassSound, kPlay}));
  const auto& c = f.calls();
  EXPECT_EQ((std::vector<u32>{c[0].arg(3), c[0].arg(4), c[0].arg(5)}), (std::vector<u32>{19, 20, 0}));
  EXPECT_EQ((std::vector<u32>{c[1].arg(3), c[1].arg(4), c[1].arg(5), c[1].arg(6)}),
            (std::vector<u32>{kCamera, 640, 480, 8}));
  // Guest memory is big-endian: the word at 0x20 becomes 0 and the one at 0x24 becomes 0x800.
  EXPECT_EQ(rt::read64(cpu(), kCamera + 0x20), 0x800u);
  EXPECT_EQ(c[2].arg(3), 18u);
  EXPECT_EQ(c[3].arg(3), 2u);
  EXPECT_EQ(c[3].arg(5), 0u);
  EXPECT_EQ(c[3].arg(6), 16u);
  EXPECT_EQ((std::vector<u32>{c[7].arg(3), c[7].arg(4), c[7].arg(5)}), (std::vector<u32>{14, 15, 0}));
  EXPECT_EQ((std::vector<u32>{c[8].arg(3), c[8].arg(4), c[8].arg(5)}), (std::vector<u32>{kMovie, 0xA7, 0}));
  EXPECT_EQ((std::vector<u32>{c[9].arg(3), c[9].arg(4), c[9].arg(5), c[9].arg(6)}),
            (std::vector<u32>{kMovie, kMovieRender, 11, 0}));
  EXPECT_EQ((std::vector<u32>{c[12].arg(3), c[12].arg(4), c[12].arg(5)}),
            (std::vector<u32>{movie(kAdventure, 25), 560, 416}));
  EXPECT_EQ(c[13].arg(3), kMovie);
  EXPECT_EQ(c[15].arg(3), 0u);  // class 0 for mode 22
  EXPECT_EQ((std::vector<u32>{c[16].arg(3), c[16].arg(4), c[16].arg(5)}), (std::vector<u32>{40001, 127, 64}));
  // The sprite centred, its flag added to what was there.
  EXPECT_EQ(rt::read32(cpu(), kSprite + 0x10), std::bit_cast<u32>(320.0f));
  EXPECT_EQ(rt::read32(cpu(), kSprite + 0x14), std::bit_cast<u32>(240.0f));
  EXPECT_EQ(rt::read32(cpu(), kSprite + 0x40), 0x80000003u);
  // Two mode calls from two sites: the movie's and the sound's.
  EXPECT_EQ(testing::return_offsets(f, kOnEnter, kMode), (std::vector<u32>{48, 64}));
}

// Mode 21 picks kSimple, 22 kAdventure and anything else kAllstar, with 26 first replaced by the
// remapped value. The sound class comes from the mode before remapping: 21 gives 1, 22 gives 0,
// others 2. So mode 26 remapped to 21 loads from kSimple yet asks for class 2. A class sound of 4
// plays 40005; the other values tried play 40001.
TEST_F(CongratulationsScene, MovieTableAndStartSoundByModeAndFeaturedIndex) {
  struct Case {
    u32 mode, remapped, featured, class_sound;
    u32 table, sound_class, sound;
  } cases[] = {
      {21, 0, 0, 4, kSimple, 1, 40005},        {0x3315, 0, 13, 0, kSimple, 1, 40001},
      {22, 0, 24, 3, kAdventure, 0, 40001},    {5, 0, 1, 4, kAllstar, 2, 40005},
      {26, 21, 7, 0, kSimple, 2, 40001},       {26, 22, 25, 4, kAdventure, 2, 40005},
      {0x11A, 26, 2, 5, kAllstar, 2, 40001},   {0, 0, 3, 0, kAllstar, 2, 40001},
  };
  for (const Case& k : cases) {
    mode = k.mode;
    remapped = k.remapped;
    featured = k.featured;
    class_sound = k.class_sound;
    f.clear_calls();
    f.call(kOnEnter);
    ASSERT_EQ(f.calls_to(kMovieLoad).size(), 1u);
    EXPECT_EQ(f.calls_to(kMovieLoad)[0].arg(3), movie(k.table, k.featured)) << std::hex << k.mode;
    // Compared by low byte, as the callback does: 0x11A ends in 0x1A, which is 26, so it is
    // remapped too.
    EXPECT_EQ(f.calls_to(kRemap).size(), (k.mode & 0xFF) == 26 ? 1u : 0u) << std::hex << k.mode;
    EXPECT_EQ(f.calls_to(kClassSound).at(0).arg(3), k.sound_class) << std::hex << k.mode;
    EXPECT_EQ(f.calls_to(kPlay).at(0).arg(3), k.sound) << std::hex << k.mode;
  }
}

TEST_F(CongratulationsScene, FrameWaitsThirtyCallsThenReadsThePadOfTheMode) {
  f.call(kOnEnter);
  // Only the low byte, 0xF2, may reach kButtons.
  port = 0xA5F2;
  // Held from the first frame on, to show that the wait ignores it.
  buttons_low = 0x1000;
  for (u32 call = 1; call <= 30; ++call) {
    // Clearing inside the lambda ties both the call list and the store log to this one frame. The
    // first call stores 1D, the thirtieth 00.
    const auto log = [&] {
      f.clear_calls();
      return f.call(kOnFrame);
    }();
    EXPECT_TRUE(f.calls().empty()) << call;
    // The 8-byte frame's back chain, then the delay.
    EXPECT_EQ(testing::store_texts(log),
              (std::vector<std::string>{"816FFFF8: 81700000", fmt::format("804D67C8: {:02X}", 30 - call)}));
  }
  frame();  // the 31st
  // The port is fetched before the buttons because it is the argument of that poll.
  EXPECT_EQ(targets(), (std::vector<u32>{kPort, kButtons, kFlash, kKeyOff, kUiSound}));
  EXPECT_EQ(f.calls_to(kButtons)[0].arg(3), 0xF2u);
  EXPECT_EQ(f.calls_to(kFlash)[0].arg(3), 60u);
  EXPECT_EQ(f.calls_to(kUiSound)[0].arg(3), 1u);
  EXPECT_EQ(rt::read8(cpu(), kExitTimer), 60u);  // not decremented on the press
  // A delay byte above 0x7F still counts down as a byte.
  f.set_u8(kDelay, 0xC8);
  // 0xC8 would be negative as a signed byte; it must still count as a running delay and drop to
  // 0xC7 without a poll.
  frame();
  EXPECT_EQ(rt::read8(cpu(), kDelay), 0xC7u);
  EXPECT_TRUE(f.calls().empty());
}

// The mode is asked for on the exit call itself and again compared by its low byte: 0x21A counts
// as 26 and exits with 6, while 0x1B is 27 and exits with 1.
TEST_F(CongratulationsScene, ExitComesOnTheSixtiethCallAfterThePressWithTheModesValue) {
  struct Case {
    u32 mode;
    u32 value;
  } cases[] = {{26, 6}, {0x21A, 6}, {21, 1}, {0x1B, 1}, {0, 1}};
  for (const Case& k : cases) {
    // With both timers at 0 the next frame polls at once, so neither enter nor the thirty waiting
    // calls are needed.
    f.set_u8(kDelay, 0);
    f.set_u8(kExitTimer, 0);
    mode = k.mode;
    buttons_low = 0x0100;
    frame();
    ASSERT_EQ(rt::read8(cpu(), kExitTimer), 60u);
    // Released so that the frame after the exit polls without starting a new press.
    buttons_low = 0;
    // These 59 calls take the timer from 60 to 1 in silence; the one after the loop reaches 0 and
    // exits.
    for (u32 call = 1; call < 60; ++call) {
      frame();
      EXPECT_TRUE(f.calls().empty()) << call;
    }
    frame();
    EXPECT_EQ(targets(), (std::vector<u32>{kMode, kExit})) << std::hex << k.mode;
    EXPECT_EQ(f.calls_to(kExit).at(0).arg(3), k.value) << std::hex << k.mode;
    EXPECT_EQ(rt::read8(cpu(), kExitTimer), 0u);
    // Both timers at 0: the next call polls the buttons again.
    frame();
    EXPECT_EQ(f.calls_to(kButtons).size(), 1u);
    EXPECT_TRUE(f.calls_to(kExit).empty());
  }
}

// The accepted bits are 0x100 and 0x1000 of the low word. 0xFFFFEEFF is every low bit but those
// two, paired with the same two bits in the high word, and must not press.
TEST_F(CongratulationsScene, OnlyTheTwoButtonsOfTheLowWordPress) {
  struct Case {
    u32 high, low;
    bool press;
  } cases[] = {{0xFFFFFFFF, 0, false},    {0x1100, 0xFFFFEEFF, false}, {0, 0x100, true},
               {0, 0x1000, true},         {0, 0x1100, true},           {0, 0x200, false},
               {0, 0x800, false},         {0x100, 0x80000000, false}};
  for (const Case& k : cases) {
    f.set_u8(kDelay, 0);
    // A case that pressed leaves 60 here, and the next frame would then count down instead of
    // polling.
    f.set_u8(kExitTimer, 0);
    buttons_high = k.high;
    buttons_low = k.low;
    frame();
    EXPECT_EQ(rt::read8(cpu(), kExitTimer), k.press ? 60u : 0u) << std::hex << k.high << " " << k.low;
    EXPECT_EQ(f.calls_to(kFlash).size(), k.press ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kKeyOff).size(), k.press ? 1u : 0u);
  }
}


// With the ported byte accessors of the mode state: bytes at and above 0x80
// reach the scene as their zero-extended values.
TEST(CongratulationsWithTheModeAccessors, BytesOfTheModeStateChooseTheMovieAndThePad) {
  // 0x95 and 0x9A are 21 and 26 with the top bit set. They must not be taken for those modes: 0x9A
  // skips the remap, loads from kAllstar and exits with 1.
  struct Case {
    u8 mode, remapped, featured, pad;
    u32 table;
    u32 exit;
  } cases[] = {
      {21, 0x95, 4, 0xF2, kSimple, 1},
      {26, 22, 25, 0x80, kAdventure, 6},
      {26, 0x95, 0, 3, kAllstar, 6},
      {0x9A, 0x16, 17, 0xFF, kAllstar, 1},
  };
  for (const Case& k : cases) {
    // A new fixture per case starts the call record empty, so the counts of one below cover the
    // case's whole run.
    testing::PortFixture f;
    f.register_unit("vantor/gm/gm_1A9B");
    // These two units supply the mode, featured index, remap and port functions, which is why
    // those four are not stubbed here.
    f.register_unit("vantor/gm/gmgover");
    f.register_unit("vantor/gm/gm_1A3F");
    plant_calls(f, kOnEnter, kEnterCalls);
    plant_calls(f, kOnFrame, kFrameCalls);
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 19 ? kCamera : kMovie; });
    f.stub(kSpriteOf, [](rt::Cpu& c) { c.regs.gpr[3] = kSprite; });
    f.stub(kClassSound, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kButtons, [](rt::Cpu& c) {
      c.regs.gpr[3] = 0;
      c.regs.gpr[4] = 0x100;
    });
    for (u32 a : {kMovieLoad, kFlash, kFlashInit, kKeyOff, kPlay, kUiSound, kSoundSet, kSoundMask, kSound7168,
                  kSound7648, kExit, kLink, kAttach, kCameraSetup})
      f.stub(a);
    for (u32 t : {kSimple, kAdventure, kAllstar})
      for (u32 i = 0; i < 26; ++i) f.set_u32(t + 4 * i, (t & 0xFFFF) << 12 | i);
    // The state bytes must be in place before enter, which reads the mode, featured index and
    // remapped mode.
    f.set_u8(0x80479D30, k.mode);
    f.set_u8(0x8049C178, k.featured);
    f.set_u8(0x8049C17A, k.remapped);
    f.set_u8(0x8049C181, k.pad);
    f.call(kOnEnter);
    ASSERT_EQ(f.calls_to(kMovieLoad).size(), 1u);
    EXPECT_EQ(f.calls_to(kMovieLoad)[0].arg(3), (k.table & 0xFFFF) << 12 | k.featured) << int(k.mode);
    // Skips the wait, so the next frame polls and, with the stub answering 0x100, presses.
    f.set_u8(kDelay, 0);
    f.call(kOnFrame);
    ASSERT_EQ(f.calls_to(kButtons).size(), 1u);
    EXPECT_EQ(f.calls_to(kButtons)[0].arg(3), k.pad);
    // Exactly sixty: the last call exits, and one more would poll the buttons again.
    for (int i = 0; i < 60; ++i) f.call(kOnFrame);
    ASSERT_EQ(f.calls_to(kExit).size(), 1u);
    EXPECT_EQ(f.calls_to(kExit)[0].arg(3), k.exit) << int(k.mode);
  }
}

}  // namespace
}  // namespace gm_congratulations_scene
}  // namespace korv::game::gm_congratulations_scene_test
