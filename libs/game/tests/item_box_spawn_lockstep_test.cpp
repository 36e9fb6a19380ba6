// The box's stage spawn in lockstep against guest code written from its
// steps, in both floating-point modes: the early returns without a carrier,
// without its joint and when the item core refuses the item; the spawn
// descriptor (lying in the function's own frame, so its creation stand-in
// copies it into compared memory); and the two spin rates, each a draw
// less one half multiplied in double precision by the two-degree constant
// and rounded once, for draws at the ends of the range, between singles,
// beyond it and not numbers.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_box_spawn();

namespace korv::game::item_box_spawn_lockstep_test {
namespace item_box_spawn_lockstep_test {
namespace {

constexpr u32 kSpawn = 0x80286088;
constexpr u32 kCarrier = 0x80A00000, kCarrierJoint = 0x80A01000, kNew = 0x80A10000, kItem = 0x80A20000;
// What the stand-ins answer: the joint's world position, the item made,
// the draws (doubles) and their cursor.
constexpr u32 kWorld = 0x80A30000, kCreated = 0x80A30010, kDraws = 0x80A30020, kCursor = 0x80A30030;
// Where the creation stand-in copies the descriptor's written words.
constexpr u32 kCopies = 0x80A40000;

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void nothing(rt::Cpu&) {}
void world_position(rt::Cpu& c) {
  for (u32 w = 0; w < 3; ++w) rt::write32(c, c.regs.gpr[5] + 4 * w, rt::read32(c, kWorld + 4 * w));
}
// The words of the descriptor that the spawn writes (owner words and kind,
// the two positions, velocity, facing and the u16, the word +0x40) and the
// top bit of the flag byte +0x44; the rest it leaves as the stack held it.
void create(rt::Cpu& c) {
  const u32 desc = c.regs.gpr[3];
  u32 out = kCopies;
  for (const u32 w : {0u, 1u, 2u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u}) {
    rt::write32(c, out, rt::read32(c, desc + 4 * w));
    out += 4;
  }
  rt::write32(c, out, rt::read8(c, desc + 0x44) & 0x80);
  c.regs.gpr[3] = rt::read32(c, kCreated);
}
void randf(rt::Cpu& c) {
  const u32 i = rt::read32(c, kCursor);
  rt::write32(c, kCursor, i + 1);
  const f64 x = std::bit_cast<f64>(rt::read64(c, kDraws + 8 * i));
  c.regs.fpr[1] = {x, x};
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_box_spawn());
    bench.register_unit("vantor/it/kinds/itbox");
    using rt::return_kind::f1;
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(0x8000B1CC, world_position, none);
    bench.register_port(0x80268B18, create, r3);
    bench.register_port(0x80380528, randf, f1);
    bench.register_port(0x8026BDB4, nothing, none);
    bench.register_port(0x802870A4, testing::logged_stand_in<1, 1, false>, none);  // enter the carried state
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kNew + 0x2C, kItem);
    put(c, kWorld, 1.5f);
    put(c, kWorld + 4, -2.25f);
    put(c, kWorld + 8, 30.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(BoxSpawnLockstep, SpinRatesFromTheDraws) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f64 draw_x, draw_y;
  };
  constexpr f64 kInf = std::numeric_limits<f64>::infinity();
  const Case cases[] = {
      {"the ends of the range", 0.0, 1.0},
      {"the middle and a quarter", 0.5, 0.25},
      {"draws between singles", 0.1, 0.7000000000000001},
      {"the largest single below one", 0.99999994039535522, 0.50000000001},
      {"not numbers", std::numeric_limits<f64>::quiet_NaN(), std::bit_cast<f64>(0x7FF0000000000001ull)},
      {"a negative not a number", std::bit_cast<f64>(0xFFF8000000000123ull), 0.375},
      {"infinities", kInf, -kInf},
      {"tiny and negative zero", 1e-310, -0.0},
      {"beyond the singles", 1e39, -1e39},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write64(c, kDraws, std::bit_cast<u64>(k.draw_x));
    rt::write64(c, kDraws + 8, std::bit_cast<u64>(k.draw_y));
    rt::write32(c, kCursor, 0);
    rt::write32(c, kCarrier + 0x28, kCarrierJoint);
    rt::write32(c, kCreated, kNew);
    rt::write32(c, kItem + 0xDC8, 0xFFFFFFFF);
    rt::write32(c, kItem + 0xDE0, 0x12345678);
    rt::write32(c, kItem + 0xDE4, 0x12345678);
    c.regs.fpscr = 0;
    c.regs.cr = 0x2468ACE1;  // fields the caller keeps, so that a clobbered one shows
    EXPECT_EQ(testing::expect_clean_check(b.bench, b.counts, k.what, kSpawn, {kCarrier}), kNew);
  });
}

TEST(BoxSpawnLockstep, NothingWithoutCarrierJointOrItem) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 carrier, joint, created;
  };
  const Case cases[] = {
      {"no carrier", 0, kCarrierJoint, kNew},
      {"a carrier without a joint", kCarrier, 0, kNew},
      {"the item refused", kCarrier, kCarrierJoint, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kCarrier + 0x28, k.joint);
    rt::write32(c, kCreated, k.created);
    rt::write32(c, kCursor, 0);
    EXPECT_EQ(testing::expect_clean_check(b.bench, b.counts, k.what, kSpawn, {k.carrier}), 0u);
  });
}

}  // namespace
}  // namespace item_box_spawn_lockstep_test
}  // namespace korv::game::item_box_spawn_lockstep_test
