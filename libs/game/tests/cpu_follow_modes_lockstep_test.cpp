// The CPU follow modes and the partner's own step in lockstep with guest
// code written from their steps: the special state handed to the plain
// mode, the slot mode's stage situation and special target, the bits,
// target and item rule, the walk towards the chosen fighter or the target,
// the separation flag's island-end move, and the mode-4 gate.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_follow_modes_lockstep();
const korv::testing::GuestCode& guest_code_cpu_own_step_lockstep();

namespace korv::game::cpu_follow_modes_lockstep_test {
namespace {

constexpr u32 kFollowAny = 0x800AFC40, kFollowSlot = 0x800AFE3C, kOwnStep = 0x800B0760;
// kPool holds the answers of the replaced callees in guest memory, one word each at the offsets
// below.
constexpr u32 kFighter = 0x80A00000, kItemGObj = 0x80A20000, kItem = 0x80A21000, kPool = 0x80B90000;

namespace answer {
constexpr u32 code = 0x00, special = 0x04, target = 0x08, item = 0x0C, chosen = 0x10;
}  // namespace answer

// The word is read when the callee runs, not when it is registered, so a new case only rewrites
// memory and the registrations stay as they are.
template <u32 Off>
void word_answer(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kPool + Off);
}
// Leaves r3 untouched, so where it is registered with an r3 result, as at 0x800ADE48, the caller
// gets back whatever r3 held.
void nothing(rt::Cpu&) {}

// The defaults give a target and an item but no chosen fighter, and a row changes only what its
// name is about. Designated initializers must keep the order of these members.
struct Case {
  std::string what;
  u32 code = 0, special = 0, target = 0x80A30000, item = kItem, chosen = 0;
  u8 flags221D = 0;
  // The two words work as a pair: 4 with 0 makes the special state row, 4 with the default 1 the
  // row without items.
  u32 w2168 = 0, w2338 = 1;
  u32 held = 0, kind = 0;
  u32 mode = 1, slot = 2;
  u8 separated = 0, bits = 0x5A;
};

TEST(CpuFollowModesLockstep, MatchTheirGuestCode) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_cpu_follow_modes_lockstep());
  bench.load(guest_code_cpu_own_step_lockstep());
  bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
  namespace rk = rt::return_kind;
  bench.register_port(0x800AECF0, nothing, rk::none);
  bench.register_port(0x800A4BEC, word_answer<answer::target>, rk::r3);
  bench.register_port(0x800A5F4C, word_answer<answer::item>, rk::r3);
  bench.register_port(0x800A648C, word_answer<answer::item>, rk::r3);
  bench.register_port(0x800A50D4, word_answer<answer::chosen>, rk::r3);
  bench.register_port(0x800A5294, word_answer<answer::chosen>, rk::r3);
  bench.register_port(0x800A75DC, nothing, rk::none);
  bench.register_port(0x800ADE48, nothing, rk::r3);
  bench.register_port(0x800A229C, word_answer<answer::code>, rk::r3);
  bench.register_port(0x800AE7AC, nothing, rk::none);
  bench.register_port(0x800A5CE0, word_answer<answer::special>, rk::r3);
  bench.register_port(0x800A20A0, nothing, rk::none);
  bench.register_port(0x800A80E4, nothing, rk::none);
  bench.register_port(0x800A8DE4, nothing, rk::none);
  bench.register_port(0x800A7AAC, nothing, rk::none);
  rt::Cpu& cpu = bench.cpu();
  const auto w = [&](u32 addr, u32 v) { rt::write32(cpu, addr, v); };
  // Links the item object to its record, so that a held object at fighter + 0x1974 leads to the
  // kind written at kItem + 0x10.
  w(kItemGObj + 0x2C, kItem);
  // These two modes are planted once as 2 and 3. The default mode 1 and mode 4 match neither,
  // while the row with mode 3 matches the second.
  w(kFighter + 0x1AA4, 2);
  w(kFighter + 0x1AA8, 3);

  const std::vector<Case> cases = {
      {.what = "follows the chosen fighter", .chosen = 0x80A50000},
      {.what = "follows the target", .item = 0},
      {.what = "follows nobody", .target = 0, .item = 0},
      {.what = "special state by its bit", .flags221D = 0x02},
      {.what = "special state by its words", .w2168 = 4, .w2338 = 0},
      {.what = "no items looked for", .w2168 = 4},
      {.what = "held kind 18", .held = kItemGObj, .kind = 18},
      {.what = "held kind 2", .held = kItemGObj, .kind = 2},
      {.what = "stage situation", .code = 0x80000000},
      {.what = "special target", .special = 0x80A40000},
      {.what = "special target in mode 4", .special = 0x80A40000, .mode = 4},
      {.what = "mode 4", .mode = 4},
      {.what = "mode kept as requested", .mode = 3},
      {.what = "separated", .separated = 0x80},
      {.what = "separated in mode 4", .mode = 4, .separated = 0x80},
      {.what = "bits set", .bits = 0xFF},
      {.what = "bits clear", .bits = 0x00},
  };
  for (const u32 fn : {kFollowAny, kFollowSlot, kOwnStep}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // Each case writes all its inputs again, because a run may change the fighter's fields and
      // the next case must not inherit them.
      w(kPool + answer::code, c.code);
      w(kPool + answer::special, c.special);
      w(kPool + answer::target, c.target);
      w(kPool + answer::item, c.item);
      w(kPool + answer::chosen, c.chosen);
      rt::write8(cpu, kFighter + 0x221D, c.flags221D);
      w(kFighter + 0x2168, c.w2168);
      w(kFighter + 0x2338, c.w2338);
      w(kFighter + 0x1974, c.held);
      w(kItem + 0x10, c.kind);
      w(kFighter + 0x1AA0, c.mode);
      // A nonzero start value, so that a store of zero here changes memory.
      w(kFighter + 0x1AE8, 77);
      // The extra bits give 0xBC or 0x3C, so a test or store with the wrong mask shows up beside
      // the 0x80 bit.
      rt::write8(cpu, kFighter + 0x1B83, u8(c.separated | 0x3C));
      rt::write8(cpu, kFighter + 0x1B80, c.bits);
      rt::write8(cpu, kFighter + 0x1B81, c.bits);
      rt::write8(cpu, kFighter + 0x1B82, c.bits);
      // r27 to r31 must survive a call under the PowerPC calling convention. Distinct patterns,
      // 0x1B1B1B1B up to 0x1F1F1F1F, make a lost or swapped register visible.
      for (u32 r = 27; r < 32; ++r) cpu.regs.gpr[r] = 0x01010101 * r;
      testing::expect_clean_check(bench, checked, c.what, fn, {kFighter, c.slot});
    }
  }
}

}  // namespace
}  // namespace korv::game::cpu_follow_modes_lockstep_test
