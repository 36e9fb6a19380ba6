// The event check of a series of matches in lockstep against guest code
// written from its steps, and one of the five forwarders that name it: the
// countdown, the fallen opponent's costume at and above 0x80, the series
// length as an unsigned byte against the signed index, and the lost endings
// at their own sites.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Builds a guest memory image of one event, its series record and its opponents, then runs the
// check on it once for each row of a case table. The callees of the check are replaced by small
// ports that return words from an answer block, so a case picks its path purely by what it writes
// to memory before the run. The bench and the map of checked entries belong to the fixture, which
// gtest builds anew for each test.
const korv::testing::GuestCode& guest_code_gm_event_series_lockstep();

namespace korv::game::gm_event_series_lockstep_test {
namespace {

constexpr u32 kCheck = 0x801BCC9C;
constexpr u32 kForwarder = 0x801BCF20;
constexpr u32 kSaveBlock = 0x80500000;
constexpr u32 kTable = 0x80520000;
constexpr u32 kEvent0 = 0x80530000;
constexpr u32 kFlash = 0x80530300;
constexpr u32 kEvent = 0x80531000;
constexpr u32 kSeries = 0x80531300;
constexpr u32 kOpponents = 0x80531400;
constexpr u32 kController = 0x8046B6A0;
constexpr u32 kAnswers = 0x80A00000;
constexpr u32 kGobj = 0x80601230;
// At or above 0x80 so that the width of the id matters: 0x93 selects word 147 of the table, while
// a sign-extended byte would be -109 and read 0x1B4 bytes before it.
constexpr u8 kId = 0x93;

namespace rk = rt::return_kind;
// Slots are 0 for stocks, 1 for p1_stock, 2 for seconds and 3 for frames; the writes to kAnswers
// in the case loop must keep this order.
u32 answer(rt::Cpu& c, u32 k) { return rt::read32(c, kAnswers + 4 * k); }
void stocks(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 0); }
void p1_stock(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 1); }
void seconds(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 2); }
void frames(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 3); }
void controller(rt::Cpu& c) { c.regs.gpr[3] = kController; }
void nothing(rt::Cpu&) {}

