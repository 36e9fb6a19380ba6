// The cut-scene helpers on the port fixture: the animation archive table,
// the rumble cue's port test and arguments, the three passes of the fighter
// layers with their masks, the Start skip (low word only) reached through a
// scene's shared OnFrame, and the vi0102 camera's render pass and proc cues.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::vi_cut_scene_helpers {
namespace {

namespace at {
// These guest addresses serve three ways: as the entry point for f.call, as the key of a stub, and
// as the target value compared against the recorded calls.
constexpr u32 lbShadow_8000F38C = 0x8000F38C;
constexpr u32 lb_800145F4 = 0x800145F4;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 Camera_800310A0 = 0x800310A0;
constexpr u32 Camera_800313E0 = 0x800313E0;
constexpr u32 gm_801678F8 = 0x801678F8;
constexpr u32 gm_8017E430 = 0x8017E430;
constexpr u32 gm_8017E440 = 0x8017E440;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 viGetCharAnimByIndex = 0x8031C99C;
constexpr u32 vi_8031C9B4 = 0x8031C9B4;
constexpr u32 vi_8031CA04 = 0x8031CA04;
constexpr u32 vi_8031CAAC = 0x8031CAAC;
constexpr u32 vi0102_CameraCallback = 0x8031CC8C;
constexpr u32 vi0102_RunFrame = 0x8031CD20;
constexpr u32 vi0102_Scene_OnFrame = 0x8031D000;
constexpr u32 vi1101_Scene_OnFrame = 0x8031F960;
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
}  // namespace at

// The fake objects sit 0x1000 bytes apart, so the highest offset the tests write in one of them,
// 0x84, cannot run into the next.
constexpr u32 kGObj = 0x80600000, kCamera = 0x80601000, kEye = 0x80602000, kState = 0x80603000;

// Reduces the stub log to its targets in call order, so that one vector comparison checks the
// order, the number of calls and the absence of further stubbed calls.
std::vector<u32> targets_of(const testing::PortFixture& f) {
  std::vector<u32> out;
  for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
  return out;
}

// Two scene units are registered beside the helpers' own, because the Start skip and the camera
// tests enter through scene code.
struct CutSceneHelpers : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/vi/vi");
    f.register_unit("vantor/vi/vi0102");
    f.register_unit("vantor/vi/vi1101");
  }
};

TEST_F(CutSceneHelpers, TheArchiveTableIsIndexedByKindWithoutABound) {
  // Each entry holds its own index in its low bits, so the returned word tells which slot was
  // read. Kind 25 reads 0x803FFFA8 + 100 = 0x8040000C and must give 0x80500019.
  for (u32 k = 0; k < 27; ++k) f.set_u32(0x803FFFA8 + 4 * k, 0x80500000 + k);
  for (const u32 kind : {0u, 25u, 26u}) {
    f.cpu().regs.gpr[3] = kind;
    f.call(at::viGetCharAnimByIndex);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x80500000 + kind) << kind;
  }
}

TEST_F(CutSceneHelpers, TheRumbleCueGoesToTheRumblePortWithItsArgumentsAsTheyCame) {
  stub_and_plant(f, at::vi_8031C9B4, {at::gm_8017E440, at::gm_801678F8});
  struct Case {
    u32 port_result;  // r3 of the port query: only its low byte is the port
    bool rumbles;
  };
  // The low byte decides. 0x104 reduces to 4 and stays silent like a plain 4, while 0x102 reduces
  // to 2 and rumbles on port 2. Port 0 is a valid port, not a failure value.
  for (const Case c : {Case{4, false}, Case{0x104, false}, Case{0x102, true}, Case{0, true}}) {
    f.clear_calls();
    f.stub(at::gm_8017E440, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.port_result; });
    // The helper's two arguments move up by one register on the way to the rumble call, because
    // the port takes r3: 33 goes from r3 to r4, and 0 from r4 to r5.
    f.cpu().regs.gpr[3] = 33;
    f.cpu().regs.gpr[4] = 0;
    f.call(at::vi_8031C9B4);
    const auto rumble = f.calls_to(at::gm_801678F8);
    ASSERT_EQ(rumble.size(), c.rumbles ? 1u : 0u) << c.port_result;
    if (c.rumbles) {
      EXPECT_EQ(rumble[0].arg(3), c.port_result & 0xFF);
      EXPECT_EQ(rumble[0].arg(4), 33u);
      EXPECT_EQ(rumble[0].arg(5), 0u);
    }
  }
}

