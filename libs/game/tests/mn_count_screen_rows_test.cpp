// The counters menu's number rows and screen on the port fixture: every
// counter row with its accessor and clamp, a row slot's texts and their
// single-precision row height, the time and holder formats, the input's
// lock-out, store-and-sound order and call sites, the arrows, the record's
// initial stores and the entry's failure and archive arguments.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::mn_count_screen_rows {
namespace {

namespace at {
// Guest addresses. The same constant is what a test runs with f.call, stubs, or expects as the
// target in the call log, so a wrong value here breaks the run and its checks together.
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_GetVsPlayContestants = 0x8015CD08;
constexpr u32 gmMainLib_GetVsPlayTime = 0x8015CD14;
constexpr u32 gmMainLib_GetCombinedVSPlayTime = 0x8015CD20;
constexpr u32 gmMainLib_GetTimeMatchTotal = 0x8015CD2C;
constexpr u32 gmMainLib_GetStockMatchTotal = 0x8015CD38;
constexpr u32 gmMainLib_GetCoinMatchTotal = 0x8015CD44;
constexpr u32 gmMainLib_GetBonusMatchTotal = 0x8015CD50;
constexpr u32 gmMainLib_GetMatchResetCounter = 0x8015CD68;
constexpr u32 gmMainLib_GetSingleplayerTime = 0x8015CD74;
constexpr u32 gmMainLib_GetPowerCount = 0x8015CD8C;
constexpr u32 gm_GetPowerTime = 0x8015CD98;
constexpr u32 gmMainLib_GetTotalDamage = 0x8015CDA4;
constexpr u32 gmMainLib_GetKOTotal = 0x8015CDB0;
constexpr u32 gmMainLib_GetSelfDestructTotal = 0x8015CDBC;
constexpr u32 gm_80160B40 = 0x80160B40;
constexpr u32 gm_GetVsPlayMatchTotal = 0x8016279C;
constexpr u32 gm_GetPlayTime = 0x80162A00;
constexpr u32 gm_SelKindToCKind = 0x8016400C;
constexpr u32 gm_801641CC = 0x801641CC;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022EA78 = 0x8022EA78;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 GetNameCount = 0x80237594;
constexpr u32 mnCount_GetRowValue_Character = 0x80250C7C;
constexpr u32 mnCount_GetRowValue_Number = 0x80250DE4;
constexpr u32 mnCount_CreateRow = 0x80250FF8;
constexpr u32 mnCount_HandleUserInput = 0x80251278;
constexpr u32 mnCount_UpdateArrowIndicators = 0x802513F4;
constexpr u32 fn_802514B8 = 0x802514B8;
constexpr u32 fn_802514D8 = 0x802514D8;
constexpr u32 fn_80251640 = 0x80251640;
constexpr u32 mnCount_InitUserData = 0x802517E0;
constexpr u32 mnCount_Create = 0x8025186C;
constexpr u32 Toy_GetTrophyTotal = 0x80304870;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
}  // namespace at

// A guest word holding the menu's object pointer. SetUp points it at kGObj, whose word at +0x2C
// leads to kData and whose word at +0x28 leads to kJoint. The blocks below are made-up guest
// memory, spaced so that a store through one pointer cannot be mistaken for a store through
// another.
constexpr u32 kMenuGObj = 0x804D6C70;
constexpr u32 kGObj = 0x80620000;
constexpr u32 kData = 0x80620100;
constexpr u32 kJoint = 0x80621000;
constexpr u32 kTitle = 0x80622000;
constexpr u32 kValue = 0x80623000;
constexpr u32 kCounter = 0x80624000;
constexpr u32 kProc = 0x80625000;

// Floats are compared by bit pattern, so a difference in the last place or in the sign of zero
// fails the check.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Rounds the double to single once, then takes the bits. The expected heights depend on this being
// the sole rounding step.
u32 single_bits_of(f64 v) { return bits(f32(v)); }

struct CountRows : ::testing::Test {
  testing::PortFixture f;
  std::vector<std::string> order;  // events of interest, in call order

