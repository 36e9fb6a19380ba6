// The menu input and page functions that every menu screen shares, on the
// port fixture: the event bits from the repeat and trigger masks with the
// one lock-out counter, the confirming port, the scene exit, the page
// switch (its stores in order, the new page object, the freed caller and
// the stamped input process), item availability and counting, and the
// caption of an item.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tests/menu_port_bench.h"
#include "rt/access.h"

namespace korv::game::menu_events_pages {
namespace {

namespace at {
constexpr u32 mn_802295AC = 0x802295AC, mn_80229624 = 0x80229624, mn_80229860 = 0x80229860,
              mn_80229894 = 0x80229894, mn_80229938 = 0x80229938, mn_80229A04 = 0x80229A04,
              mn_80229A7C = 0x80229A7C, mn_8022B3A0 = 0x8022B3A0;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0, gm_801A36C0 = 0x801A36C0,
              gm_GetCurrentSceneExitData = 0x801A4B9C, gm_801A4B60 = 0x801A4B60, TUL_GObj_80390CD4 = 0x80390CD4,
              TUL_GObjFree = 0x80390228, GObj_Create = 0x803901F0, TUL_GObj_SetupProc = 0x8038FD54,
              gmMainLib_8015EDD4 = 0x8015EDD4, gmMainLib_8015EE90 = 0x8015EE90, TUL_SisLib_803A5CC4 = 0x803A5CC4,
              TUL_SisLib_803A5ACC = 0x803A5ACC, TUL_SisLib_803A6368 = 0x803A6368;
// At kState the tests use the page in byte 0, the page before it in byte 1 and a halfword at
// offset 2. Page records at kPages are 20 bytes long, with the caption ids' address at 8 and the
// input process at 0x10.
constexpr u32 kState = 0x804A04F0, kPages = 0x803EB6B0, kLock = 0x804D6BC8, kCanvas2 = 0x804D6BB4;
constexpr u32 kCurrentProcGObj = 0x804D781C, kPhase = 0x804D783C;
}  // namespace at

struct Menu : menu_port_bench::MenuBench {
  Menu() : MenuBench("vantor/mn/mnmain") {}
};

// Each mask travels as two registers, the high word in r3 and the low word in r4, so bit 36 here
// is bit 4 of r3.
struct Masks {
  u64 repeat, triggered;
};

// The stubs hold this object's address and read masks when they are called. A test can therefore
// change masks after construction, but the bench must stay where it was built.
struct EventsBench : Menu {
  Masks masks{};
  EventsBench() {
    f.stub(at::gm_801A36C0, [this](rt::Cpu& c) {
      c.regs.gpr[3] = u32(masks.repeat >> 32);
      c.regs.gpr[4] = u32(masks.repeat);
    });
    f.stub(at::gm_GetButtonsTriggered, [this](rt::Cpu& c) {
      c.regs.gpr[3] = u32(masks.triggered >> 32);
      c.regs.gpr[4] = u32(masks.triggered);
    });
    // The repeat mask's call comes first, so it returns to + 4 and the trigger mask's call to + 8.
    plant_calls(f, at::mn_80229624, {at::gm_801A36C0, at::gm_GetButtonsTriggered});
  }
};

TEST(MenuEvents, BitsFromTheRepeatAndTriggerMasks) {
  struct Case {
    const char* what;
    Masks m;
    u32 events;
  };
  // Repeat bits 36 to 39 become events 0x001 to 0x008. From the trigger mask, bit 32 gives 0x010
  // and bit 33 gives 0x020, while the low word's 0x0100 gives 0x200 and 0x1000 gives 0x100. A
  // press of A sets bit 32 and 0x0100 together, hence 0x210. All the events together make 0xFFF.
  const Case cases[] = {
      {"nothing", {0, 0}, 0},
      {"up repeat", {1ull << 36, 0}, 0x001},
      {"down, left, right repeat", {0xEull << 36, 0}, 0x00E},
      {"repeat's low word and other high bits do nothing", {0xFFFFF00Full << 32 | 0xFFFFFFFF, 0}, 0},
      {"triggered directions are no events", {0, 0xFull << 36}, 0},
      {"A: confirm and A", {0, 1ull << 32 | 0x0100}, 0x210},
      {"Start: confirm and start", {0, 1ull << 32 | 0x1000}, 0x110},
      {"B: back", {0, 1ull << 33}, 0x020},
      {"L and R", {0, 0x0060}, 0x0C0},
      {"X and Y", {0, 0x0C00}, 0xC00},
      {"every bit", {~0ull, ~0ull}, 0xFFF},
      {"the reset bit 34 alone", {0, 1ull << 34}, 0},
      {"Z, D-pad and the engine's directions in the trigger word", {0, 0x000F001F}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EventsBench t;
    t.masks = k.m;
    // Only the low byte of the argument, 4, is looked at in the calls below; the bits above it are
    // noise.
    EXPECT_EQ(t.run(at::mn_80229624, {0xABCDEF04}), k.events);
    ASSERT_EQ(t.f.calls().size(), 2u);
    EXPECT_EQ(t.f.calls()[0].target, at::gm_801A36C0);
    EXPECT_EQ(t.f.calls()[1].target, at::gm_GetButtonsTriggered);
    for (const testing::StubCall& c : t.f.calls()) EXPECT_EQ(c.arg(3) & 0xFF, 4u);
    EXPECT_EQ(t.f.calls()[0].lr, at::mn_80229624 + 4);
    EXPECT_EQ(t.f.calls()[1].lr, at::mn_80229624 + 8);
  }
}

TEST(MenuEvents, TheLockOutTakesOneFramePerCallAndClearsItsNeighbours) {
  EventsBench t;
  // Unlocked, these masks would answer 0x001 + 0x210 = 0x211, so a 0 in the loop can only come
  // from the lock.
  t.masks = {1ull << 36, 1ull << 32 | 0x100};
  t.f.set_u16(at::kLock, 5);
  // A counter of 5 silences five calls. The fifth takes it from 1 to 0 and still answers 0; only
  // the sixth, after the loop, lets the events through.
  for (u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Both neighbours are filled again in each round, so every locked call has to clear them
    // itself.
    t.f.set_u16(at::kLock + 2, 0xBEEF);
    t.f.set_u32(at::kLock + 4, 0xDEADBEEF);
    // Without this the call count checked below would grow by two in each round.
    t.f.clear_calls();
    EXPECT_EQ(t.run(at::mn_80229624, {4}), 0u);
    EXPECT_EQ(rt::read16(t.f.cpu(), at::kLock), 4 - i);
    EXPECT_EQ(rt::read16(t.f.cpu(), at::kLock + 2), 0u);
    EXPECT_EQ(rt::read32(t.f.cpu(), at::kLock + 4), 0u);
    EXPECT_EQ(t.f.calls().size(), 2u);  // both masks are read while locked too
  }
  t.f.set_u16(at::kLock + 2, 0xBEEF);
  EXPECT_EQ(t.run(at::mn_80229624, {4}), 0x211u);
  EXPECT_EQ(rt::read16(t.f.cpu(), at::kLock), 0u);
  EXPECT_EQ(rt::read16(t.f.cpu(), at::kLock + 2), 0xBEEFu);  // untouched once unlocked
}

TEST(MenuEvents, TheConfirmingPortIsTheFirstWithBit32) {
  struct Case {
    std::array<u32, 4> high;  // high word per port
    u32 port;
    u32 calls;
  };
  // Ports are asked upward until one has bit 32, the lowest bit of its high word, so port p takes
  // p + 1 calls. With no such port the answer is 0 after four calls, the same answer as for port
  // 0. 0xFFFFFFFE has every other bit of the high word set and must not count.
  const Case cases[] = {
      {{0, 0, 0, 0}, 0, 4}, {{1, 1, 1, 1}, 0, 1}, {{0, 0, 1, 0}, 2, 3},
      {{2, 0xFFFFFFFE, 0, 3}, 3, 4}, {{0, 0x80000001, 1, 0}, 1, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.port);
    Menu t;
    t.f.stub(at::gm_GetButtonsTriggered, [&](rt::Cpu& c) {
      // The mask keeps the index inside the four entries whatever the upper bits of r3 hold.
      c.regs.gpr[3] = k.high[c.regs.gpr[3] & 3];
      // A full low word in every answer shows that only the high word decides.
      c.regs.gpr[4] = 0xFFFFFFFF;
    });
    plant_calls(t.f, at::mn_802295AC, {at::gm_GetButtonsTriggered});
    // The argument 0x99 must have no effect: the ports asked start at 0 in each case.
    EXPECT_EQ(t.run(at::mn_802295AC, {0x99}) & 0xFF, k.port);
    const auto calls = t.f.calls();
    ASSERT_EQ(calls.size(), k.calls);
    for (u32 i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].arg(3) & 0xFF, i);
  }
}

TEST(MenuEvents, LeavingTheSceneWritesTheCodeThenEndsIt) {
  constexpr u32 kExit = 0x80AB0000;
  Menu t;
  t.f.set_u32(kExit, 0x11223344);
  t.f.stub(at::gm_GetCurrentSceneExitData, [](rt::Cpu& c) { c.regs.gpr[3] = kExit; });
  // Checks the byte at the moment the scene is ended, which proves the order. A look at memory
  // after the run could not tell a late store from an early one.
  t.f.stub(at::gm_801A4B60, [](rt::Cpu& c) { EXPECT_EQ(rt::read8(c, kExit), 0x2Du); });
  plant_calls(t.f, at::mn_80229860, {at::gm_GetCurrentSceneExitData, at::gm_801A4B60});
  t.run(at::mn_80229860, {0x7F2D});
  // Only the low byte of 0x7F2D is stored; the three bytes behind it keep their values.
  EXPECT_EQ(rt::read32(t.f.cpu(), kExit), 0x2D223344u);
  ASSERT_EQ(t.f.calls().size(), 2u);
  EXPECT_EQ(t.f.calls()[1].target, at::gm_801A4B60);
}

// --- page switch

struct SwitchBench : Menu {
  static constexpr u32 kNewPageObj = 0x80AC0000, kCaller = 0x80AC0100, kInput = 0x80AC0200, kProc = 0x80AC0300;
  SwitchBench() {
    f.stub(at::mn_8022B3A0, [](rt::Cpu& c) { c.regs.gpr[3] = kNewPageObj; });
    f.stub(at::TUL_GObj_80390CD4);
    f.stub(at::TUL_GObjFree);
    f.stub(at::GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kInput; });
    f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProc; });
    plant_calls(f, at::mn_80229894,
                {at::mn_8022B3A0, at::TUL_GObj_80390CD4, at::TUL_GObjFree, at::GObj_Create, at::TUL_GObj_SetupProc});
    // The object whose process is running counts as the caller, and it is the one the switch must
    // free.
    f.set_u32(at::kCurrentProcGObj, kCaller);
    // The low two bits of 0xF6 are 2. The set bits above them must not spill into the process
    // byte.
    f.set_u32(at::kPhase, 0xFFFFFFF6);  // phase 2
    f.set_u8(kProc + 0x0D, 0xC9);
    // The state and the lock start with values unlike those the switch writes, so each store is a
    // visible change.
    f.set_u8(at::kState, 9);
    f.set_u8(at::kState + 1, 0x55);
    f.set_u16(at::kState + 2, 0x7777);
    f.set_u16(at::kLock, 0x1234);
  }
};

