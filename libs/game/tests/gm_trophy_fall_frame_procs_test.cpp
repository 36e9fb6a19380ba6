// The trophy fall's per-frame procs, render callbacks, camera builders and
// trophy look-up on the port fixture: the layer proc's signed fade and trail
// steps and the order of their stores, the capture callbacks' copies and
// flags, the two camera builders' descriptors cleared before their images are
// made, the end of the scene at the model camera's last frame, the descent's
// single-precision step, and the look-up run with the ported id table.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_trophy_fall_frame_procs {
namespace {

namespace at {
// Both the functions the tests run and the ones they stub are listed here.
constexpr u32 lb_800121FC = 0x800121FC;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 Camera_800313E0 = 0x800313E0;
constexpr u32 Player_80031EBC = 0x80031EBC;
constexpr u32 Player_LoadPlayerCoords = 0x800326CC;
constexpr u32 Player_80032A04 = 0x80032A04;
constexpr u32 gm_80160474 = 0x80160474;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_GetCurrentSceneExitData = 0x801A4B9C;
constexpr u32 gm_801A659C = 0x801A659C;
constexpr u32 gm_801A6630 = 0x801A6630;
constexpr u32 fn_801A6664 = 0x801A6664;
constexpr u32 fn_801A6868 = 0x801A6868;
constexpr u32 fn_801A6A48 = 0x801A6A48;
constexpr u32 fn_801A6ACC = 0x801A6ACC;
constexpr u32 fn_801A6B6C = 0x801A6B6C;
constexpr u32 fn_801A6C30 = 0x801A6C30;
constexpr u32 gm_801A6C54 = 0x801A6C54;
constexpr u32 fn_801A6D78 = 0x801A6D78;
constexpr u32 gm_801A6DC0 = 0x801A6DC0;
constexpr u32 gm_801A7B00 = 0x801A7B00;
constexpr u32 gm_801BF050 = 0x801BF050;
constexpr u32 mn_8022F0F0 = 0x8022F0F0;
constexpr u32 TUL_ImageDescCopyFromEFB = 0x80361374;
constexpr u32 TUL_CObjAddAnim = 0x803678CC;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_CObjReqAnim = 0x80367B08;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_SObjLib_803A4740 = 0x803A4740;
constexpr u32 TUL_SObjLib_803A477C = 0x803A477C;
constexpr u32 TUL_SObjLib_803A54EC = 0x803A54EC;
}  // namespace at

constexpr u32 kFade = 0x804D6750;
constexpr u32 kFighterLayer = 0x804D6754;
constexpr u32 kFighterCaptured = 0x804D6758;
constexpr u32 kFighterIndex = 0x804D675C;
constexpr u32 kFighterImages = 0x804D6760;
constexpr u32 kTrailLayer = 0x804D677C;
constexpr u32 kScreenCaptured = 0x804D6780;
constexpr u32 kTrailIndex = 0x804D6784;
constexpr u32 kTrailImages = 0x804D6788;
constexpr u32 kTrailWait = 0x804D6790;
constexpr u32 kTrailAlpha = 0x804D6794;
// A descriptor takes 24 bytes and a pair of them 48. Two pairs fill 96 bytes, and each of the
// first two areas is 108 bytes long, ending where the next begins.
constexpr u32 kFighterPairs = 0x804808F8, kModelPairs = 0x80480964, kScreenImages = 0x804809D0;
constexpr u32 kCameraKind = 0x804D784B;

// These are free guest addresses picked for the tests; stubs hand them out as the objects that the
// code under test would have been given.
constexpr u32 kGObj = 0x80600000, kCObj = 0x80600100;
constexpr u32 kFighterSprite = 0x80610000, kTrailSprite = 0x80610100;

std::vector<u32> targets_of(const testing::PortFixture& f) {
  std::vector<u32> out;
  for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
  return out;
}

// Gives the return offset of each planted call to the target, with the call at index i returning
// to 4 * i + 4. A target at indexes 2 and 4 yields 12 and 20.
std::vector<u32> sites_of(const std::vector<u32>& order, u32 target) {
  std::vector<u32> out;
  for (u32 i = 0; i < order.size(); ++i)
    if (order[i] == target) out.push_back(4 * i + 4);
  return out;
}

// Where the last store to addr stands in the log (the stand-ins' own stores
// come first), or the log's size when there is none.
size_t last_store(const mem::WriteLog& log, u32 addr) {
  // The test before the decrement lets the unsigned index reach 0 without wrapping. An entry
  // matches when its bytes cover addr, so a word stored at 0x3C also counts for 0x3F. The log's
  // size, returned for no match, compares greater than any real index.
  for (size_t i = log.size(); i-- > 0;)
    if (log[i].addr <= addr && addr < log[i].addr + log[i].data.size()) return i;
  return log.size();
}

struct TrophyFallProcs : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override { f.register_unit("vantor/gm/gmregtyfall"); }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  // Each target gets a plain stub before the calls are planted. Tests that need a target to answer
  // or to record something put their own stub in afterwards.
  void plant(u32 function, const std::vector<u32>& order) {
    for (const u32 t : order) f.stub(t);
    plant_calls(f, function, order);
  }
};

