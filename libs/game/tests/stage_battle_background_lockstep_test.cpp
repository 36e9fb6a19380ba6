// The battle stage background's scenery cycle in lockstep against guest code
// written from its steps: the countdown before and at its end, the flag
// cleared only when the root has it, the first swap's search, redraws until
// another model is picked, the later swaps from the last incoming model, a
// fade not yet ended and ended, and each of the four asserts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Each case plants the scenery state, the existing models and the answers of the replaced callees
// in guest memory, then has the process function checked on the bench against the guest code.
// Functions registered at the callees' addresses take their place. Their answers are read from
// guest memory, where the cases can set them and where the draw count is kept between calls. The
// cases share one bench, so the loop rewrites the state, models, flags and answers, and clears the
// log, before each check.
const korv::testing::GuestCode& guest_code_stage_battle_background_lockstep();

namespace korv::game::stage_battle_background_lockstep_test {
namespace stage_battle_background_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGp = 0x80A10000, kRoot = 0x80A20000, kParams = 0x80A40000, kModels = 0x80A50000;
constexpr u32 kLive = 0x80A80000;     // the live map objects by index
constexpr u32 kDrawsAt = 0x80A80100;  // the TUL_Randi count, then its answers
constexpr u32 kParamWord = 0x804D6ACC;
constexpr u32 kProcess = 0x8021A3BC;

void map_gobj(rt::Cpu& c) {
  const u32 index = c.regs.gpr[3];
  lk::stand_in<0x801C2BA4, 1>(c);
  c.regs.gpr[3] = rt::read32(c, kLive + 4 * (index & 7));
}
// Hands out the planted answers one by one: the first word counts the calls and the answers follow
// it, so the second call reads the word at offset 8. Keeping the count in guest memory lets a case
// restart the sequence by writing zero.
void randi(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  const u32 n = rt::read32(c, kDrawsAt);
  rt::write32(c, kDrawsAt, n + 1);
  c.regs.gpr[3] = rt::read32(c, kDrawsAt + 4 + 4 * n);
}
void root_flags(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  lk::stand_in<0x80371CE8, 1>(c);
  // Returns the word that the test plants at the root's offset 0x14, so the flag test depends on
  // the case and not on a fixed answer.
  c.regs.gpr[3] = rt::read32(c, j + 0x14);
}

struct BackgroundLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  BackgroundLockstep() {
    bench.load(guest_code_stage_battle_background_lockstep());
    bench.register_unit("vantor/gr/grbattle");
    bench.register_port(0x801C2BA4, map_gobj, rk::r3);
    bench.register_port(0x80380580, randi, rk::r3);
    bench.register_port(0x80371CE8, root_flags, rk::r3);
    // The last number in this and the next two registrations is the slot that set_answer fills
    // below: 2 for the created object, 3 for the animation's end and 4 for the fade's end.
    bench.register_port(0x80219D84, lk::stand_in<0x80219D84, 1, 2>, rk::r3);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, 3>, rk::r3);
    bench.register_port(0x801C96E8, lk::stand_in<0x801C96E8, 1, 4>, rk::r3);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C9604, lk::stand_in<0x801C9604, 3>, rk::none);
    bench.register_port(0x801C4A08, lk::stand_in<0x801C4A08, 1>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kGObj + 0x2C, kGp);
    rt::write32(cpu(), kGp + 0x14, 3);
    rt::write32(cpu(), kParamWord, kParams);
    rt::write32(cpu(), kParams + 0x00, 0x1234);
    rt::write32(cpu(), kParams + 0x04, 0xABCD);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(BackgroundLockstep, Process) {
  // The lists and the later fields have defaults, so a row spells out just what it needs: no
  // models, no draws, nothing ended, flag 0x10 set and a creator that succeeds. The clear-flag row
  // passes 0xFFFFFFEF, which has all bits but 0x10.
  struct Case {
    std::string what;
    u32 state, incoming, outgoing, countdown;
    std::vector<u32> live = {};  // the scenery indices that exist
    std::vector<u32> draws = {};
    u32 ended = 0, faded = 0, flags = 0x10, created = kModels + 0x400;
  };
  const u32 none = 0xFFFFFFFF;
  const std::vector<Case> cases = {
      {"waiting", 0, none, 0, 5},
      {"waiting, countdown 0", 0, none, 0, 0},
      {"waiting over", 0, none, 0, 0xFFFFFFFF},
      {"animating, flag set", 1, none, 0, 0xFFFFFFFE},
      {"animating, flag clear", 1, none, 0, 0xFFFFFFFE, {}, {}, 0, 0, 0xFFFFFFEF},
      {"first swap from model 1", 1, none, 0, 0, {1, 2}, {0, 2}, 1},
      {"first swap from model 4", 1, none, 0, 0, {4}, {2, 2, 1}, 1},
      {"first swap, nothing there", 1, none, 0, 0, {}, {0}, 1},
      {"later swap", 1, 2, 4, 0, {2}, {1, 0}, 1},
      {"swap, creator fails", 1, 4, 1, 0, {4}, {1}, 1, 0, 0x10, 0},
      {"swap, outgoing gone", 1, 2, 4, 0, {}, {2}, 1},
      {"swapping, fade running", 2, 1, 2, 0, {2}},
      {"swapping, fade over", 2, 1, 2, 0, {2}, {555}, 0, 1},
      {"swapping, outgoing gone", 2, 1, 2, 0, {}, {555}, 0, 1},
      {"state out of range", 7, 1, 2, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rt::write32(cpu(), kGp + 0xC4, k.state);
    rt::write32(cpu(), kGp + 0xC8, k.incoming);
    rt::write32(cpu(), kGp + 0xCC, k.outgoing);
    rt::write32(cpu(), kGp + 0xD0, k.countdown);
    rt::write32(cpu(), kRoot + 0x14, k.flags);
    // All eight words are cleared first, because a model left from the previous row would make a
    // missing one appear to exist.
    for (u32 i = 0; i < 8; ++i) rt::write32(cpu(), kLive + 4 * i, 0);
    // Models lie 0x1000 apart, so index 2 is at 0x80A52000. The default created object, at offset
    // 0x400, matches none of them, which keeps a new model distinct from an existing one.
    for (const u32 i : k.live) rt::write32(cpu(), kLive + 4 * i, kModels + 0x1000 * i);
    rt::write32(cpu(), kDrawsAt, 0);
    for (u32 i = 0; i < k.draws.size(); ++i) rt::write32(cpu(), kDrawsAt + 4 + 4 * i, k.draws[i]);
    lk::set_answer(cpu(), 2, k.created);
    lk::set_answer(cpu(), 3, k.ended);
    lk::set_answer(cpu(), 4, k.faded);
    // The log is emptied after the setup and directly before the check, so calls from an earlier
    // row cannot count towards this one.
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  }
}

}  // namespace
}  // namespace stage_battle_background_lockstep_test
}  // namespace korv::game::stage_battle_background_lockstep_test
