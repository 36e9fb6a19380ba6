// Edges of the trophy scene's model routines on the port fixture: a model
// timer that is already spent or hides its model, and joint poses keyed on
// full 32-bit ids and on parameters that truncate toward zero.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/shared/fpr_value.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::ty_toy_model_edges_test {
namespace ty_toy_model_edges {
namespace {

using testing::PortFixture;
using testing::StubCall;

constexpr u32 kModelProc = 0x80306BB8, kPose = 0x803083D8;
constexpr u32 kIsAnimating = 0x8000B09C, kTrophyField = 0x803060BC, kReqAnimAll = 0x8036F8BC, kReqAnim = 0x8036F934,
              kAnim = 0x80370780, kAnimAll = 0x80370928, kSetFlagsAll = 0x80371D9C, kClearFlagsAll = 0x80371F9C,
              kRemoveProc = 0x8038FE24;
constexpr u32 kBackground = 0x803075E8, kOSReport = 0x803456A8, kAssert = 0x80388220, kPublic = 0x80380358,
              kRemoveAllProcs = 0x8038FED4, kGObjFree = 0x80390228, kGObjCreate = 0x803901F0, kLoadJoint = 0x80370E44,
              kAttach = 0x80390A70, kGxLink = 0x8039069C, kAddAnimAll = 0x8036FB5C, kSetupProc = 0x8038FD54,
              kProcBits = 0x80390CD4, kJObjCallback = 0x80391070;
constexpr u32 kLightChain = 0x80306EEC, kLLoadDesc = 0x803672DC, kLAddAnim = 0x803673D8, kLReqAnimAll = 0x803656F8,
              kLGetPos = 0x80366D70, kLGetInt = 0x80366E38;
constexpr u32 kPanel = 0x80307470, kJointList = 0x8001204C;
constexpr u32 kModelSlot = 0x80308250, kFileInfo = 0x8030813C, kRelease = 0x80016EFC, kLoadSymbols = 0x80016C64;
constexpr u32 kAddAnims = 0x80306A48, kAddAnimAllJ = 0x8036FB5C;
constexpr u32 kFadeProc = 0x80307E84, kBaseLook = 0x80307F64, kRemoveAnimAll = 0x8036F6B4, kDisplay = 0x804A2AA8;
constexpr u32 kBaseChoice = 0x80308DC8, kCGetInt = 0x803686AC, kCGetEye = 0x80368784, kDistance = 0x80309338,
              kViewerWord = 0x804D6E68;
constexpr u32 kCurrentProc = 0x804D7838, kSceneWord = 0x804D6ED8, kLightRecordWord = 0x804D6ED4, kJObjKind = 0x804D7849;

std::vector<u32> targets(const PortFixture& f) {
  std::vector<u32> t;
  for (const StubCall& c : f.calls()) t.push_back(c.target);
  return t;
}

// A timer of 0 ends on its first run and leaves the count at 0, not -1; the
// model is shown only when the show flag is set; a timer of 1 animates once.
TEST(TyToyModelEdges, SpentTimerEndsAtOnce) {
  constexpr u32 kOwner = 0x80B00000, kTimer = 0x80B10000, kJoint = 0x80B20000, kProc = 0x80B3C0D4;
  struct Case {
    u32 frames;
    u32 show;
    std::vector<u32> calls;
    u32 left;
  };
  for (const Case& k : {Case{0, 0, {kRemoveProc}, 0}, Case{0, 0x80000000, {kClearFlagsAll, kRemoveProc}, 0},
                        Case{1, 7, {kAnimAll}, 0}, Case{0x80000000, 0, {kAnimAll}, 0x7FFFFFFF}}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_u32(kOwner + 0x28, kJoint);
    f.set_u32(kOwner + 0x2C, kTimer);
    f.set_u32(kTimer + 4, k.show);
    f.set_u32(kTimer + 8, k.frames);
    f.set_u32(kCurrentProc, kProc);
    stub_and_plant(f, kModelProc, {kIsAnimating, kReqAnimAll, kAnimAll, kAnimAll, kClearFlagsAll, kRemoveProc});
    f.cpu().regs.gpr[3] = kOwner;
    f.call(kModelProc);
    EXPECT_EQ(targets(f), k.calls) << k.frames << " " << k.show;
    EXPECT_EQ(rt::read32(f.cpu(), kTimer + 8), k.left) << k.frames;
    for (const StubCall& c : f.calls()) {
      if (c.target == kRemoveProc) {
        EXPECT_EQ(c.arg(3), kProc);
      } else {
        EXPECT_EQ(c.arg(3), kJoint);
      }
      if (c.target == kClearFlagsAll) {
        EXPECT_EQ(c.arg(4), 0x10u);
      }
    }
  }
}

// Only the full words 998 and 999 show or hide without asking the trophy's
// parameter: ids that share their low halfword, or are negative, are posed
// from the parameter, which truncates toward zero (-0.99 and 0.99 hide).
TEST(TyToyModelEdges, PoseKeyedOnTheFullId) {
  struct Case {
    u32 id;
    f64 parameter;
    u32 flags_call;
    f32 frame;  // 0: no pose
  };
  for (const Case& k : {Case{0x000103E6, 1.0, kClearFlagsAll, 3.75f}, Case{0xFFFF03E7, 0.99, kSetFlagsAll, 0},
                        Case{0xFFFFFFFF, -0.99, kSetFlagsAll, 0}, Case{0x80000000, 1.5, kClearFlagsAll, 3.75f},
                        Case{997, 3.0, kClearFlagsAll, -6.5f}, Case{1000, -2.5, kClearFlagsAll, -6.5f}}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_f32(0x804DDCD8, 3.75f);
    f.set_f32(0x804DDCE0, -6.5f);
    stub_and_plant(f, kPose, {kClearFlagsAll, kSetFlagsAll, kTrophyField, kSetFlagsAll, kClearFlagsAll, kReqAnim, kAnim});
    f.stub(kTrophyField, [&](rt::Cpu& c) { set_fpr(c.regs, 1, k.parameter); });
    f.cpu().regs.gpr[3] = 0x81500040;
    f.cpu().regs.gpr[4] = k.id;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(kPose);
    std::vector<u32> want{kTrophyField, k.flags_call};
    if (k.frame != 0) {
      want.push_back(kReqAnim);
      want.push_back(kAnim);
    }
    EXPECT_EQ(targets(f), want) << std::hex << k.id << " " << k.parameter;
    ASSERT_FALSE(f.calls().empty());
    EXPECT_EQ(f.calls()[0].arg(3), k.id);
    EXPECT_EQ(f.calls()[0].arg(4), 8u);
    for (size_t i = 1; i < f.calls().size(); ++i) EXPECT_EQ(f.calls()[i].arg(3), 0x81500040u);
    EXPECT_EQ(f.calls_to(k.flags_call).at(0).arg(4), 0x10u);
    if (k.frame != 0) {
      EXPECT_EQ(f.calls_to(kReqAnim).at(0).farg(1), f64(k.frame));
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
}

// A background whose model has a single animation of the three (any one)
// still gets all three added and the looping proc; the calls carry the
// scene's archive, the b-th names and the new object throughout. A missing
// scene archive asserts at 2625 and goes on; a missing model symbol
// reports its name and asserts at 2677, making nothing.
TEST(TyToyModelEdges, BackgroundFromOneAnimationAndItsFailures) {
  constexpr u32 kScene = 0x80A00000, kArchive = 0x80A20000, kName = 0x80A60000, kDesc = 0x80A80000,
                kObject = 0x80A90000, kJoint = 0x80AA0000, kOld = 0x80A40000;
  struct Case {
    u32 archive;
    bool symbol_found;
    int animation;  // index of the one animation found, -1: none
  };
  for (const Case& k : {Case{kArchive, true, 0}, Case{kArchive, true, 1}, Case{kArchive, true, 2},
                        Case{kArchive, true, -1}, Case{kArchive, false, 1}, Case{0, true, 2}}) {
    constexpr u32 b = 3;
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_u32(kSceneWord, kScene);
    f.set_u32(kScene + 0x50, k.archive);
    f.set_u32(kScene + 0x04, kOld);
    f.set_u8(kJObjKind, 0x93);
    f.set_u32(0x803FDEBC + 4 * b, kName);
    for (u32 i = 0; i < 3; ++i) f.set_u32(0x803FDFA8 + 12 * b + 4 * i, 0x80A70000 + 0x10 * i);
    f.stub(kPublic, [&](rt::Cpu& c) {
      const u32 name = c.regs.gpr[4];
      if (name == kName) {
        c.regs.gpr[3] = k.symbol_found ? kDesc : 0;
      } else {
        c.regs.gpr[3] = k.animation >= 0 && name == 0x80A70000u + 0x10 * u32(k.animation) ? name + 0x8000 : 0;
      }
    });
    f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kObject; });
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint; });
    f.stub(kSetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80AB0000; });
    plant_calls(f, kBackground,
                {kOSReport, kAssert, kRemoveAllProcs, kGObjFree, kPublic, kOSReport, kAssert, kGObjCreate, kLoadJoint,
                 kAttach, kGxLink, kPublic, kPublic, kPublic, kAddAnimAll, kReqAnimAll, kAnimAll, kSetupProc, kProcBits});
    for (const u32 a : {kOSReport, kAssert, kRemoveAllProcs, kGObjFree, kAttach, kGxLink, kAddAnimAll, kReqAnimAll,
                        kAnimAll, kProcBits})
      f.stub(a);
    f.cpu().regs.gpr[3] = b;
    f.cpu().regs.cr = 0xFFFFFFFF;
    f.call(kBackground);

