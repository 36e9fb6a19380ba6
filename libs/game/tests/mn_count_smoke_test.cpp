// The counters menu on the port fixture: the number rows with their clamps,
// the record holders with their ties and tie-breaks, a row slot's texts,
// the input's lock-out, back and scrolling, and the entry and intro.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::mn_count_smoke {
namespace {

namespace at {
// Guest addresses for running, stubbing and matching calls. Functions of the unit that are not
// stubbed run for real here, so a row test passes through its value readers and ranking code.
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 GetPersistentFighterData = 0x8015CC64;
constexpr u32 gmMainLib_GetTimeMatchTotal = 0x8015CD2C;
constexpr u32 gmMainLib_GetPowerCount = 0x8015CD8C;
constexpr u32 gm_GetPowerTime = 0x8015CD98;
constexpr u32 gm_GetPlayTime = 0x80162A00;
constexpr u32 gm_SelKindToCKind = 0x8016400C;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022EA78 = 0x8022EA78;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mnDiagram_GetFighterTotalKOs = 0x8023F068;
constexpr u32 mnDiagram_GetFighterTotalFalls = 0x8023F0DC;
constexpr u32 mnCount_GetMatchTime = 0x802502CC;
constexpr u32 mnCount_GetDisasterMaster = 0x80250338;
constexpr u32 mnCount_8025035C = 0x8025035C;
constexpr u32 mnCount_GetVorshChamp = 0x8025069C;
constexpr u32 mnCount_GetVorshSap = 0x802506C0;
constexpr u32 mnCount_8025072C = 0x8025072C;
constexpr u32 mnCount_8025092C = 0x8025092C;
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
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
}  // namespace at

constexpr u32 kRecords = 0x80600000;  // 25 fighter records of 172 bytes
// Backing memory for accessors that return a pointer to their count.
constexpr u32 kCounter = 0x80610000;
constexpr u32 kMenuGObj = 0x804D6C70;
constexpr u32 kGObj = 0x80620000;
constexpr u32 kData = 0x80620100;
constexpr u32 kTitle = 0x80621000;
constexpr u32 kValue = 0x80622000;
// One past the last fighter id, 24; the holder rows return it when nobody qualifies.
constexpr u32 kNoHolder = 25;

// Guest address of one fighter's record: fighter 3 is at 0x80600000 + 516 = 0x80600204. The 25
// records take 4300 bytes and end well before kCounter.
u32 record(u32 id) { return kRecords + 172 * id; }

// Fixture for the value side of the menu. Records live in guest memory, while unlocks, KOs and
// falls live in the members below; the stubs read those at call time, so a test may change them
// between runs.
struct CountMenu : ::testing::Test {
  testing::PortFixture f;
  // An id without an entry reads as 0, because the stubs look it up with operator[].
  std::map<u32, u32> kos, falls;
  // Everyone starts locked, so a test must unlock the fighters it wants ranked.
  std::vector<bool> unlocked = std::vector<bool>(25, false);

