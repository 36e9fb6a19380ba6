// The HUD's teardown on the port fixture: the damage panels' frees (one slot
// by its low byte, all six in slot order) and their process-flag clear, the
// stock unit's three list frees (pool from the top down after its process,
// the 16 stage-counter icons, only the first 16 grid icons), and the clock's
// reset. Each call site is planted in the function's own bytes, so the return
// address of every call shows which site made it.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::hud_teardown {
namespace {

namespace at {
// Only the entry points of the units under test are run; the free, clear and flag helpers are
// stubbed, so no object behind a pointer has to exist.
constexpr u32 memzero = 0x8000C160;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 TUL_GObj_80390CAC = 0x80390CAC;
constexpr u32 ifStatus_802F6788 = 0x802F6788;
constexpr u32 ifStatus_802F6804 = 0x802F6804;
constexpr u32 ifStatus_802F6E3C = 0x802F6E3C;
constexpr u32 ifStock_802FB390 = 0x802FB390;
constexpr u32 ifStock_802FB41C = 0x802FB41C;
constexpr u32 ifStock_802FB484 = 0x802FB484;
constexpr u32 ifStock_802FB650 = 0x802FB650;
constexpr u32 ifStock_802FB6AC = 0x802FB6AC;
constexpr u32 ifTime_Reset = 0x802F480C;
}  // namespace at

constexpr u32 kPanels = 0x804A10C8;  // six 100-byte panel records
// Records follow each other without gaps: panel(3) is 300 bytes in, at 0x804A11F4.
constexpr u32 panel(u32 i) { return kPanels + 100 * i; }
constexpr u32 kPool = 0x804A1774, kCounterIcons = 0x804A1A8C, kGrid = 0x804A1ACC;
// The pool's process and icon offsets are each four bytes higher than the grid's, so the two
// teardowns cannot share one set of offsets.
constexpr u32 kPoolProc = kPool + 0x10C, kPoolIcons = kPool + 0x110;
constexpr u32 kGridProc = kGrid + 0x108, kGridIcons = kGrid + 0x10C;

// Panel objects and icons come from separate address ranges, so a freed address names both its
// slot and which of the two pointers it came from.
constexpr u32 gobj_of(u32 i) { return 0x80700000 + 0x100 * i; }
constexpr u32 icon_of(u32 i) { return 0x80780000 + 0x100 * i; }

// The return address of a call from the n-th planted site of `function`.
constexpr u32 site(u32 function, u32 n) { return function + 4 * n + 4; }

// Fills a panel record with a byte pattern, so that a stray store shows.
void fill_panel(testing::PortFixture& f, u32 i) {
  // Each word carries its slot and offset: slot 3 at offset 8 holds 0xA5030008. A word copied from
  // another slot or offset would therefore differ too.
  for (u32 o = 0; o < 100; o += 4) f.set_u32(panel(i) + o, 0xA5000000u | (i << 16) | o);
}

// The check starts at 8 because the first two words are the object pointers, which the tests set
// and check themselves.
void expect_panel_rest_kept(testing::PortFixture& f, u32 i) {
  for (u32 o = 8; o < 100; o += 4) EXPECT_EQ(rt::read32(f.cpu(), panel(i) + o), 0xA5000000u | (i << 16) | o);
}

struct PanelTeardown : ::testing::Test {
  testing::PortFixture f;
  PanelTeardown() {
    f.register_unit("vantor/if/ifstatus");
    // All three functions have the same shape: site 0 handles the panel object, site 1 the icon,
    // and site 2 calls the stock unit. For this one the return addresses are 0x802F678C,
    // 0x802F6790 and 0x802F6794.
    stub_and_plant(f, at::ifStatus_802F6788, {at::TUL_GObjFree, at::TUL_GObjFree, at::ifStock_802FB650});
    stub_and_plant(f, at::ifStatus_802F6804, {at::TUL_GObjFree, at::TUL_GObjFree, at::ifStock_802FB650});
    stub_and_plant(f, at::ifStatus_802F6E3C,
                   {at::TUL_GObj_80390CAC, at::TUL_GObj_80390CAC, at::ifStock_802FB6AC});
  }
};

TEST_F(PanelTeardown, OneSlotFreesWhatItHasThenItsStockDisplay) {
  struct Case {
    bool panel, icon;
  };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(::testing::Message() << "panel " << c.panel << " icon " << c.icon);
    f.clear_calls();
    // The pattern has to go in first, since it also covers the two pointer words that are set
    // next.
    fill_panel(f, 3);
    f.set_u32(panel(3), c.panel ? gobj_of(3) : 0);
    f.set_u32(panel(3) + 4, c.icon ? icon_of(3) : 0);
    // The low halfword is 0x0103, or 259, so a function that kept 16 bits would miss slot 3 as
    // well.
    f.cpu().regs.gpr[3] = 0xABCD0103;  // only the low byte names the slot
    f.call(at::ifStatus_802F6788);

    std::vector<u32> expect_targets, expect_lr;
    if (c.panel) expect_targets.push_back(at::TUL_GObjFree), expect_lr.push_back(site(at::ifStatus_802F6788, 0));
    if (c.icon) expect_targets.push_back(at::TUL_GObjFree), expect_lr.push_back(site(at::ifStatus_802F6788, 1));
    // The stock display is called in all four cases, after the frees, even when the slot holds no
    // object.
    expect_targets.push_back(at::ifStock_802FB650), expect_lr.push_back(site(at::ifStatus_802F6788, 2));
    ASSERT_EQ(f.calls().size(), expect_targets.size());
    std::vector<u32> freed;
    for (size_t k = 0; k < f.calls().size(); ++k) {
      EXPECT_EQ(f.calls()[k].target, expect_targets[k]);
      EXPECT_EQ(f.calls()[k].lr, expect_lr[k]);
      if (f.calls()[k].target == at::TUL_GObjFree) freed.push_back(f.calls()[k].arg(3));
    }
    std::vector<u32> expect_freed;
    if (c.panel) expect_freed.push_back(gobj_of(3));
    if (c.icon) expect_freed.push_back(icon_of(3));
    EXPECT_EQ(freed, expect_freed);
    // The slot is passed on already reduced to its low byte, not as the raw 0xABCD0103.
    EXPECT_EQ(f.calls().back().arg(3), 3u);
    // Both pointers end at zero, so running the teardown a second time has nothing left to free.
    EXPECT_EQ(rt::read32(f.cpu(), panel(3)), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), panel(3) + 4), 0u);
    expect_panel_rest_kept(f, 3);
  }
}