    std::vector<u32> want;
    if (k.archive == 0) {
      want = {kOSReport, kAssert};
    }
    want.insert(want.end(), {kRemoveAllProcs, kGObjFree, kPublic});
    if (!k.symbol_found) {
      want.insert(want.end(), {kOSReport, kAssert});
    } else {
      want.insert(want.end(), {kGObjCreate, kLoadJoint, kAttach, kGxLink, kPublic, kPublic, kPublic});
      if (k.animation >= 0) want.insert(want.end(), {kAddAnimAll, kReqAnimAll, kAnimAll, kSetupProc, kProcBits});
    }
    EXPECT_EQ(targets(f), want) << k.archive << " " << k.symbol_found << " " << k.animation;
    EXPECT_EQ(f.calls_to(kRemoveAllProcs).at(0).arg(3), kOld);
    EXPECT_EQ(f.calls_to(kGObjFree).at(0).arg(3), kOld);
    for (const StubCall& c : f.calls_to(kPublic)) EXPECT_EQ(c.arg(3), k.archive);

    const auto reports = f.calls_to(kOSReport);
    const auto asserts = f.calls_to(kAssert);
    size_t next = 0;
    if (k.archive == 0) {
      EXPECT_EQ(reports.at(0).arg(3), 0x803FE3B8u);
      EXPECT_EQ(asserts.at(0).arg(3), 0x804D5A48u);
      EXPECT_EQ(asserts.at(0).arg(4), 2625u);
      EXPECT_EQ(asserts.at(0).arg(5), 0x804D5A50u);
      next = 1;
    }
    if (!k.symbol_found) {
      EXPECT_EQ(reports.at(next).arg(3), 0x803FE430u);
      EXPECT_EQ(reports.at(next).arg(4), kName);
      EXPECT_FALSE(reports.at(next).float_args());
      EXPECT_EQ(asserts.at(next).arg(4), 2677u);
      EXPECT_EQ(rt::read32(f.cpu(), kScene + 4), 0u);
      continue;
    }
    EXPECT_EQ(rt::read32(f.cpu(), kScene + 4), kObject);
    const StubCall create = f.calls_to(kGObjCreate).at(0);
    EXPECT_EQ(create.arg(3), 4u);
    EXPECT_EQ(create.arg(4), 7u);
    EXPECT_EQ(create.arg(5), 0u);
    EXPECT_EQ(f.calls_to(kLoadJoint).at(0).arg(3), kDesc);
    const StubCall attach = f.calls_to(kAttach).at(0);
    EXPECT_EQ(attach.arg(3), kObject);
    EXPECT_EQ(attach.arg(4), 0x93u);
    EXPECT_EQ(attach.arg(5), kJoint);
    const StubCall link = f.calls_to(kGxLink).at(0);
    EXPECT_EQ(link.arg(3), kObject);
    EXPECT_EQ(link.arg(4), kJObjCallback);
    EXPECT_EQ(link.arg(5), 51u);
    EXPECT_EQ(link.arg(6), 0u);
    const auto lookups = f.calls_to(kPublic);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(lookups.at(1 + i).arg(4), 0x80A70000u + 0x10 * i);
    if (k.animation < 0) continue;
    const StubCall add = f.calls_to(kAddAnimAll).at(0);
    EXPECT_EQ(add.arg(3), kJoint);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(add.arg(4 + i), int(i) == k.animation ? 0x80A78000u + 0x10 * i : 0u) << i;
    }
    EXPECT_EQ(f.calls_to(kReqAnimAll).at(0).arg(3), kJoint);
    EXPECT_EQ(f.calls_to(kReqAnimAll).at(0).farg(1), 0.0);
    EXPECT_EQ(f.calls_to(kAnimAll).at(0).arg(3), kJoint);
    const StubCall proc = f.calls_to(kSetupProc).at(0);
    EXPECT_EQ(proc.arg(3), kObject);
    EXPECT_EQ(proc.arg(4), kModelProc);
    EXPECT_EQ(proc.arg(5), 0u);
    EXPECT_EQ(f.calls_to(kProcBits).at(0).arg(3), kObject);
  }
}

