// The item helper unit's joint-by-index lookup and its inline translation
// and scale setters in lockstep, through the functions that carry them,
// against guest code written from their steps, in both floating-point modes:
// both lookup forms over the index's edges, the setters' copies and
// roundings, the matrix-dirty step under each flag combination, the second
// scale form's unconditional mark, and the asserts of a missing joint.
// Stand-ins log their arguments, f1 and LR in guest memory.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "base/fatal.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/mismatch.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_core35_joint_setters();

namespace korv::game::item_core35_joint_setters_lockstep_test {
namespace {
namespace joint_setters {

constexpr u32 kJointAt = 0x80272CC0, kReplace = 0x80273318, kSetScale = 0x80274484, kOwnerScale = 0x80274594;
constexpr u32 kAssert = 0x80388220, kDirtySub = 0x803732E8, kDirty = 0x800C6AFC;
constexpr u32 kRemoveObject = 0x80390B0C, kBuildModel = 0x802680CC, kApplyScale = 0x8026849C;
constexpr u32 kGetScale = 0x80086A0C, kCapsuleScale = 0x80275534, kPickupScale = 0x80274DFC, kBoxScale = 0x80274E44;
constexpr u32 kLog = 0x80900000;
constexpr u32 kAnswers = 0x80920000;  // the new root joint; the owner's scale
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kModel = 0x80A20000, kDesc = 0x80A20100;
constexpr u32 kTable = 0x80A28000, kOwner = 0x80A2C000;
constexpr u32 kJoints = 0x80A30000;  // root, then first children 0x100 apart; the new model at 0x80A38000
constexpr u32 kNewRoot = 0x80A38000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Bit patterns are compared rather than floats, so a NaN can equal itself and -0 differs from +0.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Puts the new root joint at +0x28 of the GObj in r3. The word is read from kAnswers at call time,
// so a test can write 0 there after construction and send the caller into its missing-joint
// assertion.
void build_model(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kBuildModel, 1);
  rt::write32(c, c.regs.gpr[3] + 0x28, rt::read32(c, kAnswers));
}
// With the default 1.25 the result is 1.25 * (1 + 2^-30), while singles near 1.25 are 2^-23 apart,
// so the value cannot pass through a rounding to single unchanged.
void owner_scale(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kGetScale, 1);
  // A double off the single grid, so that the multiply's rounding of its
  // second operand shows.
  c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = f64(std::bit_cast<f32>(rt::read32(c, kAnswers + 4))) * (1.0 + 0x1p-30);
}
// The assertion reports and stops, as the game's does.
void assert_call(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kAssert, 3);
  vozaz("assertion failed");
}

struct JointBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // joint_flags goes into the flag word of the whole chain and of the new root, so a case holds
  // whichever joint the function under test picks.
  explicit JointBench(u32 joint_flags) {
    bench.load(guest_code_item_core35_joint_setters());
    bench.register_unit("vantor/it/it_2725");
    bench.register_port(kAssert, assert_call, rt::return_kind::none);
    bench.register_port(kDirtySub, testing::logged_call<kLog, kDirtySub, 1>, rt::return_kind::none);
    bench.register_port(kDirty, testing::logged_call<kLog, kDirty, 1>, rt::return_kind::none);
    bench.register_port(kRemoveObject, testing::logged_call<kLog, kRemoveObject, 1>, rt::return_kind::none);
    bench.register_port(kBuildModel, build_model, rt::return_kind::none);
    bench.register_port(kApplyScale, testing::logged_call<kLog, kApplyScale, 1>, rt::return_kind::none);
    bench.register_port(kGetScale, owner_scale, rt::return_kind::f1);
    bench.register_port(kCapsuleScale, testing::logged_call<kLog, kCapsuleScale, 1, true>, rt::return_kind::none);
    bench.register_port(kPickupScale, testing::logged_call<kLog, kPickupScale, 1>, rt::return_kind::none);
    bench.register_port(kBoxScale, testing::logged_call<kLog, kBoxScale, 1>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kLog, 0);
    // The lookup's pointers: GObj +0x28 is the root joint and +0x2C the item, item +0xC4 the
    // model, model +0x10 the descriptor whose word at +4 picks the lookup form, and item +0xBBC
    // the joint table.
    rt::write32(c, kGObj + 0x28, kJoints);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kModel);
    rt::write32(c, kModel + 0x10, kDesc);
    rt::write32(c, kItem + 0xBBC, kTable);
    rt::write32(c, kItem + 0x518, kOwner);
    rt::write32(c, kItem + 0x38, bits(0.8f));
    rt::write32(c, kItem + 0x3C, bits(0.625f));
    for (u32 o = 0; o < 12; o += 4) rt::write32(c, kItem + 0x4C + o, bits(-7.5f + 3.25f * f32(o)));
    // Filling starts two words before the table, because index -1 must read a known value: entry
    // -1 is 0x80A50100, entry 0 is 0x80A50200 and entry 6 is 0x80A50800.
    for (u32 n = 0; n < 10; ++n) rt::write32(c, kTable - 8 + 4 * n, 0x80A50000 + 0x100 * n);
    rt::write32(c, kAnswers, kNewRoot);
    rt::write32(c, kAnswers + 4, bits(1.25f));
    // A chain three deep below the root, ending in 0.
    for (u32 k = 0; k < 4; ++k) {
      const u32 j = kJoints + 0x100 * k;
      rt::write32(c, j + 0x10, k < 3 ? j + 0x100 : 0);
      rt::write32(c, j + 0x14, joint_flags);
    }
    rt::write32(c, kNewRoot + 0x14, joint_flags);
    // The fill covers the scale at +0x2C and the translation at +0x38; each word names its own
    // offset, so an untouched +0x38 still reads 0xABAB0038.
    for (const u32 j : {kJoints, kNewRoot})
      for (u32 o = 0x2C; o < 0x44; o += 4) rt::write32(c, j + o, 0xABAB0000 + o);
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 calls() { return rt::read32(cpu(), kLog); }
  u32 called(u32 k) { return testing::logged_word(cpu(), kLog, k, 0); }
  // Both runs stop in the assertion; its line as logged.
  u32 asserted_line(u32 fn) {
    std::string stop;
    try {
      bench.check(fn);
    } catch (...) {
      stop = rt::describe_vozaz(std::current_exception());
    }
    // The stop text must name the assertion and must not speak of a mismatch, otherwise a run that
    // ended because the two sides differed would count as the expected stop.
    EXPECT_NE(stop.find("assertion failed"), std::string::npos) << stop;
    EXPECT_EQ(stop.find("mismatch"), std::string::npos) << stop;
    const u32 last = calls() - 1;
    EXPECT_EQ(called(last), kAssert);
    // Word 0 of an entry is the callee and the arguments follow from r3, so offset 8 is r4, the
    // source line given to the assertion.
    return testing::logged_word(cpu(), kLog, last, 8);
  }
};

