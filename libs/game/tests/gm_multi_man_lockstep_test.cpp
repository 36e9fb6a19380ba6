// The multi-man active count, per-frame proc, match set-up, outcome's start,
// record writer, record cue and one-kind view in lockstep against guest code
// written from their steps: the receiving word, the end checks, KO count and
// loop-backs with the unit's own port letting enemies in, the variadic load
// and the sequence copy, the unsigned compares of times and KO counts, the
// signed port handed to the rumble and the one-bit store of the view.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_multi_man_lockstep();

namespace korv::game::gm_multi_man_lockstep_test {
namespace gm_multi_man_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kCount = 0x80181BFC;
constexpr u32 kFrame = 0x80181E18;
constexpr u32 kSetUp = 0x80182174;
constexpr u32 kStartResult = 0x80182554;
// Six pointers to the source sequences, one for each mode from 33 to 38. The set-up test fills
// them and the set-up routine copies from one of them.
constexpr u32 kModeTables = 0x8047357C;
constexpr u32 kState = 0x80472ED8;
// An entry is 16 bytes: the state word, then three more words that the tests fill with patterns.
// The tests write indexes 0 to 100, so entry(2) is 0x80472F4C.
constexpr u32 entry(u32 i) { return 0x80472F2C + 16 * i; }
constexpr u32 kCue = 0x80182B5C;
constexpr u32 kView = 0x80182DF0;
constexpr u32 kWrite = 0x80182578;
// The outcome record, as the tests fill it: won byte at +0, KO halfword at +2, frames at +4, mode
// at +8, kind at +12 and the port byte at +0x10.
constexpr u32 kResult = 0x80473594;
constexpr u32 kViewRecord = 0x804D65E0;
// Per-slot answers of the slot accessors, in guest memory so that both runs
// see them.
constexpr u32 kFallsOf = 0x80B4E000;
// The table of falls in front of this one is 0x40 bytes long, which is sixteen words and matches
// the mask of 15 in per_slot.
constexpr u32 kTypeOf = 0x80B4E040;

// Records are 192 bytes per mode, so mode 34 starts at 0x803D8DC8. Inside lie 27 best times as
// words, 27 won bytes from 0x6C and 27 KO halfwords from 0x88. A mode outside 33 to 38 gives an
// address outside the tables, so callers check the range first.
constexpr u32 block(u32 mode) { return 0x803D8D08 + 192 * (mode - 33); }

template <u32 Target, u32 Table>
void per_slot(rt::Cpu& c) {
  // The slot is taken out of r3 first, because the answer goes back in that same register.
  const u32 slot = c.regs.gpr[3];
  testing::log_guest_registers(c, lk::kLog, Target, 1, 0);
  // r0 and r4 to r12 need not survive a call under the PowerPC calling convention. Filling them
  // with junk makes code that still relies on them give a visibly different result.
  c.regs.gpr[0] = lk::kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = lk::kJunk + r;
  c.regs.gpr[3] = rt::read32(c, Table + 4 * (slot & 15));
}

// Fixture for running the port and the guest code from the same state and comparing them. The
// outcomes are not written down in the tests: the cases supply inputs, and the guest code supplies
// what is right.
struct MultiManLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  MultiManLockstep() {
    bench.load(guest_code_gm_multi_man_lockstep());
    bench.register_unit("vantor/gm/gm_181A");
    // These two answer by slot out of the tables above, because a routine asks about several slots
    // in one run and a single fixed answer would not do.
    bench.register_port(0x80034CA4, per_slot<0x80034CA4, kFallsOf>, rk::r3);
    bench.register_port(0x8003241C, per_slot<0x8003241C, kTypeOf>, rk::r3);
    bench.register_port(0x80164024, lk::stand_in<0x80164024, 1, 1>, rk::r3);
    // This port and the next share answer 2, so one set_answer call, the flag of the record cases,
    // decides both.
    bench.register_port(0x8015D6BC, lk::stand_in<0x8015D6BC, 1, 2>, rk::r3);
    bench.register_port(0x8015D710, lk::stand_in<0x8015D710, 1, 2>, rk::r3);
    bench.register_port(0x8016B364, lk::stand_in<0x8016B364, 1>, rk::none);
    bench.register_port(0x8016B378, lk::stand_in<0x8016B378, 1>, rk::none);
    bench.register_port(0x8016B350, lk::stand_in<0x8016B350, 1>, rk::none);
    bench.register_port(0x80167858, lk::stand_in<0x80167858, 4>, rk::none);
    // The per-frame proc's callees, and those of the port that lets an enemy in.
    bench.register_port(0x801A4310, lk::stand_in<0x801A4310, 0, 3>, rk::r3);
    // The per-frame test fills the answers used here: 3 is the game mode, 4 the clock and 5 the
    // seconds.
    bench.register_port(0x8016AEEC, lk::stand_in<0x8016AEEC, 0, 4>, rk::r3);
    bench.register_port(0x8016AEFC, lk::stand_in<0x8016AEFC, 0, 5>, rk::r3);
    bench.register_port(0x8016AEDC, lk::stand_in<0x8016AEDC, 0, 6>, rk::r3);
    bench.register_port(0x80033370, lk::stand_in<0x80033370, 1, 7>, rk::r3);
    bench.register_port(0x8016B33C, lk::stand_in<0x8016B33C, 1>, rk::none);
    bench.register_port(0x8016B328, lk::stand_in<0x8016B328, 0>, rk::none);
    bench.register_port(0x802FA2D0, lk::stand_in<0x802FA2D0, 1>, rk::none);
    bench.register_port(0x80034E04, lk::stand_in<0x80034E04, 2>, rk::none);
    bench.register_port(0x8003528C, lk::stand_in<0x8003528C, 2>, rk::none);
    bench.register_port(0x8016EF98, lk::stand_in<0x8016EF98, 1>, rk::none);
    bench.register_port(0x8016EDDC, lk::stand_in<0x8016EDDC, 2, 0, 0, false, 4>, rk::r3);
    bench.register_port(0x800355E0, lk::stand_in<0x800355E0, 2>, rk::none);
    bench.register_port(0x802FD28C, lk::stand_in<0x802FD28C, 1>, rk::none);
    // The set-up's callees.
    bench.register_port(0x80016DBC, lk::stand_in<0x80016DBC, 6>, rk::r3);
    bench.register_port(0x8016795C, lk::stand_in<0x8016795C, 1, 0, 0, false, 3>, rk::none);
    bench.register_port(0x8003345C, lk::stand_in<0x8003345C, 1, 8>, rk::r3);
    bench.register_port(0x8003556C, lk::stand_in<0x8003556C, 1, 9>, rk::r3);
    bench.register_port(0x803901F0, lk::stand_in<0x803901F0, 3, 10>, rk::r3);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::none);
    bench.register_port(0x80168F88, lk::stand_in<0x80168F88, 0>, rk::none);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    // The call log lives in guest memory and would carry over between checks, so it is emptied
    // before each run.
    lk::clear_log(cpu());
    return testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(MultiManLockstep, ActiveCount) {
  // One fall count and one slot type for each of the six slots. 0x80000000 is a fall count that
  // looks negative when signed, and 0xFFFFFF03 is a type that equals 3 in its low byte alone.
  struct Case {
    std::array<u32, 6> falls, types;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 1}},          {{0, 0, 7, 0, 0, 0x80000000}, {3, 1, 1, 3, 0, 1}},
      {{0, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},          {{0, 0, 0, 0, 0, 0}, {0, 3, 3, 3, 3, 3}},
      {{0, 0, 0, 0, 0, 0}, {0, 0xFFFFFF03, 2, 4, 3, 0}},
  };
  int n = 0;
  for (const Case& c : cases) {
    for (u32 k = 0; k < 6; ++k) {
      rt::write32(cpu(), kFallsOf + 4 * k, c.falls[k]);
      rt::write32(cpu(), kTypeOf + 4 * k, c.types[k]);
    }
    // The receiving word starts with a pattern, so a count that is left unwritten or written too
    // narrowly leaves traces of it.
    rt::write32(cpu(), 0x80500000, 0xA5A5A5A5);
    check("count into a word, case " + std::to_string(n), kCount, {0x80500000});
    // The same case again with a null pointer, where the count can come back by return value
    // alone.
    check("count alone, case " + std::to_string(n), kCount, {0});
    ++n;
  }
}

