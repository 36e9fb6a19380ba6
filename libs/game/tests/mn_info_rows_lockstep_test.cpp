// The information page's row builders in lockstep against guest code
// written from their steps, in both floating-point modes: each row's place
// from one fused multiply-add on the row converted as a signed word (rows
// 0 to 3, the next, and rows whose conversion rounds), the texts a slot held
// before, the calendar's digits (bytes and a halfword at and above 0x80),
// the date's order by the saved language and the time line, and the title's
// message number as a halfword at and above 0x8000.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_info_rows_lockstep();

namespace korv::game::mn_info_rows_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kDateRow = 0x80251D58, kTitleRow = 0x80251F04;
constexpr u32 kConst = 0x80B58000, kCalendar = 0x80B59000, kColour = 0x804D4B64;
constexpr u32 kGObj = 0x80B51000, kData = 0x80B52000;
constexpr u32 kUsAnswer = 1, kLineAnswer = 2, kMessageAnswer = 3;

// Each new text its own address, counted in the guest log so that both runs
// answer alike.
template <u32 Target, u32 Floats>
void text_create(rt::Cpu& c) {
  const u32 n = rt::read32(c, lk::kLog);
  lk::stand_in<Target, 2, 0, Floats>(c);
  c.regs.gpr[3] = 0x80B70000 + 0x100 * n;
}

// The calendar record the test chose, written where r4 points.
void calendar(rt::Cpu& c) {
  const u32 at = c.regs.gpr[4];
  lk::stand_in<0x801692E8, 2>(c);
  for (u32 i = 0; i < 7; ++i) rt::write8(c, at + i, rt::read8(c, kCalendar + i));
}

// The message number the test chose, written as a halfword where r5 points.
void message_number(rt::Cpu& c) {
  const u32 at = c.regs.gpr[5];
  lk::stand_in<0x802FE3F8, 4>(c);
  rt::write16(c, at, u16(lk::answer_of(c, kMessageAnswer)));
}

struct InfoRowsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  InfoRowsLockstep() {
    bench.load(guest_code_mn_info_rows_lockstep());
    bench.register_unit("vantor/mn/mninfo");
    bench.register_port(0x803A5CC4, lk::stand_in<0x803A5CC4, 1>, rk::none);
    bench.register_port(0x803A6754, text_create<0x803A6754, 0>, rk::r3);
    bench.register_port(0x801692E8, calendar, rk::none);
    bench.register_port(0x8022EA78, lk::stand_in<0x8022EA78, 3>, rk::none);
    bench.register_port(0x8000AE90, lk::stand_in<0x8000AE90, 0, kUsAnswer>, rk::r3);
    bench.register_port(0x803A6B98, lk::stand_in<0x803A6B98, 5, kLineAnswer, 2>, rk::r3);
    bench.register_port(0x803A5ACC, text_create<0x803A5ACC, 4>, rk::r3);
    bench.register_port(0x802FE3F8, message_number, rk::none);
    bench.register_port(0x803A6368, lk::stand_in<0x803A6368, 2>, rk::none);
    const f32 k[12] = {-7.5f, 3.45f, -5.8f, 17.0f, 0.03f, 0.0f, 40.0f, -5.9f, -5.0f, 514.2857f, 142.85715f, 0.035f};
    for (u32 i = 0; i < 12; ++i) rt::write32(cpu(), kConst + 4 * i, std::bit_cast<u32>(k[i]));
    rt::write64(cpu(), kConst + 48, 0x4330000080000000ull);
    rt::write32(cpu(), kColour, 0x8899AABB);
    rt::write32(cpu(), kGObj + 0x2C, kData);
    lk::set_answer(cpu(), kLineAnswer, 0x80000007);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // The record's words before a build: the slots below +8 too, since rows
  // past the table reach them.
  void fill_record(u32 first) {
    for (u32 i = 0; i < 11; ++i) rt::write32(cpu(), kData + 4 * i, first ? first + 0x10 * i : 0);
  }
};

// Rows 0 to 3 and the next; -1 and words whose slot wraps onto the record,
// some of which convert to a rounded single (ties to even among them).
const std::vector<u32> kRows = {0,           1,           2,          3,          4,          0xFFFFFFFF,
                                0x7FFFFFFF,  0x80000000,  0x80000001, 0x40000001, 0x40000040, 0x400000C0,
                                0x40000041,  0xC0000001,  0xC0000040};

struct DateCase {
  std::string what;
  u32 row, us, before, fpscr;
  u8 calendar[7];
};

TEST_F(InfoRowsLockstep, TheDateLineOverRowsLanguagesAndCalendars) {
  std::vector<DateCase> cases;
  for (const u32 row : kRows)
    cases.push_back({fmt::format("row {:#x}", row), row, 0, 0, 0, {0x81, 0x23, 0x8C, 0x9F, 0xA3, 0xB4, 0xC5}});
  for (const u32 us : {0u, 1u, 0x80000000u, 0x100u})
    for (const u32 before : {0u, 0x80B6F000u})
      cases.push_back({fmt::format("saved US {:#x}, texts before {:#x}", us, before), 2, us, before, 0,
                       {0x07, 0xE3, 0x0C, 0x1F, 0x17, 0x3B, 0x3B}});
  cases.push_back({"inexact, overflow and invalid sticky", 3, 1, 0, 0x92000000, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}});
  cases.push_back({"round toward zero", 0x40000041, 0, 0, 0x00000001, {0, 0, 0, 0, 0, 0, 0}});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const DateCase& k) {
    fill_record(k.before);
    for (u32 i = 0; i < 7; ++i) rt::write8(cpu(), kCalendar + i, k.calendar[i]);
    lk::set_answer(cpu(), kUsAnswer, k.us);
    cpu().regs.fpscr = k.fpscr;
    lk::clear_log(cpu());
    const u32 r3 = testing::expect_clean_check(bench, checked, k.what, kDateRow, {kGObj, k.row, 0x80000041, 0x9ABCDEF1});
    EXPECT_EQ(r3, 0x80000007u) << k.what;
  });
}

struct TitleCase {
  std::string what;
  u32 row, entry, before, message, fpscr;
};

TEST_F(InfoRowsLockstep, TheTitleOverRowsEntriesAndMessageNumbers) {
  std::vector<TitleCase> cases;
  for (const u32 row : kRows) cases.push_back({fmt::format("row {:#x}", row), row, 17, 0, 1213 + 5, 0});
  for (const u32 message : {0x8000u, 0xFFFFu, 0x7FFFu, 0u})
    for (const u32 before : {0u, 0x80B6F000u})
      cases.push_back({fmt::format("message {:#x}, texts before {:#x}", message, before), 1, 0x80000041, before,
                       message, 0});
  cases.push_back({"inexact sticky", 2, 62, 0, 1213, 0x82000000});
  cases.push_back({"round toward minus infinity", 0xC0000001, 65, 0, 1214, 0x00000003});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const TitleCase& k) {
    fill_record(k.before);
    lk::set_answer(cpu(), kMessageAnswer, k.message);
    cpu().regs.fpscr = k.fpscr;
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kTitleRow, {kGObj, k.row, k.entry});
  });
}

}  // namespace
}  // namespace korv::game::mn_info_rows_lockstep_test