// The trophy model's proc with both layers' GObjs and sprites in place.
struct TrophyFallLayerProc : TrophyFallProcs {
  // The first removal and addition belong to the fighter layer and the second to the trail layer.
  // The site checks rely on this order.
  const std::vector<u32> order = {at::TUL_JObjAnimAll, at::TUL_SObjLib_803A4740, at::TUL_SObjLib_803A477C,
                                  at::TUL_SObjLib_803A4740, at::TUL_SObjLib_803A477C};
  void SetUp() override {
    TrophyFallProcs::SetUp();
    plant(at::fn_801A6664, order);
    f.stub(at::TUL_SObjLib_803A477C, [](rt::Cpu& cpu) {
      const u32 s = cpu.regs.gpr[3] == 0x80620000 ? kFighterSprite : kTrailSprite;
      for (u32 o = 0; o < 0x40; o += 4) rt::write32(cpu, s + o, 0xEEEEEEEE);
      cpu.regs.gpr[3] = s;
    });
    f.set_u32(kFighterLayer, 0x80620000);
    f.set_u32(0x80620000 + 0x28, 0x80620100);
    f.set_u32(kTrailLayer, 0x80630000);
    f.set_u32(0x80630000 + 0x28, 0x80630100);
    // The tint takes the first three bytes. The fourth, 0x44, differs from the alphas expected
    // below, because a sprite's alpha comes from the stepped trail alpha instead.
    f.set_bytes(0x804D4278, {0x91, 0xA2, 0xF3, 0x44});
    f.set_u32(kGObj + 0x28, 0x80640000);
  }
  // Clearing the calls first makes the recorded list cover one run, so a test can loop over cases
  // and index the calls from 0.
  mem::WriteLog run() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(at::fn_801A6664);
  }
};

TEST_F(TrophyFallLayerProc, BeforeAnyCaptureOnlyTheModelIsAdvanced) {
  f.set_u32(kFighterCaptured, 0);
  f.set_u32(kScreenCaptured, 0);
  f.set_u32(kFade, 800);
  f.set_u32(kTrailWait, 7);
  const mem::WriteLog log = run();
  EXPECT_EQ(targets_of(f), std::vector<u32>{at::TUL_JObjAnimAll});
  EXPECT_EQ(f.calls()[0].arg(3), 0x80640000u);
  EXPECT_EQ(rt::read32(f.cpu(), kFade), 800u);
  EXPECT_EQ(rt::read32(f.cpu(), kTrailWait), 7u);
  // The guest stack lies at 0x81000000 and above, so stores for the call frame pass and a store to
  // any layer word fails.
  for (const mem::WriteLogEntry& w : log) EXPECT_GE(w.addr, 0x81000000u) << "store outside the stack";
}

TEST_F(TrophyFallLayerProc, FadeComparesSignedAndAlphaFollowsTheStoredLevel) {
  f.set_u32(kFighterCaptured, 0x80000000);  // any non-zero word counts
  f.set_u32(kScreenCaptured, 0);
  // The large levels fall by 6, as in 257 to 251, and the alpha is the new level held at 255.
  // Levels 1 and -5 end at 0. 0x80000000 falls by 3 and wraps to 0x7FFFFFFD, which is positive, so
  // it is not held at 0 and shows as 255.
  const struct {
    u32 level, next;
    u8 alpha;
  } cases[] = {{0x80000000, 0x7FFFFFFD, 255}, {0xFFFFFFFB, 0, 0}, {257, 251, 251}, {0x7FFFFFFF, 0x7FFFFFF9, 255},
               {1, 0, 0},                     {256, 250, 250},   {0, 0, 0}};
  for (const auto& c : cases) {
    // The index is put back for each case because every run with a captured fighter flips it.
    f.set_u32(kFighterIndex, 0);
    f.set_u32(kFade, c.level);
    run();
    EXPECT_EQ(rt::read32(f.cpu(), kFade), c.next) << std::hex << c.level;
    EXPECT_EQ(rt::read8(f.cpu(), kFighterSprite + 0x3F), c.alpha) << std::hex << c.level;
  }
}

TEST_F(TrophyFallLayerProc, FighterLayerShowsTheCurrentPairAndFlipsTheIndex) {
  f.set_u32(kFighterCaptured, 1);
  f.set_u32(kScreenCaptured, 0);
  f.set_u32(kFade, 800);
  // Index 0 becomes 1 and any non-zero index tried becomes 0, 2 included. The image is chosen with
  // the index from before the flip, so index 1 shows the pair at +48.
  for (const u32 index : {0u, 1u, 2u}) {
    f.set_u32(kFighterIndex, index);
    // The second word of the image list must be written as the closing null, so it starts out
    // non-zero.
    f.set_u32(kFighterImages + 4, 0xFFFFFFFF);
    const mem::WriteLog log = run();
    EXPECT_EQ(rt::read32(f.cpu(), kFighterImages), kFighterPairs + 48 * index) << index;
    EXPECT_EQ(rt::read32(f.cpu(), kFighterImages + 4), 0u) << index;
    EXPECT_EQ(rt::read32(f.cpu(), kFighterIndex), index == 0 ? 1u : 0u) << index;
    EXPECT_EQ(f32_at(kFighterSprite + 0x10), 60.0f) << index;
    EXPECT_EQ(rt::read32(f.cpu(), kFighterSprite + 0x14), 0u) << index;  // +0.0
    EXPECT_EQ(rt::read8(f.cpu(), kFighterSprite + 0x3C), 0xEEu) << "no tint on the fighter layer";
    EXPECT_EQ(targets_of(f), (std::vector<u32>{at::TUL_JObjAnimAll, at::TUL_SObjLib_803A4740,
                                               at::TUL_SObjLib_803A477C}));
    // The list's address is passed, not the descriptor's, which is why both list words have to be
    // stored before this call.
    const testing::StubCall add = f.calls_to(at::TUL_SObjLib_803A477C)[0];
    const u32 args[] = {0x80620000, kFighterImages, 0, 0, 0x80, 0};
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(add.arg(3 + i), args[i]) << "r" << 3 + i;
    EXPECT_EQ(f.calls_to(at::TUL_SObjLib_803A4740)[0].arg(3), 0x80620100u);
    // The image list is filled before the sprite is made; the index flips
    // before the fade is stepped, and the alpha is stored last.
    EXPECT_LT(last_store(log, kFighterImages), last_store(log, kFighterImages + 4));
    EXPECT_LT(last_store(log, kFighterSprite + 0x10), last_store(log, kFighterSprite + 0x14));
    EXPECT_LT(last_store(log, kFighterSprite + 0x14), last_store(log, kFighterIndex));
    EXPECT_LT(last_store(log, kFighterIndex), last_store(log, kFade));
    EXPECT_LT(last_store(log, kFade), last_store(log, kFighterSprite + 0x3F));
  }
}

