// The stage-clear tally's scores on the port fixture: the mode mask, the
// final score and confirm flag the versus flow reads, the three bonus
// components, and the entry that fills the record, clamps the final score,
// works out the counting step and builds the display objects; and the versus
// scene's ported frame and exit reading the tally's ported confirm flag and
// final score.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gm_clear_tally_fixture.h"
#include "guest_branch.h"

namespace korv::game::gm_clear_tally_scores {
namespace {

namespace c = gm_clear_tally_fixture::callee;
namespace t = gm_clear_tally_fixture::tally;
using gm_clear_tally_fixture::kController;
using gm_clear_tally_fixture::kD;
using gm_clear_tally_fixture::kResult;
using gm_clear_tally_fixture::kRulesCopy;
using gm_clear_tally_fixture::kStartRules;
using gm_clear_tally_fixture::kStep;
using gm_clear_tally_fixture::single;
using gm_clear_tally_fixture::TallyFixture;

// Modes 1 to 4 and 6 to 8 each select one bit. Mode 5 and any value outside 1 to 8 fall back to
// 0xFD. The mode is compared as a whole word: 0x80000001 gets the fallback although its low bits
// look like mode 1.
TEST(GmClearTallyScores, ModeMaskByCurrentMode) {
  TallyFixture x;
  const struct { u32 mode, mask; } cases[] = {
      {1, 0x01}, {2, 0x08}, {3, 0x04}, {4, 0x10}, {5, 0xFD}, {6, 0x80}, {7, 0x20},
      {8, 0x40}, {0, 0xFD}, {9, 0xFD}, {0xFFFFFFFF, 0xFD}, {0x80000001, 0xFD}, {0x100000001 & 0xFFFFFFFF, 0x01},
  };
  for (const auto& k : cases) {
    x.answer(c::fn_80171A88, k.mode);
    // Junk in r4 exposes a mask taken from a leftover register instead of from the mode.
    x.f.cpu().regs.gpr[4] = 0xDEADBEEF;
    EXPECT_EQ(x.run(t::mode_mask), k.mask) << fmt::format("mode {:#x}", k.mode);
    // One fixture serves all the cases, so a count of 1 each time relies on run starting a fresh
    // call log.
    EXPECT_EQ(x.count(c::fn_80171A88), 1u);
  }
}

TEST(GmClearTallyScores, FinalScoreAndConfirmFlagAsTheVersusFlowReadsThem) {
  TallyFixture x;
  x.f.set_u32(kD + 0x104, 0xFEDCBA98);
  EXPECT_EQ(x.run(t::final_score), 0xFEDCBA98u);
  // Reading the score is a plain load of the record word: it must leave no call and no store in
  // the log.
  EXPECT_TRUE(x.log.empty());
  // The flag byte must equal exactly 1. A test for nonzero would accept 2 and 0xFF, and a test of
  // the low bit would accept 0x81.
  const struct { u8 flag; u32 want; } flags[] = {{1, 1}, {0, 0}, {2, 0}, {0x80, 0}, {0x81, 0}, {0xFF, 0}};
  for (const auto& k : flags) {
    x.f.set_u8(kD + 0x116, k.flag);
    x.f.set_u8(kD + 0x115, 1);  // the neighbouring count-over byte does not count
    x.f.set_u8(kD + 0x117, 1);
    EXPECT_EQ(x.run(t::confirmed), k.want) << int(k.flag);
  }
}

// Component A is the controller count at +0x28 times the signed halfword at record +0x108, kept to
// 32 bits, with a negative product replaced by 0. Rules bits count from the top of byte 0, so bit
// 7 is 0x01 of byte 0 and bit 38 is 0x02 of byte 4. A counts only with bit 38 set, bit 7 clear,
// kind 3 clear, and either kind 1 clear or the from-zero byte set.
TEST(GmClearTallyScores, ComponentAFromTheControllerCount) {
  struct Case {
    const char* what;
    u8 rules0, rules4, kind3, kind1, from_zero;
    u32 count;
    u16 multiplier;
    u32 want;
    // One controller call means the method stopped at a clear bit 38. With bit 38 set there are
    // two calls, even when another condition makes the result 0.
    size_t controller_calls;
  };
  // The clamp acts on the wrapped product, not on the count. -3 times -200 (0xFF38) gives 600,
  // 0x01000000 times 0x80 wraps to 0x80000000 and becomes 0, and 0x40000001 times 4 wraps to 4 and
  // is kept. The values of 0x80 in the kind bytes show that nonzero is enough there, unlike the
  // confirm flag.
  const Case cases[] = {
      {"counted", 0x00, 0x02, 0, 0, 0, 7, 100, 700, 2},
      {"other rules bits around bit 38", 0xFE, 0xFD, 0, 0, 0, 7, 100, 0, 1},
      {"bit 39 alone", 0x00, 0x01, 0, 0, 0, 7, 100, 0, 1},
      {"rules bit 7", 0x01, 0x02, 0, 0, 0, 7, 100, 0, 2},
      {"rules bits beside bit 7", 0xFE, 0xFF, 0, 0, 0, 7, 100, 700, 2},
      {"kind 3", 0x00, 0x02, 0x80, 0, 0, 7, 100, 0, 2},
      {"kind 1 with a first count", 0x00, 0x02, 0, 1, 0, 7, 200, 0, 2},
      {"kind 1 from zero", 0x00, 0x02, 0, 0x80, 0x80, 7, 200, 1400, 2},
      {"a negative count", 0x00, 0x02, 0, 0, 0, 0xFFFFFFFD, 100, 0, 2},
      {"a negative count by a negative multiplier", 0x00, 0x02, 0, 0, 0, 0xFFFFFFFD, 0xFF38, 600, 2},
      {"a product that wraps negative", 0x00, 0x02, 0, 0, 0, 0x01000000, 0x0080, 0, 2},
      {"a product that wraps to a positive value", 0x00, 0x02, 0, 0, 0, 0x40000001, 0x0004, 4, 2},
      {"a zero count", 0x00, 0x02, 0, 0, 0, 0, 100, 0, 2},
  };
  for (const Case& k : cases) {
    // A new fixture per case keeps the kind bytes and rules of one row from leaking into the next.
    TallyFixture x;
    x.f.set_u8(kRulesCopy, k.rules0);
    x.f.set_u8(kRulesCopy + 4, k.rules4);
    x.f.set_u8(kD + 0x118, k.kind3);
    x.f.set_u8(kD + 0x11A, k.kind1);
    x.f.set_u8(kD + 0x11B, k.from_zero);
    x.f.set_u32(kController + 0x28, k.count);
    x.f.set_u16(kD + 0x108, k.multiplier);
    EXPECT_EQ(x.run(t::component_a), k.want) << k.what;
    EXPECT_EQ(x.count(c::gmVs_GetSceneController), k.controller_calls) << k.what;
  }
}

// Component B is the word at +0x98 of the block passed in, capped at 9999, times the signed
// halfword at record +0x10A. It depends on rules bit 39, which is 0x01 of byte 4. Unlike component
// A it has no lower limit, so -5 times 100 stays -500 and the entry has to cope with a negative
// component.
TEST(GmClearTallyScores, ComponentBFromTheResultBlock) {
  constexpr u32 kBlock = 0x80530000;
  struct Case {
    const char* what;
    u8 rules4;
    u32 value;
    u16 multiplier;
    u32 want;
  };
  // The cap is a signed comparison: 0x80000000 is below 9999 and passes through unchanged. The
  // multiplier is sign-extended, so 0xFF9C is -100 and 3 gives -300, while 0x8000 is -32768 and 2
  // gives -65536.
  const Case cases[] = {
      {"counted", 0x01, 12, 100, 1200},
      {"bit 38 alone", 0x02, 12, 100, 0},
      {"9999 stays", 0x01, 9999, 100, 999900},
      {"10000 counts as 9999", 0x01, 10000, 100, 999900},
      {"the largest value counts as 9999", 0x01, 0x7FFFFFFF, 100, 999900},
      {"no lower bound", 0x01, 0xFFFFFFFB, 100, u32(-500)},
      {"the lowest value", 0x01, 0x80000000, 1, 0x80000000},
      {"a negative multiplier", 0x01, 3, 0xFF9C, u32(-300)},
      {"a multiplier with the top bit", 0x01, 2, 0x8000, u32(-65536)},
  };
  for (const Case& k : cases) {
    TallyFixture x;
    x.f.set_u8(kRulesCopy + 4, k.rules4);
    x.f.set_u32(kBlock + 0x98, k.value);
    x.f.set_u32(kResult + 0x98, 77);  // the block passed in counts, not the controller's
    x.f.set_u16(kD + 0x10A, k.multiplier);
    // Component A's multiplier gets a different value, so reading the wrong halfword would give 12
    // * 3 = 36 instead of 1200.
    x.f.set_u16(kD + 0x108, 3);
    EXPECT_EQ(x.run(t::component_b, {kBlock}), k.want) << k.what;
  }
}

// Component C walks ids 0 to 255, first marking what was earned and then asking fn_8016FFD4 for
// the sum. An id whose mode byte misses the current mask is skipped before its condition is
// checked. The table value picks the check: fn_801701C0 for 215 and above, fn_8016F160 below that.
TEST(GmClearTallyScores, ComponentCMarksEachEarnedIdThenSums) {
  TallyFixture x;
  // Table values: 215 and above are result bonuses, the rest flag bonuses.
  const auto table_value = [](u32 i) -> u32 {
    // The low ids sit on the edges of a signed comparison with 215: 215 and 0x7FFFFFFF take the
    // result check, while 214, 0x80000000 and 0xFFFFFF00 take the flag check. An unsigned
    // comparison would send ids 2 and 4 the wrong way.
    switch (i) {
      case 0: return 215;
      case 1: return 214;
      case 2: return 0x80000000;
      case 3: return 0x7FFFFFFF;
      case 4: return 0xFFFFFF00;
      case 5: return 216;
      default: return i < 200 ? 100 : 300;
    }
  };
  x.f.stub(c::fn_8016F1F0, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = table_value(cpu.regs.gpr[3]); });
  // Mode bytes: 5 (0x100) misses the zero-extended mask 0x80; the rest meet it.
  x.f.stub(c::fn_8016F180, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 5 ? 0x100 : 0xFFFFFF80; });
  // Result bonuses hold for ids 0, 3 and 250; flag bonuses for 1, 2 and 4.
  x.f.stub(c::fn_801701C0, [](rt::Cpu& cpu) {
    const u32 i = cpu.regs.gpr[5];
    // The answer 0x100 has a zero low byte, so an id is marked only if the whole word is tested.
    // Id 5 would hold here too, but its mode byte has already ruled it out, so it must not be
    // asked about or marked.
    cpu.regs.gpr[3] = (i == 0 || i == 3 || i == 250 || i == 5) ? 0x100 : 0;
  });
  x.f.stub(c::fn_8016F160, [](rt::Cpu& cpu) {
    const u32 i = cpu.regs.gpr[4];
    // 0x80000000 is nonzero but negative, so a test for greater than zero would lose ids 1, 2 and
    // 4.
    cpu.regs.gpr[3] = (i == 1 || i == 2 || i == 4) ? 0x80000000 : 0;
  });
  // 0xFFFFFC18 is -1000: the sum is returned as it comes, with no clamp to 0 as in component A.
  x.answer(c::fn_8016FFD4, 0xFFFFFC18);
  EXPECT_EQ(x.run(t::component_c), 0xFFFFFC18u);
  std::vector<u32> marked;
  for (const auto& k : x.calls(c::fn_8016F140)) marked.push_back(k.arg(3));
  // Marks come in ascending id order with both sorts of bonus mixed, which shows a single pass
  // over the ids rather than one pass per sort.
  EXPECT_EQ(marked, (std::vector<u32>{0, 1, 2, 3, 4, 250}));
  const auto held = x.calls(c::fn_801701C0);
  ASSERT_EQ(held.size(), 2u + 56u);  // ids 0, 3 and 200 to 255 (5 misses the mode)
  for (const auto& k : held) {
    EXPECT_EQ(k.arg(3), kResult);
    EXPECT_EQ(k.arg(4), 0u);
  }
  const auto flags = x.calls(c::fn_8016F160);
  ASSERT_EQ(flags.size(), 1u + 1u + 1u + 194u);  // ids 1, 2, 4 and 6 to 199
  EXPECT_EQ(flags[0].arg(3), 0u);
  EXPECT_EQ(flags[0].arg(4), 1u);
  // Per id: the table value, then the mode mask, then the mode byte.
  const auto order = x.targets({c::fn_801701C0, c::fn_8016F160, c::fn_8016F140, c::gm_8016B774});
  ASSERT_EQ(order.size(), 256u * 3u + 2u);
  // The mode is asked again for each id, not read once before the loop.
  for (u32 i = 0; i < 256; ++i) {
    EXPECT_EQ(order[3 * i], c::fn_8016F1F0) << i;
    EXPECT_EQ(order[3 * i + 1], c::fn_80171A88) << i;
    EXPECT_EQ(order[3 * i + 2], c::fn_8016F180) << i;
  }
  for (u32 i = 0; i < 256; ++i) EXPECT_EQ(x.calls(c::fn_8016F1F0)[i].arg(3), i);
  const auto sum = x.calls(c::fn_8016FFD4).at(0);
  EXPECT_EQ(sum.arg(3), kResult);
  EXPECT_EQ(sum.arg(4), 0x80u);  // the mask byte zero-extended
  EXPECT_EQ(sum.arg(5), 0u);
}

