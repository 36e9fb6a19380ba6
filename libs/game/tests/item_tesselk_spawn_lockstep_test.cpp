// The tesselk's projectile spawn in lockstep against guest code written
// from its steps, in both floating-point modes: the descriptor as the
// creation sees it, the random heading mirrored by the projectile's facing
// and wrapped into [0, 2 pi] against the double bounds (the single nearest
// 2 pi, several turns, NaN), the random speed's fused step, and no free
// item.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_tesselk_spawn();

namespace korv::game::item_tesselk_spawn_lockstep_test {
namespace item_tesselk_spawn_lockstep_test {
namespace {

constexpr u32 kSpawnShot = 0x802D64B8;
constexpr u32 kSyncSpawn = 0x8005FDDC, kCreate = 0x80268B18, kStateChange = 0x80268E5C, kNoGrab = 0x8026B3A8,
              kMiddle = 0x8026BB88, kLife = 0x80275158, kCos = 0x80326240, kSin = 0x803263D4, kRandf = 0x80380528,
              kRandi = 0x80380580;
constexpr u32 kLog = 0x80900000, kAnswers = 0x80920000, kDescLog = 0x80930000, kConstants = 0x80B50000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kStart = 0x80A20000;
constexpr u32 kShotGobj = 0x80A40000, kShot = 0x80A50000, kShotKindData = 0x80A60000, kShotAttrs = 0x80A70000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 f32_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

template <u32 Target, u32 Args, bool F1 = false>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args, F1);
}
void middle(rt::Cpu& c) {
  logged<kMiddle, 2>(c);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, bits(0.5f + float(k)));
}
// Copies the 0x48 descriptor bytes to kDescLog as they are at the moment of the call, then answers
// with the first word of the table; 0 there means no item was free.
void create(rt::Cpu& c) {
  logged<kCreate, 1>(c);
  for (u32 o = 0; o < 0x48; o += 4) rt::write32(c, kDescLog + o, rt::read32(c, c.regs.gpr[3] + o));
  c.regs.gpr[3] = rt::read32(c, kAnswers);
}
void randf(rt::Cpu& c) {
  logged<kRandf, 0>(c);
  // The counter lives in guest memory and its parity picks the answer, so draws alternate between
  // the two values. Writing 0 to it makes the next draw the first one again.
  const u32 n = rt::read32(c, kAnswers + 4);
  rt::write32(c, kAnswers + 4, n + 1);
  const double r = double(f32_at(c, kAnswers + 8 + 4 * (n % 2)));
  c.regs.fpr[1] = {r, r};
}
template <u32 Target, int Shift>
void trig(rt::Cpu& c) {
  logged<Target, 0, true>(c);
  // Scaling by a power of two leaves the significand's bits as they were, so the argument can be
  // read back from the result. The cosine halves and the sine quarters: 2.0 gives 1.0 and 0.5,
  // which would expose the two being swapped.
  const double v = double(std::ldexp(f32(c.regs.fpr[1].ps0), Shift));
  c.regs.fpr[1] = {v, v};
}
void randi(rt::Cpu& c) {
  logged<kRandi, 1>(c);
  c.regs.gpr[3] = 2;
}

