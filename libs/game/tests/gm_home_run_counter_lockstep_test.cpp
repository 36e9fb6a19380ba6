// The home-run distance counter in lockstep against guest code written from
// its steps, in both floating-point modes: the tenth of the stage's distance
// with its saturation and clamp, the second unit, the digits and their call
// sites, the end and settle logic by flag field, the best marker and the tick.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, since inside the namespaces below it would name a different function
// and fail to link.
const korv::testing::GuestCode& guest_code_gm_home_run_counter_lockstep();

namespace korv::game::gm_home_run_counter_lockstep_test {
namespace gm_home_run_counter_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kCounter = 0x80180C60;
constexpr u32 kState = 0x80472E48, kDistance = 0x80472EC8, kSoundFlag = 0x804D65D4;
constexpr u32 kStageDistance = 0x80B50000;  // the single the stage answers
constexpr u32 kConstantsAt = 0x804DF9E0 - 0x3000;
constexpr u32 kGObj = 0x80B51000, kRoot = 0x80B52000;
// Answer slots for the callees below. They start at 1, as 0 appears where a callee has no result,
// in the registration of 0x8036F8BC.
constexpr u32 kController = 1, kControllerHalf = 2, kStop = 3, kSelKind = 4, kNametag = 5, kUs = 6;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Reads the distance as a 32-bit single from guest memory on each call, so one write before a case
// serves both sides of the comparison. The register is a pair, and both halves get the value.
void stage_distance(rt::Cpu& c) {
  lk::stand_in<0x801C57F0, 1>(c);
  const f64 d = f64(std::bit_cast<f32>(rt::read32(c, kStageDistance)));
  c.regs.fpr[1] = {d, d};
}

// Loads the guest code and registers the port of the same unit in one bench, with one set of
// callees for both. The cases then differ in memory words and answer slots alone.
struct HomeRunCounterLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  HomeRunCounterLockstep() {
    bench.load(guest_code_gm_home_run_counter_lockstep());
    bench.register_unit("vantor/gm/gm_180A");
    bench.register_port(0x801C57F0, stage_distance, rk::f1);
    bench.register_port(0x802F405C, lk::stand_in<0x802F405C, 0>, rk::none);
    bench.register_port(0x8016AEEC, lk::stand_in<0x8016AEEC, 0, kController>, rk::r3);
    bench.register_port(0x8016AEFC, lk::stand_in<0x8016AEFC, 0, kControllerHalf>, rk::r3);
    bench.register_port(0x80031790, lk::stand_in<0x80031790, 1>, rk::none);
    bench.register_port(0x801C1DC0, lk::stand_in<0x801C1DC0, 0, kStop>, rk::r3);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x8036F8BC, lk::stand_in<0x8036F8BC, 1, 0, 1>, rk::none);
    bench.register_port(0x80370928, lk::stand_in<0x80370928, 1>, rk::none);
    bench.register_port(0x80164024, lk::stand_in<0x80164024, 1, kSelKind>, rk::r3);
    bench.register_port(0x800237A8, lk::stand_in<0x800237A8, 3>, rk::none);
    bench.register_port(0x80023870, lk::stand_in<0x80023870, 4>, rk::none);
    bench.register_port(0x8003556C, lk::stand_in<0x8003556C, 1, kNametag>, rk::r3);
    bench.register_port(0x80167858, lk::stand_in<0x80167858, 4>, rk::none);
    bench.register_port(0x8000AE90, lk::stand_in<0x8000AE90, 0, kUs>, rk::r3);
    // The guest code loads its constants from memory, so they have to be there before the first
    // run: two doubles, then the singles from +0x10, of which 0x3DCCCCCD is 0.1f.
    rt::write64(cpu(), kConstantsAt, 0x4330000080000000ull);
    rt::write64(cpu(), kConstantsAt + 8, 0x3FD381A5870DA5DBull);
    rt::write32(cpu(), kConstantsAt + 0x10, 0x3DCCCCCD);
    rt::write32(cpu(), kConstantsAt + 0x14, 0);
    rt::write32(cpu(), kConstantsAt + 0x18, std::bit_cast<u32>(10.0f));
    // R -> G -> K0, then K1 .. K6 as siblings.
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kRoot + 0x10, kRoot + 0x100);
    rt::write32(cpu(), kRoot + 0x100 + 0x10, kRoot + 0x200);
    for (u32 i = 0; i < 6; ++i) rt::write32(cpu(), kRoot + 0x200 + 0x100 * i + 8, kRoot + 0x300 + 0x100 * i);
    // Just the low byte 0x87 should reach the rumble call; with the upper bits set, a missing
    // narrowing makes a difference.
    lk::set_answer(cpu(), kNametag, 0xFFFFFF87);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

struct Case {
  std::string what;
  f32 distance;
  u32 us;
  u8 flags;
  u32 previous, still, tick;
  u32 controller, half, stop;
  i32 best;
  u32 sound_flag;
  u8 port;
};