  void SetUp() override {
    f.register_unit("vantor/mn/mncount");
    f.stub(at::GetPersistentFighterData, [](rt::Cpu& c) { c.regs.gpr[3] = record(c.regs.gpr[3]); });
    // Adds 0x40 so that a converted kind cannot pass for a selection id.
    f.stub(at::gm_SelKindToCKind, [](rt::Cpu& c) { c.regs.gpr[3] += 0x40; });
    f.stub(at::gm_IsCKindUnlocked, [this](rt::Cpu& c) {
      // Undoes the 0x40. If the unit passed an unconverted id, say 3, the unsigned subtraction
      // would wrap to a huge number, fail the range check and read as locked.
      const u32 id = c.regs.gpr[3] - 0x40;
      c.regs.gpr[3] = id < 25 && unlocked[id] ? 1 : 0;
    });
    f.stub(at::mnDiagram_GetFighterTotalKOs, [this](rt::Cpu& c) { c.regs.gpr[3] = kos[c.regs.gpr[3]]; });
    f.stub(at::mnDiagram_GetFighterTotalFalls, [this](rt::Cpu& c) { c.regs.gpr[3] = falls[c.regs.gpr[3]]; });
    const std::vector<u32> value_reads{at::GetPersistentFighterData};
    for (const u32 fn : {at::mnCount_GetMatchTime, at::mnCount_GetDisasterMaster, at::mnCount_GetVorshChamp,
                         at::mnCount_GetVorshSap})
      plant_calls(f, fn, value_reads);
    plant_calls(f, at::mnCount_8025035C,
                {at::GetPersistentFighterData, 0, 0, 0, 0, 0, at::gm_SelKindToCKind, at::gm_SelKindToCKind,
                 at::gm_SelKindToCKind, at::gm_IsCKindUnlocked, at::gm_IsCKindUnlocked, at::gm_IsCKindUnlocked});
    // The tie-break function mnCount_8025072C is listed here but not for mnCount_8025035C above,
    // and it is the one listed with the KO and falls totals.
    plant_calls(f, at::mnCount_8025092C,
                {at::GetPersistentFighterData, 0, 0, 0, 0, 0, at::gm_SelKindToCKind, at::gm_SelKindToCKind,
                 at::gm_SelKindToCKind, at::gm_IsCKindUnlocked, at::gm_IsCKindUnlocked, at::gm_IsCKindUnlocked,
                 at::mnCount_8025072C});
    plant_call_counts(f, at::mnCount_8025072C,
                      {{at::mnDiagram_GetFighterTotalKOs, 6}, {at::mnDiagram_GetFighterTotalFalls, 4}});
    plant_call_counts(f, at::mnCount_GetRowValue_Character,
                      {{at::mnCount_8025035C, 6},
                       {at::mnCount_8025092C, 4},
                       {at::gm_SelKindToCKind, 1},
                       {at::gm_IsCKindUnlocked, 1}});
  }
  // Writes one halfword counter of a fighter's record at the given byte offset.
  void set_u16_field(u32 id, u32 offset, u16 v) { f.set_u16(record(id) + offset, v); }
  // Play time is a full word at +0x54 of the record.
  void play_time(u32 id, u32 v) { f.set_u32(record(id) + 0x54, v); }
  // One argument in, r3 out. The call log is not cleared, so counts taken afterwards cover every
  // run since the last clear_calls.
  u32 run(u32 fn, u32 r3) {
    f.cpu().regs.gpr[3] = r3;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(CountMenu, NumberRowsReadTheirCounterAndClampTimesAndNumbersApart) {
  plant_calls(f, at::mnCount_GetRowValue_Number,
              {at::gmMainLib_GetPowerCount, at::gm_GetPowerTime, at::gm_GetPlayTime, at::gmMainLib_GetTimeMatchTotal,
               at::gm_SelKindToCKind, at::gm_IsCKindUnlocked});
  u32 word = 0, play = 0;
  // Three accessors share one stub and one address, since a case runs one row at a time. The
  // play-time accessor gets its own stub because it returns the count itself and not a pointer.
  for (const u32 a : {at::gmMainLib_GetPowerCount, at::gm_GetPowerTime, at::gmMainLib_GetTimeMatchTotal})
    f.stub(a, [&](rt::Cpu& c) {
      f.set_u32(kCounter, word);
      c.regs.gpr[3] = kCounter;
    });
  f.stub(at::gm_GetPlayTime, [&](rt::Cpu& c) { c.regs.gpr[3] = play; });
  struct Case {
    u32 type, counter, play, expected;
  };
  // Rows 0 and 7 stop at 999999999, rows 1 and 2 at 3599999940, and 3599999939 passes unchanged.
  // The source a row should not read is mostly left at 0, so a wrong pick shows. Types 20 and 30
  // lie outside the number rows and give 9999.
  for (const Case& c : {Case{0, 1500000000u, 0, 999999999u}, Case{0, 999999999u, 0, 999999999u},
                        Case{1, 4000000000u, 0, 3599999940u}, Case{1, 3599999939u, 0, 3599999939u},
                        Case{2, 0, 3600000000u, 3599999940u}, Case{7, 4000000000u, 0, 999999999u},
                        Case{7, 12, 0, 12}, Case{20, 5, 0, 9999}, Case{30, 5, 0, 9999}}) {
    word = c.counter;
    play = c.play;
    EXPECT_EQ(run(at::mnCount_GetRowValue_Number, c.type), c.expected) << "row " << c.type;
  }
  // Ids near the start, in the middle and at the very end, so a loop that stops early or skips the
  // last fighter gives less than 3.
  unlocked[2] = unlocked[11] = unlocked[24] = true;
  EXPECT_EQ(run(at::mnCount_GetRowValue_Number, 16), 3u);
  // One conversion for each of the 25 fighters. The earlier runs in this test add none, so the
  // uncleared log is still exact.
  EXPECT_EQ(f.calls_to(at::gm_SelKindToCKind).size(), 25u);
}

TEST_F(CountMenu, CharacterRowsNameTheUnlockedHolderOrNoneOnTies) {
  // Fresh data: no play time anywhere, no holder in any row.
  for (u32 t = 20; t < 30; ++t) EXPECT_EQ(run(at::mnCount_GetRowValue_Character, t), kNoHolder) << t;
  // Fighter 5 has the longest time, 80, but stays locked. Among the unlocked, 7 leads with 60,
  // then 3 with 50, then 9 with 40.
  unlocked[3] = unlocked[7] = unlocked[9] = true;
  play_time(3, 50);
  play_time(5, 80);  // locked: passed over
  play_time(7, 60);
  play_time(9, 40);
  EXPECT_EQ(run(at::mnCount_GetRowValue_Character, 20), 7u);
  EXPECT_EQ(run(at::mnCount_GetRowValue_Character, 21), 3u);
  // Three unlocked fighters: row 22 is the third-ranked holder.
  EXPECT_EQ(run(at::mnCount_GetRowValue_Character, 22), 9u);
  // Fighters 3 and 7 now share the lead at 60. Play time has no tie-break, so the row names nobody
  // instead of taking the lower id.
  play_time(3, 60);
  EXPECT_EQ(run(at::mnCount_GetRowValue_Character, 20), kNoHolder);
  // With 9 locked again, two unlocked fighters remain, so there is no third place to name.
  unlocked[9] = false;
  EXPECT_EQ(run(at::mnCount_GetRowValue_Character, 22), kNoHolder);
  // Type 31 is past the last holder row, 29, and gives the same no-holder id.
  EXPECT_EQ(run(at::mnCount_GetRowValue_Character, 31), kNoHolder);
}

// Rows 23 and 24 settle a tie in opposite directions: row 23 prefers more KOs and then fewer
// falls, row 24 fewer KOs and then more falls. If both totals match as well, the row has no
// holder.
TEST_F(CountMenu, TiedHoldersArePartedByKOsThenFalls) {
  unlocked[3] = unlocked[7] = true;
  play_time(3, 1);
  // Both fighters get equal counts in both fields, so the main comparison ties in either row and
  // the KO and falls totals must decide.
  for (const u32 id : {3u, 7u}) {
    set_u16_field(id, 0x50, 10);  // champion count
    set_u16_field(id, 0x52, 10);  // sap count
  }
  struct Case {
    u32 type, ko3, ko7, fall3, fall7, expected;
  };
  // With KOs level at 5 and falls at 4 against 2, row 23 picks fighter 7 and row 24 picks fighter
  // 3. With KOs at 5 against 9, the falls are level and must not matter.
  for (const Case& c : {Case{23, 5, 9, 0, 0, 7}, Case{23, 9, 5, 0, 0, 3}, Case{23, 5, 5, 4, 2, 7},
                        Case{23, 5, 5, 3, 3, kNoHolder}, Case{24, 5, 9, 0, 0, 3}, Case{24, 5, 5, 4, 2, 3},
                        Case{24, 5, 5, 2, 2, kNoHolder}}) {
    // The maps are replaced whole, so no total carries over from the case before.
    kos = {{3, c.ko3}, {7, c.ko7}};
    falls = {{3, c.fall3}, {7, c.fall7}};
    EXPECT_EQ(run(at::mnCount_GetRowValue_Character, c.type), c.expected)
        << "row " << c.type << " KOs " << c.ko3 << "/" << c.ko7 << " falls " << c.fall3 << "/" << c.fall7;
  }
}

// Adds the screen side to CountMenu: text, sound, joint and object calls are stubbed, while the
// value readers still run. Tests that want the row builder out of the way stub it themselves.
struct CountScreen : CountMenu {
  void SetUp() override {
    CountMenu::SetUp();
    for (const u32 a : {at::TUL_SisLib_803A5CC4, at::TUL_SisLib_803A6368, at::mn_8022EA78, at::TUL_SisLib_803A6B98,
                        at::lbAudioAx_80024030, at::mn_80229894, at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll,
                        at::mn_8022ED6C, at::TUL_GObjProc_RemoveProc, at::TUL_JObjAddAnimAll, at::TUL_JObjReqAnimAll,
                        at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::GObj_InitUserData,
                        at::lbArchive_LoadSections, at::OSReport, at::__assert})
      f.stub(a);
    f.stub(at::TUL_SisLib_803A5ACC, [](rt::Cpu& c) { c.regs.gpr[3] = kTitle; });
    f.stub(at::TUL_SisLib_803A6754, [](rt::Cpu& c) { c.regs.gpr[3] = kValue; });
    // Every installed step gets this same address, so the entry test can preset and read back a
    // byte inside it.
    f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80623000; });
    // The menu word leads to the object and the object's +0x2C to its data, as the row builder and
    // the input step expect once the screen exists.
    f.set_u32(kMenuGObj, kGObj);
    f.set_u32(kGObj + 0x2C, kData);
  }
};

// Three rows go through the real readers: a time, a holder row without a holder and a plain
// number. This ties the value side to the choice of text format.
TEST_F(CountScreen, ARowSlotShowsItsTitleAndItsValueByRowKind) {
  plant_calls(f, at::mnCount_CreateRow,
              {at::TUL_SisLib_803A5CC4, at::TUL_SisLib_803A5CC4, at::TUL_SisLib_803A5ACC, at::TUL_SisLib_803A6368,
               at::TUL_SisLib_803A6754, at::mnCount_GetRowValue_Number, at::mn_8022EA78, at::mn_8022EA78,
               at::TUL_SisLib_803A6B98, at::mnCount_GetRowValue_Character, at::gm_SelKindToCKind,
               at::TUL_SisLib_803A6B98, at::mnCount_GetRowValue_Number, at::TUL_SisLib_803A6B98});
  plant_calls(f, at::mnCount_GetRowValue_Number, {at::gm_GetPowerTime, at::gmMainLib_GetTimeMatchTotal});
  f.stub(at::gm_GetPowerTime, [this](rt::Cpu& c) {
    f.set_u32(kCounter, 3725);
    c.regs.gpr[3] = kCounter;
  });
  // Uses the word after the time counter, so neither stub overwrites the other's value.
  f.stub(at::gmMainLib_GetTimeMatchTotal, [this](rt::Cpu& c) {
    f.set_u32(kCounter + 4, 77);
    c.regs.gpr[3] = kCounter + 4;
  });
  // The title pointer of slot 3 is filled and its value pointer left empty, so one release is
  // expected below: an empty pointer must be skipped.
  f.set_u32(kData + 0x08 + 4 * 3, 0x80624000);  // an earlier title in slot 3
  // Entry 1 of the message-id table, because the row type passed is 1; the slot number, 3, must
  // not be used as the index.
  f.set_u16(0x803EFAAC + 2 * 1, 0x1234);
  f.set_u32(0x804D5058, 0x11223344);
  f.set_u32(0x804D4B64, 0x55667788);
  rt::Cpu& cpu = f.cpu();
  // The builder's frame is 80 bytes, so its stack pointer can be worked out before the call and
  // the digit buffers located in it.
  const u32 sp = cpu.regs.gpr[1] - 80;
  cpu.regs.gpr[3] = kGObj;
  cpu.regs.gpr[4] = 3;
  cpu.regs.gpr[5] = 1;
  f.call(at::mnCount_CreateRow);
  // A fused single-precision multiply and subtract, about -2.2 for slot 3, widened to double
  // because the float register holds it that way.
  const f64 y = f64(std::fma(1.4f, 3.0f, -6.4f));
  ASSERT_EQ(f.calls_to(at::TUL_SisLib_803A5CC4).size(), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A5CC4)[0].arg(3), 0x80624000u);
  const auto title = f.calls_to(at::TUL_SisLib_803A5ACC)[0];
  EXPECT_EQ(title.farg(1), -13.0);
  EXPECT_EQ(title.farg(2), y);
  EXPECT_EQ(title.farg(4), 500.0);
  EXPECT_EQ(rt::read32(cpu, kData + 0x08 + 4 * 3), kTitle);
  EXPECT_EQ(rt::read32(cpu, kData + 0x30 + 4 * 3), kValue);
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A6368)[0].arg(4), 0x1234u);
  EXPECT_EQ(rt::read32(cpu, kTitle + 0x30), 0x11223344u);
  EXPECT_EQ(rt::read32(cpu, kValue + 0x30), 0x55667788u);
  // The value text stores its height as a single, so the expected bits are those a
  // single-precision store leaves in memory.
  EXPECT_EQ(rt::read32(cpu, kValue + 4), ppc::stfs_bits(y));
  EXPECT_EQ(rt::read8(cpu, kValue + 0x4A), 2u);
  // 3725 seconds: 1 hour, minutes 02.
  const auto digits = f.calls_to(at::mn_8022EA78);
  ASSERT_EQ(digits.size(), 2u);
  EXPECT_EQ(digits[0].arg(3), sp + 0x18);
  EXPECT_EQ(digits[0].arg(5), 1u);
  EXPECT_EQ(digits[1].arg(3), sp + 0x14);
  EXPECT_EQ(digits[1].arg(5), 2u);
  auto print = f.calls_to(at::TUL_SisLib_803A6B98);
  ASSERT_EQ(print.size(), 1u);
  EXPECT_EQ(print[0].arg(4), 0x804D505Cu);
  EXPECT_EQ(print[0].arg(5), 1u);
  EXPECT_EQ(print[0].arg(6), sp + 0x14);
  EXPECT_FALSE(print[0].float_args());

  f.clear_calls();
  cpu.regs.gpr[3] = kGObj;
  cpu.regs.gpr[4] = 0;
  // Nobody is unlocked either, so the real ranking code returns 25 and the builder prints the
  // no-holder text.
  cpu.regs.gpr[5] = 20;  // no fighter has play time: no holder
  f.call(at::mnCount_CreateRow);
  print = f.calls_to(at::TUL_SisLib_803A6B98);
  ASSERT_EQ(print.size(), 1u);
  EXPECT_EQ(print[0].arg(4), 0x804D5064u);

  f.clear_calls();
  cpu.regs.gpr[3] = kGObj;
  cpu.regs.gpr[4] = 9;
  // Row 7 in the last slot: its count, 77, goes through the plain number format, without the digit
  // calls.
  cpu.regs.gpr[5] = 7;
  f.call(at::mnCount_CreateRow);
  print = f.calls_to(at::TUL_SisLib_803A6B98);
  ASSERT_EQ(print.size(), 1u);
  EXPECT_EQ(print[0].arg(4), 0x804D5068u);
  EXPECT_EQ(print[0].arg(5), 77u);
}

