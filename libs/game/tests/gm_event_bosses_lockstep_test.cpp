// The two-boss event check in lockstep against guest code written from its
// steps: each phase and stage with the boss library's lengths at unusual
// values, the counter's multiples of 30, the won ending and both lost
// endings, with the return address of each of the many calls of one callee.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Drives the check at kCheck through a table of cases that give saved words, lengths, HP, stock
// and clock. Most ports read one array of words at kAnswers by fixed index, so the order of the
// array built in the test body must match the indices in the ports. The constructor does the
// set-up that holds for the whole test; the loop rewrites saved words, controller bytes and
// answers before each run, so that nothing carries over from the case before. Registers r27 to r31
// get patterns beforehand and are compared afterwards.
const korv::testing::GuestCode& guest_code_gm_event_bosses_lockstep();

namespace korv::game::gm_event_bosses_lockstep_test {
namespace {

constexpr u32 kCheck = 0x801BE638;
constexpr u32 kSaveBlock = 0x80500000;
constexpr u32 kController = 0x8046B6A0;
constexpr u32 kAnswers = 0x80A00000;
constexpr u32 kGobj = 0x80601230;

namespace rk = rt::return_kind;
u32 answer(rt::Cpu& c, u32 k) { return rt::read32(c, kAnswers + 4 * k); }
void t1(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 0); }
void t2(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 1); }
void t3(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 2); }
// The slot picks one of words 3 to 6: slot 1 reads word 4 and slot 2 word 5, where the test puts
// hp1 and hp2.
void hp(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 3 + (c.regs.gpr[3] & 3)); }
void p1_stock(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 8); }
void seconds(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 9); }
void frames(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 10); }
void frame_count(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 11); }
void nametag(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 12); }
void controller(rt::Cpu& c) { c.regs.gpr[3] = kController; }
void nothing(rt::Cpu&) {}

