// The trophy ring's preparation in lockstep against guest code written from
// its steps: the trophy shown last found in each sort column or not found,
// counts of none, one, two, three (every node) and above (the window, with
// and without the wrap at position 0 and at the count) from each store, the
// remembered position equal to the count, and the keep-chain flag with
// links of its own. Ids at and above 0x8000 show the sign extension.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_ring_reader_lockstep();

namespace korv::game::ty_toy_ring_reader_lockstep {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kRingPrep = 0x8030FE48;
constexpr u32 kLog = 0x80B30000, kAnswers = 0x80B31000, kSavedCount = 0x80B31100, kRing = 0x80B32000,
              kTable = 0x80B33000, kIds = 0x80B34000, kFiles = 0x80B38000;

void spoil(rt::Cpu& c) {
  for (u32 n = 0; n <= 13; ++n) c.regs.fpr[n] = {1e30 + n, -1e30 - n};
  c.regs.gpr[0] = 0xBAD00000;
  for (u32 n = 4; n <= 12; ++n) c.regs.gpr[n] = 0xBAD00000 + n;
}
void log_call(rt::Cpu& c, u32 mark, u32 a, u32 b) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog, n + 1);
  const u32 at = kLog + 16 + 12 * (n & 255);
  rt::write32(c, at, mark);
  rt::write32(c, at + 4, a);
  rt::write32(c, at + 8, b);
}
template <u32 Answer>
void answer(rt::Cpu& c) {
  log_call(c, Answer, 0, 0);
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, Answer);
}
void saved_count(rt::Cpu& c) {
  log_call(c, 1, 0, 0);
  spoil(c);
  c.regs.gpr[3] = kSavedCount;
}
void file_record(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  log_call(c, 2, id, 0);
  spoil(c);
  c.regs.gpr[3] = kFiles + 0x100 * (id & 0x3F);
}
void load_symbols(rt::Cpu& c) {
  log_call(c, 3, c.regs.gpr[3], c.regs.gpr[5]);
  log_call(c, 4, c.regs.gpr[6], c.regs.cr & 0x02000000);
  rt::write32(c, c.regs.gpr[4], 0x81500000 | (c.regs.gpr[5] & 0xFFFF));
  const u32 archive = 0x81000000 | (c.regs.gpr[3] & 0xFFFF);
  spoil(c);
  c.regs.gpr[3] = archive;
}

struct Case {
  std::string what;
  i16 count;
  i16 remembered;
  i32 found_row = -1;  // row of the trophy shown last in the column, -1 = none
  u8 column = 0;
  u32 keep = 0;
  u32 one_player = 1, mode = 0;
};

TEST(TyToyRingReaderLockstep, PreparationPaths) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_ring_reader_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8016B498, answer<kAnswers>, rk::r3);
  bench.register_port(0x801A4310, answer<kAnswers + 4>, rk::r3);
  bench.register_port(0x8015CC90, saved_count, rk::r3);
  bench.register_port(0x8030813C, file_record, rk::r3);
  bench.register_port(0x80016C64, load_symbols, rk::r3);
  rt::Cpu& c = bench.cpu();

  const std::vector<Case> cases = {
      {"two, shown last at row 1", 2, 0, 1, 1},
      {"three, not found: the remembered position", 3, 2, -1, 0},
      {"three, remembered at the count: nothing loaded", 3, 3, -1, 2},
      {"one", 1, 0, 0, 2},
      {"none", 0, 0, -1, 0},
      {"four, found at row 2", 4, 0, 2, 1, 0, 0, 0x10C},
      {"ten at position 0: the previous wraps", 10, 0, -1, 0, 0, 0, 0x0D},
      {"ten at position 9: the next wraps", 10, 9, -1, 1, 0, 0x100, 0},
      {"ten, found at the last row", 10, 3, 9, 2},
      {"thirteen at position 12", 13, 12, 12, 0},
      {"twenty from the saved store", 20, 19, -1, 1, 0, 0, 0xFFFFFF0D},
      {"six, links kept", 6, 0, 4, 0, 1},
      {"two, links kept", 2, 1, -1, 1, 0x80000000},
      {"sort column 0xFF", 5, 1, -1, 0xFF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rt::write32(c, kLog, 0);
    rt::write32(c, kAnswers, k.one_player);
    rt::write32(c, kAnswers + 4, k.mode);
    const bool working = k.one_player != 0 || (k.mode & 0xFF) == 12;
    rt::write16(c, 0x804A2AA4, u16(working ? k.count : 0x7777));
    rt::write16(c, kSavedCount, u16(working ? 0x6666 : k.count));
    rt::write8(c, 0x804A284D, k.column);
    rt::write16(c, 0x804A2AA0, u16(k.remembered));
    rt::write16(c, 0x804A2AA2, 0x8ABC);
    rt::write32(c, 0x804D6E64, kTable);
    rt::write32(c, 0x804D6EDC, kIds);
    // Rows: ids other than the one shown last, but the found row's.
    for (u32 row = 0; row < 40; ++row)
      for (u32 col = 0; col < 3; ++col)
        rt::write16(c, kTable + 6 * row + 2 * col, u16(0x8000 + 0x100 * col + row));
    rt::write16(c, kTable - 2, 0x1234);
    if (k.found_row >= 0) rt::write16(c, kTable + 6 * u32(k.found_row) + 2 * (k.column % 3), 0x8ABC);
    for (u32 p = 0; p < 40; ++p) rt::write16(c, kIds + 2 * p, u16(p % 2 ? 0x8001 + 3 * p : 0x0010 + p));
    // The ring as a previous visit might leave it, linked its own way.
    for (u32 a = kRing; a < kRing + 344; a += 4) rt::write32(c, a, 0xA5A5A5A5);
    for (u32 i = 0; i < 13; ++i) {
      rt::write32(c, kRing + 24 * i, kRing + 24 * ((i + 8) % 13));
      rt::write32(c, kRing + 24 * i + 4, kRing + 24 * ((i + 5) % 13));
      rt::write32(c, kRing + 24 * i + 20, 0x81700000 + i);
    }
    for (u32 n = 25; n <= 31; ++n) c.regs.gpr[n] = 0x31000000 + n;
    testing::expect_clean_check(bench, checked, k.what, kRingPrep, {kRing, k.keep});
  }
  EXPECT_EQ(checked[kRingPrep], cases.size());
}

}  // namespace
}  // namespace korv::game::ty_toy_ring_reader_lockstep
