// The shield-break states, the rolls and spot dodge, the air dodge and the
// rebound in lockstep against guest code written from their steps, in both
// floating-point modes: the launch and its effect joint, the down and
// stand-up variants, the roll's direction (-0.0 and NaN products), the
// windows at their bounds, kinds 13 and 14 with their callbacks, the air
// dodge's neutral zone, impulse and item window, and the rebound's speeds
// (a zero strength included) with its fixed return addresses.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "ft_attack_bench.h"
#include "ft_attack_states.h"
#include "ppc/fp_bits.h"
#include "testing/guest_code.h"

// Runs each address listed in kUnits over a shared sweep of fighter states, then pins exact
// results for two functions. Each bench is built from the guest code and one unit's name, and
// lay_out fills the memory before a test sets its own fields and checks. The two closing tests
// lean on lay_out's constants: the speeds and the last call argument they expect follow from them,
// so a value changed there needs new expectations.
const korv::testing::GuestCode& guest_code_ft_attack_dodge();

namespace korv::game::ft_attack_test {
namespace {

const std::vector<u32> kChain = {0x8006F238, 0x80097570, 0x800DF8B0, 0x800DF8E8, 0x8012CC1C, 0x80095328,
                                 0x800C3B10, 0x80094790};

// The name picks the ports the bench registers, so an address belongs under the unit that
// implements it.
struct Unit {
  std::string_view name;
  std::vector<u32> functions;
};
const Unit kUnits[] = {
    {"vantor/ft/kinds/ftCommon/ftCo_ShieldBreakFly",
     {0x80098B20, 0x80098C14, 0x80098C50, 0x80098C54, 0x80098C74, 0x80098C9C}},
    {"vantor/ft/kinds/ftCommon/ftCo_ShieldBreakFall", {0x80098D90, 0x80098DEC, 0x80098DF0, 0x80098DF4, 0x80098E14}},
    {"vantor/ft/kinds/ftCommon/ftCo_ShieldBreakDown", {0x80098E3C, 0x80098EBC, 0x80098EF8, 0x80098EFC, 0x80098F1C}},
    {"vantor/ft/kinds/ftCommon/ftCo_ShieldBreakStand", {0x80098F3C, 0x80098F90, 0x80098FCC, 0x80098FD0, 0x80098FF0}},
    {"vantor/ft/kinds/ftCommon/ftCo_Escape",
     {0x8009917C, 0x80099264, 0x800992A8, 0x80099314, 0x80099390, 0x80099438, 0x800994D8, 0x80099564,
      0x80099644, 0x800996F0, 0x80099714, 0x80099734, 0x80099754, 0x80099794, 0x8009980C, 0x80099894,
      0x800998EC, 0x80099954, 0x800999D8, 0x80099A14, 0x80099A18, 0x80099A38}},
    {"vantor/ft/kinds/ftCommon/ftCo_EscapeAir",
     {0x80099A58, 0x80099A9C, 0x80099BD0, 0x80099C24, 0x80099CEC, 0x80099D48, 0x80099D70}},
    {"vantor/ft/kinds/ftCommon/ftCo_Rebound",
     {0x80099D9C, 0x80099E24, 0x80099E44, 0x80099E80, 0x80099EBC, 0x80099EC0, 0x80099EFC}},
};

// The integer fields hold four different values, so a read at a neighbour's offset shows. Singles
// such as 0.37f and 1.3f have no exact binary form, which lets a difference in rounding show too.
void lay_out(FtBench& b) {
  const struct {
    u32 off;
    f32 v;
  } singles[] = {{0x314, -0.53125f}, {0x31C, 0.8125f}, {0x32C, 0.3f},   {0x330, 0.53125f}, {0x338, 3.1f},
                 {0x33C, 0.92f},     {0x340, 1.75f},   {0x344, 11.5f},  {0x3D8, 0.37f},    {0x3DC, 1.3f}};
  for (const auto& s : singles) b.f32_at(kCommon + s.off, s.v);
  b.u32_at(kCommon + 0x318, 3);
  b.u32_at(kCommon + 0x320, 4);
  b.u32_at(kCommon + 0x324, 17);
  b.u32_at(kCommon + 0x334, 9);
  // the small-data constants of the rebound and of the second flight entry,
  // unusual so that a constant built in instead of read shows
  b.f32_at(0x804D8690, 0.125f);
  b.f32_at(0x804D8694, 1.5f);
  b.f32_at(0x804D8698, 12.0f);
  // Base plus displacement: these land at 0x804D8650 and 0x804D8654.
  b.f32_at(0x804DF9E0 - 29584, 0.375f);
  b.f32_at(0x804DF9E0 - 29580, 1.25f);
  b.f32_at(kFighter + 0x1A4, 2.7f);
  b.f32_at(kFighter + 0x1AC, 18.0f);
  b.u32_at(kFighter + 0x2D4, kScratch + 0x500);
  // A lookup in two steps: byte 0x11 of this record is 6, which selects the 16-byte entry at 0x400
  // + 6 * 16 = 0x460 of kScratch, holding 0x80B00600. The shield-break test expects that word as a
  // fifth argument.
  b.u32_at(kKindData + 8, kScratch + 0x300);
  b.u8_at(kScratch + 0x311, 6);
  b.u32_at(kFighter + 0x5E8, kScratch + 0x400);
  b.u32_at(kScratch + 0x400 + 6 * 16, 0x80B00600);
  b.u32_at(kFighter + 0x21A0, 0x11111111);
  b.u32_at(kFighter + 0x21A8, 0x22222222);
}

class FtDodgeLockstep : public FpModeTest {};

TEST_P(FtDodgeLockstep, EveryFunctionMatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The rebound divides by this field, hence zero, a negative, NaN and a tiny value; 30 / 1e-30
  // still fits a single.
  const f32 strengths[] = {4.0f, 0.0f, -2.5f, 0.3f, nan, 1e-30f};
  const f32 directions[] = {1.0f, -1.0f};
  const f32 recoils[] = {0.0f, -0.0f, 2.5f, nan};
  const u32 states[] = {207, 208, 206, 0};
  for (const Unit& unit : kUnits) {
    for (const u32 fn : unit.functions) {
      FtBench b(guest_code_ft_attack_dodge(), unit.name);
      lay_out(b);
      // The list picks all hang on n, so their combination repeats every 60 states, and equal
      // moduli move together: state 207 comes with recoil 0.0f, 206 with 2.5f.
      check_over_states(b, fn, kGObj, 200, kChain, [&](FtBench& b, const AttackState& s, u32 n) {
        b.u32_at(kFighter + 0xE0, n % 3);
        b.u32_at(kFighter + 0x10, states[n % 4]);
        b.f32_at(kFighter + 0x191C, strengths[n % 6]);
        b.f32_at(kFighter + 0x1920, directions[n % 2]);
        b.f32_at(kFighter + 0x2340, recoils[n % 4]);
        b.u32_at(kFighter + 0x2344, s.script_var);
        b.f32_at(kFighter + 0x80, 1.5f + f32(n));
        b.f32_at(kFighter + 0x84, -2.25f);
        b.f32_at(kFighter + 0x88, 0.125f);
        b.f32_at(kFighter + 0xEC, 3.75f);
        b.u8_at(kFighter + 0x5F5, u8(n % 2));
        b.u8_at(kFighter + 0x221D, s.flags);
        b.u8_at(kFighter + 0x2222, s.flags);
        // The two bytes differ only in bit 0x10, which follows the same bit of the flags.
        b.u8_at(kFighter + 0x2210, s.flags & 0x10 ? 0x5F : 0x4F);
        b.answer_f1(0x8007D9D4, {s.angle});
        b.answer_f1(0x80326240, {0.6f - s.angle});
        b.answer_f1(0x803263D4, {s.angle * 0.75f});
        // This callee answers through the pointer in r4, so its 0 or 1 has to be placed in memory.
        b.fill_r4(0x80095328, {(s.answers >> 9) & 1});
        b.cpu().regs.gpr[4] = fn == 0x80099A9C ? n % 4 : 233 + n % 3;
        b.cpu().regs.gpr[5] = n % 5;
      });
      // Stops at the first function that fails, so one fault does not flood the log.
      if (HasFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, FtDodgeLockstep, kBothFpModes);

TEST(FtRebound, TheEntryReturnsAtItsGuestAddressesAndSetsBothSpeeds) {
  FtBench b(guest_code_ft_attack_dodge(), "vantor/ft/kinds/ftCommon/ftCo_Rebound");
  lay_out(b);
  b.f32_at(kFighter + 0x191C, 4.0f);
  b.f32_at(kFighter + 0x1920, 1.0f);
  b.check(0x80099D9C);
  const auto calls = b.calls();
  ASSERT_EQ(calls.size(), 2u);
  // LR holds the address after the branch, so this call sits at 0x80099DC8.
  EXPECT_EQ(calls[0].lr, 0x80099DCCu);
  EXPECT_EQ(calls[1].lr, 0x80099E10u);
  EXPECT_EQ(b.single(kFighter + 0x2344), 7.5f);                  // (12 + 18) / 4
  EXPECT_EQ(b.single(kFighter + 0x2340), -(4.0f * 0.37f + 1.3f));  // away from the direction
  // The log keeps f1 as a double; widening the stored single is exact, so equality holds.
  EXPECT_EQ(calls[1].f[0], f64(b.single(kFighter + 0x2340)));
}

TEST(FtShieldBreak, OnlyKind15GetsItsBit) {
  for (const u32 kind : {15u, 14u}) {
    FtBench b(guest_code_ft_attack_dodge(), "vantor/ft/kinds/ftCommon/ftCo_ShieldBreakFly");
    lay_out(b);
    b.u32_at(kFighter + 0x4, kind);
    b.u8_at(kFighter + 0x2222, 0x01);
    b.check(0x80098C9C);
    // Guest memory is big-endian, so the byte at 0x2222 is the top one of the word. Kind 15 turns
    // 0x01 into 0x11, keeping the bit already set.
    EXPECT_EQ(b.word(kFighter + 0x2222) >> 24, kind == 15 ? 0x11u : 0x01u);
    const auto calls = b.calls();
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[3].r, (std::vector<u32>{kGObj, kFighter + 0x60C, 0, 1051, 0x80B00600}));
    // In the PowerPC calling convention a clear CR bit 6 tells a variadic callee that no
    // floating-point arguments came in registers.
    EXPECT_EQ(calls[3].cr6, 0u);
  }
}

}  // namespace
}  // namespace korv::game::ft_attack_test
