// The trophy fall on the port fixture: the trophy look-up by major mode, the
// scene exit, the fighter layer's fade and the trail's rebuild, the descent,
// the end at the model camera's last frame, OnFrame's START wait, and
// OnEnter's counters, cameras and the scene model posed from the trophy's
// display parameters.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_trophy_fall_smoke {
namespace {

namespace at {
// Guest entry addresses in ascending order. A test passes one of them to f.call to run it, and
// replaces the functions it reaches with stubs. The same address can play either part: gm_801A659C
// is run in the look-up test but stubbed in the OnEnter test. Some also serve as expected argument
// values, such as fn_801A6664, which OnEnter must install as a proc.
constexpr u32 lb_8000C1C0 = 0x8000C1C0;
constexpr u32 lb_8000C290 = 0x8000C290;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_800121FC = 0x800121FC;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 Player_80031EBC = 0x80031EBC;
constexpr u32 Player_LoadPlayerCoords = 0x800326CC;
constexpr u32 Player_80032A04 = 0x80032A04;
constexpr u32 Player_80036EA0 = 0x80036EA0;
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
constexpr u32 gm_80160474 = 0x80160474;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_GetCurrentSceneEnterData = 0x801A4B90;
constexpr u32 gm_GetCurrentSceneExitData = 0x801A4B9C;
constexpr u32 gm_801A659C = 0x801A659C;
constexpr u32 gm_801A6630 = 0x801A6630;
constexpr u32 fn_801A6664 = 0x801A6664;
constexpr u32 fn_801A6844 = 0x801A6844;
constexpr u32 fn_801A6868 = 0x801A6868;
constexpr u32 gm_801A68D8 = 0x801A68D8;
constexpr u32 fn_801A6A48 = 0x801A6A48;
constexpr u32 fn_801A6B6C = 0x801A6B6C;
constexpr u32 gm_801A6C54 = 0x801A6C54;
constexpr u32 gm_801A6DC0 = 0x801A6DC0;
constexpr u32 gm_801A6EE4 = 0x801A6EE4;
constexpr u32 gm_Scene_ToyFall_OnEnter = 0x801A7070;
constexpr u32 gm_Scene_ToyFall_OnFrame = 0x801A79D4;
constexpr u32 gm_801A7B00 = 0x801A7B00;
constexpr u32 gm_801BEFB0 = 0x801BEFB0;
constexpr u32 gm_801BF010 = 0x801BF010;
constexpr u32 gm_801BF050 = 0x801BF050;
constexpr u32 mn_8022F0F0 = 0x8022F0F0;
constexpr u32 Toy_803060BC = 0x803060BC;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjGXLink_8039084C = 0x8039084C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_SObjLib_803A4740 = 0x803A4740;
constexpr u32 TUL_SObjLib_803A477C = 0x803A477C;
constexpr u32 TUL_SObjLib_803A55DC = 0x803A55DC;
}  // namespace at

// Guest addresses of the scene's own variables. kWait is accessed as a single byte, the rest as
// 32-bit words, so a 32-bit read of kWait would take in the three bytes after it.
constexpr u32 kWait = 0x804D6740;
constexpr u32 kFade = 0x804D6750;
constexpr u32 kFighterLayer = 0x804D6754;
constexpr u32 kFighterCaptured = 0x804D6758;
constexpr u32 kFighterIndex = 0x804D675C;
constexpr u32 kFighterImages = 0x804D6760;
constexpr u32 kTrophyGObj = 0x804D6768;
constexpr u32 kSceneGObj = 0x804D6778;
constexpr u32 kTrailLayer = 0x804D677C;
constexpr u32 kScreenCaptured = 0x804D6780;
constexpr u32 kTrailIndex = 0x804D6784;
constexpr u32 kTrailImages = 0x804D6788;
constexpr u32 kTrailWait = 0x804D6790;
constexpr u32 kTrailAlpha = 0x804D6794;

// The layer tests' stub for TUL_SObjLib_803A477C returns this address for whichever layer asks, so
// the fields the code writes can be read back at fixed offsets from it.
constexpr u32 kSprite = 0x80500000;

// Base for the tests here. gtest builds a new instance for each test, so guest memory, stubs and
// recorded calls held in f do not carry over from one test to the next.
struct TrophyFall : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override { f.register_unit("vantor/gm/gmregtyfall"); }
  // Reinterprets the guest word's bits as a float instead of converting its integer value, so the
  // comparisons made with it are exact.
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
};

TEST_F(TrophyFall, TrophyLookUpChoosesTheSetByTheModesLowByte) {
  stub_and_plant(f, at::gm_801A659C, {at::gm_GetCurrentGameMode, at::gm_801BF050, at::gm_80160474});
  u32 mode = 0;
  f.stub(at::gm_GetCurrentGameMode, [&mode](rt::Cpu& cpu) { cpu.regs.gpr[3] = mode; });
  f.stub(at::gm_801BF050, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 22; });
  f.stub(at::gm_80160474, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xFFFFFFFF; });
  // The third case shows that only the low byte counts: 0x115 & 0xFF is 0x15, or 21, which gives
  // set 3 just as 21 does. Mode 26 has no fixed set and takes whatever gm_801BF050 returns, here
  // 22. Modes without a rule of their own, such as 0, 23 and 0xFF, fall back to set 5.
  const struct { u32 mode, set; } cases[] = {{21, 3}, {22, 4}, {26, 22}, {0x115, 3}, {0, 5}, {23, 5}, {0xFF, 5}};
  for (const auto& c : cases) {
    // Dropping the earlier calls makes index 0 below refer to this case's look-up and not to the
    // first case's.
    f.clear_calls();
    mode = c.mode;
    f.cpu().regs.gpr[3] = 17;
    f.call(at::gm_801A659C);
    const testing::StubCall lookup = f.calls_to(at::gm_80160474)[0];
    EXPECT_EQ(lookup.arg(3), 17u);
    EXPECT_EQ(lookup.arg(4), c.set) << c.mode;
    // The look-up's -1 has to reach the caller unchanged, without being narrowed or replaced.
    EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFFu);
  }
}

TEST_F(TrophyFall, ExitEntryStoresTheCodesLowByteAndEndsTheScene) {
  stub_and_plant(f, at::gm_801A6630, {at::gm_GetCurrentSceneExitData, at::gm_801A4B60});
  f.stub(at::gm_GetCurrentSceneExitData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80510000; });
  // Clearing the whole word first lets the check below tell a byte store from a wider one.
  f.set_u32(0x80510000, 0);
  f.cpu().regs.gpr[3] = 0x1234;
  f.call(at::gm_801A6630);
  // Guest memory is big-endian, so the byte 0x34 stored at offset 0 is the top byte of the word. A
  // full store of the code would read back as 0x00001234.
  EXPECT_EQ(rt::read32(f.cpu(), 0x80510000), 0x34000000u);
  EXPECT_EQ(f.calls().back().target, at::gm_801A4B60);
}

// Sets up one layer object each for the fighter and the trail, plus the object whose proc is run.
// Each holds a pointer at +0x28, which is what the code hands on to the tree and sprite calls.
struct TrophyFallLayers : TrophyFall {
  void SetUp() override {
    // This override replaces the base version, so it has to call it, or the unit would not be
    // registered.
    TrophyFall::SetUp();
    // The number beside each target is not a count of expected calls. The OnEnter test lists
    // __assert with 14 and then requires that it is never called.
    stub_and_plant_copies(f, at::fn_801A6664,
                          {{at::TUL_JObjAnimAll, 1}, {at::TUL_SObjLib_803A4740, 2}, {at::TUL_SObjLib_803A477C, 2}});
    f.stub(at::TUL_SObjLib_803A477C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kSprite; });
    f.set_u32(kFighterLayer, 0x80510000);
    f.set_u32(0x80510000 + 0x28, 0x80510100);
    f.set_u32(kTrailLayer, 0x80520000);
    f.set_u32(0x80520000 + 0x28, 0x80520100);
    // Source bytes for the trail sprite: the trail test expects the first at sprite offset 0x3C
    // and the third at 0x3E.
    f.set_bytes(0x804D4278, {0x81, 0x42, 0x23});
    f.set_u32(0x80530000 + 0x28, 0x80530100);
  }
  // Runs the layer proc for one frame. The recorded calls are cleared but guest memory is kept, so
  // counters carry on from run to run, which the trail test depends on.
  void run() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0x80530000;
    f.call(at::fn_801A6664);
  }
};