TEST_F(MultiManLockstep, PerFrameProc) {
  // The game mode, which is answered by a call, and the result mode, which sits in memory, are
  // separate fields. Two rows give them different values, such as 33 and 35, so reading the wrong
  // one changes the path.
  struct Case {
    std::string what;
    u32 game_mode, clock, seconds, result_mode;
    std::array<u32, 6> falls, types;
    std::vector<i32> states;  // entries from 0, then an end entry
    u32 carry, delay;
  } cases[] = {
      {"33 ready entry", 33, 1, 0, 33, {}, {0, 3, 3, 3, 3, 3}, {-2, -2, -1}, 1, 91},
      {"0x121 display negative", 0x121, 1, 0, 35, {}, {0, 1, 3, 3, 3, 3}, {-2, -2, -2, -1}, 20, 91},
      {"34 delay still running", 34, 1, 0, 34, {}, {0, 3, 3, 3, 3, 3}, {-1}, 0, 40},
      {"35 clock won", 35, 0, 59, 35, {}, {0, 1, 3, 3, 3, 3}, {-2, -1}, 0, 91},
      {"36 clock halfword", 36, 0, 0xABCD003B, 36, {}, {0, 1, 3, 3, 3, 3}, {-2, -1}, 0, 91},
      {"35 clock not yet", 35, 0, 58, 35, {}, {0, 1, 3, 3, 3, 3}, {-2, -1}, 0, 91},
      {"37 player fell", 37, 1, 0, 37, {1, 0, 0, 0, 0, 0}, {0, 1, 3, 3, 3, 3}, {-2, -1}, 0, 91},
      {"38 end entry, enemy left", 38, 1, 0, 38, {}, {0, 3, 1, 3, 3, 3}, {-2, -2}, 3, 91},
      {"38 end entry, none left", 38, 1, 0, 38, {0, 2, 0, 0, 0, 0}, {0, 1, 3, 3, 3, 3}, {-2, -2}, 3, 91},
      {"33 loop back", 33, 1, 0, 35, {}, {0, 3, 3, 3, 3, 1}, {-2, -2, -2, -2, -2, -2, 3}, 0x10, 91},
      {"36 loop back beyond", 36, 1, 0, 36, {}, {0, 3, 3, 3, 3, 3}, {-2, -2, 9}, 0, 91},
      {"35 loop back to itself", 35, 1, 0, 35, {}, {0, 3, 3, 3, 3, 3}, {-2, -2, 2}, 0, 91},
      {"enemy into a fallen one's slot", 34, 1, 0, 34, {0, 0, 0, 4, 0, 0}, {0, 1, 1, 1, 1, 1}, {-2, -1}, 0, 91},
      {"0x80 mode: no checks", 0x80, 0, 59, 0, {1, 0, 0, 0, 0, 0}, {0, 3, 3, 3, 3, 3}, {-1}, 0, 0x80000000},
  };
  for (const Case& c : cases) {
    for (u32 k = 0; k < 6; ++k) {
      rt::write32(cpu(), kFallsOf + 4 * k, c.falls[k]);
      rt::write32(cpu(), kTypeOf + 4 * k, c.types[k]);
    }
    for (u32 i = 0; i < 101; ++i) {
      // The listed states come first, then 999 as the end entry, then -2 up to index 100. The list
      // {-1} thus gives -1, 999, -2, -2 and so on, and running past the end would meet entries
      // that look ready.
      const i32 state = i < c.states.size() ? c.states[i] : i == c.states.size() ? 999 : -2;
      rt::write32(cpu(), entry(i), u32(state));
      // The second byte differs from entry to entry, so taking data from the wrong one shows.
      // Entry 3 holds 0x02330304.
      rt::write32(cpu(), entry(i) + 4, 0x02000000u | (0x11 * i & 0xFF) << 16 | 0x0304);
      rt::write32(cpu(), entry(i) + 8, 0x3FC00000 + i);
      rt::write32(cpu(), entry(i) + 12, 0x80000000 + i);
    }
    rt::write32(cpu(), kState + 4, c.carry);
    rt::write32(cpu(), kState + 8, c.delay);
    rt::write32(cpu(), kResult + 8, c.result_mode);
    // The won byte is reset for each case, as a win recorded by the case before would hide a
    // missing write.
    rt::write8(cpu(), kResult, 0);
    lk::set_answer(cpu(), 3, c.game_mode);
    lk::set_answer(cpu(), 4, c.clock);
    lk::set_answer(cpu(), 5, c.seconds);
    lk::set_answer(cpu(), 6, 0xC0DE1234);
    lk::set_answer(cpu(), 7, 1);
    check(c.what, kFrame, {0x80725550});
  }
}

