// The stage switch menu's display on the port fixture: the build hangs the
// icons under their columns (the locked ones hidden) and hands each step's
// callee its arguments in order, the update moves the highlight (at the old
// icon's frame) and shows a changed value, the cursor frame sits at either
// column's row, every icon gets its label, a failed allocation reports and
// asserts, a missing joint stops the build at its accessor, the display
// process ends its opening with the labels and ends a closing by freeing
// them, and a cursor move carries the highlight's frame to the new icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_switch_display_smoke {
namespace {

constexpr u32 kFindJoint = 0x80011E24;
constexpr u32 kStageOfSwitch = 0x801641CC;
constexpr u32 kIsOn = 0x80164250;
constexpr u32 kUnlocked = 0x80164430;
constexpr u32 kStepRange = 0x8022ED6C;
constexpr u32 kFrameOf = 0x8022F298;
constexpr u32 kReqAnimAll = 0x8036F8BC;
constexpr u32 kReqAnim = 0x8036F934;
constexpr u32 kAddAnimAll = 0x8036FB5C;
constexpr u32 kAnim = 0x80370780;
constexpr u32 kAnimAll = 0x80370928;
constexpr u32 kLoadJoint = 0x80370E44;
constexpr u32 kAddChild = 0x803717A8;
constexpr u32 kSetFlags = 0x80371D9C;
constexpr u32 kClearFlags = 0x80371F9C;
constexpr u32 kMarkDirty = 0x803732E8;
constexpr u32 kMemAlloc = 0x8037F1E4;
constexpr u32 kSetupProc = 0x8038FD54;
constexpr u32 kCreate = 0x803901F0;
constexpr u32 kFree = 0x80390228;
constexpr u32 kGxLink = 0x8039069C;
constexpr u32 kAttach = 0x80390A70;
constexpr u32 kUserData = 0x80390B68;
constexpr u32 kTextNew = 0x803A5ACC;
constexpr u32 kTextFree = 0x803A5CC4;
constexpr u32 kTextMessage = 0x803A6368;

constexpr u32 kLabels = 0x802359C8;
constexpr u32 kCursorFrame = 0x80236178;
constexpr u32 kIconJoint = 0x802364A0;
constexpr u32 kUpdate = 0x80236548;
constexpr u32 kProcess = 0x80236998;
constexpr u32 kBuild = 0x80236CBC;
constexpr u32 kSwitchTable = 0x803ED4C4;
constexpr u32 kNames = 0x803ED4E4;
constexpr u32 kRanges = 0x803ED488;
constexpr u32 kState = 0x804A04F0;
constexpr u32 kBusy = 0x804D6BF4;
constexpr u32 kGObj = 0x80500000;
constexpr u32 kRecord = 0x80500100;
constexpr u32 kModel = 0x80600000;  // model joint k at kModel + 0x100 k
constexpr u32 kIcons = 0x80610000;  // icon n at kIcons + 0x1000 n, its joint j at +0x100 j
constexpr u32 kTexts = 0x80680000;

u32 model(u32 k) { return kModel + 0x100 * k; }
u32 icon(u32 n) { return kIcons + 0x1000 * n; }
f32 single(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

// Guest code of `function` that calls each target `times` times over; each
// joint search names the stack word r1 + 8 as its output.
void plant(testing::PortFixture& f, u32 function, std::initializer_list<u32> targets, u32 times) {
  u32 at = function;
  for (u32 k = 0; k < times; ++k) {
    for (const u32 t : targets) {
      if (t == kFindJoint) {
        f.set_u32(at, 0x38810008u);  // addi r4, r1, 8
        at += 4;
      }
      f.set_u32(at, bl_word(at, t));
      at += 4;
    }
  }
  f.set_u32(at, 0x4E800020u);
}

struct StageSwitchDisplay : ::testing::Test {
  testing::PortFixture f;
  std::set<u32> locked;  // icons whose stage is not unlocked
  u32 icons_made = 0;
  u32 texts_made = 0;
  f64 frame = 0;
  void SetUp() override {
    f.register_unit("vantor/mn/mnstagesw");
    for (const u32 a :
         {kAttach, kGxLink, kSetupProc, kAddAnimAll, kReqAnimAll, kAnimAll, kReqAnim, kAnim, kUserData, kAddChild,
          kSetFlags, kClearFlags, kMarkDirty, kStepRange, kFree, kTextMessage, kTextFree, kStageOfSwitch})
      f.stub(a);
    f.stub(kUnlocked, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = locked.count(cpu.regs.gpr[3] - 40) ? 0 : 1; });
    f.stub(kIsOn, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] & 1; });
    f.stub(kCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGObj; });
    f.stub(kMemAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRecord; });
    f.stub(kLoadJoint,
           [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0x11 ? model(0) : icon(icons_made++); });
    f.stub(kFindJoint, [](rt::Cpu& cpu) {
      const u32 m = cpu.regs.gpr[3];
      const u32 index = cpu.regs.gpr[5];
      rt::write32(cpu, cpu.regs.gpr[4], m == model(0) ? model(index) : m + 0x100 * index);
    });
    f.stub(kFrameOf, [this](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = frame; });
    f.stub(kTextNew, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = kTexts + 0x100 * texts_made++; });
    plant(f, kBuild,
          {kCreate, kLoadJoint, kAttach, kGxLink, kSetupProc, kAddAnimAll, kReqAnimAll, kAnimAll, kMemAlloc, kUserData,
           kStageOfSwitch, kUnlocked, kIsOn, kFindJoint, kSetFlags, kClearFlags, kAddChild, kMarkDirty},
          5);
    plant(f, kLabels, {kTextNew, kTextMessage, kStageOfSwitch, kUnlocked}, 2);
    plant(f, kCursorFrame, {kClearFlags, kMarkDirty}, 4);
    plant(f, kUpdate,
          {kIconJoint, kFindJoint, kSetFlags, kClearFlags, kFrameOf, kReqAnimAll, kAnimAll, kMarkDirty, kStepRange}, 4);
    plant(f, kProcess,
          {kReqAnim, kAnim, kFrameOf, kLabels, kClearFlags, kIconJoint, kFindJoint, kSetFlags, kCursorFrame, kTextFree,
           kFree, kUpdate},
          2);
    f.set_u32(0x804A0628, 0x11);       // the menu model's joint description
    f.set_u32(kGObj + 0x2C, kRecord);  // the user data the stubbed attach would set
    for (u32 i = 0; i < 29; ++i) {
      f.set_u8(kSwitchTable + i, u8(40 + i));
      f.set_u8(kNames + 40 + i, u8(100 + i));
    }
    f.set_f32(model(3) + 0x38, 100.0f);
    f.set_f32(model(3) + 0x3C, 10.0f);
    f.set_f32(model(4) + 0x3C, 14.0f);
    f.set_f32(model(5) + 0x38, 200.0f);
  }
  void build(u32 cursor) {
    f.set_u8(kState, 17);
    f.set_u16(kState + 2, u16(cursor));
    f.cpu().regs.gpr[3] = 1;
    f.call(kBuild);
    // The icons under their columns, as the stubbed AddChild would hang them.
    f.set_u32(model(3) + 0x10, icon(0));
    f.set_u32(model(5) + 0x10, icon(15));
    for (u32 n = 0; n < 28; ++n)
      if (n != 14) f.set_u32(icon(n) + 0x08, icon(n + 1));
  }
  void run_process() {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kProcess);
  }
};

