// The name menu in lockstep with guest code written from its steps, in both
// floating-point modes: the cursor move with the sites of its column
// look-ups, sounds and refreshes at both grid edges, the scroll bar's thumb
// (integer-to-single conversions, subtract, divide, multiply) with the dirty
// rule, and the translation setters' single-precision store of doubles that
// do not fit a single.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_name_lockstep();

namespace korv::game::mn_name_lockstep {
namespace {

constexpr u32 kMoveCursor = 0x80237D94, kScrollBar = 0x80238754, kSetY = 0x80239EBC, kSetX = 0x80239F5C;
constexpr u32 kPanelWord = 0x804D6BF8;
// The scroll bar and the setters touch fields up to 0x3C of these records, which lie at least
// 0x100 apart, so a write to one does not reach the next.
constexpr u32 kGObj = 0x80B60000, kRecord = 0x80B60100, kBar = 0x80B61000, kThumb = 0x80B61100;
constexpr u32 kJoint = 0x80B62000;
// What the count stand-ins answer.
constexpr u32 kColumns = 0x80B63000, kNames = 0x80B63004;

// The answer comes from guest memory, so a case chooses the column count with one write to
// kColumns. r3 is loaded after the logging so that it holds the count on return.
void columns(rt::Cpu& c) {
  testing::logged_stand_in<1, 0, false>(c);
  c.regs.gpr[3] = rt::read32(c, kColumns);
}
// The scroll bar cases set this number of names, and the columns in their labels follow from it at
// six names each.
void names(rt::Cpu& c) {
  testing::logged_stand_in<2, 0, false>(c);
  c.regs.gpr[3] = rt::read32(c, kNames);
}

struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  Bench() {
    b.load(guest_code_mn_name_lockstep());
    b.register_unit("vantor/mn/mnname");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    // The unit's own callees stand in too, so that only the checked
    // function's steps are compared.
    b.register_port(0x80238698, columns, r3);                                   // mnName_GetColumnCount
    // Both counts are registered with r3 as their result because the caller goes on with that
    // number; the six callees below return nothing.
    b.register_port(0x80237594, names, r3);                                     // GetNameCount
    b.register_port(0x802385A0, testing::logged_stand_in<3, 1, false>, none);   // mnName_802385A0
    b.register_port(0x80024030, testing::logged_stand_in<4, 1, false>, none);   // lbAudioAx_80024030
    b.register_port(0x80371F9C, testing::logged_stand_in<5, 2, false>, none);   // TUL_JObjClearFlagsAll
    b.register_port(0x80371D9C, testing::logged_stand_in<6, 2, false>, none);   // TUL_JObjSetFlagsAll
    b.register_port(0x803732E8, testing::logged_stand_in<7, 1, false>, none);   // TUL_JObjSetMtxDirtySub
    b.register_port(0x80388220, testing::logged_stand_in<8, 3, false>, none);   // __assert
    rt::Cpu& c = b.cpu();
    // The chain the cursor move follows to the scroll byte: the panel word leads to the object,
    // its word at 0x2C to the record, and the record holds the scroll column at byte 3.
    rt::write32(c, kPanelWord, kGObj);
    rt::write32(c, kGObj + 0x2C, kRecord);
    rt::write32(c, kRecord + 0x28, kBar);
    rt::write32(c, kRecord + 0x2C, kThumb);
  }
  rt::Cpu& cpu() { return b.cpu(); }
};

// Button bits are 1 up, 2 down, 4 left and 8 right. Items 0 to 23 are cells counted down the
// columns, six to a column, so item 20 is column 3, row 2; items 24 to 26 are the buttons.
struct MoveCase {
  const char* what;
  u32 buttons, item, columns;
  u8 scroll;
};

TEST(MnNameLockstep, CursorMoveOverCellsButtonsAndTheEdgeScrolls) {
  // Columns scroll only from five on, hence the rows at the right edge with four columns and with
  // five. 0xFFFFFF14 has the low byte 0x14, which is item 20.
  const MoveCase cases[] = {
      {"up within a column", 0x1, 7, 2, 0},
      {"up from row 0 wraps", 0x1, 12, 2, 0},
      {"down from row 5 wraps", 0x2, 17, 2, 0},
      {"up and down: up", 0x3, 0, 2, 0},
      {"right inside", 0x8, 5, 2, 0},
      {"right at the edge, four columns", 0x8, 18, 4, 1},
      {"right at the edge scrolls", 0x8, 20, 5, 1},
      {"right at the edge wraps the scroll", 0x8, 23, 5, 4},
      {"right with many columns", 0x8, 19, 20, 18},
      {"left inside", 0x4, 6, 2, 0},
      {"left at the edge, no names", 0x4, 0, 0, 0},
      {"left at the edge scrolls", 0x4, 3, 6, 2},
      {"left at the edge wraps the scroll", 0x4, 5, 7, 0},
      {"right before left", 0xC, 20, 5, 3},
      {"button up from 24", 0x1, 24, 5, 0},
      {"button up from 25", 0x1, 25, 5, 0},
      {"button down from 26", 0x2, 26, 5, 0},
      {"button down from 24", 0x2, 24, 5, 0},
      {"button left does nothing", 0x4, 25, 5, 2},
      {"item in the low byte", 0x8, 0xFFFFFF14, 5, 0},
      {"buttons with high bits", 0xFFFFFF04, 0x102, 9, 0},
      {"no direction", 0x30, 9, 5, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const MoveCase& k) {
    // A new Bench for each case keeps a scroll byte or a log from reaching the next one.
    Bench bench;
    rt::write32(bench.cpu(), kColumns, k.columns);
    rt::write8(bench.cpu(), kRecord + 3, k.scroll);
    testing::expect_clean_check(bench.b, bench.checked, k.what, kMoveCursor, {k.buttons, k.item});
  });
}

struct BarCase {
  const char* what;
  u32 names;
  u8 scroll;
  u32 flags;
};

TEST(MnNameLockstep, ScrollBarThumbInSinglePrecision) {
  // 24 names and 25 names are the last hidden and the first shown bar. Scroll bytes 0x80 and 0xFF
  // have their top bit set, so reading them as signed would turn the thumb's position negative. In
  // the flag rows 0x40 means already dirty, and 0x00800000 asks for marking all the same.
  const BarCase cases[] = {
      {"no names: hidden", 0, 0, 0},
      {"four columns: hidden", 24, 3, 0},
      {"five columns", 25, 4, 0},
      {"seven columns: the divide rounds", 40, 5, 0},
      {"twenty columns", 120, 19, 0},
      {"a scroll byte of 0xFF", 61, 0xFF, 0},
      {"a scroll byte of 0x80", 97, 0x80, 0},
      {"kept clean: no marking", 33, 2, 0x02000000},
      {"already dirty: no marking", 33, 2, 0x00000040},
      {"flagged again: marked", 33, 2, 0x00800040},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const BarCase& k) {
    Bench bench;
    rt::write32(bench.cpu(), kNames, k.names);
    rt::write8(bench.cpu(), kRecord + 3, k.scroll);
    rt::write32(bench.cpu(), kThumb + 0x14, k.flags);
    // A pattern instead of zero, so that a stored 0.0 differs from no store at all.
    rt::write32(bench.cpu(), kThumb + 0x38, 0xDEADBEEF);
    testing::expect_clean_check(bench.b, bench.checked, k.what, kScrollBar, {kRecord});
  });
}

