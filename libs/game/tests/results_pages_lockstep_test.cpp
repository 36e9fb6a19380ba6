// The results panels' statistic pages and text colour in lockstep with
// guest code written from their steps, in both floating-point modes: the row
// test of plain and conditional rows (row function addresses with their low
// bits set), the shown-row count of a page and of the bonus page, the
// destruction of a panel's row texts and the r3 it leaves, the rows'
// scissor box from two projected points (fractions, negatives, saturation,
// no camera), the rebuild of a panel's rows (page search, scroll position,
// arrow bits, hidden rows, the bonus page's last row, the texts and their
// fields), and the panel colour of free-for-all and team players.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_results_pages_lockstep();

namespace korv::game::results_pages_lockstep {
namespace {

constexpr u32 kShown = 0x801743C4, kDestroy = 0x80174920, kScissor = 0x801749B8, kCount = 0x80174A60,
              kRebuild = 0x80174B4C, kColour = 0x8017507C;
constexpr u32 kPool = 0x804DF8E0, kState = 0x8046DBE8, kPageTable = 0x803D6878, kBonusLists = 0x8046E190,
              kMatch = 0x80A00000, kTexts = 0x80B00000, kRows = 0x80B20000, kRowFns = 0x80B30000,
              kValues = 0x80B38000, kCounter = 0x80B39000, kColours = 0x80B39100, kJoint = 0x80B3A000;

f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
u32 next(rt::Cpu& c, u32 which) {
  const u32 n = rt::read32(c, kCounter + 4 * which);
  rt::write32(c, kCounter + 4 * which, n + 1);
  return n;
}

void new_text(rt::Cpu& c) { c.regs.gpr[3] = kTexts + 0x100 * next(c, 0); }
void destroyed(rt::Cpu& c) { c.regs.gpr[3] = 0xD0000000 + next(c, 1); }
// A screen point: x doubled and moved right, y scaled by -3 and moved down.
void to_screen(rt::Cpu& c) {
  const u32 from = c.regs.gpr[4], to = c.regs.gpr[5];
  put(c, to, get(c, from) * 2.0f + 320.0f);
  put(c, to + 4, get(c, from + 4) * -3.0f + get(c, kJoint + 0x100));
  put(c, to + 8, get(c, from + 8));
}
void world_position(rt::Cpu& c) {
  for (u32 w = 0; w < 3; ++w) put(c, c.regs.gpr[5] + 4 * w, get(c, c.regs.gpr[3] + 0x38 + 4 * w) + 0.125f);
}
void team_colour(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kColours + 4 * (c.regs.gpr[3] & 7)); }
// Row function n answers the value the test wrote for (n, slot).
template <u32 N>
void row_fn(rt::Cpu& c) {
  testing::logged_stand_in<N, 1, false>(c);  // what it is handed: 0 or the slot
  c.regs.gpr[3] = rt::read32(c, kValues + 0x40 * N + 4 * (c.regs.gpr[3] & 0xF));
}
void nothing(rt::Cpu&) {}

constexpr u32 kRowFnCount = 6;

struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  Bench() {
    b.load(guest_code_results_pages_lockstep());
    b.register_unit("vantor/gm/gmresult");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    b.register_port(0x803A5ACC, new_text, r3);
    b.register_port(0x803A6754, new_text, r3);
    b.register_port(0x803A5CC4, destroyed, r3);
    b.register_port(0x8000E210, to_screen, r3);
    b.register_port(0x8000B1CC, world_position, none);
    b.register_port(0x80160968, team_colour, r3);
    b.register_port(0x8034175C, nothing, none);
    b.register_port(0x80174468, nothing, none);
    const rt::HostFn fns[kRowFnCount] = {row_fn<0>, row_fn<1>, row_fn<2>, row_fn<3>, row_fn<4>, row_fn<5>};
    for (u32 n = 0; n < kRowFnCount; ++n) b.register_port(kRowFns + 0x10 * n, fns[n], r3);
    rt::Cpu& c = b.cpu();
    const f32 pool[] = {0.0f, 10.0f, 1.75f, 11.0f, 0.05f, 0.0546875f, 0.9f, 100.0f, 255.0f};
    for (u32 i = 0; i < 9; ++i) put(c, kPool + 4 * i, pool[i]);
    rt::write64(c, kPool + 40, 0x4330000080000000ull);
    rt::write64(c, kPool + 48, 0x4330000000000000ull);
    rt::write32(c, kState + 0x94, kMatch);
  }
  rt::Cpu& cpu() { return b.cpu(); }
  // Row r of the array at `rows`: its label, and its function numbers
  // (-1: none); the addresses carry low bits that the calls clear.
  void row(u32 rows, u32 r, u16 label, int value_fn, int caption_fn) {
    const u32 at = rows + 16 * r;
    rt::write16(cpu(), at, label);
    rt::write32(cpu(), at + 4, value_fn < 0 ? 0 : kRowFns + 0x10 * u32(value_fn) + u32(value_fn % 4));
    rt::write32(cpu(), at + 8, caption_fn < 0 ? 0 : kRowFns + 0x10 * u32(caption_fn) + 3);
    rt::write32(cpu(), at + 12, 0xDEADBEEF);
  }
  void answer(u32 fn, u32 slot, u32 value) { rt::write32(cpu(), kValues + 0x40 * fn + 4 * slot, value); }
};

