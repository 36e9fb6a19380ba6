// The event match select's best-record text in lockstep against guest code
// written from its steps, in both floating-point modes: the hundredths of a
// timed record scaled in single precision and truncated, minutes wrapping
// past an hour, the largest record, and the timed, counted and empty forms,
// each call returning to its own site.
#include <gtest/gtest.h>

#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the guest code for the record text inside a LockstepBench, with the functions it calls
// replaced by ports registered at fixed guest addresses. The answers those ports give are read
// from guest memory at kAnswers, so a case is set up by writing words there before the check
// starts. One fixture instance, and so one guest memory, serves every case in both modes, which is
// why each case rewrites all its inputs.
const korv::testing::GuestCode& guest_code_mn_event_record_lockstep();

namespace korv::game::mn_event_record_lockstep_test {
namespace {

constexpr u32 kRecord = 0x8024D5B0;
constexpr u32 kAnswers = 0x80A00000;  // +0 the best record, +4 the timed flag, +8 the cleared flag
constexpr u32 kGObj = 0x80580000, kData = 0x80580100, kText = 0x80590000;

namespace rk = rt::return_kind;
void nothing(rt::Cpu&) {}
void new_text(rt::Cpu& c) { c.regs.gpr[3] = kText; }
// Event 0x42 answers 0x712, of which only the low byte 0x12 is the position. Code that passed on
// the whole register would ask for record 0x712 instead.
void position_of(rt::Cpu& c) { c.regs.gpr[3] = 0x700 + ((c.regs.gpr[3] - 0x30) & 0xFF); }
void best(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void timed(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void cleared(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); }
// Fills the buffer from its last digit backwards, so 5 in two digits gives "05" and 123 would keep
// only "23". The terminator goes at buffer + n, so the buffer needs n + 1 bytes.
void digits(rt::Cpu& c) {
  const u32 buffer = c.regs.gpr[3], n = c.regs.gpr[4];
  u32 v = c.regs.gpr[5];
  for (u32 i = 0; i < n; ++i, v /= 10) rt::write8(c, buffer + n - 1 - i, u8('0' + v % 10));
  rt::write8(c, buffer + n, 0);
}

struct RecordLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  RecordLockstep() {
    bench.load(guest_code_mn_event_record_lockstep());
    bench.register_unit("vantor/mn/mnevent");
    bench.register_port(0x803A6754, new_text, rk::r3);
    bench.register_port(0x801BEBC0, position_of, rk::r3_byte);
    bench.register_port(0x8015CF5C, best, rk::r3);
    bench.register_port(0x801BEB8C, timed, rk::r3);
    bench.register_port(0x8015CEFC, cleared, rk::r3);
    bench.register_port(0x8022EA78, digits, rk::none);
    for (const u32 a : {0x803A5CC4u, 0x803A6B98u}) bench.register_port(a, nothing, rk::none);
    // As a double this is 2^52, the usual PowerPC constant for turning an unsigned word into
    // floating point.
    rt::write64(cpu(), 0x804DF9E0 - 512, 0x4330000000000000ull);
    rt::write32(cpu(), 0x804DF9E0 - 504, 0x42C60000);  // 99.0
    rt::write32(cpu(), 0x804DF9E0 - 500, 0x426C0000);  // 59.0
    rt::write32(cpu(), 0x804DF9E0 - 496, 0);
    rt::write32(cpu(), kGObj + 0x2C, kData);
    rt::write32(cpu(), 0x804D502C, 0xFFC08040);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(RecordLockstep, TimedCountedAndEmptyForms) {
  struct Case {
    const char* what;
    u32 best, timed, cleared, event, old_text;
  } cases[] = {
      {"12,345 frames", 12345, 0x101, 0x80000000u, 0x42, 0x80591000},
      {"59 frames over the second: hundredths 99", 3719, 1, 1, 0x1FF, 0},
      {"a whole minute", 3600, 1, 1, 0x42, 0},
      {"an hour wraps the minutes", 223380, 1, 1, 0x42, 0},
      {"the largest record, unsigned", 0xFFFFFFFFu, 1, 1, 0x80, 0},
      {"every frame of a second", 59, 1, 1, 0x42, 0},
      {"a timed event not cleared", 999, 1, 0, 0x42, 0x80591000},
      {"the flag's low byte only", 999, 0x100, 1, 0x42, 0},
      {"a counted event not cleared", 5, 0, 0, 0x42, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::write32(cpu(), kAnswers, c.best);
    rt::write32(cpu(), kAnswers + 4, c.timed);
    rt::write32(cpu(), kAnswers + 8, c.cleared);
    // The call stores its new text in this slot, so it has to be reset for each case or the next
    // one would find a text to free.
    rt::write32(cpu(), kData + 0x74, c.old_text);
    // These registers belong to the caller under the PowerPC convention. Each gets its own value,
    // 0x19191919 in r25 up to 0x19191F1F in r31, so a lost or swapped one can be told apart.
    for (u32 r = 25; r < 32; ++r) cpu().regs.gpr[r] = 0x19190000 + 0x101 * r;
    testing::expect_clean_check(bench, checked, c.what, kRecord, {kGObj, c.event});
  });
}

}  // namespace
}  // namespace korv::game::mn_event_record_lockstep_test
