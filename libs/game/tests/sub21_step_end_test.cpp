// Step completion of the object-collision record on the port fixture: the
// floor's surface attribute, the floor and ceiling joint notifications and
// the debug bound check against the stage bounds held in guest data.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::sub21_tests {
namespace {

using testing::PortFixture;

// Calls mpCollEnd, and mpColl_80043268 directly, as guest functions on a PortFixture and judges
// them by the calls the fixture logs and the record words they leave. Each test builds a fresh
// Bench, which fills the record, plants the call instructions and stubs the callees. The test then
// overrides fields, guest data or stubs before making the call, since the constructor would
// otherwise overwrite them. Arguments travel in the guest registers r3 and up and f1 and up, and
// the stubs answer through r3 or through pointers given in r4 and r5.
constexpr const char* kUnit = "vantor/mp/mpcoll";

namespace at {
constexpr u32 mpColl_80043268 = 0x80043268;
constexpr u32 mpCollEnd = 0x80043324;
constexpr u32 mpJointFromLine = 0x80056B6C;
constexpr u32 mpJointGetCb1 = 0x800580FC;
constexpr u32 mpJointGetCb2 = 0x800581BC;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
constexpr u32 ftLib_IsSubFighter = 0x800874BC;
constexpr u32 grDynamicAttr_801CA284 = 0x801CA284;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 upper_bound = 0x804D7F90;
constexpr u32 lower_bound = 0x804D7F94;
constexpr u32 fighter_format = 0x803BD308;
constexpr u32 object_format = 0x803BD348;
constexpr u32 file_name = 0x803BD2A8;
constexpr u32 condition = 0x804D3948;
}  // namespace at

namespace off {
constexpr u32 owner = 0x000;
constexpr u32 position = 0x004;
constexpr u32 last_position = 0x01C;
constexpr u32 joint_notify_value = 0x050;
constexpr u32 env_flags = 0x134;
constexpr u32 floor = 0x14C;
constexpr u32 ceiling = 0x188;
constexpr u32 size = 0x19C;
}  // namespace off

constexpr u32 kRecord = 0x80400000;
constexpr u32 kOwner = 0x80410000;
constexpr u32 kFloorCallback = 0x80500000;
constexpr u32 kCeilingCallback = 0x80500100;
constexpr u32 kFloorLine = 21;
constexpr u32 kCeilingLine = 34;
// The line number that stands for no contact, -1 as an unsigned word; the mpJointFromLine stub
// also answers it for no joint.
constexpr u32 kNone = 0xFFFFFFFF;

struct Bench {
  PortFixture f;
  u32 attribute = 0;
  Bench() {
    f.register_unit(kUnit);
    // The call sites the ports take their return addresses from, in the
    // order of their steps; the joint callback goes through a bctrl.
    constexpr u32 kBctrl = 0x4E800421;
    // The two planted calls fill the first 8 bytes, so the indirect call goes at +8. In mpCollEnd
    // four calls put it at +16, and the remaining calls resume at +20.
    engine_smoke::plant_bl_calls(f, at::mpColl_80043268, {at::mpJointFromLine, at::mpJointGetCb1});
    f.set_u32(at::mpColl_80043268 + 8, kBctrl);
    engine_smoke::plant_bl_calls(f, at::mpCollEnd,
                              {at::grDynamicAttr_801CA284, at::mpColl_80043268, at::mpJointFromLine,
                               at::mpJointGetCb2});
    f.set_u32(at::mpCollEnd + 16, kBctrl);
    engine_smoke::plant_bl_calls(f, at::mpCollEnd + 20,
                              {at::ftLib_IsFighter, at::ftLib_IsSubFighter, at::ftLib_GetPlayerIndex, at::OSReport,
                               at::OSReport, at::itGetKind, at::OSReport, at::__assert});
    // The nonzero fill has to come before the field writes below, which it would otherwise wipe.
    // It also leaves the fields that no test sets with a recognisable value instead of zero.
    f.set_bytes(kRecord, std::vector<u8>(off::size, 0x5A));
    // Level 0 keeps the bound check out of the way; the tests that want it raise the level to 3 or
    // more.
    f.set_u32(at::DbLevel, 0);
    // The two bounds differ in size as well as sign, so a port that swapped or mirrored them would
    // fail the edge cases.
    f.set_f32(at::upper_bound, 1000.0f);
    f.set_f32(at::lower_bound, -2000.0f);
    f.set_f32(kRecord + off::position, 10.0f);
    f.set_f32(kRecord + off::position + 4, 7.5f);
    f.set_f32(kRecord + off::last_position, 9.0f);
    // 0.3 has no exact single form, so the height difference against 7.5 depends on
    // single-precision arithmetic.
    f.set_f32(kRecord + off::last_position + 4, 0.3f);
    f.set_f32(kRecord + off::joint_notify_value, 2.9f);
    f.set_u32(kRecord + off::floor, kFloorLine);
    // The word after the floor line takes the surface attribute in its low byte; the upper three
    // bytes, 0x123456, must survive.
    f.set_u32(kRecord + off::floor + 4, 0x12345678);
    f.set_u32(kRecord + off::ceiling, kCeilingLine);
    f.set_u32(kRecord + off::env_flags, 0);
    // The stub reads the member when it is called, so a test may set `attribute` after
    // construction. It holds a pointer to this Bench, which therefore must stay where it was
    // built.
    f.stub(at::grDynamicAttr_801CA284, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = attribute; });
    // Line n belongs to joint n + 100; -1 to none.
    f.stub(at::mpJointFromLine,
           [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == kNone ? kNone : cpu.regs.gpr[3] + 100; });
    // The getter returns two words through the pointers in r4 and r5. The callback has its lowest
    // bit set because a branch through CTR ignores the low two bits: 0x80500001 must still arrive
    // at 0x80500000.
    f.stub(at::mpJointGetCb1, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], kFloorCallback | 1);
      rt::write32(cpu, cpu.regs.gpr[5], 0xF100F100);
    });
    // Same contract as the floor getter, with the other ignored address bit set: 0x80500102 must
    // reach 0x80500100.
    f.stub(at::mpJointGetCb2, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], kCeilingCallback | 2);
      rt::write32(cpu, cpu.regs.gpr[5], 0xCE11CE11);
    });
    f.stub(kFloorCallback);
    f.stub(kCeilingCallback);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  u32 u32_at(u32 offset) { return rt::read32(cpu(), kRecord + offset); }
  // Loads r3 with the record, r4 with the landing result and r5 with the code choice, then runs
  // mpCollEnd. A stub that throws ends the call early and the exception passes through here.
  void end(u32 landed, u32 code) {
    cpu().regs.gpr[3] = kRecord;
    cpu().regs.gpr[4] = landed;
    cpu().regs.gpr[5] = code;
    f.call(at::mpCollEnd);
  }
  // Filters the fixture's log down to the two joint callbacks and keeps call order, so comparing
  // the result with a list checks which ran, how often and in what sequence.
  std::vector<u32> callback_targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls())
      if (c.target == kFloorCallback || c.target == kCeilingCallback) out.push_back(c.target);
    return out;
  }
};

