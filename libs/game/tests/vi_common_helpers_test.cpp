// The helpers every cut-scene shares, on the port fixture: the animation
// archive table (no bound, zero-extended kinds), the rumble cue's port test
// and the arguments it passes on, the three fighter-layer passes with their
// masks and sites, the Start skip (called directly and through each scene's
// OnFrame, in their frames) and the copies of the joint-animation proc.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/vi_scene_calls.h"
#include "rt/access.h"

namespace korv::game::vi_common_helpers {
namespace {

using testing::kStackTop;
using vi_scene_calls::plant;
using vi_scene_calls::Want;

namespace at {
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
constexpr u32 vi0102_JObjCallback = 0x8031CC68;
constexpr u32 vi0102_Scene_OnFrame = 0x8031D000;
constexpr u32 fn_8031D168 = 0x8031D168;
constexpr u32 vi0401_8031D18C = 0x8031D18C;
constexpr u32 fn_8031F548 = 0x8031F548;
constexpr u32 vi1101_Scene_OnFrame = 0x8031F960;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
}  // namespace at

constexpr u32 kTable = 0x803FFFA8;
constexpr u32 kGObj = 0x80612340;

struct ViCommonHelpers : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    for (const char* unit : {"vantor/vi/vi", "vantor/vi/vi0102", "vantor/vi/vi0401", "vantor/vi/vi1101"})
      f.register_unit(unit);
  }
  std::vector<std::string> made(u32 fn, const std::vector<u32>& sites, const std::vector<Want>& want) {
    return vi_scene_calls::made(f, fn, sites, want);
  }
};

// Entries 0 and 25 are the ends of the table; nothing bounds the index, and a
// kind is a whole word (0x9A reads far past the end, not before the start).
TEST_F(ViCommonHelpers, TheArchiveTableIsReadByKindWithoutABound) {
  for (const u32 kind : {0u, 1u, 25u, 26u, 0x9Au}) f.set_u32(kTable + 4 * kind, 0x80A00000 + 0x111 * kind);
  for (const u32 kind : {0u, 1u, 25u, 26u, 0x9Au}) {
    f.cpu().regs.gpr[3] = kind;
    const mem::WriteLog log = f.call(at::viGetCharAnimByIndex);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x80A00000 + 0x111 * kind) << kind;
    EXPECT_TRUE(log.empty()) << kind;
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
  }
}

// The port query answers 4 for none; any other port gets the pattern and its
// second argument exactly as the cue was called with them.
TEST_F(ViCommonHelpers, TheRumbleCueStartsThePatternOnlyOnARumblePort) {
  const std::vector<u32> sites = {at::gm_8017E440, at::gm_801678F8};
  plant(f, at::vi_8031C9B4, sites);
  struct Case {
    u32 port;
    u32 pattern, second;
  };
  for (const Case c : {Case{0, 33, 0}, Case{3, 13, 0}, Case{1, 0x80000021, 0xFFFF8001}, Case{4, 33, 0},
                       Case{4, 1, 7}}) {
    f.clear_calls();
    f.stub(at::gm_8017E440, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.port; });
    f.cpu().regs.gpr[3] = c.pattern;
    f.cpu().regs.gpr[4] = c.second;
    f.call(at::vi_8031C9B4);
    std::vector<Want> want = {{0, {}}};
    if (c.port != 4) want.push_back({1, {c.port, c.pattern, c.second}});
    EXPECT_EQ(made(at::vi_8031C9B4, sites, want), vi_scene_calls::wanted(sites, want)) << c.port;
    EXPECT_EQ(f.calls()[0].sp, kStackTop - 24);
  }
}