  void SetUp() override {
    f.register_unit("vantor/mn/mncount");
    // Links the chain the unit follows: menu word to object, object to data and joint. Without it
    // the row code would start from an empty pointer.
    f.set_u32(kMenuGObj, kGObj);
    f.set_u32(kGObj + 0x2C, kData);
    f.set_u32(kGObj + 0x28, kJoint);
  }
  // Runs one guest function with up to three integer arguments and returns r3. The log is cleared
  // first, so f.calls() afterwards holds this run alone, and r1 must come back unchanged, which
  // shows the stack frame was released.
  u32 run(u32 fn, u32 r3, u32 r4 = 0, u32 r5 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.cpu().regs.gpr[5] = r5;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(CountRows, EveryNumberRowReadsItsOwnCounterAndClampsByKind) {
  struct Row {
    u32 type, accessor;
    // True when the accessor returns the address of its counter, false when it returns the count
    // itself. Treating one as the other would hand back an address or read memory at a count.
    bool word_at_result;
  };
  // Rows 16 and 17 are left out because they count unlocks in a loop instead of calling one
  // accessor; the next test covers them.
  const Row rows[] = {
      {0, at::gmMainLib_GetPowerCount, true},        {1, at::gm_GetPowerTime, true},
      {2, at::gm_GetPlayTime, false},                {3, at::gmMainLib_GetSingleplayerTime, true},
      {4, at::gmMainLib_GetVsPlayTime, true},        {5, at::gmMainLib_GetCombinedVSPlayTime, true},
      {6, at::gm_GetVsPlayMatchTotal, false},        {7, at::gmMainLib_GetTimeMatchTotal, true},
      {8, at::gmMainLib_GetStockMatchTotal, true},   {9, at::gmMainLib_GetCoinMatchTotal, true},
      {10, at::gmMainLib_GetBonusMatchTotal, true},  {11, at::gmMainLib_GetVsPlayContestants, true},
      {12, at::gmMainLib_GetMatchResetCounter, true}, {13, at::gmMainLib_GetTotalDamage, true},
      {14, at::gmMainLib_GetKOTotal, true},          {15, at::gmMainLib_GetSelfDestructTotal, true},
      {18, at::Toy_GetTrophyTotal, false},           {19, at::GetNameCount, false},
  };
  std::vector<u32> callees;
  for (const Row& r : rows) callees.push_back(r.accessor);
  for (const u32 c : {at::gm_SelKindToCKind, at::gm_IsCKindUnlocked, at::gm_801641CC, at::gm_80164430})
    callees.push_back(c);
  plant_calls(f, at::mnCount_GetRowValue_Number, callees);
  // Captured by reference in the stubs below, so they are installed once and still answer with the
  // value of the current case.
  u32 value = 0;
  for (const Row& r : rows) {
    // Each accessor answers with its own counter so that a swapped call shows.
    const u32 slot = kCounter + 8 * r.type;
    // The slot address and the flag belong to this loop pass and are copied into the lambda; value
    // and the fixture outlive the loop and stay references. Writing the counter inside the stub
    // means a row that reads memory without calling its accessor would find stale data.
    f.stub(r.accessor, [&, slot, word = r.word_at_result](rt::Cpu& c) {
      f.set_u32(slot, value);
      c.regs.gpr[3] = word ? slot : value;
    });
  }
  struct Case {
    u32 value, number_result, time_result;
  };
  // Numbers stop at 999999999. Times stop at 3599999940 seconds, which is 999999 hours
  // (3599996400) plus 59 minutes (3540), so 3599999941 already falls back by one second.
  // 0x80000000 would be negative in a signed comparison and slip past the number limit.
  const Case values[] = {
      {1234567, 1234567, 1234567},
      {999999999, 999999999, 999999999},
      {1000000000, 999999999, 1000000000},
      {1500000000, 999999999, 1500000000},
      {0x80000000u, 999999999, 0x80000000u},  // unsigned minimums
      {3599999940u, 999999999, 3599999940u},
      {3599999941u, 999999999, 3599999940u},
      {3600000000u, 999999999, 3599999940u},
      {4000000000u, 999999999, 3599999940u},
      {0xFFFFFFFFu, 999999999, 3599999940u},
  };
  for (const Row& r : rows) {
    for (const Case& v : values) {
      value = v.value;
      // Rows 1 to 5 hold seconds and take the time limit; the other rows of the table take the
      // number limit.
      const bool time = r.type >= 1 && r.type <= 5;
      EXPECT_EQ(run(at::mnCount_GetRowValue_Number, r.type), time ? v.time_result : v.number_result)
          << "row " << r.type << " value " << v.value;
      // Exactly one call, and to the right accessor. The returned number alone could not show a
      // swap, because the stubs share one value.
      ASSERT_EQ(f.calls().size(), 1u) << "row " << r.type;
      EXPECT_EQ(f.calls()[0].target, r.accessor) << "row " << r.type;
    }
  }
  // Types outside the number rows give 9999 without calling anything. The last two are negative
  // when read as signed, so a signed upper-bound check would let them through to the row
  // selection.
  for (const u32 type : {20u, 29u, 30u, 0x80000000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(run(at::mnCount_GetRowValue_Number, type), 9999u) << type;
    EXPECT_TRUE(f.calls().empty()) << type;
  }
}

// The stubs return words with noise in the upper bits and the sign bit set in the part that
// counts. The next callee must get that part zero-extended: a byte for the fighter kinds, a
// halfword for the trophies.
TEST_F(CountRows, TheUnlockCountsPassOnlyTheNarrowPartOfEachConversion) {
  plant_calls(f, at::mnCount_GetRowValue_Number,
              {at::gm_SelKindToCKind, at::gm_IsCKindUnlocked, at::gm_801641CC, at::gm_80164430});
  std::vector<u32> kinds, trophies;
  // Selection 3 becomes 0xA5A5A583 and must arrive as 0x83. Passing the whole word, or
  // sign-extending it to 0xFFFFFF83, fails the comparison below.
  f.stub(at::gm_SelKindToCKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0xA5A5A580u + c.regs.gpr[3]; });
  f.stub(at::gm_IsCKindUnlocked, [&](rt::Cpu& c) {
    kinds.push_back(c.regs.gpr[3]);
    c.regs.gpr[3] = (c.regs.gpr[3] % 3 == 0) ? 1 : 0;
  });
  // The same check at halfword width: index 3 becomes 0xBEEF8003 and must arrive as 0x8003.
  f.stub(at::gm_801641CC, [](rt::Cpu& c) { c.regs.gpr[3] = 0xBEEF8000u + c.regs.gpr[3]; });
  f.stub(at::gm_80164430, [&](rt::Cpu& c) {
    trophies.push_back(c.regs.gpr[3]);
    // The low byte and low halfword of 0x10000 are both zero, so a result narrowed before the test
    // would count nothing.
    c.regs.gpr[3] = (c.regs.gpr[3] & 1) ? 0x10000 : 0;  // any nonzero word counts
  });
  const u32 unlocked = run(at::mnCount_GetRowValue_Number, 16);
  ASSERT_EQ(kinds.size(), 25u);
  u32 expected = 0;
  // Checks that the 25 selections are visited in ascending order while working out the expected
  // count. 0x80 is 128, so the multiples of three fall at k = 1, 4 and so on up to 22, which makes
  // 8.
  for (u32 k = 0; k < 25; ++k) {
    EXPECT_EQ(kinds[k], 0x80u + k);
    expected += (0x80 + k) % 3 == 0;
  }
  EXPECT_EQ(unlocked, expected);
  const u32 counted = run(at::mnCount_GetRowValue_Number, 17);
  ASSERT_EQ(trophies.size(), 29u);
  for (u32 k = 0; k < 29; ++k) EXPECT_EQ(trophies[k], 0x8000u + k);
  EXPECT_EQ(counted, 14u);  // the odd ones of 0x8000..0x801C
}

// Fixture for one row slot with the value readers stubbed. A test sets number or holder before the
// run, and the stubs read them through this at call time, so values the real clamps would cut can
// still reach the formatting.
struct CountRowSlot : CountRows {
  u32 number = 0, holder = 0;
  void SetUp() override {
    CountRows::SetUp();
    // The text-print callee stands three times in the list, in line with the three formats the
    // tests below see: times, the no-holder text and plain numbers.
    plant_calls(f, at::mnCount_CreateRow,
                {at::TUL_SisLib_803A5CC4, at::TUL_SisLib_803A5CC4, at::TUL_SisLib_803A5ACC, at::TUL_SisLib_803A6368,
                 at::TUL_SisLib_803A6754, at::mnCount_GetRowValue_Number, at::mn_8022EA78, at::mn_8022EA78,
                 at::TUL_SisLib_803A6B98, at::mnCount_GetRowValue_Character, at::gm_SelKindToCKind,
                 at::gm_80160B40, at::TUL_SisLib_803A6B98, at::mnCount_GetRowValue_Number, at::TUL_SisLib_803A6B98});
    f.stub(at::TUL_SisLib_803A5CC4);
    f.stub(at::TUL_SisLib_803A6368);
    f.stub(at::mn_8022EA78);
    f.stub(at::TUL_SisLib_803A6B98);
    f.stub(at::gm_80160B40);
    // Fixed addresses for the two new texts, so that the fields written through the returned
    // pointers can be read back.
    f.stub(at::TUL_SisLib_803A5ACC, [](rt::Cpu& c) { c.regs.gpr[3] = kTitle; });
    f.stub(at::TUL_SisLib_803A6754, [](rt::Cpu& c) { c.regs.gpr[3] = kValue; });
    f.stub(at::mnCount_GetRowValue_Number, [this](rt::Cpu& c) { c.regs.gpr[3] = number; });
    f.stub(at::mnCount_GetRowValue_Character, [this](rt::Cpu& c) { c.regs.gpr[3] = holder; });
    f.stub(at::gm_SelKindToCKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0xA5A5A580u + (c.regs.gpr[3] & 0xFF); });
    // Thirty halfword message ids, one for each row type. Each is distinct and has its top bit
    // set, so a wrong index or a sign-extending load shows: type 13 gives 0x8D0D.
    for (u32 t = 0; t < 30; ++t) f.set_u16(0x803EFAAC + 2 * t, u16(0x8000 + 0x101 * t));
    // Marker words that must turn up at +0x30 of the title and of the value; differing markers
    // reveal a swap.
    f.set_u32(0x804D5058, 0x8899AABBu);
    f.set_u32(0x804D4B64, 0xCCDDEEFFu);
  }
};

// Slots run from about -6.4 at slot 0 to 6.2 at slot 9 in steps of 1.4. Multiplying and
// subtracting with a rounding after each could differ in the last bit, so the height is compared
// bit for bit in both texts.
TEST_F(CountRowSlot, EachSlotSitsAtItsSingleFusedRowHeight) {
  for (u32 slot = 0; slot < 10; ++slot) {
    number = 5;
    run(at::mnCount_CreateRow, kGObj, slot, 7);
    const u32 y = single_bits_of(f64(1.4f) * slot - f64(6.4f));  // exact in double, one rounding
    const auto title = f.calls_to(at::TUL_SisLib_803A5ACC);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].arg(3), 0u);
    EXPECT_EQ(title[0].arg(4), 1u);
    EXPECT_EQ(single_bits_of(title[0].farg(2)), y) << "slot " << slot;
    // The value survives a round trip through single, so the register held an already rounded
    // number and not a double with extra digits.
    EXPECT_EQ(title[0].farg(2), f64(f32(title[0].farg(2)))) << "a single in f2";
    EXPECT_EQ(title[0].farg(1), f64(-13.0f));
    EXPECT_EQ(title[0].farg(3), f64(17.0f));
    EXPECT_EQ(title[0].farg(4), f64(500.0f));
    EXPECT_EQ(title[0].farg(5), f64(38.387718f));
    EXPECT_EQ(rt::read32(f.cpu(), kValue + 0x04), y) << "slot " << slot;
    // Ten title pointers start at +0x08 and ten value pointers at +0x30, right where the titles
    // end (0x08 + 40 = 0x30).
    EXPECT_EQ(rt::read32(f.cpu(), kData + 0x08 + 4 * slot), kTitle);
    EXPECT_EQ(rt::read32(f.cpu(), kData + 0x30 + 4 * slot), kValue);
  }
}