// The entry with every callee standing in except the unit's own components.
struct Entry : TallyFixture {
  static constexpr u32 kCamera = 0x80539000, kLights = 0x80538000, kSymbol = 0x8053A000;
  // Counts GObj_Create calls: the first returns the lights object and later ones the camera. It is
  // not reset, so an Entry is good for one enter call.
  u32 created = 0;
  Entry() {
    // The model and list-text builders belong to the same unit as the entry, so they need their
    // own stubs; their arguments are checked instead of their work.
    f.stub(t::model);
    f.stub(t::list_texts);
    f.stub(c::GObj_Create, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = created++ == 0 ? kLights : kCamera; });
    // The archive loader answers in two ways: the symbol's address is stored through the pointer
    // in r4, and the archive itself comes back in r3.
    f.stub(c::lbArchive_80016DBC, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], kSymbol);
      cpu.regs.gpr[3] = 0x8053B000;
    });
    answer(c::lb_80011AC4, 0x8053C000);
    answer(c::TUL_CObjLoadDesc, 0x8053C100);
    answer(c::lb_800138EC, 0x8053C200);
    f.set_u32(kD + 0x5C, 0x8053D000);
    f.set_u32(kD + 0x60, 0x8053D100);
    // Both kinds have the top bit set, so sign-extending the byte would pass 0xFFFFFF85 instead of
    // 0x85.
    f.set_u8(0x804D784A, 0x85);  // light kind
    f.set_u8(0x804D784B, 0x86);  // camera kind
  }
  // The arguments go to r3 to r7 in this order. The block defaults to the controller's own result
  // block.
  void enter(u32 score, u32 carried, u32 kind, u32 rules_bit, u32 block = kResult) {
    run(t::entry, {score, carried, kind, rules_bit, block});
  }
};

