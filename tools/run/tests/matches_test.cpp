// The scripted matches on guest memory: the player set-up steps at a match
// start, the records the scripted menu writes, and the last-mode slot.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bare_sdk.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/hooks.h"
#include "run/game_hooks.h"
#include "run/last_mode.h"
#include "run/matches.h"
#include "run/matches_menu.h"
#include "run/matches_players.h"
#include "scoped_env.h"
#include "sdk/guest_symbols.h"

namespace korv::run {
namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

// Guest addresses chosen by the tests, spaced so that the blocks do not overlap: the 68,144 bytes
// read from the save block end at 0x80420A30, below the menu record.
constexpr u32 kStart = 0x80400000;
constexpr u32 kSaveBlock = 0x80410000;
constexpr u32 kMenuRecord = 0x80430000;

// A match of a person (kind 9), a computer player (kind 2) and four empty
// entries on stage 12, then the match start entered.
void start_match(rt::Cpu& cpu) {
  // Hooks rewrite this block and some tests start several matches on one CPU, so each start begins
  // from the same contents.
  rt::guest_memset(cpu, kStart, 0, 312);
  rt::write16(cpu, kStart + kStartStage, 12);
  for (u32 i = 0; i < kStartPlayerCount; ++i) rt::write8(cpu, start_player(kStart, i) + kPlayerSlotType, kNoPlayer);
  const std::pair<u8, u8> players[] = {{9, kHumanPlayer}, {2, kComputerPlayer}};
  for (u32 i = 0; i < 2; ++i) {
    rt::write8(cpu, start_player(kStart, i) + kPlayerKind, players[i].first);
    rt::write8(cpu, start_player(kStart, i) + kPlayerSlotType, players[i].second);
    // Any costume but 0 would do: it shows whether a step resets the costume or leaves it.
    rt::write8(cpu, start_player(kStart, i) + kPlayerCostume, 4);
  }
  // The hooks find the start block through r3, the register that carries a function's first
  // argument.
  cpu.regs.gpr[3] = kStart;
  rt::run_hooks(cpu, sdk::guest_symbol_address("fn_8016E730"));
}

u8 player_byte(rt::Cpu& cpu, u32 index, u32 field) { return rt::read8(cpu, start_player(kStart, index) + field); }

TEST(PlayerSetupTest, ComputerPlayersGetTheSeedsKinds) {
  std::set<u8> kinds;
  BareSdk bare;
  for (u64 seed = 0; seed < 200; ++seed) {
    // Takes away the previous seed's hook, so that each start is changed by the current seed
    // alone.
    rt::remove_hooks(*bare.cpu, sdk::guest_symbol_address("fn_8016E730"));
    install_cpu_kind_hook(*bare.cpu, seed);
    start_match(*bare.cpu);
    EXPECT_EQ(player_byte(*bare.cpu, 0, kPlayerKind), 9);  // the person keeps the fighter
    EXPECT_EQ(player_byte(*bare.cpu, 0, kPlayerCostume), 4);
    EXPECT_EQ(player_byte(*bare.cpu, 1, kPlayerCostume), 0);
    kinds.insert(player_byte(*bare.cpu, 1, kPlayerKind));
  }
  // Every fighter of the character select, and only those.
  std::set<u8> fighters;
  // Kinds 0 to 25 without 0x13 leave 25 fighters. The two hundred seeds must between them reach
  // each one and nothing else.
  for (u8 kind = 0; kind < 26; ++kind)
    if (kind != 0x13) fighters.insert(kind);
  EXPECT_EQ(kinds, fighters);

  const auto kinds_of = [](u64 seed) {
    // A fresh CPU for each call, so equal results can come only from the seed and not from
    // leftover state.
    BareSdk bare;
    setup_matches(*bare.cpu, seed);
    start_match(*bare.cpu);
    return std::pair{player_byte(*bare.cpu, 0, kPlayerKind), player_byte(*bare.cpu, 1, kPlayerKind)};
  };
  EXPECT_EQ(kinds_of(11), kinds_of(11));
}

// --matches, then CPU_PLAYERS and MATCH_LOG: the person becomes a computer
// player, both get kinds, and the log shows what the steps before it left.
TEST(PlayerSetupTest, StepsRunInTheirOrderAndTheLogShowsTheResult) {
  BareSdk bare;
  rt::Cpu& cpu = *bare.cpu;
  ScopedEnv env(Env{{"CPU_PLAYERS", ""}, {"MATCH_LOG", ""}});
  setup_matches(cpu, 3);
  install_player_settings(cpu, 3);
  // The slot outlives the CPU of a single test, so it is cleared here and again at the end. While
  // it is empty, the log line names no mode.
  last_mode_slot() = LastModeSlot{};
  ::testing::internal::CaptureStderr();
  start_match(cpu);
  last_mode_slot() = LastModeSlot{true, 2};
  start_match(cpu);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(player_byte(cpu, 0, kPlayerSlotType), kComputerPlayer);
  EXPECT_EQ(player_byte(cpu, 1, kPlayerSlotType), kComputerPlayer);
  EXPECT_EQ(player_byte(cpu, 2, kPlayerSlotType), kNoPlayer);
  // The kinds are read after the second start but expected in both log lines, so both starts must
  // draw the same pair.
  const std::string players = fmt::format("stage 12, player 1 kind {} (computer), player 2 kind {} (computer)\n",
                                          player_byte(cpu, 0, kPlayerKind), player_byte(cpu, 1, kPlayerKind));
  EXPECT_EQ(log, "match 1: " + players + "match 2 in mode 0x02: " + players);
  last_mode_slot() = LastModeSlot{};
}

TEST(PlayerSetupTest, TheLogNamesOtherSlotTypes) {
  BareSdk bare;
  install_match_log(*bare.cpu);
  ::testing::internal::CaptureStderr();
  rt::guest_memset(*bare.cpu, kStart, 0, 312);
  // Entries count from 0 and the log from 1, so entry 4 appears as player 5. The empty entries are
  // left out.
  for (u32 i = 0; i < kStartPlayerCount; ++i)
    rt::write8(*bare.cpu, start_player(kStart, i) + kPlayerSlotType, i == 4 ? 2 : kNoPlayer);
  bare.cpu->regs.gpr[3] = kStart;
  rt::run_hooks(*bare.cpu, sdk::guest_symbol_address("fn_8016E730"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "match 1: stage 0, player 5 kind 0 (type 2)\n");
}

// The save block after the main menu's first entry with `settings`.
std::vector<u8> edited_save(const Env& settings) {
  BareSdk bare;
  rt::Cpu& cpu = *bare.cpu;
  // The menu code reaches the save block through this guest pointer, so it must be set before the
  // hooks run.
  rt::write32(cpu, sdk::guest_symbol_address("gmMainLib_804D3EE0"), kSaveBlock);
  // A terminator that is not zero can be told from untouched memory when names are checked.
  rt::write8(cpu, sdk::guest_symbol_address("mnName_StringTerminator"), 0xEE);
  ScopedEnv env(settings);
  EXPECT_TRUE(install_main_menu_settings(cpu));
  cpu.regs.gpr[3] = kMenuRecord;
  rt::run_hooks(cpu, sdk::guest_symbol_address("mnMain_Scene_OnEnter"));
  return rt::read_guest_bytes(cpu, kSaveBlock, 0, 68'144);
}

// Reads a big-endian number of up to four bytes, the guest's byte order: 0x01 0x2C gives 300.
u32 be(const std::vector<u8>& bytes, u32 at, u32 size) {
  u32 value = 0;
  for (u32 i = 0; i < size; ++i) value = value << 8 | bytes[at + i];
  return value;
}

TEST(ScriptedMenuTest, RecordsAreDrawnFromTheSeedWithinTheirRanges) {
  const std::vector<u8> versus = edited_save({{"RECORDS", "4"}});
  EXPECT_EQ(edited_save({{"RECORDS", "4"}}), versus);
  EXPECT_NE(edited_save({{"RECORDS", "5"}}), versus);
  // All zeros would pass every range check below, so at least one count must differ from zero.
  bool any = false;
  for (u32 fighter = 0; fighter < 25; ++fighter)
    for (u32 opponent = 0; opponent < 25; ++opponent) {
      // Each fighter has a record of 172 bytes that starts with one two-byte count per opponent.
      // Fighter 1 against opponent 2 is at 0x1F2C + 172 + 4 = 0x1FDC.
      const u32 kos = be(versus, 0x1F2C + 172 * fighter + 2 * opponent, 2);
      EXPECT_LT(kos, 100u);
      any = any || kos != 0;
    }
  for (u32 kind = 0; kind < 26; ++kind) EXPECT_LT(be(versus, 0x18B0 + 2 * kind, 2), 1000u);
  EXPECT_TRUE(any);

  const std::vector<u8> single = edited_save({{"RECORDS_1P", "4"}});
  for (u32 fighter = 0; fighter < 25; ++fighter) {
    // The single-player fields fill the record from 0x84 to its end at 0xAC, which is 172. The
    // bytes before them must stay zero.
    const u32 r = 0x1F2C + 172 * fighter;
    for (u32 at = 0x84; at < 0x94; at += 4) EXPECT_LT(be(single, r + at, 4), 1'000'000u);
    for (u32 at = 0x94; at < 0xA0; at += 4) EXPECT_LT(be(single, r + at, 4), 100'000u);
    EXPECT_LT(be(single, r + 0xA0, 2), 1000u);
    EXPECT_LT(be(single, r + 0xA2, 2), 1000u);
    EXPECT_LT(be(single, r + 0xA4, 4), 1000u);
    EXPECT_LT(be(single, r + 0xA8, 4), 1000u);
    // The versus half of the record is not touched.
    for (u32 at = 0; at < 0x84; ++at) EXPECT_EQ(single[r + at], 0);
  }
}

TEST(ScriptedMenuTest, NamesFillAtMostTheHundredAndTwentySlots) {
  const std::vector<u8> save = edited_save({{"NAMES", "500"}});
  const auto text = [&](u32 slot) {
    // Name slots are 420 bytes apart. The nine bytes hold four two-byte characters and the
    // terminator.
    const u32 at = 0x2FF8 + 420 * slot + 0x198;
    return std::vector<u8>(save.begin() + at, save.begin() + at + 9);
  };
  EXPECT_EQ(text(0), (std::vector<u8>{0x82, 0x6D, 0x82, 0x4F, 0x82, 0x4F, 0x82, 0x50, 0xEE}));
  EXPECT_EQ(text(119), (std::vector<u8>{0x82, 0x6D, 0x82, 0x50, 0x82, 0x51, 0x82, 0x4F, 0xEE}));  // "N120"
  // This byte directly follows the nine bytes of text, since 0x198 + 9 = 0x1A1.
  EXPECT_EQ(save[0x2FF8 + 420 * 119 + 0x1A1], 1);
  // Of the 500 names asked for, none may run past the last slot: the place where the next would go
  // is still zero.
  EXPECT_EQ(text(120), std::vector<u8>(9, 0));
}

TEST(ScriptedMenuTest, TheMenuRequestHoldsAgainAfterAForcedMode) {
  BareSdk bare;
  rt::Cpu& cpu = *bare.cpu;
  rt::write32(cpu, sdk::guest_symbol_address("gmMainLib_804D3EE0"), kSaveBlock);
  // The request packs 1, 4 and 7 into one number, a byte each from the low end. The last two show
  // up in the menu record as 0x0407.
  const std::shared_ptr<ScriptedMenu> menu =
      hook_main_menu_enter(cpu, false, 1 | 4 << 8 | 7 << 16, std::nullopt, 0, false, 0, {});
  // The mode hook is given the same menu object, which is how a forced mode can make the request
  // hold again.
  install_game_mode_hook(cpu, 2, menu);
  const u32 enter = sdk::guest_symbol_address("mnMain_Scene_OnEnter");
  const u32 run_mode = sdk::guest_symbol_address("runGameMode");
  const auto enter_menu = [&] {
    // A marker value: if it is still there afterwards, the hook left the record alone.
    rt::write16(cpu, kMenuRecord, 0x5555);
    cpu.regs.gpr[3] = kMenuRecord;
    rt::run_hooks(cpu, enter);
    return rt::read16(cpu, kMenuRecord);
  };
  EXPECT_EQ(enter_menu(), 0x0407);
  EXPECT_EQ(enter_menu(), 0x5555);
  cpu.regs.gpr[3] = 3;  // not forced: the mode is not 0
  rt::run_hooks(cpu, run_mode);
  EXPECT_EQ(last_mode(), 3);
  EXPECT_EQ(enter_menu(), 0x5555);
  cpu.regs.gpr[3] = 0;  // forced
  rt::run_hooks(cpu, run_mode);
  // The last mode is the one that really runs, 2, and not the 0 the game asked for.
  EXPECT_EQ(last_mode(), 2);
  // The forced mode renews the request for one entry only; the next entry finds it used up.
  EXPECT_EQ(enter_menu(), 0x0407);
  EXPECT_EQ(enter_menu(), 0x5555);
  last_mode_slot() = LastModeSlot{};
}

}  // namespace
}  // namespace korv::run