TEST_F(TrophyFallLayerProc, TrailStepsItsSignedAlphaAndTintsFromTheColour) {
  f.set_u32(kFighterCaptured, 0);
  f.set_u32(kScreenCaptured, 1);
  // An alpha below 190 as a signed number gains 10 and is held at 190, so 179 gives 189 and 185
  // gives 190. Values of 190 or more stay as they are. -100 becomes -90, and the sprite gets the
  // low byte, 0xA6.
  const struct {
    u32 alpha, next;
  } cases[] = {{0, 10}, {179, 189}, {180, 190}, {185, 190}, {189, 190}, {190, 190}, {0xFFFFFF9C, 0xFFFFFFA6},
               {0x80000000, 0x8000000A}, {250, 250}};
  for (const auto& c : cases) {
    // The layer is redrawn just when the wait is 0. Each run sets the wait to 7 and flips the
    // index, so both are put back for every case.
    f.set_u32(kTrailWait, 0);
    f.set_u32(kTrailIndex, 1);
    f.set_u32(kTrailAlpha, c.alpha);
    const mem::WriteLog log = run();
    EXPECT_EQ(rt::read32(f.cpu(), kTrailAlpha), c.next) << std::hex << c.alpha;
    EXPECT_EQ(rt::read8(f.cpu(), kTrailSprite + 0x3F), u8(c.next)) << std::hex << c.alpha;
    EXPECT_EQ(rt::read8(f.cpu(), kTrailSprite + 0x3C), 0x91u);
    EXPECT_EQ(rt::read8(f.cpu(), kTrailSprite + 0x3D), 0xA2u);
    EXPECT_EQ(rt::read8(f.cpu(), kTrailSprite + 0x3E), 0xF3u);
    EXPECT_EQ(f32_at(kTrailSprite + 0x10), 60.0f);
    EXPECT_EQ(rt::read32(f.cpu(), kTrailSprite + 0x14), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kTrailWait), 7u);
    // The trail uses single descriptors rather than pairs, so index 1 is 24 bytes in, not 48.
    EXPECT_EQ(rt::read32(f.cpu(), kTrailImages), kScreenImages + 24);
    EXPECT_EQ(rt::read32(f.cpu(), kTrailImages + 4), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kTrailIndex), 0u);
    const testing::StubCall add = f.calls_to(at::TUL_SObjLib_803A477C)[0];
    const u32 args[] = {0x80630000, kTrailImages, 0, 0, 0x80, 0};
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(add.arg(3 + i), args[i]) << "r" << 3 + i;
    EXPECT_EQ(f.calls_to(at::TUL_SObjLib_803A4740)[0].arg(3), 0x80630100u);
    EXPECT_LT(last_store(log, kTrailWait), last_store(log, kTrailImages));
    EXPECT_LT(last_store(log, kTrailImages + 4), last_store(log, kTrailSprite + 0x10));
    if (c.next != c.alpha) {  // an alpha at its top is not stored again
      EXPECT_LT(last_store(log, kTrailSprite + 0x3E), last_store(log, kTrailAlpha));
      EXPECT_LT(last_store(log, kTrailAlpha), last_store(log, kTrailSprite + 0x3F));
    } else {
      // The log's size is last_store's answer for no store at all.
      EXPECT_EQ(last_store(log, kTrailAlpha), log.size());
    }
    // Here the index flips after the alpha is stored, whereas the fighter layer flips its index
    // before stepping the fade.
    EXPECT_LT(last_store(log, kTrailSprite + 0x3F), last_store(log, kTrailIndex));
    // Both layers' removals and additions come from their own sites.
    EXPECT_EQ(testing::return_offsets(f, at::fn_801A6664, at::TUL_SObjLib_803A477C),
              std::vector<u32>{sites_of(order, at::TUL_SObjLib_803A477C)[1]});
    // The fighter layer's sites are passed over, leaving the second removal, at index 3 of the
    // order, which returns to offset 16.
    EXPECT_EQ(testing::return_offsets(f, at::fn_801A6664, at::TUL_SObjLib_803A4740),
              std::vector<u32>{sites_of(order, at::TUL_SObjLib_803A4740)[1]});
  }
}

