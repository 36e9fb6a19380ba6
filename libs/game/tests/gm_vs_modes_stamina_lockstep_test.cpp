// The stamina mode's rules in lockstep with guest code written from their
// steps: the contender count over slot types, stocks, out flags and teams;
// the watcher's counters and end timer at their edges with its two speed
// restores; the knock-out over signed indices and flags; the match callback.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <map>
#include <string>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_vs_modes_stamina();

namespace korv::game::gm_vs_modes_stamina_lockstep_test {
namespace {

constexpr u32 kContenders = 0x801B9600, kWatcher = 0x801B96E8, kKnockOut = 0x801B97C4, kCallback = 0x801B9850;
// The watch record as watch() lays it out: a halfword timer at +0, four out words from +4 and four
// halfword counters from +20. The halfword at +2 is not written.
constexpr u32 kWatch = 0x804975F8;
constexpr u32 kBlock = 0x80600000;
constexpr u32 kAnswers = 0x80610000;  // slot types, stocks and teams of players 0-3
constexpr u32 kGObj = 0x80620000;
constexpr u32 kLog = 0x80630000;  // the calls, as the stand-ins saw them

template <u32 Target, u32 Args, bool F1 = false>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args, F1);
}
template <u32 Target, u32 Table>
void answer_of_player(rt::Cpu& c) {
  // Logged first, while r3 still holds the player number that was asked for.
  testing::log_guest_call(c, kLog, Target, 1);
  // The mask keeps the lookup inside a table of four even for an odd player number, which the log
  // has already kept unmasked. Player 2 with Table 0x10 reads the word at 0x80610018.
  c.regs.gpr[3] = rt::read32(c, kAnswers + Table + 4 * (c.regs.gpr[3] & 3));
}
void answer_gobj(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x803901F0, 3);
  c.regs.gpr[3] = kGObj;
}

// In both floating-point modes: the speeds go to their callee as singles.
struct StaminaLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  StaminaLockstep() {
    // Set before anything runs, and by every test for itself, so neither mode leaks into the next
    // test.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_vs_modes_stamina());
    bench.register_unit("vantor/gm/gmstamina");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8003241C, answer_of_player<0x8003241C, 0x00>, rt::return_kind::r3},
        {0x80033BD8, answer_of_player<0x80033BD8, 0x10>, rt::return_kind::r3},
        {0x80033370, answer_of_player<0x80033370, 0x20>, rt::return_kind::r3},
        {0x80035184, logged<0x80035184, 2>, rt::return_kind::none},
        {0x8016B274, logged<0x8016B274, 0, true>, rt::return_kind::none},
        {0x8016B33C, logged<0x8016B33C, 1>, rt::return_kind::none},
        {0x8016B328, logged<0x8016B328, 0>, rt::return_kind::none},
        {0x803901F0, answer_gobj, rt::return_kind::r3},
        {0x8038FD54, logged<0x8038FD54, 3>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = bench.cpu();
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    // The save block pointer, which lies 0x77C0 below r13 and so within reach of a 16-bit
    // displacement. The mode finds its selection through it.
    rt::write32(c, 0x804D3EE0, kBlock);
  }
  void players(const std::array<u32, 4>& slot, const std::array<u32, 4>& stocks, const std::array<u32, 4>& team) {
    for (u32 i = 0; i < 4; ++i) {
      rt::write32(bench.cpu(), kAnswers + 4 * i, slot[i]);
      rt::write32(bench.cpu(), kAnswers + 0x10 + 4 * i, stocks[i]);
      rt::write32(bench.cpu(), kAnswers + 0x20 + 4 * i, team[i]);
    }
  }
  // Out flags are words while the timer and counters are halfwords, and the widths matter: several
  // cases hold values that look different when read at another size.
  void watch(u16 timer, const std::array<u32, 4>& out, const std::array<u16, 4>& counter) {
    rt::write16(bench.cpu(), kWatch, timer);
    for (u32 i = 0; i < 4; ++i) {
      rt::write32(bench.cpu(), kWatch + 4 + 4 * i, out[i]);
      rt::write16(bench.cpu(), kWatch + 20 + 2 * i, counter[i]);
    }
  }
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args = {}) {
    rt::write32(bench.cpu(), kLog, 0);
    return testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

TEST_P(StaminaLockstep, ContenderCount) {
  // No expected count is listed, since the guest code supplies it. An out flag of 0x100 has a zero
  // low byte, and teams 0x101, 0x80000001 and 1 agree in their low byte, so narrowing either to a
  // byte would change the count.
  const struct {
    const char* what;
    u8 teams;
    std::array<u32, 4> slot, stocks, team, out;
  } cases[] = {
      {"four in", 0, {0, 1, 0, 2}, {1, 2, 3, 4}, {}, {}},
      {"absent players", 0, {0, 3, 1, 3}, {2, 0, 1, 0}, {}, {0, 1, 0, 1}},
      {"no stock left", 0, {0, 0, 1, 1}, {1, 0, 1, 1}, {}, {}},
      {"out is a word", 0, {0, 0, 0, 0}, {1, 1, 1, 1}, {}, {0x100, 0, 0, 0}},
      {"all out", 0, {0, 1, 0, 0}, {0, 0, 0, 0}, {}, {0, 0, 1, 0}},
      {"two teams", 0x80, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 2, 2}, {}},
      {"one team", 1, {0, 0, 0, 0}, {1, 1, 1, 1}, {5, 5, 5, 5}, {}},
      {"team mate out", 1, {0, 0, 0, 0}, {0, 1, 1, 1}, {1, 2, 1, 2}, {}},
      {"last of a team", 1, {0, 0, 0, 0}, {1, 1, 1, 1}, {3, 3, 3, 3}, {1, 1, 1, 0}},
      {"teams compared as words", 1, {0, 0, 0, 0}, {1, 1, 1, 1}, {0x101, 1, 0x80000001, 1}, {}},
  };
  for (const auto& c : cases) {
    players(c.slot, c.stocks, c.team);
    watch(0x1234, c.out, {7, 8, 9, 10});
    // The team-match byte of the stamina selection: the selection at 4304, its start record at +8
    // and the team byte at +8 in the rules give 4320. Both 0x80 and 1 are used as set values, so
    // testing a single bit would not do.
    rt::write8(bench.cpu(), kBlock + 4320, c.teams);
    check(c.what, kContenders);
  }
}

