/*
 * Changes or reports the player entries of a match as it starts. Every step goes through
 * install_player_setup_hook, which chains it on one guest function and hands it the start record's
 * address. Steps share no state but that record in guest memory, so the order of installation
 * decides what a later step sees.
 */
#include "run/matches_players.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <utility>

#include "rt/access.h"
#include "run/environment.h"
#include "run/hook_chain.h"
#include "run/last_mode.h"
#include "run/seeded_draws.h"
#include "sdk/guest_symbols.h"

namespace korv::run {
namespace {

constexpr u32 kFighterKinds = 26;
constexpr u8 kSecondForm = 0x13;

std::string who(u8 slot_type) {
  if (slot_type == kHumanPlayer) return "human";
  if (slot_type == kComputerPlayer) return "computer";
  return fmt::format("type {}", slot_type);
}

}  // namespace

void humans_become_computers(rt::Cpu& cpu, u32 start_record) {
  for (u32 i = 0; i < kStartPlayerCount; ++i) {
    // Only the slot type changes, and entries of another type are left alone, so empty places stay
    // empty.
    const u32 slot_type = start_player(start_record, i) + kPlayerSlotType;
    if (rt::read8(cpu, slot_type) == kHumanPlayer) rt::write8(cpu, slot_type, kComputerPlayer);
  }
}

void install_player_setup_hook(rt::Cpu& cpu, PlayerSetup setup) {
  chain_hook(cpu, sdk::guest_symbol_address("fn_8016E730"),
             [setup = std::move(setup)](rt::Cpu& c) { setup(c, c.regs.gpr[3]); });
}

void install_cpu_kind_hook(rt::Cpu& cpu, u64 seed) {
  SeededDraws draws(seed);
  // All six kinds are drawn once at install, whichever entries turn out to be computers, so an
  // entry gets the same kind in every match.
  std::array<u8, kStartPlayerCount> kinds{};
  for (u8& kind : kinds) {
    kind = u8(draws.below(kFighterKinds - 1));
    // The draw covers one value fewer than there are kinds, and this step closes the gap: 0x12
    // stays, 0x13 becomes 0x14 and 24 becomes 25.
    if (kind >= kSecondForm) ++kind;
  }
  install_player_setup_hook(cpu, [kinds](rt::Cpu& c, u32 start) {
    for (u32 i = 0; i < kStartPlayerCount; ++i) {
      const u32 player = start_player(start, i);
      if (rt::read8(c, player + kPlayerSlotType) != kComputerPlayer) continue;
      rt::write8(c, player + kPlayerKind, kinds[i]);
      rt::write8(c, player + kPlayerCostume, 0);
    }
  });
}

void install_match_log(rt::Cpu& cpu) {
  // The counter lives in the closure, hence mutable, and goes up at each start that reaches this
  // step.
  install_player_setup_hook(cpu, [matches = u64(0)](rt::Cpu& c, u32 start) mutable {
    std::string line = fmt::format("match {}", ++matches);
    if (const std::optional<u8> mode = last_mode()) line += fmt::format(" in mode {:#04x}", *mode);
    line += fmt::format(": stage {}", rt::read16(c, start + kStartStage));
    for (u32 i = 0; i < kStartPlayerCount; ++i) {
      const u32 player = start_player(start, i);
      const u8 slot_type = rt::read8(c, player + kPlayerSlotType);
      // Skipped entries still use up their number: with only entries 0 and 2 present, the line
      // names players 1 and 3.
      if (slot_type == kNoPlayer) continue;
      line += fmt::format(", player {} kind {} ({})", i + 1, rt::read8(c, player + kPlayerKind), who(slot_type));
    }
    fmt::print(stderr, "{}\n", line);
  });
}

void install_player_settings(rt::Cpu& cpu, u64 cpu_kind_seed) {
  // The kind list goes in first so that the log shows the replaced kinds.
  if (switch_setting("CPU_PLAYERS")) install_cpu_kind_hook(cpu, cpu_kind_seed);
  if (switch_setting("MATCH_LOG")) install_match_log(cpu);
}

}  // namespace korv::run
