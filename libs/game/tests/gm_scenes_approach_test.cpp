// The challenger-approach scene: its build (the stack word the archive
// loader fills, read from the guest code), the picture kind, the button
// wait on the challenging port, the model proc's counters and picture frame,
// and the exit.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>

#include "gm_scenes_fixture.h"

namespace korv::game::gm_scenes_approach_test {
namespace {

using gm_scenes_testing::Expect;
using gm_scenes_testing::kEnter;
using gm_scenes_testing::SceneFixture;
namespace at = gm_scenes_testing::at;

// Guest entry points of the scene. The enter handler calls kBuild, and the build installs kProc on
// the model object.
constexpr u32 kProc = 0x801AD920, kBuild = 0x801ADB04, kOnFrame = 0x801ADC88, kOnEnter = 0x801ADCE4,
              kOnExit = 0x801ADDA8;
// The scene's state block as the tests use it: archive word at +0, picture kind at +4, the proc's
// two 16-bit counters at +8 and +10, the frame counter of the button wait at +12 and the
// challenger's port at +14.
constexpr u32 kScene = 0x80480D98;
constexpr u32 kArchive = 0x80781000;

// Eleven kinds pass through unchanged and the rest fall back to 25. The rows with the top bit set,
// such as 0x83 and 0x89, carry a listed kind in their low bits, so they fail if the lookup masks
// the byte instead of comparing all of it.
TEST(GmScenesApproach, EntryPicksThePictureKindAndStartsTheCounters) {
  const struct {
    u8 kind;
    u32 picture;
  } rows[] = {{3, 3},   {7, 7},   {9, 9},     {10, 10},   {15, 15},   {20, 20},         {21, 21},
              {22, 22}, {23, 23}, {24, 24},   {25, 25},   {0, 25},    {2, 25},          {4, 25},
              {19, 25}, {26, 25}, {0x83, 25}, {0xFF, 25}, {0x89, 25}, {0x14 + 0x80, 25}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    SceneFixture t({"vantor/gm/gmapproach"});
    t.f.stub(kBuild);  // the build is checked on its own
    t.plant(kOnEnter, {kBuild, at::lbAudioAx_80023F28});
    // Filling the block first makes each zeroed counter visible, and shows that the archive word
    // is left alone while the build is stubbed out.
    for (u32 k = 0; k < 16; ++k) t.f.set_u8(kScene + k, 0xEE);
    t.f.set_u8(kEnter, row.kind);
    // The second byte of the enter data is the challenging port, which the handler copies to +14.
    t.f.set_u8(kEnter + 1, 0x02);
    t.run(kOnEnter, {kEnter});
    const std::vector<Expect> want{{kBuild, {}}, {at::lbAudioAx_80023F28, {72}}};
    EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
    EXPECT_EQ(t.u32_at(kScene + 4), row.picture);
    EXPECT_EQ(t.u8_at(kScene + 14), 0x02);
    EXPECT_EQ(t.u16_at(kScene + 8), 0);
    EXPECT_EQ(t.u16_at(kScene + 10), 0);
    EXPECT_EQ(t.u16_at(kScene + 12), 0);
    EXPECT_EQ(t.u32_at(kScene), 0xEEEEEEEEu) << "the archive word is the build's";
  }
}

// Frames are counted from 1, and the first 180 ignore the buttons even when one is already
// pressed, so the earliest end is on run 181. Either A (0x0100) or START (0x1000) is enough, and
// 0xFFFFEEFF is every bit except those two.
TEST(GmScenesApproach, OnlyTheChallengingPortEndsTheSceneAfter180Frames) {
  const struct {
    const char* what;
    u32 port;
    u32 pressed[4];
    u32 ends_on;  // 0 for never within 400 frames
  } cases[] = {
      {"A on the port", 2, {0, 0, 0x0100, 0}, 181},
      {"START on the port", 0, {0x1000, 0, 0, 0}, 181},
      {"other buttons", 1, {0, 0xFFFFEEFF, 0, 0}, 0},
      {"other ports", 3, {0x1100, 0x1100, 0x1100, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SceneFixture t({"vantor/gm/gmapproach"});
    t.plant(kOnFrame, {at::gm_801A4B60});
    for (u32 p = 0; p < 4; ++p) {
      // Pad records are 68 bytes apart, with the held buttons at +0 and the newly pressed ones at
      // +8. Holding A and START on all ports must not end the scene.
      t.f.set_u32(at::TUL_PadCopyStatus + 68 * p + 8, c.pressed[p]);
      t.f.set_u32(at::TUL_PadCopyStatus + 68 * p, 0x1100);  // held is not pressed
    }
    t.f.set_u8(kScene + 14, u8(c.port));
    t.f.set_u16(kScene + 12, 0);
    u32 ended = 0;
    // Stops at the first run that makes a call, since leaving the scene is the one call planted in
    // this handler.
    for (u32 k = 1; k <= 400 && !ended; ++k) {
      t.run(kOnFrame);
      EXPECT_EQ(t.u16_at(kScene + 12), k);
      if (!t.f.calls().empty()) ended = k;
    }
    EXPECT_EQ(ended, c.ends_on);
  }
  // The counter wraps at 16 bits and the wait is over.
  SceneFixture t({"vantor/gm/gmapproach"});
  t.plant(kOnFrame, {at::gm_801A4B60});
  t.f.set_u8(kScene + 14, 1);
  t.f.set_u32(at::TUL_PadCopyStatus + 68 + 8, 0x0100);
  // The counter is stored as 0 after 0xFFFF, yet the scene still ends on this run. A wait check on
  // the stored value would see 0 and go on waiting.
  t.f.set_u16(kScene + 12, 0xFFFF);
  t.run(kOnFrame);
  EXPECT_EQ(t.u16_at(kScene + 12), 0);
  // One halfword store at kScene + 12 is the handler's whole effect on the state block.
  EXPECT_EQ(t.stores_in(kScene, 16), std::vector<std::string>{"80480DA4: 0000"});
  EXPECT_EQ(t.targets(), std::vector<u32>{at::gm_801A4B60});
}

// The model: a root with three children, the third with a textured display object.
constexpr u32 kGObj = 0x80782000, kRoot = 0x80783000, kC0 = 0x80783100, kC1 = 0x80783200, kC2 = 0x80783300,
              kDObj = 0x80783400, kMObj = 0x80783500, kTObj = 0x80783600, kAObj = 0x80783700;

// Links the guest objects the proc walks: the object's +0x28 gives the root, +16 its first child,
// and +8 the next sibling. The third child leads through +24, +8 and +8 to the texture object,
// whose animation object is at +100. A proc that takes a wrong link ends up with a different
// address in its calls.
struct ProcFixture : SceneFixture {
  ProcFixture() : SceneFixture({"vantor/gm/gmapproach"}) {
    // The same routine is called from three sites, one for each child, so the tests compare the
    // return address as well as the argument.
    plant(kProc, {at::TUL_JObjReqAnimAll, at::TUL_JObjReqAnimAll, at::TUL_JObjReqAnimAll, at::TUL_TObjReqAnimAll,
                  at::TUL_AObjSetRate, at::TUL_JObjAnimAll});
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kRoot + 16, kC0);
    f.set_u32(kC0 + 8, kC1);
    f.set_u32(kC1 + 8, kC2);
    f.set_u32(kC2 + 24, kDObj);
    f.set_u32(kDObj + 8, kMObj);
    f.set_u32(kMObj + 8, kTObj);
    f.set_u32(kTObj + 100, kAObj);
  }
};

// The two counters differ at the top. The one at +8 steps up to 301 and then restarts at 0, and
// 0xFFFF also goes to 0. The one at +10 stops at 300 and leaves a value already above that as it
// is, so 0xFFFF stays.
TEST(GmScenesApproach, ProcRunsTheCountersAndHoldsThePictureFrame) {
  const struct {
    u16 loop, rest;
    u16 loop_after, rest_after;
  } counters[] = {{0, 0, 1, 1},       {299, 298, 300, 299},        {300, 299, 301, 300},
                  {301, 300, 0, 300}, {0xFFFF, 0xFFFF, 0, 0xFFFF}, {150, 300, 151, 300}};
  for (const auto& c : counters) {
    SCOPED_TRACE(fmt::format("{} {}", c.loop, c.rest));
    ProcFixture t;
    t.f.set_u32(kScene + 4, 25);
    t.f.set_u16(kScene + 8, c.loop);
    t.f.set_u16(kScene + 10, c.rest);
    t.run(kProc, {kGObj});
    EXPECT_EQ(t.u16_at(kScene + 8), c.loop_after);
    EXPECT_EQ(t.u16_at(kScene + 10), c.rest_after);
    const std::vector<Expect> want{{at::TUL_JObjReqAnimAll, {kC0}, SceneFixture::site(kProc, 0)},
                                   {at::TUL_JObjReqAnimAll, {kC1}, SceneFixture::site(kProc, 1)},
                                   {at::TUL_JObjReqAnimAll, {kC2}, SceneFixture::site(kProc, 2)},
                                   {at::TUL_TObjReqAnimAll, {kTObj}},
                                   {at::TUL_AObjSetRate, {kAObj}},
                                   {at::TUL_JObjAnimAll, {kRoot}}};
    EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
    const auto& calls = t.f.calls();
    // The frames passed on are the counters after this run's step, so a start at 0 requests frame
    // 1. The first child follows the looping counter and the other two the one that stops.
    EXPECT_EQ(calls[0].farg(1), f64(c.loop_after));
    EXPECT_EQ(calls[1].farg(1), f64(c.rest_after));
    EXPECT_EQ(calls[2].farg(1), f64(c.rest_after));
    // Kind 25 is the eleventh picture. Its rate is then set to 0, so the JObjAnimAll on the root
    // that follows does not move it on.
    EXPECT_EQ(calls[3].farg(1), 11.0);
    EXPECT_EQ(calls[4].farg(1), 0.0);
    // Negative zero compares equal to 0.0, so the sign needs its own check.
    EXPECT_FALSE(std::signbit(calls[4].farg(1)));
  }
  // Counter +8 over a whole cycle: 0 .. 301, then 0 again.
  ProcFixture t;
  t.f.set_u16(kScene + 8, 0);
  // A cycle has 302 values, 0 to 301. Run 301 leaves 301 and run 302 brings the counter back to 0.
  for (u32 k = 1; k <= 302; ++k) t.run(kProc, {kGObj});
  EXPECT_EQ(t.u16_at(kScene + 8), 0);
}

// The frame is the kind's position, counted from 1, among the eleven known kinds, and 0 for the
// rest. There is no fallback to 25 here, unlike on entry. Kind 0x103 has 3 in its low byte, so it
// shows that the whole word is compared.
TEST(GmScenesApproach, PictureFrameByKind) {
  const struct {
    u32 kind;
    f64 frame;
  } rows[] = {{3, 1.0},  {7, 2.0},   {9, 3.0},   {10, 4.0}, {15, 5.0}, {20, 6.0}, {21, 7.0},         {22, 8.0},
              {23, 9.0}, {24, 10.0}, {25, 11.0}, {0, 0.0},  {1, 0.0},  {26, 0.0}, {0xFFFFFFFF, 0.0}, {0x103, 0.0}};
  for (const auto& row : rows) {
    ProcFixture t;
    t.f.set_u32(kScene + 4, row.kind);
    t.run(kProc, {kGObj});
    EXPECT_EQ(t.f.calls_to(at::TUL_TObjReqAnimAll).at(0).farg(1), row.frame) << fmt::format("{:#x}", row.kind);
  }
}

constexpr u32 kStackSlot = 20;  // where the guest code keeps the symbol's address

// Holds a planted archive description and distinct addresses for each object the build creates, so
// a mix-up between camera, light and model shows in the recorded arguments.
struct BuildFixture : SceneFixture {
  static constexpr u32 kDesc = 0x80784000, kModelPtr = 0x80784100, kCameraPtr = 0x80784200, kLights = 0x80784300,
                       kModelSet = 0x80784400, kJointDesc = 0x80784500, kCameraDesc = 0x80784600;
  static constexpr u32 kCameraGObj = 0x80785000, kLightGObj = 0x80786000, kModelGObj = 0x80787000, kCamera = 0x80788000,
                       kLight = 0x80789000, kJoint = 0x8078A000;
  BuildFixture() : SceneFixture({"vantor/gm/gmapproach"}) {
    // `addi r4, r1, 20` ahead of the calls, as the guest's code sets the
    // loader's second argument.
    f.set_u32(kBuild, 0x38810000 | kStackSlot);
    // The calls start one word later because the first instruction sets r4. The build reads that
    // instruction to find the stack slot.
    plant(kBuild + 4,
          {at::lbArchive_80016DBC, at::GObj_Create, at::TUL_CObjLoadDesc, at::TUL_GObjObject_80390A70,
           at::GObj_SetupGXLinkMax, at::GObj_Create, at::lb_80011AC4, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
           at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::gm_8016895C,
           at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_GObj_SetupProc});
    // The model and camera entries point to a pointer, while the lights entry is passed on as it
    // is.
    f.set_u32(kDesc, kModelPtr);
    f.set_u32(kDesc + 4, kCameraPtr);
    f.set_u32(kDesc + 8, kLights);
    f.set_u32(kModelPtr, kModelSet);
    f.set_u32(kCameraPtr, kCameraDesc);
    f.set_u32(kModelSet, kJointDesc);
    // Three different kind bytes, so that an object attached with another object's kind is caught.
    f.set_u8(at::TUL_GObj_CameraKind, 0x5B);
    f.set_u8(at::TUL_GObj_LightKind, 0x4A);
    f.set_u8(at::TUL_GObj_JObjKind, 0x49);
    // All bits are set beforehand, so the final check also proves that both halves of the 64-bit
    // mask are overwritten.
    rt::write64(cpu(), kCameraGObj + 32, ~0ull);
    // Acts as the loader: writes the description's address through the second argument, the
    // caller's stack slot, and returns the archive. The build finds its data only through that
    // slot.
    f.stub(at::lbArchive_80016DBC, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], kDesc);
      c.regs.gpr[3] = kArchive;
    });
    // Answers are given in call order, so the build has to create the camera first, then the
    // light, then the model.
    answers(at::GObj_Create, {kCameraGObj, kLightGObj, kModelGObj});
    answer(at::TUL_CObjLoadDesc, kCamera);
    answer(at::lb_80011AC4, kLight);
    answer(at::TUL_JObjLoadJoint, kJoint);
  }
  // Hides the base version so that call sites are counted from the shifted start used above.
  static u32 site(u32 k) { return SceneFixture::site(kBuild + 4, k); }
};