TEST_F(StageSwitchDisplay, BuildHangsTheIconsAndHidesTheLockedOnes) {
  locked = {20};
  build(16);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x01), 16u);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x1F), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x02 + 1), 1u);   // switch 41: on
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x02 + 20), 0u);  // locked, though switch 60 reads off anyway
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x02 + 21), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 4), 0u);  // icon 16: switch 56, off
  const auto children = f.calls_to(kAddChild);
  ASSERT_EQ(children.size(), 29u);
  EXPECT_EQ(children[14].arg(3), model(3));
  EXPECT_EQ(children[15].arg(3), model(5));
  for (u32 n = 0; n < 29; ++n) EXPECT_EQ(children[n].arg(4), icon(n)) << "icon " << n;
  EXPECT_EQ(single(f.cpu(), icon(14) + 0x3C), 56.0f);
  EXPECT_EQ(single(f.cpu(), icon(16) + 0x3C), 4.0f);
  const auto hidden = f.calls_to(kSetFlags);
  EXPECT_TRUE(std::any_of(hidden.begin(), hidden.end(), [](const auto& c) { return c.arg(3) == icon(20); }));
  EXPECT_FALSE(std::any_of(hidden.begin(), hidden.end(), [](const auto& c) { return c.arg(3) == icon(21); }));
  // The cursor frame on icon 16: column 2's x, one pitch below row 0.
  EXPECT_EQ(single(f.cpu(), model(2) + 0x38), 200.0f);
  EXPECT_EQ(single(f.cpu(), model(2) + 0x3C), 14.0f);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80236CBCu, 0x80371D9Cu),
            (std::vector<u32>{64, 64, 64, 64, 64,  64, 64, 64, 64, 64, 64, 64, 64, 64,  64,  64,
                              64, 64, 64, 64, 140, 64, 64, 64, 64, 64, 64, 64, 64, 216, 292, 368}));
  // Each icon's availability is asked from one pair of sites while the switch
  // states are read and from another while the icons are hung: the stage of
  // the switch at the first and second planted bls of the stage look-up (40,
  // 116), its unlocked answer at the first and second of that query (44, 120).
  const auto twice = [](u32 first, u32 second) {
    std::vector<u32> out(29, first);
    out.insert(out.end(), 29, second);
    return out;
  };
  EXPECT_EQ(testing::return_offsets(f, kBuild, kStageOfSwitch), twice(44, 120));
  EXPECT_EQ(testing::return_offsets(f, kBuild, kUnlocked), twice(48, 124));
}

