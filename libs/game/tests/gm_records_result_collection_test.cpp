// The collection of a match result on the port fixture: every player field
// from its getter, the frame-count stand-in, the knock-out matrix fetched for
// later slots, the totals of free-for-all and team matches, the input rating
// through the quantized store, the scaled and divided statistics; and the
// four-player debug builder with its slot types and kinds.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_records_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_records_result_collection_test {
namespace {

// The tests run the first three routines by guest address: the collection of a match, the debug
// builder and the float-to-halfword store. The groups below are their callees.
constexpr u32 gm_80166378 = 0x80166378, gm_80166A98 = 0x80166A98, fn_80166A8C = 0x80166A8C;
constexpr u32 memzero = 0x8000C160, gm_GetFrameCount = 0x8016AEDC, fn_8016B728 = 0x8016B728,
              fn_8016B5B0 = 0x8016B5B0, cvt_fp2unsigned = 0x803228C0, gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 SlotType = 0x8003241C, Character = 0x80032330, Player_80036394 = 0x80036394, Stocks = 0x80033BD8,
              Costume = 0x80033198, Nametag = 0x8003556C, Coins = 0x80033D60, FrameCount = 0x80035114,
              SelfDestructs = 0x8003521C, Falls = 0x80034CA4, Team = 0x80033370, Damage = 0x800342B4,
              Player_800353BC = 0x800353BC, MoreFlagsBit2 = 0x80034634, RemainingHP = 0x800345A4,
              JoystickCount = 0x80036650, KOs = 0x80034F24, pl_80040948 = 0x80040948;
// The fixture sets no stub for these callees, so a collection also runs the real totals and
// ranking steps, and the tests can check what those leave in the slot and team entries.
constexpr u32 fn_8016588C = 0x8016588C, fn_801656A8 = 0x801656A8, fn_80165AC0 = 0x80165AC0,
              fn_80165D60 = 0x80165D60, fn_80165E7C = 0x80165E7C, fn_80165FA4 = 0x80165FA4, fn_801661E0 = 0x801661E0;

// The word getters from +0x38 on, in offset order; 0 marks a slot that a
// floating-point getter and its conversion fill.
struct WordField {
  u32 offset, getter;
  // How the getter's answer becomes the stored word. kTimesTen truncates before it multiplies, so
  // 11.75 gives 110 and not 117; kSixtyTimesTen multiplies first and truncates last, so 19.75
  // gives 11850; kBySixty is an unsigned integer division.
  enum Kind { kPlain, kTimesTen, kSixtyTimesTen, kBySixty } kind;
};
// The order is part of the test: the constructor walks this table to lay out the call sites, so a
// row moved or added shifts the return offsets that EveryFieldFromItsGetter expects.
const WordField kWords[] = {
    {0x38, 0x80040900, WordField::kPlain},     {0x3C, 0x80040924, WordField::kPlain},
    {0x40, 0x80040B3C, WordField::kPlain},     {0x44, 0x80040B64, WordField::kPlain},
    {0x48, 0x80040BD8, WordField::kPlain},     {0x4C, 0x80040BFC, WordField::kPlain},
    {0x50, 0x80040C24, WordField::kTimesTen},  {0x54, 0x80040C48, WordField::kTimesTen},
    {0x58, 0x80040C6C, WordField::kTimesTen},  {0x5C, 0x80040C90, WordField::kTimesTen},
    {0x60, 0x80033E4C, WordField::kPlain},     {0x64, 0x80033F38, WordField::kPlain},
    {0x68, 0x80034024, WordField::kPlain},     {0x6C, 0x80040CB4, WordField::kBySixty},
    {0x70, 0x80040CD8, WordField::kBySixty},   {0x74, 0x80040A04, WordField::kPlain},
    {0x78, 0x80040A30, WordField::kPlain},     {0x7C, 0x80040A54, WordField::kPlain},
    {0x80, 0x80040B18, WordField::kPlain},     {0x84, 0x80040A78, WordField::kPlain},
    {0x88, 0x80040A9C, WordField::kPlain},     {0x8C, 0x80040AF0, WordField::kPlain},
    {0x90, 0x8003E39C, WordField::kPlain},     {0x94, 0x80040D44, WordField::kSixtyTimesTen},
    {0x98, 0x80040D68, WordField::kSixtyTimesTen}, {0x9C, 0x80040CFC, WordField::kBySixty},
    {0xA0, 0x80040D20, WordField::kBySixty},   {0xA4, 0x80040DB8, WordField::kPlain},
};

constexpr u32 kRecord = 0x80800000;
// Six entries of 0xA8 bytes start where the five team entries of 12 bytes end, as 0x1C + 60 =
// 0x58. Slot 3, for example, begins at +0x250.
constexpr u32 entry(u32 i) { return kRecord + 0x58 + 0xA8 * i; }

// A distinct answer of getter `addr` for slot i.
u32 answer(u32 addr, u32 i) { return (addr & 0xFFFF) * 0x10001u + 0x01000000u * i + 0x80000000u * (i & 1); }

// What the stubbed getters answer for each slot. The stubs read it at call time, so a test may
// change it up to the moment it calls collect. Type 3 puts a slot out of the match.
struct Match {
  std::array<u8, 6> types, teams;
  std::array<u32, 6> frames;
  // The first index is the slot in r3 and the second the one in r4; the diagonal is what a slot
  // did to itself.
  std::array<std::array<u16, 6>, 6> kos;
  std::array<u32, 6> joystick;
  std::array<f64, 6> percent;  // pl_80040948
};

// Builds a guest in which the collection runs against scripted getters: the constructor stubs the
// callees and plants the call sites, collect prepares a record and runs the routine, and the tests
// read the record and the call log afterwards.
class ResultCollection : public ::testing::Test {
 protected:
  ResultCollection() {
    f.register_unit("vantor/gm/gm_1601");
    // The store in fn_80166A8C converts by this register, so it must be set before a call; a
    // register of 0 would mean a plain float store.
    f.cpu().regs.gqr[3] = 0x00050005;  // unsigned 16-bit, scale 0
    gm_records::stub_memzero(f);
    f.stub(gm_GetFrameCount, [](rt::Cpu& c) { c.regs.gpr[3] = 0x00012345; });
    // The bit above the low byte must be lost: the test expects 0xE7 at +0x07.
    f.stub(fn_8016B728, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1E7; });
    f.stub(fn_8016B5B0, [this](rt::Cpu& c) { c.regs.fpr[1] = {factor, factor}; });
    f.stub(gm_GetCurrentGameMode, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
    f.stub(cvt_fp2unsigned, [](rt::Cpu& c) {
      const f64 v = c.regs.fpr[1].ps0;
      // NaN is tested first because it fails both comparisons and would otherwise reach the cast,
      // which is undefined for it. Negative values give 0 and values from 2^32 on saturate.
      c.regs.gpr[3] = v != v || v < 0 ? 0 : v >= 4294967296.0 ? 0xFFFFFFFF : static_cast<u32>(v);
    });
    // Bits above the byte are set here, and likewise for the team and the knock-outs, so that a
    // field stored or compared too wide shows up. The index in r3 is read before the answer
    // replaces it.
    f.stub(SlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x300 | m.types[c.regs.gpr[3]]; });
    f.stub(Team, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x100 | m.teams[c.regs.gpr[3]]; });
    f.stub(FrameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = m.frames[c.regs.gpr[3]]; });
    f.stub(KOs, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x50000 | m.kos[c.regs.gpr[3]][c.regs.gpr[4]]; });
    f.stub(JoystickCount, [this](rt::Cpu& c) { c.regs.gpr[3] = m.joystick[c.regs.gpr[3]]; });
    f.stub(pl_80040948, [this](rt::Cpu& c) {
      const f64 v = m.percent[c.regs.gpr[3]];
      c.regs.fpr[1] = {v, v};
    });
    for (const u32 g : {Character, Player_80036394, Stocks, Costume, Nametag, Coins, Damage, Player_800353BC,
                        MoreFlagsBit2, RemainingHP})
      f.stub(g, [g](rt::Cpu& c) { c.regs.gpr[3] = answer(g, c.regs.gpr[3]); });
    // Small self-destructs and falls so the totals stay readable.
    f.stub(SelfDestructs, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100 * c.regs.gpr[3] + 1; });
    f.stub(Falls, [](rt::Cpu& c) { c.regs.gpr[3] = 0x10 * c.regs.gpr[3] + 2; });
    for (const WordField& w : kWords) {
      const u32 g = w.getter;
      // These getters answer in fpr1, the others in r3, so each kind needs its own stub. The
      // address is captured by value because the stub outlives the loop.
      if (w.kind == WordField::kTimesTen || w.kind == WordField::kSixtyTimesTen)
        f.stub(g, [g](rt::Cpu& c) {
          const f64 v = fp_answer(g, c.regs.gpr[3]);
          c.regs.fpr[1] = {v, v};
        });
      else
        f.stub(g, [g](rt::Cpu& c) { c.regs.gpr[3] = answer(g, c.regs.gpr[3]); });
    }
    // One entry for each call instruction, in code order, repeats included: memzero stands here
    // three times because three separate sites call it.
    std::vector<u32> sites{memzero, memzero, memzero, gm_GetFrameCount, fn_8016B728, SlotType, Character,
                           Player_80036394, Stocks, Costume, Nametag, Coins, FrameCount, gm_GetFrameCount,
                           SelfDestructs, Falls, Team, Damage, Player_800353BC, MoreFlagsBit2, RemainingHP,
                           JoystickCount, fn_8016B5B0, fn_80166A8C, pl_80040948};
    for (const WordField& w : kWords) {
      sites.push_back(w.getter);
      // The conversion comes directly after its getter, which puts the first one at site 33.
      if (w.kind == WordField::kTimesTen || w.kind == WordField::kSixtyTimesTen) sites.push_back(cvt_fp2unsigned);
    }
    sites.insert(sites.end(), {KOs, fn_8016588C, fn_801656A8, fn_80165AC0, fn_80165D60, fn_80165E7C, fn_80165FA4,
                               fn_801661E0});
    plant_calls(f, gm_80166378, sites);
    plant_calls(f, gm_80166A98, {memzero, fn_80165AC0, fn_80165D60, fn_80165E7C, fn_80165FA4, fn_801661E0});
    plant_calls(f, fn_8016588C, {gm_GetCurrentGameMode});
    plant_calls(f, fn_80165E7C, {gm_GetCurrentGameMode});
  }
  // The fraction is a multiple of a quarter, so the value is exact, and the low address byte tells
  // getters apart. Getter 0x80040C24 gives 2.75 + 0 + 9 = 11.75 for slot 0.
  static f64 fp_answer(u32 g, u32 i) { return 2.75 + static_cast<f64>(i) + static_cast<f64>(g & 0xFF) / 4.0; }
  u8 b(u32 a) { return rt::read8(f.cpu(), a); }
  u16 h(u32 a) { return rt::read16(f.cpu(), a); }
  u32 w(u32 a) { return rt::read32(f.cpu(), a); }
  // Fills the whole record with a pattern before the run, so bytes the routine leaves alone keep a
  // known value and bytes it clears can be told from them. The flags are set after the pattern,
  // which would overwrite them.
  void collect(u8 team_match) {
    std::vector<u8> junk(8828);
    for (u32 k = 0; k < junk.size(); ++k) junk[k] = static_cast<u8>(0x5B + 3 * k);
    f.set_bytes(kRecord, junk);
    f.set_u8(kRecord + 0x05, 0);  // knock-out balance
    f.set_u8(kRecord + 0x06, team_match);
    f.set_u8(kRecord + 0x0C, 0);
    // Drops earlier calls so that the counts and orders a test checks belong to this run alone.
    f.clear_calls();
    f.cpu().regs.gpr[3] = kRecord;
    f.call(gm_80166378);
  }

  testing::PortFixture f;
  f64 factor = 0.9;
  Match m{{0, 1, 3, 0, 3, 1},
          {0, 1, 2, 0, 4, 3},
          {60, 0xFFFFFFFF, 7, 0, 9, 5400},
          {{{3, 1, 9, 2, 9, 0}, {4, 0, 9, 1, 9, 5}, {9, 9, 9, 9, 9, 9}, {1, 2, 9, 6, 9, 7}, {9, 9, 9, 9, 9, 9},
            {1, 1, 9, 1, 9, 1}}},
          {100, 1000, 5, 0xFFFFFFFF, 5, 0},
          {0.75, -0.5, 0.25, std::numeric_limits<f64>::quiet_NaN(), 0.5, 3e10}};
};

