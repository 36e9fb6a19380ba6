// The classic post-match hook in lockstep against guest code written from
// its steps: outcomes, the run's end, and the per-fighter records with their
// unsigned comparisons, the kind's bit and the wrapping difference.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_classic_post_match_lockstep();

namespace korv::game::gm_classic_post_match_lockstep_test {
namespace {

constexpr u32 kHook = 0x801B3B40;
constexpr u32 kStages = 0x803DDEC8;
constexpr u32 kScene = 0x80640000, kExit = 0x80640200, kRun = 0x80472CB0, kSelection = 0x80630000;
// The answers lie in guest memory and not in C++ variables, so the ports can be plain functions
// without captures.
constexpr u32 kAnswers = 0x80A00000;  // result, select kind, La, Lb, flag
constexpr u32 kR = 0x80670000, kQ = 0x80670004, kSeen = 0x80670100, kMask2 = 0x80670200, kMask3 = 0x80670300;

namespace rk = rt::return_kind;
u32 answer(rt::Cpu& c, u32 n) { return rt::read32(c, kAnswers + 4 * n); }
void exit_data(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 20); }
void run_record(rt::Cpu& c) { c.regs.gpr[3] = kRun; }
// Bits above the low byte are set on purpose: scene 0x12 answers 0x10102, and the index 2 appears
// only once the caller cuts it to a byte.
void stage_index(rt::Cpu& c) { c.regs.gpr[3] = 0x10100 | ((c.regs.gpr[3] >> 3) & 31); }
void next_scene(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 0); }
void selection(rt::Cpu& c) { c.regs.gpr[3] = kSelection; }
// Bit 8 is noise in the same way: select kind 5 comes back as 0x105.
void select_kind(rt::Cpu& c) { c.regs.gpr[3] = 0x100 | answer(c, 1); }
void record_r(rt::Cpu& c) { c.regs.gpr[3] = kR; }
void record_q(rt::Cpu& c) { c.regs.gpr[3] = kQ; }
// Hands back two words through the pointers in r3 and r4 and nothing in a register, which is why
// it is registered with rk::none.
void ground(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[3], answer(c, 2));
  rt::write32(c, c.regs.gpr[4], answer(c, 3));
}
void seen(rt::Cpu& c) { c.regs.gpr[3] = kSeen; }
void mask2(rt::Cpu& c) { c.regs.gpr[3] = kMask2; }
void mask3(rt::Cpu& c) { c.regs.gpr[3] = kMask3; }
void flag(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 4); }
void nothing(rt::Cpu&) {}

struct ClassicPostMatchLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ClassicPostMatchLockstep() {
    bench.load(guest_code_gm_classic_post_match_lockstep());
    bench.register_unit("vantor/gm/gmclassic");
    bench.register_port(0x801A4284, exit_data, rk::r3);
    bench.register_port(0x8017EB30, run_record, rk::r3);
    bench.register_port(0x8017BE84, stage_index, rk::r3);
    bench.register_port(0x8017D7AC, next_scene, rk::r3);
    bench.register_port(0x8015CDC8, selection, rk::r3);
    bench.register_port(0x80164024, select_kind, rk::r3);
    bench.register_port(0x8015D438, record_r, rk::r3);
    bench.register_port(0x8015D450, record_q, rk::r3);
    bench.register_port(0x801C1DE4, ground, rk::none);
    bench.register_port(0x8015EDBC, seen, rk::r3);
    bench.register_port(0x8015ED98, mask2, rk::r3);
    bench.register_port(0x8015EDB0, mask3, rk::r3);
    bench.register_port(0x8015D48C, flag, rk::r3);
    bench.register_port(0x8017CBAC, nothing, rk::none);
    bench.register_port(0x8015D4E8, nothing, rk::none);
    // exit_data reads this word to find the exit record, so it has to be in place before the first
    // check.
    rt::write32(cpu(), kScene + 20, kExit);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Leaves bytes 3 to 15 of the entry as they are.
  void stage(u32 i, u8 number, u8 flags, u8 variant) {
    rt::write8(cpu(), kStages + 16 * i, number);
    rt::write8(cpu(), kStages + 16 * i + 1, flags);
    rt::write8(cpu(), kStages + 16 * i + 2, variant);
  }
};

// flags and variant belong to the stage just played, next is the number of the entry after it, and
// 13 there means the run is over. kind is the player's byte in the run record, while sel_kind is
// what the select kind port answers. r and q are the two stored words to beat.
struct Case {
  const char* what;
  u8 scene, flags, variant, next, kind;
  u32 lost, result, sel_kind, la, lb, fighter_flag, value, r, q, seen;
};

