// The stage select scene's frame and exit on the port fixture (and its enter
// with a stage chosen beforehand, which builds nothing): the stage
// chosen beforehand, the menu's back test with its order of calls, input
// sampling from one port or from all (buttons ORed, the stick of the first
// deflected port), the stick's dead zone, the input delay, backing out, the
// finished choice, and the exit's result flag and preload request.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_select_frame_test {
namespace {

// Runs the stage select's OnFrame and OnExit as guest code with their callees stubbed, then
// compares the recorded calls, their return sites and the guest memory left behind. The fixture
// points the scene's data word at a record in scratch memory; the tests fill that record, the pads
// and the state globals, run a frame, and some go on to the exit. Frame and exit share the state
// byte: in state 2 the exit reports the stage held in the record, in state 0 it reports none. The
// enter test at the end builds its own fixture.
constexpr u32 OnFrame = 0x8025B850, OnExit = 0x8025BB5C;
constexpr u32 gm_801A4B60 = 0x801A4B60, gm_ChangeGameModeAfterCurrentScene = 0x801A42F8, mn_8022F218 = 0x8022F218,
              mn_8022F268 = 0x8022F268, lbAudioAx_80024030 = 0x80024030, lb_800145F4 = 0x800145F4,
              TUL_GObjFree = 0x80390228, lbArchive_80016EFC = 0x80016EFC, lbDvd_GetPreloadCacheScene = 0x8001822C,
              lbDvd_80018254 = 0x80018254;
constexpr u32 kData = 0x804D6C90, kArchive = 0x804D6C94, kCamera = 0x804D6C9C, kButtons = 0x804D6CA0,
              kDelay = 0x804D6CA4, kStickX = 0x804D6CAC, kStickY = 0x804D6CAD, kCurrent = 0x804D6CAE,
              kState = 0x804D6CAF, kPort = 0x804D50A0, kPads = 0x804C20BC, kIcons = 0x803F06D0;
constexpr u32 kRecord = 0x80A00000, kCache = 0x80A10000;

class StageSelectFrame : public ::testing::Test {
 protected:
  StageSelectFrame() {
    f.register_unit("vantor/mn/mnstagesel");
    // The lambda reads back when the guest calls it, so a test can change the answer between
    // frames without stubbing again.
    f.stub(mn_8022F218, [this](rt::Cpu& c) { c.regs.gpr[3] = back; });
    f.stub(lbDvd_GetPreloadCacheScene, [](rt::Cpu& c) { c.regs.gpr[3] = kCache; });
    for (const u32 a : {gm_801A4B60, gm_ChangeGameModeAfterCurrentScene, mn_8022F268, lbAudioAx_80024030,
                        lb_800145F4, TUL_GObjFree, lbArchive_80016EFC, lbDvd_80018254})
      f.stub(a);
    f.set_u32(kData, kRecord);
    f.set_u32(kCamera, 0x80B00000);
    // The frame's calls in step order: the stage chosen beforehand, the menu
    // back test, backing out, the finished choice.
    plant_calls(f, OnFrame,
                {gm_801A4B60, mn_8022F218, lbAudioAx_80024030, lb_800145F4, TUL_GObjFree, mn_8022F268,
                 gm_ChangeGameModeAfterCurrentScene, gm_801A4B60, lbAudioAx_80024030, gm_801A4B60, gm_801A4B60});
  }
  // Planted calls return 4 bytes apart in list order, so the return offset tells apart calls to
  // the same target. gm_801A4B60 is planted first, eighth, tenth and eleventh and returns to 4,
  // 32, 40 and 44.
  std::vector<u32> return_offsets(u32 target) const { return testing::return_offsets(f, OnFrame, target); }
  // A port_plus_one of 0 goes with -1 in kPort, meaning all ports, and a preselected of -1 means
  // no stage. The 0xEEEE at +30 is a marker: it survives a frame that stores no stage.
  void record(u8 port_plus_one, u8 no_back_button, u8 no_menu_back, i8 preselected) {
    f.set_u8(kRecord + 0, port_plus_one);
    f.set_u8(kRecord + 1, no_back_button);
    f.set_u8(kRecord + 2, no_menu_back);
    f.set_u8(kRecord + 3, u8(preselected));
    f.set_u16(kRecord + 30, 0xEEEE);
  }
  // Pad entries are 68 bytes apart and the stick is a pair of signed bytes. Port 2's buttons are
  // at kPads + 68 * 2 + 8, which is kPads + 144.
  void pad(u32 p, u32 pressed, i8 x, i8 y) {
    f.set_u32(kPads + 68 * p + 0x08, pressed);
    f.set_u8(kPads + 68 * p + 0x18, u8(x));
    f.set_u8(kPads + 68 * p + 0x19, u8(y));
  }
  // The returned list leaves out the menu's back test. A test that cares whether it was made has
  // to ask calls_to, since the fixture's log still holds it.
  std::vector<u32> frame() {
    f.clear_calls();
    f.call(OnFrame);
    std::vector<u32> out;
    for (const auto& c : f.calls())
      if (c.target != mn_8022F218) out.push_back(c.target);
    return out;
  }
  testing::PortFixture f;
  u32 back = 0;
};

TEST_F(StageSelectFrame, PreselectedStage) {
  record(1, 0, 0, 17);
  f.set_u8(kState, 0);
  EXPECT_EQ(frame(), (std::vector<u32>{gm_801A4B60}));
  EXPECT_EQ(return_offsets(gm_801A4B60), std::vector<u32>{4});
  EXPECT_EQ(rt::read8(f.cpu(), kState), 2);
  EXPECT_EQ(rt::read16(f.cpu(), kRecord + 30), 17);
  // frame() filters this call out, so its absence needs a check of its own: a preselected stage
  // ends the frame before the back test.
  EXPECT_TRUE(f.calls_to(mn_8022F218).empty());
  // A null archive must make the exit skip the free, which the last check of this test asks for.
  f.set_u32(kArchive, 0);
  f.clear_calls();
  f.call(OnExit);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 4), 1);
  EXPECT_EQ(rt::read32(f.cpu(), kCache + 12), 17u);
  EXPECT_EQ(f.calls_to(lbDvd_80018254).size(), 1u);
  EXPECT_TRUE(f.calls_to(lbArchive_80016EFC).empty());
}

