/*
 * Reads the settings once, at installation, and adds a hook only where one is asked for. The hooks
 * then work on the guest's registers and memory at each entry of the hooked function.
 */
#include "run/game_hooks.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/hooks.h"
#include "run/environment.h"
#include "run/last_mode.h"
#include "run/matches_menu.h"
#include "run/settings.h"
#include "sdk/guest_symbols.h"
#include "sdk/sdk.h"

namespace korv::run {

void install_debug_level_setting(rt::Cpu& cpu) {
  const std::optional<std::uint32_t> level = checked_setting<std::uint32_t>("DBLEVEL", "DBLEVEL=N");
  if (!level) return;
  const korv::u32 debug_level = sdk::guest_symbol_address("DbLevel");
  rt::add_hook(cpu, sdk::guest_symbol_address("db_InitScreenshot"),
               rt::make_hook([debug_level, n = *level](rt::Cpu& c) { rt::write32(c, debug_level, n); }));
}

GameModeHook::GameModeHook(std::optional<std::uint8_t> forced_mode, bool print_modes,
                           std::shared_ptr<ScriptedMenu> menu)
    : forced_mode_(forced_mode), print_modes_(print_modes), menu_(std::move(menu)),
      current_mode_(sdk::guest_symbol_address("state_machine")) {}

void GameModeHook::operator()(rt::Cpu& cpu) {
  // A reference into the register file: assigning to it changes the argument that runGameMode
  // receives.
  korv::u32& mode = cpu.regs.gpr[3];
  // Only the first entry with mode 0 is replaced. Entries with another mode before it leave the
  // forced mode waiting, and later entries with 0 run unchanged.
  if (forced_mode_ && pending_ && mode == 0) {
    mode = *forced_mode_;
    pending_ = false;
    // Keeps the state machine's byte in step with the changed argument.
    rt::write8(cpu, current_mode_, *forced_mode_);
    if (menu_) drive_matches(*menu_, cpu);
  }
  // Comes after the replacement, so the slot and the printed line show the forced mode, not the 0
  // it replaced.
  last_mode_slot() = LastModeSlot{true, u8(mode)};
  if (print_modes_) fmt::print(stderr, "field {}: game mode {:#04x}\n", sdk::get_sdk(cpu)->hw.field_count, mode);
}

void install_game_mode_hook(rt::Cpu& cpu, std::optional<std::uint8_t> forced_mode, std::shared_ptr<ScriptedMenu> menu) {
  const bool print_modes = switch_setting("MODES");
  // A menu alone installs nothing, as it is driven only together with a forced mode.
  if (!forced_mode && !print_modes) return;
  rt::add_hook(cpu, sdk::guest_symbol_address("runGameMode"),
               rt::make_hook(GameModeHook(forced_mode, print_modes, std::move(menu))));
}

}  // namespace korv::run