TEST_F(CutSceneHelpers, TheFighterLayersDrawThreePassesWithTheirMasksThenTheMatchLayers) {
  // The list has one entry for each call site, in site order, so a callee reached from three sites
  // stands in it three times.
  plant_calls(f, at::vi_8031CA04,
              {at::Camera_800310A0, at::TUL_GObj_80390ED0, at::Camera_800310A0, at::TUL_GObj_80390ED0,
               at::Camera_800310A0, at::TUL_GObj_80390ED0, at::Camera_800313E0});
  std::vector<u64> masks;
  f.stub(at::Camera_800310A0);
  f.stub(at::TUL_GObj_80390ED0, [&masks](rt::Cpu& cpu) {
    // The mask is sampled while the draw runs, since the same field of the object is rewritten
    // between passes and a read after the call would show only the final value.
    masks.push_back(rt::read64(cpu, cpu.regs.gpr[3] + 0x20));
    cpu.regs.gpr[4] = 0xABCD0004;  // what the draw leaves in r4
  });
  f.stub(at::Camera_800313E0, [](rt::Cpu& cpu) { rt::write64(cpu, cpu.regs.gpr[3] + 0x20, 0x70); });
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::vi_8031CA04);
  // Only the first pass carries bit 0 (9 = 8 + 1); the two later passes draw with bit 3 alone. The
  // pass numbers checked below count down from 2 to 0.
  EXPECT_EQ(masks, (std::vector<u64>{9, 8, 8}));
  const auto passes = f.calls_to(at::Camera_800310A0);
  ASSERT_EQ(passes.size(), 3u);
  EXPECT_EQ(passes[0].arg(3), 2u);
  EXPECT_EQ(passes[1].arg(3), 1u);
  EXPECT_EQ(passes[2].arg(3), 0u);
  for (const auto& d : f.calls_to(at::TUL_GObj_80390ED0)) EXPECT_EQ(d.arg(4), 7u);
  const auto layers = f.calls_to(at::Camera_800313E0);
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0].arg(3), kGObj);
  // The helper does not load r4 before this call, so the value the last draw left there arrives
  // unchanged. Setting r4 to a constant in the port would break this match.
  EXPECT_EQ(layers[0].arg(4), 0xABCD0004u);
  EXPECT_EQ(layers[0].arg(5), 0u);
  EXPECT_EQ(layers[0].arg(6), 1u);
  EXPECT_EQ(rt::read64(f.cpu(), kGObj + 0x20), 0x70u);  // left as the layers set it
  // A call planted as word i returns to byte 4 * (i + 1). The three pass calls are words 0, 2 and
  // 4 of the list, which gives 4, 12 and 20.
  EXPECT_EQ(testing::return_offsets(f, at::vi_8031CA04, at::Camera_800310A0), (std::vector<u32>{4, 12, 20}));
}

