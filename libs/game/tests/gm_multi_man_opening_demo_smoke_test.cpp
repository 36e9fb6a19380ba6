// The opening demo's per-frame proc on the port fixture: the way out by a
// button or by time, and the three stages of its camera script.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_multi_man_opening_demo_smoke_test {
namespace gm_multi_man_opening_demo_smoke {
namespace {

// kProc runs once per frame and kInstall sets it up; both are run for real, while the routines
// listed below are stubs. kStage is the byte of guest memory that carries the script's position
// from one frame to the next.
constexpr u32 kProc = 0x80182F40;
constexpr u32 kInstall = 0x80183218;
constexpr u32 kStage = 0x804D65E8;

constexpr u32 kButtons = 0x801A36A0;
constexpr u32 kAudioStop = 0x80024C84;
constexpr u32 kAudio3694 = 0x80023694;
constexpr u32 kAudio4030 = 0x80024030;
constexpr u32 kSceneEnd = 0x801A4B60;
constexpr u32 kSetPending = 0x801A42E8;
constexpr u32 kNewPending = 0x801A42D4;
constexpr u32 kFrameCounter = 0x801A4BA8;
constexpr u32 kSceneIndex = 0x801A42C4;
constexpr u32 kDB00 = 0x8015DB00;
constexpr u32 kDB18 = 0x8015DB18;
constexpr u32 kNextState = 0x801A42A0;
constexpr u32 kFirst = 0x801BF6D8;
constexpr u32 kSecond = 0x801BF6F8;
constexpr u32 kCamEEC8 = 0x8002EEC8;
constexpr u32 kCamE6FC = 0x8002E6FC;
constexpr u32 kCamED9C = 0x8002ED9C;
constexpr u32 kCamEC7C = 0x8002EC7C;
constexpr u32 kCamEB5C = 0x8002EB5C;
constexpr u32 kRandi = 0x80380580;
constexpr u32 kInBounds = 0x800368F8;
constexpr u32 kCpuLevel = 0x800335B8;
constexpr u32 kFlagBit4 = 0x80034824;
constexpr u32 kStandard = 0x8002F474;
constexpr u32 kCreate = 0x803901F0;
constexpr u32 kSetupProc = 0x8038FD54;

// Each member is the answer of one stub, so a test picks a branch by setting members and the stage
// byte, then checks the calls that came out. By default scene 3 with db00 at 0 allows the next
// state at the time-out, and the fighters in view are slots 2 and 1.
struct OpeningDemoProc : ::testing::Test {
  testing::PortFixture f;
  // The button routine returns a 64-bit value with its high word in r3 and its low word in r4.
  u32 high = 0, low = 0;
  u32 frame = 0;
  u32 scene = 3, db00 = 0;
  u32 first = 2, second = 1;
  u32 in_bounds = 1;
  // Answers are used up from the front, so the two random calls of one camera change can differ.
  // Once the list is empty the answer is 0.
  std::vector<u32> randoms;
  OpeningDemoProc() {
    f.register_unit("vantor/gm/gm_181A");
    f.stub(kButtons, [this](rt::Cpu& c) {
      c.regs.gpr[3] = high;
      c.regs.gpr[4] = low;
    });
    f.stub(kFrameCounter, [this](rt::Cpu& c) { c.regs.gpr[3] = frame; });
    f.stub(kSceneIndex, [this](rt::Cpu& c) { c.regs.gpr[3] = scene; });
    f.stub(kDB00, [this](rt::Cpu& c) { c.regs.gpr[3] = db00; });
    f.stub(kFirst, [this](rt::Cpu& c) { c.regs.gpr[3] = first; });
    f.stub(kSecond, [this](rt::Cpu& c) { c.regs.gpr[3] = second; });
    f.stub(kInBounds, [this](rt::Cpu& c) { c.regs.gpr[3] = in_bounds; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
    });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80720000; });
    for (u32 a : {kAudioStop, kAudio3694, kAudio4030, kSceneEnd, kSetPending, kNewPending, kDB18, kNextState, kCamEEC8,
                  kCamE6FC, kCamED9C, kCamEC7C, kCamEB5C, kCpuLevel, kFlagBit4, kStandard, kSetupProc})
      f.stub(a);
    // The proc contains this seven-call camera sequence twice, once for each change, so the list
    // is planted twice.
    const std::vector<u32> camera = {kCamEEC8, kCamE6FC, kCamED9C, kRandi, kCamEC7C, kRandi, kCamEB5C};
    // Call sites in planting order. The site at index n returns to offset 4 * (n + 1); the first
    // random call has index 20 and so returns to 84. Changing the order breaks the offsets checked
    // below.
    std::vector<u32> sites = {kButtons,    kAudioStop,    kAudio3694, kAudio4030,    kSceneEnd,   kSetPending,
                              kNewPending, kFrameCounter, kAudioStop, kAudio3694,    kSceneIndex, kDB00,
                              kDB18,       kNextState,    kSceneEnd,  kFrameCounter, kFirst};
    sites.insert(sites.end(), camera.begin(), camera.end());
    for (u32 a : {kFirst, kCpuLevel, kFlagBit4, kFrameCounter, kFirst, kInBounds, kSecond}) sites.push_back(a);
    sites.insert(sites.end(), camera.begin(), camera.end());
    for (u32 a :
         {kSecond, kCpuLevel, kSecond, kCpuLevel, kFrameCounter, kSecond, kInBounds, kStandard, kCpuLevel, kFlagBit4})
      sites.push_back(a);
    plant_calls(f, kProc, sites);
    plant_calls(f, kInstall, {kCreate, kSetupProc});
  }
  // The first two integer arguments of each call in call order, here a player slot and the value
  // given to it.
  std::vector<std::pair<u32, u32>> pairs(u32 target) {
    std::vector<std::pair<u32, u32>> v;
    for (const auto& c : f.calls_to(target)) v.push_back({c.arg(3), c.arg(4)});
    return v;
  }
};

