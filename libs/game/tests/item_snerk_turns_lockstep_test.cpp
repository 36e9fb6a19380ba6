// The Snerk's fall turn and knock-away spin in lockstep against guest code
// written from their steps, in both floating-point modes: the two-degree
// steps and the snap to a quarter turn at the strict bounds, a NaN rotation,
// the spin's wrap at the single nearest a full turn and just below it on
// both sides, the gravity step, and the dirty marks by the joint's flags.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_snerk_turns();

namespace korv::game::item_snerk_turns_lockstep_test {
namespace item_snerk_turns_lockstep_test {
namespace {

constexpr u32 kFall = 0x802E1D2C, kSpin = 0x802E1F34;
constexpr u32 kGobj = 0x80A00000, kItem = 0x80A10000, kCommon = 0x80A20000, kJoint = 0x80A30000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

f32 from_bits(u32 v) { return std::bit_cast<f32>(v); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void nothing(rt::Cpu&) {}

struct Bench {
  Bench() {
    bench.load(guest_code_item_snerk_turns());
    bench.register_unit("vantor/it/kinds/itsnerk");
    bench.register_port(0x803732E8, nothing, rt::return_kind::none);
    bench.register_port(0x80388220, nothing, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGobj + 0x2C, kItem);
    rt::write32(c, kGobj + 0x28, kJoint);
    rt::write32(c, kItem + 0xCC, kCommon);
    put(c, kCommon + 0x10, 0.37f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(SnerkTurnsLockstep, FallTurn) {
  Bench b;
  rt::Cpu& c = b.cpu();
  const f32 quarter = from_bits(0x3FC90FDB), step = from_bits(0x3D0EFA35);
  struct Case {
    const char* what;
    f32 rx;
    u32 flags;
  };
  const Case cases[] = {
      {"from rest", 0.0f, 0},
      {"a step below the snap", quarter - step, 0},
      {"just outside the band below", std::nextafter(quarter - step, 0.0f), 0},
      {"a step above", quarter + step, 0x40},
      {"just outside the band above", std::nextafter(quarter + step, 9.0f), 0x00800040},
      {"at the quarter", quarter, 0x02000000},
      {"far above", 3.0f, 0},
      {"negative", -7.5f, 0},
      {"NaN", kNaN, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kJoint + 0x1C, k.rx);
    rt::write32(c, kJoint + 0x14, k.flags);
    put(c, kItem + 0x44, 1.1f);
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "fall turn", kFall, {kGobj});
  });
}

TEST(SnerkTurnsLockstep, SpinWrap) {
  Bench b;
  rt::Cpu& c = b.cpu();
  const f32 turn = f32(6.283185307179586);
  struct Case {
    const char* what;
    f32 ry, rz, sy, sz;
  };
  const Case cases[] = {
      {"the single nearest a turn", turn, -turn, 0.0f, 0.0f},
      {"just below a turn", std::nextafter(turn, 0.0f), std::nextafter(-turn, 0.0f), 0.0f, 0.0f},
      {"past a turn with the spin", 6.2f, -6.2f, 0.17f, -0.17f},
      {"ordinary spin", 1.0f, -2.0f, 0.0871f, -0.0123f},
      {"far past a turn", 20.0f, -20.0f, 0.0f, 0.0f},
      {"NaN rotation", kNaN, 1.0f, 0.1f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kJoint + 0x1C, 0.25f);
    put(c, kJoint + 0x20, k.ry);
    put(c, kJoint + 0x24, k.rz);
    put(c, kJoint + 0x28, -0.5f);
    put(c, kItem + 0xDF8, k.sy);
    put(c, kItem + 0xDFC, k.sz);
    rt::write32(c, kJoint + 0x14, 0);
    put(c, kItem + 0x44, -3.3f);
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "spin", kSpin, {kGobj});
  });
}

}  // namespace
}  // namespace item_snerk_turns_lockstep_test
}  // namespace korv::game::item_snerk_turns_lockstep_test