// A light that fails to load takes no base slot and no follow byte, cuts the
// chain behind the light before it, and the next light that loads starts a
// new chain that is the result. An entry whose animation list is empty
// neither raises the flag nor animates. An empty list leaves the caller's
// r29 as the result.
TEST(TyToyModelEdges, LightChainAcrossAFailedLoad) {
  constexpr u32 kRecord = 0x80C08000, kList = 0x80C09000, kFlag = 0x80C0A000, kLights = 0x80C20000;
  struct Case {
    std::vector<bool> loads;  // per entry
    u32 result;               // index of the light returned
  };
  for (const Case& k : {Case{{true, false, true, true}, 2}, Case{{false, true}, 1}, Case{{true}, 0},
                        Case{{true, true, false}, 0}}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_u32(kLightRecordWord, kRecord);
    const u32 n = u32(k.loads.size());
    for (u32 i = 0; i < n; ++i) {
      const u32 entry = kList + 0x100 * (i + 1);
      f.set_u32(kList + 4 * i, entry);
      f.set_u32(entry, 0x80C0B000 + i);          // description
      f.set_u32(entry + 4, entry + 0x40);        // animation list
      f.set_u32(entry + 0x40, 0);                // ... that is empty
      f.set_u8(kRecord + 220 + i, 0xAA);
    }
    f.set_u32(kList + 4 * n, 0);
    f.set_u8(kRecord + 220 + n, 0xAA);
    for (u32 i = 0; i < n; ++i) f.set_u32(kLights + 0x100 * i + 12, 0xDDDDDDDD);
    f.stub(kLLoadDesc, [&](rt::Cpu& c) {
      const u32 i = c.regs.gpr[3] - 0x80C0B000;
      c.regs.gpr[3] = k.loads.at(i) ? kLights + 0x100 * i : 0;
    });
    f.stub(kLGetPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] | 1); });
    f.stub(kLGetInt, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] | 2);
      c.regs.gpr[3] = 1;
    });
    f.stub(kLAddAnim);
    f.stub(kLReqAnimAll);
    f.stub(kAssert);
    f.set_u32(kFlag, 0xEEEE);
    f.cpu().regs.gpr[3] = kList;
    f.cpu().regs.gpr[4] = kFlag;
    f.call(kLightChain);
    EXPECT_EQ(f.cpu().regs.gpr[3], kLights + 0x100 * k.result);
    EXPECT_EQ(rt::read32(f.cpu(), kFlag), 0u);
    EXPECT_TRUE(f.calls_to(kLAddAnim).empty());
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    u32 slot = 0;
    for (u32 i = 0; i < n; ++i) {
      if (!k.loads[i]) continue;
      const u32 light = kLights + 0x100 * i;
      EXPECT_EQ(rt::read32(f.cpu(), kRecord + 28 + 12 * slot), light | 1) << i;
      EXPECT_EQ(rt::read32(f.cpu(), kRecord + 124 + 12 * slot), light | 2) << i;
      EXPECT_EQ(rt::read8(f.cpu(), kRecord + 220 + slot), 0u) << i;
      ++slot;
      // The next entry's outcome is what this light points at.
      if (i + 1 < n) {
        EXPECT_EQ(rt::read32(f.cpu(), light + 12), k.loads[i + 1] ? kLights + 0x100 * (i + 1) : 0u) << i;
      } else {
        EXPECT_EQ(rt::read32(f.cpu(), light + 12), 0xDDDDDDDDu) << i;
      }
    }
    EXPECT_EQ(rt::read8(f.cpu(), kRecord + 220 + slot), 0xAAu);
    EXPECT_EQ(f.calls_to(kLGetPos).size(), slot);
  }

  PortFixture f;
  f.register_unit("vantor/ty/toy");
  f.set_u32(kLightRecordWord, kRecord);
  f.set_u32(kList, 0);
  f.set_u32(kFlag, 0xEEEE);
  f.cpu().regs.gpr[29] = 0x80C0FFF0;
  f.cpu().regs.gpr[3] = kList;
  f.cpu().regs.gpr[4] = kFlag;
  f.call(kLightChain);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80C0FFF0u);
  EXPECT_EQ(f.cpu().regs.gpr[29], 0x80C0FFF0u);
  EXPECT_EQ(rt::read32(f.cpu(), kFlag), 0u);
  EXPECT_TRUE(f.calls().empty());
}

