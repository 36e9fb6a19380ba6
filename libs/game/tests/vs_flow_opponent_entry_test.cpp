// Queue opponents entering free reserved slots on the port fixture: entries
// from the highest index down, the CPU type draw skipped for the opponent
// that leaves one entry, the sub colour against a human of the same kind
// and costume, the facing from the spawn point, the queue's flags, copy kinds
// and callbacks, and the finished check.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::vs_flow_opponent_entry {
namespace {

namespace at {
constexpr u32 GetFlagsBit1 = 0x8003565C, GetPlayerState = 0x800322C0, fn_8016B738 = 0x8016B738,
              Player_80036D24 = 0x80036D24, SetFlagsBit1 = 0x800356D0, SetTeam = 0x800333E0,
              Ground_801C2D24 = 0x801C2D24, CamBoundsTop = 0x80224A80, Player_80032768 = 0x80032768,
              SetSlottype = 0x8003254C, SetPlayerCharacter = 0x800323A0, SetStocks = 0x80033C60,
              SetCostumeId = 0x80033208, GetPlayerCharacter = 0x80032330, GetPlayerSlotType = 0x8003241C,
              GetCostumeId = 0x80033198, SetSubColor = 0x800332F4, SetMoreFlagsBit6 = 0x80034A88,
              SetMoreFlagsBit1 = 0x80035D04, SetFacingDirection = 0x80033094, SetHUDDamage = 0x80034330,
              SetPadPort = 0x800334CC, SetFlagsBit0 = 0x800354E8, SetNametagSlotID = 0x800355E0,
              SetCpuLevel = 0x800335B8, SetCpuType = 0x800336E0, SetFlagsBit5 = 0x800359A8,
              SetFlagsAEBit0 = 0x80034B80, SetFlagsBit6 = 0x80035AA0, SetModelScale = 0x80033B3C,
              SetAttackRatio = 0x80033964, SetDefenseRatio = 0x80033A50, SetMoreFlagsBit5 = 0x80034990,
              SetUnk4D = 0x80035DF8, SetFlagsAEBit1 = 0x80035EE8, SetStructFunc = 0x80036158,
              Player_80031AD0 = 0x80031AD0, ifStatus_802F6508 = 0x802F6508, un_802FD28C = 0x802FD28C,
              GetStocks = 0x80033BD8, TUL_Randi = 0x80380580;
constexpr u32 fn_8016A4C8 = 0x8016A4C8;
}  // namespace at

constexpr u32 kQueue = 0x8046B488;

// Models just enough player state for the entry code to see its own effects: the setters for kind
// and costume store into maps that the getters read, so an opponent that has entered is visible to
// the checks made for the next one.
struct OpponentEntry : ::testing::Test {
  testing::PortFixture f;
  std::deque<u32> draws;
  // Slot 0 starts as the human, with kind 12 and costume 2. A slot with an entry in kind is
  // present: its slot type reads 0, and for the others it reads 3.
  std::map<u32, u32> kind = {{0, 12}}, costume = {{0, 2}};
  // Only the presence of a slot number matters here, since the stub of GetFlagsBit1 asks with
  // count; the mapped values are not read.
  std::map<u32, u32> reserved = {{1, 1}, {2, 1}, {3, 1}};
  void SetUp() override {
    f.register_unit("vantor/gm/gm_16A2");
    using namespace at;
    // Guest order with repeats, 47 sites in all. A callee that is called from several places is
    // listed once for each, because a site's position in the list fixes its return address.
    const std::vector<u32> sites = {
        GetFlagsBit1, GetPlayerState, fn_8016B738, Player_80036D24, SetFlagsBit1, SetTeam, Ground_801C2D24,
        CamBoundsTop, Player_80032768, SetSlottype, SetPlayerCharacter, SetStocks, SetCostumeId,
        GetPlayerCharacter, GetPlayerSlotType, GetFlagsBit1, GetPlayerCharacter, GetCostumeId, SetSubColor,
        SetMoreFlagsBit6, SetMoreFlagsBit1, SetFacingDirection, SetHUDDamage, SetPadPort, SetFlagsBit0,
        SetNametagSlotID, SetCpuLevel, TUL_Randi, SetCpuType, SetFlagsBit5, SetCpuType, SetFlagsAEBit0,
        SetFlagsBit6, SetModelScale, SetAttackRatio, SetDefenseRatio, SetMoreFlagsBit5, GetPlayerCharacter,
        SetUnk4D, SetFlagsAEBit1, SetStructFunc, Player_80031AD0, ifStatus_802F6508, un_802FD28C,
        GetPlayerSlotType, GetFlagsBit1, GetStocks};
    plant_calls(f, fn_8016A4C8, sites);
    // Each callee first gets a plain stub; the ones that must answer or act are replaced below, so
    // this loop has to come first.
    for (u32 s : sites) f.stub(s);
    f.stub(GetFlagsBit1, [this](rt::Cpu& c) { c.regs.gpr[3] = reserved.count(c.regs.gpr[3]); });
    f.stub(GetPlayerState, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(GetPlayerSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = kind.count(c.regs.gpr[3]) ? 0 : 3; });
    f.stub(SetPlayerCharacter, [this](rt::Cpu& c) { kind[c.regs.gpr[3]] = c.regs.gpr[4]; });
    // 33 stands for a slot that has no character set.
    f.stub(GetPlayerCharacter, [this](rt::Cpu& c) { c.regs.gpr[3] = kind.count(c.regs.gpr[3]) ? kind[c.regs.gpr[3]] : 33; });
    f.stub(SetCostumeId, [this](rt::Cpu& c) { costume[c.regs.gpr[3]] = c.regs.gpr[4]; });
    f.stub(GetCostumeId, [this](rt::Cpu& c) { c.regs.gpr[3] = costume[c.regs.gpr[3]]; });
    f.stub(GetStocks, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(CamBoundsTop, [](rt::Cpu& c) { c.regs.fpr[1] = {77.0, 77.0}; });
    // Writes the x coordinate through the pointer in r4: 0xC0A00000 is -5.0 for spawn point 2 and
    // 0x40A00000 is 5.0 for the others, so both facings occur in one run.
    f.stub(Ground_801C2D24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] == 2 ? 0xC0A00000 : 0x40A00000); });
    // Hands out the planned draws in order, then 0, so a test can plan few draws and count the
    // calls separately.
    f.stub(TUL_Randi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.pop_front();
    });
    f.set_u8(kQueue + 0x06, 7);     // cpu_level
    // The count of remaining entries also picks the next one: with 3 left, entry 2 enters, and the
    // count drops to 2.
    f.set_u8(kQueue + 0x07, 3);     // remaining
    f.set_u8(kQueue + 0x08, 3);     // total
    f.set_u8(kQueue + 0x0A, 2);     // spawn_base
    f.set_u8(kQueue + 0x10, 0x40);  // active
    f.set_f32(kQueue + 0x1C, 1.0f);
    f.set_bytes(kQueue + 0x20, {0, 1, 2, 254});
    // The kinds of the entries, one byte each from entry 0.
    f.set_bytes(kQueue + 0xA2, {10, 11, 12});
  }
  // Lists the first two arguments of each call to one callee in call order, which mostly means
  // slot and value.
  std::vector<std::pair<u32, u32>> pairs(u32 callee) {
    std::vector<std::pair<u32, u32>> out;
    for (const auto& c : f.calls_to(callee)) out.push_back({c.arg(3), c.arg(4)});
    return out;
  }
};