struct ShownCase {
  const char* what;
  u16 label;
  int value_fn, caption_fn;
  u32 value, caption;
  u32 arg;
};

TEST(ResultsPagesLockstep, RowTest) {
  const ShownCase cases[] = {
      {"a plain row", 0x0123, 0, 1, u32(-1), 0, 2},
      {"conditional, value -1: hidden", 0x8000, 0, 1, u32(-1), 5, 2},
      {"conditional, value and caption", 0x8001, 0, 1, 7, 5, 3},
      {"conditional, caption 0", 0xFFFF, 0, 1, 7, 0, 1},
      {"conditional, no value function", 0x8000, -1, 2, 0, 9, 0},
      {"conditional, no caption function", 0x8000, 3, -1, 4, 0, 0},
      {"conditional, value -2 is shown", 0x8000, 1, 2, u32(-2), 1, 7},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const ShownCase& k) {
    Bench bench;
    bench.row(kRows, 0, k.label, k.value_fn, k.caption_fn);
    if (k.value_fn >= 0) bench.answer(u32(k.value_fn), k.arg, k.value);
    if (k.caption_fn >= 0) bench.answer(u32(k.caption_fn), k.arg, k.caption);
    testing::expect_clean_check(bench.b, bench.checked, k.what, kShown, {k.arg, kRows});
  });
}

// A page of n rows at kRows + 0x400 x list: plain, then conditional rows
// that alternate hidden and shown for slot 1 (and are all shown for 0).
void page_rows(Bench& bench, u32 list, u32 n) {
  const u32 rows = kRows + 0x400 * list;
  for (u32 r = 0; r < n; ++r) {
    if (r % 3 != 2) {
      bench.row(rows, r, u16(0x100 + r), int(r % 4), -1);
    } else {
      bench.row(rows, r, 0x8000, 4, 5);
    }
  }
  bench.answer(4, 0, 3);
  bench.answer(5, 0, 1);
  bench.answer(4, 1, u32(-1));
  bench.answer(5, 1, 1);
}

TEST(ResultsPagesLockstep, ShownRowCount) {
  struct Case {
    const char* what;
    u8 page_id, row_count;
    u32 arg;
  };
  const Case cases[] = {
      {"the bonus page: its row count", 2, 6, 0},
      {"all shown for slot 0", 1, 9, 0},
      {"hidden rows for slot 1", 1, 9, 1},
      {"an empty page", 3, 0, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Bench bench;
    rt::Cpu& c = bench.cpu();
    page_rows(bench, 0, 9);
    const u32 list = 0x80B3F000;
    rt::write8(c, list, k.page_id);
    rt::write8(c, list + 1, k.row_count);
    rt::write32(c, list + 4, kRows);
    testing::expect_clean_check(bench.b, bench.checked, k.what, kCount, {list, k.arg});
  });
}