TEST_F(OpeningDemoProc, InstallResetsTheScript) {
  // A stage other than 0, so that the reset can be seen.
  f.set_u8(kStage, 2);
  f.call(kInstall);
  EXPECT_EQ(rt::read8(f.cpu(), kStage), 0u);
  const auto create = f.calls_to(kCreate);
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(std::vector<u32>(create[0].r.begin(), create[0].r.begin() + 3), (std::vector<u32>{15, 17, 0}));
  const auto proc = f.calls_to(kSetupProc);
  EXPECT_EQ(std::vector<u32>(proc[0].r.begin(), proc[0].r.begin() + 3), (std::vector<u32>{0x80720000, kProc, 21}));
}

TEST_F(OpeningDemoProc, AButtonOfTheHighWordEndsTheDemo) {
  // Bits 0x0100 and 0x1000 quit when they are in the high word. The third case has both in the low
  // word and an unrelated bit in the high one, and goes on. The second case is also past the
  // time-out.
  struct Case {
    u32 high, low, frame;
    bool quits;
  } cases[] = {{0x0100, 0, 10, true}, {0x1000, 0, 1300, true}, {0x0200, 0x1100, 10, false}, {0, 0xFFFFFFFF, 10, false}};
  for (const Case& c : cases) {
    high = c.high;
    low = c.low;
    frame = c.frame;
    f.clear_calls();
    f.call(kProc);
    EXPECT_EQ(f.calls_to(kButtons)[0].arg(3), 4u);
    EXPECT_EQ(f.calls_to(kAudio4030).size(), c.quits ? 1u : 0u) << c.high;
    if (!c.quits) continue;
    // The button check and the six calls of the way out, with nothing after them.
    EXPECT_EQ(testing::call_texts(f).size(), 7u);
    EXPECT_EQ(f.calls_to(kAudio4030)[0].arg(3), 1u);
    EXPECT_EQ(f.calls_to(kSetPending)[0].arg(3), 0u);
    EXPECT_EQ(f.calls_to(kNewPending).size(), 1u);
    // The button is handled before the frame counter is read, so at frame 1300 the time-out does
    // not run as well.
    EXPECT_TRUE(f.calls_to(kFrameCounter).empty());
  }
}

TEST_F(OpeningDemoProc, TimeOutAfterFrame1199) {
  // The limit is reached at 1200 and compared unsigned, so 0xFFFFFFFF is past it too. The next
  // state needs a scene whose low byte is 3, as in 0x103, and a db00 other than 1: 2 passes, 1
  // does not.
  struct Case {
    u32 frame, scene, db00;
    bool ends, next_state;
  } cases[] = {{1199, 3, 0, false, false},
               {1200, 3, 0, true, true},
               {1200, 0x103, 2, true, true},
               {1200, 4, 0, true, false},
               {0xFFFFFFFF, 3, 1, true, false}};
  for (const Case& c : cases) {
    frame = c.frame;
    scene = c.scene;
    db00 = c.db00;
    // Stage 7 belongs to no camera step, so the case below the limit makes no camera call.
    f.set_u8(kStage, 7);
    f.clear_calls();
    f.call(kProc);
    EXPECT_EQ(f.calls_to(kSceneEnd).size(), c.ends ? 1u : 0u) << c.frame;
    EXPECT_EQ(f.calls_to(kAudioStop).size(), c.ends ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kDB18).size(), c.next_state ? 1u : 0u) << c.scene;
    EXPECT_EQ(f.calls_to(kNextState).size(), c.next_state ? 1u : 0u);
    EXPECT_TRUE(f.calls_to(kAudio4030).empty());
  }
}

