// Wevra's states in the leader's side special in lockstep against guest code
// written from their steps, in both floating-point modes: the motion copied
// from the leader and the body turned by facings whose double product rounds
// apart from a single one; the carried partner with equal and differing
// airborne flags; the trailing partner over counter values around the cap,
// odd facings for the fused offset, both floor answers, and the release by
// the leader's command.
#include <gtest/gtest.h>

#include <limits>

#include "ft_quenti_lockstep.h"
#include "state_change_lockstep.h"

// Supplies the guest code that the fixture hands to its Bench base along with a unit name. Each
// check then picks one entry address and a label for the case, so this must hold code for the four
// addresses used below.
const korv::testing::GuestCode& guest_code_ft_wevra_side_lockstep();

namespace korv::game::ft_wevra_side_lockstep_test {
namespace {

using ft_quenti_lockstep::bits;
using ft_quenti_lockstep::kSda2;
using ft_quenti_lockstep::stand_in;

// The suffix 0 marks the ground callback and 1 the air callback, so each test runs its cases over
// both.
constexpr u32 kPhys0 = 0x80123E60, kPhys1 = 0x80123EFC, kColl0 = 0x80123F98, kColl1 = 0x801241A0;
constexpr u32 kLeaderGObj = 0x80A60000, kLeader = 0x80A70000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 { kEntity, kOutside, kCommand, kFloor, kRotation, kNone };

// The test parameter is the floating-point mode, so each case below runs once under console and
// once under host semantics. The constructor builds the leader in guest memory, and the tests then
// change just the fields their cases are about.
struct WevraSideLockstep : ::testing::TestWithParam<u8>, ft_quenti_lockstep::Bench {
  WevraSideLockstep() : Bench(guest_code_ft_wevra_side_lockstep(), "vantor/ft/kinds/ftWevra/ftwevraspecials") {
    ppc::set_fp_mode(GetParam());
    using namespace rt::return_kind;
    port(0x8003418C, stand_in<0x8003418C, kEntity, 2, 0>, r3);
    port(0x8011F964, stand_in<0x8011F964, kOutside, 1, 0>, r3);
    port(0x8011F6FC, stand_in<0x8011F6FC, kCommand, 1, 0>, r3);
    port(0x80082888, stand_in<0x80082888, kFloor, 2, 0>, r3);
    port(0x800824A0, stand_in<0x800824A0, kFloor, 2, 0>, r3);
    port(0x8007D5D4, stand_in<0x8007D5D4, kNone, 1, 0>, none);
    port(0x8007D7FC, stand_in<0x8007D7FC, kNone, 1, 0>, none);
    port(0x800693AC, state_change_lockstep::changes_fighter_state<stand_in<0x800693AC, kNone, 4, 3>>, none);
    port(0x800849EC, stand_in<0x800849EC, kNone, 2, 0>, none);
    port(0x80075E78, stand_in<0x80075E78, kRotation, 2, 0>, f1);
    port(0x8007592C, stand_in<0x8007592C, kNone, 2, 1>, none);
    port(0x80075AF0, stand_in<0x80075AF0, kNone, 2, 1>, none);
    rt::write32(cpu(), kSda2 - 0x6F7C, bits(1.5f));
    // These two words form the double 1.5707963267948966, high word at the lower address. The
    // facing is multiplied by it in double precision, so both halves must be in place before a
    // physics check.
    rt::write32(cpu(), kSda2 - 0x6F78, 0x3FF921FB);
    rt::write32(cpu(), kSda2 - 0x6F74, 0x54442D18);
    // The entity lookup answers with the leader's object, and the code reaches the leader's
    // fighter through this pointer. Without it the values planted below would not be found.
    rt::write32(cpu(), kLeaderGObj + 0x2C, kLeader);
    b_at(0xC, 0x81);
    answer(kEntity, kLeaderGObj);
    answer(kRotation, 0, -0.4f);
    f_at(0x894, 12.5f);
    // The six words from 0x74 to 0x88 get 0.25, 0.5 and so on up to 1.5. No two are equal, so a
    // copy from the wrong offset shows.
    for (u32 i = 0; i < 6; ++i) leader(0x74 + 4 * i, 0.25f * f32(i + 1));
    leader(0xB0, 1.7f);
    leader(0xB4, -3.25f);
    leader(0xB8, 0.5f);
    leader(0xEC, -2.2f);
    leader(0xE4, 0.7f);
  }
  // The mode is set through a free function and outlives the fixture, so it goes back to console
  // semantics for whatever test runs next.
  ~WevraSideLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
  void leader(u32 offset, f32 v) { rt::write32(cpu(), kLeader + offset, bits(v)); }
  void leader_word(u32 offset, u32 v) { rt::write32(cpu(), kLeader + offset, v); }
};

INSTANTIATE_TEST_SUITE_P(BothModes, WevraSideLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(WevraSideLockstep, ThePhysicsCopiesTheLeaderAndTurnsTheBody) {
  for (const f32 facing : {1.0f, -1.0f, 0.3f, 2.5f, kNaN, -0.0f}) {
    SCOPED_TRACE(facing);
    leader(0x2C, facing);
    // The partner's own facing is set to 9, a value no case gives the leader, and set again before
    // the air check. A callback that failed to copy the leader's facing would therefore leave a
    // visible difference.
    f_at(0x2C, 9.0f);
    check(kPhys0, "ground");
    f_at(0x2C, 9.0f);
    check(kPhys1, "air");
  }
}

TEST_P(WevraSideLockstep, TheCarriedPartnerTakesTheLeadersPlace) {
  // The last pair uses flags that are neither 0 nor 1. Both count as true yet they differ, so a
  // comparison of truth values would part from a comparison of whole words.
  struct Case {
    const char* what;
    u32 own, leaders;
  } const cases[] = {{"both grounded", 0, 0},
                     {"both airborne", 1, 1},
                     {"leader airborne", 0, 1},
                     {"partner airborne", 1, 0},
                     {"odd flags", 2, 0x80000001}};
  // Zero from both queries means that the leader is still paired and has given no release, which
  // selects the carried branch.
  answer(kOutside, 0);
  answer(kCommand, 0);
  for (const u32 fn : {kColl0, kColl1}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      w_at(0xE0, k.own);
      leader_word(0xE0, k.leaders);
      w_at(0x2340, 2);
      check(fn, k.what);
    }
  }
}

TEST_P(WevraSideLockstep, TheTrailingPartnerOverCountsFacingsAndFloors) {
  // before is the trailing counter on entry. For "to the cap" it goes from 4 to 5, and with facing
  // -1 and the leader at 20 the partner lands at 20 - 1.5 * 5 * -1 = 27.5. From minus one the
  // counter becomes 0 and the offset vanishes.
  struct Case {
    const char* what;
    u32 before;
    f32 facing, x;
    u32 floor;
  } const cases[] = {
      {"first step", 0, 1.0f, 20.0f, 1},
      {"to the cap", 4, -1.0f, 20.0f, 1},
      {"over the cap", 5, 1.0f, 20.0f, 1},
      {"far over", 9, 1.0f, -7.0f, 1},
      {"from minus one", 0xFFFFFFFF, 1.0f, 3.0f, 1},
      {"odd facing", 0, 1.0000001f, 1.7f, 1},
      {"odd facing, later", 2, 1.0000001f, 2.9f, 1},
      {"facing zero", 3, 0.0f, 1.0f, 1},
      {"facing not a number", 3, kNaN, 1.0f, 1},
      {"floor lost or landed", 1, 1.0f, 5.0f, 0},
      {"floor answer odd", 1, -1.0f, 5.0f, 0x80000000},
  };
  for (const u32 fn : {kColl0, kColl1}) {
    // Either answer alone releases the partner. The second pair uses a command with just the top
    // bit set, so it must be tested as a whole word against zero.
    for (const auto& [outside, command] : {std::pair{1u, 0u}, std::pair{0u, 0x80000000u}}) {
      answer(kOutside, outside);
      answer(kCommand, command);
      for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        w_at(0x2340, k.before);
        f_at(0x2C, k.facing);
        leader(0xB0, k.x);
        // One answer works in opposite ways: zero makes the ground callback switch to the air
        // state, while nonzero makes the air callback switch to the ground state.
        answer(kFloor, k.floor);
        // These four words and the value at 0x84 start nonzero because a switch clears words here,
        // and a clear over zeros would not show.
        for (u32 off = 0x2200; off <= 0x220C; off += 4) w_at(off, 0x33);
        f_at(0x84, -6.0f);
        check(fn, k.what);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_wevra_side_lockstep_test