TEST_F(TrophyFallLayers, FighterLayerFadesBySixThenThreeAndStopsAtZero) {
  // Only one layer is active in each layer test. Both would get the same kSprite address from the
  // stub, and their writes would mix.
  f.set_u32(kFighterCaptured, 1);
  f.set_u32(kScreenCaptured, 0);
  // The level drops by 6 while above 255 and by 3 from 255 down, stopping at 0, so 2 gives 0 and
  // does not wrap. Alpha is the new level capped at 255: 262 becomes 256 and shows as 255, while
  // 256 becomes 250 and shows as 250. From OnEnter's 800, 91 frames bring the level to 254 and 85
  // more bring it to 0.
  const struct {
    u32 level, next, alpha;
  } cases[] = {{800, 794, 255}, {262, 256, 255}, {261, 255, 255}, {256, 250, 250},
               {255, 252, 252}, {2, 0, 0},       {0, 0, 0},       {3, 0, 0}};
  for (const auto& c : cases) {
    // The index is put back to 1 for each case because the proc flips it. With index 1 the image
    // used lies 48 bytes past 0x804808F8, and the index is then 0.
    f.set_u32(kFighterIndex, 1);
    f.set_u32(kFade, c.level);
    run();
    EXPECT_EQ(rt::read32(f.cpu(), kFade), c.next) << c.level;
    EXPECT_EQ(rt::read8(f.cpu(), kSprite + 0x3F), c.alpha) << c.level;
    EXPECT_EQ(rt::read32(f.cpu(), kFighterIndex), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kFighterImages), 0x804808F8u + 48);
    EXPECT_EQ(f32_at(kSprite + 0x10), 60.0f);
    const testing::StubCall add = f.calls_to(at::TUL_SObjLib_803A477C)[0];
    EXPECT_EQ(add.arg(3), 0x80510000u);
    EXPECT_EQ(add.arg(4), kFighterImages);
    EXPECT_EQ(add.arg(7), 0x80u);
    EXPECT_EQ(f.calls_to(at::TUL_SObjLib_803A4740)[0].arg(3), 0x80510100u);
  }
}

TEST_F(TrophyFallLayers, TrailIsRebuiltEveryEighthFrameWithGrowingAlpha) {
  f.set_u32(kFighterCaptured, 0);
  f.set_u32(kScreenCaptured, 1);
  f.set_u32(kTrailWait, 0);
  f.set_u32(kTrailAlpha, 0);
  f.set_u32(kTrailIndex, 0);
  std::vector<u32> rebuilt_at;
  std::vector<u32> alphas;
  // Rebuilds fall on frames 0, 8, 16 and so on up to 160, which makes 21 in these 168 frames.
  for (u32 frame = 0; frame < 8 * 21; ++frame) {
    run();
    // The tree is advanced on each frame, including those that do not rebuild the trail.
    EXPECT_TRUE(f.calls_to(at::TUL_JObjAnimAll).size() == 1);
    if (f.calls_to(at::TUL_SObjLib_803A477C).empty()) continue;
    rebuilt_at.push_back(frame);
    alphas.push_back(rt::read8(f.cpu(), kSprite + 0x3F));
    EXPECT_EQ(rt::read8(f.cpu(), kSprite + 0x3C), 0x81u);
    EXPECT_EQ(rt::read8(f.cpu(), kSprite + 0x3E), 0x23u);
    EXPECT_EQ(f.calls_to(at::TUL_SObjLib_803A477C)[0].arg(3), 0x80520000u);
  }
  ASSERT_EQ(rebuilt_at.size(), 21u);
  EXPECT_EQ(rebuilt_at[1], 8u);
  // Each rebuild adds 10 to the alpha up to a ceiling of 190. The first shows 10, the nineteenth
  // reaches 190, and the twenty-first still shows 190.
  EXPECT_EQ(alphas[0], 10u);
  EXPECT_EQ(alphas[18], 190u);
  EXPECT_EQ(alphas[20], 190u);
  EXPECT_EQ(rt::read32(f.cpu(), kTrailImages), 0x804809D0u);  // 21 rebuilds: the last from buffer 0
  // The index alternates between 0 and 1 from a start of 0, so an odd number of rebuilds leaves it
  // at 1.
  EXPECT_EQ(rt::read32(f.cpu(), kTrailIndex), 1u);
}

