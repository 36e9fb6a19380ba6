// The pedestal scene's level input and spending on the port fixture: every
// edit of the level with its clamps, sounds, waits and poses, the refusal
// below one unit, the confirmation's three procs, leaving; the chance shown
// after an edit; and the spending of the level frame by frame with its
// pieces, counter, wheels and the hand-over to the draw sequence.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::ty_figupon_input_test {
namespace {

namespace at {
// Some of these guest addresses serve twice. _tyFigupon_80315C44 is called directly by the
// spending tests and is also compared, like _tyFigupon_803152BC and _tyFigupon_803155C8, as a proc
// pointer handed to TUL_GObj_SetupProc.
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 gm_801623D8 = 0x801623D8;
constexpr u32 gm_801623FC = 0x801623FC;
constexpr u32 gm_801677F0 = 0x801677F0;
constexpr u32 gm_801678F8 = 0x801678F8;
constexpr u32 mn_8022F218 = 0x8022F218;
constexpr u32 mn_8022F268 = 0x8022F268;
constexpr u32 Toy_80305B88 = 0x80305B88;
constexpr u32 Toy_80305C44 = 0x80305C44;
constexpr u32 Toy_80305DB0 = 0x80305DB0;
constexpr u32 _tyFigupon_80314AA8 = 0x80314AA8;
constexpr u32 _tyFigupon_80314B54 = 0x80314B54;
constexpr u32 _tyFigupon_80314C5C = 0x80314C5C;
constexpr u32 _tyFigupon_803152BC = 0x803152BC;
constexpr u32 _tyFigupon_803153EC = 0x803153EC;
constexpr u32 _tyFigupon_803155C8 = 0x803155C8;
constexpr u32 _tyFigupon_80315C44 = 0x80315C44;
constexpr u32 _tyFigupon_80316BF8 = 0x80316BF8;
constexpr u32 _tyFigupon_80316C24 = 0x80316C24;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 GObj_RemoveUserData = 0x80390BE4;
constexpr u32 TUL_GObj_80390CD4 = 0x80390CD4;
}  // namespace at

// kObjs carries the wait byte at 0x28. kData carries the state at 0x5C, the confirmed level at
// 0x5D, the level being edited at 0x5E and the missing count at 0x54. The halfwords at 0x56 and
// 0x58 are written by the confirmation and by the hand-over.
constexpr u32 kObjs = 0x80500000, kData = 0x80500100;
constexpr u32 kCameraGObj = 0x80510000, kModelGObj = 0x80510100, kTimedGObj = 0x80510200;
constexpr u32 kIndicator = 0x80510300, kIndicatorAnim = 0x80510400;
// kLeave is a byte that turns 1 when the scene is left. kRunning holds a pointer to a proc: the
// procs that remove themselves take the pointer from there, not from an argument, so it must be
// planted before they run.
constexpr u32 kLeave = 0x804A2850, kRunning = 0x804D7838;

// Picks one argument register out of each call to the target, in call order. Comparing the whole
// vector therefore checks the number, the order and the values of the calls at once, and an empty
// vector means there was no call.
std::vector<u32> args_of(const testing::PortFixture& f, u32 target, u32 reg) {
  std::vector<u32> out;
  for (const testing::StubCall& c : f.calls_to(target)) out.push_back(c.arg(reg));
  return out;
}

struct Scene : ::testing::Test {
  testing::PortFixture f;
  // The stubs capture this and read these members when they are called, so a test can change them
  // between two runs without installing a stub again.
  u32 counter = 0, owned = 0, pressed = 0, held = 0, back_request = 0;
  f64 stick = 0.0;
  void SetUp() override {
    f.register_unit("vantor/ty/tyfigupon");
    // Both globals hold pointers, and the guest code reaches the planted structures through them.
    // The level, wait and state bytes are left to the tests.
    f.set_u32(0x804D6EF0, kObjs);
    f.set_u32(0x804D6EF4, kData);
    f.set_u32(kData + 0x00, kModelGObj);
    f.set_u32(kData + 0x0C, kTimedGObj);
    f.set_u32(kData + 0x30, kIndicator);
    f.set_u32(kIndicator + 0x7C, kIndicatorAnim);
    f.set_u32(kRunning, 0x80560000);
    f.set_u32(0x804D783C, 1);
  }
  // Answers that both derived fixtures need. Each of them calls this after its
  // stub_and_plant_copies, and then adds the stubs of its own.
  void stub_common() {
    f.stub(at::gm_801623D8, [this](rt::Cpu& c) { c.regs.gpr[3] = counter; });
    f.stub(at::_tyFigupon_80314B54, [this](rt::Cpu& c) { c.regs.gpr[3] = owned; });
    // Returns the same proc record for every setup and rewrites its byte 0x0D to 0xC5 each time,
    // so after several setups that byte shows what was done to the last one only.
    f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& c) {
      rt::write8(c, 0x80570000 + 0x0D, 0xC5);
      c.regs.gpr[3] = 0x80570000;
    });
  }
  // The frame of each pose request of the indicator.
  std::vector<f64> poses() const {
    // The filter on kIndicator matters in the spending tests, where the counter wheels are
    // restarted through the same function and would otherwise mix their frames into the list.
    std::vector<f64> out;
    for (const testing::StubCall& c : f.calls_to(at::TUL_JObjReqAnimAll))
      if (c.arg(3) == kIndicator) out.push_back(c.farg(1));
    return out;
  }
};

