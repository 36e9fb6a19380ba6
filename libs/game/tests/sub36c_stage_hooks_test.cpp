// The stage hooks, the call wrappers and the unit's shared rows on the port
// fixture: which callee each reaches with which arguments and return address,
// what comes back, and what the empty rows leave alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "guest_branch.h"
#include "sub36c_fixture.h"

namespace korv::game::sub36c_tests {
namespace {

// Calls one guest function at a time with its callees stubbed, and compares the recorded calls,
// stores and registers with stated values. A test first lays out the call sites, then sets the
// stubs, memory and argument registers, and then makes the call. The sites take one word each from
// the function's entry on, in the order listed, so the expected return address is entry + 4 for
// the first callee, entry + 8 for the second and so on.
constexpr u32 Ground_DemoInit = 0x801C1074;
constexpr u32 Ground_EnableMatchCamera = 0x801C5800;
constexpr u32 Ground_ApplyStageBackgroundColor = 0x801C1FFC;
constexpr u32 Ground_801C4368 = 0x801C4368;
constexpr u32 Camera_SetModeToFixed = 0x8002F8F4;
constexpr u32 Camera_SetModeToStandard = 0x8002F474;
constexpr u32 Camera_SetBackgroundColor = 0x80030740;

TEST(Sub36cStageHooks, DemoInitCallsTheStagesDemoCallback) {
  Stage s;
  constexpr u32 kData = 0x80470000, kCallback = 0x80471000;
  s.f.set_u32(kStageDatas + 4 * 17, kData);
  s.f.set_u32(kData + 0x10, kCallback);
  s.f.set_u32(0x80480000, 17);
  s.f.stub(kCallback, [](rt::Cpu& c) { c.regs.gpr[3] = 0xBAD; });
  s.f.cpu().regs.gpr[3] = 0x80480000;
  s.f.cpu().regs.gpr[4] = 0xCAFE0004;
  s.f.call(Ground_DemoInit);
  // The word behind r3 (17) indexes the table of stage data, and the callback is the word at
  // offset 0x10 there. The call goes through a pointer and has no site at the entry, so its return
  // address is the one inside the function, 0x34 bytes in.
  EXPECT_EQ(s.calls(), (std::vector<std::string>{call_text(kCallback, {0xCAFE0004, 0xCAFE0004, kData}, 0x801C10A8)}));
  EXPECT_EQ(s.f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST(Sub36cStageHooks, MatchCameraModeFollowsTheMapData) {
  // 0x80000000 makes sure that any non-zero word counts as fixed, not just bit 0 or a positive
  // number.
  for (const u32 fixed : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(fixed);
    Stage s;
    s.sites(Ground_EnableMatchCamera, {Camera_SetModeToFixed, Camera_SetModeToStandard});
    s.f.stub(Camera_SetModeToFixed);
    s.f.stub(Camera_SetModeToStandard);
    s.f.set_u32(kStageInfo + 0x6B0, 0x80490000);
    s.f.set_u32(0x80490000 + 0x4C, fixed);
    s.f.call(Ground_EnableMatchCamera);
    ASSERT_EQ(s.f.calls().size(), 1u);
    EXPECT_EQ(s.f.calls()[0].target, fixed ? Camera_SetModeToFixed : Camera_SetModeToStandard);
    EXPECT_EQ(s.f.calls()[0].lr, Ground_EnableMatchCamera + (fixed ? 4u : 8u));
  }
}

TEST(Sub36cStageHooks, BackgroundColourIsTheFogColourOrBlack) {
  struct Case {
    const char* name;
    u32 gobj, fog;
    std::vector<u32> want;
  };
  const std::vector<Case> cases = {
      {"fog colour, bytes above 127 not sign-extended", 0x804A0000, 0x804A0100, {0x80, 0xFF, 0x01}},
      {"no fog entity", 0, 0x804A0100, {0, 0, 0}},
      {"no fog object", 0x804A0000, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    s.sites(Ground_ApplyStageBackgroundColor, {Camera_SetBackgroundColor});
    s.f.stub(Camera_SetBackgroundColor);
    s.f.set_u32(kStageInfo + 0x12C, c.gobj);
    s.f.set_u32(0x804A0000 + 0x28, c.fog);
    s.f.set_bytes(0x804A0100 + 0x18, {0x80, 0xFF, 0x01, 0x7F});
    // The argument registers start with junk, so black has to be passed as three written zeros.
    s.f.cpu().regs.gpr[3] = s.f.cpu().regs.gpr[4] = s.f.cpu().regs.gpr[5] = 0x55555555;
    s.f.call(Ground_ApplyStageBackgroundColor);
    EXPECT_EQ(s.calls(), (std::vector<std::string>{call_text(Camera_SetBackgroundColor, {c.want[0], c.want[1], c.want[2]},
                                                             Ground_ApplyStageBackgroundColor + 4)}));
  }
}

TEST(Sub36cStageHooks, LevelAndItsChange) {
  Stage s;
  s.f.set_f32(kStageInfo + 0x724, 12.75f);
  s.f.set_f32(kStageInfo + 0x728, 20.0f);
  s.f.cpu().regs.gpr[3] = 0x804B0000;
  s.f.cpu().regs.gpr[4] = 0x804B0010;
  // The level goes out first through r3, then the change through r4: 12.75 - 20.0 = -7.25, which
  // is C0E80000. The order matters when both addresses are the same.
  EXPECT_EQ(testing::store_texts(s.f.call(Ground_801C4368)),
            (std::vector<std::string>{"804B0000: 414C0000", "804B0010: C0E80000"}));
  // One address for both: the change overwrites the level.
  s.f.cpu().regs.gpr[4] = 0x804B0000;
  s.f.call(Ground_801C4368);
  EXPECT_EQ(rt::read32(s.f.cpu(), 0x804B0000), 0xC0E80000u);
}

TEST(Sub36cCallWrappers, EachReachesItsCalleeWithItsArguments) {
  struct Case {
    const char* name;
    u32 addr;
    std::vector<u32> callees;
    std::vector<std::vector<u32>> args;  // r3 .. r6 wanted per call
    bool result;                         // the last callee's r3 comes back
  };
  const u32 in3 = 0x11111111, in4 = 0x22222222, in5 = 0x33333333, in6 = 0x44444444;
  const std::vector<Case> cases = {
      {"sound by id", 0x801C53EC, {0x800237A8}, {{in3, 127, 64, in6}}, false},
      {"sound with a fourth argument", 0x801C5414, {0x80023870}, {{in3, 127, 64, in4}}, false},
      {"pass-through of three", 0x801C28AC, {0x801C24F8}, {{in3, in4, in5, in6}}, true},
      {"collision call for a map index", 0x801C32AC, {0x801C3128}, {{in3, 0x80057424, in5, in6}}, false},
      {"stage hook of one stage", 0x801C43A4, {0x801DA3F4}, {{in3, in4, in5, in6}}, false},
      {"first player's fighter", 0x801C57A4, {0x80034110}, {{0, in4, in5, in6}}, true},
      {"first player's fighter, index 1", 0x801C57C8, {0x8003418C}, {{0, 1, in5, in6}}, true},
      {"one-player trophy show", 0x801C5A60, {0x8031234C}, {{1, in4, in5, in6}}, false},
      {"one-player trophy set-up",
       0x801C5A28,
       {0x803124BC, 0x8031234C, 0x80305918},
       {{in3, in4, in5, in6}, {0, in4, in5, in6}, {0, 0, 1, in6}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    u32 at = c.addr;
    for (const u32 callee : c.callees) {
      // Each callee gets its own branch word at the entry, which is what ties a recorded call to a
      // place in the list.
      s.f.set_u32(at, bl_word(at, callee));
      at += 4;
    }
    u32 answer = 0xA0000000;
    for (const u32 callee : c.callees) {
      // A copy per stub, since answer goes on counting: the first callee has 0xA0000000, the
      // second 0xA0000001.
      const u32 a = answer++;
      s.f.stub(callee, [a](rt::Cpu& cpu) {
        // An r3 other than in3 is added to the answer, so the returned value also tells which
        // argument the callee saw.
        cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0x11111111 ? a : cpu.regs.gpr[3] + a;
      });
    }
    rt::Cpu& cpu = s.f.cpu();
    cpu.regs.gpr[3] = in3;
    cpu.regs.gpr[4] = in4;
    cpu.regs.gpr[5] = in5;
    cpu.regs.gpr[6] = in6;
    const auto log = s.f.call(c.addr);
    std::vector<std::string> want;
    for (std::size_t k = 0; k < c.callees.size(); ++k)
      want.push_back(call_text(c.callees[k], {c.args[k][0], c.args[k][1], c.args[k][2], c.args[k][3]},
                               c.addr + 4 * u32(k + 1)));
    EXPECT_EQ(s.calls(4), want);
    if (c.result) {
      const u32 r3 = c.args.back()[0];
      // After the loop answer is one past the last callee's value. With one callee and r3 = 0 the
      // wanted result is 0 + 0xA0000001 - 1 = 0xA0000000.
      EXPECT_EQ(cpu.regs.gpr[3], r3 == in3 ? answer - 1 : r3 + answer - 1);
    }
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  }
}

TEST(Sub36cCallWrappers, FirstPlayersFighterMayBeNone) {
  Stage s;
  s.sites(0x801C57A4, {0x80034110});
  s.answer(0x80034110, 0);
  // A non-zero start value shows that the 0 comes from the callee.
  s.f.cpu().regs.gpr[3] = 0x12345678;
  s.f.call(0x801C57A4);
  EXPECT_EQ(s.f.cpu().regs.gpr[3], 0u);
}

TEST(Sub36cCallWrappers, BarrelHooksForwardTheBarrelByStage) {
  struct Case {
    i32 stage;
    u32 hook, want;  // want 0: no call
  };
  // Stages 30 and 4 each have their own callee per hook. Stage 5 has none, and -30 guards against
  // a comparison that drops the sign.
  const std::vector<Case> cases = {
      {30, 0x801C4DD0, 0x802105AC}, {30, 0x801C4E20, 0x802105C8}, {4, 0x801C4DD0, 0x801D8270},
      {4, 0x801C4E20, 0x801D828C},  {5, 0x801C4DD0, 0},           {-30, 0x801C4E20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("stage {} hook {:#x}", c.stage, c.hook));
    Stage s;
    const bool first = c.hook == 0x801C4DD0;
    const u32 old = first ? 0x802105AC : 0x802105C8, mob = first ? 0x801D8270 : 0x801D828C;
    s.sites(c.hook, {old, mob});
    // Neither callee answers 1, so the 1 expected at the end is the hook's own result, and it is
    // the same when no call is made.
    s.answer(old, 0x77);
    s.answer(mob, 0x77);
    s.f.set_u32(kStageInfo + 0x88, u32(c.stage));
    s.f.set_u32(kStageInfo + 0x72C, 0x804C0000);
    s.f.call(c.hook);
    if (c.want) {
      EXPECT_EQ(s.calls(1), (std::vector<std::string>{call_text(c.want, {0x804C0000}, c.hook + (c.want == old ? 4 : 8))}));
    } else {
      EXPECT_TRUE(s.f.calls().empty());
    }
    EXPECT_EQ(s.f.cpu().regs.gpr[3], 1u);
  }
}

TEST(Sub36cGroundUnit, EmptyRowsChangeNothingAndTheRecordFreeCallsTheHeap) {
  for (const u32 addr : {0x801BFFA8u, 0x801BFFACu, 0x801C1154u}) {
    SCOPED_TRACE(fmt::format("{:#x}", addr));
    Stage s;
    rt::Cpu& cpu = s.f.cpu();
    // Each register gets a different value, such as 0x1F1F1F1F in r31, so a changed or swapped one
    // is noticed. r1 has to stay a valid stack pointer.
    for (u32 r = 0; r < 32; ++r) cpu.regs.gpr[r] = r == 1 ? testing::kStackTop : 0x01010101 * r;
    const auto before = cpu.regs.gpr;
    const u32 cr = cpu.regs.cr = 0x12345678;
    EXPECT_TRUE(s.f.call(addr).empty());
    EXPECT_EQ(cpu.regs.gpr, before);
    EXPECT_EQ(cpu.regs.cr, cr);
  }
  Stage s;
  s.sites(0x801C0478, {0x8037F1B0});
  s.f.stub(0x8037F1B0);
  s.f.cpu().regs.gpr[3] = 0x804D0000;
  // The pointer in r3 is handed on unchanged as the callee's first argument.
  s.f.call(0x801C0478);
  EXPECT_EQ(s.calls(1), (std::vector<std::string>{call_text(0x8037F1B0, {0x804D0000}, 0x801C047C)}));
}

}  // namespace
}  // namespace korv::game::sub36c_tests
