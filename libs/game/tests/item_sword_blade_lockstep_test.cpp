// The beam sword's blade in lockstep against guest code written from its
// steps, in both floating-point modes: the blade scale held and not held
// with the dirty marking of its two joints by their flags, and the tween
// step's counter and value, each stopped once past, NaN and infinite
// values included.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "rt/stand_ins.h"
#include "testing/guest_code.h"

// Runs two steps of the sword, the blade scale and the tween step, next to guest code and compares
// them case by case. The fixture sets the floating-point mode, loads the guest code and builds the
// pointer chain from the object to the item and on to its two joints. Each case then writes its
// inputs into the item before the check.
const korv::testing::GuestCode& guest_code_item_sword_blade();

namespace korv::game::item_sword_blade_lockstep_test {
namespace item_sword_blade_lockstep_test {
namespace {

constexpr u32 kBladeScale = 0x80284E30, kSwingStep = 0x80285084;
constexpr u32 kAssert = 0x80388220, kMarkDirty = 0x803732E8;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kJointTable = 0x80A20000;
constexpr u32 kHilt = 0x80A30000, kBlade = 0x80A30100;
constexpr u32 kSwing = 0xDD8;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
// Registered for the assert, so a run that takes an assert path fails the test instead of passing
// unnoticed.
void never_returns(rt::Cpu&) { FAIL() << "an assert of the joint header fired"; }

class SwordBladeLockstep : public ::testing::TestWithParam<u8> {
 protected:
  SwordBladeLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_sword_blade());
    bench.register_unit("vantor/it/kinds/itsword");
    bench.register_port(kMarkDirty, rt::empty_port, rt::return_kind::none);
    bench.register_port(kAssert, never_returns, rt::return_kind::none);
    rt::write32(c(), kGObj + 0x2C, kItem);
    // The item reaches its joints through a table of pointers: entry 3, at +12, is the hilt and
    // entry 6, at +24, the blade.
    rt::write32(c(), kItem + 0xBBC, kJointTable);
    rt::write32(c(), kJointTable + 12, kHilt);
    rt::write32(c(), kJointTable + 24, kBlade);
  }
  rt::Cpu& c() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST_P(SwordBladeLockstep, BladeScaleMatchesTheGuestSteps) {
  struct Case {
    const char* name;
    u32 state;
    f32 swing, pick_up, pulse, base;
    u32 blade_flags, hilt_flags;
  };
  // State 2 is the held one; 0 and 3 take the path of a sword not in hand. Blade and hilt get
  // separate flag words because each joint is marked by its own.
  const Case cases[] = {
      {"resting", 0, 1.0f, 1.0f, 0.7f, 2.0f, 0, 0},
      {"held", 2, 1.3f, 1.75f, 0.7f, 2.0f, 0, 0},
      {"held, swing stretched", 2, 2.6f, 2.0f, 1.4f, 0.9f, 0x40, 0x00800040},
      {"flying, no marking", 3, 1.1f, 1.2f, 0.7f, 3.0f, 0x02000000, 0x02800000},
      {"held, NaN pulse", 2, 1.0f, 1.0f, kNaN, 1.0f, 0, 0},
      {"held, infinite base", 2, 1.0f, 1.0f, 0.5f, kInf, 0, 0},
  };
  for (const Case& k : cases) {
    rt::write32(c(), kItem + 0x24, k.state);
    // This is the value of the swing tween, 0xDD8 + 0xC = 0xDE4, so the blade scale reads what the
    // tween step writes.
    put(c(), kItem + 0xDE4, k.swing);
    put(c(), kItem + 0xDFC, k.pick_up);
    put(c(), kItem + 0xE14, k.pulse);
    put(c(), kItem + 0xE20, k.base);
    rt::write32(c(), kBlade + 0x14, k.blade_flags);
    rt::write32(c(), kHilt + 0x14, k.hilt_flags);
    testing::expect_clean_check(bench, counts, fmt::format("{} (mode {})", k.name, GetParam()), kBladeScale, {kGObj});
  }
}

TEST_P(SwordBladeLockstep, TweenStepMatchesTheGuestSteps) {
  struct Case {
    i32 counter, end, direction;
    f32 value, target, step;
  };
  // In the third case one step takes 1.1 to 0.85, past the target 1.0. In the last the counter is
  // the largest i32, so counting one further overflows.
  const Case cases[] = {
      {3, 4, 1, 1.5f, 2.0f, 0.25f},     {4, 4, 1, 1.75f, 2.0f, 0.25f},  {1, 0, -1, 1.1f, 1.0f, -0.25f},
      {0, 0, -1, 1.0f, 1.0f, 0.0f},     {5, 2, 0, 1.0f, 3.0f, 0.5f},    {0, 0, 0, 1.0f, 0.5f, kNaN},
      {0, 9, 1, kNaN, 1.0f, 0.25f},     {0, 9, 1, 1.0f, kNaN, 0.25f},   {-3, -8, -1, 1.0f, -kInf, -kInf},
      {0x7FFFFFFF, 0, 1, 1.0f, 2.0f, 0.1f},
  };
  for (const Case& k : cases) {
    // The tween is six words: counter, end and direction, then value, target and step. They are
    // written again for each case because the step changes the counter and the value in place.
    rt::write32(c(), kItem + kSwing, u32(k.counter));
    rt::write32(c(), kItem + kSwing + 4, u32(k.end));
    rt::write32(c(), kItem + kSwing + 8, u32(k.direction));
    put(c(), kItem + kSwing + 0xC, k.value);
    put(c(), kItem + kSwing + 0x10, k.target);
    put(c(), kItem + kSwing + 0x14, k.step);
    testing::expect_clean_check(bench, counts,
                                fmt::format("counter {} value {} step {} (mode {})", k.counter, k.value, k.step, GetParam()),
                                kSwingStep, {kGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(FloatModes, SwordBladeLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_sword_blade_lockstep_test
}  // namespace korv::game::item_sword_blade_lockstep_test