// ---- The level input ----

struct PedestalLevelInput : Scene {
  void SetUp() override {
    Scene::SetUp();
    stub_and_plant_copies(f, at::_tyFigupon_80316C24,
                          {{at::Toy_80305DB0, 1},
                           {at::mn_8022F218, 1},
                           {at::lbAudioAx_80024030, 7},
                           {at::mn_8022F268, 1},
                           {at::Toy_80305B88, 6},
                           {at::gm_801623D8, 4},
                           {at::_tyFigupon_803153EC, 8},
                           {at::TUL_JObjReqAnimAll, 5},
                           {at::TUL_AObjSetRate, 5},
                           {at::TUL_JObjAnimAll, 5},
                           {at::_tyFigupon_80314B54, 4},
                           {at::Toy_80305C44, 2},
                           {at::TUL_GObj_SetupProc, 3},
                           {at::TUL_GObj_80390CD4, 3}});
    stub_common();
    // Both halves of the register get the stick value, so the result is the same whichever half is
    // read.
    f.stub(at::Toy_80305DB0, [this](rt::Cpu& c) { c.regs.fpr[1] = {stick, stick}; });
    f.stub(at::mn_8022F218, [this](rt::Cpu& c) { c.regs.gpr[3] = back_request; });
    f.stub(at::Toy_80305B88, [this](rt::Cpu& c) { c.regs.gpr[3] = pressed; });
    f.stub(at::Toy_80305C44, [this](rt::Cpu& c) { c.regs.gpr[3] = held; });
  }
  // Clears the recorded calls first, so assertions after a run see that run alone. Guest memory is
  // kept: a wait or level left by one run is the input of the next unless the test resets it.
  void run() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kCameraGObj;
    f.call(at::_tyFigupon_80316C24);
  }
};

