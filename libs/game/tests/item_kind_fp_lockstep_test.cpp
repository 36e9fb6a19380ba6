// The four-weight draw, the red shell's speed limit and its slide speed law
// in lockstep against guest code written from their steps, in both
// floating-point modes: the draw's signed tests with wrapping and negative
// weights, the limit at, above and below the maximum with NaNs and a
// negative maximum, and the law's fused single rounding.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks three guest functions against their ports, one table row at a time. The fixture sets the
// floating-point mode, loads the guest code, registers the units and the one callee, and links the
// GObj to its item, kind data and attributes. Each test writes a row's inputs to guest memory or
// registers and then runs the check, so the inputs must be in place before that call. The callee's
// answer also sits in guest memory, where a row chooses it.
const korv::testing::GuestCode& guest_code_item_kind_fp();

namespace korv::game::item_kind_fp_lockstep_test {
namespace item_kind_fp_lockstep_test {
namespace {

constexpr u32 kDraw = 0x8028A114, kSpeedLimit = 0x8028D4E4, kSlideLaw = 0x8028D56C;
constexpr u32 kRandi = 0x80380580;
constexpr u32 kLog = 0x80900000;
constexpr u32 kAnswer = 0x80920000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Answers the word at kAnswer whatever range the caller asked for, so a row can return a value
// outside it, such as -5.
void randi(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kRandi, 1);
  c.regs.gpr[3] = rt::read32(c, kAnswer);
}

struct ItemKindFpLockstep : ::testing::TestWithParam<u8> {
  ItemKindFpLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_kind_fp());
    bench.register_unit("vantor/it/kinds/itkusudama");
    bench.register_unit("vantor/it/kinds/itrshell");
    bench.register_port(kRandi, randi, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kLog, 0);
  }
  void set_f32(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(ItemKindFpLockstep, DrawTestsEachRunningSumSigned) {
  struct Case {
    i32 a, b, c, d, drawn;
  };
  // Weights 1, 2, 3, 4 have running sums 1, 3, 6, 10: a draw of 5 lies below the third sum and 6
  // lies exactly on it. 0x7FFFFFFF plus 1 wraps to 0x80000000, which is below the draw when read
  // as signed but above it when read as unsigned.
  for (const Case k : {Case{1, 0, 0, 0, 0}, Case{0, 0, 0, 5, 4}, Case{0, 0, 0, 0, 0}, Case{1, 2, 3, 4, 5},
                       Case{1, 2, 3, 4, 6}, Case{5, -3, 0, 0, 3}, Case{-2, 1, 0, 0, -2},
                       Case{0x7FFFFFFF, 1, 0, 0, 0x7FFFFFFF}, Case{0x7FFFFFFF, 1, 0, 0, -5}}) {
    const std::string what = fmt::format("weights {} {} {} {} drawn {}", k.a, k.b, k.c, k.d, k.drawn);
    rt::write32(bench.cpu(), kAnswer, u32(k.drawn));
    testing::expect_clean_check(bench, checked, what, kDraw, {kGObj, u32(k.a), u32(k.b), u32(k.c), u32(k.d)});
  }
}

TEST_P(ItemKindFpLockstep, SpeedLimitOverSignsMaximaAndNaNs) {
  struct Case {
    f32 v, m;
  };
  // 1.0000001f is the single just above 1, and even -0.0f exceeds a maximum of -1.0f in magnitude.
  for (const Case k : {Case{5.0f, 3.5f}, Case{-4.0f, 3.5f}, Case{3.5f, 3.5f}, Case{-3.5f, 3.5f}, Case{0.1f, 3.5f},
                       Case{-0.0f, -1.0f}, Case{2.0f, -1.5f}, Case{kNaN, 3.5f}, Case{2.0f, kNaN},
                       Case{1e30f, 1.0000001f}}) {
    set_f32(kItem + 0x40, k.v);
    set_f32(kAttrs + 0x0C, k.m);
    testing::expect_clean_check(bench, checked, fmt::format("v {} m {}", k.v, k.m), kSpeedLimit, {kGObj});
  }
}

TEST_P(ItemKindFpLockstep, SlideLawRoundsOnceInTheFusedStep) {
  struct Case {
    f32 x, y, k1, k2, k3;
  };
  // 1e38f times 10.0f is too large for a single but not for a double, so rounding a product early
  // would show.
  for (const Case k : {Case{1.0f, 1.0f, 1.5f, 0.5f, 2.0f}, Case{1.0000001f, -0.99999994f, 3.3333333f, 1.1f, 0.7f},
                       Case{16777215.0f, 1.0f, 1.0000001f, 0.5f, 1.0f}, Case{kNaN, 1.0f, 1.0f, 1.0f, 1.0f},
                       Case{1e38f, 1e38f, 10.0f, 10.0f, 10.0f}, Case{0.0f, -0.0f, 0.0f, 0.0f, -1.0f}}) {
    set_f32(kAttrs + 0x14, k.k1);
    set_f32(kAttrs + 0x18, k.k2);
    set_f32(kAttrs + 0x1C, k.k3);
    rt::Cpu& c = bench.cpu();
    // The check's list carries only integer registers, so the float arguments go in directly, the
    // same value in both halves.
    c.regs.fpr[1] = {double(k.x), double(k.x)};
    c.regs.fpr[2] = {double(k.y), double(k.y)};
    testing::expect_clean_check(bench, checked, fmt::format("x {} y {}", k.x, k.y), kSlideLaw, {kGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ItemKindFpLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_kind_fp_lockstep_test
}  // namespace korv::game::item_kind_fp_lockstep_test
