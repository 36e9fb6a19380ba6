// The event mode's won ending and sub-match ending in lockstep against guest
// code written from their steps: results at and around the hour's clamp,
// sums that wrap, records compared unsigned, slots of type 3, the event-31
// difference going negative, and the saved clock below and above its floor.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_event_endings_lockstep();

namespace korv::game::gm_event_endings_lockstep_test {
namespace {

constexpr u32 kWon = 0x801BC4F4;
constexpr u32 kSubMatch = 0x801BC670;
constexpr u32 kSaveBlock = 0x80500000;
constexpr u32 kTable = 0x80520000;
constexpr u32 kEvent0 = 0x80530000;
constexpr u32 kParams = 0x80530300;
constexpr u32 kAnswers = 0x80A00000;
constexpr u32 kGobj = 0x80601230;

namespace rk = rt::return_kind;
u32 answer(rt::Cpu& c, u32 k) { return rt::read32(c, kAnswers + 4 * k); }
void record(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 0); }
void frame_count(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 1); }
void slot_type(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 2 + c.regs.gpr[3] % 6); }
// The second argument, in r4, picks the answer here, whereas slot_type goes by r3. The remainder
// keeps the index within the six words, so slot 6 would read slot 0's answer.
void kos(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 8 + c.regs.gpr[4] % 6); }
void falls(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 14); }
void seconds(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 15); }
void frames(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 16); }
void state(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 17); }
void nothing(rt::Cpu&) {}

struct GmEventEndingsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  GmEventEndingsLockstep() {
    bench.load(guest_code_gm_event_endings_lockstep());
    bench.register_unit("vantor/gm/gmevent");
    bench.register_port(0x8015CF5C, record, rk::r3);
    bench.register_port(0x8016AEDC, frame_count, rk::r3);
    bench.register_port(0x8003241C, slot_type, rk::r3);
    bench.register_port(0x80034F24, kos, rk::r3);
    bench.register_port(0x8003FBFC, falls, rk::r3);
    bench.register_port(0x8016AEEC, seconds, rk::r3);
    // Registered as a half-word result, unlike the other answers; the sub-match rows set bits
    // above the low half, as in 0xABCD8012, to bring that out.
    bench.register_port(0x8016AEFC, frames, rk::r3_half);
    bench.register_port(0x80036394, state, rk::r3);
    for (const u32 a : {0x80036844u, 0x80028B90u, 0x8016B274u, 0x8016B33Cu, 0x8016B350u, 0x8016B364u, 0x8016B328u,
                        0x80390228u})
      bench.register_port(a, nothing, rk::none);
    rt::write32(cpu(), 0x804D3EE0, kSaveBlock);
    rt::write32(cpu(), 0x804D6900, kTable);
    rt::write32(cpu(), 0x804DAC78, 0x3F800000);
    rt::write32(cpu(), kTable, kEvent0);
    rt::write32(cpu(), kEvent0 + 4, kParams);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Writes just as many words as it is given and leaves the rest, so a short row needs the table
  // cleared first.
  void answers(const std::vector<u32>& values) {
    for (u32 k = 0; k < values.size(); ++k) rt::write32(cpu(), kAnswers + 4 * k, values[k]);
  }
};

