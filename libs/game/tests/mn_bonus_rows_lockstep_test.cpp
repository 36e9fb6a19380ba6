// The bonus list's row texts and model proc in lockstep against guest code
// written from their steps, in both floating-point modes: the fifteen
// texts' places (a single multiply and add per row, with sticky flags set
// or clear before), their three call sites and the fill after the last
// row; the model's frame cycle over the signed word's ends and the inexact
// conversions of frames past -2^24, the arrows by scroll, count and a missing child.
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

const korv::testing::GuestCode& guest_code_mn_bonus_rows_lockstep();

namespace korv::game::mn_bonus_rows_lockstep_test {
namespace mn_bonus_rows_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kRows = 0x80252ADC, kModel = 0x80252E4C;
constexpr u32 kData = 0x804A09B0, kConst = 0x80B58000;
constexpr u32 kGObj = 0x80B51000, kJoint = 0x80B52000, kChild = 0x80B52100, kSibling = 0x80B52200;
constexpr u32 kCountAnswer = 1;

// Each new text its own address, counted in the guest log so that both runs
// answer alike.
void text_create(rt::Cpu& c) {
  const u32 n = rt::read32(c, lk::kLog);
  lk::stand_in<0x803A5ACC, 2>(c);
  c.regs.gpr[3] = 0x80B70000 + 0x100 * n;
}

struct BonusRowsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  BonusRowsLockstep() {
    bench.load(guest_code_mn_bonus_rows_lockstep());
    bench.register_unit("vantor/mn/mninfobonus");
    bench.register_port(0x803A5ACC, text_create, rk::r3);
    bench.register_port(0x802529B4, lk::stand_in<0x802529B4, 0>, rk::none);
    bench.register_port(0x802528F8, lk::stand_in<0x802528F8, 0, kCountAnswer>, rk::r3);
    bench.register_port(0x80371D00, lk::stand_in<0x80371D00, 2>, rk::none);
    bench.register_port(0x80371F00, lk::stand_in<0x80371F00, 2>, rk::none);
    bench.register_port(0x8036F8BC, lk::stand_in<0x8036F8BC, 1, 0, 1, true>, rk::none);
    bench.register_port(0x80370928, lk::stand_in<0x80370928, 1>, rk::none);
    const u32 words[12] = {std::bit_cast<u32>(-14.0f), 0xC0CB3333, 0x403147AE, std::bit_cast<u32>(17.0f),
                           0x410E6666, std::bit_cast<u32>(1.25f), std::bit_cast<u32>(-5.0f), 0xC0980001,
                           std::bit_cast<u32>(-6.25f), std::bit_cast<u32>(18.5f), std::bit_cast<u32>(2.5f),
                           0x3D0B4396};
    for (u32 i = 0; i < 12; ++i) rt::write32(cpu(), kConst + 4 * i, words[i]);
    rt::write64(cpu(), kConst + 48, 0x4330000080000000ull);
    rt::write32(cpu(), kGObj + 0x28, kJoint);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

struct RowsCase {
  std::string what;
  u32 fpscr;
};

TEST_F(BonusRowsLockstep, TheRowTextsOverStickyFlags) {
  const std::vector<RowsCase> cases = {{"flags clear", 0}, {"inexact and overflow sticky", 0x92000000}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const RowsCase& k) {
    for (u32 i = 0; i < 15; ++i) rt::write32(cpu(), kData + 4 + 4 * i, 0xDEAD0000 + i);
    cpu().regs.fpscr = k.fpscr;
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kRows, {0x80B5F000});
  });
}

struct ModelCase {
  std::string what;
  i32 frame, scroll;
  u32 count;
  u32 child;
};

TEST_F(BonusRowsLockstep, TheModelProcOverFramesScrollsCountsAndChildren) {
  std::vector<ModelCase> cases;
  for (const i32 frame : {0, 1, 199, 200, 201, -1, 0x7FFFFFFF, i32(0x80000000), 16777216, -16777219, -16777220, -100000002})
    cases.push_back({fmt::format("frame {}", frame), frame, 0, 3, kChild});
  for (const i32 scroll : {-1, 0, 1, 0x7FFFFFFF, i32(0x80000000)})
    for (const u32 count : {0u, 5u, 6u, 7u, 0x80000000u})
      cases.push_back({fmt::format("scroll {} count {:#x}", scroll, count), 17, scroll, count, kChild});
  cases.push_back({"no child", 9, 1, 9, 0});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const ModelCase& k) {
    rt::write32(cpu(), kData + 0x48, u32(k.frame));
    rt::write32(cpu(), kData, u32(k.scroll));
    lk::set_answer(cpu(), kCountAnswer, k.count);
    rt::write32(cpu(), kJoint + 0x10, k.child);
    rt::write32(cpu(), kChild + 0x08, kSibling);
    cpu().regs.fpscr = 0;
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kModel, {kGObj});
  });
}

}  // namespace
}  // namespace mn_bonus_rows_lockstep_test
}  // namespace korv::game::mn_bonus_rows_lockstep_test