// The panel hides its icon through the ported pose with the hide id: the
// ninth joint's tree gets the hidden flag and no trophy parameter is asked.
TEST(TyToyModelEdges, PanelIconHiddenThroughThePose) {
  constexpr u32 kScene = 0x80D00000, kIcon = 0x80D30000;
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  f.set_u32(kSceneWord, kScene);
  f.set_u32(kScene + 0x50, 0x80D10000);
  f.set_u32(0x803FDEA0 + 4 * 5, 0x80D40000);
  for (u32 i = 0; i < 3; ++i) f.set_u32(0x803FDF3C + 60 + 4 * i, 0x80D50000 + i);
  f.stub(kPublic, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] + 0x100; });
  f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80D60000; });
  f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80D70000; });
  f.stub(kJointList, [](rt::Cpu& c) {
    for (u32 i = 0; i < 9; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, i == 8 ? kIcon : 0x80D80000 + i);
  });
  for (const u32 a : {kOSReport, kAssert, kGObjFree, kAddAnimAll, kReqAnimAll, kAttach, kGxLink, kSetFlagsAll,
                      kClearFlagsAll, kTrophyField, kReqAnim, kAnim})
    f.stub(a);
  plant_calls(f, kPanel,
              {kOSReport, kAssert, kGObjFree, kPublic, kOSReport, kAssert, kGObjCreate, kLoadJoint, kPublic, kPublic,
               kPublic, kAddAnimAll, kReqAnimAll, kAttach, kGxLink, kJointList, kPose});
  plant_calls(f, kPose, {kClearFlagsAll, kSetFlagsAll, kTrophyField, kSetFlagsAll, kClearFlagsAll, kReqAnim, kAnim});
  f.cpu().regs.gpr[3] = 5;
  f.call(kPanel);
  EXPECT_EQ(rt::read32(f.cpu(), kScene), 0x80D60000u);
  EXPECT_TRUE(f.calls_to(kTrophyField).empty());
  EXPECT_TRUE(f.calls_to(kClearFlagsAll).empty());
  const auto hides = f.calls_to(kSetFlagsAll);
  ASSERT_EQ(hides.size(), 1u);
  EXPECT_EQ(hides[0].arg(3), kIcon);
  EXPECT_EQ(hides[0].arg(4), 0x10u);
  EXPECT_EQ(f.calls_to(kPublic).at(0).arg(4), 0x80D40000u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f.calls_to(kPublic).at(1 + i).arg(4), 0x80D50000u + i);
}

