// The bonus code in lockstep against guest code written from its steps, in
// both floating-point modes: the match standings (every call of the slot
// queries and knock-out counters from its site, team and free-for-all,
// wrapping scores), the points of one decision (rank-dependent
// doubling and halving, divisions toward zero, wrapping products, the two
// counter sites), the decision evaluation's ranking and the rules whose
// compares decide (signed and unsigned sorts, the ratio's single-precision
// list and product with NaNs, the lowest value below zero, the counts against
// their limits), and the challenger's CPU level at its clamps.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Stores each case in guest memory, runs one of four guest functions on it in lockstep and leaves
// the comparison to the bench, so no expected result is written down here. Calls that leave the
// code under test land in small handlers that look their answers up in memory, which makes guest
// memory the one channel between a test and what that code sees. The fixture is built anew for
// each test and mode, but the cases inside one test share its memory, so a case must overwrite
// whatever an earlier one left there.
const korv::testing::GuestCode& guest_code_gm_bonus_lockstep();
const korv::testing::GuestCode& guest_code_gm_bonus_standings_lockstep();

namespace korv::game::gm_bonus_lockstep_test {
namespace {

constexpr u32 kPoints = 0x8016FAD4, kEvaluate = 0x801701C0, kCpuLevel = 0x80172CC0;
// These scratch areas must stay apart. The six player entries end at kRecord + 0x58 + 6 * 0xA8 =
// kRecord + 0x448, and the answer tables end at kAnswers + 0x1B0.
constexpr u32 kRecord = 0x80A00000, kAnswers = 0x80A40000, kLimits = 0x80A50000;
constexpr u32 kDecisionTable = 0x803D5A4C, kListInit = 0x803B7A60, kChallengers = 0x803B7AD0;
constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
// Exponent all ones, top fraction bit clear and another fraction bit set make a signalling NaN. It
// is built from its bits because arithmetic on such a value would turn it into a quiet one.
const f64 kSNaN = std::bit_cast<f64>(u64(0x7FF4000000000000));

// Player entries are 0xA8 bytes apart behind a 0x58-byte head, so player(2) is kRecord + 0x58 +
// 0x150 = kRecord + 0x1A8.
u32 player(u32 i) { return kRecord + 0x58 + 0xA8 * i; }

// Stand-ins answer from guest memory at kAnswers.
void counter(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers) + c.regs.gpr[4]; }
// The mask keeps the index in 0..7, so an unexpected argument still reads this table and not a
// neighbour: eight doubles from 0x40 end at 0x80, where the table of lowest begins. Both halves of
// the register pair receive the value.
void ratio(rt::Cpu& c) {
  const f64 v = std::bit_cast<f64>(rt::read64(c, kAnswers + 0x40 + 8 * (c.regs.gpr[3] & 7)));
  c.regs.fpr[1] = {v, v};
}
void lowest(rt::Cpu& c) {
  const f64 v = std::bit_cast<f64>(rt::read64(c, kAnswers + 0x80 + 8 * (c.regs.gpr[3] & 7)));
  c.regs.fpr[1] = {v, v};
}
// Eight words from 0x100 end at 0x120, exactly where the words of big_count start. Tests fill the
// first four of each.
void small_count(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x100 + 4 * (c.regs.gpr[3] & 7)); }
void big_count(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x120 + 4 * (c.regs.gpr[3] & 7)); }
// Answers an address, not a value: the caller reads its limits through it, from the fields the
// fixture fills in.
void limits(rt::Cpu& c) { c.regs.gpr[3] = kLimits; }
void one_p(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x140); }
// The argument selects one of 64 bytes, which end at 0x190, below the table of challenge_count at
// 0x1A0. The CPU level test chains the two: the byte answered here is the index that the second
// table is filled for.
void unlock_index(rt::Cpu& c) { c.regs.gpr[3] = rt::read8(c, kAnswers + 0x150 + (c.regs.gpr[3] & 0x3F)); }
void challenge_count(rt::Cpu& c) { c.regs.gpr[3] = rt::read8(c, kAnswers + 0x1A0 + (c.regs.gpr[3] & 0x0F)); }
// The slot queries of the standings, from kSlots.
constexpr u32 kSlots = 0x80A60000;
void slot_type(rt::Cpu& c) { c.regs.gpr[3] = rt::read8(c, kSlots + c.regs.gpr[3]); }
void team(rt::Cpu& c) { c.regs.gpr[3] = rt::read8(c, kSlots + 8 + c.regs.gpr[3]); }
// From here on the slot index is used unmasked, so the tables hold good for slots 0 to 5 only; the
// next table starts 0x20 bytes on, past the 24 bytes in use.
void falls(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kSlots + 0x10 + 4 * c.regs.gpr[3]); }
void self_destructs(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kSlots + 0x30 + 4 * c.regs.gpr[3]); }
// A 6 by 6 matrix in row order, the first argument choosing the row: arguments 2 and 3 read word
// 15, at kSlots + 0x8C.
void kos(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kSlots + 0x50 + 4 * (6 * c.regs.gpr[3] + c.regs.gpr[4])); }
// Really clears the guest bytes, because its caller goes on to work in that memory; a length of 0
// writes nothing.
void memzero(rt::Cpu& c) {
  for (u32 k = 0; k < c.regs.gpr[4]; ++k) rt::write8(c, c.regs.gpr[3] + k, 0);
}

