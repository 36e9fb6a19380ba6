// The multi-man outcome and records on the port fixture: the result
// accessors, the record writers, the outcome written into the records, the
// record cue and the one-kind view.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_multi_man_records_smoke_test {
namespace gm_multi_man_records_smoke {
namespace {

// Plants a match outcome and the records it is measured against in guest memory, runs one guest
// function and reads back memory, registers or stub calls. The rule for beating a record goes by
// mode: in 33 and 34 a win must be faster, in 35 and 36 a win needs more KOs, in 37 and 38 more
// KOs are enough. The write test and the cue test plant the same baseline, 30 KOs and 1000 frames,
// and apply that rule from both sides.
constexpr u32 kCleared = 0x80181A14;
constexpr u32 kKoCount = 0x80181A24;
constexpr u32 kFrames = 0x80181A34;
constexpr u32 kSetCleared = 0x80181A44;
constexpr u32 kSetKos = 0x80181AC8;
constexpr u32 kSetFrames = 0x80181B64;
constexpr u32 kIsMultiMan = 0x80182510;
constexpr u32 kStartResult = 0x80182554;
constexpr u32 kWriteRecords = 0x80182578;
constexpr u32 kRecordCue = 0x80182B5C;
constexpr u32 kView = 0x80182DF0;

constexpr u32 kGameMode = 0x801A4310;
constexpr u32 kSelKind = 0x80164024;
constexpr u32 kFlag33 = 0x8015D6BC;
constexpr u32 kFlag34 = 0x8015D710;
constexpr u32 kRumble = 0x80167858;
constexpr u32 kValue350 = 0x8016B350;
constexpr u32 kValue364 = 0x8016B364;
constexpr u32 kValue378 = 0x8016B378;

constexpr u32 kResult = 0x80473594;
constexpr u32 kViewRecord = 0x804D65E0;

// Holds for modes 33 to 38, one block of 192 bytes each; the subtraction is unsigned, so 32 would
// land before the table. Mode 34 starts at 0x803D8DC8.
constexpr u32 block(u32 mode) { return 0x803D8D08 + 192 * (mode - 33); }
// Frame words come first and end where the cleared bytes begin at 0x6C, so there is room for 27
// kinds; the KO halfwords start at 0x88. For mode 34 and kind 9 the three addresses are
// 0x803D8DEC, 0x803D8E3D and 0x803D8E62.
constexpr u32 frames_at(u32 mode, u32 kind) { return block(mode) + 4 * kind; }
constexpr u32 cleared_at(u32 mode, u32 kind) { return block(mode) + 0x6C + kind; }
constexpr u32 kos_at(u32 mode, u32 kind) { return block(mode) + 0x88 + 2 * kind; }

struct MultiManOutcomeRecords : ::testing::Test {
  testing::PortFixture f;
  u32 game_mode = 0;
  u32 flag = 0;
  MultiManOutcomeRecords() {
    f.register_unit("vantor/gm/gm_181A");
    f.stub(kGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = game_mode; });
    // Adds 0x100 so that bits above the low byte would be noticed: kind 4 comes back as 0x104, and
    // the cue test still expects the flag query to get 4.
    f.stub(kSelKind, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x100; });
    f.stub(kFlag33, [this](rt::Cpu& c) { c.regs.gpr[3] = flag; });
    f.stub(kFlag34, [this](rt::Cpu& c) { c.regs.gpr[3] = flag; });
    for (u32 a : {kRumble, kValue350, kValue364, kValue378}) f.stub(a);
    plant_calls(f, kIsMultiMan, {kGameMode});
    for (u32 fn : {kWriteRecords, kRecordCue})
      plant_calls(f, fn, {kSelKind, kFlag33, kSelKind, kFlag34, kValue364, kValue378, kValue350, kValue364, kRumble});
  }
  // Also shows the layout of the outcome block: cleared byte at 0, KO halfword at 2, then frames,
  // mode and kind as words at 4, 8 and 12.
  void result(u8 cleared, u16 kos, u32 frames, u32 mode, u32 kind) {
    f.set_u8(kResult + 0, cleared);
    f.set_u16(kResult + 2, kos);
    f.set_u32(kResult + 4, frames);
    f.set_u32(kResult + 8, mode);
    f.set_u32(kResult + 12, kind);
  }
  // The mode must be 33 to 38, or the stores fall outside the record table.
  void records(u32 mode, u32 kind, u8 cleared, u16 kos, u32 frames) {
    f.set_u8(cleared_at(mode, kind), cleared);
    f.set_u16(kos_at(mode, kind), kos);
    f.set_u32(frames_at(mode, kind), frames);
  }
};