TEST(MenuPageSwitch, StoresInOrderThenBuildsFreesAndStartsTheInputProcess) {
  // Once with an input process in the page's record and once with none, where the last two calls
  // must not happen.
  for (const u32 proc : {0x8022C4F4u, 0u}) {
    SCOPED_TRACE(fmt::format("proc {:#x}", proc));
    SwitchBench t;
    t.f.set_u32(at::kPages + 20 * 12 + 0x10, proc);
    // The records on either side hold another address, so an index off by one would start the
    // wrong process, or start one where none is due.
    t.f.set_u32(at::kPages + 20 * 11 + 0x10, 0x80BAD000);
    t.f.set_u32(at::kPages + 20 * 13 + 0x10, 0x80BAD000);
    // Each argument carries extra upper bits: the page is the byte 0x0C = 12, the item the
    // halfword 0x0102 and the last one the byte 3.
    t.run(at::mn_80229894, {0xFF0C, 0xABCD0102, 0x1203});
    EXPECT_EQ(t.stores_in(at::kLock, at::kLock + 8), (std::vector<std::string>{"804D6BC8: 0005"}));
    // The old page, 9, must be copied to byte 1 before byte 0 takes the new one; the other way
    // round both would hold 0C.
    EXPECT_EQ(t.stores_in(at::kState, at::kState + 24),
              (std::vector<std::string>{"804A04F1: 09", "804A04F0: 0C", "804A04F2: 0102"}));
    // The lock and the state are written before the new page object is built.
    const auto& calls = t.f.calls();
    const u32 expected_calls = proc ? 5 : 3;
    ASSERT_EQ(calls.size(), expected_calls);
    EXPECT_EQ(calls[0].target, at::mn_8022B3A0);
    EXPECT_EQ(calls[0].arg(3) & 0xFF, 3u);
    EXPECT_EQ(calls[1].target, at::TUL_GObj_80390CD4);
    EXPECT_EQ(calls[1].arg(3), SwitchBench::kNewPageObj);
    EXPECT_EQ(calls[2].target, at::TUL_GObjFree);
    EXPECT_EQ(calls[2].arg(3), SwitchBench::kCaller);
    // Each call has a site of its own, numbered in call order. The two optional calls come last,
    // so leaving them out does not shift the others.
    for (u32 i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].lr, at::mn_80229894 + 4 * i + 4);
    if (proc) {
      EXPECT_EQ(calls[3].arg(3), 0u);
      EXPECT_EQ(calls[3].arg(4), 1u);
      EXPECT_EQ(calls[3].arg(5), 128u);
      EXPECT_EQ(calls[4].arg(3), SwitchBench::kInput);
      EXPECT_EQ(calls[4].arg(4), proc);
      // The object just created gets the process from the page record.
      EXPECT_EQ(calls[4].arg(5), 0u);
      // Phase 2 into bits 0x30, the other bits kept.
      EXPECT_EQ(rt::read8(t.f.cpu(), SwitchBench::kProc + 0x0D), 0xE9u);
    } else {
      // With no process created, the byte must keep its first value.
      EXPECT_EQ(rt::read8(t.f.cpu(), SwitchBench::kProc + 0x0D), 0xC9u);
    }
  }
}