TEST_F(CountRowSlot, TheTextsAreMadeAfterTheOldOnesGoAndStoredInOrder) {
  // Slot 6 already owns two texts, so both must be released. A slot left empty makes no such call.
  f.set_u32(kData + 0x08 + 4 * 6, 0x80627000);
  f.set_u32(kData + 0x30 + 4 * 6, 0x80627100);
  number = 42;
  const u32 sp = f.cpu().regs.gpr[1];
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 6;
  f.cpu().regs.gpr[5] = 13;
  f.clear_calls();
  // Called directly instead of through run, because the returned log of memory stores is needed
  // further down.
  const auto log = f.call(at::mnCount_CreateRow);
  const auto dropped = f.calls_to(at::TUL_SisLib_803A5CC4);
  ASSERT_EQ(dropped.size(), 2u);
  EXPECT_EQ(dropped[0].arg(3), 0x80627000u);
  EXPECT_EQ(dropped[1].arg(3), 0x80627100u);
  // The title goes before the new title is made, the value before the new value.
  std::vector<u32> targets;
  // The whole sequence is compared, so an extra, missing or reordered call fails even where the
  // single arguments are right.
  for (const auto& c : f.calls()) targets.push_back(c.target);
  const std::vector<u32> expected_targets{at::TUL_SisLib_803A5CC4, at::TUL_SisLib_803A5ACC, at::TUL_SisLib_803A6368,
                                          at::TUL_SisLib_803A5CC4, at::TUL_SisLib_803A6754,
                                          at::mnCount_GetRowValue_Number, at::TUL_SisLib_803A6B98};
  EXPECT_EQ(targets, expected_targets);
  const auto msg = f.calls_to(at::TUL_SisLib_803A6368);
  ASSERT_EQ(msg.size(), 1u);
  EXPECT_EQ(msg[0].arg(3), kTitle);
  EXPECT_EQ(msg[0].arg(4), 0x8000u + 0x101 * 13);  // zero-extended halfword
  EXPECT_EQ(f.calls_to(at::mnCount_GetRowValue_Number)[0].arg(3), 13u);
  const auto text = f.calls_to(at::TUL_SisLib_803A6B98);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].arg(3), kValue);
  EXPECT_EQ(text[0].arg(4), 0x804D5068u);
  EXPECT_EQ(text[0].arg(5), 42u);
  EXPECT_EQ(text[0].farg(1), 0.0);
  EXPECT_EQ(text[0].farg(2), 0.0);
  EXPECT_FALSE(text[0].float_args());
  // The value text's stores, in the order of the steps.
  std::vector<std::string> value_stores;
  // Keeps the stores whose address begins with 80623, the kValue block, and drops those to the
  // stack, the title and the slot table.
  for (const auto& s : testing::store_texts(log))
    if (s.rfind("80623", 0) == 0) value_stores.push_back(s);
  const u32 y = single_bits_of(f64(1.4f) * 6 - f64(6.4f));
  char ybuf[16];
  std::snprintf(ybuf, sizeof ybuf, "%08X", y);
  // As floats, 41500000 is 13.0, 41880000 is 17.0 and 3CF5C28F is 0.03. The list fixes the order
  // as well: position first, then the word at +0x30, the byte at +0x4A and last the pair at +0x24
  // and +0x28.
  const std::vector<std::string> expected_stores{"80623000: 41500000", std::string("80623004: ") + ybuf,
                                                 "80623008: 41880000", "80623030: CCDDEEFF", "8062304A: 02",
                                                 "80623024: 3CF5C28F", "80623028: 3CF5C28F"};
  EXPECT_EQ(value_stores, expected_stores);
  EXPECT_EQ(rt::read32(f.cpu(), kTitle + 0x24), bits(0.03f));
  EXPECT_EQ(rt::read32(f.cpu(), kTitle + 0x28), bits(0.03f));
  EXPECT_EQ(rt::read32(f.cpu(), kTitle + 0x30), 0x8899AABBu);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
}