// Passes 2, 1, 0 each with their mask over a whole u64 (the high word that
// stood there is cleared), then the match layers with r5:r6 = 1 and r4 as
// the last draw left it; the mask stays as the layers left it.
TEST_F(ViCommonHelpers, TheFighterLayersDrawThreeMaskedPassesThenTheMatchLayers) {
  const std::vector<u32> sites = {at::Camera_800310A0, at::TUL_GObj_80390ED0, at::Camera_800310A0,
                                  at::TUL_GObj_80390ED0, at::Camera_800310A0, at::TUL_GObj_80390ED0,
                                  at::Camera_800313E0};
  plant(f, at::vi_8031CA04, sites);
  std::vector<u64> masks;
  f.stub(at::TUL_GObj_80390ED0, [&masks](rt::Cpu& cpu) {
    masks.push_back(rt::read64(cpu, cpu.regs.gpr[3] + 0x20));
    rt::write64(cpu, cpu.regs.gpr[3] + 0x20, 0xFFFFFFFF00000000ull);  // as a draw might leave it
    cpu.regs.gpr[4] = 0x5EED0000 + u32(masks.size());
  });
  f.stub(at::Camera_800313E0, [](rt::Cpu& cpu) { rt::write64(cpu, cpu.regs.gpr[3] + 0x20, 0x0000000100000070ull); });
  rt::write64(f.cpu(), kGObj + 0x20, 0xFFFFFFFFFFFFFFFFull);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::vi_8031CA04);
  EXPECT_EQ(masks, (std::vector<u64>{9, 8, 8}));
  const std::vector<Want> want = {{0, {2}},         {1, {kGObj, 7}}, {2, {1}}, {3, {kGObj, 7}},
                                  {4, {0}},         {5, {kGObj, 7}},
                                  {6, {kGObj, 0x5EED0003, 0, 1}}};
  EXPECT_EQ(made(at::vi_8031CA04, sites, want), vi_scene_calls::wanted(sites, want));
  EXPECT_EQ(rt::read64(f.cpu(), kGObj + 0x20), 0x0000000100000070ull);
  EXPECT_EQ(f.calls()[0].sp, kStackTop - 32);
}

// Start (0x1000 of the low word) stops the music, keys off the sounds,
// removes the rumble and ends the scene, in that order; nothing else does.
// Called directly (frame 8) and through both scenes' OnFrame (8 more).
TEST_F(ViCommonHelpers, TheStartSkipEndsTheSceneOnlyOnStartInTheLowWord) {
  const std::vector<u32> sites = {at::gm_8017E430,     at::gm_GetButtonsTriggered, at::lbAudioAx_800236DC,
                                  at::lbAudioAx_80023694, at::lb_800145F4,          at::gm_801A4B60};
  plant(f, at::vi_8031CAAC, sites);
  plant_calls(f, at::vi0102_Scene_OnFrame, {at::vi_8031CAAC});
  plant_calls(f, at::vi1101_Scene_OnFrame, {at::vi_8031CAAC});
  f.stub(at::gm_8017E430, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 3; });
  struct Case {
    u32 high, low;
    bool ends;
  };
  const std::vector<Case> cases = {{0, 0x1000, true},          {0x00001000, 0x00001100, true},
                                   {0x00001000, 0, false},     {0, 0x0100, false},
                                   {0xFFFFFFFF, 0xFFFFEFFF, false}, {0, 0xFFFFFFFF, true}};
  struct Entry {
    u32 fn;
    u32 sp;  // r1 of the helper's callees
  };
  for (const Entry e : {Entry{at::vi_8031CAAC, kStackTop - 8}, Entry{at::vi0102_Scene_OnFrame, kStackTop - 16},
                        Entry{at::vi1101_Scene_OnFrame, kStackTop - 16}}) {
    for (const Case& c : cases) {
      f.clear_calls();
      f.stub(at::gm_GetButtonsTriggered, [c](rt::Cpu& cpu) {
        cpu.regs.gpr[3] = c.high;
        cpu.regs.gpr[4] = c.low;
      });
      f.cpu().regs.gpr[1] = kStackTop;
      f.call(e.fn);
      std::vector<Want> want = {{0, {}}, {1, {3}}};
      if (c.ends)
        for (u32 s = 2; s < 6; ++s) want.push_back({s, {}});
      EXPECT_EQ(made(at::vi_8031CAAC, sites, want), vi_scene_calls::wanted(sites, want))
          << std::hex << e.fn << " " << c.high << ":" << c.low;
      EXPECT_EQ(f.calls()[0].sp, e.sp) << std::hex << e.fn;
      EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
    }
  }
}