TEST_F(TrophyFallLayerProc, TrailWaitCountsDownWithoutTouchingTheLayer) {
  f.set_u32(kFighterCaptured, 0);
  f.set_u32(kScreenCaptured, 1);
  // Any non-zero wait counts down, even 0xFFFFFFFF. A wait of 1 reaches 0 without a redraw, which
  // comes on the next run; after a redraw sets 7, seven runs count down and the eighth draws.
  for (const u32 wait : {7u, 1u, 0xFFFFFFFFu}) {
    f.set_u32(kTrailWait, wait);
    f.set_u32(kTrailAlpha, 40);
    f.set_u32(kTrailIndex, 0);
    run();
    EXPECT_EQ(rt::read32(f.cpu(), kTrailWait), wait - 1) << wait;
    EXPECT_EQ(rt::read32(f.cpu(), kTrailAlpha), 40u) << wait;
    EXPECT_EQ(rt::read32(f.cpu(), kTrailIndex), 0u) << wait;
    EXPECT_EQ(targets_of(f), std::vector<u32>{at::TUL_JObjAnimAll}) << wait;
  }
}

TEST_F(TrophyFallLayerProc, BothLayersInOneRunUseTheirOwnSites) {
  f.set_u32(kFighterCaptured, 1);
  f.set_u32(kScreenCaptured, 1);
  // A zero wait lets the trail draw in the same run as the fighter. The fade goes from 300 to 294,
  // shown as 255, and the trail alpha from 0 to 10.
  f.set_u32(kTrailWait, 0);
  f.set_u32(kFade, 300);
  f.set_u32(kTrailAlpha, 0);
  run();
  EXPECT_EQ(targets_of(f), order);
  EXPECT_EQ(testing::return_offsets(f, at::fn_801A6664, at::TUL_SObjLib_803A477C),
            sites_of(order, at::TUL_SObjLib_803A477C));
  EXPECT_EQ(rt::read8(f.cpu(), kFighterSprite + 0x3F), 255u);
  EXPECT_EQ(rt::read8(f.cpu(), kTrailSprite + 0x3F), 10u);
}

TEST_F(TrophyFallProcs, DescentStepIsTwoSingleRoundingsThenTheSum) {
  plant(at::fn_801A6868, {at::Player_LoadPlayerCoords, at::Player_80032A04});
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The fighter moves when y is at or above the stop, so equality moves it and a NaN stop does
  // not. At y = 1.0e9 neighbouring singles are 64 apart, so a step of about -0.0033 leaves the sum
  // unchanged, yet the player is still placed.
  const struct {
    const char* what;
    f32 start, stop, y;
    bool moves;
  } cases[] = {
      {"far above", 16777216.0f, 0.3f, 1000.5f, true},
      {"at the stop", 1.0e-3f, 123.456f, 123.456f, true},
      {"tiny step lost in a large y", 100.0f, 99.0f, 1.0e9f, true},
      {"just below", 100.0f, 10.0f, 9.999999f, false},
      {"NaN stop", 100.0f, nan, 50.0f, false},
      {"infinite y", 100.0f, 10.0f, std::numeric_limits<f32>::infinity(), true},
  };
  u32 coords = 0;
  f32 y = 0;
  f.stub(at::Player_LoadPlayerCoords, [&](rt::Cpu& cpu) {
    coords = cpu.regs.gpr[4];
    rt::write32(cpu, coords, std::bit_cast<u32>(-5.5f));
    rt::write32(cpu, coords + 4, std::bit_cast<u32>(y));
    rt::write32(cpu, coords + 8, std::bit_cast<u32>(8.25f));
  });
  // The vector is copied out during the call, because it lives in the guest function's stack frame
  // and later calls may reuse that memory.
  std::vector<u32> passed;
  f.stub(at::Player_80032A04, [&](rt::Cpu& cpu) {
    passed = {cpu.regs.gpr[3], cpu.regs.gpr[4], rt::read32(cpu, cpu.regs.gpr[4]), rt::read32(cpu, cpu.regs.gpr[4] + 4),
              rt::read32(cpu, cpu.regs.gpr[4] + 8)};
  });
  for (const auto& c : cases) {
    f.clear_calls();
    passed.clear();
    y = c.y;
    f.set_f32(0x803DB2CC, c.start);
    f.set_f32(0x803DB2D8, c.stop);
    f.call(at::fn_801A6868);
    const testing::StubCall load = f.calls_to(at::Player_LoadPlayerCoords)[0];
    EXPECT_EQ(load.arg(3), 0u) << c.what;
    EXPECT_EQ(load.arg(4), load.sp + 12) << c.what;
    ASSERT_EQ(f.calls_to(at::Player_80032A04).size(), c.moves ? 1u : 0u) << c.what;
    // Without a placing call nothing was recorded, and indexing the empty vector below would be
    // out of bounds.
    if (!c.moves) continue;
    // Storing the quotient as an f32 before the sum repeats the guest's single-precision steps.
    // With a start of 100 and a stop of 10 the step is -0.3, a 300th of the whole way.
    const f32 step = (c.stop - c.start) / 300.0f;
    EXPECT_EQ(passed[0], 0u) << c.what;
    EXPECT_EQ(passed[1], coords) << c.what;
    EXPECT_EQ(passed[2], std::bit_cast<u32>(-5.5f)) << c.what;
    EXPECT_EQ(passed[3], std::bit_cast<u32>(f32(c.y + step))) << c.what;
    EXPECT_EQ(passed[4], std::bit_cast<u32>(8.25f)) << c.what;
  }
}