// Start (0x1000 of the low word) ends the scene with music, sounds and
// rumble stopped; other buttons and the high word do nothing. Run through
// two scenes' shared OnFrame, which reaches the helper as guest code does.
TEST_F(CutSceneHelpers, TheStartSkipThroughTheSharedOnFrame) {
  stub_and_plant(f, at::vi_8031CAAC,
                 {at::gm_8017E430, at::gm_GetButtonsTriggered, at::lbAudioAx_800236DC, at::lbAudioAx_80023694,
                  at::lb_800145F4, at::gm_801A4B60});
  plant_calls(f, at::vi0102_Scene_OnFrame, {at::vi_8031CAAC});
  plant_calls(f, at::vi1101_Scene_OnFrame, {at::vi_8031CAAC});
  // The port query's upper bits are set on purpose: 0xFF02 must be cut to its low byte, so the
  // button query is expected to receive 2.
  f.stub(at::gm_8017E430, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xFF02; });
  struct Case {
    u32 high, low;
    bool ends;
  };
  for (const u32 scene : {at::vi0102_Scene_OnFrame, at::vi1101_Scene_OnFrame}) {
    // 0x1100 shows that another button held with Start does not block the skip. 0x1000 in the high
    // word is the right bit in the wrong half, and 0xFFFFEFFF sets every low bit except Start.
    for (const Case c : {Case{0, 0x1000, true}, Case{0, 0x1100, true}, Case{0x1000, 0, false}, Case{0, 0x0100, false},
                         Case{0xFFFFFFFF, 0xFFFFEFFF, false}}) {
      f.clear_calls();
      // The triggered buttons come back as a 64-bit value in a register pair, with the high word
      // in r3 and the low word in r4.
      f.stub(at::gm_GetButtonsTriggered, [c](rt::Cpu& cpu) {
        cpu.regs.gpr[3] = c.high;
        cpu.regs.gpr[4] = c.low;
      });
      f.call(scene);
      const std::vector<u32> expected =
          c.ends ? std::vector<u32>{at::gm_8017E430, at::gm_GetButtonsTriggered, at::lbAudioAx_800236DC,
                                    at::lbAudioAx_80023694, at::lb_800145F4, at::gm_801A4B60}
                 : std::vector<u32>{at::gm_8017E430, at::gm_GetButtonsTriggered};
      EXPECT_EQ(targets_of(f), expected) << std::hex << c.high << " " << c.low;
      EXPECT_EQ(f.calls_to(at::gm_GetButtonsTriggered)[0].arg(3), 2u);
    }
  }
}

struct Vi0102Camera : CutSceneHelpers {
  void SetUp() override {
    CutSceneHelpers::SetUp();
    stub_and_plant(f, at::vi0102_RunFrame, {at::TUL_CObjAnim, at::vi_8031C9B4, at::lb_800145F4, at::gm_801A4B60});
    // The watched frames are reached by a chain of pointers: object + 0x28 to the camera, camera +
    // 0x24 to the eye, eye + 0x18 to the state. The state holds the current frame at + 4 and the
    // end frame at + 0xC.
    f.set_u32(kGObj + 0x28, kCamera);
    f.set_u32(kCamera + 0x24, kEye);
    f.set_u32(kEye + 0x18, kState);
    f.set_u32(kCamera + 0x84, 0x80604000);  // the camera's own state: not the one watched
    // With both decoy frames at 190, code that read this state would give the rumble and the end
    // in every case, so the 189.5 row would fail at once.
    f.set_f32(0x80604000 + 4, 190.0f);
    f.set_f32(0x80604000 + 0xC, 190.0f);
  }
};

TEST_F(Vi0102Camera, TheEyeAnimationsFramesCueTheRumbleAndTheEnd) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 frame, end;
    std::vector<u32> calls;
  };
  // The cues fire on equality, so 189.5 gives nothing. When 190 is also the end frame, the rumble
  // comes before the end. NaN equals nothing, not even itself, so neither cue fires.
  const std::vector<Case> cases = {
      {190.0f, 400.0f, {at::TUL_CObjAnim, at::vi_8031C9B4}},
      {189.5f, 400.0f, {at::TUL_CObjAnim}},
      {400.0f, 400.0f, {at::TUL_CObjAnim, at::lb_800145F4, at::gm_801A4B60}},
      {190.0f, 190.0f, {at::TUL_CObjAnim, at::vi_8031C9B4, at::lb_800145F4, at::gm_801A4B60}},
      {nan, nan, {at::TUL_CObjAnim}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_f32(kState + 4, c.frame);
    f.set_f32(kState + 0xC, c.end);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::vi0102_RunFrame);
    EXPECT_EQ(targets_of(f), c.calls) << c.frame << " " << c.end;
  }
  f.clear_calls();
  // The end frame is still the NaN of the last case, so this run gives the rumble without the end.
  f.set_f32(kState + 4, 190.0f);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::vi0102_RunFrame);
  const auto rumble = f.calls_to(at::vi_8031C9B4);
  ASSERT_EQ(rumble.size(), 1u);
  EXPECT_EQ(rumble[0].arg(3), 33u);
  EXPECT_EQ(rumble[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(at::TUL_CObjAnim)[0].arg(3), kCamera);
}