TEST_F(StageSelectFrame, MenuBackOnAnyNonzeroBackAnswer) {
  // Neither answer is 1, and 0x80000000 is negative as a signed word, so comparing with 1 or
  // testing for greater than zero would fail here.
  for (const u32 answer : {2u, 0x80000000u}) {
    SCOPED_TRACE(answer);
    record(2, 0, 0, -1);
    f.set_u8(kPort, 1);
    back = answer;
    f.clear_calls();
    EXPECT_EQ(frame(), (std::vector<u32>{lbAudioAx_80024030, lb_800145F4, TUL_GObjFree, mn_8022F268,
                                          gm_ChangeGameModeAfterCurrentScene, gm_801A4B60}));
  }
}

TEST_F(StageSelectFrame, MenuBack) {
  record(2, 0, 0, -1);
  f.set_u8(kPort, 1);
  back = 1;
  EXPECT_EQ(frame(), (std::vector<u32>{lbAudioAx_80024030, lb_800145F4, TUL_GObjFree, mn_8022F268,
                                        gm_ChangeGameModeAfterCurrentScene, gm_801A4B60}));
  EXPECT_EQ(f.calls_to(lbAudioAx_80024030).at(0).arg(3), 0u);
  // Offsets 12 and 32 are the third and eighth planted calls, the menu back path. Backing out with
  // the button would give 36 and 40 for the same two targets.
  EXPECT_EQ(return_offsets(lbAudioAx_80024030), std::vector<u32>{12});
  EXPECT_EQ(return_offsets(gm_801A4B60), std::vector<u32>{32});
  EXPECT_EQ(f.calls_to(TUL_GObjFree).at(0).arg(3), 0x80B00000u);
  EXPECT_EQ(f.calls_to(gm_ChangeGameModeAfterCurrentScene).at(0).arg(3), 1u);
  // With the record's byte +2 set the test is not made.
  record(2, 0, 1, -1);
  // back still answers 1, so a frame that made the test would leave the scene. The delay going
  // from 3 to 2 shows that it reached the countdown instead.
  f.set_u32(kDelay, 3);
  frame();
  EXPECT_TRUE(f.calls_to(mn_8022F218).empty());
  EXPECT_EQ(rt::read32(f.cpu(), kDelay), 2u);
  // The exit: no stage chosen, the archive freed.
  f.set_u32(kArchive, 0x80C00000);
  f.set_u8(kState, 0);
  f.clear_calls();
  f.call(OnExit);
  EXPECT_EQ(f.calls_to(lbArchive_80016EFC).at(0).arg(3), 0x80C00000u);
  EXPECT_EQ(rt::read32(f.cpu(), kArchive), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 4), 0);
  EXPECT_TRUE(f.calls_to(lbDvd_GetPreloadCacheScene).empty());
}

