// The joint callback of a line: no line, a line of no joint, a joint without
// the callback, and the callback's arguments (the record's value truncated
// as fctiwz does, the address with its low bits cleared).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rt/access.h"
#include "sub19_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub19_tests {
namespace {

// The routine under test takes a record in r3 and a line in r4, asks for the line's joint, and
// calls the function stored at +0x24 of that joint. The fixture stubs both the joint lookup and
// the callback, so each test steers the path through joint_of_line and the stored address, then
// reads the recorded calls.
constexpr u32 mpLib_8005811C = 0x8005811C, mpJointFromLine = 0x80056B6C;
constexpr u32 kJoint2 = addr::kJoints + 2 * 52, kRecord = 0x80650000, kCallback = 0x80660000;

class LineCallbackFixture : public StageFixture {
 public:
  u32 joint_of_line = 2;

  LineCallbackFixture() {
    plant(mpLib_8005811C, {mpJointFromLine, sub8::kThroughPointer});
    // The stub reads the member when it is called, so a test can change the joint after
    // construction.
    stub(mpJointFromLine, [this](rt::Cpu& c) { c.regs.gpr[3] = joint_of_line; });
    stub(kCallback);
    set_u32(kJoint2 + 0x28, 0xC0FFEE01);
  }
  void call_with(u32 line) {
    cpu().regs.gpr[3] = kRecord;
    cpu().regs.gpr[4] = line;
    // A nonzero f1 on entry proves that the callback's 0.0 is set by the routine and not left
    // over.
    cpu().regs.fpr[1] = {7.5, 7.5};
    call(mpLib_8005811C);
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  }
};

TEST(LineCallback, CallsCallbackOneWithTheTruncatedValue) {
  struct Case {
    const char* name;
    f32 value;
    u32 cb;
    u32 want_r6;
  };
  // Truncation goes toward zero, so -2.75 gives -2, which is 0xFFFFFFFE. Values outside the signed
  // 32-bit range saturate, and NaN gives the lowest integer.
  const Case cases[] = {
      {"2.75", 2.75f, kCallback, 2},
      {"-2.75", -2.75f, kCallback, 0xFFFFFFFE},
      {"too large", 3.0e9f, kCallback, 0x7FFFFFFF},
      {"too small", -3.0e9f, kCallback, 0x80000000},
      {"NaN", std::numeric_limits<f32>::quiet_NaN(), kCallback, 0x80000000},
      {"low address bits cleared", 1.0f, kCallback | 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineCallbackFixture f;
    f.set_u32(kJoint2 + 0x24, c.cb);
    f.set_f32(kRecord + 0x50, c.value);
    f.call_with(7);
    ASSERT_EQ(f.calls_to(mpJointFromLine).size(), 1u);
    EXPECT_EQ(f.calls_to(mpJointFromLine)[0].arg(3), 7u);
    EXPECT_EQ(f.calls_to(mpJointFromLine)[0].sp, testing::kStackTop - 32);
    const auto cb = f.calls_to(kCallback);
    ASSERT_EQ(cb.size(), 1u);
    EXPECT_EQ(cb[0].arg(3), 0xC0FFEE01u);
    EXPECT_EQ(cb[0].arg(4), 2u);
    EXPECT_EQ(cb[0].arg(5), kRecord);
    EXPECT_EQ(cb[0].arg(6), c.want_r6);
    EXPECT_EQ(cb[0].arg(7), 3u);
    EXPECT_EQ(cb[0].farg(1), 0.0);
    // Since -0.0 compares equal to 0.0, the sign needs its own check.
    EXPECT_FALSE(std::signbit(cb[0].farg(1)));
  }
}

TEST(LineCallback, NothingToCall) {
  struct Case {
    const char* name;
    u32 line, joint, cb;
    bool asks_joint;
  };
  // Without a line the routine must return before the lookup; the other two cases stop after it.
  const Case cases[] = {
      {"no line", 0xFFFFFFFF, 2, kCallback, false},
      {"a line of no joint", 7, 0xFFFFFFFF, kCallback, true},
      {"a joint without callback one", 7, 2, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineCallbackFixture f;
    f.joint_of_line = c.joint;
    f.set_u32(kJoint2 + 0x24, c.cb);
    f.call_with(c.line);
    EXPECT_EQ(f.calls_to(mpJointFromLine).size(), c.asks_joint ? 1u : 0u);
    EXPECT_TRUE(f.calls_to(kCallback).empty());
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
