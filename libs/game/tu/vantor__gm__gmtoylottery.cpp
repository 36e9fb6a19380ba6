// The trophy lottery mode's callbacks: the card archive loaded on entry;
// on exit, pending notices run first, else back to the main menu.
#include "game/port.h"
#include "game/shared/card_save_steps.h"
#include "game/shared/menu_return.h"

namespace korv::game::tu::u_vantor_gm_gmtoylottery {
namespace {

namespace at {
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_80173754 = 0x80173754;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 onEnter = 0x801BECA8;
constexpr u32 onExit = 0x801BECD0;
}  // namespace at

constexpr u32 kUnlockDecisions = 4;

void onExit(Cpu& cpu) {
  constexpr u32 self = at::onExit;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::gm_80172898>(cpu, {kUnlockDecisions});
  // Nonzero: the notices have asked for the approach mode themselves.
  if (call_from<self, at::gm_80173754>(cpu, {1, 0}) != 0) return;
  call_from<self, at::gm_SetPendingGameMode>(cpu, {kMainMenuMode});
  call_from<self, at::gm_SetNewGameModePending>(cpu);
}

constexpr Port kPorts[] = {
    {at::onEnter, card_save::load_archive_callback, rt::return_kind::none},
    {at::onExit, onExit, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmtoylottery
