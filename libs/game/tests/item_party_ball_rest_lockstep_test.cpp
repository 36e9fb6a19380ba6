// The party ball's resting and falling entries and their animation callback
// in lockstep against guest code written from their steps, in both
// floating-point modes: the stop and state change, the rest pose X computed
// in double precision and rounded (its flags in the FPSCR), mirrored only
// for a facing of exactly -1.0, the joint marked by its flags, and the
// angle the animations hand the X turn (logged for the comparison).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_party_ball_rest();

namespace korv::game::item_party_ball_rest_lockstep_test {
namespace item_party_ball_rest_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kRoot = 0x80A40000;
constexpr u32 kEnterRest = 0x8028A190, kAnim0 = 0x8028A298, kEnterFall = 0x8028A3CC, kAnim2 = 0x8028A4C0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void nothing(rt::Cpu&) {}
void never_returns(rt::Cpu&) { FAIL() << "the rest pose asserted on a usable joint"; }

struct Bench {
  Bench() {
    bench.load(guest_code_item_party_ball_rest());
    bench.register_unit("vantor/it/kinds/itkusudama");
    for (const u32 callee : {0x80268E5Cu, 0x8026B390u, 0x8026B3A8u, 0x803732E8u})
      bench.register_port(callee, nothing, rt::return_kind::none);
    bench.register_port(0x802897C8, testing::logged_stand_in<0x97C8, 1, true>, rt::return_kind::none);
    bench.register_port(0x80388220, never_returns, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    put(c, kSda2Base + 0x700, 1.5707963705062866f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(PartyBallRestLockstep, EntriesSetTheRestPoseAndAnimationsTurnTowardIt) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 facing;
    u32 flags;
  };
  const Case cases[] = {
      {"facing right", 1.0f, 0},
      {"facing left", -1.0f, 0},
      {"facing negative zero", -0.0f, 0},
      {"facing neither", -0.5f, 0},
      {"facing not a number", kNaN, 0},
      {"joint kept out of the matrix update", -1.0f, 0x40},
      {"joint updated despite its 0x40", 1.0f, 0x00800040},
      {"joint never marked", -1.0f, 0x02000000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 function : {kEnterRest, kEnterFall, kAnim0, kAnim2}) {
      put(c, kItem + 0x2C, k.facing);
      put(c, kItem + 0x40, 1.0f);
      put(c, kItem + 0x44, -2.0f);
      put(c, kItem + 0x48, 3.0f);
      put(c, kRoot + 0x1C, 0.25f);
      rt::write32(c, kRoot + 0x14, k.flags);
      c.regs.fpscr = 0;
      testing::expect_clean_check(b.bench, b.counts, "rest", function, {kGObj});
    }
  });
}

}  // namespace
}  // namespace item_party_ball_rest_lockstep_test
}  // namespace korv::game::item_party_ball_rest_lockstep_test
