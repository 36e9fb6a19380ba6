// The Wimbo's flight physics and collision in lockstep against guest code
// written from their steps, in both floating-point modes: each mode's timers
// stepping and resetting, the patrol's turn point and its phase truncated
// from the half width (physics) and the full width (wall), the status turn
// taken in state 2 only, the landings of each mode, zero and negative frame
// counts and a zero speed.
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

// Drives the physics and collision functions once each per table row and compares every call in
// lockstep. Bench links the object, item and attribute records and registers small handlers for
// the four callees. Three handlers return words that the row has stored at kAnswers, so the row
// decides whether a status, a landing or a wall is reported. Fields must be refilled before each
// call, because a call leaves its own results in the item.
const korv::testing::GuestCode& guest_code_item_wimbo_flight();

namespace korv::game::item_wimbo_flight_lockstep_test {
namespace item_wimbo_flight_lockstep_test {
namespace {

constexpr u32 kPhys = 0x802E09BC, kColl = 0x802E0B78;
constexpr u32 kGobj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000, kSpeed = 0x80A22000,
              kAnswers = 0x80A30000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Moves the bit pattern instead of converting the value, so a NaN or a negative zero reaches guest
// memory unchanged.
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
// r3 carries an integer result back to the caller, so copying the answer word there lets a row
// force a branch.
void status(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void air_step(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void wall(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); }
// The turn as far as these functions see it: the facing flips, state 3.
void turn(rt::Cpu& c) {
  // Only the sign changes, so 1.0 becomes -1.0. With the state written below, this alters two
  // inputs of a following call.
  put(c, kItem + 0x2C, -get(c, kItem + 0x2C));
  rt::write32(c, kItem + 0x24, 3);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_wimbo_flight());
    bench.register_unit("vantor/it/kinds/itwimbo");
    bench.register_port(0x802750E8, status, rt::return_kind::r3);
    // The return kind has to agree with the handler: turn works through the item alone, while the
    // other three leave an answer in r3.
    bench.register_port(0x802E0D9C, turn, rt::return_kind::none);
    bench.register_port(0x8026DA08, air_step, rt::return_kind::r3);
    bench.register_port(0x80276308, wall, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    // The object leads to the item, the item to its kind data, that to the attributes, and their
    // first word to the speed record. Rows write attributes from offset 0x0C upward, so these
    // links last for the whole run.
    rt::write32(c, kGobj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kAttrs, kSpeed);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct Case {
  const char* what;
  u32 mode, state;
  u32 phase, bob, aux;
  f32 speed, width;
  // The order is bob, hover, hop, which is not the order of the attribute offsets. All three are
  // u32, so a swapped pair in a row would still compile.
  u32 bob_frames, hover_frames, hop_frames;
  u32 status, landed, wall;
};

TEST(WimboFlightLockstep, PhysicsAndCollision) {
  Bench b;
  rt::Cpu& c = b.cpu();
  // One physics step takes patrol phase 2 to 1, which equals aux 1 and is the turn point, while
  // phase 5 becomes 4 and flies on. 0xFFFFFFF7 is -9 as a signed frame count. The status
  // 0x80000000 is a non-zero answer other than 1, given in state 3, where no status turn is taken.
  const Case cases[] = {
      {"hover step", 2, 2, 3, 0, 0, 1.3f, 30.0f, 7, 9, 3, 0, 0, 0},
      {"hover reset", 2, 2, 0, 0, 0, 1.3f, 30.0f, 7, 9, 3, 0, 0, 0},
      {"hover landing", 2, 2, 3, 0, 0, 1.3f, 30.0f, 7, 9, 3, 0, 1, 0},
      {"hover landing, no frames", 2, 3, 3, 0, 0, 1.3f, 30.0f, 7, 0, 3, 0, 1, 1},
      {"hover, negative frames", 2, 2, 0, 0, 0, 1.3f, 30.0f, 7, 0xFFFFFFF7, 3, 0, 1, 0},
      {"patrol step", 1, 2, 5, 2, 1, 1.3f, 30.7f, 7, 9, 3, 0, 0, 0},
      {"patrol turn point", 1, 3, 2, 2, 1, 1.3f, 30.7f, 7, 9, 3, 0, 0, 0},
      {"patrol resets", 1, 2, 0, 0, 1, 1.3f, 30.7f, 7, 9, 3, 0, 0, 0},
      {"patrol resets, zero speed", 1, 2, 0, 0, 1, 0.0f, 30.7f, 7, 9, 3, 0, 0, 0},
      {"patrol resets, NaN width", 1, 2, 0, 0, 1, 1.0f, kNaN, 7, 9, 3, 0, 0, 0},
      {"patrol wall in state 2", 1, 2, 5, 2, 1, 1.3f, 30.7f, 7, 9, 3, 0, 0, 1},
      {"patrol wall in state 3", 1, 3, 5, 2, 1, 1.3f, 30.7f, 7, 9, 3, 0, 0, 1},
      {"patrol wall and landing", 1, 2, 5, 2, 1, 0.9f, 11.1f, 7, 9, 3, 0, 1, 1},
      {"patrol status turn", 1, 2, 5, 2, 1, 1.3f, 30.7f, 7, 9, 3, 1, 0, 0},
      {"hop", 0, 2, 5, 2, 1, 1.3f, 30.7f, 7, 9, 3, 0, 0, 0},
      {"hop status turn in state 3", 0, 3, 5, 2, 1, 1.3f, 30.7f, 7, 9, 3, 0x80000000, 0, 0},
      {"hop wall in state 2", 0, 2, 5, 2, 1, 1.3f, 30.7f, 7, 9, 3, 0, 0, 1},
      {"hop landing", 0, 2, 5, 2, 1, 1.3f, 30.7f, 7, 9, 7, 0, 1, 0},
      {"hop landing, no frames", 0, 2, 5, 2, 1, 1.3f, 30.7f, 7, 9, 0, 0, 1, 0},
      {"other mode", 5, 2, 5, 2, 1, 1.3f, 30.7f, 7, 9, 3, 1, 1, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The refill sits inside this loop because turn may leave state 3 and facing -1.0. Done once
    // per row, it would start collision from what physics left behind.
    for (const u32 fn : {kPhys, kColl}) {
      rt::write32(c, kItem + 0xE14, k.mode);
      rt::write32(c, kItem + 0x24, k.state);
      rt::write32(c, kItem + 0xDF4, k.phase);
      rt::write32(c, kItem + 0xDF8, k.bob);
      rt::write32(c, kItem + 0xDFC, k.aux);
      put(c, kItem + 0x2C, 1.0f);
      put(c, kItem + 0x40, 0.7f);
      put(c, kItem + 0x44, -0.3f);
      put(c, kItem + 0xE00, -0.11f);
      put(c, kItem + 0xE04, 0.13f);
      put(c, kSpeed + 4, k.speed);
      put(c, kAttrs + 0x0C, 7.7f);
      rt::write32(c, kAttrs + 0x10, k.hop_frames);
      put(c, kAttrs + 0x14, k.width);
      rt::write32(c, kAttrs + 0x1C, k.bob_frames);
      put(c, kAttrs + 0x20, 4.1f);
      rt::write32(c, kAttrs + 0x24, k.hover_frames);
      rt::write32(c, kAnswers, k.status);
      rt::write32(c, kAnswers + 4, k.landed);
      rt::write32(c, kAnswers + 8, k.wall);
      // Clears sticky exception bits and the rounding mode, so a row does not inherit them from
      // the call before.
      c.regs.fpscr = 0;
      testing::expect_clean_check(b.bench, b.counts, fn == kPhys ? "physics" : "collision", fn, {kGobj});
    }
  });
}

}  // namespace
}  // namespace item_wimbo_flight_lockstep_test
}  // namespace korv::game::item_wimbo_flight_lockstep_test