TEST_F(TrophyFallProcs, FighterCameraCopiesColourThenDepthIntoTheCurrentPair) {
  const std::vector<u32> order = {at::TUL_CObjSetCurrent, at::Camera_800313E0, at::TUL_ImageDescCopyFromEFB,
                                  at::TUL_ImageDescCopyFromEFB, at::TUL_CObjEndCurrent};
  plant(at::fn_801A6ACC, order);
  f.set_u32(kGObj + 0x28, kCObj);
  for (const u32 index : {0u, 1u}) {
    // 0x100 is non-zero but has a zero low byte, so the result has to be tested as a whole word.
    // With 0 the function must stop after the first call, neither ending the camera nor setting
    // the captured flag.
    for (const u32 current : {0u, 0x00000100u}) {
      f.clear_calls();
      f.set_u32(kFighterCaptured, 0);
      f.set_u32(kFighterIndex, index);
      f.stub(at::TUL_CObjSetCurrent, [current](rt::Cpu& cpu) {
        cpu.regs.gpr[3] = current;
        cpu.regs.gpr[4] = 0x8000CAFE;
      });
      f.cpu().regs.gpr[3] = kGObj;
      f.call(at::fn_801A6ACC);
      EXPECT_EQ(f.calls()[0].arg(3), kCObj);
      if (current == 0) {
        EXPECT_EQ(f.calls().size(), 1u);
        EXPECT_EQ(rt::read32(f.cpu(), kFighterCaptured), 0u);
        continue;
      }
      EXPECT_EQ(targets_of(f), order);
      const testing::StubCall draw = f.calls_to(at::Camera_800313E0)[0];
      EXPECT_EQ(draw.arg(3), kGObj);
      EXPECT_EQ(draw.arg(4), 0x8000CAFEu);
      EXPECT_EQ(draw.arg(5), 0u);
      EXPECT_EQ(draw.arg(6), 1u);
      EXPECT_EQ(rt::read32(f.cpu(), kFighterCaptured), 1u);
      const std::vector<testing::StubCall> copies = f.calls_to(at::TUL_ImageDescCopyFromEFB);
      // Both copies take the pair at 48 * index: the first descriptor with 0, 0 as its last two
      // arguments, the second, 24 bytes further on, with 1, 1. For index 1 they are at +48 and
      // +72.
      const u32 expected[2][5] = {{kFighterPairs + 48 * index, 60, 0, 0, 0},
                                  {kFighterPairs + 24 + 48 * index, 60, 0, 1, 1}};
      for (u32 k = 0; k < 2; ++k)
        for (u32 a = 0; a < 5; ++a) EXPECT_EQ(copies[k].arg(3 + a), expected[k][a]) << k << " r" << 3 + a;
      EXPECT_EQ(testing::return_offsets(f, at::fn_801A6ACC, at::TUL_ImageDescCopyFromEFB),
                sites_of(order, at::TUL_ImageDescCopyFromEFB));
    }
  }
}

TEST_F(TrophyFallProcs, SpriteCameraDrawsWithItsOwnArgumentsThenCopiesTheScreen) {
  const std::vector<u32> order = {at::TUL_CObjSetCurrent, at::TUL_SObjLib_803A54EC, at::TUL_ImageDescCopyFromEFB,
                                  at::TUL_CObjEndCurrent};
  plant(at::fn_801A6A48, order);
  f.set_u32(kGObj + 0x28, kCObj);
  for (const u32 index : {1u, 0u}) {
    // 0x80000000 is negative and has no low bits set, so neither a signed test for a positive
    // result nor a narrow one would accept it.
    for (const u32 current : {0u, 0x80000000u}) {
      f.clear_calls();
      f.set_u32(kScreenCaptured, 0);
      f.set_u32(kTrailIndex, index);
      // Overwriting r4 here forces the function to keep its own second argument across the call.
      // The draw must still receive 0x80000012, unlike the fighter camera, which hands on what
      // this call leaves behind.
      f.stub(at::TUL_CObjSetCurrent, [current](rt::Cpu& cpu) {
        cpu.regs.gpr[3] = current;
        cpu.regs.gpr[4] = 0xDEAD0004;
      });
      f.cpu().regs.gpr[3] = kGObj;
      f.cpu().regs.gpr[4] = 0x80000012;
      f.call(at::fn_801A6A48);
      EXPECT_EQ(f.calls()[0].arg(3), kCObj);
      if (current == 0) {
        EXPECT_EQ(f.calls().size(), 1u);
        EXPECT_EQ(rt::read32(f.cpu(), kScreenCaptured), 0u);
        continue;
      }
      EXPECT_EQ(targets_of(f), order);
      const testing::StubCall draw = f.calls_to(at::TUL_SObjLib_803A54EC)[0];
      EXPECT_EQ(draw.arg(3), kGObj);
      EXPECT_EQ(draw.arg(4), 0x80000012u);
      EXPECT_EQ(rt::read32(f.cpu(), kScreenCaptured), 1u);
      const testing::StubCall copy = f.calls_to(at::TUL_ImageDescCopyFromEFB)[0];
      // Just one copy is made, into the single 24-byte descriptor at the trail index, so index 1
      // uses kScreenImages + 24.
      const u32 expected[5] = {kScreenImages + 24 * index, 60, 0, 0, 1};
      for (u32 a = 0; a < 5; ++a) EXPECT_EQ(copy.arg(3 + a), expected[a]) << "r" << 3 + a;
    }
  }
}

TEST_F(TrophyFallProcs, ModelCameraDrawsItsLinksOnlyWhenCurrent) {
  const std::vector<u32> order = {at::TUL_CObjSetCurrent, at::TUL_GObj_80390ED0, at::TUL_CObjEndCurrent};
  plant(at::fn_801A6D78, order);
  f.set_u32(kGObj + 0x28, kCObj);
  // The low half of 0x00010000 is zero, so a halfword test would wrongly take the camera as not
  // current. The zero case expects no drawing and no matching end call.
  for (const u32 current : {0u, 0x00010000u}) {
    f.clear_calls();
    f.stub(at::TUL_CObjSetCurrent, [current](rt::Cpu& cpu) { cpu.regs.gpr[3] = current; });
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::fn_801A6D78);
    if (current == 0) {
      EXPECT_EQ(targets_of(f), std::vector<u32>{at::TUL_CObjSetCurrent});
      continue;
    }
    EXPECT_EQ(targets_of(f), order);
    EXPECT_EQ(f.calls()[1].arg(3), kGObj);
    EXPECT_EQ(f.calls()[1].arg(4), 7u);
  }
}

