// The fire pillar's shrinking scale and the orb explosion's size in lockstep
// against guest code written from their steps, in both floating-point modes:
// the pillar's chain of single steps over lives above, at and below zero and
// not a number, with the joint flags of its dirty marking, and the life its
// damage slot takes (the signed conversion, the fused step, the floor of
// 1.0); the explosion's fused size step, its one-time damage once hitbox 0
// is live, the base size taken while it is zero (or minus zero), and its end
// with the animation.
// The stand-ins log their arguments and return addresses in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_brisko_zu_fire_pillar_scale();
const korv::testing::GuestCode& guest_code_item_brisko_zu_flash_explosion_size();

namespace korv::game::item_brisko_zu_size_lockstep_test {
namespace item_brisko_zu_size_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kRoot = 0x80A20000, kKindData = 0x80A30000;
constexpr u32 kAttrs = 0x80A40000, kCommon = 0x80A50000;
constexpr u32 kPillarAnim = 0x802AA5B0, kPillarDamage = 0x802AA75C, kExplosionAnim = 0x802AFBA4;
constexpr u32 kLog = 0x80B40000, kAnswers = 0x80B3F000;  // animation still running
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Stores the exact bit pattern, so a NaN or minus zero reaches guest memory unchanged.
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void spoil(rt::Cpu& c) {
  c.regs.gpr[0] = 0x5A5A5A5A;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}
template <u32 Target, u32 Ints, bool Answers = false>
void logged(rt::Cpu& c) {
  // Logging has to come first, because spoil overwrites the argument registers from r4 up.
  testing::log_guest_registers(c, kLog, Target, Ints, 0);
  spoil(c);
  // With Answers set, r3 is the word the test put at kAnswers; otherwise it is a recognisable junk
  // value, so using the result of a callee that returns none shows up.
  c.regs.gpr[3] = Answers ? rt::read32(c, kAnswers) : 0x5A5A0003;
}
void to_unsigned(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x803228C0, 0, 1);
  // Read before spoil, which overwrites f1.
  const f64 v = c.regs.fpr[1].ps0;
  // Saturates as it converts: NaN and values from 2^32 up give 0xFFFFFFFF, negative values give 0,
  // and the rest are cut toward zero, so 2.9 gives 2. The range tests come before the cast because
  // casting a double outside the range of u32 is undefined in C++.
  const u32 out = std::isnan(v) || v >= 4294967296.0 ? 0xFFFFFFFFu : v < 0.0 ? 0u : u32(v);
  spoil(c);
  c.regs.gpr[3] = out;
}

struct Bench {
  Bench(const korv::testing::GuestCode& code, const char* unit) {
    bench.load(code);
    bench.register_unit(unit);
    bench.register_port(0x80388220, logged<0x80388220, 3>, rt::return_kind::none);
    bench.register_port(0x803732E8, logged<0x803732E8, 1>, rt::return_kind::none);
    bench.register_port(0x803228C0, to_unsigned, rt::return_kind::r3);
    bench.register_port(0x80272460, logged<0x80272460, 3>, rt::return_kind::none);
    bench.register_port(0x80272C6C, logged<0x80272C6C, 1, true>, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    // The guest code reaches its data through these links: object to root at +0x28, object to item
    // at +0x2C, item to kind data at +0xC4, and kind data to attributes at +4.
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xCC, kCommon);
    put(c, kSda2Base + 0x700, 0.0f);
    put(c, kSda2Base + 0x704, 1.0f);
    rt::write64(c, kSda2Base + 0x720, 0x4330000080000000ull);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Run before each case. The log's first word goes back to 0, so a case does not start from the
  // count or entries of the one before.
  void begin(u32 flags) {
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kRoot + 0x14, flags);
    c.regs.fpscr = 0;
    // r28 to r31 belong to the caller under the calling convention; each gets a known value,
    // 0x2828001D for r29, so a missing restore cannot pass for an old value.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x28280000 + r;
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(BriskoPillarScaleLockstep, ShrinksWithItsLife) {
  Bench b(guest_code_item_brisko_zu_fire_pillar_scale(), "vantor/it/kinds/itbriskozufirepillar");
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 life, full, end, model;
    u32 flags;
  };
  // The lives over a full life of 45 give ratios of 1, 0.5 and a third, then 0, a negative one and
  // one above 1. The case without a full life pairs 10 with 0, where a division has no finite
  // result.
  const Case cases[] = {
      {"full life", 45.0f, 45.0f, 0.3f, 1.25f, 0},
      {"half life", 22.5f, 45.0f, 0.3f, 1.25f, 0x00800040},
      {"a third", 15.0f, 45.0f, 0.3f, 1.1f, 0x40},
      {"last frame", 1.0f, 45.0f, 0.3f, 1.1f, 0x02000000},
      {"zero", 0.0f, 45.0f, 0.3f, 1.1f, 0},
      {"below zero", -2.0f, 45.0f, 0.3f, 1.1f, 0},
      {"longer than full", 60.1f, 45.0f, 0.7f, 0.9f, 0},
      {"end scale above one", 10.0f, 30.0f, 1.5f, 1.0f, 0},
      {"life not a number", kNaN, 45.0f, 0.3f, 1.1f, 0},
      {"no full life", 10.0f, 0.0f, 0.3f, 1.1f, 0},
      {"quaternion joint", 10.0f, 45.0f, 0.3f, 1.1f, 0x00020000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.begin(k.flags);
    put(c, kItem + 0xD44, k.life);
    put(c, kAttrs, k.full);
    put(c, kAttrs + 8, k.end);
    put(c, kCommon + 0x60, k.model);
    testing::expect_clean_check(b.bench, b.counts, "pillar scale", kPillarAnim, {kGObj});
  });
}

TEST(BriskoPillarScaleLockstep, DamageTakesLife) {
  Bench b(guest_code_item_brisko_zu_fire_pillar_scale(), "vantor/it/kinds/itbriskozufirepillar");
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 damage;
    f32 life, factor;
  };
  // In the third case 10 times 0.3f is 3.00000012 before rounding and 3.0 after it, so a fused
  // subtraction from 3.0 and a separately rounded one leave different results. 16777217 is 2^24 +
  // 1, the first whole number a single cannot hold, and 0x80000000 is the lowest signed damage.
  const Case cases[] = {
      {"a hit", 10, 40.0f, 0.3f},
      {"a hit past the life", 200, 40.0f, 0.3f},
      {"a hit to exactly zero", 10, 3.0f, 0.3f},
      {"negative damage", u32(-20), 5.0f, 0.3f},
      {"damage with the top bit", 0x80000000, 5.0f, 0.3f},
      {"damage too fine for a single", 16777217, 1e9f, 0.1f},
      {"fused step", 3, 0.9f, 0.3f},
      {"life not a number", 3, std::numeric_limits<f32>::quiet_NaN(), 0.3f},
      {"factor minus zero", 3, 2.0f, -0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.begin(0);
    rt::write32(c, kItem + 0xC9C, k.damage);
    put(c, kItem + 0xD44, k.life);
    put(c, kAttrs + 4, k.factor);
    testing::expect_clean_check(b.bench, b.counts, "pillar damage", kPillarDamage, {kGObj});
  });
}