// A slot without an archive releases nothing; a negative low halfword is
// looked up sign-extended and stored as the halfword.
TEST(TyToyModelEdges, EmptySlotAndNegativeHalfword) {
  constexpr u32 kSlot = 0x80E02000, kRecord = 0x80E03000;
  for (const u32 load : {0u, 1u}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    stub_and_plant(f, kModelSlot, {kFileInfo, kRelease, kLoadSymbols});
    f.stub(kFileInfo, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord; });
    f.stub(kLoadSymbols, [](rt::Cpu& c) { c.regs.gpr[3] = 0x81330000; });
    f.set_u32(kSlot + 0x14, 0);
    f.set_u16(kSlot + 0x12, 0xBEEF);
    f.cpu().regs.gpr[3] = kSlot;
    f.cpu().regs.gpr[4] = 0x0001FFFE;
    f.cpu().regs.gpr[5] = load;
    f.call(kModelSlot);
    EXPECT_EQ(targets(f), load ? (std::vector<u32>{kFileInfo, kLoadSymbols}) : (std::vector<u32>{kFileInfo}));
    EXPECT_EQ(f.calls_to(kFileInfo).at(0).arg(3), 0xFFFFFFFEu);
    EXPECT_EQ(rt::read16(f.cpu(), kSlot + 0x10), 0xFFFEu);
    EXPECT_EQ(rt::read16(f.cpu(), kSlot + 0x12), 0xBEEFu);
    EXPECT_EQ(rt::read32(f.cpu(), kSlot + 0x14), load ? 0x81330000u : 0u);
  }
}

