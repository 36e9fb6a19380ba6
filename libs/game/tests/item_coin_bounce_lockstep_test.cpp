// The scattered coin's collision step in lockstep against guest code written
// from its steps, in both floating-point modes: the box offset around the
// stage step, the dead zone at the single 0.00001, the rest test at the
// threshold, the no-bounce flag and the zero coefficient, the two inline
// square roots, the fused dot product, the reflection with and without the
// floor speed, the short-direction fallback, the scaling, the friction, the
// bounce sound and the count with its flag bit.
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

// Feeds the coin's collision step one situation at a time and hands each to expect_clean_check in
// both floating-point modes. A case sets the velocity, floor normal, bounce coefficient and flag
// bytes in guest memory. The step's callees are small host functions, three of which answer from
// words at kAnswers, so a case can steer the branches as well. One bench serves a whole test,
// which is why the inputs that vary are written again before each run.
const korv::testing::GuestCode& guest_code_item_coin_bounce();

namespace korv::game::item_coin_bounce_lockstep_test {
namespace item_coin_bounce_lockstep_test {
namespace {

constexpr u32 kStep = 0x802E5AC4;
constexpr u32 kGobj = 0x80A00000, kItem = 0x80A10000, kCommon = 0x80A20000, kKindData = 0x80A30000, kAttrs = 0x80A31000,
              kAnswers = 0x80A40000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void nothing(rt::Cpu&) {}
void collide(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
// Halves the float at r4 even when the answer is 0, so a step that ignores the answer, or uses the
// speed where it should not, ends with different numbers.
void floor_speed(rt::Cpu& c) {
  put(c, c.regs.gpr[4], get(c, c.regs.gpr[4]) * 0.5f);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4);
}
void landed(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); }
// Negates y and does not look at the normal, so it is a true reflection for a level floor alone:
// (3, -4) becomes (3, 4). The slanted cases get the same flip.
void mirror(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3];
  put(c, v + 4, -get(c, v + 4));
}
void add_xy(rt::Cpu& c) {
  for (const u32 o : {0u, 4u}) put(c, c.regs.gpr[3] + o, get(c, c.regs.gpr[3] + o) + get(c, c.regs.gpr[4] + o));
}
// Turns (3, 4) into (0.6, 0.8) and leaves the depth alone. A zero vector is left as it is, and so
// is one with a NaN, because the comparison with zero is then false.
void normalize_xy(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3];
  const f32 x = get(c, v), y = get(c, v + 4);
  const f32 n = std::sqrt(x * x + y * y);
  if (n > 0.0f) {
    put(c, v, x / n);
    put(c, v + 4, y / n);
  }
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_coin_bounce());
    bench.register_unit("vantor/it/kinds/it_2E5A");
    bench.register_port(0x80276214, nothing, rt::return_kind::none);
    bench.register_port(0x80048844, collide, rt::return_kind::r3);
    bench.register_port(0x8000DC6C, mirror, rt::return_kind::none);
    bench.register_port(0x8000D4A0, add_xy, rt::return_kind::none);
    bench.register_port(0x8004CB78, floor_speed, rt::return_kind::r3);
    bench.register_port(0x8000D3B0, normalize_xy, rt::return_kind::none);
    bench.register_port(0x80276D9C, landed, rt::return_kind::r3);
    bench.register_port(0x8027321C, nothing, rt::return_kind::none);
    bench.register_port(0x80277C40, nothing, rt::return_kind::none);
    bench.register_port(0x80275640, nothing, rt::return_kind::none);
    rt::Cpu& c = cpu();
    // The step reaches its numbers through these pointers: object to item, then item to the common
    // values and, through the kind data, to the attributes.
    rt::write32(c, kGobj + 0x2C, kItem);
    rt::write32(c, kItem + 0xCC, kCommon);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    put(c, kAttrs + 0x14, 0.7f);
    rt::write32(c, kAttrs + 0x4C, 0x1234);
    put(c, kCommon + 0x58, 0.6f);
    put(c, kCommon + 0x5C, 0.25f);
    put(c, kItem + 0xC20, 1.75f);
    put(c, kItem + 0x37C, 3.0f);
    put(c, kItem + 0x380, 10.1f);
    put(c, kItem + 0x384, -2.0f);
    put(c, 0x803B8718, 0.125f);
    put(c, 0x803B871C, -0.375f);
    put(c, 0x803B8720, 9.0f);
    // This vector is the direction that ShortDirectionFallsBack overwrites with its own cases.
    put(c, 0x803B8724, 0.3f);
    put(c, 0x803B8728, 0.4f);
    put(c, 0x803B872C, 0.05f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// contact, floor and land become the three words at kAnswers, in that order. count goes to the
// item's bounce count, dcd and dcf to the flag bytes at 0xDCD and 0xDCF, coef to the bounce
// coefficient, and flag is the step's second argument.
struct Case {
  const char* what;
  f32 vx, vy, nx, ny;
  u32 contact, floor, land, count;
  u8 dcd, dcf;
  f32 coef;
  u32 flag;
};

TEST(CoinBounceLockstep, CollisionStep) {
  Bench b;
  rt::Cpu& c = b.cpu();
  // The exact value of the single nearest to 0.00001. Cases sit on it, on its negative and on the
  // next single above, so a comparison that is strict on one side and not on the other shows up.
  const f32 dz = 9.999999747378752e-6f;
  // The rest threshold is 0.25, so speeds of exactly 0.25 test its edge and -0.3 lies just
  // outside. A coefficient of -0.0 compares equal to zero, while NaN does not. The count
  // 0xFFFFFFFF would wrap to 0 if one were added.
  const Case cases[] = {
      {"in the air", 3.0f, -4.0f, 0.0f, 1.0f, 0, 1, 1, 0, 0, 0, 0.6f, 1},
      {"contact without the bounce flag", 3.0f, -4.0f, 0.0f, 1.0f, 5, 1, 1, 0, 0, 0, 0.6f, 0},
      {"plain bounce", 3.0f, -4.0f, 0.0f, 1.0f, 1, 1, 1, 0, 0, 0, 0.6f, 1},
      {"slanted floor", 2.7f, -5.3f, 0.38268343f, 0.9238795f, 1, 1, 1, 1, 0, 0x01, 0.6f, 1},
      {"no floor speed", 2.7f, -5.3f, -0.1f, 0.99f, 1, 0, 1, 2, 0, 0x01, 0.6f, 1},
      {"not landed", 1.1f, -7.3f, 0.0f, 1.0f, 1, 1, 0, 0xFFFFFFFF, 0, 0x80, 0.6f, 1},
      {"moving away from the floor", 3.0f, 4.0f, 0.0f, 1.0f, 1, 1, 1, 0, 0, 0, 0.6f, 1},
      {"slow: stop", 0.25f, -0.25f, 0.0f, 1.0f, 1, 1, 1, 7, 0, 0, 0.6f, 1},
      {"slow in x only", 0.25f, -0.3f, 0.0f, 1.0f, 1, 1, 1, 7, 0, 0, 0.6f, 1},
      {"no-bounce flag", 3.0f, -4.0f, 0.0f, 1.0f, 1, 1, 1, 7, 0x08, 0, 0.6f, 1},
      {"zero coefficient", 3.0f, -4.0f, 0.0f, 1.0f, 1, 1, 1, 7, 0, 0, -0.0f, 1},
      {"NaN coefficient", 3.0f, -4.0f, 0.0f, 1.0f, 1, 1, 1, 7, 0, 0, kNaN, 1},
      {"dead zone x", dz, -4.0f, 0.0f, 1.0f, 1, 1, 1, 0, 0, 0, 0.6f, 1},
      {"dead zone negative x", -dz, -4.0f, 0.0f, 1.0f, 1, 1, 1, 0, 0, 0, 0.6f, 1},
      {"just above the dead zone", std::nextafter(dz, 1.0f), -4.0f, 0.0f, 1.0f, 1, 1, 1, 0, 0, 0, 0.6f, 1},
      {"NaN velocity", kNaN, -4.0f, 0.0f, 1.0f, 1, 1, 1, 0, 0, 0, 0.6f, 1},
      {"a zero normal", 3.0f, -4.0f, 0.0f, 0.0f, 1, 1, 1, 0, 0, 0, 0.6f, 1},
      {"odd speeds", 123.456f, -0.731f, 0.2f, 0.97f, 1, 1, 1, 2, 0, 0x7F, 0.35f, 1},
      {"tiny speeds", 1e-3f, -2e-3f, 0.0f, 1.0f, 1, 1, 1, 0, 0, 0, 0.6f, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kItem + 0x40, k.vx);
    put(c, kItem + 0x44, k.vy);
    put(c, kItem + 0x48, 0.5f);
    put(c, kItem + 0x4CC, k.nx);
    put(c, kItem + 0x4D0, k.ny);
    rt::write32(c, kAnswers, k.contact);
    rt::write32(c, kAnswers + 4, k.floor);
    rt::write32(c, kAnswers + 8, k.land);
    rt::write32(c, kItem + 0xD50, k.count);
    // A marker that differs from the 0x1234 planted in the attributes, so a store of that
    // attribute here can be told from no store.
    rt::write32(c, kItem + 0xD84, 0x77);
    rt::write8(c, kItem + 0xDCD, k.dcd);
    rt::write8(c, kItem + 0xDCF, k.dcf);
    put(c, kCommon + 0x58, k.coef);
    // Set again although the constructor did so: moving the box by an offset and back can round,
    // and the next case must start from the same bits.
    put(c, kItem + 0x380, 10.1f);
    // Exception bits in this register are sticky, so those raised by one case would otherwise
    // still be set in the next.
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "collision step", kStep, {kGobj, k.flag});
  });
}