TEST_F(MultiManOutcomeRecords, ResultAccessorsAndWriters) {
  // Each value has its top bit set, so an accessor that extended the sign would return 0xFFFFFFC1
  // instead of 0xC1.
  result(0xC1, 0x8123, 0x89ABCDEF, 0, 0);
  f.call(kCleared);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xC1u);
  f.call(kKoCount);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x8123u);
  f.call(kFrames);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x89ABCDEFu);

  // The modes just outside the range must store nothing. Inside it one value, 0x12345678, goes to
  // all three writers and is cut to the field's width: 0x78, 0x5678 and the full word.
  for (u32 mode : {32u, 33u, 38u, 39u}) {
    const bool writes = mode == 33 || mode == 38;
    for (u32 fn : {kSetCleared, kSetKos, kSetFrames}) {
      f.cpu().regs.gpr[3] = 5;
      f.cpu().regs.gpr[4] = mode;
      f.cpu().regs.gpr[5] = 0x12345678;
      const auto log = f.call(fn);
      ASSERT_EQ(log.size(), writes ? 1u : 0u) << mode;
    }
    if (!writes) continue;
    EXPECT_EQ(rt::read8(f.cpu(), cleared_at(mode, 5)), 0x78u);
    EXPECT_EQ(rt::read16(f.cpu(), kos_at(mode, 5)), 0x5678u);
    EXPECT_EQ(rt::read32(f.cpu(), frames_at(mode, 5)), 0x12345678u);
  }
}

TEST_F(MultiManOutcomeRecords, MultiManModeTest) {
  // 0x121 has the low byte 33 and passes, so the mode is judged by that byte.
  struct Case {
    u32 mode, result;
  } cases[] = {{32, 0}, {33, 1}, {38, 1}, {39, 0}, {0x121, 1}, {0, 0}};
  for (const Case& c : cases) {
    game_mode = c.mode;
    f.call(kIsMultiMan);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result) << c.mode;
  }
}

TEST_F(MultiManOutcomeRecords, StartOfAMatchClearsTheOutcome) {
  result(1, 7, 9, 0, 0);
  f.cpu().regs.gpr[3] = 0x80000019;
  f.cpu().regs.gpr[4] = 40;
  const auto log = f.call(kStartResult);
  // The order of the stores is checked too: kind, mode, cleared, frames, KOs. Mode 40 lies outside
  // the record modes and is stored all the same.
  EXPECT_EQ(testing::store_texts(log),
            (std::vector<std::string>{"804735A0: 80000019", "8047359C: 00000028", "80473594: 00", "80473598: 00000000",
                                      "80473596: 0000"}));
}

// A faster win in 33 or 34 replaces all three fields, even when its KOs are fewer (12 over 30). A
// loss there can still raise the KO count, unless the flag is set. In the other modes the frame
// record stays at 1000. Ties never count, and 0x8000 beats 30 because KOs compare as unsigned.
TEST_F(MultiManOutcomeRecords, OutcomeWrittenWhereItBeatsTheRecord) {
  struct Case {
    const char* what;
    u32 mode;
    u8 cleared;
    u16 kos;
    u32 frames;
    u32 flag;
    u8 want_cleared;
    u16 want_kos;
    u32 want_frames;
  } cases[] = {
      {"faster win", 33, 1, 12, 500, 0, 1, 12, 500},
      {"equal time", 34, 1, 90, 1000, 0, 0, 30, 1000},
      {"slower win with more KOs", 33, 1, 90, 2000, 0, 0, 30, 1000},
      {"loss with more KOs", 34, 0, 31, 10, 0, 0, 31, 1000},
      {"loss with more KOs, flag set", 33, 0, 31, 10, 1, 0, 30, 1000},
      {"loss with equal KOs", 33, 0, 30, 10, 0, 0, 30, 1000},
      {"clock win with more KOs", 35, 1, 31, 10, 0, 1, 31, 1000},
      {"clock loss with more KOs", 36, 0, 31, 10, 0, 0, 30, 1000},
      {"one-fall with more KOs", 37, 0, 0x8000, 10, 0, 0, 0x8000, 1000},
      {"one-fall with fewer KOs", 38, 1, 29, 10, 0, 0, 30, 1000},
  };
  for (const Case& c : cases) {
    // Planted anew for each case, since a case that beats the record changes it.
    records(c.mode, 9, 0, 30, 1000);
    result(c.cleared, c.kos, c.frames, c.mode, 9);
    flag = c.flag;
    f.call(kWriteRecords);
    EXPECT_EQ(rt::read8(f.cpu(), cleared_at(c.mode, 9)), c.want_cleared) << c.what;
    EXPECT_EQ(rt::read16(f.cpu(), kos_at(c.mode, 9)), c.want_kos) << c.what;
    EXPECT_EQ(rt::read32(f.cpu(), frames_at(c.mode, 9)), c.want_frames) << c.what;
  }
  // Another mode changes nothing.
  result(1, 99, 1, 32, 9);
  for (const std::string& store : testing::store_texts(f.call(kWriteRecords)))
    EXPECT_EQ(store.substr(0, 2), "81") << store;  // the frame's back chain only
}

