// The CPU roaming modes in lockstep with guest code written from their
// steps, in both floating-point modes: the stage situation and the special
// target of the re-rolling mode, the item of interest (walked to, and for
// the fixed mode only with empty hands), the sixty-frame test at negative
// counters, and each draw against the game's threshold with its bit stored
// before the next draw (draws equal to it and NaN draws included).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_reroll_roam_lockstep();
const korv::testing::GuestCode& guest_code_cpu_fixed_roam_lockstep();

namespace korv::game::cpu_roam_modes_lockstep_test {
namespace {

constexpr u32 kReroll = 0x800B00F8, kFixed = 0x800B126C;
constexpr u32 kFighter = 0x80A00000, kItemGObj = 0x80A20000, kItem = 0x80A21000, kPool = 0x80B90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

namespace answer {
constexpr u32 code = 0x00, special = 0x04, target = 0x08, item = 0x0C, next_draw = 0x10, draws = 0x20;
}  // namespace answer

template <u32 Off>
void word_answer(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kPool + Off);
}
// The case's draws in turn; the count lives in guest memory so that both
// sides of a check see the same sequence.
void draw(rt::Cpu& c) {
  const u32 n = rt::read32(c, kPool + answer::next_draw);
  rt::write32(c, kPool + answer::next_draw, n + 1);
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kPool + answer::draws + 4 * (n % 8))));
  c.regs.fpr[1] = {v, v};
}
void nothing(rt::Cpu&) {}

struct Case {
  std::string what;
  u32 code = 0, special = 0, item = 0, held = 0, kind = 9;
  u32 counter = 120, mode = 1;
  std::vector<f32> draws = {0.25f, 0.75f, 0.5f, 0.125f, 0.875f, 0.625f, 0.375f, 0.9f};
  f64 threshold = 0.5;
};

TEST(CpuRoamModesLockstep, MatchTheirGuestCode) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_cpu_reroll_roam_lockstep());
  bench.load(guest_code_cpu_fixed_roam_lockstep());
  bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
  namespace rk = rt::return_kind;
  bench.register_port(0x800A229C, word_answer<answer::code>, rk::r3);
  bench.register_port(0x800AE7AC, nothing, rk::none);
  bench.register_port(0x800A5CE0, word_answer<answer::special>, rk::r3);
  bench.register_port(0x800A20A0, nothing, rk::none);
  bench.register_port(0x800A80E4, nothing, rk::none);
  bench.register_port(0x800ADE48, nothing, rk::r3);
  bench.register_port(0x800A4BEC, word_answer<answer::target>, rk::r3);
  bench.register_port(0x800A61D8, word_answer<answer::item>, rk::r3);
  bench.register_port(0x800A5F4C, word_answer<answer::item>, rk::r3);
  bench.register_port(0x800A648C, word_answer<answer::target>, rk::r3);
  bench.register_port(0x800A866C, nothing, rk::none);
  bench.register_port(0x80380528, draw, rk::f1);
  bench.register_port(0x800A8940, nothing, rk::none);
  rt::Cpu& cpu = bench.cpu();
  const auto w = [&](u32 addr, u32 v) { rt::write32(cpu, addr, v); };
  w(kItemGObj + 0x2C, kItem);
  w(kPool + answer::target, 0x80A30000);
  w(kFighter + 0x1AA4, 2);
  w(kFighter + 0x1AA8, 3);

  const std::vector<Case> cases = {
      {.what = "re-roll at 120"},
      {.what = "re-roll at -60", .counter = u32(-60)},
      {.what = "no re-roll at 59", .counter = 59},
      {.what = "no re-roll at -1", .counter = u32(-1)},
      {.what = "draws at the threshold", .draws = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
      {.what = "NaN draws", .draws = {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}},
      {.what = "the game's threshold", .threshold = 0.8},
      {.what = "item of interest", .item = kItem, .held = 0},
      {.what = "item of interest while holding one", .item = kItem, .held = kItemGObj},
      {.what = "held kind 19", .item = kItem, .held = kItemGObj, .kind = 19},
      {.what = "mode 4", .mode = 4},
      {.what = "stage situation", .code = 3},
      {.what = "special target", .special = 0x80A40000},
      {.what = "special target in mode 4", .special = 0x80A40000, .mode = 4},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    for (const u32 fn : {kReroll, kFixed}) {
      SCOPED_TRACE(fn == kReroll ? "re-rolling mode" : "fixed mode");
      w(kPool + answer::code, c.code);
      w(kPool + answer::special, c.special);
      w(kPool + answer::item, c.item);
      w(kPool + answer::next_draw, 0);
      for (u32 i = 0; i < 8; ++i) w(kPool + answer::draws + 4 * i, std::bit_cast<u32>(c.draws[i]));
      rt::write64(cpu, 0x804D8830, std::bit_cast<u64>(c.threshold));
      w(kFighter + 0x1974, c.held);
      w(kItem + 0x10, c.kind);
      w(kFighter + 0x1B04, c.counter);
      w(kFighter + 0x1AA0, c.mode);
      w(kFighter + 0x1AE8, 77);
      w(kFighter + 0x1AB4, 0xFFFFFFFF);
      rt::write8(cpu, kFighter + 0x1B80, 0x5A);
      rt::write8(cpu, kFighter + 0x1B81, 0xA5);
      rt::write8(cpu, kFighter + 0x1B82, 0xFF);
      for (u32 r = 28; r < 32; ++r) cpu.regs.gpr[r] = 0x01010101 * r;
      testing::expect_clean_check(bench, checked, c.what, fn, {kFighter});
    }
  });
}

}  // namespace
}  // namespace korv::game::cpu_roam_modes_lockstep_test
