// The shared held-item hide and drop hooks in lockstep against guest code
// written from their steps, at the addresses of a kind on model-part group 0
// and two on group 1: the saved-register slots, the calls with their
// arguments and return addresses, the heavy item and the flag either way,
// the return through the reloaded LR, and an LR changed in the caller's
// frame continuing as a tail call. The stand-ins log their arguments and LR
// in guest memory, so a wrong argument or return address shows as a
// memory mismatch.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_block_item_hooks_group0();
const korv::testing::GuestCode& guest_code_block_item_hooks_group1();
const korv::testing::GuestCode& guest_code_block_item_hooks_lattik();
const korv::testing::GuestCode& guest_code_block_item_hooks_elsewhere();

namespace korv::game::block_item_hooks_test {
namespace {

constexpr u32 kIsHeavy = 0x8026B2B4, kHide = 0x80070CC4, kSetVariant = 0x80070FB4;
constexpr u32 kLog = 0x80900000;  // count, then target, r3 to r7, LR per call
// The heavy test's answer; the LR to plant (0: none); the LR it replaced;
// 1 once the code at the planted LR ran.
constexpr u32 kAnswer = 0x80920000;
constexpr u32 kElsewhere = 0x80930000;
constexpr u32 kSlots = 0x80940000;  // per call: the hook's saved r30 and r31 slots as the callee sees them
constexpr u32 kGObj = 0x80A00000, kFighter = 0x80A10000, kItem = 0x80A20000;

// A callee that, when told to, puts another return address in the hook's
// saved LR slot (the caller's frame, 28 above the hook's 24-byte frame).
void plant_lr(rt::Cpu& c) {
  const u32 planted = rt::read32(c, kAnswer + 4);
  if (planted == 0) return;
  const u32 slot = c.regs.gpr[1] + 28;
  rt::write32(c, kAnswer + 8, rt::read32(c, slot));
  rt::write32(c, slot, planted);
  rt::write32(c, kAnswer + 4, 0);
}
// The saved-register slots of the hook's frame: r31's (+20) always, r30's
// (+16) where the hook saves it.
template <bool R30>
void note_slots(rt::Cpu& c) {
  const u32 at = kSlots + 8 * rt::read32(c, kLog);
  if (R30) rt::write32(c, at, rt::read32(c, c.regs.gpr[1] + 16));
  rt::write32(c, at + 4, rt::read32(c, c.regs.gpr[1] + 20));
}
void is_heavy(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kIsHeavy, 1);
  note_slots<false>(c);
  c.regs.gpr[3] = rt::read32(c, kAnswer);
}
template <u32 Target, u32 Args, bool R30>
void logged_planting(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args);
  note_slots<R30>(c);
  plant_lr(c);
}
struct Kind {
  const char* unit;
  const korv::testing::GuestCode& (*code)();
  u32 invisible, drop;
};
const Kind kKinds[] = {
    {"vantor/ft/kinds/ftZorvik/ftzorvik", guest_code_block_item_hooks_group0, 0x80124598, 0x80124628},
    {"vantor/ft/kinds/ftUmvari/ftumvari", guest_code_block_item_hooks_group1, 0x8012BBAC, 0x8012BC3C},
    {"vantor/ft/kinds/ftLattik/ftlattik", guest_code_block_item_hooks_lattik, 0x8014A698, 0x8014A728},
};

struct BlockItemHooksLockstep : ::testing::TestWithParam<u32> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  const Kind& kind = kKinds[GetParam()];
  BlockItemHooksLockstep() {
    bench.load(kind.code());
    bench.load(guest_code_block_item_hooks_elsewhere());
    bench.register_unit(kind.unit);
    bench.register_port(kIsHeavy, is_heavy, rt::return_kind::r3);
    bench.register_port(kHide, logged_planting<kHide, 2, false>, rt::return_kind::none);
    bench.register_port(kSetVariant, logged_planting<kSetVariant, 3, true>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + 0x1974, kItem);
    // The caller's r30 and r31, which the hooks keep in their saved slots.
    c.regs.gpr[30] = 0x30303030;
    c.regs.gpr[31] = 0x31313131;
  }
  void check(u32 addr, u32 heavy, u32 flag, u32 planted) {
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kAnswer, heavy);
    rt::write32(c, kAnswer + 4, planted);
    rt::write32(c, kAnswer + 12, 0);
    testing::expect_clean_check(bench, checked, "", addr, {kGObj, flag});
  }
};

TEST_P(BlockItemHooksLockstep, HideCallsThroughTheHeavyTest) {
  for (const u32 heavy : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(heavy);
    check(kind.invisible, heavy, 0, 0);
  }
  EXPECT_EQ(testing::logged_word(bench.cpu(), kLog, 0, 4), kItem);
  EXPECT_EQ(rt::read32(bench.cpu(), kSlots + 12), 0x31313131u);
}

TEST_P(BlockItemHooksLockstep, DropClearsThenHidesOnTheFlag) {
  for (const u32 flag : {0u, 1u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(flag);
    check(kind.drop, 0, flag, 0);
    EXPECT_EQ(rt::read32(bench.cpu(), kSlots + 8), 0x30303030u);
    EXPECT_EQ(rt::read32(bench.cpu(), kSlots + 12), 0x31313131u);
  }
}

TEST_P(BlockItemHooksLockstep, AChangedLinkContinuesAsATailCall) {
  const struct { u32 addr, flag, calls; } cases[] = {{kind.invisible, 0, 2}, {kind.drop, 0, 1}, {kind.drop, 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.addr + c.flag);
    check(c.addr, 0, c.flag, kElsewhere);
    EXPECT_EQ(rt::read32(bench.cpu(), kLog), c.calls);
    EXPECT_EQ(rt::read32(bench.cpu(), kAnswer + 12), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Groups, BlockItemHooksLockstep, ::testing::Values(0u, 1u, 2u));

}  // namespace
}  // namespace korv::game::block_item_hooks_test
