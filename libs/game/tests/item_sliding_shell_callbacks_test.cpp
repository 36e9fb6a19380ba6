// The sliding shell's one-step callbacks on the port fixture: the four
// gravity steps hand on the common attributes' gravity and fall limit, the
// empty animation and physics callbacks touch nothing, and damage received
// clears the joint flag before the push.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "item_kind_port.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_sliding_shell_callbacks_test {
namespace item_sliding_shell_callbacks_test {
namespace {

// Calls the shell's callbacks directly at their guest addresses and checks registers, recorded
// calls and stores. The fixture links an item to two separate attribute blocks and gives the three
// services a fixed answer. The gravity steps must load their arguments through the item's pointer
// at 0xCC, while the empty callbacks are held to a completely empty store log.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80650000;

constexpr u32 kFall = 0x80272860, kClearJoint = 0x80272940, kPush = 0x8028BAD8, kDmgReceived = 0x8028CCCC;

struct SlidingShellCallbacks : ::testing::Test, item_kind_port::KindPort {
  SlidingShellCallbacks() {
    f.register_unit("vantor/it/kinds/itgshell");
    item_smoke::link_item(f, kGObj, kItem, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_f32(kCommonAttrs + 0x10, 0.1f);    // gravity
    f.set_f32(kCommonAttrs + 0x14, -7.25f);  // fall-speed limit
    // The answer is nonzero, so the 0 expected from kDmgReceived has to be its own and not a
    // leftover of the push.
    for (const u32 callee : {kFall, kClearJoint, kPush}) answer(callee, 0x5A5A);
  }
};

TEST_F(SlidingShellCallbacks, GravityStepsHandOnTheCommonFallAttributes) {
  for (const u32 fn : {0x8028C0D0u, 0x8028C2A4u, 0x8028C34Cu, 0x8028CAC8u}) {
    SCOPED_TRACE(fn);
    // Neither register starts with an expected value, so a step that fails to load f1 or f2 is
    // caught.
    f.cpu().regs.fpr[1] = {9.0, 9.0};
    f.cpu().regs.fpr[2] = {9.0, 9.0};
    call(fn, {kFall}, kGObj);
    ASSERT_EQ(targets(), std::vector<u32>{kFall});
    const testing::StubCall& c = f.calls()[0];
    EXPECT_EQ(c.arg(3), kGObj);
    // The single is widened before the comparison, since 0.1f as a double is not equal to the
    // double 0.1.
    EXPECT_EQ(c.farg(1), double(0.1f));
    EXPECT_EQ(c.farg(2), double(-7.25f));
    // The return address is the word after the first branch site, and the stack pointer shows an
    // 8-byte frame still open during the call.
    EXPECT_EQ(c.lr, fn + 4);
    EXPECT_EQ(c.sp, testing::kStackTop - 8);
    EXPECT_TRUE(stores_within(kItem, 0x1000).empty());
  }
}

TEST_F(SlidingShellCallbacks, EmptyCallbacksTouchNothing) {
  struct Case {
    u32 fn;
    bool returns_zero;
  };
  // The first three clear r3; the others return nothing and must leave the object in it.
  for (const Case k : {Case{0x8028BEE8, true}, Case{0x8028C1A0, true}, Case{0x8028CB70, true},
                       Case{0x8028BEF0, false}, Case{0x8028C1A8, false}, Case{0x8028CB78, false}}) {
    SCOPED_TRACE(k.fn);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 0x1234;
    // The whole log is kept, so a store anywhere in guest memory fails the case, not just one
    // inside the item record.
    log = f.call(k.fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.returns_zero ? 0u : kGObj);
    EXPECT_EQ(f.cpu().regs.gpr[4], 0x1234u);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(SlidingShellCallbacks, DamageReceivedClearsTheJointFlagThenPushes) {
  EXPECT_EQ(call(kDmgReceived, {kClearJoint, kPush}, kGObj), 0u);
  ASSERT_EQ(targets(), (std::vector<u32>{kClearJoint, kPush}));
  // Call k returns to the word after its own site, 0x8028CCD0 and then 0x8028CCD4, both within one
  // 32-byte frame.
  for (u32 k = 0; k < 2; ++k) {
    const testing::StubCall& c = f.calls()[k];
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.lr, kDmgReceived + 4 * k + 4);
    EXPECT_EQ(c.sp, testing::kStackTop - 32);
  }
  EXPECT_TRUE(stores_within(kItem, 0x1000).empty());
}

}  // namespace
}  // namespace item_sliding_shell_callbacks_test
}  // namespace korv::game::item_sliding_shell_callbacks_test