struct SetCase {
  const char* what;
  f64 value;
  u32 flags;
};

TEST(MnNameLockstep, TranslationSettersStoreSinglesOfAnyDouble) {
  // The third value lies just under 1 + 2^-24, the midpoint between 1.0 and the next single. 1e-40
  // still fits as a denormal single, 1e-50 is below the smallest one and 1e39 above the largest.
  // The signalling NaN is built from its bits so that no arithmetic can quiet it.
  const SetCase cases[] = {
      {"a single", 3.5, 0},
      {"a double between singles", 0.1, 0},
      {"a double just below a single's halfway point", 1.0 + 0x1.fffffp-25, 0},
      {"a double in the single denormal range", 1e-40, 0},
      {"a double below the single range", 1e-50, 0},
      {"a double above the single range", 1e39, 0},
      {"negative zero", -0.0, 0},
      {"a quiet NaN", std::numeric_limits<f64>::quiet_NaN(), 0},
      {"a signalling NaN", std::bit_cast<f64>(0x7FF4000000000001ull), 0},
      {"infinity", -std::numeric_limits<f64>::infinity(), 0},
      {"kept clean", 2.0, 0x02000000},
      {"already dirty", 2.0, 0x40},
      {"flagged again", 2.0, 0x00800040},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const SetCase& k) {
    for (const u32 setter : {kSetX, kSetY}) {
      // Each setter gets its own Bench, since the first may mark the joint dirty and change the
      // flags the second reads.
      Bench bench;
      rt::write32(bench.cpu(), kJoint + 0x14, k.flags);
      rt::write32(bench.cpu(), kJoint + 0x38, 0xDEADBEEF);
      // Both translation words carry the pattern, so a store to the wrong one shows.
      rt::write32(bench.cpu(), kJoint + 0x3C, 0xDEADBEEF);
      // f1 carries the first floating-point argument; both halves of the register get the value.
      bench.cpu().regs.fpr[1] = {k.value, k.value};
      testing::expect_clean_check(bench.b, bench.checked, k.what, setter, {kJoint});
    }
  });
}

}  // namespace
}  // namespace korv::game::mn_name_lockstep