// The expected f1 of both callbacks: current y less last y, 7.5 - 0.3, rounded to single as the
// guest subtraction rounds it. A plain double subtraction could differ in the low bits and fail
// the exact comparison.
const f64 kDy = ppc::fsubs(f64(7.5f), f64(0.3f));

TEST(Sub21StepEnd, FloorAttributeReplacesOnlyTheLowByte) {
  struct Case {
    u32 floor_line, attribute, flags_after;
    bool asked;
  };
  // The zero test applies to the whole answer, not its low byte: 0 leaves 0x12345678 alone, while
  // 0x00000100 is nonzero and writes its low byte, giving 0x12345600. With no floor line the
  // attribute is not asked for at all.
  for (const Case c : {Case{kFloorLine, 0xAABBCC09, 0x12345609, true}, Case{kFloorLine, 0, 0x12345678, true},
                       Case{kFloorLine, 0x00000100, 0x12345600, true}, Case{kNone, 0x77, 0x12345678, false}}) {
    SCOPED_TRACE(::testing::Message() << c.floor_line << " " << c.attribute);
    Bench b;
    b.attribute = c.attribute;
    b.f.set_u32(kRecord + off::floor, c.floor_line);
    b.end(0, 0);
    const auto asks = b.f.calls_to(at::grDynamicAttr_801CA284);
    ASSERT_EQ(asks.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(asks[0].arg(3), kRecord + off::position);
      EXPECT_EQ(asks[0].arg(4), c.floor_line);
    }
    EXPECT_EQ(b.u32_at(off::floor + 4), c.flags_after);
    EXPECT_TRUE(b.callback_targets().empty());
  }
}