TEST(ResultsPagesLockstep, DestroyRowTexts) {
  struct Case {
    const char* what;
    std::array<u32, 3> lines;  // the lines that hold texts, as bit masks per offset
  };
  const Case cases[] = {
      {"no texts: r3 as on entry", {0, 0, 0}},
      {"some texts", {0x001, 0x202, 0x300}},
      {"every text", {0x3FF, 0x3FF, 0x3FF}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Bench bench;
    const u32 e = kState + 0x98 + 216 * 2;
    const u32 offsets[] = {0x10, 0x38, 0x60};
    for (u32 o = 0; o < 3; ++o)
      for (u32 i = 0; i < 10; ++i)
        rt::write32(bench.cpu(), e + offsets[o] + 4 * i, (k.lines[o] >> i & 1) ? 0x80B50000 + 0x100 * (10 * o + i) : 0);
    testing::expect_clean_check(bench.b, bench.checked, k.what, kDestroy, {e});
  });
}

TEST(ResultsPagesLockstep, RowsScissor) {
  struct Case {
    const char* what;
    u32 camera;
    f32 origin_y, anchor_y, screen_shift;
  };
  const Case cases[] = {
      {"no camera: no scissor", 0, 10.0f, -20.0f, 240.0f},
      {"fractions truncated", 0x80B3E000, 10.3f, -20.7f, 240.0f},
      {"negative coordinates", 0x80B3E000, 90.25f, 85.5f, 3.0f},
      {"saturated coordinates", 0x80B3E000, -1.0e20f, 1.0e20f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Bench bench;
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kState + 0x1C, k.camera);
    put(c, kState + 0x98 + 0xCC, 5.5f);
    put(c, kState + 0x98 + 0xD0, k.origin_y);
    rt::write32(c, kState + 0x98 + 0xC4, kJoint);
    put(c, kJoint + 0x3C, k.anchor_y);
    put(c, kJoint + 0x100, k.screen_shift);
    testing::expect_clean_check(bench.b, bench.checked, k.what, kScissor, {0x1111, 0x2222});
  });
}

struct RebuildCase {
  const char* what;
  u32 slot;
  u8 page, page_count;
  f32 scroll;
  u8 bonus_rows;
  u32 old_texts;  // lines whose three old texts exist
};

TEST(ResultsPagesLockstep, RebuildRows) {
  const RebuildCase cases[] = {
      {"page 0 from the top", 0, 0, 3, 0.0f, 0, 0x3FF},
      {"page 1 scrolled 2.5, hidden rows for slot 1", 1, 1, 3, 2.5f, 0, 0x005},
      {"page 4 found after the others, scrolled 0.3", 2, 4, 5, 0.3f, 0, 0},
      {"the bonus page: rows 0 .. 2b", 3, 2, 3, 0.0f, 6, 0x100},
      {"the bonus page of a slot without bonuses", 0, 2, 3, 0.75f, 2, 0},
      {"the last page", 0, 2, 3, 0.0f, 14, 0},
      {"no pages at all", 1, 1, 0, 1.0f, 0, 0},
      {"scrolled past the rows", 0, 3, 4, 14.3f, 0, 0},
      {"a negative scroll", 1, 0, 3, -0.65f, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const RebuildCase& k) {
    Bench bench;
    rt::Cpu& c = bench.cpu();
    // The table: pages 1, 0, 3, 4 of 9, 13, 4 and 17 rows.
    const u8 ids[] = {1, 0, 3, 4}, counts[] = {9, 13, 4, 17};
    for (u32 n = 0; n < 4; ++n) {
      rt::write8(c, kPageTable + 8 * n, ids[n]);
      rt::write8(c, kPageTable + 8 * n + 1, counts[n]);
      rt::write32(c, kPageTable + 8 * n + 4, kRows + 0x400 * n);
      page_rows(bench, n, counts[n]);
    }
    for (u32 s = 0; s < 4; ++s) {
      rt::write8(c, kBonusLists + 8 * s, 2);
      rt::write8(c, kBonusLists + 8 * s + 1, s == k.slot ? k.bonus_rows : 40);
    }
    rt::write8(c, kState + 2, k.page_count);
    const u32 e = kState + 0x98 + 216 * k.slot;
    rt::write8(c, e, 0x86);
    rt::write8(c, e + 1, k.page);
    put(c, e + 4, k.scroll);
    put(c, e + 0xCC, -31.5f);
    put(c, e + 0xD0, 12.34f);
    put(c, e + 0xD4, 0.5f);
    const u32 offsets[] = {0x10, 0x38, 0x60};
    for (u32 o = 0; o < 3; ++o)
      for (u32 i = 0; i < 10; ++i)
        rt::write32(c, e + offsets[o] + 4 * i, (k.old_texts >> i & 1) ? 0x80B50000 + 0x100 * (10 * o + i) : 0);
    testing::expect_clean_check(bench.b, bench.checked, k.what, kRebuild, {kState, k.slot});
  });
}