TEST_F(CountScreen, InputWaitsOutTheLockOutLeavesOnBackAndScrollsWithinTheList) {
  plant_calls(f, at::mnCount_HandleUserInput,
              {at::mn_80229624, at::lbAudioAx_80024030, at::lbAudioAx_80024030, at::lbAudioAx_80024030,
               at::mn_80229894, at::mnCount_CreateRow, at::mnCount_CreateRow});
  // Redraws are logged and not carried out, which lets the scroll cases count the rows and check
  // their arguments.
  f.stub(at::mnCount_CreateRow);
  u32 input = 0;
  f.stub(at::mn_80229624, [&](rt::Cpu& c) { c.regs.gpr[3] = input; });
  rt::Cpu& cpu = f.cpu();
  // The halfword is the lock-out in frames. While it is above zero a call counts it down, 2 to 1
  // here, sets the word at 0x804D6BCC to 0 and ignores the back input 0x20.
  f.set_u16(0x804D6BC8, 2);
  f.set_u32(0x804D6BCC, 9);
  input = 0x20;
  f.call(at::mnCount_HandleUserInput);
  EXPECT_EQ(rt::read16(cpu, 0x804D6BC8), 1u);
  EXPECT_EQ(rt::read32(cpu, 0x804D6BCC), 0u);
  EXPECT_TRUE(f.calls_to(at::mn_80229894).empty());

  // With the lock-out spent, the same back input acts: sound 0, the switch to menu 28 with
  // argument 2, and the input kept at 0x804A04FC.
  f.set_u16(0x804D6BC8, 0);
  f.call(at::mnCount_HandleUserInput);
  ASSERT_EQ(f.calls_to(at::mn_80229894).size(), 1u);
  EXPECT_EQ(f.calls_to(at::mn_80229894)[0].arg(3), 28u);
  EXPECT_EQ(f.calls_to(at::mn_80229894)[0].arg(4), 2u);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80024030)[0].arg(3), 0u);
  EXPECT_EQ(rt::read32(cpu, 0x804A04FC), 0x20u);

  struct Case {
    u32 input, top, new_top;
    bool sound;
  };
  // Bit 0x01 moves up and 0x02 down; with both set, up wins, so 5 becomes 4. The top row stays
  // within 0 to 20, because ten slots from 20 end at row 29, the last one.
  for (const Case& c : {Case{0x01, 0, 0, false}, Case{0x01, 5, 4, true}, Case{0x02, 19, 20, true},
                        Case{0x02, 20, 20, false}, Case{0x03, 5, 4, true}}) {
    f.clear_calls();
    input = c.input;
    // The top row is the first byte of the menu data; it is set afresh so the cases do not depend
    // on one another.
    f.set_u8(kData, u8(c.top));
    f.call(at::mnCount_HandleUserInput);
    EXPECT_EQ(rt::read8(cpu, kData), c.new_top) << c.input << " at " << c.top;
    // One sound for a move that happens, none for a push against either end.
    EXPECT_EQ(f.calls_to(at::lbAudioAx_80024030).size(), c.sound ? 1u : 0u);
    const auto rows = f.calls_to(at::mnCount_CreateRow);
    ASSERT_EQ(rows.size(), c.sound ? 10u : 0u);
    // A move redraws all ten slots in order, slot i showing row top + i. From the new top 20, slot
    // 9 shows row 29.
    for (u32 i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].arg(3), kGObj);
      EXPECT_EQ(rows[i].arg(4), i);
      EXPECT_EQ(rows[i].arg(5), c.new_top + i);
    }
  }
}

