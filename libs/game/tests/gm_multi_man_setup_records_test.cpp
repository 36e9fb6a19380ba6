// The multi-man match set-up and its outcome records read from outside: what
// the set-up resets, loads and copies and in which order, the outcome's start,
// accessors and writers, the record cue, the records written from an outcome
// and the one-kind view, with the unsigned and narrow edges of each.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_multi_man_setup_records_test {
namespace gm_multi_man_setup_records {
namespace {

constexpr u32 kCleared = 0x80181A14;
constexpr u32 kKoCount = 0x80181A24;
constexpr u32 kFramesOf = 0x80181A34;
constexpr u32 kSetCleared = 0x80181A44;
constexpr u32 kSetKos = 0x80181AC8;
constexpr u32 kSetFrames = 0x80181B64;
constexpr u32 kSetUp = 0x80182174;
constexpr u32 kIsMultiMan = 0x80182510;
constexpr u32 kStartResult = 0x80182554;
constexpr u32 kWriteRecords = 0x80182578;
constexpr u32 kRecordCue = 0x80182B5C;
constexpr u32 kView = 0x80182DF0;

constexpr u32 kArchive = 0x80016DBC;
constexpr u32 kPadPort = 0x8003345C;
constexpr u32 kGetNametag = 0x8003556C;
constexpr u32 kFlag33 = 0x8015D6BC;
constexpr u32 kFlag34 = 0x8015D710;
constexpr u32 kSelKind = 0x80164024;
constexpr u32 kRumble = 0x80167858;
constexpr u32 kDefaults = 0x8016795C;
constexpr u32 kSound = 0x80168F88;
constexpr u32 kValue350 = 0x8016B350;
constexpr u32 kValue364 = 0x8016B364;
constexpr u32 kValue378 = 0x8016B378;
constexpr u32 kGameMode = 0x801A4310;
constexpr u32 kSetupProc = 0x8038FD54;
constexpr u32 kCreate = 0x803901F0;

constexpr u32 kSpawnCount = 0x80472ED8;
constexpr u32 kKoCarry = 0x80472EDC;
constexpr u32 kStartDelay = 0x80472EE0;
constexpr u32 kTemplate = 0x80472EE4;
constexpr u32 kModeTables = 0x8047357C;
// The outcome is one packed record: flag byte at +0, KO halfword at +2, frame word at +4, mode at
// +8, kind at +12, then the port and nametag bytes at +16 and +17.
constexpr u32 kResult = 0x80473594;
constexpr u32 kResultKos = 0x80473596;
constexpr u32 kResultFrames = 0x80473598;
constexpr u32 kResultMode = 0x8047359C;
constexpr u32 kResultKind = 0x804735A0;
constexpr u32 kResultPad = 0x804735A4;
constexpr u32 kResultNametag = 0x804735A5;
constexpr u32 kViewRecord = 0x804D65E0;
constexpr u32 kDefaultTable = 0x80640000;

// Entries are 16 bytes and there is room for 101: entry(101) would be 0x80472F2C + 0x650 =
// 0x8047357C, which is kModeTables.
constexpr u32 entry(u32 i) { return 0x80472F2C + 16 * i; }
// Valid for modes 33 to 38 only. The subtraction is unsigned, so mode 32 wraps round to the 192
// bytes before the first block.
constexpr u32 block(u32 mode) { return 0x803D8D08 + 192 * (mode - 33); }
// Each block holds 27 frame words, then flag bytes from +0x6C, then KO halfwords from +0x88. Kind
// 26 is the last that fits: its frame word at +0x68 ends exactly where the flags begin.
constexpr u32 frames_at(u32 mode, u32 kind) { return block(mode) + 4 * kind; }
constexpr u32 cleared_at(u32 mode, u32 kind) { return block(mode) + 0x6C + kind; }
constexpr u32 kos_at(u32 mode, u32 kind) { return block(mode) + 0x88 + 2 * kind; }

// Keeps the log's order but drops addresses from 0x81000000 up, where the stack lies, so that a
// function's frame saves do not have to be listed in the expectations.
std::vector<std::string> stores_off_stack(const mem::WriteLog& log) {
  std::vector<std::string> out;
  for (const auto& e : log)
    if (e.addr < 0x81000000) out.push_back(testing::store_texts({e})[0]);
  return out;
}
// Must match the text of testing::store_texts: store(kResultKos, 3, 2) gives "80473596: 0003". The
// width only pads, so a value too wide for its byte count prints in full and is not cut down.
std::string store(u32 addr, u32 value, u32 bytes) {
  return fmt::format("{:08X}: {:0{}X}", addr, value, 2 * bytes);
}

// The comparison covers all four registers, including ones the callee does not take. A test has to
// blank or copy those before comparing.
struct Call {
  u32 target, r3, r4, r5, r6;
  bool operator==(const Call&) const = default;
};

// GoogleTest builds a new fixture for each test, so planted memory and recorded calls do not pass
// from one test to the next. Within a test they stay until reset or overwritten.
struct MultiManSetupRecords : ::testing::Test {
  testing::PortFixture f;
  u32 game_mode = 33;
  u32 flag = 0;
  u32 pad_port = 1, nametag = 4;
  std::vector<Call> calls;
  std::function<void(rt::Cpu&)> on_flag;