TEST_F(MultiManLockstep, SetUpAndStartOfTheOutcome) {
  // 0xFF can't be reached by the loop's 102 entries, so no end entry is written at all. A length
  // of 100 puts the end into the last of the 101 entries that the destination is given below.
  struct Case {
    std::string what;
    u32 game_mode;
    u32 length;  // source entries before the end entry (0xFF: none)
  } cases[] = {{"33 lone end entry", 33, 0}, {"0x122 three entries", 0x122, 3}, {"36 no end entry", 36, 0xFF},
               {"38 a full table", 38, 100}, {"39 nothing copied", 39, 2}, {"32 nothing copied", 32, 2}};
  for (const Case& c : cases) {
    for (u32 k = 0; k < 6; ++k) rt::write32(cpu(), kModeTables + 4 * k, 0x80620000 + 0x1000 * k);
    for (u32 k = 0; k < 6; ++k) {
      const u32 src = 0x80620000 + 0x1000 * k;
      // One entry more than the destination's 101 is filled, so a copy that goes one too far
      // brings over real data and is noticed.
      for (u32 n = 0; n < 102; ++n) {
        rt::write32(cpu(), src + 16 * n, n == c.length ? 999 : u32(-1 - i32(n % 2)));
        rt::write32(cpu(), src + 16 * n + 4, 0x81000000 * (k & 1) + 0x10000 * k + n);
        // Every third entry holds a signalling NaN. Moving the word as a float in a way that
        // quiets it would change its bits, and the copy has to match the guest's to the bit.
        rt::write32(cpu(), src + 16 * n + 8, n % 3 == 0 ? 0x7FA00001 : 0x00000123 + n);
        rt::write32(cpu(), src + 16 * n + 12, 0xFF800000 + n % 2);
      }
    }
    // A fill that is neither a state nor the end value used above. Entries that still hold it were
    // not copied, which is what the rows for modes 32 and 39 expect for the whole table.
    for (u32 i = 0; i < 101; ++i) rt::write32(cpu(), entry(i), 0x5151);
    rt::write8(cpu(), kState + 0xC + 13, 0xF0);
    lk::set_answer(cpu(), 3, c.game_mode);
    lk::set_answer(cpu(), 8, 0xFFFFFF83);
    lk::set_answer(cpu(), 9, 0x1F7);
    lk::set_answer(cpu(), 10, 0x80715550);
    check(c.what, kSetUp, {});
  }
  // The second pair has high bits set in both values, so the comparison shows how much of the kind
  // and the mode is stored.
  for (const auto& [kind, mode] : {std::pair<u32, u32>{0x12, 33}, {0xFFFFFFA1, 0x80000027}}) {
    // The record starts out non-zero, so fields that the start clears can be told from fields it
    // leaves alone.
    rt::write32(cpu(), kResult, 0x01FF1234);
    rt::write32(cpu(), kResult + 4, 0x55555555);
    check("start of the outcome, mode " + std::to_string(mode), kStartResult, {kind, mode});
  }
}