TEST_F(ResultCollection, EveryFieldFromItsGetter) {
  factor = 0.9;
  collect(0);
  // The three clears in their order.
  const auto cleared = f.calls_to(memzero);
  ASSERT_EQ(cleared.size(), 3u);
  EXPECT_EQ(cleared[0].arg(3), kRecord + 0x58);
  // Six slot entries of 168 bytes, ending at +0x448, where the third clear begins.
  EXPECT_EQ(cleared[0].arg(4), 1008u);
  EXPECT_EQ(cleared[1].arg(3), kRecord + 0x1C);
  EXPECT_EQ(cleared[1].arg(4), 60u);
  EXPECT_EQ(cleared[2].arg(3), kRecord + 0x448);
  EXPECT_EQ(cleared[2].arg(4), 4u);
  EXPECT_EQ(w(kRecord + 0x08), 0x00012345u);
  EXPECT_EQ(b(kRecord + 0x07), 0xE7);
  EXPECT_EQ(b(kRecord + 0x05), 0);
  EXPECT_EQ(b(kRecord + 0x1B), static_cast<u8>(0x5B + 3 * 0x1B));  // never written

  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(fmt::format("slot {}", i));
    const u32 e = entry(i);
    EXPECT_EQ(b(e), m.types[i]);
    if (m.types[i] == 3) {
      // Only the type is written for such a slot; the rest must still be zero from the first
      // clear, not the pattern.
      for (u32 k = 1; k < 0xA8; ++k)
        if (b(e + k) != 0) ADD_FAILURE() << fmt::format("+{:#x} = {:#x}", k, b(e + k));
      continue;
    }
    EXPECT_EQ(b(e + 0x01), answer(Character, i) & 0xFF);
    EXPECT_EQ(b(e + 0x02), answer(Player_80036394, i) & 0xFF);
    // The costume fills the upper six bits and two flags share the lower ones. A costume answer
    // ending in 0x98 loses its top bits in the shift and leaves 0x60.
    EXPECT_EQ(b(e + 0x03), ((answer(Costume, i) << 2) & 0xFC) | (answer(Player_800353BC, i) & 1) << 1 |
                               (answer(MoreFlagsBit2, i) & 1));
    EXPECT_EQ(b(e + 0x04), answer(Nametag, i) & 0xFF);
    EXPECT_EQ(b(e + 0x07), m.teams[i]);
    EXPECT_EQ(b(e + 0x08), answer(Stocks, i) & 0xFF);
    EXPECT_EQ(b(e + 0x09), answer(RemainingHP, i) & 0xFF);
    EXPECT_EQ(h(e + 0x0C), answer(Damage, i) & 0xFFFF);
    EXPECT_EQ(w(e + 0x1C), answer(Coins, i));
    // A count of 0xFFFFFFFF is replaced by the frame count of the match, as for slot 1.
    EXPECT_EQ(w(e + 0x28), m.frames[i] == 0xFFFFFFFF ? 0x00012345u : m.frames[i]);
    // Free-for-all totals over the slots in the match (0, 1, 3, 5).
    const u32 in_match[] = {0, 1, 3, 5};
    u32 others = 0;
    for (const u32 j : in_match)
      if (j != i) others += m.kos[i][j];
    // What a slot did to itself is added to both self-destructs and falls. For slot 3 these are
    // 0x301 + 6 = 0x307 and 0x32 + 6 = 0x38, while the others total 1 + 2 + 7 = 10.
    EXPECT_EQ(h(e + 0x0A), (0x100 * i + 1 + m.kos[i][i]) & 0xFFFF);
    EXPECT_EQ(w(e + 0x24), 0x10 * i + 2 + m.kos[i][i]);
    EXPECT_EQ(w(e + 0x20), others);
    for (const WordField& wf : kWords) {
      u32 want = answer(wf.getter, i);
      const f64 g = fp_answer(wf.getter, i);
      if (wf.kind == WordField::kTimesTen) want = 10 * static_cast<u32>(g);
      // Both products are rounded to single precision in the same order as here; a single
      // multiplication by 600 could round differently.
      if (wf.kind == WordField::kSixtyTimesTen)
        want = static_cast<u32>(static_cast<f32>(60.0 * static_cast<f64>(static_cast<f32>(10.0 * g))));
      if (wf.kind == WordField::kBySixty) want = answer(wf.getter, i) / 60;
      EXPECT_EQ(w(e + wf.offset), want) << fmt::format("+{:#x}", wf.offset);
    }
    // Reads +0x35 to +0x38 and shifts the last byte out, which leaves the three bytes between the
    // percentage and the first word field.
    EXPECT_EQ(w(e + 0x35) >> 8, 0u);
  }
  // Knock-outs: every later slot is fetched, earlier slots out of the match
  // are not.
  for (u32 i = 0; i < 6; ++i) {
    if (m.types[i] == 3) continue;
    for (u32 j = 0; j < 6; ++j) {
      // Slots 2 and 4 show the difference: slot 0 stores 9 for both, slot 3 stores 0 for slot 2
      // and 9 for slot 4, and slot 5 stores 0 for both.
      const bool fetched = j > i || m.types[j] != 3;
      EXPECT_EQ(h(entry(i) + 0x10 + 2 * j), fetched ? m.kos[i][j] : 0) << fmt::format("{} by {}", j, i);
    }
  }
  for (const auto& c : f.calls_to(KOs)) EXPECT_LT(c.arg(4), 6u);

  // Input rating (count, factor 0.9) and the percentage byte.
  EXPECT_EQ(h(entry(0) + 0x0E), 2);      // 100 * 0.9 * 0.031 = 2.79
  EXPECT_EQ(h(entry(3) + 0x0E), 0xFFFF);  // clamped
  EXPECT_EQ(h(entry(5) + 0x0E), 0);
  EXPECT_EQ(b(entry(0) + 0x34), 75);
  // The fraction is scaled by 100, converted to a signed word and cut to its low byte, so the
  // extreme results below end in 0x00 and 0xFF.
  EXPECT_EQ(b(entry(1) + 0x34), 0xCE);  // -50
  EXPECT_EQ(b(entry(3) + 0x34), 0x00);  // NaN gives -2^31
  EXPECT_EQ(b(entry(5) + 0x34), 0xFF);  // saturates at 2^31 - 1
  std::vector<u32> asked;
  for (const auto& c : f.calls_to(SlotType)) asked.push_back(c.arg(3));
  EXPECT_EQ(asked, (std::vector<u32>{0, 1, 2, 3, 4, 5}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80166378u, 0x8000C160u), (std::vector<u32>{4, 8, 12}));
  EXPECT_EQ(testing::return_offsets(f, 0x80166378u, 0x8016AEDCu), (std::vector<u32>{16, 56}));
  // A planted site k, counted from 1, returns at 4 * k: site 33 gives 132. Six conversions for
  // each of the four slots in the match make 24 entries.
  EXPECT_EQ(testing::return_offsets(f, 0x80166378u, 0x803228C0u),
            (std::vector<u32>{132, 140, 148, 156, 216, 224, 132, 140, 148, 156, 216, 224,
                              132, 140, 148, 156, 216, 224, 132, 140, 148, 156, 216, 224}));
}