TEST(GmScenesApproach, BuildLoadsTheArchiveAndMakesCameraLightsAndModel) {
  BuildFixture t;
  t.run(kBuild);
  // The stack pointer is taken from the first recorded call, so the slot's address follows from it
  // without the test fixing the frame size.
  const u32 sp = t.f.calls().at(0).sp;
  using B = BuildFixture;
  const std::vector<Expect> want{{at::lbArchive_80016DBC, {0x804D42F8, sp + kStackSlot, 0x803DD4B4, 0}, B::site(0)},
                                 {at::GObj_Create, {19, 20, 0}, B::site(1)},
                                 {at::TUL_CObjLoadDesc, {B::kCameraDesc}},
                                 {at::TUL_GObjObject_80390A70, {B::kCameraGObj, 0x5B, B::kCamera}, B::site(3)},
                                 {at::GObj_SetupGXLinkMax, {B::kCameraGObj, 0x803910D8, 0}},
                                 {at::GObj_Create, {11, 15, 0}, B::site(5)},
                                 {at::lb_80011AC4, {B::kLights}},
                                 {at::TUL_GObjObject_80390A70, {B::kLightGObj, 0x4A, B::kLight}, B::site(7)},
                                 {at::GObj_SetupGXLink, {B::kLightGObj, 0x80391044, 0, 0}, B::site(8)},
                                 {at::GObj_Create, {14, 15, 0}, B::site(9)},
                                 {at::TUL_JObjLoadJoint, {B::kJointDesc}},
                                 {at::TUL_GObjObject_80390A70, {B::kModelGObj, 0x49, B::kJoint}, B::site(11)},
                                 {at::GObj_SetupGXLink, {B::kModelGObj, 0x80391070, 11, 0}, B::site(12)},
                                 {at::gm_8016895C, {B::kJoint, B::kModelSet, 0}},
                                 {at::TUL_JObjReqAnimAll, {B::kJoint}},
                                 {at::TUL_JObjAnimAll, {B::kJoint}},
                                 {at::TUL_GObj_SetupProc, {B::kModelGObj, kProc, 1}}};
  EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
  EXPECT_FALSE(t.f.calls().at(0).float_args());
  EXPECT_EQ(t.f.calls_to(at::TUL_JObjReqAnimAll).at(0).farg(1), 0.0);
  EXPECT_EQ(t.u32_at(kScene), kArchive);
  // 0x4801 is bits 0, 11 and 14. Bits 0 and 11 match the links given to the light and the model in
  // the calls above.
  EXPECT_EQ(rt::read64(t.cpu(), B::kCameraGObj + 32), 0x4801u);
}