TEST_F(CutSceneHelpers, TheRenderPassErasesInTheFogColourAndLeavesTheScenesMask) {
  stub_and_plant(f, at::vi0102_CameraCallback,
                 {at::lbShadow_8000F38C, at::TUL_CObjSetCurrent, at::TUL_SetEraseColor, at::TUL_CObjEraseScreen,
                  at::vi_8031CA04, at::TUL_GObj_80390ED0, at::TUL_CObjEndCurrent});
  f.set_u32(kGObj + 0x28, kCamera);
  // Four different bytes reveal a swapped channel, and those with the top bit set reveal sign
  // extension: 0xFF must arrive as 0xFF, not as 0xFFFFFFFF.
  f.set_bytes(0x804D6F34, {0x80, 0xFF, 0x01, 0x9C});
  // The fighter layers leave 0x71 in the mask here. The later draw must still see 0x881, so the
  // callback has to write its own mask after this call and before that draw.
  f.stub(at::vi_8031CA04, [](rt::Cpu& cpu) { rt::write64(cpu, cpu.regs.gpr[3] + 0x20, 0x71); });
  u64 mask_drawn = 0;
  f.stub(at::TUL_GObj_80390ED0, [&mask_drawn](rt::Cpu& cpu) { mask_drawn = rt::read64(cpu, cpu.regs.gpr[3] + 0x20); });

  // A zero result from setting the camera ends the pass early. Nothing is erased or drawn, and the
  // matching end call is left out too; only the shadow call has already run.
  f.stub(at::TUL_CObjSetCurrent, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::vi0102_CameraCallback);
  EXPECT_EQ(targets_of(f), (std::vector<u32>{at::lbShadow_8000F38C, at::TUL_CObjSetCurrent}));
  EXPECT_EQ(f.calls_to(at::lbShadow_8000F38C)[0].arg(3), 0u);

  f.clear_calls();
  f.stub(at::TUL_CObjSetCurrent, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::vi0102_CameraCallback);
  EXPECT_EQ(targets_of(f), (std::vector<u32>{at::lbShadow_8000F38C, at::TUL_CObjSetCurrent, at::TUL_SetEraseColor,
                                             at::TUL_CObjEraseScreen, at::vi_8031CA04, at::TUL_GObj_80390ED0,
                                             at::TUL_CObjEndCurrent}));
  const auto colour = f.calls_to(at::TUL_SetEraseColor)[0];
  EXPECT_EQ((std::vector<u32>{colour.arg(3), colour.arg(4), colour.arg(5), colour.arg(6)}),
            (std::vector<u32>{0x80, 0xFF, 0x01, 0x9C}));
  const auto erase = f.calls_to(at::TUL_CObjEraseScreen)[0];
  EXPECT_EQ((std::vector<u32>{erase.arg(3), erase.arg(4), erase.arg(5), erase.arg(6)}),
            (std::vector<u32>{kCamera, 1, 0, 1}));
  EXPECT_EQ(mask_drawn, 0x881u);
  EXPECT_EQ(f.calls_to(at::TUL_GObj_80390ED0)[0].arg(4), 7u);
}

}  // namespace
}  // namespace korv::game::vi_cut_scene_helpers
