// The crash console's special-register page: the register read and its
// accepted numbers, the page's selection and scrolling, its rows and the BAT
// panel; and the debug monitor's EXI2 stubs.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub89_console.h"

namespace korv::game::sub89 {
namespace {

using namespace dc;
using Calls = std::vector<std::vector<u32>>;
// Expected stack buffer addresses are worked out from here by subtracting the function's frame
// size and adding the buffer's offset, as in kTop - 136 + 40 for the row text.
constexpr u32 kTop = testing::kStackTop;
// kFirst holds the table entry shown in the first register row and kSel the selected row counted
// from it, so the selected entry is their sum: 43 and 24 mean entry 67.
constexpr u32 kFirst = 0x8040BED4, kSel = 0x8040BED8, kRegPage = 0x8040BEC4;
// kTable is an array of 16-byte entries. kNames is spare memory where the tests plant their
// strings, and kSelectFn stands for an entry's panel function.
constexpr u32 kTable = 0x8040ADD8, kNames = 0x807F0000, kSelectFn = 0x807D0000;

// Sixteen single numbers, runs of 16, 12, 8 and 8, and nine high ones make the 69 that the first
// test asserts. A number added here changes that count and also needs a matching expected value
// there.
const std::vector<u32>& accepted() {
  static const std::vector<u32> numbers = [] {
    std::vector<u32> n{1, 8, 9, 18, 19, 22, 25, 26, 27, 272, 273, 274, 275, 280, 282, 287};
    for (u32 r = 528; r <= 543; ++r) n.push_back(r);
    for (u32 r = 912; r <= 923; ++r) n.push_back(r);
    for (u32 r = 936; r <= 943; ++r) n.push_back(r);
    for (u32 r = 952; r <= 959; ++r) n.push_back(r);
    for (const u32 r : {1008u, 1009u, 1010u, 1013u, 1017u, 1019u, 1020u, 1021u, 1022u}) n.push_back(r);
    return n;
  }();
  return numbers;
}

// ---- the register read -----------------------------------------------------------------------

TEST(baselib_mfspr, ReadsTheAcceptedRegisters) {
  ASSERT_EQ(accepted().size(), 69u);
  for (const u32 n : accepted()) {
    SCOPED_TRACE(n);
    Console k;
    rt::Regs& r = k.l.cpu().regs;
    r.xer = 0x20000011;
    r.ctr = 0x0000C7C7;
    for (u32 g = 0; g < 8; ++g) r.gqr[g] = 0x00070000 + g;
    // Each slot's value contains its own number, so a read of the wrong register shows at once:
    // slot 26 holds 0xA000001A.
    for (u32 s = 0; s < 1024; ++s) r.other_sprs[s] = 0xA0000000 + s;
    // XER, LR, CTR and the eight GQRs have fields of their own; the other numbers are looked up in
    // other_sprs. 915 therefore expects 0x00070003 from gqr[3], while 920, just past the GQRs,
    // expects 0xA0000398.
    const u32 expected = n == 1                 ? 0x20000011
                         : n == 8               ? testing::kReturnAddress  // LR as the function sees it
                         : n == 9               ? 0x0000C7C7
                         : n >= 912 && n <= 919 ? 0x00070000 + (n - 912)
                                                : 0xA0000000 + n;
    EXPECT_EQ(k.l.call(baselib_mfspr, {n}), expected);
    EXPECT_EQ(k.l.count(os::OSReport), 0u);
  }
}

TEST(baselib_mfspr, ReportsAnyOtherNumberAndAnswers0) {
  // 911, 924, 527 and 544 lie directly outside accepted runs, and 0x10000 has none of its low ten
  // bits set, which would catch a check made on a truncated number.
  for (const u32 n : {0u, 2u, 268u, 269u, 284u, 1011u, 1018u, 1023u, 911u, 924u, 527u, 544u, 0x10000u}) {
    SCOPED_TRACE(n);
    Console k;
    // A non-zero slot proves that the answer 0 is not simply the register's content. The mask
    // keeps the index within the 1024 slots, so 0x10000 plants slot 0.
    k.l.cpu().regs.other_sprs[n & 1023] = 0x5555;
    EXPECT_EQ(k.l.call(baselib_mfspr, {n}), 0u);
    EXPECT_EQ(k.l.calls_to(os::OSReport, 2), (Calls{{0x8040BF10, n}}));
  }
}

// ---- the page's input -------------------------------------------------------------------------

struct Registers : Console {
  Registers() {
    state();
    l.w32(kFirst, 0);
    l.w32(kSel, 0);
  }
  // Runs the page's input handler with just these buttons set and passes on its answer. The
  // selection persists between calls, so repeated presses scroll on from where the last one
  // stopped.
  u32 press(u32 b) {
    set(buttons, b);
    return l.call(fn_80397374, {kRegPage});
  }
  std::pair<u32, u32> view() { return {l.r32(kFirst), l.r32(kSel)}; }
};

TEST(fn_80397374, TheLowestKnownBitDecides) {
  struct Case {
    u32 buttons;
    u32 answer;
    std::pair<u32, u32> after;
  };
  // Starting at row 3 leaves room in both directions, so down (0x4) and up (0x8) change the row
  // and leave the first entry at 5. 0x000C holds both and goes down to row 4, since bit 2 wins
  // over bit 3. 0x0030, 0x00F0 and 0x2000 hold no handled bit and answer 0, yet 0x0014 still
  // scrolls because its 0x10 is passed over.
  const Case cases[] = {{0x0030, 0, {5, 3}}, {0x0014, 1, {5, 4}}, {0x0100, 1, {5, 3}}, {0x2000, 0, {5, 3}},
                        {0x0001, 1, {5, 3}}, {0x0002, 1, {5, 3}}, {0x0400, 1, {5, 3}}, {0x0800, 1, {5, 3}},
                        {0x1000, 1, {5, 3}}, {0x00F0, 0, {5, 3}}, {0x0008, 1, {5, 2}}, {0, 0, {5, 3}},
                        {0x000C, 1, {5, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.buttons));
    Registers k;
    k.l.w32(kFirst, 5);
    k.l.w32(kSel, 3);
    EXPECT_EQ(k.press(c.buttons), c.answer);
    EXPECT_EQ(k.view(), c.after);
  }
}

TEST(fn_80397374, ScrollsThroughTheTableAndWraps) {
  Registers k;
  // The selection first walks down the 25 visible rows, 0 to 24, while the first entry stays put.
  for (u32 i = 1; i <= 24; ++i) {
    k.press(0x0004);
    EXPECT_EQ(k.view(), (std::pair<u32, u32>{0, i}));
  }
  // With the row at its limit of 24, each further press moves the first entry instead: 43 presses
  // reach 43 + 24 = 67.
  for (u32 i = 1; i <= 43; ++i) k.press(0x0004);
  EXPECT_EQ(k.view(), (std::pair<u32, u32>{43, 24})) << "entry 67";
  k.press(0x0004);
  EXPECT_EQ(k.view(), (std::pair<u32, u32>{0, 0})) << "wrapped";
  k.press(0x0008);
  EXPECT_EQ(k.view(), (std::pair<u32, u32>{44, 24})) << "up from the start selects entry 68";
  k.press(0x0008);
  EXPECT_EQ(k.view(), (std::pair<u32, u32>{44, 23}));
  // On row 0 an upward press has no row left to move to, so the first entry steps back from 44 to
  // 43 and the row stays 0.
  k.l.w32(kSel, 0);
  k.press(0x0008);
  EXPECT_EQ(k.view(), (std::pair<u32, u32>{43, 0}));
}

TEST(fn_80397374, StoresTheEntryThenTheRow) {
  Registers k;
  k.l.w32(kFirst, 7);
  k.l.w32(kSel, 2);
  k.set(buttons, 0x0008);
  // Up from entry 7 + 2 = 9 selects entry 8 as first 7, row 1. The first entry is stored even
  // though its value does not change, and it is stored before the row.
  EXPECT_EQ(sub8::off_stack(k.l.stores(fn_80397374, {kRegPage})),
            (std::vector<std::string>{"8040BED4: 00000007", "8040BED8: 00000001"}));
}

TEST(fn_80397374, BClosesThePageAndWhatLiesAbove) {
  Registers k;
  // The chain runs 0x807C0000, the register page, 0x807C0100. Closing the middle page must also
  // drop the one in front of it, which leaves the last page alone.
  k.page(0x807C0000, kRegPage);
  k.page(kRegPage, 0x807C0100);
  k.page(0x807C0100, 0);
  k.set(topPage, 0x807C0000);
  EXPECT_EQ(k.press(0x0204), 1u);
  EXPECT_EQ(k.view(), (std::pair<u32, u32>{0, 1})) << "down (bit 2) comes before B";
  EXPECT_EQ(k.press(0x0200), 1u);
  EXPECT_EQ(k.chain(), std::vector<u32>{0x807C0100});
}

// ---- the page's rows ------------------------------------------------------------------------------

struct Drawn {
  // The text is copied when the draw call happens, because the page formats its rows in one reused
  // stack buffer and a saved pointer would show later contents.
  std::string text;
  u32 x, y, table;
  bool operator==(const Drawn&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; without it a
// mismatch would print as raw bytes.
void PrintTo(const Drawn& d, std::ostream* os) {
  *os << fmt::format("{{{:?} {} {} {:#x}}}", d.text, d.x, d.y, d.table);
}

struct RegisterPage : Registers {
  std::vector<Drawn> drawn;
  RegisterPage() {
    // These addresses hold pointers to strings, so each string is planted elsewhere and its
    // address stored here. The fillers further down are different: their characters lie directly
    // at the listed addresses.
    const std::pair<u32, const char*> words[] = {
        {0x804D631C, "title 1"}, {0x804D6320, "title 2"}, {0x804D6324, "%d %s%s=%08X"},
        {0x804D6328, "(none)"},  {0x804D632C, "~"},       {0x804D6330, "bottom"}};
    // Starting 0x1000 above kNames keeps these strings clear of the entry names, the last of
    // which, for entry 68, begins at offset 0x880. The step of 0x20 limits each string to 31
    // characters and its terminator.
    u32 at = kNames + 0x1000;
    for (const auto& [word, s] : words) {
      l.w32(word, at);
      l.text(at, s);
      at += 0x20;
    }
    const std::pair<u32, const char*> fillers[] = {{0x804D6334, "....."}, {0x804D633C, "...."}, {0x804D6344, "..."},
                                                   {0x804D6348, ".."},    {0x804D634C, "."},    {0x804D6350, ""}};
    for (const auto& [addr, s] : fillers) l.text(addr, s);
    // Replaces the drawing of a string with a record of what would be drawn, taking pen and pixel
    // table from the console state at that moment.
    l.stub(tul_80394434, [this](rt::Cpu& c) {
      drawn.push_back({l.str(c.regs.gpr[3]), s32(penX), s32(penY), s32(pixelTable)});
    });
    l.stub(kSelectFn);
  }
  // Fills one table entry: register number at offset 0, name pointer at 4 and the function called
  // while the entry is selected at 12, where 0 means none. Each name has 32 bytes, terminator
  // included.
  void entry(u32 i, u32 spr, const char* name, u32 on_select = 0) {
    const u32 e = kTable + 16 * i;
    l.w32(e, spr);
    l.w32(e + 4, kNames + 0x20 * i);
    l.text(kNames + 0x20 * i, name);
    l.w32(e + 12, on_select);
  }
};

TEST(tul_80397110, DrawsOneRowPerEntryWithTheSelectedOneHighlighted) {
  RegisterPage k;
  k.set(rows, 7);
  k.set(pixelTable, 0x8040AB40);
  k.l.w32(kFirst, 60);
  k.l.w32(kSel, 1);
  k.entry(60, 26, "SRR0");
  // The low two bits of the function pointer are set on purpose. A PowerPC branch through a
  // register ignores them, so the call must still reach the stub at kSelectFn.
  k.entry(61, 9, "CTR", kSelectFn | 2);
  // Register number 0 marks an entry without a register, which is drawn as the "(none)" text.
  k.entry(62, 0, "");
  k.entry(63, 1013, "DABRX1");
  k.l.cpu().regs.ctr = 0x1234;
  k.l.cpu().regs.other_sprs[26] = 0x80005555;
  k.l.cpu().regs.other_sprs[1013] = 0xABCD;
  k.l.call(tul_80397110, {kRegPage});
  // 7 rows: the titles in rows 6 and 5, entries 60-63 in rows 4 down to 1, the bottom row.
  EXPECT_EQ(k.drawn, (std::vector<Drawn>{{"title 1", 20, 480 - 54 - 14 * 6, normal},
                                         {"title 2", 20, 480 - 54 - 14 * 5, normal},
                                         {"26 SRR0..=80005555", 20, 480 - 54 - 14 * 4, normal},
                                         {"9 CTR...=00001234", 20, 480 - 54 - 14 * 3, highlight},
                                         {"(none)", 20, 480 - 54 - 14 * 2, normal},
                                         {"1013 DABRX1=0000ABCD", 20, 480 - 54 - 14 * 1, normal},
                                         {"bottom", 20, 480 - 54, normal}}));
  EXPECT_EQ(k.l.calls_to(kSelectFn, 1), (Calls{{9}})) << "the selected entry's panel, with its register number";
  // Calls 0 to 2 draw both titles and entry 60, so position 3 is where the panel of entry 61 must
  // run.
  EXPECT_EQ(k.l.order({kSelectFn, tul_80394434}).at(3), kSelectFn) << "before its row is drawn";
  EXPECT_EQ(k.s32(pixelTable), 0x8040AB40u);
  const Calls prints = k.l.calls_to(os::sprintf, 1);
  // Each row is formatted into the same buffer, at offset 40 of a 136-byte frame.
  for (const auto& p : prints) EXPECT_EQ(p[0], kTop - 136 + 40);
  EXPECT_EQ(k.l.sites(tul_80397110, tul_80394434), (std::vector<u32>{0, 1, 2, 2, 3, 2, 5}))
      << "titles, register rows, the row of an entry without a register, the bottom row";
}

TEST(tul_80397110, FillsTheRowsPastTheEndOfTheTable) {
  RegisterPage k;
  k.set(rows, 7);
  // Seven rows less two titles and the bottom line leave four for entries 67 to 70. The table ends
  // at 68, so the last two become fillers. Row 9 lies outside the four, which keeps the highlight
  // out of this test.
  k.l.w32(kFirst, 67);
  k.l.w32(kSel, 9);
  k.entry(67, 1, "XER");
  k.entry(68, 8, "LR");
  k.l.call(tul_80397110, {kRegPage});
  ASSERT_EQ(k.drawn.size(), 7u);
  EXPECT_EQ(k.drawn[4], (Drawn{"~", 20, 480 - 54 - 14 * 2, normal}));
  EXPECT_EQ(k.drawn[5], (Drawn{"~", 20, 480 - 54 - 14 * 1, normal}));
  EXPECT_EQ(k.drawn[6].text, "bottom");
  EXPECT_EQ(k.l.sites(tul_80397110, tul_80394434), (std::vector<u32>{0, 1, 2, 2, 4, 4, 5})) << "the filler rows";
}

TEST(tul_80397110, PadsEachNameByItsLength) {
  // Dots bring a name up to six characters: "AB" gets four and "ABCDEF" none. The empty name is a
  // case of its own and gets no dots at all.
  for (const auto& [name, pad] :
       {std::pair{"A", "....."}, std::pair{"AB", "...."}, std::pair{"ABC", "..."}, std::pair{"ABCD", ".."},
        std::pair{"ABCDE", "."}, std::pair{"ABCDEF", ""}, std::pair{"", ""}}) {
    SCOPED_TRACE(name);
    RegisterPage k;
    // Four rows leave exactly one for an entry, drawn third after the two titles. The selected row
    // 5 is not visible, so no selection is involved.
    k.set(rows, 4);
    k.l.w32(kFirst, 0);
    k.l.w32(kSel, 5);
    k.entry(0, 1, name);
    k.l.cpu().regs.xer = 0;
    k.l.call(tul_80397110, {kRegPage});
    ASSERT_EQ(k.drawn.size(), 4u);
    EXPECT_EQ(k.drawn[2].text, fmt::format("1 {}{}=00000000", name, pad));
  }
}

// ---- the BAT panel -----------------------------------------------------------------------------------

TEST(tul_80396E40, DecodesTheFourDataBATPairs) {
  // The argument decides the heading alone. 536 and 543 are the ends of the data BAT range, and
  // with 528 the heading changes while the rows below still come from registers 536 to 543.
  for (const u32 n : {536u, 543u, 528u}) {
    SCOPED_TRACE(n);
    RegisterPage k;
    k.set(rows, 28);
    k.set(pixelTable, 0x8040AB40);
    const std::pair<u32, const char*> words[] = {{0x804D62FC, "data BATs"},
                                                 {0x804D6300, "other BATs"},
                                                 {0x804D6304, "%d......abcdefghijk %c%c%c%c%c%c %s"},
                                                 {0x804D6308, "%08X %08X"},
                                                 {0x804D630C, "end"}};
    u32 at = kNames + 0xC00;
    for (const auto& [word, s] : words) {
      k.l.w32(word, at);
      k.l.text(at, s);
      at += 0x40;
    }
    k.l.text(0x804D6310, "rw");
    k.l.text(0x804D6314, "RW");
    // The digits are bits 2 to 12 of the upper word: 0x12340073 & 0x1FFC is 0x70, shifted right by
    // two 0x1C, drawn as 00000011100. Its bits 1 and 0 turn s and u into capitals, so 0xFFFC0002
    // gives "Su".
    const u32 up[] = {0x00001FFC, 0x00000000, 0x12340073, 0xFFFC0002};
    const u32 lo[] = {0x00000002, 0xFFFFFFFD, 0xABCD0002, 0x0003FFFF};
    for (u32 i = 0; i < 4; ++i) {
      k.l.cpu().regs.other_sprs[536 + 2 * i] = up[i];
      k.l.cpu().regs.other_sprs[537 + 2 * i] = lo[i];
    }
    k.l.call(tul_80396E40, {n});
    ASSERT_EQ(k.drawn.size(), 10u);
    EXPECT_EQ(k.drawn[0], (Drawn{n == 528 ? "other BATs" : "data BATs", 262, 480 - 14 * 28 - 40, normal}));
    const std::string first[] = {"0......11111111111 suWIMG RW", "0......00000000000 suwimG rw",
                                 "0......00000011100 SUWIMG RW", "0......00000000000 SuwimG RW"};
    for (u32 i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      // Lines are 14 apart: the heading is at y 48, pair 0 at 62 and 76, pair 1 at 90 and 104, and
      // so on to 160, with the end line at 174.
      const u32 m = 28 - 2 * i;
      std::string want = first[i];
      want[0] = char('0' + i);
      EXPECT_EQ(k.drawn[1 + 2 * i], (Drawn{want, 262, 480 - 14 * (m - 2) - 54, normal}));
      // Both addresses keep their upper 14 bits only, so 0xABCD0002 is printed as ABCC0000.
      EXPECT_EQ(k.drawn[2 + 2 * i], (Drawn{fmt::format("{:08X} {:08X}", up[i] & 0xFFFC0000, lo[i] & 0xFFFC0000), 262,
                                           480 - 14 * (m - 2) - 40, normal}));
    }
    EXPECT_EQ(k.drawn[9], (Drawn{"end", 262, 480 - 14 * (28 - 6) + 2, normal}));
    EXPECT_EQ(k.s32(pixelTable), 0x8040AB40u);
    for (const testing::StubCall& c : k.l.fixture().calls_to(os::sprintf)) EXPECT_EQ(c.arg(3), kTop - 152 + 36);
    EXPECT_EQ(k.l.sites(tul_80396E40, tul_80394434), (std::vector<u32>{0, 1, 2, 1, 2, 1, 2, 1, 2, 3}));
  }
}

TEST(tul_80396E40, ReadsEachPairLowerWordFirstFromItsOwnSite) {
  RegisterPage k;
  k.set(rows, 28);
  // All five pointers share one short string, since this test looks at the calls and not at the
  // text.
  for (const u32 word : {0x804D62FCu, 0x804D6300u, 0x804D6304u, 0x804D6308u, 0x804D630Cu}) {
    k.l.w32(word, kNames + 0xC00);
  }
  k.l.text(kNames + 0xC00, "x");
  k.l.stub(baselib_mfspr, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  k.l.call(tul_80396E40, {536});
  // In each pair the odd number, the lower word, is read before the even one.
  EXPECT_EQ(k.l.calls_to(baselib_mfspr, 1), (Calls{{537}, {536}, {539}, {538}, {541}, {540}, {543}, {542}}));
  EXPECT_EQ(k.l.sites(tul_80396E40, baselib_mfspr), (std::vector<u32>{0, 1, 0, 1, 0, 1, 0, 1}));
  EXPECT_EQ(k.l.sites(tul_80396E40, os::sprintf), (std::vector<u32>{0, 1, 0, 1, 0, 1, 0, 1}))
      << "the flags line, then the two addresses";
}

// ---- the EXI2 stubs ---------------------------------------------------------------------------------

TEST(AmcExi2Stubs, DoNothingOrAnswerTheirConstant) {
  // When answers is false the function returns nothing, and r3 must then survive like any other
  // register.
  struct Case {
    u32 fn;
    bool answers;
    u32 r3;
  };
  const Case cases[] = {{amc::EXI2_Init, false, 0},      {amc::EXI2_EnableInterrupts, false, 0},
                        {amc::EXI2_Poll, true, 0},       {amc::EXI2_ReadN, true, 0},
                        {amc::EXI2_WriteN, true, 0},     {amc::EXI2_Reserve, false, 0},
                        {amc::EXI2_Unreserve, false, 0}, {amc::AMC_IsStub, true, 1}};
  for (const Case& c : cases) {
    // Several seeds keep a constant answer from matching a leftover value by luck. With 0x80600000
    // the registers other than r1 point into the 64 bytes filled below, so a store through one of
    // them would land in checked memory.
    for (const u32 seed : {0u, 0xFFFFFFFFu, 0x80600000u}) {
      SCOPED_TRACE(fmt::format("{:#x} with {:#x}", c.fn, seed));
      Link l({"vessark/amcstubs/AmcExi2Stubs"});
      rt::Regs& r = l.cpu().regs;
      for (u32 i = 0; i < 32; ++i) r.gpr[i] = seed + i;
      r.gpr[1] = testing::kStackTop;
      l.fill(0x80600000, 64, 0x3C);
      // r refers to the live registers, so this copy is needed to have something to compare with
      // after the call.
      const rt::Regs before = r;
      EXPECT_TRUE(l.stores(c.fn, {}).empty()) << "no frame, no memory";
      for (u32 i = 0; i < 32; ++i) {
        if (i == 3 && c.answers) continue;
        EXPECT_EQ(r.gpr[i], before.gpr[i]) << "r" << i;
      }
      if (c.answers) {
        EXPECT_EQ(r.gpr[3], c.r3);
      }
      EXPECT_EQ(r.cr, before.cr);
      EXPECT_EQ(l.bytes(0x80600000, 64), std::vector<u8>(64, 0x3C));
    }
  }
}

}  // namespace
}  // namespace korv::game::sub89