TEST_F(MultiManLockstep, RecordCue) {
  struct Case {
    std::string what;
    u32 mode;
    u8 cleared;
    u32 frames, best_frames;
    u16 kos, best_kos;
    // Several pads have the top bit set. Read as a signed byte 0xFF is -1 and 0x83 is -125, while
    // a zero-extending read would hand on 255 and 131.
    u8 pad;
  } cases[] = {
      {"33 won faster", 33, 1, 99, 100, 0, 0, 0xFF},
      {"33 won as fast", 33, 1, 100, 100, 50, 0, 0x02},
      {"34 won, unsigned time", 34, 2, 0x7FFFFFFF, 0x80000000, 0, 0, 0x80},
      {"34 won, slower unsigned", 34, 1, 0x80000000, 0x7FFFFFFF, 0, 0, 0x80},
      {"33 not won", 33, 0, 1, 100, 900, 0, 0x01},
      {"35 won, more KOs", 35, 1, 0, 0, 5, 4, 0x7F},
      {"36 won, unsigned KOs", 36, 3, 0, 0, 0x8000, 0x7FFF, 0xFE},
      {"35 not won", 35, 0, 0, 0, 5, 4, 0},
      {"37 more KOs, unsigned", 37, 0, 0, 0, 0x8000, 0x7FFF, 0x83},
      {"38 fewer KOs, unsigned", 38, 1, 0, 0, 3, 0x8000, 0},
      {"38 as many", 38, 0, 0, 0, 7, 7, 0},
      {"mode 32", 32, 1, 0, 100, 100, 0, 0},
      {"mode 39", 39, 1, 0, 100, 100, 0, 0},
  };
  lk::set_answer(cpu(), 1, 0xAB37);
  lk::set_answer(cpu(), 2, 0);
  for (const Case& c : cases) {
    const u32 kind = 0x13;
    rt::write32(cpu(), kResult + 8, c.mode);
    rt::write32(cpu(), kResult + 12, kind);
    rt::write8(cpu(), kResult, c.cleared);
    rt::write16(cpu(), kResult + 2, c.kos);
    rt::write32(cpu(), kResult + 4, c.frames);
    rt::write8(cpu(), kResult + 0x10, c.pad);
    rt::write8(cpu(), kResult + 0x11, 0x9A);
    // Modes 32 and 39 have no block, so nothing is planted for them. They check that the routine
    // itself stays away from the tables.
    if (c.mode >= 33 && c.mode <= 38) {
      rt::write16(cpu(), block(c.mode) + 0x88 + 2 * kind, c.best_kos);
      rt::write32(cpu(), block(c.mode) + 4 * kind, c.best_frames);
    }
    check(c.what, kCue, {});
  }
}

