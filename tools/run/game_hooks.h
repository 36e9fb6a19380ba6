#pragma once
// Settings that hook functions of the game: DBLEVEL sets the debug level each
// time the screenshot set-up runs; the game-mode hook forces the first major
// mode (--mode), keeps each mode entered in the last-mode slot and prints it
// (MODES).
#include <cstdint>
#include <memory>
#include <optional>

namespace korv::rt {
struct Cpu;
}

namespace korv::run {

class ScriptedMenu;

// Reads DBLEVEL and, when it is set, hooks db_InitScreenshot with the store
// of its value into DbLevel. Fatal "DBLEVEL=N: ..." for a bad value.
void install_debug_level_setting(rt::Cpu& cpu);

// Run at each entry of runGameMode, whose r3 is the major mode to run.
class GameModeHook {
 public:
  // The scripted menu, when there is one, is driven when the forced mode is
  // applied.
  GameModeHook(std::optional<std::uint8_t> forced_mode, bool print_modes, std::shared_ptr<ScriptedMenu> menu);
  void operator()(rt::Cpu& cpu);

 private:
  std::optional<std::uint8_t> forced_mode_;
  bool pending_ = true;  // the forced mode waits for an entry with mode 0
  bool print_modes_;
  std::shared_ptr<ScriptedMenu> menu_;
  std::uint32_t current_mode_;  // the major mode's byte in the game's state machine
};

// With a forced mode (--mode KIND) or MODES, hooks runGameMode.
void install_game_mode_hook(rt::Cpu& cpu, std::optional<std::uint8_t> forced_mode, std::shared_ptr<ScriptedMenu> menu);

}  // namespace korv::run