  MultiManSetupRecords() {
    f.register_unit("vantor/gm/gm_181A");
    // The registers are recorded before `then` runs, because `then` puts the answer in r3 and
    // would overwrite the first argument.
    auto record = [this](u32 target, std::function<void(rt::Cpu&)> then = nullptr) {
      f.stub(target, [this, target, then](rt::Cpu& c) {
        calls.push_back({target, c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6]});
        if (then) then(c);
      });
    };
    // The field is read when the call happens, so a test can set game_mode after construction and
    // between calls.
    record(kGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = game_mode; });
    // The high byte 0xAB is there to show truncation: kind 0x11 gives 0xAB22, and a caller that
    // passes on only the low byte hands over 0x22.
    record(kSelKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0xAB00 + c.regs.gpr[3] * 2; });
    for (u32 a : {kFlag33, kFlag34})
      record(a, [this](rt::Cpu& c) {
        c.regs.gpr[3] = flag;
        if (on_flag) on_flag(c);
      });
    record(kPadPort, [this](rt::Cpu& c) { c.regs.gpr[3] = pad_port; });
    record(kGetNametag, [this](rt::Cpu& c) { c.regs.gpr[3] = nametag; });
    record(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80715550; });
    for (u32 a : {kRumble, kValue350, kValue364, kValue378, kArchive, kDefaults, kSound, kSetupProc}) record(a);
    // The position in each list is the call site: entry n returns to offset 4 * (n + 1), which the
    // call-site tests check. A callee reached from two places is therefore listed twice, and
    // reordering a list changes the expected offsets.
    plant_calls(f, kIsMultiMan, {kGameMode});
    plant_calls(f, kRecordCue,
                {kSelKind, kFlag33, kSelKind, kFlag34, kValue364, kValue378, kValue350, kValue364, kRumble});
    plant_calls(f, kWriteRecords, {kSelKind, kFlag33, kSelKind, kFlag34});
    plant_calls(f, kSetUp, {kGameMode, kArchive, kDefaults, kPadPort, kGetNametag, kCreate, kSetupProc, kSound});
    // Every mode's table a lone end entry unless a test gives one.
    f.set_u32(kDefaultTable, 999);
    for (u32 k = 0; k < 6; ++k) f.set_u32(kModeTables + 4 * k, kDefaultTable);
  }
  std::vector<u32> targets() const {
    std::vector<u32> v;
    for (const Call& c : calls) v.push_back(c.target);
    return v;
  }
  // Both recorders are cleared together. The fixture keeps its own call list beside `calls`, and
  // clearing one alone would leave old calls in the other.
  void reset() {
    calls.clear();
    f.clear_calls();
  }
  // Leaves the port and nametag bytes alone, so a test can set them once and run many outcomes.
  void outcome(u32 mode, u32 kind, u8 cleared, u16 kos, u32 frames) {
    f.set_u32(kResultMode, mode);
    f.set_u32(kResultKind, kind);
    f.set_u8(kResult, cleared);
    f.set_u16(kResultKos, kos);
    f.set_u32(kResultFrames, frames);
  }
  // The mode must be 33 to 38, since block() would otherwise give an address outside the six
  // blocks. Callers check this first.
  void records(u32 mode, u32 kind, u8 cleared, u16 kos, u32 frames) {
    f.set_u8(cleared_at(mode, kind), cleared);
    f.set_u16(kos_at(mode, kind), kos);
    f.set_u32(frames_at(mode, kind), frames);
  }
};

// ---------------------------------------------------------------------------
// Set-up of a match