TEST_F(MultiManOutcomeRecords, RecordCue) {
  struct Case {
    const char* what;
    u32 mode;
    u8 cleared;
    u16 kos;
    u32 frames;
    bool cue, not_won;
  } cases[] = {
      {"faster win", 33, 1, 0, 999, true, false},
      {"equal time", 34, 1, 99, 1000, false, false},
      {"loss", 34, 0, 99, 10, false, true},
      {"clock win, more KOs", 36, 1, 31, 10, true, false},
      {"clock loss", 35, 0, 31, 10, false, false},
      {"one-fall, more KOs", 38, 0, 31, 10, true, false},
      {"one-fall, equal", 37, 1, 30, 10, false, false},
      {"other mode", 39, 1, 99, 0, false, false},
  };
  // Two bytes with the top bit set, passed on to kRumble: the first arrives with its sign extended
  // as 0xFFFFFFFE, the second as plain 0x84.
  f.set_u8(kResult + 0x10, 0xFE);
  f.set_u8(kResult + 0x11, 0x84);
  for (const Case& c : cases) {
    // Mode 39 has no block in the table, so no baseline is planted for it.
    if (c.mode <= 38) records(c.mode, 4, 0, 30, 1000);
    result(c.cleared, c.kos, c.frames, c.mode, 4);
    f.clear_calls();
    f.call(kRecordCue);
    const auto rumble = f.calls_to(kRumble);
    ASSERT_EQ(rumble.size(), c.cue ? 1u : 0u) << c.what;
    if (c.cue) {
      EXPECT_EQ(std::vector<u32>(rumble[0].r.begin(), rumble[0].r.begin() + 4),
                (std::vector<u32>{0xFFFFFFFE, 0x84, 13, 90}))
          << c.what;
      EXPECT_EQ(f.calls_to(kValue350)[0].arg(3), 40000u);
      EXPECT_EQ(f.calls_to(kValue364)[0].arg(3), 324u);
    }
    // A loss in mode 34 makes no rumble but still reaches kValue364 and kValue378 with values of
    // its own.
    if (c.not_won) {
      EXPECT_EQ(f.calls_to(kValue364)[0].arg(3), 328u);
      EXPECT_EQ(f.calls_to(kValue378)[0].arg(3), 40u);
    }
    // These two modes ask for the flag in each case here, win or loss, each through its own
    // callee.
    if (c.mode == 33 || c.mode == 34) {
      const auto sel = f.calls_to(kSelKind);
      ASSERT_EQ(sel.size(), 1u);
      EXPECT_EQ(sel[0].arg(3), 4u);
      EXPECT_EQ(f.calls_to(c.mode == 33 ? kFlag33 : kFlag34)[0].arg(3), 4u);
    }
  }
}

TEST_F(MultiManOutcomeRecords, ViewOfOneKind) {
  // Mode 33 copies the frame record; mode 36 leaves the word at offset 4 as it was.
  for (u32 mode : {33u, 36u}) {
    records(mode, 7, 0xFE, 0x8001, 0xCAFEF00D);
    f.set_u8(kViewRecord, 0x95);
    f.set_u32(kViewRecord + 4, 0x11111111);
    f.cpu().regs.gpr[3] = 7;
    f.cpu().regs.gpr[4] = mode;
    f.call(kView);
    EXPECT_EQ(f.cpu().regs.gpr[3], kViewRecord);
    // The cleared bit goes into the top bit and the other seven are kept: 0x95 becomes 0x15, and
    // further down 0x00 becomes 0x80.
    EXPECT_EQ(rt::read8(f.cpu(), kViewRecord), 0x15u);  // bit 0 of 0xFE is 0
    EXPECT_EQ(rt::read16(f.cpu(), kViewRecord + 2), 0x8001u);
    EXPECT_EQ(rt::read32(f.cpu(), kViewRecord + 4), mode == 33 ? 0xCAFEF00Du : 0x11111111u);
  }
  f.set_u8(cleared_at(34, 2), 1);
  f.set_u8(kViewRecord, 0x00);
  f.cpu().regs.gpr[3] = 2;
  f.cpu().regs.gpr[4] = 34;
  f.call(kView);
  EXPECT_EQ(rt::read8(f.cpu(), kViewRecord), 0x80u);
  // A mode past the range leaves the view untouched, with no store at all.
  f.cpu().regs.gpr[4] = 39;
  EXPECT_TRUE(f.call(kView).empty());
  EXPECT_EQ(f.cpu().regs.gpr[3], kViewRecord);
}

}  // namespace
}  // namespace gm_multi_man_records_smoke
}  // namespace korv::game::gm_multi_man_records_smoke_test
