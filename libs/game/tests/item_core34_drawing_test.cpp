// Item drawing on the port fixture: the render callback's visibility, shake
// and camera-mode choices with the three passes' calls each from its own
// site and the pass markers; the joint switches with their parent test and
// 16-bit count; the debug shapes by their display flags; the model draw
// with and without its offset matrix.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::item_core34_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;
using sub26_tests::store8;

// The first four are helpers of the fifth, the render callback: one draws the model, two switch
// joint lists and one draws the debug shapes. The tests run the callback with its helpers stubbed,
// then each helper alone, so a failure points at one function.
constexpr u32 it_8026EB18 = 0x8026EB18, it_8026EBC8 = 0x8026EBC8, it_8026EC54 = 0x8026EC54, it_8026ECE0 = 0x8026ECE0,
              it_8026EECC = 0x8026EECC;
constexpr u32 ftLib_IsFighter = 0x80086960, ftLib_IsItemVisible = 0x800868D4, ftLib_GetShakeOffset = 0x80087074,
              Camera_80031060 = 0x80031060, TUL_StateInvalidate = 0x80361FC4, TUL_StateInitTev = 0x803624D8,
              TUL_ClearVtxDesc = 0x8036C244, TUL_JObjGetFlags = 0x80371CE8, it_80272A18 = 0x80272A18,
              it_80272A3C = 0x80272A3C, TUL_CObjGetCurrent = 0x8036A288, PSMTXIdentity = 0x803421A4,
              PSMTXConcat = 0x80342204, TUL_GObj_80390EB8 = 0x80390EB8, TUL_JObjDispAll = 0x803709DC,
              lbColl_8000A10C = 0x8000A10C, lbColl_80009F54 = 0x80009F54, lbColl_8000A584 = 0x8000A584,
              lbColl_8000A244 = 0x8000A244, lbGx_8001E2F8 = 0x8001E2F8, lb_800149E0 = 0x800149E0;

// The render callback's sites in the order of its steps.
const std::initializer_list<u32> kRenderSites = {
    ftLib_IsFighter,     ftLib_IsItemVisible, ftLib_IsFighter, ftLib_GetShakeOffset, Camera_80031060, it_8026EB18,
    it_8026EC54,         it_8026EBC8,         it_8026EB18,     it_8026EBC8,          it_8026EC54,     it_8026EB18,
    it_8026EC54,         it_8026EBC8,         it_8026EB18,     it_8026EBC8,          it_8026EC54,     it_8026ECE0,
    TUL_StateInvalidate, TUL_StateInitTev,    TUL_ClearVtxDesc};

constexpr u32 kGObj = 0x80640000, kItem = 0x80540000, kOwner = 0x80650000, kRoot = 0x80660000;
// kLists is the item's table of two joint lists, with the count as a halfword at offset 0 of each
// eight-byte entry and the pointer at offset 4.
constexpr u32 kLists = 0x80570000, kListA = 0x80571000, kListB = 0x80572000;
constexpr u32 kJoints = 0x80580000;
constexpr u32 kPass = 2;