TEST(Sub21StepEnd, JointNotificationsByLandingAndContacts) {
  struct Case {
    const char* name;
    u32 landed, env_flags, code, floor_line;
    std::vector<u32> callbacks;
    // The code the floor callback should get in r7: a choice of 1 passes 1 and a choice of 0
    // passes 2. It is 0 in rows where the floor callback does not run.
    u32 floor_code;
  };
  // Landing or one of three flags triggers the floor callback, and 0x2000 or 0x4000 the ceiling
  // one. The last row sets every flag bit outside 0x00F00000 and 0x6000, to show that none of the
  // others triggers anything.
  const Case cases[] = {
      {"landed", 1, 0, 1, kFloorLine, {kFloorCallback}, 1},
      {"landed, code choice 0", 0x80, 0, 0, kFloorLine, {kFloorCallback}, 2},
      {"second-stage floor", 0, 0x00800000, 1, kFloorLine, {kFloorCallback}, 1},
      {"second-stage 0x100000", 0, 0x00100000, 0, kFloorLine, {kFloorCallback}, 2},
      {"second-stage 0x200000", 0, 0x00200000, 1, kFloorLine, {kFloorCallback}, 1},
      {"0x400000 alone", 0, 0x00400000, 1, kFloorLine, {}, 0},
      {"ceiling 0x2000", 0, 0x00002000, 1, kFloorLine, {kCeilingCallback}, 0},
      {"ceiling 0x4000", 0, 0x00004000, 1, kFloorLine, {kCeilingCallback}, 0},
      {"both, floor first", 1, 0x00006000, 1, kFloorLine, {kFloorCallback, kCeilingCallback}, 1},
      {"landed without a floor line", 1, 0, 1, kNone, {}, 0},
      {"nothing", 0, 0xFF0F9FFF & ~0x00B06000u, 1, kFloorLine, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.f.set_u32(kRecord + off::env_flags, c.env_flags);
    b.f.set_u32(kRecord + off::floor, c.floor_line);
    b.end(c.landed, c.code);
    ASSERT_EQ(b.callback_targets(), c.callbacks);
    // The mask joins 0x00800000, 0x00200000 and 0x00100000 and leaves out 0x00400000, which must
    // not notify on its own.
    const bool floor_asked = c.landed != 0 || (c.env_flags & 0x00B00000) != 0;
    const auto lookups = b.f.calls_to(at::mpJointFromLine);
    // Counts the lookups accounted for so far, floor before ceiling. The floor lookup is expected
    // even when the line is -1; it is the missing joint that stops the callback.
    size_t n = 0;
    if (floor_asked) {
      ASSERT_GT(lookups.size(), n);
      EXPECT_EQ(lookups[n++].arg(3), c.floor_line);
    }
    if (c.env_flags & 0x6000) {
      ASSERT_GT(lookups.size(), n);
      EXPECT_EQ(lookups[n++].arg(3), kCeilingLine);
    }
    // With both possible lookups counted, this equality rules out an extra one.
    EXPECT_EQ(lookups.size(), n);
    for (const auto& call : b.f.calls()) {
      if (call.target == kFloorCallback) {
        // The data word that the getter wrote through r5 must come back as the callback's first
        // argument.
        EXPECT_EQ(call.arg(3), 0xF100F100u);
        EXPECT_EQ(call.arg(4), kFloorLine + 100);
        EXPECT_EQ(call.arg(5), kRecord);
        // The record itself is passed on, followed by the notify value 2.9 cut to 2.
        EXPECT_EQ(call.arg(6), 2u);
        EXPECT_EQ(call.arg(7), c.floor_code);
        EXPECT_EQ(call.farg(1), kDy);
      } else if (call.target == kCeilingCallback) {
        EXPECT_EQ(call.arg(3), 0xCE11CE11u);
        EXPECT_EQ(call.arg(4), kCeilingLine + 100);
        EXPECT_EQ(call.arg(5), kRecord);
        EXPECT_EQ(call.arg(6), 2u);
        // The ceiling callback gets 0 here whatever code choice mpCollEnd was given.
        EXPECT_EQ(call.arg(7), 0u);
        EXPECT_EQ(call.farg(1), kDy);
      } else if (call.target == at::mpJointGetCb1 || call.target == at::mpJointGetCb2) {
        EXPECT_EQ(call.arg(3), (call.target == at::mpJointGetCb1 ? kFloorLine : kCeilingLine) + 100);
        // The getter writes callback and data separately, so they need distinct slots; with a
        // shared one the second write would replace the callback address.
        EXPECT_NE(call.arg(4), call.arg(5));
      }
    }
  }
}

TEST(Sub21StepEnd, NotifyValueIsTruncatedTowardZero) {
  struct Case {
    f32 value;
    u32 n;
  };
  // Conversion follows the PowerPC rule: -2.9 becomes -2, or 0xFFFFFFFE, and values beyond the
  // signed 32-bit range stick at its ends. NaN gives 0x80000000, where a plain C++ cast would be
  // undefined.
  for (const Case c : {Case{2.9f, 2}, Case{-2.9f, 0xFFFFFFFE}, Case{3.0e10f, 0x7FFFFFFF}, Case{-3.0e10f, 0x80000000},
                       Case{std::numeric_limits<f32>::quiet_NaN(), 0x80000000}}) {
    SCOPED_TRACE(c.value);
    Bench b;
    b.f.set_f32(kRecord + off::joint_notify_value, c.value);
    // This flag together with a landing result of 1 makes both callbacks run, so one call checks
    // the conversion on both paths.
    b.f.set_u32(kRecord + off::env_flags, 0x00002000);
    b.end(1, 1);
    ASSERT_EQ(b.callback_targets().size(), 2u);
    EXPECT_EQ(b.f.calls_to(kFloorCallback)[0].arg(6), c.n);
    EXPECT_EQ(b.f.calls_to(kCeilingCallback)[0].arg(6), c.n);
  }
}

TEST(Sub21StepEnd, FloorNotificationSkipsJointsWithoutCallback) {
  Bench b;
  // Replaces the Bench's getter with one that returns a zero callback but nonzero data, so the
  // skip has to depend on the callback word. The getter must still be asked once.
  b.f.stub(at::mpJointGetCb1, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], 0);
    rt::write32(cpu, cpu.regs.gpr[5], 0x1234);
  });
  b.cpu().regs.gpr[3] = kRecord;
  // The direct entry takes a line in r4, not a joint, then the code choice in r5 and the height
  // difference in f1.
  b.cpu().regs.gpr[4] = kFloorLine;
  b.cpu().regs.gpr[5] = 1;
  b.cpu().regs.fpr[1].ps0 = 4.0;
  b.f.call(at::mpColl_80043268);
  EXPECT_EQ(b.f.calls_to(at::mpJointGetCb1).size(), 1u);
  EXPECT_TRUE(b.callback_targets().empty());
}