TEST_P(StaminaLockstep, Watcher) {
  // Counters of 99, 100 and 101 and timers of 99, 100 and 101 step across the edge one frame at a
  // time. 0xFFFF is the largest halfword: one more wraps it to 0, and read as signed it would be
  // -1.
  const struct {
    const char* what;
    std::array<u32, 4> slot, stocks;
    std::array<u32, 4> out;
    std::array<u16, 4> counter;
    u16 timer;
  } cases[] = {
      {"counting", {0, 1, 0, 0}, {1, 1, 1, 1}, {}, {0, 1, 99, 100}, 7},
      {"absent and out of range", {0, 0, 0, 3}, {1, 1, 1, 0}, {0, 0, 0, 1}, {101, 0xFFFF, 50, 100}, 0},
      {"two at once", {0, 0, 0, 0}, {1, 1, 1, 1}, {}, {100, 100, 0, 0}, 0},
      {"one left", {0, 0, 0, 0}, {1, 0, 0, 0}, {}, {}, 0},
      {"the hundredth frame", {0, 0, 0, 0}, {0, 1, 0, 0}, {}, {}, 99},
      {"the hundred and first", {0, 0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1, 0}, {5, 0, 0, 0}, 100},
      {"none left", {3, 3, 3, 3}, {0, 0, 0, 0}, {1, 1, 1, 1}, {}, 101},
      {"timer wraps", {0, 0, 0, 0}, {0, 0, 1, 0}, {}, {}, 0xFFFF},
  };
  for (const auto& c : cases) {
    players(c.slot, c.stocks, {});
    watch(c.timer, c.out, c.counter);
    // With teams off and every team number zero, only slot types, stocks and out flags decide how
    // many are left.
    rt::write8(bench.cpu(), kBlock + 4320, 0);
    check(c.what, kWatcher, {kGObj});
  }
}

TEST_P(StaminaLockstep, KnockOutAndMatchCallback) {
  // Index 4 is the first past the four players. 0xFFFFFFFF is -1 when signed and so passes a
  // "below 4" test that an unsigned comparison would fail; 0x7FFFFFFF is large either way.
  const struct {
    u32 a, flag, out;
  } cases[] = {
      {0, 0, 0}, {3, 0, 0}, {2, 0, 1}, {1, 0, 0x100}, {4, 0, 0}, {0x7FFFFFFF, 0, 0}, {1, 1, 0}, {2, 0x80000000, 0},
      {0xFFFFFFFF, 0, 0},  // below 4 as a signed index
  };
  for (const auto& c : cases) {
    // All four players get the same out value, so the case means the same whichever index it
    // names, while the differing counters show which one was touched.
    watch(0, {c.out, c.out, c.out, c.out}, {40, 41, 42, 43});
    check(fmt::format("knock-out {:#x} flag {:#x} out {:#x}", c.a, c.flag, c.out), kKnockOut, {c.a, c.flag});
  }
  players({0, 3, 1, 3}, {}, {});
  // Every field starts out nonzero, so whatever the callback clears, or leaves, can be told apart.
  watch(0x5555, {9, 9, 9, 9}, {9, 9, 9, 9});
  check("callback", kCallback);
}

// Runs each of the three tests twice, once per floating-point mode, and the two must agree with
// the guest code separately.
INSTANTIATE_TEST_SUITE_P(FpModes, StaminaLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::gm_vs_modes_stamina_lockstep_test