// One unit is ten of the counter, so the highest level is the counter divided by ten, at most 20:
// 199 gives 19, 209 gives 20 and 5000 still gives 20. In the expected sounds 0 is leaving, 2 an
// edit and 3 a refusal. The wait becomes 30 after a refusal, 3 after a single step and 1 after a
// jump to the lowest or highest level.
TEST_F(PedestalLevelInput, EditsClampsAndRefusals) {
  struct Case {
    std::string what;
    u32 counter;
    u8 level, wait;
    f64 stick;
    u32 pressed, held;
    // expected
    u8 level_after, wait_after;
    std::vector<u32> sounds;
    u8 leave;
    // Frames of the indicator: 0 between the limits, 1 after a raise, 2 after a lowering, 3 at
    // level 20 and 4 at level 1. An empty list means the pose is not requested at all, as when
    // waiting, refused or blocked at a limit.
    std::vector<f64> poses;
  };
  const std::vector<Case> cases = {
      {"back at level 1 leaves", 100, 1, 0, 0.0, 0x0200, 0, 1, 0, {0}, 1, {}},
      {"back below one unit leaves", 9, 5, 0, 0.0, 0x0200, 0, 5, 0, {0}, 1, {}},
      {"back resets to 1", 100, 5, 0, 0.0, 0x0200, 0, 1, 1, {2}, 0, {4.0}},
      {"back is heard while waiting", 100, 5, 6, 0.0, 0x0200, 0, 1, 1, {2}, 0, {4.0}},
      {"waiting counts down", 100, 5, 6, 0.9, 0x0008, 0, 5, 5, {}, 0, {}},
      {"press below one unit is refused", 9, 0, 0, 0.0, 0x0100, 0, 0, 30, {3}, 0, {}},
      {"stick below one unit is refused", 9, 0, 0, -0.5, 0, 0, 0, 30, {3}, 0, {}},
      {"level 0 refuses the stick", 500, 0, 0, 0.5, 0, 0, 0, 30, {3}, 0, {}},
      {"quiet below one unit", 9, 0, 0, 0.15, 0x0200 << 8, 0, 0, 0, {}, 0, {}},
      {"maximum caps at 20", 209, 3, 0, 0.0, 0x0010, 0, 20, 1, {2}, 0, {3.0}},
      {"maximum above 209", 5000, 3, 0, 0.0, 0x0010, 0, 20, 1, {2}, 0, {3.0}},
      {"maximum of 199", 199, 3, 0, 0.0, 0x0010, 0, 19, 1, {2}, 0, {1.0}},
      {"maximum of 19 is 1", 19, 1, 0, 0.0, 0x0010, 0, 1, 1, {2}, 0, {4.0}},
      {"stick lowers", 100, 5, 0, -0.3, 0, 0, 4, 3, {2}, 0, {2.0}},
      {"held X lowers", 100, 5, 0, 0.0, 0, 0x0400, 4, 3, {2}, 0, {2.0}},
      {"pad down lowers", 100, 2, 0, 0.0, 0x0004, 0, 1, 3, {2}, 0, {4.0}},
      {"no lowering from 1", 100, 1, 0, 0.0, 0x0004, 0, 1, 0, {}, 0, {}},
      {"stick raises", 100, 5, 0, 0.3, 0, 0, 6, 3, {2}, 0, {1.0}},
      {"held Y raises", 100, 5, 0, 0.0, 0, 0x0800, 6, 3, {2}, 0, {1.0}},
      {"raise to the top", 9999, 19, 0, 0.0, 0x0008, 0, 20, 3, {2}, 0, {3.0}},
      {"no raising past 20", 9999, 20, 0, 0.0, 0x0008, 0, 20, 0, {}, 0, {}},
      {"no raising past the counter", 199, 19, 0, 0.0, 0x0008, 0, 19, 0, {}, 0, {}},
      {"dead zone is idle", 100, 5, 0, 0.15, 0, 0, 5, 0, {}, 0, {0.0}},
      {"just past the dead zone is idle", 100, 5, 0, 0.25, 0, 0, 5, 0, {}, 0, {0.0}},
      {"idle at the top", 100, 20, 0, 0.0, 0, 0, 20, 0, {}, 0, {3.0}},
      {"idle at level 1", 100, 1, 0, 0.0, 0, 0, 1, 0, {}, 0, {4.0}},
  };
  // All cases share one fixture, so each input that a previous case may have changed is written
  // again, including the leave flag and the wait.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    counter = c.counter;
    stick = c.stick;
    pressed = c.pressed;
    held = c.held;
    // State 0 is the one in which input is accepted. With another value there the run could return
    // before reading anything, as the busy state 2 does in
    // PedestalLevelInput.BackRequestAndBusyState.
    f.set_u8(kData + 0x5C, 0);
    f.set_u8(kData + 0x5E, c.level);
    f.set_u8(kObjs + 0x28, c.wait);
    f.set_u8(kLeave, 0);
    run();
    EXPECT_EQ(rt::read8(f.cpu(), kData + 0x5E), c.level_after);
    EXPECT_EQ(rt::read8(f.cpu(), kObjs + 0x28), c.wait_after);
    EXPECT_EQ(args_of(f, at::lbAudioAx_80024030, 3), c.sounds);
    EXPECT_EQ(rt::read8(f.cpu(), kLeave), c.leave);
    EXPECT_EQ(poses(), c.poses);
    // Leaving by the button sets the leave flag without mn_8022F268; that call belongs to the back
    // request tested further down. No case here confirms a level, so no proc may be set up either.
    EXPECT_TRUE(f.calls_to(at::mn_8022F268).empty());
    EXPECT_TRUE(f.calls_to(at::TUL_GObj_SetupProc).empty());
    // An edit shows the level on joints 6 and 7 before the chance on 9 to 11.
    const std::vector<testing::StubCall> digits = f.calls_to(at::_tyFigupon_803153EC);
    // Sound 2 marks exactly the cases that edit the level, so it decides whether the numbers must
    // have been redrawn. Idle, waiting, refused and leaving cases must leave them alone.
    if (c.sounds == std::vector<u32>{2}) {
      ASSERT_EQ(digits.size(), 2u);
      // Argument 3 is the value, 4 the first joint and 5 the number of digits. The value must be
      // the level after the edit, so the redraw has to follow the store.
      EXPECT_EQ(digits[0].arg(3), c.level_after);
      EXPECT_EQ(digits[0].arg(4), 6u);
      EXPECT_EQ(digits[0].arg(5), 2u);
      EXPECT_EQ(digits[0].arg(6), 0u);
      EXPECT_EQ(digits[0].arg(7), 0u);
      EXPECT_EQ(digits[1].arg(4), 9u);
      EXPECT_EQ(digits[1].arg(5), 3u);
      EXPECT_EQ(digits[1].arg(6), 2u);
      // The rate goes to the object found at offset 0x7C of the indicator, planted in
      // Scene::SetUp, and not to the indicator joint itself.
      EXPECT_EQ(f.calls_to(at::TUL_AObjSetRate).at(0).arg(3), kIndicatorAnim);
      EXPECT_EQ(f.calls_to(at::TUL_AObjSetRate).at(0).farg(1), 1.0);
    } else {
      EXPECT_TRUE(digits.empty());
    }
  }
}

