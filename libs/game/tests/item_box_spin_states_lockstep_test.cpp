// The box's falling and carried physics in lockstep against guest code
// written from their steps, in both floating-point modes: the depth damping
// of a stage box, the spin of both rotation axes with the wrap by 2 pi at
// both ends (double compares of the stored single, double subtraction),
// NaN and infinite rotations, the matrix flags that skip the dirty mark, and
// the carried state's random wander of the spin rates through the fused
// multiply-add, with its limits and constants read from guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_box_spin_states();

namespace korv::game::item_box_spin_states_lockstep_test {
namespace item_box_spin_states_lockstep_test {
namespace {

constexpr u32 kFalling = 0x802865A0, kCarried = 0x8028710C;
constexpr u32 kGravity = 0x80272860, kAssert = 0x80388220, kRandf = 0x80380528, kMtxDirty = 0x803732E8;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kJoint = 0x80A20000, kCommonAttrs = 0x80A30000;
constexpr u32 kDraws = 0x80A40000;  // word: the next draw's index; then the draws as doubles
constexpr u32 kMarks = 0x80A50000;  // the stand-ins count their calls here
constexpr u32 kPool = 0x804DC918;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

void count(rt::Cpu& c, u32 slot) { rt::write32(c, kMarks + slot, rt::read32(c, kMarks + slot) + 1); }
void gravity(rt::Cpu& c) { count(c, 0); }
void mtx_dirty(rt::Cpu& c) { count(c, 4); }
void assert_stand_in(rt::Cpu& c) { count(c, 8); }
void randf(rt::Cpu& c) {
  const u32 i = rt::read32(c, kDraws);
  rt::write32(c, kDraws, i + 1);
  c.regs.fpr[1].ps0 = std::bit_cast<f64>(rt::read64(c, kDraws + 8 + 8 * i));
}

struct BoxSpinLockstep : ::testing::TestWithParam<u8> {
  BoxSpinLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_box_spin_states());
    bench.register_unit("vantor/it/kinds/itbox");
    bench.register_port(kGravity, gravity, rt::return_kind::none);
    bench.register_port(kMtxDirty, mtx_dirty, rt::return_kind::none);
    bench.register_port(kAssert, assert_stand_in, rt::return_kind::none);
    bench.register_port(kRandf, randf, rt::return_kind::f1);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
    put(kCommonAttrs + 0x10, 0.11f);
    put(kCommonAttrs + 0x14, 2.5f);
    // The carried state's constants, unusual values so that folded ones show.
    put64(kPool + 0x00, 6.283185307179586);
    put64(kPool + 0x08, -6.283185307179586);
    put64(kPool + 0x20, 0.0041);
    put(kPool + 0x28, 0.4375f);
    put64(kPool + 0x30, 0.031);
    put(kPool + 0x38, 0.0303f);
    put64(kPool + 0x40, -0.027);
    put(kPool + 0x48, -0.0269f);
    rt::write32(c, kJoint + 0x24, 0x3F000000);
    rt::write32(c, kJoint + 0x28, 0xDEADBEEF);  // the fourth word is copied as it is
  }
  void put(u32 a, f32 v) { rt::write32(bench.cpu(), a, std::bit_cast<u32>(v)); }
  void put64(u32 a, f64 v) { rt::write64(bench.cpu(), a, std::bit_cast<u64>(v)); }
  void draws(f64 a, f64 b) {
    rt::write32(bench.cpu(), kDraws, 0);
    put64(kDraws + 8, a);
    put64(kDraws + 16, b);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

struct SpinCase {
  const char* name;
  f32 rx, ry;        // rotation before
  f32 sx, sy;        // spin rates
  u32 flags;         // joint +0x14
};

const SpinCase kSpins[] = {
    {"no wrap", 1.0f, -2.0f, 0.1f, -0.25f, 0},
    {"wraps above 2 pi", 6.2f, 0.5f, 0.1f, 0.0f, 0},
    {"wraps below -2 pi", -0.5f, -6.2f, 0.0f, -0.1f, 0},
    {"single nearest 2 pi", 6.2831854820251465f, -6.2831854820251465f, 0.0f, 0.0f, 0},
    {"just below 2 pi", 6.2831850051879883f, 0.0f, 0.0f, 0.0f, 0},
    {"NaN rotation", kNaN, 1.0f, 0.1f, 0.1f, 0},
    {"infinite rotation", kInf, -kInf, 0.1f, 0.1f, 0},
    {"NaN rate", 1.0f, 1.0f, kNaN, 0.1f, 0},
    {"dirty mark off", 1.0f, 1.0f, 0.1f, 0.1f, 0x02000000},
    {"flag 0x40 alone", 1.0f, 1.0f, 0.1f, 0.1f, 0x40},
    {"flag 0x40 with 0x00800000", 1.0f, 1.0f, 0.1f, 0.1f, 0x00800040},
    {"flag 0x00800000 alone", 1.0f, 1.0f, 0.1f, 0.1f, 0x00800000},
};

TEST_P(BoxSpinLockstep, FallingStageBoxDampsDepthAndSpins) {
  rt::Cpu& c = bench.cpu();
  for (const u32 carrier : {0u, 0x80A60000u}) {
    for (const SpinCase& k : kSpins) {
      rt::write32(c, kItem + 0xDDC, carrier);
      put(kItem + 0x48, -3.3f);
      put(kJoint + 0x1C, k.rx);
      put(kJoint + 0x20, k.ry);
      put(kItem + 0xDE0, k.sx);
      put(kItem + 0xDE4, k.sy);
      rt::write32(c, kJoint + 0x14, k.flags);
      testing::expect_clean_check(bench, checked, fmt::format("{} carrier {:x} (mode {})", k.name, carrier, GetParam()),
                                  kFalling, {kGObj});
    }
  }
}

TEST_P(BoxSpinLockstep, CarriedBoxSpinRatesWanderWithinTheirLimits) {
  rt::Cpu& c = bench.cpu();
  struct Case {
    const char* name;
    f64 dx, dy;  // the two draws
    f32 sx, sy;
  };
  const Case cases[] = {
      {"centre draws", 0.4375, 0.4375, 0.01f, -0.01f},
      {"low and high draws", 0.0, 0.99999994, 0.001f, 0.002f},
      {"over the upper limit", 1.0, 0.5, 0.0301f, 0.0309f},
      {"under the lower limit", 0.0, 0.1, -0.0268f, -0.0265f},
      {"exactly the limits", 0.4375, 0.4375, f32(0.031), f32(-0.027)},
      {"NaN rate", 0.7, 0.2, kNaN, 0.0f},
      {"NaN draw", std::numeric_limits<f64>::quiet_NaN(), 0.2, 0.0f, 0.0f},
  };
  for (const SpinCase& s : kSpins)
    for (const Case& k : cases) {
      draws(k.dx, k.dy);
      put(kItem + 0xDE0, k.sx);
      put(kItem + 0xDE4, k.sy);
      put(kJoint + 0x1C, s.rx);
      put(kJoint + 0x20, s.ry);
      rt::write32(c, kJoint + 0x14, s.flags);
      testing::expect_clean_check(bench, checked, fmt::format("{} / {} (mode {})", k.name, s.name, GetParam()),
                                  kCarried, {kGObj});
    }
}

// Without a root joint the rotation getter asserts (line 699) from its own
// call site; the stand-in returns, and both sides then stop on the same read
// through the null joint.
TEST_P(BoxSpinLockstep, SpinWithoutJointAssertsFromTheGetter) {
  rt::Cpu& c = bench.cpu();
  rt::write32(c, kGObj + 0x28, 0);
  rt::write32(c, kItem + 0xDDC, 0x80A60000);
  draws(0.25, 0.75);
  for (const u32 fn : {kFalling, kCarried}) {
    SCOPED_TRACE(fn);
    c.regs.gpr[3] = kGObj;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { bench.check(fn); }), "unmapped read of 4 bytes at 0x0000001C");
  }
}

INSTANTIATE_TEST_SUITE_P(FloatModes, BoxSpinLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_box_spin_states_lockstep_test
}  // namespace korv::game::item_box_spin_states_lockstep_test