TEST_F(CountRowSlot, TimesShowWholeHoursAndTwoDigitMinutesByUnsignedDivision) {
  struct Case {
    u32 seconds, hours, minutes;
  };
  // 3725 seconds is one hour and 125 more, hence 2 minutes; leftover seconds are dropped.
  // 0x80000000 is 596523 hours and 848 seconds, hence 14 minutes, while signed division would turn
  // negative. 0xFFFFFFFF lies above the time limit and gets here because the value reader is
  // stubbed.
  for (const Case& c : {Case{3725, 1, 2}, Case{59, 0, 0}, Case{3599999940u, 999999, 59}, Case{0x80000000u, 596523, 14},
                        Case{0xFFFFFFFFu, 1193046, 28}}) {
    for (const u32 type : {1u, 5u}) {
      number = c.seconds;
      // The row builder opens an 80-byte frame, so its stack pointer is known before the call, and
      // the two digit buffers can be checked at +0x18 and +0x14 inside it.
      const u32 sp = f.cpu().regs.gpr[1] - 80;
      run(at::mnCount_CreateRow, kGObj, 2, type);
      EXPECT_EQ(f.calls_to(at::mnCount_GetRowValue_Number)[0].arg(3), type);
      const auto digits = f.calls_to(at::mn_8022EA78);
      ASSERT_EQ(digits.size(), 2u);
      EXPECT_EQ(digits[0].arg(3), sp + 0x18);
      EXPECT_EQ(digits[0].arg(4), 2u);
      EXPECT_EQ(digits[0].arg(5), c.hours) << c.seconds;
      EXPECT_EQ(digits[1].arg(3), sp + 0x14);
      EXPECT_EQ(digits[1].arg(4), 2u);
      EXPECT_EQ(digits[1].arg(5), c.minutes) << c.seconds;
      const auto text = f.calls_to(at::TUL_SisLib_803A6B98);
      ASSERT_EQ(text.size(), 1u);
      EXPECT_EQ(text[0].arg(3), kValue);
      EXPECT_EQ(text[0].arg(4), 0x804D505Cu);
      // The hours are passed to the print as a number, the minutes as the address of their digit
      // buffer, which keeps the leading zero in a value such as 02.
      EXPECT_EQ(text[0].arg(5), c.hours);
      EXPECT_EQ(text[0].arg(6), sp + 0x14);
      EXPECT_FALSE(text[0].float_args());
      EXPECT_EQ(text[0].farg(1), 0.0);
      EXPECT_EQ(text[0].farg(2), 0.0);
    }
  }
  // Types 0 and 6 are plain numbers around the time rows.
  for (const u32 type : {0u, 6u, 19u}) {
    number = 3725;
    run(at::mnCount_CreateRow, kGObj, 2, type);
    EXPECT_TRUE(f.calls_to(at::mn_8022EA78).empty()) << type;
    EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A6B98)[0].arg(4), 0x804D5068u) << type;
  }
}

