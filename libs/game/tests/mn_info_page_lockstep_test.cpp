// The information page's arrows and model procs in lockstep against guest
// code written from their steps, in both floating-point modes: the arrows by
// the top row (bytes at and above 0x80) against the listed count, counted
// by the page itself or asked (a word at and above 0x80000000 compares as
// negative); the wait, the build of the first rows from the order and the
// model posed at frame 0.0 over sticky flags; and the leaving that destroys
// the rows' texts and the page title.
#include <gtest/gtest.h>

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

const korv::testing::GuestCode& guest_code_mn_info_page_lockstep();

namespace korv::game::mn_info_page_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kArrows = 0x802522B8, kShown = 0x802523D8, kWaiting = 0x80252548;
constexpr u32 kZero = 0x80B58000, kListedWords = 0x80B59000, kStamps = 0x80B5A000;
constexpr u32 kGObj = 0x80B51000, kJoint = 0x80B52000, kData = 0x80B53000, kProc = 0x80B54000;
constexpr u32 kJoints = 0x80B60000, kNewJoint = 0x80B56000;
constexpr u32 kMenu = 0x804A04F0, kOrder = 0x804A0968, kSections = 0x804A0958, kGroupByte = 0x804D783F;
constexpr u32 kCount = 1, kLine = 2, kLoaded = 3, kNewProc = 4;

// Joint n of a tree lands where r4 points, its address telling n apart.
void find_joint(rt::Cpu& c) {
  const u32 at = c.regs.gpr[4], n = c.regs.gpr[5];
  lk::stand_in<0x80011E24, 4>(c);
  rt::write32(c, at, kJoints + 0x100 * n);
}

// The listed word of each entry, as the test set it.
void listed(rt::Cpu& c) {
  const u32 e = c.regs.gpr[3];
  lk::stand_in<0x80251A08, 1>(c);
  c.regs.gpr[3] = e < 66 ? rt::read32(c, kListedWords + 4 * e) : 0;
}

void stamp_of(rt::Cpu& c) {
  const u32 e = c.regs.gpr[3];
  lk::stand_in<0x8015D804, 1>(c);
  c.regs.gpr[3] = kStamps + 4 * e;
}

struct InfoPageLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  InfoPageLockstep() {
    bench.load(guest_code_mn_info_page_lockstep());
    bench.register_unit("vantor/mn/mninfo");
    bench.register_port(0x80011E24, find_joint, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x80251A08, listed, rk::r3);
    bench.register_port(0x80251AA4, lk::stand_in<0x80251AA4, 0, kCount>, rk::r3);
    bench.register_port(0x8022ED6C, lk::stand_in<0x8022ED6C, 2>, rk::f1);
    bench.register_port(0x8015D804, stamp_of, rk::r3);
    bench.register_port(0x80251D58, lk::stand_in<0x80251D58, 4, kLine>, rk::r3);
    bench.register_port(0x80251F04, lk::stand_in<0x80251F04, 3>, rk::none);
    bench.register_port(0x80370E44, lk::stand_in<0x80370E44, 1, kLoaded>, rk::r3);
    bench.register_port(0x80390A70, lk::stand_in<0x80390A70, 3>, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x8036FB5C, lk::stand_in<0x8036FB5C, 4>, rk::none);
    bench.register_port(0x8036F8BC, lk::stand_in<0x8036F8BC, 1, 0, 1>, rk::none);
    bench.register_port(0x8038FE24, lk::stand_in<0x8038FE24, 1>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3, kNewProc>, rk::r3);
    bench.register_port(0x803A5CC4, lk::stand_in<0x803A5CC4, 1>, rk::none);
    rt::write32(cpu(), kZero, 0);
    rt::write32(cpu(), kGObj + 0x28, kJoint);
    rt::write32(cpu(), kGObj + 0x2C, kData);
    for (u32 i = 0; i < 4; ++i) rt::write32(cpu(), kSections + 4 * i, 0x80B57000 + 0x10 * i);
    for (u32 i = 0; i < 66; ++i) rt::write32(cpu(), kStamps + 4 * i, 0x9000 + i);
    rt::write8(cpu(), kGroupByte, 0xFD);
    lk::set_answer(cpu(), kLoaded, kNewJoint);
    lk::set_answer(cpu(), kNewProc, kProc);
    lk::set_answer(cpu(), kLine, 0x80000005);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // The first `n` entries listed (by a word with only its top bit).
  void list_first(u32 n) {
    for (u32 e = 0; e < 66; ++e) rt::write32(cpu(), kListedWords + 4 * e, e < n ? 0x80000000 : 0);
  }
  void prepare(u8 menu, u8 top, u32 texts) {
    rt::write8(cpu(), kMenu, menu);
    rt::write8(cpu(), kData, top);
    for (u32 i = 0; i < 8; ++i) rt::write32(cpu(), kData + 8 + 4 * i, (texts >> i & 1) ? 0x80B6F000 + 0x10 * i : 0);
    rt::write32(cpu(), kData + 40, 0x80B6F800);
    rt::write8(cpu(), kProc + 0x0D, 0xC6);
    lk::clear_log(cpu());
  }
};