TEST_F(PanelTeardown, AllSlotsInOrderEachWithItsStockDisplay) {
  // Slots 1 and 4 have no panel object, slot 2 no icon, slot 5 neither.
  for (u32 i = 0; i < 6; ++i) {
    fill_panel(f, i);
    f.set_u32(panel(i), (i == 1 || i == 4 || i == 5) ? 0 : gobj_of(i));
    f.set_u32(panel(i) + 4, (i == 2 || i == 5) ? 0 : icon_of(i));
  }
  f.call(at::ifStatus_802F6804);
  struct Expect {
    u32 target, arg, lr;
  };
  std::vector<Expect> want;
  // A slot is finished completely before the next one starts. The pattern above gives three panel
  // frees, four icon frees and six stock calls, 13 calls in all.
  for (u32 i = 0; i < 6; ++i) {
    if (!(i == 1 || i == 4 || i == 5)) want.push_back({at::TUL_GObjFree, gobj_of(i), site(at::ifStatus_802F6804, 0)});
    if (!(i == 2 || i == 5)) want.push_back({at::TUL_GObjFree, icon_of(i), site(at::ifStatus_802F6804, 1)});
    want.push_back({at::ifStock_802FB650, i, site(at::ifStatus_802F6804, 2)});
  }
  ASSERT_EQ(f.calls().size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(f.calls()[k].target, want[k].target);
    EXPECT_EQ(f.calls()[k].arg(3), want[k].arg);
    EXPECT_EQ(f.calls()[k].lr, want[k].lr);
  }
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(rt::read32(f.cpu(), panel(i)), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), panel(i) + 4), 0u);
    expect_panel_rest_kept(f, i);
  }
}