// The stubs read the members through this at call time, so a test sets them after construction and
// before call(). The object must not be moved in between.
class Scene {
 public:
  Scene() {
    f.register_unit("vantor/it/itdraw");
    engine_smoke::plant_bl_calls(f, it_8026EECC, kRenderSites);
    engine_smoke::plant_bl_calls(f, it_8026EBC8, {TUL_JObjGetFlags, it_80272A18});
    engine_smoke::plant_bl_calls(f, it_8026EC54, {TUL_JObjGetFlags, it_80272A3C});
    engine_smoke::plant_bl_calls(f, it_8026EB18,
                              {TUL_CObjGetCurrent, PSMTXIdentity, PSMTXConcat, TUL_GObj_80390EB8, TUL_JObjDispAll});
    engine_smoke::plant_bl_calls(
        f, it_8026ECE0,
        {lbColl_8000A10C, lbColl_80009F54, lbColl_8000A584, lbColl_8000A244, lbGx_8001E2F8, lb_800149E0});
    f.stub(ftLib_IsFighter, [this](rt::Cpu& c) { c.regs.gpr[3] = owner_is_fighter; });
    f.stub(ftLib_IsItemVisible, [this](rt::Cpu& c) { c.regs.gpr[3] = visible; });
    f.stub(ftLib_GetShakeOffset, [this](rt::Cpu& c) { c.regs.gpr[3] = shakes; });
    f.stub(Camera_80031060, [this](rt::Cpu& c) { c.regs.gpr[3] = camera; });
    // The one flagged joint answers with just bit 0x10 and every other with the low byte's
    // remaining bits, 0xEF. A check of any wrong bit would reverse the results.
    f.stub(TUL_JObjGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x80590100 ? 0x10 : 0xEF; });
    // The current camera; the model draw must reach its matrix at offset 0x54.
    f.stub(TUL_CObjGetCurrent, [](rt::Cpu& c) { c.regs.gpr[3] = 0x805A0000; });
    f.stub(TUL_GObj_80390EB8, [](rt::Cpu& c) { c.regs.gpr[3] = 0xD0; });
    for (const u32 d : {lbColl_8000A10C, lbColl_80009F54, lbColl_8000A584, lbColl_8000A244, lbGx_8001E2F8, lb_800149E0})
      f.stub(d, [this](rt::Cpu& c) { c.regs.gpr[3] = drew; });
    for (const u32 t : {TUL_StateInvalidate, TUL_StateInitTev, TUL_ClearVtxDesc, it_80272A18, it_80272A3C,
                        PSMTXIdentity, PSMTXConcat, TUL_JObjDispAll})
      f.stub(t);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kItem + 0xDD4, kLists);
    // Counts of 2 and 1 differ, so the pass test can tell the lists apart by count as well as by
    // pointer.
    f.set_u16(kLists + 0, 2);
    f.set_u32(kLists + 4, kListA);
    f.set_u16(kLists + 8, 1);
    f.set_u32(kLists + 12, kListB);
  }
  // The render callback with its four helpers as stand-ins.
  void stub_helpers() {
    f.stub(it_8026EB18);
    f.stub(it_8026EBC8);
    f.stub(it_8026EC54);
    f.stub(it_8026ECE0, [this](rt::Cpu& c) { c.regs.gpr[3] = drew; });
  }
  std::vector<std::string> call(u32 fn, u32 r4 = kPass, u32 r5 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    f.cpu().regs.gpr[5] = r5;
    return sub26_tests::fighter_stores(f.call(fn));
  }
  // Turns each return address into the number of its call site in kRenderSites: a return to fn + 4
  // is site 0 and one to fn + 72 is site 17. Calls that return outside the function's first 0x100
  // bytes are left out.
  std::vector<std::pair<u32, u32>> sites(u32 fn) const {
    std::vector<std::pair<u32, u32>> out;
    for (const testing::StubCall& c : f.calls())
      if (c.lr > fn && c.lr <= fn + 0x100) out.emplace_back(c.target, (c.lr - fn) / 4 - 1);
    return out;
  }
  testing::PortFixture f;
  u32 owner_is_fighter = 1, visible = 1, shakes = 0, camera = 0, drew = 0;
};

// daa, dca and dcf are the item's flag bytes at 0xDAA, 0xDCA and 0xDCF before the call. In the
// last, 0x01 is the shake bit, 0x0C the pass marker and 0x10 the choice of three passes.
struct RenderCase {
  const char* what;
  u8 daa, dca, dcf;
  u32 owner, owner_is_fighter, visible, shakes, camera, drew;
  std::vector<u32> sites;
  u8 dcf_after;
  bool offset;  // the model draws get V
};