TEST_F(TrophyFall, DescentMovesAThreeHundredthOfTheWayWhileAtOrAboveTheStop) {
  stub_and_plant(f, at::fn_801A6868, {at::Player_LoadPlayerCoords, at::Player_80032A04});
  f.set_f32(0x803DB2CC, 100.0f);
  f.set_f32(0x803DB2D8, 10.0f);
  f32 y = 0;
  // The stub fills in only the second coordinate, at +4 of the buffer passed in r4, and leaves the
  // others as they were.
  f.stub(at::Player_LoadPlayerCoords,
         [&y](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(y)); });
  // With these bounds the step is -90 / 300, about -0.3 a frame, so a height of 100 moves to about
  // 99.7.
  const f32 step = (10.0f - 100.0f) / 300.0f;
  // The height is compared before the move, so exactly 10 still moves once more and ends just
  // below the stop, at about 9.7. From there, as with 9.999, nothing moves. NaN fails the
  // comparison and must not move either, so a rewrite as "return if below the stop" would break
  // that case.
  const struct {
    f32 y;
    bool moves;
  } cases[] = {{100.0f, true}, {10.0f, true}, {9.999f, false}, {std::nanf(""), false}};
  for (const auto& c : cases) {
    f.clear_calls();
    y = c.y;
    f.call(at::fn_801A6868);
    const std::vector<testing::StubCall> moves = f.calls_to(at::Player_80032A04);
    ASSERT_EQ(moves.size(), c.moves ? 1u : 0u) << c.y;
    if (!c.moves) continue;
    EXPECT_EQ(moves[0].arg(3), 0u);
    EXPECT_EQ(f32_at(moves[0].arg(4) + 4), c.y + step);
    // The buffer that was loaded must be the one stored, so the coordinates the code does not
    // change are written back as they were read.
    EXPECT_EQ(moves[0].arg(4), f.calls_to(at::Player_LoadPlayerCoords)[0].arg(4));
  }
}

