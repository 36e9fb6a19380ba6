// The CPU player's plain behaviour mode and its twin in lockstep with guest
// code written from their steps: the hand-over of a stage situation with its
// code, the special-target branch and the chase branch each with their own
// site of the core step, the item rule over held kinds, the mode-4 gate, the
// detour reset and the twin's choice of the fighter to walk to.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_plain_modes_lockstep();

namespace korv::game::cpu_plain_modes_lockstep_test {
namespace {

// The twin is also the routine at 0x800AEFB8 that the partner mode test replaces with an empty
// stub; here its own code runs.
constexpr u32 kPlain = 0x800AECF0, kTwin = 0x800AEFB8;
constexpr u32 kFighter = 0x80A00000, kItemGObj = 0x80A20000, kItem = 0x80A21000, kPool = 0x80B90000;

namespace answer {
constexpr u32 code = 0x00, special = 0x04, target = 0x08, item = 0x0C, attack_item = 0x10, chosen = 0x14;
}  // namespace answer

// One stub per answer: the offset is fixed at compile time, so the ports need no captures and each
// reads its own word of the pool.
template <u32 Off>
void word_answer(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kPool + Off);
}
void nothing(rt::Cpu&) {}

// Mode, requested and remembered are 1, 2 and 3 by default, so they all differ. Setting mode to 2
// or 3 makes it equal to exactly one of the other two, which tests the two comparisons apart.
struct Case {
  std::string what;
  u32 code = 0, special = 0, target = 0x80A30000, item = 0, chosen = 0;
  u32 mode = 1, requested = 2, remembered = 3;
  u32 held = 0, kind = 0, no_items = 0;
  u8 bits = 0x5A;
};

TEST(CpuPlainModesLockstep, MatchTheirGuestCode) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_cpu_plain_modes_lockstep());
  bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
  namespace rk = rt::return_kind;
  bench.register_port(0x800A229C, word_answer<answer::code>, rk::r3);
  bench.register_port(0x800AE7AC, nothing, rk::none);
  bench.register_port(0x800A5CE0, word_answer<answer::special>, rk::r3);
  bench.register_port(0x800A20A0, nothing, rk::none);
  bench.register_port(0x800A80E4, nothing, rk::none);
  // Declared as returning r3, but the stub leaves the register alone, so the caller gets back the
  // value it had in r3 at the call.
  bench.register_port(0x800ADE48, nothing, rk::r3);
  bench.register_port(0x800A4BEC, word_answer<answer::target>, rk::r3);
  bench.register_port(0x800A5F4C, word_answer<answer::item>, rk::r3);
  bench.register_port(0x800A648C, word_answer<answer::attack_item>, rk::r3);
  bench.register_port(0x800A866C, nothing, rk::none);
  bench.register_port(0x800A53DC, word_answer<answer::chosen>, rk::r3);
  bench.register_port(0x800A75DC, nothing, rk::none);
  rt::Cpu& cpu = bench.cpu();
  const auto w = [&](u32 addr, u32 v) { rt::write32(cpu, addr, v); };
  // The link from a held object to its item record. A held kind is reached from the fighter's
  // 0x1974 through this word at +0x2C to the item's +0x10.
  w(kItemGObj + 0x2C, kItem);
  // Set once, because no case varies this answer.
  w(kPool + answer::attack_item, 0x80ABCDEF);

  const std::vector<Case> cases = {
      {.what = "stage situation 1", .code = 1},
      {.what = "negative stage situation", .code = 0xFFFFFFFF},
      {.what = "special target", .special = 0x80A40000},
      {.what = "special target in mode 4", .special = 0x80A40000, .mode = 4},
      {.what = "chase towards the target"},
      {.what = "chase without a target", .target = 0},
      {.what = "chase to the item", .item = kItem},
      {.what = "chase towards the chosen fighter", .chosen = 0x80A50000},
      {.what = "chase in mode 4", .item = kItem, .mode = 4},
      {.what = "mode kept as requested", .mode = 2},
      {.what = "mode kept as remembered", .mode = 3},
      {.what = "held kind 9", .item = kItem, .held = kItemGObj, .kind = 9},
      {.what = "held kind 19", .item = kItem, .held = kItemGObj, .kind = 19},
      {.what = "no items looked for", .item = kItem, .no_items = 1},
      {.what = "bits set", .bits = 0xFF},
      {.what = "bits clear", .bits = 0x00},
  };
  // Both routines go through the same 16 cases, which makes 32 checks. All case inputs are written
  // again each time, so the second routine does not start from what the first one left.
  for (const u32 fn : {kPlain, kTwin}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      w(kPool + answer::code, c.code);
      w(kPool + answer::special, c.special);
      w(kPool + answer::target, c.target);
      w(kPool + answer::item, c.item);
      w(kPool + answer::chosen, c.chosen);
      w(kFighter + 0x1AA0, c.mode);
      // The offsets are not in field order: requested lies at 0x1AA8 and remembered before it at
      // 0x1AA4.
      w(kFighter + 0x1AA8, c.requested);
      w(kFighter + 0x1AA4, c.remembered);
      w(kFighter + 0x1AE8, 77);
      w(kFighter + 0x1974, c.held);
      // Written even when nothing is held; the fighter then has no link to this item.
      w(kItem + 0x10, c.kind);
      w(kFighter + 0x2168, c.no_items);
      // The three flag bytes share one pattern. The default 0x5A mixes set and clear bits, while
      // 0xFF and 0x00 show bits that are cleared or set by the run.
      rt::write8(cpu, kFighter + 0x1B80, c.bits);
      rt::write8(cpu, kFighter + 0x1B81, c.bits);
      rt::write8(cpu, kFighter + 0x1B82, c.bits);
      for (u32 r = 28; r < 32; ++r) cpu.regs.gpr[r] = 0x01010101 * r;
      testing::expect_clean_check(bench, checked, c.what, fn, {kFighter});
    }
  }
}

}  // namespace
}  // namespace korv::game::cpu_plain_modes_lockstep_test