TEST(BriskoExplosionSizeLockstep, SizeDamageAndBase) {
  Bench b(guest_code_item_brisko_zu_flash_explosion_size(), "vantor/it/kinds/itbriskozuflashexplode");
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 charge;
    u32 damage_set, live;
    // Kept as bits so that minus zero can be given as 0x80000000: it equals 0.0 as a float
    // although the word is not zero.
    u32 base, size;  // bits
    u32 running;
  };
  // A live word of 0x80000000 tells a test for nonzero from one for a positive value or for the
  // low bit, and a running answer of 2 does the same for a comparison with 1.
  const Case cases[] = {
      {"first live frame", 0.7f, 0, 1, 0, std::bit_cast<u32>(1.5f), 1},
      {"not yet live", 0.7f, 0, 0, 0, 0, 1},
      {"live, size still zero", 0.7f, 0, 0x80000000, 0, 0, 1},
      {"base minus zero", 0.7f, 1, 1, 0x80000000, std::bit_cast<u32>(2.5f), 1},
      {"base taken", 0.35f, 1, 1, std::bit_cast<u32>(1.25f), std::bit_cast<u32>(9.0f), 0},
      {"no charge", 0.0f, 0, 1, 0, std::bit_cast<u32>(1.5f), 0},
      {"charge above full", 3.0f, 0, 1, 0, std::bit_cast<u32>(1.5f), 2},
      {"negative charge gives no damage", -2.0f, 0, 1, 0, std::bit_cast<u32>(1.5f), 1},
      {"charge not a number", kNaN, 0, 1, 0, std::bit_cast<u32>(1.5f), 1},
  };
  // The attributes are the same for all cases and begin does not touch them, so they are written
  // once.
  put(c, kAttrs, 1.3f);
  put(c, kAttrs + 4, 2.0f);
  put(c, kAttrs + 8, 6.1f);
  put(c, kAttrs + 0xC, 7.0f);
  put(c, kAttrs + 0x10, 10.7f);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.begin(0);
    put(c, kItem + 0xDD4, k.charge);
    rt::write32(c, kItem + 0xDB4, k.damage_set);
    rt::write32(c, kItem + 0x5D4, k.live);
    rt::write32(c, kItem + 0xDD8, k.base);
    rt::write32(c, kItem + 0x5F0, k.size);
    rt::write32(c, kAnswers, k.running);
    testing::expect_clean_check(b.bench, b.counts, "explosion size", kExplosionAnim, {kGObj});
  });
}

}  // namespace
}  // namespace item_brisko_zu_size_lockstep_test
}  // namespace korv::game::item_brisko_zu_size_lockstep_test