TEST(ItemCore34Drawing, TheRenderCallbackDrawsByVisibilityShakeAndCameraMode) {
  // Sites 4, 5 and 17 are the camera query, the single model draw and the debug shapes. With three
  // passes, the draws are sites 8, 11 and 14, with a pair of list switches before, between and
  // after them.
  const std::vector<u32> one_pass{4, 5, 17};
  const std::vector<u32> three_passes{4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  // A one-pass item is drawn in camera mode 0 and a three-pass item in mode 1; the other pairings
  // stop after the camera query, except for the debug shapes. An item hidden by its holder or with
  // its model off skips even that query and keeps its flag byte as it was.
  const RenderCase cases[] = {
      {"not held, mode 0", 0x01, 0x00, 0x00, kOwner, 1, 1, 0, 0, 0, one_pass, 0x00, false},
      {"not held keeps the shake bit", 0x01, 0x00, 0x0D, kOwner, 1, 1, 0, 0, 0, one_pass, 0x01, true},
      {"held and shaking", 0x01, 0x10, 0x0C, kOwner, 1, 1, 1, 0, 0, {0, 1, 2, 3, 4, 5, 17}, 0x01, true},
      {"held, no shake", 0x01, 0x10, 0x01, kOwner, 1, 1, 0, 0, 0, {0, 1, 2, 3, 4, 5, 17}, 0x00, false},
      {"held by no fighter", 0x01, 0x10, 0x01, kOwner, 0, 1, 0, 0, 0, {0, 2, 4, 5, 17}, 0x00, false},
      {"held by nobody", 0x01, 0x10, 0x01, 0, 1, 1, 0, 0, 0, {4, 5, 17}, 0x00, false},
      {"the holder hides it", 0x01, 0x10, 0x05, kOwner, 1, 0, 0, 0, 0, {0, 1, 17}, 0x05, false},
      {"the model is off", 0x00, 0x00, 0x05, kOwner, 1, 1, 0, 0, 1, {17, 18, 19, 20}, 0x05, false},
      {"the model is off, drawn with 2", 0x00, 0x00, 0x05, kOwner, 1, 1, 0, 0, 2, {17, 18, 19, 20}, 0x05, false},
      {"the model is off, drawn with the sign bit", 0x00, 0x00, 0x05, kOwner, 1, 1, 0, 0, 0x80000000,
       {17, 18, 19, 20}, 0x05, false},
      {"camera mode 2", 0x01, 0x00, 0x00, kOwner, 1, 1, 0, 2, 0, {4, 17}, 0x00, false},
      {"camera mode 1, one-pass item", 0x01, 0x00, 0x00, kOwner, 1, 1, 0, 1, 0, {4, 17}, 0x00, false},
      {"camera mode 0, three-pass item", 0x01, 0x00, 0x10, kOwner, 1, 1, 0, 0, 0, {4, 17}, 0x10, false},
      {"camera mode 1, three passes", 0x01, 0x00, 0x10, kOwner, 1, 1, 0, 1, 1, three_passes, 0x1C, false},
  };
  for (const RenderCase& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.stub_helpers();
    s.owner_is_fighter = c.owner_is_fighter;
    s.visible = c.visible;
    s.shakes = c.shakes;
    s.camera = c.camera;
    s.drew = c.drew;
    s.f.set_u8(kItem + 0xDAA, c.daa);
    s.f.set_u8(kItem + 0xDCA, c.dca);
    s.f.set_u8(kItem + 0xDCF, c.dcf);
    s.f.set_u32(kItem + 0x518, c.owner);
    s.call(it_8026EECC);
    std::vector<u32> expected_sites = c.sites;
    // Any nonzero answer from the debug shapes means the graphics state was changed, so the three
    // reset calls follow. Rows that list them already end in 20 and are left alone.
    if (c.drew && expected_sites.back() == 17) expected_sites.insert(expected_sites.end(), {18, 19, 20});
    std::vector<u32> got;
    for (const auto& [target, site] : s.sites(it_8026EECC)) got.push_back(site);
    EXPECT_EQ(got, expected_sites);
    EXPECT_EQ(rt::read8(s.f.cpu(), kItem + 0xDCF), c.dcf_after);
    for (const testing::StubCall& call : s.f.calls()) {
      if (call.target == ftLib_IsFighter || call.target == ftLib_GetShakeOffset || call.target == ftLib_IsItemVisible) {
        EXPECT_EQ(call.arg(3), kOwner);
      }
      if (call.target == ftLib_IsItemVisible) {
        EXPECT_EQ(call.arg(4), kGObj);
      }
      if (call.target == ftLib_GetShakeOffset) {
        // The offset lives in the callback's own stack frame at 64. The model draw must get this
        // same address when the item shakes and a null pointer when it doesn't.
        EXPECT_EQ(call.arg(4), call.sp + 64);
      }
      if (call.target == it_8026EB18) {
        EXPECT_EQ(call.arg(3), kGObj);
        EXPECT_EQ(call.arg(4), kPass);
        EXPECT_EQ(call.arg(5), c.offset ? call.sp + 64 : 0u);
      }
      if (call.target == it_8026ECE0) {
        EXPECT_EQ(call.arg(3), kGObj);
        EXPECT_EQ(call.arg(4), kPass);
      }
      // All bits set, so no part of the cached state is kept.
      if (call.target == TUL_StateInvalidate) {
        EXPECT_EQ(call.arg(3), 0xFFFFFFFFu);
      }
    }
  }
}

TEST(ItemCore34Drawing, TheThreePassesSwitchTheListsAndMarkThePasses) {
  Scene s;
  s.stub_helpers();
  s.camera = 1;
  s.f.set_u8(kItem + 0xDAA, 0x01);
  // A marker of 0x04 is left from before, so the first draw's 0x08 shows that the old bits are
  // replaced.
  s.f.set_u8(kItem + 0xDCF, 0x10 | 0x04);
  std::vector<u8> marks;
  // Samples the marker while each draw runs, as the final value would show just the last of the
  // three.
  s.f.stub(it_8026EB18, [&](rt::Cpu& c) { marks.push_back(rt::read8(c, kItem + 0xDCF) & 0x0C); });
  s.call(it_8026EECC);
  EXPECT_EQ(marks, (std::vector<u8>{0x08, 0x00, 0x0C}));
  std::vector<std::pair<u32, u32>> lists;
  for (const testing::StubCall& c : s.f.calls())
    if (c.target == it_8026EBC8 || c.target == it_8026EC54) lists.emplace_back(c.arg(4), c.arg(5));
  // Every step switches list A and then list B with the opposite helper, and the roles swap from
  // one pair to the next. Four pairs surround the three draws.
  const std::pair<u32, u32> a{2, kListA}, b{1, kListB};
  EXPECT_EQ(lists, (std::vector<std::pair<u32, u32>>{a, b, a, b, a, b, a, b}));
}

TEST(ItemCore34Drawing, TheJointSwitchesSkipJointsUnderAFlaggedParent) {
  // Joint 0 has a parent with flag 0x10; joint 1 a parent without; joint 2 is 0.
  for (const u32 fn : {it_8026EBC8, it_8026EC54}) {
    SCOPED_TRACE(fn);
    Scene s;
    s.f.set_u32(kItem + 0xBBC, kJoints);
    s.f.set_u32(kJoints + 0, 0x80590000);
    s.f.set_u32(kJoints + 4, 0x80590200);
    s.f.set_u32(kJoints + 8, 0);
    // The parent pointer is at offset 0xC of a joint, and the flag is tested on the parent, not on
    // the joint itself.
    s.f.set_u32(0x80590000 + 0xC, 0x80590100);
    s.f.set_u32(0x80590200 + 0xC, 0x80590300);
    s.f.set_bytes(0x805B0000, {0, 1, 2, 1});
    // The count's upper half must be ignored: 0x10003 means three joints, so the fourth index byte
    // must not produce a call.
    s.call(fn, 0x10003, 0x805B0000);
    const u32 action = fn == it_8026EBC8 ? it_80272A18 : it_80272A3C;
    std::vector<std::pair<u32, u32>> calls;
    for (const testing::StubCall& c : s.f.calls()) calls.emplace_back(c.target, c.arg(3));
    // Joint 0 is asked about and then skipped. The zero joint is not skipped: its parent is passed
    // on as 0, the answer lacks bit 0x10, and the action gets 0 too.
    EXPECT_EQ(calls, (std::vector<std::pair<u32, u32>>{{TUL_JObjGetFlags, 0x80590100},
                                                       {TUL_JObjGetFlags, 0x80590300},
                                                       {action, 0x80590200},
                                                       {TUL_JObjGetFlags, 0},
                                                       {action, 0}}));
  }
}

TEST(ItemCore34Drawing, TheDebugShapesFollowTheDisplayFlags) {
  struct Case {
    const char* what;
    u32 kind;
    u8 daa, dca, dd0, dec;
    u32 hurt_mode, drew;
    std::vector<u32> targets;
    u32 result;
  };
  // One call for each of the four hit capsules. The hurt capsules instead follow the count at
  // 0xAC8, which is set to 2 below.
  const std::vector<u32> hit4{lbColl_80009F54, lbColl_80009F54, lbColl_80009F54, lbColl_80009F54};
  // For ordinary kinds, bits of the byte at 0xDAA ask for a shape: 0x20 hit capsules, 0x40 hurt
  // capsules, 0x08 the pickup area and 0x10 the shape, the last two needing a second flag
  // elsewhere. Kind 158 ignores these requests, as its last row shows: 0x7F contains them all and
  // nothing is drawn.
  const Case cases[] = {
      {"nothing asked", 5, 0x00, 0x04, 0x80, 0, 0, 1, {}, 0},
      {"hit capsules", 5, 0x22, 0x00, 0x00, 0, 0, 1, hit4, 1},
      {"hurt capsules", 5, 0x42, 0x00, 0x00, 0, 0, 0, {lbColl_8000A244, lbColl_8000A244}, 0},
      {"hurt capsules in a hurt mode", 5, 0x42, 0x00, 0x00, 0, 3, 1, {lbColl_8000A584, lbColl_8000A584}, 1},
      {"a held item's hurt capsules", 5, 0x42, 0x10, 0x00, 0, 0, 1, {}, 0},
      {"the pickup area", 5, 0x08, 0x04, 0x00, 0, 0, 1, {lbGx_8001E2F8}, 1},
      {"the pickup area disabled", 5, 0x08, 0x00, 0x00, 0, 0, 1, {}, 0},
      {"the shape", 5, 0x10, 0x00, 0x80, 0, 0, 1, {lb_800149E0}, 1},
      {"kind 158's shape", 158, 0xFF, 0x04, 0x80, 0x40, 0, 1, {lbColl_8000A10C}, 1},
      {"kind 158 without its bits", 158, 0x7F, 0x04, 0x80, 0x80, 0, 1, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    // What the shape functions answer; the result must repeat it, so a shape that reports nothing
    // drawn gives 0 even though it was called.
    s.drew = c.drew;
    s.f.set_u32(kItem + 0x10, c.kind);
    s.f.set_u8(kItem + 0xDAA, c.daa);
    s.f.set_u8(kItem + 0xDCA, c.dca);
    s.f.set_u8(kItem + 0xDD0, c.dd0);
    s.f.set_u8(kItem + 0xDEC, c.dec);
    s.f.set_u32(kItem + 0xD0C, c.hurt_mode);
    s.f.set_u8(kItem + 0xAC8, 2);
    s.f.set_f32(kItem + 0x38, 1.25f);
    s.f.set_f32(kItem + 0x2C, -1.0f);
    s.call(it_8026ECE0);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], c.result);
    std::vector<u32> targets;
    for (const testing::StubCall& call : s.f.calls()) targets.push_back(call.target);
    // Must hold before the arguments are checked, since the loop below passes over any function
    // that was not called.
    ASSERT_EQ(targets, c.targets);
    // Counts capsules within one row. A row draws either hit or hurt capsules, so one counter
    // serves both: the fourth hit capsule is at 0x5D4 + 3 * 0x13C = 0x988 and the second hurt
    // capsule at 0xB10.
    u32 n = 0;
    for (const testing::StubCall& call : s.f.calls()) {
      if (call.target == lbColl_80009F54) {
        EXPECT_EQ(call.arg(3), kItem + 0x5D4 + 0x13C * n++);
        EXPECT_EQ(call.arg(4), kPass);
        EXPECT_EQ(call.farg(1), 1.25);
      } else if (call.target == lbColl_8000A584) {
        EXPECT_EQ(call.arg(3), kItem + 0xACC + 0x44 * n++);
        // The nonzero hurt mode is passed on as an argument. In mode 0 the other function is used,
        // with zeros in its place.
        EXPECT_EQ(call.arg(4), 3u);
        EXPECT_EQ(call.arg(5), kPass);
        EXPECT_EQ(call.arg(6), 0u);
      } else if (call.target == lbColl_8000A244) {
        EXPECT_EQ(call.arg(3), kItem + 0xACC + 0x44 * n++);
        EXPECT_EQ(call.arg(4), kPass);
        EXPECT_EQ(call.arg(5), 0u);
        EXPECT_EQ(call.farg(1), 0.0);
      } else if (call.target == lbGx_8001E2F8) {
        EXPECT_EQ(call.arg(3), kItem + 0xBCC);
        EXPECT_EQ(call.arg(4), kItem + 0x4C);
        EXPECT_EQ(call.arg(5), 0x804D5168u);
        EXPECT_EQ(call.arg(6), kPass);
        EXPECT_EQ(call.farg(1), -1.0);
      } else if (call.target == lb_800149E0) {
        EXPECT_EQ(call.arg(3), kItem + 0xB54);
        EXPECT_EQ(call.arg(4), kPass);
      } else if (call.target == lbColl_8000A10C) {
        EXPECT_EQ(call.arg(3), kItem + 0xDF0);
        EXPECT_EQ(call.arg(4), kPass);
        EXPECT_EQ(call.farg(1), 1.25);
      }
    }
  }
}

