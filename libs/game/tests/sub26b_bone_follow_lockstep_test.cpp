// The scaled follow of the bone-4 translation in lockstep against guest code
// written from its steps, in both floating-point modes: scales of one, zero,
// a half and odd ones, NaNs, infinities and denormals, joints that are not
// pending, and a joint whose flags word is the saved x, so that the second
// pending test sees the new value and marks the matrix.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub25b_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub26b_bone_follow();
const korv::testing::GuestCode& guest_code_sub26b_bone_index_stand_in();
const korv::testing::GuestCode& guest_code_sub26b_assert_stand_in();
const korv::testing::GuestCode& guest_code_sub26b_mtx_dirty_stand_in();

namespace korv::game::sub26_tests {
namespace {

constexpr u32 ftCommon_8007E3EC = 0x8007E3EC;
constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kParts = 0x80520000;
constexpr u32 kJoint = 0x80530000;
constexpr u32 kLog = 0x80700000;
constexpr u32 kBone = 5;  // the stand-in's answer for common part 4

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
constexpr f32 kTiny = 1.0e-40f;

struct Case {
  const char* name;
  u32 flags;
  f32 scale;
  f32 saved[3], now[3];
  bool flags_are_saved_x = false;  // the joint lies so that its flags word is the saved x
};

const Case kCases[] = {
    {"half-way", 0x40, 0.5f, {1.0f, -0.7f, 3.1f}, {2.2f, 0.4f, -1.3f}},
    {"scale one", 0x02000040, 1.0f, {1.1f, 0.1f, -2.9f}, {2.3f, 0.37f, 8.0f}},
    {"scale zero", 0x40, 0.0f, {1.1f, -0.0f, 1e30f}, {-4.0f, 0.0f, -1e30f}},
    {"odd scale", 0xFF7FFFFF, 0.3f, {0.1f, 0.2f, 0.3f}, {0.7f, -0.11f, 123.456f}},
    {"negative scale", 0x40, -1.25f, {5.0f, 5.0f, 5.0f}, {-5.0f, 5.0f, 5.5f}},
    {"NaN and infinity", 0x40, 0.5f, {kNaN, kInf, 1.0f}, {1.0f, kInf, kNaN}},
    {"denormals", 0x40, 0.75f, {kTiny, -kTiny, 0.0f}, {-kTiny, kTiny, kTiny}},
    {"NaN scale", 0x40, kNaN, {1.0f, 2.0f, 3.0f}, {3.0f, 2.0f, 1.0f}},
    {"not pending", 0x0, 0.5f, {1.0f, 2.0f, 3.0f}, {3.0f, 2.0f, 1.0f}},
    {"never pending", 0x00800040, 0.5f, {1.0f, 2.0f, 3.0f}, {3.0f, 2.0f, 1.0f}},
    {"saved x moves the flags: marked",
     0,
     0.5f,
     {std::bit_cast<f32>(0x40000040u), 1.0f, 1.0f},
     {6.0f, 1.0f, 1.0f},
     true},
    {"saved x moves the flags, a smaller step",
     0,
     0.5f,
     {std::bit_cast<f32>(0x40000040u), 1.0f, 1.0f},
     {2.5f, 1.0f, 1.0f},
     true},
};

void set_f32(rt::Cpu& cpu, u32 addr, f32 x) { rt::write32(cpu, addr, std::bit_cast<u32>(x)); }

TEST(Sub26BoneFollowLockstep, FollowMatchesItsGuestCode) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& c : kCases) {
      SCOPED_TRACE(fmt::format("mode {}: {}", int(mode), c.name));
      testing::LockstepBench b;
      b.load(guest_code_sub26b_bone_follow());
      b.load(guest_code_sub26b_bone_index_stand_in());
      b.load(guest_code_sub26b_assert_stand_in());
      b.load(guest_code_sub26b_mtx_dirty_stand_in());
      b.register_unit("vantor/ft/ftcommon");
      rt::Cpu& cpu = b.cpu();
      rt::write32(cpu, kLog, kLog + 0x100);
      rt::write32(cpu, kGObj + 0x2C, kFighter);
      rt::write32(cpu, kFighter + 0x5E8, kParts);
      const u32 joint = c.flags_are_saved_x ? kFighter + 0x1A68 : kJoint;
      rt::write32(cpu, kParts + 16 * kBone, joint);
      set_f32(cpu, kFighter + 0x1A6C, c.scale);
      for (u32 a = 0; a < 3; ++a) {
        set_f32(cpu, kFighter + 0x1A7C + 4 * a, c.saved[a]);
        set_f32(cpu, joint + 0x38 + 4 * a, c.now[a]);
      }
      if (!c.flags_are_saved_x) rt::write32(cpu, joint + 0x14, c.flags);
      cpu.regs.gpr[3] = kGObj;
      sub25b_tests::expect_clean(b, ftCommon_8007E3EC);
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub26_tests