TEST_F(TrophyFall, ModelCameraEndsTheSceneAtItsLastFrame) {
  stub_and_plant_copies(f, at::fn_801A6B6C,
                        {{at::TUL_CObjAnim, 1},
                         {at::Player_80031EBC, 1},
                         {at::TUL_GObjFree, 6},
                         {at::mn_8022F0F0, 1},
                         {at::TUL_Free, 4},
                         {at::gm_801A7B00, 1}});
  constexpr u32 kCamera = 0x80510000, kAnim = 0x80510100;
  // The code goes from the object to its camera at +0x28, then to the camera's animation at +0x84.
  // The animation keeps the current frame at +4 and the last frame at +0xC.
  f.set_u32(0x80500000 + 0x28, kCamera);
  f.set_u32(kCamera + 0x84, kAnim);
  for (u32 i = 0; i < 4; ++i) f.set_u32(0x80480964 + 24 * i, 0x80520000 + i);
  // Listed in the order in which the objects must be freed. The loop below gives each a distinct
  // address, so a swap would show up.
  const u32 objects[5] = {kTrophyGObj, kSceneGObj, kFighterLayer, 0x804D676C, kTrailLayer};
  for (u32 i = 0; i < 5; ++i) f.set_u32(objects[i], 0x80530000 + 0x100 * i);
  // Reaching the last frame exactly is enough to end. Two NaNs compare unequal, so that case has
  // to carry on like 10 of 240.
  const struct {
    f32 now, end;
    bool ends;
  } cases[] = {{10.0f, 240.0f, false}, {240.0f, 240.0f, true}, {std::nanf(""), std::nanf(""), false}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_f32(kAnim + 4, c.now);
    f.set_f32(kAnim + 0xC, c.end);
    f.cpu().regs.gpr[3] = 0x80500000;
    f.call(at::fn_801A6B6C);
    EXPECT_EQ(f.calls()[0].arg(3), kCamera);
    if (!c.ends) {
      // A frame that does not end the scene only advances the camera animation, with no freeing
      // and no scene change.
      EXPECT_EQ(f.calls().size(), 1u);
      continue;
    }
    const std::vector<testing::StubCall> frees = f.calls_to(at::TUL_GObjFree);
    ASSERT_EQ(frees.size(), 6u);
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(frees[i].arg(3), 0x80530000 + 0x100 * i);
    // The object whose proc is running goes last, after the five held in globals.
    EXPECT_EQ(frees[5].arg(3), 0x80500000u);
    EXPECT_EQ(f.calls_to(at::mn_8022F0F0)[0].arg(3), 3u);
    const std::vector<testing::StubCall> images = f.calls_to(at::TUL_Free);
    ASSERT_EQ(images.size(), 4u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(images[i].arg(3), 0x80520000 + i);
    EXPECT_EQ(f.calls()[f.calls().size() - 2].target, at::gm_801A7B00);
  }
}

TEST_F(TrophyFall, OnFrameWaitsThirtyFramesThenEndsOnStartOnly) {
  stub_and_plant(
      f, at::gm_Scene_ToyFall_OnFrame,
      {at::gm_801BF010, at::gm_GetButtonsTriggered, at::lbAudioAx_80023694, at::lbAudioAx_80024030, at::gm_801A4B60});
  // Only the low byte is passed on: 0x302 gives the 2 that gm_GetButtonsTriggered must receive in
  // r3.
  f.stub(at::gm_801BF010, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x302; });
  u32 buttons = 0x1000;
  f.stub(at::gm_GetButtonsTriggered, [&buttons](rt::Cpu& cpu) {
    // A 64-bit result comes back in r3 and r4, with the low half in r4. The high half always
    // carries 0x1000 here, so code that tested the wrong half would end the scene on the 0xEFFF
    // frame.
    cpu.regs.gpr[3] = 0x1000;
    cpu.regs.gpr[4] = buttons;
  });
  // A short wait stands in for the 30 that OnEnter sets. The two frames that count it down must
  // make no calls at all, not even to read the buttons.
  f.set_u8(kWait, 2);
  f.call(at::gm_Scene_ToyFall_OnFrame);
  f.call(at::gm_Scene_ToyFall_OnFrame);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(rt::read8(f.cpu(), kWait), 0u);
  // Every low 16-bit button bit except 0x1000, so no other button may end the scene.
  buttons = 0xEFFF;
  f.call(at::gm_Scene_ToyFall_OnFrame);
  EXPECT_EQ(f.calls_to(at::gm_GetButtonsTriggered)[0].arg(3), 2u);
  EXPECT_TRUE(f.calls_to(at::gm_801A4B60).empty());
  buttons = 0x1000;
  f.call(at::gm_Scene_ToyFall_OnFrame);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80024030)[0].arg(3), 1u);
  // Calls are not cleared between frames in this test, so a count of 1 covers all four.
  EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 1u);
}

