// The CPU standard behaviours in lockstep against guest code written from
// their steps: the situation taking over, the special target, and the own
// branches with their proximity flag and item choice on each of their paths.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <iterator>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_standard_behaviours_lockstep();

namespace korv::game::cpu_standard_behaviours_lockstep {
namespace {

constexpr u32 kNear = 0x800B21C8, kItem = 0x800B24B8;
constexpr u32 kFp = 0x80480000, kTarget = 0x80482800, kOther = 0x80485000, kHeld = 0x80488000, kHeldItem = 0x80488100;
constexpr u32 kItemChoice = 0x80489000, kAttackData = 0x8048A000, kReaches = 0x8048A100;
constexpr u32 kLog = 0x80470000;
// The answers of the stand-ins, by callee: situation, special target, held
// back, target, other target, item choice, item watch.
constexpr u32 kAnswers = 0x8046F000;
// The position in this list is the template index, the answer's slot at kAnswers and the low digit
// of the log tag. A change of order here needs the same change in the answers array of the test.
constexpr u32 kAnswering[] = {0x800A229C, 0x800A5CE0, 0x800A1C44, 0x800A4BEC, 0x800A53DC, 0x800A5F4C, 0x800A648C};
constexpr u32 kSilent[] = {0x800AE7AC, 0x800A20A0, 0x800A80E4, 0x800A75DC, 0x800A866C, 0x800ADE48};

// The word at kLog is the address of the next free entry. It is read first and moved past the new
// words at the end, so successive calls append.
void log_words(rt::Cpu& c, std::initializer_list<u32> words) {
  const u32 at = rt::read32(c, kLog);
  u32 n = 0;
  for (const u32 w : words) rt::write32(c, at + 4 * n++, w);
  rt::write32(c, kLog, at + 4 * n);
}
// Each logs the argument registers its callee takes.
template <u32 N>
void answering(rt::Cpu& c) {
  // A callee that takes no second argument gets 0 in the log, because r4 then holds a leftover
  // that the two sides need not share. Logging comes before the answer, which overwrites r3.
  log_words(c, {0xB0 + N, c.regs.gpr[3], kAnswering[N] == 0x800A229C || kAnswering[N] == 0x800A5F4C ? c.regs.gpr[4] : 0});
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * N);
}
template <u32 N>
void silent(rt::Cpu& c) {
  // The number of argument registers to log; the slots beyond it are logged as 0, so an entry is
  // four words long for each callee.
  const u32 args = kSilent[N] == 0x800AE7AC ? 3 : kSilent[N] == 0x800A75DC ? 2 : 1;
  log_words(c, {0xC0 + N, c.regs.gpr[3], args > 1 ? c.regs.gpr[4] : 0, args > 2 ? c.regs.gpr[5] : 0});
}
void root(rt::Cpu& c) {
  // The root is taken in single precision and then widened, so its result is already rounded to a
  // float.
  const f64 r = f64(std::sqrt(f32(c.regs.fpr[1].ps0)));
  c.regs.fpr[1] = {r, r};
}

template <u32... N>
void register_answering(testing::LockstepBench& bench, std::integer_sequence<u32, N...>) {
  (bench.register_port(kAnswering[N], answering<N>, rt::return_kind::r3), ...);
}
template <u32... N>
void register_silent(testing::LockstepBench& bench, std::integer_sequence<u32, N...>) {
  (bench.register_port(kSilent[N], silent<N>, N == 5 ? rt::return_kind::r3 : rt::return_kind::none), ...);
}

struct CpuStandardBehavioursLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CpuStandardBehavioursLockstep() {
    bench.load(guest_code_cpu_standard_behaviours_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    register_answering(bench, std::make_integer_sequence<u32, std::size(kAnswering)>());
    register_silent(bench, std::make_integer_sequence<u32, std::size(kSilent)>());
    bench.register_port(0x8000D5BC, root, rt::return_kind::f1);
    rt::Cpu& c = cpu();
    rt::write32(c, 0x804D64FC, kAttackData);
    rt::write32(c, kAttackData + 0x20, kReaches);
    // The fighter's word at +4 is 6 and selects this entry, reached through the pointer at
    // kAttackData + 0x20, which makes the reach 5.
    rt::write32(c, kReaches + 4 * 6, std::bit_cast<u32>(5.0f));
    rt::write32(c, kFp + 4, 6);
    rt::write32(c, kHeld + 0x2C, kHeldItem);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(CpuStandardBehavioursLockstep, EveryBranch) {
  struct Case {
    u32 situation, special, held_back, target, other, choice;
    u32 airborne;
    // The y values differ by 3. At 12 the distance is sqrt(4 + 9), about 3.6, and at 14 it is
    // sqrt(16 + 9) = 5, which equals the reach. At 0 it is about 10.4.
    f32 target_x;  // the own x is 10, the target's y 3 below the own
    u32 held_kind; // 0 none
    u32 word_2168, mode;
  };
  const Case cases[] = {
      {3, 0, 0, kTarget, 0, 0, 0, 0, 0, 0, 1},
      {0, kOther, 0, kTarget, 0, 0, 0, 0, 0, 0, 1},
      {0, kOther, 0, kTarget, 0, 0, 0, 0, 0, 0, 4},
      {0, 0, 0, kTarget, 0, 0, 0, 12.0f, 0, 0, 1},  // within reach
      {0, 0, 0, kTarget, 0, 0, 0, 14.0f, 0, 0, 1},  // at the reach exactly
      {0, 0, 1, kTarget, 0, 0, 0, 12.0f, 0, 0, 1},  // held back
      {0, 0, 0, 0, 0, 0, 0, 12.0f, 0, 0, 1},
      {0, 0, 0, kTarget, 0, 0, 1, 12.0f, 0, 0, 1},  // airborne
      {0, 0, 0, kTarget, kOther, 0, 0, 12.0f, 0, 0, 4},
      {0, 0, 0, kTarget, kOther, kItemChoice, 0, 12.0f, 0, 0, 1},
      {0, 0, 0, kTarget, 0, kItemChoice, 0, 12.0f, 9, 0, 1},
      {0, 0, 0, kTarget, 0, kItemChoice, 0, 12.0f, 10, 0, 1},
      {0, 0, 0, kTarget, 0, kItemChoice, 0, 12.0f, 18, 1, 1},
      {0, 0, 0, kTarget, 0, kItemChoice, 0, 12.0f, 8, 0, 4},
  };
  for (const u32 fn : {kNear, kItem})
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << std::dec << " case " << (&k - cases));
      rt::Cpu& c = cpu();
      // The first entry goes right after the position word itself.
      rt::write32(c, kLog, kLog + 4);
      const u32 answers[] = {k.situation, k.special, k.held_back, k.target, k.other, k.choice, 0x80486000};
      for (u32 n = 0; n < std::size(answers); ++n) rt::write32(c, kAnswers + 4 * n, answers[n]);
      rt::write32(c, kFp + 0xB0, std::bit_cast<u32>(10.0f));
      rt::write32(c, kFp + 0xB4, std::bit_cast<u32>(7.0f));
      rt::write32(c, kTarget + 0xB0, std::bit_cast<u32>(k.target_x));
      rt::write32(c, kTarget + 0xB4, std::bit_cast<u32>(10.0f));
      rt::write32(c, kFp + 0xE0, k.airborne);
      // Kind 0 means a null held pointer, not a held item whose kind is 0.
      rt::write32(c, kFp + 0x1974, k.held_kind == 0 ? 0 : kHeld);
      rt::write32(c, kHeldItem + 0x10, k.held_kind);
      rt::write32(c, kFp + 0x2168, k.word_2168);
      rt::write32(c, kFp + 0x1AA0, k.mode);
      rt::write32(c, kFp + 0x1AA4, 2);
      rt::write32(c, kFp + 0x1AA8, 3);
      rt::write32(c, kFp + 0x1ACC, 0x8048F000);
      rt::write32(c, kFp + 0x1AE8, 5);
      rt::write8(c, kFp + 0x1B80, 0x7D);
      rt::write8(c, kFp + 0x1B81, 0xAA);
      rt::write8(c, kFp + 0x1B82, 0xFF);
      testing::expect_clean_check(bench, checked, "standard behaviour", fn, {kFp});
    }
}

}  // namespace
}  // namespace korv::game::cpu_standard_behaviours_lockstep