// The conversion images left in the frames: the start frame's biased
// double at r1 + 48 of the animation start, and the truncated parameter's
// word at r1 + 20 of the pose.
TEST(TyToyModelEdges, ConversionImagesInTheFrames) {
  {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_f64(0x804DDCD0, std::bit_cast<f64>(0x4330000080000000ull));
    stub_and_plant(f, kAddAnims, {kPublic, kPublic, kPublic, kAddAnimAllJ, kReqAnimAll, kAnimAll});
    f.cpu().regs.gpr[3] = 0x80E10000;
    f.cpu().regs.gpr[4] = 0;
    f.cpu().regs.gpr[5] = 0;
    f.cpu().regs.gpr[6] = 0;
    f.cpu().regs.gpr[7] = 0x80E20000;
    f.cpu().regs.gpr[8] = 0xFFFFFFF9;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(kAddAnims);
    EXPECT_EQ(targets(f), (std::vector<u32>{kAddAnimAllJ, kReqAnimAll, kAnimAll}));
    EXPECT_EQ(rt::read32(f.cpu(), sp - 80 + 48), 0x43300000u);
    EXPECT_EQ(rt::read32(f.cpu(), sp - 80 + 52), 0x7FFFFFF9u);
    EXPECT_EQ(f.calls_to(kReqAnimAll).at(0).farg(1), -7.0);
    const StubCall add = f.calls_to(kAddAnimAllJ).at(0);
    EXPECT_EQ(std::vector<u32>(add.r.begin(), add.r.begin() + 4), (std::vector<u32>{0x80E10000, 0, 0, 0}));
  }
  {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_f32(0x804DDCD8, 3.75f);
    f.set_f32(0x804DDCE0, -6.5f);
    stub_and_plant(f, kPose, {kClearFlagsAll, kSetFlagsAll, kTrophyField, kSetFlagsAll, kClearFlagsAll, kReqAnim, kAnim});
    f.stub(kTrophyField, [](rt::Cpu& c) { set_fpr(c.regs, 1, -41.75); });
    f.cpu().regs.gpr[3] = 0x81500040;
    f.cpu().regs.gpr[4] = 12;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(kPose);
    EXPECT_EQ(rt::read32(f.cpu(), sp - 32 + 20), u32(-41));
    EXPECT_EQ(f.calls_to(kReqAnim).at(0).farg(1), -6.5);
  }
}