TEST_F(StageSwitchDisplay, BuildHandsEachStepItsArgumentsInOrder) {
  locked = {20};
  constexpr u32 kJointKind = 0x804D7849, kIconDesc = 0x804A0638, kIndicatorFrames = 0x804D4BB8;
  f.set_u8(kJointKind, 0x5C);
  for (u32 w = 1; w < 4; ++w) {
    f.set_u32(0x804A0628 + 4 * w, 0x11 + w);
    f.set_u32(kIconDesc + 4 * w, 0x22 + w);
  }
  f.set_u32(kIconDesc, 0x22);
  f.set_f32(kIndicatorFrames, 0.25f);
  f.set_f32(kIndicatorFrames + 4, 0.75f);
  f.set_f32(kRanges, 3.5f);
  f.set_u8(kState, 17);
  f.set_u16(kState + 2, 17);
  f.set_u8(kState + 4, 0x77);
  f.cpu().regs.gpr[3] = 0x0203;  // only the low byte is the state
  f.cpu().regs.fpr[1].ps0 = 7.0;
  f.call(kBuild);
  rt::Cpu& cpu = f.cpu();

  std::vector<u32> first;
  for (u32 i = 0; i < 10; ++i) first.push_back(f.calls()[i].target);
  EXPECT_EQ(first, (std::vector<u32>{kCreate, kLoadJoint, kAttach, kGxLink, kSetupProc, kAddAnimAll, kReqAnimAll,
                                     kAnimAll, kMemAlloc, kUserData}));
  const auto args = [](const testing::StubCall& c, u32 n) {
    std::vector<u32> out;
    for (u32 r = 3; r < 3 + n; ++r) out.push_back(c.arg(r));
    return out;
  };
  EXPECT_EQ(args(f.calls_to(kCreate)[0], 3), (std::vector<u32>{6, 7, 128}));
  EXPECT_EQ(rt::read32(cpu, 0x804D6BF0), kGObj);
  const auto attach = f.calls_to(kAttach)[0];
  EXPECT_EQ((std::vector<u32>{attach.arg(3), attach.arg(4) & 0xFF, attach.arg(5)}),
            (std::vector<u32>{kGObj, 0x5C, model(0)}));
  EXPECT_EQ(args(f.calls_to(kGxLink)[0], 4), (std::vector<u32>{kGObj, 0x80391070, 6, 128}));
  EXPECT_EQ(args(f.calls_to(kSetupProc)[0], 3), (std::vector<u32>{kGObj, kProcess, 0}));
  EXPECT_EQ(f.calls_to(kMemAlloc)[0].arg(3), 180u);
  EXPECT_EQ(args(f.calls_to(kUserData)[0], 4), (std::vector<u32>{kGObj, 0, 0x8037F1B0, kRecord}));
  EXPECT_EQ(rt::read8(cpu, kRecord + 0x00), 17u);
  EXPECT_EQ(rt::read8(cpu, kRecord + 0x01), 17u);
  EXPECT_EQ(rt::read8(cpu, kRecord + 0x1F), 3u);
  EXPECT_EQ(rt::read8(cpu, kState + 4), 1u);  // icon 17: switch 57, on

  const auto loads = f.calls_to(kLoadJoint);
  ASSERT_EQ(loads.size(), 30u);
  EXPECT_EQ(loads[0].arg(3), 0x11u);
  for (u32 i = 1; i < 30; ++i) EXPECT_EQ(loads[i].arg(3), 0x22u) << i;
  const auto anims = f.calls_to(kAddAnimAll);
  ASSERT_EQ(anims.size(), 30u);
  EXPECT_EQ(args(anims[0], 4), (std::vector<u32>{model(0), 0x12, 0x13, 0x14}));
  for (u32 i = 0; i < 29; ++i) EXPECT_EQ(args(anims[i + 1], 4), (std::vector<u32>{icon(i), 0x23, 0x24, 0x25})) << i;

  // The root from frame 0, then each icon's indicator at its value's frame,
  // and the cursor icon's highlight from the loop's start.
  std::vector<std::pair<u32, f64>> requests{{model(0), 0.0}};
  std::vector<u32> stepped{model(0)};
  for (u32 i = 0; i < 29; ++i) {
    const bool on = (i & 1) != 0 && i != 20;
    requests.push_back({icon(i) + 0x200, on ? 0.75 : 0.25});
    stepped.push_back(icon(i) + 0x200);
    if (i == 17) {
      requests.push_back({icon(i) + 0x300, 3.5});
      stepped.push_back(icon(i) + 0x300);
    }
  }
  std::vector<std::pair<u32, f64>> requested;
  for (const auto& c : f.calls_to(kReqAnimAll)) requested.push_back({c.arg(3), c.farg(1)});
  EXPECT_EQ(requested, requests);
  std::vector<u32> animated;
  for (const auto& c : f.calls_to(kAnimAll)) animated.push_back(c.arg(3));
  EXPECT_EQ(animated, stepped);

  // Every other highlight and the locked icon hidden, then both columns,
  // then the cursor frame once it is placed.
  std::vector<std::pair<u32, u32>> hides;
  for (u32 i = 0; i < 29; ++i) {
    if (i != 17) hides.push_back({icon(i) + 0x300, 0x10});
    if (i == 20) hides.push_back({icon(i), 0x10});
  }
  for (const u32 k : {3u, 5u, 2u}) hides.push_back({model(k), 0x10});
  std::vector<std::pair<u32, u32>> hidden;
  for (const auto& c : f.calls_to(kSetFlags)) hidden.push_back({c.arg(3), c.arg(4)});
  EXPECT_EQ(hidden, hides);
  const auto shown = f.calls_to(kClearFlags);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(args(shown[0], 2), (std::vector<u32>{model(2), 0x10}));
  // Icon 17 sits in column 2, two pitches below row 0.
  EXPECT_EQ(single(cpu, model(2) + 0x38), 200.0f);
  EXPECT_EQ(single(cpu, model(2) + 0x3C), 18.0f);
}

