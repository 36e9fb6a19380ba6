// The results panels' page input in lockstep with guest code written from
// its steps, in both floating-point modes: page turns by either button
// mask (the previous page first), the last page and a zero page count, the
// axis dead zone at exactly 0.3, scrolling both ways with its limits, pages
// too short to scroll, a NaN and a negative-zero axis; and the automatic
// paging's timers on each page, its turns, the hold on page 1 with its
// timer wrap, the scroll step held at the limit, and the hand-over to the
// manual input.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_results_page_input_lockstep();

namespace korv::game::results_page_input_lockstep {
namespace {

constexpr u32 kManual = 0x80177B7C, kAuto = 0x80177DD0;
constexpr u32 kPool = 0x804DF8E0, kPageCount = 0x8046DBEA, kPanels = 0x8046DC80, kPads = 0x804C20BC,
              kRows = 0x80B70000;

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// The page list of (page, slot), and the rows it shows.
// Both log what they are handed, which the guest tables do not give.
void page_list(rt::Cpu& c) {
  testing::logged_stand_in<1, 3, false>(c);
  c.regs.gpr[3] = 0x80B00000 + 0x10 * (c.regs.gpr[4] & 0xFF) + (c.regs.gpr[5] & 0xF);
}
void shown_rows(rt::Cpu& c) {
  testing::logged_stand_in<2, 2, false>(c);
  c.regs.gpr[3] = rt::read32(c, kRows);
}
void manual_input(rt::Cpu& c) { c.regs.gpr[3] = 0x5A; }
void nothing(rt::Cpu&) {}

struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  explicit Bench(u32 under) {
    b.load(guest_code_results_page_input_lockstep());
    b.register_unit("vantor/gm/gmresultplayer");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    b.register_port(0x801748EC, page_list, r3);
    b.register_port(0x80174A60, shown_rows, r3);
    b.register_port(0x80174380, nothing, none);
    if (under != kManual) b.register_port(kManual, manual_input, r3);
    rt::Cpu& c = b.cpu();
    const f32 pool[] = {0.0f, 0.3f, 0.2f, 0.05f};
    for (u32 i = 0; i < 4; ++i) put(c, kPool + 4 * i, pool[i]);
    rt::write64(c, kPool + 16, 0x4330000080000000ull);
  }
  rt::Cpu& cpu() { return b.cpu(); }
  void panel(u32 s, u8 page, u16 timer, f32 scroll) {
    const u32 e = kPanels + 216 * s;
    rt::write8(cpu(), e + 1, page);
    rt::write16(cpu(), e + 2, timer);
    put(cpu(), e + 4, scroll);
  }
};

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct ManualCase {
  const char* what;
  u32 slot;
  u8 page, page_count;
  u32 pressed;
  f32 axis, scroll;
  u32 rows;
  u32 result;
};

TEST(ResultsPageInputLockstep, ManualPagingAndScrolling) {
  const ManualCase cases[] = {
      {"previous on page 0, axis deflected: nothing", 0, 0, 3, 0x200, -1.0f, 2.0f, 25, 0},
      {"previous from page 2", 1, 2, 3, 0x40000, 0.0f, 4.5f, 25, 1},
      {"both masks: the previous page first", 2, 1, 3, 0x00000300, 0.0f, 1.0f, 25, 1},
      {"next from page 1", 3, 1, 3, 0x100, 0.0f, 1.0f, 25, 1},
      {"next by the other bit", 0, 0, 3, 0x80000, 0.0f, 0.0f, 25, 1},
      {"next on the last page", 1, 2, 3, 0x100, -1.0f, 1.0f, 25, 0},
      {"next with no pages", 2, 0, 0, 0x100, 0.0f, 1.0f, 25, 0},
      {"axis -0.3 scrolls down", 0, 1, 3, 0, -0.3f, 3.0f, 25, 1},
      {"axis -0.29 does not", 0, 1, 3, 0, -0.29f, 3.0f, 25, 0},
      {"axis 0.3 scrolls up", 3, 0, 3, 0, 0.3f, 3.0f, 25, 1},
      {"down to the limit", 1, 0, 3, 0, -1.0f, 14.9f, 25, 1},
      {"down at the limit", 1, 0, 3, 0, -1.0f, 15.0f, 25, 0},
      {"a short page never scrolls", 2, 2, 3, 0, -1.0f, 0.0f, 5, 0},
      {"up past the top", 3, 1, 3, 0, 0.5f, 0.05f, 25, 1},
      {"up at the top", 3, 1, 3, 0, 0.5f, 0.0f, 25, 0},
      {"a NaN axis", 0, 1, 3, 0, kNaN, 3.0f, 25, 0},
      {"a negative zero axis", 0, 1, 3, 0, -0.0f, 3.0f, 25, 0},
      {"a slot above 255: its pad by the low byte", 0x101, 1, 3, 0, -0.75f, 1.5f, 40, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const ManualCase& k) {
    Bench bench(kManual);
    rt::Cpu& c = bench.cpu();
    rt::write8(c, kPageCount, k.page_count);
    bench.panel(k.slot, k.page, 0x1234, k.scroll);
    const u32 pad = kPads + 68 * (k.slot & 0xFF);
    rt::write32(c, pad + 0x08, k.pressed);
    put(c, pad + 0x24, k.axis);
    rt::write32(c, kRows, k.rows);
    EXPECT_EQ(testing::expect_clean_check(bench.b, bench.checked, k.what, kManual, {k.slot}), k.result);
    EXPECT_EQ(rt::read16(c, kPanels + 216 * k.slot + 2), 0x1234);
  });
}

struct AutoCase {
  const char* what;
  u32 slot;
  u8 status, page, page_count;
  u16 timer;
  f32 scroll;
  u32 rows;
  u32 result;
};

TEST(ResultsPageInputLockstep, AutomaticPaging) {
  const AutoCase cases[] = {
      {"no status: the manual input", 2, 0, 0, 3, 0, 0.0f, 25, 0x5A},
      {"page 0 scrolls", 0, 1, 0, 3, 0, 0.0f, 25, 1},
      {"page 0, last scrolling call", 1, 1, 0, 3, 180, 3.0f, 25, 1},
      {"page 0 turns to page 1", 2, 0x80, 0, 3, 181, 3.0f, 25, 1},
      {"page 0, short page held at 0", 3, 1, 0, 3, 10, 0.0f, 5, 0},
      {"page 1, last scrolling call", 0, 1, 1, 3, 1000, 1.0f, 25, 1},
      {"page 1 turns to page 2", 1, 1, 1, 3, 1001, 1.0f, 25, 1},
      {"page 1 held with two pages", 2, 1, 1, 2, 1001, 1.0f, 25, 0},
      {"page 1 held, timer wraps", 3, 1, 1, 2, 0xFFFF, 1.0f, 25, 0},
      {"page 2 scrolls up to 999", 0, 1, 2, 3, 999, 0.5f, 25, 1},
      {"page 2 done", 1, 1, 2, 3, 1000, 0.5f, 25, 0},
      {"page 2: the step reaches the limit", 2, 1, 2, 3, 7, 1.98f, 12, 0},
      {"another page: nothing", 3, 1, 3, 5, 7, 1.0f, 25, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const AutoCase& k) {
    Bench bench(kAuto);
    rt::Cpu& c = bench.cpu();
    rt::write8(c, kPageCount, k.page_count);
    bench.panel(k.slot, k.page, k.timer, k.scroll);
    rt::write8(c, kPads + 68 * k.slot + 0x41, k.status);
    rt::write32(c, kRows, k.rows);
    EXPECT_EQ(testing::expect_clean_check(bench.b, bench.checked, k.what, kAuto, {k.slot}), k.result);
  });
}

}  // namespace
}  // namespace korv::game::results_page_input_lockstep
