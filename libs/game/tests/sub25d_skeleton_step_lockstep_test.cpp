// The skeleton's animation step in lockstep against guest code written from
// its steps, in both floating-point modes: with and without a blend, with
// root motion taken out or not, the blend reached or still running, NaN and
// signed-zero lengths, and the looping frame count; the callees' stand-ins
// log their arguments, the unit's own callees among them.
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

const korv::testing::GuestCode& guest_code_sub25d_skeleton_step();
const korv::testing::GuestCode& guest_code_sub25d_root_motion_stand_ins();
const korv::testing::GuestCode& guest_code_sub25d_pose_stand_ins();
const korv::testing::GuestCode& guest_code_sub25d_joint_tree_stand_ins();
const korv::testing::GuestCode& guest_code_sub25d_framerate_stand_in();
const korv::testing::GuestCode& guest_code_sub26b_bone_index_stand_in();

namespace korv::game::sub25d_skeleton_step_lockstep_test {
namespace {

constexpr u32 kAnimate = 0x8006E9B4;
constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kRoot = 0x80640000;
constexpr u32 kBlendRoot = 0x80640100;
constexpr u32 kLog = 0x80700000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kTiny = 1.0e-40f;

struct Case {
  const char* name;
  f32 length, progress, rate;
  u8 flags;  // byte +0x594
  f32 frame, last_frame = 20.0f, count = 100.0f, anim_rate = 1.5f;
  f32 c1 = 0.0f, c2 = 1.0f;
  u32 motion = 4;
};

const Case kCases[] = {
    {"no blend", 0.0f, 0.0f, 1.0f, 0x00, 12.5f},
    {"no blend, -0.0", -0.0f, 0.0f, 1.0f, 0x20, 12.5f},
    {"no blend, root motion, loops back", 0.0f, 0.0f, 1.0f, 0xA0, 3.25f},
    {"no blend, root motion, no loop", 0.0f, 0.0f, 1.0f, 0x80, 30.0f},
    {"no blend against a c1 of 2", 2.0f, 0.5f, 1.0f, 0x20, 19.99f, 20.0f, 100.0f, 1.5f, 2.0f, 1.25f},
    {"no animation", 0.0f, 0.0f, 1.0f, 0xA0, 1.0f, 20.0f, 100.0f, 1.5f, 0.0f, 1.0f, 0xFFFFFFFF},
    {"blend running", 10.0f, 2.0f, 3.0f, 0x00, 7.5f},
    {"blend running, odd frames", 7.3f, 1.1f, 0.7f, 0x20, 2.0f, 5.5f, 17.3f, 0.9f, 0.0f, 1.0f},
    {"blend running, root motion", 10.0f, 2.0f, 3.0f, 0x80, 7.5f},
    {"blend reached", 4.0f, 2.0f, 3.0f, 0x20, 7.5f},
    {"blend reached exactly, root motion", 5.0f, 2.0f, 3.0f, 0xA0, 21.0f},
    {"NaN length", kNaN, 2.0f, 3.0f, 0x80, 7.5f},
    {"NaN rate", 10.0f, 2.0f, kNaN, 0x20, 7.5f},
    {"denormal rate", 10.0f, 0.0f, kTiny, 0x00, kTiny, -kTiny},
    {"weights around c2", 9.0f, 1.0f, 2.0f, 0xA0, 0.0f, 0.5f, 1.0f, 0.25f, 0.0f, 1.25f},
    {"negative length", -4.0f, -1.0f, 0.5f, 0x80, 1.0f},
};

void set_f32(rt::Cpu& cpu, u32 addr, f32 x) { rt::write32(cpu, addr, std::bit_cast<u32>(x)); }

TEST(SkeletonStepLockstep, StepMatchesItsGuestCode) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& c : kCases) {
      SCOPED_TRACE(fmt::format("mode {}: {}", int(mode), c.name));
      testing::LockstepBench b;
      b.load(guest_code_sub25d_root_motion_stand_ins());
      b.load(guest_code_sub25d_pose_stand_ins());
      b.load(guest_code_sub25d_skeleton_step());
      b.load(guest_code_sub25d_joint_tree_stand_ins());
      b.load(guest_code_sub25d_framerate_stand_in());
      b.load(guest_code_sub26b_bone_index_stand_in());
      b.register_unit("vantor/ft/ftanim");
      rt::Cpu& cpu = b.cpu();
      // The unit's own callees run as their logging stand-ins.
      for (const u32 callee : {0x8006E054u, 0x8006E7B8u, 0x8006F3DCu, 0x8006FE9Cu, 0x8006FF74u})
        rt::unregister_fn(cpu, callee);
      rt::write32(cpu, kLog, kLog + 0x100);
      set_f32(cpu, kLog + 0x10, c.rate);
      set_f32(cpu, kLog + 0x14, c.frame);
      set_f32(cpu, 0x804D829C, c.c1);
      set_f32(cpu, 0x804D8298, c.c2);
      rt::write32(cpu, kGObj + 0x28, kRoot);
      rt::write32(cpu, kGObj + 0x2C, kFighter);
      rt::write32(cpu, kFighter + 0x14, c.motion);
      rt::write8(cpu, kFighter + 0x594, c.flags);
      rt::write32(cpu, kFighter + 0x5E8, kParts);
      set_f32(cpu, kFighter + 0x894, c.last_frame);
      set_f32(cpu, kFighter + 0x898, c.count);
      set_f32(cpu, kFighter + 0x89C, c.anim_rate);
      set_f32(cpu, kFighter + 0x8A4, c.length);
      set_f32(cpu, kFighter + 0x8A8, c.progress);
      rt::write32(cpu, kFighter + 0x8AC, kBlendRoot);
      // Parts 2 (common part 1) and 6 (common part 53) name their joints by part and word.
      for (const u32 part : {2u, 6u})
        for (const u32 word : {0u, 4u}) rt::write32(cpu, kParts + 16 * part + word, 0x80650000 + 16 * part + word);
      cpu.regs.gpr[3] = kGObj;
      cpu.regs.fpr[1].ps0 = -7.0;  // what the frame query would give back untouched
      sub25b_tests::expect_clean(b, kAnimate);
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub25d_skeleton_step_lockstep_test