// Shows that the factor is asked for and not fixed: with 0.9 the first count would give 27 instead
// of 21.
TEST_F(ResultCollection, InputRatingOfTheFactor) {
  factor = 0.7;
  m.joystick = {1000, 100, 0, 0, 0, 0};
  collect(0);
  EXPECT_EQ(h(entry(0) + 0x0E), 21);  // 1000 * 0.7 * 0.031 = 21.7
  EXPECT_EQ(h(entry(1) + 0x0E), 2);   // 2.17
}

// Calls the store by itself, with r3 pointing to the float and r4 to the halfword, to reach values
// that a collection does not produce.
TEST_F(ResultCollection, FloatToHalfwordTruncatesAndClamps) {
  constexpr u32 in = 0x80880000, out = 0x80880010;
  struct Case {
    f32 v;
    u16 stored;
  } const cases[] = {{2.79f, 2}, {21.7f, 21}, {0.99f, 0}, {-1.5f, 0}, {65535.9f, 65535}, {70000.0f, 65535},
                     {1e30f, 65535}, {-1e30f, 0}};
  for (const Case& c : cases) {
    f.set_f32(in, c.v);
    // The marker shows that just two bytes are written; the upper half takes the result and the
    // lower half must keep 0xEEEE.
    f.set_u32(out, 0xEEEEEEEE);
    f.cpu().regs.gpr[3] = in;
    f.cpu().regs.gpr[4] = out;
    f.call(fn_80166A8C);
    EXPECT_EQ(h(out), c.stored) << c.v;
    EXPECT_EQ(h(out + 2), 0xEEEE);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, static_cast<f64>(c.v));
    EXPECT_EQ(f.cpu().regs.fpr[1].ps1, static_cast<f64>(c.v));  // both halves hold it
  }
}