// The expected values fit missing * 1000 / (missing + owned) plus 50 for each level above 1,
// capped at 999. One missing and 99 owned give 10 at level 1 and 10 + 19 * 50 = 960 at level 20.
// Five missing and 95 owned give 50 + 950 = 1000, shown as 999. With nothing missing the level
// adds nothing and 0 is shown. The halfword 0xFFFE counts as -2: -2000 / 8 + 50 = -200.
TEST_F(PedestalLevelInput, ChanceAfterAnEditInTenthsOfAPercent) {
  struct Case {
    std::string what;
    u8 level;
    u32 pressed;
    u16 missing;
    u32 owned, shown;
  };
  // Raised by one (pad up) or lowered by one (pad down) first.
  const std::vector<Case> cases = {
      {"nothing missing shows 0", 19, 0x0008, 0, 40, 0},
      {"level 1: the missing share alone", 2, 0x0004, 1, 99, 10},
      {"top level and a few missing reaches the cap", 19, 0x0008, 5, 95, 999},
      {"top level and one missing", 19, 0x0008, 1, 99, 960},
      {"negative count divides as it is", 1, 0x0008, 0xFFFE, 10, u32(-200)},
  };
  // Large enough that the counter never limits the raise from 19 to 20.
  counter = 9999;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    owned = c.owned;
    pressed = c.pressed;
    f.set_u8(kData + 0x5E, c.level);
    f.set_u16(kData + 0x54, c.missing);
    // The edit of the previous case leaves a wait behind, and while it runs down the pad is
    // ignored, so it is cleared before each run.
    f.set_u8(kObjs + 0x28, 0);
    run();
    ASSERT_EQ(f.calls_to(at::_tyFigupon_803153EC).size(), 2u);
    // The second number drawn is the chance; the first is the level.
    EXPECT_EQ(f.calls_to(at::_tyFigupon_803153EC)[1].arg(3), c.shown);
    EXPECT_EQ(f.calls_to(at::_tyFigupon_80314B54).size(), 1u);
  }
}

// Confirming copies the level from 0x5E to 0x5D, writes 30 to 0x56 and moves the state from 0 to
// 1. The level at 0x5E stays because the spending proc counts it down later.
TEST_F(PedestalLevelInput, ConfirmationCommitsTheLevelAndStartsTheDraw) {
  counter = 500;
  pressed = 0x0100;
  f.set_u8(kData + 0x5E, 7);
  // A value unlike 30, so the check below proves that the halfword is overwritten.
  f.set_u16(kData + 0x56, 0x1234);
  run();
  EXPECT_EQ(rt::read8(f.cpu(), kData + 0x5D), 7u);
  EXPECT_EQ(rt::read16(f.cpu(), kData + 0x56), 30u);
  EXPECT_EQ(rt::read8(f.cpu(), kData + 0x5C), 1u);
  // The three setups are compared in order, and the function list that follows pairs with this one
  // by position: the model object gets the spending proc _tyFigupon_80315C44. The third object is
  // the one passed in by run(), while the first two are read from kData.
  EXPECT_EQ(args_of(f, at::TUL_GObj_SetupProc, 3), (std::vector<u32>{kModelGObj, kTimedGObj, kCameraGObj}));
  EXPECT_EQ(args_of(f, at::TUL_GObj_SetupProc, 4),
            (std::vector<u32>{at::_tyFigupon_80315C44, at::_tyFigupon_803152BC, at::_tyFigupon_803155C8}));
  EXPECT_EQ(args_of(f, at::TUL_GObj_SetupProc, 5), (std::vector<u32>{0, 0, 0}));
  EXPECT_EQ(args_of(f, at::TUL_GObj_80390CD4, 3), (std::vector<u32>{kModelGObj, kTimedGObj, kCameraGObj}));
  // From 0xC5 to 0xD5 only bit 0x10 changes, which comes from the 1 planted at 0x804D783C. The
  // other bits of the byte must survive.
  EXPECT_EQ(rt::read8(f.cpu(), 0x80570000 + 0x0D), 0xD5u) << "pass field from the scheduler's phase";
  EXPECT_TRUE(f.calls_to(at::lbAudioAx_80024030).empty());
  // A level of 0 is not confirmed.
  f.set_u8(kData + 0x5C, 0);
  // The counter would pay for fifty units, so a level of 0 is the reason to refuse here, unlike
  // the table case with a counter of 9. The state was put back to 0 first because the confirmation
  // had left it at 1.
  f.set_u8(kData + 0x5E, 0);
  counter = 500;
  run();
  EXPECT_TRUE(f.calls_to(at::TUL_GObj_SetupProc).empty());
}

// A request from mn_8022F218 leaves without any button: sound 0, one call of mn_8022F268 and the
// leave flag.
TEST_F(PedestalLevelInput, BackRequestAndBusyState) {
  back_request = 1;
  run();
  EXPECT_EQ(args_of(f, at::lbAudioAx_80024030, 3), std::vector<u32>{0});
  EXPECT_EQ(f.calls_to(at::mn_8022F268).size(), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kLeave), 1u);
  // The back request is still 1 here, yet no stub at all may be reached: in state 2 the proc
  // returns before it even asks for the request.
  f.set_u8(kData + 0x5C, 2);
  run();
  EXPECT_TRUE(f.calls().empty());
}

TEST(PedestalMusic, StartsTheTrackAndRemovesItself) {
  testing::PortFixture f;
  f.register_unit("vantor/ty/tyfigupon");
  stub_and_plant(f, at::_tyFigupon_80316BF8, {at::lbAudioAx_80023F28, at::TUL_GObjProc_RemoveProc});
  // Differs from the address Scene plants, and the object in r3 differs from both, so the last
  // check shows that the removed proc is the one read from kRunning.
  f.set_u32(kRunning, 0x80560040);
  f.cpu().regs.gpr[3] = kCameraGObj;
  f.call(at::_tyFigupon_80316BF8);
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].arg(3), 53u);
  EXPECT_EQ(f.calls()[1].arg(3), 0x80560040u);
}

// ---- The spending ----

constexpr u32 kArchive = 0x80580000;
// The allocation stub returns this address each time, which lets the tests look into the 88-byte
// record directly: the steps left at 0x08, the counter's digits at 0x10 and the level's digits at
// 0x28.
constexpr u32 kRecord = 0x80590000;
constexpr u32 kPiece = 0x805A0000, kPieceJoint = 0x805A0100;
// Ordered from the lowest digit up: ones, tens, hundreds, standing for joints 3 to 5.
constexpr u32 kWheel[3] = {0x805B0000, 0x805B1000, 0x805B2000};

// The stubs here keep state from frame to frame: the record hangs on the model object at 0x2C
// until it is removed, and the counter keeps what the spending writes back. A test can thus call
// run() once per frame and follow the sequence.
struct PedestalSpending : Scene {
  void SetUp() override {
    Scene::SetUp();
    stub_and_plant_copies(f, at::_tyFigupon_80315C44,
                          {{at::TUL_MemAlloc, 1},
                           {at::GObj_InitUserData, 1},
                           {at::gm_801623D8, 6},
                           {at::_tyFigupon_803153EC, 5},
                           {at::TUL_AObjSetRate, 3},
                           {at::TUL_JObjAnimAll, 6},
                           {at::TUL_JObjReqAnimAll, 5},
                           {at::GObj_Create, 1},
                           {at::TUL_ArchiveGetPublicAddress, 1},
                           {at::TUL_JObjLoadJoint, 1},
                           {at::TUL_GObjObject_80390A70, 1},
                           {at::GObj_SetupGXLink, 1},
                           {at::_tyFigupon_80314AA8, 1},
                           {at::TUL_JObjSetFlagsAll, 1},
                           {at::TUL_GObj_SetupProc, 1},
                           {at::TUL_GObj_80390CD4, 1},
                           {at::gm_801623FC, 1},
                           {at::gm_801677F0, 1},
                           {at::gm_801678F8, 1},
                           {at::GObj_RemoveUserData, 1},
                           {at::TUL_GObjProc_RemoveProc, 1}});
    stub_common();
    f.stub(at::TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord; });
    // Stores the record where the next frame looks for it. Without this every run would find no
    // record and start the spending over.
    f.stub(at::GObj_InitUserData, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); });
    f.stub(at::GObj_RemoveUserData, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, 0); });
    // The spent amount has to be visible to later reads of the counter in the same frame, because
    // the digits are redrawn from it.
    f.stub(at::gm_801623FC, [this](rt::Cpu& c) { counter = c.regs.gpr[3]; });
    f.stub(at::GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kPiece; });
    f.stub(at::TUL_ArchiveGetPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = 0x805C0000; });
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kPieceJoint; });
    // The upper byte is not part of the port: the rumble call is expected to receive 1, not
    // 0x0301.
    f.stub(at::gm_801677F0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x0301; });
    f.set_u32(kData + 0x50, kArchive);
    // Expected again as the kind argument when the piece's joint is attached to its object.
    f.set_u8(0x804D7849, 0x0B);
    // The counter wheels' texture animations behind joints 3 to 5.
    for (u32 k = 0; k < 3; ++k) {
      const u32 j = kWheel[k];
      // The joint pointers form an array at kData + 0x10. From each wheel joint the guest code
      // follows 0x10, 0x18, 0x08, 0x08 and 0x64 to the object whose rate it sets, so a missing
      // link would make it read through a null pointer.
      f.set_u32(kData + 0x10 + 4 * (3 + k), j);
      f.set_u32(j + 0x10, j + 0x100);
      f.set_u32(j + 0x100 + 0x18, j + 0x200);
      f.set_u32(j + 0x200 + 0x08, j + 0x300);
      f.set_u32(j + 0x300 + 0x08, j + 0x400);
      f.set_u32(j + 0x400 + 0x64, j + 0x500);
    }
    // No record yet, so the first run allocates one.
    f.set_u32(kModelGObj + 0x2C, 0);
  }
  void run() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kModelGObj;
    f.call(at::_tyFigupon_80315C44);
  }
  // Three words, lowest digit first: a displayed 123 reads as 3, 2, 1.
  std::vector<u32> digits(u32 offset) {
    return {rt::read32(f.cpu(), kRecord + offset), rt::read32(f.cpu(), kRecord + offset + 4),
            rt::read32(f.cpu(), kRecord + offset + 8)};
  }
};

