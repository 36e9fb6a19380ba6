// The home-run contest's saved-units accessor, best table and end process in
// lockstep against guest code written from their steps: the unsigned
// division and the multiply modulo 2^32 over kinds that share a selectable
// kind, and the end process's waits, signed and unsigned, and best update.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_home_run_end_lockstep();

namespace korv::game::gm_home_run_end_lockstep_test {
namespace gm_home_run_end_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kSavedUnits = 0x80180AE4, kLoadBest = 0x80180B18, kSaveBest = 0x80180BA0, kEnd = 0x80181598;
constexpr u32 kState = 0x80472E48, kBest = kState + 0x14, kValue = 0x80472EC8;
constexpr u32 kNoResultWait = 0x804D65D8;
constexpr u32 kPadWords = 0x804C20BC;
constexpr u32 kSelKinds = 0x80B50000;  // a byte per fighter kind: its selectable kind
constexpr u32 kSaved = 0x80B51000;     // the saved best words
constexpr u32 kScene = 1;

// Answers from guest tables, so both runs of a check see the same.
void sel_kind(rt::Cpu& c) {
  const u32 kind = c.regs.gpr[3];
  lk::stand_in<0x80164024, 1>(c);
  c.regs.gpr[3] = 0xAB00u | rt::read8(c, kSelKinds + (kind & 0xFF));
}
void saved_word(rt::Cpu& c) {
  const u32 k = c.regs.gpr[3];
  lk::stand_in<0x8015D06C, 1>(c);
  c.regs.gpr[3] = kSaved + 4 * (k & 0xFF);
}

struct HomeRunEndLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  HomeRunEndLockstep() {
    bench.load(guest_code_gm_home_run_end_lockstep());
    bench.register_unit("vantor/gm/gm_180A");
    bench.register_port(0x80164024, sel_kind, rk::r3);
    bench.register_port(0x8015D06C, saved_word, rk::r3);
    bench.register_port(0x801A4624, lk::stand_in<0x801A4624, 0, kScene>, rk::r3);
    bench.register_port(0x800237A8, lk::stand_in<0x800237A8, 3>, rk::none);
    bench.register_port(0x8016B328, lk::stand_in<0x8016B328, 0>, rk::none);
    // Kinds map to themselves but 25 and 26 share 25; 0xA9 maps to 6.
    for (u32 k = 0; k < 256; ++k) rt::write8(cpu(), kSelKinds + k, u8(k < 26 ? k : k == 26 ? 25 : k == 0xA9 ? 6 : 0));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(const std::string& what, u32 addr) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, {});
  }
};

TEST_F(HomeRunEndLockstep, SavedUnits) {
  for (const u32 v : {0u, 1234u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 429496730u}) {
    rt::write32(cpu(), kValue, v);
    check(fmt::format("value {:#x}", v), kSavedUnits);
  }
}

TEST_F(HomeRunEndLockstep, BestTableLoadAndSave) {
  const u32 fills[] = {0, 9, 10, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 12345679};
  for (const u32 fill : fills) {
    for (u32 k = 0; k < 27; ++k) rt::write32(cpu(), kSaved + 4 * k, fill + 3 * k);
    check(fmt::format("load, saved from {:#x}", fill), kLoadBest);
    for (u32 k = 0; k < 27; ++k) rt::write32(cpu(), kBest + 4 * k, fill ^ (0x11111111 * (k % 16)));
    check(fmt::format("save, table from {:#x}", fill), kSaveBest);
  }
}

TEST_F(HomeRunEndLockstep, EndProcessWaitsAndBest) {
  struct Case {
    std::string what;
    u32 scene;
    u8 flags;
    u32 no_result_wait, settle_wait, pad;
    u32 best, value;
  };
  std::vector<Case> cases;
  cases.push_back({"scene change pending", 1, 0x05, 0, 239, 0x100, 0, 9});
  for (const u8 flags : {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x0C, 0xF3})
    for (const u32 wait : {0u, 59u, 60u, 61u, 238u, 239u, 240u, 0x7FFFFFFFu, 0xFFFFFFFFu})
      for (const u32 pad : {0u, 0x100u, 0xFFFFFEFFu})
        cases.push_back({fmt::format("flags {:#x} waits {:#x} pad {:#x}", flags, wait, pad), 0, flags, wait, wait,
                         pad, 5, 9});
  for (const u32 best : {0u, 8u, 9u, 10u, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu})
    cases.push_back({fmt::format("best {:#x}", best), 0, 0x04, 0, 239, 0, best, 9});
  for (const Case& k : cases) {
    lk::set_answer(cpu(), kScene, k.scene);
    rt::write8(cpu(), kState, k.flags);
    rt::write32(cpu(), kState + 4, 0xFFFFFFA9);
    rt::write32(cpu(), kState + 0x0C, k.settle_wait);
    rt::write8(cpu(), kState + 0x10, 3);
    rt::write32(cpu(), kPadWords + 68 * 3 + 8, k.pad);
    rt::write32(cpu(), kBest + 4 * 6, k.best);
    rt::write32(cpu(), kValue, k.value);
    rt::write32(cpu(), kNoResultWait, k.no_result_wait);
    check(k.what, kEnd);
  }
}

}  // namespace
}  // namespace gm_home_run_end_lockstep_test
}  // namespace korv::game::gm_home_run_end_lockstep_test