// Kinds 1, 2 and 3 each set their own byte, and any other value counts as no kind. Only no kind
// asks for the bonus list and so adds component C. Kind 3 leaves out components A and B as well.
// Multiplier A is 200 for kind 1, 500 for kind 3 on stage 6, and 100 otherwise.
TEST(GmClearTallyScores, EntryKindsSetTheirFlagsAndMultipliers) {
  struct Case {
    const char* what;
    u32 kind;
    u8 stage;          // controller byte +0x08
    u32 first, second;  // the two counts of Ground_801C1DE4
    // For kind 1, from_zero tells that the first count was 0, and extra is the low byte of second
    // minus first: 0x105 - 2 = 0x103 is kept as 3, and 1 - 9 = -8 as 0xF8.
    u8 kind3, kind2, kind1, from_zero, extra;
    u16 multiplier_a;
    bool components, list_asked;
  };
  const Case cases[] = {
      {"no kind", 0, 6, 0, 0, 0, 0, 0, 0, 0, 100, true, true},
      {"kind 4 is no kind", 4, 6, 0, 0, 0, 0, 0, 0, 0, 100, true, true},
      {"kind 0xFF is no kind", 0xFF, 6, 0, 0, 0, 0, 0, 0, 0, 100, true, true},
      {"kind 3 elsewhere", 3, 5, 0, 0, 1, 0, 0, 0, 0, 100, false, false},
      {"kind 3 on the push-on stage", 3, 6, 0, 0, 1, 0, 0, 0, 0, 500, false, false},
      {"kind 2", 2, 6, 0, 0, 0, 1, 0, 0, 0, 100, true, false},
      {"kind 1 from zero", 1, 6, 0, 5, 0, 0, 1, 1, 5, 200, true, false},
      {"kind 1 with a first count", 1, 6, 2, 0x105, 0, 0, 1, 0, 3, 200, true, false},
      {"kind 1 counting down", 1, 6, 9, 1, 0, 0, 1, 0, 0xF8, 200, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Entry x;
    x.f.set_u8(kController + 0x08, k.stage);
    x.f.stub(c::Ground_801C1DE4, [&](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[3], k.first);
      rt::write32(cpu, cpu.regs.gpr[4], k.second);
    });
    x.f.stub(c::grPushOn_80219204, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], 0);
      rt::write32(cpu, cpu.regs.gpr[5], 0);
    });
    // The record must hold 1 for this answer of 0x100, so the entry turns any nonzero word into 1
    // rather than storing its low byte, which would be 0.
    x.answer(c::fn_8016F9A8, 0x100);
    x.enter(10, 0, k.kind, 1);
    EXPECT_EQ(x.byte(kD + 0x118), k.kind3);
    EXPECT_EQ(x.byte(kD + 0x119), k.kind2);
    EXPECT_EQ(x.byte(kD + 0x11A), k.kind1);
    EXPECT_EQ(x.byte(kD + 0x11B), k.from_zero);
    EXPECT_EQ(x.byte(kD + 0x11C), k.extra);
    EXPECT_EQ(x.half(kD + 0x108), k.multiplier_a);
    EXPECT_EQ(x.half(kD + 0x10A), 100u);
    EXPECT_EQ(x.byte(kD + 0x117), k.list_asked ? 1u : 0u);
    // Byte +0xC8 starts as the opposite of the list byte at +0x117: it is already 1 when there is
    // no list to show.
    EXPECT_EQ(x.byte(kD + 0xC8), k.list_asked ? 0u : 1u);
    EXPECT_EQ(x.count(c::fn_8016F9A8), k.list_asked ? 1u : 0u);
    if (k.list_asked) {
      const auto asked = x.calls(c::fn_8016F9A8)[0];
      EXPECT_EQ(asked.arg(3), kResult);
      EXPECT_EQ(asked.arg(4), 0u);
      EXPECT_EQ(asked.arg(5), 0x80u);
      EXPECT_EQ(asked.arg(6), 0u);
    }
    // Component C only with a list: its 256 table reads.
    EXPECT_EQ(x.count(c::fn_8016F1F0), k.list_asked ? 256u : 0u);
    // Components A and B ask the controller for their rules bits.
    const size_t controller_calls = x.count(c::gmVs_GetSceneController);
    EXPECT_EQ(controller_calls, (k.kind == 3 ? 1u : 0u) + (k.components ? 2u : 0u));
    ASSERT_EQ(x.count(c::Ground_801C1DE4), k.kind == 1 ? 1u : 0u);
    if (k.kind == 1) {
      // The entry takes a 144-byte stack frame and r1 is restored on return, so its local words
      // are found by subtracting 144 afterwards.
      const u32 frame = x.f.cpu().regs.gpr[1] - 144;
      const auto counts = x.calls(c::Ground_801C1DE4)[0];
      EXPECT_EQ(std::vector<u32>({counts.arg(3), counts.arg(4)}), (std::vector<u32>{frame + 96, frame + 100}));
    }
    // The push-on helper needs both kind 3 and stage 6; kind 3 on stage 5 must not reach it.
    EXPECT_EQ(x.count(c::grPushOn_80219204), k.kind == 3 && k.stage == 6 ? 1u : 0u);
    EXPECT_EQ(x.count(c::fn_8016F344), 1u);
    EXPECT_EQ(x.calls(c::fn_8016F344).at(0).arg(3), kResult);
  }
}

