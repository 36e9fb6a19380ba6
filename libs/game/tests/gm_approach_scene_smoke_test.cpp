// The challenger-approach scene on the port fixture: the picture kind and
// port from the enter data, the 180 frames that ignore input, the model
// proc's counters and picture frame, and the build of the scene from the
// archive's descriptor through the stack slot the guest code names.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_approach_scene_smoke {
namespace {

namespace at {
// The four addresses that begin with 0x801AD are the guest code under test, though the enter test
// stubs gm_801ADB04. The remaining ones are always stubbed, two of them only in the build test.
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 fn_801AD920 = 0x801AD920;
constexpr u32 gm_801ADB04 = 0x801ADB04;
constexpr u32 gm_Scene_Approach_OnFrame = 0x801ADC88;
constexpr u32 gm_Scene_Approach_OnEnter = 0x801ADCE4;
constexpr u32 TUL_TObjReqAnimAll = 0x8035E800;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
}  // namespace at

// The scene's state as the tests use it: archive at +0, picture at +4, the two animation counters
// at +8 and +10, the frame count at +12 and the port at +14.
constexpr u32 kScene = 0x80480D98;
// The pads are 68 bytes apart, and the word at +8 in each holds the buttons that the scene checks.
constexpr u32 kPads = 0x804C20BC;
constexpr u32 kEnter = 0x80500000;
constexpr u32 kModel = 0x80500100;
constexpr u32 kJoints = 0x80500200;  // root, then three children 0x100 apart
constexpr u32 kTexture = 0x80500800;

struct ApproachScene : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/gm/gmapproach");
    for (const u32 a : {at::lbAudioAx_80023F28, at::gm_801A4B60, at::TUL_TObjReqAnimAll, at::TUL_AObjSetRate,
                        at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_CObjLoadDesc, at::TUL_GObjObject_80390A70,
                        at::GObj_SetupGXLinkMax, at::GObj_SetupGXLink, at::lb_80011AC4, at::gm_8016895C,
                        at::TUL_JObjLoadJoint, at::TUL_GObj_SetupProc})
      f.stub(a);
  }
};

TEST_F(ApproachScene, EnterDataPictureAndPort) {
  plant_calls(f, at::gm_Scene_Approach_OnEnter, {at::gm_801ADB04, at::lbAudioAx_80023F28});
  // The build is covered by its own test; stubbing it here leaves only the enter data, the counter
  // and the sound call to check.
  f.stub(at::gm_801ADB04);
  const struct {
    u8 kind;
    u32 picture;
  } cases[] = {{3, 3}, {25, 25}, {4, 25}, {0x83, 25}, {22, 22}};
  // Kinds 3, 22 and 25 keep their number, while 4 falls back to 25. 0x83 also gives 25, which
  // shows that the whole byte is compared and not just its low bits.
  for (const auto& c : cases) {
    f.set_bytes(kEnter, {c.kind, 2});
    // A stale count that entering the scene must reset, or the wait for input would be cut short.
    f.set_u16(kScene + 12, 99);
    f.cpu().regs.gpr[3] = kEnter;
    f.call(at::gm_Scene_Approach_OnEnter);
    EXPECT_EQ(rt::read32(f.cpu(), kScene + 4), c.picture) << int(c.kind);
    EXPECT_EQ(rt::read8(f.cpu(), kScene + 14), 2u);
    EXPECT_EQ(rt::read16(f.cpu(), kScene + 12), 0u);
  }
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80023F28)[0].arg(3), 72u);
}