// --- availability and counting

TEST(MenuItems, AvailabilityByPageAndItem) {
  struct Case {
    u32 page, item;
    u32 edd4, ee90;  // the saved flags' answers
    u32 result;
    std::vector<u32> asked;
  };
  // Only two pairs ask a saved flag: page 6 item 2 and page 5 item 2, each its own function. Any
  // nonzero answer counts, so 0x100 and 0x80000000 both give 1. Three pairs are refused without
  // asking even though both flags are set, and the remaining ones are available though both are
  // clear.
  const Case cases[] = {
      {6, 2, 0x100, 0, 1, {at::gmMainLib_8015EDD4}},
      {6, 2, 0, 1, 0, {at::gmMainLib_8015EDD4}},
      {5, 2, 1, 0x80000000, 1, {at::gmMainLib_8015EE90}},
      {5, 2, 1, 0, 0, {at::gmMainLib_8015EE90}},
      {4, 3, 1, 1, 0, {}},
      {1, 2, 1, 1, 0, {}},
      {3, 2, 1, 1, 0, {}},
      {4, 2, 0, 0, 1, {}},
      {6, 1, 0, 0, 1, {}},
      {5, 3, 0, 0, 1, {}},
      {0, 2, 0, 0, 1, {}},
      {2, 2, 0, 0, 1, {}},
      {7, 3, 0, 0, 1, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("page {} item {}", k.page, k.item));
    Menu t;
    t.f.stub(at::gmMainLib_8015EDD4, [&](rt::Cpu& c) { c.regs.gpr[3] = k.edd4; });
    t.f.stub(at::gmMainLib_8015EE90, [&](rt::Cpu& c) { c.regs.gpr[3] = k.ee90; });
    plant_calls(t.f, at::mn_80229938, {at::gmMainLib_8015EDD4, at::gmMainLib_8015EE90});
    EXPECT_EQ(t.run(at::mn_80229938, {k.page, k.item}), k.result);
    // Compared as a whole list, so an empty one also demands that no flag was asked.
    std::vector<u32> asked;
    for (const testing::StubCall& c : t.f.calls()) asked.push_back(c.target);
    EXPECT_EQ(asked, k.asked);
  }
}