TEST_F(PanelTeardown, FlagClearTouchesObjectsNotTheRecord) {
  struct Case {
    bool panel, icon;
  };
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(::testing::Message() << "panel " << c.panel << " icon " << c.icon);
    f.clear_calls();
    // Slot 4 is passed as a plain number here.
    fill_panel(f, 4);
    f.set_u32(panel(4), c.panel ? gobj_of(4) : 0);
    f.set_u32(panel(4) + 4, c.icon ? icon_of(4) : 0);
    f.cpu().regs.gpr[3] = 4;
    f.call(at::ifStatus_802F6E3C);
    std::vector<u32> args, lrs;
    for (const auto& call : f.calls_to(at::TUL_GObj_80390CAC)) args.push_back(call.arg(3)), lrs.push_back(call.lr);
    std::vector<u32> want_args, want_lrs;
    if (c.panel) want_args.push_back(gobj_of(4)), want_lrs.push_back(site(at::ifStatus_802F6E3C, 0));
    if (c.icon) want_args.push_back(icon_of(4)), want_lrs.push_back(site(at::ifStatus_802F6E3C, 1));
    EXPECT_EQ(args, want_args);
    EXPECT_EQ(lrs, want_lrs);
    // Guards the back() calls below, which must not be made on an empty list.
    ASSERT_FALSE(f.calls().empty());
    EXPECT_EQ(f.calls().back().target, at::ifStock_802FB6AC);
    EXPECT_EQ(f.calls().back().arg(3), 4u);
    EXPECT_EQ(f.calls().back().lr, site(at::ifStatus_802F6E3C, 2));
    // The objects go on living after the flag clear, so their pointers must stay in the record for
    // a later teardown to free.
    EXPECT_EQ(rt::read32(f.cpu(), panel(4)), c.panel ? gobj_of(4) : 0u);
    EXPECT_EQ(rt::read32(f.cpu(), panel(4) + 4), c.icon ? icon_of(4) : 0u);
    expect_panel_rest_kept(f, 4);
  }
}

struct StockTeardown : ::testing::Test {
  testing::PortFixture f;
  StockTeardown() {
    f.register_unit("vantor/if/ifstock");
    f.stub(at::TUL_GObjFree);
    // Site 0 frees the process object and site 1 sits in the icon loop, so all icon frees share
    // one return address. The other two functions have the loop's site alone.
    plant_calls(f, at::ifStock_802FB390, {at::TUL_GObjFree, at::TUL_GObjFree});
    plant_calls(f, at::ifStock_802FB41C, {at::TUL_GObjFree});
    plant_calls(f, at::ifStock_802FB484, {at::TUL_GObjFree});
  }
  std::vector<u32> freed() const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(at::TUL_GObjFree)) out.push_back(c.arg(3));
    return out;
  }
};

TEST_F(StockTeardown, PoolFreesItsProcessThenItsIconsFromTheTop) {
  // Icons at 0, 7 and 129 (the last entry); the rest empty.
  f.set_u8(kPool, 1);
  f.set_u32(kPoolProc, 0x80710000);
  // The address encodes the entry: 129 times 0x40 is 0x2040, so the last icon is 0x80722040 and
  // must be freed right after the process.
  for (const u32 k : {0u, 7u, 129u}) f.set_u32(kPoolIcons + 4 * k, 0x80720000 + 0x40 * k);
  f.call(at::ifStock_802FB390);
  EXPECT_EQ(freed(), (std::vector<u32>{0x80710000, 0x80720000 + 0x40 * 129, 0x80720000 + 0x40 * 7, 0x80720000}));
  const auto calls = f.calls_to(at::TUL_GObjFree);
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].lr, site(at::ifStock_802FB390, 0));
  for (size_t k = 1; k < 4; ++k) EXPECT_EQ(calls[k].lr, site(at::ifStock_802FB390, 1));
  // The process pointer is cleared too, which is what lets the second run below skip its free.
  EXPECT_EQ(rt::read32(f.cpu(), kPoolProc), 0u);
  for (u32 k = 0; k < 130; ++k) EXPECT_EQ(rt::read32(f.cpu(), kPoolIcons + 4 * k), 0u) << k;
  EXPECT_EQ(rt::read8(f.cpu(), kPool), 1u);  // built is left as it was

  // Without a process object, the icons are still freed.
  f.clear_calls();
  // The first run left the whole list empty, so this one icon is all there is to free, and it must
  // come from the loop's site.
  f.set_u32(kPoolIcons + 4 * 5, 0x80730000);
  f.call(at::ifStock_802FB390);
  EXPECT_EQ(freed(), std::vector<u32>{0x80730000});
  EXPECT_EQ(f.calls_to(at::TUL_GObjFree)[0].lr, site(at::ifStock_802FB390, 1));
}