TEST(CoinBounceLockstep, ShortDirectionFallsBack) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Short {
    const char* what;
    f32 dx, dy, dz;
  };
  // The x and y helpers above do not touch the depth, so the last two cases reach the step's own
  // length arithmetic alone. The tiny direction has a length of about 0.0017 and the depth case
  // 0.02.
  const Short cases[] = {{"zero direction", 0.0f, 0.0f, 0.0f},
                         {"tiny direction", 1e-3f, 1e-3f, 1e-3f},
                         {"just the depth", 0.0f, 0.0f, 0.02f},
                         {"NaN depth", 0.0f, 0.0f, kNaN}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Short& k) {
    put(c, 0x803B8724, k.dx);
    put(c, 0x803B8728, k.dy);
    put(c, 0x803B872C, k.dz);
    // Moving away after the mirror: W + D stays short, and no floor speed.
    put(c, kItem + 0x40, 0.0f);
    put(c, kItem + 0x44, -3.0f);
    put(c, kItem + 0x4CC, 0.0f);
    put(c, kItem + 0x4D0, 1.0f);
    rt::write32(c, kAnswers, 1);
    rt::write32(c, kAnswers + 4, 0);
    rt::write32(c, kAnswers + 8, 0);
    put(c, kCommon + 0x58, 0.6f);
    rt::write8(c, kItem + 0xDCD, 0);
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "collision step", kStep, {kGobj, 1});
  });
}

}  // namespace
}  // namespace item_coin_bounce_lockstep_test
}  // namespace korv::game::item_coin_bounce_lockstep_test