TEST_F(StageSwitchDisplay, OpeningEndsWithTheLabelsAndAClosingFreesThem) {
  locked = {3};
  build(0);
  f.set_u8(kBusy, 1);
  f.set_f32(kRanges + 12 + 4, 20.0f);  // the opening's end
  f.clear_calls();
  frame = 20.0;
  run_process();
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x1F), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kBusy), 0u);
  const auto messages = f.calls_to(kTextMessage);
  ASSERT_EQ(messages.size(), 29u);
  EXPECT_EQ(messages[0].arg(4), 100u);
  EXPECT_EQ(messages[3].arg(4), 37u);
  EXPECT_EQ(messages[28].arg(4), 128u);
  const auto labels = f.calls_to(kTextNew);
  EXPECT_EQ(f32(labels[0].farg(1)), 101.0f);
  EXPECT_EQ(f32(labels[1].farg(2)), -12.4f);  // -(4 * 1 + 10 - 1.6)
  EXPECT_EQ(f32(labels[15].farg(1)), 201.0f);
  EXPECT_EQ(single(f.cpu(), kTexts + 0x24), 0.0521f);
  EXPECT_TRUE(f.calls_to(kUpdate).empty());

  // Back: the page changes with nothing confirmed; closing range 3 runs to
  // its end, then the labels and the display go.
  f.set_f32(kRanges + 36 + 4, 8.0f);
  f.set_u8(kState, 15);
  f.set_u8(kState + 0x11, 0);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80236998u, 0x80011E24u),
            (std::vector<u32>{32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32,
                              32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32}));
  f.clear_calls();
  frame = 8.0;
  run_process();
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x1F), 2u);
  EXPECT_EQ(f.calls_to(kTextFree).size(), 29u);
  EXPECT_EQ(f.calls_to(kFree).size(), 1u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80236998u, 0x80370780u), (std::vector<u32>{8}));
}

