// The two animation restarts in lockstep against guest code written from
// their steps, in both floating-point modes: start frames that are not
// singles or are quiet NaNs a single holds, blend lengths of zero, minus zero
// and NaN, and the loop flag from the packed word or the motion entry; every
// callee, the unit's own among them, is a logging stand-in.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "sub25b_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub25d_anim_restart();
const korv::testing::GuestCode& guest_code_sub25d_restart_stand_ins();
const korv::testing::GuestCode& guest_code_sub25d_request_stand_ins();
const korv::testing::GuestCode& guest_code_sub25d_motion_data_stand_ins();
const korv::testing::GuestCode& guest_code_sub25d_foreach_anim_stand_in();
const korv::testing::GuestCode& guest_code_sub25d_root_motion_stand_ins();
const korv::testing::GuestCode& guest_code_sub25d_joint_tree_stand_ins();

namespace korv::game::sub25d_anim_restart_lockstep_test {
namespace {

constexpr u32 kMotionOnBlend = 0x8006EDD0;
constexpr u32 kSubTreeAgain = 0x8006EED4;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kModelRoot = 0x80642000;
constexpr u32 kEntry = 0x80644000;  // the motion entry stand-in's answer
constexpr u32 kLog = 0x80700000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct Case {
  const char* name;
  u32 fn;
  u32 r4;  // motion index or part index
  f64 start, rate;
  f32 blend;
  u8 packed_flags, entry_flags;
};

const Case kCases[] = {
    {"motion, looping", kMotionOnBlend, 0x2D, 1.1, 1.3, 5.0f, 0x00, 0x40},
    {"motion, not looping", kMotionOnBlend, 0x2D, 7.0, -0.5, 0.0f, 0x40, 0xBF},
    {"motion 0 has no tree, NaN start", kMotionOnBlend, 0, f64(kNaN), 2.0, kNaN, 0, 0x40},
    {"motion, a tiny start", kMotionOnBlend, 3, 1e-300, 1e-300, 0.0f, 0, 0},
    {"sub-tree, blend, packed word loops", kSubTreeAgain, 3, 1.1, 1.3, 3.0f, 0x40, 0x00},
    {"sub-tree, blend, entry loops only", kSubTreeAgain, 3, 2.5, 0.7, 3.0f, 0x00, 0x40},
    {"sub-tree, NaN blend", kSubTreeAgain, 1, 0.3, 1.0, kNaN, 0xC0, 0x00},
    {"sub-tree, no blend, entry loops", kSubTreeAgain, 3, 1.1, 1.3, 0.0f, 0x00, 0x40},
    {"sub-tree, minus-zero blend, packed word only", kSubTreeAgain, 2, -4.75, 1.0 / 3.0, -0.0f, 0x40, 0x00},
    {"sub-tree, no blend, NaN start", kSubTreeAgain, 0, -f64(kNaN), 1.0, 0.0f, 0, 0x40},
};

void set_f32(rt::Cpu& cpu, u32 addr, f32 x) { rt::write32(cpu, addr, std::bit_cast<u32>(x)); }

TEST(AnimRestartLockstep, RestartsMatchTheirGuestCode) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& c : kCases) {
      SCOPED_TRACE(fmt::format("mode {}: {}", int(mode), c.name));
      testing::LockstepBench b;
      for (const auto* code : {&guest_code_sub25d_root_motion_stand_ins(), &guest_code_sub25d_anim_restart(),
                               &guest_code_sub25d_restart_stand_ins(), &guest_code_sub25d_request_stand_ins(),
                               &guest_code_sub25d_motion_data_stand_ins(), &guest_code_sub25d_foreach_anim_stand_in(),
                               &guest_code_sub25d_joint_tree_stand_ins()})
        b.load(*code);
      b.register_unit("vantor/ft/ftanim");
      rt::Cpu& cpu = b.cpu();
      // The unit's own callees run as their logging stand-ins.
      for (const u32 callee :
           {0x8006E7B8u, 0x8006F954u, 0x8006F994u, 0x8006FA58u, 0x8006FB88u, 0x80070710u, 0x80070758u, 0x80070A10u})
        rt::unregister_fn(cpu, callee);
      rt::write32(cpu, kLog, kLog + 0x100);
      rt::write32(cpu, kFighter + 0x14, 0x2A);
      rt::write32(cpu, kFighter + 0x108, kModelRoot);
      rt::write32(cpu, kModelRoot + 0x8, kModelRoot + 0x40);
      rt::write8(cpu, kFighter + 0x594, c.packed_flags);
      rt::write32(cpu, kFighter + 0x5E8, kParts);
      set_f32(cpu, kFighter + 0x89C, 1.75f);
      set_f32(cpu, kFighter + 0x8A4, c.blend);
      set_f32(cpu, kFighter + 0x8A8, 0.5f);
      rt::write32(cpu, kFighter + 0x8AC, 0x80640100);
      rt::write8(cpu, kEntry + 0x10, c.entry_flags);
      for (u32 p = 0; p < 5; ++p) {
        rt::write32(cpu, kParts + 16 * p, 0x80650000 + 0x100 * p);
        rt::write32(cpu, kParts + 16 * p + 4, 0x80660000 + 0x100 * p);
      }
      cpu.regs.gpr[3] = kFighter;
      cpu.regs.gpr[4] = c.r4;
      cpu.regs.gpr[5] = 0x80646000;  // the sub-tree restart's descriptor, passed on
      cpu.regs.fpr[1].ps0 = c.start;
      cpu.regs.fpr[2].ps0 = c.rate;
      sub25b_tests::expect_clean(b, c.fn);
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub25d_anim_restart_lockstep_test
