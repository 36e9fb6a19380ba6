// The tether's joint orientation in lockstep against guest code written
// from its steps, in both floating-point modes: one joint's basis from a
// direction (level, up, down, zero, not a number) with and without a scale
// (not a single, negative, not a number), its flags and dirty marking, and
// the two walks over chains with undeployed segments before, inside and
// after the deployed run, the owner's facing at the leading segment and
// joints whose flags do and do not ask for marking.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/records/tether_segment.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_hestor_tether_joints();

namespace korv::game::item_hestor_tether_joints_lockstep_test {
namespace item_hestor_tether_joints_lockstep_test {
namespace {

namespace seg = tether_segment;
using rt::return_kind::f1;
using rt::return_kind::none;

constexpr u32 kOrient = 0x802A6DC8, kOrientScaled = 0x802A6F80, kOrientChain = 0x802A7168;
constexpr u32 kOrientChainFacing = 0x802A7384;
constexpr u32 kNormalize = 0x8000D2EC, kCross = 0x80342E58, kIdentity = 0x803421A4, kConcat = 0x80342204;
constexpr u32 kCopy = 0x803421D0, kDirtySub = 0x803732E8;
// The matrix fill the guest code keeps once, in the third function's slack.
constexpr u32 kFillSteps = 0x802A7168 + 0x1B8, kFillStepsEnd = 0x802A7168 + 0x21C;
constexpr u32 kConstants = 0x80C50000;

constexpr u32 kJoint = 0x80C10000, kPos = 0x80C11000, kDir = 0x80C12000, kAnchor = 0x80C13000;
constexpr u32 kItem = 0x80C20000, kFighterGObj = 0x80C21000, kFighter = 0x80C22000;
constexpr u32 kSegs = 0x80C00000, kSegGObjs = 0x80C08000, kSegJoints = 0x80C30000, kLog = 0x80C40000;
constexpr u32 kJunk = 0x5A5A5A5A;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Segments lie 0x200 bytes apart: segment 1 is at 0x80C00200, and the five of the longest chain
// end well below the segment objects at 0x80C08000.
u32 seg_at(u32 i) { return kSegs + 0x200 * i; }
u32 seg_joint(u32 i) { return kSegJoints + 0x100 * i; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, bits(v)); }

// Overwrites r0, r4 to r12 and f0 to f13, which a PowerPC callee is free to change, so code that
// expects one of them to survive a call goes wrong visibly. r3 is left alone, and a float result
// has to be stored after this call because f1 is among the registers overwritten.
void spoil(rt::Cpu& c) {
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

// The vector and matrix functions, in host single arithmetic: the same in
// both runs, and logged with what they are handed.
void normalize(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kNormalize, 1, 0, 3);
  const u32 v = c.regs.gpr[3];
  const f32 x = at(c, v), y = at(c, v + 4), z = at(c, v + 8);
  const f32 len = std::sqrt(x * x + y * y + z * z);
  // False for a zero length and for not a number, so in both cases the vector stays as it was and
  // no division by zero takes place.
  if (len > 0.0f)
    for (u32 i = 0; i < 3; ++i) put(c, v + 4 * i, at(c, v + 4 * i) / len);
  spoil(c);
  // Set after spoil, which would otherwise overwrite the length returned in f1.
  c.regs.fpr[1] = {f64(len), f64(len)};
}

void cross(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kCross, 3, 0, 3);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = c.regs.gpr[5];
  // All six components are read before the first store, so the output may share memory with either
  // input.
  const f32 ax = at(c, a), ay = at(c, a + 4), az = at(c, a + 8), bx = at(c, b), by = at(c, b + 4), bz = at(c, b + 8);
  put(c, o, ay * bz - az * by);
  put(c, o + 4, az * bx - ax * bz);
  put(c, o + 8, ax * by - ay * bx);
  spoil(c);
}

void identity(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kIdentity, 1, 0);
  // The matrix is three rows of four words, so the diagonal is at words 0, 5 and 10, the multiples
  // of five below twelve.
  for (u32 i = 0; i < 12; ++i) put(c, c.regs.gpr[3] + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  spoil(c);
}

void concat(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kConcat, 3, 0);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = c.regs.gpr[5];
  // The product is built in a host array because the output can be one of the inputs; storing
  // straight to guest memory would change factors still to be read.
  f32 m[12];
  for (u32 r = 0; r < 3; ++r)
    for (u32 k = 0; k < 4; ++k) {
      // The bottom row of both matrices is implied as 0 0 0 1, so the translation of the first is
      // added to the fourth column alone.
      f32 v = k == 3 ? at(c, a + 16 * r + 12) : 0.0f;
      for (u32 j = 0; j < 3; ++j) v += at(c, a + 16 * r + 4 * j) * at(c, b + 16 * j + 4 * k);
      m[4 * r + k] = v;
    }
  for (u32 i = 0; i < 12; ++i) put(c, o + 4 * i, m[i]);
  spoil(c);
}