TEST_F(TrophyFallProcs, FighterCameraProcAdvancesItsCamera) {
  // The camera comes from the GObj's word at 0x28, so the call must receive kCObj rather than the
  // GObj itself.
  plant(at::fn_801A6C30, {at::TUL_CObjAnim});
  f.set_u32(kGObj + 0x28, kCObj);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::fn_801A6C30);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), kCObj);
}

TEST_F(TrophyFallProcs, ModelCameraEndsTheSceneOnlyOnAnEqualLastFrame) {
  // The order holds five frees of other objects, the release of four images, and a last free at
  // index 13. Its sites for TUL_GObjFree are therefore 12, 16, 20, 24, 28 and 56.
  const std::vector<u32> order = {at::TUL_CObjAnim, at::Player_80031EBC, at::TUL_GObjFree, at::TUL_GObjFree,
                                  at::TUL_GObjFree, at::TUL_GObjFree,    at::TUL_GObjFree, at::mn_8022F0F0,
                                  at::TUL_Free,     at::TUL_Free,        at::TUL_Free,     at::TUL_Free,
                                  at::gm_801A7B00,  at::TUL_GObjFree};
  plant(at::fn_801A6B6C, order);
  constexpr u32 kAnim = 0x80650000;
  f.set_u32(kGObj + 0x28, kCObj);
  f.set_u32(kCObj + 0x84, kAnim);
  // These are the four descriptors of the model pairs, 24 bytes apart. The pointer in each one's
  // word 0 is what gets released, so each is given a different value.
  const u32 images[4] = {0x80480964, 0x8048097C, 0x80480994, 0x804809AC};
  for (u32 i = 0; i < 4; ++i) f.set_u32(images[i], 0x80660000 + 0x10 * i);
  // The words are listed in the order their objects are freed, which is not address order. The
  // fighter and trail layers are the third and the fifth.
  const u32 objects[5] = {0x804D6768, 0x804D6778, 0x804D6754, 0x804D676C, 0x804D677C};
  for (u32 i = 0; i < 5; ++i) f.set_u32(objects[i], 0x80670000 + 0x100 * i);
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Frames are compared for equality, not with a greater-or-equal test: 241 against 240 lets the
  // scene run on. Zeros of either sign are equal, and a NaN on either side equals nothing.
  const struct {
    const char* what;
    f32 now, end;
    bool ends;
  } cases[] = {{"running", 239.0f, 240.0f, false}, {"past the end", 241.0f, 240.0f, false},
               {"zeros of both signs", -0.0f, 0.0f, true}, {"NaN now", nan, 240.0f, false},
               {"NaN end", 240.0f, nan, false},            {"last frame", 240.0f, 240.0f, true}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_f32(kAnim + 4, c.now);
    f.set_f32(kAnim + 0xC, c.end);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::fn_801A6B6C);
    if (!c.ends) {
      EXPECT_EQ(targets_of(f), std::vector<u32>{at::TUL_CObjAnim}) << c.what;
      continue;
    }
    EXPECT_EQ(targets_of(f), order) << c.what;
    EXPECT_EQ(f.calls_to(at::Player_80031EBC)[0].arg(3), 0u);
    std::vector<u32> freed;
    for (const testing::StubCall& g : f.calls_to(at::TUL_GObjFree)) freed.push_back(g.arg(3));
    // The proc's own GObj is freed after the five others, the images and the remaining calls.
    EXPECT_EQ(freed, (std::vector<u32>{0x80670000, 0x80670100, 0x80670200, 0x80670300, 0x80670400, kGObj}));
    std::vector<u32> released;
    for (const testing::StubCall& g : f.calls_to(at::TUL_Free)) released.push_back(g.arg(3));
    EXPECT_EQ(released, (std::vector<u32>{0x80660000, 0x80660010, 0x80660020, 0x80660030}));
    EXPECT_EQ(testing::return_offsets(f, at::fn_801A6B6C, at::TUL_GObjFree), sites_of(order, at::TUL_GObjFree));
  }
}

