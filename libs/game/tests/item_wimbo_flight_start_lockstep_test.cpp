// The Wimbo's flight start in lockstep against guest code written from its
// steps, in both floating-point modes: the three flight modes with unusual
// attribute values, odd and negative frame counts halved toward zero, the
// patrol phase truncated (and saturated when the speed is zero), integer
// products converted to single, zero divisors, and a mode with no movement.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Runs the flight start function alone, once per row, and compares it in lockstep. Bench links the
// records that lead from the object to the speed and gives the callees empty handlers, so the
// movement fields change only through the start function itself. Each row then loads the mode and
// attributes and overwrites the output fields with a known pattern before the call.
const korv::testing::GuestCode& guest_code_item_wimbo_flight_start();

namespace korv::game::item_wimbo_flight_start_lockstep_test {
namespace item_wimbo_flight_start_lockstep_test {
namespace {

constexpr u32 kStart = 0x802E0734;
constexpr u32 kGobj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000, kSpeed = 0x80A22000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void nothing(rt::Cpu&) {}

struct Bench {
  Bench() {
    bench.load(guest_code_item_wimbo_flight_start());
    bench.register_unit("vantor/it/kinds/itwimbo");
    // All three handlers return nothing and leave the item alone. The last address is the unit's
    // own state entry, which therefore does not run here.
    bench.register_port(0x8027C56C, nothing, rt::return_kind::none);
    bench.register_port(0x802756E0, nothing, rt::return_kind::none);
    bench.register_port(0x802E1648, nothing, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGobj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kAttrs, kSpeed);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// Unlike the flight test, the members follow the order of the attribute offsets, with facing and
// speed placed first.
struct Case {
  const char* what;
  u32 mode;
  f32 facing, speed, hop_height;
  u32 hop_frames;
  f32 width, bob_height;
  u32 bob_frames;
  f32 hover_height;
  u32 hover_frames;
};

TEST(WimboFlightStartLockstep, AllModes) {
  Bench b;
  rt::Cpu& c = b.cpu();
  // Width 30 at speed 4 gives 15 / 4 = 3.75, truncated to phase 3 and halved to 1. 0xFFFFFFF9 is
  // -7, which halves toward zero to -3, where an arithmetic shift would give -4. One bob frame
  // halves to 0 and becomes a zero divisor. 70000 squared is 4,900,000,000, too large for 32 bits,
  // and 0x7FFFFFFF has no exact single form. Modes 3 and -1 select none of the three movements.
  const Case cases[] = {
      {"hop", 0, 1.0f, 2.3f, 7.7f, 3, 30.0f, 5.0f, 7, 4.0f, 9},
      {"hop left, many frames", 0, -1.0f, 0.37f, 123.4f, 70000, 30.0f, 5.0f, 7, 4.0f, 9},
      {"hop without frames", 0, 1.0f, 2.3f, 7.7f, 0, 30.0f, 5.0f, 7, 4.0f, 9},
      {"patrol, odd phase", 1, 1.0f, 4.0f, 7.7f, 3, 30.0f, 5.0f, 7, 4.0f, 9},
      {"patrol left, rounding everywhere", 1, -1.0f, 0.7f, 1.0f, 3, 33.3f, 1.1f, 13, 4.0f, 9},
      {"patrol, negative bob frames", 1, 1.0f, 1.5f, 1.0f, 3, 10.0f, 2.5f, 0xFFFFFFF9, 4.0f, 9},
      {"patrol, zero speed saturates", 1, 1.0f, 0.0f, 1.0f, 3, 10.0f, 2.5f, 4, 4.0f, 9},
      {"patrol, NaN width", 1, 1.0f, 1.0f, 1.0f, 3, kNaN, 2.5f, 4, 4.0f, 9},
      {"patrol, one bob frame", 1, 0.0f, 1.0f, 1.0f, 3, 3.0f, 2.5f, 1, 4.0f, 9},
      {"hover", 2, 1.0f, 1.0f, 1.0f, 3, 3.0f, 2.5f, 1, 4.1f, 9},
      {"hover, large frames", 2, 1.0f, 1.0f, 1.0f, 3, 3.0f, 2.5f, 1, 0.3f, 0x7FFFFFFF},
      {"hover, negative frames", 2, -1.0f, 1.0f, 1.0f, 3, 3.0f, 2.5f, 1, 4.1f, 0x80000001},
      {"no movement", 3, 1.0f, 1.0f, 1.0f, 3, 3.0f, 2.5f, 1, 4.1f, 9},
      {"negative mode", 0xFFFFFFFF, 1.0f, 1.0f, 1.0f, 3, 3.0f, 2.5f, 1, 4.1f, 9},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kItem + 0xE14, k.mode);
    put(c, kItem + 0x2C, k.facing);
    put(c, kSpeed + 4, k.speed);
    put(c, kAttrs + 0x0C, k.hop_height);
    rt::write32(c, kAttrs + 0x10, k.hop_frames);
    put(c, kAttrs + 0x14, k.width);
    put(c, kAttrs + 0x18, k.bob_height);
    rt::write32(c, kAttrs + 0x1C, k.bob_frames);
    put(c, kAttrs + 0x20, k.hover_height);
    rt::write32(c, kAttrs + 0x24, k.hover_frames);
    // Restores a recognisable non-zero word in each output field. Otherwise results of the
    // previous row could hide a store that is missing, above all in the rows without movement.
    for (const u32 o : {0x40u, 0x44u, 0x48u, 0xDF4u, 0xDF8u, 0xDFCu, 0xE00u, 0xE04u})
      rt::write32(c, kItem + o, 0x3F000001);
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "flight start", kStart, {kGobj});
  });
}

}  // namespace
}  // namespace item_wimbo_flight_start_lockstep_test
}  // namespace korv::game::item_wimbo_flight_start_lockstep_test
