// The opponent queue on the port fixture: the set-up from its register and
// stack arguments, one frame of opponents entering from the queue, and the
// kind icon list's append, prepend and remove.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::opponent_queue_smoke {
namespace {

namespace at {
constexpr u32 memzero = 0x8000C160;
constexpr u32 Player_GetPlayerState = 0x800322C0;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetPlayerAndEntityCpuType = 0x800336E0;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Player_GetFlagsBit1 = 0x8003565C;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 fn_801697FC = 0x801697FC;
constexpr u32 fn_80169900 = 0x80169900;
constexpr u32 fn_80169A84 = 0x80169A84;
constexpr u32 gm_8016A22C = 0x8016A22C;
constexpr u32 fn_8016A4C8 = 0x8016A4C8;
constexpr u32 gm_8016A92C = 0x8016A92C;
constexpr u32 gm_8016A998 = 0x8016A998;
constexpr u32 gm_8016A9E8 = 0x8016A9E8;
constexpr u32 gm_8016AC44 = 0x8016AC44;
constexpr u32 gm_GetStartVantorRules = 0x8016AE50;
constexpr u32 Ground_801C2D24 = 0x801C2D24;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

constexpr u32 kQueue = 0x8046B488, kCostumes = kQueue + 0x20, kEntryKinds = kQueue + 0xA2, kCopyKinds = kQueue + 0x124;
constexpr u32 kIconKinds = 0x8046B668, kIconCostumes = 0x8046B684;
constexpr u32 kRules = 0x80500000;

// The callees of one frame of opponent entry, in the order its steps call them.
const std::vector<u32> kEntryCallees = {
    0x8003565C, 0x800322C0, 0x8016B738, 0x80036D24, 0x800356D0, 0x800333E0, 0x801C2D24, 0x80224A80,
    0x80032768, 0x8003254C, 0x800323A0, 0x80033C60, 0x80033208, 0x80032330, 0x8003241C, 0x8003565C,
    0x80032330, 0x80033198, 0x800332F4, 0x80034A88, 0x80035D04, 0x80033094, 0x80034330, 0x800334CC,
    0x800354E8, 0x800355E0, 0x800335B8, 0x80380580, 0x800336E0, 0x800359A8, 0x800336E0, 0x80034B80,
    0x80035AA0, 0x80033B3C, 0x80033964, 0x80033A50, 0x80034990, 0x80032330, 0x80035DF8, 0x80035EE8,
    0x80036158, 0x80031AD0, 0x802F6508, 0x802FD28C, 0x8003241C, 0x8003565C, 0x80033BD8};

struct OpponentQueue : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  OpponentQueue() {
    f.register_unit("vantor/gm/gm_16A2");
    f.stub(at::memzero, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < cpu.regs.gpr[4]; ++i) rt::write8(cpu, cpu.regs.gpr[3] + i, 0);
    });
    f.stub(at::TUL_Randi, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(at::gm_GetNumCostumesForCKind, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 4; });
  }
};

TEST_F(OpponentQueue, SetUpStoresTheArgumentsAndFillsTheEntries) {
  plant_calls(f, at::gm_8016A22C, {at::memzero, at::memzero, at::fn_80169900, at::fn_801697FC, at::fn_80169A84});
  plant_calls(f, at::fn_801697FC, {at::gm_GetNumCostumesForCKind});
  plant_calls(f, at::fn_80169900, {at::TUL_Randi});
  plant_calls(f, at::fn_80169A84, {at::TUL_Randi});
  rt::Cpu& cpu = f.cpu();
  f.set_bytes(kQueue + 0x1C0, std::vector<u8>(27, 0x77));  // an earlier queue's copy pool
  const u32 sp = cpu.regs.gpr[1];
  // copy mode, avoided kind and costume, CPU level, length, max active,
  // spawn base, flag_20, active
  const std::vector<u32> words = {0, 3, 2, 9, 3, 200, 2, 1, 1};
  for (u32 i = 0; i < words.size(); ++i) f.set_u32(sp + 8 + 4 * i, words[i]);
  const std::vector<u32> regs = {3, 33, 33, 2, 0x17, 0x18, 1, 0};  // kinds, costume, extra, costume mode 1, kind mode 0
  for (u32 i = 0; i < regs.size(); ++i) cpu.regs.gpr[3 + i] = regs[i];
  cpu.regs.fpr[1].ps0 = 1.25;
  cpu.regs.fpr[2].ps0 = 0.75;
  f.call(at::gm_8016A22C);

  EXPECT_EQ(rt::read8(cpu, kQueue + 0x06), 9);
  EXPECT_EQ(rt::read8(cpu, kQueue + 0x07), 3);
  EXPECT_EQ(rt::read8(cpu, kQueue + 0x08), 3);
  EXPECT_EQ(rt::read8(cpu, kQueue + 0x09), 5);  // 200 limited to five
  EXPECT_EQ(rt::read8(cpu, kQueue + 0x10), 0x60);
  EXPECT_EQ(rt::read32(cpu, kQueue + 0x14), 0x3FA00000u);
  EXPECT_EQ(rt::read32(cpu, kQueue + 0x1C), 0x3F800000u);
  EXPECT_EQ(rt::read8(cpu, kQueue + 0x1AD), 33);
  // The avoided costume 2 of kind 3 moves the fixed costume on to 3.
  for (u32 e = 0; e < 3; ++e) {
    EXPECT_EQ(rt::read8(cpu, kEntryKinds + e), 3) << e;
    EXPECT_EQ(rt::read8(cpu, kCostumes + e), 3) << e;
    EXPECT_EQ(rt::read8(cpu, kCopyKinds + e), 255) << e;
  }
  EXPECT_EQ(rt::read8(cpu, kCostumes + 3), 254);
  EXPECT_EQ(rt::read8(cpu, kQueue + 0x1C0), 0x77);  // the copy pool is left alone
  EXPECT_TRUE(f.calls_to(at::TUL_Randi).empty());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8016A22Cu, 0x8000C160u), (std::vector<u32>{4, 8}));
}