void copy(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kCopy, 2, 0);
  // Copied as words and not as floats, so every bit pattern arrives unchanged, including those
  // that are not a number.
  for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, rt::read32(c, c.regs.gpr[3] + 4 * i));
  spoil(c);
}

void dirty(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kDirtySub, 1, 0);
  spoil(c);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_hestor_tether_joints());
    bench.register_unit("vantor/it/kinds/ithestortethrin");
    bench.register_port(kNormalize, normalize, f1);
    bench.register_port(kCross, cross, none);
    bench.register_port(kIdentity, identity, none);
    bench.register_port(kConcat, concat, none);
    bench.register_port(kCopy, copy, none);
    bench.register_port(kDirtySub, dirty, none);
    bench.add_inline_code(kFillSteps, kFillStepsEnd);
    // Three doubles at offsets 0, 8 and 16, then three singles at 24, 28 and 32. The guest code
    // finds them by offset, so order and widths have to stay as they are.
    rt::write64(cpu(), kConstants, std::bit_cast<u64>(0.9999));
    rt::write64(cpu(), kConstants + 8, std::bit_cast<u64>(-0.9999));
    rt::write64(cpu(), kConstants + 16, std::bit_cast<u64>(0.0));
    put(cpu(), kConstants + 24, -1.0f);
    put(cpu(), kConstants + 28, 0.0f);
    put(cpu(), kConstants + 32, 1.0f);
    // The item leads to the owner's object at 0x518, and that object to the owner at 0x2C. The
    // chain starts from the segment at 0xDD8, here segment 0.
    rt::write32(cpu(), kItem + 0x518, kFighterGObj);
    rt::write32(cpu(), kFighterGObj + 0x2C, kFighter);
    rt::write32(cpu(), kItem + 0xDD8, seg_at(0));
    put(cpu(), kAnchor, -0.5f);
    put(cpu(), kAnchor + 4, 0.75f);
    put(cpu(), kAnchor + 8, 1.0f / 3.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 check(std::string_view what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, addr, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(HestorTetherJointLockstep, OneJointWithAndWithoutScale) {
  Bench b;
  struct Case {
    const char* what;
    f32 dir[3];
    u32 flags;
    f64 scale;
  };
  // The bound for the poles is 0.9999 on the normalised y. Straight up gives 5 / 5 = 1 and
  // straight down about -1, both past it, while the slanted direction has length 1.3 and y -0.4 /
  // 1.3, about -0.31. Zero and not a number come back from normalize unchanged. The scales 1/3 and
  // 1.7000000000000002 have no exact single, so the rounding of f1 shows in the result.
  const Case cases[] = {
      {"level along x", {1.0f, 0.0f, 0.0f}, 0x40, 1.0 / 3.0},
      {"slanted", {0.3f, -0.4f, 1.2f}, 0x00, -2.0},
      {"straight up", {0.0f, 5.0f, 0.0f}, 0x00800040, 1.7000000000000002},
      {"straight down", {0.0f, -3.0f, 1e-6f}, 0x02000000, 0.5},
      {"zero", {0.0f, 0.0f, 0.0f}, 0x40, 1.0},
      {"not a number", {0.0f, kNaN, 1.0f}, 0x40, std::numeric_limits<f64>::quiet_NaN()},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 addr : {kOrient, kOrientScaled}) {
      SCOPED_TRACE(addr == kOrient ? "unscaled" : "scaled");
      rt::write32(b.cpu(), kLog, 0);
      // The direction is normalised in place, so it is written again for the second function,
      // which would otherwise start from a unit vector.
      for (u32 i = 0; i < 3; ++i) put(b.cpu(), kDir + 4 * i, k.dir[i]);
      put(b.cpu(), kPos, 1.5f);
      put(b.cpu(), kPos + 4, -2.5f);
      put(b.cpu(), kPos + 8, 3.25f);
      // Orienting adds bits to these flags, so they too are put back before each call.
      rt::write32(b.cpu(), kJoint + 0x14, k.flags);
      b.cpu().regs.fpr[1] = {k.scale, k.scale};
      b.check("orient", addr, {kJoint, kPos, kDir});
    }
  });
}

