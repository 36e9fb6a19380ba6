// The per-kind hooks of the fighter common unit on the port fixture: the
// held-item shown/hidden hooks and the kept shown bit, the knockback hooks,
// the hook of an item about to go, and the clearing of the worn item. Every
// hook is a call through a table entry: the callee sees the address after
// the guest's bctrl.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

// Follows one object through each hook: the fighter at +0x2C, its kind at +0x4, then the table
// entry at 4 * kind, which is called with the object in r3 unless it is zero. call() notes how
// many stub calls came before it, made() returns just the new ones, and expect_hook() checks the
// target, argument and return address of a single call. The store lists are compared whole, so
// they also show when a function writes nothing.
constexpr u32 ftCommon_8007F578 = 0x8007F578;
constexpr u32 ftCommon_8007F5CC = 0x8007F5CC;
constexpr u32 ftCommon_8007F824 = 0x8007F824;
constexpr u32 ftCommon_8007F86C = 0x8007F86C;
constexpr u32 ftCommon_8007F8E8 = 0x8007F8E8;
constexpr u32 ftCommon_8007F9B4 = 0x8007F9B4;
constexpr u32 ftCo_800D105C = 0x800D105C;
constexpr u32 ft_80081C88 = 0x80081C88;

constexpr u32 ftData_OnItemInvisible = 0x803C1910;
constexpr u32 ftData_OnItemVisible = 0x803C1994;
constexpr u32 ftData_UnkMotionStates2 = 0x803C1C28;
constexpr u32 ftData_OnKnockbackEnter = 0x803C1CAC;
constexpr u32 ftData_OnKnockbackExit = 0x803C1D30;
constexpr u32 kBctrl = 0x4E800421;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
// Neighbouring tables lie 0x84 bytes apart, room for 33 entries, so kind 19 at +0x4C and the kind
// 20 used further down both stay inside their table.
constexpr u32 kKind = 19;
constexpr u32 kVisibleHook = 0x80123400;
constexpr u32 kInvisibleHook = 0x80123500;
constexpr u32 kOtherHook = 0x80123600;

class Sub26cKindHooks : public ::testing::Test {
 protected:
  Sub26cKindHooks() {
    f.register_unit("vantor/ft/ftcommon");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, kKind);
    // One call through a pointer in each; the shown/hidden setter has the
    // visible hook's site before the hidden one's.
    for (const u32 fn : {ftCommon_8007F578, ftCommon_8007F824, ftCommon_8007F86C, ftCommon_8007F8E8})
      f.set_u32(fn + 8, kBctrl);
    f.set_u32(ftCommon_8007F5CC + 8, kBctrl);
    f.set_u32(ftCommon_8007F5CC + 20, kBctrl);
    engine_smoke::plant_bl_calls(f, ftCommon_8007F9B4, {ftCo_800D105C, ft_80081C88});
    // The processor ignores the low two bits of the count register when it branches, so an entry
    // of 0x80123401 must still arrive at the stub at 0x80123400.
    f.set_u32(ftData_OnItemVisible + 4 * kKind, kVisibleHook | 1);
    f.set_u32(ftData_OnItemInvisible + 4 * kKind, kInvisibleHook | 3);
    for (const u32 table : {ftData_UnkMotionStates2, ftData_OnKnockbackEnter, ftData_OnKnockbackExit})
      f.set_u32(table + 4 * kKind, kOtherHook | 2);
    for (const u32 hook : {kVisibleHook, kInvisibleHook, kOtherHook}) f.stub(hook);
    f.stub(ftCo_800D105C);
    f.stub(ft_80081C88);
  }
  mem::WriteLog call(u32 function, u32 r4 = 0) {
    before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    return f.call(function);
  }
  std::vector<testing::StubCall> made() const { return {f.calls().begin() + long(before), f.calls().end()}; }
  void expect_hook(u32 hook, u32 lr) {
    const auto calls = made();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, hook);
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].lr, lr);
  }
  testing::PortFixture f;
  size_t before = 0;
};

TEST_F(Sub26cKindHooks, ShownStateOfTheHeldItem) {
  struct Case {
    const char* what;
    u32 held;
    u8 byte;  // +0x221E before
    u32 v;
    u32 hook;  // 0: none
    u8 after;
  };
  // The shown state is bit 0x10 of the byte. The whole argument is compared with the old bit and
  // any nonzero value picks the visible hook, but only its low bit is stored: 2 against an old 1
  // calls the visible hook and leaves the bit 0. The other seven bits are kept, as 0xEF to 0xFF
  // shows.
  const Case cases[] = {
      {"shown now", 0x80560000, 0xEF, 1, kVisibleHook, 0xFF},
      {"hidden now", 0x80560000, 0x10, 0, kInvisibleHook, 0x00},
      {"unchanged shown", 0x80560000, 0x5A, 1, 0, 0x5A},
      {"unchanged hidden", 0x80560000, 0xA5, 0, 0, 0xA5},
      {"2 differs from 1: visible hook, bit written 0", 0x80560000, 0x10, 2, kVisibleHook, 0x00},
      {"3 differs from 1: visible hook, bit stays 1", 0x80560000, 0x30, 3, kVisibleHook, 0x30},
      {"no held item: only the bit", 0, 0x00, 1, 0, 0x10},
      {"no held item, hidden", 0, 0xFF, 0, 0, 0xEF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x1974, c.held);
    f.set_u8(kFighter + 0x221E, c.byte);
    // One store is expected in each case, even where the bit keeps its value.
    EXPECT_EQ(fighter_stores(call(ftCommon_8007F5CC, c.v)),
              std::vector<std::string>{store8(kFighter + 0x221E, c.after)});
    if (c.hook == 0) {
      EXPECT_TRUE(made().empty());
    } else {
      // The call sites lie at +8 and +20, so the return address tells which branch made the call.
      expect_hook(c.hook, ftCommon_8007F5CC + (c.hook == kVisibleHook ? 12 : 24));
    }
  }
}