struct ColourCase {
  const char* what;
  u8 team_mode, slot_type, team;
  u32 colour, result;
};

TEST(ResultsPagesLockstep, PanelColour) {
  const ColourCase cases[] = {
      {"free-for-all: white", 0, 0, 1, 0, 0xFFFFFFFF},
      {"team mode 2 is no team match", 2, 0, 1, 0, 0xFFFFFFFF},
      {"team 0, clamped red", 1, 0, 0, 0xC8280080, 0xFF886480},
      {"team 1", 1, 1, 1, 0x01FEFF7F, 0x64FFFF7F},
      {"team 2 takes colour 3", 1, 0, 2, 0x9B9B9BFF, 0xEFEFEFFF},
      {"team 3 takes colour 2", 1, 0, 3, 0x00000000, 0x64646400},
      {"team 7 takes colour 4", 1, 0, 7, 0x8D8E8F90, 0xE2E3E490},
      {"an empty slot takes colour 4", 1, 3, 0, 0x8D8E8F90, 0xE2E3E490},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const ColourCase& k) {
    Bench bench;
    // The registered entry keeps the colour in an area it reserves below its
    // caller's r1 before the body opens the guest's 40-byte frame.
    bench.b.allow_entry_area(kColour);
    rt::Cpu& c = bench.cpu();
    rt::write8(c, kMatch + 0x06, k.team_mode);
    const u32 slot = 2;
    rt::write8(c, kMatch + 0x58 + 168 * slot, k.slot_type);
    rt::write8(c, kMatch + 0x58 + 168 * slot + 7, k.team);
    for (u32 n = 0; n < 8; ++n) rt::write32(c, kColours + 4 * n, 0x11223344 * n);
    const u32 index = k.slot_type == 3 ? 4 : k.team == 0 ? 0 : k.team == 1 ? 1 : k.team == 2 ? 3 : k.team == 3 ? 2 : 4;
    rt::write32(c, kColours + 4 * index, k.colour);
    EXPECT_EQ(testing::expect_clean_check(bench.b, bench.checked, k.what, kColour, {slot}), k.result);
    // Lockstep leaves the guest code's answer: the port's own, on the fixture.
    testing::PortFixture port;
    port.register_unit("vantor/gm/gmresult");
    port.stub(0x80160968, [&](rt::Cpu& p) { p.regs.gpr[3] = rt::read32(c, kColours + 4 * (p.regs.gpr[3] & 7)); });
    port.set_u32(kState + 0x94, kMatch);
    for (const u32 at : {kMatch + 0x06, kMatch + 0x58 + 168 * slot, kMatch + 0x58 + 168 * slot + 7})
      port.set_u8(at, rt::read8(c, at));
    port.cpu().regs.gpr[3] = slot;
    port.call(kColour);
    EXPECT_EQ(port.cpu().regs.gpr[3], k.result);
  });
}

}  // namespace
}  // namespace korv::game::results_pages_lockstep