TEST(MenuItems, CountingAsksEachItemOnceUpward) {
  struct Case {
    i32 n;
    u32 count;
  };
  // Items 0..5 of page 9: 1, 0, 1, 1, 0, 1.
  const u32 avail[] = {1, 0, 0x40, 1, 0, 1};
  // The count is signed: 0x80000000 is the smallest negative number and must ask nothing, where an
  // unsigned loop would run 2^31 times. An answer of 0x40 adds 1 and not 0x40, so the first four
  // items give 3.
  for (const Case k : {Case{0, 0}, Case{-1, 0}, Case{i32(0x80000000u), 0}, Case{1, 1}, Case{2, 1}, Case{4, 3},
                       Case{6, 4}}) {
    SCOPED_TRACE(k.n);
    Menu t;
    t.f.stub(at::mn_80229938, [&](rt::Cpu& c) { c.regs.gpr[3] = avail[c.regs.gpr[4]]; });
    plant_calls(t.f, at::mn_80229A04, {at::mn_80229938});
    EXPECT_EQ(t.run(at::mn_80229A04, {9, u32(k.n)}), k.count);
    const auto calls = t.f.calls();
    // The sign is tested before the cast, since u32(-1) would expect over four billion calls.
    ASSERT_EQ(calls.size(), k.n > 0 ? u32(k.n) : 0u);
    for (u32 i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].arg(3), 9u);
      EXPECT_EQ(calls[i].arg(4), i);
      EXPECT_EQ(calls[i].lr, at::mn_80229A04 + 4);
    }
  }
}

