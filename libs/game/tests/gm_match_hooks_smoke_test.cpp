// Match-start hooks on the port fixture: several winners, the knocked-out
// player's way out or back, the respawn lane timers and the small globals.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_match_hooks_smoke_test {
namespace gm_match_hooks_smoke {
namespace {

// Calls guest functions by address and judges them by the value left in r3, the guest bytes they
// change and the calls they make. MatchHooks stubs the callees and writes branch words at the call
// sites before a test body runs. One fixture serves several runs inside a test, so the call log is
// cleared before each scenario whose calls are counted.
constexpr u32 kMultipleWinners = 0x80167140;
constexpr u32 kWinnerCount = 0x80167194;
constexpr u32 kKnockedOut = 0x80167320;
constexpr u32 kLaneTimers = 0x8016758C;
constexpr u32 kClearLoop = 0x801677C0;
constexpr u32 kSetByte = 0x801677E8;
constexpr u32 kGetByte = 0x801677F0;

constexpr u32 kFlagsBit1 = 0x8003565C;
constexpr u32 kRemove = 0x80031EBC;
constexpr u32 kSetSlotType = 0x8003254C;
constexpr u32 kEventSlot = 0x80169550;
constexpr u32 kEventOn = 0x8016A1F8;
constexpr u32 kStockMode = 0x8016B094;
constexpr u32 kRulesBit = 0x8016B0E8;
constexpr u32 kStocks = 0x80033BD8;
constexpr u32 kStKind = 0x8016B004;
constexpr u32 kStageCheck = 0x80224DC8;
constexpr u32 kPlace = 0x8016719C;
constexpr u32 kCostume = 0x80033198;
constexpr u32 kCharacter = 0x80032330;
constexpr u32 kOutOfStock = 0x8016AC44;
constexpr u32 kSceneState = 0x8016AE44;

struct MatchHooks : ::testing::Test {
  testing::PortFixture f;
  // The stubs capture this and read these fields when called, so assigning one between two runs
  // changes the answers of the next run.
  u32 flag = 0, stock_mode = 0, stocks = 0;
  MatchHooks() {
    f.register_unit("vantor/gm/gm_1601");
    f.stub(kFlagsBit1, [this](rt::Cpu& c) { c.regs.gpr[3] = flag; });
    f.stub(kStockMode, [this](rt::Cpu& c) { c.regs.gpr[3] = stock_mode; });
    f.stub(kStocks, [this](rt::Cpu& c) { c.regs.gpr[3] = stocks; });
    f.stub(kEventOn, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kRulesBit, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // This value and the next one show narrowing: 0xFE has to reach kOutOfStock sign-extended, as
    // 0xFFFFFFFE, and 0x105 cut to its low byte, 5.
    f.stub(kCostume, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFE; });
    f.stub(kCharacter, [](rt::Cpu& c) { c.regs.gpr[3] = 0x105; });
    f.stub(kSceneState, [](rt::Cpu& c) { c.regs.gpr[3] = 0x8046B6A0; });
    for (u32 a : {kRemove, kSetSlotType, kEventSlot, kStKind, kStageCheck, kPlace, kOutOfStock}) f.stub(a);
    f.set_u32(kMultipleWinners, bl_word(kMultipleWinners, kWinnerCount));
    // Listed by call site, not by callee, so a repeated name is a second site. A bl is relative to
    // its own address, which is why each word is built for the slot it goes into: entry 0 returns
    // at offset 4, entry 5, the same callee, at 24.
    const std::vector<u32> sites = {kFlagsBit1, kRemove, kSetSlotType, kEventSlot, kEventOn,   kFlagsBit1,
                                    kRemove,    kSetSlotType, kStockMode, kRulesBit, kStocks,  kStKind,
                                    kStageCheck, kPlace,      kCostume,   kCharacter, kOutOfStock};
    for (u32 i = 0; i < sites.size(); ++i) f.set_u32(kKnockedOut + 4 * i, bl_word(kKnockedOut + 4 * i, sites[i]));
    f.set_u32(kLaneTimers, bl_word(kLaneTimers, kSceneState));
  }
  u32 run(u32 addr, std::vector<u32> args = {}) {
    // Arguments go into r3, r4 and so on, and arg(n) in the checks below counts the same way:
    // arg(3) is the first argument. With no arguments the registers keep what the last run left.
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(MatchHooks, SeveralWinners) {
  constexpr u32 r = 0x80600000;
  struct Case {
    // With teams on, the team count decides: 3 winning slots in 1 team give 0, 1 slot and 2 teams
    // give 1. With teams off the slot count decides. End value 7 gives 0 even with 3 winners.
    u8 end, teams, slot_winners, team_winners;
    u32 several;
  } cases[] = {{7, 0, 3, 3, 0}, {0, 1, 3, 1, 0}, {0, 1, 1, 2, 1}, {0, 0, 2, 1, 1}, {8, 0, 1, 3, 0}};
  for (const Case& c : cases) {
    f.set_bytes(r + 4, {c.end, 0, c.teams});
    f.set_bytes(r + 0x0D, {c.slot_winners, c.team_winners});
    EXPECT_EQ(run(kMultipleWinners, {r}), c.several) << int(c.end) << int(c.teams);
  }
}

TEST_F(MatchHooks, KnockedOutPlayers) {
  flag = 1;
  run(kKnockedOut, {2, 1});
  // The one call is the flag test itself; a nonzero second argument ends the path there.
  EXPECT_EQ(f.calls().size(), 1u);
  f.clear_calls();
  run(kKnockedOut, {2, 0});
  EXPECT_EQ(f.calls_to(kSetSlotType)[0].arg(4), 3u);
  EXPECT_EQ(f.calls_to(kEventSlot)[0].arg(3), 2u);
  EXPECT_TRUE(f.calls_to(kPlace).empty());

  flag = 0;
  f.clear_calls();
  run(kKnockedOut, {2, 1});  // neither rule counts stocks: placed again
  EXPECT_TRUE(f.calls_to(kStocks).empty());
  ASSERT_EQ(f.calls_to(kPlace).size(), 1u);
  EXPECT_EQ(f.calls_to(kPlace)[0].arg(4), 1u);

  // Now stocks count, and the stub still reports 0, so the player is not placed again and the
  // out-of-stock call is made instead.
  stock_mode = 1;
  f.clear_calls();
  run(kKnockedOut, {2, 0});
  EXPECT_TRUE(f.calls_to(kPlace).empty());
  ASSERT_EQ(f.calls_to(kOutOfStock).size(), 1u);
  EXPECT_EQ(f.calls_to(kOutOfStock)[0].arg(3), 5u);
  EXPECT_EQ(f.calls_to(kOutOfStock)[0].arg(4), 0xFFFFFFFEu);
  std::vector<u32> order;
  for (const auto& call : f.calls())
    if (call.target == kCostume || call.target == kCharacter) order.push_back(call.target);
  EXPECT_EQ(order, (std::vector<u32>{kCostume, kCharacter}));
  stocks = 2;
  f.clear_calls();
  run(kKnockedOut, {2, 0});
  EXPECT_EQ(f.calls_to(kPlace).size(), 1u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80167320u, 0x8003565Cu), (std::vector<u32>{4}));
}

TEST_F(MatchHooks, LaneTimersAndGlobals) {
  constexpr u32 kController = 0x8046B6A0;
  // Six records of 14 bytes with the timer at byte 8. Slot 3 starts at 0 and has to stay there
  // instead of wrapping to 255; the others drop by one, such as 144 to 143.
  for (u32 i = 0; i < 6; ++i) f.set_u8(kController + 0x38 + 14 * i + 8, u8(i == 3 ? 0 : 144 - i));
  run(kLaneTimers);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(rt::read8(f.cpu(), kController + 0x38 + 14 * i + 8), i == 3 ? 0u : 143u - i);

  constexpr u32 r = 0x80620000;
  // The 0xAB fill makes a stray write visible: bytes 0 to 3 and 0x10 to 0x1F become 0, the rest
  // must survive.
  f.set_bytes(r, std::vector<u8>(0x28, 0xAB));
  run(kClearLoop, {r});
  for (u32 i = 0; i < 0x28; ++i)
    EXPECT_EQ(rt::read8(f.cpu(), r + i), (i < 4 || (i >= 0x10 && i < 0x20)) ? 0u : 0xABu) << i;

  // Just the low byte is kept, so 0x1C7 reads back as 0xC7.
  run(kSetByte, {0x1C7});
  EXPECT_EQ(run(kGetByte), 0xC7u);
}

}  // namespace
}  // namespace gm_match_hooks_smoke
}  // namespace korv::game::gm_match_hooks_smoke_test
