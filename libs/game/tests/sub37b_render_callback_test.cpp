// The camera entity's per-frame process (the mode table's entry) and its
// render callback: pass masks by the hide flags, the erase colour, the stage
// overlays and the early return when the camera object cannot be current;
// then the intro scene's shortened callback.
#include <gtest/gtest.h>

#include <vector>

#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

constexpr u32 kProcess = 0x8002F360;
constexpr u32 kRender = 0x800301D0;
constexpr u32 kIntroRender = 0x800304E0;
constexpr u32 kRefractBegin = 0x8002247C;
constexpr u32 kRefractEnd = 0x80022560;
constexpr u32 kUpdateObjects = 0x8002A4AC;
constexpr u32 kShadow = 0x8000F38C;
constexpr u32 kObjectPasses = 0x800311EC;
constexpr u32 kObjectPass = 0x80031328;
constexpr u32 kStageVisible = 0x80030AC4;
constexpr u32 kCollDebug = 0x80030A78;
constexpr u32 kSpecialPoints = 0x80030BA8;
constexpr u32 kDrawColl = 0x8005A2DC;
constexpr u32 kDrawZones = 0x8005A340;
constexpr u32 kDrawPoints = 0x8005A220;
constexpr u32 kGObj = 0x80610000;
constexpr u32 kCObj = 0x80620000;
constexpr u32 kModeFn = 0x80640000;

// The callback takes its function from kModeTable by the camera's mode and does nothing when that
// entry is zero. For mode 5 the entry lies 5 * 4 = 20 bytes into the table.
TEST(Sub37bProcess, CallsTheModesEntryWithTheEntityOrNothing) {
  // Or-ing 3 into the address sets its two low bits, which a PowerPC branch through a register
  // ignores, so the stub at kModeFn must still be reached.
  for (u32 entry : {0u, kModeFn | 3u}) {
    SCOPED_TRACE(entry);
    PortFixture f;
    register_camera(f);
    f.stub(kModeFn);
    f.set_u32(cam(camera::mode), 5);
    // Nine entries first get different addresses of their own, so reading a neighbour of entry 5
    // cannot pass for the right one.
    for (u32 m = 0; m < 9; ++m) f.set_u32(kModeTable + 4 * m, 0x80650000 + m);
    f.set_u32(kModeTable + 20, entry);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kProcess);
    const auto calls = f.calls();
    if (entry == 0) {
      EXPECT_TRUE(calls.empty());
    } else {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].target, kModeFn) << "the two low bits cleared";
      EXPECT_EQ(calls[0].arg(3), kGObj);
    }
  }
}

// Runs either render callback against stubbed callees. The constructor's last four arguments are
// the answers of the four queries. masks and passes grow together at each kRenderLinks call, so
// equal indices belong to the same pass.
struct Render {
  PortFixture f;
  std::vector<u64> masks;
  std::vector<u32> passes;

  Render(u8 flags398, u8 flags399, u32 current, u32 visible, u32 coll, u32 points) {
    register_camera(f);
    f.set_u32(kGObj + 0x28, kCObj);
    // The two words form one 64-bit link mask, high word first. These starting values match no
    // mask of a pass, so an early return that leaves the mask alone can be recognised.
    f.set_u32(kGObj + 0x20, 0xDEAD0000);
    f.set_u32(kGObj + 0x24, 0xBEEF);
    f.set_u8(cam(0x008), 0x11);
    f.set_u8(cam(0x009), 0x22);
    f.set_u8(cam(0x00A), 0x33);
    f.set_u8(cam(0x398), flags398);
    f.set_u8(cam(0x399), flags399);
    for (u32 a : {kRefractBegin, kUpdateObjects, kShadow, kSetEraseColor, kCObjEraseScreen, kStageFog,
                  kLObjDeleteCurrentAll, kSetPassSelect, kRefractEnd, kObjectPasses, kSetRenderPass, kObjectPass,
                  kFogSet, kDrawColl, kDrawZones, kDrawPoints, kCObjEndCurrent})
      f.stub(a);
    returns_r3(f, kCObjSetCurrent, current);
    returns_r3(f, kStageVisible, visible);
    returns_r3(f, kCollDebug, coll);
    returns_r3(f, kSpecialPoints, points);
    // The mask has to be read during the call, because the callback reuses the same field for
    // later passes. The lambda keeps a pointer to this object, so a Render must stay where it was
    // constructed.
    f.stub(kRenderLinks, [this](rt::Cpu& cpu) {
      masks.push_back(rt::read64(cpu, kGObj + 0x20));
      passes.push_back(cpu.regs.gpr[4]);
    });
    f.cpu().regs.gpr[3] = kGObj;
  }
  void run(u32 at) { f.call(at); }
};

struct MaskCase {
  const char* what;
  u8 flags398;
  std::vector<u64> masks;
  u32 object_arg;
};