// The steps left start at twice the level and drop by one per frame. A piece is thrown and ten
// taken from the counter when the number left is even, so level 1 takes one frame to prepare, one
// odd frame, one frame that spends and one that hands over.
TEST_F(PedestalSpending, OneUnitFromStartToTheDrawSequence) {
  counter = 1234;
  f.set_u8(kData + 0x5E, 1);
  f.set_u16(kData + 0x56, 47);
  // Fills the whole record with garbage, so the digits and the steps left can only be right if the
  // first frame writes them.
  for (u32 o = 0; o < 88; o += 4) f.set_u32(kRecord + o, 0xA5A5A5A5);

  run();  // the record, the counter's digits and wheels
  EXPECT_EQ(f.calls_to(at::TUL_MemAlloc).at(0).arg(3), 88u);
  EXPECT_EQ(f.calls_to(at::GObj_InitUserData).at(0).arg(5), 0x80306CF4u);
  // The counter is shown in units: 1234 / 10 = 123.
  EXPECT_EQ(digits(0x10), (std::vector<u32>{3, 2, 1}));
  const testing::StubCall shown = f.calls_to(at::_tyFigupon_803153EC).at(0);
  EXPECT_EQ(shown.arg(3), 123u);
  EXPECT_EQ(shown.arg(4), 3u);
  EXPECT_EQ(shown.arg(5), 3u);
  EXPECT_EQ(shown.arg(6), 1u);
  EXPECT_EQ(shown.arg(7), kRecord + 0x10);
  EXPECT_EQ(args_of(f, at::TUL_AObjSetRate, 3),
            (std::vector<u32>{kWheel[0] + 0x500, kWheel[1] + 0x500, kWheel[2] + 0x500}));
  for (const testing::StubCall& c : f.calls_to(at::TUL_AObjSetRate)) EXPECT_EQ(c.farg(1), 2.0);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x08), 2u);

  run();  // 1 left: odd, nothing thrown
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x08), 1u);
  EXPECT_TRUE(f.calls_to(at::GObj_Create).empty());
  EXPECT_EQ(counter, 1234u);

  run();  // 0 left: the unit is spent
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x08), 0u);
  const testing::StubCall create = f.calls_to(at::GObj_Create).at(0);
  EXPECT_EQ((std::vector<u32>{create.arg(3), create.arg(4), create.arg(5)}), (std::vector<u32>{9, 9, 0}));
  EXPECT_EQ(f.calls_to(at::TUL_ArchiveGetPublicAddress).at(0).arg(3), kArchive);
  EXPECT_EQ(f.calls_to(at::TUL_ArchiveGetPublicAddress).at(0).arg(4), 0x803FEA68u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint).at(0).arg(3), 0x805C0000u);
  const testing::StubCall attach = f.calls_to(at::TUL_GObjObject_80390A70).at(0);
  EXPECT_EQ((std::vector<u32>{attach.arg(3), attach.arg(4), attach.arg(5)}),
            (std::vector<u32>{kPiece, 0x0B, kPieceJoint}));
  const testing::StubCall link = f.calls_to(at::GObj_SetupGXLink).at(0);
  EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
            (std::vector<u32>{kPiece, 0x80391070, 60, 0}));
  const testing::StubCall anims = f.calls_to(at::_tyFigupon_80314AA8).at(0);
  EXPECT_EQ((std::vector<u32>{anims.arg(3), anims.arg(4), anims.arg(5), anims.arg(6)}),
            (std::vector<u32>{kPieceJoint, 0x803FEA84, 0x803FEAA4, 0x803FEAC8}));
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll).at(0).arg(4), 0x10u);
  EXPECT_EQ(f.calls_to(at::TUL_GObj_SetupProc).at(0).arg(3), kPiece);
  EXPECT_EQ(f.calls_to(at::TUL_GObj_SetupProc).at(0).arg(4), at::_tyFigupon_80314C5C);
  // One unit costs ten, 1234 - 10 = 1224, and the display falls from 123 to 122. Only the ones
  // digit changes.
  EXPECT_EQ(counter, 1224u);
  EXPECT_EQ(rt::read8(f.cpu(), kData + 0x5E), 0u);
  EXPECT_EQ(digits(0x10), (std::vector<u32>{2, 2, 1}));
  EXPECT_EQ(digits(0x28), (std::vector<u32>{0, 0, 0}));
  // The counter is drawn first, then the level that remains. The indicator takes frame 4 at level
  // 0 as it does at level 1.
  EXPECT_EQ(args_of(f, at::_tyFigupon_803153EC, 3), (std::vector<u32>{122, 0}));
  EXPECT_EQ(poses(), std::vector<f64>{4.0});
  const testing::StubCall rumble = f.calls_to(at::gm_801678F8).at(0);
  EXPECT_EQ((std::vector<u32>{rumble.arg(3), rumble.arg(4), rumble.arg(5)}), (std::vector<u32>{1, 16, 0}));
  EXPECT_TRUE(f.calls_to(at::GObj_RemoveUserData).empty());

  run();  // the end: the draw sequence takes over
  EXPECT_EQ(f.calls_to(at::GObj_RemoveUserData).at(0).arg(3), kModelGObj);
  // The halfword at 0x56 plus 14, here 61, is stored at 0x58 in the frame that sets state 2.
  EXPECT_EQ(rt::read16(f.cpu(), kData + 0x58), 47u + 14u);
  EXPECT_EQ(rt::read8(f.cpu(), kData + 0x5C), 2u);
  EXPECT_EQ(f.calls_to(at::TUL_GObjProc_RemoveProc).at(0).arg(3), 0x80560000u);
  EXPECT_EQ(args_of(f, at::_tyFigupon_803153EC, 3), (std::vector<u32>{122, 0}));
  EXPECT_EQ(poses(), std::vector<f64>{4.0});
  // The steps left are already 0, an even number, so this shows that the final frame does not
  // throw or spend a second time.
  EXPECT_TRUE(f.calls_to(at::GObj_Create).empty());
}

