// The single-button versus mode: the versus scenes with every fighter
// controlled by one button.
#include "game/port.h"
#include "game/records/match_start.h"
#include "game/shared/vs_mode_callbacks.h"

namespace korv::game::tu::u_vantor_gm_gmsinglebutton {
namespace {

namespace at {
// Builds the whole mode from shared versus-mode templates by binding each one to a guest address
// in a single table. The rows run from character select and stage select through the match and
// sudden death to the results, followed by the mode's init and load steps. What sets this mode
// apart is its data offset, its select variant and the rule hook that both match entries receive.
// Registration hands the table over in one call.
constexpr u32 gm_801BA10C = 0x801BA10C;
constexpr u32 gm_801BA138 = 0x801BA138;
constexpr u32 gm_801BA160 = 0x801BA160;
constexpr u32 gm_801BA188 = 0x801BA188;
constexpr u32 fn_801BA1B4 = 0x801BA1B4;
constexpr u32 gm_801BA1C8 = 0x801BA1C8;
constexpr u32 gm_801BA1FC = 0x801BA1FC;
constexpr u32 gm_801BA224 = 0x801BA224;
constexpr u32 gm_801BA258 = 0x801BA258;
constexpr u32 gm_801BA278 = 0x801BA278;
constexpr u32 gm_801BA298 = 0x801BA298;
constexpr u32 gm_Mode_SingleButtonVs_OnInit = 0x801BA2C4;
constexpr u32 gm_Mode_SingleButtonVs_OnLoad = 0x801BA2EC;
}  // namespace at

// Every template that takes this offset must get the same one, or the screens would work on
// different data.
constexpr u32 kModeData = 3024;  // the mode's VsModeData in the save block
constexpr u32 kSelectVariant = 8;

namespace rk = rt::return_kind;

// Most templates repeat the row's address as their first argument, so the two must be changed
// together. The hook's row is the exception: its address is what the two match entries pass on.
constexpr Port kPorts[] = {
    {at::gm_801BA10C, vs_mode::enter_css<at::gm_801BA10C, kModeData, kSelectVariant>, rk::none},
    {at::gm_801BA138, vs_mode::exit_css<at::gm_801BA138, kModeData>, rk::none},
    {at::gm_801BA160, vs_mode::enter_sss<at::gm_801BA160, kModeData>, rk::none},
    {at::gm_801BA188, vs_mode::exit_sss<at::gm_801BA188, kModeData>, rk::none},
    {at::fn_801BA1B4, vs_mode::set_flag_hook<match_start::rules::single_button>, rk::none},
    {at::gm_801BA1C8, vs_mode::enter_vs<at::gm_801BA1C8, kModeData, at::fn_801BA1B4, 0>, rk::none},
    {at::gm_801BA1FC, vs_mode::exit_vs<at::gm_801BA1FC>, rk::none},
    {at::gm_801BA224, vs_mode::enter_sudden_death<at::gm_801BA224, kModeData, at::fn_801BA1B4, 0>, rk::none},
    {at::gm_801BA258, vs_mode::exit_sudden_death<at::gm_801BA258>, rk::none},
    {at::gm_801BA278, vs_mode::enter_results<at::gm_801BA278>, rk::none},
    {at::gm_801BA298, vs_mode::exit_results<at::gm_801BA298, kModeData>, rk::none},
    {at::gm_Mode_SingleButtonVs_OnInit, vs_mode::init_mode<at::gm_Mode_SingleButtonVs_OnInit, kModeData>, rk::none},
    {at::gm_Mode_SingleButtonVs_OnLoad, vs_mode::reset_ko_counts<at::gm_Mode_SingleButtonVs_OnLoad>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmsinglebutton
