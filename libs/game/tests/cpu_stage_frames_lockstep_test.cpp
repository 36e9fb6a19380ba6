// The CPU stage-situation frame and floor-hold frame in lockstep with guest
// code written from their steps, in both floating-point modes: the code's
// sign and its three bits, the handler, the reference point of the blast
// zones in single precision (inexact and NaN zones), the spot or the walk to
// the target word, the floor probe under the fighter and its claimed lines,
// the detour under way and the mode-4 gate.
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

const korv::testing::GuestCode& guest_code_cpu_stage_frames_lockstep();

namespace korv::game::cpu_stage_frames_lockstep_test {
namespace {

constexpr u32 kSituationFrame = 0x800AE7AC, kFloorHold = 0x800AEA8C;
constexpr u32 kFighter = 0x80A00000, kItemGObj = 0x80A20000, kItem = 0x80A21000, kPool = 0x80B90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

namespace answer {
// Byte offsets from kPool. spot takes two words, 0x24 for x and 0x28 for y, so a new answer has to
// start at 0x2C or later.
constexpr u32 target = 0x00, item = 0x04, found = 0x08, floor = 0x0C, claimed = 0x10, left = 0x14, right = 0x18,
              bottom = 0x1C, top = 0x20, spot = 0x24;
}  // namespace answer

// The offset is a template argument, so each instantiation is a plain function without captured
// state that can be registered for a different callee.
template <u32 Off>
void word_answer(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kPool + Off);
}
template <u32 Off>
void float_answer(rt::Cpu& c) {
  // The stored single is widened to double and put in both halves of the register, so a value such
  // as -230.7f arrives with its single-precision rounding already done.
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kPool + Off)));
  c.regs.fpr[1] = {v, v};
}
// The spot is written even when found is 0, so on that path the r3 answer alone tells the caller
// that there is none.
void spot_toward(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[4], rt::read32(c, kPool + answer::spot));
  rt::write32(c, c.regs.gpr[4] + 4, rt::read32(c, kPool + answer::spot + 4));
  c.regs.gpr[3] = rt::read32(c, kPool + answer::found);
}
// As in spot_toward, the outputs are filled in whatever the answer. r3 is the output pointer until
// the last line turns it into the result, so that line must stay last.
void floor_probe(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[3], rt::read32(c, kPool + answer::spot));
  rt::write32(c, c.regs.gpr[3] + 4, rt::read32(c, kPool + answer::spot + 4));
  rt::write32(c, c.regs.gpr[4], 0x2A);
  c.regs.gpr[3] = rt::read32(c, kPool + answer::floor);
}
void nothing(rt::Cpu&) {}

// The defaults describe one complete situation, and each entry in the list overrides just the
// fields that it names. The default code is -1 when read as signed.
struct Case {
  std::string what;
  u32 code = 0xFFFFFFFF, airborne = 0, target = 0x80A30000;
  f32 x = 12.5f, y = -3.25f;
  f32 left = -230.7f, right = 180.3f, bottom = -140.1f, top = 190.9f;
  u32 found = 1, floor = 1, claimed = 0;
  u32 mode = 1, requested = 2, remembered = 3, detour = 0;
  u32 held = 0, kind = 0;
  u32 stage = 4;
};