TEST_F(StageSwitchDisplay, CursorMoveCarriesTheHighlightFrame) {
  build(3);
  f.set_u8(kRecord + 0x1F, 0);
  f.set_u16(kState + 2, 4);
  f.set_u8(kState + 4, rt::read8(f.cpu(), kRecord + 0x02 + 4));
  f.clear_calls();
  frame = 6.5;
  run_process();
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x01), 4u);
  const auto requests = f.calls_to(kReqAnimAll);
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].arg(3), icon(4) + 0x300);
  EXPECT_EQ(requests[0].farg(1), 6.5);
  EXPECT_EQ(f.calls_to(kSetFlags)[0].arg(3), icon(3) + 0x300);
  EXPECT_EQ(f.calls_to(kSetFlags)[0].arg(4), 0x10u) << "the hidden flag";
  EXPECT_EQ(single(f.cpu(), model(2) + 0x3C), 26.0f);
  const auto steps = f.calls_to(kStepRange);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].arg(3), icon(4) + 0x300);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80236548u, 0x80371F9Cu), (std::vector<u32>{20, 60}));
  EXPECT_EQ(testing::return_offsets(f, 0x80236548u, 0x803732E8u), (std::vector<u32>{36, 76}));
}

TEST_F(StageSwitchDisplay, UpdateMovesTheHighlightAndShowsAChangedValue) {
  struct Case {
    u32 moved, changed;
  };
  // Changed is a byte argument: 0x100 reads as unchanged.
  // The icon joint of an index, as the columns' children hang after the
  // build (which looks up none).
  f.stub(kIconJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = icon(cpu.regs.gpr[4] & 0xFF); });
  for (const Case& k : {Case{0, 0x100}, Case{0, 1}, Case{1, 0}, Case{1, 1}}) {
    SCOPED_TRACE(fmt::format("moved {} changed {:#x}", k.moved, k.changed));
    build(3);
    f.set_f32(0x804D4BB8, 0.25f);
    f.set_f32(0x804D4BB8 + 4, 0.75f);
    f.set_u16(kState + 2, 17);
    f.set_u8(kState + 4, 1);
    f.set_f32(model(2) + 0x38, -1.0f);
    f.set_f32(model(2) + 0x3C, -1.0f);
    frame = 6.5;
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = k.moved;
    f.cpu().regs.gpr[5] = k.changed;
    f.call(kUpdate);
    const bool moved = k.moved != 0, changed = (k.changed & 0xFF) != 0;
    // The icon look-ups: the old and the new icon's when moved, the changed
    // one's, then the selected one's, each from its own site.
    std::vector<u32> looked_up, lookup_sites;
    for (const auto& c : f.calls_to(kIconJoint)) {
      looked_up.push_back(c.arg(4));
      EXPECT_EQ(c.arg(3), kRecord);
    }
    std::vector<u32> wanted = moved ? std::vector<u32>{3, 17} : std::vector<u32>{};
    if (changed) wanted.push_back(17);
    wanted.push_back(moved ? 17 : 3);
    EXPECT_EQ(looked_up, wanted);
    for (const u32 site : {0u, 1u, 2u, 3u})
      if ((site < 2 && moved) || (site == 2 && changed) || site == 3) lookup_sites.push_back(4 + 40 * site);
    EXPECT_EQ(testing::return_offsets(f, kUpdate, kIconJoint), lookup_sites);
    const auto joints_of = [this](u32 fn) {
      std::vector<u32> out;
      for (const auto& c : f.calls_to(fn)) out.push_back(c.arg(3));
      return out;
    };
    std::vector<std::pair<u32, f64>> requests;
    std::vector<u32> stepped;
    if (moved) {
      requests.push_back({icon(17) + 0x300, 6.5});
      stepped.push_back(icon(17) + 0x300);
    }
    if (changed) {
      requests.push_back({icon(17) + 0x200, 0.75});
      stepped.push_back(icon(17) + 0x200);
    }
    std::vector<std::pair<u32, f64>> requested;
    for (const auto& c : f.calls_to(kReqAnimAll)) requested.push_back({c.arg(3), c.farg(1)});
    EXPECT_EQ(requested, requests);
    EXPECT_EQ(joints_of(kAnimAll), stepped);
    EXPECT_EQ(joints_of(kSetFlags), moved ? std::vector<u32>{icon(3) + 0x300} : std::vector<u32>{});
    EXPECT_EQ(joints_of(kFrameOf), moved ? std::vector<u32>{icon(3) + 0x300} : std::vector<u32>{});
    EXPECT_EQ(joints_of(kClearFlags), (moved ? std::vector<u32>{icon(17) + 0x300, model(2)} : std::vector<u32>{}));
    const auto loops = f.calls_to(kStepRange);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].arg(3), icon(moved ? 17 : 3) + 0x300);
    EXPECT_EQ(loops[0].arg(4), kRanges);
    EXPECT_EQ(single(f.cpu(), model(2) + 0x38), moved ? 200.0f : -1.0f);
    EXPECT_EQ(single(f.cpu(), model(2) + 0x3C), moved ? 18.0f : -1.0f);
    EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x01), 3u);  // the process copies the cursor, not the update
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80236548u, 0x80011E24u), (std::vector<u32>{12, 52, 92, 132}));
  EXPECT_EQ(testing::return_offsets(f, 0x80236548u, 0x8036F8BCu), (std::vector<u32>{28, 68}));
  EXPECT_EQ(testing::return_offsets(f, 0x80236548u, 0x80370928u), (std::vector<u32>{32, 72}));
}