TEST_F(MultiManLockstep, OutcomeWrittenIntoTheRecords) {
  struct Case {
    std::string what;
    u32 mode;
    u8 cleared;
    u32 frames, best_frames;
    u16 kos, best_kos;
    // Becomes answer 2, which both 8015D6BC and 8015D710 return. The row "33 not won, flag set"
    // repeats a KO win with nothing but this changed in kind.
    u32 flag;
  } cases[] = {
      {"33 won faster", 33, 5, 50, 60, 3, 10, 0},
      {"34 won, unsigned time", 34, 1, 0x7FFFFFFF, 0x80000000, 0x8001, 0, 1},
      {"33 won as fast", 33, 1, 60, 60, 99, 10, 0},
      {"34 won slower, unsigned", 34, 1, 0x80000000, 0x7FFFFFFF, 99, 10, 0},
      {"34 not won, more KOs", 34, 0, 1, 60, 11, 10, 0},
      {"33 not won, unsigned KOs", 33, 0, 1, 60, 0x8000, 0x7FFF, 0},
      {"33 not won, flag set", 33, 0, 1, 60, 11, 10, 1},
      {"35 won, more KOs", 35, 7, 1, 60, 11, 10, 0},
      {"36 won, unsigned KOs", 36, 1, 1, 60, 0x8000, 0x7FFF, 0},
      {"35 not won", 35, 0, 1, 60, 11, 10, 0},
      {"37 more KOs", 37, 0, 1, 60, 11, 10, 0},
      {"38 more KOs, unsigned", 38, 1, 1, 60, 0x8000, 0x7FFF, 1},
      {"38 fewer, unsigned", 38, 1, 1, 60, 3, 0x8000, 0},
      {"mode 32", 32, 1, 1, 60, 11, 10, 0},
      {"mode 39", 39, 1, 1, 60, 11, 10, 0},
  };
  lk::set_answer(cpu(), 1, 0xAB37);
  for (const Case& c : cases) {
    // 26 is the last kind in a block: its time is at 0x68, its won byte at 0x86 and its KO count
    // at 0xBC. A wrong stride or offset would land in the next field or the next block.
    const u32 kind = 26;
    rt::write32(cpu(), kResult + 8, c.mode);
    rt::write32(cpu(), kResult + 12, kind);
    rt::write8(cpu(), kResult, c.cleared);
    rt::write16(cpu(), kResult + 2, c.kos);
    rt::write32(cpu(), kResult + 4, c.frames);
    if (c.mode >= 33 && c.mode <= 38) {
      // The won byte starts as 0xEE, so a routine that writes it is told apart from one that
      // leaves it.
      rt::write8(cpu(), block(c.mode) + 0x6C + kind, 0xEE);
      rt::write16(cpu(), block(c.mode) + 0x88 + 2 * kind, c.best_kos);
      rt::write32(cpu(), block(c.mode) + 4 * kind, c.best_frames);
    }
    lk::set_answer(cpu(), 2, c.flag);
    check(c.what, kWrite, {});
  }
}