TEST_F(HomeRunCounterLockstep, OverDistancesFlagsAndLanguages) {
  std::vector<Case> cases;
  // The edges of the conversion: NaN and 3.0e10 for the saturation, 73100408 for the rounding of
  // the product, 999990 and 1234560 around the five-digit cap, and 1.0e-40f, a subnormal single.
  // Sixteen distances in two languages make 32 running cases.
  const f32 distances[] = {1234.5f, 70.0f, 0.0f, -0.0f, 9.99f, -5.0f, kNaN, -3.0e10f, 3.0e10f, 73100408.0f,
                           999990.0f, 1234560.0f, 12345.0f, 100000.0f, 1.0e7f, 1.0e-40f};
  for (const u32 us : {0u, 1u})
    for (const f32 d : distances)
      cases.push_back({fmt::format("running, us {}, distance {}", us, d), d, us, 0x00, 0, 0, 0, 1, 0, 0, 0, 0, 0});
  struct Flags {
    const char* what;
    u8 flags;
    u32 previous, still, controller, half, stop;
  };
  // Eleven flag states times two languages, two distances, three bests and two sound flags give
  // 264 cases. Where the previous value is 123, the distance 1234.5 leaves it unchanged and 0.0
  // changes it. The value 123 beats a best of 122 and equals 123, and it beats 0x80000000 if the
  // comparison is signed.
  const Flags flag_cases[] = {
      {"controller ends", 0x00, 0, 3, 0, 0xFFFF003B, 0},
      {"stop flag", 0x00, 0, 3, 1, 0, 0x80},
      {"both", 0x00, 0, 3, 0, 59, 1},
      {"ended, still", 0x40, 123, 120, 1, 0, 0},
      {"ended 2, stop", 0x80, 123, 7, 1, 0, 1},
      {"ended, changed", 0x40, 5, 120, 1, 0, 0},
      {"stopped, still", 0x50, 123, 60, 0, 59, 1},
      {"stopped, 59", 0x50, 123, 59, 0, 59, 1},
      {"settled, result", 0x54, 123, 0, 0, 0, 0},
      {"settled, no result", 0x55, 123, 0, 0, 0, 0},
      {"settled 3, no result 3", 0x5F, 123, 0, 0, 0, 0},
  };
  for (const Flags& fl : flag_cases)
    for (const u32 us : {0u, 1u})
      for (const f32 d : {1234.5f, 0.0f})
        for (const i32 best : {122, 123, i32(0x80000000)})
          for (const u32 sound : {0u, 1u})
            cases.push_back({fmt::format("{}, us {}, distance {}, best {}, sound {}", fl.what, us, d, best, sound), d,
                             us, fl.flags, fl.previous, fl.still, 0, fl.controller, fl.half, fl.stop, best, sound,
                             u8(0x83)});
  // The limit of the tick: 133 equals 123 + 10 and is silent, while 134 in the next case plays.
  cases.push_back({"tick at 10 over", 1330.0f, 0, 0x00, 0, 0, 123, 1, 0, 0, 0, 0, 0});
  cases.push_back({"tick at 11 over", 1340.0f, 0, 0x00, 0, 0, 123, 1, 0, 0, 0, 0, 0});
  // 0x7FFFFFF8 + 10 wraps to 0x80000002, negative as a signed word, so the saturated value
  // 0x7FFFFFFF lies above it.
  cases.push_back({"tick wraps", 3.0e10f, 0, 0x00, 0, 0, 0x7FFFFFF8, 1, 0, 0, 0, 0, 0});
  // -16 + 10 is -6, which 0 exceeds when compared as signed.
  cases.push_back({"negative tick", 0.0f, 0, 0x00, 0, 0, 0xFFFFFFF0, 1, 0, 0, 0, 0, 0});
  // A run changes flags, counters and the sound flag, so each case writes its inputs anew instead
  // of building on the one before. The display value at kDistance is left out, since the routine
  // stores it itself.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kStageDistance, std::bit_cast<u32>(k.distance));
    lk::set_answer(cpu(), kUs, k.us);
    lk::set_answer(cpu(), kController, k.controller);
    lk::set_answer(cpu(), kControllerHalf, k.half);
    lk::set_answer(cpu(), kStop, k.stop);
    // The low byte 5 selects the entry of the best table that is written below.
    lk::set_answer(cpu(), kSelKind, 0xABCD0105);
    rt::write8(cpu(), kState, k.flags);
    rt::write32(cpu(), kState + 4, 0x123456A9);
    rt::write8(cpu(), kState + 0x10, k.port);
    rt::write32(cpu(), kState + 0x14 + 4 * 5, u32(k.best));
    rt::write32(cpu(), kDistance + 4, k.previous);
    rt::write32(cpu(), kDistance + 8, k.tick);
    rt::write32(cpu(), kDistance + 12, k.still);
    rt::write32(cpu(), kSoundFlag, k.sound_flag);
    // Cleared per case, so that the calls of the case before do not stay in the log.
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kCounter, {kGObj});
  });
}

}  // namespace
}  // namespace gm_home_run_counter_lockstep_test
}  // namespace korv::game::gm_home_run_counter_lockstep_test