// Slot 0 now has 3 + 2 = 5 on its own side, as slot 3 is a mate, and 1 + 0 = 1 against the others;
// in the free-for-all the split was 3 and 3.
TEST_F(ResultCollection, TeamMatesKnockOutsCountAsSelfDestructs) {
  // Slots 0 and 3 are team 0; 1 is team 1 and 5 team 3.
  collect(1);
  const u32 in_match[] = {0, 1, 3, 5};
  for (const u32 i : in_match) {
    SCOPED_TRACE(fmt::format("slot {}", i));
    u32 own = 0, others = 0;
    for (const u32 j : in_match)
      if (m.teams[j] == m.teams[i])
        own += m.kos[i][j];
      else
        others += m.kos[i][j];
    EXPECT_EQ(h(entry(i) + 0x0A), (0x100 * i + 1 + own) & 0xFFFF);
    EXPECT_EQ(w(entry(i) + 0x24), 0x10 * i + 2 + own);
    EXPECT_EQ(w(entry(i) + 0x20), others);
  }
  // Team totals were filled by the ranking.
  EXPECT_EQ(b(kRecord + 0x1C + 0x0A), 1);
  EXPECT_EQ(b(kRecord + 0x1C + 12 * 2 + 0x0A), 0);  // slot 2's team: out of the match
}