TEST_F(StockTeardown, StageCounterIconsInOrder) {
  for (const u32 i : {0u, 3u, 15u}) f.set_u32(kCounterIcons + 4 * i, 0x80740000 + 0x10 * i);
  f.set_u32(kCounterIcons + 64, 0x80749999);  // the word after the 16 is not one of them
  f.call(at::ifStock_802FB41C);
  // This list is walked upwards, unlike the pool's: entries 0, 3 and 15 come out in that order,
  // and empty entries cause no call.
  EXPECT_EQ(freed(), (std::vector<u32>{0x80740000, 0x80740030, 0x807400F0}));
  for (const auto& c : f.calls_to(at::TUL_GObjFree)) EXPECT_EQ(c.lr, site(at::ifStock_802FB41C, 0));
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(rt::read32(f.cpu(), kCounterIcons + 4 * i), 0u) << i;
  EXPECT_EQ(rt::read32(f.cpu(), kCounterIcons + 64), 0x80749999u);
}

TEST_F(StockTeardown, GridFreesOnlyItsFirstSixteenIcons) {
  f.set_u8(kGrid, 1);
  f.set_u32(kGridProc, 0x80750000);
  // Four icons beyond the sixteenth are filled to show where the loop ends; entry 9 is emptied
  // next to show that a gap is skipped and does not end it.
  for (u32 i = 0; i < 20; ++i) f.set_u32(kGridIcons + 4 * i, 0x80760000 + 0x20 * i);
  f.set_u32(kGridIcons + 4 * 9, 0);
  f.call(at::ifStock_802FB484);
  std::vector<u32> want;
  for (u32 i = 0; i < 16; ++i)
    if (i != 9) want.push_back(0x80760000 + 0x20 * i);
  EXPECT_EQ(freed(), want);
  for (const auto& c : f.calls_to(at::TUL_GObjFree)) EXPECT_EQ(c.lr, site(at::ifStock_802FB484, 0));
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(rt::read32(f.cpu(), kGridIcons + 4 * i), 0u) << i;
  // Entries 16 to 19 are neither freed nor cleared, so their pointers still stand in the grid
  // afterwards.
  for (u32 i = 16; i < 20; ++i) EXPECT_EQ(rt::read32(f.cpu(), kGridIcons + 4 * i), 0x80760000 + 0x20 * i) << i;
  EXPECT_EQ(rt::read8(f.cpu(), kGrid), 1u);
  // Unlike the pool's teardown, this one leaves the process object and its pointer alone.
  EXPECT_EQ(rt::read32(f.cpu(), kGridProc), 0x80750000u);
}

TEST(HudClockReset, ClearsOnlyTheClockData) {
  testing::PortFixture f;
  f.register_unit("vantor/if/iftime");
  stub_and_plant(f, at::ifTime_Reset, {at::memzero});
  f.call(at::ifTime_Reset);
  const auto calls = f.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target, at::memzero);
  EXPECT_EQ(calls[0].arg(3), 0x804A1078u);
  // The reset is this single clear of 60 bytes, from 0x804A1078 up to 0x804A10B4, which ends
  // before the panel records at 0x804A10C8.
  EXPECT_EQ(calls[0].arg(4), 60u);
  EXPECT_EQ(calls[0].lr, site(at::ifTime_Reset, 0));
}

}  // namespace
}  // namespace korv::game::hud_teardown