TEST(CpuStageFramesLockstep, MatchTheirGuestCode) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_cpu_stage_frames_lockstep());
  bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
  namespace rk = rt::return_kind;
  bench.register_port(0x800A4BEC, word_answer<answer::target>, rk::r3);
  bench.register_port(0x800A5F4C, word_answer<answer::item>, rk::r3);
  bench.register_port(0x800A648C, word_answer<answer::item>, rk::r3);
  bench.register_port(0x800A8210, nothing, rk::none);
  bench.register_port(0x80224B50, float_answer<answer::left>, rk::f1);
  bench.register_port(0x80224B38, float_answer<answer::right>, rk::f1);
  bench.register_port(0x80224B80, float_answer<answer::bottom>, rk::f1);
  bench.register_port(0x80224B68, float_answer<answer::top>, rk::f1);
  bench.register_port(0x800A6FC4, spot_toward, rk::r3);
  bench.register_port(0x800A75DC, nothing, rk::none);
  bench.register_port(0x800A1CC4, nothing, rk::none);
  bench.register_port(0x800ADE48, nothing, rk::r3);
  bench.register_port(0x8004F008, floor_probe, rk::r3);
  bench.register_port(0x800A1B38, word_answer<answer::claimed>, rk::r3);
  rt::Cpu& cpu = bench.cpu();
  const auto w = [&](u32 addr, u32 v) { rt::write32(cpu, addr, v); };
  const auto s = [&](u32 addr, f32 v) { w(addr, std::bit_cast<u32>(v)); };
  // Negative zero compares equal to zero but has different bits, so a port that writes a literal
  // 0.0f where the guest code copies this constant would differ.
  s(0x804D87D8, -0.0f);
  s(0x804D8868, 0.4999f);
  s(0x804D8838, 300.3f);
  s(0x804D8858, 12.7f);
  s(0x804D8848, 6.25f);
  // The held object reaches its kind through this pointer: the word at +0x2C leads to kItem, whose
  // word at +0x10 is set for each case.
  w(kItemGObj + 0x2C, kItem);
  w(kPool + answer::item, 0x80A21100);
  s(kPool + answer::spot, -7.3f);
  s(kPool + answer::spot + 4, 3.1f);
  // Entry 4 of a table of words, 4 * 4 = 16, which matches the default stage 4. Stage 6 would use
  // offset 24, which this test does not fill.
  w(0x803C6594 + 16, 0x80EE0000);

  const std::vector<Case> cases = {
      {.what = "negative code, spot found"},
      {.what = "negative code, no spot", .found = 0},
      {.what = "negative code, no spot and no target", .target = 0, .found = 0},
      {.what = "negative code in the air", .airborne = 1},
      {.what = "negative code, airborne value 2", .airborne = 2},
      {.what = "code 0", .code = 0},
      {.what = "code 1", .code = 1},
      {.what = "code 2", .code = 2},
      {.what = "most negative code", .code = 0x80000000},
      {.what = "NaN zone", .left = kNaN},
      {.what = "NaN position", .x = kNaN, .y = kNaN},
      {.what = "detour under way", .detour = 5},
      {.what = "detour reset", .requested = 9, .detour = 5},
      {.what = "mode 4", .mode = 4},
      {.what = "held kind 8", .held = kItemGObj, .kind = 8},
      {.what = "held kind 35", .held = kItemGObj, .kind = 35},
      {.what = "no floor", .floor = 0},
      {.what = "claimed floor", .claimed = 1},
      {.what = "stage without waypoints", .stage = 6},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    for (const u32 fn : {kSituationFrame, kFloorHold}) {
      // All inputs are written again before each function runs, so nothing that the previous run
      // stored in them carries over.
      w(kPool + answer::target, c.target);
      w(kFighter + 0xE0, c.airborne);
      s(kFighter + 0xB0, c.x);
      s(kFighter + 0xB4, c.y);
      s(kPool + answer::left, c.left);
      s(kPool + answer::right, c.right);
      s(kPool + answer::bottom, c.bottom);
      s(kPool + answer::top, c.top);
      w(kPool + answer::found, c.found);
      w(kPool + answer::floor, c.floor);
      w(kPool + answer::claimed, c.claimed);
      w(kFighter + 0x1AA0, c.mode);
      w(kFighter + 0x1AA8, c.requested);
      w(kFighter + 0x1AA4, c.remembered);
      w(kFighter + 0x1AE8, c.detour);
      w(kFighter + 0x1974, c.held);
      w(kItem + 0x10, c.kind);
      w(0x8049E6C8 + 0x88, c.stage);
      // 0x5A and 0xA5 are complements, so between them these two bytes start with set and clear
      // bits in every position. 0xFF shows any bit that gets cleared.
      rt::write8(cpu, kFighter + 0x1B80, 0x5A);
      rt::write8(cpu, kFighter + 0x1B81, 0xA5);
      rt::write8(cpu, kFighter + 0x1B82, 0xFF);
      // r28 to r31 and f30 and f31 must survive a call under the PowerPC calling convention. They
      // get distinct values, 0x1C1C1C1C for r28 up to 0x1F1F1F1F for r31, so a lost or swapped
      // register can be recognised.
      for (u32 r = 28; r < 32; ++r) cpu.regs.gpr[r] = 0x01010101 * r;
      cpu.regs.fpr[30] = {1.25, 1.25};
      cpu.regs.fpr[31] = {-2.5, -2.5};
      SCOPED_TRACE(fn == kSituationFrame ? "stage-situation frame" : "floor-hold frame");
      testing::expect_clean_check(bench, checked, c.what, fn, {kFighter, 0x80A7A000, c.code});
    }
  });
}

}  // namespace
}  // namespace korv::game::cpu_stage_frames_lockstep_test