TEST_F(Sub26cKindHooks, HiddenHookOnlyWithAHeldItem) {
  f.set_u32(kFighter + 0x1974, 0);
  EXPECT_TRUE(fighter_stores(call(ftCommon_8007F578)).empty());
  EXPECT_TRUE(made().empty());
  // With an item held the hook runs, but the shown bit is left alone; only the setter above writes
  // it.
  f.set_u32(kFighter + 0x1974, 0x80560000);
  EXPECT_TRUE(fighter_stores(call(ftCommon_8007F578)).empty());
  expect_hook(kInvisibleHook, ftCommon_8007F578 + 12);
}

TEST_F(Sub26cKindHooks, KnockbackHooks) {
  for (const u32 fn : {ftCommon_8007F824, ftCommon_8007F86C}) {
    SCOPED_TRACE(fmt::format("{:#x}", fn));
    EXPECT_TRUE(fighter_stores(call(fn)).empty());
    expect_hook(kOtherHook, fn + 12);
  }
  // Each reads its own table.
  f.set_u32(ftData_OnKnockbackEnter + 4 * kKind, 0);
  // The loop above cannot tell the two tables apart, since both hold the same hook. With the enter
  // entry empty, only the exit function may call; the entries are then swapped to show the
  // reverse.
  call(ftCommon_8007F824);
  EXPECT_TRUE(made().empty());
  call(ftCommon_8007F86C);
  expect_hook(kOtherHook, ftCommon_8007F86C + 12);
  f.set_u32(ftData_OnKnockbackExit + 4 * kKind, 0);
  f.set_u32(ftData_OnKnockbackEnter + 4 * kKind, kOtherHook);
  call(ftCommon_8007F86C);
  EXPECT_TRUE(made().empty());
  call(ftCommon_8007F824);
  expect_hook(kOtherHook, ftCommon_8007F824 + 12);
}

TEST_F(Sub26cKindHooks, ItemAboutToGoUnlessBothAreWorn) {
  struct Case {
    const char* what;
    u32 worn, attached;
    bool hook;
  };
  // The hook is held back only when +0x197C and +0x1980 are both nonzero; either one alone still
  // lets it run.
  const Case cases[] = {
      {"neither", 0, 0, true},
      {"only the attached item", 0, 0x80580000, true},
      {"only the worn item", 0x80570000, 0, true},
      {"both", 0x80570000, 0x80580000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x197C, c.worn);
    f.set_u32(kFighter + 0x1980, c.attached);
    EXPECT_TRUE(fighter_stores(call(ftCommon_8007F8E8)).empty());
    if (c.hook) {
      expect_hook(kOtherHook, ftCommon_8007F8E8 + 12);
    } else {
      EXPECT_TRUE(made().empty());
    }
  }
}

TEST_F(Sub26cKindHooks, AKindWithoutHooksCallsNothing) {
  // Entry 20 was not filled by the fixture, while an item is held, so the empty entry alone is
  // what stops the calls. The setter still stores its bit, turning 0x00 into 0x10.
  f.set_u32(kFighter + 0x4, kKind + 1);
  f.set_u32(kFighter + 0x1974, 0x80560000);
  f.set_u8(kFighter + 0x221E, 0x00);
  for (const u32 fn : {ftCommon_8007F578, ftCommon_8007F824, ftCommon_8007F86C, ftCommon_8007F8E8}) {
    SCOPED_TRACE(fmt::format("{:#x}", fn));
    EXPECT_TRUE(fighter_stores(call(fn)).empty());
    EXPECT_TRUE(made().empty());
  }
  EXPECT_EQ(fighter_stores(call(ftCommon_8007F5CC, 1)), std::vector<std::string>{store8(kFighter + 0x221E, 0x10)});
  EXPECT_TRUE(made().empty());
}

TEST_F(Sub26cKindHooks, ClearingTheWornItemRebuildsAttributesAndBox) {
  f.set_u32(kFighter + 0x197C, 0x80570000);
  f.set_f32(kFighter + 0x38, 1.37f);
  EXPECT_EQ(fighter_stores(call(ftCommon_8007F9B4)), std::vector<std::string>{store(kFighter + 0x197C, 0)});
  const auto calls = made();
  // Stops the test here if a call is absent, because both entries are indexed below. The order
  // counts: attributes first, then the box.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].target, ftCo_800D105C);
  EXPECT_EQ(calls[0].arg(3), kGObj);
  EXPECT_EQ(calls[0].lr, ftCommon_8007F9B4 + 4);
  EXPECT_EQ(calls[1].target, ft_80081C88);
  EXPECT_EQ(calls[1].arg(3), kGObj);
  // The scale at +0x38 travels in f1 as a double, so the expected value is 1.37f widened; the
  // double 1.37 is a different number.
  EXPECT_EQ(calls[1].farg(1), f64(1.37f));
  EXPECT_EQ(calls[1].lr, ftCommon_8007F9B4 + 8);
}

}  // namespace
}  // namespace korv::game::sub26_tests
