// The results screen's fighter view on the port fixture: the set-up's copy
// of the match result, the winner's pose from the held buttons, the inset
// joint chain and the non-winners' panels moved aside.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "ppc/fp_single.h"

namespace korv::game::results_fighter_view_smoke {
namespace {

namespace at {
constexpr u32 lbBgFlash_800206D4 = 0x800206D4;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 gm_80160438 = 0x80160438;
constexpr u32 fn_80174274 = 0x80174274;
constexpr u32 fn_80179854 = 0x80179854;
constexpr u32 fn_80179F84 = 0x80179F84;
constexpr u32 fn_8017A67C = 0x8017A67C;
constexpr u32 fn_8017AA78 = 0x8017AA78;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

constexpr u32 kView = 0x8046E3AC;
constexpr u32 kResults = kView + 0x28;
// Player records are 168 bytes each from +0x58, in the copied result and in the source alike, so
// player(2) is kResults + 0x58 + 336.
constexpr u32 player(u32 i) { return kResults + 0x58 + 168 * i; }
constexpr u32 kSource = 0x80530000;
constexpr u32 kOverrides = 0x80532000;
constexpr u32 kPads = 0x804C20BC;
// Two adjacent arrays of four words: the panels end where the insets begin, and the insets end
// where kView begins, so an index past 3 reaches the neighbour's data.
constexpr u32 kPanels = 0x8046E38C, kInsets = 0x8046E39C;

struct FighterView : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/gm/gm_1798");
    f.stub(at::fn_80174274, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kSource; });
    f.stub(at::gm_80160438, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80540000; });
    // A fixed answer makes the random pose predictable: with no button held and preset 0, the pose
    // is 2.
    f.stub(at::TUL_Randi, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 2; });
    // Adds the slot it is given to a base, so the 0x80550001 checked later shows both that slot 1
    // was passed and that the entity was returned.
    f.stub(at::Player_GetEntity, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80550000 + cpu.regs.gpr[3]; });
    f.stub(at::Player_80036F34);
    f.stub(at::lbBgFlash_800206D4);
    // Engine set-up, slot and archive calls the view only hands arguments to.
    for (const u32 callee :
         {0x8000C160u, 0x8000FCDCu, 0x800121FCu, 0x80016BE0u, 0x800208ECu, 0x80028B9Cu, 0x800323A0u, 0x8003254Cu,
          0x80032A04u, 0x80032C38u, 0x80033094u, 0x80033208u, 0x800334CCu, 0x80036D58u, 0x80036E20u, 0x80041C78u,
          0x8005B4B8u, 0x8006737Cu, 0x800BEB28u, 0x801C0378u, 0x802251E8u, 0x8022524Cu, 0x80266FA8u, 0x80266FCCu})
      f.stub(callee);
  }
};

TEST_F(FighterView, SetUpCopiesTheResultAndMarksNobodyFirstOnEndKindSeven) {
  f.set_u8(kSource + 4, 7);
  f.set_u8(kSource + 0x58 + 168 * 2 + 7, 1);  // player 2 on team 1
  f.set_bytes(kOverrides, {0, 3, 0, 1});
  f.cpu().regs.gpr[3] = kOverrides;
  f.call(at::fn_8017AA78);
  EXPECT_EQ(rt::read8(f.cpu(), kResults + 4), 7u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read8(f.cpu(), player(i) + 5), 1u) << i;
  EXPECT_EQ(rt::read8(f.cpu(), kResults + 0x24 + 12), 1u);  // team 1's placing
  // Override bytes 1 and 3 of {0, 3, 0, 1} arrive at +0x24 plus their index, the same bytes the
  // pose test writes as presets.
  EXPECT_EQ(rt::read8(f.cpu(), kView + 0x25), 3u);
  EXPECT_EQ(rt::read8(f.cpu(), kView + 0x27), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kView), 0x10u);  // phase 1, nothing ready
}

