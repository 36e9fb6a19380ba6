// The joint aiming unit in lockstep with its guest code, in both
// floating-point modes: the tilt toward a direction (early exits, clamp, the
// quaternion and Euler paths with their dirty marking) and the unscaled joint
// matrix over ancestries of one to three levels, and the two-joint chain
// solver over reaches within, beyond and far beyond its soft limits.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "rt/access.h"
#include "sub12_bench.h"
#include "sub16_fixture.h"
#include "sub16_joint_stand_ins.h"

// Declared at global scope, outside the namespaces below, so it names the same function as its
// definition. It supplies the guest code that the port is compared with.
const korv::testing::GuestCode& guest_code_sub16_joint_aim();

namespace korv::game::sub16_tests {
namespace {

constexpr u32 lbBgFlash_80020E38 = 0x80020E38;
constexpr u32 kJoint = 0x80600000, kDirection = 0x80600200;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

namespace callee {
constexpr u32 atan2f = 0x80022C30, PSMTXQuat = 0x80342690, MTXRotRad = 0x80342418;
constexpr u32 PSMTXConcat = 0x80342204, MatToQuat = 0x8037E708;
constexpr u32 TUL_JObjSetupMatrix = 0x80007D68, TUL_MtxInverseConcat = 0x80379598, PSVECMag = 0x80342DFC;
constexpr u32 PSMTXCopy = 0x803421D0;
}  // namespace callee

// Singles pass through memory by their bits, so that a NaN or a negative zero written by one side
// is read back unchanged by the other.
f32 rf(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void wf(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

std::unique_ptr<sub12::Bench> make_bench() {
  auto b = std::make_unique<sub12::Bench>(guest_code_sub16_joint_aim(), std::vector<std::string_view>{"vantor/lb/lb_020A"});
  add_joint_stand_ins(*b);
  // Sets the 0x40 bit in the joint's flags, as a real effect on memory, so code that reads the
  // flags after marking the joint takes the path for a stale matrix.
  b->callee(guest::TUL_JObjSetMtxDirtySub, 1, 0, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40);
  });
  b->callee(callee::atan2f, 0, 2, sub12::effects::atan2f);
  // Matrix builders and the decomposer: fixed functions of their arguments.
  b->callee(callee::PSMTXQuat, 2, 0, [](rt::Cpu& c) {
    // Each element mixes one quaternion component with its own position. With the components 0.25,
    // -0.5, 0.75 and 0.5, element 5 is -0.5 * 6 = -3, so a swapped component or element changes
    // the result.
    for (u32 i = 0; i < 12; ++i) wf(c, c.regs.gpr[3] + 4 * i, rf(c, c.regs.gpr[4] + 4 * (i % 4)) * f32(i + 1));
  });
  b->callee(callee::MTXRotRad, 2, 1, [](rt::Cpu& c) {
    for (u32 i = 0; i < 12; ++i) wf(c, c.regs.gpr[3] + 4 * i, f32(c.regs.fpr[1].ps0) * f32(i + 1) + f32(i));
  });
  b->callee(callee::PSMTXConcat, 3, 0, [](rt::Cpu& c) {
    const u32 a = c.regs.gpr[3], m = c.regs.gpr[4], o = c.regs.gpr[5];
    // The product is built in a local array and stored only at the end, because the output may be
    // the same matrix as one of the inputs.
    f32 out[12];
    for (u32 r = 0; r < 3; ++r)
      for (u32 k = 0; k < 4; ++k) {
        // The matrices are three rows by four columns with an implied last row of 0, 0, 0, 1, so
        // the first matrix's translation is added in the last column only.
        f32 v = k == 3 ? rf(c, a + 16 * r + 12) : 0.0f;
        for (u32 j = 0; j < 3; ++j) v += rf(c, a + 16 * r + 4 * j) * rf(c, m + 16 * j + 4 * k);
        out[4 * r + k] = v;
      }
    for (u32 i = 0; i < 12; ++i) wf(c, o + 4 * i, out[i]);
  });
  b->callee(callee::TUL_JObjSetupMatrix, 1, 0);
  b->callee(callee::PSVECMag, 1, 0, sub12::effects::vec_mag);
  b->callee(callee::PSMTXCopy, 2, 0, [](rt::Cpu& c) {
    // Copied as words rather than floats, which keeps the exact bits.
    for (u32 i = 0; i < 48; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, c.regs.gpr[3] + i));
  });
  // The second matrix with each element less the first's: a fixed function.
  b->callee(callee::TUL_MtxInverseConcat, 3, 0, [](rt::Cpu& c) {
    for (u32 i = 0; i < 48; i += 4)
      wf(c, c.regs.gpr[5] + i, rf(c, c.regs.gpr[4] + i) * 1.5f - rf(c, c.regs.gpr[3] + i) * 0.25f);
  });
  b->callee(callee::MatToQuat, 2, 0, [](rt::Cpu& c) {
    const u32 m = c.regs.gpr[3], q = c.regs.gpr[4];
    // The offset wraps at the matrix size of 48 bytes. The four components come from offsets 0,
    // 20, 40 and 12: the three diagonal elements and the first row's translation.
    for (u32 i = 0; i < 4; ++i) wf(c, q + 4 * i, rf(c, m + 20 * i % 48));
  });
  return b;
}

TEST(JointTiltLockstep, EveryPathMatchesItsGuestCode) {
  // The flags go to +0x14 of the joint and select the path: 0x20000 takes the quaternion one, and
  // without it the Euler one is taken. The two limits are separate so that they can cross or be
  // NaN, where the order of the comparisons decides the result.
  struct Case {
    const char* name;
    u32 flags;
    f32 d[3];
    f32 z_axis[3];
    f64 upper, lower;
  };
  const Case cases[] = {
      {"zero direction", 0, {0, 0, 0}, {0, 0, 1}, 0.349, 0.349},
      {"straight up, Euler", 0, {0, 1, 0}, {0, 0, 1}, 0.349, 0.349},
      {"tilted, Euler, clamped above", 0, {-1, 1, 0}, {0, 0, 1}, 0.349, 0.349},
      {"tilted, Euler, clamped below", 0, {1, 1, 0}, {0, 0, 1}, 0.349, 0.349},
      {"inside the limits", 0, {-0.2f, 1, 0.5f}, {0.3f, -0.4f, 1.2f}, 0.349, 0.349},
      {"upper below the lower limit", 0, {-0.2f, 1, 0}, {0, 0, 1}, -0.5, 0.2},
      {"Euler, no dirty marking", 0x02000000, {-0.2f, 1, 0}, {0, 0, 1}, 0.349, 0.349},
      {"Euler, stale", 0x40, {-0.2f, 1, 0}, {0, 0, 1}, 0.349, 0.349},
      {"quaternion", 0x20000, {-0.2f, 1, 0}, {0, 0.5f, 2}, 0.349, 0.349},
      {"quaternion, flag not consulted", 0x02020000, {0.3f, 0.9f, 0}, {0, 0, 1}, 0.349, 0.349},
      {"quaternion, never recomputed", 0x00820000, {0.3f, 0.9f, 0}, {0, 0, 1}, 0.349, 0.349},
      {"zero Z axis", 0, {0, 1, 0}, {0, 0, 0}, 0.349, 0.349},
      {"NaN direction", 0, {kNaN, 1, 0}, {0, 0, 1}, 0.349, 0.349},
      {"NaN limit", 0, {-0.2f, 1, 0}, {0, 0, 1}, std::nan(""), 0.349},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sub12::check_both_modes(make_bench, lbBgFlash_80020E38, [&](sub12::Bench& b) {
      // This setup runs on the benches that check_both_modes makes, so it must write the same
      // state each time it is called and depend only on the case.
      b.w32(kJoint + 0x14, c.flags);
      const f32 rotation[4] = {0.25f, -0.5f, 0.75f, 0.5f};
      for (u32 i = 0; i < 4; ++i) b.wf(kJoint + 28 + 4 * i, rotation[i]);
      for (u32 i = 0; i < 12; ++i) b.wf(kJoint + 68 + 4 * i, 0.125f * f32(i));
      // The Z axis is the third column of the matrix at +68, hence the offsets 76, 92 and 108.
      // These writes must follow the loop above, which fills the same words with plain numbers.
      b.wf(kJoint + 76, c.z_axis[0]);
      b.wf(kJoint + 92, c.z_axis[1]);
      b.wf(kJoint + 108, c.z_axis[2]);
      b.vec(kDirection, c.d[0], c.d[1], c.d[2]);
      b.cpu().regs.gpr[3] = kJoint;
      b.cpu().regs.gpr[4] = kDirection;
      b.f(1, c.upper);
      b.f(2, c.lower);
      b.f(3, 123.0);
    });
  }
}

// J with the given number of ancestors above it, each with a world matrix
// of its own.
TEST(UnscaledJointMatrixLockstep, EveryAncestryMatchesItsGuestCode) {
  constexpr u32 fn_80020AEC = 0x80020AEC, kOut = 0x80601000;
  struct Case {
    const char* name;
    u32 ancestors;
    f32 scale;
    bool joint_too;  // the scale also on J's own matrix
  };
  const Case cases[] = {{"parent is the root", 1, 1.0f, false},
                        {"two levels", 2, 2.0f, false},
                        {"three levels, tiny columns", 3, 1.0e-6f, false},
                        {"tiny columns everywhere", 2, 1.0e-7f, true},
                        {"zero columns", 2, 0.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sub12::check_both_modes(make_bench, fn_80020AEC, [&](sub12::Bench& b) {
      // Level 0 is J itself and the higher levels are its ancestors, 0x100 bytes apart. The loop
      // includes the last level, so two ancestors mean three joints.
      for (u32 level = 0; level <= c.ancestors; ++level) {
        const u32 j = kJoint + 0x100 * level;
        for (u32 i = 0; i < 12; ++i) {
          // Every fourth element is the translation, which stays out of the scaling: level 1 has 3
          // + 3 = 6 in its first row. The others are i % 5 - 1.75, which is never zero, so a
          // column vanishes only when the scale is 0. Level 0 keeps scale 1 unless joint_too is
          // set.
          const f32 v = (i % 4 == 3) ? f32(level) * 3.0f + f32(i) : (f32(i % 5) - 1.75f) * (level || c.joint_too ? c.scale : 1.0f);
          b.wf(j + 68 + 4 * i, v);
        }
        // The word at +12 links to the parent. The topmost joint has null there, which ends the
        // walk up the ancestry.
        b.w32(j + 12, level < c.ancestors ? j + 0x100 : 0);
      }
      b.cpu().regs.gpr[3] = kJoint;
      b.cpu().regs.gpr[4] = kOut;
    });
  }
}

// The chain record: upper and lower joints, then the points root, middle,
// bend end, length end and target, and the two lengths.
TEST(TwoJointChainLockstep, EveryReachMatchesItsGuestCode) {
  constexpr u32 lbBgFlash_80021410 = 0x80021410, kChain = 0x80602000, kUpper = 0x80603000, kLower = 0x80604000;
  struct Case {
    const char* name;
    f32 target[3];
    f32 mid[3];
    u32 lower_flags;
  };
  // The two lengths add up to 4.25 + 3.5 = 7.75. The root lies at z = 0.05, so the first three
  // targets are about 6.3, 10 and 40 away, and the one named as at the root is still 0.05 from it.
  const Case cases[] = {{"within reach", {2.0f, -6.0f, 0.3f}, {1.0f, -4.0f, 0.2f}, 0},
                        {"beyond the soft limit", {3.0f, -9.5f, 0.1f}, {1.0f, -4.0f, 0.2f}, 0x40},
                        {"far beyond: straightening limit", {0.5f, -40.0f, 0.0f}, {0.2f, -4.0f, 0.0f}, 0},
                        {"target at the root", {0.0f, 0.0f, 0.0f}, {1.0f, -4.0f, 0.2f}, 0},
                        {"folded", {0.5f, -1.0f, 0.0f}, {2.0f, -3.0f, 0.5f}, 0x00800040}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sub12::check_both_modes(make_bench, lbBgFlash_80021410, [&](sub12::Bench& b) {
      b.callee(0x8000D2EC, 1, 0, normalize_in_place);
      b.callee(0x8000D4F8, 3, 0, [](rt::Cpu& cpu) {
        sub12::effects::vec_subtract(cpu);
        // Besides storing the difference, this callee returns the address of its output in r3.
        cpu.regs.gpr[3] = cpu.regs.gpr[5];
      });
      b.callee(0x8000D620, 2, 0, [](rt::Cpu& cpu) {
        const u32 x = cpu.regs.gpr[3], y = cpu.regs.gpr[4];
        f32 dot = 0, xx = 0, yy = 0;
        for (u32 i = 0; i < 12; i += 4) {
          dot += rf(cpu, x + i) * rf(cpu, y + i);
          xx += rf(cpu, x + i) * rf(cpu, x + i);
          yy += rf(cpu, y + i) * rf(cpu, y + i);
        }
        // The angle is computed in double but rounded to single before it goes back into the
        // register. A vector of length zero gives NaN here, the same for port and guest.
        const f64 v = f32(std::acos(f64(dot) / std::sqrt(f64(xx) * f64(yy))));
        cpu.regs.fpr[1] = {v, v};
      });
      b.callee(0x80022D1C, 0, 1, [](rt::Cpu& cpu) {
        const f64 v = f32(std::acos(cpu.regs.fpr[1].ps0));
        cpu.regs.fpr[1] = {v, v};
      });
      // Registered with no effect: two integer arguments and one float, and memory stays as it
      // was.
      b.callee(0x8002113C, 2, 1);
      b.w32(kChain, kUpper);
      b.w32(kChain + 4, kLower);
      b.w32(kLower + 0x14, c.lower_flags);
      // The lower joint's Z axis: not a unit vector, nor along a world axis.
      b.wf(kLower + 76, 0.2f);
      b.wf(kLower + 92, 0.1f);
      b.wf(kLower + 108, 1.9f);
      b.vec(kChain + 12, 0.0f, 0.0f, 0.05f);
      b.vec(kChain + 24, c.mid[0], c.mid[1], c.mid[2]);
      // The bend end and length end are placed relative to the middle point, so each case's lower
      // part moves along with it. They differ slightly, about 3.54 and 3.76 from the middle, so
      // using one in place of the other changes the result.
      b.vec(kChain + 36, c.mid[0] + 0.5f, c.mid[1] - 3.5f, c.mid[2]);
      b.vec(kChain + 48, c.mid[0] + 0.25f, c.mid[1] - 3.75f, c.mid[2] + 0.1f);
      b.vec(kChain + 60, c.target[0], c.target[1], c.target[2]);
      b.wf(kChain + 72, 4.25f);
      b.wf(kChain + 76, 3.5f);
      b.cpu().regs.gpr[3] = kChain;
    });
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
