// The harisen in lockstep against guest code written from its steps, in
// both floating-point modes: the scale product over factors with NaNs and
// rounding, the normal scale, the rest, the fall steps, the swing states
// over rates a single store rounds, the drop, the dropped fall's collision
// over use counts and the floor step's answers, and the hit reactions over
// states. Stand-ins log their arguments and return addresses in guest
// memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_harisen();

namespace korv::game::item_harisen_lockstep_test {
namespace item_harisen_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kCommonAttrs = 0x80A22000, kCommon = 0x80A23000, kRoot = 0x80A30000;
constexpr u32 kLog = 0x80900000;      // the stand-ins' calls
constexpr u32 kAnswers = 0x80920000;  // the floor step's answer

constexpr u32 kScaleUp = 0x802927E8, kScaleBack = 0x8029282C, kRest = 0x8029287C, kPhys1 = 0x8029293C;
constexpr u32 kSwing3 = 0x80292998, kSwing4 = 0x802929C8, kSwing5 = 0x802929F8, kSwing6 = 0x80292A28;
constexpr u32 kDropped = 0x80292A90, kColl8 = 0x80292AE8, kPhys8 = 0x80292B54, kDmgDealt = 0x80292BCC;
constexpr u32 kClanked = 0x80292C70, kHitShield = 0x80292CCC;

constexpr u32 kEnterState = 0x80268E5C, kJointScale = 0x8026849C, kHoldFlag = 0x8026B390, kFloorStep = 0x8026DF34;
constexpr u32 kBounceStep = 0x8026E15C, kGravity = 0x80272860, kBounceOffVictim = 0x80272DB0;
constexpr u32 kScaleJoint = 0x80272F7C, kSpinRate = 0x80274658;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Two quiet NaNs with different payloads: when both factors are NaN, the payload of the product
// tells which operand it was taken from.
const f32 kNaNA = std::bit_cast<f32>(0x7FC0A001u), kNaNB = std::bit_cast<f32>(0x7FC0B002u);

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The target is a template argument because the function receives nothing but the Cpu and still
// has to log which routine it stands for. Ints and Floats say how many argument registers count,
// for example 1 and 2 for gravity.
template <u32 Target, u32 Ints, u32 Floats = 0>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  // Read from guest memory, so a test changes the answer by writing kAnswers and needs no new
  // registration.
  if (Target == kFloorStep) c.regs.gpr[3] = rt::read32(c, kAnswers);
}

struct HarisenLockstep : ::testing::TestWithParam<u8> {
  HarisenLockstep() {
    // Set in every constructor, so a test's mode doesn't depend on the test that ran before it.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_harisen());
    bench.register_unit("vantor/it/kinds/itharisen");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(kEnterState, stand_in<kEnterState, 3>, none);
    bench.register_port(kJointScale, stand_in<kJointScale, 1>, none);
    bench.register_port(kHoldFlag, stand_in<kHoldFlag, 1>, none);
    bench.register_port(kFloorStep, stand_in<kFloorStep, 1>, r3);
    bench.register_port(kBounceStep, stand_in<kBounceStep, 2>, none);
    bench.register_port(kGravity, stand_in<kGravity, 1, 2>, none);
    bench.register_port(kBounceOffVictim, stand_in<kBounceOffVictim, 1>, none);
    bench.register_port(kScaleJoint, stand_in<kScaleJoint, 1, 1>, none);
    bench.register_port(kSpinRate, stand_in<kSpinRate, 1, 1>, r3);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, 0x804D6D28, kCommon);
    // 0.0875, 1.3, 0.3 and 1.7 have no exact single value, so their products depend on rounding.
    put(kCommonAttrs + 0x10, 0.0875f);
    put(kCommonAttrs + 0x14, -2.75f);
    put(kCommonAttrs + 0x60, 1.3f);
    put(kCommon + 0x68, 0.3f);
    put(kAttrs + 0x00, 1.7f);
    // Callee-saved registers get distinct values, 0x1C007 in r28 up to 0x1F007 in r31, so a
    // mixed-up save or restore can be told apart.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  void put(u32 a, f32 v) { rt::write32(bench.cpu(), a, bits(v)); }
  void word(u32 a, u32 v) { rt::write32(bench.cpu(), a, v); }
  void check(const std::string& what, u32 fn) {
    rt::write32(bench.cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(HarisenLockstep, ScaleSteps) {
  // With the normal scales below, 3e38 times 2.0 exceeds the largest single (about 3.4e38), 1e-30
  // times 1e-30 falls below the smallest one, and -0.0 times 2.0 has to keep its sign.
  for (const f32 factor : {1.7f, kNaNA, -0.0f, 3e38f, 1e-30f})
    for (const f32 normal : {1.3f, kNaNB, 2.0f, 1e-30f}) {
      put(kAttrs, factor);
      put(kCommonAttrs + 0x60, normal);
      check(fmt::format("factor {} normal {}", factor, normal), kScaleUp);
      check(fmt::format("normal {}", normal), kScaleBack);
      check(fmt::format("drop, normal {}", normal), kDropped);
    }
}

TEST_P(HarisenLockstep, RestFallAndSwingStates) {
  // A moving item, so that the stop made by the rest is a visible change rather than zero over
  // zero.
  put(kItem + 0x40, 1.0f);
  check("rest", kRest);
  check("fall", kPhys1);
  check("dropped fall", kPhys8);
  for (const u32 swing : {kSwing3, kSwing4, kSwing5, kSwing6})
    for (const f64 rate : {0.75, 1.0000000001, -2.5, f64(kNaN), 1e300, 1e-300}) {
      // Both halves of the paired register get the rate, as a single load leaves them.
      // 1.0000000001 rounds to 1.0 when stored as a single, and 1e300 and 1e-300 lie outside a
      // single's range.
      bench.cpu().regs.fpr[1] = {rate, rate};
      check(fmt::format("swing {:#x} rate {}", swing, rate), swing);
    }
}

TEST_P(HarisenLockstep, DroppedFallCollisionAndHitReactions) {
  // 0x80000000 is non-zero but negative when signed, which separates a test for non-zero from one
  // for greater than zero.
  for (const u32 uses : {0u, 3u, 0x80000000u})
    for (const u32 floor : {0u, 1u, 0x5A5A5A5Au}) {
      word(kItem + 0xD4C, uses);
      word(kAnswers, floor);
      check(fmt::format("uses {:#x} floor {:#x}", uses, floor), kColl8);
    }
  for (const u32 reaction : {kDmgDealt, kClanked, kHitShield})
    for (const u32 state : {0u, 2u, 6u, 7u, 8u, 9u, 0x107u, 0x80000007u, 0xFFFFFFFFu}) {
      word(kItem + 0x24, state);
      check(fmt::format("reaction {:#x} state {:#x}", reaction, state), reaction);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, HarisenLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_harisen_lockstep_test
}  // namespace korv::game::item_harisen_lockstep_test