// The ported port queries with the helpers, over a port byte at and above
// 0x80: the byte reaches the pad read and the rumble zero-extended, and the
// rumble port's "none" (4) stops the cue.
TEST_F(ViCommonHelpers, ThePortBytesReachTheHelpersZeroExtended) {
  f.register_unit("vantor/gm/gm_17E4");
  constexpr u32 gm_RumbleEnabledForPlayer = 0x801677F8;
  plant_calls(f, at::gm_8017E440, {gm_RumbleEnabledForPlayer});
  plant(f, at::vi_8031C9B4, {at::gm_8017E440, at::gm_801678F8}, {at::gm_8017E440});
  plant(f, at::vi_8031CAAC,
        {at::gm_8017E430, at::gm_GetButtonsTriggered, at::lbAudioAx_800236DC, at::lbAudioAx_80023694,
         at::lb_800145F4, at::gm_801A4B60},
        {at::gm_8017E430});
  f.set_u8(0x80472C33, 0x83);
  f.set_u8(0x80472C34, 0x9C);
  for (const u32 enabled : {1u, 0u}) {
    f.clear_calls();
    f.stub(gm_RumbleEnabledForPlayer, [enabled](rt::Cpu& cpu) { cpu.regs.gpr[3] = enabled; });
    f.cpu().regs.gpr[3] = 33;
    f.cpu().regs.gpr[4] = 0;
    f.call(at::vi_8031C9B4);
    const auto asked = f.calls_to(gm_RumbleEnabledForPlayer);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].arg(3), 0x83u);
    EXPECT_EQ(asked[0].arg(4), 0x9Cu);
    const auto rumble = f.calls_to(at::gm_801678F8);
    ASSERT_EQ(rumble.size(), enabled);
    if (enabled) {
      EXPECT_EQ(rumble[0].arg(3), 0x83u);
    }
  }
  f.clear_calls();
  f.call(at::vi_8031CAAC);
  ASSERT_EQ(f.calls_to(at::gm_GetButtonsTriggered).size(), 1u);
  EXPECT_EQ(f.calls_to(at::gm_GetButtonsTriggered)[0].arg(3), 0x83u);
}

// Every copy in these units advances the joint tree of its own object, in an
// 8-byte frame; an object without a joint passes 0 on.
TEST_F(ViCommonHelpers, EveryJointAnimationProcAdvancesItsObjectsTree) {
  f.stub(at::TUL_JObjAnimAll);
  for (const u32 proc : {at::vi0102_JObjCallback, at::fn_8031D168, at::vi0401_8031D18C, at::fn_8031F548}) {
    plant_calls(f, proc, {at::TUL_JObjAnimAll});
    for (const u32 joint : {0x80777770u, 0u}) {
      f.clear_calls();
      f.set_u32(kGObj + 0x28, joint);
      f.cpu().regs.gpr[3] = kGObj;
      const mem::WriteLog log = f.call(proc);
      ASSERT_EQ(f.calls().size(), 1u) << std::hex << proc;
      EXPECT_EQ(f.calls()[0].arg(3), joint) << std::hex << proc;
      EXPECT_EQ(f.calls()[0].lr, proc + 4) << std::hex << proc;
      EXPECT_EQ(f.calls()[0].sp, kStackTop - 8) << std::hex << proc;
      for (const mem::WriteLogEntry& w : log) EXPECT_GE(w.addr, kStackTop - 8) << std::hex << proc;
    }
  }
}

}  // namespace
}  // namespace korv::game::vi_common_helpers