TEST_F(TrophyFall, OnEnterResetsTheLayersAndPosesTheSceneModelFromTheTrophy) {
  stub_and_plant_copies(f, at::gm_Scene_ToyFall_OnEnter,
                        {{at::lbAudioAx_80026F2C, 1},
                         {at::lbAudioAx_8002702C, 1},
                         {at::lbAudioAx_80027168, 1},
                         {at::lbAudioAx_80027648, 1},
                         {at::gm_801A6EE4, 1},
                         {at::GObj_Create, 8},
                         {at::lb_80011AC4, 1},
                         {at::TUL_GObjObject_80390A70, 6},
                         {at::GObj_SetupGXLink, 6},
                         {at::gm_801A6C54, 1},
                         {at::gm_801A6DC0, 1},
                         {at::TUL_SObjLib_803A55DC, 2},
                         {at::TUL_GObjGXLink_8039084C, 2},
                         {at::GObj_SetupGXLinkMax, 2},
                         {at::lb_800121FC, 2},
                         {at::gm_801A68D8, 1},
                         {at::gm_GetCurrentSceneEnterData, 2},
                         {at::TUL_JObjLoadJoint, 2},
                         {at::gm_801BEFB0, 3},
                         {at::__assert, 14},
                         {at::TUL_JObjSetMtxDirtySub, 6},
                         {at::TUL_GObj_SetupProc, 2},
                         {at::Player_80036EA0, 1},
                         {at::lb_8000C1C0, 2},
                         {at::lb_8000C290, 2},
                         {at::gm_801A659C, 1},
                         {at::Toy_803060BC, 6},
                         {at::TUL_JObjSetMtxDirty, 7},
                         {at::lbAudioAx_800237A8, 1}});
  constexpr u32 kData = 0x80540000;
  f.set_u32(0x804D6748, kData);
  f.set_u32(kData + 8, 0x80540100);
  // The trophy model: root, four levels down the hip joint, five levels down
  // and one across the scene model's anchor.
  constexpr u32 kTrophy = 0x80550000;
  for (u32 level = 0; level < 5; ++level) f.set_u32(kTrophy + 0x100 * level + 0x10, kTrophy + 0x100 * (level + 1));
  // The model's links are +0x10 to a child and +0x08 to a sibling. The joint reached this way is
  // the one expected as the second argument of the second lb_8000C1C0 call.
  f.set_u32(kTrophy + 0x500 + 0x08, 0x80550800);
  constexpr u32 kScene = 0x80560000, kPart = 0x80560100;
  f.set_u32(kScene + 0x10, kPart);
  // The scene model's joint description lies at the end of a chain of four pointers starting from
  // the global, while the trophy's is held directly in its global.
  f.set_u32(0x804D67AC, 0x80570000);
  f.set_u32(0x80570000, 0x80570100);
  f.set_u32(0x80570100, 0x80570200);
  f.set_u32(0x80570200, 0x80570300);  // the scene model's joint description
  f.set_u32(0x804D6798, 0x80570400);  // the trophy model's
  // Two models are loaded through the same function, so the stub tells them apart by the
  // description passed in.
  f.stub(at::TUL_JObjLoadJoint,
         [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0x80570400 ? kTrophy : kScene; });
  // Objects come out 0x100 apart in creation order, so an address shows which creation it was:
  // 0x80580600 is the seventh, the trophy, and 0x80580700 the eighth, the scene model. Changing
  // the creation order in OnEnter shifts the addresses checked below.
  u32 next = 0x80580000;
  f.stub(at::GObj_Create, [&next](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = next;
    next += 0x100;
  });
  // The returned 3 indexes a table of floats at 0x803DB2EC, so the entry used is 12 bytes in. Its
  // 1.25 must end up in all three scale fields of both model roots.
  f.stub(at::gm_801BEFB0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 3; });
  f.set_f32(0x803DB2EC + 12, 1.25f);
  // This is -100 as a signed value. It must reach each Toy_803060BC call intact.
  f.stub(at::gm_801A659C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xFFFFFF9Cu; });
  // Returns a different value for each parameter number in r4, so a mixed-up parameter shows in
  // the pose. Both halves of the floating-point register are filled.
  f.stub(at::Toy_803060BC, [](rt::Cpu& cpu) {
    const f64 values[6] = {1.5, -2.25, 3.0, 4.0, 2.0, 0.5};
    cpu.regs.fpr[1] = {values[cpu.regs.gpr[4]], values[cpu.regs.gpr[4]]};
  });
  f.stub(at::Player_80036EA0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80590000; });
  f.set_u32(0x80580600 + 0x28, kTrophy);  // the attached trees, as the object attach would leave them
  f.set_u32(0x80580700 + 0x28, kScene);
  f.set_f32(0x804DAA08, 2.0f);
  f.set_f32(0x804DAA0C, 1.0f);
  // A non-zero fill, so a zero read back afterwards proves that OnEnter wrote it and did not
  // merely find memory already clear.
  for (const u32 w : {0x804D6754u, 0x804D6758u, 0x804D675Cu, 0x804D6770u, 0x804D6780u, 0x804D6794u})
    f.set_u32(w, 0xAAAAAAAA);
  f.call(at::gm_Scene_ToyFall_OnEnter);

  EXPECT_EQ(rt::read8(f.cpu(), kWait), 30u);
  EXPECT_EQ(rt::read32(f.cpu(), kFade), 800u);
  EXPECT_EQ(rt::read32(f.cpu(), kFighterCaptured), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6770), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kTrailAlpha), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kTrailWait), 7u);
  const testing::StubCall banks = f.calls_to(at::lbAudioAx_8002702C)[0];
  EXPECT_EQ(banks.arg(3), 28u);
  EXPECT_EQ(banks.arg(5), 0x00100000u);
  EXPECT_EQ(banks.arg(6), 0u);
  EXPECT_EQ(f.calls_to(at::lb_80011AC4)[0].arg(3), 0x80540100u);
  // The two sprite cameras: links 18 and 9.
  EXPECT_EQ(rt::read64(f.cpu(), 0x80580100 + 0x20), 0x40000u);
  EXPECT_EQ(rt::read64(f.cpu(), 0x80580200 + 0x20), 0x200u);
  EXPECT_EQ(f.calls_to(at::GObj_SetupGXLinkMax)[0].arg(4), at::fn_801A6A48);
  EXPECT_EQ(f.calls_to(at::lb_800121FC)[1].arg(3), 0x804809D0u + 24);
  EXPECT_EQ(rt::read32(f.cpu(), kTrailLayer), 0x80580300u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D676C), 0x80580400u);
  EXPECT_EQ(rt::read32(f.cpu(), kFighterLayer), 0x80580500u);
  EXPECT_EQ(rt::read32(f.cpu(), kTrophyGObj), 0x80580600u);
  EXPECT_EQ(rt::read32(f.cpu(), kSceneGObj), 0x80580700u);

  for (const u32 joint : {kTrophy, kScene})
    for (u32 axis = 0; axis < 3; ++axis) EXPECT_EQ(f32_at(joint + 0x2C + 4 * axis), 1.25f) << std::hex << joint;
  // The first three parameters are negated on their way to the part's position: 1.5, -2.25 and 3.0
  // become -1.5, 2.25 and -3.0.
  EXPECT_EQ(f32_at(kPart + 0x38), -1.5f);
  EXPECT_EQ(f32_at(kPart + 0x3C), 2.25f);
  EXPECT_EQ(f32_at(kPart + 0x40), -3.0f);
  EXPECT_EQ(f32_at(kPart + 0x20), -1.0f);
  for (u32 axis = 0; axis < 3; ++axis) EXPECT_EQ(f32_at(kPart + 0x2C + 4 * axis), 0.5f);
  std::vector<u32> fetched;
  for (const testing::StubCall& p : f.calls_to(at::Toy_803060BC)) {
    EXPECT_EQ(p.arg(3), 0xFFFFFF9Cu);
    fetched.push_back(p.arg(4));
  }
  // The fetch order is fixed as well as the set: parameter 5 is read before 3 and 4.
  EXPECT_EQ(fetched, (std::vector<u32>{0, 1, 2, 5, 3, 4}));
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirty).size(), 7u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), 6u);
  // The stubbed assert records the call and does not stop the run, so a failed check in OnEnter
  // would go unnoticed without this line.
  EXPECT_TRUE(f.calls_to(at::__assert).empty());

  const std::vector<testing::StubCall> hips = f.calls_to(at::lb_8000C1C0);
  // The first call pairs the trophy's joint four levels down with the address returned by
  // Player_80036EA0. The second pairs the scene model's root with the trophy's anchor joint, so
  // the scene follows the trophy and the trophy follows the fighter.
  EXPECT_EQ(hips[0].arg(3), kTrophy + 0x400);
  EXPECT_EQ(hips[0].arg(4), 0x80590000u);
  EXPECT_EQ(hips[1].arg(3), kScene);
  EXPECT_EQ(hips[1].arg(4), 0x80550800u);
  const std::vector<testing::StubCall> procs = f.calls_to(at::TUL_GObj_SetupProc);
  // The first proc is the one the layer tests run each frame, and the second is the one run in the
  // last test below.
  EXPECT_EQ(procs[0].arg(4), at::fn_801A6664);
  EXPECT_EQ(procs[1].arg(4), at::fn_801A6844);
  EXPECT_EQ(procs[1].arg(5), 23u);
  const testing::StubCall sound = f.calls_to(at::lbAudioAx_800237A8)[0];
  EXPECT_EQ(sound.arg(3), 520000u);
  EXPECT_EQ(sound.arg(4), 127u);
  EXPECT_EQ(sound.arg(5), 64u);
}

TEST_F(TrophyFall, SceneModelProcAdvancesItsTree) {
  stub_and_plant(f, at::fn_801A6844, {at::TUL_JObjAnimAll});
  // The proc receives the object in r3 and must pass on the tree at +0x28, not the object itself.
  f.set_u32(0x80500000 + 0x28, 0x80500100);
  f.cpu().regs.gpr[3] = 0x80500000;
  f.call(at::fn_801A6844);
  EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll)[0].arg(3), 0x80500100u);
}

}  // namespace
}  // namespace korv::game::gm_trophy_fall_smoke