// Bit n of a mask selects link n, so 9 is links 0 and 3 and 0x80 is link 7. Flag 0x08 takes out
// link 0, 0x20 link 3 and 0x10 link 7: with 0x08 alone a 9 becomes 8, with 0x28 it becomes 0. The
// object passes get an argument instead, which is 1 as long as flag 0x08 is clear.
TEST(Sub37bRenderCallback, PassMasksFollowTheHideFlags) {
  const MaskCase cases[] = {
      {"all clear", 0x00, {9, 8, 8, 9, 0x80, 8}, 1},
      {"link0 and link3 hidden", 0x28, {0, 0, 0, 0, 0x80, 0}, 0},
      {"link7 hidden only", 0x10, {9, 8, 8, 9, 0, 8}, 1},
      {"link0 hidden only", 0x08, {8, 8, 8, 8, 0x80, 8}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Render r(c.flags398, 0, 1, 0, 0, 0);
    r.run(kRender);
    EXPECT_EQ(r.masks, c.masks);
    // The pass numbers are the same in each case: hiding a link changes the mask, but the pass is
    // still issued.
    EXPECT_EQ(r.passes, (std::vector<u32>{7, 7, 3, 4, 7, 7}));
    const auto objs = r.f.calls_to(kObjectPasses);
    ASSERT_EQ(objs.size(), 1u);
    EXPECT_EQ(objs[0].arg(3), kGObj);
    EXPECT_EQ(objs[0].arg(5), 0u);
    EXPECT_EQ(objs[0].arg(6), c.object_arg);
    const auto obj = r.f.calls_to(kObjectPass);
    ASSERT_EQ(obj.size(), 1u);
    EXPECT_EQ(obj[0].arg(3), kGObj);
    EXPECT_EQ(obj[0].arg(5), 0u);
    EXPECT_EQ(obj[0].arg(6), c.object_arg);
    EXPECT_EQ(rt::read64(r.f.cpu(), kGObj + 0x20), c.masks.back()) << "the last pass's mask stays";
  }
}

TEST(Sub37bRenderCallback, CallsInTheOrderOfTheFrame) {
  // With 0x01 in the byte at 0x399 the shadow call gets 1. The zone bit is 0x08 in that same byte,
  // so kDrawZones stays out although the queries all answer 1.
  Render r(0x00, 0x01, 1, 1, 1, 1);
  r.run(kRender);
  // The zone bit is clear: the collision lines and the special points only.
  const std::vector<u32> expected = {kRefractBegin, kUpdateObjects, kShadow, kCObjSetCurrent, kSetEraseColor, kCObjEraseScreen,
              kStageFog, kLObjDeleteCurrentAll, kSetPassSelect, kRenderLinks, kSetPassSelect, kRenderLinks,
              kSetPassSelect, kRenderLinks, kRefractEnd, kObjectPasses, kSetRenderPass, kRenderLinks,
              kObjectPass, kFogSet, kRenderLinks, kSetPassSelect, kRenderLinks, kStageVisible, kCollDebug,
              kDrawColl, kSpecialPoints, kDrawPoints, kCObjEndCurrent};
  EXPECT_EQ(call_order(r.f), expected);
  const auto& calls = r.f.calls();
  EXPECT_EQ(calls[0].arg(3), kCObj);
  EXPECT_EQ(calls[1].arg(3), kGObj);
  EXPECT_EQ(calls[2].arg(3), 1u) << "the shadow flag";
  EXPECT_EQ(calls[3].arg(3), kCObj);
  EXPECT_EQ(calls[4].arg(3), 0x11u);
  EXPECT_EQ(calls[4].arg(4), 0x22u);
  EXPECT_EQ(calls[4].arg(5), 0x33u);
  EXPECT_EQ(calls[4].arg(6), 255u);
  EXPECT_EQ(calls[5].arg(3), kCObj);
  EXPECT_EQ(calls[5].arg(4), 1u);
  EXPECT_EQ(calls[5].arg(5), 0u);
  EXPECT_EQ(calls[5].arg(6), 0u);
  EXPECT_EQ(calls[6].arg(3), kCObj);
  EXPECT_EQ(calls[7].arg(3), 0u);
  const auto selects = r.f.calls_to(kSetPassSelect);
  ASSERT_EQ(selects.size(), 4u);
  const u32 values[] = {2, 1, 0, 3};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(selects[i].arg(3), values[i]);
  EXPECT_EQ(r.f.calls_to(kSetRenderPass)[0].arg(3), 0u);
  EXPECT_EQ(r.f.calls_to(kFogSet)[0].arg(3), 0u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(r.f, 0x800301D0u, 0x80374A88u), (std::vector<u32>{72}));
}

// Flag 0x04 in the byte at 0x398 replaces the stored colour, here 0xFF, 0x22, 0x33, by zeros,
// while the fourth argument stays 255.
TEST(Sub37bRenderCallback, BlackEraseReadsNoColour) {
  Render r(0x04, 0, 1, 0, 0, 0);
  r.f.set_u8(cam(0x008), 0xFF);
  const auto erase = [&] {
    r.run(kRender);
    return r.f.calls_to(kSetEraseColor).at(0);
  }();
  EXPECT_EQ(erase.arg(3), 0u);
  EXPECT_EQ(erase.arg(4), 0u);
  EXPECT_EQ(erase.arg(5), 0u);
  EXPECT_EQ(erase.arg(6), 255u);
}

// Visibility is tested before the two other queries, so on a hidden stage they aren't even asked.
// The zone overlay has no query: it depends on bit 0x08 of the byte at 0x399, passed in as zones.
TEST(Sub37bRenderCallback, OverlaysOnlyWhileTheStageIsVisible) {
  struct Case {
    const char* what;
    u32 visible, coll, points;
    u8 zones;
    std::vector<u32> drawn;
  };
  const Case cases[] = {
      {"hidden stage: nothing, whatever the bits", 0, 1, 1, 0x08, {}},
      {"zones only", 1, 0, 0, 0x08, {kDrawZones}},
      {"all three", 1, 1, 1, 0x08, {kDrawColl, kDrawZones, kDrawPoints}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Render r(0, c.zones, 1, c.visible, c.coll, c.points);
    r.run(kRender);
    std::vector<u32> drawn;
    for (u32 t : call_order(r.f))
      if (t == kDrawColl || t == kDrawZones || t == kDrawPoints) drawn.push_back(t);
    EXPECT_EQ(drawn, c.drawn);
    if (!c.visible) {
      EXPECT_TRUE(r.f.calls_to(kCollDebug).empty());
      EXPECT_TRUE(r.f.calls_to(kSpecialPoints).empty());
    }
    // The camera object became current, so it must be ended once even when no overlay is drawn.
    EXPECT_EQ(r.f.calls_to(kCObjEndCurrent).size(), 1u);
  }
}

// The three steps before kCObjSetCurrent still happen, and an answer of 0 from it ends the
// callback. kCObjEndCurrent is absent because nothing became current.
TEST(Sub37bRenderCallback, NoCurrentCameraDrawsNothing) {
  Render r(0, 0, 0, 1, 1, 1);
  r.run(kRender);
  EXPECT_EQ(call_order(r.f), (std::vector<u32>{kRefractBegin, kUpdateObjects, kShadow, kCObjSetCurrent}));
  EXPECT_EQ(word(r.f, kGObj + 0x20), 0xDEAD0000u);
  EXPECT_EQ(word(r.f, kGObj + 0x24), 0xBEEFu);
}

// The hide flags 0x08 and 0x20 act on the first three passes only; the last two have the fixed
// masks 0x70 (links 4 to 6) and 0x80 (link 7). The fourth pass has no kSetPassSelect of its own,
// and kFogSet comes just before the fifth.
TEST(Sub37bIntroRender, FiveObjectPassesAndTheFogFreeOne) {
  const MaskCase cases[] = {
      {"both clear", 0x00, {9, 8, 8, 0x70, 0x80}, 0},
      {"both set", 0x28, {0, 0, 0, 0x70, 0x80}, 0},
      {"link0 hidden only", 0x08, {8, 8, 8, 0x70, 0x80}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Flag 0x04 is added to each case and must have no effect here. The stage is visible and both
    // overlay queries would answer 1, yet no overlay call is expected.
    Render r(c.flags398 | 0x04, 0, 1, 1, 1, 1);
    r.run(kIntroRender);
    EXPECT_EQ(r.masks, c.masks);
    EXPECT_EQ(r.passes, (std::vector<u32>{7, 7, 7, 7, 7}));
    EXPECT_EQ(call_order(r.f),
              (std::vector<u32>{kCObjSetCurrent, kSetEraseColor, kCObjEraseScreen, kStageFog, kLObjDeleteCurrentAll,
                                kSetPassSelect, kRenderLinks, kSetPassSelect, kRenderLinks, kSetPassSelect,
                                kRenderLinks, kRenderLinks, kFogSet, kRenderLinks, kCObjEndCurrent}));
    const auto erase = r.f.calls_to(kSetEraseColor).at(0);
    EXPECT_EQ(erase.arg(3), 0x11u) << "no black erase here";
    EXPECT_EQ(erase.arg(4), 0x22u);
    EXPECT_EQ(erase.arg(5), 0x33u);
    EXPECT_EQ(erase.arg(6), 1u);
    const auto selects = r.f.calls_to(kSetPassSelect);
    EXPECT_EQ(selects.at(0).arg(3), 2u);
    EXPECT_EQ(selects.at(1).arg(3), 1u);
    EXPECT_EQ(selects.at(2).arg(3), 0u);
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(r.f, 0x800304E0u, 0x800310A0u), (std::vector<u32>{68, 72, 76}));
  }
}

// Making the camera object current is this callback's first call, so on failure nothing else has
// run, unlike the normal callback with its three earlier steps.
TEST(Sub37bIntroRender, NoCurrentCameraWritesNothing) {
  Render r(0, 0, 0, 1, 1, 1);
  r.f.call(kIntroRender);
  EXPECT_EQ(call_order(r.f), (std::vector<u32>{kCObjSetCurrent}));
  EXPECT_EQ(word(r.f, kGObj + 0x20), 0xDEAD0000u);
}

}  // namespace
}  // namespace korv::game::sub37b
