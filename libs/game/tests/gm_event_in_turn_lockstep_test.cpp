// The event check whose opponents enter in turn, in lockstep against guest
// code written from its steps: the sound set-up of each match with its
// masks, the countdown, every branch of the opponents' stages with the
// costumes of fallen opponents, and the lost endings, each callee's calls
// returning to their own sites.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_event_in_turn_lockstep();

namespace korv::game::gm_event_in_turn_lockstep_test {
namespace {

constexpr u32 kCheck = 0x801BDE94;
constexpr u32 kSaveBlock = 0x80500000;
constexpr u32 kTable = 0x80520000;
constexpr u32 kEvent0 = 0x80530000;
constexpr u32 kFlash = 0x80530300;
constexpr u32 kEvent = 0x80531000;
constexpr u32 kSeries = 0x80531300;
constexpr u32 kPlayers = 0x80531200;
constexpr u32 kController = 0x8046B6A0;
constexpr u32 kAnswers = 0x80A00000;
constexpr u32 kGobj = 0x80601230;
constexpr u8 kId = 29;

namespace rk = rt::return_kind;
// Answers 0 to 3 are the stocks by slot, 4 the stock from p1_stock, 5 seconds and 6 frames; 7 is
// the running count that mask keeps.
u32 answer(rt::Cpu& c, u32 k) { return rt::read32(c, kAnswers + 4 * k); }
void stocks(rt::Cpu& c) { c.regs.gpr[3] = answer(c, c.regs.gpr[3] & 3); }
void p1_stock(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 4); }
void seconds(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 5); }
void frames(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 6); }
void controller(rt::Cpu& c) { c.regs.gpr[3] = kController; }
// Gives a different bit pair on each of 32 calls, r3 rising from 1 and r4 falling from 0x80000000:
// the second call returns 2 and 0x40000000. Masks joined in the wrong halves, or one left out,
// thus show. The remainder keeps the shift below 32, from where C++ leaves it undefined.
void mask(rt::Cpu& c) {
  const u32 n = answer(c, 7);
  rt::write32(c, kAnswers + 4 * 7, n + 1);
  c.regs.gpr[3] = 1u << (n % 32);
  c.regs.gpr[4] = 0x80000000u >> (n % 32);
}
// The player record copy: its kind and costume, as the match flow reads them.
void copy(rt::Cpu& c) {
  rt::write8(c, c.regs.gpr[3] + 0, rt::read8(c, c.regs.gpr[4] + 0));
  rt::write8(c, c.regs.gpr[3] + 3, rt::read8(c, c.regs.gpr[4] + 3));
}
void nothing(rt::Cpu&) {}