TEST_F(OpeningDemoProc, FirstCameraChangeAtFrame400Exactly) {
  f.set_u8(kStage, 0);
  // The test is for equality: a frame past 400 does not make up for a change that was missed.
  frame = 401;
  f.call(kProc);
  EXPECT_EQ(rt::read8(f.cpu(), kStage), 0u);
  EXPECT_TRUE(f.calls_to(kCamEEC8).empty());

  frame = 400;
  // The first answer is for the call with range 71 and the second for the one with range 16.
  randoms = {0, 15};
  f.clear_calls();
  f.call(kProc);
  EXPECT_EQ(rt::read8(f.cpu(), kStage), 1u);
  EXPECT_EQ(f.calls_to(kCamEEC8)[0].farg(1), 60.0);
  EXPECT_EQ(f.calls_to(kCamE6FC)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(kCamED9C)[0].farg(1), 30.0);
  const auto randi = f.calls_to(kRandi);
  ASSERT_EQ(randi.size(), 2u);
  EXPECT_EQ(randi[0].arg(3), 71u);
  EXPECT_EQ(randi[1].arg(3), 16u);
  // The single-precision value of pi / 180, given by its bits so that the expected products are
  // rounded from exactly the same factor.
  const f32 degree = std::bit_cast<f32>(0x3C8EFA35u);
  const auto tilt = f.calls_to(kCamEC7C)[0];
  // A random 0 gives -35 degrees. The product is made in single precision and widened afterwards;
  // multiplying in f64 could differ in the last bits.
  EXPECT_EQ(tilt.farg(1), f64(degree * -35.0f));
  // The second half of the register pair must hold the same value, as a single-precision result
  // fills both.
  EXPECT_EQ(tilt.f_ps1[0], f64(degree * -35.0f));
  EXPECT_EQ(f.calls_to(kCamEB5C)[0].farg(1), f64(degree * 15.0f));
  // The slot being filmed, 2, is passed over and the other three get level 2.
  EXPECT_EQ(pairs(kCpuLevel), (std::vector<std::pair<u32, u32>>{{0, 2}, {1, 2}, {3, 2}}));
  EXPECT_EQ(pairs(kFlagBit4), (std::vector<std::pair<u32, u32>>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
  // These offsets belong to the first planted camera sequence; the change in stage 1 returns to
  // 140 and 148.
  EXPECT_EQ(testing::return_offsets(f, kProc, kRandi), (std::vector<u32>{84, 92}));
}

TEST_F(OpeningDemoProc, SecondCameraChangeAtFrame640OrWhenTheFirstLeavesTheView) {
  // Frame 640 forces the change even with the fighter in view, and leaving the view brings it on
  // earlier, at 500. Frame 639 with the fighter in view does neither.
  struct Case {
    u32 frame, in_bounds;
    bool turns;
  } cases[] = {{639, 1, false}, {640, 1, true}, {500, 0, true}};
  for (const Case& c : cases) {
    // Set again for each case, since a change leaves the stage at 2.
    f.set_u8(kStage, 1);
    frame = c.frame;
    in_bounds = c.in_bounds;
    f.clear_calls();
    f.call(kProc);
    EXPECT_EQ(rt::read8(f.cpu(), kStage), c.turns ? 2u : 1u) << c.frame;
    if (c.frame == 640) {
      // At exactly 640 the frame decides alone and the view is not asked about.
      EXPECT_TRUE(f.calls_to(kInBounds).empty());
    } else {
      EXPECT_EQ(f.calls_to(kInBounds)[0].arg(3), first);
    }
    if (!c.turns) continue;
    EXPECT_EQ(f.calls_to(kCamE6FC)[0].arg(3), second);
    // The newly filmed slot, 1, is raised to level 9 first and the other three then get 2.
    EXPECT_EQ(pairs(kCpuLevel), (std::vector<std::pair<u32, u32>>{{1, 9}, {0, 2}, {2, 2}, {3, 2}}));
    EXPECT_TRUE(f.calls_to(kFlagBit4).empty());
    EXPECT_EQ(testing::return_offsets(f, kProc, kRandi), (std::vector<u32>{140, 148}));
  }
}

TEST_F(OpeningDemoProc, StandardCameraAtFrame880AndWheneverTheSecondLeavesTheView) {
  struct Case {
    u32 frame, in_bounds;
    bool acts;
  } cases[] = {{879, 1, false}, {880, 1, true}, {900, 0, true}};
  for (const Case& c : cases) {
    f.set_u8(kStage, 2);
    frame = c.frame;
    in_bounds = c.in_bounds;
    f.clear_calls();
    f.call(kProc);
    // The stage does not move on from 2, so the view is checked again on later frames and the
    // standard camera can be set more than once.
    EXPECT_EQ(rt::read8(f.cpu(), kStage), 2u);
    EXPECT_EQ(f.calls_to(kStandard).size(), c.acts ? 1u : 0u) << c.frame;
    if (c.frame != 880) {
      EXPECT_EQ(f.calls_to(kInBounds)[0].arg(3), second);
    }
    if (!c.acts) continue;
    // All four slots get level 9 and their flag goes back to 0, undoing what the first camera
    // change set.
    EXPECT_EQ(pairs(kCpuLevel), (std::vector<std::pair<u32, u32>>{{0, 9}, {1, 9}, {2, 9}, {3, 9}}));
    EXPECT_EQ(pairs(kFlagBit4), (std::vector<std::pair<u32, u32>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  }
}

}  // namespace
}  // namespace gm_multi_man_opening_demo_smoke
}  // namespace korv::game::gm_multi_man_opening_demo_smoke_test
