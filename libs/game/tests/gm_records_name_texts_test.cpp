// The character name texts: the look-ups by kind and by player slot on the
// port fixture, and the width factors in lockstep with guest code written
// from their steps, in both floating-point modes: the whole-text scale, the
// scaled sub-text with its flag argument, the replaced sub-text's products
// and roundings, and the factor itself, for plain and alternative names in
// both text sets.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared outside the test's namespace because the definition has to be found under its global
// name; the lockstep fixture loads this code before it registers the unit.
const korv::testing::GuestCode& guest_code_gm_records_name_texts();

namespace korv::game::gm_records_name_texts_test {
namespace {

constexpr u32 gm_80160980 = 0x80160980, fn_801609E0 = 0x801609E0, gm_80160A60 = 0x80160A60,
              gm_80160B40 = 0x80160B40, gm_80160C90 = 0x80160C90, fn_80160DE8 = 0x80160DE8,
              fn_80160F58 = 0x80160F58;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90, TUL_SisLib_803A6B98 = 0x803A6B98,
              TUL_SisLib_803A70A0 = 0x803A70A0, TUL_SisLib_803A7548 = 0x803A7548,
              Player_GetPlayerSlotType = 0x8003241C, Player_GetPlayerCharacter = 0x80032330,
              Player_80036394 = 0x80036394;
// Each table has 33 words, or 0x84 bytes, and the four factor tables lie back to back: 0x803B75F8
// + 0x84 is kUsFactor, then kAltFactor, then kUsAltFactor. An index of 33 would therefore read the
// next table without any fault.
constexpr u32 kUsNames = 0x803D4FDC, kNames = 0x803D4D74, kUsAlt = 0x803D50E4, kAlt = 0x803D5060,
              kUsFactor = 0x803B767C, kFactor = 0x803B75F8, kUsAltFactor = 0x803B7784, kAltFactor = 0x803B7700;

// kFlagLog holds a count in its first word and the logged flags in the words after it. It lies
// clear of kLang, which the language port reads.
constexpr u32 kLang = 0x80690000, kFlagLog = 0x80690010, kConstants = 0x80690800, kText = 0x80520000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 from_bits(u32 v) { return std::bit_cast<f32>(v); }

// Name strings: US set at 0x80500000 + 16 k, the other at 0x80510000 + 16 k;
// alternatives at 0x80530000 and 0x80540000.
u32 us_name(u32 k) { return 0x80500000 + 16 * k; }
// The strings are just distinct addresses, 16 bytes apart; the look-ups return pointers, so the
// test needs no text behind them.
u32 name(u32 k) { return 0x80510000 + 16 * k; }
u32 us_alt(u32 k) { return 0x80530000 + 16 * k; }
u32 alt(u32 k) { return 0x80540000 + 16 * k; }

// Kinds 3 and 19 have an alternative in the US set, 19 in the other too;
// 18 has none.
template <class Setter>
void set_tables(Setter&& set32) {
  // Covers kinds 0 to 32. The setter is passed in so that the port fixture and the lockstep bench
  // get identical tables through their own way of writing memory.
  for (u32 k = 0; k < 33; ++k) {
    set32(kUsNames + 4 * k, us_name(k));
    set32(kNames + 4 * k, name(k));
    // A zero pointer means that the kind has no alternative, and the look-up then falls back to
    // the plain name.
    set32(kUsAlt + 4 * k, k == 3 || k == 19 ? us_alt(k) : 0);
    set32(kAlt + 4 * k, k == 19 ? alt(k) : 0);
    // Factors with low mantissa bits set, and special values for 18 and 19.
    set32(kUsFactor + 4 * k, bits(0.8125f + 0.0001f * static_cast<f32>(k)));
    set32(kFactor + 4 * k, bits(1.1f + 0.0002f * static_cast<f32>(k)));
    set32(kUsAltFactor + 4 * k, bits(0.6f - 0.0003f * static_cast<f32>(k)));
    set32(kAltFactor + 4 * k, bits(1.7f + 0.0004f * static_cast<f32>(k)));
  }
  set32(kUsFactor + 4 * 18, 0x00400001);   // a denormal single
  // Written as raw words, so the host does not convert the value on the way in; a conversion could
  // turn the signalling NaN into a quiet one.
  set32(kFactor + 4 * 18, 0x7FA00000);     // a signalling NaN
  set32(kUsAltFactor + 4 * 19, 0x7F7FFFFF);  // the largest single
  set32(kAltFactor + 4 * 19, 0x80000000);  // -0.0
}

// --- Look-ups on the port fixture ------------------------------------------

class NameLookups : public ::testing::Test {
 protected:
  NameLookups() {
    f.register_unit("vantor/gm/gm_1601");
    f.stub(lbLang_IsSavedLanguageUS, [this](rt::Cpu& c) { c.regs.gpr[3] = us; });
    f.stub(Player_GetPlayerSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = slot_type; });
    f.stub(Player_GetPlayerCharacter, [this](rt::Cpu& c) { c.regs.gpr[3] = character; });
    f.stub(Player_80036394, [this](rt::Cpu& c) { c.regs.gpr[3] = fighter; });
    set_tables([this](u32 a, u32 v) { f.set_u32(a, v); });
    plant_calls(f, gm_80160980, {lbLang_IsSavedLanguageUS});
    plant_calls(f, fn_801609E0, {lbLang_IsSavedLanguageUS});
    // The language query appears twice because the function has two separate sites for it,
    // although a single call asks just once.
    plant_calls(f, gm_80160A60,
                {Player_GetPlayerSlotType, Player_GetPlayerCharacter, Player_80036394, lbLang_IsSavedLanguageUS,
                 lbLang_IsSavedLanguageUS});
  }
  u32 run(u32 addr, u32 r3) {
    // Drops the calls of earlier runs, so that the order check sees those of this one alone.
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
  u32 us = 1, slot_type = 0, character = 0, fighter = 0;
};

TEST_F(NameLookups, NamesByKindInBothSets) {
  // Only the low byte of the kind counts, so 0x113 is kind 19 and 0x212 is kind 18. Any non-zero
  // language answer, such as 0x80, selects the US set. Kind 3 outside that set has no alternative
  // and gives its plain name twice.
  struct Case {
    u32 us, kind, plain, alternative;
  } const cases[] = {
      {1, 3, us_name(3), us_alt(3)},     {0, 3, name(3), name(3)},       {1, 0x113, us_name(0x13), us_alt(0x13)},
      {0x80, 19, us_name(19), us_alt(19)}, {0, 19, name(19), alt(19)},   {1, 18, us_name(18), us_name(18)},
      {0, 0x212, name(18), name(18)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("language {:#x}, kind {:#x}", c.us, c.kind));
    us = c.us;
    EXPECT_EQ(run(gm_80160980, c.kind), c.plain);
    EXPECT_EQ(run(fn_801609E0, c.kind), c.alternative);
  }
}

TEST_F(NameLookups, NameOfASlotFollowsTheActiveFighterForThePair) {
  struct Case {
    const char* what;
    u32 us, slot_type, character, fighter;
    u32 result;
    bool asks_fighter;
  } const cases[] = {
      {"an empty slot", 1, 3, 5, 0, 0, false},
      {"an ordinary character", 1, 1, 0x305, 0, us_name(5), false},
      {"character 18 playing kind 7", 1, 0, 18, 7, us_name(19), true},
      {"character 19 playing kind 19", 0, 0, 19, 19, name(18), true},
      {"character 19 without a fighter", 1, 0, 0x113, 0xFFFFFFFF, us_name(18), true},
      {"kind 7 compared as a whole word", 1, 0, 18, 0x107, us_name(18), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    us = c.us;
    slot_type = c.slot_type;
    character = c.character;
    fighter = c.fighter;
    // The slot number has a bit above its low byte, and the calls checked below must receive it
    // uncut.
    EXPECT_EQ(run(gm_80160A60, 0x102), c.result);
    std::vector<u32> order;
    for (const auto& call : f.calls()) {
      order.push_back(call.target);
      if (call.target != lbLang_IsSavedLanguageUS) {
        EXPECT_EQ(call.arg(3), 0x102u);
      }
    }
    // An empty slot stops after the type query and returns 0. For the others the order is
    // character, then the fighter if the character is one of the pair, then the language.
    std::vector<u32> want{Player_GetPlayerSlotType};
    if (c.slot_type != 3) {
      want.push_back(Player_GetPlayerCharacter);
      if (c.asks_fighter) want.push_back(Player_80036394);
      want.push_back(lbLang_IsSavedLanguageUS);
    }
    EXPECT_EQ(order, want);
  }
}

// --- Width factors in lockstep ---------------------------------------------

void language(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kLang); }
// The new sub-text's index; its flag argument goes to the log when the test
// asks for it (the whole-text caller passes none).
template <bool LogsFlag>
void new_sub_text(rt::Cpu& c) {
  if (LogsFlag) {
    // The flag goes behind those already logged: with a count of n it lands at kFlagLog + 4 + 4 *
    // n, and the count is raised last.
    const u32 n = rt::read32(c, kFlagLog);
    rt::write32(c, kFlagLog + 4 + 4 * n, c.regs.gpr[5]);
    rt::write32(c, kFlagLog, n + 1);
  }
  c.regs.gpr[3] = 6;
}
void set_text(rt::Cpu& c) { c.regs.gpr[3] = 0; }
void scale_sub_text(rt::Cpu&) {}

struct NameTexts : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  NameTexts() {
    // The mode is set outside the fixture's own state, so the destructor has to put console
    // semantics back or later tests would run in the wrong mode.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_records_name_texts());
    bench.register_unit("vantor/gm/gm_1601");
    using namespace rt::return_kind;
    bench.register_port(lbLang_IsSavedLanguageUS, language, r3);
    bench.register_port(TUL_SisLib_803A6B98, new_sub_text<false>, r3);
    bench.register_port(TUL_SisLib_803A70A0, set_text, r3);
    bench.register_port(TUL_SisLib_803A7548, scale_sub_text, none);
    set_tables([this](u32 a, u32 v) { rt::write32(cpu(), a, v); });
    rt::write32(cpu(), kConstants, bits(0.0f));
    rt::write32(cpu(), kConstants + 4, bits(1.0f));
  }
  ~NameTexts() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(u32 addr, const std::string& what, std::initializer_list<u32> args) {
    // The exception bits of this register are sticky; without the reset an overflow in one
    // combination would still show in the next.
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

INSTANTIATE_TEST_SUITE_P(BothModes, NameTexts, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

// Kind 3 has an alternative in the US set only, 0x113 has one in both and carries a high bit that
// must be ignored, and 18 has none. 19 repeats 0x113 without the high bit.
const u32 kKinds[] = {3, 0x113, 18, 19};
// 0x100 has a zero low byte and must therefore behave like 0, as if no alternative were wanted.
const u32 kWanted[] = {0, 1, 0x100};

TEST_P(NameTexts, WholeTextScale) {
  // After two ordinary scales come a denormal single, infinity, a quiet NaN and a negative value,
  // where the two floating-point modes are most likely to differ.
  const u32 scales[] = {bits(1.5f), bits(3.3333333f), 0x00000003, 0x7F800000, 0xFFC00000, bits(-2.0f)};
  for (const u32 us : {1u, 0u})
    for (const u32 kind : kKinds)
      for (const u32 wanted : kWanted)
        for (const u32 scale : scales) {
          const std::string what =
              fmt::format("language {}, kind {:#x}, wanted {:#x}, scale {:08X}", us, kind, wanted, scale);
          rt::write32(cpu(), kLang, us);
          rt::write32(cpu(), kText + 0x24, scale);
          // Planted again for each combination, because the US set is expected to replace it with
          // 1 and the other set to leave it alone.
          rt::write8(cpu(), kText + 0x49, 0x5A);
          check(gm_80160B40, what, {kText, kind, wanted});
          EXPECT_EQ(rt::read8(cpu(), kText + 0x49), us != 0 ? 1 : 0x5A) << what;
        }
}

TEST_P(NameTexts, ScaledSubTextCarriesItsFlag) {
  bench.register_port(TUL_SisLib_803A6B98, new_sub_text<true>, rt::return_kind::r3);
  for (const u32 us : {1u, 0u})
    for (const u32 kind : kKinds)
      for (const u32 wanted : kWanted) {
        const std::string what = fmt::format("language {}, kind {:#x}, wanted {:#x}", us, kind, wanted);
        rt::write32(cpu(), kLang, us);
        // The count must start from 0 each time; the check below expects exactly one new sub-text
        // per call.
        rt::write32(cpu(), kFlagLog, 0);
        check(gm_80160C90, what, {kText, kind, wanted});
        const u32 k = kind & 0xFF;
        const bool has_alt = us != 0 ? (k == 3 || k == 19) : k == 19;
        ASSERT_EQ(rt::read32(cpu(), kFlagLog), 1u) << what;
        // The flag is 1 only when the alternative is both wanted and present: kind 3 with wanted 1
        // gives 1 in the US set and 0 in the other.
        EXPECT_EQ(rt::read32(cpu(), kFlagLog + 4), (wanted & 0xFF) != 0 && has_alt ? 1u : 0u) << what;
      }
}

TEST_P(NameTexts, ReplacedSubTextScales) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // 1.0000000000000002 is lost when rounded to a single, 1e39 is beyond the largest single and
  // 1e-310 is a denormal double, so these show at which step a product is rounded.
  const f64 sxs[] = {1.0000000000000002, 3.3333333333333335, 1e-310, 1e39, -0.0, nan};
  const f64 sys[] = {0.1, 1e300, -1e-50};
  for (const u32 us : {1u, 0u})
    for (const u32 kind : kKinds)
      for (const u32 wanted : kWanted)
        for (const f64 sx : sxs)
          for (const f64 sy : sys) {
            const std::string what =
                fmt::format("language {}, kind {:#x}, wanted {:#x}, sx {}, sy {}", us, kind, wanted, sx, sy);
            rt::write32(cpu(), kLang, us);
            // Both halves of the register get the same value, as a scalar loaded from a single
            // would leave them.
            cpu().regs.fpr[1] = {sx, sx};
            cpu().regs.fpr[2] = {sy, sy};
            check(fn_80160DE8, what, {kText, kind, 0x00010004, wanted});
          }
}

TEST_P(NameTexts, LookUpsByKind) {
  for (const u32 us : {1u, 0u})
    for (const u32 kind : {3u, 0x113u, 18u, 19u}) {
      const std::string what = fmt::format("language {}, kind {:#x}", us, kind);
      rt::write32(cpu(), kLang, us);
      check(gm_80160980, what, {kind});
      check(fn_801609E0, what, {kind});
    }
}

TEST_P(NameTexts, FactorOfAKind) {
  // 0x10 checks again that any non-zero answer means the US set, and kinds 0 and 32 are the two
  // ends of the tables.
  for (const u32 us : {1u, 0u, 0x10u})
    for (const u32 kind : {3u, 0x113u, 18u, 19u, 0u, 32u}) {
      const std::string what = fmt::format("language {:#x}, kind {:#x}", us, kind);
      rt::write32(cpu(), kLang, us);
      check(fn_80160F58, what, {kind});
      const u32 k = kind & 0xFF;
      const bool has_alt = us != 0 ? (k == 3 || k == 19) : k == 19;
      const u32 table = us != 0 ? (has_alt ? kUsAltFactor : kUsFactor) : (has_alt ? kAltFactor : kFactor);
      // The expected factor is read back from the table instead of computed again, so the special
      // values for 18 and 19 need no cases of their own.
      const f32 want = from_bits(rt::read32(cpu(), table + 4 * k));
      const f64 got = cpu().regs.fpr[1].ps0;
      // A NaN differs from itself, so this picks out kind 18 in the other set, where any NaN is
      // accepted. The rest are compared by bits, which keeps -0.0 apart from 0.0 for kind 19.
      if (want != want) {
        EXPECT_NE(got, got) << what;
      } else {
        EXPECT_EQ(std::bit_cast<u64>(got), std::bit_cast<u64>(static_cast<f64>(want))) << what;
      }
    }
}

}  // namespace
}  // namespace korv::game::gm_records_name_texts_test