TEST_F(GmEventEndingsLockstep, WonEnding) {
  struct Case {
    const char* what;
    // Bit 0x02 of flags is set in the timed rows and clear in the others; 0xFD sets all bits but
    // that one. The id 0x9F is 31 with the top bit added.
    u8 id, flags;
    // Added to the frame count, this puts the timed rows on chosen sums: 1000 + 500 = 1500 against
    // records of 1499, 1500 and 1501; 215000 + 999 = 215999, the last frame under an hour at 60 a
    // second; and 0xFFFFFFF0 + 0x20, which wraps to 0x10.
    u32 work_34;
    std::vector<u32> answers;  // record, frames, slot types 0..5, KOs on 0..5, falls
  } cases[] = {
      {"time, no record", 3, 0x02, 1000, {0, 500}},
      {"time, equal to the record", 3, 0x02, 1000, {1500, 500}},
      {"time, just above", 3, 0x02, 1000, {1499, 500}},
      {"time, just below", 3, 0x02, 1000, {1501, 500}},
      {"time, at the hour", 3, 0x42, 215000, {0, 999}},
      {"time, past the hour", 3, 0x02, 215000, {216000, 1000}},
      {"time, wrapping sum", 3, 0x02, 0xFFFFFFF0, {0x11, 0x20}},
      {"time, huge", 3, 0x82, 0x7FFFFFFF, {0x80000000, 0x7FFFFFFF}},
      {"event 49", 49, 0x02, 2000, {2001, 700}},
      {"event 49 past the hour", 49, 0x02, 300000, {0, 5}},
      {"knock-outs", 3, 0x00, 0, {15, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5}},
      {"knock-outs, new record", 3, 0xFD, 0, {14, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5}},
      {"knock-outs, slots of type 3", 3, 0x00, 0, {7, 0, 0, 3, 0, 3, 3, 1, 0, 9, 7, 9, 9, 0x80000000}},
      {"knock-outs, all type 3", 3, 0x00, 0, {0, 0, 0, 3, 3, 3, 3, 3, 0, 9, 9, 9, 9, 9}},
      {"event 31", 31, 0x00, 0, {3, 0, 0, 0, 0, 0, 0, 0, 0, 5, 1, 1, 1, 1, 2}},
      {"event 31, negative", 31, 0x00, 0, {5, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2}},
      {"event id 0x9F", 0x9F, 0x00, 0, {5, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2}},
  };
  for (const Case& c : cases) {
    answers(std::vector<u32>(15, 0));
    answers(c.answers);
    rt::write8(cpu(), kSaveBlock + 0x535, c.id);
    rt::write8(cpu(), kSaveBlock + 0x53B, c.flags);
    rt::write32(cpu(), kSaveBlock + 0x564, c.work_34);
    rt::write32(cpu(), kSaveBlock + 0x53C, 0xDEADBEEF);
    auto& r = cpu().regs.gpr;
    // r26 to r31 must survive a call under the PowerPC calling convention; a different value in
    // each shows a swapped restore as well as a missing one.
    for (u32 n = 26; n < 32; ++n) r[n] = 0x26260000 + n;
    testing::expect_clean_check(bench, checked, c.what, kWon, {kGobj});
    for (u32 n = 26; n < 32; ++n) EXPECT_EQ(r[n], 0x26260000 + n) << c.what;
  }
}

TEST_F(GmEventEndingsLockstep, SubMatchEnding) {
  struct Case {
    const char* what;
    // Floor and clock are also tried with the sign bit set: 0xFFFFFFF0 is -16 when signed and lies
    // below 5 seconds, but far above them when unsigned, so the two kinds of compare give
    // different results.
    u32 floor, flash;
    u32 seconds, frames, state;
    u32 work_34;
  } cases[] = {
      {"below the floor", 50, 20, 30, 0xABCD8012, 7, 5},
      {"at the floor", 50, 20, 50, 0x0000003B, 6, 5},
      {"above it", 50, 200, 60, 0x0000003B, 7, 0xFFFFFFFF},
      {"negative floor", 0xFFFFFFF0, 0, 5, 0x10001, 0, 0},
      {"negative clock", 5, 0x80000000, 0xFFFFFFFF, 0x10001, 19, 7},
  };
  for (const Case& c : cases) {
    rt::write32(cpu(), kParams + 0, c.floor);
    rt::write32(cpu(), kParams + 4, c.flash);
    answers(std::vector<u32>(18, 0));
    rt::write32(cpu(), kAnswers + 4 * 1, 10);
    rt::write32(cpu(), kAnswers + 4 * 15, c.seconds);
    rt::write32(cpu(), kAnswers + 4 * 16, c.frames);
    rt::write32(cpu(), kAnswers + 4 * 17, c.state);
    rt::write8(cpu(), kSaveBlock + 0x53B, 0x45);
    rt::write32(cpu(), kSaveBlock + 0x564, c.work_34);
    rt::write32(cpu(), kSaveBlock + 0x55C, 0x11111111);
    rt::write32(cpu(), kSaveBlock + 0x560, 0x22222222);
    auto& r = cpu().regs.gpr;
    r[30] = 0x30303030;
    r[31] = 0x31313131;
    testing::expect_clean_check(bench, checked, c.what, kSubMatch, {0x12345678});
    EXPECT_EQ(r[30], 0x30303030u) << c.what;
    EXPECT_EQ(r[31], 0x31313131u) << c.what;
  }
}

}  // namespace
}  // namespace korv::game::gm_event_endings_lockstep_test