TEST_F(StageSelectFrame, InputSampling) {
  struct Case {
    const char* what;
    i8 port;
    std::array<u32, 4> pressed;
    std::array<i8, 4> x, y;
    u32 buttons;
    i8 stick_x, stick_y;
  };
  // A stick value up to 30 either way reads as 0, and beyond that it loses 30: 50 gives 20, -31
  // gives -1 and -128 gives -98. In the second case port 1 at (10, -30) counts as centred, port 2
  // at x -31 supplies the stick and port 3's 90 has no effect, while the buttons still combine to
  // 0x8205.
  const Case cases[] = {
      {"one port", 2, {0x1, 0x2, 0x4, 0x8}, {0, 0, 50, 0}, {0, 0, -31, 0}, 0x4, 20, -1},
      {"all ports: buttons ORed, the first deflected stick", -1, {0x1, 0x200, 0x4, 0x8000}, {0, 10, -31, 90},
       {0, -30, 0, 0}, 0x8205, -1, 0},
      {"a centred port does not hide a later one", -1, {0, 0, 0, 0}, {30, -30, 5, 0}, {-30, 30, 31, 100}, 0, 0, 1},
      {"no port deflected: port 3's stick", -1, {0, 0, 0, 0}, {1, 2, 3, 30}, {4, 5, 6, -30}, 0, 0, 0},
      {"the extremes", 0, {0, 0, 0, 0}, {127, 0, 0, 0}, {-128, 0, 0, 0}, 0, 97, -98},
      {"31 and -31", 3, {0, 0, 0, 0}, {0, 0, 0, 31}, {0, 0, 0, -31}, 0, 1, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Both flags against going back are set, because the second case presses 0x0200 and would
    // otherwise back out.
    record(u8(k.port + 1), 1, 1, -1);
    f.set_u8(kPort, u8(k.port));
    // All four pads are rewritten for each case; a port left deflected by an earlier one could
    // otherwise supply the stick.
    for (u32 p = 0; p < 4; ++p) pad(p, k.pressed[p], k.x[p], k.y[p]);
    // Input is sampled while the delay is still running, and starting from 1 also shows the
    // countdown arriving at 0.
    f.set_u32(kDelay, 1);
    frame();
    EXPECT_EQ(rt::read32(f.cpu(), kButtons), k.buttons);
    EXPECT_EQ(i8(rt::read8(f.cpu(), kStickX)), k.stick_x);
    EXPECT_EQ(i8(rt::read8(f.cpu(), kStickY)), k.stick_y);
    EXPECT_EQ(rt::read32(f.cpu(), kDelay), 0u);
  }
}

TEST_F(StageSelectFrame, BackingOutAndFinishing) {
  struct Case {
    const char* what;
    u8 no_back_button, state;
    u32 pressed, delay;
    std::vector<u32> calls;
    u16 result;
    std::vector<u32> end_sites;  // where the end requests return to
  };
  // State 0 is choosing, 1 confirmed and 2 finished. The finished case holds the button too, yet
  // there is no sound and the end request comes from 44, not from the backing out site 40.
  const Case cases[] = {
      {"back with 0x0200", 0, 0, 0x0200, 0, {lbAudioAx_80024030, gm_801A4B60}, 0xEEEE, {40}},
      {"the button is ignored when the record says so", 1, 0, 0x0200, 0, {}, 0xEEEE, {}},
      {"confirmed: the button does nothing", 0, 1, 0x0200, 0, {}, 0xEEEE, {}},
      {"finished: the icon's stage", 0, 2, 0x0200, 0, {gm_801A4B60}, 0x00C7, {44}},
      {"during the delay nothing ends", 0, 2, 0x0200, 5, {}, 0xEEEE, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    record(1, k.no_back_button, 1, -1);
    f.set_u8(kPort, 0);
    pad(0, k.pressed, 0, 0);
    f.set_u8(kState, k.state);
    f.set_u32(kDelay, k.delay);
    f.set_u8(kCurrent, 5);
    // This is byte 11 of icon 5's row, at kIcons + 151. 0xC7 has its top bit set, so the expected
    // 0x00C7 also shows that the byte is widened without its sign.
    f.set_u8(kIcons + 28 * 5 + 11, 0xC7);
    EXPECT_EQ(frame(), k.calls);
    EXPECT_EQ(rt::read16(f.cpu(), kRecord + 30), k.result);
    EXPECT_EQ(return_offsets(gm_801A4B60), k.end_sites);
    if (!k.calls.empty() && k.calls[0] == lbAudioAx_80024030) {
      EXPECT_EQ(f.calls_to(lbAudioAx_80024030).at(0).arg(3), 0u);
      EXPECT_EQ(return_offsets(lbAudioAx_80024030), std::vector<u32>{36});
    }
  }
  // A finished choice tells the preload cache on exit.
  f.set_u8(kState, 2);
  // The loop's last case left 0xEEEE in the record, so the finished stage is put there by hand
  // before the exit.
  f.set_u16(kRecord + 30, 0x00C7);
  f.set_u32(kArchive, 0);
  f.clear_calls();
  f.call(OnExit);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 4), 1);
  EXPECT_EQ(rt::read32(f.cpu(), kCache + 12), 0xC7u);
}