TEST_F(ApproachScene, ButtonsEndTheSceneFromThe181stFrameOnThePlayersPort) {
  plant_calls(f, at::gm_Scene_Approach_OnFrame, {at::gm_801A4B60});
  f.set_u8(kScene + 14, 2);
  f.set_u16(kScene + 12, 0);
  // The button is down from the first frame on, so only the frame count can delay the end.
  f.set_u32(kPads + 68 * 2 + 8, 0x1000);
  f.set_u32(kPads + 68 * 1 + 8, 0x0100);
  u32 first_end = 0;
  // The limit of 200 keeps the loop finite. If the scene never ends, first_end stays 0 and the
  // check below fails.
  for (u32 frame = 1; frame <= 200 && first_end == 0; ++frame) {
    f.call(at::gm_Scene_Approach_OnFrame);
    if (!f.calls_to(at::gm_801A4B60).empty()) first_end = frame;
  }
  EXPECT_EQ(first_end, 181u);
  f.clear_calls();
  // The wait is already over and port 1 still holds 0x0100, so no end here shows both that 0x0200
  // isn't accepted and that the other port isn't read.
  f.set_u32(kPads + 68 * 2 + 8, 0x0200);
  f.call(at::gm_Scene_Approach_OnFrame);
  EXPECT_TRUE(f.calls_to(at::gm_801A4B60).empty());
}

TEST_F(ApproachScene, ModelProcCountersAndPicture) {
  plant_calls(f, at::fn_801AD920,
              {at::TUL_JObjReqAnimAll, at::TUL_JObjReqAnimAll, at::TUL_JObjReqAnimAll, at::TUL_TObjReqAnimAll,
               at::TUL_AObjSetRate, at::TUL_JObjAnimAll});
  // The proc reaches its joints through pointers: the model's +0x28 gives the root, the root's
  // +0x10 the first child, and +0x08 in each child the next one.
  f.set_u32(kModel + 0x28, kJoints);
  f.set_u32(kJoints + 0x10, kJoints + 0x100);
  f.set_u32(kJoints + 0x100 + 0x08, kJoints + 0x200);
  f.set_u32(kJoints + 0x200 + 0x08, kJoints + 0x300);
  // The third child leads to the picture in three more steps, through its display object and
  // material object to the texture, whose animation object is at +100.
  f.set_u32(kJoints + 0x300 + 0x18, kJoints + 0x400);  // display object
  f.set_u32(kJoints + 0x400 + 0x08, kJoints + 0x500);  // material object
  f.set_u32(kJoints + 0x500 + 0x08, kTexture);
  f.set_u32(kTexture + 100, 0x80500900);
  f.set_u32(kScene + 4, 9);
  const struct {
    u16 loop, rest, next_loop, next_rest;
  } cases[] = {{0, 0, 1, 1}, {300, 299, 301, 300}, {301, 300, 0, 300}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u16(kScene + 8, c.loop);
    f.set_u16(kScene + 10, c.rest);
    f.cpu().regs.gpr[3] = kModel;
    f.call(at::fn_801AD920);
    EXPECT_EQ(rt::read16(f.cpu(), kScene + 8), c.next_loop);
    EXPECT_EQ(rt::read16(f.cpu(), kScene + 10), c.next_rest);
    const std::vector<testing::StubCall> poses = f.calls_to(at::TUL_JObjReqAnimAll);
    ASSERT_EQ(poses.size(), 3u);
    EXPECT_EQ(poses[0].arg(3), kJoints + 0x100);
    // The pose uses the counter after it has moved on, so a counter of 0 asks for frame 1. The
    // first child follows the looping counter and the third the one that stops at 300.
    EXPECT_EQ(poses[0].farg(1), c.next_loop);
    EXPECT_EQ(poses[2].arg(3), kJoints + 0x300);
    EXPECT_EQ(poses[2].farg(1), c.next_rest);
    EXPECT_EQ(f.calls_to(at::TUL_TObjReqAnimAll)[0].arg(3), kTexture);
    // The picture number isn't the frame: picture 9 has to select frame 3.
    EXPECT_EQ(f.calls_to(at::TUL_TObjReqAnimAll)[0].farg(1), 3.0);
    EXPECT_EQ(f.calls_to(at::TUL_AObjSetRate)[0].arg(3), 0x80500900u);
    EXPECT_EQ(f.calls_to(at::TUL_AObjSetRate)[0].farg(1), 0.0) << "the picture holds still";
    EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll)[0].arg(3), kJoints);
  }
}