// Costume, kinds and positions are passed with extra bits above the low byte, as in 0x10B or
// 0x105, to check that just the byte counts.
TEST_F(ResultCollection, DebugBuilderOfFourPlayers) {
  constexpr u32 kPads = 0x804C1FAC;
  // Player 2 has both a set flag and kind 33, so the test shows which of the two decides the type.
  for (u32 p = 0; p < 4; ++p) f.set_u8(kPads + 68 * p + 0x41, p == 2 ? 0x80 : 0);
  f.set_bytes(kRecord, std::vector<u8>(8828, 0xA5));
  auto& r = f.cpu().regs;
  r.gpr[3] = kRecord;
  r.gpr[4] = 0x10B;  // costume 11
  r.gpr[5] = 0x105;  // player 0: kind 5, position 1
  r.gpr[6] = 1;
  r.gpr[7] = 19;  // player 1: kind 19, position 0
  r.gpr[8] = 0x100;
  r.gpr[9] = 33;  // player 2: no character, position 3
  r.gpr[10] = 3;
  // Player 3's pair lies in the caller's frame at r1 + 8 and r1 + 12.
  const u32 sp = r.gpr[1] - 0x20;
  r.gpr[1] = sp;
  f.set_u32(sp, testing::kStackTop);
  f.set_u32(sp + 8, 0x207);
  f.set_u32(sp + 12, 0x302);
  f.clear_calls();
  f.call(gm_80166A98);
  EXPECT_EQ(r.gpr[3], kRecord);
  EXPECT_EQ(r.gpr[1], sp);
  EXPECT_EQ(b(kRecord + 0x04), 1);
  EXPECT_EQ(b(kRecord + 0x05), 0);
  EXPECT_EQ(b(kRecord + 0x06), 0);
  // The score is 10 minus the position, and the key is the score minus the player number plus 6.
  // Player 3 at position 2 gets 8 and 8 - 3 + 6 = 11. Kind 19 is stored as 18 with 7 in the next
  // byte.
  struct Want {
    u8 type, kind, byte2;
    u32 score, key;
  } const want[] = {
      {0, 5, 0, 9, 9 - 0 + 6},
      {0, 18, 7, 10, 10 - 1 + 6},
      {3, 33, 0, 7, 7 - 2 + 6},
      {0, 7, 0, 8, 8 - 3 + 6},
  };
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(fmt::format("player {}", i));
    EXPECT_EQ(b(entry(i)), want[i].type);
    EXPECT_EQ(b(entry(i) + 0x01), want[i].kind);
    EXPECT_EQ(b(entry(i) + 0x02), want[i].byte2);
    EXPECT_EQ(b(entry(i) + 0x03), 11 << 2);
    EXPECT_EQ(w(entry(i) + 0x2C), want[i].score);
    EXPECT_EQ(w(entry(i) + 0x30), want[i].key);
  }
  // Player 2's pad flag makes no computer of a player without a character.
  EXPECT_EQ(b(entry(4)), 3);
  EXPECT_EQ(b(entry(5)), 3);
  // Ranked: player 1 (score 10) first, then 0, 3, and 2 out of the match.
  EXPECT_EQ(b(entry(1) + 0x05), 0);
  EXPECT_EQ(b(entry(0) + 0x05), 1);
  EXPECT_EQ(b(entry(3) + 0x05), 2);
  EXPECT_EQ(b(kRecord + 0x0D), 1);
  EXPECT_EQ(b(kRecord + 0x10), 1);
}