// The final score is score + carried + total, held between 0 and 999999999. The step is a tenth of
// the distance really left to count, (final - (score + carried)) / 10 truncated toward zero, not a
// tenth of the total. With 999999000 and a total of 1000 the clamp leaves 999 to count, so the
// step is 99. With 105 and a total of -200 the score falls to 0, so the step is -105 / 10 = -10.
TEST(GmClearTallyScores, EntryClampsTheFinalScoreAndWorksOutTheStep) {
  struct Case {
    const char* what;
    u32 score, carried;
    u32 a_count, b_value, c_sum;
    // The total is stored unclamped at +0xF0; only the final score is limited. When 0x7FFFFFF0 +
    // 0x20 wraps negative, the final score becomes 0, not the maximum, and the step is -2147483632
    // / 10 = -214748363.
    u32 total, final_score, step;
  };
  // Components: A = count x 100 (rules bit 38), B = block value x 100 (bit 39),
  // C = the earned sum (list shown).
  const Case cases[] = {
      {"plain", 1000, 0, 5, 20, 300, 2800, 3800, 280},
      {"carried score counted once more", 1000, 7, 5, 20, 300, 2800, 3807, 280},
      {"step truncated toward zero", 1000, 0, 0, 0, 9, 9, 1009, 0},
      {"a total of -1", 1000, 0, 0, 0, u32(-1), u32(-1), 999, 0},
      {"a negative sum clamps to 0", 105, 0, 0, u32(-2), 0, u32(-200), 0, u32(-10)},
      {"a sum of exactly 0", 100, 0, 0, u32(-1), 0, u32(-100), 0, u32(-10)},
      {"a sum of 1 stays", 101, 0, 0, u32(-1), 0, u32(-100), 1, u32(-10)},
      {"the highest score", 999999000, 0, 9, 0, 99, 999, 999999999, 99},
      {"above it clamps", 999999000, 0, 9, 0, 100, 1000, 999999999, 99},
      {"a sum that wraps past 2^31", 0x7FFFFFF0, 0, 0, 0, 0x20, 0x20, 0, u32(-214748363)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Entry x;
    // 0x03 sets bits 38 and 39 together, switching on components A and B.
    x.f.set_u8(kRulesCopy + 4, 0x03);
    x.f.set_u32(kController + 0x28, k.a_count);
    x.f.set_u32(kResult + 0x98, k.b_value);
    // The list has to be granted, or component C's sum would not be added at all.
    x.answer(c::fn_8016F9A8, 1);
    x.answer(c::fn_8016FFD4, k.c_sum);
    // Kind 0 keeps both multipliers at 100, which the expected products below rely on.
    x.enter(k.score, k.carried, 0, 0);
    EXPECT_EQ(x.word(kD + 0xD0), k.a_count * 100);
    EXPECT_EQ(x.word(kD + 0xDC), k.b_value * 100);
    EXPECT_EQ(x.word(kD + 0xE8), k.c_sum);
    EXPECT_EQ(x.word(kD + 0xF0), k.total);
    // The starting score at +0xFC already includes the carried score, which is also kept by itself
    // at +0xCC.
    EXPECT_EQ(x.word(kD + 0xFC), k.score + k.carried);
    EXPECT_EQ(x.word(kD + 0xCC), k.carried);
    EXPECT_EQ(x.word(kD + 0x104), k.final_score);
    EXPECT_EQ(x.word(kStep), k.step);
  }
}

// In kind 3 on stage 6 the total comes from the push-on helper instead of the components: it
// writes 4000, so 2000 becomes 6000 and the step is 400. The helper's second word replaces the
// halfword at result block +0x66, which the banner then shows.
TEST(GmClearTallyScores, EntryStageBonusOnThePushOnStage) {
  Entry x;
  x.f.set_u8(kController + 0x08, 6);
  x.f.set_u8(kStartRules + 1, 0x40);
  // This old value must be gone afterwards, replaced by the helper's 0x8001.
  x.f.set_u16(kResult + 0x66, 0x1234);
  x.answer(c::Ground_801C1DD4, 0x80533000);
  x.f.stub(c::grPushOn_80219204, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], 4000);
    rt::write32(cpu, cpu.regs.gpr[5], 0x7FFF8001);  // h from its low half
  });
  x.f.set_u8(kRulesCopy + 4, 0x03);  // components A and B stay 0 in kind 3 anyway
  x.f.set_u32(kController + 0x28, 5);
  x.enter(2000, 0, 3, 0);
  // The helper's two output words lie at frame + 92 for the bonus and frame + 88 for the
  // halfword's source.
  const u32 frame = x.f.cpu().regs.gpr[1] - 144;
  const auto push = x.calls(c::grPushOn_80219204).at(0);
  EXPECT_EQ(std::vector<u32>({push.arg(3), push.arg(4), push.arg(5)}),
            (std::vector<u32>{0x80533000, frame + 92, frame + 88}));
  EXPECT_EQ(x.half(kD + 0x108), 500u);
  // Multiplier 500 and a count of 5 are both in place, yet component A stays 0 because kind 3 does
  // not work it out.
  EXPECT_EQ(x.word(kD + 0xD0), 0u);
  EXPECT_EQ(x.word(kD + 0xF0), 4000u);
  EXPECT_EQ(x.word(kD + 0x104), 6000u);
  EXPECT_EQ(x.word(kStep), 400u);
  const auto banner = x.calls(c::un_802FF128).at(0);
  EXPECT_EQ(banner.arg(3), 134u);
  EXPECT_EQ(banner.arg(4), 200u);
  EXPECT_EQ(banner.arg(5), 0x8001u);  // 16 bits, zero-extended
  EXPECT_EQ(banner.arg(6), 5u);
  EXPECT_EQ(x.half(kResult + 0x66), 0x8001u);
}

