// The barrel's falling, flying, slow-roll and rolling callbacks in lockstep
// against guest code written from their steps, in both floating-point
// modes: landings at, below and above the settle, break and roll speeds
// (each test strict as the steps give it), the bounce by the common factor,
// a ceiling that stops only a rise, walls met by a flying and by a rolling
// barrel, and the slow roll's hand-over around its two thresholds.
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

// Each case is written into a barrel laid out by hand in guest memory, and the callbacks then run
// on it through the lockstep bench. The bench links the object, item, kind and attribute blocks
// once, and the tests rewrite the fields that a case varies. Calls out of the callbacks land on
// ports that either do nothing or answer a word from the answers block, so a case decides what the
// floor, ceiling and wall tests report. The first test runs the two airborne collision callbacks,
// the second the rolling collision callback and two physics callbacks.
const korv::testing::GuestCode& guest_code_item_barrel_flight();

namespace korv::game::item_barrel_flight_lockstep_test {
namespace item_barrel_flight_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kCommonAttrs = 0x80A40000, kAnswers = 0x80A50000;
constexpr u32 kColl1 = 0x80287D80, kPhys3 = 0x80287FE4, kColl3 = 0x80288030, kColl5 = 0x8028833C;
constexpr u32 kPhys4 = 0x802884DC;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
// This is the single nearest to 0.01, so the row at the slow-roll threshold can meet it bit for
// bit.
constexpr f32 kSlow = 0.009999999776482582f;

// Stores the bit pattern, not a converted number, so NaN and -0.0 reach guest memory unchanged;
// 1.0f becomes 0x3F800000.
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void nothing(rt::Cpu&) {}
// The floor, ceiling and wall tests and the damage-dealt decision answer
// the words the case left for them.
template <u32 kSlot>
void answer(rt::Cpu& c) {
  // The slot is a byte offset, not an index: answer<8> reads the third word.
  c.regs.gpr[3] = rt::read32(c, kAnswers + kSlot);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_barrel_flight());
    bench.register_unit("vantor/it/kinds/ittaru");
    // Two of these, 0x802874F0 and 0x80287690, are the roll and pose updates that the motion test
    // runs for real. Here they do nothing, so a difference comes from the callbacks themselves.
    for (const u32 callee : {0x80268E5Cu, 0x8026AE84u, 0x8026B390u, 0x8026B3A8u, 0x8026D62Cu, 0x80272860u,
                             0x80275444u, 0x802762B0u, 0x802762BCu, 0x80276408u, 0x802874F0u, 0x80287690u,
                             0x802881B4u})
      bench.register_port(callee, nothing, rt::return_kind::none);
    bench.register_port(0x8026DA08, answer<0>, rt::return_kind::r3);
    bench.register_port(0x802763E0, answer<4>, rt::return_kind::r3);
    bench.register_port(0x80276308, answer<8>, rt::return_kind::r3);
    // The damage-dealt callback is only a port here; the hits test runs its code. Its answer is
    // set once below, while the other three slots are rewritten by the airborne cases.
    bench.register_port(0x80288818, answer<12>, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKind);
    rt::write32(c, kKind + 4, kAttrs);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
    rt::write32(c, kAnswers + 12, 0x5A);
    // The case tables lean on these values: 1.75 is the size of the settle-speed landing, 2.5 that
    // of the break-speed wall and 0.8 the hand-over roll. Change one and its boundary row no
    // longer sits on the boundary.
    const std::pair<u32, f32> attrs[] = {{0x1C, 0.8f}, {0x2C, 2.5f}, {0x30, 0.6f}, {0x34, 1.75f}};
    for (const auto& [offset, value] : attrs) put(c, kAttrs + offset, value);
    put(c, kCommonAttrs + 0x10, 0.11f);
    put(c, kCommonAttrs + 0x14, 2.7f);
    put(c, kCommonAttrs + 0x58, 0.45f);
    put(c, kCommonAttrs + 0x5C, 1.25f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(BarrelFlightLockstep, LandingsBouncesCeilingsAndWallsInTheAir) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 floor, ceiling, wall;
    f32 vx, vy, facing;
  };
  // Downward speeds of 0.5, 1.0, 1.25, 1.5, 1.75 and 4.0 step across the roll speed of 1.25 and
  // the settle speed of 1.75, touching both exactly. NaN fails every ordered comparison, so it
  // shows a test written the wrong way round.
  const Case cases[] = {
      {"still in the air", 0, 0, 0, 1.0f, -0.5f, 1.0f},
      {"soft landing", 1, 0, 0, 3.0f, -0.5f, 1.0f},
      {"soft landing backward", 1, 0, 0, -3.0f, -1.0f, -1.0f},
      {"landing at the roll speed", 1, 0, 0, 2.0f, -1.25f, 1.0f},
      {"landing between roll and settle", 1, 0, 0, 2.0f, -1.5f, -1.0f},
      {"landing at the settle speed", 1, 0, 0, 2.0f, -1.75f, 1.0f},
      {"hard landing", 1, 0, 0, 2.0f, -4.0f, 1.0f},
      {"landing while rising", 1, 0, 0, 2.0f, 3.0f, 1.0f},
      {"landing at zero", 1, 0, 0, 0.7f, -0.0f, -1.0f},
      {"landing speed not a number", 1, 0, 0, 2.0f, kNaN, 1.0f},
      {"infinite landing", 1, 0, 0, 2.0f, -kInf, 1.0f},
      {"ceiling while rising", 0, 2, 0, 2.0f, 0.75f, 1.0f},
      {"ceiling while falling", 0, 2, 0, 2.0f, -0.75f, 1.0f},
      {"ceiling and wall", 0, 2, 8, 2.0f, 0.75f, 1.0f},
      {"wall", 0, 0, 4, 2.0f, 0.75f, 1.0f},
      {"floor and wall", 1, 0, 8, 2.0f, -0.5f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 function : {kColl1, kColl3}) {
      // Written again for each function, so nothing the falling callback stored becomes input to
      // the flying one.
      rt::write32(c, kAnswers + 0, k.floor);
      rt::write32(c, kAnswers + 4, k.ceiling);
      rt::write32(c, kAnswers + 8, k.wall);
      put(c, kItem + 0x2C, k.facing);
      put(c, kItem + 0x40, k.vx);
      put(c, kItem + 0x44, k.vy);
      put(c, kItem + 0x48, 0.3f);
      // No case has a speed of 9.0, so a roll speed replaced on landing stands out from one left
      // alone.
      put(c, kItem + 0xDE4, 9.0f);
      testing::expect_clean_check(b.bench, b.counts, function == kColl1 ? "falling" : "flying", function, {kGObj});
    }
  });
}