TEST_F(MultiManSetupRecords, SetUpStoresInItsOrder) {
  game_mode = 0x4421;  // mode 33 in the low byte
  // Port and nametag are given more than eight bits so that the byte stores show the cut:
  // 0xFFFFFF83 is kept as 0x83 and 0x1F7 as 0xF7.
  pad_port = 0xFFFFFF83;
  nametag = 0x1F7;
  const u32 src = 0x80610000;
  f.set_u32(kModeTables, src);
  f.set_u32(src + 0, 0xFFFFFFFF);
  // Four different bytes, so a swap among +4 to +7 would show. The expected order writes +4 and
  // +5, then the words at +8 and +12, and only then +6 and +7.
  f.set_u32(src + 4, 0x8192A3B4);
  f.set_u32(src + 8, 0x7FA00001);  // a signalling NaN copied as it is
  f.set_u32(src + 12, 0x80000001);
  // 999 marks the end entry. It is copied with all its fields like the others, and copying stops
  // after it.
  f.set_u32(src + 16, 999);
  f.set_u32(src + 20, 0x01020304);
  f.set_u32(src + 24, 0x3F800000);
  f.set_u32(src + 28, 0x40000000);
  // The defaults leave a byte +13 that the one-bit store must keep.
  f.stub(kDefaults, [](rt::Cpu& c) { rt::write8(c, c.regs.gpr[3] + 13, 0x71); });
  f.set_u32(kSpawnCount, 5);
  const auto log = f.call(kSetUp);
  const std::vector<std::string> expected = {
      store(kSpawnCount, 0, 4),
      store(kKoCarry, 0, 4),
      store(kStartDelay, 0, 4),
      store(kTemplate + 13, 0x71, 1),  // the defaults' own store
      store(kTemplate + 0, 27, 1),
      store(kTemplate + 1, 1, 1),
      store(kTemplate + 2, 1, 1),
      store(kTemplate + 13, 0x79, 1),
      store(entry(0), 0xFFFFFFFF, 4),
      store(entry(0) + 4, 0x81, 1),
      store(entry(0) + 5, 0x92, 1),
      store(entry(0) + 8, 0x7FA00001, 4),
      store(entry(0) + 12, 0x80000001, 4),
      store(entry(0) + 6, 0xA3, 1),
      store(entry(0) + 7, 0xB4, 1),
      store(entry(1), 999, 4),
      store(entry(1) + 4, 0x01, 1),
      store(entry(1) + 5, 0x02, 1),
      store(entry(1) + 8, 0x3F800000, 4),
      store(entry(1) + 12, 0x40000000, 4),
      store(entry(1) + 6, 0x03, 1),
      store(entry(1) + 7, 0x04, 1),
      store(kResultPad, 0x83, 1),
      store(kResultNametag, 0xF7, 1),
  };
  EXPECT_EQ(stores_off_stack(log), expected);
}

TEST_F(MultiManSetupRecords, SetUpCallsItsCalleesWithTheirArguments) {
  game_mode = 36;
  // In the PowerPC calling convention CR bit 6 tells a variadic callee whether float registers
  // carry arguments. Starting with it set proves that the set-up clears it itself before the
  // archive call.
  f.cpu().regs.cr = 0xFFFFFFFF;  // a CR bit 6 left set by the caller
  f.call(kSetUp);
  EXPECT_EQ(targets(),
            (std::vector<u32>{kGameMode, kArchive, kDefaults, kPadPort, kGetNametag, kCreate, kSetupProc, kSound}));
  // The first eight integer arguments travel in r3 to r10. Every second one is a word of
  // kModeTables, where the callee is to leave the six table addresses.
  const auto load = f.calls_to(kArchive).at(0);
  EXPECT_EQ(std::vector<u32>(load.r.begin(), load.r.end()),
            (std::vector<u32>{0x803D9188, 0x8047357C, 0x803D9198, 0x80473580, 0x803D91B4, 0x80473584, 0x803D91D0,
                              0x80473588}));
  // The remaining arguments lie on the stack from sp + 8, above the back chain and the saved link
  // register word. The final 0 ends the variadic list.
  std::vector<u32> stacked;
  for (u32 n = 0; n < 6; ++n) stacked.push_back(rt::read32(f.cpu(), load.sp + 8 + 4 * n));
  EXPECT_EQ(stacked, (std::vector<u32>{0x803D91EC, 0x8047358C, 0x803D9208, 0x80473590, 0x803D9224, 0}));
  EXPECT_FALSE(load.float_args());
  EXPECT_EQ(calls[2].r3, kTemplate);
  EXPECT_EQ(calls[3].r3, 0u);
  EXPECT_EQ(calls[4].r3, 0u);
  // r6 is compared with itself, so only the first three arguments are checked here.
  EXPECT_EQ(calls[5], (Call{kCreate, 15, 17, 0, calls[5].r6}));
  EXPECT_EQ(calls[6].r3, 0x80715550u);
  EXPECT_EQ(calls[6].r4, 0x80181E18u);
  EXPECT_EQ(calls[6].r5, 21u);
}