TEST_F(FighterView, WinnerPoseComesFromTheHeldButtonsThenThePreset) {
  // The held masks rank 0x200, 0x800, 0x400 for poses 0, 1, 2; with none held the pose is drawn at
  // random. A nonzero preset replaces the result with preset - 1, so preset 4 gives 3 even with
  // 0x200 held, and preset 2 gives 1 although the draw is still made.
  const struct {
    u32 held;
    u8 preset;
    u32 pose;
    bool random;
  } cases[] = {{0x200 | 0x800, 0, 0, false},
               {0x800 | 0x400, 0, 1, false},
               {0x400, 0, 2, false},
               {0, 0, 2, true},
               {0, 2, 1, true},
               {0x200, 4, 3, false}};
  for (const auto& c : cases) {
    // The call log carries over between cases, and the counts below are for one call of the
    // function.
    f.clear_calls();
    f.set_u32(kPads + 68 * 1, c.held);
    f.set_u8(kView + 0x24 + 1, c.preset);
    f.cpu().regs.gpr[3] = 7;
    f.cpu().regs.gpr[4] = 2;
    f.cpu().regs.gpr[5] = 1;
    f.call(at::fn_8017A67C);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x80550001u);
    EXPECT_EQ(rt::read8(f.cpu(), kView + 0x0E + 1), c.pose) << std::hex << c.held;
    EXPECT_EQ(rt::read32(f.cpu(), kView + 0x14 + 4), 7u);
    EXPECT_EQ(f.calls_to(at::TUL_Randi).size(), c.random ? 1u : 0u);
    ASSERT_EQ(f.calls_to(at::Player_80036F34).size(), 1u);
    EXPECT_EQ(f.calls_to(at::Player_80036F34)[0].arg(4), c.pose);
  }
}

TEST_F(FighterView, InsetChainStopsAtTheFirstMissingLink) {
  const u32 root = 0x80560000, a = root + 0x100, b = root + 0x200;
  // The first link is read at +0x10 of the root and the later ones at +0x08, so the zero at b +
  // 0x08 leaves insets 2 and 3 empty.
  f.set_u32(root + 0x10, a);
  f.set_u32(a + 0x08, b);
  f.set_u32(b + 0x08, 0);
  f.cpu().regs.gpr[3] = root;
  f.call(at::fn_80179F84);
  EXPECT_EQ(rt::read32(f.cpu(), kInsets), a);
  EXPECT_EQ(rt::read32(f.cpu(), kInsets + 4), b);
  EXPECT_EQ(rt::read32(f.cpu(), kInsets + 8), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kInsets + 12), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kView) & 0x0C, 0x04u);
}

TEST_F(FighterView, OnlyPresentNonWinnersAreMovedAside) {
  const u32 panel = 0x80570000, joint = 0x80571000;
  for (u32 i = 0; i < 4; ++i) f.set_u32(kPanels + 4 * i, panel);
  f.set_u32(panel + 0x28, joint);
  f.set_u32(joint + 0x14, 0x02000000);  // keeps its matrix
  f.set_u8(player(0) + 5, 0);
  f.set_u8(player(1) + 5, 1);
  f.set_u8(player(2) + 5, 2);
  // Placing 2 alone would make this player a non-winner; the 3 in the record's first byte takes
  // precedence and leaves the panel where it is.
  f.set_u8(player(2), 3);  // absent
  f.set_u8(player(3) + 5, 0);
  // The low bits start clear, so the 0x01 checked after the call was set by it.
  f.set_u8(kView, 0x10);
  f.call(at::fn_80179854);
  EXPECT_FLOAT_EQ(f32(ppc::single_to_double(rt::read32(f.cpu(), joint + 0x38))), -300.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kView) & 0x03, 0x01u);
  ASSERT_EQ(f.calls_to(at::lbBgFlash_800206D4).size(), 1u);
  EXPECT_EQ(f.calls_to(at::lbBgFlash_800206D4)[0].arg(5), 30u);
}

}  // namespace
}  // namespace korv::game::results_fighter_view_smoke