TEST_F(StageSwitchDisplay, CursorFrameShownAtEitherColumnsRow) {
  build(0);
  for (const auto& [c, x, y] : {std::tuple{14u, 100.0f, 66.0f}, {15u, 200.0f, 10.0f}, {28u, 200.0f, 62.0f}}) {
    SCOPED_TRACE(c);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = c;
    f.call(kCursorFrame);
    const auto shown = f.calls_to(kClearFlags);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].arg(3), model(2));
    EXPECT_EQ(shown[0].arg(4), 0x10u);
    EXPECT_EQ(single(f.cpu(), model(2) + 0x38), x);
    EXPECT_EQ(single(f.cpu(), model(2) + 0x3C), y);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80236178u, 0x803732E8u), (std::vector<u32>{24, 32}));
}

TEST_F(StageSwitchDisplay, LabelsForEveryIconOnTheFirstCamerasCanvas) {
  locked = {4, 20};
  build(0);
  f.set_u8(0x804D6BB5, 0x0B);
  f.clear_calls();
  texts_made = 0;
  f.cpu().regs.gpr[3] = kRecord;
  f.call(kLabels);
  const auto made = f.calls_to(kTextNew);
  const auto messages = f.calls_to(kTextMessage);
  ASSERT_EQ(made.size(), 29u);
  ASSERT_EQ(messages.size(), 29u);
  for (u32 i = 0; i < 29; ++i) {
    SCOPED_TRACE(i);
    const u32 row = i < 15 ? i : i - 15;
    const f32 base = 10.0f + -1.6f;
    EXPECT_EQ(made[i].arg(3), 0u);
    EXPECT_EQ(made[i].arg(4), 0x0Bu);
    EXPECT_EQ(f32(made[i].farg(1)), i < 15 ? 101.0f : 201.0f);
    EXPECT_EQ(f32(made[i].farg(2)), -f32(4.0 * row + f64(base)));
    EXPECT_EQ(made[i].farg(3), 17.5);
    EXPECT_EQ(made[i].farg(4), 160.0);
    EXPECT_EQ(made[i].farg(5), 300.0);
    const u32 text = kTexts + 0x100 * i;
    EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x40 + 4 * i), text);
    EXPECT_EQ(single(f.cpu(), text + 0x24), 0.0521f);
    EXPECT_EQ(single(f.cpu(), text + 0x28), 0.0521f);
    EXPECT_EQ(rt::read8(f.cpu(), text + 0x4A), 2u);
    EXPECT_EQ(rt::read8(f.cpu(), text + 0x48), 1u);
    EXPECT_EQ(messages[i].arg(3), text);
    EXPECT_EQ(messages[i].arg(4), locked.count(i) ? 37u : 100u + i);
  }
}