struct GmEventBossesLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  GmEventBossesLockstep() {
    bench.load(guest_code_gm_event_bosses_lockstep());
    bench.register_unit("vantor/gm/gmevent");
    bench.register_port(0x8015C74C, t1, rk::r3);
    bench.register_port(0x8015C7EC, t2, rk::r3);
    bench.register_port(0x8015C92C, t3, rk::r3);
    bench.register_port(0x800345A4, hp, rk::r3);
    bench.register_port(0x80033C4C, p1_stock, rk::r3);
    bench.register_port(0x8016AEEC, seconds, rk::r3);
    bench.register_port(0x8016AEFC, frames, rk::r3_half);
    bench.register_port(0x8016AEDC, frame_count, rk::r3);
    bench.register_port(0x8003556C, nametag, rk::r3);
    bench.register_port(0x8016AE38, controller, rk::r3);
    // The won ending at 0x801BC4F4 is among these, so its own writes to the saved words do not
    // happen here.
    for (const u32 a : {0x8015CB9Cu, 0x801A4634u, 0x8002438Cu, 0x8015CC14u, 0x801A4674u, 0x8016B274u, 0x80031790u,
                        0x80036844u, 0x80020688u, 0x801BC4F4u, 0x80028B6Cu, 0x80167858u, 0x80030E44u, 0x80028B90u,
                        0x8016B33Cu, 0x8016B364u, 0x8016B378u, 0x8016B328u, 0x80390228u})
      bench.register_port(a, nothing, rk::none);
    rt::write32(cpu(), 0x804D3EE0, kSaveBlock);
    rt::write32(cpu(), 0x804DAC78, 0x3F800000);  // 1.0
    rt::write32(cpu(), 0x804DAC80, 0x3F000000);  // 0.5
    // The top bit is set, so this byte reads as 131 unsigned and as -125 signed.
    rt::write8(cpu(), kSaveBlock + 0x536, 0x83);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(GmEventBossesLockstep, EveryPhaseAndEnding) {
  // Most rows use lengths 3, 10 and 20. The sums 3 + 10 = 13 and 3 + 20 = 23 differ from each
  // other and from 3, and the counters 3, 13, 14 and 23 sit on or one past these values. The rows
  // for 30 and 31 use a third length of 40, which moves the sum to 43, clear of both counters. The
  // negative counter 0xFFFFFFC4 is -60, a multiple of 30 when signed but not when unsigned, where
  // 16 is left over.
  struct Case {
    const char* what;
    u32 phase, counter, slot;
    i32 hp1, hp2;
    u32 t1, t2, t3;
    i32 p1;
    u8 flags, rules;
    u32 seconds, frames;
  } cases[] = {
      {"both up", 0, 5, 1, 9, 9, 3, 10, 20, 1, 0x00, 0x20, 0, 59},
      {"boss 1 falls", 0, 5, 0, 0, 9, 3, 10, 20, 1, 0x00, 0x20, 0, 59},
      {"boss 2 falls", 0, 5, 0, 4, -1, 3, 10, 20, 1, 0x00, 0x20, 0, 59},
      {"one down, half speed", 1, 3, 1, 0, 9, 3, 10, 20, 1, 0x00, 0x20, 0, 59},
      {"one down, full speed again", 1, 13, 2, 9, 0, 3, 10, 20, 1, 0x00, 0x20, 0, 59},
      {"one down, counter stopped", 1, 14, 2, 9, 0, 3, 10, 20, 1, 0x00, 0x20, 0, 59},
      {"one down, no library value 0", 1, 0, 2, 9, 0, 0, 0, 0, 1, 0x00, 0x20, 0, 59},
      {"second falls", 1, 9, 1, 0, 0, 3, 10, 20, 1, 0x00, 0x22, 0, 59},
      {"both fall at once", 0, 9, 2, -5, 0, 3, 10, 20, 1, 0x00, 0x22, 0, 59},
      {"finish at T1", 2, 3, 1, 0, 0, 3, 10, 20, 1, 0x00, 0x20, 0, 59},
      {"finish at 30", 2, 30, 1, 0, 0, 3, 10, 40, 1, 0x00, 0x20, 0, 59},
      {"finish at 31", 2, 31, 1, 0, 0, 3, 10, 40, 1, 0x00, 0x20, 0, 59},
      {"finish won", 2, 23, 1, 0, 0, 3, 10, 20, 1, 0x02, 0x20, 0, 59},
      {"finish with T1 0", 2, 0, 1, 0, 0, 0, 10, 0, 1, 0x00, 0x22, 0, 59},
      {"finish, negative counter", 2, 0xFFFFFFC4, 1, 0, 0, 3, 10, 20, 1, 0x00, 0x20, 0, 59},
      {"other phase", 7, 0x80000000, 1, 0, 0, 3, 10, 20, 1, 0x00, 0x20, 0, 59},
      {"player out", 0, 5, 1, 9, 9, 3, 10, 20, 0, 0x40, 0x22, 0, 59},
      {"player out in the finish", 2, 4, 1, 0, 0, 3, 10, 20, -1, 0x40, 0x20, 0, 59},
      {"clock out", 0, 5, 1, 9, 9, 3, 10, 20, 1, 0x40, 0x22, 0, 0x1003B},
      {"clock out under flag 88", 0, 5, 1, 9, 9, 3, 10, 20, 1, 0xC0, 0x22, 0, 59},
      {"seconds left", 1, 5, 1, 0, 9, 3, 10, 20, 1, 0x40, 0x22, 2, 59},
      {"other frame", 1, 5, 1, 0, 9, 3, 10, 20, 1, 0x40, 0x22, 0, 58},
  };
  for (const Case& c : cases) {
    rt::write32(cpu(), kSaveBlock + 0x550, c.phase);
    rt::write32(cpu(), kSaveBlock + 0x540, c.counter);
    rt::write32(cpu(), kSaveBlock + 0x548, c.slot);
    rt::write32(cpu(), kSaveBlock + 0x564, 0);
    rt::write8(cpu(), kSaveBlock + 0x53B, c.flags);
    rt::write8(cpu(), kController + 0x24C8, c.rules);
    rt::write8(cpu(), kController + 5, 0x7F);
    // Words 3 and 6 answer for slots 0 and 3, and no port reads word 7; they fill the gaps so that
    // p1 lands on index 8. The last word has 0xFFFF above 0x0178, so using it at full width
    // differs from using its low half.
    const u32 answers[] = {c.t1, c.t2, c.t3, 0, u32(c.hp1), u32(c.hp2), 0, 0, u32(c.p1), c.seconds, c.frames,
                           0x1234, 0xFFFF0178};
    for (u32 k = 0; k < std::size(answers); ++k) rt::write32(cpu(), kAnswers + 4 * k, answers[k]);
    auto& r = cpu().regs.gpr;
    // The low half differs by register, r27 holding 0x2727001B, so two registers swapped on
    // restore show up too.
    for (u32 n = 27; n < 32; ++n) r[n] = 0x27270000 + n;
    testing::expect_clean_check(bench, checked, c.what, kCheck, {kGobj});
    for (u32 n = 27; n < 32; ++n) EXPECT_EQ(r[n], 0x27270000 + n) << c.what;
  }
}

}  // namespace
}  // namespace korv::game::gm_event_bosses_lockstep_test
