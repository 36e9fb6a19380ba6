// The memory-card scene on the port fixture: entry with and without enter
// data, the card check's dialogs and next states, a confirm that keeps the
// card and saves, a presence change that costs a frame, the save prompt's
// message by entry flag, the developer's message browser at its ends, and
// the exit data.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::gm_memcard_scene_smoke {
namespace {

namespace at {
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbCardNew_ProbeEx = 0x8001C404;
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lb_8001C87C = 0x8001C87C;
constexpr u32 lbCardGame_SetCardStatus = 0x8001CBAC;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_801ADDD8 = 0x801ADDD8;
constexpr u32 gm_801ADE1C = 0x801ADE1C;
constexpr u32 gm_801AE050 = 0x801AE050;
constexpr u32 gm_801AE44C = 0x801AE44C;
constexpr u32 gm_801AE544 = 0x801AE544;
constexpr u32 gm_801AE640 = 0x801AE640;
constexpr u32 gm_801AE74C = 0x801AE74C;
constexpr u32 gm_801AE848 = 0x801AE848;
constexpr u32 gm_801AEDC8 = 0x801AEDC8;
constexpr u32 gm_801AEE6C = 0x801AEE6C;
constexpr u32 gm_801AF0D4 = 0x801AF0D4;
constexpr u32 gm_801AF250 = 0x801AF250;
constexpr u32 gm_Scene_MemCard_OnFrame = 0x801AF568;
constexpr u32 gm_Scene_MemCard_OnEnter = 0x801B0264;
constexpr u32 gm_Scene_MemCard_OnExit = 0x801B0304;
}  // namespace at

constexpr u32 kScene = 0x80480DA8;
constexpr u32 kEnter = 0x80500000;
constexpr u32 kExit = 0x80500100;
constexpr u32 kLinesUs = 0x803DD5AC;
constexpr u32 kPads = 0x804C20BC;
constexpr u32 kDbLevel = 0x804D4A08;

struct MemcardScene : ::testing::Test {
  testing::PortFixture f;
  u32 card_status = 0, buttons = 0, probe = 0;
  void SetUp() override {
    f.register_unit("vantor/gm/gmscmemcard");
    for (const u32 a : {at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive, at::gm_801ADDD8, at::gm_801A4B60,
                        at::lbCardGame_SetCardStatus, at::lbCardGame_SaveChanges, at::lbAudioAx_80024030,
                        at::gm_801ADE1C, at::gm_801AE050, at::gm_801AE44C, at::gm_801AE544, at::gm_801AE640,
                        at::gm_801AE74C, at::gm_801AE848})
      f.stub(a);
    f.stub(at::memzero, [](rt::Cpu& cpu) {
      for (u32 k = 0; k < cpu.regs.gpr[4]; ++k) rt::write8(cpu, cpu.regs.gpr[3] + k, 0);
    });
    f.stub(at::lbLang_IsSavedLanguageUS, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
    f.stub(at::lb_8001C87C, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = card_status; });
    f.stub(at::gm_801AEDC8, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = buttons; });
    f.stub(at::lbCardNew_ProbeEx, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = probe; });
    // One call site per callee: every numbered call returns after it.
    plant_calls(f, at::gm_Scene_MemCard_OnEnter,
                {at::memzero, at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive, at::gm_801ADDD8});
    plant_calls(f, at::gm_Scene_MemCard_OnExit, {at::gm_801AE848});
    plant_calls(f, at::gm_Scene_MemCard_OnFrame,
                {at::lbLang_IsSavedLanguageUS, at::gm_801AEE6C, at::gm_801A4B60, at::gm_801AF250, at::gm_801AF0D4,
                 at::gm_801AEDC8, at::lbAudioAx_80024030, at::lbCardGame_SetCardStatus, at::lbCardGame_SaveChanges});
    plant_calls(f, at::gm_801AF250,
                {at::lb_8001C87C, at::lbLang_IsSavedLanguageUS, at::gm_801AEE6C, at::gm_801AE640, at::gm_801AE74C,
                 at::gm_801A4B60});
    plant_calls(f, at::gm_801AF0D4,
                {at::lbCardNew_ProbeEx, at::gm_801AEDC8, at::lbAudioAx_80024030, at::gm_801AE640, at::gm_801AE74C});
    plant_calls(f, at::gm_801AEE6C,
                {at::gm_801AE848, at::gm_801ADE1C, at::gm_801AE44C, at::gm_801AE544, at::gm_801AE050, at::gm_801AE640,
                 at::gm_801AE74C});
    for (u32 m = 2; m <= 24; ++m) f.set_u32(kLinesUs + 4 * (m - 2), 100 + m);
    // The state table's words: each state's block, ascending.
    for (u32 s = 0; s <= 20; ++s) f.set_u32(0x803DD648 + 4 * s, 0x801AF600 + 0x40 * s);
  }
  void enter(u32 data) {
    f.cpu().regs.gpr[3] = data;
    f.call(at::gm_Scene_MemCard_OnEnter);
  }
  void frame() { f.call(at::gm_Scene_MemCard_OnFrame); }
  u32 state() { return rt::read32(f.cpu(), kScene + 0x14); }
  std::vector<u32> dialogs() const {
    std::vector<u32> d;
    for (const testing::StubCall& c : f.calls_to(at::gm_801ADE1C)) d.push_back(c.arg(4));
    return d;
  }
};

TEST_F(MemcardScene, EntryAndCardCheckDialogs) {
  enter(0);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), 0x804D6872), 6u);
  f.set_bytes(kEnter, {0, 0, 0, 1, 2, 0x33, 0, 0});
  enter(kEnter);
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kScene + 0x0C), 0x33u);
  const struct {
    u32 status, flag, state, message, lines;
    size_t ends;
  } cases[] = {{1, 1, 2, 6, 106, 0}, {1, 0, 2, 7, 106, 0}, {9, 1, 11, 16, 116, 0}, {15, 1, 17, 22, 122, 0},
               {0, 1, 1, 0, 0, 1}};
  for (const auto& c : cases) {
    f.clear_calls();
    rt::write32(f.cpu(), kScene, c.flag);
    rt::write32(f.cpu(), kScene + 0x14, 1);
    card_status = c.status;
    frame();
    EXPECT_EQ(state(), c.state) << c.status;
    EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), c.ends);
    if (c.message != 0) {
      EXPECT_EQ(dialogs(), std::vector<u32>{c.message});
      // The box is stretched by 1.12 per line beyond two.
      EXPECT_EQ(f.calls_to(at::gm_801AE44C)[0].farg(1), ppc::fmuls(f32(1.12), f64(c.lines - 2)));
    }
  }
}

TEST_F(MemcardScene, ConfirmKeepsTheCardAndPresenceChangesCostAFrame) {
  enter(0);
  rt::write32(f.cpu(), kScene, 1);
  rt::write32(f.cpu(), kScene + 0x14, 2);
  rt::write32(f.cpu(), kScene + 0x18, 1);
  probe = 0xFFFFFFFD;  // the card went away: this frame only notes it
  buttons = 0x100;
  frame();
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x18), 0u);
  probe = 0;  // back again
  frame();
  EXPECT_EQ(state(), 2u);
  frame();
  EXPECT_EQ(state(), 20u);
  EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x08), 1u);
  EXPECT_EQ(f.calls_to(at::lbCardGame_SaveChanges).size(), 1u);
  EXPECT_EQ(f.calls_to(at::lbCardGame_SetCardStatus)[0].arg(3), 0u);

  // The right choice leads to the save prompt, its message by entry flag.
  for (const u32 flag : {1u, 2u}) {
    f.clear_calls();
    rt::write32(f.cpu(), kScene, flag);
    rt::write32(f.cpu(), kScene + 0x14, 8);
    frame();
    EXPECT_EQ(dialogs(), std::vector<u32>{flag == 1 ? 23u : 24u});
    EXPECT_EQ(state(), flag == 1 ? 18u : 19u);
  }
  f.set_u8(kScene + 0x1C, 0);  // left in the prompt: go on without saving
  f.clear_calls();
  frame();
  EXPECT_EQ(state(), 20u);
  EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x08), 0u);
  EXPECT_EQ(f.calls_to(at::lbCardGame_SetCardStatus)[0].arg(3), 4u);

  f.set_u32(kExit + 4, 0xFFFFFFFF);
  f.cpu().regs.gpr[3] = kExit;
  f.call(at::gm_Scene_MemCard_OnExit);
  EXPECT_EQ(rt::read32(f.cpu(), kExit), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kExit + 4), 0u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x801AF568u, 0x8001CBACu), (std::vector<u32>{32}));
  EXPECT_EQ(testing::return_offsets(f, 0x801AF568u, 0x80024030u), (std::vector<u32>{28}));
}

TEST_F(MemcardScene, MessageBrowserStopsAtItsEnds) {
  enter(0);
  f.set_u32(kDbLevel, 3);
  f.set_u32(kPads + 0, 0x160);  // L, R and A held
  f.set_u32(kPads + 8, 0x40);   // L newly pressed at id 6
  frame();
  EXPECT_EQ(rt::read8(f.cpu(), 0x804D6870), 1u);
  EXPECT_TRUE(dialogs().empty());
  f.set_u32(kPads + 0, 0);
  f.set_u32(kPads + 8, 0x20);
  frame();
  EXPECT_EQ(rt::read16(f.cpu(), 0x804D6872), 7u);
  EXPECT_EQ(dialogs(), std::vector<u32>{7});
  f.set_u32(kPads + 0, 0x260);  // L, R and B held end the scene
  f.set_u32(kPads + 8, 0);
  frame();
  EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 1u);
  EXPECT_EQ(state(), 0u);  // the state machine did not run
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x801AF568u, 0x8000AE90u), (std::vector<u32>{4}));
  EXPECT_EQ(testing::return_offsets(f, 0x801AF568u, 0x801A4B60u), (std::vector<u32>{12}));
}

}  // namespace
}  // namespace korv::game::gm_memcard_scene_smoke