TEST_F(OpponentQueue, OneFrameFillsEveryFreeReservedSlotFromTheTop) {
  plant_calls(f, at::fn_8016A4C8, kEntryCallees);
  for (const u32 a : kEntryCallees)
    if (a != at::TUL_Randi) f.stub(a);
  f.stub(at::Player_GetFlagsBit1, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] < 3 ? 1 : 0; });
  f.stub(at::Player_GetPlayerState, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.stub(at::Player_GetPlayerSlotType, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.stub(at::Player_GetStocks, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.stub(at::Player_GetPlayerCharacter, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 7; });
  f.stub(at::Ground_801C2D24, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], 0xC1200000); });  // x = -10
  draws = {3, 1};
  f.set_u8(kQueue + 0x07, 3);
  f.set_u8(kQueue + 0x08, 3);
  f.set_u8(kQueue + 0x10, 0x40);
  f.set_bytes(kEntryKinds, {10, 11, 12});
  f.set_bytes(kCostumes, {0, 1, 2, 254});
  f.call(at::fn_8016A4C8);

  const auto kinds = f.calls_to(at::Player_SetPlayerCharacter);
  ASSERT_EQ(kinds.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(kinds[i].arg(3), i);
    EXPECT_EQ(kinds[i].arg(4), 12 - i);  // entries 2, 1, 0
  }
  // The entry taken when one is left draws no CPU type.
  const auto draws_made = f.calls_to(at::TUL_Randi);
  ASSERT_EQ(draws_made.size(), 2u);
  EXPECT_EQ(draws_made[0].arg(3), 4u);
  const auto types = f.calls_to(at::Player_SetPlayerAndEntityCpuType);
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[0].arg(4), 24u);
  EXPECT_EQ(types[1].arg(4), 23u);
  EXPECT_EQ(types[2].arg(4), 23u);
  const auto facing = f.calls_to(at::Player_SetFacingDirection);
  ASSERT_EQ(facing.size(), 3u);
  EXPECT_EQ(facing[0].farg(1), 1.0);
  EXPECT_EQ(rt::read8(f.cpu(), kQueue + 0x07), 0);
  EXPECT_EQ(rt::read8(f.cpu(), kQueue + 0x10), 0x40);  // a queue opponent still has stocks
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8016A4C8u, 0x80032330u),
            (std::vector<u32>{56, 68, 68, 68, 152, 56, 68, 68, 68, 152, 56, 68, 68, 68, 152}));
  EXPECT_EQ(testing::return_offsets(f, 0x8016A4C8u, 0x8003241Cu),
            (std::vector<u32>{60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 180}));
}

TEST_F(OpponentQueue, WithoutActiveTheFrameDoesNothing) {
  plant_calls(f, at::fn_8016A4C8, kEntryCallees);
  f.set_u8(kQueue + 0x07, 3);
  f.set_u8(kQueue + 0x10, 0x00);
  f.call(at::fn_8016A4C8);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(OpponentQueue, IconListAppendsPrependsAndRemoves) {
  plant_calls(f, at::gm_8016AC44, {at::gm_GetStartVantorRules});
  f.stub(at::gm_GetStartVantorRules, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRules; });
  rt::Cpu& cpu = f.cpu();
  const auto call = [&](u32 addr, u32 kind, u32 costume) {
    cpu.regs.gpr[3] = kind;
    cpu.regs.gpr[4] = costume;
    f.call(addr);
    return cpu.regs.gpr[3];
  };
  cpu.regs.gpr[3] = kRules;
  f.call(at::gm_8016A92C);
  EXPECT_EQ(rt::read32(cpu, kRules + 0x58), kIconKinds);
  EXPECT_EQ(call(at::gm_8016A998, 5, 0), 0u);
  EXPECT_EQ(rt::read8(cpu, kIconCostumes + 1), 254);
  EXPECT_EQ(call(at::gm_8016A9E8, 6, 1), 2u);
  EXPECT_EQ(rt::read8(cpu, kIconKinds), 6);
  EXPECT_EQ(rt::read8(cpu, kIconKinds + 1), 5);
  EXPECT_EQ(rt::read8(cpu, kIconCostumes + 2), 254);
  EXPECT_EQ(call(at::gm_8016AC44, 5, 0), 1u);
  EXPECT_EQ(rt::read8(cpu, kIconCostumes + 1), 255);
  EXPECT_EQ(call(at::gm_8016AC44, 5, 0), 0u);  // already removed
  f.set_u32(kRules + 0x58, 0);
  EXPECT_EQ(call(at::gm_8016AC44, 6, 1), 0u);  // not attached

  // Full: the mark at index 27.
  f.set_bytes(kIconCostumes, std::vector<u8>(27, 1));
  f.set_u8(kIconCostumes + 27, 254);
  EXPECT_EQ(call(at::gm_8016A998, 5, 0), 0xFFFFFFFFu);
  EXPECT_EQ(call(at::gm_8016A9E8, 5, 0), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read8(cpu, kIconKinds), 6);
}

}  // namespace
}  // namespace korv::game::opponent_queue_smoke