TEST(Sub21StepEnd, FloorNotificationPassesItsArguments) {
  Bench b;
  b.f.set_f32(kRecord + off::joint_notify_value, -7.99f);
  b.cpu().regs.gpr[3] = kRecord;
  b.cpu().regs.gpr[4] = 5;
  b.cpu().regs.gpr[5] = 0;
  b.cpu().regs.fpr[1].ps0 = -0.125;
  b.f.call(at::mpColl_80043268);
  const auto cbs = b.f.calls_to(kFloorCallback);
  ASSERT_EQ(cbs.size(), 1u);
  EXPECT_EQ(cbs[0].arg(4), 105u);
  EXPECT_EQ(cbs[0].arg(6), 0xFFFFFFF9u);
  EXPECT_EQ(cbs[0].arg(7), 2u);
  EXPECT_EQ(cbs[0].farg(1), -0.125);
}

TEST(Sub21StepEnd, BoundCheckUsesTheStageBoundsInGuestData) {
  struct Case {
    const char* name;
    int level;
    f32 x, y;
    bool fails;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // A position exactly on a bound already fails, so only values strictly between the bounds pass.
  // NaN fails too, which means the port must test for being inside rather than outside. Level 2
  // skips the check altogether, and levels 3 and 4 both run it.
  const Case cases[] = {
      {"inside", 3, 10.0f, 7.5f, false},
      {"x at the upper bound", 3, 1000.0f, 7.5f, true},
      {"x at the lower bound", 3, -2000.0f, 7.5f, true},
      {"y above", 4, 10.0f, 1500.0f, true},
      {"y at the lower bound", 3, 10.0f, -2000.0f, true},
      {"NaN x", 3, nan, 7.5f, true},
      {"NaN with debug level 2", 2, nan, nan, false},
      {"far outside with debug level 2", 2, 1e9f, 7.5f, false},
  };
  for (const Case& c : cases)
    for (const u32 is_fighter : {1u, 2u, 0x80000000u}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", fighter answer " << is_fighter);
      Bench b;
      b.f.set_u32(at::DbLevel, u32(c.level));
      b.f.set_f32(kRecord + off::position, c.x);
      b.f.set_f32(kRecord + off::position + 4, c.y);
      b.f.set_u32(kRecord + off::owner, kOwner);
      b.f.stub(at::ftLib_IsFighter, [is_fighter](rt::Cpu& cpu) { cpu.regs.gpr[3] = is_fighter; });
      b.f.stub(at::ftLib_IsSubFighter, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
      // Only the low byte may reach the report: 0x303 is expected as 3.
      b.f.stub(at::ftLib_GetPlayerIndex, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x303; });
      b.f.stub(at::OSReport);
      // Throwing stops the guest code at the assertion, as a real one would, and gives
      // fatal_text_of a text to return.
      b.f.stub(at::__assert, [](rt::Cpu&) { throw korv::FatalText{"assert"}; });
      // The owner is looked up only once the check has failed, so a passing position must cause
      // neither a fighter query nor a report.
      if (!c.fails) {
        b.end(0, 0);
        EXPECT_TRUE(b.f.calls_to(at::ftLib_IsFighter).empty());
        EXPECT_TRUE(b.f.calls_to(at::OSReport).empty());
        continue;
      }
      EXPECT_EQ(korv::testing::fatal_text_of([&] { b.end(0, 0); }), "assert");
      const auto reports = b.f.calls_to(at::OSReport);
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].arg(3), at::fighter_format);
      EXPECT_EQ(reports[0].arg(4), at::file_name);
      EXPECT_EQ(reports[0].arg(5), 1350u);
      EXPECT_EQ(reports[0].arg(6), 3u);
      EXPECT_EQ(reports[0].arg(7), 0u);
      // The report carries the last position in f1 and f2, then the current one in f3 and f4.
      EXPECT_EQ(reports[0].farg(1), f64(9.0f));
      EXPECT_EQ(reports[0].farg(2), f64(0.3f));
      // Compared as bits because NaN never equals itself and would fail an ordinary comparison.
      EXPECT_EQ(std::bit_cast<u64>(reports[0].farg(3)), std::bit_cast<u64>(f64(c.x)));
      EXPECT_EQ(std::bit_cast<u64>(reports[0].farg(4)), std::bit_cast<u64>(f64(c.y)));
      EXPECT_TRUE(reports[0].float_args());
      const auto asserts = b.f.calls_to(at::__assert);
      ASSERT_EQ(asserts.size(), 1u);
      EXPECT_EQ(asserts[0].arg(3), at::file_name);
      EXPECT_EQ(asserts[0].arg(4), 1374u);
      EXPECT_EQ(asserts[0].arg(5), at::condition);
    }
}