TEST_F(MultiManSetupRecords, EachModeCopiesItsOwnTableUpToTheEndEntry) {
  // `copied` is one more than `length` because the end entry is copied too. The last two cases
  // meet at 101: one has its end entry in the final place, the other has none and is stopped by
  // the size of the array.
  struct Case {
    u32 game_mode;
    u32 length;  // source entries before the end entry; 0xFF: no end entry at all
    u32 copied;
  } cases[] = {{33, 0, 1}, {34, 4, 5}, {35, 2, 3}, {0x1324, 1, 2}, {37, 99, 100}, {38, 100, 101}, {38, 0xFF, 101}};
  for (const Case& c : cases) {
    const u32 m = c.game_mode & 0xFF;
    // Every mode's table a different source, each entry marked with its mode.
    for (u32 k = 0; k < 6; ++k) f.set_u32(kModeTables + 4 * k, 0x80620000 + 0x1000 * k);
    const u32 src = 0x80620000 + 0x1000 * (m - 33);
    // The source has 102 entries, one more than the destination holds, so a copy that ran too far
    // would find live data to write.
    for (u32 n = 0; n < 102; ++n) {
      // Ordinary entries take the states -1, -2 and -3 in turn, so none of these negative values
      // may end the copy.
      f.set_u32(src + 16 * n, n == c.length ? 999 : u32(-1 - i32(n % 3)));
      // The product wraps at 32 bits, so mode 33 marks its entries 0x10000000 and mode 38
      // 0x60000000. The marks stay distinct, and a copy from the wrong mode's table shows.
      f.set_u32(src + 16 * n + 4, 0x10000000 * m + n);
      f.set_u32(src + 16 * n + 8, 0x3F000000 + n);
      f.set_u32(src + 16 * n + 12, 0xC0000000 + n);
    }
    // A marker in every destination entry tells the untouched ones from the copied ones
    // afterwards.
    for (u32 n = 0; n < 101; ++n) f.set_u32(entry(n), 0x5151);
    game_mode = c.game_mode;
    f.call(kSetUp);
    const std::string what = fmt::format("mode {:#x}", c.game_mode);
    for (u32 n = 0; n < 101; ++n) {
      if (n < c.copied) {
        EXPECT_EQ(rt::read32(f.cpu(), entry(n) + 4), 0x10000000 * m + n) << what << " entry " << n;
        EXPECT_EQ(rt::read32(f.cpu(), entry(n) + 12), 0xC0000000 + n) << what;
      } else {
        EXPECT_EQ(rt::read32(f.cpu(), entry(n)), 0x5151u) << what << " entry " << n;
      }
    }
    // The word after the last entry is the first table address: never written.
    EXPECT_EQ(rt::read32(f.cpu(), kModeTables), 0x80620000u) << what;
  }
}

TEST_F(MultiManSetupRecords, OutsideTheMultiManModesNothingIsCopiedButTheRestIsDone) {
  // Both neighbours of the range, zero, and 0x1FF, whose low byte 0xFF is also outside it.
  for (u32 mode : {32u, 39u, 0u, 0x1FFu}) {
    for (u32 k = 0; k < 6; ++k) f.set_u32(kModeTables + 4 * k, 0x80630000);
    // The table holds an end entry at once, so a wrong copy would replace the 0x77 in entry 0 with
    // 999.
    f.set_u32(0x80630000, 999);
    f.set_u32(entry(0), 0x77);
    f.set_u32(kStartDelay, 91);
    f.set_u8(kTemplate, 0);
    game_mode = mode;
    reset();
    f.call(kSetUp);
    EXPECT_EQ(rt::read32(f.cpu(), entry(0)), 0x77u) << mode;
    EXPECT_EQ(rt::read32(f.cpu(), kStartDelay), 0u) << mode;
    EXPECT_EQ(rt::read8(f.cpu(), kTemplate), 27u) << mode;
    EXPECT_EQ(f.calls_to(kSetupProc).size(), 1u) << mode;
    EXPECT_EQ(f.calls_to(kSound).size(), 1u) << mode;
  }
}

// ---------------------------------------------------------------------------
// The outcome record

TEST_F(MultiManSetupRecords, StartOfTheOutcomeStoresInItsOrder) {
  // The port byte belongs to the set-up and has to survive the start of an outcome, as the last
  // check confirms.
  f.set_u8(kResultPad, 0x99);
  f.set_u32(kResultFrames, 0x12345678);
  f.set_u16(kResultKos, 0x4321);
  f.set_u8(kResult, 1);
  // Kind and mode are stored as whole words without a range check: 0x80000027 goes in unchanged.
  struct Case {
    u32 kind, mode;
  } cases[] = {{0x12, 33}, {0xFFFFFFA1, 0x80000027}, {0, 0}};
  for (const Case& c : cases) {
    f.cpu().regs.gpr[3] = c.kind;
    f.cpu().regs.gpr[4] = c.mode;
    const auto log = f.call(kStartResult);
    // The full log is compared, stack included, so the function may not store anything beyond
    // these five fields.
    EXPECT_EQ(testing::store_texts(log),
              (std::vector<std::string>{store(kResultKind, c.kind, 4), store(kResultMode, c.mode, 4),
                                        store(kResult, 0, 1), store(kResultFrames, 0, 4), store(kResultKos, 0, 2)}));
  }
  EXPECT_EQ(rt::read8(f.cpu(), kResultPad), 0x99u);
}

