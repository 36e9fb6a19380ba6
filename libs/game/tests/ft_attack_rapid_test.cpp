// The rapid-jab unit in lockstep against guest code written from its steps,
// in both floating-point modes: the tap count and its limit, the start and
// the loop's cycle and decision points, the special-move dispatch through
// the per-kind tables (zero entries, timers, the low bits of an entry), the
// up and down special inputs, and the item catch with its window.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/payloads.h"
#include "ft_attack_bench.h"
#include "ft_attack_states.h"
#include "ppc/fp_bits.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_attack_rapid();

namespace korv::game::ft_attack_test {
namespace {

constexpr u32 kTables[] = {0x803C146C, 0x803C167C, 0x803C1700, 0x803C1784};
// Stand-ins the tables' entries name (with low bits the dispatch must drop).
constexpr u32 kEntries[] = {0x8014C07C, 0x800F1F68, 0x8011659C, 0x80115BB0, 0x8014ADB8};
const std::vector<u32> kChain = {0x80094790, 0x8006F238, 0x800942A0, 0x8026B300};

struct Function {
  u32 addr;
  u32 r3;
};
constexpr Function kFunctions[] = {
    {0x800D6824, kGObj}, {0x800D688C, kFighter}, {0x800D68C0, kGObj}, {0x800D6928, kFighter},
    {0x800D695C, kGObj}, {0x800D69C4, kGObj},    {0x800D6A50, kGObj}, {0x800D6AC4, kGObj},
    {0x800D6B00, kGObj}, {0x800D6B8C, kGObj},    {0x800D6C0C, kGObj}, {0x800D6C60, kGObj},
    {0x800D6D48, kGObj}, {0x800D6E34, kGObj},    {0x800D6E70, kGObj}, {0x800D6E98, kGObj},
    {0x800D6EB8, kGObj}, {0x800D6ED8, kGObj},    {0x800D6EF8, kGObj}, {0x800D6F18, kGObj},
    {0x800D6F38, kGObj}, {0x800D6F58, kGObj},    {0x800D705C, kGObj}, {0x800D7100, kGObj},
    {0x800D71D8, kGObj}, {0x800D7268, kFighter},
};

void lay_out(FtBench& b) {
  for (u32 t = 0; t < 4; ++t)
    for (u32 kind = 0; kind < 33; ++kind)
      b.u32_at(kTables[t] + 4 * kind, (kind + t) % 3 == 0 ? 0 : kEntries[(kind + t) % 5] | ((kind + t) & 3));
  b.f32_at(kCommon + 0x21C, 0.53125f);
  b.u32_at(kCommon + 0x1C, 3);
  b.u32_at(kCommon + 0x414, 0x12345);
  b.u32_at(kFighter + 0x1A8, 4);
  b.u8_at(kFighter + 0xC, 3);
  b.u32_at(kFighter + 0x5E8, kScratch + 0x400);
  b.u32_at(kKindData + 8, kScratch + 0x300);
  b.u8_at(kScratch + 0x310, 5);
  b.u32_at(kScratch + 0x400 + 5 * 16, 0x80B00500);  // the hold part's joint
}

class FtRapidJabLockstep : public FpModeTest {};

TEST_P(FtRapidJabLockstep, EveryFunctionMatchesTheGuestCode) {
  const f32 frames[] = {0.0f, -0.0f, 1.5f, 2.0f, -1.0f, 0.25f, 7.0f};
  for (const Function& fn : kFunctions) {
    FtBench b(guest_code_ft_attack_rapid(), "vantor/ft/kinds/ftCommon/ftCo_Attack100");
    lay_out(b);
    check_over_states(b, fn.addr, fn.r3, 200, kChain, [&](FtBench& b, const AttackState& s, u32 n) {
      b.answer(0x800942A0, {s.answers & 4 ? kItem + 0x100 : 0});
      b.answer(0x8026B300, {s.answers & 8 ? 29u : 7u});
      b.u32_at(kFighter + 0x1A54, s.flick_x);
      b.f32_at(kFighter + 0x894, frames[n % 7]);
      b.f32_at(kFighter + 0x89C, n % 3 ? 2.0f : 0.25f);
      b.u8_at(kFighter + 0x2210, s.flags & 0x10 ? 0x5F : 0x4F);
      b.u32_at(kFighter + 0x2344, s.script_var);
      b.u8_at(kFighter + 0x686, s.flick_y % 2);
      b.u8_at(kFighter + 0x687, s.flick_x % 2);
      b.u8_at(kFighter + 0x689, (s.flick_x + s.flick_y) % 2);
      b.u8_at(kFighter + 0x68B, s.flick_y);
      b.u8_at(kFighter + 0x683, s.flick_x);
      b.u16_at(kFighter + 0x209C, u16(n % 3));
      b.u8_at(kFighter + 0x2224, s.flags & 0x40 ? 0x9B : 0xDB);
      b.u8_at(kFighter + 0x221F, s.flags);
      b.u32_at(kFighter + 0x1978, 0x77777777);
      b.cpu().regs.gpr[4] = fn.addr == 0x800D6B00 ? 47 + n % 3
                            : fn.addr == 0x800D6C60 ? 0x80099010 | (n & 3)
                                                    : kItem + 0x200;
    });
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, FtRapidJabLockstep, kBothFpModes);

TEST(FtRapidJab, APressAndAReleaseInOneFrameCountOnce) {
  FtBench b(guest_code_ft_attack_rapid(), "vantor/ft/kinds/ftCommon/ftCo_Attack100");
  lay_out(b);
  b.u32_at(kFighter + 0x668, 0x100);
  b.u32_at(kFighter + 0x66C, 0x100);
  b.u32_at(kFighter + 0x1A54, 2);
  b.u8_at(kFighter + 0x2218, 0x20);
  b.check(0x800D6A50);
  EXPECT_EQ(b.word(kFighter + 0x1A54), 3u);
  EXPECT_EQ(b.cpu().regs.gpr[3], 0u);  // 3 taps of 4
  b.check(0x800D6A50);
  EXPECT_EQ(b.cpu().regs.gpr[3], 1u);
}

TEST(FtRapidJab, AOneFrameWindowRunsOutInTheCallThatCatches) {
  FtBench b(guest_code_ft_attack_rapid(), "vantor/ft/kinds/ftCommon/ftCo_Attack100");
  lay_out(b);
  b.u16_at(kFighter + 0x209C, 1);
  b.u8_at(kFighter + 0x2224, 0x01);
  b.answer(0x800942A0, {kItem});
  b.check(0x800D71D8);
  EXPECT_EQ(b.word(kFighter + 0x209C) >> 16, 0u);
  EXPECT_EQ(b.word(kFighter + 0x2224) >> 24, 0x41u);
  EXPECT_EQ(b.word(kFighter + 0x1974), kItem);
}

}  // namespace
}  // namespace korv::game::ft_attack_test

namespace korv::game::ft_attack_test {
namespace {

// A kind with an up special on the ground and none in the air: the guest
// calls address 0, and the port stops the same way (an unmapped access
// agreed by both sides, not a mismatch).
TEST(FtRapidJab, AnAirborneUpSpecialMissingFromItsTableStopsAsTheGuestDoes) {
  FtBench b(guest_code_ft_attack_rapid(), "vantor/ft/kinds/ftCommon/ftCo_Attack100");
  lay_out(b);
  b.u32_at(kFighter + 0x4, 7);
  b.u32_at(0x803C1784 + 4 * 7, 0x8014C07C);  // ftData_SpecialHi
  b.u32_at(0x803C146C + 4 * 7, 0);           // ftData_SpecialAirHi
  b.u8_at(kFighter + 0x68B, 200);
  b.cpu().regs.gpr[3] = kGObj;
  std::string stop;
  try {
    b.check(0x800D69C4);
  } catch (...) {
    stop = payload_text(std::current_exception());
  }
  EXPECT_EQ(stop, "unmapped read of 4 bytes at 0x00000000");
}

}  // namespace
}  // namespace korv::game::ft_attack_test