// The two 3-D camera builders, which differ only in their callbacks, mask
// and buffers.
struct TrophyFallCameraBuilders : TrophyFallProcs {
  const std::vector<u32> order = {at::GObj_Create,         at::lb_80013B14,         at::TUL_GObjObject_80390A70,
                                  at::GObj_SetupGXLinkMax, at::TUL_CObjAddAnim,     at::TUL_CObjReqAnim,
                                  at::TUL_CObjAnim,        at::TUL_GObj_SetupProc,  at::lb_800121FC,
                                  at::lb_800121FC,         at::lb_800121FC,         at::lb_800121FC};
  struct Made {
    u32 desc, word0_before, w, h, format, r7;
  };
  std::vector<Made> made;
  void SetUp() override {
    TrophyFallProcs::SetUp();
    // The builder reaches its data through a chain of pointers: the global word leads to kData,
    // the word at +4 to kSet, and the two words there to the camera descriptor and to a word that
    // in turn holds the animation.
    constexpr u32 kData = 0x80680000, kSet = 0x80680100;
    f.set_u32(0x804D6748, kData);
    f.set_u32(kData + 4, kSet);
    f.set_u32(kSet, 0x80680200);      // camera descriptor
    f.set_u32(kSet + 4, 0x80680300);  // the word that holds the animation
    f.set_u32(0x80680300, 0x80680400);
    // The camera kind has its top bit set, so the attach call would show 0xFFFFFF9B if the byte
    // were sign-extended.
    f.set_u8(kCameraKind, 0x9B);
    // Both areas are filled, not just the builder's own, so the tests can also check that the
    // other builder's area stays untouched.
    for (u32 o = 0; o < 108; o += 4) {
      f.set_u32(kFighterPairs + o, 0xABABABAB);
      f.set_u32(kModelPairs + o, 0xABABABAB);
    }
  }
  // Runs one builder and checks what both share. The arguments carry what differs: the render
  // callback, its priority, the link mask, the proc and the area for the image pairs.
  void build(u32 builder, u32 render, u32 priority, u64 mask, u32 proc, u32 pairs) {
    plant(builder, order);
    f.stub(at::GObj_Create, [](rt::Cpu& cpu) {
      // Both words of the mask start with all bits set, so a builder that stored one half would
      // fail the 64-bit comparison below.
      rt::write32(cpu, kGObj + 0x20, 0xFFFFFFFF);
      rt::write32(cpu, kGObj + 0x24, 0xFFFFFFFF);
      cpu.regs.gpr[3] = kGObj;
    });
    f.stub(at::lb_80013B14, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kCObj; });
    f.stub(at::lb_800121FC, [this](rt::Cpu& cpu) {
      const u32 d = cpu.regs.gpr[3];
      made.push_back({d, rt::read32(cpu, d), cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.gpr[6], cpu.regs.gpr[7]});
      // Word 0 gets a value made from the descriptor's own address, so the check at the end shows
      // that nothing clears it again once the image is made.
      rt::write32(cpu, d, 0x80690000 + (d & 0xFFF));
    });
    made.clear();
    f.call(builder);
    const testing::StubCall create = f.calls_to(at::GObj_Create)[0];
    EXPECT_EQ(create.arg(3), 19u);
    EXPECT_EQ(create.arg(4), 20u);
    EXPECT_EQ(create.arg(5), 0u);
    EXPECT_EQ(f.calls_to(at::lb_80013B14)[0].arg(3), 0x80680200u);
    const testing::StubCall attach = f.calls_to(at::TUL_GObjObject_80390A70)[0];
    EXPECT_EQ(attach.arg(3), kGObj);
    EXPECT_EQ(attach.arg(4), 0x9Bu);
    EXPECT_EQ(attach.arg(5), kCObj);
    const testing::StubCall link = f.calls_to(at::GObj_SetupGXLinkMax)[0];
    EXPECT_EQ(link.arg(3), kGObj);
    EXPECT_EQ(link.arg(4), render);
    EXPECT_EQ(link.arg(5), priority);
    EXPECT_EQ(rt::read64(f.cpu(), kGObj + 0x20), mask);
    EXPECT_EQ(f.calls_to(at::TUL_CObjAddAnim)[0].arg(3), kCObj);
    EXPECT_EQ(f.calls_to(at::TUL_CObjAddAnim)[0].arg(4), 0x80680400u);
    EXPECT_EQ(f.calls_to(at::TUL_CObjReqAnim)[0].arg(3), kCObj);
    // The animation is requested at frame 0 and then advanced once, both on the new camera object.
    EXPECT_EQ(f.calls_to(at::TUL_CObjReqAnim)[0].farg(1), 0.0);
    EXPECT_EQ(f.calls_to(at::TUL_CObjAnim)[0].arg(3), kCObj);
    const testing::StubCall setup = f.calls_to(at::TUL_GObj_SetupProc)[0];
    EXPECT_EQ(setup.arg(3), kGObj);
    EXPECT_EQ(setup.arg(4), proc);
    EXPECT_EQ(setup.arg(5), 0u);
    ASSERT_EQ(made.size(), 4u);
    for (u32 i = 0; i < 4; ++i) {
      // The four requests walk two pairs, at offsets 0, 24, 48 and 72. The formats alternate with
      // them, 5 for the first of a pair and 22 for the second.
      const u32 desc = pairs + 48 * (i / 2) + 24 * (i % 2);
      EXPECT_EQ(made[i].desc, desc) << i;
      EXPECT_EQ(made[i].word0_before, 0u) << i;
      EXPECT_EQ(made[i].w, 490u) << i;
      EXPECT_EQ(made[i].h, 480u) << i;
      EXPECT_EQ(made[i].format, i % 2 == 0 ? 5u : 22u) << i;
      EXPECT_EQ(made[i].r7, 0u) << i;
      EXPECT_EQ(rt::read32(f.cpu(), desc), 0x80690000 + (desc & 0xFFF)) << i;
      EXPECT_EQ(rt::read32(f.cpu(), desc + 4), 0xABABABABu) << "only word 0 is cleared";
    }
    // The calls before the images come in order.
    const std::vector<u32> expected_targets(order.begin(), order.end() - 4);
    std::vector<u32> got = targets_of(f);
    // Taking the smaller size drops the image calls from the end but never pads a short list with
    // zeros, so a missing call shows as a shorter list.
    got.resize(std::min(got.size(), expected_targets.size()));
    EXPECT_EQ(got, expected_targets);
  }
};