struct GmEventInTurnLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  GmEventInTurnLockstep() {
    bench.load(guest_code_gm_event_in_turn_lockstep());
    bench.register_unit("vantor/gm/gmevent");
    bench.register_port(0x80033BD8, stocks, rk::r3);
    bench.register_port(0x80033C4C, p1_stock, rk::r3);
    bench.register_port(0x8016AEEC, seconds, rk::r3);
    bench.register_port(0x8016AEFC, frames, rk::r3_half);
    bench.register_port(0x8016AE38, controller, rk::r3);
    bench.register_port(0x80026E84, mask, rk::r3_r4);
    bench.register_port(0x801BAB40, copy, rk::none);
    for (const u32 a : {0x80026F2Cu, 0x8002702Cu, 0x80027168u, 0x80027648u, 0x8002063Cu, 0x80390228u, 0x8016AC44u,
                        0x801BC4F4u, 0x8016EDDCu, 0x801BC670u, 0x80028B90u, 0x8016B274u, 0x8016B33Cu, 0x8016B364u,
                        0x8016B378u, 0x8016B328u})
      bench.register_port(a, nothing, rk::none);
    rt::write32(cpu(), 0x804D3EE0, kSaveBlock);
    rt::write32(cpu(), 0x804D6900, kTable);
    rt::write32(cpu(), 0x804DAC78, 0x3F800000);
    rt::write32(cpu(), kTable, kEvent0);
    rt::write32(cpu(), kEvent0 + 4, kFlash);
    rt::write32(cpu(), kFlash + 4, 0x2D);
    rt::write32(cpu(), kTable + 4 * kId, kEvent);
    rt::write32(cpu(), kEvent + 0x10, kSeries);
    rt::write32(cpu(), kEvent + 0x14, kPlayers);
    rt::write8(cpu(), kPlayers + 0, 0x85);
    // Opponent k gets kind 0x90 + k and costume k, so a mixed-up pointer shows in the copied
    // bytes. The pointers start at kSeries + 0x10, and opponent 4's record ends at 0x805312C0,
    // short of kSeries.
    for (u32 k = 0; k < 5; ++k) {
      const u32 d = kPlayers + 0x20 + 0x20 * k;
      rt::write32(cpu(), kSeries + 0x10 + 4 * k, d);
      rt::write8(cpu(), d + 0, u8(0x90 + k));
      rt::write8(cpu(), d + 3, u8(k));
    }
    rt::write8(cpu(), kSaveBlock + 0x535, kId);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(GmEventInTurnLockstep, EveryBranch) {
  struct Case {
    const char* what;
    u8 flags;
    // Stored in falling order of address: index at save block +0x550, state at +0x548, counter at
    // +0x540.
    u32 index, state, counter;
    // Signed, because one row gives slot 2 a stock of -1 to cover a value below zero as well as
    // zero.
    std::array<i32, 4> stock;
    i32 p1;
    u8 rules;
    // 0x1003B has the same low half as 59, which is 0x3B, so the clock-out row tells a half-word
    // read from a whole one.
    u32 frames;
    u8 player_kind, player_costume;
  } cases[] = {
      {"sound of the first match", 0x00, 0, 9, 0, {1, 1, 1, 1}, 1, 0x20, 59, 0x01, 0},
      {"sound of the second match", 0x02, 1, 9, 0, {1, 1, 1, 1}, 1, 0x20, 59, 0x01, 0},
      {"sound, then the countdown", 0x20, 0, 0, 0, {1, 0, 0, 0}, 0, 0x22, 59, 0x01, 0},
      {"countdown", 0x24, 0, 0, 5, {1, 0, 0, 0}, 0, 0x22, 59, 0x01, 0},
      {"countdown ends", 0x24, 0, 0, 0, {1, 0, 0, 0}, 0, 0x22, 59, 0x01, 0},
      {"first match, slot 1 out", 0x04, 0, 0, 0, {1, 0, 1, 1}, 1, 0x20, 59, 0x01, 0},
      {"first match, slot 2 out", 0x04, 0, 1, 0, {1, 0, -1, 1}, 1, 0x20, 59, 0x01, 0},
      {"first match, slot 3 out, next match", 0x04, 0, 2, 0, {1, 0, 0, 0}, 1, 0x20, 59, 0x93, 3},
      {"first match, slot 3 out, player out", 0x04, 0, 2, 0, {1, 0, 0, 0}, 0, 0x20, 59, 0x93, 2},
      {"first match, all up, clock out", 0x04, 0, 0, 0, {1, 1, 1, 1}, 1, 0x22, 0x1003B, 0x01, 0},
      {"second match, slot 1 out", 0x04, 1, 0, 0, {1, 0, 1, 1}, 1, 0x20, 59, 0x01, 0},
      {"second match, slot 2 out, won", 0x04, 1, 1, 0, {1, 0, 0, 0}, 1, 0x20, 59, 0x94, 4},
      {"second match, slot 2 out, costume 0x80", 0x04, 1, 1, 0, {1, 0, 0, 0}, 1, 0x20, 59, 0x01, 0},
      {"second match, no third", 0x04, 1, 2, 0, {1, 0, 0, 0}, 0, 0x20, 59, 0x01, 0},
      {"other state", 0x04, 0, 3, 0, {1, 0, 0, 0}, 1, 0x22, 59, 0x01, 0},
      {"flag 88", 0x84, 0, 0, 0, {1, 1, 1, 1}, 1, 0x22, 59, 0x01, 0},
  };
  for (const Case& c : cases) {
    rt::write8(cpu(), kSaveBlock + 0x53B, c.flags);
    rt::write32(cpu(), kSaveBlock + 0x550, c.index);
    rt::write32(cpu(), kSaveBlock + 0x548, c.state);
    rt::write32(cpu(), kSaveBlock + 0x540, c.counter);
    rt::write8(cpu(), kSaveBlock + 0x530, c.player_kind);
    rt::write8(cpu(), kSaveBlock + 0x531, c.player_costume);
    // The costume byte of opponent 4. It is 0x80 in the one row with index 1, state 1 and player
    // costume 0, and goes back to 4 in the others, as the rows share guest memory.
    rt::write8(cpu(), kPlayers + 0x20 + 0x20 * 4 + 3, c.player_costume == 0 && c.index == 1 && c.state == 1 ? 0x80 : 4);
    for (u32 s = 0; s < 4; ++s) rt::write32(cpu(), kAnswers + 4 * s, u32(c.stock[s]));
    rt::write32(cpu(), kAnswers + 4 * 4, u32(c.p1));
    rt::write32(cpu(), kAnswers + 4 * 5, 0);
    rt::write32(cpu(), kAnswers + 4 * 6, c.frames);
    // Restarts the mask count, so a row's masks do not depend on how many calls the rows before it
    // made.
    rt::write32(cpu(), kAnswers + 4 * 7, 0);
    rt::write8(cpu(), kController + 0x24C8, c.rules);
    auto& r = cpu().regs.gpr;
    // r24 to r31 are callee-saved, and distinct values let the check after the call name the
    // register that changed.
    for (u32 n = 24; n < 32; ++n) r[n] = 0x24240000 + n;
    testing::expect_clean_check(bench, checked, c.what, kCheck, {kGobj});
    for (u32 n = 24; n < 32; ++n) EXPECT_EQ(r[n], 0x24240000 + n) << c.what;
  }
}

}  // namespace
}  // namespace korv::game::gm_event_in_turn_lockstep_test