// The flags of the joint a setter changes, and whether the matrix-dirty step
// calls on.
struct DirtyCase {
  u32 flags;
  bool marks;
};
// The step calls on when 0x02000000 is clear and either 0x00800000 is set or 0x40 is clear. So
// 0x00800040 marks although 0x40 is set, and 0x02800040 does not because 0x02000000 overrides.
// 0xFDFFFFBF and 0x00020041 carry further bits that change nothing.
constexpr std::array<DirtyCase, 8> kDirtyCases{{{0x0, true},
                                                {0x40, false},
                                                {0x00800040, true},
                                                {0x02000000, false},
                                                {0x00800000, true},
                                                {0x02800040, false},
                                                {0xFDFFFFBF, true},
                                                {0x00020041, false}}};

struct JointSettersLockstep : ::testing::TestWithParam<u8> {
  JointSettersLockstep() { ppc::set_fp_mode(GetParam()); }
};

TEST_P(JointSettersLockstep, TheJointByIndexInBothForms) {
  // Zero selects the walk and the other two values the table; 0x80000000 is there to catch a
  // signed greater-than-zero test.
  for (const u32 table : {0u, 1u, 0x80000000u}) {
    for (const u32 n : {0u, 1u, 2u, 3u, 4u, 6u, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu}) {
      // The walk would take 2^31 steps; the table's offset wraps to just before it.
      if (n == 0x7FFFFFFFu && table == 0) continue;
      SCOPED_TRACE(fmt::format("table {:#x} n {:#x}", table, n));
      JointBench t(0);
      rt::write32(t.cpu(), kDesc + 0x04, table);
      const i32 signed_n = i32(n);
      // The table offset 4 * n wraps in 32 bits: 0xFFFFFFFF reads entry -1 and 0x80000000 reads
      // entry 0. The walk compares n as signed, so both of those give the root; 3 is the deepest
      // joint, while 4 and 6 run past it and give 0.
      const u32 want = table != 0      ? rt::read32(t.cpu(), kTable + 4 * n)
                       : signed_n <= 0 ? kJoints
                       : signed_n <= 3 ? kJoints + 0x100 * n
                                       : 0;
      const u32 r3 = testing::expect_clean_check(t.bench, t.checked, "", kJointAt, {kGObj, n});
      EXPECT_EQ(r3, want);
      EXPECT_EQ(t.calls(), 0u);
    }
  }
}