// The record's allocation failing: the report and the assert take their
// arguments from the guest code before each call, and nothing is attached.
TEST(StageSwitchDisplayBuild, AFailedRecordAllocationReportsThenAsserts) {
  constexpr u32 kReport = 0x803456A8, kAssert = 0x80388220;
  testing::PortFixture f;
  f.register_unit("vantor/mn/mnstagesw");
  for (const u32 a :
       {kCreate, kLoadJoint, kAttach, kGxLink, kSetupProc, kAddAnimAll, kReqAnimAll, kAnimAll, kUserData, kReport})
    f.stub(a);
  f.stub(kMemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  u32 at = kBuild;
  const auto word = [&](u32 w) {
    f.set_u32(at, w);
    at += 4;
  };
  for (const u32 t : {kCreate, kLoadJoint, kAttach, kGxLink, kSetupProc, kAddAnimAll, kReqAnimAll, kAnimAll, kMemAlloc})
    word(bl_word(at, t));
  for (const u32 w : {0x3C60803Fu, 0x38631234u, 0x4CC63182u}) word(w);  // lis/addi r3; crclr 6
  word(bl_word(at, kReport));
  for (const u32 w : {0x3C60803Fu, 0x38631250u, 0x38800397u, 0x3CA0803Fu, 0x38A51260u}) word(w);  // r3, li r4 919, r5
  word(bl_word(at, kAssert));
  word(bl_word(at, kUserData));
  word(0x4E800020u);
  f.cpu().regs.gpr[3] = 1;
  EXPECT_THROW(f.call(kBuild), std::runtime_error);
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kCreate, kLoadJoint, kAttach, kGxLink, kSetupProc, kAddAnimAll, kReqAnimAll,
                                     kAnimAll, kMemAlloc, kReport, kAssert}));
  const auto report = f.calls_to(kReport)[0];
  EXPECT_EQ(report.arg(3), 0x803F1234u);
  EXPECT_FALSE(report.float_args());
  const auto assert_call = f.calls_to(kAssert)[0];
  EXPECT_EQ((std::vector<u32>{assert_call.arg(3), assert_call.arg(4), assert_call.arg(5)}),
            (std::vector<u32>{0x803F1250, 919, 0x803F1260}));
  EXPECT_EQ(f.calls_to(kMemAlloc)[0].arg(3), 180u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80236CBCu, 0x803456A8u), (std::vector<u32>{52}));
  EXPECT_EQ(testing::return_offsets(f, 0x80236CBCu, 0x8036F8BCu), (std::vector<u32>{28}));
  EXPECT_EQ(testing::return_offsets(f, 0x80236CBCu, 0x8036FB5Cu), (std::vector<u32>{24}));
  EXPECT_EQ(testing::return_offsets(f, 0x80236CBCu, 0x80370928u), (std::vector<u32>{32}));
  EXPECT_EQ(testing::return_offsets(f, 0x80236CBCu, 0x80370E44u), (std::vector<u32>{8}));
}

