// The parasol's canopy spin, the slow-down of its falls and a held entry in
// lockstep against guest code written from their steps, in both
// floating-point modes: the spin over vertical speeds of both signs, facings,
// joint flags and NaNs; the slow-down at, inside and beyond its reach with
// negative and unordered values; the held speed kept across the sound.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/stand_ins.h"
#include "testing/guest_code.h"

// Declared in the global namespace, so it has to stay outside the namespaces below.
const korv::testing::GuestCode& guest_code_item_parasol_fp();

namespace korv::game::item_parasol_lockstep_test {
namespace item_parasol_lockstep_test {
namespace {

constexpr u32 kSpin = 0x8028B1A4, kFallPhys = 0x8028B2EC, kThrownPhys = 0x8028B42C, kHeld = 0x8028B648;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kJoint = 0x80A20000, kCanopy = 0x80A21000,
              kKindData = 0x80A30000, kAttrs = 0x80A31000, kCommonAttrs = 0x80A32000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// A sound that leaves f1 and the speed field changed, as a real call may.
void sound(rt::Cpu& c) {
  c.regs.fpr[1] = {-7.0, -7.0};
  rt::write32(c, kItem + 0x5D0, 0x7F7F7F7F);
}

// Each check runs one function on the bench against the loaded guest code. A test writes the
// inputs into guest memory first, and it must do so before every check, because the functions
// change the same fields they read.
struct ParasolItemLockstep : ::testing::TestWithParam<u8> {
  ParasolItemLockstep() {
    // The parameter picks the floating-point mode, set before anything runs.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_parasol_fp());
    bench.register_unit("vantor/it/kinds/itparasol");
    // These callees do nothing, so any difference comes from the function under test. The sound is
    // registered apart because it has to disturb state.
    for (const u32 quiet : {0x80272860u, 0x80388220u, 0x803732E8u, 0x80268E5Cu})
      bench.register_port(quiet, rt::empty_port, rt::return_kind::none);
    bench.register_port(0x8026AE84, sound, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    set_f32(kSda2Base + 0x600, 0.0f);
    rt::write32(c, kSda2Base + 0x604, 0x3C8EFA35);
    // The pointers the functions follow: object to joint to canopy, and object to item to kind
    // data to attributes.
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kJoint + 0x10, kCanopy);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
    rt::write32(c, kKindData + 4, kAttrs);
    set_f32(kCommonAttrs + 0x10, 0.09375f);
    set_f32(kCommonAttrs + 0x14, -3.25f);
    set_f32(kAttrs + 0x0, 0.5f);
    set_f32(kAttrs + 0x4, 0.125f);
    set_f32(kAttrs + 0x8, 12.0f);
    set_f32(kAttrs + 0xC, 3.0f);
    set_f32(kItem + 0x2C, 1.0f);
    // r28 to r31 and f31 belong to the caller under the PowerPC calling convention. Distinct
    // values, such as 0x1C007 in r28, make a register that was not restored show up.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    c.regs.fpr[31].ps0 = c.regs.fpr[31].ps1 = 123.0;
  }
  void set_f32(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  void check(const std::string& what, u32 fn) { testing::expect_clean_check(bench, checked, what, fn, {kGObj}); }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(ParasolItemLockstep, CanopySpinOverSpeedsFacingsAndFlags) {
  struct Case {
    f32 rot, vy, k, facing;
  };
  // Every flag word meets every case, 40 checks in each mode.
  for (const u32 flags : {0x0u, 0x40u, 0x800040u, 0x20000u, 0x2000000u})
    for (const Case c : {Case{0.0f, 0.0f, 3.0f, 1.0f}, Case{0.5f, -2.0f, 3.0f, 1.0f}, Case{0.5f, 2.0f, 3.0f, -1.0f},
                         Case{100.0f, -1.1f, -0.7f, -1.0f}, Case{1e20f, 1e-20f, 1e-20f, 1.0f},
                         Case{0.0f, kNaN, 3.0f, 1.0f}, Case{kInf, 1.0f, 1.0f, -1.0f}, Case{-0.0f, -0.0f, 5.0f, 1.0f}}) {
      rt::write32(bench.cpu(), kCanopy + 0x14, flags);
      set_f32(kCanopy + 0x20, c.rot);
      set_f32(kItem + 0x44, c.vy);
      set_f32(kAttrs + 0xC, c.k);
      set_f32(kItem + 0x2C, c.facing);
      check(fmt::format("flags {:x} rot {} vy {} k {} facing {}", flags, c.rot, c.vy, c.k, c.facing), kSpin);
    }
  // Without a joint there is nothing to turn, and both sides must agree on that as well.
  rt::write32(bench.cpu(), kGObj + 0x28, 0);
  check("no model", kSpin);
}

TEST_P(ParasolItemLockstep, SlowDownOverSpeedsAndReaches) {
  struct Case {
    f32 vx, d;
  };
  // Both functions slow the speed alike but read different attributes, +0x0 for the fall and +0x4
  // for the throw. In the last case the step of 1e-8 is too small to change a single-precision
  // 1.0000001.
  for (const u32 fn : {kFallPhys, kThrownPhys})
    for (const Case c : {Case{0.3f, 0.5f}, Case{-0.8f, 0.5f}, Case{0.5f, 0.5f}, Case{-0.5f, 0.5f}, Case{2.0f, 0.5f},
                         Case{-0.0f, 0.5f}, Case{kNaN, 0.5f}, Case{1.0f, kNaN}, Case{0.3f, -0.5f},
                         Case{-0.2f, -0.5f}, Case{0.1f, 0.0f}, Case{kInf, 1.0f}, Case{-kInf, kInf},
                         Case{1.0000001f, 1e-8f}}) {
      set_f32(kItem + 0x40, c.vx);
      set_f32(kAttrs + (fn == kFallPhys ? 0x0 : 0x4), c.d);
      check(fmt::format("fn {:x} vx {} d {}", fn, c.vx, c.d), fn);
    }
}

TEST_P(ParasolItemLockstep, HeldEntryKeepsItsSpeedAcrossTheSound) {
  // The speed is stored as a single: 0.1 gets rounded, -2.5e-40 is subnormal there, and 1e300 is
  // beyond its range.
  for (const f64 speed : {1.0, 0.1, -2.5e-40, 1e300, f64(kNaN)}) {
    bench.cpu().regs.fpr[1] = {speed, speed};
    check(fmt::format("speed {}", speed), kHeld);
  }
}

// Runs each test above once per mode.
INSTANTIATE_TEST_SUITE_P(Modes, ParasolItemLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_parasol_lockstep_test
}  // namespace korv::game::item_parasol_lockstep_test