TEST_P(JointSettersLockstep, TheReplacedModelIsPutAtTheItem) {
  for (const DirtyCase& k : kDirtyCases) {
    SCOPED_TRACE(fmt::format("flags {:#x}", k.flags));
    JointBench t(k.flags);
    testing::expect_clean_check(t.bench, t.checked, "", kReplace, {kGObj, 0x80A60000});
    EXPECT_EQ(rt::read32(t.cpu(), kItem + 0xC8), 0x80A60000u);
    ASSERT_EQ(t.calls(), k.marks ? 4u : 3u);
    EXPECT_EQ(t.called(0), kRemoveObject);
    EXPECT_EQ(t.called(1), kBuildModel);
    EXPECT_EQ(t.called(2), kApplyScale);
    if (k.marks) {
      EXPECT_EQ(t.called(3), kDirtySub);
      EXPECT_EQ(testing::logged_word(t.cpu(), kLog, 3, 4), kNewRoot);
    }
    for (u32 o = 0; o < 12; o += 4)
      EXPECT_EQ(rt::read32(t.cpu(), kNewRoot + 0x38 + o), rt::read32(t.cpu(), kItem + 0x4C + o));
    // The old root keeps its fill, which shows that the joint is read from the GObj after the
    // model build has replaced it.
    EXPECT_EQ(rt::read32(t.cpu(), kJoints + 0x38), 0xABAB0038u);
  }
  JointBench none(0);
  rt::write32(none.cpu(), kAnswers, 0);
  none.cpu().regs.gpr[3] = kGObj;
  EXPECT_EQ(none.asserted_line(kReplace), 916u);
}

TEST_P(JointSettersLockstep, TheScaleGoesToTheJointRounded) {
  // 1e39 lies above the largest single, about 3.4e38, and 1e-40 is below the smallest normal one,
  // so overflow and denormal results are covered as well as NaN.
  const f64 huge = 1e39;
  // 1 + 0.75 ulp rounds up to single and would truncate down.
  for (const f64 scale : {1.5000000001, 1.0 + 0x1.8p-24, -0.75, 2.0, huge, f64(kNaN), 1e-40}) {
    for (const DirtyCase& k : kDirtyCases) {
      SCOPED_TRACE(fmt::format("scale {} flags {:#x}", scale, k.flags));
      // The third joint of the chain, not the root, so a setter that ignored its r4 would leave
      // this one unchanged.
      const u32 joint = kJoints + 0x200;
      JointBench t(k.flags);
      t.cpu().regs.fpr[1].ps0 = t.cpu().regs.fpr[1].ps1 = scale;
      testing::expect_clean_check(t.bench, t.checked, "", kSetScale, {kGObj, joint});
      const u32 stored = rt::read32(t.cpu(), kItem + 0x38);
      EXPECT_EQ(stored, bits(f32(ppc::frsp(scale))));
      for (u32 o = 0; o < 12; o += 4) EXPECT_EQ(rt::read32(t.cpu(), joint + 0x2C + o), stored);
      ASSERT_EQ(t.calls(), k.marks ? 4u : 3u);
      if (k.marks) {
        EXPECT_EQ(t.called(0), kDirtySub);
        EXPECT_EQ(testing::logged_word(t.cpu(), kLog, 0, 4), joint);
      }
      const u32 first = k.marks ? 1 : 0;
      EXPECT_EQ(t.called(first), kCapsuleScale);
      EXPECT_EQ(t.called(first + 1), kPickupScale);
      EXPECT_EQ(t.called(first + 2), kBoxScale);
    }
  }
  JointBench none(0);
  none.cpu().regs.gpr[3] = kGObj;
  none.cpu().regs.gpr[4] = 0;
  none.cpu().regs.fpr[1].ps0 = 2.0;
  EXPECT_EQ(none.asserted_line(kSetScale), 760u);
}

TEST_P(JointSettersLockstep, TheOwnersScaleMarksTheRootUnlessItKeepsNoMatrix) {
  for (const f32 owner : {1.25f, 0.3f, -2.0f, kNaN, 3e38f}) {
    for (const DirtyCase& k : kDirtyCases) {
      SCOPED_TRACE(fmt::format("owner {} flags {:#x}", owner, k.flags));
      JointBench t(k.flags);
      rt::write32(t.cpu(), kAnswers + 4, bits(owner));
      testing::expect_clean_check(t.bench, t.checked, "", kOwnerScale, {kGObj});
      const u32 stored = rt::read32(t.cpu(), kItem + 0x38);
      for (u32 o = 0; o < 12; o += 4) EXPECT_EQ(rt::read32(t.cpu(), kJoints + 0x2C + o), stored);
      // No test of the dirty mark: only the no-matrix flag holds the call back.
      const bool marks = (k.flags & 0x02000000) == 0;
      // Flags 0x40 tell this form from the other setters: they skip the mark, while here it is
      // made and gives five calls.
      ASSERT_EQ(t.calls(), marks ? 5u : 4u);
      EXPECT_EQ(t.called(0), kGetScale);
      EXPECT_EQ(testing::logged_word(t.cpu(), kLog, 0, 4), kOwner);
      if (marks) {
        EXPECT_EQ(t.called(1), kDirty);
        EXPECT_EQ(testing::logged_word(t.cpu(), kLog, 1, 4), kJoints);
      }
      EXPECT_EQ(t.called(marks ? 2 : 1), kCapsuleScale);
    }
  }
  JointBench none(0);
  rt::write32(none.cpu(), kGObj + 0x28, 0);
  none.cpu().regs.gpr[3] = kGObj;
  EXPECT_EQ(none.asserted_line(kOwnerScale), 760u);
}

INSTANTIATE_TEST_SUITE_P(FpModes, JointSettersLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace joint_setters
}  // namespace
}  // namespace korv::game::item_core35_joint_setters_lockstep_test