struct GmEventSeriesLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  GmEventSeriesLockstep() {
    bench.load(guest_code_gm_event_series_lockstep());
    bench.register_unit("vantor/gm/gmevent");
    bench.register_port(0x80033BD8, stocks, rk::r3);
    bench.register_port(0x80033C4C, p1_stock, rk::r3);
    bench.register_port(0x8016AEEC, seconds, rk::r3);
    // The result counts as a halfword, which is why one case answers 0x1003B: its low 16 bits are
    // 59.
    bench.register_port(0x8016AEFC, frames, rk::r3_half);
    bench.register_port(0x8016AE38, controller, rk::r3);
    for (const u32 a : {0x8002063Cu, 0x80390228u, 0x8016AC44u, 0x801BC670u, 0x801BC4F4u, 0x80028B90u, 0x8016B274u,
                        0x8016B33Cu, 0x8016B364u, 0x8016B378u, 0x8016B328u})
      bench.register_port(a, nothing, rk::none);
    rt::write32(cpu(), 0x804D3EE0, kSaveBlock);
    rt::write32(cpu(), 0x804D6900, kTable);
    rt::write32(cpu(), 0x804DAC78, 0x3F800000);
    rt::write32(cpu(), kTable, kEvent0);
    rt::write32(cpu(), kEvent0 + 4, kFlash);
    rt::write32(cpu(), kFlash + 4, 0x81);
    rt::write32(cpu(), kTable + 4 * kId, kEvent);
    rt::write32(cpu(), kEvent + 0x10, kSeries);
    // Kinds run from 0x7E to 0x85, across the sign boundary of a byte, and each costume equals its
    // index: descriptor 1 is kind 0x7F with costume 1, descriptor 3 is kind 0x81 with costume 3.
    // The player bytes of the cases are chosen against these pairs.
    for (u32 k = 0; k < 8; ++k) {
      const u32 d = kOpponents + 0x20 * k;
      rt::write32(cpu(), kSeries + 0x10 + 4 * k, d);
      rt::write8(cpu(), d + 0, u8(0x7E + k));
      rt::write8(cpu(), d + 3, u8(k));
    }
    rt::write8(cpu(), kSaveBlock + 0x535, kId);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(GmEventSeriesLockstep, EveryPathOfTheCheck) {
  // Without flag 0x20, a stock of 0 or -1 makes a fallen row and 1 a standing one. Length 0x80
  // with index 3 separates two readings of the byte: 128 leaves matches to play, -128 would put
  // the index past the end.
  struct Case {
    const char* what;
    u8 flags, length;
    u32 index, counter;
    i32 stock, p1;
    u8 rules;
    u32 frames;
    u8 player_kind, player_costume;
  } cases[] = {
      {"countdown", 0x20, 3, 0, 5, 0, 0, 0x22, 59, 0x01, 0},
      {"countdown ends", 0x20, 3, 0, 0, 0, 0, 0x22, 59, 0x01, 0},
      {"countdown from a negative", 0x20, 3, 0, 0x80000000, 0, 0, 0x22, 59, 0x01, 0},
      {"fallen, next match", 0x00, 3, 0, 0, 0, 1, 0x20, 59, 0x01, 0},
      {"fallen, player out", 0x00, 3, 1, 0, -1, 0, 0x20, 59, 0x01, 0},
      {"fallen, series won", 0x00, 3, 2, 0, 0, 1, 0x20, 59, 0x01, 0},
      {"fallen, length 0", 0x00, 0, 0, 0, 0, 0, 0x20, 59, 0x01, 0},
      {"fallen, length 0x80", 0x00, 0x80, 3, 0, 0, 1, 0x20, 59, 0x01, 0},
      {"fallen, same kind and costume", 0x00, 3, 1, 0, 0, 1, 0x20, 59, 0x7F, 1},
      {"fallen, costume 3 wraps", 0x00, 5, 3, 0, 0, 1, 0x20, 59, 0x81, 3},
      {"fallen, kind 0x80", 0x00, 5, 2, 0, 0, 1, 0x20, 59, 0x80, 1},
      {"standing, player out", 0x00, 3, 0, 0, 1, 0, 0x22, 59, 0x01, 0},
      {"standing, clock out", 0x40, 3, 0, 0, 1, 1, 0x22, 0x1003B, 0x01, 0},
      {"standing, clock running", 0x40, 3, 0, 0, 1, 1, 0x22, 58, 0x01, 0},
      {"standing, flag 88", 0xC0, 3, 0, 0, 1, 1, 0x22, 59, 0x01, 0},
  };
  // Each input field is written again for every row, so nothing an earlier run stored there
  // carries over.
  for (const Case& c : cases) {
    rt::write8(cpu(), kSaveBlock + 0x53B, c.flags);
    rt::write8(cpu(), kSeries, c.length);
    rt::write32(cpu(), kSaveBlock + 0x550, c.index);
    rt::write32(cpu(), kSaveBlock + 0x540, c.counter);
    rt::write8(cpu(), kSaveBlock + 0x530, c.player_kind);
    rt::write8(cpu(), kSaveBlock + 0x531, c.player_costume);
    rt::write32(cpu(), kAnswers + 0, u32(c.stock));
    rt::write32(cpu(), kAnswers + 4, u32(c.p1));
    rt::write32(cpu(), kAnswers + 8, 0);
    rt::write32(cpu(), kAnswers + 12, c.frames);
    rt::write8(cpu(), kController + 0x24C8, c.rules);
    auto& r = cpu().regs.gpr;
    // r27 to r31 are callee-saved on PowerPC. Each gets its own value, 0x2727001B for r27, so a
    // swapped restore shows as well as a missing one.
    for (u32 n = 27; n < 32; ++n) r[n] = 0x27270000 + n;
    testing::expect_clean_check(bench, checked, c.what, kCheck, {kGobj});
    for (u32 n = 27; n < 32; ++n) EXPECT_EQ(r[n], 0x27270000 + n) << c.what;
  }
}

TEST_F(GmEventSeriesLockstep, ForwarderHandsItsObjectOn) {
  rt::write8(cpu(), kSaveBlock + 0x53B, 0x00);
  rt::write8(cpu(), kSeries, 1);
  rt::write32(cpu(), kSaveBlock + 0x550, 0);
  rt::write32(cpu(), kAnswers + 0, 0);
  // The object differs from kGobj, so an address fixed by the other test would not pass for the
  // one handed on.
  testing::expect_clean_check(bench, checked, "forwarder", kForwarder, {kGobj + 0x40});
}

}  // namespace
}  // namespace korv::game::gm_event_series_lockstep_test