TEST_F(OpponentEntry, ThreeOpponentsEnterInOneFrame) {
  // Three opponents enter but only two draws are planned. Slot 1 takes the 3 and gets type 24,
  // slot 2 leaves one entry and gets 23 without a draw, and slot 3 takes the 0 and gets 23.
  draws = {3, 0};
  f.call(at::fn_8016A4C8);
  using P = std::vector<std::pair<u32, u32>>;
  // Slots fill upwards while entries run downwards, so slot 1 gets entry 2 with kind 12 and slot 3
  // gets entry 0 with kind 10.
  EXPECT_EQ(pairs(at::SetPlayerCharacter), (P{{1, 12}, {2, 11}, {3, 10}}));
  EXPECT_EQ(pairs(at::SetCostumeId), (P{{1, 2}, {2, 1}, {3, 0}}));
  EXPECT_EQ(rt::read8(f.cpu(), kQueue + 0x07), 0);
  // These bytes record which entry each slot received: entry 2 in slot 1, entry 1 in slot 2 and
  // entry 0 in slot 3.
  EXPECT_EQ(rt::read8(f.cpu(), kQueue + 0x1A7), 2);
  EXPECT_EQ(rt::read8(f.cpu(), kQueue + 0x1A8), 1);
  EXPECT_EQ(rt::read8(f.cpu(), kQueue + 0x1A9), 0);
  // no draw for the opponent that leaves one entry
  EXPECT_EQ(f.calls_to(at::TUL_Randi).size(), 2u);
  EXPECT_EQ(pairs(at::SetCpuType), (P{{1, 24}, {2, 23}, {3, 23}}));
  // slot 1 wears the human's kind and costume
  EXPECT_EQ(pairs(at::SetSubColor), (P{{1, 1}, {2, 0}, {3, 0}}));
  // Slot 1 asks for spawn point 1 + 2 - 1 = 2, where 2 is the queue's spawn_base.
  EXPECT_EQ(pairs(at::Ground_801C2D24)[0].first, 2u);
  std::vector<f64> facing;
  for (const auto& c : f.calls_to(at::SetFacingDirection)) facing.push_back(c.farg(1));
  // Slot 1 stands at x = -5 and faces 1.0; the other two stand at x = 5 and face -1.0, so each
  // looks towards the middle.
  EXPECT_EQ(facing, (std::vector<f64>{1.0, -1.0, -1.0}));
  EXPECT_EQ(pairs(at::SetTeam), (P{{1, 4}, {2, 4}, {3, 4}}));
  EXPECT_EQ(pairs(at::SetCpuLevel), (P{{1, 7}, {2, 7}, {3, 7}}));
  EXPECT_EQ(pairs(at::SetNametagSlotID), (P{{1, 120}, {2, 120}, {3, 120}}));
  EXPECT_EQ(pairs(at::SetMoreFlagsBit5), (P{{1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(f.calls_to(at::SetStructFunc)[0].arg(4), 0x8016A488u);
  EXPECT_EQ(f.calls_to(at::fn_8016B738)[0].arg(3), 1u);
  // the entry loop's queries return from their own sites
  EXPECT_EQ(f.calls_to(at::GetFlagsBit1)[0].lr, at::fn_8016A4C8 + 4);
  // SetCpuType has two sites. This is the first, at index 28 of the list, so it returns to word
  // 29.
  EXPECT_EQ(f.calls_to(at::SetCpuType)[0].lr, at::fn_8016A4C8 + 4 * 29);
  // a live opponent keeps the queue active
  EXPECT_EQ(rt::read8(f.cpu(), kQueue + 0x10), 0x40);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8016A4C8u, 0x80032330u),
            (std::vector<u32>{56, 68, 152, 56, 68, 152, 56, 68, 152}));
  // The thirteen returns at 60 fit the sub colour scans: slot 1's ends at once on the matching
  // human, and the other two pass over six slots, 1 + 6 + 6. The two at 180 fit the finished
  // check, which reaches slot 1 and finds it alive.
  EXPECT_EQ(testing::return_offsets(f, 0x8016A4C8u, 0x8003241Cu),
            (std::vector<u32>{60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 180, 180}));
}

TEST_F(OpponentEntry, InactiveQueueDoesNothing) {
  f.set_u8(kQueue + 0x10, 0x00);
  // No entries are left either, so the empty call list shows that the active flag is tested before
  // the finished check as well as before the entries.
  f.set_u8(kQueue + 0x07, 0);
  f.call(at::fn_8016A4C8);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(OpponentEntry, SpentQueueWithoutLiveOpponentsFinishes) {
  f.set_u8(kQueue + 0x07, 0);
  // The stock count is 0 for whichever slot the finished check asks about, so nothing holds the
  // queue open.
  f.stub(at::GetStocks, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.call(at::fn_8016A4C8);
  EXPECT_TRUE(f.calls_to(at::SetPlayerCharacter).empty());
  EXPECT_EQ(rt::read8(f.cpu(), kQueue + 0x10), 0x80);  // finished, not active
}

// The two calls through the queue's pointers stand after the planted calls:
// the entry callback, then the finish callback.
constexpr u32 kBlrl = 0x4E800021, kOnEnter = 0x80500000, kOnFinish = 0x80500100;
// Words 0 to 46 hold the planted calls, so the two calls through the link register take words 47
// and 48 and return to words 48 and 49. Word 49 is a plain return.
void plant_pointer_calls(testing::PortFixture& f) {
  f.set_u32(at::fn_8016A4C8 + 4 * 47, kBlrl);
  f.set_u32(at::fn_8016A4C8 + 4 * 48, kBlrl);
  f.set_u32(at::fn_8016A4C8 + 4 * 49, 0x4E800020);
}

TEST_F(OpponentEntry, FlagsCopyKindAndEntryCallback) {
  plant_pointer_calls(f);
  f.stub(kOnEnter);
  // A single free slot lets just one opponent in, so each setter is expected once, apart from
  // SetCpuType.
  reserved = {{4, 1}};
  f.set_u8(kQueue + 0x07, 3);  // entry 2 enters
  f.set_u8(kQueue + 0x08, 1);  // total 1: MoreFlagsBit5 0
  f.set_u8(kQueue + 0x0E, 1);  // copy_mode
  f.set_u8(kQueue + 0x0F, 0x5C);
  // Bit 0x40 keeps the queue active; the three lower bits turn on the extra setters that the next
  // test expects to be absent or to receive 0.
  f.set_u8(kQueue + 0x10, 0x40 | 0x08 | 0x04 | 0x02);
  f.set_bytes(kQueue + 0xA2, {10, 11, 4});
  // Entry 2's byte 0xF3 is read as signed, which is why SetUnk4D receives 0xFFFFFFF3. It is used
  // because entry 2 has kind 4 and copy_mode is on.
  f.set_bytes(kQueue + 0x124, {0x11, 0x12, 0xF3});
  f.set_f32(kQueue + 0x14, 1.75f);
  // The three factors differ, and each has an exact float form, so the comparisons with doubles
  // below need no tolerance and a swapped field would be noticed.
  f.set_f32(kQueue + 0x18, -0.5f);
  f.set_f32(kQueue + 0x1C, 0.375f);
  // The low two bits are set on purpose: a branch through the link register ignores them, so the
  // call must land on kOnEnter itself.
  f.set_u32(kQueue + 0x1BC, kOnEnter | 3);
  draws = {3};
  f.call(at::fn_8016A4C8);
  using P = std::vector<std::pair<u32, u32>>;
  // The type is set twice: first 24 from the draw of 3, then 27 by the second site because of the
  // queue's flags.
  EXPECT_EQ(pairs(at::SetCpuType), (P{{4, 24}, {4, 27}}));
  EXPECT_EQ(pairs(at::SetFlagsBit5), (P{{4, 1}}));
  EXPECT_EQ(pairs(at::SetFlagsAEBit0), (P{{4, 1}}));
  EXPECT_EQ(pairs(at::SetFlagsBit6), (P{{4, 1}}));
  EXPECT_EQ(pairs(at::SetMoreFlagsBit5), (P{{4, 0}}));
  EXPECT_EQ(pairs(at::SetMoreFlagsBit6), (P{{4, 0x5C}}));
  EXPECT_EQ(pairs(at::SetUnk4D), (P{{4, 0xFFFFFFF3}}));
  EXPECT_EQ(pairs(at::SetFlagsAEBit1), (P{{4, 1}}));
  EXPECT_EQ(f.calls_to(at::SetModelScale).at(0).farg(1), 0.375);
  EXPECT_EQ(f.calls_to(at::SetAttackRatio).at(0).farg(1), 1.75);
  EXPECT_EQ(f.calls_to(at::SetDefenseRatio).at(0).farg(1), -0.5);
  const auto enter = f.calls_to(kOnEnter);
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].arg(3), 4u);
  // The callback receives the slot and then the index of the entry that took it.
  EXPECT_EQ(enter[0].arg(4), 2u);
  EXPECT_EQ(enter[0].lr, at::fn_8016A4C8 + 4 * 48);
  // The stage entry point of slot 4: 4 + spawn_base - 1.
  EXPECT_EQ(pairs(at::Ground_801C2D24)[0].first, 5u);
}

TEST_F(OpponentEntry, WithoutTheQueueFlagsNothingExtra) {
  reserved = {{4, 1}};
  f.set_u8(kQueue + 0x07, 2);
  f.set_u8(kQueue + 0x0E, 0);  // copy_mode off: kind 4 takes no copy kind
  f.set_bytes(kQueue + 0xA2, {10, 4});
  // Entry 1 leaves one entry behind, so this draw is not used and the type is 23.
  draws = {2};
  f.call(at::fn_8016A4C8);
  using P = std::vector<std::pair<u32, u32>>;
  EXPECT_EQ(pairs(at::SetCpuType), (P{{4, 23}}));
  EXPECT_TRUE(f.calls_to(at::SetFlagsBit5).empty());
  // SetFlagsAEBit0 and SetFlagsBit6 are still called, with 0, while SetFlagsBit5 and
  // SetFlagsAEBit1 are not called at all.
  EXPECT_EQ(pairs(at::SetFlagsAEBit0), (P{{4, 0}}));
  EXPECT_EQ(pairs(at::SetFlagsBit6), (P{{4, 0}}));
  EXPECT_TRUE(f.calls_to(at::SetUnk4D).empty());
  EXPECT_TRUE(f.calls_to(at::SetFlagsAEBit1).empty());
}

TEST_F(OpponentEntry, FacingOfAnUnorderedOrZeroPosition) {
  struct Case {
    u32 x_bits;
    f64 facing;
  };
  // The facing is -1.0 only when x >= 0 holds. Minus zero equals zero and passes. A NaN fails the
  // comparison and gives 1.0, and so does 0x80000001, the negative number closest to zero.
  const Case cases[] = {{0x7FC00000, 1.0}, {0x80000000, -1.0}, {0x00000000, -1.0}, {0x80000001, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x_bits);
    f.clear_calls();
    reserved = {{1, 1}};
    // Each pass uses up the single entry, so it is put back. The queue itself stays active between
    // passes, because the opponent that entered reports one stock.
    f.set_u8(kQueue + 0x07, 1);
    // The stub holds a reference to the current row, which is enough because it is set again in
    // each pass before the call.
    f.stub(at::Ground_801C2D24, [&c](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], c.x_bits); });
    f.call(at::fn_8016A4C8);
    ASSERT_EQ(f.calls_to(at::SetFacingDirection).size(), 1u);
    EXPECT_EQ(f.calls_to(at::SetFacingDirection)[0].farg(1), c.facing);
  }
}