// The banner needs bit 9 of the start rules (0x40 of byte 1) and a nonzero halfword. It stands at
// 134, 200 in kind 3 and at 90, 430 otherwise. The halfword is tested after the push-on helper has
// had its say: 0xFFFF0000 has a zero low half, so the banner is dropped and 0 is handed back even
// though 0x0042 came in.
TEST(GmClearTallyScores, EntryBannerAndTheHandedBackHalfword) {
  struct Case {
    const char* what;
    u32 kind;
    u8 stage, start_rules1;
    u16 h_in;
    u32 push_h;
    bool banner;
    u32 bx, by, h_out;
  };
  const Case cases[] = {
      {"bit 9 and a value", 0, 6, 0x40, 0x8001, 0, true, 90, 430, 0x8001},
      {"bit 9 clear", 0, 6, 0xBF, 0x8001, 0, false, 0, 0, 0x8001},
      {"a zero value", 0, 6, 0xFF, 0, 0, false, 0, 0, 0},
      {"kind 3 elsewhere keeps the value", 3, 5, 0x40, 0x0042, 0, true, 134, 200, 0x0042},
      {"kind 3 on the push-on stage, h 0", 3, 6, 0x40, 0x0042, 0xFFFF0000, false, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Entry x;
    x.f.set_u8(kController + 0x08, k.stage);
    x.f.set_u8(kStartRules + 1, k.start_rules1);
    x.f.set_u16(kResult + 0x66, k.h_in);
    x.f.stub(c::grPushOn_80219204, [&](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], 0);
      rt::write32(cpu, cpu.regs.gpr[5], k.push_h);
    });
    x.enter(0, 0, k.kind, 0);
    ASSERT_EQ(x.count(c::un_802FF128), k.banner ? 1u : 0u);
    if (k.banner) {
      const auto b = x.calls(c::un_802FF128)[0];
      EXPECT_EQ(b.arg(3), k.bx);
      EXPECT_EQ(b.arg(4), k.by);
      // Comparing with the incoming halfword works because neither banner row reaches the push-on
      // helper.
      EXPECT_EQ(b.arg(5), k.h_in);
      EXPECT_EQ(b.arg(6), 5u);
    }
    EXPECT_EQ(x.half(kResult + 0x66), k.h_out);
    // The halfword goes back after the banner and before the list texts.
    const auto order = x.targets();
    const auto texts = std::find(order.begin(), order.end(), t::list_texts);
    // Building the list texts is the entry's last call; a call added after it breaks this check.
    EXPECT_EQ(texts, order.end() - 1);
  }
}

