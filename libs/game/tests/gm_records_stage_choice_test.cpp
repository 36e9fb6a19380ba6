// The stage choice before the character select on the port fixture: the
// random rule, the list rule's walk with its wrap and its locked stages, the
// turn rule and the loser rule with the search for a usable human, and the
// last-placed human remembered after a match.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_records_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_records_stage_choice_test {
namespace {

// Runs the guest function at gm_80167FC4 against planted memory: stubs answer its callees in r3,
// and the checks read back the bytes it stored. A case goes through prepare, which fills the block
// at kCss, the rule byte and the pad bytes, and then through run; the call record shows which
// callees were asked and with what. The first three bytes at kSetup carry state from one choice to
// the next. gm_80168710 is called directly, on a result block, and replaces the third byte of a
// four-byte block.
constexpr u32 gm_80167FC4 = 0x80167FC4, gm_80168710 = 0x80168710;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34, mnSelStageRandom = 0x8025BBD4, mnStageSel_8025BC08 = 0x8025BC08,
              gmMainLib_8015EDA4 = 0x8015EDA4, Stage_8022519C = 0x8022519C, shl2i = 0x80322D30,
              TUL_Randi = 0x80380580, memzero = 0x8000C160;
constexpr u32 kPads = 0x804C1FAC, kStageUnlocks = 0x803B790C;

constexpr u32 kCss = 0x80810000, kRules = 0x80820000, kUnlocked = 0x80821000, kResult = 0x80830000;
// Byte 0 is the slot of the last turn, byte 1 the last list entry and byte 2 the slot where the
// loser rule starts. They are read as signed bytes, so 255 is -1 and the next turn or entry after
// it is 0.
constexpr u32 kSetup = kCss + 8;

class StageChoice : public ::testing::Test {
 protected:
  StageChoice() {
    f.register_unit("vantor/gm/gm_1601");
    f.stub(gmMainLib_GetGameRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    // The answer is wider than its destination: 0x00011234 has to arrive at kCss + 3 as 0x34.
    f.stub(mnSelStageRandom, [](rt::Cpu& c) { c.regs.gpr[3] = 0x00011234; });
    // List entry k is stage kind 0x150 + k (with bits above the halfword).
    f.stub(mnStageSel_8025BC08, [](rt::Cpu& c) { c.regs.gpr[3] = 0xABCD0150u + c.regs.gpr[3]; });
    f.stub(gmMainLib_8015EDA4, [](rt::Cpu& c) { c.regs.gpr[3] = kUnlocked; });
    // Stage kind 0x150 + k has stage id 40 + k.
    f.stub(Stage_8022519C, [this](rt::Cpu& c) {
      // The caller has to drop the bits above the low byte. Kind 0x162 gives 0x12 + 40 = 58, so
      // the answer is 0x773A. With all_one_stage set, each kind answers id 40, which needs unlock
      // 0.
      c.regs.gpr[3] = 0x7700u | (all_one_stage ? 40u : ((c.regs.gpr[3] & 0xFFFF) - 0x150 + 40) & 0xFF);
    });
    gm_records::stub_shl2i(f);
    f.stub(TUL_Randi, [this](rt::Cpu& c) { c.regs.gpr[3] = random; });
    gm_records::stub_memzero(f);
    plant_calls(f, gm_80167FC4,
                {gmMainLib_GetGameRules, mnSelStageRandom, mnStageSel_8025BC08, gmMainLib_8015EDA4, Stage_8022519C,
                 shl2i, TUL_Randi});
    plant_calls(f, gm_80168710, {memzero, TUL_Randi});
    // Stages of the even list entries 0-20 need unlock j = k / 2.
    for (u32 j = 0; j < 11; ++j) f.set_bytes(kStageUnlocks + 3 * j, {static_cast<u8>(j), static_cast<u8>(40 + 2 * j), 0xEE});
  }
  rt::Cpu& cpu() { return f.cpu(); }
  u8 b(u32 addr) { return rt::read8(cpu(), addr); }
  // The 0xC5 fill tells a byte the guest code leaves alone from one it writes. A slot is a usable
  // human when its type and its pad byte are both 0. Calls are cleared last so that later counts
  // belong to one case. The unlock mask is not reset here; the list cases set it themselves.
  void prepare(u8 rule, std::array<u8, 3> leading, std::array<u8, 4> types, std::array<u8, 4> pads = {}) {
    f.set_bytes(kCss, std::vector<u8>(8, 0xC5));
    f.set_bytes(kSetup, {leading[0], leading[1], leading[2], 0x3A});
    for (u32 r = 0; r < 4; ++r) {
      f.set_u8(kCss + 0x71 + 36 * r, types[r]);
      f.set_u8(kPads + 68 * r + 0x41, pads[r]);
    }
    f.set_u8(kRules + 7, rule);
    f.clear_calls();
  }
  void run() {
    cpu().regs.gpr[3] = kCss;
    f.call(gm_80167FC4);
  }
  std::vector<u32> list_entries() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(mnStageSel_8025BC08)) out.push_back(c.arg(3));
    return out;
  }

  testing::PortFixture f;
  bool all_one_stage = false;
  u32 random = 0;
};

TEST_F(StageChoice, RandomAndNoRule) {
  prepare(1, {7, 8, 9}, {0, 0, 0, 0});
  run();
  EXPECT_EQ(b(kCss + 3), 0x34);
  EXPECT_EQ(b(kCss + 0), 0xC5);
  EXPECT_EQ(f.calls_to(mnSelStageRandom).size(), 1u);

  prepare(0, {7, 8, 9}, {0, 0, 0, 0});
  run();
  EXPECT_EQ(b(kCss + 0), 0);
  EXPECT_EQ(b(kCss + 3), 0xFF);

  // A rule value of 5 still sets the stage byte to 0xFF but leaves the picker byte as it was.
  prepare(5, {7, 8, 9}, {0, 0, 0, 0});
  run();
  EXPECT_EQ(b(kCss + 0), 0xC5);
  EXPECT_EQ(b(kCss + 3), 0xFF);
  EXPECT_EQ(f.calls().size(), 1u);  // the rules only
}

// The walk starts one past the stored entry, modulo 29. From 17 it tries 18: kind 0x162, stage id
// 58, unlock 9, which the mask 0x0200 holds, so the stage byte becomes 0x62 and the stored entry
// 18. Entry 21 has id 61, which is not in the unlock table, so it is accepted even with an empty
// mask.
TEST_F(StageChoice, ListRuleTakesTheNextAllowedStage) {
  struct Case {
    const char* what;
    u8 last;
    u16 unlocked;
    std::vector<u32> tried;
    u8 stage, stored;
  } const cases[] = {
      {"after the defaults: entry 0", 255, 0x0001, {0}, 0x50, 0},
      {"entry 0 locked: entry 1 needs no unlock", 255, 0x0000, {0, 1}, 0x51, 1},
      {"after the last entry: wraps to 0", 28, 0x0001, {0}, 0x50, 0},
      {"an unlock in the high byte", 17, 0x0200, {18}, 0x62, 18},
      {"locked, then one without an entry", 19, 0x0000, {20, 21}, 0x65, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare(2, {7, c.last, 9}, {0, 0, 0, 0});
    f.set_u16(kUnlocked, c.unlocked);
    run();
    EXPECT_EQ(list_entries(), c.tried);
    EXPECT_EQ(b(kCss + 3), c.stage);
    EXPECT_EQ(b(kSetup + 1), c.stored);
    EXPECT_EQ(b(kCss + 0), 0xC5);
    EXPECT_EQ(b(kSetup + 0), 7);
    std::vector<u32> ids;
    for (const auto& call : f.calls_to(Stage_8022519C)) ids.push_back(call.arg(3));
    std::vector<u32> kinds;
    for (const u32 k : c.tried) kinds.push_back(0x150 + k);
    EXPECT_EQ(ids, kinds);  // the stage kind's low halfword
    // r3 and r4 are the high and low words of the 64-bit value 1, and r5 is the shift count, at
    // most 10 for the eleven unlocks.
    for (const auto& call : f.calls_to(shl2i)) {
      EXPECT_EQ(call.arg(3), 0u);
      EXPECT_EQ(call.arg(4), 1u);
      EXPECT_LE(call.arg(5), 10u);
    }
  }
}

TEST_F(StageChoice, ListRuleWithEveryStageLocked) {
  // Each entry now needs unlock 0, the one bit 0xFFFE lacks. The walk has to end by itself after
  // 29 tries, 6 to 28 and then 0 to 5, with the stored entry still 5.
  all_one_stage = true;
  prepare(2, {7, 5, 9}, {0, 0, 0, 0});
  f.set_u16(kUnlocked, 0xFFFE);
  run();
  std::vector<u32> tried;
  for (u32 i = 0; i < 29; ++i) tried.push_back((5 + 1 + i) % 29);
  EXPECT_EQ(list_entries(), tried);
  EXPECT_EQ(b(kCss + 3), 0xFF);
  EXPECT_EQ(b(kSetup + 1), 5);
  EXPECT_EQ(f.calls_to(gmMainLib_8015EDA4).size(), 29u);
  EXPECT_EQ(f.calls_to(shl2i).size(), 29u);
}

TEST_F(StageChoice, ACorruptListIndexIsPassedOn) {
  // -128 + 1 leaves -127, whose truncating remainder by 29 is -11.
  prepare(2, {7, 0x80, 9}, {0, 0, 0, 0});
  f.set_u16(kUnlocked, 0xFFFF);
  // Entry -11 gives a kind below 0x150. With one shared stage id the outcome does not depend on
  // it, and unlock 0 is on, so the first try is taken.
  all_one_stage = true;
  run();
  ASSERT_EQ(list_entries().size(), 1u);
  EXPECT_EQ(list_entries()[0], static_cast<u32>(-11));
  EXPECT_EQ(b(kSetup + 1), 0xF5);
}

// The picker is the slot found plus one, or 0 for nobody. The turn rule begins one past the stored
// slot and reaches that slot last: from 1 it tries 2, 3, 0, 1. The loser rule begins at the stored
// slot itself: from 2 it passes type 1 and takes slot 3, picker 4. The turn rule stores its slot
// in byte 0, or 0 with nobody usable; the loser rule leaves that byte alone.
TEST_F(StageChoice, TurnAndLoserRulesFindTheNextUsableHuman) {
  struct Case {
    const char* what;
    u8 rule;
    std::array<u8, 3> leading;
    std::array<u8, 4> types, pads;
    u32 random;
    u8 picker, turn;
    bool randomised;
  } const cases[] = {
      {"turn after the defaults", 3, {255, 0, 255}, {1, 0, 0, 3}, {0, 0, 0, 0}, 0, 2, 1, false},
      {"turn wraps past slot 3", 3, {2, 0, 255}, {1, 0, 0, 3}, {0, 0, 0, 0}, 0, 2, 1, false},
      {"turn skips an unusable port", 3, {0, 0, 255}, {0, 0, 0, 0}, {0, 1, 0, 0}, 0, 3, 2, false},
      {"turn back to the same human", 3, {1, 0, 255}, {3, 0, 3, 3}, {0, 0, 0, 0}, 0, 2, 1, false},
      {"turn with nobody usable", 3, {1, 0, 255}, {0, 1, 0, 3}, {1, 0, 1, 0}, 0, 0, 0, false},
      {"loser of the last match", 4, {9, 9, 2}, {0, 3, 1, 0}, {0, 0, 0, 0}, 0, 4, 9, false},
      {"no loser: a random start", 4, {9, 9, 255}, {0, 0, 0, 1}, {0, 0, 0, 0}, 3, 1, 9, true},
      {"loser rule with nobody usable", 4, {9, 9, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}, 0, 0, 9, false},
      {"a negative start searches from (b + i) mod 4 unsigned", 4, {9, 9, 0x81}, {0, 0, 1, 1}, {0, 0, 0, 0}, 0, 2,
       9, false},
  };
  // A loser byte of 255 asks for a draw out of 4, and a draw of 3 meets type 1 there and goes on
  // to slot 0. 0x81 is negative too but makes no draw: as an unsigned word it leaves 1 modulo 4,
  // so slot 1 is tried first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    random = c.random;
    prepare(c.rule, c.leading, c.types, c.pads);
    run();
    EXPECT_EQ(b(kCss + 0), c.picker);
    EXPECT_EQ(b(kCss + 3), 0xFF);
    EXPECT_EQ(b(kSetup + 0), c.turn);
    EXPECT_EQ(b(kSetup + 1), c.leading[1]);
    EXPECT_EQ(b(kSetup + 2), c.leading[2]);
    const auto draws = f.calls_to(TUL_Randi);
    ASSERT_EQ(draws.size(), c.randomised ? 1u : 0u);
    if (c.randomised) {
      EXPECT_EQ(draws[0].arg(3), 4u);
    }
  }
}