TEST_F(CountRowSlot, CharacterRowsNameTheHolderOrPrintTheNoHolderText) {
  // Fighter 0x17 converts to 0xA5A5A597, of which the name call must get 0x97. Row 27 must not
  // touch the number reader or the plain print.
  holder = 0x17;
  run(at::mnCount_CreateRow, kGObj, 9, 27);
  EXPECT_EQ(f.calls_to(at::mnCount_GetRowValue_Character)[0].arg(3), 27u);
  ASSERT_EQ(f.calls_to(at::gm_SelKindToCKind).size(), 1u);
  EXPECT_EQ(f.calls_to(at::gm_SelKindToCKind)[0].arg(3), 0x17u);
  const auto name = f.calls_to(at::gm_80160B40);
  ASSERT_EQ(name.size(), 1u);
  EXPECT_EQ(name[0].arg(3), kValue);
  EXPECT_EQ(name[0].arg(4), 0x97u);  // the low byte of the kind
  EXPECT_EQ(name[0].arg(5), 0u);
  EXPECT_TRUE(f.calls_to(at::TUL_SisLib_803A6B98).empty());
  EXPECT_TRUE(f.calls_to(at::mnCount_GetRowValue_Number).empty());

  // The first and last of the holder rows. Holder 25 lies one past the fighter ids 0 to 24 and
  // means that nobody holds the record.
  for (const u32 type : {20u, 29u}) {
    holder = 25;
    run(at::mnCount_CreateRow, kGObj, 0, type);
    EXPECT_TRUE(f.calls_to(at::gm_80160B40).empty());
    const auto text = f.calls_to(at::TUL_SisLib_803A6B98);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].arg(3), kValue);
    EXPECT_EQ(text[0].arg(4), 0x804D5064u);
    EXPECT_FALSE(text[0].float_args());
  }
  // Fighter 0 holds a record too.
  holder = 0;
  run(at::mnCount_CreateRow, kGObj, 0, 20);
  ASSERT_EQ(f.calls_to(at::gm_80160B40).size(), 1u);
  EXPECT_EQ(f.calls_to(at::gm_80160B40)[0].arg(4), 0x80u);
}

}  // namespace
}  // namespace korv::game::mn_count_screen_rows