// The record is cleared first and then gets its start values in a fixed order. The digits of each
// logged store show its width: 0064 is a halfword store of the default multiplier 100, and 01 is a
// byte store.
TEST(GmClearTallyScores, EntryRecordStartValuesInOrder) {
  Entry x;
  x.f.set_u8(kD + 0x11D, 0x77);  // memzero is a stand-in: bytes the entry does not write stay
  // Passing 0x101 shows that only the low byte of the rules argument is stored: +0x114 ends up as
  // 1.
  x.enter(1, 2, 0, 0x101);
  const auto memzero = x.calls(c::memzero).at(0);
  EXPECT_EQ(memzero.arg(3), kD);
  EXPECT_EQ(memzero.arg(4), 0x120u);
  const std::vector<std::string> want = {
      "80472DFC: FFFFFFFF", "80472E00: 00000000", "80472E08: FFFFFFFF", "80472E0C: 00000000",
      "80472E14: FFFFFFFF", "80472E1C: FFFFFFFF", "80472E28: FFFFFFFF", "80472E46: 01",
      "80472E47: 01",       "80472E30: 0064",     "80472E32: 0064",     "80472E3C: 01",
  };
  const auto stores = x.stores_in(kD, kD + 0x120);
  ASSERT_GE(stores.size(), want.size());
  // Only the first twelve stores are compared, since the kinds, components and scores are written
  // to the same record later.
  EXPECT_EQ(std::vector<std::string>(stores.begin(), stores.begin() + 12), want);
  EXPECT_EQ(x.byte(kD + 0x114), 1u);  // the low byte of r6
  EXPECT_EQ(x.byte(kD + 0x11D), 0x77u);
  // This word keeps its start value of -1 to the end of the entry, although the total next to it
  // at +0xF0 has been filled in.
  EXPECT_EQ(x.word(kD + 0xEC), 0xFFFFFFFFu);
}

// Pins the entry's stack layout: the caller's stack pointer at offset 0, the camera at 8, the
// record's address at 12 and the archive symbol at 56. The first three are each written exactly
// once.
TEST(GmClearTallyScores, EntryKeepsTheRecordAndCameraInStackWords) {
  Entry x;
  const u32 sp = x.f.cpu().regs.gpr[1];
  x.enter(0, 0, 0, 0);
  const u32 frame = sp - 144;
  EXPECT_EQ(x.stores_in(frame + 12, frame + 16), (std::vector<std::string>{fmt::format("{:08X}: 80472D28", frame + 12)}));
  EXPECT_EQ(x.stores_in(frame + 8, frame + 12), (std::vector<std::string>{fmt::format("{:08X}: 80539000", frame + 8)}));
  EXPECT_EQ(x.stores_in(frame, frame + 4), (std::vector<std::string>{fmt::format("{:08X}: {:08X}", frame, sp)}));
  EXPECT_EQ(x.f.cpu().regs.gpr[1], sp);
  EXPECT_EQ(x.calls(c::lbArchive_80016DBC).at(0).arg(4), frame + 56);
  // The record's address goes to the stack before the record is written.
  const auto& log = x.log;
  // log.size() stands for not found, so a missing address store fails the strict comparison below.
  size_t address_at = log.size(), first_record_store = log.size();
  for (size_t i = 0; i < log.size(); ++i) {
    if (log[i].addr == frame + 12 && address_at == log.size()) address_at = i;
    if (log[i].addr >= kD && log[i].addr < kD + 0x120 && first_record_store == log.size()) first_record_store = i;
  }
  EXPECT_LT(address_at, first_record_store);
  // Even the clearing call must run with the frame already in place.
  EXPECT_EQ(x.calls(c::memzero).at(0).sp, frame);
}

