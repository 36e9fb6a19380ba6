// The versus match end, the tournament's stage select, match and results
// ends and the general character select's Decide in lockstep with guest code
// written from their steps: every path with its calls at their sites, the
// unsigned frame division, and the variant counter at both ends.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <map>
#include <string>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope on purpose: inside the namespaces below, these lines would declare
// different functions and the link would fail.
const korv::testing::GuestCode& guest_code_gm_vs_modes_scenes();
const korv::testing::GuestCode& guest_code_gm_vs_modes_hanyu();

namespace korv::game::gm_vs_modes_scenes_lockstep_test {
namespace {

constexpr u32 kExitVs = 0x801B15C8, kSssDecide = 0x801B1788, kMatchDecide = 0x801B1834, kResultsDecide = 0x801B1AD4,
              kHanyuDecide = 0x801BEDA8;
// Scratch records 0x10000 bytes apart, so even the largest, the 8840-byte exit record, cannot run
// into its neighbour.
constexpr u32 kEntry = 0x80600000, kEnter = 0x80610000, kExit = 0x80620000, kTour = 0x80630000;
constexpr u32 kVsData = 0x80640000, kAnswers = 0x80650000, kLog = 0x80660000;
// A fixed guest address and not kTour + 4, so filling the kTour block leaves the bracket word
// written here as it was.
constexpr u32 kTourPlus4 = 0x804771C8;

template <u32 Target, u32 Args>
void logged(rt::Cpu& c) {
  // The log lives in guest memory, beside the data the functions work on. r3 is not set here, so a
  // caller that uses the result finds whatever r3 already held.
  testing::log_guest_call(c, kLog, Target, Args);
}
// Logs, then answers r3 with `Value`, or with the word at kAnswers + `Value`
// when it is below 0x100.
template <u32 Target, u32 Args, u32 Value>
void answering(rt::Cpu& c) {
  // Must come before the answer is written, because the answer replaces the argument in r3.
  testing::log_guest_call(c, kLog, Target, Args);
  // A Value of 0x04 answers the word at 0x80650004, which a test can change from case to case;
  // kEnter is far above 0x100 and is answered as it stands.
  c.regs.gpr[3] = Value < 0x100 ? rt::read32(c, kAnswers + Value) : Value;
}

struct ScenesLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ScenesLockstep() {
    bench.load(guest_code_gm_vs_modes_scenes());
    bench.load(guest_code_gm_vs_modes_hanyu());
    for (const char* u : {"vantor/gm/gmvsmode", "vantor/gm/gmtoumode", "vantor/gm/gmhanyucss"})
      bench.register_unit(u);
    // Everything the five functions call is replaced, so a case is decided by the memory and
    // answers it sets up. The Value offsets 0x00 to 0x0C must agree with the order in which
    // answers() writes its words.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x801A427C, answering<0x801A427C, 1, kEnter>, rt::return_kind::r3},
        {0x801A4284, answering<0x801A4284, 1, kExit>, rt::return_kind::r3},
        {0x8018F634, answering<0x8018F634, 0, kTour>, rt::return_kind::r3},
        {0x801A5244, answering<0x801A5244, 0, kVsData>, rt::return_kind::r3},
        {0x801A52D0, answering<0x801A52D0, 1, 0x00>, rt::return_kind::r3},
        {0x80162800, answering<0x80162800, 1, 0x04>, rt::return_kind::r3},
        {0x80167140, answering<0x80167140, 1, 0x08>, rt::return_kind::r3},
        {0x8018F1B0, answering<0x8018F1B0, 1, 0x0C>, rt::return_kind::r3},
        {0x801A42A0, logged<0x801A42A0, 1>, rt::return_kind::none},
        {0x8019A828, logged<0x8019A828, 0>, rt::return_kind::none},
        {0x8016260C, logged<0x8016260C, 2>, rt::return_kind::none},
        {0x801628C4, logged<0x801628C4, 2>, rt::return_kind::none},
        {0x801688AC, logged<0x801688AC, 1>, rt::return_kind::r3},
        {0x8016247C, logged<0x8016247C, 0>, rt::return_kind::none},
        {0x8019E634, logged<0x8019E634, 0>, rt::return_kind::none},
        {0x801A5AF0, logged<0x801A5AF0, 3>, rt::return_kind::none},
        {0x80162A98, logged<0x80162A98, 1>, rt::return_kind::r3},
        {0x80162B4C, logged<0x80162B4C, 1>, rt::return_kind::none},
        {0x80162A4C, logged<0x80162A4C, 1>, rt::return_kind::r3},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = bench.cpu();
    // The small-data base registers of the PowerPC ABI. Guest code reaches its globals and
    // constants relative to r2 and r13, so they must be set before any function runs.
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Neighbouring bytes differ and the pattern repeats only after 256 bytes, so a copy that is off
  // by a few bytes shows. Two fills with different seeds differ at every offset.
  void fill(u32 addr, u32 size, u8 seed) {
    for (u32 k = 0; k < size; ++k) rt::write8(cpu(), addr + k, u8(seed + 7 * k));
  }
  void answers(u32 human, u32 time_key, u32 several, u32 sudden) {
    rt::write32(cpu(), kAnswers + 0, human);
    rt::write32(cpu(), kAnswers + 4, time_key);
    rt::write32(cpu(), kAnswers + 8, several);
    rt::write32(cpu(), kAnswers + 12, sudden);
  }
  // Zeroes the start of the log so that each case is judged on its own calls. No case states a
  // result: the guest code is the reference.
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kEntry});
  }
};