TEST_F(TrophyFallCameraBuilders, FighterCameraRendersLinks0To6IntoItsPairs) {
  // The mask 97 is 0x61, which sets bits 0, 5 and 6 and leaves 1 to 4 clear.
  build(at::gm_801A6C54, at::fn_801A6ACC, 8, 97, at::fn_801A6C30, kFighterPairs);
  for (u32 o = 0; o < 108; o += 4) EXPECT_EQ(rt::read32(f.cpu(), kModelPairs + o), 0xABABABABu) << o;
}

TEST_F(TrophyFallCameraBuilders, ModelCameraRendersLinks0And11IntoItsPairs) {
  // The mask 2049 is 0x801, which sets bits 0 and 11.
  build(at::gm_801A6DC0, at::fn_801A6D78, 11, 2049, at::fn_801A6B6C, kModelPairs);
  for (u32 o = 0; o < 108; o += 4) EXPECT_EQ(rt::read32(f.cpu(), kFighterPairs + o), 0xABABABABu) << o;
}

TEST_F(TrophyFallProcs, ExitEntryStoresOnlyTheCodesLowByteThenEndsTheScene) {
  const std::vector<u32> order = {at::gm_GetCurrentSceneExitData, at::gm_801A4B60};
  plant(at::gm_801A6630, order);
  f.stub(at::gm_GetCurrentSceneExitData, [](rt::Cpu& cpu) {
    // The byte sits second in a big-endian word, so code 0x80 turns 0xA1A2A3A4 into 0xA180A3A4.
    // Returning the address in r3 also overwrites the code, which the function must have saved
    // before the call.
    cpu.regs.gpr[3] = 0x80680001;  // an exit byte at an odd address
    cpu.regs.gpr[4] = 0xDEAD0004;
  });
  for (const u32 code : {0xFFFFFF80u, 0x00000001u, 0x123456FFu}) {
    f.clear_calls();
    f.set_u32(0x80680000, 0xA1A2A3A4);
    f.cpu().regs.gpr[3] = code;
    const mem::WriteLog log = f.call(at::gm_801A6630);
    EXPECT_EQ(targets_of(f), order);
    EXPECT_EQ(rt::read32(f.cpu(), 0x80680000), 0xA1000000u | (code & 0xFF) << 16 | 0xA3A4u) << std::hex << code;
    // Stores below 0x81000000 are outside the stack, and the exit byte's store must be a single
    // byte wide. A wider store that happened to rewrite its neighbours with the same values would
    // pass the memory check but fail here.
    for (const mem::WriteLogEntry& w : log) {
      if (w.addr < 0x81000000u) {
        EXPECT_EQ(w.data.size(), 1u) << std::hex << w.addr;
      }
    }
  }
}

// The trophy look-up run with the ported id table of the mode data unit.
TEST_F(TrophyFallProcs, LookUpHandsTheTablesSignedHalfwordOnWithThePortedTable) {
  // Registering this unit as well lets gm_80160474 run as ported code, so it gets a planted call
  // but no stub, unlike the two functions that supply the mode and the named set.
  f.register_unit("vantor/gm/gm_1601");
  for (const u32 t : {at::gm_GetCurrentGameMode, at::gm_801BF050}) f.stub(t);
  plant_calls(f, at::gm_801A659C, {at::gm_GetCurrentGameMode, at::gm_801BF050, at::gm_80160474});
  u32 mode = 0, named = 0;
  f.stub(at::gm_GetCurrentGameMode, [&mode](rt::Cpu& cpu) { cpu.regs.gpr[3] = mode; });
  f.stub(at::gm_801BF050, [&named](rt::Cpu& cpu) { cpu.regs.gpr[3] = named; });
  // The tables lie 68 bytes apart, which is 34 halfwords, so kind 33 in the cases below is the
  // last entry before the next table's start.
  constexpr u32 kList3 = 0x803B7978, kList4 = 0x803B79BC, kList5 = 0x803B7A00;
  // The low byte of the mode decides: 0x0115 acts as 21 and 0xFF01 as neither 21, 22 nor 26. Mode
  // 26 takes the set named by gm_801BF050, where 21 and 22 pick the same tables as those modes and
  // 9 falls to the third.
  const struct {
    const char* what;
    u32 mode, named, kind, table;
    u16 id;
    u32 result;
  } cases[] = {
      {"mode 21, largest id", 0x0115, 0, 7, kList3, 0x7FFF, 0x00007FFF},
      {"mode 22, sign bit", 22, 0, 12, kList4, 0x8000, 0xFFFF8000},
      {"other mode, no trophy", 0xFF01, 0, 33, kList5, 0xFFFF, 0xFFFFFFFF},
      {"mode 26 naming set 22", 26, 22, 0, kList4, 0x8001, 0xFFFF8001},
      {"mode 26 naming set 21", 0x1A, 21, 2, kList3, 0x00FF, 0x000000FF},
      {"mode 26 naming another set", 26, 9, 3, kList5, 0x0123, 0x00000123},
  };
  for (const auto& c : cases) {
    // All three tables get 0x1111 at this kind before the chosen one gets its id, so reading the
    // wrong table gives a different result. The id is returned sign-extended, 0x8000 as
    // 0xFFFF8000.
    for (const u32 t : {kList3, kList4, kList5}) f.set_u16(t + 2 * c.kind, 0x1111);
    f.set_u16(c.table + 2 * c.kind, c.id);
    mode = c.mode;
    named = c.named;
    f.cpu().regs.gpr[3] = c.kind;
    f.call(at::gm_801A659C);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result) << c.what;
  }
}

}  // namespace
}  // namespace korv::game::gm_trophy_fall_frame_procs
