// The CPU attack choice against an item in lockstep against guest code
// written from its steps, in both floating-point modes: straight paths and
// capped falls before and after the capping time (the near-zero band, the
// inlined square roots through their slots), the mirrored box, the strict
// overlap, the level and exclusion filters, the allow list and the period,
// and the weighted draw with its near-zero total and its fall-through.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_item_attack_lockstep();

namespace korv::game::cpu_item_attack_choice_lockstep_test {
namespace cpu_item_attack_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kChoice = 0x800B5AB0;
constexpr u32 kFighter = 0x80A00000, kItem = 0x80A10000, kAttrs = 0x80A11000, kList = 0x80A20000;
constexpr u32 kDraw = 0x80B50000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The draw travels through guest memory: the single that the test stored at kDraw is widened to a
// double and put in both halves of f1, the register this port is registered to return in.
void randf_answer(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, kDraw)));
  c.regs.fpr[1] = {x, x};
}

// Goes into the list as a 36-byte record: code at 0, frame at 4, the five singles from 8 to 24,
// period at 28, min_level at 32. A zero code is the list's end mark, so the rows use nonzero
// codes.
struct Candidate {
  u32 code;
  i32 frame;
  f32 x0, x1, y0, y1, weight;
  i32 period, min_level;
};

// Shared by both sides of a case, though the guest keeps them differently: the fighter's six
// values lie in the fighter itself, while the item's g and cap go to the attribute block at
// kAttrs.
struct Body {
  f32 x, y, vx, vy, g, cap;
};

// The rows fill this by position, so a new or moved member shifts the values of every row in
// cases().
struct Case {
  std::string what;
  Body fighter, item;
  u32 airborne;
  f32 facing, scale, draw;
  i32 level, counter;
  std::vector<u32> allowed, excluded;
  std::vector<Candidate> candidates;
};

const Candidate kNear{7, 4, -5, 5, -5, 5, 1, 1, 0};
const Candidate kFar{9, 10, 20, 30, -5, 5, 2, 1, 0};
// Its min_level of 9 is above the level 5 that most rows use; the "excluded" row runs at level 9,
// so there the exclusion of code 7 is tested beside a candidate that the level does not rule out.
const Candidate kHigh{11, 4, -5, 5, -5, 5, 3, 1, 9};

// Narrow windows in y, one code each, from y0 on: which of them the item's
// box meets shows its predicted height, so the draws at both ends name the
// lowest and the highest.
std::vector<Candidate> tiles(i32 frame, f32 y0) {
  std::vector<Candidate> out;
  // 160 steps of 0.25 cover 40 units, so a y0 of -20 reaches up to 20; tile 80 spans 0 to 0.25 and
  // has code 180. Each upper edge equals the next lower edge, which leaves no gap, and equal
  // weights favour no tile.
  for (u32 n = 0; n < 160; ++n)
    out.push_back({100 + n, frame, -40, 40, y0 + 0.25f * f32(n), y0 + 0.25f * f32(n + 1), 1, 1, 0});
  return out;
}

