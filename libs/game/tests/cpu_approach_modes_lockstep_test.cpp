// The CPU approach modes in lockstep with guest code written from their
// steps, in both floating-point modes: the stage situation, the special
// target and the special state handed to the plain mode, the close-range
// bit on both sides of the per-kind range (NaN included), the distance limit
// of the first mode with its second root, the walk to the item, and the goal
// next to a near target through the inline square root.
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

const korv::testing::GuestCode& guest_code_cpu_approach_modes_lockstep();

namespace korv::game::cpu_approach_modes_lockstep_test {
namespace {

constexpr u32 kApproach = 0x800AF290, kTwin = 0x800AF78C;
constexpr u32 kFighter = 0x80A00000, kTarget = 0x80A10000, kItemGObj = 0x80A20000, kItem = 0x80A21000;
constexpr u32 kPool = 0x80B90000, kRangeBlock = 0x80B80000, kRanges = 0x80B81000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

namespace answer {
// Byte offsets from kPool. The spot is three words long and takes 0x20 to 0x2B.
constexpr u32 code = 0x00, special = 0x04, target = 0x08, item = 0x0C, held_up = 0x10, found = 0x14, root = 0x18,
              spot = 0x20;
}  // namespace answer

template <u32 Off>
void word_answer(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kPool + Off);
}
// A root that depends on its argument, scaled by the case's factor.
void root(rt::Cpu& c) {
  // The factor is a single widened to double, so 2500 times 0.01f is slightly under 25 (about
  // 24.9999994) and becomes exactly 25 only when rounded to single.
  const f64 v = c.regs.fpr[1].ps0 * f64(std::bit_cast<f32>(rt::read32(c, kPool + answer::root)));
  c.regs.fpr[1] = {v, v};
}
void spot_near(rt::Cpu& c) {
  // The spot is written even when the found answer is 0, so a caller has to go by r3 and not by
  // the buffer.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, kPool + answer::spot + 4 * i));
  c.regs.gpr[3] = rt::read32(c, kPool + answer::found);
}
void nothing(rt::Cpu&) {}

// The defaults describe a near target: offsets 30 and 40 give 900 + 1600 = 2500, a true distance
// of 50, inside close_in at 55. The scaled root of 25 is inside both range and limit. A case names
// only what differs, and designated initialisers must follow the order of the fields here.
struct Case {
  std::string what;
  u32 code = 0, special = 0, target = kTarget, item = 0, held_up = 0;
  f32 x = 0.0f, y = 0.0f, tx = 30.0f, ty = 40.0f;
  u32 airborne = 0, kind = 2;
  f32 range = 40.0f, root_scale = 0.01f, limit = 1000.0f;
  u8 flags221D = 0;
  u32 w2168 = 0, w2338 = 1;
  u32 mode = 1, detour = 0, found = 1;
  f64 close_in = 55.0;
};

TEST(CpuApproachModesLockstep, MatchTheirGuestCode) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_cpu_approach_modes_lockstep());
  bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
  namespace rk = rt::return_kind;
  bench.register_port(0x800A229C, word_answer<answer::code>, rk::r3);
  bench.register_port(0x800AE7AC, nothing, rk::none);
  bench.register_port(0x800A5CE0, word_answer<answer::special>, rk::r3);
  bench.register_port(0x800A20A0, nothing, rk::none);
  bench.register_port(0x800A80E4, nothing, rk::none);
  bench.register_port(0x800ADE48, nothing, rk::r3);
  bench.register_port(0x800AECF0, nothing, rk::none);
  bench.register_port(0x800A4BEC, word_answer<answer::target>, rk::r3);
  // This callee and the next share one answer word, so a case cannot give them different items.
  bench.register_port(0x800A5F4C, word_answer<answer::item>, rk::r3);
  bench.register_port(0x800A648C, word_answer<answer::item>, rk::r3);
  bench.register_port(0x800A1C44, word_answer<answer::held_up>, rk::r3);
  bench.register_port(0x8000D5BC, root, rk::f1);
  bench.register_port(0x800AEA8C, nothing, rk::none);
  bench.register_port(0x800A866C, nothing, rk::none);
  bench.register_port(0x800A6700, spot_near, rk::r3);
  bench.register_port(0x800A1CC4, nothing, rk::none);
  rt::Cpu& cpu = bench.cpu();
  const auto w = [&](u32 addr, u32 v) { rt::write32(cpu, addr, v); };
  const auto s = [&](u32 addr, f32 v) { w(addr, std::bit_cast<u32>(v)); };
  s(0x804D87D8, 0.0f);
  rt::write64(cpu, 0x804D8830, std::bit_cast<u64>(0.5));
  rt::write64(cpu, 0x804D88C0, std::bit_cast<u64>(3.0));
  s(0x804D8848, 6.25f);
  // The range is reached through two pointers: this word leads to the block, and the block's word
  // at 0x20 leads to the table of singles.
  w(0x804D64FC, kRangeBlock);
  w(kRangeBlock + 0x20, kRanges);
  w(kItemGObj + 0x2C, kItem);
  s(kPool + answer::spot, -12.5f);
  s(kPool + answer::spot + 4, 40.25f);
  s(kPool + answer::spot + 8, 99.0f);
  // This is 0x8049E750, the word that the air move path cases fill with their stage number.
  w(0x8049E6C8 + 0x88, 4);
  w(0x803C6594 + 16, 0x80EE0000);
  w(kFighter + 0x1AA4, 2);
  w(kFighter + 0x1AA8, 3);

  // The root stand-in answers 0.01 x q: q = 2500 gives 25.
  const std::vector<Case> cases = {
      {.what = "stage situation", .code = 0xFFFFFFFE},
      {.what = "special target", .special = 0x80A40000},
      {.what = "special target in mode 4", .special = 0x80A40000, .mode = 4},
      {.what = "special state by its bit", .flags221D = 0x02},
      {.what = "special state by its words", .w2168 = 5, .w2338 = 0},
      {.what = "near target, goal placed"},
      {.what = "within the per-kind range", .range = 25.5f},
      {.what = "at the per-kind range", .range = 25.0f},
      {.what = "NaN range", .range = kNaN},
      {.what = "held up", .held_up = 1},
      {.what = "airborne", .airborne = 1},
      {.what = "airborne value 2", .airborne = 2},
      {.what = "no target", .target = 0},
      {.what = "beyond the distance limit", .limit = 24.9f},
      {.what = "at the distance limit", .limit = 25.0f},
      {.what = "NaN limit", .limit = kNaN},
      {.what = "item of interest", .item = kItem},
      {.what = "beyond the close-in distance", .close_in = 49.0},
      {.what = "inexact positions", .x = 3.3f, .y = -1.7f, .tx = 21.9f, .ty = 9.1f, .root_scale = 0.0137f},
      {.what = "NaN position", .x = kNaN},
      {.what = "no spot", .found = 0},
      {.what = "detour under way", .mode = 3, .detour = 5},
      {.what = "mode 4", .mode = 4},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    // The inputs are written again for each routine, so the second starts from the same values as
    // the first and not from what the first left behind.
    for (const u32 fn : {kApproach, kTwin}) {
      SCOPED_TRACE(fn == kApproach ? "approach mode" : "its twin");
      w(kPool + answer::code, c.code);
      w(kPool + answer::special, c.special);
      w(kPool + answer::target, c.target);
      w(kPool + answer::item, c.item);
      w(kPool + answer::held_up, c.held_up);
      w(kPool + answer::found, c.found);
      s(kPool + answer::root, c.root_scale);
      s(kFighter + 0xB0, c.x);
      s(kFighter + 0xB4, c.y);
      s(kTarget + 0xB0, c.tx);
      s(kTarget + 0xB4, c.ty);
      w(kFighter + 0xE0, c.airborne);
      w(kFighter + 0x4, c.kind);
      // Only the entry for the case's kind is set; with kind 2 that is kRanges + 8.
      s(kRanges + 4 * c.kind, c.range);
      s(kFighter + 0x1AC8, c.limit);
      rt::write8(cpu, kFighter + 0x221D, c.flags221D);
      w(kFighter + 0x2168, c.w2168);
      w(kFighter + 0x2338, c.w2338);
      w(kFighter + 0x1AA0, c.mode);
      w(kFighter + 0x1AE8, c.detour);
      // The close-in distance is a double at a fixed address, not a fighter field, so it needs all
      // 64 bits written: 55 keeps the default distance of 50 inside and 49 puts it beyond.
      rt::write64(cpu, 0x804D8920, std::bit_cast<u64>(c.close_in));
      // Nonzero starting bytes make a cleared bit visible. With 0xFF in the third byte a clear
      // shows there, while setting a bit changes nothing.
      rt::write8(cpu, kFighter + 0x1B80, 0x5A);
      rt::write8(cpu, kFighter + 0x1B81, 0xA5);
      rt::write8(cpu, kFighter + 0x1B82, 0xFF);
      // Resets the goal so that one placed by an earlier run cannot pass for this run's result.
      s(kFighter + 0x1ADC, 1.0f);
      // Gives r26 to r31 distinct values, 0x1A1A1A1A up to 0x1F1F1F1F. The PowerPC calling
      // convention has a callee preserve these registers, and distinct values tell a swapped
      // restore from a correct one.
      for (u32 r = 26; r < 32; ++r) cpu.regs.gpr[r] = 0x01010101 * r;
      testing::expect_clean_check(bench, checked, c.what, fn, {kFighter});
    }
  });
}

}  // namespace
}  // namespace korv::game::cpu_approach_modes_lockstep_test