TEST_F(OpponentEntry, SpentQueueWaitsForItsLastLiveOpponent) {
  plant_pointer_calls(f);
  f.set_u8(kQueue + 0x07, 0);
  f.set_u32(kQueue + 0x1B8, kOnFinish | 1);
  f.stub(kOnFinish);
  // The slot has to be both reserved and present to hold the queue open; the reserved slots 2 and
  // 3 have no player and do not count.
  kind[1] = 5;              // reserved slot 1 is in the match
  f.call(at::fn_8016A4C8);  // and still has stocks
  EXPECT_EQ(rt::read8(f.cpu(), kQueue + 0x10), 0x40);
  EXPECT_TRUE(f.calls_to(kOnFinish).empty());
  EXPECT_TRUE(f.calls_to(at::SetPlayerCharacter).empty());
}

TEST_F(OpponentEntry, ASpentQueueWaitsOnAnyNonzeroStockCount) {
  plant_pointer_calls(f);
  f.set_u8(kQueue + 0x07, 0);
  f.set_u32(kQueue + 0x1B8, kOnFinish | 1);
  f.stub(kOnFinish);
  kind[1] = 5;
  // 0x80000000 is negative as a signed number, so the wait must depend on the count being nonzero
  // and not on its being above zero.
  for (const u32 stocks : {2u, 0x80000000u}) {
    SCOPED_TRACE(stocks);
    f.stub(at::GetStocks, [stocks](rt::Cpu& c) { c.regs.gpr[3] = stocks; });
    // The call list is not cleared between passes; the check that the callback was not called
    // covers the earlier pass too.
    f.call(at::fn_8016A4C8);
    EXPECT_EQ(rt::read8(f.cpu(), kQueue + 0x10), 0x40);
    EXPECT_TRUE(f.calls_to(kOnFinish).empty());
  }
}