// The ones wheel turns each time. The tens wheel turns too when the ones digit is 0, and the ones
// wheel then restarts. When both lower digits are 0 the tens wheel restarts, and the hundreds
// wheel turns if there is a hundred to take: it does at 100 but not at 0.
TEST_F(PedestalSpending, WheelsTurnAsTheLowerDigitsRollOver) {
  struct Case {
    std::string what;
    u32 counter;
    bool hundreds, tens_restart, tens, ones_restart;
  };
  const std::vector<Case> cases = {
      {"display 10", 100, false, false, true, true},     {"display 100", 1000, true, true, true, true},
      {"display 123", 1230, false, false, false, false}, {"display 120", 1200, false, false, true, true},
      {"display 0", 5, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    counter = c.counter;
    // Drops the record of the previous case, so the first run takes its digits from the new
    // counter.
    f.set_u32(kModelGObj + 0x2C, 0);
    f.set_u8(kData + 0x5E, 3);
    run();
    // Level 3 starts with six steps, and the odd 5 throws nothing. As run() clears the calls, only
    // this second frame is judged.
    run();  // 5 left: the wheels only
    // Counts the calls, so a wheel advanced twice in one frame fails as well.
    const auto animated = [&](u32 j) {
      std::vector<u32> v = args_of(f, at::TUL_JObjAnimAll, 3);
      return std::count(v.begin(), v.end(), j);
    };
    // Looks at the first request for the joint and asks whether it is for frame 0. A joint without
    // a request counts as not restarted.
    const auto restarted = [&](u32 j) {
      for (const testing::StubCall& r : f.calls_to(at::TUL_JObjReqAnimAll))
        if (r.arg(3) == j) return r.farg(1) == 0.0;
      return false;
    };
    EXPECT_EQ(animated(kWheel[2]), c.hundreds ? 1 : 0);
    EXPECT_EQ(restarted(kWheel[1]), c.tens_restart);
    EXPECT_EQ(animated(kWheel[1]), c.tens ? 1 : 0);
    EXPECT_EQ(restarted(kWheel[0]), c.ones_restart);
    EXPECT_EQ(animated(kWheel[0]), 1);
  }
}

}  // namespace
}  // namespace korv::game::ty_figupon_input_test
