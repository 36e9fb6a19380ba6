// The dash attack, the tilts and the strong attacks in lockstep against
// guest code written from their steps, in both floating-point modes: each
// unit's functions over a spread of presses, sticks and their flick timers,
// angles at and around the thresholds, held items and classes, kinds, motion
// entries and the answers of the interrupt chains; then the results the
// steps fix where the Parts single them out.
#include <gtest/gtest.h>

#include <limits>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "ft_attack_bench.h"
#include "ft_attack_states.h"
#include "ppc/fp_bits.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_attack_ground();

namespace korv::game::ft_attack_test {
namespace {

// Every input test an interrupt callback of these units may reach.
const std::vector<u32> kChain = {
    0x8008BFC4, 0x8008C830, 0x8008CB44, 0x8008B658, 0x8008B980, 0x8008BB44, 0x8008A9F8, 0x800CAED0,
    0x800CA094, 0x800D5F58, 0x800C97DC, 0x800C9468, 0x80096540, 0x800D695C, 0x800D6824, 0x800D68C0,
    0x800D8990, 0x800CECE8, 0x80091A4C, 0x800DE9D8, 0x800D5FB0, 0x800D8AE0, 0x8006F238, 0x800DF1C8,
    0x800DF21C, 0x800DF2D8, 0x800DF30C, 0x800DF3A8, 0x800DF3DC, 0x80094E54, 0x8026B594, 0x8008A4D4};

struct Unit {
  std::string_view name;
  std::vector<u32> functions;
};
const Unit kUnits[] = {
    {"vantor/ft/kinds/ftCommon/ftCo_AttackDash",
     {0x8008B3E4, 0x8008B498, 0x8008B4D4, 0x8008B548, 0x8008B584, 0x8008B5AC, 0x8008B600, 0x8008B638}},
    {"vantor/ft/kinds/ftCommon/ftCo_AttackS3", {0x8008B658, 0x8008B788, 0x8008B8D4, 0x8008B910, 0x8008B940, 0x8008B960}},
    {"vantor/ft/kinds/ftCommon/ftCo_AttackHi3", {0x8008B980, 0x8008BA38, 0x8008BA98, 0x8008BAD4, 0x8008BB04, 0x8008BB24}},
    {"vantor/ft/kinds/ftCommon/ftCo_AttackLw3",
     {0x8008BB44, 0x8008BC00, 0x8008BC34, 0x8008BC70, 0x8008BCFC, 0x8008BD80, 0x8008BF84, 0x8008BFA4}},
    {"vantor/ft/kinds/ftCommon/ftCo_AttackS4",
     {0x8008BFC4, 0x8008C114, 0x8008C22C, 0x8008C348, 0x8008C3E0, 0x8008C520, 0x8008C55C, 0x8008C7F0, 0x8008C810}},
    {"vantor/ft/kinds/ftCommon/ftCo_AttackHi4",
     {0x8008C830, 0x8008C948, 0x8008CA38, 0x8008CA98, 0x8008CAD4, 0x8008CB04, 0x8008CB24}},
    {"vantor/ft/kinds/ftCommon/ftCo_AttackLw4", {0x8008CB44, 0x8008CC5C, 0x8008CCBC, 0x8008CCF8, 0x8008CD28, 0x8008CD48}},
};

void lay_out(FtBench& b) {
  const struct {
    u32 off;
    f32 v;
  } singles[] = {{0x20, 0.34375f},  {0x3C, 0.53125f}, {0x50, 0.7f},      {0x68, 2.9f},     {0x98, 0.3f},
                 {0x9C, 0.96875f},  {0xA0, 0.5f},     {0xA4, -0.5f},     {0xA8, -0.96875f}, {0xAC, 0.8125f},
                 {0xB0, -0.53125f}, {0xB8, 0.96875f}, {0xBC, 0.5f},      {0xC0, -0.34375f}, {0xC4, -0.96875f},
                 {0xCC, 1.0f},      {0xD0, 2.5f},     {0xD4, -0.8125f},  {0xD8, 4.0f}};
  for (const auto& s : singles) b.f32_at(kCommon + s.off, s.v);
  b.u32_at(kCommon + 0x40, 3);
  b.f32_at(kFighter + 0x128, 0.35f);
  b.u32_at(kFighter + 0x21EC, 0x11223344);
  b.u32_at(kFighter + 0x21D4, 0x55667788);
  b.u32_at(kFighter + 0x21D8, 0x99AABBCC);
  b.u32_at(kFighter + 0x2210, 0xDDEEFF01);
}

class FtGroundAttackLockstep : public FpModeTest {};

TEST_P(FtGroundAttackLockstep, EveryFunctionMatchesTheGuestCode) {
  for (const Unit& unit : kUnits) {
    for (const u32 fn : unit.functions) {
      FtBench b(guest_code_ft_attack_ground(), unit.name);
      lay_out(b);
      check_over_states(b, fn, kGObj, 200, kChain, [](FtBench& b, const AttackState& s, u32) {
        b.cpu().regs.fpr[1] = {f64(s.facing), 0.25};
        b.cpu().regs.fpr[2] = {f64(s.angle), 0.75};
      });
      if (HasFailure()) return;
    }
  }
}

TEST_P(FtGroundAttackLockstep, TheDashGrabWindowTruncatesAsTheProcessorDoes) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  for (const f32 v : {2.9f, -2.9f, 0.0f, nan, 3e9f, -3e9f, 2147483520.0f, -2147483648.0f, 0.5f}) {
    SCOPED_TRACE(v);
    FtBench b(guest_code_ft_attack_ground(), "vantor/ft/kinds/ftCommon/ftCo_AttackDash");
    b.f32_at(kCommon + 0x68, v);
    b.check(0x8008B584);
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, FtGroundAttackLockstep, kBothFpModes);

}  // namespace
}  // namespace korv::game::ft_attack_test