TEST(Sub21StepEnd, BoundCheckReportsAnObjectByItsClassifier) {
  Bench b;
  b.f.set_u32(at::DbLevel, 3);
  b.f.set_f32(kRecord + off::position, 5000.0f);
  b.f.set_u32(kRecord + off::owner, kOwner);
  // With a fighter answer of 0, the report takes its number from the halfword at the start of the
  // owner, here 0x0B. The byte at +2 is 1, and exactly one report is expected.
  b.f.set_u16(kOwner, 0x000B);
  b.f.set_u8(kOwner + 2, 1);
  b.f.stub(at::ftLib_IsFighter, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  b.f.stub(at::OSReport);
  b.f.stub(at::__assert, [](rt::Cpu&) { throw korv::FatalText{"assert"}; });
  EXPECT_EQ(korv::testing::fatal_text_of([&] { b.end(0, 0); }), "assert");
  const auto reports = b.f.calls_to(at::OSReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arg(3), at::object_format);
  EXPECT_EQ(reports[0].arg(5), 1358u);
  EXPECT_EQ(reports[0].arg(6), 0x0Bu);
  // The current x is the third floating argument, as in the fighter report; y stays at the Bench's
  // 7.5, so x alone trips the check.
  EXPECT_EQ(reports[0].farg(3), 5000.0);
}

}  // namespace
}  // namespace korv::game::sub21_tests