TEST_F(MultiManSetupRecords, OutcomeAccessorsReadTheirWidths) {
  // One word fills the first three fields: 0xFE is the flag, 0x7F an unused byte and 0x8001 the KO
  // count. Both narrow reads must be zero-extended, giving 0x8001 and not 0xFFFF8001.
  f.set_u32(kResult, 0xFE7F8001);
  f.set_u32(kResultFrames, 0xFFFFFFF0);
  f.cpu().regs.gpr[3] = 0xAAAAAAAA;
  f.call(kCleared);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFEu);
  f.call(kKoCount);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x8001u);
  f.call(kFramesOf);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFF0u);
}

TEST_F(MultiManSetupRecords, RecordWritersOnlyForTheSixModes) {
  // The value 0x12345687 is cut to each field's width: 0x87 for the flag, 0x5687 for KOs, the
  // whole word for frames. Mode 0x80000022 has 34 in its low byte yet stores nothing, because the
  // writers compare the full word.
  struct Case {
    u32 fn, mode;
    std::vector<std::string> stores;
  } cases[] = {
      {kSetCleared, 33, {store(cleared_at(33, 26), 0x87, 1)}},
      {kSetCleared, 38, {store(cleared_at(38, 26), 0x87, 1)}},
      {kSetCleared, 32, {}},
      {kSetCleared, 39, {}},
      {kSetKos, 35, {store(kos_at(35, 26), 0x5687, 2)}},
      {kSetKos, 0xFFFFFFFF, {}},
      {kSetKos, 0x80000022, {}},
      {kSetFrames, 34, {store(frames_at(34, 26), 0x12345687, 4)}},
      {kSetFrames, 38, {store(frames_at(38, 26), 0x12345687, 4)}},
      {kSetFrames, 39, {}},
  };
  for (const Case& c : cases) {
    f.cpu().regs.gpr[3] = 26;
    f.cpu().regs.gpr[4] = c.mode;
    f.cpu().regs.gpr[5] = 0x12345687;
    const auto log = f.call(c.fn);
    EXPECT_EQ(testing::store_texts(log), c.stores) << fmt::format("{:08X} mode {:#x}", c.fn, c.mode);
  }
}

TEST_F(MultiManSetupRecords, MultiManModeTestLooksAtTheLowByte) {
  struct Case {
    u32 mode, is;
  } cases[] = {{32, 0}, {33, 1}, {35, 1}, {38, 1}, {39, 0}, {0, 0}, {0x121, 1}, {0xFF26, 1}, {0x2100, 0}, {0xA1, 0}};
  for (const Case& c : cases) {
    game_mode = c.mode;
    f.call(kIsMultiMan);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.is) << c.mode;
  }
}

// ---------------------------------------------------------------------------
// The record cue

