// The second boss's hover entries and arrival test in lockstep against guest
// code written from their steps, in both floating-point modes: every
// recorded hover state that keeps the frame and some that do not, frames
// that are NaNs, denormals and negative zeros, the small-data constants at
// unusual values; distances at either zero, denormal, NaN and not yet there,
// callbacks with their low bits set and none.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_skarrum_hover_lockstep();

namespace korv::game::skarrum_hover_lockstep_test {
namespace skarrum_hover_lockstep_test {
namespace {

namespace si = testing::item_stand_ins;

constexpr u32 kEnterFirst = 0x8015B8FC, kEnterSecond = 0x8015B998, kArrival = 0x8015BC38;
constexpr u32 kChangeMotionState = 0x800693AC, kAnimStart = 0x8006EBA4, kHomeArrival = 0x80156198;
constexpr u32 kOne = 0x804DA1F0, kZero = 0x804DA1F4;
constexpr u32 kGObj = 0x80A00000, kFighter = 0x80A10000;

// The arguments are logged before the floats are overwritten, since three of them arrive in float
// registers. A caller that expects a volatile float to survive this call gets a different result.
void change_motion_state(rt::Cpu& c) {
  si::logged<kChangeMotionState, 4, 3>(c);
  si::clobber_floats(c);
}
void anim_start(rt::Cpu& c) { si::logged<kAnimStart, 1, 0>(c); }
void home_arrival(rt::Cpu& c) { si::logged<kHomeArrival, 1, 0>(c); }

struct HoverLockstep : ::testing::Test {
  HoverLockstep() {
    bench.load(guest_code_skarrum_hover_lockstep());
    bench.register_unit("vantor/ft/kinds/ftSkarrum/ftskarrumtagcancel");
    bench.register_port(kChangeMotionState, change_motion_state, rt::return_kind::none);
    bench.register_port(kAnimStart, anim_start, rt::return_kind::none);
    bench.register_port(kHomeArrival, home_arrival, rt::return_kind::none);
    rt::write32(cpu(), kGObj + 0x2C, kFighter);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Gives r14 to r31 and f14 to f31 distinct contents, such as 0x0E0E0E0E in r14 and the pair
  // -7.0, 3.5 in f14, so a swapped or half-restored register stands out.
  void callee_saved() {
    rt::Cpu& c = cpu();
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
    for (u32 r = 14; r < 32; ++r) c.regs.fpr[r] = {-0.5 * r, 0.25 * r};
    c.regs.fpscr = 0;
    rt::write32(c, si::kLog, 0);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST_F(HoverLockstep, EntriesKeepTheFrameOnlyFromTheirOwnStates) {
  struct Case {
    const char* what;
    u32 recorded, frame, one, zero;
  };
  // The words are raw bits: 0x41880000 is 17.0 and 0x7FA00001 a signalling NaN. 0x80000155 carries
  // 341 in its low bits, which catches a comparison narrower than the full word.
  const Case cases[] = {
      {"from 341", 341, 0x41880000, 0x3F800000, 0x00000000},
      {"from 342", 342, 0x41880000, 0x3F800000, 0x00000000},
      {"from 388", 388, 0x7FA00001, 0x3FA00000, 0x3E000000},
      {"from 389", 389, 0x80000001, 0x3FA00000, 0x80000000},
      {"from 0", 0, 0x41880000, 0x7FC00000, 0x00000001},
      {"from a wide word", 0x80000155, 0x80000000, 0x3F800000, 0x00000000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    for (const u32 entry : {kEnterFirst, kEnterSecond}) {
      callee_saved();
      // An entry replaces this word with its own state, so it is planted again before the second
      // entry runs.
      rt::write32(c, kFighter + 0x2258, k.recorded);
      rt::write32(c, kFighter + 0x894, k.frame);
      rt::write32(c, kOne, k.one);
      rt::write32(c, kZero, k.zero);
      testing::expect_clean_check(bench, counts, k.what, entry, {kGObj});
    }
  });
}

TEST_F(HoverLockstep, ArrivalStopsAndCallsBackAtEitherZeroOnly) {
  struct Case {
    const char* what;
    u32 distance, callback;
  };
  // 0x80156198 | 3 is 0x8015619B. A PowerPC branch through a register drops the low two bits, so
  // the call still lands on the registered port.
  const Case cases[] = {
      {"arrived", 0x00000000, kHomeArrival},
      {"arrived at negative zero", 0x80000000, kHomeArrival | 3},
      {"arrived without a callback", 0x00000000, 0},
      {"a denormal left", 0x00000001, kHomeArrival},
      {"a NaN left", 0x7FC00000, kHomeArrival},
      {"on the way", 0x40000000, kHomeArrival},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    callee_saved();
    rt::write32(c, kFighter + 0x2358, k.distance);
    rt::write32(c, kFighter + 0x2344, k.callback);
    // Nonzero values make the stop visible, as zeros would look the same either way.
    for (const u32 o : {0x80u, 0x84u, 0x88u}) si::put_single(c, kFighter + o, -2.5f);
    testing::expect_clean_check(bench, counts, k.what, kArrival, {kGObj});
  });
}

}  // namespace
}  // namespace skarrum_hover_lockstep_test
}  // namespace korv::game::skarrum_hover_lockstep_test