struct ArrowCase {
  std::string what;
  u8 top;
  u32 listed;
};

TEST_F(InfoPageLockstep, TheBuildingArrowsCountTheListedEntriesThemselves) {
  std::vector<ArrowCase> cases;
  for (const u8 top : {0, 1, 2, 0x80, 0xFF})
    for (const u32 n : {0u, 4u, 5u, 6u, 66u}) cases.push_back({fmt::format("top {} listed {}", top, n), top, n});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const ArrowCase& k) {
    list_first(k.listed);
    prepare(29, k.top, 0);
    testing::expect_clean_check(bench, checked, k.what, kArrows, {kGObj});
  });
}

struct ShownCase {
  std::string what;
  u8 menu, top;
  u32 count, texts;
};

TEST_F(InfoPageLockstep, TheShownProcKeepsTheArrowsByTheAskedCountOrLeaves) {
  std::vector<ShownCase> cases;
  for (const u8 top : {0, 1, 0x80, 0xFF})
    for (const u32 count : {0u, 4u, 5u, 0x104u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu})
      cases.push_back({fmt::format("top {} count {:#x}", top, count), 29, top, count, 0});
  for (const u32 texts : {0x00u, 0xFFu, 0x5Au, 0x81u})
    cases.push_back({fmt::format("leaving with texts {:#x}", texts), 5, 1, 9, texts});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const ShownCase& k) {
    lk::set_answer(cpu(), kCount, k.count);
    prepare(k.menu, k.top, k.texts);
    testing::expect_clean_check(bench, checked, k.what, kShown, {kGObj});
  });
}

struct WaitingCase {
  std::string what;
  u8 menu;
  u32 delay, listed, texts, fpscr;
};

TEST_F(InfoPageLockstep, TheWaitingProcCountsDownBuildsTheFirstRowsAndTheModelOrLeaves) {
  bench.register_port(kArrows, lk::stand_in<kArrows, 1>, rk::none);
  std::vector<WaitingCase> cases = {{"waiting 10", 29, 10, 4, 0, 0},
                                    {"waiting 0x80000000", 29, 0x80000000, 4, 0, 0},
                                    {"waiting 1", 29, 1, 4, 0, 0},
                                    {"leaving while waiting", 33, 3, 4, 0xC3, 0},
                                    {"leaving with no texts", 0, 0, 4, 0, 0}};
  for (const u32 listed : {0u, 1u, 3u, 4u, 9u})
    cases.push_back({fmt::format("built with {} listed", listed), 29, 0, listed, 0, 0});
  cases.push_back({"built over sticky flags", 29, 0, 2, 0, 0x9E000000});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const WaitingCase& k) {
    list_first(k.listed);
    // The order starts with the listed entries backwards, so that the rows'
    // entries are not their row numbers.
    for (u32 i = 0; i < 66; ++i) rt::write8(cpu(), kOrder + i, u8(i < 8 ? 7 - i : i));
    for (u32 e = 0; e < 66; ++e) rt::write32(cpu(), kListedWords + 4 * e, e < 8 && 7 - e < k.listed ? 0x80 : 0);
    prepare(k.menu, 0, k.texts);
    rt::write32(cpu(), kData + 4, k.delay);
    cpu().regs.fpscr = k.fpscr;
    testing::expect_clean_check(bench, checked, k.what, kWaiting, {kGObj});
  });
}

}  // namespace
}  // namespace korv::game::mn_info_page_lockstep_test