TEST_F(OpponentEntry, AReservedSlotWhosePlayerStateIsNotZeroTakesNoEntry) {
  // A state with only the top bit set must block the entry just as 1 and 2 do.
  for (const u32 state : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(state);
    f.clear_calls();
    f.stub(at::GetPlayerState, [state](rt::Cpu& c) { c.regs.gpr[3] = state; });
    f.set_u8(kQueue + 0x07, 3);
    f.call(at::fn_8016A4C8);
    // A refused slot must not use up an entry, so the remaining count stays at 3.
    EXPECT_EQ(rt::read8(f.cpu(), kQueue + 0x07), 3);
    EXPECT_TRUE(f.calls_to(at::SetPlayerCharacter).empty());
  }
}

TEST_F(OpponentEntry, FinishCallbackStaysUnlessItAnswersOne) {
  plant_pointer_calls(f);
  f.stub(at::GetStocks, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  for (const u32 answer : {0u, 1u}) {
    SCOPED_TRACE(answer);
    f.clear_calls();
    // The previous pass marked the queue as finished, and an answer of 1 also clears the pointer,
    // so the count, flags and callback are set up again each time.
    f.set_u8(kQueue + 0x07, 0);
    f.set_u8(kQueue + 0x10, 0x40 | 0x3F);
    f.set_u32(kQueue + 0x1B8, kOnFinish | 2);
    f.stub(kOnFinish, [answer](rt::Cpu& c) { c.regs.gpr[3] = answer; });
    f.call(at::fn_8016A4C8);
    const auto finish = f.calls_to(kOnFinish);
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(finish[0].arg(3), 1u);
    EXPECT_EQ(finish[0].lr, at::fn_8016A4C8 + 4 * 49);
    // 0x7F becomes 0xBF: the active bit goes, the finished bit comes, and the six lower bits stay.
    EXPECT_EQ(rt::read8(f.cpu(), kQueue + 0x10), 0x80 | 0x3F);  // finished, not active, the rest kept
    // An answer of 1 clears the stored pointer. After 0 the word stays as it was, with the extra
    // low bit that the call itself ignored.
    EXPECT_EQ(rt::read32(f.cpu(), kQueue + 0x1B8), answer == 1 ? 0u : (kOnFinish | 2));
  }
}

}  // namespace
}  // namespace korv::game::vs_flow_opponent_entry