TEST_F(ScenesLockstep, VersusMatchEnd) {
  // 0x83 shares its low bits with 3, so a comparison that looked at only part of the byte would
  // take another path.
  const std::array<u8, 6> rows[] = {{0, 1, 3, 2, 3, 0}, {3, 3, 3, 3, 3, 3}, {1, 1, 1, 1, 1, 1}, {3, 0, 0x83, 0, 4, 3}};
  for (const auto& slots : rows) {
    fill(kExit, 8840, 0x3B);
    // Written after the fill, which would otherwise cover them. Player i's slot type is at 100 +
    // 168 * i, so the last one, i = 5, is at 940.
    for (u32 i = 0; i < 6; ++i) rt::write8(cpu(), kExit + 100 + 168 * i, slots[i]);
    check(fmt::format("slots {}", fmt::join(slots, " ")), kExitVs);
  }
}

TEST_F(ScenesLockstep, TournamentStageSelectEnd) {
  // Nonzero values other than 1 check that both tests are against zero over the full width: 0x40
  // in the byte, 0x80000000 in the word.
  const struct {
    u8 chosen;
    u32 bracket;
  } cases[] = {{0x40, 0}, {1, 7}, {0, 0x80000000}, {0, 0}, {0, 1}};
  for (const auto& c : cases) {
    fill(kExit, 328, 0x21);
    rt::write8(cpu(), kExit + 4, c.chosen);
    // The stage of the selection's start record: 8 for the selection, 8 for its start record and
    // 14 for the stage make 30.
    rt::write16(cpu(), kExit + 30, 0xBEEF);
    rt::write32(cpu(), kTourPlus4, c.bracket);
    fill(kTour, 64, 0x99);
    check(fmt::format("chosen {:#x} bracket {:#x}", c.chosen, c.bracket), kSssDecide);
  }
}

TEST_F(ScenesLockstep, TournamentMatchEnd) {
  // The answers of 0x100 are nonzero with a zero low byte, so cutting them to a byte would change
  // the path. Frame counts 0x80000000 and 0xFFFFFFFF would be negative in a signed division.
  const struct {
    u32 human, several, sudden, frames;
  } cases[] = {
      {1, 0, 1, 0xFFFFFFFF}, {1, 1, 0, 59}, {1, 1, 1, 60}, {0, 1, 1, 0}, {0, 0, 0, 0x80000000}, {0x100, 2, 0x100, 7201},
  };
  for (const auto& c : cases) {
    fill(kExit, 64, 0x5C);
    rt::write32(cpu(), kExit + 20, c.frames);
    answers(c.human, 0x7E57ABCD, c.several, c.sudden);
    check(fmt::format("human {} several {} sudden {} frames {}", c.human, c.several, c.sudden, c.frames),
          kMatchDecide);
  }
}

TEST_F(ScenesLockstep, TournamentResultsEnd) {
  for (const u32 bracket : {0u, 1u, 0x01000000u}) {
    // The size is that of the results record, 8 bytes and then the 8828-byte result. The seed is
    // the bracket's low byte, 0 or 1, and never the 0xD0 used below, so bytes carried from one
    // block to the other are visible.
    fill(kEnter, 8 + 8828, u8(bracket));
    fill(0x80477738, 8828, 0xD0);
    fill(kTour, 16, 0x44);
    rt::write32(cpu(), kTourPlus4, bracket);
    check(fmt::format("bracket {:#x}", bracket), kResultsDecide);
  }
}

TEST_F(ScenesLockstep, GeneralSelectDecide) {
  // The counters 0, 22, 23 and 24 lie around the two ends, and 0x80, 200 and 255 would be negative
  // if the byte were read as signed. Each end is met with more than one way of leaving.
  const struct {
    u8 c, how;
  } cases[] = {{0, 2}, {5, 2}, {23, 2}, {200, 2}, {0, 0}, {22, 0}, {23, 0}, {23, 1}, {24, 3}, {255, 0}, {0x80, 2}};
  for (const auto& c : cases) {
    fill(kEnter, 328, c.c);
    // Bytes 2 and 3 are the select record's variant and exit kind, set after the fill so that it
    // does not overwrite them.
    rt::write8(cpu(), kEnter + 2, c.c);
    rt::write8(cpu(), kEnter + 3, c.how);
    fill(kVsData, 320, 0xE1);
    check(fmt::format("counter {} left {}", c.c, c.how), kHanyuDecide);
  }
}

}  // namespace
}  // namespace korv::game::gm_vs_modes_scenes_lockstep_test