// The fade's countdown is signed: a byte at or above 0x80 ends the fade at
// once (without the hide a mode-1 fade ends with) and is left as it was;
// the same byte, being not 0, keeps a new fade from starting.
TEST(TyToyModelEdges, NegativeCountdownEndsTheFade) {
  for (const u8 mode : {u8(1), u8(2)}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_u32(kDisplay, 0x81800000);
    f.set_u32(kDisplay + 4, 0x81600000);
    f.set_u32(kDisplay + 8, 0x81610000);
    f.set_u8(kDisplay + 14, 0);
    f.set_u8(kDisplay + 15, 0xF0);
    f.set_u8(kDisplay + 16, mode);
    f.set_u8(kDisplay + 17, 1);
    stub_and_plant(f, kFadeProc,
                   {kAnimAll, kAnimAll, kSetFlagsAll, kSetFlagsAll, kRemoveAnimAll, kRemoveAnimAll, kRemoveAllProcs});
    f.cpu().regs.gpr[3] = 0x81800000;
    f.call(kFadeProc);
    std::vector<u32> want;
    if (mode == 1) want = {kSetFlagsAll, kSetFlagsAll};
    want.insert(want.end(), {kRemoveAnimAll, kRemoveAnimAll, kRemoveAllProcs});
    EXPECT_EQ(targets(f), want) << int(mode);
    EXPECT_EQ(f.calls_to(kRemoveAnimAll).at(0).arg(3), 0x81600000u);
    EXPECT_EQ(f.calls_to(kRemoveAnimAll).at(1).arg(3), 0x81610000u);
    EXPECT_EQ(f.calls_to(kRemoveAllProcs).at(0).arg(3), 0x81800000u);
    EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 15), 0xF0u);
    EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 16), 0u);

    f.clear_calls();
    stub_and_plant(f, kBaseLook, {kRemoveAnimAll, kRemoveAnimAll, kAddAnims, kAddAnims, kSetupProc, kProcBits});
    f.cpu().regs.gpr[3] = 2;
    f.cpu().regs.gpr[4] = 1;
    f.call(kBaseLook);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 17), 1u);
  }
}

// The pitch is read again after the look-2 request: a pitch that the
// request changed decides the joint (here 5 becomes 12, and the joint for
// above gives way to the one for below, and the reverse).
TEST(TyToyModelEdges, BaseJointFromThePitchReadAfterTheRequest) {
  constexpr u32 kViewer = 0x80C70000;
  struct Case {
    f32 before, after;
    u32 selector;
  };
  for (const Case& k : {Case{5.0f, 12.0f, 1}, Case{12.0f, 5.0f, 0}}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_u32(kViewerWord, kViewer);
    f.set_f32(kViewer + 0x18, k.before);
    f.set_u32(kDisplay + 4, 0x81600000);
    f.set_u32(kDisplay + 8, 0x81610000);
    f.set_u8(kDisplay + 14, 0x7F);
    stub_and_plant(f, kBaseChoice,
                   {kCGetInt, kCGetEye, kDistance, kBaseLook, kBaseLook, kClearFlagsAll, kSetFlagsAll, kClearFlagsAll,
                    kSetFlagsAll});
    f.stub(kCGetEye, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(1.0f)); });
    f.stub(kDistance, [](rt::Cpu& c) { set_fpr(c.regs, 1, 40.0); });
    f.stub(kBaseLook, [&](rt::Cpu& c) { rt::write32(c, kViewer + 0x18, std::bit_cast<u32>(k.after)); });
    f.cpu().regs.gpr[3] = 0x81700000;
    f.call(kBaseChoice);
    ASSERT_EQ(f.calls_to(kBaseLook).size(), 1u);
    EXPECT_EQ(f.calls_to(kBaseLook)[0].arg(3), 2u);
    EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 14), k.selector) << k.before;
    EXPECT_EQ(f.calls_to(kClearFlagsAll).at(0).arg(3), k.selector ? 0x81610000u : 0x81600000u);
    EXPECT_EQ(f.calls_to(kSetFlagsAll).at(0).arg(3), k.selector ? 0x81600000u : 0x81610000u);
  }
}

}  // namespace
}  // namespace ty_toy_model_edges
}  // namespace korv::game::ty_toy_model_edges_test
