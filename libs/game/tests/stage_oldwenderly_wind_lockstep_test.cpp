// The old wenderly wind source's process in lockstep against guest code
// written from its steps, in both floating-point modes: rest with its random
// time and truncated replay count (equal, reversed and NaN bounds), the turn
// towards the opponents (a change of side, no change, a NaN direction), the
// blow's sound, wind frames and pushes on either side, the cycle's advance
// and its mirror, a pause and a mode outside the cycle.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Supplies the guest side of the comparison. It stands outside the namespaces below because the
// function it names is a global one.
const korv::testing::GuestCode& guest_code_stage_oldwenderly_wind_lockstep();

namespace korv::game::stage_oldwenderly_wind_lockstep_test {
namespace stage_oldwenderly_wind_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGp = 0x80A10000, kJoint = 0x80A20000, kParams = 0x80A40000, kMirrorGObj = 0x80A50000,
              kMirrorGp = 0x80A51000;
constexpr u32 kAnswersAt = 0x80A80000;  // the direction, then the TUL_Randi answers
constexpr u32 kPushLog = 0x80A90000;    // f1 to f7 of each push, as doubles
constexpr u32 kParamWord = 0x804D6A98, kPaused = 0x804D6A9C, kModes = 0x803E67D8;
constexpr u32 kProcess = 0x802113E0;

// The direction is kept as an f32 word and widened here, since f1 holds a double; the widening is
// exact, and a NaN stays a NaN.
void direction(rt::Cpu& c) {
  lk::stand_in<0x800864A8, 2>(c);
  const f64 d = f64(std::bit_cast<f32>(rt::read32(c, kAnswersAt)));
  c.regs.fpr[1] = {d, d};
}
// The count of draws is the word at + 4 and answer n the one at + 8 + 4n, so the third draw reads
// + 16.
void randi(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  const u32 n = rt::read32(c, kAnswersAt + 4);
  rt::write32(c, kAnswersAt + 4, n + 1);
  c.regs.gpr[3] = rt::read32(c, kAnswersAt + 8 + 4 * n);
}
void push(rt::Cpu& c) {
  const u32 n = rt::read32(c, kPushLog);
  rt::write32(c, kPushLog, n + 1);
  for (u32 i = 0; i < 7; ++i) rt::write64(c, kPushLog + 8 + 56 * n + 8 * i, std::bit_cast<u64>(c.regs.fpr[1 + i].ps0));
  lk::stand_in<0x80011A50, 2, 0, 4>(c);
}

struct WindLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  WindLockstep() {
    bench.load(guest_code_stage_oldwenderly_wind_lockstep());
    bench.register_unit("vantor/gr/groldwenderly");
    bench.register_port(0x800864A8, direction, rk::f1);
    bench.register_port(0x80380580, randi, rk::r3);
    bench.register_port(0x80011A50, push, rk::r3);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, 2>, rk::r3);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, 3>, rk::r3);
    bench.register_port(0x800237A8, lk::stand_in<0x800237A8, 3>, rk::none);
    bench.register_port(0x80030E44, lk::stand_in<0x80030E44, 2>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    rt::write32(cpu(), kGObj + 0x28, kJoint);
    rt::write32(cpu(), kGObj + 0x2C, kGp);
    rt::write32(cpu(), kGp + 0x14, 7);
    rt::write32(cpu(), kMirrorGObj + 0x2C, kMirrorGp);
    rt::write32(cpu(), kParamWord, kParams);
    // Index to mode: turn, blow, rest. A rest that ends at index 0 goes on to index 1 and so to a
    // blow.
    const u32 modes[] = {1, 2, 0};
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu(), kModes + 4 * i, modes[i]);
    // Two words per table, one for each side, each holding a number the others don't: 0x804D48C9
    // can only be side 1 of the first table.
    for (u32 i = 0; i < 2; ++i)
      for (const u32 table : {0x804D48C8u, 0x804D48D0u, 0x804D48D8u}) rt::write32(cpu(), table + 4 * i, table + i);
    // Scaled offsets, so the six bounds differ from one another: + 0x14 is 20 and holds about 22,
    // + 0x28 is 40 and holds about 44.
    for (u32 o = 0x14; o <= 0x28; o += 4) rt::write32(cpu(), kParams + o, std::bit_cast<u32>(1.1f * f32(o)));
    // 10.0f and the two floats just above it, so a copy must keep the last bits of the right word.
    for (u32 k = 0; k < 3; ++k) rt::write32(cpu(), kJoint + 0x38 + 4 * k, 0x41200000 + k);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(WindLockstep, Process) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    std::string what;
    u32 mode, entered, timer, row, side, cycle;
    u32 ended = 0;
    std::vector<u32> draws = {};
    f32 dir = 1.0f;
    u32 rest_a = 40, rest_b = 70;
    f32 replay_a = 2.7f, replay_b = 5.9f;
    u32 paused = 0;
  };
  // A rest ends when its timer has run down to 0 on a frame whose animation has ended; with time
  // left, an ended animation uses up a replay or, once the count is down to 1, starts again with a
  // new count. Bounds of 50 and 50 take no draw, and 3.2 and 3.9 both truncate to 3, so that case
  // lists none. The blow steps its timer first: 49 becomes 50, a push frame, while 319 becomes
  // 320, past the wind. Index 7 lies beyond the mode table's three words.
  const std::vector<Case> cases = {
      {"paused", 0, 1, 9, 0, 1, 0, 0, {}, 1.0f, 40, 70, 2.7f, 5.9f, 1},
      {"rest entered", 0, 1, 0, 0, 1, 0, 0, {11, 2}},
      {"rest entered, reversed bounds", 0, 1, 0, 0, 0, 0, 0, {11, 2}, 1.0f, 70, 40, 5.9f, 2.7f},
      {"rest entered, equal bounds", 0, 1, 0, 0, 1, 0, 0, {}, 1.0f, 50, 50, 3.2f, 3.9f},
      {"rest entered, NaN replay bound", 0, 1, 0, 0, 1, 0, 0, {11, 2}, 1.0f, 40, 70, nan, 5.9f},
      {"rest entered, negative replay bounds", 0, 1, 0, 0, 1, 0, 0, {11, 2}, 1.0f, 40, 70, -2.5f, -9.9f},
      {"rest running", 0, 0, 7, 3, 1, 0},
      {"rest over on an ended frame", 0, 0, 1, 3, 1, 0, 1},
      {"rest counting replays", 0, 0, 5, 3, 1, 0, 1},
      {"rest replaying", 0, 0, 5, 1, 0, 0, 1, {4}},
      {"rest replaying, count already low", 0, 0, 5, 0xFFFFFFF0, 1, 0, 1, {4}},
      {"turn to the left", 1, 1, 0, 0, 1, 0, 0, {}, -1.0f},
      {"turn to the right", 1, 1, 0, 0, 0, 0, 0, {}, 1.0f},
      {"no turn needed", 1, 1, 0, 0, 1, 0, 0, {}, 1.0f},
      {"turn with a NaN direction", 1, 1, 0, 0, 1, 1, 0, {}, nan},
      {"turn running", 1, 0, 0, 0, 0, 0, 0},
      {"turn over", 1, 0, 0, 0, 0, 2, 1},
      {"blow entered", 2, 1, 77, 5, 1, 1, 0},
      {"blow sound, left", 2, 0, 44, 0, 0, 1, 0},
      {"blow sound, right", 2, 0, 44, 0, 1, 1, 0},
      {"blow first wind frame", 2, 0, 45, 0, 1, 1, 0},
      {"blow push, left", 2, 0, 49, 0, 0, 1, 0},
      {"blow push, right", 2, 0, 309, 0, 1, 1, 0},
      {"blow last wind frame", 2, 0, 318, 0, 0, 1, 0},
      {"blow after the wind", 2, 0, 319, 0, 1, 1, 0},
      {"blow over", 2, 0, 100, 0, 1, 1, 1},
      {"cycle index out of range", 2, 0, 100, 0, 1, 7, 1},
      {"mode outside the cycle", 5, 1, 0, 0, 1, 0, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kPaused, k.paused);
    rt::write32(cpu(), kGp + 0xC4, k.cycle);
    rt::write32(cpu(), kGp + 0xC8, k.mode);
    rt::write32(cpu(), kGp + 0xCC, k.row);
    rt::write32(cpu(), kGp + 0xD0, k.timer);
    rt::write32(cpu(), kGp + 0xD4, k.entered);
    rt::write32(cpu(), kGp + 0xD8, k.side);
    // A stale output and a counter in mid-run; outside a pause, a frame without wind clears the
    // first, and the second is stepped.
    rt::write32(cpu(), kGp + 0xDC, 2);
    rt::write32(cpu(), kGp + 0xE0, 1000);
    rt::write32(cpu(), kParams + 0x08, k.rest_b);
    rt::write32(cpu(), kParams + 0x0C, k.rest_a);
    rt::write32(cpu(), kParams + 0x2C, std::bit_cast<u32>(k.replay_b));
    rt::write32(cpu(), kParams + 0x30, std::bit_cast<u32>(k.replay_a));
    rt::write32(cpu(), kAnswersAt, std::bit_cast<u32>(k.dir));
    rt::write32(cpu(), kAnswersAt + 4, 0);
    for (u32 i = 0; i < k.draws.size(); ++i) rt::write32(cpu(), kAnswersAt + 8 + 4 * i, k.draws[i]);
    // Starts the log again, so a case's first push is record 0 and the count afterwards is its
    // own.
    rt::write32(cpu(), kPushLog, 0);
    // Overwrites what the last case mirrored, so a store that is left out can't pass on old
    // values.
    for (u32 o = 0xC4; o <= 0xD4; o += 4) rt::write32(cpu(), kMirrorGp + o, 0xEEEEEEEE);
    lk::set_answer(cpu(), 2, kMirrorGObj);
    lk::set_answer(cpu(), 3, k.ended);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  });
}

}  // namespace
}  // namespace stage_oldwenderly_wind_lockstep_test
}  // namespace korv::game::stage_oldwenderly_wind_lockstep_test