// The top bit of flags, 0x80, marks a segment as deployed; the values 0x7F and 0xC0 check that the
// other bits have no say.
struct Seg {
  f32 pos[3];
  u8 flags;
};

TEST(HestorTetherJointLockstep, ChainWalks) {
  Bench b;
  struct Case {
    const char* what;
    f32 facing;
    f64 scale;
    std::vector<Seg> segs;
  };
  const Case cases[] = {
      {"undeployed before and inside",
       -1.0f,
       1.0 / 3.0,
       {{{9.0f, 9.0f, 9.0f}, 0x7F},
        {{1.1f, 2.2f, 3.3f}, 0x80},
        {{2.5f, -1.25f, 0.1f}, 0x00},
        {{4.0f, 1.0f, -0.3f}, 0xC0},
        {{5.5f, 0.5f, 0.7f}, 0x80}}},
      {"the leader alone deployed", 1.0f, 2.0, {{{9.0f, 9.0f, 9.0f}, 0x00}, {{1.0f, 1.0f, 1.0f}, 0x80}}},
      {"all deployed, facing zero",
       0.0f,
       0.5,
       {{{0.0f, 0.0f, 0.0f}, 0x80}, {{1.5f, 0.0f, 0.0f}, 0x80}, {{3.0f, 0.5f, 0.0f}, 0x80}}},
      {"facing not a number", kNaN, -1.0, {{{0.0f, 0.0f, 0.0f}, 0x80}, {{1.5f, 0.0f, 0.0f}, 0x80}}},
      {"a tiny facing", 1e-45f, 1.25, {{{0.0f, 0.0f, 0.0f}, 0x80}, {{0.0f, 0.0f, 0.0f}, 0x80}}},
  };
  // Covers both answers to whether moving a joint marks it dirty. 0x40 alone and 0x02000000
  // suppress the marking; 0x00800040, 0x00 and 0x10 lead to it.
  const u32 joint_flags[] = {0x40, 0x00, 0x02000000, 0x00800040, 0x10};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 addr : {kOrientChain, kOrientChainFacing}) {
      SCOPED_TRACE(addr == kOrientChain ? "toward the leader" : "the leader along the facing");
      rt::write32(b.cpu(), kLog, 0);
      const u32 n = u32(k.segs.size());
      for (u32 i = 0; i < n; ++i) {
        const u32 s = seg_at(i);
        // The last segment gets a zero tip link, which ends the walk, and segment 0 a zero base
        // link, which sends the walk to the anchor point instead of a previous segment.
        rt::write32(b.cpu(), s + seg::to_tip, i + 1 < n ? seg_at(i + 1) : 0);
        rt::write32(b.cpu(), s + seg::to_base, i > 0 ? seg_at(i - 1) : 0);
        for (u32 j = 0; j < 3; ++j) put(b.cpu(), s + seg::position + 4 * j, k.segs[i].pos[j]);
        rt::write8(b.cpu(), s + seg::flags, k.segs[i].flags);
        rt::write32(b.cpu(), s + seg::gobj, kSegGObjs + 0x100 * i);
        rt::write32(b.cpu(), kSegGObjs + 0x100 * i + 0x28, seg_joint(i));
        rt::write32(b.cpu(), seg_joint(i) + 0x14, joint_flags[i % 5]);
      }
      // Written for both walks, though just the second takes the leading segment's direction from
      // it.
      put(b.cpu(), kFighter + 0x2C, k.facing);
      b.cpu().regs.fpr[1] = {k.scale, k.scale};
      b.check("walk", addr, {kItem, kAnchor});
    }
  });
}

}  // namespace
}  // namespace item_hestor_tether_joints_lockstep_test
}  // namespace korv::game::item_hestor_tether_joints_lockstep_test