TEST(ItemCore34Drawing, TheModelDrawTranslatesByTheOffsetWhenGiven) {
  for (const bool offset : {true, false}) {
    SCOPED_TRACE(offset);
    Scene s;
    constexpr u32 kV = 0x805C0000;
    s.f.set_f32(kV, 1.5f);
    s.f.set_f32(kV + 4, -2.5f);
    s.f.set_f32(kV + 8, 0.25f);
    // 7 is the pass, which must reach the flag lookup unchanged; a null offset selects the draw
    // without a matrix.
    s.call(it_8026EB18, 7, offset ? kV : 0);
    std::vector<u32> targets;
    for (const testing::StubCall& call : s.f.calls()) targets.push_back(call.target);
    std::vector<u32> expected;
    if (offset) expected = {TUL_CObjGetCurrent, PSMTXIdentity, PSMTXConcat};
    expected.insert(expected.end(), {TUL_GObj_80390EB8, TUL_JObjDispAll});
    ASSERT_EQ(targets, expected);
    const testing::StubCall& disp = s.f.calls().back();
    EXPECT_EQ(disp.arg(3), kRoot);
    EXPECT_EQ(disp.arg(5), 0xD0u);
    EXPECT_EQ(disp.arg(6), 0u);
    // The lookup comes just before the draw in both variants, and the 0xD0 it answers is the
    // draw's flag argument.
    const testing::StubCall& flags = s.f.calls()[s.f.calls().size() - 2];
    EXPECT_EQ(flags.arg(3), 7u);
    if (!offset) {
      EXPECT_EQ(disp.arg(4), 0u);
      continue;
    }
    // The draw's stack pointer is the frame that holds both matrices. Each has three rows of four
    // floats, 48 bytes, so the translation at 24 is followed directly by the product at 72.
    const u32 sp = disp.sp;
    EXPECT_EQ(s.f.calls()[1].arg(3), sp + 24);
    EXPECT_EQ(s.f.calls()[2].arg(3), 0x805A0054u);
    EXPECT_EQ(s.f.calls()[2].arg(4), sp + 24);
    EXPECT_EQ(s.f.calls()[2].arg(5), sp + 72);
    EXPECT_EQ(disp.arg(4), sp + 72);
    // The translation is the last column: row r has it at 24 + 16 * r + 12, which gives 36, 52 and
    // 68. PSMTXIdentity is a stub that writes nothing, so just these three entries are checked.
    EXPECT_EQ(rt::read32(s.f.cpu(), sp + 36), bits(1.5f));
    EXPECT_EQ(rt::read32(s.f.cpu(), sp + 52), bits(-2.5f));
    EXPECT_EQ(rt::read32(s.f.cpu(), sp + 68), bits(0.25f));
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
