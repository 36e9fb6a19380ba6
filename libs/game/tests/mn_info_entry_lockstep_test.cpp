// The information page's entry in lockstep against guest code written from
// its steps, in both floating-point modes: the menu ids, the sections'
// variadic call (its last name and terminator in the stack words), the
// page GObj and record, a title slot left by the record's set-up or not,
// the page title's five floats and scale over sticky flags and rounding
// modes, and the input proc it returns.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_info_entry_lockstep();

namespace korv::game::mn_info_entry_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kEntry = 0x80252758;
constexpr u32 kConst = kSda2Base - 0x200, kStackWords = 0x80B5C000;
constexpr u32 kGObj = 0x80B51000, kData = 0x80B53000, kProc = 0x80B54000;
constexpr u32 kMenu = 0x804A04F0, kLock = 0x804D6BC8, kArchive = 0x804D6BB8, kGroupByte = 0x804D783F;
constexpr u32 kCreated = 1, kAllocated = 2, kNewProc = 3;

// The sections' call: r3 to r8 logged, then r9, r10 and the two stack words
// of the caller's parameter area beside it.
void load_sections(rt::Cpu& c) {
  const u32 n = rt::read32(c, lk::kLog);
  const u32 sp = c.regs.gpr[1];
  const u32 words[4] = {c.regs.gpr[9], c.regs.gpr[10], rt::read32(c, sp + 8), rt::read32(c, sp + 12)};
  lk::stand_in<0x80016AF0, 6>(c);
  for (u32 i = 0; i < 4; ++i) rt::write32(c, kStackWords + 16 * n + 4 * i, words[i]);
}

// Each GObj its own address and each proc too, counted in the guest log so
// that both runs answer alike.
template <u32 Target, u32 Ints, u32 Base>
void numbered(rt::Cpu& c) {
  const u32 n = rt::read32(c, lk::kLog);
  lk::stand_in<Target, Ints>(c);
  c.regs.gpr[3] = Base + 0x100 * n;
}

struct InfoEntryLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  InfoEntryLockstep() {
    bench.load(guest_code_mn_info_entry_lockstep());
    bench.register_unit("vantor/mn/mninfo");
    bench.register_port(0x80016AF0, load_sections, rk::none);
    bench.register_port(0x80251AFC, lk::stand_in<0x80251AFC, 0>, rk::none);
    bench.register_port(0x803901F0, numbered<0x803901F0, 3, kGObj>, rk::r3);
    bench.register_port(0x8037F1E4, lk::stand_in<0x8037F1E4, 1, kAllocated>, rk::r3);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x80252720, lk::stand_in<0x80252720, 1>, rk::none);
    bench.register_port(0x80390B68, lk::stand_in<0x80390B68, 4>, rk::none);
    bench.register_port(0x8038FD54, numbered<0x8038FD54, 3, kProc>, rk::r3);
    bench.register_port(0x803A5CC4, lk::stand_in<0x803A5CC4, 1>, rk::none);
    bench.register_port(0x803A5ACC, numbered<0x803A5ACC, 2, 0x80B70000>, rk::r3);
    bench.register_port(0x803A6368, lk::stand_in<0x803A6368, 2>, rk::none);
    const f32 k[6] = {-9.5f, 9.1f, 17.0f, 364.68332f, 38.38772f, 0.0521f};
    for (u32 i = 0; i < 6; ++i) rt::write32(cpu(), kConst + 4 * i, std::bit_cast<u32>(k[i]));
    rt::write32(cpu(), kArchive, 0x80B5D000);
    rt::write8(cpu(), kGroupByte, 0xFF);
    lk::set_answer(cpu(), kAllocated, kData);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

struct EntryCase {
  std::string what;
  u8 menu;
  u32 title, fpscr;
};

TEST_F(InfoEntryLockstep, TheEntryOverMenusTitleSlotsAndFloatingPointState) {
  const std::vector<EntryCase> cases = {{"from menu 5", 5, 0, 0},
                                        {"from menu 0xA9, a title left", 0xA9, 0x80B6F000, 0},
                                        {"sticky flags", 29, 0, 0x9A000000},
                                        {"round toward zero", 5, 0, 1},
                                        {"round up", 5, 0, 2},
                                        {"round down", 5, 0, 3}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const EntryCase& k) {
    rt::write16(cpu(), kLock, 0x8123);
    rt::write32(cpu(), kMenu, u32(k.menu) << 24 | 0x00AABBCC);
    rt::write32(cpu(), kData + 40, k.title);
    for (u32 i = 0; i < 3; ++i) {
      rt::write8(cpu(), kProc + 0x100 * (i + 4) + 0x0D, 0x8C);
      rt::write8(cpu(), kProc + 0x100 * (i + 8) + 0x0D, 0x4F);
    }
    cpu().regs.fpscr = k.fpscr;
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kEntry, {});
  });
}

}  // namespace
}  // namespace korv::game::mn_info_entry_lockstep_test