// Runs the entry, then calls its intro step frame by frame on the state the entry left. The order
// matters: the intro depends on the object, data pointer and frame count set up in the first half.
TEST_F(CountScreen, EntryBuildsTheScreenAndTheIntroBuildsTheRowsOnItsEleventhFrame) {
  plant_calls(f, at::mnCount_Create,
              {at::lbArchive_LoadSections, at::GObj_Create, at::TUL_MemAlloc, at::OSReport, at::__assert,
               at::mnCount_InitUserData, at::GObj_InitUserData, at::TUL_GObj_SetupProc, at::TUL_SisLib_803A5CC4,
               at::TUL_SisLib_803A5ACC, at::TUL_SisLib_803A6368, at::GObj_Create, at::TUL_GObj_SetupProc});
  // The first object created is the menu's own; the next one, at 0x80625000, carries the input
  // step.
  u32 next_gobj = kGObj;
  f.stub(at::GObj_Create, [&](rt::Cpu& c) {
    c.regs.gpr[3] = next_gobj;
    next_gobj = 0x80625000;
  });
  f.stub(at::TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kData; });
  // The stub makes the link itself, r6 into the object's +0x2C, since the intro later finds its
  // data through that word.
  f.stub(at::GObj_InitUserData, [this](rt::Cpu& c) { f.set_u32(c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); });
  // Cleared so that the check below proves the entry stored the new object, undoing the value the
  // fixture put there.
  f.set_u32(kMenuGObj, 0);
  // No earlier title text, so the entry must not release one; this is checked through the empty
  // release log.
  f.set_u32(kData + 0x58, 0);
  // Menu 7 is current before the entry, which must move it to the byte after and put its own id,
  // 0x20, in its place.
  f.set_u8(0x804A04F0, 7);
  f.set_u32(0x804D783C, 2);
  // All bits set, so the test sees which ones the entry changes: clearing 0x30 gives 0xCF, and
  // phase 2 shifted left by four gives 0xEF.
  f.set_u8(0x80623000 + 0x0D, 0xFF);
  rt::Cpu& cpu = f.cpu();
  f.call(at::mnCount_Create);
  // The new screen starts with five frames of lock-out, which the input step counts down.
  EXPECT_EQ(rt::read16(cpu, 0x804D6BC8), 5u);
  EXPECT_EQ(rt::read8(cpu, 0x804A04F1), 7u);
  EXPECT_EQ(rt::read8(cpu, 0x804A04F0), 0x20u);
  EXPECT_EQ(rt::read32(cpu, kMenuGObj), kGObj);
  // Frames the intro waits before it builds the rows; the first half of the test stops here with
  // the count untouched.
  EXPECT_EQ(rt::read32(cpu, kData + 0x04), 10u);
  EXPECT_EQ(rt::read32(cpu, kData + 0x58), kTitle);
  EXPECT_EQ(rt::read32(cpu, kTitle + 0x24), ppc::stfs_bits(f64(0.0521f)));
  EXPECT_TRUE(f.calls_to(at::TUL_SisLib_803A5CC4).empty());
  // Checks r4 and r10, the second and the last of the eight integer argument registers, so a shift
  // in the argument list shows at one end or the other.
  const auto load = f.calls_to(at::lbArchive_LoadSections)[0];
  EXPECT_EQ(load.arg(4), 0x804A0948u);
  EXPECT_EQ(load.arg(10), 0x804A0954u);
  // The intro step comes first; the input step goes on the second object, so the two run from
  // different owners.
  const auto procs = f.calls_to(at::TUL_GObj_SetupProc);
  ASSERT_EQ(procs.size(), 2u);
  EXPECT_EQ(procs[0].arg(4), at::fn_80251640);
  EXPECT_EQ(procs[1].arg(3), 0x80625000u);
  EXPECT_EQ(procs[1].arg(4), at::mnCount_HandleUserInput);
  EXPECT_EQ(rt::read8(cpu, 0x80623000 + 0x0D), 0xEFu);  // run phase 2 into bits 0x30

  plant_calls(f, at::fn_80251640,
              {at::mnCount_CreateRow, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
               at::TUL_JObjAddAnimAll, at::TUL_JObjReqAnimAll, at::mnCount_UpdateArrowIndicators,
               at::TUL_GObjProc_RemoveProc, at::TUL_GObjProc_RemoveProc, at::TUL_GObj_SetupProc,
               at::TUL_GObj_SetupProc, at::TUL_SisLib_803A5CC4, at::TUL_SisLib_803A5CC4, at::TUL_SisLib_803A5CC4});
  plant_calls(f, at::mnCount_UpdateArrowIndicators,
              {at::lb_80011E24, at::lb_80011E24, at::TUL_JObjSetFlagsAll, at::TUL_JObjSetFlagsAll,
               at::TUL_JObjClearFlagsAll, at::TUL_JObjClearFlagsAll, at::mn_8022ED6C});
  f.stub(at::mnCount_CreateRow);
  f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80626000; });
  // Stores the joint in the object's +0x28, where the arrow update will look for it; without this
  // the intro would pass an empty joint on.
  f.stub(at::TUL_GObjObject_80390A70, [this](rt::Cpu& c) { f.set_u32(c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
  // Writes a made-up joint address through the out pointer in r4, with the joint index in its low
  // digits, so the flag calls show which arrow they were given.
  f.stub(at::lb_80011E24, [this](rt::Cpu& c) { f.set_u32(c.regs.gpr[4], 0x80627000 + c.regs.gpr[5]); });
  // Ten calls use up the count of 10 without building a row. r3 is loaded again before each one,
  // because a call may overwrite it.
  for (u32 frame = 0; frame < 10; ++frame) {
    cpu.regs.gpr[3] = kGObj;
    f.call(at::fn_80251640);
  }
  EXPECT_TRUE(f.calls_to(at::mnCount_CreateRow).empty());
  cpu.regs.gpr[3] = kGObj;
  f.call(at::fn_80251640);
  // The eleventh call finds the count spent, builds the ten rows, sets the arrows and hands over
  // to fn_802514D8.
  EXPECT_EQ(f.calls_to(at::mnCount_CreateRow).size(), 10u);
  // Top row 0: the up arrow (joint 2) hidden, the down arrow (joint 1) shown.
  ASSERT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll).size(), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetFlagsAll)[0].arg(3), 0x80627002u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjClearFlagsAll)[0].arg(3), 0x80627001u);
  EXPECT_EQ(f.calls_to(at::TUL_GObj_SetupProc).back().arg(4), at::fn_802514D8);

  // Another menu took over: every text destroyed, the free step installed.
  f.clear_calls();
  // Any id other than 0x20 tells the step that its menu has been left. The step is called
  // directly, although the intro has already handed over.
  f.set_u8(0x804A04F0, 28);
  // The first title slot and the last value slot are filled, so a loop that misses either end
  // loses a release. The screen's own title at +0x58 is still there from the entry and makes the
  // third.
  f.set_u32(kData + 0x08, 0x80628000);
  f.set_u32(kData + 0x30 + 4 * 9, 0x80628100);
  cpu.regs.gpr[3] = kGObj;
  f.call(at::fn_80251640);
  const auto dropped = f.calls_to(at::TUL_SisLib_803A5CC4);
  ASSERT_EQ(dropped.size(), 3u);
  EXPECT_EQ(dropped[0].arg(3), 0x80628000u);
  EXPECT_EQ(dropped[1].arg(3), 0x80628100u);
  EXPECT_EQ(dropped[2].arg(3), kTitle);
  // The slot is emptied after the release, so a later pass cannot release the same text twice.
  EXPECT_EQ(rt::read32(cpu, kData + 0x08), 0u);
  EXPECT_EQ(f.calls_to(at::TUL_GObj_SetupProc).back().arg(4), at::fn_802514B8);
}

}  // namespace
}  // namespace korv::game::mn_count_smoke
