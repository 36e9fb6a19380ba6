// Umvari's rolling collision callbacks in lockstep against guest code written
// from their steps, in both floating-point modes: the ground roll's and the
// turn-around's floor checks, walls and take-offs with a facing pending; the
// air rolls' wall hit on
// either side with odd extents and normals, no floor, the floor bounce
// around the landing minimum (upward, zero and not-a-number velocities), the
// landings' minimum speeds and stick turns, the bounces, and the first
// roll's tail over quick-input counts at and around the threshold.
#include <gtest/gtest.h>

#include <limits>

#include "ft_quenti_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_umvari_air_roll_lockstep();

namespace korv::game::ft_umvari_air_roll_lockstep_test {
namespace {

using ft_quenti_lockstep::bits;
using ft_quenti_lockstep::kSda2;
using ft_quenti_lockstep::stand_in;

constexpr u32 kGroundColl = 0x8013187C, kTurnColl = 0x80131B60, kFirstColl = 0x80131F80, kSecondColl = 0x8013245C;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 { kFloor, kAngle, kNone };

// efSync_Spawn: logs, then copies the wall-hit record it is handed (the
// angle and the contact point, at r6) out of the frame, after the copies of
// earlier calls.
constexpr u32 kCopies = 0x80920000;
void spawn(rt::Cpu& c) {
  // The count is read before the call is logged, which makes it this call's zero-based index: call
  // 0 is copied to 0x80920000, call 1 to 0x80920010. Four words fill the 0x10 bytes of one copy.
  const u32 n = rt::read32(c, testing::kDamageCallLog);
  testing::log_damage_call(c, 0x8005FDDC, 4, 0, true);
  for (u32 k = 0; k < 4; ++k) rt::write32(c, kCopies + 0x10 * n + 4 * k, rt::read32(c, c.regs.gpr[6] + 4 * k));
}

struct UmvariAirRollLockstep : ::testing::TestWithParam<u8>, ft_quenti_lockstep::Bench {
  UmvariAirRollLockstep()
      : Bench(guest_code_ft_umvari_air_roll_lockstep(), "vantor/ft/kinds/ftUmvari/ftumvarispecials") {
    ppc::set_fp_mode(GetParam());
    using namespace rt::return_kind;
    port(0x800824A0, stand_in<0x800824A0, kFloor, 2, 0>, r3);
    port(0x80022C30, stand_in<0x80022C30, kAngle, 0, 2>, f1);
    port(0x8005FDDC, spawn, none);
    port(0x80030E44, stand_in<0x80030E44, kNone, 2, 0>, none);
    port(0x8007EBAC, stand_in<0x8007EBAC, kNone, 3, 0>, none);
    port(0x8012F0DC, stand_in<0x8012F0DC, kNone, 3, 1>, none);
    port(0x8007D7FC, stand_in<0x8007D7FC, kNone, 1, 0>, none);
    port(0x800693AC, state_change_lockstep::changes_fighter_state<stand_in<0x800693AC, kNone, 4, 3>>, none);
    port(0x80088148, stand_in<0x80088148, kNone, 4, 0>, none);
    port(0x8007592C, stand_in<0x8007592C, kNone, 2, 1>, none);
    port(0x80075AF0, stand_in<0x80075AF0, kNone, 2, 1>, none);
    port(0x80075CB4, stand_in<0x80075CB4, kNone, 2, 1>, none);
    port(0x80082888, stand_in<0x80082888, kFloor, 2, 0>, r3);
    port(0x80082978, stand_in<0x80082978, kFloor, 2, 0>, r3);
    port(0x8007D5D4, stand_in<0x8007D5D4, kNone, 1, 0>, none);
    // Offsets count down from the small-data base. Two entries make one double, high word first:
    // 0x6F78 and 0x6F74 give pi / 2, 0x6F60 and 0x6F5C give 2 * pi / 25. The other two are the
    // singles 0.5 and 0.01.
    const std::pair<u32, u32> constants[] = {{0x6F78, 0x3FF921FB}, {0x6F74, 0x54442D18}, {0x6F68, bits(0.5f)},
                                             {0x6F64, 0x3C23D70A}, {0x6F60, 0x3FD015BF}, {0x6F5C, 0x9217271A}};
    for (const auto& [off, v] : constants) rt::write32(cpu(), kSda2 - off, v);
    // Several of these decide branches: 0x9C is what the stick's magnitude must exceed to turn,
    // 0x98 is the quick-input threshold, 0xB4 scales the falling speed on a floor, and 0xB8 is the
    // least result that still bounces.
    const std::pair<u32, f32> attrs[] = {{0x64, 1.75f}, {0x68, 1.3f}, {0x98, 5.0f}, {0x9C, 0.4f},
                                         {0xAC, 0.7f},  {0xA8, 2.0f}, {0xB0, 6.5f}, {0xB4, 0.55f},
                                         {0xB8, 2.0f},  {0xBC, 3.1f}, {0xD8, 0.23f}};
    for (const auto& [off, v] : attrs) attr(off, v);
    const std::pair<u32, f32> fields[] = {{0xB0, 10.1f},  {0xB4, 20.3f},  {0xB8, -3.0f},  {0x7A4, -1.3f},
                                          {0x7AC, 1.55f}, {0x798, -3.1f}, {0x7A0, 1.05f}, {0x858, 0.25f},
                                          {0x85C, 0.75f}, {0x86C, -0.4f}, {0x870, 0.6f},  {0x894, 14.0f}};
    for (const auto& [off, v] : fields) f_at(off, v);
    answer(kAngle, 0, 0.3f);
  }
  // The mode is set through a free function and outlives the fixture, so console semantics are put
  // back for the tests that follow.
  ~UmvariAirRollLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

INSTANTIATE_TEST_SUITE_P(BothModes, UmvariAirRollLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(UmvariAirRollLockstep, WallsFloorsAndTheirBranches) {
  // With the factor 0.55 and the minimum 2.0, a vy of -3.0 gives 1.65 and lands, -10.0 gives 5.5
  // and bounces, and -2.0 / 0.55 comes out at about the minimum, where the last rounding decides.
  // Wall bit 0x20 counts for a facing of 1.0 and 0x400 for -1.0, while 0x40 with 1.0 is on the far
  // side.
  struct Case {
    const char* what;
    f32 facing;
    u32 contact, floor;
    f32 vx, vy, speed, stick, angle;
    u8 quick;
  } const cases[] = {
      {"wall on the right", 1.0f, 0x20, 1, 3.3f, -4.0f, 2.25f, 0.0f, 1.0f, 9},
      {"wall on the left", -1.0f, 0x400, 0, -3.3f, -4.0f, 2.25f, 0.0f, 1.0f, 9},
      {"wall behind", 1.0f, 0x40, 0, 3.3f, -4.0f, 2.25f, 0.0f, 1.0f, 9},
      {"facing not a number", kNaN, 0xFC0, 0, 3.3f, -4.0f, 2.25f, 0.0f, 1.0f, 9},
      {"no floor", 1.0f, 0, 0, 3.3f, -4.0f, 2.25f, 0.0f, 1.0f, 9},
      {"slow landing", 1.0f, 0, 1, 3.3f, -3.0f, 2.25f, 0.0f, 1.0f, 9},
      {"slow landing, the sign bit", -1.0f, 0, 0x80000000, -3.3f, -3.0f, 2.25f, 0.0f, 1.0f, 9},
      {"landing almost still", -1.0f, 0, 1, -0.005f, -1.0f, 0.001f, 0.0f, 6.0f, 4},
      {"landing with a turn", 1.0f, 0, 1, 3.3f, -1.0f, 2.25f, -0.7f, -0.5f, 5},
      {"landing, stick at the threshold", 1.0f, 0, 1, 3.3f, -1.0f, -2.25f, 0.4f, 0.5f, 0},
      {"landing upward", -1.0f, 0, 0x100, 1.5f, 3.0f, 2.25f, 0.0f, 1.0f, 0x80},
      {"landing, negative zero", 1.0f, 0, 1, 0.0f, -0.0f, 0.0f, 0.0f, 1.0f, 9},
      {"bouncing", 1.0f, 0, 1, 3.3f, -10.0f, 2.25f, 0.9f, 7.0f, 4},
      {"bouncing at the minimum", -1.0f, 0, 1, -3.3f, f32(-2.0f / 0.55f), 2.25f, -0.9f, -1.0f, 5},
      {"bouncing, not a number", 1.0f, 0, 1, 3.3f, kNaN, 2.25f, 0.9f, 1.0f, 9},
  };
  for (const u32 fn : {kFirstColl, kSecondColl}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      f_at(0x2C, k.facing);
      w_at(0x824, k.contact);
      answer(kFloor, k.floor);
      f_at(0x80, k.vx);
      f_at(0x84, k.vy);
      f_at(0x88, 2.0f);
      f_at(0x235C, k.speed);
      f_at(0x620, k.stick);
      f_at(0x2354, k.angle);
      b_at(0x673, k.quick);
      // Both counters start away from zero so that clearing them leaves a trace.
      w_at(0x2348, 3);
      w_at(0x2370, 8);
      check(fn, k.what);
    }
  }
}

TEST_P(UmvariAirRollLockstep, TheGroundRollsAndTheTurnAroundsCollisions) {
  // A pending facing of negative zero equals zero as a float although its bits are not zero, so
  // that row tells a float comparison from a test of the raw word. Not-a-number compares unequal
  // to zero.
  struct Case {
    const char* what;
    f32 facing, vx, ground_speed;
    u32 contact, floor;
    f32 pending;
  } const cases[] = {
      {"wall ahead on the right", 1.0f, 3.3f, 2.5f, 0x01, 1, 0.0f},
      {"wall ahead on the left", -1.0f, -3.3f, -2.5f, 0x800, 1, 0.0f},
      {"wall behind", 1.0f, -3.3f, 2.5f, 0x40, 1, 0.0f},
      {"still, a wall on the left", 0.5f, 0.0f, 2.0f, 0xFC0, 1, 0.0f},
      {"not a number", kNaN, kNaN, kNaN, 0x3F, 1, 0.0f},
      {"floor lost", 1.0f, 2.75f, 2.5f, 0, 0, 0.0f},
      {"floor lost, a facing pending", 1.0f, -2.75f, -2.0f, 0, 0, -1.0f},
      {"floor lost, pending not a number", -1.0f, 2.75f, 2.0f, 0, 0x100, kNaN},
      {"floor lost, pending negative zero", -1.0f, 2.75f, 2.5f, 0, 0, -0.0f},
      {"on the floor", 1.0f, 2.75f, 2.5f, 0, 1, -1.0f},
      {"on the floor, the sign bit", -1.0f, 2.75f, 2.5f, 0, 0x80000000, -1.0f},
  };
  for (const u32 fn : {kGroundColl, kTurnColl}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      f_at(0x2C, k.facing);
      f_at(0x80, k.vx);
      f_at(0xEC, k.ground_speed);
      w_at(0x824, k.contact);
      answer(kFloor, k.floor);
      f_at(0x2364, k.pending);
      // 7.0 is already past a full turn of about 6.283, so a wrap of the angle would change it.
      f_at(0x2354, 7.0f);
      f_at(0x235C, 9.0f);
      w_at(0x2370, 0xFFFFFFFF);
      check(fn, k.what);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_air_roll_lockstep_test
