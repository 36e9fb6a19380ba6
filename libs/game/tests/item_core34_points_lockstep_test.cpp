// Three functions of the item query library in lockstep against guest code
// written from their steps, in both floating-point modes: the grab-box
// centre's fused multiply-add and its unchanged z, the raised point whose
// registers end as the guest's do, and the block-dispatched hitbox reset
// with its condition bits and the registers it hands on.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_core34_points();
const korv::testing::GuestCode& guest_code_item_core34_hitbox_stand_ins();

namespace korv::game::item_core34_tests {
namespace {

constexpr u32 it_8026B344 = 0x8026B344;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_8026C16C = 0x8026C16C;

constexpr u32 kGObj = 0x80640000, kItem = 0x80540000, kOut = 0x80560000;
constexpr u32 kLog = 0x80900000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Below the smallest normal single, about 1.18e-38, so it is stored as a denormal.
constexpr f32 kTiny = 1.0e-40f;
// Still finite, as the largest single is about 3.4e38, but a product of two such values overflows.
constexpr f32 kHuge = 3.0e38f;

// Writes the bit pattern, so the NaN and the negative zero reach guest memory unchanged.
void set_f32(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }

class Bench {
 public:
  Bench() {
    bench.load(guest_code_item_core34_points());
    bench.load(guest_code_item_core34_hitbox_stand_ins());
    bench.register_unit("vantor/it/it_26B1");
    rt::Cpu& c = bench.cpu();
    // r2 and r13 are the small-data bases of the PowerPC embedded ABI. The constants the test
    // plants at 0x804DC658 and 0x804DC68C lie within a signed 16-bit displacement of r2.
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    rt::write32(c, kGObj + 0x2C, kItem);
    // Registers the functions leave alone keep these.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  // r3 is always the GObj. r4 is the output address for the point functions and the flag for the
  // hitbox reset.
  void expect_clean(const char* what, u32 fn, u32 r4) {
    testing::expect_clean_check(bench, counts, what, fn, {kGObj, r4});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct PointCase {
  const char* what;
  f32 facing, grab_x, grab_y;
  f32 x, y, z;
  f32 h420, h428, k1, k2;
};

// The rows aim at places where a plain multiply and add, or a copy through the wrong format, would
// differ: rounding, NaN, negative zero, denormals and overflow.
const PointCase kPoints[] = {
    {"plain", 1.0f, 2.5f, 3.75f, 10.0f, -4.0f, 0.5f, 6.0f, 2.0f, 0.0f, 0.5f},
    {"facing left", -1.0f, 2.5f, 3.75f, 10.0f, -4.0f, -0.0f, 6.0f, 2.0f, 1.0e-3f, 0.5f},
    {"rounding of the fused step", 1.1f, 1.3f, 1.7f, 1.0e7f, 0.1f, 0.2f, 0.3f, 0.7f, 0.3f, 0.45f},
    {"NaN facing and z", kNaN, 2.0f, 1.0f, 1.0f, 1.0f, kNaN, kNaN, 1.0f, kNaN, 0.5f},
    {"denormals", kTiny, kTiny, -kTiny, kTiny, -0.0f, kTiny, kTiny, -kTiny, kTiny, kTiny},
    {"overflow", kHuge, kHuge, kHuge, kHuge, kHuge, -kHuge, kHuge, kHuge, kHuge, 3.0f},
};

TEST(ItemCore34PointsLockstep, TheGrabCentreAndTheRaisedPointMatchTheGuestCode) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    // The mode is global state, so it is set before each pass and put back to console semantics at
    // the end for the tests that follow.
    ppc::set_fp_mode(mode);
    for (const PointCase& c : kPoints) {
      for (const u32 fn : {it_8026B344, it_8026BB88}) {
        SCOPED_TRACE(fmt::format("mode {} {:#x}: {}", int(mode), fn, c.what));
        Bench b;
        rt::Cpu& cpu = b.bench.cpu();
        // The inputs of both functions are written each time, so one row serves either without the
        // test knowing which fields a function reads.
        set_f32(cpu, kItem + 0x2C, c.facing);
        set_f32(cpu, kItem + 0xBCC, c.grab_x);
        set_f32(cpu, kItem + 0xBD0, c.grab_y);
        set_f32(cpu, kItem + 0x4C, c.x);
        set_f32(cpu, kItem + 0x50, c.y);
        set_f32(cpu, kItem + 0x54, c.z);
        set_f32(cpu, kItem + 0x420, c.h420);
        set_f32(cpu, kItem + 0x428, c.h428);
        set_f32(cpu, 0x804DC658, c.k1);
        set_f32(cpu, 0x804DC68C, c.k2);
        b.expect_clean(c.what, fn, kOut);
      }
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(ItemCore34PointsLockstep, TheHitboxResetFollowsUsesLeftAndTheFlag) {
  // The values surround the signed test: 0x7FFFFFFF still counts as uses left, while 0x80000000
  // and 0xFFFFFFFF are negative and do not.
  const u32 uses[] = {1, 0, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000};
  // 0x80000000 shows that any nonzero flag counts, not just 1 or a positive one.
  const u32 flags[] = {0, 1, 0x80000000};
  for (const u32 left : uses) {
    for (const u32 flag : flags) {
      SCOPED_TRACE(fmt::format("uses {:#x} flag {:#x}", left, flag));
      Bench b;
      rt::Cpu& cpu = b.bench.cpu();
      rt::write32(cpu, kItem + 0xD4C, left);
      // A nonzero start makes each condition field that the function does not set part of the
      // comparison.
      cpu.regs.cr = 0x5A5A5A5A;
      b.expect_clean("reset", it_8026C16C, flag);
      // The stand-in of the chosen reset saw the GObj, the flag and the record.
      const bool counted = i32(left) > 0 && flag != 0;
      // With one use left and flag 0x80000000 the record is at 0x80900010; with no uses left it is
      // at 0x80900000.
      const u32 at = kLog + (counted ? 0x10 : 0);
      EXPECT_EQ(rt::read32(cpu, at + 0), kGObj);
      EXPECT_EQ(rt::read32(cpu, at + 4), flag);
      EXPECT_EQ(rt::read32(cpu, at + 8), kItem);
      // The other record must stay empty, so exactly one of the two resets ran.
      EXPECT_EQ(rt::read32(cpu, kLog + (counted ? 0 : 0x10)), 0u);
    }
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
