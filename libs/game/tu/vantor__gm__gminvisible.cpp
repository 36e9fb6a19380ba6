// The invisible versus mode: the versus scenes with every fighter hidden.
#include "game/port.h"
#include "game/records/match_start.h"
#include "game/shared/vs_mode_callbacks.h"

namespace korv::game::tu::u_vantor_gm_gminvisible {
namespace {

namespace at {
constexpr u32 onEnterCss = 0x801BA30C;
constexpr u32 onExitCss = 0x801BA338;
constexpr u32 onEnterSss = 0x801BA360;
constexpr u32 onExitSss = 0x801BA388;
// The player hook's address, both bound in kPorts and handed to enter_vs and enter_sudden_death.
// Changing it in one place only would leave those scenes pointing at an address without this hook.
constexpr u32 initVsPlayer = 0x801BA3B4;
constexpr u32 onEnterVs = 0x801BA3C8;
constexpr u32 onExitVs = 0x801BA3FC;
constexpr u32 onEnterSuddenDeath = 0x801BA424;
constexpr u32 onExitSuddenDeath = 0x801BA458;
constexpr u32 onEnterResults = 0x801BA478;
constexpr u32 onExitResults = 0x801BA498;
constexpr u32 gm_Mode_InvisibleVs_OnInit = 0x801BA4C4;
constexpr u32 gm_Mode_InvisibleVs_OnLoad = 0x801BA4EC;
}  // namespace at

// Given to every callback here that works on the stored set-up, so selection, match and results
// share one block. exit_vs, exit_sudden_death, enter_results and reset_ko_counts do without it.
constexpr u32 kModeData = 2064;  // the mode's VsModeData in the save block
constexpr u32 kSelectVariant = 6;

namespace rk = rt::return_kind;

// The hook marks a player entry with the invisible flag, so it takes the last hook slot and 0
// stays in the one before it. Sudden death names the hook too, or its fighters would be visible
// again.
constexpr Port kPorts[] = {
    {at::onEnterCss, vs_mode::enter_css<at::onEnterCss, kModeData, kSelectVariant>, rk::none},
    {at::onExitCss, vs_mode::exit_css<at::onExitCss, kModeData>, rk::none},
    {at::onEnterSss, vs_mode::enter_sss<at::onEnterSss, kModeData>, rk::none},
    {at::onExitSss, vs_mode::exit_sss<at::onExitSss, kModeData>, rk::none},
    {at::initVsPlayer, vs_mode::set_flag_hook<match_start::player::invisible>, rk::none},
    {at::onEnterVs, vs_mode::enter_vs<at::onEnterVs, kModeData, 0, at::initVsPlayer>, rk::none},
    {at::onExitVs, vs_mode::exit_vs<at::onExitVs>, rk::none},
    {at::onEnterSuddenDeath, vs_mode::enter_sudden_death<at::onEnterSuddenDeath, kModeData, 0, at::initVsPlayer>,
     rk::none},
    {at::onExitSuddenDeath, vs_mode::exit_sudden_death<at::onExitSuddenDeath>, rk::none},
    {at::onEnterResults, vs_mode::enter_results<at::onEnterResults>, rk::none},
    {at::onExitResults, vs_mode::exit_results<at::onExitResults, kModeData>, rk::none},
    {at::gm_Mode_InvisibleVs_OnInit, vs_mode::init_mode<at::gm_Mode_InvisibleVs_OnInit, kModeData>, rk::none},
    {at::gm_Mode_InvisibleVs_OnLoad, vs_mode::reset_ko_counts<at::gm_Mode_InvisibleVs_OnLoad>, rk::none},
};
// An entry placed out of address order fails here, at compile time.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gminvisible