// Runs all four pairings of language and random answer, because each changes one argument: the
// text data address follows the language, and the sound id is 11 for a random 0 and 10 for a 1.
// The rest of the sequence must be the same in all four.
TEST(GmClearTallyScores, EntryBuildsTheDisplayObjects) {
  for (const u32 us : {1u, 0u}) {
    for (const u32 coin : {0u, 1u}) {
      SCOPED_TRACE(fmt::format("US {} random {}", us, coin));
      Entry x;
      x.answer(c::lbLang_IsSavedLanguageUS, us ? 0x100 : 0);
      x.answer(c::TUL_Randi, coin);
      x.enter(0, 0, 0, 0);
      const auto archive = x.calls(c::lbArchive_80016DBC).at(0);
      EXPECT_EQ(archive.arg(3), 0x803D8B9Cu);
      EXPECT_EQ(archive.arg(5), 0x803D8BA8u);
      EXPECT_EQ(archive.arg(6), 0u);
      // The loader takes a variable argument list ended by the 0 in r6, and such a call must also
      // signal that no float registers carry arguments.
      EXPECT_FALSE(archive.float_args());
      EXPECT_EQ(x.word(kD + 0x48), 0x8053B000u);
      EXPECT_EQ(x.count(c::OSReport), 0u);
      const auto desc = x.calls(c::fn_80168A6C).at(0);
      EXPECT_EQ(desc.arg(3), Entry::kSymbol);
      EXPECT_EQ(desc.arg(4), 0x80472D74u);
      // This is the record at +0x4C, so the two descriptor words used later, at +0x5C and +0x60,
      // lie shortly after the place handed to fn_80168A6C.
      EXPECT_EQ(desc.arg(5), 0u);
      const auto creates = x.calls(c::GObj_Create);
      ASSERT_EQ(creates.size(), 2u);
      EXPECT_EQ(std::vector<u32>({creates[0].arg(3), creates[0].arg(4), creates[0].arg(5)}),
                (std::vector<u32>{11, 3, 0}));
      EXPECT_EQ(std::vector<u32>({creates[1].arg(3), creates[1].arg(4), creates[1].arg(5)}),
                (std::vector<u32>{14, 14, 0}));
      EXPECT_EQ(x.calls(c::lb_80011AC4).at(0).arg(3), 0x8053D000u);
      const auto objects = x.calls(c::TUL_GObjObject_80390A70);
      ASSERT_EQ(objects.size(), 2u);
      EXPECT_EQ(objects[0].arg(3), Entry::kLights);
      EXPECT_EQ(objects[0].arg(4), 0x85u);
      EXPECT_EQ(objects[0].arg(5), 0x8053C000u);
      EXPECT_EQ(objects[1].arg(3), Entry::kCamera);
      EXPECT_EQ(objects[1].arg(4), 0x86u);
      EXPECT_EQ(objects[1].arg(5), 0x8053C100u);
      EXPECT_EQ(x.calls(c::TUL_CObjLoadDesc).at(0).arg(3), 0x8053D100u);
      const auto link = x.calls(c::GObj_SetupGXLink).at(0);
      EXPECT_EQ(std::vector<u32>({link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
                (std::vector<u32>{Entry::kLights, 0x80391044, 10, 0}));
      const auto link_max = x.calls(c::GObj_SetupGXLinkMax).at(0);
      EXPECT_EQ(std::vector<u32>({link_max.arg(3), link_max.arg(4), link_max.arg(5)}),
                (std::vector<u32>{Entry::kCamera, 0x803910D8, 8}));
      // The 64-bit mask 0x4C00 has bits 10, 11 and 14 set; 10 is the link the lights object was
      // given above.
      EXPECT_EQ(rt::read64(x.f.cpu(), Entry::kCamera + 0x20), 0x4C00u);
      const auto text_cam = x.calls(c::TUL_SisLib_803A611C).at(0);
      EXPECT_EQ(std::vector<u32>(text_cam.r.begin(), text_cam.r.end()),
                (std::vector<u32>{0, Entry::kCamera, 9, 13, 0, 14, 0, 19}));
      const auto text_data = x.calls(c::TUL_SisLib_803A62A0).at(0);
      EXPECT_EQ(text_data.arg(3), 0u);
      EXPECT_EQ(text_data.arg(4), us ? 0x803D8CB0u : 0x803D8CCCu);
      EXPECT_EQ(text_data.arg(5), 0x803D8CBCu);
      EXPECT_EQ(x.calls(t::model).at(0).arg(3), kD);
      EXPECT_EQ(x.count(c::fn_80168F7C), 1u);
      EXPECT_EQ(x.calls(c::TUL_Randi).at(0).arg(3), 2u);
      EXPECT_EQ(x.calls(c::lbAudioAx_80023F28).at(0).arg(3), coin == 0 ? 11u : 10u);
      EXPECT_EQ(x.calls(c::Camera_8002F7AC).at(0).arg(3), 0u);
      const auto image = x.calls(c::lb_800121FC).at(0);
      // The image lives in the record at +0x30. The same address goes to the screen object below,
      // so it has to be set up first.
      EXPECT_EQ(std::vector<u32>({image.arg(3), image.arg(4), image.arg(5), image.arg(6), image.arg(7)}),
                (std::vector<u32>{0x80472D58, 640, 480, 5, 0}));
      const auto screen = x.calls(c::lb_800138EC).at(0);
      EXPECT_EQ(std::vector<u32>({screen.arg(3), screen.arg(4), screen.arg(5), screen.arg(6)}),
                (std::vector<u32>{0x80472D58, 0, 2, 50}));
      EXPECT_EQ(std::vector<f64>(screen.f.begin(), screen.f.begin() + 4), (std::vector<f64>{0.0, 0.0, 1.0, 1.0}));
      // The screen object is kept in the record at +0x2C, and the next two calls must receive that
      // same object.
      EXPECT_EQ(x.word(kD + 0x2C), 0x8053C200u);
      const auto level = x.calls(c::lb_800138D8).at(0);
      EXPECT_EQ(level.arg(3), 0x8053C200u);
      EXPECT_EQ(level.arg(4), 1u);
      const auto hook = x.calls(c::lb_800138CC).at(0);
      EXPECT_EQ(hook.arg(3), 0x8053C200u);
      EXPECT_EQ(hook.arg(4), t::draw_hook);
      const auto texts = x.calls(t::list_texts).at(0);
      EXPECT_EQ(texts.arg(3), 0x80472DACu);
      EXPECT_EQ(texts.farg(1), 264.0);
      EXPECT_EQ(texts.farg(2), 211.0);
      // The display objects in the order the tally builds them.
      const std::vector<u32> want = {
          c::lbArchive_80016DBC, c::fn_80168A6C, c::GObj_Create, c::lb_80011AC4, c::TUL_GObjObject_80390A70,
          c::GObj_SetupGXLink, c::GObj_Create, c::TUL_CObjLoadDesc, c::TUL_GObjObject_80390A70,
          c::GObj_SetupGXLinkMax, c::TUL_SisLib_803A611C, c::lbLang_IsSavedLanguageUS, c::TUL_SisLib_803A62A0,
          t::model, c::fn_80168F7C, c::TUL_Randi, c::lbAudioAx_80023F28, c::Camera_8002F7AC, c::lb_800121FC,
          c::lb_800138EC, c::lb_800138D8, c::lb_800138CC, c::gm_GetStartVantorRules, t::list_texts,
      };
      // The list starts at the archive load and runs to the end, so an extra or moved call fails
      // too. With no banner in this setup, the start rules are read but un_802FF128 does not
      // appear.
      const auto all = x.targets();
      const auto from = std::find(all.begin(), all.end(), c::lbArchive_80016DBC);
      EXPECT_EQ(std::vector<u32>(from, all.end()), want);
    }
  }
}

// A null symbol is reported but does not stop the entry: null goes on to fn_80168A6C and the list
// texts are still built. The report's second argument is the same address that was passed to the
// loader as the archive name.
TEST(GmClearTallyScores, EntryReportsAMissingSymbolAndGoesOn) {
  Entry x;
  x.f.stub(c::lbArchive_80016DBC, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], 0);
    cpu.regs.gpr[3] = 0x8053B000;
  });
  x.enter(0, 0, 0, 0);
  const auto report = x.calls(c::OSReport).at(0);
  EXPECT_EQ(report.arg(3), 0x803D8BC4u);
  EXPECT_EQ(report.arg(4), 0x803D8B9Cu);
  EXPECT_FALSE(report.float_args());
  EXPECT_EQ(x.calls(c::fn_80168A6C).at(0).arg(3), 0u);
  EXPECT_EQ(x.count(t::list_texts), 1u);
}