TEST_F(MultiManLockstep, ViewOfOneKind) {
  // The byte before and the won byte have mixed bits. A store of one bit must leave the other
  // seven bits of the first byte as they were, which a plain byte store would not do.
  struct Case {
    u32 kind, mode;
    u8 before, cleared;
  } cases[] = {{26, 33, 0x7F, 0x03}, {0, 34, 0xD5, 0xFE}, {5, 35, 0x2A, 0x81},
               {26, 38, 0xAA, 0x00}, {3, 32, 0x11, 0x01}, {3, 39, 0x11, 0x01}, {3, 0xFFFFFFFF, 0x11, 0x01}};
  for (const Case& c : cases) {
    // The view's first byte gets the old value and its third byte 0xC3, so bytes the routine
    // doesn't write can be recognised afterwards.
    rt::write32(cpu(), kViewRecord, u32(c.before) << 24 | 0x00C300);
    rt::write32(cpu(), kViewRecord + 4, 0x01020304);
    if (c.mode >= 33 && c.mode <= 38) {
      rt::write8(cpu(), block(c.mode) + 0x6C + c.kind, c.cleared);
      rt::write16(cpu(), block(c.mode) + 0x88 + 2 * c.kind, 0xBEEF);
      rt::write32(cpu(), block(c.mode) + 4 * c.kind, 0xCAFEBABE);
    }
    // The routine returns the one shared view record, also for modes 32, 39 and 0xFFFFFFFF, so a
    // caller gets that address back even where there is no block to read.
    EXPECT_EQ(check("view of mode " + std::to_string(c.mode), kView, {c.kind, c.mode}), kViewRecord);
  }
}

}  // namespace
}  // namespace gm_multi_man_lockstep_test
}  // namespace korv::game::gm_multi_man_lockstep_test
