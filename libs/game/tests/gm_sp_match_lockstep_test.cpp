// The shared single-player match logic in lockstep against guest code written
// from its steps at its guest addresses, in both floating-point modes: the
// second boss's record (the first boss's ratios stored as the callee left
// them, the bit and halfword writes), the flash stage's two values, the push
// stage's sign-extended kind, the run record's reset, the scene's enter data
// with its unbounded table index, and the costume pick's modulo and call site.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_sp_match_lockstep();

namespace korv::game {
namespace gm_sp_match_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 fn_8017C0C8 = 0x8017C0C8, fn_8017C7A0 = 0x8017C7A0, fn_8017C7EC = 0x8017C7EC,
              gm_8017CD94 = 0x8017CD94;
constexpr u32 kStamina = 0x804706CC, kRun = 0x80472CB0, kController = 0x80640000, kCostumeFn = 0x80700300;
constexpr u32 kFloatAnswers = 0x80B4E000;  // f1 of the two ratio getters, as doubles
constexpr u32 kLevel = 1, kType = 2, kGround = 3, kRecord = 4, kScene = 5, kPush = 6, kCount = 7, kPick = 8, kSceneCount = 9;

void defaults(rt::Cpu& c) {
  const u32 e = c.regs.gpr[3];
  lk::stand_in<0x8016795C, 1>(c);
  for (u32 b = 0; b < 36; ++b) rt::write8(c, e + b, u8(0x90 + b));
}
template <u32 Target, u32 Slot>
void ratio(rt::Cpu& c) {
  lk::stand_in<Target, 1>(c);
  const f64 x = std::bit_cast<f64>(rt::read64(c, kFloatAnswers + 8 * Slot));
  c.regs.fpr[1] = {x, x};
}

struct SpMatchLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  SpMatchLockstep() {
    bench.load(guest_code_gm_sp_match_lockstep());
    bench.register_unit("vantor/gm/gm_17C0");
    bench.register_port(0x8016795C, defaults, rk::none);
    bench.register_port(0x80033548, lk::stand_in<0x80033548, 1, kLevel>, rk::r3);
    bench.register_port(0x80033670, lk::stand_in<0x80033670, 1, kType>, rk::r3);
    bench.register_port(0x800338F4, ratio<0x800338F4, 0>, rk::f1);
    bench.register_port(0x80033884, ratio<0x80033884, 1>, rk::f1);
    bench.register_port(0x8016EDDC, lk::stand_in<0x8016EDDC, 2>, rk::r3);
    bench.register_port(0x8002063C, lk::stand_in<0x8002063C, 1>, rk::none);
    bench.register_port(0x801C1DAC, lk::stand_in<0x801C1DAC, 0, kGround>, rk::r3);
    bench.register_port(0x8016B350, lk::stand_in<0x8016B350, 1>, rk::none);
    bench.register_port(0x8017DF28, lk::stand_in<0x8017DF28, 0, kRecord>, rk::r3);
    bench.register_port(0x8016AE44, lk::stand_in<0x8016AE44, 0, kScene>, rk::r3);
    bench.register_port(0x80219230, lk::stand_in<0x80219230, 1, kPush>, rk::r3);
    bench.register_port(0x80169238, lk::stand_in<0x80169238, 1, kCount>, rk::r3);
    bench.register_port(kCostumeFn, lk::stand_in<kCostumeFn, 3, kPick>, rk::r3);
    bench.register_port(0x8000C160, lk::stand_in<0x8000C160, 2>, rk::none);
    bench.register_port(0x801623D8, lk::stand_in<0x801623D8, 0, kSceneCount>, rk::r3);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(SpMatchLockstep, TheSecondBossRecord) {
  struct Case {
    std::string what;
    u32 stamina, level, type;
    f64 attack, defense;
  };
  const std::vector<Case> cases = {
      {"plain", 300, 9, 2, 1.0, 0.5},
      {"wide answers", 0x12345, 0x1FE, 0xFFFFFF05, 0.1, -3.3},  // doubles stored as singles by the store
      {"out of range", 0xFFFF8000, 0x80, 0x7F, 1e40, 1e-50},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kStamina, k.stamina);
    lk::set_answer(cpu(), kLevel, k.level);
    lk::set_answer(cpu(), kType, k.type);
    rt::write64(cpu(), kFloatAnswers, std::bit_cast<u64>(k.attack));
    rt::write64(cpu(), kFloatAnswers + 8, std::bit_cast<u64>(k.defense));
    check(k.what, fn_8017C0C8, {});
  });
}

TEST_F(SpMatchLockstep, TheStageCallbacks) {
  struct Case {
    std::string what;
    u32 ground;
    u8 kind;
  };
  const std::vector<Case> cases = {{"no ground", 0, 0x21}, {"ground", 1, 0x85}, {"negative ground", 0x80000000, 0x7F}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kGround, k.ground);
    check(k.what + ", flash", fn_8017C7A0, {});
    lk::set_answer(cpu(), kRecord, kRun);
    lk::set_answer(cpu(), kScene, kController);
    lk::set_answer(cpu(), kPush, 0xCAFE0000 + k.kind);
    rt::write8(cpu(), kRun, k.kind);
    check(k.what + ", push", fn_8017C7EC, {});
  });
}

TEST_F(SpMatchLockstep, TheCostumePick) {
  struct Case {
    std::string what;
    u32 count, word, pick;
    u8 difficulty;
  };
  const std::vector<Case> cases = {
      {"modulo", 0x305, kCostumeFn | 3, 0x1FE, 4},
      {"no costumes", 0x300, kCostumeFn, 0x07, 0x84},
      {"one costume", 0x101, kCostumeFn, 0xFF, 0},
      {"255 costumes", 0xFF, kCostumeFn, 0xFE, 2},
      {"no callback", 0x305, 0, 0x07, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kCount, k.count);
    lk::set_answer(cpu(), kPick, k.pick);
    rt::write32(cpu(), kRun + 84, k.word);
    rt::write8(cpu(), kRun + 2, k.difficulty);
    check(k.what, gm_8017CD94, {kRun, 0x1211, 0x305, 0x4FF});
  });
}

TEST_F(SpMatchLockstep, TheRecordResetAndTheScenesEnterData) {
  struct Case {
    std::string what;
    u32 mode;
    u8 kind, difficulty;
  };
  const std::vector<Case> cases = {
      {"adventure", 0x100, 0x21, 4},
      {"classic", 1, 0x85, 0},
      {"all-star", 0xFF02, 0x7F, 3},
      {"past the table", 3, 0xFF, 4},
  };
  for (u32 b = 0; b < 20; ++b) rt::write8(cpu(), 0x803B7C08 + b, u8(0xE0 + b));
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    check(k.what + ", reset", 0x8017C984, {kRun});
    rt::write8(cpu(), kRun + 0, k.kind);
    rt::write8(cpu(), kRun + 2, k.difficulty);
    rt::write8(cpu(), kRun + 3, 0x83);
    rt::write8(cpu(), kRun + 4, 0x94);
    rt::write32(cpu(), kRun + 24, 0x0BADF00D);
    lk::set_answer(cpu(), kSceneCount, 0xABCD8123);
    check(k.what + ", enter data", 0x8017C9A8, {kController, kRun, k.mode});
  });
}

}  // namespace
}  // namespace gm_sp_match_lockstep_test
}  // namespace korv::game