TEST(StageSelectEnter, AStageChosenBeforehandBuildsNothing) {
  // The record keeps the stage as a signed byte with -1 for none. 0 and 127 are the ends of the
  // non-negative range, and 0 has to count as a choice.
  for (const u8 chosen : {0, 17, 127}) {
    SCOPED_TRACE(int(chosen));
    testing::PortFixture f;
    f.register_unit("vantor/mn/mnstagesel");
    constexpr u32 kRecord = 0x80A00000;
    f.set_u8(kRecord + 3, chosen);
    // Globals with old values: none may change but the record's address.
    for (u32 a = 0x804D6C94; a < 0x804D6CB0; a += 4) f.set_u32(a, 0xA5A5A5A5);
    f.set_u8(0x804D50A0, 0x5A);
    f.cpu().regs.gpr[3] = kRecord;
    const auto log = f.call(0x8025A998);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(rt::read32(f.cpu(), 0x804D6C90), kRecord);
    // Seven words are compared; the last, at 0x804D6CAC, packs both stick bytes, the current icon
    // and the state.
    for (u32 a = 0x804D6C94; a < 0x804D6CB0; a += 4) EXPECT_EQ(rt::read32(f.cpu(), a), 0xA5A5A5A5u) << std::hex << a;
    EXPECT_EQ(rt::read8(f.cpu(), 0x804D50A0), 0x5A);
    // Its stores: the record's address and the frame's own words.
    for (const std::string& s : testing::store_texts(log)) {
      // Each store text starts with its address in hex, up to a colon. The log also catches a
      // store that writes an old value back, which the comparisons above can't see.
      const u32 at = u32(std::stoul(s.substr(0, s.find(':')), nullptr, 16));
      if (at != 0x804D6C90) {
        EXPECT_GE(at, testing::kStackTop - 352) << s;
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::stage_select_frame_test