// --- caption

TEST(MenuCaption, FreesTheOldCaptionAndShowsTheItemsText) {
  constexpr u32 kRecord = 0x80AD0000, kIds = 0x80AD1000, kOld = 0x80AD2000, kNew = 0x80AD3000;
  struct Case {
    u32 old_text, ids;
  };
  // The old caption and the page's ids are independent of each other, so all four combinations are
  // tried.
  for (const Case k : {Case{kOld, kIds}, Case{0, kIds}, Case{kOld, 0}, Case{0, 0}}) {
    SCOPED_TRACE(fmt::format("old {:#x} ids {:#x}", k.old_text, k.ids));
    Menu t;
    t.f.stub(at::TUL_SisLib_803A5CC4);
    t.f.stub(at::TUL_SisLib_803A5ACC, [](rt::Cpu& c) { c.regs.gpr[3] = kNew; });
    t.f.stub(at::TUL_SisLib_803A6368);
    plant_calls(t.f, at::mn_80229A7C, {at::TUL_SisLib_803A5CC4, at::TUL_SisLib_803A5ACC, at::TUL_SisLib_803A6368});
    t.f.set_u32(kRecord + 0xAC, k.old_text);
    t.f.set_u32(at::kPages + 20 * 21 + 8, k.ids);
    // The record before holds a wrong address, so reading the wrong page would show even where
    // page 21 has no ids.
    t.f.set_u32(at::kPages + 20 * 20 + 8, 0x80BAD000);
    // The two bytes differ, so passing on the neighbouring one would be noticed.
    t.f.set_u8(at::kCanvas2, 0x0B);
    t.f.set_u8(at::kCanvas2 + 1, 0x0C);
    // The ids are halfwords, 0x0111, 0x0222, 0x0333 and 0x0444, so item 3 is read at kIds + 6.
    t.f.set_u32(kIds, 0x01110222);
    t.f.set_u32(kIds + 4, 0x03330444);
    t.f.set_u32(kNew + 0x24, 0);
    t.f.set_u32(kNew + 0x28, 0);
    t.run(at::mn_80229A7C, {kRecord, 21, 3});
    std::vector<u32> targets;
    for (const testing::StubCall& c : t.f.calls()) targets.push_back(c.target);
    std::vector<u32> expected;
    if (k.old_text) expected.push_back(at::TUL_SisLib_803A5CC4);
    if (k.ids) expected.insert(expected.end(), {at::TUL_SisLib_803A5ACC, at::TUL_SisLib_803A6368});
    EXPECT_EQ(targets, expected);
    if (k.old_text) {
      EXPECT_EQ(t.f.calls_to(at::TUL_SisLib_803A5CC4)[0].arg(3), kOld);
    }
    // With no ids the field must become 0 even after an old caption was freed; otherwise the
    // record would keep the address of freed text.
    EXPECT_EQ(rt::read32(t.f.cpu(), kRecord + 0xAC), k.ids ? kNew : 0u);
    if (!k.ids) continue;
    const testing::StubCall make = t.f.calls_to(at::TUL_SisLib_803A5ACC)[0];
    EXPECT_EQ(make.arg(3), 0u);
    EXPECT_EQ(make.arg(4), 0x0Bu);
    // The expected numbers are single-precision values widened to f64, and f64(9.1f) is not equal
    // to 9.1.
    EXPECT_EQ(make.farg(1), f64(-9.5f));
    EXPECT_EQ(make.farg(2), f64(9.1f));
    EXPECT_EQ(make.farg(3), f64(17.0f));
    EXPECT_EQ(make.farg(4), f64(364.68332f));
    EXPECT_EQ(make.farg(5), f64(38.387718f));
    // The return address belongs to the second site even if no old caption was freed, because
    // sites are counted in the code and not by the calls made.
    EXPECT_EQ(make.lr, at::mn_80229A7C + 8);
    EXPECT_EQ(rt::read32(t.f.cpu(), kNew + 0x24), std::bit_cast<u32>(0.0521f));
    EXPECT_EQ(rt::read32(t.f.cpu(), kNew + 0x28), std::bit_cast<u32>(0.0521f));
    const testing::StubCall show = t.f.calls_to(at::TUL_SisLib_803A6368)[0];
    EXPECT_EQ(show.arg(3), kNew);
    EXPECT_EQ(show.arg(4) & 0xFFFF, 0x0444u);
    EXPECT_EQ(show.lr, at::mn_80229A7C + 12);
  }
}

}  // namespace
}  // namespace korv::game::menu_events_pages