std::vector<Case> cases() {
  const Body still{0, 0, 0, 0, 0.5f, 3};
  // With g taken off vy each frame, 1.5 comes down to the capped -2.5 after 4 / 0.75, about 5.3
  // frames: frames 1 and 4 lie before the cap and frame 12 after it.
  const Body falling{1.5f, 30, 0.25f, 1.5f, 0.75f, 2.5f};
  // A g of 0.0005 lies between the -0.002 and 0.001 that the fixture stores, and so does the
  // -0.001 of the items paired with it, which puts both bodies in the near-zero band.
  const Body floating{2, 20, -0.5f, 0.5f, 0.0005f, 1.25f};
  return {
      {"on the ground, two hit", still, {1, 1, 0, 0, 0.5f, 3}, 0, 1, 1, 0.7f, 5, 0, {}, {}, {kNear, kNear, kHigh}},
      {"falling before and after the cap", falling, {2, 25, 0.5f, -1, 0.5f, 2}, 1, 1, 1.25f, 0.2f, 5, 0, {}, {},
       {kNear, {8, 1, -9, 9, -40, 40, 1, 1, 0}, {10, 12, -9, 9, -40, 40, 1, 1, 0}}},
      {"in the near-zero band", floating, {2, 18, 0, 0, -0.001f, 1}, 1, -1, 1, 0.9f, 5, 0, {}, {},
       {{8, 3, -9, 9, -40, 40, 1, 1, 0}, {12, 9, -9, 9, -40, 40, 2, 1, 0}, {13, 0, -9, 9, -40, 40, 1, 1, 0}}},
      {"mirrored and far", still, {-25, 0, 0, 0, 0.5f, 3}, 0, -1, 1, 0.1f, 5, 0, {}, {}, {kFar, kNear}},
      {"facing exactly z", still, {25, 0, 0, 0, 0.5f, 3}, 0, 0, 1, 0.1f, 5, 0, {}, {}, {kFar}},
      {"touching box edge", still, {6, 0, 0, 0, 0.5f, 3}, 0, 1, 1, 0.1f, 5, 0, {}, {}, {kNear}},
      {"allow list twice", still, {1, 1, 0, 0, 0.5f, 3}, 0, 1, 1, 0.3f, 5, 0, {9, 7, 7}, {}, {kNear, kFar}},
      {"excluded", still, {1, 1, 0, 0, 0.5f, 3}, 0, 1, 1, 0.3f, 9, 0, {}, {3, 7}, {kNear, kHigh}},
      {"period misses", still, {1, 1, 0, 0, 0.5f, 3}, 0, 1, 1, 0.3f, 5, 7, {}, {}, {{7, 4, -5, 5, -5, 5, 1, 3, 0}}},
      {"period zero, counter zero", still, {1, 1, 0, 0, 0.5f, 3}, 0, 1, 1, 0.3f, 5, 0, {}, {},
       {{7, 4, -5, 5, -5, 5, 1, 0, 0}, {5, 4, -5, 5, -5, 5, 1, 6, 0}}},
      {"weights near zero", still, {1, 1, 0, 0, 0.5f, 3}, 0, 1, 1, 0.3f, 5, 0, {}, {}, {{7, 4, -5, 5, -5, 5, 0, 1, 0}}},
      {"draw falls through", still, {1, 1, 0, 0, 0.5f, 3}, 0, 1, 1, 0.99f, 5, 0, {}, {},
       {{7, 4, -5, 5, -5, 5, 2, 1, 0}, {8, 4, -5, 5, -5, 5, -1.5f, 1, 0}}},
      {"NaN item velocity", still, {1, 1, kNaN, 0, 0.5f, 3}, 1, 1, 1, 0.3f, 5, 0, {}, {}, {kNear}},
      {"tiles, both fall, frame 1, low draw", falling, {2, 25, 0.5f, -1, 0.5f, 2}, 1, 1, 1.25f, 0.01f, 5, 0, {}, {},
       tiles(1, -20)},
      {"tiles, both fall, frame 4, high draw", falling, {2, 25, 0.5f, -1, 0.5f, 2}, 1, 1, 1.25f, 0.99f, 5, 0, {}, {},
       tiles(4, -20)},
      {"tiles, fighter capped, frame 12", {0, 3, 0, 0.5f, 1.25f, 0.75f}, {0, 9, 0, 0.25f, 0.75f, 1.5f}, 1, 1, 1, 0.01f,
       5, 0, {}, {}, tiles(12, -20)},
      {"tiles, fighter capped, frame 12, high draw", {0, 3, 0, 0.5f, 1.25f, 0.75f}, {0, 9, 0, 0.25f, 0.75f, 1.5f}, 1, 1,
       1, 0.99f, 5, 0, {}, {}, tiles(12, -20)},
      {"tiles, near-zero band, frame 9", floating, {2, 18, 0, 0, -0.001f, 1}, 1, 1, 1, 0.01f, 5, 0, {}, {},
       tiles(9, -20)},
      {"tiles, straight, frame 7", still, {0, 2, 0, -0.75f, 0.5f, 3}, 0, 1, 1, 0.99f, 5, 0, {}, {}, tiles(7, -20)},
      {"empty list", still, {1, 1, 0, 0, 0.5f, 3}, 0, 1, 1, 0.3f, 5, 0, {}, {}, {}},
  };
}

