/*
 * Turns environment settings into guest hooks that put chosen values into game memory. Each
 * install function reads its setting and, if there is a value to act on, passes it to a hook
 * function, which looks up the guest symbols once and captures their addresses with the value. The
 * guest memory itself is written only when the hooked function is entered, so the value is put
 * back at every entry. A save block's address is read anew on each of those entries.
 */
#include "run/matches_modes.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <string>
#include <variant>

#include "rt/access.h"
#include "base/payloads.h"
#include "rt/hooks.h"
#include "run/environment.h"
#include "run/settings.h"
#include "sdk/guest_symbols.h"

namespace korv::run {
namespace {

// The position in this array is the layout number written to the guest, so inserting or reordering
// a count changes the layout of those after it.
constexpr std::array<u32, 9> kEntrantCounts = {4, 6, 8, 12, 16, 24, 32, 48, 64};
constexpr u32 kTournamentVariant = 0x04;
constexpr u32 kTournamentLayout = 0x0C;
constexpr std::string_view kEventFighterSyntax = "EVENT_FIGHTER=CKIND,COLOR";

// The symbol names a word that holds the block's address, not the block itself, so hooks call this
// when they run instead of capturing its result at install.
u32 save_block(rt::Cpu& cpu, u32 pointer) { return rt::read32(cpu, pointer); }

EventFighter parse_event_fighter(const std::string& text) {
  const std::vector<std::string_view> items = comma_items(text);
  // vozaz does not return, so these checks also guard the indexing below. The kind is parsed
  // before a missing COLOR is reported, so a lone "300" reaches the i8 parse first.
  if (items.size() > 2) vozaz(fmt::format("{}: more than two numbers", kEventFighterSyntax));
  const i8 kind = checked_decimal<i8>(items[0], kEventFighterSyntax);
  if (items.size() < 2) vozaz(fmt::format("{}: missing COLOR", kEventFighterSyntax));
  return EventFighter{kind, checked_decimal<u8>(items[1], kEventFighterSyntax)};
}

}  // namespace

void event_mode_hook(rt::Cpu& cpu, u8 event, std::optional<EventFighter> fighter) {
  const u32 pointer = sdk::guest_symbol_address("gmMainLib_804D3EE0");
  const u32 state = sdk::guest_symbol_address("state_machine");
  rt::add_hook(cpu, sdk::guest_symbol_address("gm_Mode_Event_OnLoad"),
               rt::make_hook([pointer, state, event, fighter](rt::Cpu& c) {
                 const u32 block = save_block(c, pointer);
                 rt::write8(c, block + kSaveEvent, event);
                 // Without a fighter the two bytes keep whatever the save block already holds.
                 if (fighter) {
                   // The signed kind is stored as its byte pattern, so -1 would be written as
                   // 0xFF.
                   rt::write8(c, block + kSaveEventFighterKind, u8(fighter->kind));
                   rt::write8(c, block + kSaveEventFighterColor, fighter->color);
                 }
                 rt::write8(c, state + 3, 1);
                 rt::write8(c, state + 4, 1);
               }));
}

void stage_hook(rt::Cpu& cpu, StageMode mode, u8 stage) {
  const bool classic = mode == StageMode::classic;
  const u32 pointer = sdk::guest_symbol_address("gmMainLib_804D3EE0");
  // The offset and the hooked function must follow the same mode. Any mode other than classic is
  // handled as adventure.
  const u32 offset = classic ? kSaveClassicStage : kSaveAdventureStage;
  rt::add_hook(cpu, sdk::guest_symbol_address(classic ? "gm_Mode_Classic_OnLoad" : "gm_Mode_Adventure_OnLoad"),
               rt::make_hook([pointer, offset, stage](rt::Cpu& c) {
                 rt::write8(c, save_block(c, pointer) + offset, stage);
               }));
}

void install_data_reset_hook(rt::Cpu& cpu) {
  const u32 pointer = sdk::guest_symbol_address("gmMainLib_804D3EE0");
  rt::add_hook(cpu, sdk::guest_symbol_address("gmMainLib_8015F600"),
               rt::make_hook([pointer](rt::Cpu& c) { rt::write8(c, save_block(c, pointer), 0); }));
}

void hook_tournament_entrants(rt::Cpu& cpu, u32 count) {
  const auto found = std::find(kEntrantCounts.begin(), kEntrantCounts.end(), count);
  // An unlisted count stops the run at install, before any hook exists, so the index below is in
  // the range 0 to 8. For example, 16 is found at index 4 and 64 at index 8.
  if (found == kEntrantCounts.end())
    vozaz(fmt::format("TOU_ENTRANTS: one of {}", fmt::join(kEntrantCounts, ", ")));
  const u32 layout = u32(found - kEntrantCounts.begin());
  const u32 tournament = sdk::guest_symbol_address("gm_804771C4");
  rt::add_hook(cpu, sdk::guest_symbol_address("fn_80192938"), rt::make_hook([tournament, layout](rt::Cpu& c) {
                 rt::write32(c, tournament + kTournamentVariant, 0);
                 rt::write32(c, tournament + kTournamentLayout, layout);
               }));
}

void install_data_reset_setting(rt::Cpu& cpu) {
  const std::optional<std::string> language = env_text("GAME_LANGUAGE");
  if (language && *language == "jp") install_data_reset_hook(cpu);
}

void install_event_settings(rt::Cpu& cpu) {
  const std::optional<std::string> text = env_text("EVENT");
  if (!text) return;
  const auto event = parse_decimal<u8>(*text);
  // A value such as 256 does not fit a u8 and ends here quietly. EVENT_FIGHTER is then not read
  // either, so a bad fighter is reported only beside a usable EVENT.
  if (!std::holds_alternative<u8>(event)) return;
  std::optional<EventFighter> fighter;
  if (const std::optional<std::string> fighter_text = env_text("EVENT_FIGHTER"))
    fighter = parse_event_fighter(*fighter_text);
  event_mode_hook(cpu, std::get<u8>(event), fighter);
}

void install_stage_settings(rt::Cpu& cpu) {
  // The test is for a value being present, not for its being nonzero, so stage 0 installs a hook
  // too. The two settings are independent and may both be active.
  if (const std::optional<u8> stage = checked_setting<u8>("CLASSIC_STAGE", "CLASSIC_STAGE=N"))
    stage_hook(cpu, StageMode::classic, *stage);
  if (const std::optional<u8> stage = checked_setting<u8>("ADVENTURE_STAGE", "ADVENTURE_STAGE=N"))
    stage_hook(cpu, StageMode::adventure, *stage);
}

void install_tournament_setting(rt::Cpu& cpu) {
  // Only the number's form is checked here; whether the count is one of the allowed ones is
  // decided in hook_tournament_entrants.
  if (const std::optional<u32> count = checked_setting<u32>("TOU_ENTRANTS", "TOU_ENTRANTS=N"))
    hook_tournament_entrants(cpu, *count);
}

}  // namespace korv::run