struct TesselkSpawnLockstep : ::testing::TestWithParam<u8> {
  TesselkSpawnLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_tesselk_spawn());
    bench.register_unit("vantor/it/kinds/ittesselk");
    bench.register_port(kMiddle, middle, rt::return_kind::none);
    bench.register_port(kCreate, create, rt::return_kind::r3);
    bench.register_port(kLife, logged<kLife, 1, true>, rt::return_kind::none);
    bench.register_port(kRandf, randf, rt::return_kind::f1);
    bench.register_port(kCos, trig<kCos, -1>, rt::return_kind::f1);
    bench.register_port(kSin, trig<kSin, -2>, rt::return_kind::f1);
    bench.register_port(kRandi, randi, rt::return_kind::r3);
    bench.register_port(kStateChange, logged<kStateChange, 3>, rt::return_kind::none);
    bench.register_port(kSyncSpawn, logged<kSyncSpawn, 5>, rt::return_kind::none);
    bench.register_port(kNoGrab, logged<kNoGrab, 1>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x518, 0x80A80000);
    rt::write32(c, kShotGobj + 0x2C, kShot);
    rt::write32(c, kShotGobj + 0x28, 0x80A90000);
    rt::write32(c, kShot + 0xC4, kShotKindData);
    rt::write32(c, kShotKindData + 4, kShotAttrs);
    set_f32(kShotAttrs + 0x0, 90.0f);
    set_f32(kShotAttrs + 0x4, 2.0f);
    set_f32(kShotAttrs + 0x8, 4.5f);
    set_f32(kStart, 1.5f);
    set_f32(kStart + 4, -2.5f);
    set_f32(kStart + 8, 3.5f);
    set_f32(kConstants, 1.0f);
    rt::write64(c, kConstants + 8, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, kConstants + 16, std::bit_cast<u64>(2.0));
    rt::write64(c, kConstants + 24, std::bit_cast<u64>(0.0));
    // The stack byte of the descriptor's flag keeps its other bits.
    rt::write8(c, testing::kStackTop - 144 + 0x20 + 0x44, 0x15);
  }
  // Stores the raw bits of the single, so NaN and very small values reach guest memory without
  // arithmetic on the way.
  void set_f32(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(TesselkSpawnLockstep, HeadingSpeedAndDescriptorOverAnglesAndFacings) {
  rt::Cpu& c = bench.cpu();
  struct Case {
    f32 lo, hi, r, shot_facing, facing;
  };
  // Equal bounds fix the angle whatever the draw. 7.853982f less pi / 2 rounds to the single
  // nearest 2 pi, which lies just above the double bound and so must wrap; 1.5707962f falls just
  // below zero and 1.5707964f just above it.
  for (const Case k : {Case{1.0f, 3.0f, 0.25f, 1.0f, 1.0f}, Case{1.0f, 3.0f, 0.25f, -1.0f, -1.0f},
                       Case{1.5707964f, 1.5707964f, 0.5f, 1.0f, 1.0f}, Case{1.5707964f, 1.5707964f, 0.5f, -1.0f, 1.0f},
                       Case{7.853982f, 7.853982f, 0.0f, 1.0f, 1.0f}, Case{1.5707962f, 1.5707962f, 0.9f, 1.0f, 1.0f},
                       Case{20.0f, 30.0f, 0.7f, 1.0f, 0.5f}, Case{-20.0f, -10.0f, 0.3f, -1.0f, -0.5f},
                       Case{4.0f, -2.0f, 1.0f, 0.999f, 1.0f}, Case{kNaN, 1.0f, 0.5f, 1.0f, kNaN},
                       Case{1e-30f, 3e-30f, 0.5f, -1.0f, 1.0f}}) {
    const std::string what = fmt::format("lo {} hi {} r {} shot facing {}", k.lo, k.hi, k.r, k.shot_facing);
    set_f32(kShotAttrs + 0x10, k.lo);
    set_f32(kShotAttrs + 0x14, k.hi);
    set_f32(kAnswers + 8, k.r);
    // The second draw is the complement of the first, so unless r is 0.5, using the two draws in
    // the wrong order changes the result.
    set_f32(kAnswers + 12, 1.0f - k.r);
    rt::write32(c, kAnswers + 4, 0);
    rt::write32(c, kAnswers, kShotGobj);
    set_f32(kShot + 0x2C, k.shot_facing);
    // All bits start set, so that any bit the code clears in this byte shows in the comparison.
    rt::write8(c, kShot + 0xDCC, 0xFF);
    // The log's first word is its entry count, so writing 0 empties it for the next case.
    rt::write32(c, kLog, 0);
    c.regs.fpr[1] = {double(k.facing), double(k.facing)};
    testing::expect_clean_check(bench, checked, what, kSpawnShot, {kGObj, kStart, 0x8123});
  }
  EXPECT_EQ(rt::read32(c, kDescLog + 8), 206u);
}

TEST_P(TesselkSpawnLockstep, NoFreeItemStopsAfterTheCreation) {
  rt::Cpu& c = bench.cpu();
  rt::write32(c, kAnswers, 0);
  rt::write32(c, kLog, 0);
  // A marker value: if the code went on to write a heading without an item, 9.0 would be lost.
  set_f32(kShot + 0xE4C, 9.0f);
  c.regs.fpr[1] = {1.0, 1.0};
  testing::expect_clean_check(bench, checked, "no item", kSpawnShot, {kGObj, kStart, 7});
  // Two entries are the middle position and the creation itself, so no draw, lifetime or start
  // call followed.
  EXPECT_EQ(rt::read32(c, kLog), 2u);
  EXPECT_EQ(f32_at(c, kShot + 0xE4C), 9.0f);
}

// Runs each test once per floating-point mode; the constructor applies the parameter before the
// guest code is loaded.
INSTANTIATE_TEST_SUITE_P(Modes, TesselkSpawnLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_tesselk_spawn_lockstep_test
}  // namespace korv::game::item_tesselk_spawn_lockstep_test
