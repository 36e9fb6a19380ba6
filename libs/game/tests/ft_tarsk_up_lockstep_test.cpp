// Tarsk's up special in lockstep against guest code written from its steps,
// in both floating-point modes: the start states' turn-around over the turn
// window, sticks at and around the threshold and facings whose double
// product rounds apart from a single one; the air follow state's fall, its
// drift products or slowing, and the partner anchor over the partner's
// states and its absence.
#include <gtest/gtest.h>

#include <limits>

#include "ft_quenti_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_tarsk_up_lockstep();

namespace korv::game::ft_tarsk_up_lockstep_test {
namespace {

using ft_quenti_lockstep::bits;
using ft_quenti_lockstep::stand_in;

constexpr u32 kTurn = 0x801214D4, kAirTurn = 0x80121558, kAirFollowPhys = 0x80122538;
constexpr u32 kPartnerGObj = 0x80A60000, kPartnerFighter = 0x80A70000, kPartnerParts = 0x80A80000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 { kEntity, kNone };

// lb_8000B1CC: logs and writes a position at r5.
void joint_position(rt::Cpu& c) {
  testing::log_damage_call(c, 0x8000B1CC, 3, 0);
  // 3e-39 lies below the smallest normal single, about 1.18e-38, so one coordinate of the anchor
  // is subnormal in both modes.
  const f32 p[3] = {-12.5f, 3e-39f, 7.75f};
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, bits(p[k]));
}

struct TarskUpLockstep : ::testing::TestWithParam<u8>, ft_quenti_lockstep::Bench {
  TarskUpLockstep() : Bench(guest_code_ft_tarsk_up_lockstep(), "vantor/ft/kinds/ftTarsk/fttarskspecialhi") {
    ppc::set_fp_mode(GetParam());
    using namespace rt::return_kind;
    // The last two template numbers count the integer and float arguments to log: 2 and 1 for the
    // rotation, 1 and 3 for the drift.
    port(0x8007D9FC, stand_in<0x8007D9FC, kNone, 1, 0>, none);
    port(0x80075AF0, stand_in<0x80075AF0, kNone, 2, 1>, none);
    port(0x8007D494, stand_in<0x8007D494, kNone, 1, 2>, none);
    port(0x8007D344, stand_in<0x8007D344, kNone, 1, 3>, none);
    port(0x8007CEF4, stand_in<0x8007CEF4, kNone, 1, 0>, none);
    port(0x8003418C, stand_in<0x8003418C, kEntity, 2, 0>, r3);
    port(0x8000B1CC, joint_position, none);
    // High word first, the two words form the double nearest pi / 2, which the turn multiplies by
    // the facing.
    rt::write32(cpu(), ft_quenti_lockstep::kSda2 - 0x6F78, 0x3FF921FB);
    rt::write32(cpu(), ft_quenti_lockstep::kSda2 - 0x6F74, 0x54442D18);
    rt::write32(cpu(), kPartnerGObj + 0x2C, kPartnerFighter);
    rt::write32(cpu(), kPartnerFighter + 0x5E8, kPartnerParts);
    // 0x1D0 is 29 * 16, the slot of joint 29, which the anchor asks for.
    rt::write32(cpu(), kPartnerParts + 0x1D0, 0x80A90000);
    b_at(0xC, 0x83);
    attr(0x80, 0.5f);
    attr(0x9C, 0.21f);
    attr(0xA0, 3.1f);
    attr(0xB0, 1.1f);
    attr(0xB4, 0.3f);
    f_at(0x174, 0.7f);
    f_at(0x17C, 2.9f);
    answer(kEntity, kPartnerGObj);
  }
  // The mode outlives the fixture, so it is put back before another test can inherit host
  // semantics.
  ~TarskUpLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

INSTANTIATE_TEST_SUITE_P(BothModes, TarskUpLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(TarskUpLockstep, TheTurnAroundOverWindowsSticksAndFacings) {
  // With the threshold at 0.5, a stick of exactly 0.5 does not turn, while -0.50000006, the next
  // single beyond it, does.
  struct Case {
    const char* what;
    u32 window;
    f32 stick, facing;
  } const cases[] = {
      {"no window", 0, 0.9f, 1.0f},
      {"turn left", 1, -0.9f, -1.0f},
      {"turn right", 0x80000000, 0.9f, 1.0f},
      {"at the threshold", 1, 0.5f, 1.0f},
      {"just past it", 1, -0.50000006f, -1.0f},
      {"stick not a number", 1, kNaN, 1.0f},
      {"odd facing", 1, 0.9f, 0.3f},
      {"another odd facing", 1, 0.9f, 2.5f},
      {"facing not a number", 1, 0.9f, kNaN},
  };
  for (const u32 fn : {kTurn, kAirTurn}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      // A run closes the window, so it is opened again for each case.
      w_at(0x2200, k.window);
      f_at(0x620, k.stick);
      f_at(0x2C, k.facing);
      check(fn, k.what);
    }
  }
}

TEST_P(TarskUpLockstep, TheAirFollowFallsDriftsOrSlowsAndAnchors) {
  // State 0x80000169 is 361 with the sign bit set, which must not pass for 361.
  struct Case {
    const char* what;
    f32 stick, vy;
    u32 partner_state;
    bool partner;
  } const cases[] = {
      {"drifting, partner flying", 0.9f, 2.0f, 365, true},
      {"drifting left, partner held", -0.9f, -2.0f, 361, true},
      {"at the threshold, falling", 0.5f, -1.0f, 366, true},
      {"still, rising", 0.0f, 1.0f, 362, true},
      {"falling, negative zero", 0.0f, -0.0f, 360, true},
      {"stick not a number, falling", kNaN, -1e-45f, 367, true},
      {"partner in a negative state", 0.9f, 1.0f, 0x80000169, true},
      {"no partner", 0.9f, 1.0f, 365, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f_at(0x620, k.stick);
    f_at(0x84, k.vy);
    rt::write32(cpu(), kPartnerFighter + 0x10, k.partner_state);
    answer(kEntity, k.partner ? kPartnerGObj : 0);
    // A not-a-number pattern in the anchor makes a word that was left unwritten differ from a
    // cleared or copied one.
    for (const u32 off : {0x2240u, 0x2244u, 0x2248u}) w_at(off, 0x7FC00001);
    check(kAirFollowPhys, k.what);
  }
}

}  // namespace
}  // namespace korv::game::ft_tarsk_up_lockstep_test