struct ItemAttackLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  // The guest code, the unit and the ports it calls are set up once per test, along with the
  // constants read from fixed addresses; the rows change only the fighter, the item, the list and
  // the draw.
  ItemAttackLockstep() {
    bench.load(guest_code_cpu_item_attack_lockstep());
    bench.register_unit("vantor/ft/ftcpuattack");
    bench.register_port(0x80380528, randf_answer, rk::f1);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    put(0x804D89D8, 0.0f);
    put(0x804D89F0, 0.001f);
    put(0x804D89F4, -0.002f);
    put(0x804D89F8, 6.5f);
    put_double(0x804D89E0, 0.5);
    put_double(0x804D8A00, 3.0);
    put_double(0x804D8A08, 1.0);
    put_double(0x804D8A10, 4503601774854144.0);
    // The item reaches its g and cap through this pointer. Without it the values that the test
    // writes at kAttrs would not belong to the item.
    rt::write32(cpu(), kItem + 0xCC, kAttrs);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void put_double(u32 a, f64 v) { rt::write64(cpu(), a, std::bit_cast<u64>(v)); }
};

TEST_F(ItemAttackLockstep, PredictsOverlapsAndDraws) {
  both_fp_modes::for_cases_in_both_fp_modes(cases(), [&](const Case& k) {
    put(kFighter + 0xB0, k.fighter.x);
    put(kFighter + 0xB4, k.fighter.y);
    put(kFighter + 0xC8, k.fighter.vx);
    put(kFighter + 0xCC, k.fighter.vy);
    put(kFighter + 0x16C, k.fighter.g);
    put(kFighter + 0x170, k.fighter.cap);
    put(kFighter + 0x2C, k.facing);
    put(kFighter + 0x38, k.scale);
    rt::write32(cpu(), kFighter + 0x1A98, u32(k.level));
    rt::write32(cpu(), kFighter + 0x1B08, u32(k.counter));
    // The entries have room for eight words: 0x1B30 + 4 * 8 is 0x1B50, the count byte. The
    // excluded codes have the same room, from 0x1B54 up to their count at 0x1B74. Both counts are
    // written for every case, so a shorter list hides entries left by a longer one.
    for (u32 i = 0; i < k.allowed.size(); ++i) rt::write32(cpu(), kFighter + 0x1B30 + 4 * i, k.allowed[i]);
    rt::write8(cpu(), kFighter + 0x1B50, u8(k.allowed.size()));
    for (u32 i = 0; i < k.excluded.size(); ++i) rt::write32(cpu(), kFighter + 0x1B54 + 4 * i, k.excluded[i]);
    rt::write8(cpu(), kFighter + 0x1B74, u8(k.excluded.size()));
    put(kItem + 0x4C, k.item.x);
    put(kItem + 0x50, k.item.y);
    put(kItem + 0x40, k.item.vx);
    put(kItem + 0x44, k.item.vy);
    put(kAttrs + 0x10, k.item.g);
    put(kAttrs + 0x14, k.item.cap);
    rt::write32(cpu(), kItem + 0xC0, k.airborne);
    // The 1.0 sets up the "touching box edge" row: an item at x 6 less 1.0 gives 5, exactly the x1
    // of kNear, where a strict overlap must fail.
    const f32 box[] = {1.5f, 2.25f, 1.0f, 3.0f};
    for (u32 i = 0; i < 4; ++i) put(kItem + 0xC1C + 4 * i, box[i]);
    u32 e = kList;
    for (const Candidate& c : k.candidates) {
      rt::write32(cpu(), e, c.code);
      rt::write32(cpu(), e + 4, u32(c.frame));
      const f32 f[] = {c.x0, c.x1, c.y0, c.y1, c.weight};
      for (u32 i = 0; i < 5; ++i) put(e + 8 + 4 * i, f[i]);
      rt::write32(cpu(), e + 28, u32(c.period));
      rt::write32(cpu(), e + 32, u32(c.min_level));
      e += 36;
    }
    // After the loop e is just past the last record. An empty list gets its zero at kList itself,
    // which also cuts off records that an earlier case left there.
    rt::write32(cpu(), e, 0);
    put(kDraw, k.draw);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kChoice, {kFighter, kItem, kList});
  });
}

// A null list pointer is another path than the "empty list" row, which passes a valid pointer to a
// zero word.
TEST_F(ItemAttackLockstep, NoListChoosesNothing) {
  testing::expect_clean_check(bench, checked, "no list", kChoice, {kFighter, kItem, 0});
}

}  // namespace
}  // namespace cpu_item_attack_lockstep_test
}  // namespace korv::game::cpu_item_attack_choice_lockstep_test