// The equal cases let only one stored word match: value 9 meets q 9 with r 3 when the flag is
// clear, and r 9 with q 3 when it is set. For the ground words the difference is lb - la: 10 - 4
// is 6 against r 5 and 6, and 4 - 10 wraps to 0xFFFFFFFA, above 0xFFFFFFF0 and below 0xFFFFFFFB.
// The large select kinds probe the shift: PowerPC's slw uses six bits of the amount and gives 0
// from 32 up, so 0x25 yields no bit, 0x45 yields 0x20, 0x1F the top bit and 0xFF none.
TEST_F(ClassicPostMatchLockstep, EveryPathOfTheHook) {
  const std::vector<Case> cases = {
      {"stage 0 won, run goes on", 0x02, 0x00, 0, 1, 9, 0, 1, 5, 0, 0, 0, 0, 0, 0, 0},
      {"stage 0 lost, last stage", 0x02, 0x10, 0, 13, 9, 0x80000000, 0x100, 5, 0, 0, 0, 0, 0, 0, 0},
      {"last stage, no next scene", 0x12, 0x00, 0, 13, 9, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0},
      {"special variant 2", 0x12, 0x80, 2, 13, 9, 0, 1, 5, 0, 0, 0, 5, 9, 9, 0},
      {"first win", 0x12, 0x80, 1, 13, 0x92, 0, 1, 5, 0, 0, 0, 500, 9, 9, 0},
      {"player kind 0", 0x12, 0x80, 1, 13, 0, 0, 1, 5, 0, 0, 0, 500, 9, 9, 0},
      {"seen, smaller", 0x12, 0x80, 1, 2, 9, 0, 1, 5, 0, 0, 0, 7, 9, 9, 0x20},
      {"seen, equal", 0x12, 0x80, 1, 2, 9, 0, 1, 5, 0, 0, 0, 9, 3, 9, 0x20},
      {"seen, larger unsigned", 0x12, 0x80, 1, 2, 9, 0, 1, 5, 0, 0, 0, 0x80000000, 3, 9, 0x20},
      {"flag, smaller", 0x12, 0x80, 1, 2, 9, 0, 1, 5, 0, 0, 1, 7, 9, 9, 0x20},
      {"flag, equal", 0x12, 0x80, 1, 2, 9, 0, 1, 5, 0, 0, 1, 9, 9, 3, 0x20},
      {"flag, larger", 0x12, 0x80, 1, 2, 9, 0, 1, 5, 0, 0, 1, 0x80000000, 9, 0xFFFFFFFF, 0x20},
      {"flag, ground word", 0x12, 0x80, 1, 2, 9, 0, 1, 5, 1, 9, 1, 7, 9, 9, 0},
      {"difference larger", 0x12, 0x80, 1, 2, 9, 0, 1, 5, 4, 10, 0, 7, 5, 9, 0},
      {"difference equal", 0x12, 0x80, 1, 2, 9, 0, 1, 5, 4, 10, 0, 7, 6, 9, 0},
      {"difference wraps", 0x12, 0x80, 1, 2, 9, 0, 1, 5, 10, 4, 0, 7, 0xFFFFFFF0, 9, 0},
      {"difference wraps below", 0x12, 0x80, 1, 2, 9, 0, 1, 5, 10, 4, 0, 7, 0xFFFFFFFB, 9, 0},
      {"select kind 0x25", 0x12, 0x80, 1, 2, 9, 0, 1, 0x25, 0, 0, 0, 500, 9, 9, 0x20},
      {"select kind 0x45", 0x12, 0x80, 1, 2, 9, 0, 1, 0x45, 0, 0, 0, 500, 9, 9, 0x20},
      {"select kind 0x1F", 0x12, 0x80, 1, 2, 9, 0, 1, 0x1F, 0, 0, 0, 500, 9, 9, 0},
      {"select kind 0xFF", 0x12, 0x80, 1, 2, 9, 0, 1, 0xFF, 0, 0, 1, 500, 9, 9, 0},
  };
  for (const Case& c : cases) {
    // Scene 0x02 is stage 0 and 0x12 is stage 2; the low bits play no part in the index.
    const u32 i = (c.scene >> 3) & 31;
    stage(i, u8(i), c.flags, c.variant);
    stage(i + 1, c.next, 0, 0);
    rt::write8(cpu(), kScene, c.scene);
    rt::write8(cpu(), kRun, c.kind);
    rt::write32(cpu(), kExit + 8, c.lost);
    rt::write32(cpu(), kExit + 20, c.value);
    const u32 answers[] = {c.result, c.sel_kind, c.la, c.lb, c.fighter_flag};
    for (u32 n = 0; n < 5; ++n) rt::write32(cpu(), kAnswers + 4 * n, answers[n]);
    // The records are set again for every case, because a case that updates them would otherwise
    // decide the comparisons of the next one.
    rt::write32(cpu(), kR, c.r);
    rt::write32(cpu(), kQ, c.q);
    rt::write32(cpu(), kSeen + 8, c.seen);
    // Bit 0 starts out set in both masks, so a store that replaces the word instead of adding a
    // bit to it gives a different result.
    rt::write32(cpu(), kMask2 + 0x1C, 0x1);
    rt::write32(cpu(), kMask3 + 4, 0x1);
    // Distinct values for r26 to r31, 0x1A1A1A1A for r26, which a callee has to preserve.
    for (u32 r = 26; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    testing::expect_clean_check(bench, checked, c.what, kHook, {kScene});
  }
}

}  // namespace
}  // namespace korv::game::gm_classic_post_match_lockstep_test