constexpr u32 C = kController, kExit = 0x80479D98;
// Guest addresses of the versus frame and the calls it makes, used to plant a call sequence and to
// stub individual targets.
constexpr u32 kVsFrame = 0x8016D800, kRunning = 0x8016CFE0, kEndDelay = 0x8016D634, kTallyConfirmed = 0x80180AC0,
              kLeave = 0x801A4B60;
constexpr u32 kOnExit = 0x8016E9C8, kFill = 0x80166378, kModeHook = 0x8016C46C, kBonusBlocks = 0x8016C4F4,
              kTallyFinalScore = 0x8017F294, kStageValue = 0x801C5ABC, kGetMode = 0x801A4310, kSlotType = 0x8003241C,
              kCharacter = 0x80032330, kSelKind = 0x80164024, kMarkPlayed = 0x8015D00C;

// The versus scene's ported frame and exit with the tally's ported confirm
// flag and final score.
struct Versus {
  // Both units are registered on one fixture, so a call from the versus code to the tally runs the
  // ported tally function unless that target is stubbed.
  testing::PortFixture f;
  Versus() {
    f.register_unit("vantor/gm/gmvs");
    f.register_unit("vantor/gm/gmregclear");
  }
};

// The state byte moves from 2 to 3 only when the tally's flag is exactly 1. This follows the same
// rule as the direct test of the flag, but checks it through the caller that acts on it.
TEST(GmClearTallyScores, SceneWaitsForAConfirmFlagOfExactlyOne) {
  const struct { u8 flag; u8 state_after; } cases[] = {{0, 2}, {1, 3}, {2, 2}, {0x80, 2}, {0x81, 2}, {0xFF, 2}};
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("flag {:#x}", k.flag));
    Versus x;
    // The versus frame's two calls through the rules' pointers stand first and last.
    x.f.set_u32(kVsFrame, 0x4E800021);
    plant_calls(x.f, kVsFrame + 4, {kRunning, kEndDelay, kTallyConfirmed, kLeave});
    x.f.set_u32(kVsFrame + 20, 0x4E800021);
    x.f.set_u32(kVsFrame + 24, 0x4E800020);
    // kTallyConfirmed is left out on purpose: stubbing it would cut the ported flag read out of
    // the test.
    for (const u32 s : {kRunning, kEndDelay, kLeave}) x.f.stub(s);
    x.f.set_u8(C, 2);
    x.f.set_u8(kD + 0x116, k.flag);
    x.f.set_u8(kD + 0x115, 1);
    x.f.call(kVsFrame);
    EXPECT_EQ(rt::read8(x.f.cpu(), C), k.state_after);
    EXPECT_TRUE(x.f.calls().empty());
  }
}

// The exit writes the tally's final score to the first word of the exit data. The scores cover
// zero, the upper limit and a value whose bytes all differ, which would show a wrong width or byte
// order.
TEST(GmClearTallyScores, ExitTakesTheTallysFinalScore) {
  for (const u32 score : {0u, 999999999u, 0x00ABCDEFu}) {
    SCOPED_TRACE(score);
    Versus x;
    // The planted calls follow the order of the exit's call sites, which is why kGetMode stands
    // three times.
    plant_calls(x.f, kOnExit,
                {kFill, kModeHook, kBonusBlocks, kTallyFinalScore, kStageValue, kGetMode, kGetMode, kGetMode, kSlotType,
                 kCharacter, kSelKind, kMarkPlayed});
    // kTallyFinalScore is missing from the stubs so that the ported tally function supplies the
    // score.
    for (const u32 s : {kFill, kModeHook, kBonusBlocks, kStageValue, kGetMode, kSlotType, kCharacter, kSelKind,
                        kMarkPlayed})
      x.f.stub(s);
    x.f.set_u8(C + 0x0E, 1);
    x.f.set_u8(C + 8, 3);
    x.f.set_u8(C + 0x24CC, 0x08);  // rules bit 36: a tally ran
    // A different value in the controller shows that the exit data was not filled from here.
    x.f.set_u32(C + 0x24E0, 0x12345678);
    x.f.set_u32(kD + 0x104, score);
    x.f.set_u32(kD + 0x100, 0x55555555);  // the neighbouring shown score is not it
    x.f.set_u32(kD + 0xFC, 0x66666666);
    x.f.cpu().regs.gpr[3] = kExit;
    x.f.call(kOnExit);
    EXPECT_EQ(rt::read32(x.f.cpu(), kExit), score);
  }
}

}  // namespace
}  // namespace korv::game::gm_clear_tally_scores