// The build must not guess where the slot is. With no addi to r4 it stops before its first call.
// The address in the message is kBuild + 8, the return address of the call planted at kBuild + 4.
TEST(GmScenesApproach, BuildStopsOnGuestCodeOfAnotherShape) {
  BuildFixture t;
  t.f.set_u32(kBuild, 0x60000000);  // nop where the slot's address is set
  EXPECT_EQ(gm_scenes_testing::fatal_text([&] { t.run(kBuild); }),
            "gm_801ADB04: its guest code sets r4 otherwise before the call returning at 0x801adb0c");
  EXPECT_TRUE(t.f.calls().empty());
}

TEST(GmScenesApproach, ExitReleasesTheArchiveAndTheSound) {
  SceneFixture t({"vantor/gm/gmapproach"});
  t.plant(kOnExit, {at::lbArchive_80016EFC, at::lbAudioAx_800236DC});
  // The archive word is planted by hand because the build does not run here. Exit must hand that
  // same word to the release call before it makes the sound call.
  t.f.set_u32(kScene, kArchive);
  t.run(kOnExit);
  const std::vector<Expect> want{{at::lbArchive_80016EFC, {kArchive}}, {at::lbAudioAx_800236DC, {}}};
  EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
}

}  // namespace
}  // namespace korv::game::gm_scenes_approach_test
