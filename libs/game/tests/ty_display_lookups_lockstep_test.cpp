// The trophy display's entry search and name accessors in lockstep
// against guest code written from their steps: the search's blocks over both
// tables in both language settings, its saved registers and frame, and the
// three name accessors' table copies in the frame for groups at and above 0x80.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_display_lookups_lockstep();

namespace korv::game::ty_display_lookups_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kFindEntry = 0x8031B9DC, kJointName = 0x8031BB34, kAnimationName = 0x8031BB94, kArchiveName = 0x8031BBF4;
constexpr u32 kUsWord = 0x804D6EAC, kMainWord = 0x804D6EB0, kUs = 0x80A10000, kMain = 0x80A20000;
constexpr u32 kNames = 0x803B8988;
constexpr u32 kSettingUS = 1;  // answer slot of the language test

struct TyDisplayLookupsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TyDisplayLookupsLockstep() {
    bench.load(guest_code_ty_display_lookups_lockstep());
    bench.register_unit("vantor/ty/tydisplay");
    bench.register_port(0x8000ADD4, lk::stand_in<0x8000ADD4, 0, kSettingUS>, rk::r3);
    rt::write32(cpu(), kUsWord, kUs);
    rt::write32(cpu(), kMainWord, kMain);
    const std::vector<i32> us = {7, 0x7FFFFFFF, -1};
    const std::vector<i32> main = {i32(0x80000000), 5, 7, 300, 5, -1};
    for (u32 k = 0; k < us.size(); ++k) rt::write32(cpu(), kUs + 16 * k, u32(us[k]));
    for (u32 k = 0; k < main.size(); ++k) rt::write32(cpu(), kMain + 16 * k, u32(main[k]));
    for (u32 k = 0; k < 3 * 43; ++k) rt::write32(cpu(), kNames + 4 * k, 0x80700000 + 4 * k);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(TyDisplayLookupsLockstep, EntrySearchOverBothTablesAndSettings) {
  for (const u32 us : {0u, 1u, 0x80000000u}) {
    lk::set_answer(cpu(), kSettingUS, us);
    for (const u32 t : {7u, 5u, 0x7FFFFFFFu, 0x80000000u, 300u, 11u, 0xFFFFFFFFu, 0u}) {
      cpu().regs.gpr[29] = 0x29292929;
      cpu().regs.gpr[30] = 0x30303030;
      cpu().regs.gpr[31] = 0x31313131;
      check(std::to_string(us) + " " + std::to_string(i32(t)), kFindEntry, {t});
    }
  }
  // An empty US table: the main table's search.
  rt::write32(cpu(), kUs, 0xFFFFFFFF);
  lk::set_answer(cpu(), kSettingUS, 1);
  check("empty US table", kFindEntry, {7});
}

TEST_F(TyDisplayLookupsLockstep, NamesOfEveryGroupByteFromEachTable) {
  for (const u32 accessor : {kJointName, kAnimationName, kArchiveName}) {
    const std::string table = std::to_string(accessor);
    for (u32 g = 0; g <= 42; ++g) check(table + " group " + std::to_string(g), accessor, {g});
    for (const u32 arg : {0xFFu, 0xFFFFFFFFu, 0x1234562Au, 0x80000000u})
      check(table + " argument " + std::to_string(arg), accessor, {arg});
  }
}

}  // namespace
}  // namespace korv::game::ty_display_lookups_lockstep_test