// The worst human is the type 0 slot with the highest rank. With ranks 2, 3, 1, 2 and slot 1 not
// human, slots 0 and 3 tie: a draw of 1 out of 2 picks slot 3, a draw of 0 picks slot 0. A single
// candidate still costs a draw, out of 1. With no human there is no draw and 0xFF is stored.
TEST_F(StageChoice, LastPlacedHumanIsRemembered) {
  struct Case {
    const char* what;
    std::array<u8, 4> types, ranks;
    u32 random;
    u32 draw_of;  // 0: no draw
    u8 stored;
  } const cases[] = {
      {"nobody human", {1, 1, 3, 1}, {0, 1, 2, 3}, 0, 0, 0xFF},
      {"one worst human", {0, 1, 0, 0}, {0, 3, 2, 1}, 0, 1, 2},
      {"two share the worst rank", {0, 1, 0, 0}, {2, 3, 1, 2}, 1, 2, 3},
      {"two share it, the first drawn", {0, 1, 0, 0}, {2, 3, 1, 2}, 0, 2, 0},
      {"a lone human at rank 0", {1, 0, 1, 1}, {1, 0, 2, 3}, 0, 1, 1},
  };
  constexpr u32 s = kCss + 0x200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    random = c.random;
    for (u32 i = 0; i < 4; ++i) {
      f.set_u8(kResult + 0x58 + 0xA8 * i, c.types[i]);
      f.set_u8(kResult + 0x58 + 0xA8 * i + 0x05, c.ranks[i]);
    }
    f.set_bytes(s, {0x11, 0x22, 0x33, 0x44});
    f.clear_calls();
    cpu().regs.gpr[3] = kResult;
    cpu().regs.gpr[4] = s;
    f.call(gm_80168710);
    // Three of the four bytes have to survive: a stored slot of 3 gives 0x11220344.
    EXPECT_EQ(rt::read32(cpu(), s), 0x11220044u | u32{c.stored} << 8);
    const auto draws = f.calls_to(TUL_Randi);
    ASSERT_EQ(draws.size(), c.draw_of != 0 ? 1u : 0u);
    if (c.draw_of != 0) {
      EXPECT_EQ(draws[0].arg(3), c.draw_of);
    }
    const auto cleared = f.calls_to(memzero);
    ASSERT_EQ(cleared.size(), 1u);
    // The cleared four bytes are on the guest stack, so their address is compared with the stack
    // pointer recorded at that call.
    EXPECT_EQ(cleared[0].arg(3), cleared[0].sp + 8);
    EXPECT_EQ(cleared[0].arg(4), 4u);
  }
}

}  // namespace
}  // namespace korv::game::gm_records_stage_choice_test