TEST(BarrelFlightLockstep, RollingWallsAndTheSlowRollHandOver) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 air, contacts;
    f32 roll, normal_y, facing;
  };
  const Case cases[] = {
      {"rolling on the floor", 0, 0x8000, 1.0f, 0.98f, 1.0f},
      {"rolling off the floor", 0, 0, 1.0f, 0.98f, 1.0f},
      {"left the floor", 1, 0x8000, 1.0f, 0.98f, 1.0f},
      {"wall, slow", 0, 0x10001, 1.5f, 0.97f, 1.0f},
      {"wall backward", 0, 0x40, -2.0f, 1.0f, -1.0f},
      {"wall at the break speed", 0, 0x800, -2.5f, 0.9f, -1.0f},
      {"wall, too fast", 0, 0x8001, 2.6f, 0.9f, 1.0f},
      {"wall at a standstill", 0, 0x1, 0.0f, 0.9f, 1.0f},
      {"wall, roll speed not a number", 0, 0x18020, kNaN, 0.9f, 1.0f},
      {"wall, normal not a number", 0, 0x2, 1.0f, kNaN, 1.0f},
      {"slow roll under its threshold", 0, 0x8000, 0.005f, 1.0f, 1.0f},
      {"slow roll at its threshold", 0, 0x8000, -kSlow, 1.0f, -1.0f},
      {"slow roll at the hand-over speed", 0, 0x8000, 0.8f, 1.0f, 1.0f},
      {"slow roll past the hand-over", 0, 0x8000, -0.9f, 1.0f, -1.0f},
      {"slow roll not a number", 0, 0x8000, kNaN, 1.0f, 1.0f},
      {"slow roll infinite", 0, 0x8000, kInf, 1.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // All three callbacks take every row, so the wall rows also reach the physics callbacks and
    // the slow-roll rows the collision callback.
    for (const u32 function : {kColl5, kPhys4, kPhys3}) {
      rt::write32(c, kItem + 0xC0, k.air);
      rt::write32(c, kItem + 0x4AC, k.contacts);
      put(c, kItem + 0xDE4, k.roll);
      put(c, kItem + 0xDE8, 0.2f);
      put(c, kItem + 0xDEC, k.normal_y);
      put(c, kItem + 0x2C, k.facing);
      put(c, kItem + 0x40, 7.0f);
      put(c, kItem + 0x44, 7.0f);
      testing::expect_clean_check(b.bench, b.counts, "rolling", function, {kGObj});
    }
  });
}

}  // namespace
}  // namespace item_barrel_flight_lockstep_test
}  // namespace korv::game::item_barrel_flight_lockstep_test