TEST_F(ApproachScene, BuildReadsTheDescriptorThroughTheNamedStackSlot) {
  const u32 base = at::gm_801ADB04;
  // This instruction is what tells the guest code which stack slot receives the descriptor
  // pointer, here 16 bytes above the stack pointer.
  f.set_u32(base, 0x38810010);  // addi r4, r1, 16
  // Starts one instruction later so that the addi at the function's first word isn't overwritten.
  plant_calls(f, base + 4,
              {at::lbArchive_80016DBC, at::GObj_Create, at::TUL_CObjLoadDesc, at::TUL_GObjObject_80390A70,
               at::GObj_SetupGXLinkMax, at::GObj_Create, at::lb_80011AC4, at::TUL_GObjObject_80390A70,
               at::GObj_SetupGXLink, at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70,
               at::GObj_SetupGXLink, at::gm_8016895C, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll,
               at::TUL_GObj_SetupProc});
  constexpr u32 kDesc = 0x80510000;
  // The three parts sit at different depths. The joint takes three reads from the descriptor, the
  // camera two and the lights one, so stopping a step early or late passes a wrong address to the
  // loader.
  f.set_u32(kDesc + 0, kDesc + 0x100);
  f.set_u32(kDesc + 0x100, kDesc + 0x200);  // the model set
  f.set_u32(kDesc + 0x200, 0x80510300);     // its joint description
  f.set_u32(kDesc + 4, kDesc + 0x400);
  f.set_u32(kDesc + 0x400, 0x80510500);  // the camera description
  f.set_u32(kDesc + 8, 0x80510600);      // the lights
  f.stub(at::lbArchive_80016DBC, [](rt::Cpu& cpu) {
    // The descriptor comes back through the pointer in r4, and the archive itself is the return
    // value, which must end up in the scene's first word.
    rt::write32(cpu, cpu.regs.gpr[4], kDesc);
    cpu.regs.gpr[3] = 0x80520000;
  });
  // Objects are handed out 0x100 apart in the order of creation: camera at 0x80530000, lights at
  // 0x80530100 and model at 0x80530200.
  u32 next = 0x80530000;
  f.stub(at::GObj_Create, [&next](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = next;
    next += 0x100;
  });
  // Taken before the call, since the expected slot is relative to the caller's stack pointer: a
  // 24-byte frame is opened below it and the slot lies 16 bytes into that frame, so at sp - 8.
  const u32 sp = f.cpu().regs.gpr[1];
  f.call(at::gm_801ADB04);
  const testing::StubCall archive = f.calls_to(at::lbArchive_80016DBC)[0];
  EXPECT_EQ(archive.arg(3), 0x804D42F8u);
  EXPECT_EQ(archive.arg(4), sp - 24 + 16);
  EXPECT_EQ(archive.arg(5), 0x803DD4B4u);
  EXPECT_FALSE(archive.float_args());
  EXPECT_EQ(rt::read32(f.cpu(), kScene), 0x80520000u);
  EXPECT_EQ(f.calls_to(at::TUL_CObjLoadDesc)[0].arg(3), 0x80510500u);
  // Read as 64 bits, so the upper word must be 0 too. 0x4801 has bits 0, 11 and 14 set, and 11 is
  // also the link number the model gets below.
  EXPECT_EQ(rt::read64(f.cpu(), 0x80530000 + 0x20), 0x4801u);
  EXPECT_EQ(f.calls_to(at::lb_80011AC4)[0].arg(3), 0x80510600u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), 0x80510300u);
  const std::vector<testing::StubCall> links = f.calls_to(at::GObj_SetupGXLink);
  ASSERT_EQ(links.size(), 2u);
  // The lights are linked first and the model second, so index 1 is the model.
  EXPECT_EQ(links[1].arg(5), 11u);
  const testing::StubCall proc = f.calls_to(at::TUL_GObj_SetupProc)[0];
  // The proc belongs to the third object, the model, and is the function that the counter test
  // runs directly.
  EXPECT_EQ(proc.arg(3), 0x80530200u);
  EXPECT_EQ(proc.arg(4), at::fn_801AD920);
  EXPECT_EQ(proc.arg(5), 1u);
}

}  // namespace
}  // namespace korv::game::gm_approach_scene_smoke