// One slot of a match as a test states it. Type 3 marks an absent slot; sd is a halfword in the
// record, while the other two counters are full words so that cases can wrap them.
struct Player {
  u8 type;
  u16 sd;
  u32 kos, falls;
};

// The parameter is the floating-point mode. It is set before anything is loaded or run, so a whole
// test stays in one mode.
struct BonusLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  BonusLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_bonus_lockstep());
    bench.load(guest_code_gm_bonus_standings_lockstep());
    bench.register_unit("vantor/gm/gm_16F1");
    // Each row ties a guest address to its handler and tells the bench where the answer is
    // returned. A handler that answers in f1 but is listed as r3 would have the wrong register
    // treated as its result.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80039418, counter, rt::return_kind::r3},      {0x800407C8, ratio, rt::return_kind::f1},
        {0x80040870, lowest, rt::return_kind::f1},       {0x800408B8, small_count, rt::return_kind::r3},
        {0x80040894, big_count, rt::return_kind::r3},    {0x80038914, limits, rt::return_kind::r3},
        {0x80171A88, one_p, rt::return_kind::r3},        {0x80160638, unlock_index, rt::return_kind::r3_byte},
        {0x8015DB6C, challenge_count, rt::return_kind::r3_byte},
        {0x8003241C, slot_type, rt::return_kind::r3},    {0x80033370, team, rt::return_kind::r3},
        {0x80034CA4, falls, rt::return_kind::r3},        {0x8003521C, self_destructs, rt::return_kind::r3},
        {0x80034F24, kos, rt::return_kind::r3},          {0x8000C160, memzero, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    // Decision entries: id, text, type, scoring.
    const struct {
      // The type and scoring bytes pick the rule: scoring bit 2 is the rank-dependent one, bit 1
      // the per-tenth one, and type 1 multiplies by a count. Id 52 carries all three, so the order
      // in which they are tried shows. Id 666 closes the table.
      u16 id, text;
      u8 type, scoring;
    } entries[] = {{227, 40, 1, 0}, {228, 41, 1, 0}, {229, 42, 1, 0}, {100, 43, 1, 0}, {50, 44, 0, 2},
                   {51, 45, 0, 1},  {52, 46, 1, 3},  {53, 47, 0, 0},  {666, 0, 0, 0}};
    for (u32 k = 0; k < std::size(entries); ++k) {
      // Entries are 8 bytes: two halfwords, then bytes at 4, 5 and 6.
      const u32 e = kDecisionTable + 8 * k;
      rt::write16(cpu(), e, entries[k].id);
      rt::write16(cpu(), e + 2, entries[k].text);
      rt::write8(cpu(), e + 4, 0xFF);
      rt::write8(cpu(), e + 5, entries[k].type);
      rt::write8(cpu(), e + 6, entries[k].scoring);
    }
    // Both limits are 10, which is why the cases named "at the limit" use a count of exactly 10.
    rt::write32(cpu(), kLimits + 0x13C, 10);
    rt::write32(cpu(), kLimits + 0x140, 10);
    // Every word of the initial lists gets its own bits, so a value that survives from them shows
    // which word it came from. Read as floats they lie near -2, read as signed integers they are
    // far below zero, and read as unsigned ones they exceed 3 billion.
    for (u32 i = 0; i < 4 * 7; ++i) rt::write32(cpu(), kListInit + 4 * i, 0xC0000000u + 0x1111 * i);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Writes all six entries, so nothing of the previous match survives in these fields. The factor
  // is a signed byte in the record: -2 is stored as 0xFE.
  void players(const std::array<Player, 6>& ps, i8 factor) {
    rt::write8(cpu(), kRecord + 0x0C, u8(factor));
    for (u32 i = 0; i < 6; ++i) {
      rt::write8(cpu(), player(i), ps[i].type);
      rt::write16(cpu(), player(i) + 0x0A, ps[i].sd);
      rt::write32(cpu(), player(i) + 0x20, ps[i].kos);
      rt::write32(cpu(), player(i) + 0x24, ps[i].falls);
    }
  }
  // Points are found by text number, not by decision id, so decisions that share a text share
  // their points.
  void points(u32 text, i32 v) { rt::write32(cpu(), 0x803D5640 + 4 * text, u32(v)); }
  // Stores the bits of the doubles unchanged, which keeps -0.0 and the NaN payloads as the case
  // gives them.
  void f64_answers(u32 at, const std::array<f64, 4>& v) {
    for (u32 i = 0; i < 4; ++i) rt::write64(cpu(), at + 8 * i, std::bit_cast<u64>(v[i]));
  }
  void u32_answers(u32 at, const std::array<u32, 4>& v) {
    for (u32 i = 0; i < 4; ++i) rt::write32(cpu(), at + 4 * i, v[i]);
  }
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

// An ordinary match with ties and an absent slot whose score would lead, a four-way tie, and
// scores at the edge of 32 bits. In the third, slot 1 at factor -2 scores 0x80000000 + 1 - 2,
// which wraps to 0x7FFFFFFF, and slot 2 scores 0 - 0xFFFFFFFF = 1.
const std::array<Player, 6> kMatches[] = {
    {{{0, 0, 7, 2}, {3, 0, 100, 0}, {1, 2, 9, 0}, {0, 1, 4, 1}, {2, 0, 0, 1}, {0, 0, 5, 0}}},
    {{{0, 0, 3, 1}, {0, 0, 3, 1}, {0, 0, 3, 1}, {0, 0, 3, 1}, {3, 0, 0, 0}, {3, 0, 0, 0}}},
    {{{0, 0xFFFF, 0x7FFFFFFF, 0}, {0, 1, 0x80000000, 0}, {0, 0, 0, 0xFFFFFFFF}, {3, 0, 0, 0}, {0, 3, 3, 3},
      {0, 0, 0, 0}}},
};

TEST_P(BonusLockstep, PointsOfOneDecision) {
  // Odd and negative values tell division toward zero from a shift: -7 halves to -3, not -4, and
  // -25 gives -2 tenths, not -3. 0x40000001 doubled passes the signed range.
  const i32 values[] = {7, -7, 25, -25, -9, 0x40000001, i32(0x80000001), 1, -1, 0};
  u32 n = 0;
  for (const auto& match : kMatches) {
    for (const i8 factor : {i8(0), i8(-1), i8(-2)}) {
      players(match, factor);
      for (const i32 v : values) {
        // Text 43 gets the opposite sign, so points fetched through the wrong text differ from the
        // right ones unless v is 0.
        for (u32 text = 40; text < 48; ++text) points(text, text == 43 ? -v : v);
        rt::write32(cpu(), kAnswers, 3 + n % 4);
        for (const u32 id : {227u, 228u, 229u, 100u, 50u, 51u, 52u, 53u, 999u})
          for (const u32 flags : {0u, 2u, 4u, 6u, 0xFFFFFFF9u})
            for (const u32 q : {0u, 2u, 4u, 0x105u}) {
              ++n;
              check(fmt::format("factor {} pts {} id {} flags {:#x} q {:#x}", factor, v, id, flags, q), kPoints,
                    {kRecord, id, flags, q});
            }
      }
    }
  }
}

TEST_P(BonusLockstep, EvaluationOfTheComparingRules) {
  // Members are filled by position, hence the empty braces in the rows. The default absent value
  // of 0xFF matches no slot, so slots 0 to 3 are then all present.
  struct Case {
    const char* what;
    u32 id, who;
    std::array<u32, 4> kos{};
    std::array<f64, 4> ratios{};
    std::array<f64, 4> lows{};
    std::array<u32, 4> small{}, big{};
    u32 one_p = 0;
    u8 absent = 0xFF;
  };
  // 2^-140 lies below 2^-126, the smallest normal single, but is an ordinary double; it turns
  // denormal only when stored in a single-precision list.
  const f64 tiny = std::ldexp(1.0, -140);  // a single-precision denormal
  const Case cases[] = {
      {"219 6 vs 3", 219, 0, {6, 3, 1, 0}},
      {"219 6 vs 4", 219, 0, {6, 4, 1, 0}},
      {"219 signed sort", 219, 0, {6, 0x80000000, 3, 0}},
      {"219 wrapping double", 219, 0, {0x50000000, 0x40000000, 0, 0}},
      {"219 absent keeps its initial value", 219, 0, {6, 3, 0, 0}, {}, {}, {}, {}, 0, 2},
      {"219 below 3", 219, 1, {6, 2, 0, 0}},
      {"249 more than twice", 249, 0, {}, {4.5, 1.5, 2.0, 1.0}},
      {"249 exactly twice", 249, 0, {}, {4.0, 1.5, 2.0, 1.0}},
      {"249 not single", 249, 0, {}, {0.1, 0.0, 0.0, 0.0}},
      {"249 NaN second", 249, 0, {}, {3.0, kNaN, 1.0, 0.5}},
      {"249 NaN below", 249, 0, {}, {3.0, 1.0, kNaN, 2.0}},
      {"249 NaN of p", 249, 1, {}, {3.0, kNaN, 1.0, 0.5}},
      {"249 denormals", 249, 2, {}, {0.0, -0.0, tiny, -tiny}},
      {"249 infinities", 249, 3, {}, {-INFINITY, 1.0, 2.0, INFINITY}},
      {"249 absent keeps its bits", 249, 0, {}, {4.5, 1.5, 2.0, 1.0}, {}, {}, {}, 0, 1},
      {"249 beyond single range", 249, 0, {}, {1e300, 1.0, 2.0, 3.0}},
      {"249 a signalling NaN in the list", 249, 0, {}, {3.0, kSNaN, 1.0, 0.5}},
      {"249 a signalling NaN of p", 249, 1, {}, {3.0, kSNaN, 1.0, 0.5}},
      {"251 lowest", 251, 2, {}, {}, {-1.0, 0.5, -3.0, 0.0}},
      {"251 not lowest", 251, 0, {}, {}, {-1.0, 0.5, -3.0, 0.0}},
      {"251 none below zero", 251, 1, {}, {}, {0.0, -0.0, 2.0, 1.0}},
      {"251 NaN", 251, 1, {}, {}, {kNaN, -2.0, 1.0, -1.0}},
      {"251 denormal", 251, 3, {}, {}, {0.0, 0.0, 0.0, -tiny}},
      {"251 a signalling NaN", 251, 1, {}, {}, {-1.0, kSNaN, 1.0, -0.5}},
      {"251 a signalling NaN of p", 251, 0, {}, {}, {kSNaN, -2.0, 1.0, -0.5}},
      {"254 smallest", 254, 0, {}, {}, {}, {2, 5, 0, 4}},
      {"254 more than half", 254, 0, {}, {}, {}, {3, 5, 0, 4}},
      {"254 unsigned sort", 254, 0, {}, {}, {}, {2, 0x80000000, 4, 9}},
      {"254 at the limit", 254, 0, {}, {}, {}, {10, 12, 20, 30}},
      {"254 single-player", 254, 0, {}, {}, {}, {9, 1, 1, 1}, {}, 1},
      {"254 none", 254, 1, {}, {}, {}, {9, 0, 1, 1}},
      {"255 double", 255, 0, {}, {}, {}, {}, {40, 20, 3, 0}},
      {"255 less than double", 255, 0, {}, {}, {}, {}, {40, 21, 3, 0}},
      {"255 wrapping", 255, 0, {}, {}, {}, {}, {0x90000000, 0x80000001, 3, 0}},
      {"255 at the limit", 255, 0, {}, {}, {}, {}, {10, 0, 0, 0}},
      {"255 single-player", 255, 1, {}, {}, {}, {}, {11, 90, 0, 0}, 0xFFFFFFFF},
      {"255 absent", 255, 0, {}, {}, {}, {}, {40, 20, 3, 0}, 0, 3},
      {"outside", 214, 0, {5, 3, 3, 1}},
  };
  for (const Case& c : cases) {
    std::array<Player, 6> ps{};
    // Slots 4 and 5 are always absent here yet repeat the KOs of slots 0 and 1, so counting an
    // absent slot would bring in a plausible value.
    for (u32 i = 0; i < 6; ++i) ps[i] = {u8(i < 4 && i != c.absent ? 0 : 3), u16(i), c.kos[i % 4], i};
    players(ps, -1);
    f64_answers(kAnswers + 0x40, c.ratios);
    f64_answers(kAnswers + 0x80, c.lows);
    u32_answers(kAnswers + 0x100, c.small);
    u32_answers(kAnswers + 0x120, c.big);
    rt::write32(cpu(), kAnswers + 0x140, c.one_p);
    check(c.what, kEvaluate, {kRecord, c.who, c.id});
  }
  // The list's initial bits as a float for the absent player of 249.
  rt::write32(cpu(), kListInit + 0x40 + 4, 0x40A00000);
  check("249 absent with 5.0", kEvaluate, {kRecord, 0, 249});
}

TEST_P(BonusLockstep, ChallengerCpuLevelAtItsClamps) {
  const struct {
    u8 base, step, count;
  } rows[] = {{9, 2, 3}, {9, 2, 5}, {12, 2, 0}, {9, 0, 200}, {8, 4, 2}, {10, 1, 2}, {255, 255, 255}, {255, 255, 1},
              {1, 0, 0}, {0, 0, 0}, {9, 1, 0}, {128, 1, 120}};
  for (u32 k = 0; k < 11; ++k) {
    // Entry 4 is the one to find, with index 5. Entry 1 gets index 0x21, the same number as the
    // argument, so a search by the argument itself instead of its translated index would stop at
    // the wrong entry.
    rt::write8(cpu(), kChallengers + 6 * k, u8(k == 4 ? 5 : 0x20 + k));
    rt::write16(cpu(), kChallengers + 6 * k + 4, 0xFFFF);
  }
  rt::write8(cpu(), kChallengers + 6 * 7, 5);  // a later entry of the same index
  rt::write8(cpu(), kChallengers + 6 * 7 + 1, 3);
  // Translates argument 0x21 to index 5; the count below is stored under that same index.
  rt::write8(cpu(), kAnswers + 0x150 + 0x21, 5);
  for (const auto& r : rows) {
    rt::write8(cpu(), kChallengers + 6 * 4 + 1, r.base);
    rt::write8(cpu(), kChallengers + 6 * 4 + 2, r.step);
    rt::write8(cpu(), kAnswers + 0x1A0 + 5, r.count);
    check(fmt::format("base {} step {} count {}", r.base, r.step, r.count), kCpuLevel, {0x21});
  }
}


TEST_P(BonusLockstep, MatchStandings) {
  constexpr u32 kStandingsFn = 0x80171BA4;
  // The rows include a match with one slot present, one with all six and one with none.
  const std::array<u8, 6> types[] = {{0, 0, 0, 0, 3, 3}, {0, 3, 2, 1, 0, 0}, {3, 3, 1, 3, 3, 3}, {0, 0, 0, 0, 0, 0},
                                     {3, 3, 3, 3, 3, 3}, {1, 0, 3, 0, 3, 2}};
  const std::array<u8, 6> teams[] = {{1, 1, 2, 2, 1, 1}, {0, 0, 0, 5, 0, 5}, {0, 1, 2, 3, 4, 5}};
  u32 n = 0;
  for (const auto& type : types) {
    for (const auto& tm : teams) {
      for (const u8 team_match : {u8(0), u8(1)}) {
        // Three factors make the innermost loop, so n is a multiple of 3 exactly when the factor
        // is -2.
        for (const i8 factor : {i8(0), i8(-1), i8(-2)}) {
          ++n;
          for (u32 i = 0; i < 6; ++i) {
            rt::write8(cpu(), kSlots + i, type[i]);
            rt::write8(cpu(), kSlots + 8 + i, tm[i]);
            // Small remainders keep the counters low enough for ties and vary them from case to
            // case without random input: case 1 gives slot 0 two falls and one self-destruct, and
            // slot 1 no falls and two.
            rt::write32(cpu(), kSlots + 0x10 + 4 * i, (n * 7 + i * 3) % 5);
            rt::write32(cpu(), kSlots + 0x30 + 4 * i, (n + i) % 3);
            for (u32 j = 0; j < 6; ++j) {
              const u32 v = (n * 13 + i * 5 + j * 11) % 7;
              // In every ninth case the diagonal, a slot's KOs on itself, is the largest signed
              // word, so that a sum taking it in together with other KOs wraps.
              rt::write32(cpu(), kSlots + 0x50 + 4 * (6 * i + j), n % 9 == 0 && i == j ? 0x7FFFFFFF : v);
            }
          }
          rt::write8(cpu(), kRecord + 0x06, team_match);
          rt::write8(cpu(), kRecord + 0x0C, u8(factor));
          // Refilled before each run, so a value left in this word by one case cannot pass for the
          // result of the next.
          rt::write32(cpu(), 0x804D65B0, 0xA5A5A5A5);
          check(fmt::format("case {} team match {} factor {}", n, team_match, factor), kStandingsFn, {kRecord});
        }
      }
    }
  }
}

// Runs each of the tests above once per mode.
INSTANTIATE_TEST_SUITE_P(FpModes, BonusLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::gm_bonus_lockstep_test