// A missing joint stops the build at its translation accessor: the assert
// takes the line and texts the guest code sets up before its call.
TEST_F(StageSwitchDisplay, AMissingJointStopsTheBuildAtItsAccessor) {
  constexpr u32 kAssert = 0x80388220, kFile = 0x803F3000, kNullJoint = 0x803F3010;
  // The build's calls as SetUp plants them (19 words a round, five rounds),
  // then its assert sites: the record's allocation, the pitch, an icon's row
  // in column 2 and in column 1, and the cursor frame's placement.
  const std::vector<u32> lines = {919, 1006, 1006, 1114, 1114, 1006, 1006, 993, 932, 1006, 947, 993, 932, 1006, 947};
  const u32 first_site = kBuild + 4 * 19 * 5;
  struct Case {
    const char* name;
    u32 missing_icon;   // 29: none
    u32 missing_model;  // 6: none
    u32 line;
    u32 parent;  // the column the missing icon was hung under
    u32 loaded;  // joint trees loaded before the stop
    u32 hung;    // icons hung under their column before the stop
    u32 site;    // the assert site it stops at: the pitch reads joint 4 first,
                 // the row of an icon in column 2 comes before column 1's, and
                 // the cursor frame goes to icon 16 in column 2
  };
  const Case cases[] = {
      {"the row-pitch joint", 29, 4, 1006, 0, 1, 0, 1},
      {"column 1's joint", 29, 3, 1006, 0, 1, 0, 2},
      {"column 2's joint", 29, 5, 993, 0, 30, 29, 11},
      {"the cursor frame", 29, 2, 932, 0, 30, 29, 12},
      {"an icon of column 1", 0, 6, 1114, model(3), 2, 1, 4},
      // Last: the sites checked after the table are this case's calls.
      {"an icon of column 2", 15, 6, 1114, model(5), 17, 16, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (u32 s = 0; s < lines.size(); ++s) {
      const u32 at = first_site + 24 * s;
      f.set_u32(at + 0, 0x3C600000u | (kFile >> 16));
      f.set_u32(at + 4, 0x38630000u | (kFile & 0xFFFF));
      f.set_u32(at + 8, 0x38800000u | lines[s]);
      f.set_u32(at + 12, 0x3CA00000u | (kNullJoint >> 16));
      f.set_u32(at + 16, 0x38A50000u | (kNullJoint & 0xFFFF));
      f.set_u32(at + 20, bl_word(at + 20, kAssert));
    }
    f.set_u32(first_site + 24 * u32(lines.size()), 0x4E800020u);
    u32 line = 0, file = 0, message = 0, lr = 0;
    f.stub(kAssert, [&](rt::Cpu& c) {
      file = c.regs.gpr[3];
      line = c.regs.gpr[4];
      message = c.regs.gpr[5];
      lr = c.regs.lr;
      throw std::runtime_error("assert");
    });
    icons_made = 0;
    const u32 missing_icon = k.missing_icon, missing_model = k.missing_model;
    f.stub(kLoadJoint, [this, missing_icon](rt::Cpu& cpu) {
      if (cpu.regs.gpr[3] == 0x11) {
        cpu.regs.gpr[3] = model(0);
        return;
      }
      const u32 n = icons_made++;
      cpu.regs.gpr[3] = n == missing_icon ? 0 : icon(n);
    });
    f.stub(kFindJoint, [missing_model](rt::Cpu& cpu) {
      const u32 m = cpu.regs.gpr[3];
      const u32 index = cpu.regs.gpr[5];
      const u32 j = m == model(0) ? (index == missing_model ? 0 : model(index)) : m + 0x100 * index;
      rt::write32(cpu, cpu.regs.gpr[4], j);
    });
    f.set_u8(kState, 17);
    f.set_u16(kState + 2, 16);
    f.set_u8(kState + 4, 0x77);
    f.clear_calls();
    f.cpu().regs.gpr[3] = 1;
    EXPECT_THROW(f.call(kBuild), std::runtime_error);
    EXPECT_EQ(line, k.line);
    EXPECT_EQ(file, kFile);
    EXPECT_EQ(message, kNullJoint);
    ASSERT_EQ((lr - first_site) % 24, 0u);
    const u32 site = (lr - first_site) / 24 - 1;
    ASSERT_LT(site, lines.size());
    EXPECT_EQ(lines[site], k.line);
    EXPECT_EQ(f.calls_to(kAssert).at(0).lr, first_site + 24 * k.site + 24);
    EXPECT_EQ(f.calls().back().target, kAssert);
    EXPECT_EQ(f.calls_to(kLoadJoint).size(), k.loaded);
    // The cursor's value is set before the pitch is read.
    EXPECT_EQ(rt::read8(f.cpu(), kState + 4), 0u);
    const auto children = f.calls_to(kAddChild);
    ASSERT_EQ(children.size(), k.hung);
    if (k.missing_icon == 29) continue;
    // The missing icon is hung under its column before its row is added.
    EXPECT_EQ(children.back().arg(3), k.parent);
    EXPECT_EQ(children.back().arg(4), 0u);
    EXPECT_EQ(f.calls()[f.calls().size() - 2].target, kAddChild);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80236CBCu, 0x80011E24u),
            (std::vector<u32>{60,  60,  60,  60,  60,  60,  136, 212, 136, 212, 136, 212, 136,
                              212, 136, 212, 136, 212, 136, 212, 136, 212, 136, 212, 136, 212,
                              136, 212, 136, 212, 136, 212, 136, 212, 136, 212, 136, 212}));
  EXPECT_EQ(testing::return_offsets(f, 0x80236CBCu, 0x803732E8u),
            (std::vector<u32>{152, 152, 152, 152, 152, 152, 152, 152, 152, 152, 152, 152, 152, 152, 152}));
}

// With no available icon in column 1 the entry leaves the cursor at 0xFFFF:
// the display reads no stage byte past the record's 29 and looks up no icon.
TEST_F(StageSwitchDisplay, CursorOutsideTheIconsReadsNothingPastThem) {
  build(0xFFFF);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 4), 0u);
  f.set_u8(kRecord + 0x1F, 0);
  f.set_u8(kState + 4, 1);
  f.clear_calls();
  run_process();
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x01), 0xFFu);
  EXPECT_TRUE(f.calls_to(kFindJoint).empty());
  EXPECT_TRUE(f.calls_to(kStepRange).empty());
}

}  // namespace
}  // namespace korv::game::stage_switch_display_smoke