// All four kinds are characters and just one pad flag is set, so the flag alone accounts for the
// different type of player 1.
TEST_F(ResultCollection, DebugBuilderPadFlagMakesAComputer) {
  constexpr u32 kPads = 0x804C1FAC;
  for (u32 p = 0; p < 4; ++p) f.set_u8(kPads + 68 * p + 0x41, p == 1 ? 1 : 0);
  auto& r = f.cpu().regs;
  r.gpr[3] = kRecord;
  r.gpr[4] = 0;
  r.gpr[5] = 1;
  r.gpr[6] = 0;
  r.gpr[7] = 2;
  r.gpr[8] = 1;
  r.gpr[9] = 3;
  r.gpr[10] = 2;
  const u32 sp = r.gpr[1] - 0x20;
  r.gpr[1] = sp;
  f.set_u32(sp, testing::kStackTop);
  // Player 3's kind and position, 4 and 3, again lie in the caller's frame.
  f.set_u32(sp + 8, 4);
  f.set_u32(sp + 12, 3);
  f.call(gm_80166A98);
  EXPECT_EQ(b(entry(0)), 0);
  EXPECT_EQ(b(entry(1)), 1);
  EXPECT_EQ(b(entry(2)), 0);
  EXPECT_EQ(b(entry(3)), 0);
}

}  // namespace
}  // namespace korv::game::gm_records_result_collection_test
