// The worn accessory in lockstep against guest code written from its steps,
// in both floating-point modes: the scale kept across the joint lookup and
// handed on as it came; the offsets' single adds (cancelling, overflowing,
// denormal and unordered components) and each joint's marking under each
// flag combination, each lookup, marking and assertion at its own call
// site; the part shown or hidden by the word; the pick-up and drop walks on
// joint 3; the floor report made exactly 0 or 1. Stand-ins log what they are
// handed in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "base/payloads.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/mismatch.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_worn_accessory();

namespace korv::game::item_worn_accessory_lockstep_test {
namespace item_worn_accessory_lockstep_test {
namespace {

constexpr u32 kScaleJoint = 0x80294E78, kOffsets = 0x80294EB0, kShowPart = 0x802950D4, kPickedUp = 0x8029524C;
constexpr u32 kDropped = 0x80295298, kColl3 = 0x8029530C, kAssert = 0x80388220;

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kOffsetA = 0x80A50000, kOffsetB = 0x80A50100;
constexpr u32 kJoints = 0x80A60000;   // joint n at kJoints + 0x100 n
constexpr u32 kAnswers = 0x80B7E000;  // the joint of each index, the floor result, the marking's flag
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u32 joint(u32 n) { return kJoints + 0x100 * n; }

template <u32 Target, u32 Ints, bool TakesFloat = false>
void logged(rt::Cpu& c) {
  testing::logged_stand_in<Target, Ints, TakesFloat>(c);
}
// The lookup answers the joint the test put for the index and leaves the
// argument registers and f1 changed, as a guest call may.
void joint_at(rt::Cpu& c) {
  testing::logged_stand_in<0x80272CC0, 2, false>(c);
  const u32 n = c.regs.gpr[4];
  c.regs.gpr[3] = n < 10 ? rt::read32(c, kAnswers + 4 * n) : 0;
  c.regs.gpr[4] = c.regs.gpr[5] = 0xBAD;
  c.regs.fpr[1] = {-99.0, -99.0};
}
void mark_dirty(rt::Cpu& c) {
  testing::logged_stand_in<0x803732E8, 1, false>(c);
  const u32 flags = c.regs.gpr[3] + 0x14;
  rt::write32(c, flags, rt::read32(c, flags) | rt::read32(c, kAnswers + 0x2C));
}
void air_floor(rt::Cpu& c) {
  testing::logged_stand_in<0x8026DA08, 1, false>(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 0x28);
}
// The assertion reports and stops, as the game's does.
void assertion(rt::Cpu& c) {
  testing::logged_stand_in<kAssert, 3, false>(c);
  vozaz("assertion failed");
}

struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  explicit Bench(u8 mode) {
    ppc::set_fp_mode(mode);
    bench.load(guest_code_item_worn_accessory());
    bench.register_unit("vantor/it/kinds/itrabbitc");
    const rt::ReturnKind none = rt::return_kind::none;
    bench.register_port(kAssert, assertion, none);
    bench.register_port(0x803732E8, mark_dirty, none);
    bench.register_port(0x80272CC0, joint_at, rt::return_kind::r3);
    bench.register_port(0x80272F7C, logged<0x80272F7C, 1, true>, none);
    bench.register_port(0x80272A18, logged<0x80272A18, 1>, none);
    bench.register_port(0x80272A3C, logged<0x80272A3C, 1>, none);
    bench.register_port(0x80268E5C, logged<0x80268E5C, 3>, none);
    bench.register_port(0x8026DA08, air_floor, rt::return_kind::r3);
    rt::Cpu& c = cpu();
    rt::write32(c, testing::kStandInLog, 0);
    rt::write32(c, kGObj + 0x2C, kItem);
    for (u32 n = 0; n < 10; ++n) {
      rt::write32(c, kAnswers + 4 * n, joint(n));
      for (u32 o = 0; o < 12; o += 4) put(joint(n) + 0x38 + o, 0.5f * f32(n) - 1.25f * f32(o));
    }
    vec(kOffsetA, 1.0f, 0.2f, -0.0f);
    vec(kOffsetB, -3.5f, 1e-40f, 7.0f);
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    c.regs.fpr[31] = {123.0, 123.0};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  void vec(u32 a, f32 x, f32 y, f32 z) {
    put(a, x);
    put(a + 4, y);
    put(a + 8, z);
  }
  void flags(u32 n, u32 v) { rt::write32(cpu(), joint(n) + 0x14, v); }
  void check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    testing::expect_clean_check(bench, checked, what, fn, args);
  }
  // Both runs stop in the assertion; the line it was handed.
  u32 stopped_line(u32 fn) {
    std::string stop;
    cpu().regs.gpr[3] = kGObj;
    cpu().regs.gpr[4] = kOffsetA;
    cpu().regs.gpr[5] = kOffsetB;
    try {
      bench.check(fn);
    } catch (...) {
      stop = rt::describe_vozaz(std::current_exception());
    }
    EXPECT_NE(stop.find("assertion failed"), std::string::npos) << stop;
    EXPECT_EQ(stop.find("mismatch"), std::string::npos) << stop;
    const u32 n = rt::read32(cpu(), testing::kStandInLog);
    const u32 last = testing::kStandInLog + 8 + 32 * (n - 1);
    EXPECT_EQ(rt::read32(cpu(), last), kAssert);
    return rt::read32(cpu(), last + 8);
  }
};

struct WornAccessoryLockstep : ::testing::TestWithParam<u8> {};

TEST_P(WornAccessoryLockstep, ScaleKeptAcrossTheLookup) {
  for (const f64 scale : {1.0, 0.1, -2.5e-40, 1e300, f64(kNaN), -0.0}) {
    Bench b(GetParam());
    b.cpu().regs.fpr[1] = {scale, scale};
    b.check(fmt::format("scale {}", scale), kScaleJoint, {kGObj});
  }
}

TEST_P(WornAccessoryLockstep, OffsetsOverComponentsAndFlags) {
  struct Vecs {
    f32 a[3], b[3];
  };
  const Vecs vecs[] = {
      {{1.0f, 0.2f, -0.0f}, {-3.5f, 1e-40f, 7.0f}},
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {{3e38f, -3e38f, kNaN}, {kInf, -kInf, 1e-45f}},
      {{0.1f, 1.0f / 3.0f, -1e-38f}, {1e7f, -0.3f, 2.5f}},
  };
  const u32 flag_sets[] = {0x0, 0x40, 0x800040, 0x800000, 0x2000000, 0x2800040, 0xFDFFFFBF, 0x20040};
  for (const Vecs& v : vecs) {
    for (const u32 f8 : flag_sets) {
      for (const u32 marks : {0x0u, 0x40u}) {
        Bench b(GetParam());
        b.vec(kOffsetA, v.a[0], v.a[1], v.a[2]);
        b.vec(kOffsetB, v.b[0], v.b[1], v.b[2]);
        b.flags(8, f8);
        b.flags(4, f8 ^ 0x40);
        rt::write32(b.cpu(), kAnswers + 0x2C, marks);
        b.check(fmt::format("a {} b {} flags {:#x} marks {:#x}", v.a[1], v.b[1], f8, marks), kOffsets,
                {kGObj, kOffsetA, kOffsetB});
      }
    }
  }
  // Joints 8 and 4 the same joint: the second offset adds to the first.
  Bench same(GetParam());
  rt::write32(same.cpu(), kAnswers + 4 * 4, joint(8));
  same.check("one joint twice", kOffsets, {kGObj, kOffsetA, kOffsetB});
}

TEST_P(WornAccessoryLockstep, OffsetsStopAtTheMissingJointsAssertion) {
  for (const u32 missing : {8u, 4u}) {
    Bench b(GetParam());
    rt::write32(b.cpu(), kAnswers + 4 * missing, 0);
    EXPECT_EQ(b.stopped_line(kOffsets), 979u) << missing;
  }
}

TEST_P(WornAccessoryLockstep, PartShownByTheWordAndWalksOnJointThree) {
  for (const u32 w : {0u, 1u, 2u, 0x80000000u}) {
    Bench b(GetParam());
    b.check(fmt::format("word {:#x}", w), kShowPart, {kGObj, w});
  }
  for (const u32 fn : {kPickedUp, kDropped}) {
    Bench b(GetParam());
    b.check(fmt::format("fn {:#x}", fn), fn, {kGObj});
  }
}

TEST_P(WornAccessoryLockstep, FloorReportIsZeroOrOne) {
  for (const u32 floor : {0u, 1u, 2u, 0x80000000u, 0xFFFFFFFFu}) {
    Bench b(GetParam());
    rt::write32(b.cpu(), kAnswers + 0x28, floor);
    b.check(fmt::format("floor {:#x}", floor), kColl3, {kGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, WornAccessoryLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_worn_accessory_lockstep_test
}  // namespace korv::game::item_worn_accessory_lockstep_test