TEST_F(MultiManSetupRecords, RecordCueByModeAndOutcome) {
  constexpr u32 K = 0x11;
  struct Case {
    u32 mode;
    u8 cleared;
    u32 frames, best_frames;
    u16 kos, best_kos;
    std::vector<Call> calls;
  };
  const Call sel = {kSelKind, K, 0, 0, 0};
  const Call flag33 = {kFlag33, 0x22, 0, 0, 0};  // low byte of the selection kind 0xAB22
  const Call flag34 = {kFlag34, 0x22, 0, 0, 0};
  // The port byte 0x85 arrives sign-extended as 0xFFFFFF85, the nametag byte 0x9A zero-extended.
  const std::vector<Call> cue = {{kValue350, 40000, 0, 0, 0}, {kValue364, 324, 0, 0, 0},
                                 {kRumble, 0xFFFFFF85, 0x9A, 13, 90}};
  auto with = [](std::vector<Call> head, const std::vector<Call>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // Modes 33 and 34 need a win in fewer frames, and a tie gives nothing even with 50 KOs against
  // 0. Modes 35 and 36 need a win with more KOs; 37 and 38 need only more KOs. KOs compare
  // unsigned: 0x8000 beats 0x7FFF, and 3 does not beat 0x8000.
  const Case cases[] = {
      {33, 1, 99, 100, 0, 0, with({sel, flag33}, cue)},
      {33, 1, 100, 100, 50, 0, {sel, flag33}},
      {34, 2, 0x7FFFFFFF, 0x80000000, 0, 0, with({sel, flag34}, cue)},  // an unsigned compare
      {34, 1, 0x80000000, 0x7FFFFFFF, 0, 0, {sel, flag34}},
      {33, 0, 1, 100, 900, 0, {sel, flag33, {kValue364, 328, 0, 0, 0}, {kValue378, 40, 0, 0, 0}}},
      {34, 0, 1, 100, 0, 0, {sel, flag34, {kValue364, 328, 0, 0, 0}, {kValue378, 40, 0, 0, 0}}},
      {35, 1, 0, 0, 5, 4, cue},
      {36, 3, 0, 0, 0x8000, 0x7FFF, cue},
      {35, 1, 0, 0, 4, 4, {}},
      {36, 0, 0, 0, 5, 4, {}},
      {37, 0, 0, 0, 0x8000, 0x7FFF, cue},
      {38, 1, 0, 0, 3, 0x8000, {}},
      {38, 0, 0, 0, 7, 7, {}},
      {32, 1, 0, 100, 100, 0, {}},
      {39, 1, 0, 100, 100, 0, {}},
  };
  f.set_u8(kResultPad, 0x85);
  f.set_u8(kResultNametag, 0x9A);
  for (const Case& c : cases) {
    outcome(c.mode, K, c.cleared, c.kos, c.frames);
    if (c.mode >= 33 && c.mode <= 38) records(c.mode, K, 0, c.best_kos, c.best_frames);
    reset();
    const auto log = f.call(kRecordCue);
    const std::string what = fmt::format("mode {} cleared {} frames {:#x}/{:#x} kos {:#x}/{:#x}", c.mode,
                                         c.cleared, c.frames, c.best_frames, c.kos, c.best_kos);
    std::vector<Call> got = calls;
    // The callees that take fewer arguments: compare what they take.
    for (Call& g : got) {
      // Registers a callee does not take hold whatever was left in them, so they are zeroed to
      // match the expected calls.
      if (g.target != kRumble) g.r4 = g.r5 = g.r6 = 0;
    }
    EXPECT_EQ(got, c.calls) << what;
    EXPECT_TRUE(stores_off_stack(log).empty()) << what;
  }
}

// The kind indexes the records as the whole word; only the selection kind
// asked for takes its low byte.
TEST_F(MultiManSetupRecords, RecordCueIndexesTheRecordsWithTheWholeKind) {
  // The low byte of 0x10C is 0x0C. That record holds 9 KOs, which 5 would not beat, so a cue
  // proves the record at the whole kind, with 4, was used.
  outcome(35, 0x10C, 1, 5, 0);
  records(35, 0x10C, 0, 4, 0);
  records(35, 0x0C, 0, 9, 0);
  f.call(kRecordCue);
  EXPECT_EQ(f.calls_to(kValue350).size(), 1u);
  reset();
  // The same trap for times: 7 frames beat the 8 stored at 0x10C but not the 6 stored at 0x0C.
  outcome(33, 0x10C, 1, 0, 7);
  records(33, 0x10C, 0, 0, 8);
  records(33, 0x0C, 0, 0, 6);
  f.call(kRecordCue);
  EXPECT_EQ(f.calls_to(kSelKind).at(0).arg(3), 0x0Cu);
  EXPECT_EQ(f.calls_to(kValue350).size(), 1u);
}

// The lost and the won outcome have separate sites for kValue364, at 20 and 32, so the offsets
// show which branch made the call. Modes 33 and 34 also ask for the selection kind from different
// sites.
TEST_F(MultiManSetupRecords, RecordCueCallsFromItsSites) {
  outcome(34, 3, 0, 0, 0);
  f.call(kRecordCue);
  EXPECT_EQ(testing::return_offsets(f, kRecordCue, kSelKind), (std::vector<u32>{12}));
  EXPECT_EQ(testing::return_offsets(f, kRecordCue, kFlag34), (std::vector<u32>{16}));
  EXPECT_EQ(testing::return_offsets(f, kRecordCue, kValue364), (std::vector<u32>{20}));
  EXPECT_EQ(testing::return_offsets(f, kRecordCue, kValue378), (std::vector<u32>{24}));
  reset();
  outcome(33, 3, 1, 0, 5);
  records(33, 3, 0, 0, 6);
  f.call(kRecordCue);
  EXPECT_EQ(testing::return_offsets(f, kRecordCue, kSelKind), (std::vector<u32>{4}));
  EXPECT_EQ(testing::return_offsets(f, kRecordCue, kFlag33), (std::vector<u32>{8}));
  EXPECT_EQ(testing::return_offsets(f, kRecordCue, kValue350), (std::vector<u32>{28}));
  EXPECT_EQ(testing::return_offsets(f, kRecordCue, kValue364), (std::vector<u32>{32}));
  EXPECT_EQ(testing::return_offsets(f, kRecordCue, kRumble), (std::vector<u32>{36}));
}

// ---------------------------------------------------------------------------
// Records written from an outcome

TEST_F(MultiManSetupRecords, OutcomeWrittenWhereItBeatsTheRecord) {
  // The last kind that fits in a block, so an indexing error would soon reach a neighbouring
  // field.
  constexpr u32 K = 26;
  struct Case {
    u32 mode;
    u8 cleared;
    u32 frames, best_frames;
    u16 kos, best_kos;
    u32 flag;
    std::vector<std::string> stores;
  } cases[] = {
      // Won faster: flag, time and KO count, even a lower KO count.
      {33, 5, 50, 60, 3, 10, 0,
       {store(cleared_at(33, K), 5, 1), store(frames_at(33, K), 50, 4), store(kos_at(33, K), 3, 2)}},
      {34, 1, 0x7FFFFFFF, 0x80000000, 0x8001, 0, 1,
       {store(cleared_at(34, K), 1, 1), store(frames_at(34, K), 0x7FFFFFFF, 4), store(kos_at(34, K), 0x8001, 2)}},
      {33, 1, 60, 60, 99, 10, 0, {}},  // as fast is not faster
      {34, 1, 0x80000000, 0x7FFFFFFF, 99, 10, 0, {}},
      // Not won: more KOs count while the save-data flag is 0.
      {34, 0, 1, 60, 11, 10, 0, {store(kos_at(34, K), 11, 2)}},
      {33, 0, 1, 60, 0x8000, 0x7FFF, 0, {store(kos_at(33, K), 0x8000, 2)}},
      {33, 0, 1, 60, 11, 10, 1, {}},
      {34, 0, 1, 60, 10, 10, 0, {}},
      // Won with more KOs.
      {35, 7, 1, 60, 11, 10, 0, {store(cleared_at(35, K), 7, 1), store(kos_at(35, K), 11, 2)}},
      {36, 1, 1, 60, 0x8000, 0x7FFF, 0, {store(cleared_at(36, K), 1, 1), store(kos_at(36, K), 0x8000, 2)}},
      {35, 0, 1, 60, 11, 10, 0, {}},
      {36, 1, 1, 60, 10, 10, 0, {}},
      // More KOs, won or not; the flag stays.
      {37, 0, 1, 60, 11, 10, 0, {store(kos_at(37, K), 11, 2)}},
      {38, 1, 1, 60, 0x8000, 0x7FFF, 1, {store(kos_at(38, K), 0x8000, 2)}},
      {38, 1, 1, 60, 3, 0x8000, 0, {}},
      {32, 1, 1, 60, 11, 10, 0, {}},
      {39, 1, 1, 60, 11, 10, 0, {}},
  };
  for (const Case& c : cases) {
    outcome(c.mode, K, c.cleared, c.kos, c.frames);
    // The old flag 0xEE differs from every flag the cases write.
    if (c.mode >= 33 && c.mode <= 38) records(c.mode, K, 0xEE, c.best_kos, c.best_frames);
    flag = c.flag;
    reset();
    const auto log = f.call(kWriteRecords);
    const std::string what = fmt::format("mode {} cleared {} frames {:#x}/{:#x} kos {:#x}/{:#x} flag {}", c.mode,
                                         c.cleared, c.frames, c.best_frames, c.kos, c.best_kos, c.flag);
    EXPECT_EQ(stores_off_stack(log), c.stores) << what;
    // Only modes 33 and 34 ask for the selection kind and flag, and they do so even after a win,
    // where the flag's answer does not alter what is written.
    std::vector<u32> expected_calls;
    if (c.mode == 33) expected_calls = {kSelKind, kFlag33};
    if (c.mode == 34) expected_calls = {kSelKind, kFlag34};
    EXPECT_EQ(targets(), expected_calls) << what;
    if (!calls.empty()) {
      EXPECT_EQ(calls[0].r3, K) << what;
      EXPECT_EQ(calls[1].r3, (0xAB00 + 2 * K) & 0xFF) << what;
    }
  }
}

// In a mode 33 or 34 match the kind and mode are read again after the
// save-data flag is asked for, and the records go where they then point.
TEST_F(MultiManSetupRecords, RecordsGoWhereTheOutcomeNamesAfterTheFlagCalls) {
  struct Case {
    u32 mode;
    u8 cleared;
    u32 new_mode, new_kind;
    std::vector<std::string> stores;
  } cases[] = {
      {33, 1, 36, 4, {store(cleared_at(36, 4), 1, 1), store(frames_at(36, 4), 50, 4), store(kos_at(36, 4), 12, 2)}},
      {34, 0, 38, 0, {store(kos_at(38, 0), 12, 2)}},
      {33, 1, 39, 4, {}},
      {34, 0, 32, 4, {}},
  };
  for (const Case& c : cases) {
    outcome(c.mode, 9, c.cleared, 12, 50);
    records(c.mode, 9, 0, 10, 60);
    // The branch is still chosen by the old mode. A won 33 moved to 36 also writes its time, which
    // an outcome in mode 36 would not do; a move to 39 or 32 writes nothing.
    on_flag = [&c](rt::Cpu& cpu) {
      rt::write32(cpu, kResultMode, c.new_mode);
      rt::write32(cpu, kResultKind, c.new_kind);
    };
    flag = 0;
    const auto log = f.call(kWriteRecords);
    std::vector<std::string> stores = stores_off_stack(log);
    stores.erase(stores.begin(), stores.begin() + 2);  // the stand-in's own two stores
    EXPECT_EQ(stores, c.stores) << c.mode << " -> " << c.new_mode;
  }
}

TEST_F(MultiManSetupRecords, WritingRecordsCallsFromItsSites) {
  outcome(34, 3, 0, 0, 0);
  f.call(kWriteRecords);
  EXPECT_EQ(testing::return_offsets(f, kWriteRecords, kSelKind), (std::vector<u32>{12}));
  EXPECT_EQ(testing::return_offsets(f, kWriteRecords, kFlag34), (std::vector<u32>{16}));
  reset();
  outcome(33, 3, 0, 0, 0);
  f.call(kWriteRecords);
  EXPECT_EQ(testing::return_offsets(f, kWriteRecords, kSelKind), (std::vector<u32>{4}));
  EXPECT_EQ(testing::return_offsets(f, kWriteRecords, kFlag33), (std::vector<u32>{8}));
}

// ---------------------------------------------------------------------------
// The one-kind view

TEST_F(MultiManSetupRecords, ViewOfOneKind) {
  constexpr u32 K = 26;
  // Bit 7 of view byte +0 takes the low bit of the flag and the other seven bits stay: 0x7F with
  // flag 0x03 gives 0xFF, 0xD5 with 0xFE gives 0x55. Only modes 33 and 34 store the time word.
  struct Case {
    u32 mode;
    u8 before;  // byte +0 of the view before the call
    u8 cleared;
    std::vector<std::string> stores;
  } cases[] = {
      {33, 0x7F, 0x03, {store(kViewRecord, 0xFF, 1), store(kViewRecord + 2, 0xBEEF, 2),
                        store(kViewRecord + 4, 0xCAFEBABE, 4)}},
      {34, 0xD5, 0xFE, {store(kViewRecord, 0x55, 1), store(kViewRecord + 2, 0xBEEF, 2),
                        store(kViewRecord + 4, 0xCAFEBABE, 4)}},
      {35, 0x2A, 0x81, {store(kViewRecord, 0xAA, 1), store(kViewRecord + 2, 0xBEEF, 2)}},
      {38, 0xAA, 0x00, {store(kViewRecord, 0x2A, 1), store(kViewRecord + 2, 0xBEEF, 2)}},
      {32, 0x11, 0x01, {}},
      {39, 0x11, 0x01, {}},
      {0xFFFFFFFF, 0x11, 0x01, {}},
  };
  for (const Case& c : cases) {
    f.set_u32(kViewRecord, u32(c.before) << 24 | 0x00C300);
    f.set_u32(kViewRecord + 4, 0x01020304);
    if (c.mode >= 33 && c.mode <= 38) {
      records(c.mode, K, c.cleared, 0xBEEF, 0xCAFEBABE);
      // The neighbouring kind gets different values, so reading one index too far would show.
      records(c.mode, K + 1, 0x01, 0x1111, 0x22222222);
    }
    f.cpu().regs.gpr[3] = K;
    f.cpu().regs.gpr[4] = c.mode;
    const auto log = f.call(kView);
    // The view's address comes back even for a mode outside the range, where the view keeps its
    // old content.
    EXPECT_EQ(f.cpu().regs.gpr[3], kViewRecord) << c.mode;
    EXPECT_EQ(testing::store_texts(log), c.stores) << c.mode;
    EXPECT_EQ(rt::read8(f.cpu(), kViewRecord + 1), 0x00u) << c.mode;
  }
}

// The port is written to the outcome as a byte by the set-up and read back
// signed for the rumble by the record cue.
TEST_F(MultiManSetupRecords, PadPortKeptAtSetUpReachesTheRumbleSigned) {
  // Mode 40 copies no table, yet the set-up still keeps the port and nametag.
  game_mode = 40;
  pad_port = 0xFFFFFFFF;
  nametag = 0x3C;
  f.call(kSetUp);
  f.cpu().regs.gpr[3] = 2;
  f.cpu().regs.gpr[4] = 37;
  f.call(kStartResult);
  // Set after the start, which clears the KO count. 9 against a record of 8 is enough for a cue in
  // mode 37 without a win.
  f.set_u16(kResultKos, 9);
  records(37, 2, 0, 8, 0);
  reset();
  f.call(kRecordCue);
  ASSERT_EQ(f.calls_to(kRumble).size(), 1u);
  // The port -1 was stored as 0xFF and must come back as 0xFFFFFFFF, while nametag 0x3C is
  // unchanged.
  EXPECT_EQ(calls.back(), (Call{kRumble, 0xFFFFFFFF, 0x3C, 13, 90}));
}

}  // namespace
}  // namespace gm_multi_man_setup_records
}  // namespace korv::game::gm_multi_man_setup_records_test
